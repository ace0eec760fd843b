-- A firm's database on this server, and the role the program logs in as: run once, as the
-- server's administrator, before the firm's databases move here (File > Options > Advanced
-- Settings), for example
--   psql -v papel=brevantix -v base=empresa -f firma.sql
-- which asks the role's password (sent to the server only as its hash). The role logs in, is no
-- superuser, makes no roles and no other databases; it owns the firm's database, where the program
-- makes a schema for each of the firm's databases. For a database that exists already, the same
-- is had with: GRANT CREATE ON DATABASE its_name TO the_role;
\set ON_ERROR_STOP on
CREATE ROLE :"papel" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
\password :"papel"
CREATE DATABASE :"base" OWNER :"papel" ENCODING 'UTF8';

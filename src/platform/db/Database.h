#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Doors.h"
#include "platform/db/Schema.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Recordset;
struct Connection;

using Params = std::vector<Value>;

// The most values one statement binds on every engine the layer holds: a server's client library
// refuses to read back the description of a statement of more than some 7,500 values and gives up
// its link, and a file's engine takes at most 32,766. A statement of many rows (a copy in batches)
// binds no more than this.
constexpr int kMostValuesPerStatement = 7000;

// A read its caller makes next, as it will make it: the statement and the values bound to it
// (Database::readAhead).
struct AheadRead
{
    QString sql;
    Params params = {};
};

// The stored files' text order, the one every text field compares with: case-insensitive over all
// of Unicode, accents next to their plain letters. Negative, zero or positive.
int compareText(const QString &a, const QString &b);

// How many statements the program has handed to the engine since it started, on every file:
// benchmarks print it to show how many round trips a load costs.
quint64 statementsPrepared();
// How many exchanges (a statement prepared, described or run, a transaction's command) the
// program has had with database servers since it started: what each round trip costs there.
quint64 serverExchanges();
// How many of those the calling thread made: what it waited for, where logins begun ahead asked
// their first reads on threads of their own.
quint64 serverExchangesOnThisThread();

// A database on a server whose last handle closes leaves its connection open for the next open of
// the same address, or, none of that address waiting, of another schema of the same server and
// login, to which the session is lent (a few an address, closed once idle for a while and at the
// program's end): how many server sessions the program has logged into since it started, and how
// many wait idle now.
quint64 serverConnectionsMade();
int idleServerConnections();
// How long an idle connection waits for its next open before it is closed.
constexpr int kServerIdleMs = 60000;
// The pool's timer's handler: closes the idle connections no open has taken for idleForMs or
// longer (every one with 0), and writes down what was found of the servers' tables since, which
// the workstation's next process reads instead of asking the catalogue (under the same mark).
void closeIdleServerConnections(int idleForMs = kServerIdleMs);
// Tests start as a new process would: what this one found of the servers' tables is forgotten
// (the workstation's files are read again at the next look-up); idle connections stay.
void forgetServerTablesFoundForTests();

// What a recovery read of a damaged file.
struct RecoveryReport
{
    qint64 rows = 0;              // rows copied into the new file
    QStringList incompleteTables; // tables whose rows could not all be read
    QStringList lostObjects;      // tables, indexes and relations that could not be rebuilt
    bool complete() const { return incompleteTables.isEmpty() && lostObjects.isEmpty(); }
};

// How long a statement waits for another user's lock before the file is called busy (five
// seconds); tests shorten it so a busy file answers at once.
void setBusyTimeoutForTests(int ms);
// How many waits for another user's lock the program has begun since it started, on every file:
// what tests read to show that an operation waited once.
quint64 busyWaitsBegun();

// The files opened read-only since the last call because another program keeps them in a
// write-ahead log, each once: what the window kit tells the user once a window has opened.
QStringList takeJournalRefusals();
// Forgets a file's refusal, for a caller that told its user itself, until the next take.
void journalRefusalTold(const QString &path);

// Tests stop a file operation at a named step, to kill the process there; nothing else sets it.
// The steps: "copied" and "before-rename" (a file built out of sight, before it takes its name),
// "recovering" (after each table a repair reads), "kept-damaged" and "before-replace" (a repaired
// file or a copy, whole, before it takes the place of the file at its path).
using StepHook = void (*)(const char *step);
void setStepHookForTests(StepHook hook);
// A step of an operation that builds several files ("example-made": a file made, not filled
// yet), given to the same hook, so that tests can stop the process there too.
void stepReached(const char *step);

// What a statement writes, as the engine's authorizer reports it while the statement is prepared:
// each field an UPDATE sets, by table and field; the table alone (no field) for an INSERT or a
// DELETE. A trigger's writes are the schema's, not the statement's, and are left out.
struct ColumnWrite
{
    enum class Action { Insert, Update, Delete };
    Action action;
    QString table;
    QString column;
};

// Where a file's contents stand for one connection: the rows this connection has changed and the
// commits the others have made. Two marks differ when anything was written in between, by this
// program's own windows or by another program; a window that totals from what it read compares
// the mark of its reading with the one of before its own save.
struct ChangeMark
{
    qint64 own = -1;
    qint64 others = -1;
    bool operator==(const ChangeMark &) const = default;
};

// Where a firm database lives on a database server, as its address names it:
// postgresql://user@host:port/database, with a folder holding the server's local socket as
// "?host=/folder", the schema as "?schema=name", the CA that vouches for the firm's server as
// "?sslrootcert=/file" ("system": the system's own trust store) and, where none does, the SHA-256
// fingerprint of the certificate the firm trusted for it at first use as "?fingerprint=AB:CD:…".
// The password is never part of it: the keyring keeps it under secretKey().
struct ServerAddress
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString caFile; // empty: TLS required over TCP, the server known by its certificate's fingerprint
    // Where no CA is named: the certificate the firm trusted for this server, compared by every
    // connection before anything of the password leaves. Empty: none trusted yet, so no login is
    // made (serverCertificate tells what the server presents, for the administrator to trust).
    QString fingerprint;
    // The firm allows this server a connection without TLS ("?unencrypted=allowed"): a server that
    // takes TLS is still verified as above; only one that refuses TLS is reached without it, and a
    // password is still never sent in clear.
    bool unencryptedAllowed = false;
    QString schema; // the schema of the database the firm's tables live in ("?schema="); empty: the default
    // Read from its text; CantOpen, saying why, for one that is no such address or carries a
    // password.
    static ServerAddress fromText(const QString &text);
    QString toText() const;
    QString secretKey() const;
    // Whether caFile names the system's own trust store rather than a file.
    bool caIsSystem() const;
};

// A certificate's SHA-256 fingerprint as the firm keeps it and the server's administrator reads
// it (pairs of upper-case hex digits joined by ':'), from a fingerprint typed with or without
// the colons, in either case; empty where it is none.
QString normalServerFingerprint(const QString &typed);

// Asks the user for a firm server's password on a computer whose keyring cannot keep it from one
// run to the next, when the server asks for one and none is kept: the program installs it at its
// start. Asked once a run for each server (again only after the server refused what was typed);
// what is typed is kept for the run. Nothing: the user cancelled.
using ServerPasswordPrompt = std::function<std::optional<QString>(const ServerAddress &server)>;
void setServerPasswordPrompt(ServerPasswordPrompt prompt);

// The database servers the thread's work found out of reach (a login no server answered, not one
// a server turned away), each once, as the address of its first database tried: a server found so
// is not tried again while the work goes on, every open of it failing at once as the first did.
std::vector<ServerAddress> serversUnreachedInThisWork();

// Tests only: a database of the tests' own server (an earlier one of the name dropped first), so
// that test processes running side by side each keep the firm's schemas, whose names are fixed,
// apart; and dropped at the process's end whatever still holds it. The name is plain letters,
// digits and '_'.
void makeServerDatabaseForTests(const ServerAddress &server, const QString &name);
void dropServerDatabaseForTests(const ServerAddress &server, const QString &name);
// How long a link to the server may stay silent before it is told lost (twenty seconds): a wait
// for the server's answer ends by then, and a statement the server runs longer is ended by the
// server first. Tests shorten it, for the connections made after.
void setServerSilenceForTests(int ms);
// Told, on the thread that waits, once the waits for servers' answers (statements', or whole
// logins') since the thread's work began have lasted, in all, what a user notices
// (kServerWaitNoticeMs), however many short ones make it up; and told the end when the program
// says its work is done (serverWorkDone), whatever waits came between: the program shows
// meanwhile, once, that it is working. Neither call may use a database, nor run what could: the
// layer may be inside its wait.
class ServerWaitObserver
{
public:
    virtual ~ServerWaitObserver() = default;
    virtual void serverWaitBegins(const ServerAddress &server) noexcept = 0;
    virtual void serverWaitEnds(const ServerAddress &server) noexcept = 0;
};
constexpr int kServerWaitNoticeMs = 500;
// The program installs its observer at its start; null removes it. The caller keeps ownership.
void setServerWaitObserver(ServerWaitObserver *observer);
// The thread's work is done, every piece of it (the start, once its main window shows): what its
// waits held it counts from nothing again, and a notice given is told its end.
void serverWorkDone();
// The thread's event loop is about to wait: the work its last event ran is done, and so are the
// works of loops run inside it. A work of a loop further out goes on, as the one that asked the
// keyring or a question (whose loop this is) has not ended.
void serverLoopWaits();
ServerWaitObserver *serverWaitObserverInstalled();
// Tests measure the waits for the notice on a clock of their own (milliseconds, never going
// back); empty gives the layer's own back. The link's silence bound stays on the real time.
void setServerWaitClockForTests(std::function<qint64()> clock);
// How recent the server's answers the layer keeps are (a check's, a login's reads said ahead, a
// schema seen there) is judged on a clock tests may set, to stand for a machine slow over them
// (milliseconds, never going back); empty gives the layer's own back.
void setServerRecentClockForTests(std::function<qint64()> clock);
// The file a new connection to a server loads in place of the client library's own, so that tests
// see what the user is told where that library is missing; empty restores the library's own.
void setServerLibraryForTests(const QString &file);

// A handle on one open database file. Copies share the connection, as object references did;
// close() closes it for every copy, and recordsets made from it then refuse to write.
class Database
{
public:
    enum class Mode { ReadWrite, ReadOnly };

    Database() = default;

    // Makes a new, empty database file; refuses a path that already exists.
    static Database create(const QString &path);
    // Opens an existing database; never creates one. A write some program left unfinished is
    // undone first, as the engine does, and the file judged afterwards: a missing path, or a file
    // that is not a database (an empty one included), gives CantOpen or NotADatabase and is
    // otherwise left as it was. The checks of an open wait once in all for another user's lock,
    // within the busy timeout; a file still held then gives Busy. A file another program keeps in
    // a write-ahead log it holds open cannot take the rollback journal shared folders need: it
    // opens read-only, and isReadOnlyForJournal() says so.
    // A path that is a database server's address (ServerAddress) opens a connection to it.
    static Database open(const QString &path, Mode mode = Mode::ReadWrite);
    // A connection to a firm database on a server; CantOpen, with the server's words as detail,
    // when it cannot be made.
    static Database openServer(const ServerAddress &address);
    // The SHA-256 fingerprint of the certificate the server at address presents, read without
    // logging in (nothing of the password is sent), for its administrator to trust: none where the
    // firm names a CA for it or it takes no TLS (its socket, or a server that refuses TLS where
    // the firm allows that). CantOpen, saying why, where the server cannot be asked.
    static std::optional<QString> serverCertificate(const ServerAddress &address);
    // Whether a path names a database server's address rather than a file.
    static bool isServerPath(const QString &path);
    // Makes a new database file at path whole or not at all: build runs in one transaction on a
    // temporary file beside path, which takes the path only once build has returned. Refuses a
    // path that exists (and never replaces a file that appears meanwhile); on any failure nothing
    // is left behind and the error goes to the caller. A server's address (with its schema) makes
    // the schema and everything build does in one transaction of the server's: a schema that is
    // there already is refused, and a failure leaves no schema.
    static void createFile(const QString &path, const std::function<void(Database &)> &build);
    // Whether there is a database at path to open: a file, or on a server the address's schema
    // (which only the server tells: one that cannot be reached throws CantOpen).
    static bool exists(const QString &path);
    // Reads what can still be read of a damaged database file into a new file at targetPath: its
    // tables with their rows, counters, indexes and relations. The damaged file is only read.
    // Throws, leaving no new file, when not even the file's list of tables can be read.
    static RecoveryReport recover(const QString &damagedPath, const QString &targetPath);
    // Repairs a damaged database file where it stands: first keeps it whole at damagedCopyPath
    // (which must not exist), then builds what can be read into a new file beside it and puts
    // that in its place in one step, so the path always holds a whole file. Throws, leaving the
    // path as it was and no copy, when not even the file's list of tables can be read.
    static RecoveryReport repairInPlace(const QString &path, const QString &damagedCopyPath);
    // Removes what operations stopped half-way left beside files in folder: the files they were
    // building out of sight, with their journals, that no program holds any more.
    static void removeLeftovers(const QString &folder);
    // A private database in memory, gone when the last handle closes.
    static Database createInMemory();

    // True when a program holds the file open (its in-use marker beside it, or the lock every
    // reader takes on the file itself); the file's own handles in this process count too, except
    // this one's.
    static bool isInUseElsewhere(const QString &path, const Database *except = nullptr);

    bool isOpen() const;
    void close();
    QString path() const;
    bool isReadOnly() const;
    // Read-only because the file's journal could not be set to the rollback journal.
    bool isReadOnlyForJournal() const;
    // The database lives on a server, not in a file.
    bool isOnServer() const;
    bool operator==(const Database &other) const { return m_conn == other.m_conn; }

    // Runs one statement that writes, through its door (Doors.h), with bound values; returns the
    // number of rows it changed. A statement that does what its door does not let through is
    // refused before it runs, naming the door and the caller's place.
    int execute(const WriteDoor &door, const QString &sql, const Params &params = {},
                Place where = Place::here());
    // The same for a write inside a transaction whose count of rows nobody reads: on a server it
    // goes with the transaction's next exchange, its commit when nothing runs between, and what
    // it meets is told there, as execute would tell it, the transaction then writing nothing. The
    // verdicts its door still owes on such writes are asked together in one exchange before it,
    // and a refusal is told then, naming the place, before any of them runs. On a file, and
    // outside a transaction, it runs at once.
    void executeDeferred(const WriteDoor &door, const QString &sql, const Params &params = {},
                         Place where = Place::here());
    // Several statements without values (schema scripts of our own), through a named replacement.
    void executeScript(const Replacement &door, const QString &sql,
                       Place where = Place::here());
    // The first column of the first row, or Null when there is none. The read entries (this one,
    // openRecordset, openTable, RowReader) refuse a statement the engine says writes, naming the
    // caller's place.
    Value scalar(const QString &sql, const Params &params = {},
                 Place where = Place::here());
    // Says which reads the caller makes next, each as it will make it, so that a server answers
    // them together in one exchange and each read, when made, takes its answer with none; a file
    // reads each as it comes. Only the next statements of this connection take the answers: the
    // first statement run that is none of them, a write, or a transaction begun or ended drops
    // every answer still kept (ServerEngine.h says the rules whole). Reads made in a transaction
    // are sent ahead inside it: in one that writes, after what it wrote so far (with its
    // beginning and its writers' turn, when nothing was sent yet), each read as one asked there.
    void readAhead(const std::vector<AheadRead> &reads) const;
    // Says which reads the caller makes right after the transaction under way commits, each as it
    // will make it: a server answers them in the commit's own exchange once the commit went
    // through, and they take their answers as readAhead's do; a rollback drops them, and a file
    // reads each as it comes. Outside a transaction that writes, it is readAhead.
    void readAheadAtCommit(const std::vector<AheadRead> &reads) const;
    // Says a write the caller may make next in the transaction under way, through its door: a
    // server prepares it and asks the door's verdict in the exchange of the reads said ahead next,
    // so that the write, when made, asks nothing of its own; a file judges it at the write.
    void prepareWriteAhead(const WriteDoor &door, const QString &sql) const;
    // What the statement would write, from the engine's own report while it is prepared; nothing
    // runs. Tests use it to find every statement of the program that writes a given field. Throws
    // the layer's error, with the engine's words, when the statement does not prepare.
    std::vector<ColumnWrite> writesOf(const QString &sql);
    qint64 lastInsertId() const;
    // The rows every write of this connection has changed since it opened: what tests and
    // benchmarks read to show that an operation wrote nothing.
    qint64 totalChanges() const;
    // Where the file's contents stand now; a closed file has the mark of none.
    ChangeMark changeMark() const;

    // A query's rows, read at once: no statement stays open while the user works. The rows can
    // be written back when they come from one table and include its key.
    Recordset openRecordset(const QString &sql, const Params &params = {},
                            Place where = Place::here());
    // The rows of one table, optionally filtered and ordered; always writable.
    Recordset openTable(const QString &table, const QString &where = {}, const Params &params = {},
                        const QString &orderBy = {}, Place place = Place::here());

    // Transactions nest: the outermost is a transaction, inner ones are savepoints.
    void beginTrans();
    // A transaction that only reads: it takes no write lock, and holds the file still for the
    // statements read in it until commitTrans. ReadTransaction (LoadedRecord.h) scopes one.
    void beginReadTrans();
    // A transaction whose every write names in its own condition what it must still find to be
    // written (the values guardOf gives, as read in it): on a server it runs beside other guarded
    // ones, each of its statements sees what other users committed before it, and a write that
    // waits for another guarded one's to the same row then applies to what that one left while its
    // condition holds; every other writer's transaction waits for it, and it for them. Inside a
    // transaction, or on a file, whose writers follow one another for their whole transactions, it
    // is beginTrans.
    void beginGuardedTrans();
    // The expression of a column's stored value that a guarded write's condition compares with
    // the one read: on a server its text, which equals another only where the value is the same
    // (whatever its type, and whatever the column's order of texts treats as equal); empty on a
    // file, whose writes need none.
    QString guardOf(const QString &quotedColumn) const;
    void commitTrans();
    void rollback();
    int transactionDepth() const;

    // Schema, with the stored files' meaning of types, lengths, indexes and relations.
    void createTable(const TableDef &table);
    // The same for several new tables, with the same checks, in one transaction: on a server in
    // one exchange, however many they are, what the connection knows of the schema's other tables
    // kept.
    void createTables(const std::vector<TableDef> &tables);
    void addField(const QString &table, const FieldDef &field);
    void createIndex(const QString &table, const IndexDef &index);
    void createRelation(const RelationDef &relation);
    void dropTable(const QString &table);
    void dropIndex(const QString &table, const QString &index);
    void dropRelation(const QString &name);
    void renameTable(const QString &from, const QString &to);
    // Makes an existing table over under a new definition of the same name, in one transaction:
    // the fields both share keep their values, every row its ID, the counter its next number, the
    // table its relations.
    void rebuildTable(const TableDef &table);

    // The counter's last number given in a table (0 when it gave none or the table has no
    // counter), and that number set, so that rows copied in with their own numbers leave the
    // counter where it stood: the next row added takes the number after.
    qint64 counterValue(const QString &table) const;
    void setCounterValue(const QString &table, qint64 last);

    // On a server: whether its database holds a schema of that name; a schema made (refused when
    // it exists) and entered inside the transaction under way, or one entered, so that what
    // follows until the transaction ends reads and makes that schema's tables.
    bool hasSchema(const QString &schema) const;
    // The names of every schema of its database, in one exchange.
    QStringList schemaNames() const;
    void createSchema(const QString &schema);
    void enterSchema(const QString &schema);
    // Inside the transaction under way, a schema and everything in it dropped, once the writers of
    // that database have ended their transactions (its turn is taken first): undone with the
    // transaction, as the files a replacement would write stay whole until it is done.
    void dropSchema(const QString &schema);

    QStringList tableNames() const;
    // Name lookups match case-insensitively and answer with the stored spelling; absent is an
    // answer (empty), not an error.
    QString findTable(const QString &name) const;
    QString findField(const QString &table, const QString &field) const;
    bool hasTable(const QString &name) const { return !findTable(name).isEmpty(); }
    bool hasField(const QString &table, const QString &field) const { return !findField(table, field).isEmpty(); }
    std::optional<TableDef> tableDef(const QString &name) const;
    std::vector<RelationDef> relations() const;
    std::optional<RelationDef> relation(const QString &name) const;

    // Checks a table or field name from code against the schema and returns it quoted for SQL.
    QString quotedTable(const QString &table) const;
    QString quotedField(const QString &table, const QString &field) const;
    static QString quoteIdentifier(const QString &name);
    static bool isValidName(const QString &name);

    // Makes another existing firm database reachable in this connection's SQL, its tables named
    // name.table by the name this answers: on a file the other file attached as alias (its path
    // goes to the engine as a bound value and it is never created: a missing path gives
    // CantOpen); on a server another schema of the same database and login (path its address),
    // named by its own name, which the first statement naming it finds missing. Either way every
    // transaction that writes on this connection from then on also follows the writers of the
    // other database, as its own: on a file through the lock the engine takes of what is attached,
    // on a server by taking that database's turn beside its own at its beginning. Not inside a
    // transaction. detach forgets it, by the name attach answered.
    QString attach(const QString &path, const QString &alias);
    void detach(const QString &name);

    // File maintenance.
    // A whole copy at targetPath, which must not exist: made under a temporary name beside it,
    // completed by finish (in one transaction on the copy, when given), and given its name last,
    // so the name never shows a partial or unfinished copy.
    void backupTo(const QString &targetPath, const std::function<void(Database &)> &finish = {}) const;
    // The same, put in place of the file at targetPath when there is one: the earlier file stays
    // whole until the new copy replaces it in one step. Only the temporary name removeLeftovers
    // knows is ever used, so a copy stopped half-way is never taken for a finished one.
    void backupOver(const QString &targetPath) const;
    void vacuum();
    QStringList integrityCheck() const; // empty when the file is sound
    QStringList foreignKeyCheck() const;

private:
    // The engine's handle is the layer's alone (platform/db/Connection.h): a write reaches it only
    // through a door.
    friend std::shared_ptr<Connection> connectionOf(const Database &db);
    explicit Database(std::shared_ptr<Connection> c) : m_conn(std::move(c)) {}
    Connection &conn() const;
    std::shared_ptr<Connection> m_conn;
};

// Rolls back on scope exit unless committed: one multi-statement write, all or nothing.
class Transaction
{
public:
    explicit Transaction(Database &db) : m_db(db) { m_db.beginTrans(); }
    // A guarded one (Database::beginGuardedTrans).
    struct Guarded
    {
    };
    Transaction(Database &db, Guarded) : m_db(db) { m_db.beginGuardedTrans(); }
    ~Transaction()
    {
        if (!m_done) {
            try { m_db.rollback(); } catch (...) {}
        }
    }
    void commit() { m_db.commitTrans(); m_done = true; }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database &m_db;
    bool m_done = false;
};

// When a write that met another user's may be run again: within one busy timeout from now.
qint64 writeConflictDeadline();
// Whether save, ended by e, is run again: e is a write that met another's, no transaction of the
// caller's is left open, and the deadline is not past; when so, after a short wait drawn at random
// (writers that met and began again at once would only meet again).
bool againAfterWriteConflict(const Database &db, const DbError &e, qint64 deadline, int attempt);

// Runs save, a whole save that opens its own transaction, and runs it again whole when the server
// ended it for meeting another user's write: nothing of it was written, and the save begun again
// passes, as a save on a file waits for another's lock. Past the busy timeout it is refused as
// busy. Inside a transaction already it runs once: the outermost save is the one run again.
template <typename Save>
auto retryingWriteConflicts(Database &db, Save &&save) -> decltype(save())
{
    if (db.transactionDepth() > 0)
        return save();
    const qint64 deadline = writeConflictDeadline();
    for (int attempt = 0;; ++attempt) {
        try {
            return save();
        } catch (const DbError &e) {
            if (!againAfterWriteConflict(db, e, deadline, attempt))
                throw;
        }
    }
}

} // namespace db

#pragma once

#include "platform/db/Database.h"

#include <QStringList>

#include <memory>

namespace db {

class Statement;

// Rows added to one table through one prepared statement: the way a long copy is written, with
// no statement made again for every row. The table and field names are checked against the
// schema; the values go in bound, as everywhere. Run it inside a transaction to make the copy
// all or nothing (and fast). Its door is the insert of new records or a named replacement.
class RowWriter
{
public:
    RowWriter(Database &db, const NewRecord &door, const QString &table, const QStringList &fields,
              Place where = Place::here());
    RowWriter(Database &db, const Replacement &door, const QString &table, const QStringList &fields,
              Place where = Place::here());
    ~RowWriter();
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    // Adds one row: one value per field, in the order the fields were named.
    void insert(const Params &values);

private:
    RowWriter(Database &db, const WriteDoor *door, const QString &table, const QStringList &fields,
              const Place &where);

    std::shared_ptr<Connection> m_conn;
    std::unique_ptr<Statement> m_statement;
};

// One write statement prepared once and run for many rows with new values each time: the way an
// operation that changes many rows the same way avoids compiling its statement again per row.
// The caller builds the text from names it has checked against the schema; the values go in
// bound. Keep it for the one operation: it holds the statement, not the file. It passes its door
// as Database::execute does.
class RepeatedWrite
{
public:
    RepeatedWrite(Database &db, const WriteDoor &door, const QString &sql,
                  Place where = Place::here());
    ~RepeatedWrite();
    RepeatedWrite(const RepeatedWrite &) = delete;
    RepeatedWrite &operator=(const RepeatedWrite &) = delete;

    // Runs the statement with these values; answers the number of rows it changed.
    int run(const Params &values);

private:
    std::shared_ptr<Connection> m_conn;
    std::unique_ptr<Statement> m_statement;
};

} // namespace db

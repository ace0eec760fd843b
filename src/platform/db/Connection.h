#pragma once

// Internal to platform/db: the one place that holds the engine's handle.

#include "platform/db/DbError.h"
#include "platform/db/EngineSetup.h"
#include "platform/db/Value.h"

#include <QString>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

struct Connection
{
    sqlite3 *handle = nullptr;
    QString path;
    bool readOnly = false;
    int depth = 0;
    int markerHandle = -1; // the in-use marker's open file, -1 when none
    int readerHandle = -1; // the database file opened for its reader's lock, -1 when none
    bool journalRefused = false; // opened read-only: the rollback journal could not be set
    BusyWait busy;

    ~Connection();
    void close();
    void requireOpen() const;
};

// Throws the layer's error for the engine's last failure on this connection.
[[noreturn]] void throwEngineError(sqlite3 *h, int rc, const QString &sql = {});

// How a column's declared type asks its stored value to be read back.
enum class ColumnKind { Plain, Boolean, Date };
ColumnKind columnKindOf(const char *declType);

// A prepared statement, finalised on scope exit.
class Statement
{
public:
    Statement(Connection &c, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(const std::vector<Value> &params);
    bool step(); // true while a row is there
    int columnCount() const;
    Value column(int i, ColumnKind kind) const;
    Value column(int i) const;
    sqlite3_stmt *get() const { return m_stmt; }

private:
    Connection &m_conn;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

} // namespace db

#pragma once

// Internal to platform/db: the one place that holds the engine's handle.

#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "platform/db/Doors.h"
#include "platform/db/Engine.h"
#include "platform/db/sqlite/EngineSetup.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Database;
struct ServerLink;

// What a door lets the statement being prepared do: the engine's authorizer, installed on every
// connection, tells each action of the statement's own text (not its triggers') and refuses the
// first one the door does not let through, naming it here.
struct DoorCheck
{
    WriteDoor::Kind kind;
    QString refused;
};

// What the schema look-ups found, kept while the file's schema version stays the one they were
// found under: a single write looks its table and fields up several times, each a query of its
// own otherwise. Any change of the schema, by this connection or another, moves the version.
struct SchemaCache
{
    int version = -1; // -1: nothing kept
    sqlite3_stmt *versionQuery = nullptr;
    // The engine's counter of other connections' commits, asked at every save: prepared once.
    sqlite3_stmt *dataVersionQuery = nullptr;
    QHash<QString, QString> tables;     // a name asked for → the table's own name, empty for none
    QHash<QString, QStringList> fields; // a table's own name → its fields' names in their order
    QHash<QString, QString> integerKeys; // a table's own name → its integer key, empty for none

    void forget()
    {
        version = -1;
        tables.clear();
        fields.clear();
        integerKeys.clear();
    }
};

struct Connection
{
    // Chosen when the database opens: the files' engine, or the server's.
    const Engine *engine = &fileEngine();
    sqlite3 *handle = nullptr;
    std::unique_ptr<ServerLink> server; // a database on a server: no handle, this instead
    QString path;
    bool readOnly = false;
    int depth = 0;
    int markerHandle = -1; // the in-use marker's open file, -1 when none
    int readerHandle = -1; // the database file opened for its reader's lock, -1 when none
    bool journalRefused = false; // opened read-only: the rollback journal could not be set
    BusyWait busy;
    DoorCheck *doorCheck = nullptr; // set only while a door's statement is prepared
    // Set only while Database::executeDeferred prepares its statement: the write, its door and
    // the caller's place, whose door's verdict an engine may ask with the transaction's next
    // exchange, before any of its writes runs.
    const WriteDoor *deferredDoor = nullptr;
    const Place *deferredPlace = nullptr;
    std::vector<ColumnWrite> *writesSeen = nullptr; // set only while Database::writesOf prepares
    SchemaCache schema;
    // On a server, the schemas of the other firm databases attached (Database::attach), whose
    // writers every transaction that writes here follows too.
    QStringList attached;

    Connection();
    ~Connection();
    void close();
    void requireOpen() const;
    bool isOpen() const { return handle || server; }
    bool onServer() const { return engine->onServer(); }
    // The rows the last statement changed.
    qint64 changes() const;
};

// Refuses, on a database server, what only a file does (attach, copy, compact, repair, the
// schema's relations as the files keep them); answers the connection otherwise.
Connection &requireFile(Connection &c, const char *what);

// The row key an engine names (Engine::rowKey) as a statement writes it: a file's own row
// number is no field's name.
QString rowKeySql(const QString &key);

// A value written into the schema's own SQL (a field's default), as a literal.
QString literalOf(const Value &v);

// A database's connection, for the layer's own code; null once it is closed.
std::shared_ptr<Connection> connectionOf(const Database &db);

// Throws the layer's error for the engine's last failure on this connection.
[[noreturn]] void throwEngineError(sqlite3 *h, int rc, const QString &sql = {});

// Runs prepare (one statement's, or a script's that prepares each before it runs it) with the
// door's check on; what the door refuses is thrown as the door's refusal, naming the place.
void throughDoor(Connection &c, const WriteDoor &door, const Place &where, const QString &sql,
                 const std::function<void()> &prepare);

// The layer's own statements (transaction control, its schema calls, attaching a file), run with
// no door: nothing outside platform/db reaches them but through the calls that name what they do.
void runOwnScript(Connection &c, const QString &sql);
int runOwnStatement(Connection &c, const QString &sql, const std::vector<Value> &params = {});

// The engine's authorizer of every connection: what a door does not let through is refused while
// its statement is prepared, before anything runs.
int authorizeForDoor(void *connection, int action, const char *a1, const char *a2, const char *schema,
                     const char *trigger);

// Where a statement came from, as file:line from the source tree's own folders on (src/, tests/):
// what a refusal names, with no machine path in it.
QString placeOf(const Place &where);
// What a door is called in a refusal: by the door, or by its kind and the reason beside it.
QString doorName(const WriteDoor &door);
QString doorName(WriteDoor::Kind kind, const char *why);
// The refusal of a statement by the door of that kind (the reason beside it) for what the engine
// found it does, as throughDoor tells it.
DbError doorRefusal(WriteDoor::Kind kind, const char *why, const QString &refused, const Place &where, const QString &sql);

// How a file's column, by its declared type, asks its stored value to be read back.
ColumnKind columnKindOf(const char *declType);

// A prepared statement, finalised on scope exit.
class Statement
{
public:
    Statement(Connection &c, const QString &sql);
    // A statement that writes through its door: refused, naming the door and the place, when it
    // does something the door does not let through.
    Statement(Connection &c, const QString &sql, const WriteDoor &door, const Place &where);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(const std::vector<Value> &params);
    // How many values the statement takes, on either engine.
    int parameterCount() const;
    bool step(); // true while a row is there
    int columnCount() const;
    Value column(int i, ColumnKind kind) const;
    Value column(int i) const;
    QString columnName(int i) const;
    ColumnKind columnKind(int i) const;
    // The table and field a column comes from, empty for a computed one.
    std::pair<QString, QString> columnOrigin(int i) const;
    // Ready to run again with new values.
    void reset();
    EngineStatement &engine() const { return *m_engine; }
    // The read path's verdict: refuses, naming the place, a statement the engine says writes.
    // Transaction control is no write.
    void requireReadOnly(const Place &where) const;

private:
    void prepare();

    Connection &m_conn;
    std::unique_ptr<EngineStatement> m_engine;
    QString m_sql;
};

} // namespace db

#pragma once

// Internal to platform/db: what each engine does its own way, behind one interface. A database's
// engine is chosen once, when it opens (the files' in sqlite/, the server's in server/); the
// layer's own code then asks the connection's engine and never which one it is. A statement is
// prepared by its connection's engine and reads its rows through the same engine's statement, so a
// long list read row by row pays for its engine once per statement, not once per cell.

#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace db {

struct Connection;

// How a column's declared type asks its stored value to be read back.
enum class ColumnKind { Plain, Boolean, Date };

// One-letter texts (the blank of an unused field, a flag, a digit) fill long lists: each is
// handed out as a shared copy instead of being made again for every row. c is below 0x80.
const QString &sharedLetter(unsigned char c);
// The stored forms "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" of a date's text read digit by digit,
// with no date and time made and no look at the time zone; false for any other text.
bool storedDateForm(std::string_view text, QDate &day, QTime &time);
// A stored UTF-8 text appended to to as QString::fromUtf8 reads it; a text of ASCII letters only,
// what most cells of a long list hold, is widened straight into to.
void appendStoredText(std::string_view text, QString &to);

// One prepared statement of an engine.
class EngineStatement
{
public:
    virtual ~EngineStatement() = default;
    virtual int parameterCount() const = 0;
    virtual void bind(const std::vector<Value> &params) = 0;
    virtual bool step() = 0; // true while a row is there
    // A long read's reader takes its rows as they come, before the last of them has: asked before
    // its values are bound. A file's rows come so already.
    virtual void readInParts() {}
    // Runs a write whose answer (the rows it changed) nobody reads: an engine may send it with
    // the transaction's next exchange, and tell what it meets there.
    virtual void runUnanswered()
    {
        while (step()) {
        }
    }
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    virtual ColumnKind columnKind(int i) const = 0;
    virtual Value column(int i, ColumnKind kind) const = 0;
    // The current row's cells appended to out, column i read as kinds[i] says: what column gives
    // of each, for one call a row rather than one a cell.
    virtual void readRow(const std::vector<ColumnKind> &kinds, std::vector<Value> &out) const = 0;
    // The table and field a column comes from, empty for a computed one.
    virtual std::pair<QString, QString> columnOrigin(int i) const = 0;
    // The read path's verdict on the statement: refused now, or (where the engine only tells
    // when the statement runs) when it runs, naming the place.
    virtual void requireReadOnly(const Place &where) = 0;
    // The statement passes a door or is the layer's own write.
    virtual void markWrites() = 0;
    // The readers of the current row's cells, each column read as kinds says.
    virtual std::unique_ptr<RowCells> cells(const std::vector<ColumnKind> &kinds) = 0;
};

// A pass of db::forEachRow: the table, its integer key, the field it follows first (if any) and
// the fields handed over, each as the table spells it.
struct TablePass
{
    QString table;
    QString key;
    QString order; // a field of numbers the rows come in the order of before the key; empty for none
    QStringList fields;
};

// A table to make with its indexes (Database::createTables), each index as createIndex takes it:
// its name, its fields as the table spells them and the statement that makes it.
struct NewIndex
{
    IndexDef index;
    QString name;
    QStringList fields;
    QString sql;
};
struct NewTable
{
    TableDef table;
    QString keyIndexName;
    std::vector<NewIndex> indexes;
};

// A connection's engine. Each is one object for every connection it serves: what a connection
// holds of its engine's state stays in the Connection.
class Engine
{
public:
    virtual ~Engine() = default;
    virtual bool onServer() const = 0;
    virtual std::unique_ptr<EngineStatement> prepare(Connection &c, const QString &sql) const = 0;
    // The reads the connection's caller makes next (Database::readAhead): an engine that reads
    // locally reads each as it comes.
    virtual void readAhead(Connection &c, const std::vector<AheadRead> &reads) const = 0;
    // The reads the caller makes right after the transaction under way commits
    // (Database::readAheadAtCommit): an engine that reads locally reads each as it comes.
    virtual void readAheadAtCommit(Connection &, const std::vector<AheadRead> &) const {}
    // A write the caller may make next in its transaction (Database::prepareWriteAhead): an
    // engine that judges a door locally judges it at the write.
    virtual void prepareWriteAhead(Connection &, WriteDoor::Kind, const QString &) const {}
    // Every row of the table in the order of its key, or of its order field and then the key, its
    // fields handed to each (db::forEachRow). Through a reader of the rows in that order unless
    // the engine walks the table itself.
    virtual void forEachRow(Connection &c, const TablePass &pass, const std::function<void(const TableRow &)> &each,
                            const Place &where) const;
    // The layer's own statements without values (transaction control, schema scripts).
    virtual void runScript(Connection &c, const QString &sql) const = 0;
    // Another firm database made reachable in the connection's SQL (Database::attach), its tables
    // named by what this answers; and forgotten again by that name.
    virtual QString attach(Connection &c, const QString &path, const QString &alias) const = 0;
    virtual void detach(Connection &c, const QString &name) const = 0;
    // Refuses, naming the door and the place, a script whose statements the engine cannot check
    // for the door before any of them runs.
    virtual void requireScriptCheckable(const WriteDoor &door, const Place &where, const QString &sql) const = 0;

    // A transaction at depth 0, a savepoint inside one; readOnly asks one that only reads.
    virtual void begin(Connection &c, bool readOnly) const = 0;
    // A transaction for writes, guarded by their own conditions (Database::beginGuardedTrans),
    // and the expression those conditions compare (Database::guardOf).
    virtual void beginGuarded(Connection &c) const = 0;
    virtual QString guardOf(const QString &quotedColumn) const = 0;
    // Commits or releases the innermost level and takes it off the connection's depth.
    virtual void commit(Connection &c) const = 0;
    // Undoes the level the connection's depth, already taken down, names (0: the transaction).
    virtual void rollback(Connection &c) const = 0;

    virtual qint64 changes(const Connection &c) const = 0;
    virtual qint64 totalChanges(const Connection &c) const = 0;
    virtual qint64 lastInsertId(Connection &c) const = 0;
    virtual ChangeMark changeMark(Connection &c) const = 0;
    // The schema changed: what the connection found of it is asked again.
    virtual void schemaChanged(Connection &c) const = 0;

    // The schema's reading.
    virtual QStringList tableNames(Connection &c) const = 0;
    virtual QString findTable(Connection &c, const QString &name) const = 0;
    // The field's own name in the table's own, empty when it has none.
    virtual QString findField(Connection &c, const QString &table, const QString &field) const = 0;
    virtual std::optional<TableDef> tableDef(Connection &c, const QString &table) const = 0;
    // The column a recordset finds its rows by in a table ("rowid" on a file), empty for none.
    virtual QString rowKey(Connection &c, const QString &table) const = 0;
    // The table's one integer key field, empty when it has none.
    virtual QString integerKey(Connection &c, const QString &table) const = 0;
    // The row key of the row an insert just made, given: the key field's value when the insert
    // gave one.
    virtual qint64 insertedRowKey(Connection &c, std::optional<qint64> given) const = 0;

    // The schema's writing.
    virtual void createTable(Connection &c, const TableDef &table, const QString &keyIndexName) const = 0;
    virtual void addField(Connection &c, const QString &table, const FieldDef &field) const = 0;
    // Makes the index named name (the table's own form of the index's) by the statement sql,
    // refused as a duplicate when the table has an index of that name already.
    virtual void createIndex(Connection &c, const QString &table, const IndexDef &index, const QString &name,
                             const QString &sql) const = 0;
    virtual void dropTable(Database &db, Connection &c, const QString &table) const = 0;
    // Makes the tables, each with its indexes, in the transaction under way: one at a time unless
    // the engine makes them together.
    virtual void createTables(Connection &c, const std::vector<NewTable> &tables) const
    {
        for (const NewTable &t : tables) {
            createTable(c, t.table, t.keyIndexName);
            for (const NewIndex &i : t.indexes)
                createIndex(c, t.table.name, i.index, i.name, i.sql);
        }
    }

    // The last number a table's counter gave (0 when none), and the one it is to count on from.
    virtual qint64 counterValue(Connection &c, const QString &table) const = 0;
    virtual void setCounterValue(Database &db, Connection &c, const QString &table, qint64 last) const = 0;
};

const Engine &fileEngine();
const Engine &serverEngine();

} // namespace db

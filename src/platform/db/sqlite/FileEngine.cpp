// The files' engine: each database a file that SQLite reads and writes in place, the connection's
// handle opened by Database::open. A transaction that writes takes the file's lock when it
// begins, so that a conflict shows at once rather than at the commit.

#include "platform/db/sqlite/FileEngine.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <atomic>

namespace db {

// Compiles the statement in the file's own comparison, while m_sql keeps the caller's words for
// the error messages. A COLLATE UNOCASE is compiled as COLLATE UNOCASE2 in a file whose version is
// 2, and as written in any other. Just the first statement of sql is compiled, since the place
// where it ended is not asked for; texts of several statements go through runScript.
FileStatement::FileStatement(Connection &c, const QString &sql) : m_conn(c), m_sql(sql)
{
    const QByteArray utf8 = fileStatementInFileComparison(m_conn, m_sql).toUtf8();
    const int rc = sqlite3_prepare_v2(m_conn.handle, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A constructor that throws never reaches the destructor, so the statement is let go here;
        // finalizing null does nothing.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throwEngineError(m_conn.handle, rc, m_sql);
    }
}

FileStatement::~FileStatement()
{
    sqlite3_finalize(m_stmt);
}

int FileStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

// Gives every parameter its value, in order. A statement already stepped must be reset first, as
// SQLite refuses to bind to one that is running; values bound earlier outlive the reset.
void FileStatement::bind(const std::vector<Value> &params)
{
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    // Checked before anything is bound: SQLite reads a parameter left without a value as null, so
    // a short list would otherwise run and quietly match or store nulls.
    if (expected != int(params.size()))
        throw DbError(ErrorCode::Other,
                      QStringLiteral("The statement takes %1 values, %2 given [%3]")
                          .arg(expected).arg(params.size()).arg(m_sql));
    // SQLite numbers parameters from 1 and the list counts from 0, so params[0] goes to parameter
    // 1.
    for (int i = 0; i < int(params.size()); ++i) {
        const Value &v = params[i];
        int rc = SQLITE_OK;
        switch (v.type()) {
        case Value::Type::Null: rc = sqlite3_bind_null(m_stmt, i + 1); break;
        case Value::Type::Long: rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLong()); break;
        case Value::Type::Double: rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble()); break;
        case Value::Type::Boolean: rc = sqlite3_bind_int(m_stmt, i + 1, v.toBool() ? 1 : 0); break;
        // A date is stored as its text, which fileCellValue turns back into a date when the
        // column's kind asks for one.
        case Value::Type::Date:
        case Value::Type::Text: {
            const QByteArray t = v.toText().toUtf8();
            // SQLITE_TRANSIENT makes the engine take its own copy before the call returns: t is
            // gone at the end of this case, well before the statement is stepped.
            rc = sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throwEngineError(m_conn.handle, rc, m_sql);
    }
}

// True while a row stands ready to be read, false once the statement has finished; any other
// result is thrown. A statement that returns no rows does its whole work in the first call.
bool FileStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwEngineError(m_conn.handle, rc, m_sql);
}

void FileStatement::reset()
{
    sqlite3_reset(m_stmt);
}

int FileStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString FileStatement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

// The kind comes from the type the column was declared with. An expression such as COUNT(*) has no
// declared type, and columnKindOf is then given null.
ColumnKind FileStatement::columnKind(int i) const
{
    return columnKindOf(sqlite3_column_decltype(m_stmt, i));
}

// The table and column a result really comes from, whatever the statement calls them: for SELECT
// c.Name AS n FROM Clients AS c it is Clients and Name. Both are empty for an expression, which
// comes from no single column.
std::pair<QString, QString> FileStatement::columnOrigin(int i) const
{
    const char *tbl = sqlite3_column_table_name(m_stmt, i);
    const char *origin = sqlite3_column_origin_name(m_stmt, i);
    if (!tbl || !origin)
        return {};
    return {QString::fromUtf8(tbl), QString::fromUtf8(origin)};
}

// The engine judges the compiled statement, not its first word: a WITH that ends in an INSERT is
// refused, and so is an UPDATE that would match no row.
void FileStatement::requireReadOnly(const Place &where)
{
    if (!sqlite3_stmt_readonly(m_stmt))
        throw DbError(ErrorCode::Other, QStringLiteral("The read path refuses a statement that writes: %1 [%2]")
                                            .arg(placeOf(where), m_sql));
}

Value FileStatement::column(int i, ColumnKind kind) const
{
    // The cell is found once: each of the engine's column calls would look the statement and its
    // row up again.
    return fileCellValue(sqlite3_column_value(m_stmt, i), kind);
}

// SQLite keeps a type with each cell rather than with the column, so the stored type decides first
// and kind only refines it: in a Boolean column 0 reads as false and -1 as true, while a number
// found in a Date column stays a number.
Value fileCellValue(sqlite3_value *celula, ColumnKind kind)
{
    switch (sqlite3_value_type(celula)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(celula);
        if (kind == ColumnKind::Boolean)
            return Value(v != 0);
        return Value(v);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(celula);
        if (kind == ColumnKind::Boolean)
            return Value(v != 0);
        return Value(v);
    }
    case SQLITE_TEXT: {
        // The text is asked for before its length: asking for it may convert the cell to UTF-8,
        // and the length must be that of the converted bytes.
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(celula));
        const QString s = QString::fromUtf8(p, sqlite3_value_bytes(celula));
        if (kind == ColumnKind::Date) {
            // A text that does not read as a date is handed over as text, so that what the cell
            // holds is not lost.
            const QDateTime d = Value::dateFromText(s);
            if (d.isValid())
                return Value(d);
        }
        return Value(s);
    }
    default: {
        const auto *p = static_cast<const char *>(sqlite3_value_blob(celula));
        return Value(QString::fromUtf8(p, sqlite3_value_bytes(celula)));
    }
    }
}

// Appends to out without clearing it, one value for each kind, so kinds must not be longer than
// the statement's columns.
void FileStatement::readRow(const std::vector<ColumnKind> &kinds, std::vector<Value> &out) const
{
    for (std::size_t i = 0; i < kinds.size(); ++i)
        out.push_back(FileStatement::column(int(i), kinds[i]));
}

std::unique_ptr<RowCells> FileStatement::cells(const std::vector<ColumnKind> &kinds)
{
    return fileRowCells(*this, kinds);
}

namespace {

// Holds no state of its own: the transaction depth and the kept statements live in the Connection,
// which is why one const object serves every file.
class FileEngine final : public Engine
{
public:
    bool onServer() const override { return false; }

    std::unique_ptr<EngineStatement> prepare(Connection &c, const QString &sql) const override
    {
        return std::make_unique<FileStatement>(c, sql);
    }

    void forEachRow(Connection &c, const TablePass &pass, const std::function<void(const TableRow &)> &each,
                    const Place &where) const override
    {
        fileForEachRow(c, pass, each, where);
    }

    void runScript(Connection &c, const QString &sql) const override
    {
        char *err = nullptr;
        // The comparison is settled once, for the whole script, before its first statement runs. A
        // failure stops the script there, and outside a transaction the statements before it stay
        // done. The converted text lives until the call returns.
        const int rc = sqlite3_exec(c.handle, fileStatementInFileComparison(c, sql).toUtf8().constData(), nullptr, nullptr, &err);
        sqlite3_free(err);
        if (rc != SQLITE_OK)
            throwEngineError(c.handle, rc, sql);
    }

    // Every statement of a script is prepared, and checked for its door, before it runs.
    void requireScriptCheckable(const WriteDoor &, const Place &, const QString &) const override {}

    QString attach(Connection &c, const QString &path, const QString &alias) const override { return fileAttach(c, path, alias); }
    void detach(Connection &c, const QString &alias) const override { fileDetach(c, alias); }

    void begin(Connection &c, bool readOnly) const override
    {
        // Only the outermost level is a real transaction; an inner one is a savepoint named by the
        // depth it begins at, so one begun at depth 1 is bvx_sp1. The depth is not raised here,
        // and readOnly counts for the outermost level alone.
        if (c.depth == 0)
            runScript(c, readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        else
            runScript(c, QStringLiteral("SAVEPOINT bvx_sp%1").arg(c.depth));
    }

    // A file's writers follow one another through its lock from their transactions' beginning:
    // what a transaction read stays as it read it until its end, and its writes need no guard.
    void beginGuarded(Connection &c) const override { begin(c, c.readOnly); }
    QString guardOf(const QString &) const override { return {}; }

    void commit(Connection &c) const override
    {
        // The depth still counts the level being committed: at 2 it releases bvx_sp1, the
        // savepoint begun at depth 1, and at 1 it commits the transaction itself.
        runScript(c, c.depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE bvx_sp%1").arg(c.depth - 1));
        // Lowered only after the engine has agreed: a COMMIT refused because others are reading
        // throws above, and the depth still tells of the open transaction.
        --c.depth;
    }

    void rollback(Connection &c) const override
    {
        // The engine ends the whole transaction by itself after some failures (disk full, I/O).
        if (sqlite3_get_autocommit(c.handle)) {
            // A ROLLBACK with no transaction open would itself be an error. With the depth at 0,
            // the next begin starts a real transaction rather than a savepoint.
            c.depth = 0;
            return;
        }
        // Unlike commit, this takes the depth as already lowered to the level being undone: 0 is
        // the transaction, 1 is bvx_sp1. ROLLBACK TO undoes the work but leaves the savepoint
        // standing, so RELEASE must follow to remove it.
        if (c.depth == 0)
            runScript(c, QStringLiteral("ROLLBACK"));
        else
            runScript(c, QStringLiteral("ROLLBACK TO bvx_sp%1; RELEASE bvx_sp%1").arg(c.depth));
    }

    // Counts the rows of the latest INSERT, UPDATE or DELETE alone, without those its triggers
    // changed; totalChanges adds up everything since the handle was opened, triggers included.
    qint64 changes(const Connection &c) const override { return sqlite3_changes(c.handle); }
    qint64 totalChanges(const Connection &c) const override { return sqlite3_total_changes64(c.handle); }
    qint64 lastInsertId(Connection &c) const override { return sqlite3_last_insert_rowid(c.handle); }

    // Two counters are needed because neither sees everything: the first moves with this handle's
    // own writes, and data_version only with commits made through other connections.
    ChangeMark changeMark(Connection &c) const override
    {
        ChangeMark mark;
        mark.own = sqlite3_total_changes64(c.handle);
        // The engine's counter of the commits of other connections, this process's or another's.
        sqlite3_stmt *&stmt = c.schema.dataVersionQuery;
        // Prepared at the first call and kept with the connection, so later marks only step it. If
        // it cannot be prepared, the mark goes without the others' counter and the next call tries
        // again.
        if (!stmt && sqlite3_prepare_v3(c.handle, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            mark.others = sqlite3_column_int64(stmt, 0);
        // Left on its row, the statement would stay a read under way on the file, and the next
        // call would step past the row instead of reading the counter afresh.
        if (stmt)
            sqlite3_reset(stmt);
        return mark;
    }

    // The file's schema version says when what was found of it no longer holds.
    void schemaChanged(Connection &) const override {}
    void readAhead(Connection &, const std::vector<AheadRead> &) const override {}

    QStringList tableNames(Connection &c) const override { return fileTableNames(c); }
    QString findTable(Connection &c, const QString &name) const override { return fileFindTable(c, name); }
    QString findField(Connection &c, const QString &table, const QString &field) const override
    {
        return fileFindField(c, table, field);
    }
    std::optional<TableDef> tableDef(Connection &c, const QString &table) const override { return fileTableDef(c, table); }
    // A file's rows are found by their own number.
    QString rowKey(Connection &, const QString &) const override { return QStringLiteral("rowid"); }

    QString integerKey(Connection &c, const QString &table) const override { return fileIntegerKey(c, table); }

    // The row's own number, whatever the insert gave.
    qint64 insertedRowKey(Connection &c, std::optional<qint64>) const override { return sqlite3_last_insert_rowid(c.handle); }

    void createTable(Connection &c, const TableDef &table, const QString &keyIndexName) const override
    {
        fileCreateTable(c, table, keyIndexName);
    }

    void addField(Connection &c, const QString &table, const FieldDef &field) const override
    {
        // No primary key name is passed: SQLite cannot add a primary key column to a table that
        // already exists.
        runOwnStatement(c, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Database::quoteIdentifier(table), fileColumnDefinition(c, field, {})));
    }

    void createIndex(Connection &c, const QString &table, const IndexDef &index, const QString &, const QString &sql) const override
    {
        // Looked up first so that the error carries the index's name. When the table itself is not
        // found, the statement runs and the engine gives its own answer.
        if (const auto def = fileTableDef(c, table); def && def->index(index.name))
            throw DbError(ErrorCode::Duplicate, QStringLiteral("The index \"%1\" already exists in \"%2\".").arg(index.name, table),
                          index.name);
        runOwnStatement(c, sql);
    }

    void dropTable(Database &db, Connection &c, const QString &table) const override
    {
        // The relations and the table go together: a failure on the way leaves both as they were.
        // Inside a caller's transaction this is a savepoint, and the caller's own commit still
        // decides.
        Transaction tr(db);
        // A relation left behind would make every write to the other table fail.
        for (const auto &r : db.relations())
            if (r.table.compare(table, Qt::CaseInsensitive) == 0 || r.foreignTable.compare(table, Qt::CaseInsensitive) == 0)
                db.dropRelation(r.name);
        runOwnStatement(c, QStringLiteral("DROP TABLE %1").arg(Database::quoteIdentifier(table)));
        tr.commit();
    }

    qint64 counterValue(Connection &c, const QString &table) const override { return fileCounterValue(c, table); }
    void setCounterValue(Database &db, Connection &c, const QString &table, qint64 last) const override
    {
        fileSetCounterValue(db, c, table, last);
    }
};

} // namespace

const Engine &fileEngine()
{
    // Built at the first call, once even when several threads arrive together, and shared by all
    // the callers.
    static const FileEngine engine;
    return engine;
}

} // namespace db

// The server's engine as the layer's engine interface has it: each call the server's own
// (ServerEngine.cpp), what a file does its own way (its counters, its row numbers) done here the
// server's way.

#include "platform/db/server/ServerEngine.h"

#include "platform/db/Connection.h"
#include "platform/db/Engine.h"

#include <atomic>

namespace db {

namespace {

class ServerEngineStatement final : public EngineStatement
{
public:
    ServerEngineStatement(Connection &c, const QString &sql) : m_conn(c)
    {
        m_s.sql = sql;
        serverPrepare(c, m_s, c.doorCheck);
    }

    int parameterCount() const override { return m_s.prepared ? m_s.prepared->parameters : 0; }
    void bind(const std::vector<Value> &params) override { serverBind(m_conn, m_s, params); }
    bool step() override { return serverStep(m_conn, m_s); }
    void readInParts() override { serverReadInParts(m_s); }
    void runUnanswered() override { serverDefer(m_conn, m_s); }
    void reset() override { serverReset(m_s); }
    int columnCount() const override { return serverColumnCount(m_s); }
    QString columnName(int i) const override { return serverColumnName(m_s, i); }
    ColumnKind columnKind(int i) const override { return serverColumnKind(m_s, i); }
    Value column(int i, ColumnKind kind) const override { return serverColumn(m_s, i, kind); }
    void readRow(const std::vector<ColumnKind> &kinds, std::vector<Value> &out) const override
    {
        for (std::size_t i = 0; i < kinds.size(); ++i)
            out.push_back(serverColumn(m_s, int(i), kinds[i]));
    }
    std::pair<QString, QString> columnOrigin(int i) const override { return serverColumnOrigin(m_conn, m_s, i); }
    // The verdict is the server's own, when the statement runs.
    void requireReadOnly(const Place &where) override { m_s.readPath = where; }
    void markWrites() override { m_s.writes = true; }
    std::unique_ptr<RowCells> cells(const std::vector<ColumnKind> &kinds) override
    {
        return serverRowCells(m_s, kinds);
    }

private:
    Connection &m_conn;
    ServerStatement m_s;
};

class ServerEngine final : public Engine
{
public:
    bool onServer() const override { return true; }

    std::unique_ptr<EngineStatement> prepare(Connection &c, const QString &sql) const override
    {
        return std::make_unique<ServerEngineStatement>(c, sql);
    }

    void readAhead(Connection &c, const std::vector<AheadRead> &reads) const override { serverReadAhead(c, reads); }
    void readAheadAtCommit(Connection &c, const std::vector<AheadRead> &reads) const override { serverReadAheadAtCommit(c, reads); }
    void prepareWriteAhead(Connection &c, WriteDoor::Kind kind, const QString &sql) const override { serverPrepareWriteAhead(c, kind, sql); }
    void runScript(Connection &c, const QString &sql) const override { serverRunScript(c, sql); }
    QString attach(Connection &c, const QString &path, const QString &) const override { return serverAttach(c, path); }
    void detach(Connection &c, const QString &name) const override { c.attached.removeAll(name); }

    void requireScriptCheckable(const WriteDoor &door, const Place &where, const QString &sql) const override
    {
        // The server plans one statement at a time: a script cannot show it what a checking door asks.
        if (door.kind() == WriteDoor::Kind::Scratch)
            throw DbError(ErrorCode::Other, QStringLiteral("%1 takes one statement at a time on a database server: %2 [%3]")
                                                .arg(doorName(door), placeOf(where), sql));
    }

    void begin(Connection &c, bool readOnly) const override
    {
        if (c.depth == 0)
            serverBegin(c, readOnly);
        else
            serverControl(c, QStringLiteral("SAVEPOINT bvx_sp%1").arg(c.depth));
    }

    void beginGuarded(Connection &c) const override
    {
        if (c.depth == 0 && !c.readOnly)
            serverBeginGuarded(c);
        else
            begin(c, c.readOnly);
    }

    // The value's text, as the server writes it out for its type (exact for every type), in the
    // server's own order of texts, where two texts are equal only when they are the same.
    QString guardOf(const QString &quotedColumn) const override { return QStringLiteral("ROW(%1)::text").arg(quotedColumn); }

    void commit(Connection &c) const override
    {
        if (c.depth > 1) {
            serverControl(c, QStringLiteral("RELEASE bvx_sp%1").arg(c.depth - 1));
            --c.depth;
            return;
        }
        // A transaction the server lost ends here for its owner, as lost.
        serverEnsure(c);
        c.depth = 0;
        serverCommit(c);
    }

    void rollback(Connection &c) const override
    {
        // What was undone may have made or dropped a schema.
        const ServerSchemaChanging changing;
        c.server->forgetSchema();
        try {
            if (c.depth == 0)
                serverRollback(c);
            else
                serverControl(c, QStringLiteral("ROLLBACK TO bvx_sp%1; RELEASE bvx_sp%1").arg(c.depth));
        } catch (const DbError &e) {
            // The server undid the whole transaction when the connection went: nothing is left
            // to roll back at any depth.
            if (e.code() != ErrorCode::ConnectionLost)
                throw;
            c.depth = 0;
        }
    }

    qint64 changes(const Connection &c) const override { return c.server->changes; }
    qint64 totalChanges(const Connection &c) const override { return c.server->totalChanges; }
    qint64 lastInsertId(Connection &c) const override { return serverLastInsertId(c); }

    ChangeMark changeMark(Connection &) const override
    {
        // The server keeps no counter a session can read cheaply: every mark differs from the
        // ones before it, so a window reads again after its save rather than trust its copy.
        static std::atomic<qint64> marcas{0};
        ChangeMark mark;
        mark.own = ++marcas;
        return mark;
    }

    void schemaChanged(Connection &c) const override
    {
        serverSchemaChangedHere();
        c.server->forgetSchema();
    }

    QStringList tableNames(Connection &c) const override { return serverTableNames(c); }
    QString findTable(Connection &c, const QString &name) const override { return serverFindTable(c, name); }
    QString findField(Connection &c, const QString &table, const QString &field) const override
    {
        const QString t = serverFindTable(c, table);
        return t.isEmpty() || field.isEmpty() ? QString() : serverFindField(c, t, field);
    }
    std::optional<TableDef> tableDef(Connection &c, const QString &table) const override { return serverTableDef(c, table); }
    // A server's rows are found by the table's integer key, when it has one.
    QString rowKey(Connection &c, const QString &table) const override { return serverTableKey(c, table); }
    QString integerKey(Connection &c, const QString &table) const override { return serverTableKey(c, table); }
    // The key given, or the one the table's counter took.
    qint64 insertedRowKey(Connection &c, std::optional<qint64> given) const override
    {
        return given ? *given : serverLastInsertId(c);
    }

    void createTable(Connection &c, const TableDef &table, const QString &keyIndexName) const override
    {
        serverCreateTable(c, table, keyIndexName);
    }

    void createTables(Connection &c, const std::vector<NewTable> &tables) const override { serverCreateTables(c, tables); }

    void addField(Connection &c, const QString &table, const FieldDef &field) const override
    {
        // The column's rules name the server's own collations, which go as written, as a new
        // table's do: a statement of the areas' SQL would have its names taken for the schema's.
        QString script = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Database::quoteIdentifier(table), serverColumnDefinition(field, {}));
        if (const QString spelling = serverSpelling("COLUMN", Database::quoteIdentifier(table) + QLatin1Char('.')
                                                                  + Database::quoteIdentifier(serverName(field.name)),
                                                    field.name);
            !spelling.isEmpty())
            script += QStringLiteral("; ") + spelling;
        serverRunScript(c, script);
        c.server->forgetSchema();
    }

    // The server refuses an index name its table has already by itself.
    void createIndex(Connection &c, const QString &, const IndexDef &index, const QString &name, const QString &sql) const override
    {
        const ServerSchemaChanging changing;
        runOwnStatement(c, sql);
        if (const QString spelling = serverSpelling("INDEX", Database::quoteIdentifier(serverName(name)), index.name); !spelling.isEmpty())
            serverRunScript(c, spelling);
    }

    void dropTable(Database &, Connection &c, const QString &table) const override
    {
        // The relations that name it go with it, as on a file.
        serverRunScript(c, QStringLiteral("DROP TABLE %1 CASCADE").arg(Database::quoteIdentifier(table)));
        c.server->forgetSchema();
    }

    qint64 counterValue(Connection &c, const QString &table) const override { return serverCounterValue(c, table); }
    void setCounterValue(Database &, Connection &c, const QString &table, qint64 last) const override
    {
        serverSetCounterValue(c, table, last);
    }
};

} // namespace

const Engine &serverEngine()
{
    static const ServerEngine engine;
    return engine;
}

} // namespace db

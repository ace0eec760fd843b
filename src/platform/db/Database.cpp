#include "platform/db/Database.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "platform/db/Connection.h"
#include "platform/db/sqlite/EngineSetup.h"
#include "platform/db/sqlite/FileEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/ServerOpensKept.h"
#include "platform/db/server/ServerEngine.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

void Connection::close()
{
    // A transaction left open is undone when its connection goes back: its writes not sent yet
    // with it. What a login read ahead for the open that takes its session waits for that open
    // still, whichever takes it first (an open that only asked whether the database is there ran
    // nothing on it); the pool lets it go once it is older than its check's moment.
    if (server) {
        server->deferred.clear();
        if (!server->keptForTaker)
            server->keptReads.clear();
    }
    if (server && server->reusable)
        serverGiveBack(std::move(server));
    server.reset();
    sqlite3_finalize(schema.versionQuery);
    schema.versionQuery = nullptr;
    sqlite3_finalize(schema.dataVersionQuery);
    schema.dataVersionQuery = nullptr;
    schema.forget();
    if (handle) {
        sqlite3_close_v2(handle);
        handle = nullptr;
    }
    if (markerHandle >= 0) {
        releaseInUseMarker(path, markerHandle);
        markerHandle = -1;
    }
    releaseReaderLock(readerHandle);
    readerHandle = -1;
    depth = 0;
}

namespace {

QString databaseCouldNotOpen(const QString &path)
{
    return QStringLiteral("Could not open \"%1\".").arg(QDir::toNativeSeparators(path));
}

// A file we did not make must not reach the engine as a budget: an empty file or a text file
// would otherwise open as an empty database.
bool databaseHasHeader(const Connection &c)
{
    return readerFileStart(c.readerHandle, 16) == QByteArray("SQLite format 3\0", 16);
}

// A file up to this size is kept whole in the engine's page cache once read, however long the
// load that reads it; a larger one keeps the engine's own (some 2 MB).
constexpr qint64 kCacheWhole = 8 * 1024 * 1024;

// A load reads a table from its first page to its last, and the engine's cache forgets the page
// read longest ago: one that cannot hold all a load reads keeps none of it for the next load,
// which reads every page from the system again. A small file's pages all stay, with room for
// it to grow to the limit; a large one's cache stays as small as before, since it could not
// keep them all anyway.
void databaseSizesCache(Connection &c)
{
    const QFileInfo fi(c.path);
    if (!fi.isFile() || fi.size() > kCacheWhole)
        return;
    // A size the engine could not take leaves its own: no reason to refuse the open.
    const QByteArray pragma = QByteArrayLiteral("PRAGMA cache_size = -") + QByteArray::number(kCacheWhole / 1024);
    sqlite3_exec(c.handle, pragma.constData(), nullptr, nullptr, nullptr);
}

std::shared_ptr<Connection> databaseConnect(const QString &path, int flags, bool readOnly)
{
    // Nothing reads the engine's memory figures: keeping them costs a lock on every allocation.
    static const int semContagemMemoria = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(semContagemMemoria);
    auto c = std::make_shared<Connection>();
    c->path = path;
    const QByteArray p = QFile::encodeName(path);
    // A connection is used by the thread that opened it: the engine's own lock, taken again on
    // every call (each column of each row), guards nothing here.
    const int rc = sqlite3_open_v2(p.constData(), &c->handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = c->handle ? QString::fromUtf8(sqlite3_errmsg(c->handle)) : QString();
        c->close();
        throw DbError(rc == SQLITE_NOTADB ? ErrorCode::NotADatabase : ErrorCode::CantOpen,
                      databaseCouldNotOpen(path), msg);
    }
    c->readOnly = readOnly || sqlite3_db_readonly(c->handle, "main") == 1;
    configureConnection(c->handle, &c->busy);
    // Installed once for the connection's life: setting it again would make every statement
    // prepared so far compile anew.
    sqlite3_set_authorizer(c->handle, authorizeForDoor, c.get());
    return c;
}

// Files sit on shared folders: a rollback journal, never a write-ahead log. False when the file
// is kept in another journal by a program that holds it open, so it cannot be switched now.
bool databaseSetsRollbackJournal(Connection &c)
{
    QString mode;
    try {
        Statement s(c, QStringLiteral("PRAGMA journal_mode = DELETE"));
        if (s.step())
            mode = s.column(0).toText();
    } catch (const DbError &e) {
        if (e.code() != ErrorCode::Busy)
            throw;
        // Refused for the lock a write-ahead log's users hold, or for another user's write: the
        // mode now in force tells which (and waits no longer than the open may).
        Statement s(c, QStringLiteral("PRAGMA journal_mode"));
        if (s.step())
            mode = s.column(0).toText();
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            throw;
    }
    return mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
}

// The check every open makes before the file is handed out: whatever it runs waits for another
// user's lock until the open's one deadline. Answers false when the rollback journal could not
// be set.
bool databaseChecksOpen(Connection &c, bool setJournal, qint64 deadline)
{
    c.busy.openDeadline = deadline;
    try {
        const bool journal = !setJournal || databaseSetsRollbackJournal(c);
        Statement s(c, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        s.step();
        c.busy.openDeadline = 0;
        return journal;
    } catch (...) {
        c.busy.openDeadline = 0;
        throw;
    }
}

// The files opened read-only for another program's journal and not told of yet, and those a
// caller told of itself, since the last takeJournalRefusals().
struct RecusasDiario
{
    QStringList porContar;
    QStringList contadas;
};
RecusasDiario &databaseJournalRefusals()
{
    static RecusasDiario recusas;
    return recusas;
}

void databaseNoteJournalRefusal(const QString &path)
{
    RecusasDiario &r = databaseJournalRefusals();
    if (!r.porContar.contains(path) && !r.contadas.contains(path))
        r.porContar << path;
}

// Lets the engine undo an unfinished write, where the file may be written; a file that cannot
// be is judged as it stands. A journal may as well be another user's write under way: the wait
// for it is the open's own, until its one deadline.
void databaseRecover(const QString &path, qint64 deadline)
{
    try {
        auto c = databaseConnect(path, SQLITE_OPEN_READWRITE, false);
        c->busy.openDeadline = deadline;
        Statement s(*c, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        s.step();
    } catch (const DbError &) {
    }
}

// The marker beside the file, which those who may write the folder take, and the lock on the
// file itself, which every reader takes: whoever may only read the file still shows its use.
void databaseMarkInUse(Connection &c)
{
    c.markerHandle = takeInUseMarker(c.path);
    c.readerHandle = takeReaderLock(c.path);
}

} // namespace

Database Database::create(const QString &path)
{
    if (QFileInfo::exists(path))
        throw DbError(ErrorCode::Duplicate, QStringLiteral("\"%1\" already exists.").arg(QDir::toNativeSeparators(path)));
    auto c = databaseConnect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
    // Writes the header now, so the new file is a database even before its first table.
    char *err = nullptr;
    const QByteArray header = QByteArrayLiteral("PRAGMA application_id = 1112955937; PRAGMA user_version = ")
                              + QByteArray::number(kTextComparisonVersion);
    const int rc = sqlite3_exec(c->handle, header.constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
        c->close();
        QFile::remove(path);
        throw DbError(ErrorCode::CantOpen, databaseCouldNotOpen(path));
    }
    databaseMarkInUse(*c);
    return Database(c);
}

Database Database::open(const QString &path, Mode mode)
{
    if (isServerPath(path)) {
        // A kept handle serves an open in its own mode, or in the other once only the scope holds
        // it: a login more would cost far more than the kept session.
        if (std::optional<Database> kept = keptServerOpen(path);
            kept && (kept->m_conn.use_count() <= 2 || kept->m_conn->readOnly == (mode == Mode::ReadOnly))) {
            kept->m_conn->readOnly = mode == Mode::ReadOnly;
            return *kept;
        }
        const ServerAddress address = parseServerAddress(path);
        Database db = openServer(address);
        // A firm database on a server is a schema of the server's database: one the server lacks
        // (a database or a schema mistyped, a firm not moved there) is refused, as a missing file
        // is, never opened as an empty database that a creator would then fill.
        if (serverSchemaMissing(*db.m_conn))
            throw DbError(ErrorCode::CantOpen, QStringLiteral("Could not open \"%1\".").arg(path),
                          QStringLiteral("the database \"%1\" of the server %2:%3 has no schema \"%4\"")
                              .arg(address.database, address.host).arg(address.port).arg(address.schema))
                .withServerRefused(serverRefusedBy(address, ServerRefusal::MissingSchema));
        db.m_conn->readOnly = mode == Mode::ReadOnly;
        keepServerOpen(path, db);
        return db;
    }
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw DbError(ErrorCode::CantOpen, databaseCouldNotOpen(path));
    const bool ro = mode == Mode::ReadOnly;
    // Every step of an open waits for another user's lock within one busy timeout in all.
    const qint64 deadline = busyClock() + busyTimeoutMs();
    // A write stopped half-way left a journal: the engine puts the file back as it was before the
    // file is judged, which a connection that only reads cannot do.
    if (ro && QFileInfo::exists(path + QStringLiteral("-journal")))
        databaseRecover(path, deadline);
    auto c = databaseConnect(path, ro ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, ro);
    try {
        if (!databaseChecksOpen(*c, !c->readOnly, deadline)) {
            // Writing beside another program's log would leave its files beside ours on the
            // shared folder: the file is read, not written, until that program lets it go.
            c->close();
            c = databaseConnect(path, SQLITE_OPEN_READONLY, true);
            c->journalRefused = true;
            databaseNoteJournalRefusal(path);
            databaseChecksOpen(*c, false, deadline);
        }
    } catch (const DbError &e) {
        c->close();
        throw DbError(e.code() == ErrorCode::Busy ? ErrorCode::Busy : ErrorCode::NotADatabase,
                      databaseCouldNotOpen(path), e.text());
    }
    databaseMarkInUse(*c);
    // Judged once recovered: a file whose unfinished first write was just undone is empty.
    if (!databaseHasHeader(*c)) {
        c->close();
        throw DbError(ErrorCode::NotADatabase, databaseCouldNotOpen(path));
    }
    // Set once the open's check has read the schema, which the setting needs: it then waits for
    // no other user's lock.
    databaseSizesCache(*c);
    Database db(c);
    fileTakesTextComparison(db);
    return db;
}

namespace {

// The thread's scope, when one lives: what it keeps by the path it was opened by.
std::optional<std::map<QString, Database>> &keptOpens()
{
    thread_local std::optional<std::map<QString, Database>> kept;
    return kept;
}

} // namespace

KeptServerOpens::KeptServerOpens()
    : m_outermost(!keptOpens())
{
    if (m_outermost)
        keptOpens().emplace();
}

KeptServerOpens::~KeptServerOpens()
{
    if (m_outermost)
        keptOpens().reset();
}

std::optional<Database> keptServerOpen(const QString &path)
{
    if (!keptOpens())
        return std::nullopt;
    const auto i = keptOpens()->find(path);
    if (i == keptOpens()->end())
        return std::nullopt;
    if (!i->second.isOpen()) {
        // A loader closed it (closing every copy): the next open makes a new one.
        keptOpens()->erase(i);
        return std::nullopt;
    }
    return i->second;
}

bool serverOpensKeptHere() { return keptOpens().has_value(); }

bool keepServerOpen(const QString &path, const Database &db)
{
    if (!keptOpens())
        return false;
    return keptOpens()->try_emplace(path, db).second;
}

Database Database::openServer(const ServerAddress &address)
{
    return Database(serverConnectReused(address));
}

std::optional<QString> Database::serverCertificate(const ServerAddress &address)
{
    return serverPresentedCertificate(address);
}

bool Database::isServerPath(const QString &path)
{
    return isServerAddress(path);
}

bool Database::isOnServer() const
{
    return m_conn && m_conn->onServer();
}

qint64 writeConflictDeadline()
{
    return busyClock() + busyTimeoutMs();
}

bool againAfterWriteConflict(const Database &db, const DbError &e, qint64 deadline, int attempt)
{
    if (!e.metAnotherWrite() || db.transactionDepth() > 0)
        return false;
    const qint64 now = busyClock();
    if (now >= deadline)
        return false;
    // Up to 1, 2, 4, 8, then 16 ms: a few turns of the server's, drawn so that the writers that met
    // begin again one after another.
    thread_local std::minstd_rand draw(std::random_device{}());
    const int ceiling = 1000 << std::min(attempt, 4);
    const qint64 micros = std::uniform_int_distribution<int>(ceiling / 4, ceiling)(draw);
    std::this_thread::sleep_for(std::chrono::microseconds(std::min<qint64>(micros, (deadline - now) * 1000)));
    return true;
}

QStringList takeJournalRefusals()
{
    databaseJournalRefusals().contadas.clear();
    return std::exchange(databaseJournalRefusals().porContar, {});
}

void journalRefusalTold(const QString &path)
{
    RecusasDiario &r = databaseJournalRefusals();
    r.porContar.removeAll(path);
    if (!r.contadas.contains(path))
        r.contadas << path;
}

Database Database::createInMemory()
{
    return Database(databaseConnect(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, false));
}

bool Database::isInUseElsewhere(const QString &path, const Database *except)
{
    int ownMarker = -1;
    int ownReader = -1;
    if (except && except->m_conn && except->m_conn->handle
        && QFileInfo(except->m_conn->path).canonicalFilePath() == QFileInfo(path).canonicalFilePath()) {
        ownMarker = except->m_conn->markerHandle;
        ownReader = except->m_conn->readerHandle;
    }
    return markerHeldByOthers(path, ownMarker) || readerLockHeldByOthers(path, ownReader);
}

std::shared_ptr<Connection> connectionOf(const Database &db)
{
    return db.m_conn;
}

Connection &Database::conn() const
{
    if (!m_conn || !m_conn->isOpen())
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    return *m_conn;
}

bool Database::isOpen() const
{
    return m_conn && m_conn->isOpen();
}

void Database::close()
{
    if (m_conn)
        m_conn->close();
}

QString Database::path() const
{
    return m_conn ? m_conn->path : QString();
}

bool Database::isReadOnly() const
{
    return m_conn && m_conn->readOnly;
}

bool Database::isReadOnlyForJournal() const
{
    return m_conn && m_conn->journalRefused;
}

int Database::execute(const WriteDoor &door, const QString &sql, const Params &params, Place where)
{
    Connection &c = conn();
    // Outside a transaction the statement is one of its own, run again whole when it met another
    // user's write.
    return retryingWriteConflicts(*this, [&] {
        Statement s(c, sql, door, where);
        s.bind(params);
        while (s.step()) {
        }
        return int(c.changes());
    });
}

void Database::executeDeferred(const WriteDoor &door, const QString &sql, const Params &params, Place where)
{
    Connection &c = conn();
    if (c.depth == 0) {
        execute(door, sql, params, where);
        return;
    }
    c.deferredDoor = &door;
    c.deferredPlace = &where;
    std::optional<Statement> s;
    try {
        s.emplace(c, sql, door, where);
    } catch (...) {
        c.deferredDoor = nullptr;
        c.deferredPlace = nullptr;
        throw;
    }
    c.deferredDoor = nullptr;
    c.deferredPlace = nullptr;
    s->bind(params);
    s->engine().runUnanswered();
}

void Database::executeScript(const Replacement &door, const QString &sql, Place where)
{
    Connection &c = conn();
    c.engine->requireScriptCheckable(door, where, sql);
    throughDoor(c, door, where, sql, [&] { runOwnScript(c, sql); });
}

Value Database::scalar(const QString &sql, const Params &params, Place where)
{
    Statement s(conn(), sql);
    s.requireReadOnly(where);
    s.bind(params);
    if (!s.step() || s.columnCount() == 0)
        return {};
    return s.column(0);
}

void Database::readAhead(const std::vector<AheadRead> &reads) const
{
    Connection &c = conn();
    c.engine->readAhead(c, reads);
}

void Database::readAheadAtCommit(const std::vector<AheadRead> &reads) const
{
    Connection &c = conn();
    c.engine->readAheadAtCommit(c, reads);
}

void Database::prepareWriteAhead(const WriteDoor &door, const QString &sql) const
{
    Connection &c = conn();
    c.engine->prepareWriteAhead(c, door.kind(), sql);
}

std::vector<ColumnWrite> Database::writesOf(const QString &sql)
{
    Connection &c = conn();
    std::vector<ColumnWrite> writes;
    c.writesSeen = &writes;
    try {
        Statement s(c, sql);
    } catch (...) {
        c.writesSeen = nullptr;
        throw;
    }
    c.writesSeen = nullptr;
    return writes;
}

qint64 Database::lastInsertId() const
{
    Connection &c = conn();
    return c.engine->lastInsertId(c);
}

qint64 Database::totalChanges() const
{
    Connection &c = conn();
    return c.engine->totalChanges(c);
}

ChangeMark Database::changeMark() const
{
    if (!isOpen())
        return {};
    Connection &c = conn();
    return c.engine->changeMark(c);
}

Recordset Database::openRecordset(const QString &sql, const Params &params, Place where)
{
    Recordset rs;
    rs.m_conn = m_conn;
    conn();
    rs.m_sql = sql;
    rs.m_params = params;
    rs.m_openedAt = where;
    rs.load();
    return rs;
}

Recordset Database::openTable(const QString &table, const QString &where, const Params &params, const QString &orderBy,
                              Place place)
{
    const QString name = findTable(table);
    if (name.isEmpty())
        throw DbError(ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(table), table);
    // The row's own number on a file; on a server, the table's integer key, when it has one.
    Connection &c = conn();
    const QString key = c.engine->rowKey(c, name);
    QString sql = key.isEmpty() ? QStringLiteral("SELECT * FROM ") + quoteIdentifier(name)
                                : QStringLiteral("SELECT %1 AS \"bvx_rowid\", * FROM %2").arg(rowKeySql(key), quoteIdentifier(name));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    Recordset rs;
    rs.m_conn = m_conn;
    rs.m_sql = sql;
    rs.m_params = params;
    rs.m_openedAt = place;
    rs.load();
    return rs;
}

void Database::beginTrans()
{
    Connection &c = conn();
    c.engine->begin(c, c.readOnly);
    ++c.depth;
}

void Database::beginGuardedTrans()
{
    Connection &c = conn();
    c.engine->beginGuarded(c);
    ++c.depth;
}

QString Database::guardOf(const QString &quotedColumn) const
{
    return conn().engine->guardOf(quotedColumn);
}

void Database::beginReadTrans()
{
    Connection &c = conn();
    c.engine->begin(c, true);
    ++c.depth;
}

void Database::commitTrans()
{
    Connection &c = conn();
    if (c.depth == 0)
        throw DbError(ErrorCode::Other, QStringLiteral("Commit without a transaction."));
    c.engine->commit(c);
}

void Database::rollback()
{
    Connection &c = conn();
    if (c.depth == 0)
        throw DbError(ErrorCode::Other, QStringLiteral("Rollback without a transaction."));
    --c.depth;
    // A schema change rolled back puts the version back where it was: what was found under the
    // version it had meanwhile is not kept.
    c.schema.forget();
    c.engine->rollback(c);
}

int Database::transactionDepth() const
{
    return m_conn ? m_conn->depth : 0;
}

void Database::vacuum()
{
    requireFile(conn(), "vacuum");
    runOwnScript(conn(), QStringLiteral("VACUUM"));
}

QStringList Database::integrityCheck() const
{
    requireFile(conn(), "integrityCheck");
    Statement s(conn(), QStringLiteral("PRAGMA integrity_check"));
    QStringList out;
    while (s.step())
        out << s.column(0).toText();
    if (out == QStringList{QStringLiteral("ok")})
        out.clear();
    return out;
}

} // namespace db

// Whole-file operations: building a new file out of sight and recovering a damaged one.

#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/ServerOpensKept.h"
#include "platform/db/server/ServerEngine.h"
#include "platform/db/sqlite/EngineSetup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <limits>

namespace db {

namespace fs = std::filesystem;

namespace {

// A file with the journals the engine keeps beside it.
void maintenanceRemoveFile(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// Files being built out of sight are named after the file they will become, with a mark of
// their own, so whoever comes next can tell them apart from everything else in the folder.
const QString kTemporarySuffix = QStringLiteral(".bvxtmp");

QString maintenanceTemporaryPath(const QFileInfo &target)
{
    const QDir folder = target.absoluteDir();
    for (;;) {
        const QString candidate = folder.filePath(QStringLiteral(".%1.%2")
                                                      .arg(target.fileName())
                                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                                                  + kTemporarySuffix);
        if (!QFileInfo::exists(candidate) && !QFileInfo::exists(candidate + QStringLiteral("-journal"))
            && !QFileInfo::exists(markerPath(candidate)))
            return candidate;
    }
}

// A file being built holds its in-use marker from before it exists until it has its name, so
// that nobody takes it for a leftover.
class MaintenanceTemporary
{
public:
    explicit MaintenanceTemporary(const QFileInfo &target)
        : m_path(maintenanceTemporaryPath(target)), m_marker(takeInUseMarker(m_path)) {}
    ~MaintenanceTemporary()
    {
        if (!m_kept)
            maintenanceRemoveFile(m_path);
        releaseInUseMarker(m_path, m_marker);
    }
    MaintenanceTemporary(const MaintenanceTemporary &) = delete;
    MaintenanceTemporary &operator=(const MaintenanceTemporary &) = delete;

    const QString &path() const { return m_path; }
    // The file has taken its final name: nothing is left to remove.
    void keep() { m_kept = true; }

private:
    QString m_path;
    int m_marker;
    bool m_kept = false;
};

DbError maintenanceExists(const QString &path)
{
    return DbError(ErrorCode::Duplicate, QStringLiteral("\"%1\" already exists.").arg(QDir::toNativeSeparators(path)));
}

DbError maintenanceCantOpen(const QString &path)
{
    return DbError(ErrorCode::CantOpen, QStringLiteral("Could not open \"%1\".").arg(QDir::toNativeSeparators(path)));
}

// Gives the finished file its name; refuses a file that appeared at the name meanwhile rather
// than replace it.
void maintenanceGiveName(MaintenanceTemporary &temp, const QString &path)
{
    reachStep("before-rename");
    if (!QFile::rename(temp.path(), path)) {
        if (QFileInfo::exists(path))
            throw maintenanceExists(path);
        throw maintenanceCantOpen(path);
    }
    temp.keep();
}

QString maintenanceText(sqlite3_stmt *s, int column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s, column)) : QString();
}

// A statement on the damaged file whose failures are answers, not exceptions.
class MaintenanceQuery
{
public:
    MaintenanceQuery(sqlite3 *h, const QString &sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    }
    ~MaintenanceQuery() { sqlite3_finalize(m_stmt); }
    MaintenanceQuery(const MaintenanceQuery &) = delete;
    MaintenanceQuery &operator=(const MaintenanceQuery &) = delete;

    bool prepared() const { return m_rc == SQLITE_OK; }
    void bindText(int i, const QString &v)
    {
        const QByteArray t = v.toUtf8();
        sqlite3_bind_text(m_stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    void bindInt64(int i, qint64 v) { sqlite3_bind_int64(m_stmt, i, v); }
    // SQLITE_ROW, SQLITE_DONE or the failure.
    int step() { return m_rc == SQLITE_OK ? sqlite3_step(m_stmt) : m_rc; }
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

struct MaintenanceObject
{
    QString type;
    QString name;
    QString sql;
};

struct MaintenanceColumns
{
    QStringList names;
    bool rowidAlias = false; // an INTEGER PRIMARY KEY holds the row id, so it travels with the row
};

MaintenanceColumns maintenanceColumnsOf(sqlite3 *h, const QString &table)
{
    MaintenanceColumns out;
    MaintenanceQuery q(h, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"));
    q.bindText(1, table);
    int keys = 0;
    bool integerKey = false;
    while (q.step() == SQLITE_ROW) {
        out.names << maintenanceText(q.get(), 0);
        if (sqlite3_column_int(q.get(), 2) > 0) {
            ++keys;
            integerKey = maintenanceText(q.get(), 1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    }
    out.rowidAlias = keys == 1 && integerKey;
    return out;
}

// Copies the rows of one table that can be read, in row-id order. A damaged page stops the
// scan; it resumes past the damage by seeking ever further ahead, so the rows beyond it are
// kept. Returns false when some rows could not be read or written.
bool maintenanceCopyRows(sqlite3 *src, sqlite3 *dest, const QString &table, bool withoutRowid, qint64 &copied)
{
    const MaintenanceColumns cols = maintenanceColumnsOf(src, table);
    if (cols.names.isEmpty())
        return false;
    QStringList quoted;
    QStringList marks;
    for (const QString &c : cols.names) {
        quoted << Database::quoteIdentifier(c);
        marks << QStringLiteral("?");
    }
    const bool copyRowid = !withoutRowid && !cols.rowidAlias;
    const QString insertSql = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)")
                                  .arg(Database::quoteIdentifier(table), copyRowid ? QStringLiteral("rowid, ") : QString(),
                                       quoted.join(QStringLiteral(", ")), copyRowid ? QStringLiteral("?, ") : QString(),
                                       marks.join(QStringLiteral(", ")));
    MaintenanceQuery insert(dest, insertSql);
    if (!insert.prepared())
        return false;

    bool whole = true;
    auto copyRow = [&](sqlite3_stmt *row, int firstColumn) {
        sqlite3_reset(insert.get());
        int p = 1;
        if (copyRowid)
            sqlite3_bind_value(insert.get(), p++, sqlite3_column_value(row, 0));
        for (int i = 0; i < cols.names.size(); ++i)
            sqlite3_bind_value(insert.get(), p++, sqlite3_column_value(row, firstColumn + i));
        if (insert.step() == SQLITE_DONE)
            ++copied;
        else
            whole = false;
    };

    if (withoutRowid) {
        MaintenanceQuery scan(src, QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(QStringLiteral(", ")), Database::quoteIdentifier(table)));
        int rc;
        while ((rc = scan.step()) == SQLITE_ROW)
            copyRow(scan.get(), 0);
        return whole && rc == SQLITE_DONE;
    }

    const QString scanSql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? ORDER BY rowid")
                                .arg(quoted.join(QStringLiteral(", ")), Database::quoteIdentifier(table));
    const QString seekSql = QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT 1").arg(Database::quoteIdentifier(table));
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 last = kMin;
    for (int damaged = 0; damaged < 64; ++damaged) {
        {
            MaintenanceQuery scan(src, scanSql);
            scan.bindInt64(1, last);
            int rc;
            while ((rc = scan.step()) == SQLITE_ROW) {
                last = sqlite3_column_int64(scan.get(), 0);
                copyRow(scan.get(), 1);
            }
            if (rc == SQLITE_DONE)
                return whole;
        }
        whole = false;
        // Find the first readable row past the damage, each try twice as far as the one before.
        bool resumed = false;
        for (qint64 jump = 1; !resumed; jump *= 2) {
            const qint64 from = last > kMax - jump ? kMax : last + jump;
            MaintenanceQuery seek(src, seekSql);
            seek.bindInt64(1, from);
            const int rc = seek.step();
            if (rc == SQLITE_ROW) {
                last = sqlite3_column_int64(seek.get(), 0) - 1;
                resumed = true;
            } else if (rc == SQLITE_DONE || from == kMax || jump > kMax / 2) {
                return false;
            }
        }
    }
    return false;
}

void maintenanceCopyCounters(sqlite3 *src, sqlite3 *dest)
{
    MaintenanceQuery read(src, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    while (read.step() == SQLITE_ROW) {
        const QString name = maintenanceText(read.get(), 0);
        const qint64 seq = sqlite3_column_int64(read.get(), 1);
        // A counter never goes back to a number it has given out, even to rows that are lost.
        MaintenanceQuery raise(dest, QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ? AND seq < ?"));
        raise.bindInt64(1, seq);
        raise.bindText(2, name);
        raise.bindInt64(3, seq);
        raise.step();
        MaintenanceQuery add(dest, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, ? "
                                                  "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?) "
                                                  "AND EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?)"));
        add.bindText(1, name);
        add.bindInt64(2, seq);
        add.bindText(3, name);
        add.bindText(4, name);
        add.step();
    }
}

// Relations live in triggers named "rel:<relation>:<kind>": report the relation, once.
QString maintenanceObjectName(const MaintenanceObject &o)
{
    if (o.type == QLatin1String("trigger") && o.name.startsWith(QLatin1String("rel:")))
        return o.name.section(QLatin1Char(':'), 1, 1);
    if (o.type == QLatin1String("index"))
        return o.name.section(QLatin1Char('!'), 0, 0);
    return o.name;
}

bool maintenanceSchemaThere(Database &d, const QString &schema)
{
    return !d.scalar(QStringLiteral("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = ?"), {schema}).isNull();
}

// Runs work on a file being built in one transaction, and closes it however work ends.
void maintenanceBuild(Database d, const std::function<void(Database &)> &work)
{
    try {
        Transaction t(d);
        work(d);
        t.commit();
    } catch (...) {
        d.close();
        throw;
    }
    d.close();
}

// A firm database on a server is a schema of the server's database: made with its tables and
// rows in one transaction of the server's, so that a creator stopped half-way, by an error or a
// lost connection, leaves no schema at all; one that is there already is never added to.
void maintenanceCreateOnServer(const QString &path, const std::function<void(Database &)> &build)
{
    const ServerAddress address = ServerAddress::fromText(path);
    if (address.schema.isEmpty())
        throw DbError(ErrorCode::CantOpen, QStringLiteral("Could not open \"%1\".").arg(path),
                      QStringLiteral("the address names no schema to make the database in"));
    maintenanceBuild(Database::openServer(address), [&](Database &d) {
        if (maintenanceSchemaThere(d, address.schema))
            throw maintenanceExists(path);
        d.executeScript(Replacement::creator("a new database on the server"),
                        QStringLiteral("CREATE SCHEMA ") + Database::quoteIdentifier(address.schema));
        build(d);
    });
}

// The thread's answers asked ahead (ThereAskedAhead), by path, while a scope lives.
std::optional<QHash<QString, bool>> &maintenanceThereAhead()
{
    thread_local std::optional<QHash<QString, bool>> there;
    return there;
}

} // namespace

namespace {

// The paths of each server and login, with the schema each names, the servers in the order their
// first path comes.
struct MaintenanceAsked
{
    QHash<QString, std::vector<std::pair<QString, QString>>> byServer;
    QStringList servers;
};

MaintenanceAsked maintenanceAsked(const QStringList &paths)
{
    MaintenanceAsked out;
    for (const QString &path : paths) {
        if (!Database::isServerPath(path))
            continue;
        try {
            ServerAddress a = ServerAddress::fromText(path);
            if (a.schema.isEmpty())
                continue;
            const QString schema = a.schema;
            a.schema.clear();
            if (!out.byServer.contains(a.toText()))
                out.servers << a.toText();
            out.byServer[a.toText()].emplace_back(path, schema);
        } catch (const DbError &) {
            // No address: its own exists says so.
        }
    }
    return out;
}

// Whether each of the schemas is there, in one question: schema names are plain letters, digits
// and '_', and the list comes back as one text.
AheadRead maintenanceQuestion(const std::vector<std::pair<QString, QString>> &asked)
{
    QStringList marks;
    Params schemas;
    for (const auto &[path, schema] : asked) {
        marks << QStringLiteral("?");
        schemas.emplace_back(schema);
    }
    return {QStringLiteral("SELECT pg_catalog.string_agg(nspname, ',') FROM pg_catalog.pg_namespace WHERE nspname IN (")
                + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
            schemas};
}

} // namespace

std::optional<ThereAskedAhead::Question> ThereAskedAhead::question(const QStringList &paths)
{
    const MaintenanceAsked asked = maintenanceAsked(paths);
    if (asked.servers.isEmpty())
        return std::nullopt;
    const std::vector<std::pair<QString, QString>> &first = asked.byServer[asked.servers.front()];
    return Question{first.front().first, maintenanceQuestion(first)};
}

ThereAskedAhead::ThereAskedAhead(const QStringList &paths)
    : m_outermost(!maintenanceThereAhead())
{
    if (!m_outermost)
        return;
    QHash<QString, bool> &there = maintenanceThereAhead().emplace();
    MaintenanceAsked byPath = maintenanceAsked(paths);
    for (const QString &server : std::as_const(byPath.servers)) {
        const std::vector<std::pair<QString, QString>> &asked = byPath.byServer[server];
        try {
            Database d = Database::openServer(ServerAddress::fromText(asked.front().first));
            const AheadRead question = maintenanceQuestion(asked);
            const QStringList found = d.scalar(question.sql, question.params).toText().split(QLatin1Char(','), Qt::SkipEmptyParts);
            d.close();
            for (const auto &[path, schema] : asked) {
                there.insert(path, found.contains(schema));
                // The opens right after the scope (the start's) need not ask again.
                if (found.contains(schema))
                    serverSawSchemaThere(ServerAddress::fromText(path));
            }
        } catch (const DbError &) {
            // Asked as always when their time comes, which tells why the server cannot answer.
        }
    }
}

ThereAskedAhead::~ThereAskedAhead()
{
    if (m_outermost)
        maintenanceThereAhead().reset();
}

bool Database::exists(const QString &path)
{
    if (!isServerPath(path))
        return QFileInfo(path).isFile();
    if (keptServerOpen(path))
        return true;
    if (maintenanceThereAhead())
        if (const auto asked = maintenanceThereAhead()->constFind(path); asked != maintenanceThereAhead()->constEnd())
            return *asked;
    const ServerAddress address = ServerAddress::fromText(path);
    // Found there a moment ago, the program changing no schema since, it is there as a session
    // taken for it would answer, and none is taken: another database's idle session, lent for
    // nothing, would lose what it keeps for its own next open (a login's reads said ahead). Where
    // a scope keeps opens, the open is what the next open takes.
    if (!address.schema.isEmpty() && !serverOpensKeptHere() && serverSeenThereJustNow(address))
        return true;
    Database d = Database::openServer(address);
    // The catalogue's mark tells, as the connection last saw it or asked now, and serves the open
    // that follows: its first statement carries the check, never a second one alone.
    const bool there = address.schema.isEmpty() ? maintenanceSchemaThere(d, QStringLiteral("public")) : !serverSchemaMissing(*d.m_conn);
    // One found there is what the open that follows takes, when a scope keeps opens.
    if (!(there && !address.schema.isEmpty() && keepServerOpen(path, d)))
        d.close();
    return there;
}

void Database::createFile(const QString &path, const std::function<void(Database &)> &build)
{
    if (isServerPath(path)) {
        maintenanceCreateOnServer(path, build);
        if (maintenanceThereAhead() && maintenanceThereAhead()->contains(path))
            maintenanceThereAhead()->insert(path, true);
        return;
    }
    const QFileInfo target(path);
    if (target.exists())
        throw maintenanceExists(path);
    if (!target.absoluteDir().exists())
        throw maintenanceCantOpen(path);
    removeLeftovers(target.absolutePath());
    MaintenanceTemporary temp(target);
    maintenanceBuild(create(temp.path()), build);
    maintenanceGiveName(temp, path);
}

namespace {

// Copies the open database whole into the file being built at temp, through the engine's backup.
void maintenanceCopy(Connection &c, const MaintenanceTemporary &temp, const QString &targetPath)
{
    sqlite3 *dest = nullptr;
    const QByteArray p = QFile::encodeName(temp.path());
    int rc = sqlite3_open_v2(p.constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *b = sqlite3_backup_init(dest, "main", c.handle, "main");
        if (b) {
            rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        } else {
            rc = sqlite3_errcode(dest);
        }
    }
    const QString msg = dest ? QString::fromUtf8(sqlite3_errmsg(dest)) : QString();
    // The engine keeps no number for a full disk, only its own code.
    int systemError = dest ? sqlite3_system_errno(dest) : 0;
    if (systemError == 0 && (rc & 0xff) == SQLITE_FULL)
        systemError = ENOSPC;
    sqlite3_close_v2(dest);
    if (rc != SQLITE_OK)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("Could not open \"%1\".").arg(QDir::toNativeSeparators(targetPath)), msg)
            .withSystemError(systemError);
    reachStep("copied");
}

} // namespace

void Database::backupTo(const QString &targetPath, const std::function<void(Database &)> &finish) const
{
    requireFile(conn(), "backupTo");
    Connection &c = conn();
    const QFileInfo target(targetPath);
    if (target.exists())
        throw maintenanceExists(targetPath);
    removeLeftovers(target.absolutePath());
    MaintenanceTemporary temp(target);
    maintenanceCopy(c, temp, targetPath);
    if (finish)
        maintenanceBuild(open(temp.path()), finish);
    maintenanceGiveName(temp, targetPath);
}

void Database::backupOver(const QString &targetPath) const
{
    requireFile(conn(), "backupOver");
    Connection &c = conn();
    const QFileInfo target(targetPath);
    if (target.exists() && !target.isFile())
        throw maintenanceExists(targetPath);
    removeLeftovers(target.absolutePath());
    MaintenanceTemporary temp(target);
    maintenanceCopy(c, temp, targetPath);
    reachStep("before-replace");
    // A journal left beside the earlier file belongs to it: played back into the new copy it
    // would corrupt it.
    QFile::remove(targetPath + QStringLiteral("-journal"));
    std::error_code erro;
    fs::rename(fs::path(QFile::encodeName(temp.path()).toStdString()), fs::path(QFile::encodeName(targetPath).toStdString()), erro);
    if (erro)
        throw maintenanceCantOpen(targetPath);
    temp.keep();
}

namespace {

// Reads what can be read of the damaged file into the new file at targetPath.
RecoveryReport maintenanceRecover(const QString &damagedPath, const QString &targetPath)
{
    const QString cantRead = QStringLiteral("Nothing of \"%1\" can be read.").arg(QDir::toNativeSeparators(damagedPath));
    if (!QFileInfo(damagedPath).isFile())
        throw DbError(ErrorCode::CantOpen, cantRead);

    sqlite3 *src = nullptr;
    const QByteArray p = QFile::encodeName(damagedPath);
    if (sqlite3_open_v2(p.constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(src);
        throw DbError(ErrorCode::CantOpen, cantRead);
    }
    configureConnection(src);
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> srcGuard(src, &sqlite3_close_v2);

    std::vector<MaintenanceObject> objects;
    {
        MaintenanceQuery q(src, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"));
        int rc;
        while ((rc = q.step()) == SQLITE_ROW)
            objects.push_back({maintenanceText(q.get(), 0), maintenanceText(q.get(), 1), maintenanceText(q.get(), 2)});
        if (rc != SQLITE_DONE)
            throw DbError(ErrorCode::NotADatabase, cantRead);
    }
    qint64 applicationId = 0;
    {
        MaintenanceQuery q(src, QStringLiteral("PRAGMA application_id"));
        if (q.step() == SQLITE_ROW)
            applicationId = sqlite3_column_int64(q.get(), 0);
    }
    // The tables are made as the damaged file defines them, in its comparison of texts, and their
    // indexes built again here by the name each gives: one built in today's comparison under the
    // earlier name, or kept in the earlier one, is now simply in the earlier one.
    qint64 comparison = 0;
    {
        MaintenanceQuery q(src, QStringLiteral("PRAGMA user_version"));
        if (q.step() == SQLITE_ROW)
            comparison = sqlite3_column_int64(q.get(), 0);
        if (comparison == 1 || comparison == kTextComparisonKept)
            comparison = 0;
    }

    RecoveryReport report;
    Database target = Database::create(targetPath);
    try {
        sqlite3 *dest = connectionOf(target)->handle;
        Transaction t(target);
        for (const MaintenanceObject &o : objects) {
            if (o.type != QLatin1String("table") || o.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                continue;
            MaintenanceQuery make(dest, o.sql);
            if (make.step() != SQLITE_DONE) {
                report.lostObjects << o.name;
                continue;
            }
            const bool withoutRowid = o.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
            if (!maintenanceCopyRows(src, dest, o.name, withoutRowid, report.rows))
                report.incompleteTables << o.name;
            reachStep("recovering");
        }
        maintenanceCopyCounters(src, dest);
        // Indexes and relations last, so that they are built once over the rows that were kept.
        for (const MaintenanceObject &o : objects) {
            if (o.type == QLatin1String("table") || o.sql.isEmpty())
                continue;
            MaintenanceQuery make(dest, o.sql);
            if (make.step() != SQLITE_DONE && !report.lostObjects.contains(maintenanceObjectName(o)))
                report.lostObjects << maintenanceObjectName(o);
        }
        target.executeScript(Replacement::creator("the repaired file's mark"),
                             QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2").arg(applicationId).arg(comparison));
        t.commit();
        target.close();
    } catch (...) {
        target.close();
        throw;
    }
    return report;
}

// Keeps the damaged file, with any journal it has, at copyPath: a second name for the same file
// where the folder allows it, a byte copy finished out of sight where it does not.
void maintenanceKeepDamaged(const QString &path, const QString &copyPath)
{
    std::error_code erro;
    fs::create_hard_link(fs::path(QFile::encodeName(path).toStdString()), fs::path(QFile::encodeName(copyPath).toStdString()), erro);
    if (erro) {
        MaintenanceTemporary temp{QFileInfo(copyPath)};
        if (!QFile::copy(path, temp.path()))
            throw maintenanceCantOpen(copyPath);
        maintenanceGiveName(temp, copyPath);
    }
    const QString journal = path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal))
        QFile::copy(journal, copyPath + QStringLiteral("-journal"));
}

} // namespace

RecoveryReport Database::recover(const QString &damagedPath, const QString &targetPath)
{
    const QFileInfo target(targetPath);
    if (target.exists())
        throw maintenanceExists(targetPath);
    removeLeftovers(target.absolutePath());
    MaintenanceTemporary temp(target);
    const RecoveryReport report = maintenanceRecover(damagedPath, temp.path());
    maintenanceGiveName(temp, targetPath);
    return report;
}

RecoveryReport Database::repairInPlace(const QString &path, const QString &damagedCopyPath)
{
    const QFileInfo target(path);
    if (QFileInfo::exists(damagedCopyPath))
        throw maintenanceExists(damagedCopyPath);
    removeLeftovers(target.absolutePath());
    MaintenanceTemporary temp(target);
    const RecoveryReport report = maintenanceRecover(path, temp.path());
    maintenanceKeepDamaged(path, damagedCopyPath);
    reachStep("kept-damaged");
    // The damaged file's journal would be played back into whatever file takes the name next;
    // the kept copy has it.
    QFile::remove(path + QStringLiteral("-journal"));
    reachStep("before-replace");
    std::error_code erro;
    fs::rename(fs::path(QFile::encodeName(temp.path()).toStdString()), fs::path(QFile::encodeName(path).toStdString()), erro);
    if (erro)
        throw maintenanceCantOpen(path);
    temp.keep();
    return report;
}

namespace {

// The file being built out of sight that a folder's entry belongs to (".name.xxxxxxxx.bvxtmp"
// itself, its journal or its lock), empty for any other entry.
QString maintenanceTemporaryOf(const QString &entry)
{
    QStringView file(entry);
    for (const QLatin1StringView companion : {QLatin1StringView("-journal"), QLatin1StringView("-lock")})
        if (file.endsWith(companion)) {
            file.chop(companion.size());
            break;
        }
    // A dot, the final file's name, a dot, eight hexadecimal digits, the suffix.
    constexpr qsizetype digits = 8;
    const qsizetype mark = file.size() - kTemporarySuffix.size() - digits - 1;
    if (mark < 2 || !file.startsWith(QLatin1Char('.')) || !file.endsWith(kTemporarySuffix) || file.at(mark) != QLatin1Char('.'))
        return {};
    if (file.sliced(1, mark - 1).contains(QLatin1Char('\n')))
        return {};
    for (const QChar ch : file.sliced(mark + 1, digits))
        if (!((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('f'))))
            return {};
    return file.toString();
}

} // namespace

void Database::removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    QSet<QString> seen;
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString own = maintenanceTemporaryOf(entry);
        if (own.isEmpty() || seen.contains(own))
            continue;
        seen.insert(own);
        const QString leftover = dir.filePath(own);
        // Taken alone only when nobody is building it any more.
        const int marker = takeInUseMarkerAlone(leftover);
        if (marker < 0)
            continue;
        maintenanceRemoveFile(leftover);
        releaseInUseMarker(leftover, marker);
    }
}

} // namespace db

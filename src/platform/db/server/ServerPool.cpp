// The server connections a process keeps for reuse: logging into the server costs several round
// trips and milliseconds, more than most loads that open a firm database. A connection whose
// database closed waits, idle and outside any transaction, for the next open of its address (or
// of another schema of its server and login, lent to it, when none of that address waits); one
// taken again is checked without an exchange as far as it can be, and the rest of its check (its
// last user's session put back, whether the firm's tables changed meanwhile) goes in front of its
// next exchange. (File-local names carry the unit's word, "pool": the unity build joins units.)

#include "platform/db/Connection.h"
#include "platform/db/sqlite/EngineSetup.h"
#include "platform/db/server/ServerEngine.h"
#include "platform/db/server/ServerLibrary.h"
#include "platform/fs/WholeFile.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Timer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace db {

namespace {

// A few an address: what one workstation opens of one database at once; and a bound over all of
// them, so that a firm of many databases does not hold many idle sessions of the server's.
constexpr int kPoolPerAddress = 4;
constexpr int kPoolInAll = 16;

struct PoolIdle
{
    QString address;
    std::unique_ptr<ServerLink> link;
};

struct Pool
{
    std::mutex guard;
    std::vector<PoolIdle> idle; // the longest idle first
    ui::Timer *timer = nullptr; // the program's thread's, made at the first connection kept
};

Pool &pool()
{
    // Never destroyed: a connection still idle when the process ends is closed by the program's
    // end (the application's post routine) or by the system, never after libpq's own statics.
    static Pool *p = new Pool;
    return *p;
}

// Closes the idle connections that match, outside the pool's lock: each close is an exchange.
template <typename Match>
void poolClose(Match match)
{
    std::vector<std::unique_ptr<ServerLink>> closing;
    {
        std::lock_guard<std::mutex> lock(pool().guard);
        std::vector<PoolIdle> &idle = pool().idle;
        for (auto it = idle.begin(); it != idle.end();) {
            if (match(*it)) {
                closing.push_back(std::move(it->link));
                it = idle.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// The program's thread sweeps the idle connections on its timer; other threads' connections are
// swept with it. The timer counts only when timers run on the clock: tests call the handler.
void poolStartTimer()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    Pool &p = pool();
    if (!p.timer) {
        p.timer = new ui::Timer;
        p.timer->setInterval(kServerIdleMs / 2);
        QObject::connect(p.timer, &ui::Timer::timeout, [] {
            closeIdleServerConnections();
            if (idleServerConnections() == 0)
                pool().timer->stop();
        });
        qAddPostRoutine([] {
            delete pool().timer;
            pool().timer = nullptr;
            closeIdleServerConnections(0);
        });
    }
    if (!p.timer->isActive())
        p.timer->start();
}

// How long ago the server said what the program keeps of its answers (a check's, a login's reads
// said ahead, a schema seen there), in ms on the layer's clock or the tests' own.
std::function<qint64()> poolRecentClockForTests;
std::mutex poolRecentClockLock;

qint64 poolRecentClock()
{
    const std::lock_guard<std::mutex> hold(poolRecentClockLock);
    return poolRecentClockForTests ? poolRecentClockForTests() : busyClock();
}

// Said within the last second.
bool poolJustNow(qint64 when)
{
    return poolRecentClock() - when < 1000;
}

// The session's search path for its address's schema: the firm's schema before the server's own,
// as a login sets it.
QByteArray poolSearchPath(const ServerLink &l)
{
    return QByteArrayLiteral("SET search_path TO ") + (l.address.schema.isEmpty() ? QByteArrayLiteral("public") : l.address.schema.toLatin1())
           + QByteArrayLiteral(", pg_catalog");
}

// The server and login an address names, whatever its schema: the sessions one may lend another.
QString poolLogin(ServerAddress a)
{
    a.schema.clear();
    return a.toText();
}

// The idle connection of the address last given back; else, lent, the one of another schema of
// the same server and login given back last.
std::unique_ptr<ServerLink> poolTake(const ServerAddress &address, bool lent)
{
    const QString key = address.toText();
    const QString login = poolLogin(address);
    std::lock_guard<std::mutex> lock(pool().guard);
    std::vector<PoolIdle> &idle = pool().idle;
    for (auto it = idle.rbegin(); it != idle.rend(); ++it)
        if (lent ? poolLogin(it->link->address) == login : it->address == key) {
            std::unique_ptr<ServerLink> link = std::move(it->link);
            idle.erase(std::next(it).base());
            return link;
        }
    return nullptr;
}

// A session lent to another schema of its server: the statements it prepared and what it knew of
// its tables are of the old one (its statements let go on the server with the next exchange), its
// search path is the new one's from that exchange on, and that exchange asks the new schema's mark
// and tables' names, as a new connection's first would.
void poolLend(ServerLink &l, const ServerAddress &address)
{
    for (const std::shared_ptr<const ServerPrepared> &p : std::as_const(l.prepared))
        if (p.use_count() == 1)
            l.sessionUnsent.push_back(QByteArrayLiteral("DEALLOCATE ") + p->name);
    // Cleared, not forgotten: what other connections found under the old schema's mark still holds.
    l.catalogueMark.clear();
    l.forgetSchema();
    l.address = address;
    l.sessionUnsent.push_back(poolSearchPath(l));
    l.checkPending = true;
    l.listPending = true;
}

// What the catalogue shows of the schema's tables, indexes and their definitions: a table made,
// dropped, altered or indexed, or the schema made again, changes it. (The session's own tables are
// not asked: the reset drops them, and a connection given back without it sent nothing since its
// last reset that could have made one.) The schema's relations are found by what depends on it and
// their indexes by their table, both through the catalogue's indexes: a server that holds many
// firms' schemas has a table catalogue of a hundred thousand rows, and reading it whole for one
// schema took longer than the statements the mark rides in front of.
const char *const kPoolCatalogue =
    "WITH r AS (SELECT c.oid, c.xmin FROM pg_catalog.pg_depend d JOIN pg_catalog.pg_class c ON c.oid = d.objid "
    "AND c.relnamespace = d.refobjid WHERE d.refclassid = 'pg_catalog.pg_namespace'::pg_catalog.regclass "
    "AND d.refobjid = pg_catalog.to_regnamespace($1) AND d.refobjsubid = 0 AND d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass), "
    "a AS (SELECT r.xmin FROM r UNION ALL SELECT x.xmin FROM r JOIN pg_catalog.pg_index i ON i.indrelid = r.oid "
    "JOIN pg_catalog.pg_class x ON x.oid = i.indexrelid) "
    "SELECT coalesce(pg_catalog.to_regnamespace($1)::oid::bigint, 0)::text || ':' || count(*)::text || ':' "
    "|| coalesce(max(a.xmin::text::bigint), 0)::text FROM a";

} // namespace

// The schema's tables are found by what depends on it, as the check's mark finds them (through the
// catalogue's indexes, whatever the number of firms on the server), a row for each column; the
// mark is worked out once, beside them.
QByteArray serverSchemaTablesAsked()
{
    return QByteArrayLiteral("SELECT c.oid, c.relname, c.relpersistence = 't', pg_catalog.pg_table_is_visible(c.oid), a.attnum, a.attname, a.atttypid, "
    "EXISTS (SELECT 1 FROM pg_catalog.pg_index i WHERE i.indrelid = c.oid AND i.indisprimary AND a.attnum = ANY (i.indkey)) "
    "FROM pg_catalog.pg_depend d JOIN pg_catalog.pg_class c ON c.oid = d.objid AND c.relnamespace = d.refobjid "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
    "WHERE d.refclassid = 'pg_catalog.pg_namespace'::pg_catalog.regclass AND d.refobjid = pg_catalog.to_regnamespace($1) "
    "AND d.refobjsubid = 0 AND d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND c.relkind IN ('r', 'p') "
    "AND (") + kPoolCatalogue + QByteArrayLiteral(") IS DISTINCT FROM $2 ORDER BY c.oid, a.attnum");
}

namespace {

// What its last user's statements may have set in the session (a setting, a role, a lock or a
// cursor of its own, the counters' last values), put back as a new connection has it; the
// statements the layer prepared stay, being the layer's own.
std::vector<QByteArray> poolResetStatements()
{
    return {QByteArrayLiteral("SELECT pg_catalog.pg_advisory_unlock_all()"),
            QByteArrayLiteral("CLOSE ALL"),
            QByteArrayLiteral("UNLISTEN *"),
            QByteArrayLiteral("SET SESSION AUTHORIZATION DEFAULT"),
            QByteArrayLiteral("RESET ALL"),
            QByteArrayLiteral("SET lock_timeout = ") + QByteArray::number(busyTimeoutMs()),
            QByteArrayLiteral("DISCARD TEMP"),
            QByteArrayLiteral("DISCARD SEQUENCES")};
}

bool poolCommand(ServerLink &l, const char *sql)
{
    PGresult *r = serverSent(serverExec(l, sql));
    const bool ok = pq.PQresultStatus(r) == PGRES_COMMAND_OK;
    pq.PQclear(r);
    return ok;
}

// Whether the keyring still gives the password the connection logged in with: one the firm
// changed or removed meanwhile is asked of the server again, as a new connection would.
bool poolSamePassword(const ServerLink &l, const std::optional<QString> &kept)
{
    const bool given = kept && !kept->isEmpty();
    if (given != l.keyringPassword)
        return false;
    if (!given)
        return true;
    QByteArray password = kept->toUtf8();
    const char *used = pq.PQpass(l.pg);
    const bool same = used && std::strcmp(used, password.constData()) == 0;
    password.fill('\0');
    return same;
}

// Whether the server kept the idle connection open: one it ended meanwhile (restarted, its idle
// sessions ended, an administrator's end) said so and closed it, and what it left waits on the
// socket, read here without an exchange; an idle session the server kept says nothing.
bool poolStillOpen(ServerLink &l)
{
    pollfd socket{};
    socket.fd = pq.PQsocket(l.pg);
    socket.events = POLLIN;
    // Its last words, then the end of the link: a few reads at most.
    for (int i = 0; i < 4 && ::poll(&socket, 1, 0) > 0; ++i) {
        if (!pq.PQconsumeInput(l.pg))
            return false;
        pq.PQisBusy(l.pg);
    }
    return pq.PQstatus(l.pg) == CONNECTION_OK && pq.PQtransactionStatus(l.pg) == PQTRANS_IDLE;
}

// Whether an idle connection can serve the next open as a new one would, as far as can be told
// without asking the server: it is open, outside any transaction, and logged in with the password
// the keyring gives. What it keeps of its last user's (its session's settings, the schema it knew,
// the wait for locks) is put right with its next exchange, which asks the catalogue's mark first.
bool poolSound(ServerLink &l, const std::optional<QString> &kept)
{
    if (l.lost || !l.pg || pq.PQstatus(l.pg) != CONNECTION_OK || pq.PQtransactionStatus(l.pg) != PQTRANS_IDLE)
        return false;
    if (!poolSamePassword(l, kept) || !poolStillOpen(l))
        return false;
    // One given back at once after its check was answered, with no exchange of the program's
    // since, stands as that check left it, as a handle kept open over that moment would: the
    // open that follows whether a database is there asked the catalogue again for nothing.
    const auto now = std::chrono::steady_clock::now();
    const bool justChecked = l.checkedAt == serverExchanges() && now - l.idleSince < std::chrono::seconds(1);
    // So does one whose check brought the answers of reads said ahead for the open that takes it
    // (a login's, on its own thread, while the program's thread asked other sessions): no schema of
    // the program's changed since, those answers are as fresh as the check for the work that began
    // the login, however long a busy machine takes over it (the start), and a second after.
    const bool readWithItsCheck = l.keptForTaker && !l.keptReads.empty() && l.checkedSchemaChanges == serverSchemaChanges()
                                  && (serverWorkGoesOn(l.keptFor) || poolJustNow(l.checkedWhen));
    // Later, they are no answer for the open that takes it.
    if (l.keptForTaker && !readWithItsCheck) {
        l.keptReads.clear();
        l.keptForTaker = false;
    }
    if (!justChecked && !readWithItsCheck)
        l.checkPending = true;
    // The reset sets the wait for locks as well.
    if (!l.resetPending && l.lockTimeout != busyTimeoutMs()) {
        l.sessionUnsent.push_back(QByteArrayLiteral("SET lock_timeout = ") + QByteArray::number(busyTimeoutMs()));
        l.lockTimeout = busyTimeoutMs();
    }
    l.changes = 0;
    l.totalChanges = 0;
    l.readTransaction = false;
    return true;
}

// The mark the process knows the address's tables under (its own finding or the workstation's
// file), empty when it knows none.
QByteArray poolKnownTablesMark(const ServerLink &l);

// When a check of the process's last found each address's schema there (or not), with the
// program's count of its own schema changes then.
struct PoolSighting
{
    bool there = false;
    qint64 when = 0;
    quint64 changes = 0;
    ServerWorkMark work; // the work it was asked for
};
std::mutex poolSightingsLock;
QHash<QString, PoolSighting> &poolSightings()
{
    static QHash<QString, PoolSighting> sightings;
    return sightings;
}

void poolSaw(const ServerAddress &address, bool there)
{
    const std::lock_guard<std::mutex> hold(poolSightingsLock);
    poolSightings().insert(address.toText(), {there, poolRecentClock(), serverSchemaChanges(), serverWorkNow()});
}

// The mark begins with the schema's number in the catalogue, 0 where it has none.
void poolSawSchema(const ServerAddress &address, const QByteArray &mark)
{
    poolSaw(address, !mark.isEmpty() && !mark.startsWith("0:"));
}

} // namespace

void serverSawSchemaThere(const ServerAddress &address)
{
    poolSaw(address, true);
}

// As a connection given back at once stands as its check left it: no schema changed by the
// program since, for the work it was asked for, however long a busy machine takes over it, and a
// second after.
bool serverSeenThereJustNow(const ServerAddress &address)
{
    const std::lock_guard<std::mutex> hold(poolSightingsLock);
    const auto it = poolSightings().constFind(address.toText());
    return it != poolSightings().constEnd() && it->there && it->changes == serverSchemaChanges()
           && (serverWorkGoesOn(it->work) || poolJustNow(it->when));
}

ServerCheckAhead serverCheckAhead(ServerLink &l)
{
    ServerCheckAhead out;
    // It is a transaction of its own: what is due while one is under way waits for its end (a
    // check is due only on taking, outside any).
    if ((!l.checkPending && !l.resetPending && l.sessionUnsent.empty()) || !l.pg || pq.PQtransactionStatus(l.pg) != PQTRANS_IDLE)
        return out;
    std::vector<QByteArray> &q = out.statements;
    q.push_back(QByteArrayLiteral("BEGIN"));
    if (l.resetPending) {
        for (QByteArray &r : poolResetStatements())
            q.push_back(std::move(r));
        // The reset puts back the search path the session logged in with, which a session lent to
        // another schema since is not to keep.
        q.push_back(poolSearchPath(l));
    }
    for (QByteArray &u : std::exchange(l.sessionUnsent, {}))
        q.push_back(std::move(u));
    if (l.checkPending) {
        out.schema = l.address.schema.isEmpty() ? QByteArrayLiteral("public") : l.address.schema.toUtf8();
        out.mark = int(q.size());
        q.push_back(kPoolCatalogue);
        if (l.listPending) {
            out.list = int(q.size());
            q.push_back(kServerTableList);
        }
        // Where the process knows nothing of the address's tables under the mark the schema has
        // now (this workstation's first open of it, or its first since the schema changed), every
        // read's first opening would ask the catalogue of its table in an exchange of its own:
        // all are asked now, the server answering nothing when what is known still holds.
        out.tables = int(q.size());
        out.known = poolKnownTablesMark(l);
        q.push_back(serverSchemaTablesAsked());
    }
    q.push_back(QByteArrayLiteral("COMMIT"));
    return out;
}

void serverCheckAnswered(ServerLink &l, const ServerCheckAhead &ahead, const std::vector<PGresult *> &answers)
{
    for (std::size_t i = 0; i < ahead.statements.size(); ++i) {
        const ExecStatusType st = i < answers.size() && answers[i] ? pq.PQresultStatus(answers[i]) : PGRES_FATAL_ERROR;
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            // What a session whose reset or check failed keeps is not known: it serves no more.
            l.lost = true;
            return;
        }
    }
    if (l.resetPending) {
        l.resetPending = false;
        l.lockTimeout = busyTimeoutMs();
    }
    if (ahead.mark < 0)
        return;
    const PGresult *mark = answers[std::size_t(ahead.mark)];
    const QByteArray seen = pq.PQntuples(mark) == 1 ? QByteArray(pq.PQgetvalue(mark, 0, 0)) : QByteArray();
    if (seen != l.catalogueMark) {
        // The schema changed while the connection was idle: what it found and prepared is asked
        // anew. The statements of the exchange that carried the check ran as the server has the
        // schema now (it plans a prepared statement again when its tables changed and refuses one
        // whose columns did), so what they answered holds; those prepared anew in it are kept. The
        // old ones no statement holds are let go with the next exchange; one a statement holds
        // stays on the server until the session ends, its statement running it as the server has
        // it now, never under a name given twice.
        for (const std::shared_ptr<const ServerPrepared> &p : std::as_const(l.prepared))
            if (p.use_count() == 1)
                l.sessionUnsent.push_back(QByteArrayLiteral("DEALLOCATE ") + p->name);
        l.forgetSchema();
        l.catalogueMark = seen;
    }
    l.checkPending = false;
    poolSawSchema(l.address, seen);
    l.checkedAt = serverExchanges();
    l.checkedWhen = poolRecentClock();
    l.checkedSchemaChanges = serverSchemaChanges();
    if (ahead.list >= 0) {
        serverKeepTableNames(l, answers[std::size_t(ahead.list)]);
        l.listPending = false;
    }
    if (ahead.tables >= 0)
        serverKeepSchemaTables(l, answers[std::size_t(ahead.tables)]);
}

namespace {

// What the connections of each address found of its tables, under the one catalogue mark it was
// found under.
struct PoolKnownTables
{
    QByteArray mark;
    QHash<unsigned, ServerTable> tables;
    QHash<QString, unsigned> numbers; // a table's own name → the server's number for it
    QHash<QString, TableDef> defs;    // a table's own name → its definition, as tableDef read it
};

std::mutex poolKnownLock;
QHash<QString, PoolKnownTables> &poolKnown()
{
    static QHash<QString, PoolKnownTables> known;
    return known;
}

// What a process found of a schema's tables outlasts it, kept on the workstation under the mark
// it was found under: the next start of the program asks the catalogue again only what changed
// since (a new mark), where each question is a round trip of the office's link. A file per
// address, named by its text's digest; one that cannot be read as written is no knowledge.
QSet<QString> &poolKnownRead() // the addresses whose file this process read, or found none
{
    static QSet<QString> read;
    return read;
}
QSet<QString> &poolKnownChanged() // the addresses found more of (or forgotten) since their file was written
{
    static QSet<QString> changed;
    return changed;
}

constexpr quint32 kPoolKnownMagic = 0x42564b43; // "BVKC"
constexpr quint16 kPoolKnownVersion = 1;
constexpr qint64 kPoolKnownMaxBytes = 8 * 1024 * 1024;

QString poolKnownFile(const QString &address)
{
    return settings::configFolder() + QStringLiteral("/servidor-catalogo/")
           + QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex().left(40))
           + QStringLiteral(".cat");
}

void poolWriteValue(QDataStream &out, const Value &v)
{
    out << quint8(v.type());
    switch (v.type()) {
    case Value::Type::Null: break;
    case Value::Type::Long: out << v.toLong(); break;
    case Value::Type::Double: out << v.toDouble(); break;
    case Value::Type::Boolean: out << v.toBool(); break;
    case Value::Type::Date: out << v.toDate(); break;
    case Value::Type::Text: out << v.toText(); break;
    }
}

bool poolReadValue(QDataStream &in, Value &v)
{
    quint8 type = 0;
    in >> type;
    switch (Value::Type(type)) {
    case Value::Type::Null: v = Value(); return true;
    case Value::Type::Long: { qint64 x = 0; in >> x; v = Value(x); return true; }
    case Value::Type::Double: { double x = 0; in >> x; v = Value(x); return true; }
    case Value::Type::Boolean: { bool x = false; in >> x; v = Value(x); return true; }
    case Value::Type::Date: { QDateTime x; in >> x; v = Value(x); return true; }
    case Value::Type::Text: { QString x; in >> x; v = Value(x); return true; }
    }
    return false;
}

QByteArray poolKnownBytes(const QString &address, const PoolKnownTables &known)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << address << known.mark << quint32(known.tables.size());
        for (auto t = known.tables.cbegin(); t != known.tables.cend(); ++t)
            out << quint32(t.key()) << t->name << t->columns << t->key;
        out << quint32(known.numbers.size());
        for (auto n = known.numbers.cbegin(); n != known.numbers.cend(); ++n)
            out << n.key() << quint32(n.value());
        out << quint32(known.defs.size());
        for (auto d = known.defs.cbegin(); d != known.defs.cend(); ++d) {
            out << d.key() << d->name << quint32(d->fields.size());
            for (const FieldDef &f : d->fields) {
                out << f.name << quint8(f.type) << qint32(f.size) << f.required << f.allowZeroLength << f.binary;
                poolWriteValue(out, f.defaultValue);
            }
            out << quint32(d->indexes.size());
            for (const IndexDef &i : d->indexes)
                out << i.name << i.fields << i.primary << i.unique;
        }
    }
    QByteArray file;
    QDataStream head(&file, QIODevice::WriteOnly);
    head.setVersion(QDataStream::Qt_6_0);
    head << kPoolKnownMagic << kPoolKnownVersion << QCryptographicHash::hash(body, QCryptographicHash::Sha256) << body;
    return file;
}

std::optional<PoolKnownTables> poolKnownFromBytes(const QString &address, const QByteArray &file)
{
    QDataStream head(file);
    head.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    QByteArray digest, body;
    head >> magic >> version >> digest >> body;
    if (head.status() != QDataStream::Ok || magic != kPoolKnownMagic || version != kPoolKnownVersion
        || digest != QCryptographicHash::hash(body, QCryptographicHash::Sha256))
        return std::nullopt;
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_0);
    PoolKnownTables known;
    QString written;
    quint32 n = 0;
    in >> written >> known.mark >> n;
    if (written != address)
        return std::nullopt;
    for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        quint32 oid = 0;
        ServerTable t;
        in >> oid >> t.name >> t.columns >> t.key;
        known.tables.insert(oid, t);
    }
    in >> n;
    for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        QString name;
        quint32 oid = 0;
        in >> name >> oid;
        known.numbers.insert(name, oid);
    }
    in >> n;
    for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        QString name;
        TableDef d;
        quint32 fields = 0, indexes = 0;
        in >> name >> d.name >> fields;
        for (quint32 j = 0; j < fields && in.status() == QDataStream::Ok; ++j) {
            FieldDef f;
            quint8 type = 0;
            qint32 size = 0;
            in >> f.name >> type >> size >> f.required >> f.allowZeroLength >> f.binary;
            if (type > quint8(FieldType::Memo) || !poolReadValue(in, f.defaultValue))
                return std::nullopt;
            f.type = FieldType(type);
            f.size = size;
            d.fields.push_back(f);
        }
        in >> indexes;
        for (quint32 j = 0; j < indexes && in.status() == QDataStream::Ok; ++j) {
            IndexDef x;
            in >> x.name >> x.fields >> x.primary >> x.unique;
            d.indexes.push_back(x);
        }
        known.defs.insert(name, d);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return known;
}

// What the workstation kept of the address, read once a process, the first time it is looked
// for (what this process found itself comes first). Called with poolKnownLock held.
void poolKnownReadOnce(const QString &address)
{
    if (poolKnownRead().contains(address))
        return;
    poolKnownRead().insert(address);
    if (poolKnown().contains(address))
        return;
    QFile file(poolKnownFile(address));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kPoolKnownMaxBytes)
        return;
    if (std::optional<PoolKnownTables> kept = poolKnownFromBytes(address, file.readAll()); kept && !kept->mark.isEmpty())
        poolKnown().insert(address, std::move(*kept));
}

QByteArray poolKnownTablesMark(const ServerLink &l)
{
    const QString address = l.address.toText();
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    poolKnownReadOnce(address);
    const auto it = poolKnown().constFind(address);
    return it == poolKnown().constEnd() || it->tables.isEmpty() ? QByteArray() : it->mark;
}

// The address's tables as found under the connection's mark, made or taken; null when the
// connection has no mark to share them under. Called with poolKnownLock held.
PoolKnownTables *poolKnownUnderMark(const ServerLink &l, bool make)
{
    if (l.catalogueMark.isEmpty())
        return nullptr;
    const QString address = l.address.toText();
    poolKnownReadOnce(address);
    if (!make) {
        const auto it = poolKnown().find(address);
        return it == poolKnown().end() || it->mark != l.catalogueMark ? nullptr : &*it;
    }
    PoolKnownTables &known = poolKnown()[address];
    // The catalogue shows one mark at a time: what was found under another gives way.
    if (known.mark != l.catalogueMark) {
        known.mark = l.catalogueMark;
        known.tables.clear();
        known.numbers.clear();
        known.defs.clear();
    }
    poolKnownChanged().insert(address);
    return &known;
}

} // namespace

std::optional<ServerTable> serverSharedTable(const ServerLink &l, unsigned oid)
{
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    const PoolKnownTables *known = poolKnownUnderMark(l, false);
    if (!known)
        return std::nullopt;
    const auto t = known->tables.constFind(oid);
    return t == known->tables.constEnd() ? std::nullopt : std::optional<ServerTable>(*t);
}

void serverShareTable(const ServerLink &l, unsigned oid, const ServerTable &t)
{
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    if (PoolKnownTables *known = poolKnownUnderMark(l, true))
        known->tables.insert(oid, t);
}

unsigned serverSharedTableNumber(const ServerLink &l, const QString &table)
{
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    const PoolKnownTables *known = poolKnownUnderMark(l, false);
    return known ? known->numbers.value(table) : 0;
}

void serverShareTableNumber(const ServerLink &l, const QString &table, unsigned oid)
{
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    if (PoolKnownTables *known = poolKnownUnderMark(l, true))
        known->numbers.insert(table, oid);
}

std::optional<TableDef> serverSharedTableDef(const ServerLink &l, const QString &table)
{
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    const PoolKnownTables *known = poolKnownUnderMark(l, false);
    if (!known)
        return std::nullopt;
    const auto d = known->defs.constFind(table);
    return d == known->defs.constEnd() ? std::nullopt : std::optional<TableDef>(*d);
}

void serverShareTableDef(const ServerLink &l, const QString &table, const TableDef &def)
{
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    if (PoolKnownTables *known = poolKnownUnderMark(l, true))
        known->defs.insert(table, def);
}

void serverForgetShared(const ServerLink &l)
{
    if (l.catalogueMark.isEmpty())
        return;
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    const QString address = l.address.toText();
    poolKnownReadOnce(address);
    const auto it = poolKnown().find(address);
    if (it != poolKnown().end() && it->mark == l.catalogueMark) {
        poolKnown().erase(it);
        poolKnownChanged().insert(address); // nor does the workstation's file hold any more
    }
}

void forgetServerTablesFoundForTests()
{
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    poolKnown().clear();
    poolKnownRead().clear();
    poolKnownChanged().clear();
}

void serverKeepKnownTables()
{
    std::vector<std::pair<QString, QByteArray>> files;
    {
        const std::lock_guard<std::mutex> hold(poolKnownLock);
        for (const QString &address : std::as_const(poolKnownChanged()))
            files.emplace_back(poolKnownFile(address), poolKnownBytes(address, poolKnown().value(address)));
        poolKnownChanged().clear();
    }
    if (files.empty())
        return;
    QDir().mkpath(QFileInfo(files.front().first).absolutePath());
    // Knowledge the disk would not take is asked of the server again next time, as it was before.
    for (const auto &[path, bytes] : files)
        ::fs::writeWhole(path, bytes);
}

namespace {

// The servers found out of reach, with the work each was found in and what its login met.
struct PoolUnreached
{
    ServerAddress address;
    DbError error;
    ServerWorkMark work;
};
std::mutex poolUnreachedLock;
std::vector<PoolUnreached> &poolUnreached()
{
    static std::vector<PoolUnreached> unreached;
    return unreached;
}

// A server is its host and port, whatever database, schema or user an address names on it.
bool poolSameServer(const ServerAddress &a, const ServerAddress &b)
{
    return a.host == b.host && a.port == b.port;
}

} // namespace

void serverUnreachedNote(const ServerAddress &address, const DbError &error)
{
    if (error.code() != ErrorCode::CantOpen || !error.onServer() || error.serverRefused().kind != ServerRefusal::None
        || !error.missingComponent().isEmpty())
        return;
    const ServerWorkMark work = serverWorkNow();
    const std::lock_guard<std::mutex> hold(poolUnreachedLock);
    std::vector<PoolUnreached> &unreached = poolUnreached();
    // Those of works done are no one's now.
    unreached.erase(std::remove_if(unreached.begin(), unreached.end(),
                                   [&](const PoolUnreached &u) { return u.work.thread == work.thread && !serverWorkGoesOn(u.work); }),
                    unreached.end());
    if (std::none_of(unreached.begin(), unreached.end(), [&](const PoolUnreached &u) { return poolSameServer(u.address, address) && serverWorkGoesOn(u.work); }))
        unreached.push_back({address, error, work});
}

void serverUnreachedStill(const ServerAddress &address)
{
    std::optional<DbError> met;
    {
        const std::lock_guard<std::mutex> hold(poolUnreachedLock);
        for (const PoolUnreached &u : poolUnreached())
            if (poolSameServer(u.address, address) && serverWorkGoesOn(u.work)) {
                met = u.error;
                break;
            }
    }
    if (met)
        throw *met;
}

std::vector<ServerAddress> serversUnreachedInThisWork()
{
    std::vector<ServerAddress> out;
    const std::lock_guard<std::mutex> hold(poolUnreachedLock);
    for (const PoolUnreached &u : poolUnreached())
        if (serverWorkGoesOn(u.work))
            out.push_back(u.address);
    return out;
}

void setServerRecentClockForTests(std::function<qint64()> clock)
{
    const std::lock_guard<std::mutex> hold(poolRecentClockLock);
    poolRecentClockForTests = std::move(clock);
}

std::shared_ptr<Connection> serverConnectReused(const ServerAddress &address)
{
    const QString key = address.toText();
    std::optional<QString> kept;
    bool keyringRead = false;
    // One of the address's own first; else one of its server's other schemas, lent: a login costs
    // several round trips, a turn of the session none of its own.
    for (const bool lent : {false, true}) {
        while (std::unique_ptr<ServerLink> link = poolTake(address, lent)) {
            if (!keyringRead) {
                kept = secrets::secretStore().read(address.secretKey());
                keyringRead = true;
            }
            if (!poolSound(*link, kept))
                continue; // closed here; the next idle one, or a new connection
            if (kept)
                kept->fill(QLatin1Char('\0'));
            if (lent)
                poolLend(*link, address);
            link->exchangesWhenTaken = serverExchanges();
            auto c = std::make_shared<Connection>();
            c->engine = &serverEngine();
            c->server = std::move(link);
            c->path = key;
            return c;
        }
        // A login begun ahead for the address itself is its own, before any other's is lent: lent
        // away, the address's next open would find its own session taken.
        if (!lent && serverLoginUnderWay(address, true)) {
            if (kept)
                kept->fill(QLatin1Char('\0'));
            return serverConnectReused(address);
        }
    }
    if (kept)
        kept->fill(QLatin1Char('\0'));
    if (serverLoginUnderWay(address, false))
        return serverConnectReused(address);
    std::shared_ptr<Connection> c = serverConnect(address);
    serverReadyForPool(*c->server);
    return c;
}

void serverReadyForPool(ServerLink &l)
{
    l.checkPending = true;
    l.listPending = true;
    l.reusable = true;
    l.exchangesWhenTaken = serverExchanges();
}

std::shared_ptr<Connection> serverConnectAhead(const ServerAddress &address, const std::optional<QByteArray> &password)
{
    std::shared_ptr<Connection> c = serverConnect(address, password);
    serverReadyForPool(*c->server);
    // The check a new connection owes goes now, on the login's own thread beside the others', so
    // that the open which takes it knows its schema's mark without asking.
    serverCheckNow(*c);
    return c;
}

std::vector<ServerAddress> serverPoolWanting(const std::vector<ServerAddress> &addresses)
{
    std::lock_guard<std::mutex> lock(pool().guard);
    const std::vector<PoolIdle> &idle = pool().idle;
    std::vector<ServerAddress> out;
    for (const ServerAddress &a : addresses) {
        if (int(idle.size() + out.size()) >= kPoolInAll)
            break;
        const QString key = a.toText();
        // Judged as far as can be told without asking the server: the taking checks it.
        const bool waiting = std::any_of(idle.begin(), idle.end(), [&](const PoolIdle &i) {
            return i.address == key && !i.link->lost && i.link->pg && pq.PQstatus(i.link->pg) == CONNECTION_OK;
        });
        if (!waiting)
            out.push_back(a);
    }
    return out;
}

bool serverSchemaMissing(Connection &c)
{
    ServerLink &l = *c.server;
    if (l.address.schema.isEmpty())
        return false;
    // A session lent to the schema knows nothing of it; one of the process's found it there a
    // moment ago, the program changing no schema since, and that serves as the connection's own
    // last sight would: the start asks of its configuration again and again.
    if (l.checkPending && l.catalogueMark.isEmpty() && serverSeenThereJustNow(l.address))
        return false;
    // The mark begins with the schema's number in the catalogue, 0 where it has none. One the
    // connection saw there when it was last used serves the open (asking again would cost the
    // exchange its first statement carries the check in); one it never saw is asked now.
    if (l.checkPending && (l.catalogueMark.isEmpty() || l.catalogueMark.startsWith("0:"))) {
        // Asked for itself: the check's own exchange is no use of the connection's.
        const bool untouched = l.exchangesWhenTaken == serverExchanges();
        serverCheckNow(c);
        if (untouched)
            l.exchangesWhenTaken = serverExchanges();
    }
    return l.catalogueMark.startsWith("0:");
}

void serverGiveBack(std::unique_ptr<ServerLink> link)
{
    // What its last user left open is undone: the next one begins where a new connection would.
    serverPartsSettle(*link);
    link->controlUnsent.clear();
    const PGTransactionStatusType state = link->pg ? pq.PQtransactionStatus(link->pg) : PQTRANS_UNKNOWN;
    if ((state == PQTRANS_INTRANS || state == PQTRANS_INERROR) && !poolCommand(*link, "ROLLBACK"))
        return;
    if (link->lost || !link->pg || pq.PQstatus(link->pg) != CONNECTION_OK || pq.PQtransactionStatus(link->pg) != PQTRANS_IDLE)
        return;
    // What its last user's statements set in the session is put back before the next open uses it,
    // in front of that open's first exchange (serverCheckAhead): the program's own statements
    // hold no lock or cursor past their transaction, so nobody waits on an idle one meanwhile. An
    // open that sent nothing (one that asked whether the database is there) changed nothing.
    if (link->exchangesWhenTaken != serverExchanges())
        link->resetPending = true;
    link->readTransaction = false;
    link->idleSince = std::chrono::steady_clock::now();
    const QString address = link->address.toText();
    std::vector<std::unique_ptr<ServerLink>> closing;
    {
        std::lock_guard<std::mutex> lock(pool().guard);
        std::vector<PoolIdle> &idle = pool().idle;
        idle.push_back({address, std::move(link)});
        int same = 0;
        for (const PoolIdle &i : idle)
            same += i.address == address;
        for (auto it = idle.begin(); it != idle.end() && (same > kPoolPerAddress || int(idle.size()) > kPoolInAll);) {
            if (same > kPoolPerAddress ? it->address == address : true) {
                same -= it->address == address;
                closing.push_back(std::move(it->link));
                it = idle.erase(it);
            } else {
                ++it;
            }
        }
    }
    poolStartTimer();
}

int idleServerConnections()
{
    std::lock_guard<std::mutex> lock(pool().guard);
    return int(pool().idle.size());
}

void closeIdleServerConnections(int idleForMs)
{
    serverKeepKnownTables();
    const auto before = std::chrono::steady_clock::now() - std::chrono::milliseconds(idleForMs);
    poolClose([&](const PoolIdle &i) { return i.link->idleSince <= before; });
}

} // namespace db

// The server connections a process keeps for reuse: logging into the server costs several round
// trips and milliseconds, more than most loads that open a firm database. A connection whose
// database closed waits, idle and outside any transaction, for the next open of its address; one
// taken again is checked first with one exchange, which also tells whether the firm's tables
// changed meanwhile. (File-local names carry the unit's word, "pool": the unity build joins units.)

#include "platform/db/Connection.h"
#include "platform/db/sqlite/EngineSetup.h"
#include "platform/db/server/ServerEngine.h"
#include "platform/db/server/ServerLibrary.h"
#include "platform/secrets/SecretStore.h"
#include "platform/ui/Timer.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstring>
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

std::unique_ptr<ServerLink> poolTake(const QString &address)
{
    std::lock_guard<std::mutex> lock(pool().guard);
    std::vector<PoolIdle> &idle = pool().idle;
    for (auto it = idle.rbegin(); it != idle.rend(); ++it)
        if (it->address == address) {
            std::unique_ptr<ServerLink> link = std::move(it->link);
            idle.erase(std::next(it).base());
            return link;
        }
    return nullptr;
}

// What the catalogue shows of the schema's tables, indexes and their definitions: a table made,
// dropped, altered or indexed, or the schema made again, changes it.
const char *const kPoolCatalogue =
    "SELECT coalesce(pg_catalog.to_regnamespace($1)::oid::bigint, 0)::text || ':' || count(*)::text || ':' "
    "|| coalesce(max(c.xmin::text::bigint), 0)::text, "
    "(SELECT count(*) FROM pg_catalog.pg_class t WHERE t.relnamespace = pg_catalog.pg_my_temp_schema()) "
    "FROM pg_catalog.pg_class c WHERE c.relnamespace = pg_catalog.to_regnamespace($1)";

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

// One exchange: the catalogue's mark of the address's schema and how many tables of its own the
// session holds; nothing when the connection does not answer. A new connection asks the tables'
// names with it, which its first look-up would ask next; a connection given back after use has
// its session put back first, in the same exchange.
std::optional<std::pair<QByteArray, qint64>> poolCatalogue(ServerLink &l, bool withTables = false)
{
    const QByteArray schema = l.address.schema.isEmpty() ? QByteArrayLiteral("public") : l.address.schema.toUtf8();
    const char *values[] = {schema.constData()};
    ServerBatch b(l);
    if (l.resetPending)
        for (QByteArray &q : poolResetStatements())
            b.command(std::move(q));
    const int mark = b.command(kPoolCatalogue, 1, values);
    const int tables = withTables ? b.command(kServerTableList) : -1;
    b.send();
    std::optional<std::pair<QByteArray, qint64>> out;
    if (b.failed() < 0 && pq.PQntuples(b.answer(mark)) == 1)
        out.emplace(QByteArray(pq.PQgetvalue(b.answer(mark), 0, 0)), QByteArray(pq.PQgetvalue(b.answer(mark), 0, 1)).toLongLong());
    if (out && l.resetPending) {
        l.resetPending = false;
        l.lockTimeout = busyTimeoutMs();
    }
    if (out && withTables)
        serverKeepTableNames(l, b.answer(tables));
    return out;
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

// Whether an idle connection can serve the next open as a new one would: it answers, it is
// outside any transaction, and it keeps nothing of its last user's (the schema it knew, the
// tables of its own session, the wait for locks).
bool poolSound(ServerLink &l, const std::optional<QString> &kept)
{
    if (l.lost || !l.pg || pq.PQstatus(l.pg) != CONNECTION_OK || pq.PQtransactionStatus(l.pg) != PQTRANS_IDLE)
        return false;
    if (!poolSamePassword(l, kept))
        return false;
    const std::optional<std::pair<QByteArray, qint64>> seen = poolCatalogue(l);
    if (!seen)
        return false;
    // What the check found to put right, in one exchange more.
    ServerBatch b(l);
    const bool schemaChanged = seen->first != l.catalogueMark;
    if (schemaChanged)
        b.command("DEALLOCATE ALL");
    if (seen->second > 0)
        b.command("DISCARD TEMP");
    if (l.lockTimeout != busyTimeoutMs())
        b.command(QByteArrayLiteral("SET lock_timeout = ") + QByteArray::number(busyTimeoutMs()));
    if (b.size() > 0) {
        b.send();
        if (b.failed() >= 0)
            return false;
    }
    if (schemaChanged) {
        l.forgetSchema();
        l.catalogueMark = seen->first;
    }
    l.lockTimeout = busyTimeoutMs();
    l.changes = 0;
    l.totalChanges = 0;
    l.readTransaction = false;
    return true;
}

// What the connections of each address found of its tables, under the one catalogue mark it was
// found under.
struct PoolKnownTables
{
    QByteArray mark;
    QHash<unsigned, ServerTable> tables;
    QHash<QString, unsigned> numbers; // a table's own name → the server's number for it
};

std::mutex poolKnownLock;
QHash<QString, PoolKnownTables> &poolKnown()
{
    static QHash<QString, PoolKnownTables> known;
    return known;
}

// The address's tables as found under the connection's mark, made or taken; null when the
// connection has no mark to share them under. Called with poolKnownLock held.
PoolKnownTables *poolKnownUnderMark(const ServerLink &l, bool make)
{
    if (l.catalogueMark.isEmpty())
        return nullptr;
    if (!make) {
        const auto it = poolKnown().find(l.address.toText());
        return it == poolKnown().end() || it->mark != l.catalogueMark ? nullptr : &*it;
    }
    PoolKnownTables &known = poolKnown()[l.address.toText()];
    // The catalogue shows one mark at a time: what was found under another gives way.
    if (known.mark != l.catalogueMark) {
        known.mark = l.catalogueMark;
        known.tables.clear();
        known.numbers.clear();
    }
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

void serverForgetShared(const ServerLink &l)
{
    if (l.catalogueMark.isEmpty())
        return;
    const std::lock_guard<std::mutex> hold(poolKnownLock);
    const auto it = poolKnown().find(l.address.toText());
    if (it != poolKnown().end() && it->mark == l.catalogueMark)
        poolKnown().erase(it);
}

std::shared_ptr<Connection> serverConnectReused(const ServerAddress &address)
{
    const QString key = address.toText();
    std::optional<QString> kept;
    bool keyringRead = false;
    while (std::unique_ptr<ServerLink> link = poolTake(key)) {
        if (!keyringRead) {
            kept = secrets::secretStore().read(address.secretKey());
            keyringRead = true;
        }
        if (!poolSound(*link, kept))
            continue; // closed here; the next idle one, or a new connection
        if (kept)
            kept->fill(QLatin1Char('\0'));
        link->exchangesWhenTaken = serverExchanges();
        auto c = std::make_shared<Connection>();
        c->engine = &serverEngine();
        c->server = std::move(link);
        c->path = key;
        return c;
    }
    if (kept)
        kept->fill(QLatin1Char('\0'));
    std::shared_ptr<Connection> c = serverConnect(address);
    ServerLink &l = *c->server;
    if (const std::optional<std::pair<QByteArray, qint64>> seen = poolCatalogue(l, true))
        l.catalogueMark = seen->first;
    l.reusable = true;
    l.exchangesWhenTaken = serverExchanges();
    return c;
}

std::shared_ptr<Connection> serverConnectAhead(const ServerAddress &address, const std::optional<QByteArray> &password)
{
    std::shared_ptr<Connection> c = serverConnect(address, password);
    ServerLink &l = *c->server;
    if (const std::optional<std::pair<QByteArray, qint64>> seen = poolCatalogue(l, true))
        l.catalogueMark = seen->first;
    l.reusable = true;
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

bool serverSchemaMissing(const Connection &c)
{
    // The mark begins with the schema's number in the catalogue, 0 where it has none.
    return !c.server->address.schema.isEmpty() && c.server->catalogueMark.startsWith("0:");
}

void serverGiveBack(std::unique_ptr<ServerLink> link)
{
    // What its last user left open is undone: the next one begins where a new connection would.
    link->controlUnsent.clear();
    const PGTransactionStatusType state = link->pg ? pq.PQtransactionStatus(link->pg) : PQTRANS_UNKNOWN;
    if ((state == PQTRANS_INTRANS || state == PQTRANS_INERROR) && !poolCommand(*link, "ROLLBACK"))
        return;
    if (link->lost || !link->pg || pq.PQstatus(link->pg) != CONNECTION_OK || pq.PQtransactionStatus(link->pg) != PQTRANS_IDLE)
        return;
    // What its last user's statements set in the session is put back before the next open uses it,
    // in the exchange that checks it when taken (poolCatalogue): the program's own statements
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
    const auto before = std::chrono::steady_clock::now() - std::chrono::milliseconds(idleForMs);
    poolClose([&](const PoolIdle &i) { return i.link->idleSince <= before; });
}

} // namespace db

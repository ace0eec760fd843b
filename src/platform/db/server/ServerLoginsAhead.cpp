// Logging in ahead of a build's opens (ServerLoginsAhead.h). Each login runs on a thread of its
// own with the password the program's thread read for it: only that thread reads the keyring or
// asks the user. (File-local names carry the unit's word, "ahead": the unity build joins units.)

#include "platform/db/ServerLoginsAhead.h"

#include "platform/db/Connection.h"
#include "platform/db/server/ServerEngine.h"
#include "platform/db/server/ServerLibrary.h"
#include "platform/db/server/ServerTls.h"
#include "platform/secrets/SecretStore.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace db {

namespace {

// The keyring's password for the address, as a login takes it: empty when none is kept.
QByteArray aheadKept(const ServerAddress &a)
{
    std::optional<QString> kept = secrets::secretStore().read(a.secretKey());
    if (!kept)
        return {};
    QByteArray password = kept->toUtf8();
    kept->fill(QLatin1Char('\0'));
    return password;
}

// A connection that logged in, readied, goes to the pool as one given back unused.
void aheadKeep(const std::shared_ptr<Connection> &c)
{
    c->server->exchangesWhenTaken = serverExchanges();
    serverGiveBack(std::move(c->server));
}

struct AheadLogin
{
    ServerAddress address;
    QByteArray password;
    std::future<std::shared_ptr<Connection>> made;
};

// A login begun ahead: the connection it made, or why it made none.
struct AheadMade
{
    std::shared_ptr<Connection> connection;
    std::optional<DbError> failure;
};
struct AheadUnderWay
{
    ServerAddress address;
    std::future<AheadMade> made;
};
// The logins begun ahead and not yet taken by an open.
std::mutex aheadUnderWayLock;
std::vector<AheadUnderWay> &aheadUnderWay()
{
    // Never destroyed: what is left at the program's end is closed by its post routine.
    static auto *under = new std::vector<AheadUnderWay>;
    return *under;
}

// The server and login an address names, whatever its schema: the sessions one may lend another.
QString aheadLogin(ServerAddress a)
{
    a.schema.clear();
    return a.toText();
}

} // namespace

bool serverLoginUnderWayFor(const ServerAddress &address)
{
    const std::lock_guard<std::mutex> hold(aheadUnderWayLock);
    const QString key = address.toText();
    return std::any_of(aheadUnderWay().begin(), aheadUnderWay().end(), [&](const AheadUnderWay &u) { return u.address.toText() == key; });
}

bool serverLoginUnderWay(const ServerAddress &address, bool ownOnly)
{
    std::optional<AheadUnderWay> taken;
    {
        const std::lock_guard<std::mutex> hold(aheadUnderWayLock);
        std::vector<AheadUnderWay> &under = aheadUnderWay();
        // The address's own first, else one of its server's other schemas, as the pool lends.
        const QString key = address.toText(), login = aheadLogin(address);
        auto it = std::find_if(under.begin(), under.end(), [&](const AheadUnderWay &u) { return u.address.toText() == key; });
        if (it == under.end() && !ownOnly)
            it = std::find_if(under.begin(), under.end(), [&](const AheadUnderWay &u) { return aheadLogin(u.address) == login; });
        if (it == under.end())
            return false;
        taken.emplace(std::move(*it));
        under.erase(it);
    }
    serverWaitOn(taken->address, [&taken](qint64 ms) {
        if (ms < 0) {
            taken->made.wait();
            return true;
        }
        return taken->made.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    });
    AheadMade made = taken->made.get();
    if (made.connection) {
        aheadKeep(made.connection);
        return true;
    }
    // A server that could not be reached is not tried again at once (the user would wait out a
    // second bound on the link); one that refused the login leaves the open to log in itself,
    // asking for a password and telling why as it always has.
    if (made.failure && made.failure->serverRefused().kind == ServerRefusal::None)
        throw *made.failure;
    return true;
}

namespace {

// The server addresses among paths, each once, that want a login: none the pool holds an idle
// session for or whose login is under way; none at all where the server's library is missing
// (the open tells what is).
std::vector<ServerAddress> aheadWanting(const QStringList &paths)
{
    std::vector<ServerAddress> addresses;
    QSet<QString> seen;
    for (const QString &path : paths) {
        if (!isServerAddress(path))
            continue;
        try {
            ServerAddress a = parseServerAddress(path);
            if (!seen.contains(a.toText()) && !serverLoginUnderWayFor(a)) {
                seen.insert(a.toText());
                addresses.push_back(std::move(a));
            }
        } catch (const DbError &) {
            // No address: its open says so.
        }
    }
    addresses = serverPoolWanting(addresses);
    if (addresses.empty())
        return {};
    try {
        serverLoadLibrary(serverWhere(addresses.front()));
    } catch (const DbError &) {
        return {};
    }
    return addresses;
}

} // namespace

void beginLoginsAhead(const QStringList &paths, const QHash<QString, std::vector<AheadRead>> &reads)
{
    if (!QCoreApplication::instance())
        return;
    const std::vector<ServerAddress> addresses = aheadWanting(paths);
    // The reads by the address their path names, as the logins are.
    QHash<QString, std::vector<AheadRead>> readsByAddress;
    for (auto r = reads.constBegin(); r != reads.constEnd(); ++r)
        if (isServerAddress(r.key()))
            try {
                readsByAddress.insert(parseServerAddress(r.key()).toText(), r.value());
            } catch (const DbError &) {
                // No address: no login is begun for it either.
            }
    if (addresses.empty())
        return;
    static const bool closedAtEnd = [] {
        qAddPostRoutine([] {
            std::vector<AheadUnderWay> left;
            {
                const std::lock_guard<std::mutex> hold(aheadUnderWayLock);
                left.swap(aheadUnderWay());
            }
            // The pool has closed its own by now: these close here, not kept for an open to come.
            for (AheadUnderWay &u : left)
                if (std::shared_ptr<Connection> c = u.made.get().connection; c && c->server)
                    c->server->reusable = false;
        });
        return true;
    }();
    Q_UNUSED(closedAtEnd);
    for (const ServerAddress &a : addresses) {
        QByteArray password = aheadKept(a);
        // A password to be typed is asked by the open, on the program's thread, when its time comes.
        if (password.isEmpty() && serverMayAskPassword(a))
            continue;
        // Its check goes with the first exchange of the open that takes it: asked now, on its
        // own, it would be asked again after the start's exchanges meanwhile. One with reads to
        // make asks it with them, and the open a moment later takes both as they were answered.
        // What it finds is found for the work that begins it (the start), however long it takes.
        AheadUnderWay u{a, std::async(std::launch::async, [a, password, first = readsByAddress.value(a.toText()),
                                                          work = serverWorkNow()]() mutable -> AheadMade {
                            const ServerWaitsUntold untold;
                            const ServerWorkingFor forWork(work);
                            AheadMade made;
                            try {
                                made.connection = serverConnect(a, password);
                                serverReadyForPool(*made.connection->server);
                                if (!first.empty()) {
                                    // Reads that could not be made are the open's to make, and
                                    // to meet what they meet: the login stands.
                                    try {
                                        serverReadAhead(*made.connection, first);
                                    } catch (const DbError &) {
                                        made.connection->server->keptReads.clear();
                                    }
                                    made.connection->server->keptForTaker = !made.connection->server->keptReads.empty();
                                    made.connection->server->keptFor = work;
                                }
                            } catch (const DbError &e) {
                                made.connection.reset();
                                made.failure = e;
                            } catch (const std::exception &) {
                                made.connection.reset();
                            }
                            password.fill('\0');
                            return made;
                        })};
        password.fill('\0');
        const std::lock_guard<std::mutex> hold(aheadUnderWayLock);
        aheadUnderWay().push_back(std::move(u));
    }
}

void logInAhead(const QStringList &paths)
{
    const std::vector<ServerAddress> addresses = aheadWanting(paths);
    if (addresses.empty())
        return;

    // Each server's password once; a server whose password the user is to type logs in first
    // here, alone, as an open would, and the others of it after with what was typed.
    std::vector<AheadLogin> logins;
    QHash<QString, QByteArray> passwords;
    QSet<QString> refused;
    for (const ServerAddress &a : addresses) {
        const QString key = a.secretKey();
        if (refused.contains(key))
            continue;
        if (!passwords.contains(key)) {
            QByteArray password = aheadKept(a);
            if (password.isEmpty() && serverMayAskPassword(a)) {
                try {
                    aheadKeep(serverConnectAhead(a, std::nullopt));
                } catch (const DbError &) {
                    refused.insert(key);
                    continue;
                }
                passwords.insert(key, aheadKept(a));
                continue;
            }
            passwords.insert(key, password);
            password.fill('\0');
        }
        logins.push_back({a, passwords.value(key), {}});
    }
    for (QByteArray &p : passwords)
        p.fill('\0');

    for (AheadLogin &l : logins)
        l.made = std::async(std::launch::async, [&l, work = serverWorkNow()]() -> std::shared_ptr<Connection> {
            const ServerWaitsUntold untold;
            const ServerWorkingFor forWork(work);
            try {
                return serverConnectAhead(l.address, l.password);
            } catch (const std::exception &) {
                return nullptr;
            }
        });
    if (!logins.empty())
        serverWaitOn(logins.front().address, [&logins](qint64 ms) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<qint64>(ms, 0));
            for (AheadLogin &l : logins) {
                if (ms < 0)
                    l.made.wait();
                else if (l.made.wait_until(until) != std::future_status::ready)
                    return false;
            }
            return true;
        });
    for (AheadLogin &l : logins) {
        l.password.fill('\0');
        if (std::shared_ptr<Connection> c = l.made.get())
            aheadKeep(c);
    }
}

} // namespace db

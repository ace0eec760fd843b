// Logging in ahead of a build's opens (ServerLoginsAhead.h). Each login runs on a thread of its
// own with the password the program's thread read for it: only that thread reads the keyring or
// asks the user. (File-local names carry the unit's word, "ahead": the unity build joins units.)

#include "platform/db/ServerLoginsAhead.h"

#include "platform/db/Connection.h"
#include "platform/db/server/ServerEngine.h"
#include "platform/db/server/ServerLibrary.h"
#include "platform/db/server/ServerTls.h"
#include "platform/secrets/SecretStore.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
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

} // namespace

void logInAhead(const QStringList &paths)
{
    std::vector<ServerAddress> addresses;
    QSet<QString> seen;
    for (const QString &path : paths) {
        if (!isServerAddress(path))
            continue;
        try {
            ServerAddress a = parseServerAddress(path);
            if (!seen.contains(a.toText())) {
                seen.insert(a.toText());
                addresses.push_back(std::move(a));
            }
        } catch (const DbError &) {
            // No address: its open says so.
        }
    }
    addresses = serverPoolWanting(addresses);
    if (addresses.empty())
        return;
    try {
        serverLoadLibrary(serverWhere(addresses.front()));
    } catch (const DbError &) {
        return; // the open tells what is missing
    }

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
        l.made = std::async(std::launch::async, [&l]() -> std::shared_ptr<Connection> {
            const ServerWaitsUntold untold;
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

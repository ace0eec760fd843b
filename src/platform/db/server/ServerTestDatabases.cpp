// The tests' own databases on their server, each made anew for a suite and dropped after it.

#include "platform/db/server/ServerEngine.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <QThread>

namespace db {

namespace {

// A whole database is made or dropped outside any transaction, which the session's own default
// (reads only) would refuse: a connection of its own does it and is closed.
void serverDatabaseCommand(const ServerAddress &server, const QString &name, bool make)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DbError(ErrorCode::CantOpen, QStringLiteral("\"%1\" cannot name a database").arg(name));
    std::shared_ptr<Connection> c = serverConnect(server);
    const QString quoted = Database::quoteIdentifier(name);
    serverControl(*c, QStringLiteral("SET default_transaction_read_only = off"));
    // The server's own upkeep may be at work in it (an autovacuum worker), which a plain role may
    // not end, and which is done within moments: the drop is tried again meanwhile.
    for (int vez = 0;; ++vez) {
        try {
            serverControl(*c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted));
            break;
        } catch (const DbError &) {
            if (vez == 50)
                throw;
            QThread::msleep(100);
        }
    }
    if (make)
        serverControl(*c, QStringLiteral("CREATE DATABASE %1").arg(quoted));
}

} // namespace

void makeServerDatabaseForTests(const ServerAddress &server, const QString &name)
{
    serverDatabaseCommand(server, name, true);
}

void dropServerDatabaseForTests(const ServerAddress &server, const QString &name)
{
    serverDatabaseCommand(server, name, false);
}

} // namespace db

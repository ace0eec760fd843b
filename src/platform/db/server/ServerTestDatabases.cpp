// The tests' own databases on their server, each made anew for a suite and dropped after it.

#include "platform/db/server/ServerEngine.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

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
    serverControl(*c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted));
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

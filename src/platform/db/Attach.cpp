/*
 * Attaches a second database to an open connection under an alias and detaches it by that name.
 * The two Database methods check the alias first and then hand over to the connection's engine;
 * fileAttach and fileDetach carry out the same two steps in SQL for a database file.
 */
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/FileEngine.h"

#include <QFileInfo>

namespace db {

namespace {

void attachCheckAlias(const QString &alias)
{
    if (!Database::isValidName(alias))
        throw DbError(ErrorCode::InvalidName, QStringLiteral("\"%1\" cannot name an attached database.").arg(alias), alias);
}

} // namespace

QString Database::attach(const QString &path, const QString &alias)
{
    attachCheckAlias(alias);
    return conn().engine->attach(conn(), path, alias);
}

void Database::detach(const QString &name)
{
    attachCheckAlias(name);
    conn().engine->detach(conn(), name);
}

QString fileAttach(Connection &c, const QString &path, const QString &alias)
{
    // The engine would make an empty file for a missing path; opening never creates.
    const QFileInfo ficheiro(path);
    if (!ficheiro.isFile())
        throw DbError(ErrorCode::CantOpen, QStringLiteral("There is no database at \"%1\".").arg(path), path);
    // The path is bound, so a quote in it needs no escaping, and made absolute, so it no longer
    // depends on the working directory. The alias becomes part of the text and is therefore
    // quoted.
    runOwnStatement(c, QStringLiteral("ATTACH DATABASE ? AS %1").arg(Database::quoteIdentifier(alias)), {Value(ficheiro.absoluteFilePath())});
    return alias;
}

void fileDetach(Connection &c, const QString &alias)
{
    runOwnStatement(c, QStringLiteral("DETACH DATABASE %1").arg(Database::quoteIdentifier(alias)));
}

} // namespace db

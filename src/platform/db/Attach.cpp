#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QFileInfo>

namespace db {

void Database::attach(const QString &path, const QString &alias)
{
    requireFile(conn(), "attach");
    if (!isValidName(alias))
        throw DbError(ErrorCode::InvalidName, QStringLiteral("\"%1\" cannot name an attached database.").arg(alias), alias);
    // The engine would make an empty file for a missing path; opening never creates.
    const QFileInfo ficheiro(path);
    if (!ficheiro.isFile())
        throw DbError(ErrorCode::CantOpen, QStringLiteral("There is no database at \"%1\".").arg(path), path);
    runOwnStatement(conn(), QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdentifier(alias)), {Value(ficheiro.absoluteFilePath())});
}

void Database::detach(const QString &alias)
{
    requireFile(conn(), "detach");
    if (!isValidName(alias))
        throw DbError(ErrorCode::InvalidName, QStringLiteral("\"%1\" cannot name an attached database.").arg(alias), alias);
    runOwnStatement(conn(), QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(alias)));
}

} // namespace db

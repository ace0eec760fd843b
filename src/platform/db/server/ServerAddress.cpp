// A server's address in its text form, as the settings keep it and the user types it: a
// postgresql:// address with the layer's own settings (schema, sslrootcert, fingerprint,
// unencrypted).

#include "platform/db/server/ServerEngine.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <cctype>

namespace db {

QString serverWhere(const ServerAddress &a)
{
    return QStringLiteral("%1@%2:%3/%4").arg(a.user, a.host).arg(a.port).arg(a.database);
}

ServerRefused serverRefusedBy(const ServerAddress &a, ServerRefusal kind)
{
    ServerRefused r;
    r.kind = kind;
    r.user = a.user;
    r.server = QStringLiteral("%1:%2").arg(a.host).arg(a.port);
    r.database = a.database;
    r.schema = a.schema;
    return r;
}

bool isServerAddress(const QString &path)
{
    return path.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || path.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

ServerAddress parseServerAddress(const QString &path)
{
    const QUrl url(path, QUrl::StrictMode);
    const auto refuse = [&](const QString &why) {
        return DbError(ErrorCode::CantOpen, QStringLiteral("Could not open the database server's address: %1.").arg(why));
    };
    if (!url.isValid())
        throw refuse(QStringLiteral("it is not an address"));
    // The password lives in the keyring only: an address that carries one would leave it in the
    // settings, the logs and the messages that name the address.
    if (!url.password().isEmpty())
        throw refuse(QStringLiteral("a password is never written in it"));
    ServerAddress a;
    a.host = url.host();
    a.port = url.port(5432);
    a.user = url.userName();
    a.database = url.path().mid(1);
    const QUrlQuery query(url);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host"))
            a.host = value;
        else if (key == QLatin1String("sslrootcert"))
            a.caFile = value;
        else if (key == QLatin1String("schema"))
            a.schema = value;
        else if (key == QLatin1String("fingerprint")) {
            a.fingerprint = normalServerFingerprint(value);
            if (a.fingerprint.isEmpty())
                throw refuse(QStringLiteral("\"%1\" is no SHA-256 fingerprint").arg(value));
        }
        else if (key == QLatin1String("unencrypted") && value == QLatin1String("allowed"))
            a.unencryptedAllowed = true;
        else
            throw refuse(QStringLiteral("\"%1\" is not one of its settings").arg(key));
    }
    if (a.database.isEmpty() || a.database.contains(QLatin1Char('/')))
        throw refuse(QStringLiteral("it names no database"));
    // The schema goes into the session's settings as it stands: plain letters, digits and '_'.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!a.schema.isEmpty() && !plain.match(a.schema).hasMatch())
        throw refuse(QStringLiteral("\"%1\" cannot name a schema").arg(a.schema));
    return a;
}

ServerAddress ServerAddress::fromText(const QString &text)
{
    return parseServerAddress(text);
}

QString ServerAddress::toText() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    QUrlQuery query;
    if (host.startsWith(QLatin1Char('/')))
        query.addQueryItem(QStringLiteral("host"), host);
    else
        url.setHost(host);
    url.setPort(port == 5432 ? -1 : port);
    url.setUserName(user);
    url.setPath(QLatin1Char('/') + database);
    if (!caFile.isEmpty())
        query.addQueryItem(QStringLiteral("sslrootcert"), caFile);
    if (!fingerprint.isEmpty())
        query.addQueryItem(QStringLiteral("fingerprint"), fingerprint);
    if (!schema.isEmpty())
        query.addQueryItem(QStringLiteral("schema"), schema);
    if (unencryptedAllowed)
        query.addQueryItem(QStringLiteral("unencrypted"), QStringLiteral("allowed"));
    url.setQuery(query);
    return url.toString();
}

QString ServerAddress::secretKey() const
{
    return QStringLiteral("database-server/") + serverWhere(*this);
}

bool ServerAddress::caIsSystem() const
{
    // The client library's own word for the system's store.
    return caFile.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0;
}

QString normalServerFingerprint(const QString &typed)
{
    QString hex;
    for (const QChar c : typed) {
        if (c == QLatin1Char(':') || c.isSpace())
            continue;
        // The character class is asked only of ASCII: past it the C library's table has no entry.
        if (c.unicode() > 127 || !isxdigit(c.unicode()))
            return {};
        hex += c.toUpper();
    }
    if (hex.size() != 64)
        return {};
    QStringList pares;
    for (qsizetype i = 0; i < hex.size(); i += 2)
        pares << hex.mid(i, 2);
    return pares.join(QLatin1Char(':'));
}

} // namespace db

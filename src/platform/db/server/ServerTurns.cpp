// The writers' turns on a server: a transaction that writes follows the writers of every firm
// database it writes or reads, as a file's lock makes it follow those of the file and of the files
// attached to it, by the layer's own doing and not by a call its caller must remember.

#include "platform/db/Connection.h"
#include "platform/db/server/ServerEngine.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace db {

namespace {

// A turn is the schema's, by a number drawn from its name that every workstation draws alike.
qint64 turnsKey(const QString &schema)
{
    const QByteArray digest = QCryptographicHash::hash(schema.toLower().toUtf8(), QCryptographicHash::Sha256);
    qint64 key = 0;
    std::memcpy(&key, digest.constData(), sizeof key);
    return key;
}

QByteArray turnsStatement(qint64 key, bool shared)
{
    return (shared ? QByteArrayLiteral("SELECT pg_catalog.pg_advisory_xact_lock_shared(") : QByteArrayLiteral("SELECT pg_catalog.pg_advisory_xact_lock("))
           + QByteArray::number(key) + ')';
}

bool turnsSameSchema(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The server's own schemas hold no firm database: naming one takes no turn.
bool turnsServersOwn(const QString &schema)
{
    return schema.startsWith(QLatin1String("pg_")) || schema == QLatin1String("information_schema");
}

// One word or mark of a statement's text, strings and comments left out.
struct TurnsToken
{
    enum class Kind { Word, Quoted, Dot, Comma, Open, Close, Other };
    Kind kind;
    QString text; // a word's or a quoted name's
};

std::vector<TurnsToken> turnsTokens(const QString &sql)
{
    std::vector<TurnsToken> tokens;
    const qsizetype n = sql.size();
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A string, or a quoted name: a doubled mark stands for itself.
            QString text;
            for (++i; i < n; ++i) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        text += c;
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql.at(i);
            }
            if (c == QLatin1Char('"'))
                tokens.push_back({TurnsToken::Kind::Quoted, text});
            else
                tokens.push_back({TurnsToken::Kind::Other, {}});
        } else if (wordChar(c)) {
            const qsizetype start = i;
            while (i < n && wordChar(sql.at(i)))
                ++i;
            tokens.push_back({TurnsToken::Kind::Word, sql.mid(start, i - start)});
        } else {
            ++i;
            const TurnsToken::Kind kind = c == QLatin1Char('.')   ? TurnsToken::Kind::Dot
                                          : c == QLatin1Char(',') ? TurnsToken::Kind::Comma
                                          : c == QLatin1Char('(') ? TurnsToken::Kind::Open
                                          : c == QLatin1Char(')') ? TurnsToken::Kind::Close
                                                                  : TurnsToken::Kind::Other;
            tokens.push_back({kind, {}});
        }
    }
    return tokens;
}

bool turnsWordIs(const TurnsToken &t, std::initializer_list<const char *> words)
{
    if (t.kind != TurnsToken::Kind::Word)
        return false;
    return std::any_of(words.begin(), words.end(), [&](const char *w) { return t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; });
}

} // namespace

QStringList serverSchemasNamed(const QString &sql)
{
    QStringList schemas;
    const std::vector<TurnsToken> tokens = turnsTokens(sql);
    // Where a table's name comes next (after FROM, JOIN, INTO, UPDATE, TABLE, or a comma of a
    // FROM's list), and, at each depth of brackets, whether its words are a FROM's list.
    bool tableNext = false;
    std::vector<bool> fromList{false};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TurnsToken &t = tokens[i];
        switch (t.kind) {
        case TurnsToken::Kind::Open:
            fromList.push_back(false);
            tableNext = false;
            continue;
        case TurnsToken::Kind::Close:
            if (fromList.size() > 1)
                fromList.pop_back();
            tableNext = false;
            continue;
        case TurnsToken::Kind::Comma:
            tableNext = fromList.back();
            continue;
        case TurnsToken::Kind::Dot:
        case TurnsToken::Kind::Other:
            tableNext = false;
            continue;
        case TurnsToken::Kind::Word:
        case TurnsToken::Kind::Quoted: break;
        }
        if (turnsWordIs(t, {"FROM", "JOIN"})) {
            tableNext = true;
            fromList.back() = true;
            continue;
        }
        if (turnsWordIs(t, {"INTO", "UPDATE", "TABLE"})) {
            tableNext = true;
            fromList.back() = false;
            continue;
        }
        if (tableNext && turnsWordIs(t, {"ONLY", "LATERAL"}))
            continue;
        if (turnsWordIs(t, {"WHERE", "ON", "USING", "SET", "VALUES", "SELECT", "GROUP", "ORDER", "HAVING", "LIMIT", "OFFSET", "UNION",
                            "EXCEPT", "INTERSECT", "RETURNING", "WINDOW", "FOR"})) {
            fromList.back() = false;
            tableNext = false;
            continue;
        }
        if (!tableNext)
            continue;
        tableNext = false;
        // A table's name in parts: the schema is the one before the table's own.
        QStringList parts{t.kind == TurnsToken::Kind::Word ? t.text.toLower() : t.text};
        while (i + 2 < tokens.size() && tokens[i + 1].kind == TurnsToken::Kind::Dot
               && (tokens[i + 2].kind == TurnsToken::Kind::Word || tokens[i + 2].kind == TurnsToken::Kind::Quoted)) {
            parts << (tokens[i + 2].kind == TurnsToken::Kind::Word ? tokens[i + 2].text.toLower() : tokens[i + 2].text);
            i += 2;
        }
        if (parts.size() < 2)
            continue;
        const QString schema = parts.at(parts.size() - 2);
        if (!turnsServersOwn(schema) && !schemas.contains(schema))
            schemas << schema;
    }
    return schemas;
}

// Writers of one firm database follow one another as they do on its file: a transaction that
// writes first takes the database's turn, a lock of the server's held to its end and waited for as
// a file's lock is, and each statement after it sees what the writers before committed. No write
// then meets another's made since its transaction began, so none is refused for it and begun
// again; the server keeps no account of what each transaction read, whose room its default
// settings bound (a long transaction that read much, such as another firm's move, filled it and
// had every writer refused); and what a save reads again inside its transaction (a balance it
// settles against) stays as read until its commit. Guarded saves, each of whose writes holds only
// where its own condition does, share the turn among themselves (shared) and run side by side,
// each waiting for every other writer's whole transaction, which waits for theirs. The databases
// attached to the connection, and those a statement names, are followed as its own is: a file's
// lock covers what is attached to it.
std::vector<QByteArray> serverTurnsAtBegin(Connection &c, bool sharedOwn, const QString &sql)
{
    ServerLink &l = *c.server;
    // A connection that names no schema writes only into schemas no other user sees until its
    // commit (a move's): it takes no turn of its own.
    std::vector<std::pair<qint64, bool>> keys;
    QStringList taken;
    const auto add = [&](const QString &schema, bool shared) {
        if (schema.isEmpty() || turnsServersOwn(schema))
            return;
        for (const QString &t : taken)
            if (turnsSameSchema(t, schema))
                return;
        taken << schema;
        keys.emplace_back(turnsKey(schema), shared);
    };
    add(l.address.schema, sharedOwn);
    for (const QString &a : c.attached)
        add(a, false);
    for (const QString &n : serverSchemasNamed(sql))
        add(n, false);
    // In one order every workstation takes them in: two transactions that each take two never
    // hold one the other waits for.
    std::sort(keys.begin(), keys.end());
    std::vector<QByteArray> turns;
    for (const auto &[key, shared] : keys)
        turns.push_back(turnsStatement(key, shared));
    l.turnsTaken = taken;
    return turns;
}

QByteArray serverTurnOf(ServerLink &l, const QString &schema)
{
    if (schema.isEmpty() || turnsServersOwn(schema) || turnsSameSchema(schema, l.address.schema)
        || std::any_of(l.turnsTaken.cbegin(), l.turnsTaken.cend(), [&](const QString &t) { return turnsSameSchema(t, schema); }))
        return {};
    l.turnsTaken << schema;
    return turnsStatement(turnsKey(schema), false);
}

void serverTakeTurnsNamed(Connection &c, const QString &sql)
{
    if (c.depth == 0 || c.server->readTransaction)
        return;
    for (const QString &schema : serverSchemasNamed(sql))
        serverTakeTurnOf(c, schema);
}

QString serverAttach(Connection &c, const QString &path)
{
    if (!isServerAddress(path))
        throw DbError(ErrorCode::CantOpen, QStringLiteral("There is no database of the server at \"%1\".").arg(path), path);
    const ServerAddress other = parseServerAddress(path);
    const ServerAddress &own = c.server->address;
    // Only what the same session reaches: another schema of its database, as its user.
    if (other.host.compare(own.host, Qt::CaseInsensitive) != 0 || other.port != own.port || other.database != own.database
        || other.user != own.user || other.schema.isEmpty())
        throw DbError(ErrorCode::CantOpen,
                      QStringLiteral("\"%1\" is no database beside \"%2\" on its server.").arg(serverWhere(other), serverWhere(own)), path);
    if (c.depth > 0)
        throw DbError(ErrorCode::Other, QStringLiteral("A database is attached outside a transaction."), path);
    if (!c.attached.contains(other.schema, Qt::CaseInsensitive) && !turnsSameSchema(other.schema, own.schema))
        c.attached << other.schema;
    return other.schema;
}

} // namespace db

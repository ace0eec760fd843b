/*
 * Prepares and runs SQL statements on a connection, and decides which writes may pass. A write
 * comes with a WriteDoor: throughDoor reads the statement's words, then prepares it while the
 * connection's doorCheck points at the rule to apply, and authorizeForDoor fills in what is
 * refused. Refusals and engine failures both end as a DbError, the latter by way of
 * throwEngineError. Once prepared, a Statement passes its calls on to the engine's own statement
 * object. The layer's own statements and scripts go through runOwnStatement and runOwnScript,
 * which ask no door.
 */
#include "platform/db/Connection.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <functional>

#include <sqlite3.h>

#include <QRegularExpression>

namespace db {

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

// The Statement constructors and runOwnScript call this before they touch the engine, so a closed
// connection ends in a CantOpen error there.
void Connection::requireOpen() const
{
    if (!isOpen())
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
}

// Gives the same connection back, so that the check can stand inside the expression that uses it.
// The name in what appears in the message.
Connection &requireFile(Connection &c, const char *what)
{
    if (c.onServer())
        throw DbError(ErrorCode::Other, QStringLiteral("\"%1\" is an operation of a database file, not of a database server.")
                                            .arg(QString::fromLatin1(what)));
    return c;
}

// Only the exact lower-case word rowid goes into the SQL bare; other keys are quoted, so a field
// name with a space or a reserved word still works.
QString rowKeySql(const QString &key)
{
    return key == QLatin1String("rowid") ? key : Database::quoteIdentifier(key);
}

qint64 Connection::changes() const
{
    return engine->changes(*this);
}

namespace {

// The kind of rule is read from the first two characters of the constraint's name: a failed check
// named l:Nome means the text is too long, and throwEngineError reports Nome as the detail.
ErrorCode connectionCheckCode(const QString &name)
{
    if (name.startsWith(QLatin1String("l:")))
        return ErrorCode::TextTooLong;
    if (name.startsWith(QLatin1String("z:")))
        return ErrorCode::ZeroLength;
    if (name.startsWith(QLatin1String("t:")))
        return ErrorCode::WrongType;
    return ErrorCode::Other;
}

} // namespace

// Never returns: each path throws a DbError. The message belongs to the latest call on h, so call
// this before using the handle again. With a null h only the general text for rc is available.
void throwEngineError(sqlite3 *h, int rc, const QString &sql)
{
    const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte of an extended result code is its primary code: 2067, a broken UNIQUE
    // constraint, is 0x813 and gives 0x13, that is 19, SQLITE_CONSTRAINT.
    const int primary = rc & 0xff;
    const QString text = sql.isEmpty() ? msg : msg + QStringLiteral(" [") + sql + QLatin1Char(']');

    switch (primary) {
    case SQLITE_CONSTRAINT: {
        // Tried before the general pattern below, which would match a CHECK message as well and
        // lose the meaning held in the constraint's name.
        static const QRegularExpression check(QStringLiteral("CHECK constraint failed: (\\S+)"));
        if (const auto m = check.match(msg); m.hasMatch()) {
            const QString name = m.captured(1);
            throw DbError(connectionCheckCode(name), text, name.mid(2));
        }
        // For "UNIQUE constraint failed: Obras.Id" the detail is Obras.Id. When the message has
        // another form, the capture is empty and so is the detail.
        static const QRegularExpression field(QStringLiteral("constraint failed: (\\S+)"));
        const QString detail = field.match(msg).captured(1);
        if (msg.startsWith(QLatin1String("NOT NULL")))
            throw DbError(ErrorCode::Required, text, detail);
        if (msg.startsWith(QLatin1String("UNIQUE")) || msg.startsWith(QLatin1String("PRIMARY KEY")))
            throw DbError(ErrorCode::Duplicate, text, detail);
        // These two prefixes mark messages about relations between tables. Both are 12 characters
        // long, colon included, and what follows them is the detail; a changed prefix needs its
        // number changed too.
        if (msg.startsWith(QLatin1String("rel-related:")))
            throw DbError(ErrorCode::RelatedRecords, text, msg.mid(12));
        if (msg.startsWith(QLatin1String("rel-missing:")))
            throw DbError(ErrorCode::MissingParent, text, msg.mid(12));
        throw DbError(ErrorCode::Other, text);
    }
    case SQLITE_READONLY: throw DbError(ErrorCode::ReadOnly, text);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw DbError(ErrorCode::Busy, text);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: throw DbError(ErrorCode::NotADatabase, text);
    case SQLITE_CANTOPEN: throw DbError(ErrorCode::CantOpen, text);
    case SQLITE_FULL:
    case SQLITE_IOERR: {
        // A write the disk refused keeps the system's reason and the file, so that the user is
        // told them; the engine keeps no number for a full disk, only its own code.
        const int extended = h ? sqlite3_extended_errcode(h) : rc;
        // Only failures to write, flush or truncate count here. A failed read is also
        // SQLITE_IOERR, but leaves system at 0 and so carries no file name.
        const bool written = primary == SQLITE_FULL || extended == SQLITE_IOERR_WRITE || extended == SQLITE_IOERR_FSYNC
                             || extended == SQLITE_IOERR_DIR_FSYNC || extended == SQLITE_IOERR_TRUNCATE;
        int system = h && written ? sqlite3_system_errno(h) : 0;
        if (system == 0 && primary == SQLITE_FULL)
            system = ENOSPC;
        const char *file = h && system ? sqlite3_db_filename(h, "main") : nullptr;
        throw DbError(ErrorCode::Other, text).withSystemError(system).withFile(file ? QString::fromUtf8(file) : QString());
    }
    case SQLITE_ERROR:
        // The name stands after the colon: "no such table: Obras" gives the detail Obras.
        if (msg.startsWith(QLatin1String("no such table")))
            throw DbError(ErrorCode::NoSuchTable, text, msg.section(QLatin1Char(':'), 1).trimmed());
        if (msg.startsWith(QLatin1String("no such column")) || msg.contains(QLatin1String("has no column named")))
            throw DbError(ErrorCode::NoSuchField, text, msg.section(QLatin1Char(':'), 1).trimmed());
        if (msg.contains(QLatin1String("syntax error")))
            throw DbError(ErrorCode::Syntax, text);
        if (msg.contains(QLatin1String("already exists")))
            throw DbError(ErrorCode::Duplicate, text);
        throw DbError(ErrorCode::Other, text);
    default: throw DbError(ErrorCode::Other, text);
    }
}

// Compares the whole declared type without regard to case, so "datetime" is a date while a type
// with a length or an extra word is Plain. SQLite declares no type for a computed column, which
// arrives here as null.
ColumnKind columnKindOf(const char *declType)
{
    if (!declType)
        return ColumnKind::Plain;
    if (qstricmp(declType, "BOOLEAN") == 0)
        return ColumnKind::Boolean;
    if (qstricmp(declType, "DATETIME") == 0 || qstricmp(declType, "DATE") == 0)
        return ColumnKind::Date;
    return ColumnKind::Plain;
}

namespace {

// Shared by all connections and threads. It is a bare count that orders no other memory, so
// relaxed access is enough.
std::atomic<quint64> connectionStatementsPrepared{0};

// The doors that let through only some writes; the others are checked by their type alone.
bool connectionDoorChecks(WriteDoor::Kind kind)
{
    // connectionRefusal has no rule for the remaining kinds, so throughDoor prepares their
    // statements without setting up a check.
    return kind == WriteDoor::Kind::NewRecord || kind == WriteDoor::Kind::ConfirmedDelete
           || kind == WriteDoor::Kind::Scratch;
}

QString connectionName(const char *name)
{
    return QString::fromUtf8(name ? name : "");
}

bool connectionIsSchemaTable(const char *table)
{
    // SQLite reports the creation of a table also as an insert into its schema table, under one of
    // these names. Callers use this to tell such entries from rows of data.
    return table && (qstricmp(table, "sqlite_master") == 0 || qstricmp(table, "sqlite_temp_master") == 0
                     || qstricmp(table, "sqlite_schema") == 0 || qstricmp(table, "sqlite_temp_schema") == 0);
}

// The schema an action writes to, or null for an action that writes nothing.
const char *connectionWrittenSchema(int action, const char *a1, const char *schema)
{
    // An action that is not listed, such as a read or a select, counts as writing nothing and
    // passes the doors. A new kind of write must be added here to be checked.
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
        return schema ? schema : "main";
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
        return "temp";
    case SQLITE_ALTER_TABLE: // its database comes first
        return a1 ? a1 : "main";
    default:
        return nullptr;
    }
}

// What the door refuses of this action, empty when it lets it through.
QString connectionRefusal(sqlite3 *h, WriteDoor::Kind kind, int action, const char *a1, const char *schema)
{
    const char *written = connectionWrittenSchema(action, a1, schema);
    if (!written)
        return {};
    // Without the test for schema tables, a CREATE TABLE would look like an insert of rows to the
    // new-record door, and dropping a table like a delete to the confirmed-delete door.
    const bool rows = !connectionIsSchemaTable(a1)
                      && (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE);
    const QString table = connectionName(a1);
    switch (kind) {
    case WriteDoor::Kind::NewRecord:
        if (rows && action == SQLITE_INSERT)
            return {};
        break;
    case WriteDoor::Kind::ConfirmedDelete:
        if (rows && action == SQLITE_DELETE)
            return {};
        break;
    case WriteDoor::Kind::Scratch: {
        // The temporary schema and a database in memory have no file another user reads.
        const char *file = sqlite3_db_filename(h, written);
        if (qstricmp(written, "temp") == 0 || !file || !*file)
            return {};
        return QStringLiteral("writes to the file of \"%1\"").arg(connectionName(written));
    }
    default:
        return {};
    }
    // Reached only for the new-record and confirmed-delete doors, with an action they do not
    // allow. The words returned complete the sentence "refuses a statement that ..." in
    // doorRefusal.
    if (!rows)
        return QStringLiteral("changes the schema of \"%1\"").arg(connectionName(written));
    if (action == SQLITE_INSERT)
        return QStringLiteral("inserts rows into \"%1\"").arg(table);
    if (action == SQLITE_UPDATE)
        return QStringLiteral("updates rows of \"%1\"").arg(table);
    return QStringLiteral("deletes rows of \"%1\"").arg(table);
}

// A statement's words outside strings, quoted names and comments, in capitals; a string or a
// quoted name is one word "\"\"" (with names, a quoted name is a quote mark and the name), and
// each other sign a word of its own.
QStringList connectionWords(const QString &sql, bool names = false)
{
    // With names, DELETE FROM "Obras" WHERE Id = ? gives DELETE, FROM, "OBRAS, WHERE, ID, = and ?.
    // A digit outside a name is a word of its own, so ?1 becomes two words.
    QStringList words;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            // A doubled quote inside a string ends one word and begins the next: 'it''s' gives two
            // words, and its text still stays out of the list. An unclosed quote runs to the end
            // of the statement.
            const qsizetype end = sql.indexOf(close, i + 1);
            // The leading quote mark keeps a field quoted as "where" apart from the keyword. A
            // string in single quotes never yields its text, so it cannot pass for a key's name.
            if (names && c != QLatin1Char('\''))
                words << QLatin1Char('"') + sql.mid(i + 1, (end < 0 ? n : end) - i - 1).toUpper();
            else
                words << QStringLiteral("\"\"");
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                ++j;
            words << sql.mid(i, j - i).toUpper();
            i = j;
        } else {
            if (!c.isSpace())
                words << QString(c);
            ++i;
        }
    }
    return words;
}

// A condition's words without the parentheses that hold the whole of it.
QStringList connectionUnwrapped(QStringList words)
{
    while (words.size() >= 2 && words.front() == QLatin1String("(") && words.back() == QLatin1String(")")) {
        int depth = 0;
        qsizetype w = 0;
        for (; w < words.size(); ++w) {
            depth += words[w] == QLatin1String("(") ? 1 : words[w] == QLatin1String(")") ? -1 : 0;
            if (depth == 0)
                break;
        }
        // The first parenthesis closed before the last word, as in (A) = (B). The outer two are
        // not a pair, and removing them would change the condition.
        if (w != words.size() - 1)
            break;
        words = words.mid(1, words.size() - 2);
    }
    return words;
}

// Whether a condition is the key bound: key = ?, or key IN (?, …), the key perhaps quoted or
// named with its table.
bool connectionBindsKey(const QStringList &term, const QString &key)
{
    // For OBRAS . ID = ? the key's name is at index 2, after the table and the dot; for ID = ? it
    // is at 0.
    const qsizetype w = term.size() >= 3 && term[1] == QLatin1String(".") ? 2 : 0;
    if (w >= term.size() || (term[w].startsWith(QLatin1Char('"')) ? term[w].mid(1) : term[w]) != key.toUpper())
        return false;
    const QStringList rest = term.mid(w + 1);
    if (rest == QStringList{QStringLiteral("="), QStringLiteral("?")})
        return true;
    if (rest.size() < 4 || rest[0] != QLatin1String("IN") || rest[1] != QLatin1String("(") || rest.back() != QLatin1String(")"))
        return false;
    const QStringList items = rest.mid(2, rest.size() - 3);
    // Parameters stand at even places and commas at odd ones: ?, ? is three items and passes,
    // while a literal or a subquery in the list does not. The odd count at the end rules out a
    // trailing comma.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i] != (i % 2 == 0 ? QLatin1String("?") : QLatin1String(",")))
            return false;
    return items.size() % 2 == 1;
}

// Whether a delete takes only rows its key names: the delete's WHERE, split at its ANDs, holds
// the key bound, and no OR, BETWEEN or CASE widens or hides what the conditions say.
bool connectionDeletesByKey(const QString &sql, const QString &key)
{
    const QStringList words = connectionWords(sql, true);
    int depth = 0;
    qsizetype where = -1;
    bool deletes = false;
    // Looks for the WHERE of the delete itself. One inside parentheses, such as that of a WITH
    // query standing before the delete, has a depth above 0 and is passed over.
    for (qsizetype w = 0; w < words.size() && where < 0; ++w) {
        depth += words[w] == QLatin1String("(") ? 1 : words[w] == QLatin1String(")") ? -1 : 0;
        if (depth == 0 && words[w] == QLatin1String("DELETE"))
            deletes = true;
        else if (depth == 0 && deletes && words[w] == QLatin1String("WHERE"))
            where = w;
    }
    if (key.isEmpty() || where < 0)
        return false;
    bool bound = false;
    QStringList term;
    // Runs one step past the last word, so that the final condition is also judged when no
    // semicolon or RETURNING follows it.
    for (qsizetype w = where + 1; w <= words.size(); ++w) {
        const bool end = w == words.size() || (depth == 0 && (words[w] == QLatin1String(";") || words[w] == QLatin1String("RETURNING")));
        if (end || (depth == 0 && words[w] == QLatin1String("AND"))) {
            // One condition that binds the key is enough, since the others joined by AND can only
            // narrow the rows. With key Id, "Id = ? AND Ano = 2020" passes on its first term; "Ano
            // = 2020" alone does not.
            bound = bound || connectionBindsKey(connectionUnwrapped(term), key);
            term.clear();
            if (end)
                break;
            continue;
        }
        // An OR at this level could let in rows the key does not name, and the AND belonging to a
        // BETWEEN or CASE would split a condition in the wrong place. Within parentheses these
        // words are harmless to the split: "Id = ? AND (A = 1 OR B = 2)" is accepted on its first
        // term.
        if (depth == 0 && (words[w] == QLatin1String("OR") || words[w] == QLatin1String("BETWEEN") || words[w] == QLatin1String("CASE")))
            return false;
        depth += words[w] == QLatin1String("(") ? 1 : words[w] == QLatin1String(")") ? -1 : 0;
        term << words[w];
    }
    return bound;
}

// Whether a statement may replace rows that exist: REPLACE INTO, or INSERT OR REPLACE INTO. The
// engine's authorizer calls both a plain insert, though the rows they replace are gone without a
// delete.
bool connectionReplaces(const QStringList &words)
{
    // The function REPLACE is followed by a parenthesis, not by INTO, and so does not count.
    for (qsizetype w = 0; w + 1 < words.size(); ++w)
        if (words[w] == QLatin1String("REPLACE") && words[w + 1] == QLatin1String("INTO"))
            return true;
    return false;
}

// Whether a statement (or a statement of a script) declares a table or a field with a conflict
// clause (PRIMARY KEY ON CONFLICT REPLACE, UNIQUE ... ON CONFLICT IGNORE): such a table turns a
// plain insert through the new-record door into a replacement, or drops it unsaid. An upsert's
// ON CONFLICT belongs to an insert, not to a table, and is the doors' to judge.
bool connectionDeclaresConflict(const QStringList &words)
{
    qsizetype start = 0;
    // The step past the end closes a last statement that has no semicolon.
    for (qsizetype w = 0; w <= words.size(); ++w) {
        if (w < words.size() && words[w] != QLatin1String(";"))
            continue;
        const QStringList st = words.mid(start, w - start);
        start = w + 1;
        const auto at = [&](qsizetype i, const char *word) { return i < st.size() && st[i] == QLatin1String(word); };
        // The word TABLE may come third, as in CREATE TEMP TABLE.
        const bool declares = (at(0, "CREATE") && (at(1, "TABLE") || at(2, "TABLE"))) || (at(0, "ALTER") && at(1, "TABLE"));
        if (!declares)
            continue;
        for (qsizetype i = 0; i + 1 < st.size(); ++i)
            if (st[i] == QLatin1String("ON") && st[i + 1] == QLatin1String("CONFLICT"))
                return true;
    }
    return false;
}

} // namespace

// Has the form of SQLite's authorizer callback, which is called for each action while a statement
// is being compiled, before a row changes. It does two separate things: it notes the writes in
// writesSeen when the connection has such a list, and applies the door's rule when doorCheck is
// set.
int authorizeForDoor(void *connection, int action, const char *a1, const char *a2, const char *schema,
                     const char *trigger)
{
    auto *c = static_cast<Connection *>(connection);
    // Changes made by a trigger and entries in the schema tables are left out of the list. SQLite
    // reports an update once for each column set, so an update of two columns adds two entries;
    // inserts and deletes have no column.
    if (c->writesSeen && !trigger && a1 && connectionWrittenSchema(action, a1, schema) && !connectionIsSchemaTable(a1)) {
        if (action == SQLITE_INSERT)
            c->writesSeen->push_back({ColumnWrite::Action::Insert, connectionName(a1), {}});
        else if (action == SQLITE_UPDATE)
            c->writesSeen->push_back({ColumnWrite::Action::Update, connectionName(a1), a2 ? connectionName(a2) : QString()});
        else if (action == SQLITE_DELETE)
            c->writesSeen->push_back({ColumnWrite::Action::Delete, connectionName(a1), {}});
    }
    DoorCheck *check = c->doorCheck;
    // A trigger's actions are the schema's own consequence of the statement, not its text.
    if (!check || trigger || !check->refused.isEmpty())
        return SQLITE_OK;
    // The first refusal is the one kept for the message, and later actions of the same statement
    // are not examined. Denying this one action makes the whole prepare fail, which throughDoor
    // then turns into its own error.
    check->refused = connectionRefusal(c->handle, check->kind, action, a1, schema);
    return check->refused.isEmpty() ? SQLITE_OK : SQLITE_DENY;
}

QString placeOf(const Place &where)
{
    QString file = QString::fromUtf8(where.file_name()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    qsizetype from = -1;
    for (const QLatin1String root : {QLatin1String("src/"), QLatin1String("tests/")}) {
        if (file.startsWith(root))
            from = std::max<qsizetype>(from, 0);
        // The last occurrence counts, so a folder named src higher up in the path does not win.
        // The added 1 skips the slash in front.
        const qsizetype i = file.lastIndexOf(QLatin1Char('/') + root);
        if (i >= 0)
            from = std::max(from, i + 1);
    }
    // Under neither root, the bare file name is left; with no slash at all, -1 + 1 = 0 keeps the
    // whole text.
    if (from < 0)
        from = file.lastIndexOf(QLatin1Char('/')) + 1;
    return file.mid(from) + QLatin1Char(':') + QString::number(where.line());
}

QString doorName(const WriteDoor &door)
{
    return doorName(door.kind(), door.why());
}

// The first three kinds have a fixed name; the others quote the reason given with the door, which
// may be null and then shows as empty.
QString doorName(WriteDoor::Kind kind, const char *reason)
{
    const QString why = QString::fromUtf8(reason ? reason : "");
    switch (kind) {
    case WriteDoor::Kind::SharedSave: return QStringLiteral("The shared save");
    case WriteDoor::Kind::NewRecord: return QStringLiteral("The insert of a new record");
    case WriteDoor::Kind::ConfirmedDelete: return QStringLiteral("The delete of a confirmed row");
    case WriteDoor::Kind::UserBatch: return QStringLiteral("The batch \"%1\"").arg(why);
    case WriteDoor::Kind::Upkeep: return QStringLiteral("The upkeep \"%1\"").arg(why);
    case WriteDoor::Kind::Creator: return QStringLiteral("The creator \"%1\"").arg(why);
    case WriteDoor::Kind::SchemaUpgrade: return QStringLiteral("The schema upgrade \"%1\"").arg(why);
    case WriteDoor::Kind::Scratch: return QStringLiteral("The scratch write \"%1\"").arg(why);
    }
    return {};
}

// Builds the error and leaves the throwing to the caller. All four texts go into one arg call, so
// a %1 inside the SQL, as in LIKE '%1', is not taken for a place to fill.
DbError doorRefusal(WriteDoor::Kind kind, const char *why, const QString &refused, const Place &where, const QString &sql)
{
    return DbError(ErrorCode::Other,
                   QStringLiteral("%1 refuses a statement that %2: %3 [%4]").arg(doorName(kind, why), refused, placeOf(where), sql));
}

quint64 statementsPrepared()
{
    return connectionStatementsPrepared.load(std::memory_order_relaxed);
}

// Prepares without asking a door and without marking the statement as a write. runOwnStatement
// adds the mark itself.
Statement::Statement(Connection &c, const QString &sql) : m_conn(c), m_sql(sql)
{
    c.requireOpen();
    prepare();
}

Statement::Statement(Connection &c, const QString &sql, const WriteDoor &door, const Place &where)
    : m_conn(c), m_sql(sql)
{
    c.requireOpen();
    // Preparing comes first, so a syntax error or a forbidden action is reported as such before
    // the key is looked at. Nothing has been executed yet when the key check below refuses.
    throughDoor(c, door, where, sql, [this] { prepare(); });
    // The confirmed delete names the rows its user confirmed by their key, bound: a delete that
    // binds nothing, binds something else, or has no WHERE, takes whatever the table holds, and is
    // a named replacement.
    if (door.kind() == WriteDoor::Kind::ConfirmedDelete && !connectionDeletesByKey(sql, door.key())) {
        // Releases the prepared statement before the error leaves the constructor.
        m_engine.reset();
        throw DbError(ErrorCode::Other, QStringLiteral("%1 refuses a delete that does not bind the key %2 of the rows its user confirmed: %3 [%4]")
                                            .arg(doorName(door), door.key(), placeOf(where), sql));
    }
    m_engine->markWrites();
}

void Statement::prepare()
{
    // Counted before the engine is asked, so a statement that fails to prepare is included.
    connectionStatementsPrepared.fetch_add(1, std::memory_order_relaxed);
    m_engine = m_conn.engine->prepare(m_conn, m_sql);
}

// Runs prepare under the rules of the door, in this order: a table declared with a conflict clause
// is refused for every kind of door; kinds without a check are then prepared at once; a
// replacement is refused to the new-record door; the rest is left to the authorizer. The place and
// the SQL serve only the messages.
void throughDoor(Connection &c, const WriteDoor &door, const Place &where, const QString &sql,
                 const std::function<void()> &prepare)
{
    // Most statements name no conflict at all, and a new record's seldom a replacement: the words
    // are read only where the text holds the word they look for.
    const bool namesConflict = sql.contains(QLatin1String("conflict"), Qt::CaseInsensitive);
    const bool namesReplace = door.kind() == WriteDoor::Kind::NewRecord && sql.contains(QLatin1String("replace"), Qt::CaseInsensitive);
    const QStringList words = namesConflict || namesReplace ? connectionWords(sql) : QStringList();
    if (namesConflict && connectionDeclaresConflict(words))
        throw DbError(ErrorCode::Other, QStringLiteral("%1 refuses a table declared with a conflict clause: %2 [%3]")
                                            .arg(doorName(door), placeOf(where), sql));
    if (!connectionDoorChecks(door.kind())) {
        prepare();
        return;
    }
    if (namesReplace && connectionReplaces(words))
        throw DbError(ErrorCode::Other, QStringLiteral("%1 refuses a statement that can replace rows that exist: %2 [%3]")
                                            .arg(doorName(door), placeOf(where), sql));
    // The check lives on this stack frame while the connection holds a pointer to it. The pointer
    // must be cleared on both ways out, or the next statement prepared would be judged through a
    // dead object.
    DoorCheck check{door.kind(), {}};
    c.doorCheck = &check;
    try {
        prepare();
    } catch (...) {
        c.doorCheck = nullptr;
        // Nothing refused means the failure is the engine's own, such as a missing table, and it
        // goes on unchanged. Otherwise the door's explanation takes the place of the engine's
        // error.
        if (check.refused.isEmpty())
            throw;
        throw doorRefusal(door.kind(), door.why(), check.refused, where, sql);
    }
    c.doorCheck = nullptr;
}

// No door is asked here, and unlike runOwnStatement this function does not itself call
// schemaChanged.
void runOwnScript(Connection &c, const QString &sql)
{
    c.requireOpen();
    c.engine->runScript(c, sql);
}

// Runs one statement to its end without a door and returns the engine's count of changes.
// fileAttach and fileDetach use it.
int runOwnStatement(Connection &c, const QString &sql, const std::vector<Value> &params)
{
    Statement s(c, sql);
    s.engine().markWrites();
    s.bind(params);
    // Rows that come back are dropped; stepping goes on until none is left, so that the statement
    // finishes.
    while (s.step()) {
    }
    // The layer's own writes are its schema's changes too.
    c.engine->schemaChanged(c);
    return int(c.changes());
}

void Statement::requireReadOnly(const Place &where) const
{
    m_engine->requireReadOnly(where);
}

Statement::~Statement() = default;

int Statement::parameterCount() const
{
    return m_engine->parameterCount();
}

void Statement::bind(const std::vector<Value> &params)
{
    m_engine->bind(params);
}

// True while there is a row to read, false once the statement has finished, as the loop in
// runOwnStatement relies on.
bool Statement::step()
{
    return m_engine->step();
}

int Statement::columnCount() const
{
    return m_engine->columnCount();
}

QString Statement::columnName(int i) const
{
    return m_engine->columnName(i);
}

ColumnKind Statement::columnKind(int i) const
{
    return m_engine->columnKind(i);
}

std::pair<QString, QString> Statement::columnOrigin(int i) const
{
    return m_engine->columnOrigin(i);
}

void Statement::reset()
{
    m_engine->reset();
}

// Reads the value by the kind the engine reports for the column.
Value Statement::column(int i) const
{
    return m_engine->column(i, m_engine->columnKind(i));
}

// Here the caller's kind decides how the value is read, whatever the engine reports; useful for a
// computed column, which has no declared type.
Value Statement::column(int i, ColumnKind kind) const
{
    return m_engine->column(i, kind);
}

} // namespace db

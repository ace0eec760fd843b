#include "platform/db/Connection.h"

#include <atomic>

#include <sqlite3.h>

#include <QRegularExpression>

namespace db {

Connection::~Connection()
{
    close();
}

void Connection::requireOpen() const
{
    if (!handle)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
}

namespace {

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

void throwEngineError(sqlite3 *h, int rc, const QString &sql)
{
    const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int primary = rc & 0xff;
    const QString text = sql.isEmpty() ? msg : msg + QStringLiteral(" [") + sql + QLatin1Char(']');

    switch (primary) {
    case SQLITE_CONSTRAINT: {
        static const QRegularExpression check(QStringLiteral("CHECK constraint failed: (\\S+)"));
        if (const auto m = check.match(msg); m.hasMatch()) {
            const QString name = m.captured(1);
            throw DbError(connectionCheckCode(name), text, name.mid(2));
        }
        static const QRegularExpression field(QStringLiteral("constraint failed: (\\S+)"));
        const QString detail = field.match(msg).captured(1);
        if (msg.startsWith(QLatin1String("NOT NULL")))
            throw DbError(ErrorCode::Required, text, detail);
        if (msg.startsWith(QLatin1String("UNIQUE")) || msg.startsWith(QLatin1String("PRIMARY KEY")))
            throw DbError(ErrorCode::Duplicate, text, detail);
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
    case SQLITE_ERROR:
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
std::atomic<quint64> connectionStatementsPrepared{0};
} // namespace

quint64 statementsPrepared()
{
    return connectionStatementsPrepared.load(std::memory_order_relaxed);
}

Statement::Statement(Connection &c, const QString &sql) : m_conn(c), m_sql(sql)
{
    c.requireOpen();
    connectionStatementsPrepared.fetch_add(1, std::memory_order_relaxed);
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(c.handle, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throwEngineError(c.handle, rc, sql);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(const std::vector<Value> &params)
{
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != int(params.size()))
        throw DbError(ErrorCode::Other,
                      QStringLiteral("The statement takes %1 values, %2 given [%3]")
                          .arg(expected).arg(params.size()).arg(m_sql));
    for (int i = 0; i < int(params.size()); ++i) {
        const Value &v = params[i];
        int rc = SQLITE_OK;
        switch (v.type()) {
        case Value::Type::Null: rc = sqlite3_bind_null(m_stmt, i + 1); break;
        case Value::Type::Long: rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLong()); break;
        case Value::Type::Double: rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble()); break;
        case Value::Type::Boolean: rc = sqlite3_bind_int(m_stmt, i + 1, v.toBool() ? 1 : 0); break;
        case Value::Type::Date:
        case Value::Type::Text: {
            const QByteArray t = v.toText().toUtf8();
            rc = sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throwEngineError(m_conn.handle, rc, m_sql);
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwEngineError(m_conn.handle, rc, m_sql);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

Value Statement::column(int i) const
{
    return column(i, columnKindOf(sqlite3_column_decltype(m_stmt, i)));
}

Value Statement::column(int i, ColumnKind kind) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(m_stmt, i);
        if (kind == ColumnKind::Boolean)
            return Value(v != 0);
        return Value(v);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(m_stmt, i);
        if (kind == ColumnKind::Boolean)
            return Value(v != 0);
        return Value(v);
    }
    case SQLITE_TEXT: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        const QString s = QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i));
        if (kind == ColumnKind::Date) {
            const QDateTime d = Value::dateFromText(s);
            if (d.isValid())
                return Value(d);
        }
        return Value(s);
    }
    default: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, i));
        return Value(QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i)));
    }
    }
}

} // namespace db

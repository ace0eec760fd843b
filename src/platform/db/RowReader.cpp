#include "platform/db/RowReader.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct RowReader::Estado
{
    Estado(Connection &c, const QString &sql) : statement(c, sql) {}
    Statement statement;
    std::vector<QString> names;
    std::vector<ColumnKind> kinds;
    // The last stamp toDateTime read in each column: its stored text and what it stands for.
    std::vector<std::pair<std::string, QDateTime>> ultimaData;
};

RowReader::RowReader(const Database &db, const QString &sql, const Params &params) : m_conn(db.connection())
{
    if (!m_conn)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    m_estado = std::make_unique<Estado>(*m_conn, sql);
    m_estado->statement.bind(params);
    sqlite3_stmt *st = m_estado->statement.get();
    const int n = sqlite3_column_count(st);
    m_estado->names.reserve(std::size_t(n));
    m_estado->kinds.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        m_estado->names.push_back(QString::fromUtf8(sqlite3_column_name(st, i)));
        m_estado->kinds.push_back(columnKindOf(sqlite3_column_decltype(st, i)));
    }
}

RowReader::~RowReader() = default;

bool RowReader::next()
{
    return m_estado->statement.step();
}

int RowReader::columnCount() const
{
    return int(m_estado->names.size());
}

int RowReader::column(const QString &name) const
{
    for (std::size_t i = 0; i < m_estado->names.size(); ++i)
        if (m_estado->names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool RowReader::isNull(int i) const
{
    return i < 0 || sqlite3_column_type(m_estado->statement.get(), i) == SQLITE_NULL;
}

// Numbers stored as numbers are read directly; anything else (texts, dates, booleans) goes
// through the value it stands for, so that a reader and a recordset never disagree.
qint64 RowReader::toLong(int i) const
{
    if (i < 0)
        return 0;
    sqlite3_stmt *st = m_estado->statement.get();
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, i);
        return m_estado->kinds[std::size_t(i)] == ColumnKind::Boolean ? (v != 0 ? 1 : 0) : v;
    }
    default: return value(i).toLong();
    }
}

double RowReader::toDouble(int i) const
{
    if (i < 0)
        return 0;
    sqlite3_stmt *st = m_estado->statement.get();
    const bool booleano = m_estado->kinds[std::size_t(i)] == ColumnKind::Boolean;
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: return booleano ? (sqlite3_column_int64(st, i) != 0 ? 1 : 0) : double(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return booleano ? (sqlite3_column_double(st, i) != 0 ? 1 : 0) : sqlite3_column_double(st, i);
    default: return value(i).toDouble();
    }
}

bool RowReader::toBool(int i) const
{
    if (i < 0)
        return false;
    sqlite3_stmt *st = m_estado->statement.get();
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return sqlite3_column_int64(st, i) != 0;
    case SQLITE_FLOAT: return sqlite3_column_double(st, i) != 0;
    default: return value(i).toBool();
    }
}

namespace {

// One-letter texts (the blank of an unused field, a flag, a digit) fill long lists: each is
// handed out as a shared copy instead of being made again for every row.
const QString &rowReaderLetra(unsigned char c)
{
    static const std::array<QString, 128> letras = [] {
        std::array<QString, 128> l;
        for (std::size_t i = 0; i < l.size(); ++i)
            l[i] = QString(QChar(char16_t(i)));
        return l;
    }();
    return letras[c];
}

} // namespace

QString RowReader::toText(int i) const
{
    if (i < 0)
        return {};
    sqlite3_stmt *st = m_estado->statement.get();
    if (sqlite3_column_type(st, i) == SQLITE_TEXT && m_estado->kinds[std::size_t(i)] == ColumnKind::Plain) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        if (n == 1 && static_cast<unsigned char>(p[0]) < 0x80)
            return rowReaderLetra(static_cast<unsigned char>(p[0]));
        return QString::fromUtf8(p, n);
    }
    return value(i).toText();
}

QDate RowReader::toDay(int i) const
{
    if (i < 0)
        return {};
    sqlite3_stmt *st = m_estado->statement.get();
    if (sqlite3_column_type(st, i) == SQLITE_TEXT && sqlite3_column_bytes(st, i) >= 10) {
        // The stored form starts "yyyy-MM-dd".
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        const auto digitos = [p](int de, int n) {
            int v = 0;
            for (int k = de; k < de + n; ++k) {
                if (p[k] < '0' || p[k] > '9')
                    return -1;
                v = v * 10 + (p[k] - '0');
            }
            return v;
        };
        const int ano = digitos(0, 4), mes = digitos(5, 2), dia = digitos(8, 2);
        if (p[4] == '-' && p[7] == '-' && ano >= 0 && mes >= 0 && dia >= 0 && (sqlite3_column_bytes(st, i) == 10 || p[10] == ' ' || p[10] == 'T'))
            return QDate(ano, mes, dia);
    }
    return value(i).toDate().date();
}

QDateTime RowReader::toDateTime(int i) const
{
    if (i < 0)
        return {};
    sqlite3_stmt *st = m_estado->statement.get();
    if (sqlite3_column_type(st, i) != SQLITE_TEXT)
        return value(i).toDate();
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    const std::string_view texto(p, std::size_t(sqlite3_column_bytes(st, i)));
    auto &ultimas = m_estado->ultimaData;
    if (ultimas.empty())
        ultimas.resize(m_estado->names.size());
    auto &[anterior, data] = ultimas[std::size_t(i)];
    if (texto != anterior || anterior.empty()) {
        data = value(i).toDate();
        anterior.assign(texto);
    }
    return data;
}

Value RowReader::value(int i) const
{
    if (i < 0)
        return {};
    return m_estado->statement.column(i, m_estado->kinds[std::size_t(i)]);
}

} // namespace db

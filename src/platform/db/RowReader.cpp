#include "platform/db/RowReader.h"

#include "platform/db/Connection.h"
#include "platform/db/server/ServerEngine.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace db {

namespace {

// The cell of the current row, read through once: each of the engine's column calls would check
// the statement and the row again. Valid until the row moves, on the connection's own thread.
sqlite3_value *rowReaderCelula(sqlite3_stmt *st, int i)
{
    return sqlite3_column_value(st, i);
}

} // namespace

struct RowReader::Estado
{
    Estado(Connection &c, const QString &sql) : statement(c, sql) {}
    Statement statement;
    std::vector<QString> names;
    std::vector<ColumnKind> kinds;
    // The last stamp toDateTime read in each column: its stored text and what it stands for.
    std::vector<std::pair<std::string, QDateTime>> ultimaData;
    // The same for toStoredDateTime: documents typed on one day share their stamp, row after row.
    std::vector<std::pair<std::string, QDateTime>> ultimaGuardada;
    // The last text toText gave of each column, with the stored value it was made from: a list
    // repeats its site, its type, its party row after row, and each run is made once and shared.
    struct UltimoTexto
    {
        int tipo = SQLITE_NULL;
        std::vector<char> texto; // the stored bytes it was made from
        qint64 numero = 0;
        QString lido;
    };
    std::vector<UltimoTexto> ultimoTexto;
    // A server's rows come as texts: each column is read through the value it stands for.
    bool servidor = false;
};

RowReader::RowReader(const Database &db, const QString &sql, const Params &params, Place where)
    : m_conn(connectionOf(db))
{
    if (!m_conn)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    m_estado = std::make_unique<Estado>(*m_conn, sql);
    m_estado->statement.requireReadOnly(where);
    m_estado->statement.bind(params);
    const int n = m_estado->statement.columnCount();
    m_estado->names.reserve(std::size_t(n));
    m_estado->kinds.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        m_estado->names.push_back(m_estado->statement.columnName(i));
        m_estado->kinds.push_back(m_estado->statement.columnKind(i));
    }
    m_estado->servidor = m_estado->statement.server() != nullptr;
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
    if (i >= 0 && m_estado->servidor)
        return value(i).isNull();
    return i < 0 || sqlite3_value_type(rowReaderCelula(m_estado->statement.get(), i)) == SQLITE_NULL;
}

// Numbers stored as numbers are read directly; anything else (texts, dates, booleans) goes
// through the value it stands for, so that a reader and a recordset never disagree.
qint64 RowReader::toLong(int i) const
{
    if (i < 0)
        return 0;
    if (m_estado->servidor)
        return value(i).toLong();
    sqlite3_value *celula = rowReaderCelula(m_estado->statement.get(), i);
    switch (sqlite3_value_type(celula)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(celula);
        return m_estado->kinds[std::size_t(i)] == ColumnKind::Boolean ? (v != 0 ? 1 : 0) : v;
    }
    default: return value(i).toLong();
    }
}

double RowReader::toDouble(int i) const
{
    if (i < 0)
        return 0;
    if (m_estado->servidor)
        return value(i).toDouble();
    sqlite3_value *celula = rowReaderCelula(m_estado->statement.get(), i);
    const bool booleano = m_estado->kinds[std::size_t(i)] == ColumnKind::Boolean;
    switch (sqlite3_value_type(celula)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: return booleano ? (sqlite3_value_int64(celula) != 0 ? 1 : 0) : double(sqlite3_value_int64(celula));
    case SQLITE_FLOAT: return booleano ? (sqlite3_value_double(celula) != 0 ? 1 : 0) : sqlite3_value_double(celula);
    default: return value(i).toDouble();
    }
}

bool RowReader::toBool(int i) const
{
    if (i < 0)
        return false;
    if (m_estado->servidor)
        return value(i).toBool();
    sqlite3_value *celula = rowReaderCelula(m_estado->statement.get(), i);
    switch (sqlite3_value_type(celula)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return sqlite3_value_int64(celula) != 0;
    case SQLITE_FLOAT: return sqlite3_value_double(celula) != 0;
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
    if (m_estado->servidor)
        return value(i).toText();
    sqlite3_value *celula = rowReaderCelula(m_estado->statement.get(), i);
    const int tipo = sqlite3_value_type(celula);
    if (tipo == SQLITE_NULL || tipo == SQLITE_BLOB)
        return value(i).toText();
    auto &ultimos = m_estado->ultimoTexto;
    if (ultimos.empty())
        ultimos.resize(m_estado->names.size());
    Estado::UltimoTexto &u = ultimos[std::size_t(i)];
    if (tipo == SQLITE_TEXT) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(celula));
        const std::size_t n = std::size_t(sqlite3_value_bytes(celula));
        if (u.tipo == tipo && u.texto.size() == n && (n == 0 || std::memcmp(u.texto.data(), p, n) == 0))
            return u.lido;
        if (m_estado->kinds[std::size_t(i)] != ColumnKind::Plain)
            u.lido = value(i).toText();
        else if (n == 1 && static_cast<unsigned char>(p[0]) < 0x80)
            u.lido = rowReaderLetra(static_cast<unsigned char>(p[0]));
        else
            u.lido = QString::fromUtf8(p, qsizetype(n));
        u.texto.assign(p, p + n);
    } else {
        // A number keeps its bits: 0.0 and -0.0 are two texts.
        qint64 numero = 0;
        if (tipo == SQLITE_INTEGER) {
            numero = sqlite3_value_int64(celula);
        } else {
            const double d = sqlite3_value_double(celula);
            std::memcpy(&numero, &d, sizeof numero);
        }
        if (u.tipo == tipo && u.numero == numero)
            return u.lido;
        u.lido = value(i).toText();
        u.numero = numero;
    }
    u.tipo = tipo;
    return u.lido;
}

namespace {

// The stored forms "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" of a cell's text read digit by digit,
// with no date and time made and no look at the time zone; false for any other text.
bool rowReaderFormaGuardada(sqlite3_value *celula, QDate &dia, QTime &hora)
{
    if (sqlite3_value_type(celula) != SQLITE_TEXT)
        return false;
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(celula));
    const int n = sqlite3_value_bytes(celula);
    const auto digitos = [p](int de, int conta) {
        int v = 0;
        for (int k = de; k < de + conta; ++k) {
            if (p[k] < '0' || p[k] > '9')
                return -1;
            v = v * 10 + (p[k] - '0');
        }
        return v;
    };
    if ((n != 10 && n != 19) || p[4] != '-' || p[7] != '-')
        return false;
    const int ano = digitos(0, 4), mes = digitos(5, 2), d = digitos(8, 2);
    if (ano < 0 || mes < 0 || d < 0)
        return false;
    QTime t(0, 0);
    if (n == 19) {
        const int h = digitos(11, 2), m = digitos(14, 2), s = digitos(17, 2);
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':' || h < 0 || h >= 24 || m < 0 || m >= 60 || s < 0 || s >= 60)
            return false;
        t = QTime(h, m, s);
    }
    const QDate lido(ano, mes, d);
    if (!lido.isValid())
        return false;
    dia = lido;
    hora = t;
    return true;
}

} // namespace

QDate RowReader::toDay(int i) const
{
    if (i < 0)
        return {};
    if (m_estado->servidor)
        return value(i).toDate().date();
    QDate dia;
    QTime hora;
    if (rowReaderFormaGuardada(rowReaderCelula(m_estado->statement.get(), i), dia, hora))
        return dia;
    return value(i).toDate().date();
}

namespace {

// A stamp as the day and time it holds, in no zone (RowReader::toStoredDateTime).
QDateTime rowReaderDataGuardada(sqlite3_value *celula, const RowReader &r, int i)
{
    QDate dia;
    QTime hora;
    if (!rowReaderFormaGuardada(celula, dia, hora)) {
        // Another form (a Date value, an ISO text): the day and time it reads as, in no zone.
        const QDateTime lida = r.value(i).toDate();
        if (!lida.isValid())
            return {};
        dia = lida.date();
        hora = lida.time();
    }
    return QDateTime(dia, hora, Qt::UTC);
}

} // namespace

QDateTime RowReader::toStoredDateTime(int i) const
{
    if (i < 0)
        return {};
    if (m_estado->servidor) {
        const QDateTime lida = value(i).toDate();
        return lida.isValid() ? QDateTime(lida.date(), lida.time(), Qt::UTC) : QDateTime();
    }
    sqlite3_value *celula = rowReaderCelula(m_estado->statement.get(), i);
    if (sqlite3_value_type(celula) != SQLITE_TEXT)
        return rowReaderDataGuardada(celula, *this, i);
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(celula));
    const std::string_view texto(p, std::size_t(sqlite3_value_bytes(celula)));
    auto &ultimas = m_estado->ultimaGuardada;
    if (ultimas.empty())
        ultimas.resize(m_estado->names.size());
    auto &[anterior, data] = ultimas[std::size_t(i)];
    if (texto.empty() || texto != anterior) {
        data = rowReaderDataGuardada(celula, *this, i);
        anterior.assign(texto);
    }
    return data;
}

QDateTime RowReader::toDateTime(int i) const
{
    if (i < 0)
        return {};
    if (m_estado->servidor)
        return value(i).toDate();
    sqlite3_value *celula = rowReaderCelula(m_estado->statement.get(), i);
    if (sqlite3_value_type(celula) != SQLITE_TEXT)
        return value(i).toDate();
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(celula));
    const std::string_view texto(p, std::size_t(sqlite3_value_bytes(celula)));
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

std::optional<std::string_view> RowReader::storedText(int i) const
{
    if (i < 0)
        return std::nullopt;
    if (m_estado->servidor)
        return serverStoredText(*m_estado->statement.server(), i);
    sqlite3_value *celula = rowReaderCelula(m_estado->statement.get(), i);
    if (sqlite3_value_type(celula) != SQLITE_TEXT)
        return std::nullopt;
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(celula));
    return std::string_view(p, std::size_t(sqlite3_value_bytes(celula)));
}

Value RowReader::value(int i) const
{
    if (i < 0)
        return {};
    return m_estado->statement.column(i, m_estado->kinds[std::size_t(i)]);
}

} // namespace db

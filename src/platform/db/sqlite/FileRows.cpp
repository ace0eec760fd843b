// A file's rows read cell by cell as RowReader reads them: numbers stored as numbers read
// directly from the engine's cell, a run of equal texts or stamps made once; anything else goes
// through the value it stands for, so that a reader and a recordset never disagree.

#include "platform/db/sqlite/FileEngine.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace db {

namespace {

// The stored forms of a cell's text, read as every engine's are.
bool fileRowsFormaGuardada(sqlite3_value *celula, QDate &dia, QTime &hora)
{
    if (sqlite3_value_type(celula) != SQLITE_TEXT)
        return false;
    return storedDateForm({reinterpret_cast<const char *>(sqlite3_value_text(celula)), std::size_t(sqlite3_value_bytes(celula))}, dia,
                          hora);
}

class FileCells final : public RowCells
{
public:
    FileCells(FileStatement &s, const std::vector<ColumnKind> &kinds) : m_statement(s), m_stmt(s.get()), m_kinds(kinds) {}

    bool isNull(int i) override { return sqlite3_value_type(celula(i)) == SQLITE_NULL; }

    qint64 toLong(int i) override
    {
        sqlite3_value *c = celula(i);
        switch (sqlite3_value_type(c)) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_value_int64(c);
            return m_kinds[std::size_t(i)] == ColumnKind::Boolean ? (v != 0 ? 1 : 0) : v;
        }
        default: return value(i).toLong();
        }
    }

    double toDouble(int i) override
    {
        sqlite3_value *c = celula(i);
        const bool booleano = m_kinds[std::size_t(i)] == ColumnKind::Boolean;
        switch (sqlite3_value_type(c)) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: return booleano ? (sqlite3_value_int64(c) != 0 ? 1 : 0) : double(sqlite3_value_int64(c));
        case SQLITE_FLOAT: return booleano ? (sqlite3_value_double(c) != 0 ? 1 : 0) : sqlite3_value_double(c);
        default: return value(i).toDouble();
        }
    }

    bool toBool(int i) override
    {
        sqlite3_value *c = celula(i);
        switch (sqlite3_value_type(c)) {
        case SQLITE_NULL: return false;
        case SQLITE_INTEGER: return sqlite3_value_int64(c) != 0;
        case SQLITE_FLOAT: return sqlite3_value_double(c) != 0;
        default: return value(i).toBool();
        }
    }

    QString toText(int i) override;
    void appendText(int i, QString &to) override
    {
        sqlite3_value *c = celula(i);
        const int tipo = sqlite3_value_type(c);
        // A Null is no text, whatever the column: a long list's empty cells make no value each.
        if (tipo == SQLITE_NULL)
            return;
        if (tipo == SQLITE_TEXT && m_kinds[std::size_t(i)] == ColumnKind::Plain)
            appendStoredText(texto(c), to);
        else
            to += toText(i);
    }
    QDate toDay(int i) override
    {
        QDate dia;
        QTime hora;
        if (fileRowsFormaGuardada(celula(i), dia, hora))
            return dia;
        return value(i).toDate().date();
    }
    QDateTime toDateTime(int i) override;
    QDateTime toStoredDateTime(int i) override;

    std::optional<std::string_view> storedText(int i) override
    {
        sqlite3_value *c = celula(i);
        if (sqlite3_value_type(c) != SQLITE_TEXT)
            return std::nullopt;
        return texto(c);
    }

private:
    // The cell of the current row, read through once: each of the engine's column calls would
    // check the statement and the row again. Valid until the row moves.
    sqlite3_value *celula(int i) const { return sqlite3_column_value(m_stmt, i); }
    static std::string_view texto(sqlite3_value *c)
    {
        return {reinterpret_cast<const char *>(sqlite3_value_text(c)), std::size_t(sqlite3_value_bytes(c))};
    }
    Value value(int i) const { return m_statement.column(i, m_kinds[std::size_t(i)]); }
    // A stamp as the day and time it holds, in no zone.
    QDateTime dataGuardada(sqlite3_value *c, int i) const
    {
        QDate dia;
        QTime hora;
        if (!fileRowsFormaGuardada(c, dia, hora)) {
            // Another form (a Date value, an ISO text): the day and time it reads as, in no zone.
            const QDateTime lida = value(i).toDate();
            if (!lida.isValid())
                return {};
            dia = lida.date();
            hora = lida.time();
        }
        return QDateTime(dia, hora, Qt::UTC);
    }

    FileStatement &m_statement;
    sqlite3_stmt *m_stmt;
    std::vector<ColumnKind> m_kinds;
    // The last stamp toDateTime read in each column: its stored text and what it stands for.
    std::vector<std::pair<std::string, QDateTime>> m_ultimaData;
    // The same for toStoredDateTime: documents typed on one day share their stamp, row after row.
    std::vector<std::pair<std::string, QDateTime>> m_ultimaGuardada;
    // The last text toText gave of each column, with the stored value it was made from: a list
    // repeats its site, its type, its party row after row, and each run is made once and shared.
    struct UltimoTexto
    {
        int tipo = SQLITE_NULL;
        std::vector<char> texto; // the stored bytes it was made from
        qint64 numero = 0;
        QString lido;
    };
    std::vector<UltimoTexto> m_ultimoTexto;
};

QString FileCells::toText(int i)
{
    sqlite3_value *c = celula(i);
    const int tipo = sqlite3_value_type(c);
    if (tipo == SQLITE_NULL)
        return {};
    if (tipo == SQLITE_BLOB)
        return value(i).toText();
    if (m_ultimoTexto.empty())
        m_ultimoTexto.resize(m_kinds.size());
    UltimoTexto &u = m_ultimoTexto[std::size_t(i)];
    if (tipo == SQLITE_TEXT) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(c));
        const std::size_t n = std::size_t(sqlite3_value_bytes(c));
        if (u.tipo == tipo && u.texto.size() == n && (n == 0 || std::memcmp(u.texto.data(), p, n) == 0))
            return u.lido;
        if (m_kinds[std::size_t(i)] != ColumnKind::Plain)
            u.lido = value(i).toText();
        else if (n == 1 && static_cast<unsigned char>(p[0]) < 0x80)
            u.lido = sharedLetter(static_cast<unsigned char>(p[0]));
        else
            u.lido = QString::fromUtf8(p, qsizetype(n));
        u.texto.assign(p, p + n);
    } else {
        // A number keeps its bits: 0.0 and -0.0 are two texts.
        qint64 numero = 0;
        if (tipo == SQLITE_INTEGER) {
            numero = sqlite3_value_int64(c);
        } else {
            const double d = sqlite3_value_double(c);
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

QDateTime FileCells::toStoredDateTime(int i)
{
    sqlite3_value *c = celula(i);
    if (sqlite3_value_type(c) != SQLITE_TEXT)
        return dataGuardada(c, i);
    const std::string_view t = texto(c);
    if (m_ultimaGuardada.empty())
        m_ultimaGuardada.resize(m_kinds.size());
    auto &[anterior, data] = m_ultimaGuardada[std::size_t(i)];
    if (t.empty() || t != anterior) {
        data = dataGuardada(c, i);
        anterior.assign(t);
    }
    return data;
}

QDateTime FileCells::toDateTime(int i)
{
    sqlite3_value *c = celula(i);
    if (sqlite3_value_type(c) != SQLITE_TEXT)
        return value(i).toDate();
    const std::string_view t = texto(c);
    if (m_ultimaData.empty())
        m_ultimaData.resize(m_kinds.size());
    auto &[anterior, data] = m_ultimaData[std::size_t(i)];
    if (t != anterior || anterior.empty()) {
        data = value(i).toDate();
        anterior.assign(t);
    }
    return data;
}

} // namespace

std::unique_ptr<RowCells> fileRowCells(FileStatement &s, const std::vector<ColumnKind> &kinds)
{
    return std::make_unique<FileCells>(s, kinds);
}

} // namespace db

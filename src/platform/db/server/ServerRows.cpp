// A server's rows read cell by cell as RowReader reads them. The server sends a cell as text, or in
// its type's binary form (ServerBinary.cpp): numbers are read straight from its bytes, each column
// read as its type says, decided once for the statement; a run of equal texts or stamps is made
// once; anything else goes through the value it stands for, so that a reader and a recordset never
// disagree.

#include "platform/db/server/ServerEngine.h"

#include "platform/db/Engine.h"

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

namespace db {

namespace {

bool verdade(std::string_view t)
{
    return !t.empty() && t[0] == 't';
}

class ServerCells final : public RowCells
{
public:
    ServerCells(const ServerStatement &s, const std::vector<ColumnKind> &kinds) : m_s(s), m_kinds(kinds)
    {
        // Described by now: its columns were asked first.
        m_cells.reserve(std::size_t(serverColumnCount(s)));
        for (const unsigned type : s.prepared->types)
            m_cells.push_back(serverCellOf(type));
        m_ultimos.resize(m_cells.size());
    }

    bool isNull(int i) override { return !serverCellBytes(m_s, i); }

    qint64 toLong(int i) override { return numero<qint64>(i, &Value::toLong); }
    double toDouble(int i) override { return numero<double>(i, &Value::toDouble); }
    bool toBool(int i) override { return numero<bool>(i, &Value::toBool); }

    QString toText(int i) override;

    void appendText(int i, QString &to) override
    {
        if (m_cells[std::size_t(i)] != ServerCell::Text || m_kinds[std::size_t(i)] != ColumnKind::Plain) {
            to += toText(i);
            return;
        }
        if (const std::optional<std::string_view> t = serverCellText(m_s, i))
            appendStoredText(*t, to);
    }

    QDate toDay(int i) override
    {
        QDate dia;
        QTime hora;
        if (m_s.binary) {
            const std::optional<std::string_view> b = serverCellBytes(m_s, i);
            if (!b)
                return {};
            // A list's rows share their days: a run of equal ones is read once.
            Ultimo &u = m_ultimos[std::size_t(i)];
            if (u.temDia && u.dia == *b)
                return u.diaLido;
            if (serverBinaryStoredForm(tipo(i), *b, dia, hora)) {
                u.dia.assign(*b);
                u.diaLido = dia;
                u.temDia = true;
                return dia;
            }
        }
        const std::optional<std::string_view> t = serverCellText(m_s, i);
        if (!t)
            return {};
        if (formaGuardada(i, *t, dia, hora))
            return dia;
        return value(i, *t).toDate().date();
    }

    // A day or stamp read once for a run of equal cells, told by their bytes as they came.
    QDateTime toDateTime(int i) override
    {
        const std::optional<std::string_view> b = serverCellBytes(m_s, i);
        if (!b)
            return {};
        Ultimo &u = m_ultimos[std::size_t(i)];
        if (!u.temData || u.data != *b || u.dataBinaria != m_s.binary) {
            u.dataLida = value(i, *serverCellText(m_s, i)).toDate();
            u.data.assign(*b);
            u.dataBinaria = m_s.binary;
            u.temData = true;
        }
        return u.dataLida;
    }

    QDateTime toStoredDateTime(int i) override
    {
        const std::optional<std::string_view> b = serverCellBytes(m_s, i);
        if (!b)
            return {};
        Ultimo &u = m_ultimos[std::size_t(i)];
        if (!u.temGuardada || u.guardada != *b || u.guardadaBinaria != m_s.binary) {
            QDate dia;
            QTime hora;
            u.guardadaLida = m_s.binary && serverBinaryStoredForm(tipo(i), *b, dia, hora)
                                 ? QDateTime(dia, hora, Qt::UTC)
                                 : dataGuardada(i, *serverCellText(m_s, i));
            u.guardada.assign(*b);
            u.guardadaBinaria = m_s.binary;
            u.temGuardada = true;
        }
        return u.guardadaLida;
    }

    std::optional<std::string_view> storedText(int i) override
    {
        if (m_cells[std::size_t(i)] != ServerCell::Text)
            return std::nullopt;
        return serverCellText(m_s, i);
    }

    Value value(int i) override { return serverColumn(m_s, i, m_kinds[std::size_t(i)]); }

private:
    template <typename T>
    static T comoNumero(qint64 v)
    {
        if constexpr (std::is_same_v<T, bool>)
            return v != 0;
        else
            return T(v);
    }

    template <typename T>
    static T comoNumero(double v)
    {
        if constexpr (std::is_same_v<T, bool>)
            return v != 0;
        else if constexpr (std::is_same_v<T, qint64>)
            return qint64(std::llround(v));
        else
            return v;
    }

    // A cell as a number of its column's type: a boolean column's any number is 0 or 1, and a text
    // none of the server's own forms covers reads as the value it stands for reads.
    template <typename T>
    T numero(int i, T (Value::*geral)() const)
    {
        const bool booleano = m_kinds[std::size_t(i)] == ColumnKind::Boolean;
        if (m_s.binary) {
            const std::optional<std::string_view> b = serverCellBytes(m_s, i);
            if (!b)
                return T{};
            const unsigned type = tipo(i);
            if (m_cells[std::size_t(i)] == ServerCell::Boolean)
                return comoNumero<T>(qint64(!b->empty() && (*b)[0] != 0 ? 1 : 0));
            if (const std::optional<qint64> v = serverBinaryInteger(type, *b))
                return comoNumero<T>(booleano ? qint64(*v != 0) : *v);
            if (const std::optional<double> v = serverBinaryReal(type, *b))
                return booleano ? comoNumero<T>(qint64(*v != 0)) : comoNumero<T>(*v);
        }
        const std::optional<std::string_view> t = serverCellText(m_s, i);
        if (!t)
            return T{};
        switch (m_cells[std::size_t(i)]) {
        case ServerCell::Boolean: return comoNumero<T>(qint64(verdade(*t) ? 1 : 0));
        case ServerCell::Integer:
            if (const std::optional<qint64> v = serverInteger(*t))
                return comoNumero<T>(booleano ? qint64(*v != 0) : *v);
            break;
        case ServerCell::Real:
            if (const std::optional<double> v = serverReal(*t))
                return booleano ? comoNumero<T>(qint64(*v != 0)) : comoNumero<T>(*v);
            break;
        default: break;
        }
        return (value(i, *t).*geral)();
    }

    // What each column last gave of each reading, with the text it was read from: a list repeats
    // its site, its type, its party, its day row after row, and each run is read once.
    struct Ultimo
    {
        bool temTexto = false;
        std::string texto;
        QString textoLido;
        bool temDia = false; // dia holds a day's binary form, read in its stored form
        std::string dia;
        QDate diaLido;
        bool temData = false;
        bool dataBinaria = false; // data holds the cell's binary form, not its text
        std::string data;
        QDateTime dataLida;
        bool temGuardada = false;
        bool guardadaBinaria = false;
        std::string guardada;
        QDateTime guardadaLida;
    };

    // The server's type of column i, whose binary form a cell that came so is in.
    unsigned tipo(int i) const { return m_s.prepared->types[std::size_t(i)]; }

    Value value(int i, std::string_view t) const { return serverCellValue(m_cells[std::size_t(i)], t, m_kinds[std::size_t(i)]); }

    // The stored form of a date's text. A stamp column's text is read as its first 19 letters,
    // which leave out a fraction of a second and a zone; a text column's is read whole.
    bool formaGuardada(int i, std::string_view t, QDate &dia, QTime &hora) const
    {
        switch (m_cells[std::size_t(i)]) {
        case ServerCell::Date: return storedDateForm(t.size() > 19 ? t.substr(0, 19) : t, dia, hora);
        case ServerCell::Text: return storedDateForm(t, dia, hora);
        default: return false;
        }
    }

    // A stamp as the day and time it holds, in no zone.
    QDateTime dataGuardada(int i, std::string_view t) const
    {
        QDate dia;
        QTime hora;
        if (!formaGuardada(i, t, dia, hora)) {
            // Another form: the day and time it reads as, in no zone.
            const QDateTime lida = value(i, t).toDate();
            if (!lida.isValid())
                return {};
            dia = lida.date();
            hora = lida.time();
        }
        return QDateTime(dia, hora, Qt::UTC);
    }

    const ServerStatement &m_s;
    std::vector<ColumnKind> m_kinds;
    std::vector<ServerCell> m_cells;
    std::vector<Ultimo> m_ultimos;
};

QString ServerCells::toText(int i)
{
    if (m_s.binary && m_cells[std::size_t(i)] == ServerCell::Integer && m_kinds[std::size_t(i)] == ColumnKind::Plain) {
        const std::optional<std::string_view> b = serverCellBytes(m_s, i);
        if (!b)
            return {};
        if (const std::optional<qint64> v = serverBinaryInteger(tipo(i), *b))
            return QString::number(*v);
    }
    const std::optional<std::string_view> t = serverCellText(m_s, i);
    if (!t)
        return {};
    Ultimo &u = m_ultimos[std::size_t(i)];
    if (u.temTexto && u.texto == *t)
        return u.textoLido;
    const ColumnKind kind = m_kinds[std::size_t(i)];
    switch (m_cells[std::size_t(i)]) {
    case ServerCell::Text:
        if (kind != ColumnKind::Plain)
            u.textoLido = value(i, *t).toText();
        else if (t->size() == 1 && static_cast<unsigned char>((*t)[0]) < 0x80)
            u.textoLido = sharedLetter(static_cast<unsigned char>((*t)[0]));
        else
            u.textoLido = QString::fromUtf8(t->data(), qsizetype(t->size()));
        break;
    case ServerCell::Integer: {
        const std::optional<qint64> v = serverInteger(*t);
        u.textoLido = v && kind == ColumnKind::Plain ? QString::number(*v) : value(i, *t).toText();
        break;
    }
    default: u.textoLido = value(i, *t).toText(); break;
    }
    u.texto.assign(*t);
    u.temTexto = true;
    return u.textoLido;
}

} // namespace

std::unique_ptr<RowCells> serverRowCells(const ServerStatement &s, const std::vector<ColumnKind> &kinds)
{
    return std::make_unique<ServerCells>(s, kinds);
}

} // namespace db

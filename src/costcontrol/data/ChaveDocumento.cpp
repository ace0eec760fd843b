#include "costcontrol/data/ChaveDocumento.h"

#include "platform/db/RowReader.h"

#include <optional>
#include <string_view>

size_t qHash(const ChaveDocumento &c, size_t semente)
{
    return qHashMulti(semente, c.numero, c.parte, c.tipo, c.ano);
}

int AnoDocumento(const QDate &dia)
{
    if (!dia.isValid())
        return 0;
    // Hundreds of thousands of documents ask their year in a load: it is counted from the day
    // number (the Gregorian calendar's days since 1 March of year 0 start at Julian day 1721120),
    // where the calendar's own reading works out the month and day as well. Days before year 1,
    // which have no year 0 in QDate, are left to it.
    const qint64 desdeMarco = dia.toJulianDay() - 1721120;
    if (desdeMarco < 306)
        return dia.year();
    const qint64 era = desdeMarco / 146097;
    const qint64 diaDaEra = desdeMarco - era * 146097;
    const qint64 anoDaEra = (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const qint64 diaDoAno = diaDaEra - (365 * anoDaEra + anoDaEra / 4 - anoDaEra / 100);
    const qint64 mesDeMarco = (5 * diaDoAno + 2) / 153; // 0 is March, 10 and 11 January and February
    return int(era * 400 + anoDaEra + (mesDeMarco >= 10 ? 1 : 0));
}

int TiposDocumento::numero(const QString &tipo)
{
    if (m_ultimoNumero >= 0 && tipo == m_ultimo)
        return m_ultimoNumero;
    auto it = m_lidos.find(tipo);
    if (it == m_lidos.end()) {
        QString dobrado = m_caso == Qt::CaseInsensitive ? tipo.toCaseFolded() : tipo;
        if (m_caso == Qt::CaseSensitive) {
            qsizetype fim = dobrado.size();
            while (fim > 0 && dobrado.at(fim - 1).isSpace())
                --fim;
            dobrado.truncate(fim);
        }
        auto d = m_dobrados.find(dobrado);
        if (d == m_dobrados.end())
            d = m_dobrados.emplace(dobrado, int(m_dobrados.size())).first;
        it = m_lidos.emplace(tipo, d->second).first;
    }
    m_ultimo = tipo;
    m_ultimoNumero = it->second;
    return m_ultimoNumero;
}

QDate DiasLidos::operator()(const db::RowReader &r, int coluna, int texto)
{
    const std::optional<std::string_view> guardado = r.storedText(texto);
    // The column's own text is its value. A number's text beside it (a day stored as one) may stand
    // for several: only a stamp's is kept.
    if (!guardado || (texto != coluna && (guardado->size() < 10 || (*guardado)[4] != '-')))
        return r.toDay(coluna);
    if (!m_ultimo.empty() && *guardado == m_ultimo)
        return m_ultimoDia;
    const auto lido = m_lidos.constFind(QByteArray::fromRawData(guardado->data(), qsizetype(guardado->size())));
    QDate dia;
    if (lido != m_lidos.cend()) {
        dia = lido.value();
    } else {
        dia = r.toDay(coluna);
        m_lidos.insert(QByteArray(guardado->data(), qsizetype(guardado->size())), dia);
    }
    m_ultimo.assign(*guardado);
    m_ultimoDia = dia;
    return dia;
}

bool DocumentoEmVigor(const db::Value &anulada)
{
    return anulada.isNull() || !anulada.toBool();
}

QString DocumentoEmVigorSql(const QString &alias)
{
    const QString campo = alias.isEmpty() ? QStringLiteral("anulada") : alias + QStringLiteral(".anulada");
    // FALSE, not 0: a server's Boolean compares only with a Boolean, and a file reads FALSE as 0.
    return QStringLiteral("(%1 IS NULL OR %1 = FALSE)").arg(campo);
}

QString TextoComoGuardadoSql(const QString &expressao)
{
    // The engine keeps quoted names in lower case: the byte order's collation goes by its
    // standard name, unquoted.
    return expressao + QStringLiteral(" COLLATE ucs_basic");
}

QString TiposIguaisSql(const QString &a, const QString &b)
{
    return QStringLiteral("(%1 = %2 OR %3 = %4)").arg(TextoComoGuardadoSql(a), TextoComoGuardadoSql(b), a, b);
}

QString AnoDataSql(const QString &data)
{
    return QStringLiteral("date_trunc('year', CAST(%1 AS timestamp))").arg(data);
}

#pragma once

// A client or supplier document, a payment, a posting or an advance mark names its document by
// four things: its party, its type, its number and the year of its date. Numbers restart per type
// and per year and two parties share them, so fewer than the four find the wrong rows. Every join,
// list, lookup, check and in-memory map of documents, over the firm's own tables and over the
// outside program's, keys them by ChaveDocumento and asks DocumentoEmVigor whether one stands.

#include "platform/db/Value.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <unordered_map>
#include <utility>
#include <vector>

// A document's identity. The type stands as its number in the TiposDocumento that read it, so a
// key is compared only with keys of the same TiposDocumento; the year is 0 for a document stored
// without a date.
struct ChaveDocumento
{
    qint64 numero = 0;
    qint64 parte = 0;
    int tipo = 0;
    int ano = 0;
    bool operator==(const ChaveDocumento &o) const = default;
};

size_t qHash(const ChaveDocumento &c, size_t semente = 0);

// The year a document's date gives its identity: 0 for none.
int AnoDocumento(const QDate &dia);

// AnoDocumento of day after day, worked out again only for a day outside the year last worked
// out: a table's documents and lines come dated a year at a time.
class AnoDosDias
{
public:
    int operator()(const QDate &dia)
    {
        // An invalid day is within an invalid span, as 0 is its year.
        if (!(m_inicio <= dia && dia <= m_fim)) {
            m_ano = AnoDocumento(dia);
            m_inicio = dia.isValid() ? QDate(m_ano, 1, 1) : QDate();
            m_fim = dia.isValid() ? QDate(m_ano, 12, 31) : QDate();
        }
        return m_ano;
    }

private:
    QDate m_inicio;
    QDate m_fim;
    int m_ano = 0;
};

// The types a load meets, each one a number: few per load, each folded once. The firm's own
// tables compare types ignoring case, as the file compares texts; the outside program's tables
// compare them exactly, once trimmed of blanks at the end.
class TiposDocumento
{
public:
    explicit TiposDocumento(Qt::CaseSensitivity caso = Qt::CaseInsensitive) : m_caso(caso) {}
    int numero(const QString &tipo);
    ChaveDocumento chave(qint64 parte, const QString &tipo, qint64 numero, const QDate &dia)
    {
        return {numero, parte, this->numero(tipo), m_anos(dia)};
    }

private:
    Qt::CaseSensitivity m_caso;
    std::unordered_map<QString, int> m_lidos;
    std::unordered_map<QString, int> m_dobrados;
    QString m_ultimo;
    int m_ultimoNumero = -1;
    AnoDosDias m_anos;
};

// The documents of a table, each answered by the first row read of it. The rows are gathered
// first and indexed once, at the size they came to.
template <class T>
class PorDocumento
{
public:
    void junta(const ChaveDocumento &chave, T valor) { m_lidos.emplace_back(chave, std::move(valor)); }
    void indexa()
    {
        m_valores.reserve(qsizetype(m_lidos.size()));
        // One look-up a row: a document's first row fills the entry it makes.
        for (auto &[chave, valor] : m_lidos) {
            const qsizetype antes = m_valores.size();
            T &guardado = m_valores[chave];
            if (m_valores.size() != antes)
                guardado = std::move(valor);
        }
        m_lidos = {};
    }
    const T *procura(const ChaveDocumento &chave) const
    {
        const auto it = m_valores.constFind(chave);
        return it == m_valores.cend() ? nullptr : &it.value();
    }
    // A line's document of its year; a document stored without a date answers a line of any year.
    const T *procuraNoAno(ChaveDocumento chave) const
    {
        if (const T *v = procura(chave))
            return v;
        chave.ano = 0;
        return procura(chave);
    }
    bool vazio() const { return m_valores.isEmpty() && m_lidos.empty(); }

private:
    std::vector<std::pair<ChaveDocumento, T>> m_lidos;
    QHash<ChaveDocumento, T> m_valores;
};

// Whether a document, a payment or an advance mark stands, from its cancelled mark as stored: a
// mark left unset (Null) is no cancellation.
bool DocumentoEmVigor(const db::Value &anulada);

// The same, in SQL over the column anulada of the table the alias names (the bare column when the
// alias is empty). Binds nothing.
QString DocumentoEmVigorSql(const QString &alias = {});

#pragma once

// A client or supplier document, a payment, a posting or an advance mark names its document by
// four things: its party, its type, its number and the year of its date. Numbers restart per type
// and per year and two parties share them, so fewer than the four find the wrong rows. Every join,
// list, lookup, check and in-memory map of documents, over the firm's own tables and over the
// outside program's, keys them by ChaveDocumento and asks DocumentoEmVigor whether one stands.

#include "platform/db/Value.h"

#include <QByteArray>
#include <QDate>
#include <QHash>

#include <QString>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace db {
class RowReader;
}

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

// The day of a date column, read once per stored text of it: a firm's documents and lines come
// dated day after day, many of each day. The query gives the date's text beside it (CAST(data AS
// TEXT)), as a server gives no stored text of a date column; a column of texts is its own.
class DiasLidos
{
public:
    QDate operator()(const db::RowReader &r, int coluna, int texto);

private:
    QHash<QByteArray, QDate> m_lidos;
    // The last text read, and its day: rows in their date's order repeat it row after row.
    std::string m_ultimo;
    QDate m_ultimoDia;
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
        return {numero, parte, this->numero(tipo), AnoDocumento(dia)};
    }

private:
    Qt::CaseSensitivity m_caso;
    std::unordered_map<QString, int> m_lidos;
    std::unordered_map<QString, int> m_dobrados;
    QString m_ultimo;
    int m_ultimoNumero = -1;
};

// The documents of a table, each answered by the first row read of it. The rows are gathered
// first and put once in the order of their number, party, type and year. A table's lines come in
// about the order their documents were written, so a look-up first tries where the last one
// ended: the list is walked forwards, where a map of a large firm's documents would be reached at
// random, each look-up past the processor's caches.
template <class T>
class PorDocumento
{
public:
    void junta(const ChaveDocumento &chave, T valor)
    {
        m_documentos.push_back({chave, std::move(valor)});
        m_indexado = false;
    }
    void indexa()
    {
        const auto antes = [](const Entrada &a, const Entrada &b) { return ordem(a.chave, b.chave); };
        if (!std::is_sorted(m_documentos.begin(), m_documentos.end(), antes))
            std::stable_sort(m_documentos.begin(), m_documentos.end(), antes);
        // The first row of each document stays: the stable order keeps each document's rows as read.
        const auto mesmo = [](const Entrada &a, const Entrada &b) { return a.chave == b.chave; };
        m_documentos.erase(std::unique(m_documentos.begin(), m_documentos.end(), mesmo), m_documentos.end());
        m_ultimo = 0;
        m_indexado = true;
    }
    // Nothing until indexed.
    const T *procura(const ChaveDocumento &chave) const
    {
        if (!m_indexado)
            return nullptr;
        const std::size_t n = m_documentos.size();
        // The document found last, then the next: a run of its lines, then the next document's.
        for (std::size_t i = m_ultimo; i < n && i <= m_ultimo + 1; ++i)
            if (m_documentos[i].chave == chave) {
                m_ultimo = i;
                return &m_documentos[i].valor;
            }
        const auto it = std::lower_bound(m_documentos.begin(), m_documentos.end(), chave,
                                         [](const Entrada &e, const ChaveDocumento &k) { return ordem(e.chave, k); });
        if (it == m_documentos.end() || !(it->chave == chave))
            return nullptr;
        m_ultimo = std::size_t(it - m_documentos.begin());
        return &it->valor;
    }
    // A line's document of its year; a document stored without a date answers a line of any year.
    const T *procuraNoAno(ChaveDocumento chave) const
    {
        if (const T *v = procura(chave))
            return v;
        chave.ano = 0;
        return procura(chave);
    }
    // A line stored without a date: its number, party and type's document of the earliest year.
    const T *procuraEmQualquerAno(ChaveDocumento chave) const
    {
        if (!m_indexado)
            return nullptr;
        chave.ano = std::numeric_limits<int>::min();
        const auto it = std::lower_bound(m_documentos.begin(), m_documentos.end(), chave,
                                         [](const Entrada &e, const ChaveDocumento &k) { return ordem(e.chave, k); });
        if (it == m_documentos.end() || it->chave.numero != chave.numero || it->chave.parte != chave.parte || it->chave.tipo != chave.tipo)
            return nullptr;
        return &it->valor;
    }
    bool vazio() const { return m_documentos.empty(); }

private:
    struct Entrada
    {
        ChaveDocumento chave;
        T valor;
    };
    static bool ordem(const ChaveDocumento &a, const ChaveDocumento &b)
    {
        return std::tie(a.numero, a.parte, a.tipo, a.ano) < std::tie(b.numero, b.parte, b.tipo, b.ano);
    }
    std::vector<Entrada> m_documentos;
    bool m_indexado = false;
    mutable std::size_t m_ultimo = 0;
};

// Whether a document, a payment or an advance mark stands, from its cancelled mark as stored: a
// mark left unset (Null) is no cancellation.
bool DocumentoEmVigor(const db::Value &anulada);

// The same, in SQL over the column anulada of the table the alias names (the bare column when the
// alias is empty). Binds nothing.
QString DocumentoEmVigorSql(const QString &alias = {});

// In a statement for a server only: a text field as stored, byte for byte, to group or match by.
// The server compares the text fields by a case-blind collation, and hashes a text by it only
// through a sort key the collation library makes of it, several times the cost of the rest of a
// grouped read of the firm's lines.
QString TextoComoGuardadoSql(const QString &expressao);

// In a statement for a server only: whether two document types are the same, as the file compares
// them (ignoring case); those stored alike answer without the case-blind collation. Written so
// that the server cannot hash by it, it compares only the types of the documents a line meets by
// its number and party.
QString TiposIguaisSql(const QString &a, const QString &b);

// In a statement for a server only: the year of a date field, to compare or group by, as the
// first moment of that year. The server works it out from the stored date: its text would cost
// it writing out each line's date in full.
QString AnoDataSql(const QString &data);

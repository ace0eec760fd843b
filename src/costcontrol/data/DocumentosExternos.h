#pragma once

// Reading the outside program's documents (fact01 headers, fact02 lines) into the cost-control
// database, for either side of the firm: the client documents and the supplier documents are
// twins, each keyed by its party. Every value that names a document must be a whole number, or
// the copy stops naming the document: a row stored without its number or party would be found by
// no reader.

#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

namespace xbase {
class Row;
class Table;
} // namespace xbase

namespace DocumentosExternos {

// A row of the outside program that cannot be stored whole, with what the user is told.
struct Ilegivel
{
    QString causa;
};

// One side of the outside program's documents.
struct Lado
{
    const char16_t *cf;       // the value of CF that marks the side: "C" clients, "F" suppliers
    const char *linhas;       // the table of its document lines
    const char *cabecalhos;   // the table of its document headers
    const char *parte;        // the party field: "cliente", "fornecedor"
};

extern const Lado Clientes;
extern const Lado Fornecedores;

// The check of a document as the works register keeps it.
struct Conferencia
{
    QString data;
    QString utilizador;
    QString observacoes;
};
// The checks by the document they are of: the supplier, type, number and year of the posting each
// check row names. Only the first row of each document is kept.
class Conferencias
{
public:
    // The check of the supplier's document of that type, number and date; none when none holds it.
    const Conferencia *de(qint64 fornecedor, const QString &tipo, qint64 numero, const QDate &data) const;
    // A check row of the posting's document; a later row of the same document is left out.
    void junta(qint64 fornecedor, const QString &tipo, qint64 numero, const QDate &data, Conferencia c);
    // Once every row is joined, before the first look-up.
    void indexa() { m_porDocumento.indexa(); }
    bool vazia() const { return m_porDocumento.vazio(); }

private:
    mutable TiposDocumento m_tipos{Qt::CaseSensitive};
    PorDocumento<Conferencia> m_porDocumento;
};

// A whole number that fits a Long, from a number column or a text trimmed of its blanks;
// anything else, Null included, throws Ilegivel naming the row and the column.
qint64 Inteiro(const xbase::Row &r, int coluna, int colunaTipo, int colunaNumero);
// A text trimmed of its blanks (Null stays Null); throws xbase::Error on an unreadable value.
db::Value TextoAparado(const xbase::Row &r, int coluna);
// A value that names a row in a message; one that cannot be read is "?".
QString Nomeia(const xbase::Row &r, int coluna);

// Appends the side's document lines of fact02 to its lines table; credit notes, debit notes and
// "CF" lines negated. The type is stored trimmed, so a padded code still reads as its type.
// Returns the rows written.
qint64 ImportaLinhas(db::Database &base, const xbase::Table &origem, const Lado &lado);
// Appends the side's document headers of fact01 to its headers table; "CF" negated, nothing
// checked or paid unless conferencias holds a check dated for the document. Returns the rows written.
qint64 ImportaCabecalhos(db::Database &base, const xbase::Table &origem, const Lado &lado,
                         const Conferencias *conferencias = nullptr);

// The checks of the database's Conferencias whose date reads as a date, each placed on its document
// through its posting in the outside program's stkcc1 in pastaEmpresa (read only when there are
// checks); a check whose posting is no longer there names no document and is left out. Throws
// xbase::Error when stkcc1 cannot be read.
Conferencias LeConferencias(db::Database &base, const QString &pastaEmpresa);

} // namespace DocumentosExternos

#pragma once

#include <QString>

#include <vector>

// The firm's copy of the outside program's client-invoicing tables, "carvelo.faturacao" in the
// control folder: one local table per source table, with the source's name, its fields under
// their names in lower case (as the outside program reports them) and its rows.
namespace FaturacaoClientes {

extern const QString NomeFicheiro; // "carvelo.faturacao"

// The copy file of a control folder as stored (a Windows path is accepted, the file's name is
// matched ignoring case); empty when the folder is empty.
QString CaminhoFicheiro(const QString &pastaControlo);

// A source field the local table could not take in a type of its own: Y and B are kept as
// Double and M as Memo; G, W, Q and any other type are left out.
struct TipoEmFalta
{
    QString campo;
    QChar tipo;
};

struct Resultado
{
    QString tabela;
    bool criada = false;                   // this import created the local table
    qint64 registos = 0;                   // rows the local table holds now
    std::vector<TipoEmFalta> tiposEmFalta; // when it was created
};

// Copies table nome ("fact02") of the outside program's company folder into the copy file: the
// first import makes the file when missing and creates the local table, its fields in the
// source's order (C, V Text; N, F Double; I Long; L Boolean; D, T Date) with an index on a field
// named "codigo" or "codcf", and fills it; a later one replaces the local rows by the source's,
// field by field of the same name. Either runs in one transaction: a failure leaves the file as
// it was (and makes none). Throws xbase::Error when the source cannot be read, db::DbError when
// the copy file cannot be made, opened or written.
Resultado Importar(const QString &pastaEmpresa, const QString &pastaControlo, const QString &nome);

} // namespace FaturacaoClientes

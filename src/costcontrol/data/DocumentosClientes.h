#pragma once

// The documents the firm issued to its clients, kept in the cost-control database: the lines in
// ListaFornecimentosClientes and the headers in FaturasClientes. Each table is made once, filled
// from the outside program's own tables as it is made (lines from fact02, headers from fact01,
// client documents only), and kept afterwards by the client-document windows.

#include "common/MensagensUtilizador.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace DocumentosClientes {

struct Resultado
{
    QStringList criadas; // made and filled by this call, lines first
    QStringList emFalta; // still missing: the next call tries them again
    MensagensUtilizador::Mensagens mensagens; // what the window tells, in order
};

// Makes and fills the client-document tables the cost-control database of pastaControlo lacks,
// the lines first, each in one transaction with its fill, its message given once it is committed.
// A table whose source cannot be read (a missing table or column, a document whose number or
// client is not a whole number) is not made: the message names the table and the document, and
// the other table goes on. A file that may only be read gets no table and one message.
//
// Runs only once the outside program's company folder pastaEmpresa is found: without it nothing
// is made or said, so that a later opening, with the folder back, fills the tables.
Resultado CriaEImporta(const QString &pastaControlo, const QString &pastaEmpresa);

// Each table made here and the outside program's table it is filled from, in the order they are made.
struct Copia
{
    const char *tabela;
    const char *origem;
};
const std::vector<Copia> &Copias();

} // namespace DocumentosClientes

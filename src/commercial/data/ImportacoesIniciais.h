#pragma once

// The ledger's tables filled once from the outside program's tables, and the record of each fill
// (ImportacoesIniciais), which keeps a table the firm has emptied from ever being filled again.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace xbase {
class Table;
}

namespace ImportacoesIniciais {

struct Importacao
{
    const char *tabela; // the ledger's table
    const char *origem; // the outside program's table
    // Appends the rows of origem to the table; returns how many, and adds to avisos what is told
    // after the commit. Throws DocumentosExternos::Ilegivel naming the row that cannot be stored,
    // or the layers' errors.
    qint64 (*preenche)(db::Database &, const xbase::Table &, QStringList &avisos);
};

// In the order they run: the suppliers, the clients, the payments and the documents they settled, the documents (whose paid marks follow
// from the payments), their lines.
const std::vector<Importacao> &Importacoes();

// The table has rows, or a fill of it is recorded.
bool Importada(db::Database &base, const QString &tabela);
// Importada of each table, in their order, asked in one statement (a second only when some table
// holds no rows): a window that opens asks it of every table it fills.
std::vector<bool> Importadas(db::Database &base, const QStringList &tabelas);
// Records a fill of tabela with its rows, day and user.
void Regista(db::Database &base, const QString &tabela, qint64 linhas, const QDate &dia, const QString &utilizador);

// The fills, one by one.
qint64 ImportaFornecedores(db::Database &base, const xbase::Table &fo01);
qint64 ImportaPagamentos(db::Database &base, const xbase::Table &rec01);
// The firm's clients from cl01, by code; a row whose code repeats one before it or is no whole
// number is left out, and counted in ignorados.
qint64 ImportaClientes(db::Database &base, const xbase::Table &cl01, qint64 &ignorados);
// The documents each payment settled, from the payment lines of rec02.
qint64 ImportaLinhasPagamento(db::Database &base, const xbase::Table &rec02);
qint64 ImportaDocumentos(db::Database &base, const xbase::Table &fact01);
qint64 ImportaLinhas(db::Database &base, const xbase::Table &fact02);

} // namespace ImportacoesIniciais

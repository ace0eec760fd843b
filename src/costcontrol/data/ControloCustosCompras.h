#pragma once

// The cost control of one job inside its budget file: the client invoicing and the labour costs
// (the two lines of ReceitasEMO) set against every purchase (a comparison map) with what has been
// invoiced, the awarded and the budgeted values; the invoices of a line; new purchases; and the
// credits and debits month by month. Amounts are the file's as typed, shown without conversion.
// Looking writes nothing: a revenue line the file lacks is made by the first invoice written to it.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ControloCustosCompras {

// The role of a revenue line: its invoices are credits (the client's) or labour debits.
enum class Papel { Cliente, MaoObra };

struct Linha
{
    bool receita = false;        // one of the two revenue lines, else a purchase
    Papel papel = Papel::Cliente; // revenue lines only
    std::optional<qint64> id;    // the line's ID in its table; none for a revenue line not made yet
    QString compra;              // a purchase's name and company, empty when Null
    QString empresa;
    double creditos = 0;         // the client line's invoices
    double debitos = 0;          // the labour line's and a purchase's invoices
    double adjudicacao = 0;
    double orcamentado = 0;
};

struct Controlo
{
    std::vector<Linha> linhas; // the client line, the labour line, then the purchases listed
    // In whole units of the shown decimals, as the cells show them: every line's credits and
    // debits; the awarded values of all but the client line; their budgeted values where the
    // awarded one is not 0.
    double totalCreditos = 0;
    double totalDebitos = 0;
    double totalAdjudicacoes = 0;
    double totalOrcamentado = 0;
};

// The lines of the file: the revenue lines by ID (the first the client's, the second labour),
// the purchases not archived, open ones first, then by group and name, each with the sum of its
// invoices; totals at decimais. One query per table, whatever the number of purchases.
Controlo Carrega(const db::Database &orcamento, int decimais);

// --- Invoices of a line ---

// Which invoices: a purchase's (Faturas) or a revenue line's (FaturasReceitasEMO).
struct Dono
{
    bool receita = false;
    Papel papel = Papel::Cliente; // revenue lines: which one
    std::optional<qint64> id;     // the purchase's Id, or the revenue line's ID once made
};

enum class CampoFatura { Data, Referencia, Descricao, Valor, Observacoes };

struct Fatura
{
    qint64 id = 0;
    db::Value data; // Null when none was given
    QString referencia;
    QString descricao;
    double valor = 0;
    QString observacoes;
};

// The table that holds the dono's invoices, and the field of each column.
QString TabelaFaturas(const Dono &dono);
QString NomeCampo(CampoFatura campo);

// The invoices of a line, in the order they were added (ID).
std::vector<Fatura> Faturas(const db::Database &orcamento, const Dono &dono);

// Writes one field of an invoice as the window read it (lida), by its ID, while the field still
// holds what was read: otherwise Conflict, and an invoice deleted meanwhile Gone; on the client
// line the invoice is a credit.
db::SaveResult GravaFatura(db::Database &orcamento, const Dono &dono, const Fatura &lida, CampoFatura campo, const db::Value &valor);

// Adds an invoice with one field typed, in one transaction that first makes the revenue lines when
// the file has none (dono.id is then set). Answers the new invoice's ID.
qint64 NovaFatura(db::Database &orcamento, Dono &dono, CampoFatura campo, const db::Value &valor);

// The values a line's header shows, read by ID; none when the line is not there.
struct Cabecalho
{
    double adjudicacao = 0;
    double orcamentado = 0;
    QString empresa;
    db::LoadedRecord carregado; // the row as read, which a save compares with
};
std::optional<Cabecalho> LeCabecalho(const db::Database &orcamento, const Dono &dono);
// Writes the header values the user changed, in one transaction (empresa on purchases only),
// while each still holds what was read into lido: otherwise Conflict, and a line deleted
// meanwhile (or never read) Gone, nothing written.
db::SaveResult GravaCabecalho(db::Database &orcamento, const Dono &dono, const std::optional<Cabecalho> &lido,
                              std::optional<double> adjudicacao, std::optional<double> orcamentado, std::optional<QString> empresa);

// --- New purchase ---

struct Grupo
{
    qint64 id = 0;
    QString nome;
};
std::vector<Grupo> Grupos(const db::Database &orcamento);
// A new purchase, open and not archived; an empty name or company left Null, no group Null. Its
// group is read again in the insert's transaction: one another user deleted meanwhile answers
// Gone, nothing written. Saved answers the new purchase's Id as its key.
db::SaveResult NovaCompra(db::Database &orcamento, const QString &nome, const QString &empresa, std::optional<qint64> grupo);

// --- Monthly credits and debits ---

struct Mes
{
    std::optional<QDate> mes; // its first day; none for the undated invoices
    double creditos = 0;
    double debitos = 0;
    double saldo = 0;         // credits less debits of this month and every earlier one
};
// Every invoice of both tables in date order (the undated first), each counted, grouped by month:
// a month without invoices has no row; with no invoice at all, one undated row of 0. Each invoice
// counts as shown, at decimais, so that the months add up with the invoices beside them.
std::vector<Mes> Mensais(const db::Database &orcamento, int decimais);

} // namespace ControloCustosCompras

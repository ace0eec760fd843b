#pragma once

// The documents of the ledger as the document editor reads and writes them: the supplier side in
// Faturas and ListaFornecimentos, the client side in FaturasClientes and ListaFornecimentosClientes,
// each keyed by its party. Amounts are typed positive; credit notes are stored negated.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace RegistoDocumentos {

// One side of the ledger: its tables and the fields that name the party.
struct Lado
{
    QString cabecalhos;  // header table
    QString linhas;      // lines table
    QString parte;       // party code field, in both tables
    QString referencia;  // the party's own reference, in the header table
    QString nome;        // party name, in the header table
    QString partes;      // the parties' register
};
const Lado &DoLado(bool cliente);
// The line l of a side's lines table belongs to the document f of its header table: the same
// party, type, number and year (a line carries its document's date; numbers restart each year).
// Takes the caller's aliases and binds nothing.
QString LinhaDoDocumento(bool cliente, const QString &l, const QString &f);

struct Tipo
{
    const char *codigo;
    const char *legenda;   // as the type list offers it, in Portuguese
    int textoLegenda;      // the same in the text table
    const char *cabecalho; // as a stored document's header names it
    qint64 base;           // the first number of the type
    int diasPagamento;     // the payment limit after the document's date
    bool credito;          // stored negated
};
// The three types of one side, in the order the type list offers them.
const std::vector<Tipo> &Tipos(bool cliente);
// The type of a code, of either side; none for any other code.
const Tipo *TipoDoCodigo(const QString &codigo);

// The number a new document of that type takes: the highest of the type plus one, never below
// its base; cancelled documents count.
qint64 ProximoNumero(db::Database &base, bool cliente, const QString &tipo);

// Whether the party already has a document of that type with that reference, compared without
// spaces and in lower case; cancelled documents count, an empty stored reference never matches.
bool ExisteReferencia(db::Database &base, bool cliente, qint64 parte, const QString &tipo, const QString &referencia);

// A stored document's header, read by its ID.
struct Cabecalho
{
    qint64 id = 0;
    QString tipo;
    qint64 numero = 0;
    QString referencia;
    qint64 parte = 0;
    QString nome;
    QDate data;
    QDate dataPagamento;
    bool anulada = false;
    bool pago = false;
};
std::optional<Cabecalho> LeCabecalho(db::Database &base, bool cliente, qint64 id);
// The ID of the header of number, type, party and the year of data (any year when data is not a
// day); 0 when there is none.
qint64 IdCabecalho(db::Database &base, bool cliente, qint64 numero, const QString &tipo, qint64 parte, const QDate &data);

// A stored line; a Null amount stays empty.
struct LinhaGuardada
{
    qint64 id = 0;
    QDate data;
    qint64 parte = 0;
    QString obra;
    QString descricao;
    QString tipo;
    std::optional<double> valorSemIva;
    std::optional<double> valorIva;
    std::optional<double> valorTotal;
};
// The lines of the document of that number, type and party dated on its date, in stored order.
std::vector<LinhaGuardada> LeLinhas(db::Database &base, bool cliente, qint64 parte, qint64 numero, const QString &tipo,
                                    const QDate &data);

// A line of a new document, amounts as typed (positive): the base as typed, VAT and total in cents.
struct NovaLinha
{
    QString obra;
    QString descricao;
    double valorSemIva = 0;
    qint64 ivaCentimos = 0;
    qint64 totalCentimos = 0;
};

struct NovoDocumento
{
    bool cliente = false;
    QString tipo;
    qint64 parte = 0;
    QString nome;
    QString referencia;
    QDate data;
    QDate dataPagamento;
    qint64 semIvaCentimos = 0;
    qint64 ivaCentimos = 0;
    qint64 totalCentimos = 0;
    std::vector<NovaLinha> linhas; // a line whose total is 0 is not stored
};

// Writes the header and its lines in one transaction, under the number the type takes at that
// moment, so two users saving at once never share one; returns that number. A failure writes
// nothing and goes to the caller.
qint64 Grava(db::Database &base, const NovoDocumento &documento);

// What keeps the editor's new document from being written, in the order the editor tells it: the
// party's reference used already by a document of the type (ExisteReferencia), a line with an
// amount and no site.
enum class Recusa { Nenhuma, ReferenciaUsada, LinhaSemObra };
struct Gravacao
{
    Recusa recusa = Recusa::Nenhuma;
    qint64 numero = 0; // written: the number it took
};
// Grava after those checks, made inside its transaction: what it reads (the references, the
// number, what the payments settle) is read together, and what it writes written together, so
// that on a database server the save costs a few exchanges however many lines it has. Refused,
// it writes nothing.
Gravacao GravaConferido(db::Database &base, const NovoDocumento &documento);

// The site of one stored line, by its ID, while it is still lida, the site the window read:
// otherwise Conflict, and a line deleted meanwhile Gone, nothing written.
db::SaveResult MudaObra(db::Database &base, bool cliente, qint64 idLinha, const QString &lida, const QString &obra);

enum class Anulacao { Feita, ComPagamentos, Inexistente };
// Cancels the document of that header ID, unless a payment in force settles it (a settlement line
// of its number, type and party whose payment exists and is not cancelled); the test and the write
// in one transaction.
Anulacao Anula(db::Database &base, bool cliente, qint64 id);
// Brings a cancelled document back into force.
Anulacao Recupera(db::Database &base, bool cliente, qint64 id);

} // namespace RegistoDocumentos

#pragma once

// The documents of a supplier or client at a work and their checks, computed without a window:
// the documents list (supplier documents from the firm's own tables, client documents from the
// own tables or from the outside program's stock postings), the check of a supplier document in
// Faturas, the check rows of a work's supplier postings in Conferencias, and the supplier
// postings of every work still awaiting check with their own check. The outside program's files
// are only read: the mark a checked posting's description should carry is handed back to be
// shown, never written there.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ConferenciaFaturas {

// ---- Scanned documents ----------------------------------------------------------------------

// The folder of scanned documents: "FF" under the control folder.
QString PastaDigitalizadas(const QString &pastaControlo);
// The check rows' own key: the counter the table has when this version made it or a move to a
// server gave it one; an older file's table, which has none, names its rows by their number.
QString ChaveConferencias(const db::Database &base);
// The scanned PDF of document numero in pasta: "<numero>.pdf" when present, else the first by
// name of those whose name is the number followed by anything but a digit, letter case ignored
// ("12 - fatura.pdf" belongs to 12, "123.pdf" does not). Empty when none.
QString FicheiroPdf(const QString &pasta, qint64 numero);

// ---- Documents of a supplier or client at a work --------------------------------------------

struct Pedido
{
    QString obra;
    qint64 codigo = 0;        // the supplier or client
    bool fornecedor = true;   // "F"; a client otherwise
    bool modoControloCustos = true; // client documents from the own tables; else from the outside program
    QString pastaControlo;
    QString pastaEmpresa;
};

struct Documento
{
    QString tipo;
    qint64 numero = 0;
    QDate data;
    QString descricao;
    double valor = 0;          // signed as shown: an entry of the outside program is negative
    bool fornecedor = true;
    bool pdf = false;
    // A supplier document's check, as stored; conferida is shown only when it reads as a date.
    QString conferida;
    QString responsavel;
    QString observacoes;
    qint64 idFatura = 0;       // the Faturas record; 0 for a client document
    QString idLinha;           // the document line, or the outside posting
    bool adiantamento = false; // a client advance: red and out of the total
};

struct Lista
{
    std::vector<Documento> documentos;
    double total = 0; // the amounts as shown, advances left out
};

// The list; throws the database layer's or the outside tables' error when it cannot be read. A
// client list reads which documents are advances from the work's credits, and writes nothing.
Lista Documentos(const Pedido &pedido);
// The amount of the client document a row of the list shows, as an advance is recorded with it:
// the sum of the listed lines of that document, its type, number and year (a client's list holds
// one client), sign included; the lines of the same number of another year are another document's.
double ValorDocumento(const Lista &lista, const Documento &documento);
// The total as the list's label shows it: with the currency symbol for a supplier list of the
// own tables.
QString TextoTotal(const Pedido &pedido, double total);

// A check date as stored reads as a day ("dd/mm/yyyy").
bool Conferida(const QString &conferida);

// ---- The check of a document ----------------------------------------------------------------

// The check dialog's answer.
enum class Estado { PorConferir = 0, Conferida = 1, ConferidaComObservacao = 2 };
Estado EstadoDe(bool conferida, const QString &observacao);

// An observation marking a document checked on paper: it cannot be changed here.
bool ConferidaEmPapel(const QString &observacoes);
constexpr int LimiteObservacao = 250;

struct Registo
{
    QString conferida;
    QString responsavel;
    QString observacoes;
};

// A stored check after the user's answer: unchecked clears date and user; a first check takes
// today and the user; a document already checked keeps its first date and user; the observation
// is always the one answered.
Registo Aplica(const Registo &actual, bool conferida, const QString &observacao, const QDate &hoje, const QString &utilizador);

// The Faturas record of a supplier document; nothing when it has gone.
std::optional<Registo> LeFatura(const db::Database &base, qint64 idFatura);
// What storing an answer did.
struct Conferencia
{
    // Gone when the record has gone; Conflict when another user changed its observation since the
    // dialog read it: nothing written.
    db::SaveResult resultado;
    bool emPapel = false;           // marked on paper meanwhile: nothing written
    std::optional<Registo> registo; // stored: the record as stored
};
// Stores the answer on the Faturas record, read again in the transaction so that a check stored
// meanwhile keeps its date and user; the observation answered replaces the one lido, the record
// as the dialog read it, only while it is still stored.
Conferencia ConfereFatura(db::Database &base, qint64 idFatura, const Registo &lido, bool conferida, const QString &observacao,
                          const QDate &hoje, const QString &utilizador);

// ---- Check rows of a work's supplier postings ------------------------------------------------

struct Actualizacao
{
    int adicionadas = 0;
    QStringList recusadas; // posting identities wider than the check row's key: never cut
};

// Adds an empty check row to Conferencias for every supplier posting of the work (cf "F",
// vunit not 0) that has none, keyed by its id, type and number; adds nothing else. The outside
// tables are only read; the rows present are read inside the one transaction of the additions,
// so that a row another workstation added meanwhile is not added again. Throws the layers' errors.
Actualizacao ActualizaConferencias(db::Database &base, const QString &pastaEmpresa, const QString &obra);
constexpr int LarguraId = 20;

// ---- Supplier postings awaiting check --------------------------------------------------------

struct Pendente
{
    QString obra;
    qint64 fornecedor = 0;
    QString nomeFornecedor;
    QString tipo;
    qint64 numero = 0;
    QDate data;
    QString descricao;
    double valor = 0; // negative for an entry
    bool pdf = false;
    QString id;
    // Filled by a check in the window.
    QString conferencia;
    QString utilizador;
    QString observacoes;
};

struct Pendentes
{
    std::vector<Pendente> linhas; // by work, supplier and date
    double total = 0;
};

// Every supplier posting of the outside program, over all works, whose first check row is
// still empty. Throws the layers' errors.
Pendentes PorConferir(const db::Database &base, const QString &pastaEmpresa, const QString &pastaControlo);

// The description the outside document should carry after a check: without an earlier "C/ " or
// "CO/ ", with the new mark in front, at most 40 characters.
QString DescricaoMarcada(const QString &descricao, Estado estado);
// The description of the outside document (formov1) of that type and number; nothing when it has
// no record there. Only reads.
std::optional<QString> DescricaoExterna(const QString &pastaEmpresa, const QString &tipo, qint64 numero);

// The check row of a posting; nothing when there is none.
std::optional<Registo> LeConferencia(const db::Database &base, const QString &id, const QString &tipo, qint64 numero);
// Stores the answer on the first check row of the posting, read again in the transaction so that a
// check stored meanwhile keeps its date and user; the observation answered replaces the one lido,
// the row as the dialog read it, only while it is still stored.
Conferencia Confere(db::Database &base, const QString &id, const QString &tipo, qint64 numero, const Registo &lido, bool conferida,
                    const QString &observacao, const QDate &hoje, const QString &utilizador);

} // namespace ConferenciaFaturas

#pragma once

// A payment to a supplier: the open documents it may settle, the amounts typed against them, and
// saving, cancelling and recovering it. Amounts are held in cents, so the total saved is exactly
// the sum of the lines written. Documents are found again by their ID; the paid marks of the
// documents a payment touches are set and cleared by the paid rule in the same transaction.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace EmissaoPagamentos {

// One open document of the supplier and what the payment settles of it.
struct Documento
{
    qint64 id = 0;
    QString tipo;
    qint64 nfatura = 0;
    QDate data;
    QDate vencimento;
    QString conferida;
    QString responsavel;
    QString reffornecedor;
    qint64 total = 0;     // valortotal, cents
    qint64 liquidado = 0; // settled by earlier payments that stand, cents
    qint64 valor = 0;     // typed for this payment, cents; 0 = not settled
    QString marca;        // "v" the whole open amount, "*" part of it, empty

    qint64 aberto() const { return total - liquidado; }
};

// The supplier's documents that are not cancelled, by date, leaving out invoice-receipts and those
// already settled to the cent. Reads only.
std::vector<Documento> DocumentosEmAberto(db::Database &base, qint64 fornecedor);

// The amount typed against d. An open amount above 0 takes 0 < A <= open; a credit (below 0) only
// its whole open amount. Anything else, or a text that is not a number, empties amount and mark.
// Returns why the amount was not taken, translated, for the user; empty when it was taken, or when
// nothing or 0 was typed (the row is only emptied).
QString AplicaValor(Documento &d, const QString &texto);
// The mark column clicked: an empty row takes its whole open amount, a marked one is emptied.
void AlternaMarca(Documento &d);
qint64 Total(const std::vector<Documento> &documentos);

// "Fatura de Fornecedor nº 123 (V/ Refª A-45)" and its siblings, in the language in force.
QString Descricao(const QString &tipo, qint64 numero, const QString &referencia);
// A payment line's stored description in the language in force: one that Descricao made, in
// whichever language it was saved, is made again with its reference as typed; any other text
// (written by hand or by another program) stays as it is.
QString DescricaoNoIdioma(const QString &guardada, const QString &tipo, qint64 numero);

// What a payment's save did: its number and its row's ID when saved; the result says why not
// otherwise.
struct Gravacao
{
    std::optional<qint64> numero;
    qint64 id = 0;
    db::SaveResult resultado;
};

// Saves the payment of the rows with an amount: its number one above the highest, its header,
// its lines and the marks of their documents in one transaction. Nothing is written when the
// total is 0 (no number). Each document's open amount is read again inside that transaction: an
// amount that no longer fits (another window paid it) or a document cancelled or deleted
// meanwhile refuses the payment with its reason, and the lines keep what is settled now. A
// failure leaves the file as it was and goes to the caller.
Gravacao Grava(db::Database &base, qint64 fornecedor, const QString &nomefornecedor, const QDate &dia,
               const std::vector<Documento> &documentos);

// Cancels or recovers the payment of that ID and sets the marks of the documents of its lines
// again, in one transaction. Gone, writing nothing, when the payment is gone; Refused, writing
// nothing, when recovering it would settle past its amount a document that other payments paid
// since it was cancelled, or settle a document cancelled or deleted since (read again inside that
// transaction), the reason naming them and what happened to each.
db::SaveResult DefineAnulado(db::Database &base, qint64 idpagamento, bool anulada);

// One saved line of a payment.
struct Linha
{
    qint64 id = 0;
    QDate data;
    qint64 fornecedor = 0;
    QString descricao;
    QString tipodocumento;
    qint64 ndocumento = 0;
    QDate datadocumento;
    qint64 valordocumento = 0;
    qint64 valorliquidado = 0;
    qint64 valorpagamento = 0;
};
// The lines of the payment of that ID: its supplier's, number's and year's.
std::vector<Linha> LinhasPagamento(db::Database &base, qint64 idpagamento);

// The ID of the supplier document the payment line of that ID settled; 0 when it is no longer there.
qint64 IdDocumento(db::Database &base, qint64 idlinha);

} // namespace EmissaoPagamentos

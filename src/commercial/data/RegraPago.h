#pragma once

// The paid mark of a supplier document. Its settled amount is the sum of its payment lines of the
// same number, type, supplier and date whose payment (of the line's supplier, number and year)
// exists and is not cancelled; it is paid when
// it is an invoice-receipt ("VF"), or when that sum and its total agree to the cent. Both are
// rounded half to even, on the amount as the user reads it (15 significant digits), so 100.004
// settles 100.00 and a total stored as 0.1 + 0.2 is still 0.30.

// A file-local helper of the rule carries the prefix "pago".

#include "platform/db/Database.h"

#include <QHashFunctions>
#include <QString>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace RegraPago {

// The amount in cents, halves to the even cent, read from its 15-significant-digit decimal form;
// nothing for a value that is not finite or too large for cents.
std::optional<qint64> ArredondaParCentimos(double valor);

// One document that is not cancelled, with what its payments settle.
struct DocumentoLiquidado
{
    qint64 id = 0;
    QString tipo;
    double valortotal = 0;
    double liquidado = 0;
    bool pago = false;
    bool semMarca = false; // the mark is unset
};

// The SQL that ties documents, payments and their lines together, written once: numbers restart
// each year, so a payment is its supplier, number and year, and a document its supplier, type,
// number and date. Each takes the aliases the caller's statement gives its tables and binds nothing.

// The payment p stands: it is not marked cancelled (an unset mark is not a cancellation).
QString PagamentoEmVigor(const QString &p);
// The line l of ListaPagamentos belongs to the payment p of Pagamentos: the same supplier, number
// and year, a line carrying its payment's date.
QString LinhaDoPagamento(const QString &l, const QString &p);
// The line l of ListaPagamentos settles the document f of Faturas: the same supplier, number, type
// and date, as Liquidacoes matches them.
QString LinhaDePagamentoDoDocumento(const QString &l, const QString &f);
// The line l of ListaPagamentos is held by a payment that stands; a line counts once however many
// payment rows share its key.
QString LinhaEmVigor(const QString &l);

// What the payments settle of each supplier document, from one grouped read of the payment lines.
class Liquidacoes
{
public:
    // The settled amount of the document of that supplier, number, type and date (as stored,
    // in text); 0 when no standing payment holds it.
    double de(qint64 fornecedor, qint64 numero, const QString &tipo, const QString &data) const;

private:
    friend Liquidacoes LeLiquidacoes(db::Database &base, std::optional<qint64> fornecedor);

    // A document as its payment lines name it: supplier, number and date. The type is compared
    // apart, in the stored files' text order, as the engine compares it.
    struct Chave
    {
        qint64 fornecedor;
        qint64 numero;
        QString data;
        bool operator==(const Chave &o) const { return fornecedor == o.fornecedor && numero == o.numero && data == o.data; }
    };
    struct HashChave
    {
        std::size_t operator()(const Chave &c) const { return std::size_t(qHashMulti(0, c.fornecedor, c.numero, c.data)); }
    };
    struct Soma
    {
        QString tipo;
        double valor;
    };
    std::unordered_map<Chave, std::vector<Soma>, HashChave> m_somas;
};

// The settled amounts of every supplier's documents, or of one supplier's: the lines of payments
// that exist and are not cancelled, summed per document by the engine in one pass.
Liquidacoes LeLiquidacoes(db::Database &base, std::optional<qint64> fornecedor = std::nullopt);
// The read LeLiquidacoes makes, for a caller that says it ahead with its own (Database::readAhead).
db::AheadRead LeituraLiquidacoes(std::optional<qint64> fornecedor = std::nullopt);

// Every document of Faturas that is not cancelled with its settled amount, in one grouped read.
std::vector<DocumentoLiquidado> LeDocumentosLiquidados(db::Database &base);

// Whether a document of type tipo and total valortotal that payments settled by liquidado is paid:
// its stored mark when it is read and set; when it is unset or not read, what its payments settle
// (an unset mark is neither "paid" nor "not paid" by itself).
bool Pago(const QString &tipo, double liquidado, double valortotal, const db::Value &marca = db::Value::null());

// What a list of the documents still to pay asks the engine of the document f: its mark is not
// set to paid. The rows it keeps whose mark is unset are then asked of Pago. Binds nothing.
QString TalvezPorPagar(const QString &f);

// The one writer of the paid marks. Sets the mark of each document of Faturas f the condition
// selects to what its standing payments settle now, set and cleared alike, reading those payments
// inside the same transaction as the change that called it (a payment saved, cancelled or
// recovered; a document typed, cancelled or recovered): the caller's, or one of its own. The
// settled amounts are read for that supplier only, when given. Returns the marks written.
int Aplica(db::Database &base, std::optional<qint64> fornecedor, const QString &condicao, const db::Params &valores = {});

// A supplier document the caller's transaction has just added, as it wrote it: its identity
// (supplier, type, number and its date as stored, in text) and its total.
struct DocumentoNovo
{
    qint64 fornecedor = 0;
    QString tipo;
    qint64 numero = 0;
    QString data;
    double valortotal = 0;
};
// The paid mark of that new document, inside the caller's transaction: what the standing payments
// settle of it (liquidacoes, read in that transaction for its supplier) against the total it
// wrote, the rule's answer written with the transaction's other writes. The document is found by
// its supplier, type, number and year, which no other shares once its number was taken there.
void AplicaNovo(db::Database &base, const Liquidacoes &liquidacoes, const DocumentoNovo &documento);

// Sets the paid mark of every document that is not cancelled and counts as paid, and writes the
// rule's answer where a mark is unset; never clears a mark. The read and the writes run in one
// short transaction, so a payment another user cancels meanwhile either counts as cancelled here
// or clears the mark itself afterwards; a failure leaves every mark as it was and goes to the
// caller. progresso gets (done, total), then (0, 0) at the end; an empty register reads nothing
// else and reports nothing. Returns the marks written.
int Recalcula(db::Database &base, const std::function<void(int, int)> &progresso = {});

} // namespace RegraPago

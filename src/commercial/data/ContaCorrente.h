#pragma once

// A supplier's current account: its documents and payments that are not cancelled, by date
// (documents before payments on one day, each by ID), each a debit or a credit, with the running
// balance after it. Amounts are held in cents, so the balances and totals agree with what is shown.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ContaCorrente {

struct Movimento
{
    qint64 id = 0;        // the Faturas or Pagamentos row
    bool pagamento = false;
    QString tipo;         // the document's type, "PG" for a payment
    QString referencia;   // "ref (n/ref. number)" for a document, the number for a payment
    QDate data;
    std::optional<qint64> debito;
    std::optional<qint64> credito;
    qint64 saldo = 0;
    bool pago = false;
    QString reffornecedor;
    QDate vencimento;
    qint64 numero = 0;    // nfatura or npagamento
};

struct Conta
{
    std::vector<Movimento> movimentos;
    qint64 totaldebito = 0;
    qint64 totalcredito = 0;
};

// Reads only.
Conta Le(db::Database &base, qint64 fornecedor);

// The first movement printed from the last zero balance: the one after the last zero, 0 when no
// balance is zero, the size of the list when the last balance is the zero.
std::size_t DesdeUltimoZero(const std::vector<Movimento> &movimentos);

} // namespace ContaCorrente

#pragma once

// The purchase orders of the cost-control database with the supply each one placed and the
// negotiation gain (budgeted less awarded value) of that supply. The two order lists and the
// purchases indicators read orders through here, so that an order counts the same everywhere:
// its supply is the first Fornecimentos row, by ID, of the same work, supplier and order
// number; an order without one, or whose supply has no awarded value, is left out.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace GanhoNegociacao {

struct Encomenda
{
    qint64 id = 0; // the order's ID
    QString obra;
    std::optional<QDate> data;
    std::optional<qint64> fornecedor; // the supplier's number
    std::optional<qint64> encomenda;  // the order number
    QString responsavel;              // who issued the order (ne9)
    QString fornecimento;             // the supply's name
    QString nomeFornecedor;           // empty when the supplier is not registered
    double adjudicacao = 0;           // never Null: such orders are not read
    std::optional<double> orcamento;
};

// The gain of a supply: budgeted less awarded, only when both are there and neither is 0.
std::optional<double> Vgn(double adjudicacao, const std::optional<double> &orcamento);
inline std::optional<double> Vgn(const Encomenda &e) { return Vgn(e.adjudicacao, e.orcamento); }

// The orders dated in the month of that year, by work, date and ID.
std::vector<Encomenda> DoMes(db::Database &base, int ano, int mes);
// The orders of one work, by date and ID.
std::vector<Encomenda> DaObra(db::Database &base, const QString &obra);
// The orders dated from the first day given to before the second, in no set order, for totals
// by month; the supplier's name is not read. Two plain reads matched here, so that a history of
// many thousand orders is not looked up order by order.
std::vector<Encomenda> Todas(db::Database &base, const QDate &de, const QDate &ate);

} // namespace GanhoNegociacao

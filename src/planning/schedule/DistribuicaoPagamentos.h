#pragma once

// What the budget earns month by month: each task's value spread over the months of the plan's
// axis by its payment profile, the month totals made to add up to the budget total, and the
// payment table of monthly and cumulative values read from them. No widget: the plan window
// shows these figures and the printouts can read them.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace planning {

// One row of the plan as the distribution reads it.
struct LinhaDistribuicao
{
    bool temValor = false; // a row with no value (resource, purchase, TOTAL) gets nothing
    bool subTarefa = false; // a sub-task's value is its chapter's: never spread twice
    double valor = 0;
    QDate inicio, fim;
    qint64 duracao = 0;
    QString perfil; // "0" to "4"; any other code spreads like "0"
};

// The month index (0 the first month of the axis) of a date on an axis of `meses` months from
// primeiroMes; months before the axis count in its first month and months after it in its last.
int indiceMes(const QDate &primeiroMes, int meses, const QDate &data);

// The row's amounts per month of the axis (meses entries, zero where nothing falls). The amounts
// of a row that has them add up to its value. inicioReal and fimReal are the plan's real start
// and finish, over which "toda a obra" spreads. A row with no value, a sub-task or a row without
// valid dates gets all zeros.
std::vector<double> distribuiLinha(const LinhaDistribuicao &linha, const QDate &primeiroMes, int meses,
                                   const QDate &inicioReal, const QDate &fimReal);

struct TotaisDistribuicao
{
    // The plain sum of each month over the rows' amounts as their cells show them (2 decimals).
    std::vector<double> somas;
    // The same, with the difference to the budget total spread evenly over the months from the
    // first to the last that has a total: what the chart and the payment plan show.
    std::vector<double> corrigidos;
};
TotaisDistribuicao calculaTotais(const std::vector<std::vector<double>> &linhas, int meses, double precoTotal);

// One month of the payment table.
struct LinhaPagamentos
{
    QString data; // the month's header
    double valor = 0;
    double acumulado = 0;
    std::optional<double> percentagem, percentagemAcumulada; // none when the plan total is 0
    bool oculta = false; // a zero first month
};

struct TabelaPagamentos
{
    std::vector<LinhaPagamentos> linhas; // trailing zero months removed (never the first)
    double total = 0;
    // The largest monthly total and the smallest (0 unless a month is negative), for the chart.
    double maior = 0;
    double menor = 0;
};
// The payment table of the corrected month totals, a month header per total.
TabelaPagamentos tabelaPagamentos(const std::vector<double> &totais, const std::vector<QString> &cabecalhos);

} // namespace planning

#pragma once

#include <QString>

#include <functional>
#include <optional>

// The company's figures of the last month of two indicator tables, which the production report's
// head prints: the tenders' (the proposals awarded this year, the mean improvement of the
// classification) and the purchases' (the year's negotiation gain in percent, with the month it
// stands for). The tenders and the suppliers compute them and set them here at start-up, worked
// out afresh at every call, never read from an open window.
namespace IndicadoresEmpresa {

struct Propostas
{
    std::optional<double> valorAdjudicado;      // "Valor Adj. Propostas (total do ano)"
    std::optional<double> melhoriaClassificacao; // "Melhoria Média de Classif. (média no ano)"
};

struct Compras
{
    std::optional<double> vgnPercentagem; // "VGN no ano (%)"
    QString periodo;                      // the month's "Data"
};

// Nothing when the figures could not be worked out (the reason is logged).
using CalculoPropostas = std::function<std::optional<Propostas>()>;
using CalculoCompras = std::function<std::optional<Compras>()>;

// Each area sets its own; an empty function takes it away.
void DefinePropostas(CalculoPropostas calculo);
void DefineCompras(CalculoCompras calculo);

// The last month's figures; nothing while no area computes them or when they failed.
std::optional<Propostas> UltimoMesPropostas();
std::optional<Compras> UltimoMesCompras();

} // namespace IndicadoresEmpresa

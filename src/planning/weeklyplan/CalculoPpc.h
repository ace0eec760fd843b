#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

// The percentage of plan completed (PPC) and the other weekly figures, computed once for every
// weekly window. Each window keeps its own rule, and all the rules live here. A figure that
// cannot be computed is nothing (std::nullopt), never a number: the windows turn it into "N/A"
// for their labels.
namespace planosemanal::CalculoPpc {

// One task of a week's own plan as the rules read it.
struct LinhaPpc
{
    std::array<bool, 5> dias{}; // planned Monday to Friday
    std::optional<QString> resultado; // "100%", "0%", " " (not assessed), any other text, or Null
};

// The board's PPC: over the planned tasks only, "100%" counts done and "0%" not done (letter case
// ignored); a planned task with any other result, or a week without a planned task, leaves it
// not available. A whole number of percent, halves away from zero.
std::optional<int> ppcSemanaQuadro(const std::vector<LinhaPpc> &linhas);

// The PPC history's figure of a week: a planned task with no result (Null or " ") leaves the week
// without one; otherwise 100 for each "100%" over every result other than " ", planned or not.
// Not rounded.
std::optional<double> ppcSemanaHistorico(const std::vector<LinhaPpc> &linhas);

// The site report's figure of a week: 100 for each "100%" over every mark other than " ", a
// Null mark counting for nothing and a planned task without a mark not holding the week back;
// nothing when no task carries a mark. Not rounded.
std::optional<double> ppcSemanaObra(const std::vector<LinhaPpc> &linhas);

// The all-sites review's figures. Each task line gives one colour code per day: 1 done (green),
// 3 not done (red); any other code counts for nothing.
struct NumerosDia
{
    std::array<std::optional<int>, 5> dias; // done over marked, in percent, per measured day
    std::optional<int> media;                // the plain mean of the measured days' figures
};
NumerosDia ppcDiario(const std::vector<std::array<int, 5>> &codigos);

// The result of the look-ahead tasks from their status codes: 1 executed counts 1, 2 partly
// executed ½, 3 not executed 0; anything else is not counted. A whole number of percent, halves
// to the even neighbour; 0 when nothing was counted.
int resultadoAntevisao(const std::vector<std::optional<qint64>> &codigos);

// The running mean of a chart's series, oldest first: each point the mean of the values so far,
// a gap repeating it; nothing before the first value.
std::vector<std::optional<double>> mediaCorrida(const std::vector<std::optional<double>> &serie);

} // namespace planosemanal::CalculoPpc

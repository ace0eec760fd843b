#pragma once

// The firm's balanced scorecard: four perspectives of objectives and indicators, one column per
// month from January of a start year to this month, each indicator's goal columns and monthly
// values copied from the month table its area registers with the goals, and a last row with the
// month's weighted classification against the goals. No widget: the company window shows it.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Metas {
class GoalStore;
}

namespace Scorecard {

constexpr int NumLinhas = 36;
constexpr int PrimeiraColunaMes = 8; // columns 0 to 7: objective, indicator, goal, minimum, decimals, weight, type, process
constexpr int ColMeta = 2, ColMinimo = 3, ColDecimais = 4, ColPonderacao = 5, ColTipo = 6, ColProc = 7;
constexpr int LinhaSeparador = 34, LinhaClassificacao = 35;

// How the four-month view sums a row up: nothing (the group's last month stays), a sum, a mean of
// four, a mean of four percentages.
enum class Regra { Ultimo, Soma, Media, Percentagem };
Regra RegraLinha(int linha);
// The rows the window shows at no height (they still count in the classification).
bool LinhaEscondida(int linha);
// The rows whose cells merge across when equal.
bool LinhaJunta(int linha);

// The first month's year: AnoIndicadores when it reads as a year (2012 otherwise), never after
// this year; the year before this one when only this year and the last are asked for.
int AnoInicio(const QString &anoIndicadores, bool apenasAnoActual, const QDate &hoje);

// One copied value: its scorecard row and month column, the area and source column its goal
// colour comes from (nothing for the sources shown without colours).
struct Cor
{
    int linha;
    int coluna;
    QString area;
    int colunaFonte;
};

struct Tabela
{
    std::vector<QStringList> celulas; // NumLinhas rows of the same number of columns
    std::vector<Cor> cores;
    QStringList naoLidas; // translated: the areas whose figures could not be read, and why
};

// Builds the table: the headers and texts of columns 0 and 1, the month columns from January of
// anoInicio to hoje's month, every source area's goal rows and months (one goals load for all,
// given), and the classification row. An area not registered, or whose table fails, leaves its
// rows empty and is named in naoLidas; the build goes on.
Tabela Constroi(int anoInicio, const QDate &hoje, const Metas::GoalStore &metas);

// The month's classification from rows 2 to 33 of the month column: each row whose value and
// weight are numbers, and whose goal and minimum are, scores 0 to 100 against them; the weighted
// mean, or nothing when no weight counted.
struct Parcela
{
    QString valor, ponderacao, meta, minimo;
};
std::optional<double> Classificacao(const std::vector<Parcela> &linhas);

// The four-month figure of a row over the group's cells, by its rule; nothing for the last-month
// rule.
std::optional<QString> FiguraQuatroMeses(Regra regra, const QStringList &grupo);

} // namespace Scorecard

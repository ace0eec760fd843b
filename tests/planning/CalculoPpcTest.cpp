/*
 * Checks the weekly plan's percentage calculations with hand-made rows, without a window or a
 * budget file. Small builders make planned and unplanned rows, which go through the board's
 * formula and the history's; the two treat the same rows differently. The other tests pass day
 * codes or plain numbers. An absent figure is std::nullopt throughout and must not be confused
 * with 0.
 */
#include "planning/weeklyplan/CalculoPpc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using planosemanal::CalculoPpc::LinhaPpc;

// One marked day out of the five is enough to make the row planned.
LinhaPpc planeada(std::optional<QString> resultado)
{
    return {{true, false, false, false, false}, std::move(resultado)};
}
// The empty braces leave the five days unmarked, so the row is unplanned.
LinhaPpc livre(std::optional<QString> resultado)
{
    return {{}, std::move(resultado)};
}
std::vector<LinhaPpc> repete(int n, const LinhaPpc &l)
{
    return std::vector<LinhaPpc>(std::size_t(n), l);
}
std::vector<LinhaPpc> junta(std::vector<LinhaPpc> a, const std::vector<LinhaPpc> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct QuadroCaso
{
    const char *nome;
    std::vector<LinhaPpc> linhas;
    std::optional<int> esperado;
};

// A planned row whose result is neither 100% nor 0% voids the whole week, while unplanned rows are
// left out whatever they hold. One done of eight is 12.5 and becomes 13.
TEST(CalculoPpc, BoardCountsPlannedTasksOnlyAndAnyUnassessedOneVoidsTheWeek)
{
    const QString cem = QStringLiteral("100%"), zero = QStringLiteral("0%");
    const QuadroCaso casos[] = {
        {"two done, one not: 66.67", {planeada(cem), planeada(cem), planeada(zero)}, 67},
        {"one of eight: 12.5 away from zero", junta({planeada(cem)}, repete(7, planeada(zero))), 13},
        {"a planned task not assessed", {planeada(cem), planeada(QStringLiteral(" "))}, std::nullopt},
        {"a planned task without a result", {planeada(cem), planeada(std::nullopt)}, std::nullopt},
        {"another text", {planeada(QStringLiteral("50%"))}, std::nullopt},
        {"results of unplanned tasks only", {livre(zero), livre(cem)}, std::nullopt},
        {"unplanned tasks do not count", {planeada(cem), livre(zero)}, 100},
        {"no task", {}, std::nullopt},
    };
    for (const QuadroCaso &c : casos)
        EXPECT_EQ(planosemanal::CalculoPpc::ppcSemanaQuadro(c.linhas), c.esperado) << c.nome;
}

// Unplanned rows count here too: two at 100% and one with another text give 200 / 3. A blank is
// skipped on an unplanned row but voids the week on a planned one.
TEST(CalculoPpc, HistoryCountsEveryResultButABlankAndEveryTextButDoneAsNotDone)
{
    const auto historia = planosemanal::CalculoPpc::ppcSemanaHistorico;
    // An absent value fails the comparison instead of passing for 0.
    const auto perto = [](std::optional<double> v, double esperado) { return v && std::abs(*v - esperado) < 1e-9; };
    EXPECT_TRUE(perto(historia({planeada(QStringLiteral("100%")), livre(QStringLiteral("100%")), livre(QStringLiteral("Feito"))}),
                      200.0 / 3));
    EXPECT_TRUE(perto(historia({planeada(QStringLiteral("0%")), livre(std::nullopt), livre(QStringLiteral(" "))}), 0));
    EXPECT_EQ(historia({livre(QStringLiteral("100%")), planeada(QStringLiteral(" "))}), std::nullopt);
    EXPECT_EQ(historia({livre(QStringLiteral("100%")), planeada(std::nullopt)}), std::nullopt);
    // Nothing but blanks and no planned day: no figure, not 0 %.
    EXPECT_EQ(historia({livre(QStringLiteral(" ")), livre(std::nullopt)}), std::nullopt);
}

// The mean takes only the days that have a figure: (75 + 0) / 2 = 37.5, which becomes 38. Yellow
// and empty codes add to neither side of a day's figure.
TEST(CalculoPpc, DayFiguresAndTheirPlainMean)
{
    // Monday: three green, one red; Tuesday: one red; the other days unmarked or yellow.
    const std::vector<std::array<int, 5>> codigos = {
        {1, 0, 2, 0, 0}, {1, 3, 0, 0, 0}, {1, 0, 0, 0, 0}, {3, 0, 0, 0, 0}};
    const planosemanal::CalculoPpc::NumerosDia f = planosemanal::CalculoPpc::ppcDiario(codigos);
    EXPECT_EQ(f.dias[0], 75);
    EXPECT_EQ(f.dias[1], 0);
    for (std::size_t d : {2u, 3u, 4u})
        EXPECT_EQ(f.dias[d], std::nullopt);
    EXPECT_EQ(f.media, 38);
    EXPECT_EQ(planosemanal::CalculoPpc::ppcDiario({{2, 0, 0, 0, 0}}).media, std::nullopt);
}

// Codes 1, 2 and 3 weigh 100, 50 and 0. {2, 3, 3, 3} gives 50 / 4 = 12.5 and becomes 12, where the
// board's formula turns 12.5 into 13. A list without these codes gives 0, not an absent figure.
TEST(CalculoPpc, LookAheadResultWeighsTheCodesAndRoundsHalvesToEven)
{
    const auto resultado = planosemanal::CalculoPpc::resultadoAntevisao;
    EXPECT_EQ(resultado({1, 2, 3}), 50);
    EXPECT_EQ(resultado({2, 3, 3, 3}), 12);
    EXPECT_EQ(resultado({1, 1, 2}), 83);
    EXPECT_EQ(resultado({0, std::nullopt, 4}), 0);
    EXPECT_EQ(resultado({}), 0);
}

// Each position holds the mean of the values so far, and a gap adds to neither sum nor count: the
// second list ends in (50 + 100) / 2 = 75.
TEST(CalculoPpc, RunningMeanRepeatsItselfOverGapsAndStartsAtTheFirstValue)
{
    using V = std::vector<std::optional<double>>;
    EXPECT_EQ(planosemanal::CalculoPpc::mediaCorrida(V{100, 50, 0}), (V{100, 75, 50}));
    EXPECT_EQ(planosemanal::CalculoPpc::mediaCorrida(V{std::nullopt, 50, std::nullopt, 100}), (V{std::nullopt, 50, 50, 75}));
}

} // namespace

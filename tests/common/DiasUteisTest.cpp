#include "common/FuncoesPublicasDatas.h"

#include <gtest/gtest.h>

#include <limits>

using FuncoesPublicas::ContaDiasUteis;
using FuncoesPublicas::SomaDiasUteis;

namespace {

// A Monday; the weeks around it are the days the tables speak of.
const QDate kSegunda(2024, 3, 4);

// The weekday as the calendar numbers it: Sunday 1 to Saturday 7.
int diasUteisNumeroSemana(const QDate &d)
{
    return d.dayOfWeek() % 7 + 1;
}

bool diasUteisUtil(const QDate &d)
{
    const int w = diasUteisNumeroSemana(d);
    return w != 1 && w != 7;
}

// The working-day sum told step by step, with QDate and nothing else.
QDate diasUteisSomaLiteral(int n, const QDate &d)
{
    const int c = n > 0 ? 1 : -1;
    const int w = n / 5;
    int k = 5 * w;
    QDate x = d.addDays(7 * w);
    while (k != n) {
        x = x.addDays(c);
        if (diasUteisUtil(x))
            k += c;
    }
    return x.addDays(-c);
}

} // namespace

TEST(DiasUteisTest, SumsGiveTheDaysOfTheTable)
{
    enum { Dom = 7, Seg = 1, Ter, Qua, Qui, Sex, Sab };
    struct Resultado
    {
        int dia;
        int distancia;
    };
    const int contagens[] = {-5, -1, 0, 1, 2, 4, 5, 6, 10};
    const struct
    {
        int inicio; // days after the Monday
        Resultado r[9];
    } linhas[] = {
        {0, {{Ter, -6}, {Sab, -2}, {Ter, 1}, {Seg, 0}, {Ter, 1}, {Qui, 3}, {Dom, 6}, {Seg, 7}, {Dom, 13}}},
        {3, {{Sex, -6}, {Qui, 0}, {Sex, 1}, {Qui, 0}, {Dom, 3}, {Ter, 5}, {Qua, 6}, {Qui, 7}, {Qua, 13}}},
        {4, {{Sab, -6}, {Sex, 0}, {Sab, 1}, {Dom, 2}, {Seg, 3}, {Qua, 5}, {Qui, 6}, {Dom, 9}, {Qui, 13}}},
        {5, {{Dom, -6}, {Sab, 0}, {Dom, 1}, {Dom, 1}, {Seg, 2}, {Qua, 4}, {Sex, 6}, {Dom, 8}, {Sex, 13}}},
        {6, {{Seg, -6}, {Sab, -1}, {Seg, 1}, {Dom, 0}, {Seg, 1}, {Qua, 3}, {Sab, 6}, {Dom, 7}, {Sab, 13}}},
    };
    for (const auto &linha : linhas) {
        const QDate d = kSegunda.addDays(linha.inicio);
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(testing::Message() << d.toString(Qt::ISODate).toStdString() << " n=" << contagens[i]);
            const QDate r = SomaDiasUteis(contagens[i], d);
            EXPECT_EQ(r.dayOfWeek(), linha.r[i].dia);
            EXPECT_EQ(d.daysTo(r), linha.r[i].distancia);
        }
    }
}

TEST(DiasUteisTest, CountsGiveTheNumbersOfTheTable)
{
    const struct
    {
        int de, ate, resultado; // days after the Monday
    } casos[] = {
        {0, 0, -1}, {0, 1, 2}, {0, 4, 5}, {0, 6, 6}, {0, 7, 6}, {0, 13, 11},
        {3, 6, 3},  {5, 6, 1}, {2, 0, 1}, {4, 0, 3}, {6, 5, -1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ContaDiasUteis(kSegunda.addDays(c.de), kSegunda.addDays(c.ate)), c.resultado) << c.de << " to " << c.ate;

    // The two are not inverse: a five-day span from a Monday ends on the Sunday, which counts 6.
    EXPECT_EQ(ContaDiasUteis(kSegunda, SomaDiasUteis(5, kSegunda)), 6);
    EXPECT_EQ(SomaDiasUteis(1, kSegunda), kSegunda);
}

TEST(DiasUteisTest, SumsEqualTheStepByStepWalk)
{
    // Eight weeks of starts, a week before the Monday included, across a year's end.
    const QDate primeiro(2023, 12, 18);
    for (int dia = 0; dia < 56; ++dia) {
        const QDate d = primeiro.addDays(dia);
        for (int n = -30; n <= 30; ++n)
            ASSERT_EQ(SomaDiasUteis(n, d), diasUteisSomaLiteral(n, d)) << d.toString(Qt::ISODate).toStdString() << " n=" << n;
    }
}

TEST(DiasUteisTest, CountsEqualTheDayByDayWalkForEveryPairOfThreeYears)
{
    // The walk from d1 passes every d2 on its side in turn, so its counter as it lands on d2 is
    // the walk's answer for that pair: one walk each way per d1.
    const QDate primeiro(2023, 1, 1);
    const int dias = int(primeiro.daysTo(QDate(2026, 1, 1)));
    const auto dia = [&](int i) { return primeiro.addDays(i); };
    for (int a = 0; a < dias; ++a) {
        int contador = 0;
        for (int x = a; x + 1 < dias; ++x) {
            if (diasUteisUtil(dia(x)))
                ++contador;
            ASSERT_EQ(ContaDiasUteis(dia(a), dia(x + 1)), contador + 1) << a << " to " << x + 1;
        }
        contador = 0;
        ASSERT_EQ(ContaDiasUteis(dia(a), dia(a)), -1);
        for (int x = a; x > 0; --x) {
            if (diasUteisUtil(dia(x)))
                ++contador;
            ASSERT_EQ(ContaDiasUteis(dia(a), dia(x - 1)), contador - 1) << a << " to " << x - 1;
        }
    }
}

TEST(DiasUteisTest, ASumOutOfTheRangeOfDatesFailsAndTheEdgesHold)
{
    const QDate ultimo = FuncoesPublicas::DataMaxima();
    EXPECT_EQ(SomaDiasUteis(0, ultimo.addDays(-1)), ultimo);
    EXPECT_THROW(SomaDiasUteis(0, ultimo), FuncoesPublicas::DataForaDoIntervalo);
    EXPECT_THROW(SomaDiasUteis(-1000000, kSegunda), FuncoesPublicas::DataForaDoIntervalo);
    EXPECT_THROW(SomaDiasUteis(std::numeric_limits<qint64>::max(), kSegunda), FuncoesPublicas::DataForaDoIntervalo);
    EXPECT_THROW(SomaDiasUteis(1, QDate()), FuncoesPublicas::DataForaDoIntervalo);
    // Counting never fails, whatever the distance.
    EXPECT_EQ(ContaDiasUteis(FuncoesPublicas::DataMinima(), ultimo),
              ContaDiasUteis(FuncoesPublicas::DataMinima(), ultimo.addDays(-1)) + 1);
}

/*
 * Checks the two rules that turn a day into the Monday of its planning week and of its review
 * week, and the dd-MM-yyyy text that stands for a week in the database. The table covers one week
 * day by day, and the single checks add a year's end, an invalid date and unreadable keys.
 */
#include "planning/weeklyplan/RegrasSemana.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using planosemanal::segundaFeiraPlaneamento;
using planosemanal::segundaFeiraActual;

struct SemanaCaso
{
    int dia; // March 2025: Monday 3 to Sunday 9
    int planeamento;
    int actual;
};

// The planning week turns on Wednesday, the all-sites review's on Saturday.
const SemanaCaso semanaCasos[] = {
    {3, 3, 3}, {4, 3, 3}, {5, 10, 3}, {6, 10, 3}, {7, 10, 3}, {8, 10, 10}, {9, 10, 10},
};

TEST(WeekRules, PlanningWeekTurnsOnWednesdayAndTheReviewWeekOnSaturday)
{
    for (const SemanaCaso &c : semanaCasos) {
        SCOPED_TRACE(c.dia);
        EXPECT_EQ(segundaFeiraPlaneamento(QDate(2025, 3, c.dia)), QDate(2025, 3, c.planeamento));
        EXPECT_EQ(segundaFeiraActual(QDate(2025, 3, c.dia)), QDate(2025, 3, c.actual));
    }
    // Across a year's end.
    EXPECT_EQ(segundaFeiraPlaneamento(QDate(2025, 12, 31)), QDate(2026, 1, 5));
    EXPECT_FALSE(segundaFeiraPlaneamento(QDate()).isValid());
}

TEST(WeekRules, WeekKeyIsFixedWhateverTheLocaleAndReadsBack)
{
    // A default-built QLocale copies the present default, which lets the test put it back.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(planosemanal::chaveSemana(QDate(2025, 3, 3)), QStringLiteral("03-03-2025"));
    QLocale::setDefault(antes);
    EXPECT_EQ(planosemanal::semanaDaChave(QStringLiteral("10-03-2025")), QDate(2025, 3, 10));
    // 31-02-2025 has the right shape but names no day.
    for (const char *errado : {"", "2025-03-10", "31-02-2025", "semana"})
        EXPECT_FALSE(planosemanal::semanaDaChave(QString::fromLatin1(errado)).isValid()) << errado;
}

} // namespace

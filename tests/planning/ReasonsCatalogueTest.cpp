/*
 * Checks the two boards' reason lists: the budget one in languages 1 and 2, the site one with
 * language 2 still set, where its first heading must stay Portuguese.
 */
#include "planning/weeklyplan/ReasonsCatalogue.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"

#include <gtest/gtest.h>

namespace {

using weeklyplan::ReasonEntry;

TEST(ReasonsCatalogue, ThreeHeadedGroupsInTheUsersLanguageOrTheSiteWindowsOwn)
{
    Linguagens2::CarregaTextos();
    for (float idioma : {1.0f, 2.0f}) {
        IdiomaActual = idioma;
        const std::vector<ReasonEntry> razoes = weeklyplan::reasonsBudgetBoard();
        ASSERT_EQ(razoes.size(), 14u);
        // Headings at 0, 5 and 10 split the fourteen lines into groups of 4, 4 and 3 reasons, so
        // index 13 closes the third group.
        const std::size_t cabecalhos[] = {0, 5, 10};
        for (std::size_t i : cabecalhos) {
            EXPECT_TRUE(razoes[i].heading) << i;
            EXPECT_TRUE(razoes[i].text.startsWith(QStringLiteral("---"))) << i;
        }
        // The positions above would not reveal a fourth heading elsewhere; the count does.
        EXPECT_EQ(std::count_if(razoes.begin(), razoes.end(), [](const ReasonEntry &r) { return r.heading; }), 3);
        EXPECT_EQ(razoes[13].group, ReasonEntry::Group::Planning);
    }
    IdiomaActual = 2;
    // 3 dashes, 7 letters and 37 dashes make 47 characters, the width of the site headings.
    EXPECT_EQ(weeklyplan::reasonsBudgetBoard()[0].text, QStringLiteral("---Company") + QString(37, QLatin1Char('-')));
    EXPECT_EQ(weeklyplan::reasonsBudgetBoard()[1].text, QStringLiteral("C: lack of materials"));
    // The site window keeps its Portuguese lines in every language, headings 47 characters long.
    const std::vector<ReasonEntry> obra = weeklyplan::reasonsSiteBoard();
    ASSERT_EQ(obra.size(), 14u);
    EXPECT_EQ(obra[0].text, QStringLiteral("---Carvelo-------------------------------------"));
    for (const ReasonEntry &r : obra) {
        if (r.heading) {
            EXPECT_EQ(r.text.size(), 47) << r.text.toStdString();
        }
    }
    // IdiomaActual is global, so language 2 would carry over into the tests that run next.
    IdiomaActual = 1;
}

} // namespace

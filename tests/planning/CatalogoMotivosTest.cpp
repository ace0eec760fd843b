/*
 * Checks the two catalogues of reasons: the budget board's, whose texts follow the language in
 * IdiomaActual, and the site window's, whose texts do not. The texts are loaded before the first
 * catalogue is asked for, and the language, which is shared state, is set back to 1 at the end.
 */
#include "planning/weeklyplan/CatalogoMotivos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"

#include <gtest/gtest.h>

namespace {

using planosemanal::MotivoCatalogo;

TEST(ReasonsCatalogue, ThreeHeadedGroupsInTheUsersLanguageOrTheSiteWindowsOwn)
{
    Linguagens2::CarregaTextos();
    for (float idioma : {1.0f, 2.0f}) {
        IdiomaActual = idioma;
        const std::vector<MotivoCatalogo> razoes = planosemanal::motivosQuadroOrcamento();
        ASSERT_EQ(razoes.size(), 14u);
        // Headings at 0, 5 and 10 leave groups of four, four and three reasons.
        const std::size_t cabecalhos[] = {0, 5, 10};
        for (std::size_t i : cabecalhos) {
            EXPECT_TRUE(razoes[i].cabecalho) << i;
            EXPECT_TRUE(razoes[i].texto.startsWith(QStringLiteral("---"))) << i;
        }
        EXPECT_EQ(std::count_if(razoes.begin(), razoes.end(), [](const MotivoCatalogo &r) { return r.cabecalho; }), 3);
        EXPECT_EQ(razoes[13].grupo, MotivoCatalogo::Grupo::Planeamento);
    }
    IdiomaActual = 2;
    // Ten characters and 37 dashes make 47, the same length as the site window's headings.
    EXPECT_EQ(planosemanal::motivosQuadroOrcamento()[0].texto, QStringLiteral("---Company") + QString(37, QLatin1Char('-')));
    EXPECT_EQ(planosemanal::motivosQuadroOrcamento()[1].texto, QStringLiteral("C: lack of materials"));
    // The site window keeps its Portuguese lines in every language, headings 47 characters long.
    const std::vector<MotivoCatalogo> obra = planosemanal::motivosQuadroObra();
    ASSERT_EQ(obra.size(), 14u);
    EXPECT_EQ(obra[0].texto, QStringLiteral("---Carvelo-------------------------------------"));
    for (const MotivoCatalogo &r : obra) {
        if (r.cabecalho) {
            EXPECT_EQ(r.texto.size(), 47) << r.texto.toStdString();
        }
    }
    IdiomaActual = 1;
}

} // namespace

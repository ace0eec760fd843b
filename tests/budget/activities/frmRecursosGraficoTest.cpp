/*
 * Checks the two bar charts of frmRecursosGrafico, first with rows handed to DesenhaGrafico, then
 * against a real frmActividades. Each row becomes a bar in Picture1, and neighbouring rows of one
 * group add up to a bar in Grupos. The two charts scale separately, each to its own largest
 * amount. In the second test, showing the chart loads the activities list through WindowRegistry,
 * so the list must be registered before that.
 */
#include "budget/FixtureResumo.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/activities/frmActividades.h"
#include "budget/activities/frmRecursosGrafico.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

using Linha = frmActividades::LinhaMostrada;

std::vector<int> larguras(const ui::Chart &c)
{
    std::vector<int> v;
    for (std::size_t i = 0; i < c.items().size(); ++i)
        v.push_back(c.barRect(i).width());
    return v;
}

TEST(frmRecursosGrafico, BarsAreScaledToTheLargestActivityAndGroup)
{
    RegionalPortugues regional;
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    frmRecursosGrafico w;
    // The longest bar is 7620 wide. In Picture1 that is a3 with 30, so a1 gets 10/30 x 7620 = 2540
    // and b1 gets 1270. In Grupos it is A with 60, so B with 10 also gets 1270.
    w.DesenhaGrafico({{"A", "a1", 10}, {"A", "a2", 20}, {"A", "a3", 30}, {"B", "b1", 5}, {"B", "b2", 5}});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Atividades"));
    EXPECT_EQ(larguras(*w.Picture1), (std::vector<int>{2540, 5080, 7620, 1270, 1270}));
    EXPECT_EQ(w.Picture1->items()[0].label, QStringLiteral("a1: 10"));
    EXPECT_EQ(w.Picture1->barRect(1).top() - w.Picture1->barRect(0).top(), 300);
    ASSERT_EQ(w.Grupos->items().size(), 2u);
    EXPECT_EQ(w.Grupos->items()[0].label, QStringLiteral("A: 60"));
    EXPECT_EQ(larguras(*w.Grupos), (std::vector<int>{7620, 1270}));

    // Runs of a group, not the group: A, B, A are three; a negative amount by its size.
    w.DesenhaGrafico({{"A", "x", 1.5}, {"B", "y", -3}, {"A", "z", 1.5}});
    EXPECT_EQ(w.Grupos->items().size(), 3u);
    EXPECT_EQ(larguras(*w.Picture1), (std::vector<int>{3810, 7620, 3810}));
    EXPECT_EQ(w.Picture1->items()[0].label, QStringLiteral("x: 1,5"));
    // Nothing to draw, or nothing but zeros: no bar has a length.
    w.DesenhaGrafico({{"A", "x", 0}});
    EXPECT_EQ(larguras(*w.Picture1), (std::vector<int>{0}));
    w.DesenhaGrafico({});
    EXPECT_TRUE(w.Grupos->items().empty());
}

TEST(frmRecursosGrafico, DrawsWhatTheActivitiesListShows)
{
    RegionalPortugues regional;
    FixtureOrcamento f;
    WindowRegistry::registerWindow(QStringLiteral("frmActividades"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmActividades(); });
    frmRecursosGrafico w;
    w.show();
    auto *lista = qobject_cast<frmActividades *>(WindowRegistry::find(QStringLiteral("frmActividades")));
    ASSERT_NE(lista, nullptr) << "the list is loaded first";
    const std::vector<Linha> linhas = lista->LinhasMostradas();
    ASSERT_EQ(w.Picture1->items().size(), linhas.size());
    ASSERT_EQ(int(linhas.size()), lista->NRegistos);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(w.Picture1->items()[i].label, linhas[i].nome + QStringLiteral(": ")
                                                    + lista->MSFG->TextMatrix(int(i) + 1, frmActividades::ColPTotal));
    }
    // The factory made the list with a plain new and the test deletes it itself. Clearing the
    // registry keeps this registration from reaching later tests.
    lista->close();
    delete lista;
    WindowRegistry::clear();
}

} // namespace

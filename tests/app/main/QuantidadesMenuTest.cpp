/*
 * Runs the quantity map's menu command twice on the budget the fixture leaves open. The first run
 * must bring up a grid that agrees with the article table, and the second must end on the very
 * window the first one made.
 */
#include "app/FixturePrincipal.h"

#include "app/main/MenuPrincipal.h"
#include "budget/JanelasOrcamento.h"
#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

class QuantidadesMenuTest : public FixturePrincipal
{
};

// "Mapa de Quantidades" opens the map by name, one window brought forward when asked again.
TEST_F(QuantidadesMenuTest, TheMenuItemOpensTheQuantityMap)
{
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    registerBudgetWindows();
    m.Menus->ActualizaDisponibilidade();

    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuquantidades")));
    QCoreApplication::processEvents();
    QWidget *mapa = m.FormActivo();
    ASSERT_NE(mapa, nullptr);
    EXPECT_EQ(mapa->objectName(), QStringLiteral("frmQuantidades"));
    auto *grelha = mapa->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    ASSERT_NE(grelha, nullptr);
    // One grid row is no article, so a table of 12 articles must give 13 rows.
    EXPECT_EQ(grelha->Rows() - 1, DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong());

    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuquantidades")));
    QCoreApplication::processEvents();
    EXPECT_EQ(m.FormActivo(), mapa);
}

} // namespace

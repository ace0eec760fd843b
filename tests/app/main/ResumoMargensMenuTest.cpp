/*
 * Opens the budget summary by its menu command and again by its node in the navigation tree, then
 * runs the two margin commands, whose modal windows are answered by the scripted dialog host.
 */
#include "app/FixturePrincipal.h"

#include "app/main/MenuPrincipal.h"
#include "budget/JanelasOrcamento.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ResumoMargensMenuTest : public FixturePrincipal
{
};

TEST_F(ResumoMargensMenuTest, TheSummaryOpensFromItsMenuAndNodeAndTheMarginWindowsModally)
{
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    registerBudgetWindows();
    m.Menus->ActualizaDisponibilidade();

    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuResumo")));
    QCoreApplication::processEvents();
    ASSERT_NE(m.FormActivo(), nullptr);
    EXPECT_EQ(m.FormActivo()->objectName(), QStringLiteral("frmResumo"));
    auto *grelha = m.FormActivo()->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    ASSERT_NE(grelha, nullptr);
    EXPECT_GT(grelha->Rows(), 1);
    // Closed so that the check after the node click cannot pass on the window the menu opened.
    m.FormActivo()->close();
    QCoreApplication::processEvents();

    m.CarregaNavegador();
    QTreeWidgetItem *resumo = frmMain::NoPorChave(*m.TreeView1, QStringLiteral("child0_root"));
    ASSERT_NE(resumo, nullptr);
    EXPECT_TRUE(resumo->flags() & Qt::ItemIsEnabled);
    m.TreeView1_NodeClick(resumo);
    QCoreApplication::processEvents();
    ASSERT_NE(m.FormActivo(), nullptr);
    EXPECT_EQ(m.FormActivo()->objectName(), QStringLiteral("frmResumo"));

    // Both answers are queued before the commands run, for a modal window needs its answer while
    // it is up. drained() at the end shows that both windows did come up.
    scriptedHost().expectModal([](QWidget &) { return 0; }, QStringLiteral("frmMargens"));
    scriptedHost().expectModal([](QWidget &) { return 0; }, QStringLiteral("frmMargensCapitulos"));
    EXPECT_TRUE(m.Menus->executa(QStringLiteral("mnuMargens")));
    EXPECT_TRUE(m.Menus->executa(QStringLiteral("mnuMargensCapitulos")));
    EXPECT_TRUE(scriptedHost().drained());
}

} // namespace

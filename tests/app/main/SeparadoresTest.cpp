#include "app/main/NavegadorFixture.h"

#include "app/main/EtiquetaSeparador.h"
#include "common/Cores.h"
#include "platform/ui/Twips.h"

namespace tw = ui::twips;

class SeparadoresTest : public NavegadorTest
{
};

// Tabs belong to their windows: two windows of one caption have a tab each, and a close mark
// closes its own window.
TEST_F(SeparadoresTest, WindowsOfTheSameCaptionHaveATabEachAndTheCloseMarkClosesItsOwn)
{
    frmMain &m = arranca();
    NavegadorJanelaTeste *primeira = abre(QStringLiteral("frmTeste"), QString(), QStringLiteral("Igual"));
    NavegadorJanelaTeste *segunda = abre(QStringLiteral("frmTeste"), QString(), QStringLiteral("Igual"));
    m.MDITabs();
    m.MDITabs(); // a new tab takes its colours at the next redraw

    ASSERT_EQ(m.Separadores.size(), 2u);
    EXPECT_EQ(m.Separadores[0].janela, primeira);
    EXPECT_EQ(m.Separadores[1].janela, segunda);
    for (const frmMain::Separador &s : m.Separadores)
        EXPECT_EQ(s.Cmd->text(), QStringLiteral(" Igual"));
    // Tab 1 at 100, tab 2 50 after it; each close mark at its tab's right edge.
    const EtiquetaSeparador &tab1 = *m.Separadores[0].Cmd;
    const EtiquetaSeparador &tab2 = *m.Separadores[1].Cmd;
    EXPECT_NEAR(tw::left(tab1), 100, 15);
    EXPECT_NEAR(tw::left(tab2), tw::left(tab1) + tw::width(tab1) + 50, 15);
    EXPECT_NEAR(tw::left(*m.Separadores[1].LabelX), tw::left(tab2) + tw::width(tab2) - tw::width(*m.LabelX0) - 20, 15);
    // The active one is the second; with it last, only the right arrow is dimmed.
    EXPECT_EQ(m.Separadores[1].Cmd->corFundo(), m.CorSeparadorActivo);
    EXPECT_EQ(m.Separadores[0].Cmd->corFundo(), RGB(255, 255, 255));
    EXPECT_EQ(m.LabelDir->corTexto(), RGB(190, 190, 190));
    EXPECT_EQ(m.LabelEsq->corTexto(), RGB(100, 100, 100));

    // The first tab's mark closes the first window, not the other of the same caption.
    QPointer<QWidget> vigia(primeira);
    m.LabelX_Click(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(WindowRegistry::loaded(), (QList<ChildWindow *>{segunda}));
    ASSERT_EQ(m.Separadores.size(), 1u);
    EXPECT_EQ(m.Separadores[0].janela, segunda);

    // A click on the tab brings its window forward.
    NavegadorJanelaTeste *outra = abre(QStringLiteral("frmOutra"), QString(), QStringLiteral("Outra"));
    m.MDITabs();
    ASSERT_EQ(m.FormActivo(), outra);
    m.Cmd_MouseDown(1);
    EXPECT_EQ(m.FormActivo(), segunda);

    // Closing the last windows empties the bar.
    m.LabelX_Click(2);
    m.LabelX_Click(1);
    QCoreApplication::processEvents();
    m.MDITabs();
    EXPECT_TRUE(WindowRegistry::loaded().isEmpty());
    EXPECT_TRUE(m.Separadores.empty());
}

TEST_F(SeparadoresTest, AWindowThatNeverGetsATabIsLeftOutAndARenamedWindowRebuildsTheRow)
{
    frmMain &m = arranca();
    NavegadorJanelaTeste *a = abre(QStringLiteral("frmA"), QString(), QStringLiteral("A"));
    abre(QStringLiteral("frmOculta"), QString::fromLatin1(ChildWindow::TagSemSeparador), QStringLiteral("Oculta"));
    m.MDITabs();
    EXPECT_TRUE(m.Separadores.empty()) << "not redrawn while such a window is active";
    activa(m, a);
    m.MDITabs();
    ASSERT_EQ(m.Separadores.size(), 1u);

    NavegadorJanelaTeste *b = abre(QStringLiteral("frmB"), QString(), QStringLiteral("B"));
    m.MDITabs();
    ASSERT_EQ(m.Separadores.size(), 2u);
    b->setWindowTitle(QStringLiteral("B mudou"));
    m.MDITabs();
    ASSERT_EQ(m.Separadores.size(), 2u);
    EXPECT_EQ(m.Separadores[1].Cmd->text(), QStringLiteral(" B mudou"));
}

// A command that closes every window leaves no tab of them: the row is empty once the frame
// looks at the work area again (its next tick), whichever way the windows went.
TEST_F(SeparadoresTest, ClosingEveryWindowTakesTheirTabsWithThem)
{
    frmMain &m = arranca();
    for (const auto fecha : {+[](frmMain &p) { p.FecharForms(); }, +[](frmMain &p) { p.MDIArea->closeAllSubWindows(); }}) {
        abre(QStringLiteral("frmA"), QString(), QStringLiteral("A"));
        abre(QStringLiteral("frmB"), QString(), QStringLiteral("B"));
        m.Timer1_Timer();
        ASSERT_EQ(m.Separadores.size(), 2u);
        fecha(m);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m.Timer1_Timer();
        EXPECT_TRUE(WindowRegistry::loaded().isEmpty());
        EXPECT_TRUE(m.Separadores.empty());
        for (const EtiquetaSeparador *e : m.Picb->findChildren<EtiquetaSeparador *>())
            EXPECT_FALSE(e->isVisibleTo(&m) && (e->text() == QStringLiteral(" A") || e->text() == QStringLiteral(" B")))
                << e->objectName().toStdString();
    }
}

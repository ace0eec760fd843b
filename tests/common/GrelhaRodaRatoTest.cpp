/*
 * Turns the mouse wheel over a grid window and checks both the grid's top row and the number of
 * MouseWheel calls the window received. Turns are sent to the grid's viewport and reach the window
 * through a hook that LigaRodaRato sets and DesligaRodaRato removes. Opening a cell editor removes
 * the hook, and the commit sets it again. The last test checks apart from the wheel which screen
 * points count as inside a window.
 */
#include "GrelhaJanelaTeste.h"

#include "common/grid/FuncoesPublicasGrelha.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using FuncoesPublicas::ContemPonto;
using FuncoesPublicas::RodaRatoLigada;

class GrelhaRodaRatoTest : public ::testing::Test
{
protected:
    GrelhaRodaRatoTest()
        : janela(40)
    {
    }

    void SetUp() override
    {
        grelhateste::mostra(janela);
        janela.MSFG->setFocus();
        grelhateste::processa();
    }

    // The point lies inside the viewport; a negative rotation moves down the rows, a positive one
    // up.
    void rodaSobreGrelha(int rotacao) { grelhateste::roda(*janela.MSFG->viewport(), QPoint(20, 40), rotacao); }

    frmGrelhaTeste janela;
};

TEST_F(GrelhaRodaRatoTest, EachNotchOverTheFocusedGridScrollsThreeRowsWithinTheGrid)
{
    ASSERT_TRUE(RodaRatoLigada(&janela));
    struct Caso
    {
        int topo;
        int rotacao;
        int depois;
    };
    // One notch is 120 and moves three rows: -480 is four notches, so 10 becomes 22. At the ends
    // the row is held: 2 - 3 stops at row 1, just under the heading, and 39 + 3 at row 40.
    const Caso casos[] = {{10, -120, 13}, {10, 120, 7}, {10, -480, 22}, {2, 120, 1}, {39, -120, 40}, {40, -120, 40}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.topo * 10000 + caso.rotacao);
        janela.MSFG->setTopRow(caso.topo);
        rodaSobreGrelha(caso.rotacao);
        EXPECT_EQ(janela.MSFG->TopRow(), caso.depois);
    }
    // One call a notch, even where the grid can't move: 1 + 1 + 4 + 1 + 1 + 1.
    EXPECT_EQ(janela.rodas, 9);
}

TEST_F(GrelhaRodaRatoTest, SmallTurnsAddUpToANotchAndATurnBackStartsAfresh)
{
    janela.MSFG->setTopRow(10);
    // A touchpad sends one notch as eight small turns.
    for (int i = 0; i < 8; ++i)
        rodaSobreGrelha(-15);
    EXPECT_EQ(janela.MSFG->TopRow(), 13);
    EXPECT_EQ(janela.rodas, 1);

    // 90 turned down, then back up: the 90 is dropped, and only a whole notch up scrolls.
    rodaSobreGrelha(-90);
    // The change of direction clears the -90, so 60 is pending here, and the next 60 completes the
    // 120 that scrolls from 13 to 10.
    rodaSobreGrelha(60);
    EXPECT_EQ(janela.MSFG->TopRow(), 13);
    rodaSobreGrelha(60);
    EXPECT_EQ(janela.MSFG->TopRow(), 10);
    // A notch and a half, then another half: two notches.
    rodaSobreGrelha(180);
    EXPECT_EQ(janela.MSFG->TopRow(), 7);
    // 180 used 120 and kept 60, so this 60 makes the second notch.
    rodaSobreGrelha(60);
    EXPECT_EQ(janela.MSFG->TopRow(), 4);
    EXPECT_EQ(janela.rodas, 4);
}

TEST_F(GrelhaRodaRatoTest, ATurnOutsideTheWindowDoesNothingAndOneOverTheGridScrollsWhereverTheFocusIs)
{
    janela.MSFG->setTopRow(10);
    // x = 5000 is past the window's right edge: the window is not called at all, so rodas stays 0.
    grelhateste::roda(*janela.MSFG->viewport(), QPoint(5000, 40), -120);
    EXPECT_EQ(janela.MSFG->TopRow(), 10);
    EXPECT_EQ(janela.rodas, 0);

    // Tab to a button of the strip: the grid still follows the wheel.
    QPushButton outro(QStringLiteral("Outro"), &janela);
    outro.show();
    outro.setFocus();
    grelhateste::processa();
    // Losing the focus to another control leaves the hook in place, unlike opening an editor.
    EXPECT_TRUE(RodaRatoLigada(&janela));
    rodaSobreGrelha(-120);
    EXPECT_EQ(janela.MSFG->TopRow(), 13);
    EXPECT_EQ(janela.rodas, 1);
}

TEST(GrelhaRodaRatoSemFocoTest, AWindowWhoseGridNeverHadTheFocusScrollsToo)
{
    // Built without the fixture, whose SetUp gives the grid the focus.
    frmGrelhaTeste janela(40);
    grelhateste::mostra(janela);
    // Declared after its parent, so it is destroyed first and the parent doesn't delete an object
    // on the stack.
    QPushButton outro(QStringLiteral("Outro"), &janela);
    outro.show();
    outro.setFocus();
    grelhateste::processa();
    janela.MSFG->setTopRow(10);
    grelhateste::roda(*janela.MSFG->viewport(), QPoint(20, 40), -120);
    EXPECT_EQ(janela.MSFG->TopRow(), 13);
}

TEST_F(GrelhaRodaRatoTest, EditingUnhooksTheWindowUntilTheCommitGivesTheGridTheFocusBack)
{
    janela.MSFG->setRow(2);
    janela.MSFG->setCol(1);
    // Typing in an editable cell opens its editor, which unhooks the window.
    grelhateste::escreve('a');
    EXPECT_FALSE(RodaRatoLigada(&janela));
    grelhateste::tecla(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(RodaRatoLigada(&janela));
}

TEST_F(GrelhaRodaRatoTest, HookingTwiceOrUnhookingWithoutAHookChangesNothing)
{
    frmGrelhaTeste outra;
    FuncoesPublicas::DesligaRodaRato(&outra);
    EXPECT_FALSE(RodaRatoLigada(&outra));
    FuncoesPublicas::LigaRodaRato(&outra);
    // Hooks are not counted: the single unhook below is enough after two hooks.
    FuncoesPublicas::LigaRodaRato(&outra);
    EXPECT_TRUE(RodaRatoLigada(&outra));
    EXPECT_TRUE(RodaRatoLigada(&janela)); // each window keeps its own hook
    FuncoesPublicas::DesligaRodaRato(&outra);
    EXPECT_FALSE(RodaRatoLigada(&outra));
    EXPECT_TRUE(RodaRatoLigada(&janela));
    // Hooking and unhooking the other window must neither remove this window's hook nor double it,
    // so one notch gives one call.
    rodaSobreGrelha(-120);
    EXPECT_EQ(janela.rodas, 1);
}

TEST(GrelhaContemPontoTest, TheRightAndBottomEdgesCountAsInside)
{
    QWidget janela;
    // Negative coordinates, as on a screen to the left of or above the main one, must keep their
    // sign.
    janela.setGeometry(-800, -600, 300, 200);
    janela.show();
    const QRect r = janela.frameGeometry();
    struct Caso
    {
        int x, y;
        bool dentro;
    };
    // QRect ends at x + width - 1, but ContemPonto takes x + width too. With a frame from -800 and
    // 300 wide, -500 is inside and -499 is not.
    const Caso casos[] = {{r.x(), r.y(), true},
                          {r.x() + r.width(), r.y() + r.height(), true},
                          {r.x() + r.width() + 1, r.y() + 10, false},
                          {r.x() + 10, r.y() - 1, false},
                          {-700, -500, true}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.x * 100000 + caso.y);
        EXPECT_EQ(ContemPonto(&janela, caso.x, caso.y), caso.dentro);
    }
}

} // namespace

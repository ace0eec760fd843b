/*
 * Checks where the selection frame of a grid window stands, by comparing six thin bar widgets with
 * the rectangles of the cells they should surround. Most checks select cells, call DesenhaMoldura
 * and read the bars' geometry; later ones send real keys and mouse moves and leave the drawing to
 * the window's own handlers. The grid's cells are measured in the grid and the bars in the window,
 * so cell rectangles are translated before comparing. The loading flag and the last pointer cell
 * are globals shared between tests, so the fixture resets them.
 */
#include "GrelhaJanelaTeste.h"

#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "platform/ui/Twips.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// A window of 30 articles whose grid shows the heading and about ten rows.
class GrelhaMolduraTest : public ::testing::Test
{
protected:
    GrelhaMolduraTest()
        : janela(30)
    {
    }

    void SetUp() override
    {
        // With this flag set DesenhaMoldura leaves the bars alone, so a value left by another test
        // would freeze the frame here.
        ACarregarGrelha = false;
        LinhaRatoAnterior = 0;
        ColunaRatoAnterior = 0;
        // Shown first, since isVisible() is false for a child of a hidden window and the focus
        // needs an active one.
        grelhateste::mostra(janela);
        // Row -1 stands for all the rows; 240 twips are 16 pixels at 15 twips a pixel.
        grelha().setRowHeight(-1, 240);
        janela.MSFG->setFocus();
        grelhateste::processa();
    }

    void TearDown() override
    {
        ACarregarGrelha = false;
        // Pops the wait cursor one test pushes, even if that test stops early; with nothing pushed
        // it does nothing.
        QApplication::restoreOverrideCursor();
    }

    ui::FlexGrid &grelha() { return *janela.MSFG; }
    // A cell as drawn, in the window's coordinates.
    QRect celula(int linha, int coluna) { return grelha().cellRect(linha, coluna).translated(grelha().pos()); }

    // The first cell becomes the current one, the second the far corner, which may lie above it.
    // Drawing follows at once, so checks need no event loop.
    void selecciona(int linha, int coluna, int linhaSel, int colunaSel)
    {
        grelha().select(linha, coluna, linhaSel, colunaSel);
        janela.DesenhaMoldura();
    }

    frmGrelhaTeste janela;
};

TEST_F(GrelhaMolduraTest, OneCellIsFramedByBarsStraddlingItsRightAndBottomEdges)
{
    selecciona(5, 3, 5, 3);
    const QRect c = celula(5, 3);
    for (QWidget *pic : {janela.pictop, janela.picbottom, janela.picleft, janela.picright, janela.pic1, janela.pic2})
        EXPECT_TRUE(pic->isVisible()) << pic->objectName().toStdString();
    EXPECT_EQ(janela.pictop->geometry(), QRect(c.left(), c.top(), c.width(), 2));
    EXPECT_EQ(janela.picleft->geometry(), QRect(c.left(), c.top(), 2, c.height()));
    // QRect::bottom() is the last pixel inside: a cell with top 100 and height 16 ends at 115, so
    // a 2 pixel bar from there covers 115 and 116, half in and half out.
    EXPECT_EQ(janela.picbottom->geometry(), QRect(c.left(), c.bottom(), c.width(), 2));
    EXPECT_EQ(janela.picright->geometry(), QRect(c.right(), c.top(), 2, c.height()));
    // The row lines run across the grid's used width, just inside the row.
    EXPECT_EQ(janela.pic1->geometry().top(), c.top());
    EXPECT_EQ(janela.pic1->height(), 1);
    // This is bottom() + 1; for a range of several rows the line stands one pixel higher, on
    // bottom() itself.
    EXPECT_EQ(janela.pic2->geometry().top(), c.top() + c.height());
    EXPECT_EQ(janela.pic1->geometry().left(), grelha().x());
    EXPECT_EQ(janela.pic1->width(), celula(5, 3).right() + 1 - grelha().x());
}

TEST_F(GrelhaMolduraTest, ARangeIsFramedWholeWhileTheRowLinesMarkTheCurrentRow)
{
    // Row 5 is the current row and row 9 the far end, so the row lines stay at row 5 while the
    // frame covers five rows.
    selecciona(5, 1, 9, 2);
    const QRect baixo = janela.picright->geometry();
    const QRect topo = janela.pictop->geometry();
    EXPECT_EQ(topo.top(), celula(5, 1).top());
    EXPECT_EQ(baixo.height(), celula(9, 1).bottom() + 1 - celula(5, 1).top());
    EXPECT_EQ(janela.pic1->y(), celula(5, 1).top() + 1); // 15 twips inside a row of a range
    EXPECT_EQ(janela.pic2->y(), celula(5, 1).bottom());

    // Now row 9 is the current one: the frame is unchanged and the row lines move down to it.
    selecciona(9, 1, 5, 2); // the same rows, selected upward
    EXPECT_EQ(janela.pictop->geometry(), topo);
    EXPECT_EQ(janela.picright->geometry(), baixo);
    EXPECT_EQ(janela.pic1->y(), celula(9, 1).top() + 1);
}

TEST_F(GrelhaMolduraTest, PartsOutsideTheVisibleRowsAreHidden)
{
    // First pixel under the heading row, where the side bars must start once the range's top has
    // scrolled away.
    const int fundoFixas = celula(0, 1).bottom() + 1;
    selecciona(5, 1, 9, 1);
    // Rows 5 and 6 go out of view, and with them the top edge and the lines of current row 5; row
    // 9 still shows, so the bottom edge stays.
    grelha().setTopRow(7);
    janela.DesenhaMoldura();
    EXPECT_FALSE(janela.pictop->isVisible());
    EXPECT_FALSE(janela.pic1->isVisible());
    EXPECT_TRUE(janela.picbottom->isVisible());
    EXPECT_EQ(janela.picleft->y(), fundoFixas);
    EXPECT_EQ(janela.picleft->geometry().bottom() + 1, celula(9, 1).bottom() + 1);

    selecciona(25, 1, 27, 1); // wholly below the visible rows
    grelha().setTopRow(1);
    janela.DesenhaMoldura();
    for (QWidget *pic : {janela.pictop, janela.pic1, janela.picbottom, janela.pic2})
        EXPECT_FALSE(pic->isVisible()) << pic->objectName().toStdString();
    // The sides are checked by height, not visibility: with no part of the range in view they
    // shrink to nothing.
    EXPECT_EQ(janela.picleft->height(), 0);
    EXPECT_EQ(janela.picright->height(), 0);

    // A range reaching both above and below the visible rows: the sides run from the headings
    // to the grid's bottom, no further.
    selecciona(5, 1, 27, 1);
    grelha().setTopRow(7);
    janela.DesenhaMoldura();
    EXPECT_EQ(janela.picleft->y(), fundoFixas);
    EXPECT_EQ(janela.picleft->geometry().bottom(), grelha().geometry().bottom());
}

TEST_F(GrelhaMolduraTest, NothingMovesWhileTheGridLoadsOrItsRedrawIsOff)
{
    selecciona(3, 1, 3, 1);
    const QRect antes = janela.pictop->geometry();
    // The selection still moves to row 8 while loading, but the bars stay at row 3.
    ACarregarGrelha = true;
    selecciona(8, 2, 8, 2);
    EXPECT_EQ(janela.pictop->geometry(), antes);
    ACarregarGrelha = false;
    grelha().setRedraw(false);
    selecciona(8, 2, 8, 2);
    EXPECT_EQ(janela.pictop->geometry(), antes);
    grelha().setRedraw(true);
    // The frame is drawn afresh here, and now catches up with the selection made while redraw was
    // off.
    janela.DesenhaMoldura();
    EXPECT_EQ(janela.pictop->y(), celula(8, 2).top());
}

TEST_F(GrelhaMolduraTest, RowLinesStopShortOfTheScrollBarOnAWideGridAndEdgesHideOnRequest)
{
    // 9000 twips are 600 pixels, so the columns reach past the grid and the row lines are limited
    // by its width less 250 twips, not by the last column.
    grelha().setColWidth(1, 9000);
    grelhateste::processa();
    ASSERT_TRUE(grelha().hasVerticalScrollBar());
    selecciona(2, 1, 2, 1);
    EXPECT_EQ(janela.pic1->width(), ui::twips::toPixelsX(ui::twips::width(grelha()) - 250));

    // The last argument hides the four edges and keeps the two row lines.
    FuncoesPublicas::DesenhaMolduraCelula(grelha(), *janela.pic1, *janela.pic2, *janela.pictop, *janela.picbottom,
                                          *janela.picleft, *janela.picright, true);
    EXPECT_TRUE(janela.pic1->isVisible());
    EXPECT_TRUE(janela.pic2->isVisible());
    for (QWidget *pic : {janela.pictop, janela.picbottom, janela.picleft, janela.picright})
        EXPECT_FALSE(pic->isVisible());
}

TEST_F(GrelhaMolduraTest, TheKeyboardAndTheMouseMoveTheFrame)
{
    selecciona(2, 1, 2, 1);
    // No DesenhaMoldura call follows, so the window itself must redraw the frame when the current
    // cell changes.
    grelhateste::tecla(Qt::Key_Down);
    EXPECT_EQ(janela.pictop->y(), celula(3, 1).top());
    grelhateste::clicaCelula(grelha(), 6, 2);
    EXPECT_EQ(janela.pictop->y(), celula(6, 2).top());
    EXPECT_EQ(janela.pictop->x(), celula(6, 2).left());
}

TEST_F(GrelhaMolduraTest, ThePointerShowsTheCellOrColumnCursor)
{
    grelhateste::moveSobreCelula(grelha(), 4, 2);
    EXPECT_EQ(grelha().MousePointer(), ui::FlexGrid::flexCustom);
    // The hot spot tells the cursors apart: (7, 7) over a cell, (14, 20) over a column heading.
    EXPECT_EQ(grelha().MouseIcon().hotSpot(), QPoint(7, 7));
    EXPECT_EQ(LinhaRatoAnterior, 4);
    EXPECT_EQ(ColunaRatoAnterior, 2);

    grelhateste::moveSobreCelula(grelha(), 0, 2);
    EXPECT_EQ(grelha().MousePointer(), ui::FlexGrid::flexCustom);
    EXPECT_EQ(grelha().MouseIcon().hotSpot(), QPoint(14, 20));

    // A row above the heading row is not a column heading.
    grelha().setFixedRows(2);
    // With two fixed rows the heading is row 1, so row 0 gets neither cursor.
    grelhateste::moveSobreCelula(grelha(), 0, 2);
    EXPECT_EQ(grelha().MousePointer(), ui::FlexGrid::flexDefault);

    // An application-wide cursor takes precedence: cell (5, 2) would otherwise show the cell
    // cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grelhateste::moveSobreCelula(grelha(), 5, 2);
    EXPECT_EQ(grelha().MousePointer(), ui::FlexGrid::flexDefault);
}

TEST_F(GrelhaMolduraTest, TheMainWindowsCursorsAreUsedWhenOneIsRegistered)
{
    // Its base registers it as the main window on construction and unregisters it on destruction,
    // so it serves this test alone.
    struct Principal final : JanelaPrincipalGravada
    {
        QCursor CursorCelula() const override { return QCursor(QPixmap(16, 16), 3, 3); }
    } principal;
    grelhateste::moveSobreCelula(grelha(), 4, 2);
    EXPECT_EQ(grelha().MouseIcon().hotSpot(), QPoint(3, 3));
}

} // namespace

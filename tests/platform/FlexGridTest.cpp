#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace {

using ui::FlexGrid;

constexpr int flexGridTestRgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// What the models' tests count a number: a text the C locale reads as one.
bool flexGridTestNumero(const QString &t)
{
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

// A shown grid of 1 heading row and 1 ID column, rows of 240 twips (16 pixels), without a
// border, so that positions read as plain sums.
class FlexGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grelha.setBorderStyle(0);
        grelha.resize(400, 16 * 8); // the heading and seven data rows
        grelha.setCols(5);
        grelha.setRows(41);
        grelha.setRowHeight(-1, 240);
        grelha.setColWidth(-1, 1200);
        for (int r = 0; r < grelha.Rows(); ++r)
            for (int c = 0; c < grelha.Cols(); ++c)
                grelha.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        grelha.show();
        QCoreApplication::processEvents();
    }

    void prime(Qt::Key key, Qt::KeyboardModifiers modificadores = Qt::NoModifier, const QString &texto = {})
    {
        QKeyEvent evento(QEvent::KeyPress, key, modificadores, texto);
        QApplication::sendEvent(&grelha, &evento);
    }

    void clica(int linha, int coluna, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        const QPoint ponto = grelha.cellRect(linha, coluna).center() - grelha.viewport()->geometry().topLeft();
        QMouseEvent prime(QEvent::MouseButtonPress, QPointF(ponto), grelha.viewport()->mapToGlobal(QPointF(ponto)),
                          Qt::LeftButton, Qt::LeftButton, modificadores);
        QApplication::sendEvent(grelha.viewport(), &prime);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(ponto), grelha.viewport()->mapToGlobal(QPointF(ponto)),
                          Qt::LeftButton, Qt::NoButton, modificadores);
        QApplication::sendEvent(grelha.viewport(), &solta);
    }

    FlexGrid grelha;
};

TEST_F(FlexGridTest, FixedRowsAndColumnsAreCellsOfTheGrid)
{
    EXPECT_EQ(grelha.FixedRows(), 1);
    EXPECT_EQ(grelha.FixedCols(), 1);
    EXPECT_EQ(grelha.TextMatrix(0, 3), "0,3");

    grelha.setRows(1); // only the headings stay
    EXPECT_EQ(grelha.Rows(), 1);
    EXPECT_EQ(grelha.TextMatrix(0, 2), "0,2");
    grelha.AddItem(QStringLiteral("7\tCimento\t12,5"));
    grelha.AddItem(QStringLiteral("3\tAreia"), 1);
    ASSERT_EQ(grelha.Rows(), 3);
    EXPECT_EQ(grelha.TextMatrix(1, 1), "Areia");
    EXPECT_EQ(grelha.TextMatrix(2, 2), "12,5");
    EXPECT_EQ(grelha.TextMatrix(2, 4), "");
    grelha.RemoveItem(1);
    EXPECT_EQ(grelha.TextMatrix(1, 0), "7");

    grelha.Clear();
    EXPECT_EQ(grelha.Rows(), 2);
    EXPECT_EQ(grelha.TextMatrix(0, 0), "");
    EXPECT_EQ(grelha.TextMatrix(99, 99), ""); // out of range reads empty, writes nothing
    grelha.setTextMatrix(99, 99, QStringLiteral("x"));
}

TEST_F(FlexGridTest, SettingRowOrColCollapsesTheSelectionAndRaisesTheCellEvents)
{
    QStringList eventos;
    QObject::connect(&grelha, &FlexGrid::LeaveCell, [&] { eventos << "leave"; });
    QObject::connect(&grelha, &FlexGrid::EnterCell, [&] { eventos << "enter"; });
    QObject::connect(&grelha, &FlexGrid::SelChange, [&] { eventos << "sel"; });

    grelha.setRow(5);
    grelha.setCol(2);
    grelha.setRowSel(9);
    grelha.setColSel(4);
    EXPECT_EQ(grelha.RowSel(), 9);
    EXPECT_EQ(grelha.ColSel(), 4);
    EXPECT_EQ(eventos, QStringList({"leave", "enter", "sel", "leave", "enter", "sel", "sel", "sel"}));

    grelha.setRow(6);
    EXPECT_EQ(grelha.RowSel(), 6);
    EXPECT_EQ(grelha.ColSel(), 2);
    // A fixed cell may be made current from code, as header painting does.
    grelha.select(0, 0, 0, 4);
    EXPECT_EQ(grelha.Row(), 0);
    EXPECT_EQ(grelha.ColSel(), 4);
    grelha.setRow(500); // ignored
    EXPECT_EQ(grelha.Row(), 0);
}

TEST_F(FlexGridTest, RowPositionsFollowTheScrollAroundTheFixedRows)
{
    EXPECT_EQ(grelha.RowPos(0), 0);
    EXPECT_EQ(grelha.RowPos(1), 240);
    EXPECT_EQ(grelha.ColPos(2), 2400);

    grelha.setTopRow(10);
    EXPECT_EQ(grelha.RowPos(10), 240); // right below the headings
    EXPECT_EQ(grelha.RowPos(9), 0); // scrolled out: above the headings' bottom
    EXPECT_LT(grelha.RowPos(5), 240);
    EXPECT_GE(grelha.RowPos(17), ui::twips::height(grelha)); // below the visible rows
    EXPECT_TRUE(grelha.RowIsVisible(16));
    EXPECT_FALSE(grelha.RowIsVisible(17));
    EXPECT_FALSE(grelha.RowIsVisible(9));

    grelha.setRow(12);
    grelha.setCol(3);
    EXPECT_EQ(grelha.CellTop(), 240 * 3);
    EXPECT_EQ(grelha.CellLeft(), 3600);
    EXPECT_EQ(grelha.CellWidth(), 1200);
    EXPECT_EQ(grelha.CellHeight(), 240);

    grelha.setRowHeight(11, 0); // hidden
    EXPECT_EQ(grelha.RowPos(12), 240 * 2);
    EXPECT_EQ(grelha.rowAt(grelha.cellRect(12, 1).center().y()), 12);

    grelha.setTopRow(0);
    EXPECT_EQ(grelha.TopRow(), 1);
    grelha.setTopRow(1000);
    EXPECT_EQ(grelha.TopRow(), 40);
}

TEST_F(FlexGridTest, ArrowKeysMoveSkippingHiddenCellsAndShiftExtends)
{
    grelha.setRow(3);
    grelha.setCol(1);
    grelha.setColWidth(2, 0);
    prime(Qt::Key_Right);
    EXPECT_EQ(grelha.Col(), 3);
    prime(Qt::Key_Down, Qt::ShiftModifier);
    prime(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grelha.Row(), 3);
    EXPECT_EQ(grelha.RowSel(), 5);
    prime(Qt::Key_Up);
    EXPECT_EQ(grelha.Row(), 2);
    EXPECT_EQ(grelha.RowSel(), 2);
    prime(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grelha.Row(), 40);
    EXPECT_EQ(grelha.Col(), 4);
    EXPECT_TRUE(grelha.RowIsVisible(40)); // the grid scrolled to show it
    prime(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grelha.Row(), 1);
    EXPECT_EQ(grelha.TopRow(), 1);
}

TEST_F(FlexGridTest, KeyHandlersSeeClassicCodesAndCanSwallowTheKey)
{
    int recebido = -1, caracter = -1;
    QObject::connect(&grelha, &FlexGrid::KeyDown, [&](int &KeyCode, int) {
        recebido = KeyCode;
        KeyCode = 0;
    });
    QObject::connect(&grelha, &FlexGrid::KeyPress, [&](int &KeyAscii) { caracter = KeyAscii; });
    grelha.setRow(3);
    prime(Qt::Key_Down);
    EXPECT_EQ(recebido, 40);
    EXPECT_EQ(grelha.Row(), 3);
    prime(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_EQ(recebido, 55);
    EXPECT_EQ(caracter, 55);
}

TEST_F(FlexGridTest, TheMouseSelectsCellsRowsAndColumns)
{
    int cliques = 0;
    QObject::connect(&grelha, &FlexGrid::Click, [&] { ++cliques; });
    clica(3, 2);
    EXPECT_EQ(grelha.Row(), 3);
    EXPECT_EQ(grelha.Col(), 2);
    EXPECT_EQ(grelha.MouseRow(), 3);
    EXPECT_EQ(grelha.MouseCol(), 2);
    clica(5, 4, Qt::ShiftModifier);
    EXPECT_EQ(grelha.Row(), 3);
    EXPECT_EQ(grelha.RowSel(), 5);
    EXPECT_EQ(grelha.ColSel(), 4);
    clica(0, 3); // a heading selects its column
    EXPECT_EQ(grelha.Row(), 1);
    EXPECT_EQ(grelha.RowSel(), 40);
    EXPECT_EQ(grelha.Col(), 3);
    clica(4, 0); // the ID column selects the row
    EXPECT_EQ(grelha.Row(), 4);
    EXPECT_EQ(grelha.Col(), 1);
    EXPECT_EQ(grelha.ColSel(), 4);
    EXPECT_EQ(cliques, 4);
}

TEST_F(FlexGridTest, CellFormatGoesToTheCurrentCellOrTheWholeSelectionWithFillRepeat)
{
    const int laranja = flexGridTestRgb(181, 84, 0);
    grelha.select(2, 1, 4, 3);
    grelha.setCellBackColor(laranja);
    EXPECT_EQ(grelha.CellBackColor(), laranja);
    ASSERT_EQ(grelha.cellStyle(3, 2), nullptr);

    grelha.setFillStyle(FlexGrid::flexFillRepeat);
    grelha.setCellFontBold(true);
    grelha.setText(QStringLiteral("x"));
    ASSERT_NE(grelha.cellStyle(4, 3), nullptr);
    EXPECT_EQ(grelha.cellStyle(4, 3)->bold, 1);
    EXPECT_EQ(grelha.cellStyle(4, 3)->backColor, -1);
    EXPECT_EQ(grelha.cellStyle(2, 1)->backColor, laranja);
    EXPECT_EQ(grelha.TextMatrix(4, 3), "x");
    EXPECT_EQ(grelha.cellStyle(5, 3), nullptr);
    EXPECT_EQ(grelha.TextMatrix(5, 3), "5,3");

    grelha.Clear();
    EXPECT_EQ(grelha.cellStyle(2, 1), nullptr);
}

TEST_F(FlexGridTest, ACellPictureIsDrawnInItsCellUnderItsTextAndMovesWithItsRow)
{
    QPixmap vermelho(8, 8);
    vermelho.fill(QColor(255, 0, 0));
    QPixmap grande(200, 200);
    grande.fill(QColor(0, 0, 255));
    grelha.setColAlignment(2, FlexGrid::flexAlignCenterCenter);
    grelha.setTextMatrix(2, 2, QString());
    grelha.select(2, 2, 2, 2);
    grelha.setCellPicture(vermelho);
    grelha.select(3, 2, 3, 2);
    grelha.setCellPicture(grande);
    grelha.AddItem(QStringLiteral("novo"), 1); // the pictured rows move down to 3 and 4
    grelha.select(6, 4, 6, 4);

    EXPECT_TRUE(grelha.cellPicture(2, 2).isNull());
    EXPECT_EQ(grelha.cellPicture(3, 2).cacheKey(), vermelho.cacheKey());
    const QImage imagem = grelha.grab().toImage();
    const QRect pequena = grelha.cellRect(3, 2);
    EXPECT_EQ(imagem.pixelColor(pequena.center()), QColor(255, 0, 0));
    EXPECT_NE(imagem.pixelColor(pequena.left() + 2, pequena.center().y()), QColor(255, 0, 0));
    // A picture larger than its cell is cut at the cell's edges, and the text shows over it.
    const QRect larga = grelha.cellRect(4, 2);
    EXPECT_EQ(imagem.pixelColor(larga.left() + 2, larga.top() + 2), QColor(0, 0, 255));
    int tinta = 0;
    for (int x = larga.left(); x < larga.right(); ++x)
        for (int y = larga.top(); y < larga.bottom(); ++y)
            tinta += imagem.pixelColor(x, y).blue() < 128;
    EXPECT_GT(tinta, 5);
    for (const QPoint fora : {QPoint(larga.center().x(), larga.bottom() + 2), QPoint(larga.left() - 2, larga.center().y())})
        EXPECT_NE(imagem.pixelColor(fora), QColor(0, 0, 255));

    grelha.select(3, 2, 3, 2);
    grelha.setCellPicture(QPixmap());
    EXPECT_TRUE(grelha.CellPicture().isNull());
    grelha.Clear();
    EXPECT_TRUE(grelha.cellPicture(4, 2).isNull());
}

TEST_F(FlexGridTest, MergedCellsAreDrawnAsOne)
{
    grelha.setGridColor(flexGridTestRgb(0, 0, 255));
    grelha.setTextMatrix(2, 1, QStringLiteral("Capítulo"));
    grelha.setTextMatrix(2, 2, QStringLiteral("Capítulo"));
    grelha.setTextMatrix(3, 1, QStringLiteral("Capítulo"));
    grelha.setTextMatrix(3, 2, QStringLiteral("Capítulo"));
    grelha.setMergeCells(FlexGrid::flexMergeFree);
    grelha.setMergeRow(2, true);
    grelha.setRow(10);

    const QImage imagem = grelha.grab().toImage();
    const QRect unida = grelha.cellRect(2, 1);
    const QRect separada = grelha.cellRect(3, 1);
    // The grid line between columns 1 and 2 runs through row 3 but not through merged row 2.
    EXPECT_EQ(imagem.pixelColor(separada.right(), separada.top() + 3), QColor(0, 0, 255));
    EXPECT_NE(imagem.pixelColor(unida.right(), unida.top() + 3), QColor(0, 0, 255));
}

// The letter a symbol font showed as a tick is drawn as a tick, the same whatever font the grid
// asks for, in the cell's text colour; any other text is written as usual.
TEST_F(FlexGridTest, TheCheckMarkTextIsDrawnAsATickWhateverTheFont)
{
    const QString marca(QChar(220));
    grelha.setCheckMarkText(marca);
    grelha.setForeColor(flexGridTestRgb(0, 0, 255));
    grelha.setTextMatrix(2, 1, marca);
    grelha.setTextMatrix(3, 1, marca + QLatin1Char('x'));
    grelha.setRow(10);
    const auto tinta = [](const QImage &imagem, const QRect &celula) {
        QImage parte = imagem.copy(celula.adjusted(1, 1, -1, -1));
        int azul = 0;
        for (int x = 0; x < parte.width(); ++x)
            for (int y = 0; y < parte.height(); ++y)
                azul += parte.pixelColor(x, y).blue() > 150 && parte.pixelColor(x, y).red() < 120;
        return std::pair{parte, azul};
    };
    QFont letra = grelha.font();
    letra.setFamily(QStringLiteral("DejaVu Sans"));
    grelha.setFont(letra);
    const auto [umaFonte, tintaUma] = tinta(grelha.grab().toImage(), grelha.cellRect(2, 1));
    letra.setFamily(QStringLiteral("A font no machine has"));
    grelha.setFont(letra);
    const QImage imagem = grelha.grab().toImage();
    const auto [outraFonte, tintaOutra] = tinta(imagem, grelha.cellRect(2, 1));
    EXPECT_GT(tintaUma, 5);
    EXPECT_EQ(umaFonte, outraFonte);
    // Its two strokes: ink low on the left and high on the right, none in the top-left corner.
    const QRect c = grelha.cellRect(2, 1);
    int cantoSuperiorEsquerdo = 0;
    for (int x = c.left() + 1; x < c.center().x() - 2; ++x)
        for (int y = c.top() + 1; y < c.top() + 4; ++y)
            cantoSuperiorEsquerdo += imagem.pixelColor(x, y).blue() > 150 && imagem.pixelColor(x, y).red() < 120;
    EXPECT_EQ(cantoSuperiorEsquerdo, 0);
    grelha.setCheckMarkText(QString());
    EXPECT_NE(tinta(grelha.grab().toImage(), grelha.cellRect(2, 1)).first, outraFonte) << "without the setting the letter is written";
}

// Where the ink of a cell's text begins, from the cell's left edge; -1 for an empty cell.
int flexGridTestInicioTexto(const QImage &imagem, const QRect &celula)
{
    const QColor fundo = imagem.pixelColor(celula.left() + 1, celula.top() + 1);
    for (int x = celula.left() + 1; x < celula.right() - 1; ++x)
        for (int y = celula.top() + 1; y < celula.bottom() - 1; ++y)
            if (imagem.pixelColor(x, y) != fundo)
                return x - celula.left();
    return -1;
}

TEST_F(FlexGridTest, NumbersGroupedWithTheLocalesSpaceAreAlignedAsNumbers)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const QString espaco = QLocale().groupSeparator();
    grelha.setTextMatrix(2, 1, QStringLiteral("1_234,50").replace(u'_', espaco));
    grelha.setTextMatrix(3, 1, QStringLiteral("-12_345").replace(u'_', espaco));
    grelha.setTextMatrix(4, 1, QStringLiteral("a b c"));
    const QImage imagem = grelha.grab().toImage();
    // Figures the program wrote in the user's settings, whatever locale the grid runs in, and
    // padded with blanks that move deeper chapters' figures in.
    QLocale::setDefault(QLocale::c());
    grelha.setTextMatrix(2, 2, QStringLiteral("1 234,50"));
    grelha.setTextMatrix(3, 2, QStringLiteral("0,00      "));
    const QImage outra = grelha.grab().toImage();
    QLocale::setDefault(antes);

    const int texto = flexGridTestInicioTexto(imagem, grelha.cellRect(4, 1));
    ASSERT_GE(texto, 0);
    EXPECT_LT(texto, 8) << "text keeps to the left";
    for (int linha : {2, 3})
        EXPECT_GT(flexGridTestInicioTexto(outra, grelha.cellRect(linha, 2)), texto + 10) << "figure of row " << linha;
    for (int linha : {2, 3}) {
        SCOPED_TRACE(linha);
        EXPECT_GT(flexGridTestInicioTexto(imagem, grelha.cellRect(linha, 1)), texto + 10) << "a number keeps to the right";
    }
}

// A figure that does not fit its cell never shows in part: "###" in the cell, the whole value in
// its tooltip. Texts, codes in left-aligned columns and figures that fit show as they are.
TEST_F(FlexGridTest, AFigureTooWideForItsCellShowsHashesAndItsValueInTheTip)
{
    grelha.setColWidth(1, 600); // 40 pixels
    grelha.setColWidth(2, 600);
    grelha.setColAlignment(1, FlexGrid::flexAlignRightBottom);
    grelha.setColAlignment(2, FlexGrid::flexAlignLeftCenter);
    grelha.setWordWrap(true);
    struct Caso
    {
        int coluna;
        const char *texto;
        bool cardinais;
    };
    const Caso casos[] = {
        {1, "31\u00a0449,60", true}, {1, "31 449,60", true}, {1, "3840,00", true}, {1, "-1.234.567,8", true},
        {1, "1,5", false},            {1, "Total geral da obra", false}, {2, "1.3.10.12.44", false},
    };
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const Caso &caso = casos[i];
        SCOPED_TRACE(caso.texto);
        grelha.setTextMatrix(i + 1, caso.coluna, QString::fromUtf8(caso.texto));
        EXPECT_EQ(grelha.CellShowsHashes(i + 1, caso.coluna), caso.cardinais);
    }
    // Wide enough again: the whole figure.
    grelha.setColWidth(1, 3000);
    EXPECT_FALSE(grelha.CellShowsHashes(1, 1));
    grelha.setColWidth(1, 600);

    // The painted cell holds no digit of the figure, and the tip over it gives the whole value.
    const QRect celula = grelha.cellRect(1, 1);
    QHelpEvent ajuda(QEvent::ToolTip, celula.center() - grelha.viewport()->geometry().topLeft(),
                     grelha.viewport()->mapToGlobal(celula.center() - grelha.viewport()->geometry().topLeft()));
    QApplication::sendEvent(grelha.viewport(), &ajuda);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("31\u00a0449,60"));
    QToolTip::hideText();
}

// The background shows right of the last column and below the last row, each cell in its own
// colour, whichever rows are on show.
TEST_F(FlexGridTest, TheBackgroundShowsAroundTheCellsOnly)
{
    grelha.setCols(3);
    grelha.setColWidth(-1, 900);
    grelha.setBackColorBkg(40 << 16 | 30 << 8 | 200);
    grelha.setBackColor(210 << 16 | 250 << 8 | 250);
    const QRgb fundo = qRgb(200, 30, 40), celula = qRgb(250, 250, 210);
    for (const int topo : {1, 38}) {
        SCOPED_TRACE(topo);
        grelha.setTopRow(topo);
        const QImage imagem = grelha.grab().toImage();
        const QRect linha = grelha.cellRect(grelha.TopRow(), 2);
        ASSERT_LT(linha.right() + 3, grelha.viewport()->geometry().right());
        EXPECT_EQ(imagem.pixel(linha.right() + 3, linha.center().y()), fundo) << "right of the last column";
        EXPECT_EQ(imagem.pixel(linha.left() + 3, linha.top() + 3), celula) << "inside a cell";
    }
    grelha.setRows(4);
    const QImage imagem = grelha.grab().toImage();
    const QRect ultima = grelha.cellRect(3, 1);
    ASSERT_LT(ultima.bottom() + 3, grelha.viewport()->geometry().bottom());
    EXPECT_EQ(imagem.pixel(ultima.center().x(), ultima.bottom() + 3), fundo) << "below the last row";
    EXPECT_EQ(imagem.pixel(ultima.center().x(), ultima.top() + 3), celula);
}

// Whether a figure fits is measured once per font: a larger letter for the grid or for the
// cell alone shows the same figure as "###", and the smaller one as itself again.
TEST_F(FlexGridTest, AFigureFitsOrNotByTheFontItIsShownIn)
{
    grelha.setColWidth(1, 1000);
    grelha.setColAlignment(1, FlexGrid::flexAlignRightCenter);
    const QString figura = QStringLiteral("1.234,50");
    grelha.setTextMatrix(1, 1, figura);
    grelha.setTextMatrix(2, 1, figura);
    QFont letra = grelha.font();
    letra.setPixelSize(10);
    grelha.setFont(letra);
    ASSERT_FALSE(grelha.CellShowsHashes(1, 1));
    QFont grande = letra;
    grande.setPixelSize(30);
    grelha.setFont(grande);
    EXPECT_TRUE(grelha.CellShowsHashes(1, 1));
    grelha.setFont(letra);
    EXPECT_FALSE(grelha.CellShowsHashes(1, 1));

    grelha.select(2, 1, 2, 1);
    grelha.setCellFontSize(30);
    EXPECT_TRUE(grelha.CellShowsHashes(2, 1));
    EXPECT_FALSE(grelha.CellShowsHashes(1, 1));
    grelha.Clear();
    grelha.setTextMatrix(2, 1, figura);
    EXPECT_FALSE(grelha.CellShowsHashes(2, 1));
}

// Each column keeps its texts only down to its last one: rows added, inserted and removed and
// columns changed leave every text in its cell, and whether a cell reads as a number is asked
// once per text.
TEST(FlexGridModelTest, TextsStayInTheirCellsAsRowsAndColumnsChange)
{
    ui::FlexGridModel m;
    m.setCols(4);
    m.setRows(1);
    m.setText(0, 0, QStringLiteral("A"));
    m.setText(0, 3, QStringLiteral("Z"));
    m.setRows(5);
    m.setText(2, 1, QStringLiteral("b2"));
    m.setText(4, 2, QStringLiteral("c4"));
    EXPECT_EQ(m.text(3, 1), QString());
    EXPECT_EQ(m.text(4, 3), QString());

    m.insertRow(2, std::vector<QString>{QStringLiteral("x"), QString(), QStringLiteral("y")});
    ASSERT_EQ(m.rows(), 6);
    EXPECT_EQ(m.text(2, 0), QStringLiteral("x"));
    EXPECT_EQ(m.text(2, 2), QStringLiteral("y"));
    EXPECT_EQ(m.text(3, 1), QStringLiteral("b2"));
    EXPECT_EQ(m.text(5, 2), QStringLiteral("c4"));
    m.insertRow(-1, QStringLiteral("1\t\t3\t4\t5")); // the part beyond the columns is dropped
    ASSERT_EQ(m.rows(), 7);
    EXPECT_EQ(m.text(6, 0), QStringLiteral("1"));
    EXPECT_EQ(m.text(6, 1), QString());
    EXPECT_EQ(m.text(6, 3), QStringLiteral("4"));
    m.removeRow(3);
    EXPECT_EQ(m.text(3, 1), QString());
    EXPECT_EQ(m.text(4, 2), QStringLiteral("c4"));

    m.setCols(2);
    m.setCols(4);
    EXPECT_EQ(m.text(0, 0), QStringLiteral("A"));
    EXPECT_EQ(m.text(0, 3), QString());
    EXPECT_EQ(m.text(4, 2), QString());
    m.setRows(2);
    m.setRows(7);
    EXPECT_EQ(m.text(2, 0), QString());

    int perguntas = 0;
    const auto numero = [&](const QString &t) {
        ++perguntas;
        return flexGridTestNumero(t);
    };
    m.setText(1, 1, QStringLiteral("12.5"));
    EXPECT_TRUE(m.isNumber(1, 1, numero));
    EXPECT_TRUE(m.isNumber(1, 1, numero));
    EXPECT_EQ(perguntas, 1);
    m.setText(1, 1, QStringLiteral("doze"));
    EXPECT_FALSE(m.isNumber(1, 1, numero));
    EXPECT_EQ(perguntas, 2);

    m.clearCells();
    EXPECT_EQ(m.text(0, 0), QString());
    EXPECT_EQ(m.rows(), 7);
}

TEST(FlexGridBigTest, TwentyThousandRowsOfThirtyFourColumnsFillAndScroll)
{
    FlexGrid grelha;
    grelha.resize(800, 600);
    grelha.setCols(34);
    grelha.setRows(20001);
    grelha.setRedraw(false);
    for (int r = 1; r < grelha.Rows(); ++r)
        for (int c = 0; c < grelha.Cols(); ++c)
            grelha.setTextMatrix(r, c, QString::number(r * 100 + c));
    grelha.setRedraw(true);
    grelha.setTopRow(19990);
    EXPECT_EQ(grelha.TopRow(), 19990);
    EXPECT_EQ(grelha.RowPos(19990), grelha.RowPos(0) + grelha.RowHeight(0));
    EXPECT_EQ(grelha.TextMatrix(20000, 33), "2000033");
    EXPECT_FALSE(grelha.grab().isNull());
}

// The texts a column packs read back as written, in the cell itself, two characters of a number
// to a byte, one byte a character or two, through rewrites longer and shorter than the text before (which give their room back now
// and then) and rows inserted and removed; texts longer than a block of the store among them.
TEST(FlexGridModelTest, PackedTextsReadBackAsWrittenThroughRewritesAndRowMoves)
{
    const QString textos[] = {
        QString(),
        QStringLiteral("m2"),
        QStringLiteral("Betão armado C25/30 em sapatas"),
        QStringLiteral("Ω 12,5"),
        QStringLiteral("Tubo \U0001F6B0 PVC"),
        QString(300, QChar(u'x')),
        QStringLiteral("a\tb\nc"),
        QStringLiteral("é"),
        QStringLiteral("\x7f"),
        QStringLiteral("abc"),
        QStringLiteral("-1"),
        QStringLiteral("1 234,56"),
        QStringLiteral("1\u00A0234"),
        QStringLiteral("12\u202F345,6"),
        QStringLiteral("1e+20"),
        QString(QChar(0)) + QStringLiteral("a"),
        QString(20000, QChar(u'y')),
        QString(9000, QChar(u'Ω')),
    };
    constexpr int kTextos = int(std::size(textos));
    ui::FlexGridModel m;
    m.setCols(3);
    m.setRows(2000);
    std::vector<std::vector<QString>> esperado(2000, std::vector<QString>(3));
    quint32 semente = 7;
    const auto sorteia = [&semente](int n) {
        semente = semente * 1103515245u + 12345u;
        return int((semente >> 8) % quint32(n));
    };
    for (int volta = 0; volta < 40; ++volta) {
        for (int i = 0; i < 2000; ++i) {
            const int r = sorteia(m.rows()), c = sorteia(3);
            const QString t = textos[sorteia(kTextos)] + QString::number(volta);
            m.setText(r, c, t);
            esperado[std::size_t(r)][std::size_t(c)] = t;
        }
        const int r = sorteia(m.rows());
        if (volta % 2) {
            m.removeRow(r);
            esperado.erase(esperado.begin() + r);
        } else {
            m.insertRow(r, std::vector<QString>{textos[2]});
            esperado.insert(esperado.begin() + r, std::vector<QString>{textos[2], QString(), QString()});
        }
    }
    // Read as a string and into one buffer reused cell after cell.
    ui::FlexGridModel::TextBuffer lido;
    ASSERT_EQ(m.rows(), int(esperado.size()));
    for (int r = 0; r < m.rows(); ++r)
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(m.text(r, c), esperado[std::size_t(r)][std::size_t(c)]) << r << "," << c;
            ASSERT_EQ(m.text(r, c, lido), esperado[std::size_t(r)][std::size_t(c)]) << r << "," << c;
        }

    // A column whose first texts are long ones: the short ones after them take room of their own.
    ui::FlexGridModel n;
    n.setCols(1);
    n.setRows(kTextos);
    for (int r = 0; r < kTextos; ++r)
        n.setText(r, 0, textos[kTextos - 1 - r]);
    for (int r = 0; r < kTextos; ++r) {
        EXPECT_EQ(n.text(r, 0), textos[kTextos - 1 - r]) << r;
        EXPECT_EQ(n.text(r, 0, lido), textos[kTextos - 1 - r]) << r;
    }
    EXPECT_TRUE(n.text(kTextos, 0, lido).isEmpty()); // past the last row
}

// Cell styles stay with their cells while rows share them: rows with the same styles changed
// apart, rows removed and inserted, columns cut and widened, and the cells cleared.
TEST(FlexGridModelTest, CellStylesStayWithTheirCellsWhileRowsShareThem)
{
    ui::FlexGridModel m;
    m.setCols(5);
    m.setRows(60);
    std::vector<std::vector<int>> esperado(60, std::vector<int>(5, -1));
    const auto pinta = [&](int r1, int c1, int r2, int c2, int cor) {
        m.changeStyles(r1, c1, r2, c2, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
        for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
            for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
                esperado[std::size_t(r)][std::size_t(c)] = cor;
    };
    const auto confere = [&](const char *quando) {
        ASSERT_EQ(m.rows(), int(esperado.size())) << quando;
        for (int r = 0; r < m.rows(); ++r)
            for (int c = 0; c < m.cols(); ++c) {
                const ui::FlexCellStyle *s = m.style(r, c);
                ASSERT_EQ(s ? s->backColor : -1, esperado[std::size_t(r)][std::size_t(c)]) << quando << " " << r << "," << c;
            }
    };
    quint32 semente = 3;
    const auto sorteia = [&semente](int n) {
        semente = semente * 1103515245u + 12345u;
        return int((semente >> 8) % quint32(n));
    };
    for (int i = 0; i < 400; ++i) {
        const int r = sorteia(m.rows());
        const int c = sorteia(5);
        pinta(r, c, std::min(m.rows() - 1, r + sorteia(3)), std::min(4, c + sorteia(2)), sorteia(4) - 1);
    }
    confere("painted");
    m.removeRow(7);
    esperado.erase(esperado.begin() + 7);
    m.insertRow(10, QString());
    esperado.insert(esperado.begin() + 10, std::vector<int>(5, -1));
    m.setRows(50);
    esperado.resize(50);
    confere("rows moved");
    pinta(0, 0, 49, 4, 7);
    pinta(20, 2, 20, 2, 8);
    confere("one row apart");
    m.setCols(2);
    m.setCols(5);
    for (auto &linha : esperado)
        std::fill(linha.begin() + 2, linha.end(), -1);
    confere("columns cut and widened");
    pinta(5, 0, 5, 1, -1);
    confere("back to plain");
    m.clearCells();
    for (auto &linha : esperado)
        std::fill(linha.begin(), linha.end(), -1);
    confere("cleared");
}

// A column written in one go reads as the same texts written a cell at a time: over longer and
// shorter texts, beside texts written a cell at a time, one byte a character or two, empties at
// its end, texts past its last row, and refills that cut the rows back and grow them again (the
// header row staying). A row waiting for its height is measured with the text it had, and a cell
// asked whether it reads as a number is asked again.
TEST(FlexGridModelTest, AColumnWrittenInOneGoReadsAsTheSameTextsWrittenCellByCell)
{
    const QString textos[] = {QString(), QStringLiteral("FF"), QStringLiteral("Betão armado C25/30"), QStringLiteral("Ω 12,5"),
                              QStringLiteral("Tubo \U0001F6B0"), QString(90, QChar(u'x'))};
    constexpr int kTextos = int(std::size(textos));
    ui::FlexGridModel junto, celula;
    for (ui::FlexGridModel *m : {&junto, &celula}) {
        m->setCols(3);
        m->setRows(1);
        m->setText(0, 1, QStringLiteral("Cabeçalho"));
    }
    quint32 semente = 11;
    const auto sorteia = [&semente](int n) {
        semente = semente * 1103515245u + 12345u;
        return int((semente >> 8) % quint32(n));
    };
    for (int volta = 0; volta < 30; ++volta) {
        const int linhas = 1 + sorteia(4000);
        if (volta % 3 == 0) {
            junto.setRows(1);
            celula.setRows(1);
        }
        junto.setRows(linhas);
        celula.setRows(linhas);
        for (int k = 0; k < 300; ++k) {
            const int r = sorteia(linhas), c = sorteia(3);
            const QString t = textos[sorteia(kTextos)] + QString::number(k);
            junto.setText(r, c, t);
            celula.setText(r, c, t);
        }
        const int primeira = volta % 4 == 1 ? sorteia(linhas) : 1;
        std::vector<QString> novos(std::size_t(linhas + 5 - primeira));
        for (std::size_t i = 0; i < novos.size(); ++i)
            novos[i] = i + 20 > novos.size() ? QString() : textos[sorteia(kTextos)] + QString::number(volta);
        std::vector<QStringView> vistas(novos.begin(), novos.end());
        const quint64 revisao = junto.textRevision();
        junto.setColumnTexts(1, primeira, vistas);
        EXPECT_NE(junto.textRevision(), revisao);
        for (int r = primeira; r < linhas; ++r)
            celula.setText(r, 1, novos[std::size_t(r - primeira)]);
        ASSERT_EQ(junto.rows(), celula.rows());
        for (int r = 0; r < junto.rows(); ++r)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(junto.text(r, c), celula.text(r, c)) << volta << ": " << r << "," << c;
    }

    const auto mede = [](const QString &t) { return 240 + 15 * int(t.size()); };
    ui::FlexGridModel m;
    m.setCols(2);
    m.setRows(4);
    const std::vector<QString> antes = {QStringLiteral("a"), QStringLiteral("bbbb"), QStringLiteral("12")};
    m.setColumnTexts(1, 1, std::vector<QStringView>(antes.begin(), antes.end()));
    EXPECT_TRUE(m.isNumber(3, 1, flexGridTestNumero));
    m.fitRowHeights(1, 1, mede);
    const std::vector<QString> depois = {QString(30, QChar(u'c')), QString(), QStringLiteral("doze")};
    m.setColumnTexts(1, 1, std::vector<QStringView>(depois.begin(), depois.end()));
    EXPECT_EQ(m.rowHeight(1), mede(antes[0]));
    EXPECT_EQ(m.rowHeight(2), mede(antes[1]));
    EXPECT_EQ(m.text(2, 1), QString());
    EXPECT_FALSE(m.isNumber(3, 1, flexGridTestNumero));
}

TEST(FlexGridModelTest, ACellWrittenFromStoredBytesReadsAsItsTextWrittenAsAString)
{
    // Latin-1 letters go straight to the store; a short text, a number's, any other character and
    // bytes that are no UTF-8 take the string's way: each reads back as QString::fromUtf8 gives.
    const std::string bytes[] = {"Betão armado C25/30, com cofragem",
                                 "x\xC3\xA7\xC3\xA3o",
                                 "ação",
                                 "abcdefg",
                                 "abcdefgh",
                                 "1234567,89",
                                 "1\xC2\xA0" "234\xC2\xA0" "567,00",
                                 "Área de 12 m\xC2\xB2 \xCE\xA9",
                                 "Tubo \xF0\x9F\x9A\xB0 de PVC",
                                 "Ligação\xFF partida ao meio",
                                 "Ligação cortada no fim\xC3",
                                 "\xC0\xAF sobrelongo e mais texto",
                                 "\xEF\xBB\xBF" "Com marca de ordem dos bytes",
                                 ""};
    ui::FlexGridModel directo, texto;
    for (ui::FlexGridModel *m : {&directo, &texto}) {
        m->setCols(2);
        m->setRows(int(std::size(bytes)) + 1);
        m->setText(0, 1, QStringLiteral("cabeçalho a substituir"));
    }
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        for (std::size_t i = 0; i < std::size(bytes); ++i) {
            // The second round writes over the first, and row 0 over a text already there.
            const int r = int(i) + (volta == 0 ? 1 : 0);
            const std::string b = bytes[(i + std::size_t(volta)) % std::size(bytes)];
            directo.setTextUtf8(r, 1, b);
            texto.setText(r, 1, QString::fromUtf8(b.data(), qsizetype(b.size())));
        }
        directo.insertRow(3, QStringLiteral("\tposta no meio"));
        texto.insertRow(3, QStringLiteral("\tposta no meio"));
        ASSERT_EQ(directo.rows(), texto.rows());
        for (int r = 0; r < directo.rows(); ++r) {
            EXPECT_EQ(directo.text(r, 1), texto.text(r, 1)) << r;
            EXPECT_EQ(directo.isNumber(r, 1, flexGridTestNumero), texto.isNumber(r, 1, flexGridTestNumero)) << r;
        }
    }
}

// A column whose texts are worked out as read reads as the same texts stored, through writes to
// its cells and to the whole column, rows put in and taken out above, inside and below it, rows
// cut and added, columns taken away and every cell cleared.
TEST(FlexGridModelTest, AColumnWorkedOutAsReadReadsAsTheSameTextsStored)
{
    const auto escrito = [](std::size_t i, int volta) {
        return i % 7 == 3 ? QString() : QStringLiteral("%1 Betão %2").arg(i * 31 % 1000).arg(volta);
    };
    quint32 semente = 7;
    const auto sorteia = [&semente](int n) {
        semente = semente * 1103515245u + 12345u;
        return int((semente >> 8) % quint32(n));
    };
    int lidas = 0;
    for (int volta = 0; volta < 60; ++volta) {
        ui::FlexGridModel fonte, guardado;
        const int linhas = 2 + sorteia(300);
        const int primeira = sorteia(linhas);
        const std::size_t quantas = std::size_t(sorteia(linhas + 10));
        for (ui::FlexGridModel *m : {&fonte, &guardado}) {
            m->setCols(3);
            m->setRows(linhas);
            for (int r = 0; r < linhas; ++r)
                m->setText(r, 1, QStringLiteral("antes %1").arg(r));
            m->setText(0, 2, QStringLiteral("ao lado"));
        }
        fonte.setColumnSource(1, primeira, {quantas, [&, volta](std::size_t i, ui::FlexGridModel::TextBuffer &b) {
                                                ++lidas;
                                                const QString t = escrito(i, volta);
                                                b.clear();
                                                b.append(reinterpret_cast<const char16_t *>(t.utf16()), t.size());
                                                return QStringView(b.constData(), b.size());
                                            },
                                            // every change also on a source that keeps writes apart
                                            (volta / 6) % 2 == 1});
        for (int r = primeira; r < linhas; ++r)
            guardado.setText(r, 1, std::size_t(r - primeira) < quantas ? escrito(std::size_t(r - primeira), volta) : QString());
        const auto iguais = [&](const char *passo) {
            ASSERT_EQ(fonte.rows(), guardado.rows()) << passo;
            ASSERT_EQ(fonte.cols(), guardado.cols()) << passo;
            ui::FlexGridModel::TextBuffer b;
            for (int r = 0; r < fonte.rows(); ++r)
                for (int c = 0; c < fonte.cols(); ++c) {
                    ASSERT_EQ(fonte.text(r, c), guardado.text(r, c)) << passo << " " << volta << ": " << r << "," << c;
                    ASSERT_EQ(fonte.text(r, c, b).toString(), guardado.text(r, c)) << passo << " " << volta << ": " << r << "," << c;
                }
        };
        iguais("source");
        const int r = sorteia(fonte.rows() + 1);
        const QString novo = QStringLiteral("novo %1").arg(volta);
        switch (volta % 6) {
        case 0:
            for (ui::FlexGridModel *m : {&fonte, &guardado})
                m->setText(std::min(r, m->rows() - 1), 1, novo);
            break;
        case 1:
            for (ui::FlexGridModel *m : {&fonte, &guardado})
                m->insertRow(r, std::vector<QString>{QStringLiteral("x"), novo});
            break;
        case 2:
            for (ui::FlexGridModel *m : {&fonte, &guardado})
                m->removeRow(std::min(r, m->rows() - 1));
            break;
        case 3:
            for (ui::FlexGridModel *m : {&fonte, &guardado})
                m->setRows(r);
            iguais("cut");
            for (ui::FlexGridModel *m : {&fonte, &guardado})
                m->setRows(r + 5);
            break;
        case 4: {
            const std::vector<QString> textos = {novo, QString(), novo + novo};
            const int de = std::min(r, fonte.rows() - 1);
            for (ui::FlexGridModel *m : {&fonte, &guardado})
                m->setColumnTexts(1, de, std::vector<QStringView>(textos.begin(), textos.end()));
            break;
        }
        case 5:
            for (ui::FlexGridModel *m : {&fonte, &guardado})
                m->setCols(volta % 12 == 5 ? 1 : 4);
            break;
        }
        iguais("change");
        for (ui::FlexGridModel *m : {&fonte, &guardado})
            m->clearCells();
        iguais("cleared");
        EXPECT_FALSE(fonte.hasColumnSource(1));
    }
    EXPECT_GT(lidas, 0);

    // A source that keeps writes apart stays a source after a write and gives the other rows.
    {
        ui::FlexGridModel m;
        m.setCols(2);
        m.setRows(4);
        m.setColumnSource(1, 1, {3, [](std::size_t i, ui::FlexGridModel::TextBuffer &) {
                                     return i == 1 ? QStringView(u"um") : QStringView(u"outro");
                                 },
                                 true});
        m.setText(2, 1, QString());
        m.setText(3, 1, QStringLiteral("escrito"));
        EXPECT_TRUE(m.hasColumnSource(1));
        EXPECT_EQ(m.text(1, 1), QStringLiteral("outro"));
        EXPECT_EQ(m.text(2, 1), QString());
        EXPECT_EQ(m.text(3, 1), QStringLiteral("escrito"));
    }

    // A number asked of a cell is asked again once its column has another source.
    ui::FlexGridModel m;
    m.setCols(2);
    m.setRows(3);
    m.setColumnSource(1, 1, {2, [](std::size_t, ui::FlexGridModel::TextBuffer &) { return QStringView(u"12"); }});
    EXPECT_TRUE(m.isNumber(2, 1, flexGridTestNumero));
    const quint64 revisao = m.textRevision();
    m.setColumnSource(1, 1, {2, [](std::size_t, ui::FlexGridModel::TextBuffer &) { return QStringView(u"doze"); }});
    EXPECT_NE(m.textRevision(), revisao);
    EXPECT_FALSE(m.isNumber(2, 1, flexGridTestNumero));
    EXPECT_EQ(m.text(2, 1), QStringLiteral("doze"));
}

// A fitting measures a row when its height is first asked for, with the text the row held when
// it was fitted: rows asked in any order, after their texts, cells and columns changed, give the
// heights fitting every row at once gives, and a height set meanwhile prevails.
TEST(FlexGridModelTest, RowsFittedOnDemandHaveTheHeightsOfAFullFit)
{
    int medidos = 0;
    const auto mede = [&medidos](const QString &t) {
        ++medidos;
        return 240 + 15 * int(t.size());
    };
    ui::FlexGridModel m;
    m.setCols(3);
    m.setRows(1001);
    m.setRowHeight(5, 0); // hidden: stays hidden
    m.setRowHeight(7, 500);
    std::vector<int> esperado(1001, m.defaultRowHeight());
    for (int r = 1; r < m.rows(); ++r) {
        const QString t = QString(r % 37, QChar(u'a'));
        m.setText(r, 1, t);
        m.setText(r, 2, QStringLiteral("outra"));
        esperado[std::size_t(r)] = r == 5 ? 0 : 240 + 15 * int(t.size());
    }
    m.fitRowHeights(1, 1, mede);
    EXPECT_EQ(medidos, 0);
    EXPECT_EQ(m.rowsAwaitingFit(), 999);
    EXPECT_EQ(m.rowHeight(600), esperado[600]);
    EXPECT_EQ(m.rowsHeight(100, 110), std::accumulate(esperado.begin() + 100, esperado.begin() + 110, qint64(0)));
    EXPECT_EQ(medidos, 11);
    EXPECT_EQ(m.rowOffset(50), std::accumulate(esperado.begin(), esperado.begin() + 50, qint64(0)));

    m.setText(10, 1, QString(200, QChar(u'b'))); // measured with the text it had
    m.setText(11, 2, QStringLiteral("não conta"));
    m.setRowHeight(12, 999);
    esperado[12] = 999;
    m.removeRow(20);
    esperado.erase(esperado.begin() + 20);
    m.insertRow(30, std::vector<QString>{QString(), QString(300, QChar(u'c'))}); // added after: not fitted
    esperado.insert(esperado.begin() + 30, m.defaultRowHeight());
    m.clearCells(); // the texts go, the heights they give stay
    m.setCols(1);
    EXPECT_EQ(m.text(40, 1), QString());

    for (int r = m.rows() - 1; r >= 500; --r)
        ASSERT_EQ(m.rowHeight(r), esperado[std::size_t(r)]) << r;
    EXPECT_EQ(m.rowOffset(m.rows()), std::accumulate(esperado.begin(), esperado.end(), qint64(0)));
    for (int r = 0; r < m.rows(); ++r)
        ASSERT_EQ(m.rowHeight(r), esperado[std::size_t(r)]) << r;
    EXPECT_EQ(m.rowsAwaitingFit(), 0);
    EXPECT_EQ(medidos, 999); // each row waiting, once
}

// A grid whose rows are fitted as they are needed shows, places, scrolls and sums its rows as
// the same grid fitted whole: its last row reached by the keys, a row brought into view, the
// scroll bar's range and the rows under the pointer.
TEST(FlexGridBigTest, AGridFittedOnDemandShowsAndScrollsAsOneFittedWhole)
{
    const auto mede = [](const QString &t) { return 240 + 120 * (int(t.size()) % 5); };
    const auto prepara = [&](FlexGrid &g) {
        g.setBorderStyle(0);
        g.resize(400, 300);
        g.setCols(3);
        g.setRows(3001);
        for (int r = 1; r < g.Rows(); ++r)
            g.setTextMatrix(r, 1, QString(r % 11, QChar(u'd')));
        g.setRowHeight(9, 0);
        g.fitRowHeights(1, mede);
        g.show();
        QCoreApplication::processEvents();
    };
    FlexGrid aPedido, inteira;
    prepara(aPedido);
    prepara(inteira);
    inteira.model().rowOffset(inteira.Rows());
    ASSERT_EQ(inteira.model().rowsAwaitingFit(), 0);
    EXPECT_GT(aPedido.model().rowsAwaitingFit(), 2900); // the rows on show and the last page only

    const auto igual = [&](const char *passo) {
        SCOPED_TRACE(passo);
        EXPECT_EQ(aPedido.TopRow(), inteira.TopRow());
        EXPECT_EQ(aPedido.verticalScrollBar()->maximum(), inteira.verticalScrollBar()->maximum());
        for (int r = aPedido.TopRow() - 3; r < aPedido.TopRow() + 25; ++r) {
            EXPECT_EQ(aPedido.RowPos(r), inteira.RowPos(r)) << r;
            EXPECT_EQ(aPedido.RowIsVisible(r), inteira.RowIsVisible(r)) << r;
        }
        for (int y = 0; y < 300; y += 7)
            EXPECT_EQ(aPedido.rowAt(y), inteira.rowAt(y)) << y;
    };
    igual("shown");
    for (FlexGrid *g : {&aPedido, &inteira}) {
        g->setFocus();
        QKeyEvent fim(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(g, &fim);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(aPedido.Row(), 3000);
    igual("the last row");
    for (FlexGrid *g : {&aPedido, &inteira}) {
        g->setTopRow(1200);
        g->showCell(1700, 1);
        QCoreApplication::processEvents();
    }
    igual("a row brought into view");
    EXPECT_FALSE(aPedido.grab().isNull());
    EXPECT_EQ(aPedido.model().rowOffset(aPedido.Rows()), inteira.model().rowOffset(inteira.Rows()));
}

// What a grid's paint keeps for the next (texts laid out, figures measured) never shows through:
// after a scroll, an edit, a column made narrower, a cell made bold and another font, the grid
// draws pixel for pixel what a grid made at once in the same state draws.
struct FlexGridEstadoPintura
{
    int topo = 1;
    int larguraDescricao = 2400;
    QString editada;
    bool negrito = false;
    QFont fonte;
};

void flexGridMontaPintura(FlexGrid &grelha, const FlexGridEstadoPintura &estado)
{
    grelha.setBorderStyle(0);
    grelha.resize(420, 16 * 9);
    grelha.setFont(estado.fonte);
    grelha.setWordWrap(true);
    grelha.setCols(4);
    grelha.setRows(60);
    grelha.setColWidth(-1, 1200);
    grelha.setColWidth(1, estado.larguraDescricao);
    grelha.setColAlignment(1, FlexGrid::flexAlignLeftCenter);
    grelha.setColAlignment(2, FlexGrid::flexAlignRightBottom);
    grelha.setRowHeight(-1, 480);
    grelha.setFocusRect(FlexGrid::flexFocusNone); // the window that has the focus is no part of the state
    const char16_t *const titulos[] = {u"Código", u"Descrição", u"Preço", u"Un."};
    for (int c = 0; c < grelha.Cols(); ++c)
        grelha.setTextMatrix(0, c, QString::fromUtf16(titulos[c]));
    for (int r = 1; r < grelha.Rows(); ++r) {
        grelha.setTextMatrix(r, 0, QStringLiteral("%1.%2").arg(r / 10).arg(r % 10));
        grelha.setTextMatrix(r, 1, QStringLiteral("Artigo %1 de alvenaria em tijolo furado, assente com argamassa").arg(r));
        grelha.setTextMatrix(r, 2, QStringLiteral("%1,%2").arg(r * 1234).arg(r % 100, 2, 10, QLatin1Char('0')));
        grelha.setTextMatrix(r, 3, QStringLiteral("m2"));
    }
    if (!estado.editada.isEmpty())
        grelha.setTextMatrix(6, 1, estado.editada);
    if (estado.negrito) {
        grelha.select(5, 1, 5, 1);
        grelha.setCellFontBold(true);
    }
    grelha.select(1, 0, 1, 0);
    grelha.setTopRow(estado.topo);
}

QImage flexGridPinturaDe(FlexGrid &grelha)
{
    QImage imagem(grelha.size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::black);
    grelha.render(&imagem);
    return imagem;
}

TEST(FlexGridPaintTest, AGridChangedAfterPaintingDrawsAsAGridMadeInThatState)
{
    FlexGridEstadoPintura estado;
    FlexGrid grelha;
    flexGridMontaPintura(grelha, estado);
    grelha.show();
    QCoreApplication::processEvents();
    QImage antes = flexGridPinturaDe(grelha);

    QFont outraFonte(QStringLiteral("DejaVu Serif"), 10);
    const std::vector<std::pair<const char *, std::function<void(FlexGrid &, FlexGridEstadoPintura &)>>> passos = {
        {"a scroll", [](FlexGrid &g, FlexGridEstadoPintura &e) { g.setTopRow(e.topo = 4); }},
        {"an edit", [](FlexGrid &g, FlexGridEstadoPintura &e) {
             e.editada = QStringLiteral("Artigo 6 de betão armado");
             g.setTextMatrix(6, 1, e.editada);
         }},
        {"a narrower column", [](FlexGrid &g, FlexGridEstadoPintura &e) { g.setColWidth(1, e.larguraDescricao = 1500); }},
        {"a bold cell", [](FlexGrid &g, FlexGridEstadoPintura &e) {
             e.negrito = true;
             g.select(5, 1, 5, 1);
             g.setCellFontBold(true);
             g.select(1, 0, 1, 0);
         }},
        {"another font", [&outraFonte](FlexGrid &g, FlexGridEstadoPintura &e) { g.setFont(e.fonte = outraFonte); }},
        {"the scroll back", [](FlexGrid &g, FlexGridEstadoPintura &e) { g.setTopRow(e.topo = 1); }},
    };
    for (const auto &[nome, passo] : passos) {
        SCOPED_TRACE(nome);
        passo(grelha, estado);
        const QImage depois = flexGridPinturaDe(grelha);
        EXPECT_NE(depois, antes) << "the change shows";
        FlexGrid nova;
        flexGridMontaPintura(nova, estado);
        nova.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(depois, flexGridPinturaDe(nova));
        antes = depois;
    }
}

} // namespace

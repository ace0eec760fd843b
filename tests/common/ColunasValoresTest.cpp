#include "common/grid/AvisoGrelhaVazia.h"
#include "common/grid/ColunasValores.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A list of three articles: code, description, unit, quantity and amount, the amounts wide.
struct GrelhaValores
{
    GrelhaValores()
    {
        g.resize(500, 200);
        g.setCols(6);
        g.setRows(4);
        g.setFixedCols(1);
        const char *linhas[4][6] = {{"", "Art.", "Descrição", "Un", "Quant.", "Total do artigo"},
                                    {"", "1.1", "Escavação", "m3", "1 250,00", "1 234 567 890,12"},
                                    {"", "1.2", "Aterro", "m3", "12,50", "98,00"},
                                    {"", "1.3", "Betão de limpeza", "m3", "", "7,00"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                g.setTextMatrix(r, c, QString::fromUtf8(linhas[r][c]));
        g.setColAlignment(3, ui::FlexGrid::flexAlignCenterCenter);
        for (int c : {4, 5})
            g.setColAlignment(c, ui::FlexGrid::flexAlignRightCenter);
        for (int c = 0; c < 6; ++c)
            g.setColWidth(c, c == 0 ? 0 : 400);
        g.show();
        QCoreApplication::processEvents();
    }
    int larguraTotal() const
    {
        int t = 0;
        for (int c = 0; c < g.Cols(); ++c)
            t += g.ColWidth(c);
        return ui::twips::toPixelsX(t);
    }
    ui::FlexGrid g;
};

// The widest text found by measuring only what could be wider is the widest of them all: figures,
// a narrow long text, a wide short one, symbols past Latin and a bold face.
TEST(ColunasValores, TheWidestTextIsTheOneMeasuringEveryTextFinds)
{
    const char *textos[] = {"1 250,00", "................", "WWWW", "98,00", "MMMMM", "1 234 567,12", "12 € 50",
                            "Ωμέγα Ω", "iiiiiiiiiiiiiiiiiiiii", "", "7"};
    ui::FlexGrid g;
    g.setCols(2);
    g.setRows(1);
    g.setTextMatrix(0, 1, QStringLiteral("Um cabeçalho muito mais largo que todas as linhas"));
    for (QFont letra : {QFont(QStringLiteral("Liberation Sans"), 9), QFont(QStringLiteral("Liberation Serif"), 14)}) {
        letra.setBold(letra.pointSize() > 10);
        const QFontMetrics metricas(letra);
        // Checked as each row comes, so that the longest and the widest change places.
        for (const char *t : textos) {
            g.AddItem(QStringLiteral("\t") + QString::fromUtf8(t));
            int todas = 0;
            for (int r = 1; r < g.Rows(); ++r)
                todas = std::max(todas, metricas.horizontalAdvance(g.TextMatrix(r, 1)));
            EXPECT_EQ(FuncoesPublicas::LarguraMaiorTexto(g, 1, metricas), todas) << t;
        }
    }
}

} // namespace

TEST(ColunasValores, FiguresShowWholeAndTheDescriptionTakesWhatIsLeft)
{
    GrelhaValores v;
    FuncoesPublicas::AjustaColunasValores(v.g, 2, {1}, 600);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_FALSE(v.g.CellShowsHashes(r, c)) << r << ',' << c;
    EXPECT_EQ(v.g.ColWidth(0), 0) << "a hidden column stays hidden";
    EXPECT_GE(v.g.ColWidth(5), FuncoesPublicas::LarguraNecessariaColuna(v.g, 5));
    EXPECT_GE(v.g.ColWidth(3), FuncoesPublicas::LarguraNecessariaColuna(v.g, 3)) << "the unit is fitted too";
    EXPECT_LE(std::abs(v.larguraTotal() - (v.g.viewport()->width() - v.g.style()->pixelMetric(QStyle::PM_ScrollBarExtent))), 2)
        << "the description fills the view";

    // Too narrow for the figures: the description keeps its least width and the grid scrolls.
    v.g.resize(200, 200);
    QCoreApplication::processEvents();
    FuncoesPublicas::AjustaColunasValores(v.g, 2, {1}, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.g.ColWidth(2), 600);
    EXPECT_GT(v.larguraTotal(), v.g.viewport()->width());
    EXPECT_TRUE(v.g.horizontalScrollBar()->isVisible());
    EXPECT_GT(v.g.horizontalScrollBar()->maximum(), 0);
}

TEST(ColunasValores, AnEmptyGridSaysWhatIsMissingUntilItHasRows)
{
    ui::FlexGrid g;
    g.resize(400, 300);
    g.setCols(3);
    g.setRows(1);
    g.show();
    FuncoesPublicas::AvisoGrelhaVazia(g, QStringLiteral("Ainda não há compras."));
    auto *aviso = g.viewport()->findChild<QLabel *>(QStringLiteral("AvisoGrelhaVazia"));
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), QStringLiteral("Ainda não há compras."));
    EXPECT_TRUE(g.viewport()->rect().contains(aviso->geometry()));

    g.setRows(2);
    FuncoesPublicas::AvisoGrelhaVazia(g, QStringLiteral("Ainda não há compras."));
    EXPECT_FALSE(aviso->isVisible());
}

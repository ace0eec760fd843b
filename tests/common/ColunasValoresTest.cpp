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
// a narrow long text, a wide short one, symbols past Latin and a bold face; figures whose pairs
// kern ("11", "7,", "-1"), with no-break separators, in fonts whose digits have one width and in
// one whose digits have each their own.
TEST(ColunasValores, TheWidestTextIsTheOneMeasuringEveryTextFinds)
{
    const char *textos[] = {"1 250,00", "................", "WWWW", "98,00", "MMMMM", "1 234 567,12", "12 € 50",
                            "Ωμέγα Ω", "iiiiiiiiiiiiiiiiiiiii", "", "7", "1 111,11", "111 111", "000 000",
                            "7,47", "-1,1", "(1 234,56)", "47,1 %", "1\u00a0111\u00a0111,11", "9\u202f999,99",
                            "+4,4", "1.111.111,11", "8.888.888,88", " 11 ", "\u22121\u2019111.11", "7'777.77"};
    const struct
    {
        const char *familia;
        int pontos;
        bool negrito;
    } letras[] = {{"Liberation Sans", 9, false}, {"Liberation Serif", 14, true}, {"DejaVu Sans", 8, true},
                  {"Lato", 11, false}};
    for (const auto &l : letras) {
        ui::FlexGrid g;
        g.setCols(2);
        g.setRows(1);
        g.setTextMatrix(0, 1, QStringLiteral("Um cabeçalho muito mais largo que todas as linhas"));
        QFont letra(QString::fromLatin1(l.familia), l.pontos);
        letra.setBold(l.negrito);
        const QFontMetrics metricas(letra);
        // Checked as each row comes, so that the longest and the widest change places.
        for (const char *t : textos) {
            g.AddItem(QStringLiteral("\t") + QString::fromUtf8(t));
            int todas = 0;
            for (int r = 1; r < g.Rows(); ++r)
                todas = std::max(todas, metricas.horizontalAdvance(g.TextMatrix(r, 1)));
            EXPECT_EQ(FuncoesPublicas::LarguraMaiorTexto(g, 1, metricas), todas) << l.familia << ": " << t;
        }
    }
}

// Figures of one length whose pairs kern each their own way, two at a time in every font and
// size: the one found is as wide as the wider of the two shaped.
TEST(ColunasValores, OfTwoFiguresOfOneLengthTheWiderIsFound)
{
    const char *figuras[] = {"11,11", "77,77", "10,01", "71,17", "44,44", "-1,11", "1 111", "(111)", "1\u00a0171"};
    for (const char *familia : {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "Lato"}) {
        for (const int pontos : {8, 10, 15}) {
            const QFontMetrics metricas{QFont(QString::fromLatin1(familia), pontos)};
            for (const char *a : figuras) {
                for (const char *b : figuras) {
                    ui::FlexGrid g;
                    g.setCols(2);
                    g.setRows(1);
                    g.AddItem(QStringLiteral("\t") + QString::fromUtf8(a));
                    g.AddItem(QStringLiteral("\t") + QString::fromUtf8(b));
                    EXPECT_EQ(FuncoesPublicas::LarguraMaiorTexto(g, 1, metricas),
                              std::max(metricas.horizontalAdvance(QString::fromUtf8(a)),
                                       metricas.horizontalAdvance(QString::fromUtf8(b))))
                        << familia << " " << pontos << ": " << a << " / " << b;
                }
            }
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

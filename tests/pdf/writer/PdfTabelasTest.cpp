#include "pdf/PdfFormasTeste.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TabelasCelula = std::array<float, 4>;

// The translation of each "cm" line that moves a character's space, in order.
QList<QPointF> tabelasOrigens(const QList<QByteArray> &lines)
{
    QList<QPointF> origins;
    for (const QByteArray &l : lines)
        if (l.startsWith("1 0 0 1 ") && l.endsWith(" cm")) {
            const QList<QByteArray> parts = l.split(' ');
            origins << QPointF(parts[4].toDouble(), parts[5].toDouble());
        }
    return origins;
}

} // namespace

TEST(PdfTabelas, CellsFollowTheGridAndItsRowHeights)
{
    FormasProbe pdf;
    pdf.BeginPage();
    EXPECT_EQ(pdf.TableCell(1, 1), (TabelasCelula{0, 0, 0, 0}));   // no table open

    pdf.BeginTable(10, 10, 5, {20, 30, 40});
    pdf.lines();
    const struct
    {
        qint32 row, col, rowSpan, colSpan;
        TabelasCelula cell;
    } cases[] = {
        {1, 1, 1, 1, {10, 10, 20, 5}},
        {1, 3, 1, 1, {60, 10, 40, 5}},
        {3, 2, 1, 1, {30, 20, 30, 5}},      // rows 2 and 3 made at 20 and 25
        {1, 5, 1, 3, {60, 10, 40, 5}},      // column and span cut at the last column
        {1, 2, 2, 9, {30, 10, 70, 10}},
        {2, 0, 1, 1, {10, 15, 20, 5}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pdf.TableCell(c.row, c.col, c.rowSpan, c.colSpan), c.cell) << c.row << ',' << c.col;

    // Rows made from now on are taller; those made before keep their height.
    pdf.TableRowHeight(8);
    pdf.TableRowHeight(0);
    EXPECT_EQ(pdf.TableCell(4, 1, 2), (TabelasCelula{10, 25, 20, 16}));
    EXPECT_EQ(pdf.TableCell(5, 1), (TabelasCelula{10, 33, 20, 8}));
    EXPECT_EQ(pdf.TableCell(2, 1, 4), (TabelasCelula{10, 15, 20, 26}));
    pdf.lines();

    // A row below 1: nothing drawn, four zeros, the reason kept.
    EXPECT_EQ(pdf.TableCell(0, 1), (TabelasCelula{0, 0, 0, 0}));
    EXPECT_EQ(pdf.ErrNumber(), pdf::BadValue);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.TableCell"));
    EXPECT_TRUE(pdf.lines().isEmpty());

    // The cell is drawn through the rectangle, with its paint mode and sides.
    pdf.TableCell(1, 1, 1, 1, 0);
    EXPECT_EQ(pdf.lines(), (QList<QByteArray>{"10 10 20 5 re", "S"}));

    // A nested table answers until it ends; then the outer one again, its settings back.
    pdf.SetColorFill(QStringLiteral("red"));
    pdf.BeginTable(100, 100, 10, {50});
    pdf.SetColorFill(QStringLiteral("blue"));
    EXPECT_EQ(pdf.TableCell(2, 1), (TabelasCelula{100, 110, 50, 10}));
    pdf.lines();
    pdf.EndTable();
    EXPECT_EQ(pdf.lines(), (QList<QByteArray>{"0 0 0 RG", "1 0 0 rg", "0 w"}));
    EXPECT_EQ(pdf.TableCell(2, 2), (TabelasCelula{30, 15, 30, 5}));
    pdf.EndTable();
    EXPECT_EQ(pdf.fillColor(), QStringLiteral("#1 1 1"));
    EXPECT_EQ(pdf.TableCell(1, 1), (TabelasCelula{0, 0, 0, 0}));
}

TEST(PdfTabelas, CircularTextSetsEachCharacterUprightAlongTheCircle)
{
    FormasProbe pdf;
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Arial"), 120);
    const float radius = 100;
    const float half = pdf.GetTextWidth(QStringLiteral("W")) / 2;

    // Starting at the top: the first character's middle half its width clockwise from there.
    pdf.lines();
    pdf.DrawTextCircular(200, 200, radius, QStringLiteral("WAW"), 270, 1);
    const QList<QByteArray> left = pdf.lines();
    const QList<QPointF> leftOrigins = tabelasOrigens(left);
    ASSERT_EQ(leftOrigins.size(), 3);
    const double t = 270 + half / (radius * 0.0174532925199433);
    EXPECT_NEAR(leftOrigins[0].x(), 200 + radius * std::cos(t * 0.0174532925199433), 0.002);
    EXPECT_NEAR(leftOrigins[0].y(), 200 + radius * std::sin(t * 0.0174532925199433), 0.002);
    EXPECT_EQ(left.count("q"), 3);
    EXPECT_EQ(left.count("Q"), 3);
    // The size of every character is the one chosen, before the last as after it.
    EXPECT_EQ(left.count("/<P>Arial 12 Tf "), 3);
    EXPECT_FLOAT_EQ(pdf.fontSize(), 12);
    EXPECT_FLOAT_EQ(pdf.GetX(), 200);
    EXPECT_FLOAT_EQ(pdf.GetY(), 200);

    // Centred: symmetric about the angle given.
    pdf.DrawTextCircular(200, 200, radius, QStringLiteral("WAW"), 270, 4);
    const QList<QPointF> centred = tabelasOrigens(pdf.lines());
    ASSERT_EQ(centred.size(), 3);
    EXPECT_NEAR(centred[0].x() - 200, 200 - centred[2].x(), 0.002);
    EXPECT_NEAR(centred[0].y(), centred[2].y(), 0.002);
    EXPECT_NEAR(centred[1].x(), 200, 0.002);

    // Empty text: nothing drawn, the circle's square kept, the cursor at the centre.
    pdf.SetXY(5, 5);
    pdf.DrawTextCircular(300, 400, 50, QString(), 0, 1);
    EXPECT_TRUE(pdf.lines().isEmpty());
    const float *rect = pdf.lastRect();
    EXPECT_EQ((std::array<float, 4>{rect[0], rect[1], rect[2], rect[3]}), (std::array<float, 4>{250, 492, 350, 392}));
    EXPECT_FLOAT_EQ(pdf.GetX(), 300);

    // No radius: nothing drawn, the reason kept.
    pdf.DrawTextCircular(300, 400, 0, QStringLiteral("X"));
    EXPECT_TRUE(pdf.lines().isEmpty());
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.DrawTextCircular"));
}

TEST(PdfTabelas, TablesAndCircularTextReadBackInOrder)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("c.pdf"));
    FormasProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Arial"), 140);
    pdf.DrawTextCircular(300, 400, 250, QStringLiteral("ORCAMENTO"), 270, 4);
    pdf.BeginTable(50, 600, 20, {100, 100});
    const TabelasCelula cell = pdf.TableCell(1, 2, 1, 1, 0);
    pdf.DrawText(cell[0] + 5, cell[1] + 15, QStringLiteral("Total"));
    pdf.EndTable();
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(formas::readable(path, 1));
    QString text = pdfcheck::text(path);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_EQ(text, QStringLiteral("ORCAMENTOTotal"));
}

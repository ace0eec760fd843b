#include "pdf/PdfCaixasTeste.h"

#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Courier New at 10 points: every character 6 points wide, a line 11.33 high, descent 3.
constexpr float caixaLinha = 11.33f;

QStringList caixaTextos(const std::vector<CaixaProbe::Escrito> &escritos)
{
    QStringList result;
    for (const auto &e : escritos)
        result << QString::fromLatin1(e.text);
    return result;
}

QString caixaPalavras(int from, int to)
{
    QStringList words;
    for (int i = from; i <= to; ++i)
        words << QStringLiteral("w%1a").arg(i, 2, 10, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

} // namespace

TEST(PdfCaixas, WrapsKeepsWhatDidNotFitAndContinuesItUnindented)
{
    CaixaProbe p;
    p.SetFont(QStringLiteral("Courier New"), 100);
    p.SetBoxStyle(-1, 12); // first lines indented by two characters

    // Two words a line, three lines in the box: the rest comes back marked as a continuation.
    const QString rest = p.DrawTextBox(10, 20, 66, 40, caixaPalavras(1, 10));
    EXPECT_EQ(rest, QChar(1) + caixaPalavras(7, 10));
    const auto first = p.escritos();
    ASSERT_EQ(caixaTextos(first), QStringList({"w01a w02a", "w03a w04a", "w05a w06a"}));
    EXPECT_FLOAT_EQ(first[0].x, 22); // indented
    EXPECT_FLOAT_EQ(first[1].x, 10);
    EXPECT_NEAR(first[0].y, 20 + caixaLinha - 3, 0.001);
    EXPECT_NEAR(first[2].y, 20 + 3 * caixaLinha - 3, 0.001);
    EXPECT_FLOAT_EQ(p.currentX(), 10);
    EXPECT_NEAR(p.currentY(), 20 + 3 * caixaLinha, 0.001);

    // The continued paragraph is not indented again; all of it fits.
    EXPECT_EQ(p.DrawTextBox(10, 100, 66, 40, rest), QString());
    const auto second = p.escritos();
    ASSERT_EQ(caixaTextos(second), QStringList({"w07a w08a", "w09a w10a"}));
    EXPECT_FLOAT_EQ(second[0].x, 10);

    // A remainder that starts a paragraph has no mark: it is indented again, and two breaks in a
    // row leave a line of its own.
    const QString next = p.DrawTextBox(10, 200, 66, 12, QStringLiteral("aaaa bbbb\r\ncccc\r\n\r\ndddd"));
    EXPECT_EQ(next, QStringLiteral("cccc\r\n \r\ndddd"));
    p.escritos();
    EXPECT_EQ(p.DrawTextBox(10, 300, 66, 0, next), QString());
    const auto third = p.escritos();
    ASSERT_EQ(caixaTextos(third), QStringList({"cccc", " ", "dddd"}));
    EXPECT_FLOAT_EQ(third[0].x, 22);
    EXPECT_NEAR(third[2].y - third[0].y, 2 * caixaLinha, 0.001);
}

TEST(PdfCaixas, JustifiesAllButTheLastLineOfEachParagraph)
{
    CaixaProbe p;
    p.SetFont(QStringLiteral("Courier New"), 100);
    p.DrawTextBox(0, 0, 66, 0, caixaPalavras(1, 3) + QStringLiteral("\r") + caixaPalavras(4, 6), 64 + 8);
    const auto lines = p.escritos();
    ASSERT_EQ(caixaTextos(lines), QStringList({"w01a w02a", "w03a", "w04a w05a", "w06a"}));
    // Justified lines widen their one gap to fill 66 points: 66 - 48 letters - 6 the space.
    EXPECT_EQ(lines[0].before, "12 Tw ");
    EXPECT_EQ(lines[1].before, "");
    EXPECT_EQ(lines[2].before, "12 Tw ");
    EXPECT_EQ(lines[3].before, "");
}

TEST(PdfCaixas, CutsWordsWithAnEllipsisAndEndsInABoxNarrowerThanIt)
{
    struct Caso
    {
        const char *name;
        float width;
        QString text;
        qint32 align;
        QStringList expected;
    };
    const QString e(QChar(0x2026));
    const Caso casos[] = {
        {"a word wider than the box", 30, QStringLiteral("abcdefghij"), 9, {QStringLiteral("abcd\\205")}},
        {"a box narrower than the ellipsis", 3, QStringLiteral("abc de"), 9, {"\\205", "\\205"}},
        {"one line per paragraph", 66, QStringLiteral("aaaa bbbb cccc\rdd"), 512 + 1,
         {QStringLiteral("aaaa bbbb \\205"), QStringLiteral("dd")}},
        {"one line per paragraph narrower than the ellipsis", 3, QStringLiteral("aaaa bbbb"), 512 + 1,
         {QStringLiteral("\\205")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.name);
        CaixaProbe p;
        p.SetFont(QStringLiteral("Courier New"), 100);
        // 512 keeps nothing back, however low the box.
        EXPECT_EQ(p.DrawTextBox(0, 0, c.width, 0, c.text, c.align), QString());
        QStringList written = caixaTextos(p.escritos());
        for (QString &w : written)
            w.replace(QChar(0x85), QStringLiteral("\\205"));
        EXPECT_EQ(written, c.expected);
    }
}

TEST(PdfCaixas, SizesAndPlacesTheBox)
{
    CaixaProbe p;
    p.SetFont(QStringLiteral("Courier New"), 100);
    p.SetBoxStyle(-1, 0, 1, 2, 1, 3);

    // Height 0: as high as the text with its paddings, and the box drawn that high.
    p.DrawTextBox(10, 20, 66, 0, caixaPalavras(1, 3), 9, 0);
    QList<QByteArray> lines = p.linhas();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "10 20 66 " + p.NumberToText(5 + 2 * caixaLinha) + " re");
    EXPECT_NEAR(p.currentY(), 20 + 5 + 2 * caixaLinha, 0.001);

    // Width 0 reaches the right margin.
    p.DrawTextBox(10, 100, 0, 20, QStringLiteral("x"), 9, 0);
    EXPECT_EQ(p.linhas()[0], "10 100 " + p.NumberToText(p.GetPageWidth(true) - 10) + " 20 re");

    // Middle: one line's baseline half a line below the text area's centre, raised by the descent.
    p.DrawTextBox(0, 200, 66, 41, QStringLiteral("x"), 32 + 1);
    const auto middle = p.escritos();
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_NEAR(middle[0].y, 200 + 2 + 36.0f / 2 + caixaLinha / 2 - 3, 0.001);

    // Bottom: the last line on the bottom of the text area.
    p.DrawTextBox(0, 300, 66, 41, QStringLiteral("x"), 16 + 1);
    EXPECT_NEAR(p.escritos()[0].y, 300 + 2 + 36 - 3, 0.001);

    // An empty text draws neither box nor text.
    p.DrawTextBox(0, 400, 66, 20, QString(), 9, 0);
    EXPECT_TRUE(p.linhas().isEmpty());
    EXPECT_FLOAT_EQ(p.currentY(), 420);
}

// Rich text ------------------------------------------------------------------------------------

TEST(PdfRico, RunsTakeTheirTagsStyleAndSpaces)
{
    CaixaProbe p;
    p.SetFont(QStringLiteral("Courier New"), 100);
    p.SetTextTag(QStringLiteral("b"), QString(), 0, 1);
    p.SetTextTag(QStringLiteral("r"), QString(), 0, -1, 0, QStringLiteral("#FF0000"));

    p.DrawTextRich(0, 0, 300, 0, QStringLiteral("Total: <b>12</b> units"));
    auto runs = p.escritos();
    ASSERT_EQ(caixaTextos(runs), QStringList({"Total: ", "12 ", "units"}));
    EXPECT_EQ(runs[0].font, "/<P>CourierNew 10 Tf ");
    EXPECT_EQ(runs[1].font, "/<P>CourierNew,Bold 10 Tf ");
    EXPECT_EQ(runs[2].font, "/<P>CourierNew 10 Tf ");
    EXPECT_FLOAT_EQ(runs[1].x, 42);
    EXPECT_FLOAT_EQ(runs[2].x, 60);

    // Inside a word: three runs with no gap; a colour-only tag keeps the font.
    p.DrawTextRich(0, 50, 300, 0, QStringLiteral("ab<r>cd</r>ef"));
    runs = p.escritos();
    ASSERT_EQ(caixaTextos(runs), QStringList({"ab", "cd", "ef"}));
    EXPECT_EQ(runs[1].font, "/<P>CourierNew 10 Tf ");
    EXPECT_FLOAT_EQ(runs[1].x, 12);
    EXPECT_FLOAT_EQ(runs[2].x, 24);

    // A closing tag with none open closes nothing; the caller's codes 1 and 2 are not tags, and a
    // leading 255 of the caller's is a letter.
    const QString y(QChar(255));
    EXPECT_EQ(p.DrawTextRich(0, 100, 300, 0, y + QStringLiteral("a</b>b") + QChar(1) + QChar(1) + QStringLiteral("c")),
              QString());
    EXPECT_EQ(caixaTextos(p.escritos()), QStringList({y + QStringLiteral("a"), QStringLiteral("bc")}));
}

TEST(PdfRico, WhatDoesNotFitContinuesInTheSameStyle)
{
    CaixaProbe p;
    p.SetFont(QStringLiteral("Courier New"), 100);
    p.SetBoxStyle(-1, 12);
    p.SetTextTag(QStringLiteral("b"), QString(), 0, 1);

    // One line fits; the bold tag is open where the second starts.
    const QString rest = p.DrawTextRich(0, 0, 66, 14, QStringLiteral("aaaa <b>bbbb cccc dddd</b> eeee"));
    ASSERT_TRUE(rest.startsWith(QString(QChar(255)) + QChar(1) + QChar(255) + QChar(1) + QChar(1)));
    EXPECT_EQ(caixaTextos(p.escritos()), QStringList({"aaaa ", "bbbb"}));

    p.escritos();
    EXPECT_EQ(p.DrawTextRich(0, 100, 66, 0, rest), QString());
    const auto runs = p.escritos();
    ASSERT_EQ(caixaTextos(runs), QStringList({"cccc ", "dddd", "eeee"}));
    EXPECT_EQ(runs[0].font, "/<P>CourierNew,Bold 10 Tf ");
    EXPECT_FLOAT_EQ(runs[0].x, 0); // a continuation is not indented

    // A remainder at a paragraph break begins with it.
    const QString atBreak = p.DrawTextRich(0, 200, 66, 14, QStringLiteral("aaaa\r\nbbbb"));
    EXPECT_EQ(atBreak, QString(QChar(255)) + QChar(1) + QChar(255) + QStringLiteral("\rbbbb"));

    // Not even one line fits: the whole text comes back, nothing drawn.
    p.escritos();
    EXPECT_EQ(p.DrawTextRich(0, 300, 66, 5, QStringLiteral("aaaa bbbb")), QStringLiteral("aaaa bbbb"));
    EXPECT_TRUE(p.escritos().empty());
}

TEST(PdfRico, BreaksAWordWiderThanTheBoxAndJustifiesTheRest)
{
    CaixaProbe p;
    p.SetFont(QStringLiteral("Courier New"), 100);
    // Five characters a line: the long word breaks where it stops fitting.
    EXPECT_EQ(p.DrawTextRich(0, 0, 30, 0, QStringLiteral("abcdefghijkl")), QString());
    EXPECT_EQ(caixaTextos(p.escritos()), QStringList({"abcde", "fghij", "kl"}));

    // Justified: the gaps of a line share its extra width, so it ends on the right edge; the
    // paragraph's last line is left alone.
    p.DrawTextRich(0, 100, 72, 0, QStringLiteral("aa bb cc dd ee ff"), 64);
    const auto runs = p.escritos();
    ASSERT_EQ(caixaTextos(runs), QStringList({"aa ", "bb ", "cc ", "dd", "ee ", "ff"}));
    // 66 of 72 points written on the first line: each of its three gaps takes 2 more.
    EXPECT_FLOAT_EQ(runs[1].x, 20);
    EXPECT_FLOAT_EQ(runs[3].x, 60);
    EXPECT_FLOAT_EQ(runs[5].x, 18);
}

TEST(PdfRico, RunsArePaintedOnTheirBackgroundAndTheBoxTakesTheTextsHeight)
{
    CaixaProbe p;
    p.SetFont(QStringLiteral("Courier New"), 100);
    p.SetColorFill(QStringLiteral("#FFFF00"));
    p.linhas();
    p.DrawTextRich(10, 20, 200, 0, QStringLiteral("ab cd\rxy"), 9, 0);
    const QList<QByteArray> lines = p.linhas();
    // The box as high as its two lines (top less descent each).
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "10 20 200 " + p.NumberToText(2 * caixaLinha) + " re");
    // Each untagged run on a rectangle of the fill colour, a quarter line below the baseline.
    const float baseline = 20 + caixaLinha - 3;
    const QByteArray rect = "10 " + p.NumberToText(baseline + caixaLinha / 4) + " 12 " + p.NumberToText(-caixaLinha)
                            + " re";
    EXPECT_TRUE(lines.contains(rect));
    EXPECT_EQ(lines.count("f*"), 3);
}

// A real file --------------------------------------------------------------------------------------

TEST(PdfCaixas, AJustifiedBoxAndItsContinuationReadInOrderAndEndOnTheRightEdge)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("caixas.pdf"));
    clsPDFCreator pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Times New Roman"), 100);
    QStringList paragraphs;
    int word = 0;
    for (int p = 0; p < 3; ++p) {
        QStringList words;
        for (int i = 0; i < 60; ++i)
            words << QStringLiteral("palavra%1").arg(++word);
        paragraphs << words.join(QLatin1Char(' '));
    }
    const float left = 72;
    const float width = 300;
    const QString rest = pdf.DrawTextBox(left, 72, width, 200, paragraphs.join(QStringLiteral("\r\n")), 64 + 8);
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(pdf.DrawTextBox(left, 400, width, 300, rest, 64 + 8), QString());
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));

    // Every word once, in order.
    const QStringList read = pdfcheck::text(path).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList expected;
    for (int i = 1; i <= word; ++i)
        expected << QStringLiteral("palavra%1").arg(i);
    EXPECT_EQ(read.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));

    // Lines that are not the last of their paragraph end on the box's right edge.
    const pdfcheck::ToolRun bbox = pdfcheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), path,
                                                                               QStringLiteral("-")});
    ASSERT_EQ(bbox.exitCode, 0);
    static const QRegularExpression lineTag(QStringLiteral("<line xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\""));
    int justified = 0;
    int ragged = 0;
    for (auto it = lineTag.globalMatch(QString::fromUtf8(bbox.out)); it.hasNext();) {
        const auto m = it.next();
        const float xMax = m.captured(2).toFloat();
        if (std::abs(xMax - (left + width)) <= 0.5f)
            ++justified;
        else
            ++ragged;
    }
    EXPECT_GT(justified, 20);
    EXPECT_LE(ragged, 4); // the last line of each paragraph, one of them possibly cut by the box
}

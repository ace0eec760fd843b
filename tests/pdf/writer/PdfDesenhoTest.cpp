/*
 * Runs drawing and text operations on a page held in memory and compares the content lines they
 * write with exact expected ones. DesenhoProbe opens the page and remembers how far it has been
 * read, so each look at the output covers just the calls made since the last one. Shapes and
 * states go through a table with a new probe for each case, and one test writes a real file to
 * count its graphics states. The text tests build their expected numbers from widths the writer
 * itself measures.
 */
#include "pdf/PdfTeste.h"

#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A writer with an open page at scale 1 whose content lines a test reads back.
class DesenhoProbe : public PdfProbe
{
public:
    using clsPDFCreator::EmitTextLine;

    // The page is opened without BeginDoc, so a test that looks only at content lines needs no
    // file.
    DesenhoProbe() { BeginPage(); }

    // The lines written since the last call, "<P>" standing for the resource prefix.
    QList<QByteArray> lines() { return pageLinesSince(m_read); }
    float currentX() const { return m_currentX; }
    float currentY() const { return m_currentY; }
    const QByteArray &extGStates() const { return m_extGStateEntries; }
    const float *lastRect() const { return m_lastRect; }

private:
    // Starts at 0, so the first lines() gives everything since the page was opened; pageLinesSince
    // moves it on.
    qsizetype m_read = 0;
};

// An empty literal still gives one empty line, which is not the same as no lines: a rectangle
// without sides or painting expects {""}, an arc without a step expects {}.
QList<QByteArray> desenhoLinhas(std::initializer_list<const char *> lines)
{
    QList<QByteArray> result;
    for (const char *l : lines)
        result << QByteArray(l);
    return result;
}

// One row of the table: the calls to make on a new probe and the complete output they must give,
// with a name that shows in a failure.
struct DesenhoCaso
{
    const char *name;
    std::function<void(DesenhoProbe &)> draw;
    QList<QByteArray> expected;
};

} // namespace

TEST(PdfDesenho, OperationsWriteTheirExactLines)
{
    // The last number of a plain DrawRect is a mask of sides: 15 draws all four, 4 + 8 the top and
    // the bottom, 0 none. With a radius given, 255 rounds the corners, while 15 leaves them
    // square.
    const DesenhoCaso casos[] = {
        {"two alphas of one value, then the fill alpha of the same value",
         [](DesenhoProbe &p) { p.SetAlpha(50); p.SetAlpha(50); p.SetAlphaFill(50); },
         desenhoLinhas({"/<P>GS_50 gs", "/<P>GS_50 gs", "/<P>GSF_50 gs"})},
        {"alpha and blend out of range are clamped",
         [](DesenhoProbe &p) { p.SetAlpha(-5); p.SetAlpha(250); p.SetBlend(20); p.SetBlend(-1); },
         desenhoLinhas({"/<P>GS_0 gs", "/<P>GS_100 gs", "/<P>GSB_15 gs", "/<P>GSB_0 gs"})},
        {"dashes by name, by list and solid with its phase dropped",
         [](DesenhoProbe &p) { p.SetDash(QStringLiteral("dash")); p.SetDash(QStringLiteral("3;2")); p.SetDash(QStringLiteral("SOLID"), 5); },
         desenhoLinhas({"[0.1 ] 0 d", "[ 3 2 ] 0 d", "[ ] 0 d"})},
        {"line style without a miter limit, widths",
         [](DesenhoProbe &p) { p.SetLineStyle(34, 0); p.SetLineWidth(-1); p.SetLineWidth(0); },
         desenhoLinhas({"1 J", "1 j", "0 w"})},
        {"rotations that round to whole turns write nothing",
         [](DesenhoProbe &p) { for (float a : {0.0f, 0.4f, 360.0f, -720.0f, 359.6f}) p.AxisRotation(a); p.AxisRotation(90); },
         desenhoLinhas({"0 -1 1 0 0 0 cm"})},
        {"empty fill colour writes nothing; a named one its operator",
         [](DesenhoProbe &p) { p.SetColorFill(QString()); p.SetColorFill(QStringLiteral("red")); p.SetColorLine(QStringLiteral("255")); },
         desenhoLinhas({"1 0 0 rg", "1 0 0 RG"})},
        {"plain rectangle", [](DesenhoProbe &p) { p.DrawRect(10, 10, 50, 20, 0, 15); },
         desenhoLinhas({"10 10 50 20 re", "S"})},
        {"rounded rectangle", [](DesenhoProbe &p) { p.DrawRect(0, 0, 20, 10, 0, 255, 5); },
         desenhoLinhas({"5 0 m", "15 0 l", "17.75 0 20 2.25 20 5 c", "20 5 l", "20 7.75 17.75 10 15 10 c", "5 10 l",
                        "2.25 10 0 7.75 0 5 c", "0 5 l", "0 2.25 2.25 0 5 0 c", "S"})},
        {"radius beyond half the height is cut to it", [](DesenhoProbe &p) { p.DrawRect(0, 0, 20, 10, 0, 15, 8); },
         desenhoLinhas({"0 0 m", "20 0 l", "20 10 l", "0 10 l", "0 0 l", "S"})},
        {"top and bottom only, filled",
         [](DesenhoProbe &p) { p.DrawRect(0, 0, 20, 10, 4, 4 + 8); },
         desenhoLinhas({"0 0 m", "20 0 l", "20 10 l", "0 10 l", "0 0 l", "f*", "0 0 m", "20 0 l S", "20 10 m", "0 10 l S"})},
        {"no side and no painting", [](DesenhoProbe &p) { p.DrawRect(0, 0, 20, 10, 0, 0); }, desenhoLinhas({""})},
        {"ellipse", [](DesenhoProbe &p) { p.DrawEllipse(0, 0, 10, 10, 0); },
         desenhoLinhas({"10 0 m", "10 -5.523 5.523 -10 0 -10 c", "-5.523 -10 -10 -5.523 -10 0 c",
                        "-10 5.523 -5.523 10 0 10 c", "5.523 10 10 5.523 10 0 c", "S"})},
        {"arc every 30 degrees", [](DesenhoProbe &p) { p.DrawArc(0, 0, 10, 0, 90, 1, false, 30, 0); },
         desenhoLinhas({"0 0 m", "10 0 m", "10 0 l", "8.66 5 l", "5 8.66 l", "0 10 l", "S"})},
        {"a filled arc closes to the centre", [](DesenhoProbe &p) { p.DrawArc(0, 0, 10, 0, 90, 1, false, 90, 4); },
         desenhoLinhas({"0 0 m", "10 0 l", "0 10 l", "0 0 l", "B*"})},
        {"square", [](DesenhoProbe &p) { p.DrawPolygon(0, 0, 10, 4); },
         desenhoLinhas({"10 0 m", "0 10 l", "-10 0 l", "0 -10 l", "h S"})},
        {"curve of an unknown type only paints", [](DesenhoProbe &p) { p.DrawCurve(5, 1, 2, 3, 4); },
         desenhoLinhas({"S"})},
        {"nothing for arcs without a step, polygons without sides, odd polylines",
         [](DesenhoProbe &p) { p.DrawArc(0, 0, 10, 0, 90, 1, false, 0); p.DrawPolygon(0, 0, 10, 0); p.DrawPolyline({1, 2, 3}); p.DrawPolyline({}); },
         {}},
        {"polyline", [](DesenhoProbe &p) { p.DrawPolyline({1, 2, 3, 4}, 2); }, desenhoLinhas({"1 2 m", "3 4 l", "h S"})},
        {"move in the surface's units", [](DesenhoProbe &p) { p.MoveTo(1000, 920); }, desenhoLinhas({"1 1 m"})},
    };
    for (const DesenhoCaso &c : casos) {
        SCOPED_TRACE(c.name);
        // A new probe for each case, so that no colour, font or reading position carries over from
        // the case before.
        DesenhoProbe p;
        c.draw(p);
        QList<QByteArray> lines = p.lines();
        // A text of several lines goes out as one content entry; compare line by line.
        QList<QByteArray> flat;
        for (const QByteArray &l : lines)
            flat << l;
        QList<QByteArray> expected;
        for (const QByteArray &l : c.expected)
            expected << l;
        // The whole list is compared, so an extra operator fails as surely as a missing one.
        EXPECT_EQ(flat, expected);
    }
}

// Four calls lead to three objects: the repeated 50 shares one, the fill alpha of 50 needs its own
// because it sets /ca without /CA, and -5 is cut to 0 and makes the third.
TEST(PdfDesenho, GraphicsStatesAreWrittenOncePerValueAndDocument)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("alfa.pdf"));
    DesenhoProbe p;
    p.BeginDoc(path);
    p.BeginPage();
    p.SetAlpha(50);
    p.SetAlpha(50);
    p.SetAlphaFill(50);
    p.SetAlpha(-5);
    p.DrawRect(1, 1, 10, 10, 4);
    p.EndDoc();
    ASSERT_EQ(p.ErrNumber(), 0) << p.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QByteArray file = pdfBytes(path);
    EXPECT_EQ(file.count("/Type /ExtGState"), 3);
    EXPECT_TRUE(file.contains("<</Type /ExtGState /ca 0.5 /CA 0.5 /BM /Normal >>"));
    EXPECT_TRUE(file.contains("<</Type /ExtGState /ca 0.5 /BM /Normal >>"));
    EXPECT_TRUE(file.contains("<</Type /ExtGState /ca 0 /CA 0 /BM /Normal >>"));
    // Transparency came into the format with PDF 1.4, so the header must name that version.
    EXPECT_TRUE(file.startsWith("%PDF-1.4"));
}

TEST(PdfTexto, LineEngineAlignsJustifiesAndMovesTheCursor)
{
    DesenhoProbe p;
    p.SetFont(QStringLiteral("Arial"), 100);
    // The width comes from the writer in the same font, so the expected positions need no fixed
    // font measures. A width of zero would make the alignment checks below say nothing.
    const float width = p.GetTextWidth(QStringLiteral("Total"));
    ASSERT_GT(width, 0);

    // Alignment 2 ends the text at x, so it starts at 10 - width.
    p.DrawText(10, 20, QStringLiteral("Total"), 2);
    QList<QByteArray> lines = p.lines();
    ASSERT_EQ(lines.size(), 7); // fill to the text colour, five lines of text, fill back
    EXPECT_EQ(lines[0], "0 0 0 rg");
    EXPECT_EQ(lines[1], "BT");
    EXPECT_EQ(lines[2], "/<P>Arial 10 Tf ");
    // y grows downwards on this page; the -1 in the text matrix turns the letters upright again.
    EXPECT_EQ(lines[3], "1 0 0 -1 " + p.NumberToText(10 - width) + " 20 Tm");
    EXPECT_EQ(lines[4], "(Total) Tj");
    EXPECT_EQ(lines[5], "ET");
    EXPECT_EQ(lines[6], "1 1 1 rg");
    // The cursor advances from the x that was passed in, not from the shifted start.
    EXPECT_FLOAT_EQ(p.currentX(), 10 + width);

    // Justified: double and trailing spaces go, the one gap takes the rest of the box.
    QString text = QStringLiteral("a  b ");
    // The text is passed by reference and comes back as it was set, with the surplus spaces gone.
    p.EmitTextLine(0, 40, 100, text, 0, 64, false);
    EXPECT_EQ(text, QStringLiteral("a b"));
    const float letters = p.GetTextWidth(QStringLiteral("ab"));
    const float gap = p.GetTextWidth(QStringLiteral(" "));
    lines = p.lines();
    // Tw is added to the space's own width, so the gap is taken off as well as the letters. It
    // must go back to 0 because word spacing outlasts the text object.
    EXPECT_EQ(lines[4], p.ScaleToText(100 - letters - gap) + " Tw (a b) Tj 0 Tw");

    // Fit writes a scaling above 100 for a short text; shrink leaves it alone.
    text = QStringLiteral("ab");
    p.EmitTextLine(0, 60, 100, text, 0, 128, false);
    EXPECT_EQ(p.lines()[4], "(ab) Tj");
    // Tz is a percentage: letters 12.5 wide in a box of 100 would need 100 * 100 / 12.5 = 800. It
    // is set back to 100 afterwards for the same reason as Tw.
    p.EmitTextLine(0, 60, 100, text, 0, 256, false);
    EXPECT_EQ(p.lines()[4], p.NumberToText(100 * 100 / letters) + " Tz (ab) Tj 100 Tz");

    // Two lines down: the second baseline one font height lower, at the left margin.
    p.SetXY(5, 100);
    p.WriteTextLn(QStringLiteral("um"));
    EXPECT_EQ(p.currentX(), 0);
    p.WriteTextLn(QStringLiteral("dois"));
    EXPECT_FLOAT_EQ(p.currentY(), 100 + 2 * p.GetTextHeight());
    EXPECT_FLOAT_EQ(p.GetTextHeight(), 12.21f);

    // A raised small run: drawn smaller and higher, the size and the baseline given back.
    p.SetXY(0, 200);
    // Called for its side effect: it skips what was written so far, so that the indexes below
    // count from the next text.
    p.lines();
    p.WriteText(QStringLiteral("2"), 1);
    lines = p.lines();
    EXPECT_EQ(lines[2], "/<P>Arial 6.6 Tf ");
    // The small run is 0.66 of the size, 6.6 points. It goes up by half the full line height,
    // 6.105, and down by its own descent, 1.4586, so its baseline is at about 195.35, above the
    // 200 of the line.
    const float raised = 200 - 6.6f * -221 / 1000 - 12.21f / 2;
    EXPECT_EQ(lines[3], "1 0 0 -1 0 " + p.ScaleToText(raised) + " Tm");
    EXPECT_FLOAT_EQ(p.currentY(), 200);
    EXPECT_FLOAT_EQ(p.GetTextHeight(), 12.21f);

    // Underline and strike-through, as long as the text, in the text's own space.
    p.lines();
    // Underline and strike-through together. With y growing downwards, 1.25 lies below the
    // baseline and -3 above it.
    p.SetFont(QStringLiteral("Arial"), 100, 4 | 16);
    p.DrawText(0, 10, QStringLiteral("ab"));
    lines = p.lines();
    const QByteArray w = p.ScaleToText(letters);
    const QList<QByteArray> rules = {"q", "0.625 w ", "1 0 0 1 0 10 cm", "0 1.25 m " + w + " 1.25 l S",
                                     "0 -3 m " + w + " -3 l S", "Q"};
    // The rules follow the six lines of colour and text, after ET, since paths cannot be drawn
    // inside a text object. q and Q keep their width and shift from the rest of the page.
    EXPECT_EQ(lines.mid(6, 6), rules);

    // Escapes; a text colour equal to the fill writes no colour operator.
    DesenhoProbe q;
    q.SetFont(QStringLiteral("Arial"), 100);
    q.SetColorText(QStringLiteral("#FFFFFF"));
    q.DrawText(0, 10, QStringLiteral("(a\\b)\n"));
    lines = q.lines();
    ASSERT_EQ(lines.size(), 5); // text colour equal to the fill: no colour operators
    // Without the leading colour line the text moves from index 4 to 3. Parentheses and the
    // backslash each get a backslash, and the line break is written as a backslash and an n.
    EXPECT_EQ(lines[3], "(\\(a\\\\b\\)\\n) Tj");
}

// The missing font is recorded as an error under the calling method's name, yet the text is still
// drawn, in Arial at 10 points.
TEST(PdfTexto, TextWithoutAFontIsSetInArialAndReported)
{
    DesenhoProbe p;
    p.DrawText(1, 2, QStringLiteral("x"));
    EXPECT_EQ(p.ErrNumber(), pdf::BadValue);
    EXPECT_EQ(p.ErrSource(), QStringLiteral("Folidex.DrawText"));
    EXPECT_TRUE(p.lines().contains("/<P>Arial 10 Tf "));
}

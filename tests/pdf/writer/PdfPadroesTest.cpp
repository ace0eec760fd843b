/*
 * Checks gradients, tiling patterns and the saved graphics state at several depths: the operators
 * written, the pattern entries, the bytes of the file and the rendered pixels. A pattern is
 * defined first, then chosen by name through SetColorFill, and painted by the next filled shape.
 * Between BeginTiling and EndTiling drawing goes to the cell's own buffer instead of the page. The
 * state tests empty the probe's recorded lines before PopState, so that what they compare is its
 * output alone.
 */
#include "pdf/PdfFormasTeste.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// Two grey ends stay in DeviceGray; any other accepted pair here is written as DeviceRGB. Grey is
// given as a percentage of black, so %25 becomes 1 - 0.25 = 0.75 in each channel. The CMYK end has
// 50 black, so red is (1 - 0) * (1 - 0.5) = 0.5, while full magenta and yellow bring green and
// blue to 0.
TEST(PdfPadroes, GradientsWriteTheirShadingOrRefuseEndsThatAreNoColour)
{
    const struct
    {
        const char *name;
        qint32 style;
        const char *start;
        const char *end;
        // Used by the radial case: /Coords then lists x, y and radius for each end, 0 0 0 and 100
        // 0 50, where the axial one lists x and y alone.
        float rStart, rEnd;
        std::vector<QByteArray> written; // empty: refused, nothing written
    } cases[] = {
        {"axial", 0, "#FF0000", "#0000FF", 0, 0,
         {"/ColorSpace /DeviceRGB", "/ShadingType 2 /Coords [0 0 100 0]", "/Extend [false false]",
          "/C0 [1 0 0] /C1 [0 0 1]", "/Matrix [ 1 0 0 -1 0 842]"}},
        {"radial", 1, "#FF0000", "#0000FF", 0, 50, {"/ShadingType 3 /Coords [0 0 0 100 0 50]"}},
        {"named ends", 0, "Red", "blue", 0, 0, {"/ColorSpace /DeviceRGB", "/C0 [1 0 0] /C1 [0 0 1]"}},
        {"grey to grey", 0, "%0", "%100", 0, 0, {"/ColorSpace /DeviceGray", "/C0 [1] /C1 [0]"}},
        {"grey to CMYK, both as RGB", 0, "%25", "@0;100;100;50", 0, 0,
         {"/ColorSpace /DeviceRGB", "/C0 [0.75 0.75 0.75] /C1 [0.5 0 0]"}},
        {"a pattern as an end", 0, "Hatch", "#0000FF", 0, 0, {}},
        {"no colour as an end", 0, "#FF0000", "", 0, 0, {}},
    };
    for (const auto &c : cases) {
        TempDir dir;
        const QString path = dir.path(QStringLiteral("g.pdf"));
        FormasProbe pdf;
        pdf.BeginDoc(path);
        pdf.AddGradient(QStringLiteral("g1"), c.style, QLatin1String(c.start), QLatin1String(c.end), 0, 0, 100, 0,
                        c.rStart, c.rEnd);
        const QByteArray entries = pdf.patternEntries();
        // Read before EndDoc, so the value belongs to AddGradient.
        const int error = pdf.ErrNumber();
        pdf.EndDoc();
        const QByteArray file = pdfBytes(path);
        // A refused gradient must leave no trace, neither a pattern entry nor a /Shading in the
        // file.
        if (c.written.empty()) {
            EXPECT_EQ(error, pdf::BadValue) << c.name;
            EXPECT_TRUE(entries.isEmpty()) << c.name;
            EXPECT_FALSE(file.contains("/Shading")) << c.name;
            continue;
        }
        EXPECT_EQ(error, 0) << c.name;
        // The pattern was added as g1 but is registered in capitals, behind the document's
        // resource prefix.
        EXPECT_TRUE(entries.startsWith(QByteArray('/' + pdf.resourcePrefix() + "G1 "))) << c.name << ' ' << entries.constData();
        for (const QByteArray &line : c.written)
            EXPECT_TRUE(file.contains(line)) << c.name << ": " << line.constData();
        EXPECT_TRUE(formas::readable(path, 1)) << c.name;
    }
}

TEST(PdfPadroes, TilingCellsRecordTheirDrawingAndKeepUncolouredOnesFreeOfColour)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("t.pdf"));
    FormasProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();

    // The last argument makes the cell uncoloured, /PaintType 2 in the file, so setting RED inside
    // it writes nothing.
    pdf.BeginTiling(QStringLiteral("Hatch"), 0, 0, 10, 10, 10, 10, 1);
    pdf.SetColorFill(QStringLiteral("RED"));
    pdf.DrawRect(0, 0, 10, 5, 5);
    // The cell opens with a matrix that turns y to run downwards: y becomes 10 - y, where 10 is
    // the height of the cell. The cell called Tall uses 20 for the same reason.
    EXPECT_EQ(pdf.tilingBuffer(), QByteArray("1 0 0 -1 0 10 cm\r0 0 10 5 re\rf*"));
    pdf.EndTiling();
    // Drawing goes back to the page, and colours are written again.
    pdf.SetColorFill(QStringLiteral("hatch|#FF0000"));
    // The name is found whatever its case. An uncoloured pattern has no colour of its own, so the
    // three components are passed to scn in front of its name.
    EXPECT_EQ(pdf.lines(), QList<QByteArray>{"/CS-RGB cs 1 0 0 /<P>HATCH scn"});

    pdf.BeginTiling(QStringLiteral("Tall"), 0, 0, 10, 20, 10, 20);
    pdf.SetColorFill(QStringLiteral("blue"));
    // A coloured cell, the default, does write its colour.
    EXPECT_EQ(pdf.tilingBuffer(), QByteArray("1 0 0 -1 0 20 cm\r0 0 1 rg"));
    pdf.EndTiling();
    pdf.BeginTiling(QStringLiteral("Empty"), 0, 0, 5, 5, 5, 5);
    pdf.EndTiling();

    // An end with no pattern open writes nothing.
    pdf.EndTiling();
    EXPECT_EQ(pdf.ErrNumber(), pdf::NothingOpen);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.EndTiling"));
    // Hatch, Tall and the cell with nothing drawn in it each have an entry; the unmatched
    // EndTiling added none.
    EXPECT_EQ(pdf.patternEntries().count("0 R \r"), 3);
    pdf.DrawRect(0, 0, 100, 100, 5);
    pdf.EndDoc();

    const QByteArray file = pdfBytes(path);
    EXPECT_TRUE(file.contains("/PaintType 2\r/TilingType 1\r/BBox [0 0 10 10]\r/Resources 3 0 R\r/XStep 10 /YStep 10"));
    EXPECT_TRUE(file.contains("/PaintType 1\r/TilingType 1\r/BBox [0 0 10 20]"));
    EXPECT_TRUE(formas::readable(path, 1));
}

// Renders the page, since correct operators alone don't prove that a pattern shows. The gradient
// runs from x 0 to x 100, so a point at 3 must be nearly red and one at 97 nearly blue.
TEST(PdfPadroes, PatternsPaintWhatTheyFill)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("p.pdf"));
    FormasProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.AddGradient(QStringLiteral("G1"), 0, QStringLiteral("#FF0000"), QStringLiteral("#0000FF"), 0, 0, 100, 0);
    pdf.BeginTiling(QStringLiteral("Hatch"), 0, 0, 10, 10, 10, 10, 1);
    // Fills the upper half of the 10 by 10 cell, which leaves stripes 5 points high with the paper
    // showing between them.
    pdf.DrawRect(0, 0, 10, 5, 5);
    pdf.EndTiling();
    pdf.SetColorFill(QStringLiteral("G1"));
    pdf.DrawRect(0, 100, 100, 50, 5);
    pdf.SetColorFill(QStringLiteral("Hatch|#FF0000"));
    pdf.DrawRect(200, 100, 100, 100, 5);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(formas::readable(path, 1));

    QImage image;
    ASSERT_TRUE(formas::render(path, 1, image));
    const QColor left = formas::pixelAt(image, 3, 125);
    const QColor right = formas::pixelAt(image, 97, 125);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);

    int red = 0;
    int white = 0;
    // Walks down the hatched square at one x. Steps of 1.4 over 96 points give 69 samples, so
    // about 34 should fall on each colour; asking for more than 10 leaves room for pixels blended
    // at the stripe edges, which count as neither.
    for (float y = 102; y < 198; y += 1.4f) {
        const QColor c = formas::pixelAt(image, 250, y);
        red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        white += c.red() > 200 && c.green() > 200 && c.blue() > 200;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 10);
}

TEST(PdfPadroes, RestoringTheStateWritesBackWhatWasSaved)
{
    const auto none = [](FormasProbe &) {};
    struct Caso
    {
        const char *name;
        // Runs before PushState, so it sets up what must come back; between runs after it and
        // makes the changes that must be undone.
        std::function<void(FormasProbe &)> before;
        std::function<void(FormasProbe &)> between;
        // Stroke colour, fill colour and line width are all written back, even those that between
        // didn't touch.
        QList<QByteArray> restored;
        std::function<void(const FormasProbe &)> check;
    };
    // The second case changes the scale as well: the width must return as 0.5 points and not be
    // multiplied by the newer scale. In the third, font sizes are given in tenths of a point, so
    // 110 is 11 points, and the text width shows that the metrics follow the restored font. No
    // font operator is expected among the lines.
    const Caso cases[] = {
        {"fill red, then restore", none, [](FormasProbe &p) { p.SetColorFill(QStringLiteral("red")); },
         {"0 0 0 RG", "1 1 1 rg", "0 w"},
         [](const FormasProbe &p) { EXPECT_EQ(p.fillColor(), QStringLiteral("#1 1 1")); }},
        {"a width of half a point across a change of scale", [](FormasProbe &p) { p.SetLineWidth(0.5f); },
         [](FormasProbe &p) { p.SetScale(3); p.SetLineWidth(2); },
         {"0 0 0 RG", "1 1 1 rg", "0.5 w"},
         [](const FormasProbe &p) { EXPECT_FLOAT_EQ(p.lineWidth(), 0.5f); EXPECT_FLOAT_EQ(p.ScaleFactor(), 1); }},
        {"an eleven-point font after another size", [](FormasProbe &p) { p.SetFont(QStringLiteral("Arial"), 110); },
         [](FormasProbe &p) { p.SetFont(QStringLiteral("Times"), 240, 1); },
         {"0 0 0 RG", "1 1 1 rg", "0 w"},
         [](const FormasProbe &p) { EXPECT_FLOAT_EQ(p.fontSize(), 11); EXPECT_FLOAT_EQ(p.GetTextWidth(QStringLiteral("i")), 11 * 222 / 1000.0f); }},
    };
    for (const Caso &c : cases) {
        FormasProbe pdf;
        pdf.BeginPage();
        c.before(pdf);
        // Reading the lines also empties them, so the result is dropped on purpose here and before
        // PopState.
        pdf.lines();
        pdf.PushState();
        c.between(pdf);
        pdf.lines();
        pdf.PopState();
        EXPECT_EQ(pdf.lines(), c.restored) << c.name;
        c.check(pdf);
    }

    // Nothing saved: nothing written, nothing changed.
    FormasProbe empty;
    empty.BeginPage();
    empty.SetColorFill(QStringLiteral("red"));
    empty.lines();
    empty.PopState();
    // With an empty stack PopState must not fall back to defaults; the red set above stays.
    EXPECT_TRUE(empty.lines().isEmpty());
    EXPECT_EQ(empty.fillColor(), QStringLiteral("#1 0 0"));

    // A fill switched off when saved is written, and on, after the restore.
    FormasProbe off;
    off.BeginPage();
    off.SetColorFill(QStringLiteral("blue"));
    // Switches the fill off but keeps blue as the stored colour, which is why the restore can
    // write 0 0 1 rg.
    off.SetColorFill(QString());
    off.PushState();
    off.lines();
    off.PopState();
    EXPECT_EQ(off.lines(), (QList<QByteArray>{"0 0 0 RG", "0 0 1 rg", "0 w"}));
    EXPECT_FALSE(off.noFill());

    // Inside an uncoloured cell no colour may be written, only the width.
    FormasProbe cell;
    cell.BeginPage();
    cell.BeginTiling(QStringLiteral("Hatch"), 0, 0, 10, 10, 10, 10, 1);
    cell.PushState();
    cell.tilingLines();
    cell.PopState();
    // The stroke and fill lines of an ordinary restore are left out, because a cell of /PaintType
    // 2 may not set colours.
    EXPECT_EQ(cell.tilingLines(), QList<QByteArray>{"0 w"});
}

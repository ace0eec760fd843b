/*
 * Checks the drawing constructs that live beside or around a page's own content: reusable objects,
 * overlays on ended pages and nested coordinate spaces. Some tests write a document and read its
 * page objects, content lines or rendered pixels back through the formas helpers. Others need no
 * file and look at the lines the probe has gathered, calling lines() once beforehand to discard
 * what came earlier. Each construct is a begin and end pair, so the tests also cover ends with
 * nothing to close and pairs left open when the document ends.
 */
#include "pdf/PdfFormasTeste.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Three pages, each with a rectangle of its own, after an object "Frame" placed by options.
QString formasTresPaginas(TempDir &dir, qint32 options, QByteArray &prefix)
{
    const QString path = dir.path(QStringLiteral("f%1.pdf").arg(options));
    FormasProbe pdf;
    pdf.BeginDoc(path);
    // Handed back to the caller, because contentLines needs this writer's prefix to turn resource
    // names into the <P> form the test compares.
    prefix = pdf.resourcePrefix();
    pdf.BeginObject(QStringLiteral("Frame"), options);
    pdf.DrawRect(5, 5, 500, 800);
    pdf.EndObject();
    for (int page = 1; page <= 3; ++page) {
        // Begins the next page without an EndPage, so the page before it is closed here as well.
        pdf.BeginPage();
        pdf.DrawRect(50, 50, 20, 20, 5);
    }
    pdf.EndDoc();
    return path;
}

} // namespace

TEST(PdfFormas, ObjectsPlacedByThemselvesLandOnThePagesTheirOptionsChoose)
{
    const struct
    {
        // The rows show the bits at work: 1 picks the first page, 4 the odd pages and 2 the even
        // ones, so 7 gives all three. Adding 8 takes page 1 away again, and 16 moves the object
        // from the start of the page to its end.
        qint32 options;
        std::vector<int> atStart;
        std::vector<int> atEnd;
    } cases[] = {
        {7, {1, 2, 3}, {}},
        {16 + 4, {}, {1, 3}},
        {7 + 8, {2, 3}, {}},
        {1, {1}, {}},
        {0, {}, {}},
    };
    for (const auto &c : cases) {
        TempDir dir;
        QByteArray prefix;
        const QString path = formasTresPaginas(dir, c.options, prefix);
        ASSERT_TRUE(formas::readable(path, 3)) << c.options;
        const QList<formas::PageObjects> pages = formas::pages(path);
        ASSERT_EQ(pages.size(), 3);
        std::vector<int> atStart;
        std::vector<int> atEnd;
        for (int page = 1; page <= 3; ++page) {
            const QList<QByteArray> lines = formas::contentLines(path, pages[page - 1].contents.value(0), prefix);
            // Guards lines[1] and lines[2] below.
            ASSERT_GE(lines.size(), 3);
            // After the transform and the writer's white fill the page starts with.
            EXPECT_EQ(lines[1], "1 1 1 rg");
            // Counts the whole page, so an object placed twice, or somewhere between the start and
            // the end, fails even when one of the two expected places is right.
            EXPECT_EQ(lines.count("q /<P>Frame Do Q"), lines[2] == "q /<P>Frame Do Q" || lines.back() == "q /<P>Frame Do Q" ? 1 : 0);
            if (lines[2] == "q /<P>Frame Do Q")
                atStart.push_back(page);
            if (lines.back() == "q /<P>Frame Do Q")
                atEnd.push_back(page);
        }
        EXPECT_EQ(atStart, c.atStart) << c.options;
        EXPECT_EQ(atEnd, c.atEnd) << c.options;
    }
}

TEST(PdfFormas, AnObjectDrawnBeforeItsDefinitionBringsItsAnnotationsAndNoPlaceholder)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("later.pdf"));
    FormasProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    // Drawn twice on purpose: the annotation list below then has to name its annotation twice.
    pdf.DrawObject(QStringLiteral("Later"));
    pdf.DrawObject(QStringLiteral("Later"));
    // Defined while the page that drew it is still open.
    pdf.DrawObject(QStringLiteral("Soon"));
    pdf.BeginObject(QStringLiteral("Soon"));
    const int soon = pdf.writeAnnotation();
    pdf.EndObject();
    // Never defined: drawn as nothing, its placeholder gone.
    pdf.DrawObject(QStringLiteral("Never"));
    // Closes the first page while "Later" is still undefined, so that page's annotations cannot be
    // settled until the definition arrives.
    pdf.BeginPage();
    pdf.BeginObject(QStringLiteral("Later"));
    pdf.SetColorFill(QStringLiteral("red"));
    pdf.DrawRect(0, 0, 200, 200, 5);
    const int later = pdf.writeAnnotation();
    pdf.EndObject();
    pdf.EndDoc();
    // The object that was never defined is reported at the end by name, and the document is
    // written all the same.
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.EndDoc"));
    EXPECT_TRUE(pdf.ErrDescription().endsWith(QStringLiteral("Never"))) << pdf.ErrDescription().toStdString();

    ASSERT_TRUE(formas::readable(path, 2));
    const QList<formas::PageObjects> pages = formas::pages(path);
    ASSERT_EQ(pages.size(), 2);
    const QByteArray first = formas::object(path, pages[0].page);
    const QByteArray l = QByteArray::number(later) + " 0 R";
    const QByteArray s = QByteArray::number(soon) + " 0 R";
    // The order follows the drawing on the page and not the definitions: "Soon" was defined first
    // but drawn last.
    EXPECT_TRUE(first.contains(QByteArray("/Annots [ " + l + ' ' + l + ' ' + s + " ]"))) << first.constData();
    EXPECT_FALSE(pdfBytes(path).contains("##"));

    QImage image;
    ASSERT_TRUE(formas::render(path, 1, image));
    EXPECT_EQ(formas::pixelAt(image, 100, 100), QColor(255, 0, 0));
    ASSERT_TRUE(formas::render(path, 2, image));
    // The definition was made while page 2 was open, but defining an object does not draw it, so
    // that page stays white.
    EXPECT_EQ(formas::pixelAt(image, 100, 100), QColor(255, 255, 255));
}

TEST(PdfFormas, OverlaysAddAStreamToAnEndedPage)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("o.pdf"));
    FormasProbe pdf;
    pdf.BeginDoc(path);
    for (int page = 1; page <= 3; ++page) {
        pdf.BeginPage();
        pdf.SetColorFill(QStringLiteral("blue"));
        pdf.DrawRect(10, 10, 20, 20, 5);
    }
    pdf.BeginOnPage(2);
    pdf.DrawRect(100, 100, 50, 50, 5);
    pdf.EndOnPage();

    // A page the document does not have: refused, its drawing dropped, its end quiet.
    pdf.BeginOnPage(4);
    EXPECT_EQ(pdf.ErrNumber(), pdf::BadValue);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.BeginOnPage"));
    pdf.DrawRect(300, 300, 50, 50, 5);
    // The refused overlay still pairs with this call, so the error remains that of BeginOnPage
    // instead of becoming one about nothing being open.
    pdf.EndOnPage();
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.BeginOnPage"));
    // An overlay left open when the document ends still belongs to its page.
    pdf.BeginOnPage(3);
    pdf.DrawRect(200, 200, 50, 50, 5);
    pdf.EndDoc();
    EXPECT_EQ(pdf.GetPages(), 3);

    ASSERT_TRUE(formas::readable(path, 3));
    const QList<formas::PageObjects> pages = formas::pages(path);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].contents.size(), 1);
    ASSERT_EQ(pages[1].contents.size(), 2);
    ASSERT_EQ(pages[2].contents.size(), 2);
    const QList<QByteArray> overlay = formas::contentLines(path, pages[1].contents[1], pdf.resourcePrefix());
    // The overlay starts from black and not from the blue the pages were using, so it does not
    // depend on what was drawn before it.
    EXPECT_EQ(overlay.mid(0, 3), (QList<QByteArray>{"0 0 0 rg", "0 0 0 RG", "100 100 50 50 re"}));
    // The page starts in the blue the writer held when it began, then sets it again.
    EXPECT_EQ(formas::contentLines(path, pages[1].contents[0], pdf.resourcePrefix()).mid(1, 3),
              (QList<QByteArray>{"0 0 1 rg", "0 0 1 rg", "10 10 20 20 re"}));
    // The rectangle drawn after the refused BeginOnPage has reached no page.
    EXPECT_FALSE(pdfBytes(path).contains("300 300 50 50 re"));
}

TEST(PdfFormas, EndsWithNothingOpenWriteNothingAndSaySo)
{
    const struct
    {
        const char *source;
        std::function<void(FormasProbe &)> end;
    } cases[] = {
        {"Folidex.EndObject", [](FormasProbe &p) { p.EndObject(); }},
        {"Folidex.EndTiling", [](FormasProbe &p) { p.EndTiling(); }},
        {"Folidex.EndOnPage", [](FormasProbe &p) { p.EndOnPage(); }},
        {"Folidex.EndSpace", [](FormasProbe &p) { p.EndSpace(); }},
        // A table's saved state is not a space: closing one would unbalance the content.
        {"Folidex.EndSpace", [](FormasProbe &p) { p.BeginTable(0, 0, 5, {10}); p.EndSpace(); }},
    };
    for (const auto &c : cases) {
        FormasProbe pdf;
        pdf.BeginPage();
        // Discards what BeginPage wrote, so the check after the end call sees that call's output
        // alone.
        pdf.lines();
        c.end(pdf);
        EXPECT_TRUE(pdf.lines().isEmpty()) << c.source;
        EXPECT_EQ(pdf.ErrNumber(), pdf::NothingOpen) << c.source;
        EXPECT_EQ(pdf.ErrSource(), QLatin1String(c.source));
        // An unmatched end must not open or add a page either.
        EXPECT_EQ(pdf.GetPages(), 1) << c.source;
    }
}

TEST(PdfFormas, SpacesMoveScaleAndTurnTheirDrawingAndGiveTheStateBack)
{
    const struct
    {
        float x, y, sx, sy, angle;
        // A move, scale and turn that change nothing give a bare "q" and no matrix. The state is
        // still saved, so EndSpace has something to restore.
        QList<QByteArray> lines;
    } cases[] = {
        {10, 20, 1, 1, 0, {"q", "1 0 0 1 10 20 cm"}},
        {0, 0, 1, 1, 0, {"q"}},
        {0, 0, 1, 1, 90, {"q", "0 -1 1 0 0 0 cm"}},
        {5, 0, 2, 0.5f, 0, {"q", "2 0 0 0.5 5 0 cm"}},
    };
    for (const auto &c : cases) {
        FormasProbe pdf;
        pdf.BeginPage();
        pdf.SetXY(30, 40);
        pdf.lines();
        pdf.BeginSpace(c.x, c.y, c.sx, c.sy, c.angle);
        EXPECT_EQ(pdf.lines(), c.lines) << c.x << ' ' << c.angle;
        // The writer's position starts again at the origin of the new space, although it was at 30
        // before.
        EXPECT_EQ(pdf.currentX(), 0);
    }

    // Nested spaces close from the innermost, each giving back what it found.
    FormasProbe pdf;
    pdf.BeginPage();
    pdf.SetXY(30, 40);
    pdf.BeginSpace(10, 10);
    pdf.SetColorFill(QStringLiteral("red"));
    pdf.BeginSpace(0, 0, 1, 1, 45);
    pdf.SetColorFill(QStringLiteral("blue"));
    pdf.lines();
    pdf.EndSpace();
    // "Q" restores the state in the content, and the lines after it write out the colours and line
    // width the writer held when the space began. The fill is red again, the outer space's colour.
    EXPECT_EQ(pdf.lines(), (QList<QByteArray>{"Q", "0 0 0 RG", "1 0 0 rg", "0 w"}));
    pdf.EndSpace();
    EXPECT_EQ(pdf.lines(), (QList<QByteArray>{"Q", "0 0 0 RG", "1 1 1 rg", "0 w"}));
    // The position set before the outer space comes back too, in the page's own coordinates.
    EXPECT_EQ(pdf.currentX(), 30);
    EXPECT_EQ(pdf.currentY(), 40);
}

// A fill colour set again right after itself changes nothing and is not written twice; set again
// after a path was painted it is written as it always was.
TEST(PdfFormas, AFillColourSetRightAfterItselfIsWrittenOnce)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("cores.pdf"));
    FormasProbe pdf;
    pdf.BeginDoc(path);
    const QByteArray prefix = pdf.resourcePrefix();
    pdf.BeginPage();
    // "%12" is a 12 per cent grey, and PDF counts grey from black at 0, so it is written as 1 -
    // 0.12 = 0.88.
    pdf.SetColorFill(QStringLiteral("%12"));
    pdf.SetColorFill(QStringLiteral("%12"));
    pdf.DrawRect(50, 50, 20, 20, 5);
    pdf.SetColorFill(QStringLiteral("%12"));
    pdf.DrawRect(80, 50, 20, 20, 5);
    pdf.EndDoc();
    ASSERT_TRUE(formas::readable(path, 1));
    const QList<QByteArray> lines = formas::contentLines(path, formas::pages(path).value(0).contents.value(0), prefix);
    // Three calls give two lines: the second call repeats the first with nothing between them,
    // while the third follows a painted rectangle.
    EXPECT_EQ(lines.count("0.88 g"), 2) << lines.join(' ').constData();
    const qsizetype primeiro = lines.indexOf("0.88 g");
    ASSERT_GE(primeiro, 0);
    // Makes sure the two lines are the ones on either side of the rectangle and not the first
    // pair.
    EXPECT_NE(lines.value(primeiro + 1), "0.88 g");
}

/*
 * Checks the life of a page: its place in the document, its labels, the start of its content, its
 * own settings, and the objects repeated on it. Where the finished file matters the test writes
 * one and reads it back through qpdf, pdfinfo-style values or raw bytes. The paint codes and
 * repeated objects are checked straight from the page buffer, with no document begun.
 */
#include "pdf/PdfTeste.h"

#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The page dictionaries' objects in page order, with their labels, as qpdf reads them.
struct PageSeen
{
    QString object;
    QString label;
};

// A page without a label gives an empty string. Otherwise the label is compact JSON, in which
// QJsonObject sorts the keys, so it can be compared as plain text.
std::vector<PageSeen> pagesOf(const QString &path)
{
    std::vector<PageSeen> pages;
    const QJsonObject json = pdfcheck::json(path);
    for (const QJsonValue &page : json.value(QStringLiteral("pages")).toArray()) {
        const QJsonObject p = page.toObject();
        pages.push_back({p.value(QStringLiteral("object")).toString(), p.value(QStringLiteral("label")).isNull()
                                                                           ? QString()
                                                                           : QString::fromUtf8(QJsonDocument(p.value(QStringLiteral("label")).toObject()).toJson(QJsonDocument::Compact))});
    }
    return pages;
}

} // namespace

TEST(PdfPaginas, InsertedAndSwappedPagesKeepTheirObjectsAndTakeTheirLabels)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("paginas.pdf"));
    PdfProbe pdf;
    pdf.SetLabel(1);
    pdf.BeginDoc(path);
    EXPECT_EQ(pdf.BeginPage(), 1); // objects 4 and 5
    EXPECT_EQ(pdf.BeginPage(), 2); // 6 and 7
    EXPECT_EQ(pdf.BeginPage(), 3); // 8 and 9
    pdf.SetLabel(3, QStringLiteral("Anexo "), 1);
    // The order of the objects is now 4, 10, 6, 8.
    EXPECT_EQ(pdf.BeginPage(2), 2); // 10 and 11, shown second
    EXPECT_EQ(pdf.GetPages(), 4);
    EXPECT_EQ(pdf.GetPage(), 2);
    pdf.SwapPages(1, 3); // ends the open page first
    // Swapping a page with itself, with page 0 or with page 5 of 4 changes nothing and sets no
    // error.
    pdf.SwapPages(2, 2);
    pdf.SwapPages(0, 1);
    pdf.SwapPages(1, 5);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));

    const std::vector<PageSeen> pages = pagesOf(path);
    ASSERT_EQ(pages.size(), 4u);
    // The swap of 1 and 3 turned 4, 10, 6, 8 into 6, 10, 4, 8. Labels follow the final positions:
    // two decimal ones, then the Anexo range in roman numerals starting again at 1.
    const char *objects[] = {"6 0 R", "10 0 R", "4 0 R", "8 0 R"};
    const char *labels[] = {R"({"/S":"/D","/St":1})", R"({"/S":"/D","/St":2})", R"({"/P":"u:Anexo ","/S":"/r","/St":1})",
                            R"({"/P":"u:Anexo ","/S":"/r","/St":2})"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages[i].object.toStdString(), objects[i]) << i;
        EXPECT_EQ(pages[i].label.toStdString(), labels[i]) << i;
    }
}

// A position past the end, or a negative one, appends the page without an error, and BeginPage
// returns the place the page really got.
TEST(PdfPaginas, PositionPastTheEndGoesLast)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("fim.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    EXPECT_EQ(pdf.BeginPage(7), 2);
    EXPECT_EQ(pdf.BeginPage(-3), 3);
    EXPECT_EQ(pdf.GetPages(), 3);
    pdf.EndDoc();
    EXPECT_EQ(pdf.ErrNumber(), 0);
    EXPECT_EQ(pdfcheck::info(path).value(QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_TRUE(pdfcheck::isValid(path));
}

TEST(PdfPaginas, ContentStartsWithTheMarginTransformAndClip)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("margens.pdf"));
    PdfProbe pdf;
    pdf.SetScale(3);
    pdf.SetMargins(1, 1, 2, 2, true);
    pdf.BeginDoc(path);
    // With no page open there is no content to add to, so this text must not turn up later on page
    // 1.
    pdf.WriteContent("dropped before any page");
    pdf.BeginPage();
    pdf.WriteContent("0 0 m 100 100 l");
    pdf.PaintPath(0);
    pdf.EndDoc();
    const QByteArray file = pdfBytes(path);
    // At 28.346 points to the centimetre the origin moves to x 28.346 and y 842 - 56.693 =
    // 785.307, with y turned downwards. The clip is what the margins leave: 596 - 2 * 28.346 =
    // 539.307 wide and 842 - 2 * 56.693 = 728.614 high.
    EXPECT_TRUE(file.contains("stream\n1 0 0 -1 28.346 785.307 cm \r0 0 539.307 728.614 re W n\r1 1 1 rg\r\r0 0 m 100 100 l\rS\nendstream"));
    EXPECT_FALSE(file.contains("dropped"));
    EXPECT_TRUE(pdfcheck::isValid(path));
}

// A transition set before the first page is taken over by the pages that follow, while settings
// made after BeginPage change the open page.
TEST(PdfPaginas, RotationAndTransitionBelongToTheirPage)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("rotacao.pdf"));
    PdfProbe pdf;
    pdf.SetPageTransition(13, 2, 1); // every page from here on
    pdf.BeginDoc(path);
    pdf.BeginPage();
    // Two quarter turns, written as /Rotate 180. The next page doesn't inherit it, hence the
    // single /Rotate counted below.
    pdf.SetPageView(2);
    pdf.SetPageTransition(18, 5, 5); // not a style: ignored
    pdf.BeginPage();
    pdf.SetPageTransition(0, 0, 0);
    pdf.SetPaperSize(1);
    pdf.EndDoc();
    const QByteArray file = pdfBytes(path);
    EXPECT_TRUE(file.contains("/Parent 1 0 R \r/Rotate 180\r/MediaBox [0 0 596 842]"));
    EXPECT_TRUE(file.contains("/Resources 2 0 R\r/Dur 2 /Trans << /Type /Trans /D 1 /S /Dissolve >> >>"));
    // The closing >> right after /Resources shows that the zeros removed the transition from page
    // 2.
    EXPECT_TRUE(file.contains("/Parent 1 0 R \r/MediaBox [0 0 842 596]\r/CropBox [0 0 842 596]\r/BleedBox [0 0 842 596]\r/Resources 2 0 R>>"));
    EXPECT_EQ(file.count("/Rotate"), 1);
    ASSERT_TRUE(pdfcheck::isValid(path));
    const auto info = pdfcheck::info(path);
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("2"));
}

TEST(PdfPaginas, PaintCodesEndThePathAsAsked)
{
    const struct
    {
        // Adding 128 puts the clip operator W in front: 132 is 128 + 4 and gives "W B*", 129 is
        // 128 + 1 and gives W alone. Code 7 paints the same as 5.
        int code;
        const char *line;
    } cases[] = {{0, "S"},    {1, ""},     {2, "h S"},    {3, "h"},      {4, "B*"},
                 {5, "f*"},   {6, "b*"},   {7, "f*"},     {132, "W B*"}, {129, "W "}};
    PdfProbe pdf;
    pdf.BeginPage();
    for (const auto &c : cases) {
        // The buffer grows with each code, so only the part added by this call is compared. Code 1
        // still adds its carriage return.
        const qsizetype before = pdf.pageBuffer().size();
        pdf.PaintPath(c.code);
        EXPECT_EQ(pdf.pageBuffer().mid(before), '\r' + QByteArray(c.line)) << c.code;
    }
}

TEST(PdfPaginas, RepeatedObjectsGoOnThePagesTheirOptionsChoose)
{
    const struct
    {
        // The options add up: 1 is the first page, 2 the even pages, 4 the odd ones, 8 leaves out
        // the first page and 16 asks for the front. So 12 is 4 + 8, the odd pages without page 1,
        // and 7 covers all pages.
        qint32 options;
        bool atEnd;
        std::vector<int> pages;
    } cases[] = {
        {12, false, {3, 5, 7}},           // odd pages, never the first
        {2 + 16, true, {2, 4, 6}},        // even pages, in front
        {2 + 16, false, {}},              // ... and never behind the content
        {7 + 8, false, {2, 3, 4, 5, 6, 7}},
        {7, false, {1, 2, 3, 4, 5, 6, 7}},
        {1, false, {1}},
        {4, false, {1, 3, 5, 7}},
        {0, false, {}},                   // only where drawn by hand
    };
    for (const auto &c : cases) {
        std::vector<int> chosen;
        for (int page = 1; page <= 7; ++page)
            if (PdfProbe::RepeatedObjectOnPage(c.options, page, c.atEnd))
                chosen.push_back(page);
        EXPECT_EQ(chosen, c.pages) << c.options << (c.atEnd ? " at end" : " at start");
    }

    // A placed object is drawn under the page's content.
    PdfProbe pdf;
    pdf.addRepeatedObject(QStringLiteral("RODAPE"), 12);
    for (int page = 1; page <= 3; ++page) {
        pdf.BeginPage();
        // The q and Q around the object keep its graphics state from reaching the page's own
        // content. With option 12, page 3 is the first to show it.
        const QByteArray placed = "\rq /" + pdf.resourcePrefix() + "RODAPE Do Q";
        EXPECT_EQ(pdf.pageBuffer(), page == 3 ? placed : QByteArray()) << page;
    }
}

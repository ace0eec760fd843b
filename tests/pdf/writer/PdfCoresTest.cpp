#include "pdf/PdfFormasTeste.h"
#include "pdf/PdfTeste.h"

#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(PdfCores, ColourTextsBecomeCanonical)
{
    const struct
    {
        const char *input;
        const char *colour;
        const char *alternate;
    } cases[] = {
        {"0", "#0 0 0", ""},
        {"-1", "#0 0 0", ""},
        {"255", "#1 0 0", ""},
        {"65280", "#0 1 0", ""},
        {"16711680", "#0 0 1", ""},
        {"16777215", "#1 1 1", ""},
        {"#FF0000", "#1 0 0", ""},
        {"#ff8000", "#1 0.502 0", ""},
        {"#FF000099", "#1 0 0", ""},
        {"%25", "%0.75", ""},
        {"%", "%1", ""},
        {"% 1 2,5x", "%0.88", ""},
        {"@0;100;100;0", "@0 1 1 0", ""},
        {"@255;128;0", "#1 0.502 0", ""},
        {"@12,5;0;0;0", "@0.125 0 0 0", ""},
        {"@1;2", "", ""},
        {"", "", ""},
        {"  navy  ", "#0 0 0.502", ""},
        {"Cyan|RED", "#0 1 1", ""},
        {"lightgoldenrod", "LIGHTGOLDENROD", ""},
        {"mygrid|red", "MYGRID", "#1 0 0"},
        {"mygrid| %50 ", "MYGRID", "%0.5"},
        {"mygrid", "MYGRID", ""},
        {"mygrid|", "MYGRID", ""},
    };
    PdfProbe pdf;
    for (const auto &c : cases) {
        QString colour = QString::fromUtf8(c.input);
        QString alternate = QStringLiteral("old");
        pdf.ParseColor(colour, alternate);
        EXPECT_EQ(colour, QString::fromUtf8(c.colour)) << c.input;
        EXPECT_EQ(alternate, QString::fromUtf8(c.alternate)) << c.input;
    }

    // A canonical text is not an input, nor are digits that are not hexadecimal or a number
    // past 32 bits: the caller's colour stays as it was.
    for (const char *bad : {"#1 0 0", "#GG0000", "4294967296"}) {
        QString colour = QString::fromUtf8(bad);
        QString alternate;
        EXPECT_THROW(pdf.ParseColor(colour, alternate), pdf::PdfError) << bad;
        EXPECT_EQ(colour, QString::fromUtf8(bad));
    }
}

TEST(PdfCores, ColourOperatorsForFillAndStroke)
{
    PdfProbe pdf;
    pdf.BeginPage();
    const QByteArray prefix = pdf.resourcePrefix();
    const struct
    {
        const char *colour;
        const char *alternate;
        QByteArray fill;
        QByteArray stroke;
    } cases[] = {
        {"#1 0 0", "", "1 0 0 rg", "1 0 0 RG"},
        {"@0 0 0 1", "", "0 0 0 1 k", "0 0 0 1 K"},
        {"%0.5", "", "0.5 g", "0.5 G"},
        {"GRID", "", "/Pattern cs /" + prefix + "GRID scn", "/Pattern CS /" + prefix + "GRID SCN"},
        {"GRID", "#0 0 1", "/CS-RGB cs 0 0 1 /" + prefix + "GRID scn", "/CS-RGB CS 0 0 1 /" + prefix + "GRID SCN"},
        {"GRID", "@0 1 0 0", "/CS-CMYK cs 0 1 0 0 /" + prefix + "GRID scn", "/CS-CMYK CS 0 1 0 0 /" + prefix + "GRID SCN"},
        {"GRID", "%0.2", "/CS-GRAY cs 0.2 /" + prefix + "GRID scn", "/CS-GRAY CS 0.2 /" + prefix + "GRID SCN"},
    };
    for (const auto &c : cases) {
        qsizetype before = pdf.pageBuffer().size();
        pdf.WriteColorFill(QString::fromUtf8(c.colour), QString::fromUtf8(c.alternate));
        EXPECT_EQ(pdf.pageBuffer().mid(before), '\r' + c.fill);
        before = pdf.pageBuffer().size();
        pdf.WriteColorLine(QString::fromUtf8(c.colour), QString::fromUtf8(c.alternate));
        EXPECT_EQ(pdf.pageBuffer().mid(before), '\r' + c.stroke);
    }

    // No colour writes nothing.
    const QByteArray before = pdf.pageBuffer();
    pdf.WriteColorFill(QString(), QString());
    pdf.WriteColorLine(QString(), QString());
    EXPECT_EQ(pdf.pageBuffer(), before);
}

namespace {

// Dark pixels of a page rendered at 50 dots an inch, in a box given in points.
int darkPixels(const QImage &image, const QRectF &points)
{
    const QRect area(int(points.left() * 50 / 72), int(points.top() * 50 / 72), int(points.width() * 50 / 72),
                     int(points.height() * 50 / 72));
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

} // namespace

// The writer's fill starts white while a page starts in the reader's black: a box painted before
// any fill was set came out black, a second barcode white after a text, a fill set on one page
// black on the next. Each page now starts in the colours the writer holds.
TEST(PdfCores, EachPageStartsInTheColoursTheWriterHolds)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("cores.pdf"));
    clsPDFCreator pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Arial"), 100);
    // Two codes with a text between them, in the fill the writer holds.
    pdf.DrawBarCode(4, QStringLiteral("AB1234"), 50, 144, false);
    pdf.DrawText(50, 220, QStringLiteral("entre"));
    pdf.DrawBarCode(4, QStringLiteral("AB1234"), 50, 288, false);
    pdf.BeginPage();
    pdf.DrawTextBox(50, 50, 200, 60, QStringLiteral("Caixa"), 9, 4);
    pdf.SetColorFill(QStringLiteral("Red"));
    pdf.BeginPage();
    pdf.DrawRect(50, 50, 100, 100, 4);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));

    QImage codes, box, red;
    ASSERT_TRUE(formas::render(path, 1, codes));
    // A Code 128 of six characters at zoom 1 is about 60 points of bars, half of them dark.
    EXPECT_GT(darkPixels(codes, QRectF(40, 144, 120, 14)), 150) << "the first code is drawn in black";
    EXPECT_GT(darkPixels(codes, QRectF(40, 288, 120, 14)), 150) << "the code after the text too";
    ASSERT_TRUE(formas::render(path, 2, box));
    EXPECT_EQ(formas::pixelAt(box, 200, 100), QColor(Qt::white)) << "the box is white where no text stands";
    EXPECT_GT(darkPixels(box, QRectF(50, 60, 80, 20)), 0) << "its text shows";
    ASSERT_TRUE(formas::render(path, 3, red));
    EXPECT_EQ(formas::pixelAt(red, 100, 100), QColor(255, 0, 0));
}

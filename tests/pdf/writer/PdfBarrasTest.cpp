/*
 * Checks barcodes at three levels: the digits, values and pattern lengths from the encoders, the
 * drawing operators DrawBarCode writes, and what a scanner reads from the rendered page. The last
 * level needs zbarimg and is skipped where it is not installed. DrawBarCode takes the symbology as
 * a number and returns the width in the current unit, or 0 when it refuses the code. The probe
 * hands out only what was written since it was last asked, so the order of drawing and reading
 * matters.
 */
#include "pdf/PdfCaixasTeste.h"

#include "pdf/writer/CodigosBarras.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

namespace codbar = pdf::barras;

// Bars are told by how their operator line ends, whatever the coordinates: " re f*" for a filled
// bar, " l S" for a stroked one.
int barrasContadas(const QList<QByteArray> &lines, const char *ending)
{
    int n = 0;
    for (const QByteArray &l : lines)
        n += l.endsWith(ending) ? 1 : 0;
    return n;
}

// What a scanner reads off the first page, one code a line, sorted.
QStringList codigosLidos(const QString &zbar, const QString &path, int largura, int altura)
{
    // The window is in pixels from the page's top left corner. At 300 dots an inch, 1400 by 1300
    // covers 336 by 312 points, which takes in codes placed at 72, 72 and 72, 200.
    const pdfcheck::ToolRun png = pdfcheck::run(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-W"),
                                     QString::number(largura), QStringLiteral("-H"), QString::number(altura),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), path, path});
    // gtest's ASSERT macros return without a value, so they cannot be used in a function that
    // returns one.
    EXPECT_EQ(png.exitCode, 0) << png.err.toStdString();
    const pdfcheck::ToolRun read = pdfcheck::run(zbar, {QStringLiteral("-q"), path + QStringLiteral(".png")});
    QStringList lidos = QString::fromUtf8(read.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lidos.sort();
    return lidos;
}

} // namespace

TEST(PdfBarras, EncodersCarryTheCodeWithItsCheck)
{
    struct Caso
    {
        const char *name;
        codbar::Codificacao encoded;
        QString digits;
        qsizetype patternSize;
    };
    // The EAN check weighs digits by 1 and 3 in turn: 590123412345 gives 17 + 3 * 22 = 83, and 7
    // more make 90. Its 95 modules are 3 + 42 + 5 + 42 + 3; EAN-8 has halves of 28, so 67.
    // POSTNET's check also fills up to a multiple of ten: 1 to 9 add up to 45, so 5. With five
    // bars a digit and two for the frame, ten digits take 52.
    const Caso casos[] = {
        {"EAN-13 computes its check", codbar::ean13(QStringLiteral("590123412345")), QStringLiteral("5901234123457"), 95},
        {"EAN-13 ignores a thirteenth digit", codbar::ean13(QStringLiteral("5901234123450")), QStringLiteral("5901234123457"),
         95},
        {"EAN-8", codbar::ean8(QStringLiteral("9638507")), QStringLiteral("96385074"), 67},
        {"Interleaved 2 of 5: an odd count gets a leading zero", codbar::interleaved2of5(QStringLiteral("123"), false),
         QStringLiteral("0123"), 4 + 2 * 10 + 4},
        {"Interleaved 2 of 5 with its check, then the leading zero", codbar::interleaved2of5(QStringLiteral("12"), true),
         QStringLiteral("0123"), 4 + 2 * 10 + 4},
        {"POSTNET ZIP+4: frame, nine digits, check, frame", codbar::postnet(QStringLiteral("12345-6789")),
         QStringLiteral("1234567895"), 52},
        {"POSTNET of nine characters reads only the first five", codbar::postnet(QStringLiteral("123456789")),
         QStringLiteral("123455"), 32},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.encoded.ok);
        EXPECT_EQ(c.encoded.digitos, c.digits);
        EXPECT_EQ(c.encoded.padrao.size(), c.patternSize);
    }

    // Code 128 changes to set C only where four digits start or end the code, or six stand inside.
    EXPECT_EQ(codbar::code128(QStringLiteral("123456")).valores, std::vector<int>({105, 12, 34, 56, 44}));
    // The check comes last and is dropped to compare the sequence alone. 104 starts in set B,
    // where a value is the character code less 32: A is 65 - 32 = 33. 99 changes to set C, where a
    // value carries two digits. In 12345 below, 100 changes back to B for the last 5.
    std::vector<int> v = codbar::code128(QStringLiteral("AB1234")).valores;
    v.pop_back();
    EXPECT_EQ(v, std::vector<int>({104, 33, 34, 99, 12, 34}));
    v = codbar::code128(QStringLiteral("A12345B")).valores;
    v.pop_back();
    EXPECT_EQ(v, std::vector<int>({104, 33, 17, 18, 19, 20, 21, 34}));
    v = codbar::code128(QStringLiteral("12345")).valores;
    v.pop_back();
    EXPECT_EQ(v, std::vector<int>({105, 12, 34, 100, 21}));
    // Start, three digit pairs and check take 11 modules each and the stop 13, so 68. The check 44
    // above is (105 + 12 * 1 + 34 * 2 + 56 * 3) mod 103, that is 353 mod 103.
    EXPECT_EQ(codbar::code128(QStringLiteral("123456")).padrao.size(), 5 * 11 + 13);
    for (int c = 32; c <= 126; ++c) // start, the character, check: 11 modules each, and the stop
        EXPECT_EQ(codbar::code128(QString(QChar(c))).padrao.size(), 3 * 11 + 13) << c;

    // Code 39's full-ASCII pairs: "a" is + and A, "@" is % and V, each with its gap.
    const QByteArray lower = codbar::code39(QStringLiteral("a"), false).padrao;
    const QByteArray pair = codbar::code39(QStringLiteral("+A"), false).padrao;
    EXPECT_EQ(lower, pair);
    EXPECT_EQ(codbar::code39(QStringLiteral("@"), false).padrao, codbar::code39(QStringLiteral("%V"), false).padrao);
    // The check is the sum of the character values mod 43, written as the character of that value:
    // A alone is 10, which is A again.
    EXPECT_EQ(codbar::code39(QStringLiteral("A"), true).digitos, QStringLiteral("A"));
    EXPECT_EQ(codbar::code39(QStringLiteral("a"), true).digitos, QStringLiteral("8")); // + (41) and A (10): 51 mod 43
}

TEST(PdfBarras, CodesThatCannotBeCarriedAsWrittenAreRefused)
{
    struct Caso
    {
        const char *name;
        qint32 type;
        QString code;
    };
    // The types are 0 EAN-13, 1 Code 39, 2 Interleaved 2 of 5, 3 POSTNET, 4 Code 128 and 5 EAN-8.
    // An unknown type is refused with the same error as a bad character.
    const Caso casos[] = {
        {"Code 128 with character 198", 4, QString(QChar(198))},
        {"Code 128 with a control character", 4, QStringLiteral("a\tb")},
        {"Code 128 empty", 4, QString()},
        {"Code 39 above 127", 1, QStringLiteral("caf") + QChar(0xE9)},
        {"EAN-13 with a letter", 0, QStringLiteral("59012341234X")},
        {"EAN-8 with a letter", 5, QStringLiteral("96385O7")},
        {"Interleaved 2 of 5 with a letter", 2, QStringLiteral("12a4")},
        {"POSTNET with a letter", 3, QStringLiteral("1234A")},
        {"POSTNET ZIP+4 with a letter", 3, QStringLiteral("12345-67B9")},
        {"an unknown symbology", 9, QStringLiteral("123")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.name);
        // A new probe for each case, so an earlier case's error cannot pass for this one's.
        CaixaProbe p;
        EXPECT_EQ(p.DrawBarCode(c.type, c.code, 10, 10), 0);
        EXPECT_TRUE(p.linhas().isEmpty());
        EXPECT_EQ(p.ErrNumber(), pdf::BadValue);
        EXPECT_EQ(p.ErrSource(), QStringLiteral("Folidex.DrawBarCode"));
    }
}

TEST(PdfBarras, GeometryFollowsTheZoomTheHeightAndTheUnit)
{
    // Code 128 of 123456: 68 modules and 19 of quiet zones, 0.72 points each.
    {
        CaixaProbe p;
        // Zoom 1 gives 62.64 points. A zoom of 0 is raised to 0.8, for 50.11 points, and 5 is
        // lowered to 2, for 125.28.
        EXPECT_NEAR(p.DrawBarCode(4, QStringLiteral("123456"), 0, 0), 87 * 0.72f, 1e-3);
        EXPECT_NEAR(p.DrawBarCode(4, QStringLiteral("123456"), 0, 0, true, 0), 87 * 0.72f * 0.8f, 1e-3);
        EXPECT_NEAR(p.DrawBarCode(4, QStringLiteral("123456"), 0, 0, true, 5), 87 * 0.72f * 2, 1e-3);
        // A centimetre is 28.346456 points, so the same code now returns about 2.21.
        p.SetScale(3); // centimetres
        EXPECT_NEAR(p.DrawBarCode(4, QStringLiteral("123456"), 0, 0), 87 * 0.72f / 28.346456f, 1e-5);
    }

    // A height no taller than the text band leaves bars one module high.
    {
        CaixaProbe p;
        p.DrawBarCode(4, QStringLiteral("1"), 0, 0, true, 1, 4);
        const QList<QByteArray> lines = p.linhas();
        ASSERT_GT(barrasContadas(lines, " re f*"), 0);
        // The first bar starts at 7.2, after ten quiet modules of 0.72.
        EXPECT_TRUE(lines.contains("7.2 0 0.72 0.72 re f*"));
    }

    // POSTNET ZIP+4: 52 bars, full and half sharing their bottom.
    {
        CaixaProbe p;
        // 52 bars set 3.6 points apart make 187.2, and quiet zones of ten bar widths add 14.4:
        // 201.6 in all.
        EXPECT_NEAR(p.DrawBarCode(3, QStringLiteral("12345-6789"), 0, 0, false), 10 * 1.44f + 52 * 3.6f, 1e-3);
        const QList<QByteArray> lines = p.linhas();
        EXPECT_EQ(barrasContadas(lines, " re f*"), 52);
        // In black while no fill was chosen, the writer's colour kept outside.
        EXPECT_EQ(lines[0], "q 0 g");
        EXPECT_EQ(lines[1], "7.2 0 1.44 9 re f*");
        // The half bar starts lower: 5.4 + 3.6 is 9, where the full bar ends too.
        EXPECT_EQ(lines[2], "10.8 5.4 1.44 3.6 re f*");
        EXPECT_EQ(lines.back(), "Q");
    }

    // Code 39's bars are stroked lines; the line width is given back afterwards.
    {
        CaixaProbe p;
        p.SetLineWidth(0.5f);
        // Drops the operator SetLineWidth has just written, which would otherwise be the first
        // line read below.
        p.linhas();
        p.DrawBarCode(1, QStringLiteral("1"), 0, 0, false);
        const QList<QByteArray> lines = p.linhas();
        EXPECT_EQ(lines.first(), "0.72 w");
        EXPECT_EQ(lines.last(), "0.5 w");
        // Code 39 puts a start and a stop character around the code: three characters of five bars
        // each make 15.
        EXPECT_EQ(barrasContadas(lines, " l S"), 15);
    }

    // With nothing open to draw on, the width still comes back.
    {
        PdfProbe p;
        // 95 modules and 18 of quiet zones, at 0.936 points each, make about 105.77.
        EXPECT_NEAR(p.DrawBarCode(0, QStringLiteral("590123412345"), 0, 0), 113 * 0.936f, 1e-3);
    }
}

TEST(PdfBarras, TheTextShowsTheCodeAsPassedAndTheStateComesBack)
{
    CaixaProbe p;
    // Font, size and position differ from what the barcode text uses, so a missed restore would
    // show in the checks below.
    p.SetFont(QStringLiteral("Arial"), 120, 1);
    p.SetXY(3, 4);
    p.DrawBarCode(0, QStringLiteral("590123412345"), 0, 0);
    auto texts = p.escritos();
    // An EAN-13 text is written in three pieces: the first digit, then six for each half. Twelve
    // digits were passed; the 7 that ends the last piece is the computed check.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "5");
    EXPECT_EQ(texts[1].text, "901234");
    EXPECT_EQ(texts[2].text, "123457");
    EXPECT_EQ(texts[0].font, "/<P>CourierNew 10.08 Tf ");
    EXPECT_FLOAT_EQ(p.fontSize(), 12);
    EXPECT_EQ(p.currentFontResource(), "Arial,Bold");
    EXPECT_FLOAT_EQ(p.GetX(), 3);
    EXPECT_FLOAT_EQ(p.GetY(), 4);

    // Interleaved 2 of 5 shows 123 while it carries 0123.
    p.DrawBarCode(2, QStringLiteral("123"), 0, 100);
    texts = p.escritos();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "123");
}

TEST(PdfBarras, ScannersReadWhatWasDrawn)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    TempDir dir;
    struct Caso
    {
        qint32 type;
        QString code;
        QString read;
    };
    const Caso casos[] = {
        {0, QStringLiteral("590123412345"), QStringLiteral("EAN-13:5901234123457")},
        {5, QStringLiteral("9638507"), QStringLiteral("EAN-8:96385074")},
        {1, QStringLiteral("123"), QStringLiteral("CODE-39:123")},
        {4, QStringLiteral("123456"), QStringLiteral("CODE-128:123456")},
        {4, QStringLiteral("AB1234"), QStringLiteral("CODE-128:AB1234")},
        {2, QStringLiteral("123456"), QStringLiteral("I2/5:123456")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.read.toStdString());
        // Both type and code go into the name: type 4 is used twice and 123456 is drawn in two
        // symbologies, so either alone would give two cases the same file.
        const QString path = dir.path(QStringLiteral("barras%1-%2.pdf").arg(c.type).arg(c.code));
        clsPDFCreator pdf;
        pdf.BeginDoc(path);
        pdf.BeginPage();
        // Bars take the fill colour, which starts white.
        pdf.SetColorFill(QStringLiteral("Black"));
        // Zoom 1.5 makes a Code 128 module 1.08 points, or 4.5 pixels at 300 dots an inch.
        ASSERT_GT(pdf.DrawBarCode(c.type, c.code, 72, 72, true, 1.5f), 0);
        pdf.EndDoc();
        ASSERT_TRUE(pdfcheck::isValid(path));
        const pdfcheck::ToolRun png = pdfcheck::run(
            QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-W"),
                                         QStringLiteral("1300"), QStringLiteral("-H"), QStringLiteral("700"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), path, path});
        ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
        const pdfcheck::ToolRun read = pdfcheck::run(zbar, {QStringLiteral("-q"), path + QStringLiteral(".png")});
        EXPECT_EQ(QString::fromUtf8(read.out).trimmed(), c.read);
    }
}

// Nothing set: the writer's fill is white, and two codes drawn around a text both scan.
TEST(PdfBarras, CodesDrawnBeforeAnyFillIsChosenScan)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    TempDir dir;
    const QString path = dir.path(QStringLiteral("inicial.pdf"));
    clsPDFCreator pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    ASSERT_GT(pdf.DrawBarCode(4, QStringLiteral("AB1234"), 72, 72, true, 1.5f), 0);
    pdf.DrawText(72, 160, QStringLiteral("entre"));
    ASSERT_GT(pdf.DrawBarCode(0, QStringLiteral("590123412345"), 72, 200, true, 1.5f), 0);
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));
    // CODE-128 stands first because the result is sorted, not because it was drawn first.
    EXPECT_EQ(codigosLidos(zbar, path, 1400, 1300),
              (QStringList{QStringLiteral("CODE-128:AB1234"), QStringLiteral("EAN-13:5901234123457")}));
}

// A fill chosen inside a drawing space or a table ends with it: the codes drawn after are black
// again, not the white the writer started with.
TEST(PdfBarras, CodesDrawnAfterASpaceOrATableScan)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    TempDir dir;
    const QString path = dir.path(QStringLiteral("depois.pdf"));
    clsPDFCreator pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.BeginSpace(300, 300);
    // If this red outlived EndSpace, the next code would take it as a chosen fill.
    pdf.SetColorFill(QStringLiteral("Red"));
    pdf.DrawRect(0, 0, 20, 20, 4);
    pdf.EndSpace();
    ASSERT_GT(pdf.DrawBarCode(4, QStringLiteral("AB1234"), 72, 72, true, 1.5f), 0);
    // The table gets a fill but no rows: choosing a colour is enough to show whether EndTable ends
    // it.
    pdf.BeginTable(300, 400, 10, {50});
    pdf.SetColorFill(QStringLiteral("Silver"));
    pdf.EndTable();
    ASSERT_GT(pdf.DrawBarCode(0, QStringLiteral("590123412345"), 72, 200, true, 1.5f), 0);
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_EQ(codigosLidos(zbar, path, 1400, 1300),
              (QStringList{QStringLiteral("CODE-128:AB1234"), QStringLiteral("EAN-13:5901234123457")}));
}

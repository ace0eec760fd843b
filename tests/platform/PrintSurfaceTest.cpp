/*
 * Checks the print surfaces from the drawing calls to the printed page. Calls on a surface are
 * recorded as steps on numbered pages; the tests read those steps directly, paint them into an
 * image, or replay them into a PDF that pdfinfo and pdftotext then examine. Across, 1000 units
 * make a centimetre; down, 920 do. Previews, print dialogs and messages mostly go to a scripted
 * host, whose replies must be set before the call that asks for them. The printer defaults, the
 * target registry and the dialog parent are shared by the whole process, so the tests that change
 * them put them back.
 */
#include "platform/print/PreviewSurface.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/PrintTargets.h"
#include "platform/print/PrintTexts.h"
#include "platform/shell/PrintJobDefaults.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using print::DrawStep;
using StepKind = print::DrawStep::Kind;

// The three bytes are equal, 224 * 65536 + 224 * 256 + 224, so the value reads the same whether
// red or blue comes first.
constexpr long cinzento = 14737632; // RGB 224, 224, 224: the shade of totals rows

QString runTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    // A tool that does not start, takes over a minute or returns an error gives an empty string.
    // The helpers below turn that into -1 or an empty page text, so it shows up as a failed
    // comparison.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfPageText(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    // The same number as first and last page limits the output to that page; the closing "-" sends
    // it to standard output, where runTool reads it.
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                                 QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

int pdfPageCount(const QString &pdf)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The right edge, in points, of the first word with that text.
double pdfWordRight(const QString &pdf, const QString &word)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // In the -bbox output each word is an element with its box as attributes: the pattern takes
    // xMax and skips to the text. The word is escaped because the dot in "1.234,56" would match
    // any character. It has to be a single word, as pdftotext splits at spaces.
    const QRegularExpression pattern(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>%1</word>")
                                         .arg(QRegularExpression::escape(word)));
    const auto match = pattern.match(html);
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

QString savePng(const TempDir &dir, const QString &name)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = dir.path(name);
    image.save(path, "PNG");
    return path;
}

// An uncompressed true-colour TGA, written by hand: Qt writes none, and reads only files with the
// format's version-2 footer.
QString saveTga(const TempDir &dir, const QString &name)
{
    const int width = 3;
    const int height = 2;
    // The header is 18 bytes, zero where nothing is set below. Width and height are 16-bit fields
    // with the low byte first, so setting one byte is enough for sizes this small.
    QByteArray data(18, '\0');
    data[2] = 2; // uncompressed true colour
    data[12] = width;
    data[14] = height;
    data[16] = 24;
    data[17] = 0x20; // first row at the top
    for (int i = 0; i < width * height; ++i)
        data.append("\xff\x00\x00", 3);
    // The footer is 26 bytes: two 4-byte offsets left at zero for absent areas, the 17 characters
    // of the signature and a closing zero.
    data.append(QByteArray(8, '\0'));
    data.append("TRUEVISION-XFILE.", 17);
    data.append('\0');
    const QString path = dir.path(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}

// Two A4 pages as a listing draws them: a title, a right-aligned amount, a rule, a shaded total
// and the logo on the first; one bold line on the second.
void drawTwoPages(print::PrintSurface &surface, const QString &logo)
{
    // Tests rely on the order of these calls: on page one the steps come out as image, title,
    // amount, line, total, and are read by index. Through the base class the same drawing serves
    // both the preview and the recording surface.
    surface.DocBegin();
    surface.WindowTitle(QStringLiteral("Resumo do orçamento"));
    surface.PageOrientation(print::Portrait);
    surface.TextAlign(print::AlignLeft);
    surface.SetFont(QStringLiteral("Arial"), 90, 0);
    surface.Page(1);
    // The id is handed back through this variable and stays 0 if the image cannot be loaded.
    long logotipo = 0;
    surface.LoadImage(logo, logotipo);
    surface.PlaceImage(logotipo, 1000, 100, 3000, 900, 11);
    surface.TextOut(1000, 1000, QStringLiteral("Capítulo 1"));
    surface.TextAlign(print::AlignRight);
    surface.TextOut(19000, 1000, QStringLiteral("1.234,56"));
    surface.TextAlign(print::AlignLeft);
    surface.MoveTo(1000, 1400);
    surface.LineTo(20000, 1400);
    surface.BackColor(cinzento);
    surface.TextOut(1000, 1500, QStringLiteral("Total"));
    // The background stays set until it is changed, so without this the text on the second page
    // would get the grey box too.
    surface.BackColor(print::White);
    surface.Page(surface.Page() + 1);
    surface.SetFont(QStringLiteral("Arial"), 90, print::StyleBold);
    surface.TextOut(1000, 1000, QStringLiteral("Página 2"));
}

std::vector<StepKind> kinds(const print::PrintPage &page)
{
    std::vector<StepKind> result;
    for (const DrawStep &step : page.steps)
        result.push_back(step.kind);
    return result;
}

QString printToPdf(const print::PrintDocument &document, const QString &path)
{
    // Writing to a PDF needs no installed printer. A failed print gives back an empty path, which
    // callers can test for.
    QPrinter job(QPrinter::HighResolution);
    job.setOutputFormat(QPrinter::PdfFormat);
    job.setOutputFileName(path);
    return print::printDocument(document, job) ? path : QString();
}

} // namespace

TEST(PrintSurface, RecordsPagesAndHandsThemToThePreviewOnlyAtTheEnd)
{
    TempDir dir;
    print::PreviewSurface surface;
    drawTwoPages(surface, savePng(dir, QStringLiteral("logo.png")));
    EXPECT_TRUE(scriptedHost().previews().isEmpty()) << "nothing is shown before the document is finished";

    surface.DoPrintPreview();
    ASSERT_EQ(scriptedHost().previews().size(), 1);
    const print::PreviewRequest &request = scriptedHost().previews().front();
    EXPECT_EQ(request.title, QStringLiteral("Resumo do orçamento"));
    const print::PrintDocument &document = *request.document;
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_EQ(kinds(document.pages[0]), (std::vector{StepKind::Image, StepKind::Text, StepKind::Text,
                                                     StepKind::Line, StepKind::Text}));
    EXPECT_EQ(kinds(document.pages[1]), (std::vector{StepKind::Text}));

    const auto &steps = document.pages[0].steps;
    EXPECT_EQ(steps[0].image.size(), QSize(40, 20));
    EXPECT_EQ(steps[1].text, QStringLiteral("Capítulo 1"));
    EXPECT_FALSE(steps[1].background.isValid()) << "white paints no box";
    EXPECT_TRUE(steps[2].rightAligned);
    // For right-aligned text the x passed in is where the text ends, so it is found in the step's
    // end point.
    EXPECT_NEAR(steps[2].to.x(), 19000.0, 1e-6);
    EXPECT_EQ(steps[4].background, QColor(224, 224, 224));
    EXPECT_TRUE(document.pages[1].steps[0].font.bold());

    // What the preview holds stays as shown while the surface draws on.
    surface.TextOut(1000, 2000, QStringLiteral("depois"));
    EXPECT_EQ(request.document->pages[1].steps.size(), 1u);
    EXPECT_EQ(surface.document().pages[1].steps.size(), 2u);
}

TEST(PrintSurface, PagesFollowTheNumbersWrittenAndTheOrientationOfTheirTime)
{
    print::PreviewSurface surface;
    surface.DocBegin();
    EXPECT_EQ(surface.Page(), 0);
    // A4 is 21.0 by 29.7 cm: 21.0 * 1000 = 21000 across and 29.7 * 920 = 27324 down. Turned on its
    // side it gives 29700 by 21.0 * 920 = 19320.
    EXPECT_NEAR(surface.PageWidth(), 21000.0, 1.0);
    EXPECT_NEAR(surface.PageHeight(), 27324.0, 1.0);
    surface.Page(1);
    // The page already begun keeps its portrait layout; the new orientation shows at once in the
    // measures but applies to pages started from here on.
    surface.PageOrientation(print::Landscape);
    EXPECT_NEAR(surface.PageWidth(), 29700.0, 1.0);
    EXPECT_NEAR(surface.PageHeight(), 19320.0, 1.0);
    surface.Page(3); // not the next one: ignored
    EXPECT_EQ(surface.Page(), 1);
    surface.Page(2);
    EXPECT_EQ(surface.Page(), 2);

    const auto &pages = surface.document().pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].layout.orientation(), QPageLayout::Portrait) << "begun before the change";
    EXPECT_EQ(pages[1].layout.orientation(), QPageLayout::Landscape);

    TempDir dir;
    const QString pdf = printToPdf(surface.document(), dir.path(QStringLiteral("paginas.pdf")));
    // Given a page range, pdfinfo prints one size line per page, which is what lets the two
    // orientations be told apart. A4 is about 595 by 842 points.
    const QString info = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("2"), pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +595[.0-9]* x 84[12]"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +84[12][.0-9]* x 595")))) << "landscape on paper";

    // The landscape setting still holds, so A3 lies on its side: 42.0 cm across gives 42000, and
    // 29.7 cm down gives 27324, the same as the height of an upright A4.
    surface.setPaper(QPageSize(QPageSize::A3));
    EXPECT_NEAR(surface.PageWidth(), 42000.0, 1.0);
    EXPECT_NEAR(surface.PageHeight(), 27324.0, 1.0);

    surface.DocBegin();
    EXPECT_TRUE(surface.document().pages.empty());
    EXPECT_NEAR(surface.PageWidth(), 42000.0, 1.0) << "the job's paper and orientation outlive a new document";
}

TEST(PrintSurface, MeasuresTextsWithTheirSpacesAndOneHeightPerFont)
{
    print::PreviewSurface surface;
    // Font sizes are in tenths of a point, so 81 means 8.1 pt.
    surface.SetFont(QStringLiteral("Arial"), 81, 0);
    long vazioW = -1, vazioH = -1, abcW = 0, abcH = 0, espacosW = 0, espacosH = 0, controloW = 0, controloH = 0;
    surface.GetTextExtent(QString(), vazioW, vazioH);
    surface.GetTextExtent(QStringLiteral("Abc"), abcW, abcH);
    surface.GetTextExtent(QStringLiteral(" Abc  "), espacosW, espacosH);
    surface.GetTextExtent(QStringLiteral("A\tb\rc"), controloW, controloH);
    EXPECT_EQ(vazioW, 0);
    EXPECT_GT(abcH, 0);
    // An empty text has no width but still a full line's height, so a caller can space lines by it
    // without a special case.
    EXPECT_EQ(vazioH, abcH);
    EXPECT_EQ(espacosH, abcH);
    // A space in Arial is about 0.278 em: three of them at 8.1 pt make 6.75 pt, some 2.4 mm or 238
    // units, so the margin of 200 fails if even one is trimmed.
    EXPECT_GT(espacosW, abcW + 200) << "three spaces of 8.1 pt are more than 2 mm";
    EXPECT_EQ(controloW, abcW) << "control characters are dropped";
    // 8.1 pt Arial: a line is about 1.15 em, 0.33 cm, 302 units down.
    EXPECT_NEAR(abcH, 302, 8);

    surface.SetFont(QStringLiteral("Arial"), 162, 0);
    long dobroW = 0, dobroH = 0;
    surface.GetTextExtent(QStringLiteral("Abc"), dobroW, dobroH);
    // Both measures are whole units. Half a unit lost in the first is doubled, and the second may
    // lose another half, hence the tolerance of 2.
    EXPECT_NEAR(dobroW, 2 * abcW, 2);
    EXPECT_NEAR(dobroH, 2 * abcH, 2);

    // Back in the first font, a text measured before measures as it did, not as in the last one.
    surface.SetFont(QStringLiteral("Arial"), 81, 0);
    long denovoW = 0, denovoH = 0;
    surface.GetTextExtent(QStringLiteral("Abc"), denovoW, denovoH);
    EXPECT_EQ(denovoW, abcW);
    EXPECT_EQ(denovoH, abcH);
    surface.SetFont(QStringLiteral("Arial"), 162, 0);
    surface.GetTextExtent(QStringLiteral("Abc"), denovoW, denovoH);
    EXPECT_EQ(denovoW, dobroW);
}

TEST(PrintSurface, RoundsHalvesToTheEvenNeighbour)
{
    // Only exact halves go to the even side: 0.5 falls to 0 and 2.5 to 2, where rounding halves up
    // would give 1 and 3. The values just beside 2.5 go to the nearer whole number as usual.
    const std::pair<double, long> casos[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                             {2.4999, 2}, {2.5001, 3}, {7.0, 7}};
    for (const auto &[valor, esperado] : casos)
        EXPECT_EQ(print::roundHalfEven(valor), esperado) << valor;
}

TEST(PrintSurface, AlignmentCodesAndFontStyleBits)
{
    struct Alinhamento
    {
        std::vector<long> codigos;
        bool direita;
    };
    // The codes of a case are applied in turn. After 2 has set right alignment, 5 and -1 change
    // nothing, while 0, 1 and 3 end it.
    const Alinhamento alinhamentos[] = {
        {{2}, true}, {{2, 5}, true}, {{2, -1}, true}, {{2, 1}, false}, {{2, 3}, false}, {{2, 0}, false}};
    for (const Alinhamento &caso : alinhamentos) {
        print::PreviewSurface surface;
        for (long codigo : caso.codigos)
            surface.TextAlign(codigo);
        // No Page call came before this one: drawing on an empty document opens the first page by
        // itself.
        surface.TextOut(5000, 0, QStringLiteral("x"));
        EXPECT_EQ(surface.document().pages[0].steps[0].rightAligned, caso.direita) << caso.codigos.back();
    }

    struct Estilo
    {
        long codigo;
        bool negrito, italico, sublinhado, riscado;
    };
    // Each style has its own bit: 4 bold, 8 italic, 16 underlined, 32 struck out. They add up, so
    // 12 is bold italic and 60 is all four.
    const Estilo estilos[] = {{0, false, false, false, false}, {4, true, false, false, false},
                              {8, false, true, false, false},  {12, true, true, false, false},
                              {16, false, false, true, false}, {32, false, false, false, true},
                              {60, true, true, true, true}};
    for (const Estilo &caso : estilos) {
        print::PreviewSurface surface;
        surface.SetFont(QStringLiteral("Arial"), 100, caso.codigo);
        surface.TextOut(0, 0, QStringLiteral("x"));
        const QFont font = surface.document().pages[0].steps[0].font;
        EXPECT_EQ(font.bold(), caso.negrito) << caso.codigo;
        EXPECT_EQ(font.italic(), caso.italico) << caso.codigo;
        EXPECT_EQ(font.underline(), caso.sublinhado) << caso.codigo;
        EXPECT_EQ(font.strikeOut(), caso.riscado) << caso.codigo;
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 10.0);
    }
}

TEST(PrintSurface, FillSolidRectTakesTwoCornersAndPensTheirWidthInXUnits)
{
    print::PreviewSurface surface;
    surface.Page(1);
    surface.FillSolidRect(1300, 500, 19804, 900, 0);
    surface.SetPen(0, 200, 0); // 2 mm
    surface.MoveTo(1000, 2000);
    surface.LineTo(5000, 2000);
    const DrawStep &step = surface.document().pages[0].steps[0];
    // The third and fourth arguments are the opposite corner, not a width and height; read as a
    // size, the box would end at x 21104.
    EXPECT_EQ(QRectF(step.from, step.to), QRectF(QPointF(1300, 500), QPointF(19804, 900)));

    // Drawn at 254 dpi a unit across is a tenth of a pixel: the box runs from pixel 130 to 1980.
    QImage pagina(2100, 300, QImage::Format_RGB32);
    // 10000 dots per metre is 254 dpi, or 100 pixels per centimetre, so the image is as wide as an
    // A4 page and 3 cm high.
    pagina.setDotsPerMeterX(10000);
    pagina.setDotsPerMeterY(10000);
    pagina.fill(Qt::white);
    {
        // The painter has its own block so that it has finished with the image before the pixels
        // are read.
        QPainter painter(&pagina);
        print::paintPage(painter, surface.document().pages[0]);
    }
    const int meio = qRound(700 * 254.0 / 2336.8); // y 700, half way down the box
    // Edges are sampled three pixels to either side, at 127 and 133 around 130 and at 1977 and
    // 1983 around 1980, so a blended pixel on the edge itself does not matter.
    EXPECT_EQ(pagina.pixelColor(127, meio), QColor(Qt::white));
    EXPECT_EQ(pagina.pixelColor(133, meio), QColor(Qt::black));
    EXPECT_EQ(pagina.pixelColor(1977, meio), QColor(Qt::black));
    EXPECT_EQ(pagina.pixelColor(1983, meio), QColor(Qt::white));

    // The rule at y 2000 (pixel 217.4) is 20 pixels thick.
    EXPECT_EQ(pagina.pixelColor(300, 204), QColor(Qt::white));
    // The pen is centred on the line: 217.4 plus and minus 10 covers pixels 207.4 to 227.4. So 210
    // and 225 are black while 204 and 231 stay white.
    EXPECT_EQ(pagina.pixelColor(300, 210), QColor(Qt::black));
    EXPECT_EQ(pagina.pixelColor(300, 225), QColor(Qt::black));
    EXPECT_EQ(pagina.pixelColor(300, 231), QColor(Qt::white));
}

TEST(PrintSurface, LoadsImagesOnceAndIgnoresFilesItCannotRead)
{
    TempDir dir;
    const QString png = savePng(dir, QStringLiteral("Logo.png"));
    const QString tga = saveTga(dir, QStringLiteral("logo.tga"));
    QFile wmf(dir.path(QStringLiteral("logo.wmf")));
    wmf.open(QIODevice::WriteOnly);
    wmf.write("\xd7\xcd\xc6\x9a not a picture Qt can read");
    wmf.close();

    print::PreviewSurface surface;
    // The odd starting values show that a failed load leaves the caller's variable untouched
    // instead of setting it to 0.
    long idPng = 0, idTga = 0, idWmf = 77, idFalta = 78;
    surface.LoadImage(png, idPng);
    surface.LoadImage(tga, idTga);
    surface.LoadImage(wmf.fileName(), idWmf);
    surface.LoadImage(dir.path(QStringLiteral("nenhum.png")), idFalta);
    EXPECT_GT(idPng, 0);
    EXPECT_GT(idTga, 0);
    EXPECT_NE(idTga, idPng);
    EXPECT_EQ(idWmf, 77);
    EXPECT_EQ(idFalta, 78);

    // A path written on Windows, in other capitals, finds the same file, read already.
    QString windows = png;
    // Three things differ from the real path: backslashes, capitals in the file name and, added
    // below, a drive letter. Getting the same id back also shows that the image was not stored a
    // second time.
    windows.replace(u'/', u'\\').replace(QStringLiteral("Logo.png"), QStringLiteral("LOGO.PNG"));
    long idWindows = 0;
    surface.LoadImage(QStringLiteral("C:") + windows, idWindows);
    EXPECT_EQ(idWindows, idPng);

    long profundidade = 0, largura = 0, altura = 0;
    surface.GetImageDetails(idTga, profundidade, largura, altura);
    EXPECT_EQ(largura, 3);
    EXPECT_EQ(altura, 2);

    surface.PlaceImage(idWmf, 0, 0, 1000, 1000, 11);
    surface.PlaceImage(idTga, 0, 0, 1000, 1000, 11);
    ASSERT_EQ(surface.document().pages.size(), 1u);
    ASSERT_EQ(surface.document().pages[0].steps.size(), 1u) << "an unknown id draws nothing";
    // Blue here shows that the surviving step is the TGA and that its pixel bytes were read in the
    // right order.
    EXPECT_EQ(surface.document().pages[0].steps[0].image.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(PrintSurface, ReplayIntoAPdfPutsEachTextOnItsPageAndRightTextsEndAtX)
{
    TempDir dir;
    print::PreviewSurface surface;
    drawTwoPages(surface, savePng(dir, QStringLiteral("logo.png")));
    const QString pdf = printToPdf(surface.document(), dir.path(QStringLiteral("resumo.pdf")));
    ASSERT_FALSE(pdf.isEmpty());

    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QString primeira = pdfPageText(pdf, 1);
    const QString segunda = pdfPageText(pdf, 2);
    EXPECT_TRUE(primeira.contains(QStringLiteral("Capítulo 1"))) << primeira.toStdString();
    EXPECT_TRUE(primeira.contains(QStringLiteral("1.234,56")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("Total")));
    EXPECT_FALSE(primeira.contains(QStringLiteral("Página 2")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Página 2"))) << segunda.toStdString();

    // x 19000 is 19 cm, 538.58 points; half a millimetre is 1.42 points.
    EXPECT_NEAR(pdfWordRight(pdf, QStringLiteral("1.234,56")), 19.0 / 2.54 * 72.0, 1.42);
}

TEST(PrintSurface, AFittedTextIsNarrowedToItsWidthAsFarAsItReadsAndOneThatFitsIsLeftAlone)
{
    TempDir dir;
    print::PreviewSurface surface;
    surface.Page(1);
    surface.SetFont(QStringLiteral("Arial"), 100, 0);
    long w = 0, h = 0;
    surface.GetTextExtent(QStringLiteral("Quantidades"), w, h);
    // Three quarters of the natural width is still readable, so the whole text is kept and
    // squeezed by 0.75.
    surface.TextOutFitted(2000, 1000, QStringLiteral("Quantidades"), w * 0.75);
    surface.TextAlign(print::AlignRight);
    // At 10 pt the word is far narrower than the 5 cm allowed. It must not be stretched to fill
    // them, so its factor stays 1.
    surface.TextOutFitted(19000, 2000, QStringLiteral("Total"), 5000);
    // Narrowed to a third it would not read: as much of it as reads in that room, and "…".
    surface.TextAlign(print::AlignLeft);
    surface.TextOutFitted(2000, 3000, QStringLiteral("Quantidades"), w / 3.0);
    const std::vector<print::DrawStep> &steps = surface.document().pages.at(0).steps;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[0].stretch, 0.75, 0.01);
    EXPECT_NEAR(steps[0].to.x() - steps[0].from.x(), w * 0.75, 1e-9);
    EXPECT_EQ(steps[1].stretch, 1.0);
    EXPECT_TRUE(steps[2].text.startsWith(QStringLiteral("Qua")) && steps[2].text.endsWith(QChar(0x2026))) << steps[2].text.toStdString();
    // Shortening and narrowing work together: the text is cut until what is left, with its "…",
    // fits without being squeezed below the limit.
    EXPECT_GE(steps[2].stretch, print::NarrowestFit);
    EXPECT_LE(steps[2].to.x() - steps[2].from.x(), w / 3.0 + 1e-9);

    const QString pdf = printToPdf(surface.document(), dir.path(QStringLiteral("estreito.pdf")));
    ASSERT_FALSE(pdf.isEmpty());
    // The text starts at x 2000 and takes 0.75 of w; divided by 1000 that is centimetres, then
    // inches, then points. The shortened text further down does not match, as its word ends in
    // "…".
    EXPECT_NEAR(pdfWordRight(pdf, QStringLiteral("Quantidades")), (2000 + w * 0.75) / 1000 / 2.54 * 72.0, 1.42);
    EXPECT_NEAR(pdfWordRight(pdf, QStringLiteral("Total")), 19.0 / 2.54 * 72.0, 1.42);
}

TEST(PrintSurface, PreviewWindowShowsAndStepsThePagesAndPrintsThemThroughThePrintDialog)
{
    TempDir dir;
    print::PreviewSurface surface;
    int impressos = 0;
    QObject::connect(&surface, &print::PreviewSurface::printed, [&impressos] { ++impressos; });
    drawTwoPages(surface, savePng(dir, QStringLiteral("logo.png")));
    surface.DoPrintPreview();
    ASSERT_EQ(scriptedHost().previews().size(), 1);

    print::PreviewWindow janela(scriptedHost().previews().front());
    janela.show();
    // Lays the pages out now, so that the count and the current page can be read without waiting
    // for events.
    janela.view()->updatePreview();
    EXPECT_EQ(janela.view()->pageCount(), 2);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Resumo do orçamento"));
    // The pages are stepped one at a time, never past the first or the last, the counter
    // following.
    EXPECT_EQ(janela.pageLabel->text(), QStringLiteral("Page 1 of 2"));
    EXPECT_FALSE(janela.previousButton->isEnabled());
    janela.nextButton->click();
    EXPECT_EQ(janela.view()->currentPage(), 2);
    EXPECT_EQ(janela.pageLabel->text(), QStringLiteral("Page 2 of 2"));
    EXPECT_FALSE(janela.nextButton->isEnabled());
    // Called directly, since the disabled button would ignore a click: the limit has to hold in
    // stepPage itself.
    janela.stepPage(1);
    EXPECT_EQ(janela.view()->currentPage(), 2);
    janela.previousButton->click();
    EXPECT_EQ(janela.view()->currentPage(), 1);
    EXPECT_TRUE(janela.nextButton->isEnabled());

    const qreal antes = janela.view()->zoomFactor();
    janela.zoomInButton->click();
    EXPECT_GT(janela.view()->zoomFactor(), antes);

    // Cancelled: nothing printed.
    scriptedHost().expectPrintDialog(std::nullopt, QStringLiteral("Resumo do orçamento"));
    // The dialog is scripted to be cancelled. The printed signal must stay silent here and then
    // fire once for the print that goes through.
    janela.printButton->click();
    EXPECT_EQ(impressos, 0);

    const QString pdf = dir.path(QStringLiteral("impresso.pdf"));
    scriptedHost().expectPrintDialog(pdf, QStringLiteral("Resumo do orçamento"));
    janela.printButton->click();
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_TRUE(pdfPageText(pdf, 2).contains(QStringLiteral("Página 2")));

    janela.closeButton->click();
    EXPECT_FALSE(janela.isVisible());
}

TEST(PrintSurface, AnA3LandscapeJobLeavesThePrintersKeptChoicesAlone)
{
    const QString impressora = shell::defaultPrinterName();
    // These choices outlive a single test, so they are cleared before and after. What is set here
    // is A4 upright, the opposite of the job below in both size and orientation.
    shell::clearPrintJobDefaults();
    shell::setPrintJobDefault(impressora, shell::FieldPaperSize, 9); // A4
    shell::setPrintJobDefault(impressora, shell::FieldOrientation, 1);
    const QPrinterInfo antes = QPrinterInfo::defaultPrinter();

    TempDir dir;
    print::PreviewSurface surface;
    surface.setPaper(QPageSize(QPageSize::A3));
    surface.DocBegin();
    surface.PageOrientation(print::Landscape);
    surface.Page(1);
    surface.TextOut(1000, 1000, QStringLiteral("Plano"));
    const QString pdf = dir.path(QStringLiteral("plano.pdf"));
    scriptedHost().expectPrintDialog(pdf);
    surface.DoPrint();

    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // A3 is 297 by 420 mm, about 842 by 1191 points; the larger number first shows that the page
    // lies on its side.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+119[01](\\.\\d+)? x 84[12](\\.\\d+)?"))))
        << info.toStdString();

    // A fresh printer object stands for the next job: given the kept choices it must come out as
    // A4 portrait, with nothing left over from the A3 landscape one.
    QPrinter seguinte(QPrinter::HighResolution);
    shell::applyPrintJobDefaults(seguinte, impressora);
    EXPECT_EQ(seguinte.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(seguinte.pageLayout().orientation(), QPageLayout::Portrait);
    const QPrinterInfo depois = QPrinterInfo::defaultPrinter();
    EXPECT_EQ(depois.printerName(), antes.printerName());
    EXPECT_TRUE(depois.defaultPageSize().isEquivalentTo(antes.defaultPageSize()));
    shell::clearPrintJobDefaults();
}

TEST(PrintSurface, PrintingDirectWithoutAPrinterTellsTheUser)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here; this test must not print on it";
    print::PreviewSurface surface;
    int impressos = 0;
    QObject::connect(&surface, &print::PreviewSurface::printed, [&impressos] { ++impressos; });
    // This comes before any reply is scripted. Nothing has been drawn yet, so the missing printer
    // is not reported until there is a page to print.
    surface.DoPrintDirect(); // empty document: nothing to say
    surface.Page(1);
    surface.TextOut(0, 0, QStringLiteral("x"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("printer"));
    surface.DoPrintDirect();
    EXPECT_EQ(impressos, 0);
}

TEST(PrintSurface, TargetsByNameWithThePreviewAlwaysThere)
{
    EXPECT_TRUE(print::hasTarget(print::TargetPreview));
    // The target is a temporary that lasts to the end of this statement, so the pointer may be
    // tested here but not kept.
    EXPECT_TRUE(dynamic_cast<print::PreviewSurface *>(print::createTarget(print::TargetPreview).get()));
    EXPECT_EQ(print::createTarget(QStringLiteral("ecrã")), nullptr);

    print::registerTarget(QStringLiteral("registo"), [] { return std::make_unique<RecordingSurface>(); });
    EXPECT_TRUE(print::targetNames().contains(QStringLiteral("registo")));
    EXPECT_TRUE(dynamic_cast<RecordingSurface *>(print::createTarget(QStringLiteral("registo")).get()));
    // An empty factory removes the name again, which also leaves the shared registry as it was.
    // The preview is the exception: the same call below does not take it away.
    print::registerTarget(QStringLiteral("registo"), {});
    EXPECT_FALSE(print::hasTarget(QStringLiteral("registo")));
    print::registerTarget(print::TargetPreview, {});
    EXPECT_TRUE(print::hasTarget(print::TargetPreview));
}

TEST(PrintSurface, RecordingSurfaceKeepsEveryCallWithItsPageAndFixedMetrics)
{
    RecordingSurface surface;
    drawTwoPages(surface, QStringLiteral("sem-ficheiro.png"));
    long largura = 0, altura = 0;
    // The text has six characters, spaces included, and measures 600 by 300 whatever fonts are
    // installed, so layouts tested on this surface come out the same on every machine.
    surface.GetTextExtent(QStringLiteral(" 12,5 "), largura, altura);
    EXPECT_EQ(largura, 600);
    EXPECT_EQ(altura, 300);
    EXPECT_EQ(surface.pageCount(), 2);
    EXPECT_EQ(surface.texts(1), (QStringList{QStringLiteral("Capítulo 1"), QStringLiteral("1.234,56"), QStringLiteral("Total")}));
    EXPECT_EQ(surface.texts(2), QStringList{QStringLiteral("Página 2")});
    // The list runs across both pages in the order drawn: title, amount, total, then the line on
    // page two. Each entry carries the alignment, colour and style in force at that moment.
    const auto textos = surface.calls(QStringLiteral("TextOut"));
    EXPECT_TRUE(textos[1].rightAligned);
    EXPECT_EQ(textos[2].backColour, cinzento);
    EXPECT_EQ(textos[3].fontStyle, print::StyleBold);
    EXPECT_EQ(surface.calls(QStringLiteral("PlaceImage")).front().args.front().toLongLong(), 0) << "no file, no id";
}

TEST(PrintSurface, TheProgramsHostShowsThePreviewModelessAndOwnedByTheMainWindow)
{
    QWidget principal;
    principal.resize(1000, 800);
    // The parent for dialogs is shared by the program. It is put back at the end, because
    // principal goes when this test returns.
    QWidget *const antes = ui::dialogParent();
    ui::setDialogParent(&principal);

    print::PreviewSurface surface;
    surface.Page(1);
    surface.TextOut(1000, 1000, QStringLiteral("Mapa"));
    print::PreviewRequest request;
    // The request gets its own copy of the document, held by a shared pointer, so the preview does
    // not depend on the surface.
    request.document = std::make_shared<print::PrintDocument>(surface.document());
    ui::QtDialogHost programa;
    programa.showPreview(request); // returns at once: the user works on beside the preview

    // Found as a child of the main window, the preview is deleted with it even if it is never
    // closed; isWindow below shows that it is a separate window all the same.
    auto *janela = principal.findChild<print::PreviewWindow *>();
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->isWindow());
    EXPECT_EQ(janela->windowModality(), Qt::NonModal);
    EXPECT_EQ(janela->windowTitle(), print::text(print::Text::PreviewTitle)) << "no title: the preview's own";
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));
    ui::setDialogParent(antes);
}

// The paper the user picks in the print dialog is the paper printed, each page scaled onto it;
// and a print into a file replaces it only once whole: a print killed before then leaves the
// file as it was.
TEST(PrintSurface, TheDialogsPaperIsPrintedAndAPrintIntoAFileKilledMidwayKeepsTheOldFile)
{
    TempDir dir;
    print::PreviewSurface surface;
    drawTwoPages(surface, savePng(dir, QStringLiteral("logo.png")));
    // The sizes are patterns matched against pdfinfo's output in points. Letter is 8.5 by 11
    // inches, 612 by 792; A5 is 148 by 210 mm, about 419.5 by 595.3, hence 419 or 420 with
    // optional decimals.
    const struct
    {
        QPageSize::PageSizeId papel;
        const char *medida;
    } papeis[] = {{QPageSize::Letter, "612 x 792"}, {QPageSize::A5, "4(19|20)(\\.\\d+)? x 595(\\.\\d+)?"}};
    for (const auto &p : papeis) {
        SCOPED_TRACE(p.medida);
        const QString pdf = dir.path(QStringLiteral("papel.pdf"));
        // The surface's own document is A4, so a match shows that the paper chosen in the dialog
        // decides the sheet.
        scriptedHost().expectPrintDialog(pdf, QPageSize(p.papel));
        surface.DoPrint();
        const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + QString::fromLatin1(p.medida))))
            << info.toStdString();
        EXPECT_TRUE(pdfPageText(pdf, 2).contains(QStringLiteral("Página 2")));
    }

    const QString antigo = dir.path(QStringLiteral("antigo.pdf"));
    QFile f(antigo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The old content is plain text, not a PDF, so the byte-for-byte comparison at the end cannot
    // be met by anything the print itself wrote.
    f.write("the report printed before");
    f.close();
    EXPECT_TRUE(killedAtStep("office-new-written", [&] {
        scriptedHost().expectPrintDialog(antigo);
        surface.DoPrint();
    }));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the report printed before"));
}

#include "PdfTeste.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "pdf/PdfSurface.h"
#include "platform/print/PreviewSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/shell/Shell.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

// The PDF target as the dispatcher gets it, by name from the registry, with the desktop's
// document opener replaced by a double that counts what it is asked to open.
class PdfSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        pdf::registerPdfTarget();
        shell::setDocumentOpener([this](const QString &path) {
            abertos << path;
            return true;
        });
        m_savedLogo = CaminhoLogotipo;
    }
    void TearDown() override
    {
        shell::setDocumentOpener({});
        print::registerTarget(print::TargetPdf, {});
        CaminhoLogotipo = m_savedLogo;
    }

    std::unique_ptr<pdf::PdfSurface> target()
    {
        std::unique_ptr<print::PrintSurface> surface = print::createTarget(print::TargetPdf);
        auto *file = dynamic_cast<pdf::PdfSurface *>(surface.get());
        if (!file)
            return nullptr;
        surface.release();
        return std::unique_ptr<pdf::PdfSurface>(file);
    }

    // The file with its content streams uncompressed.
    static QByteArray content(const QString &path) { return pdfcheck::uncompressed(path); }

    TempDir dir;
    QStringList abertos;

private:
    QString m_savedLogo;
};

namespace {

// What pdftotext -bbox says of each word: its right edge in points, by text.
QMap<QString, double> surfaceRightEdges(const QString &path)
{
    QMap<QString, double> edges;
    const QString html = QString::fromUtf8(pdfcheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}).out);
    static const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto found = m.next();
        edges[found.captured(2)] = found.captured(1).toDouble();
    }
    return edges;
}

constexpr long surfaceCinza = 0xE0E0E0;

} // namespace

TEST_F(PdfSurfaceTest, AReportDrawnThroughTheRegistryIsAValidFileOpenedOnce)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->unsupportedOperations(),
              (QStringList{"DoPrint", "DoPrintDirect"}));
    const QString path = dir.path(QStringLiteral("Resumo.pdf"));
    // Begun as the print dialog begins it, through the file side of the target.
    print::FileTarget *ficheiro = print::fileTarget(pdf.get());
    ASSERT_NE(ficheiro, nullptr);
    EXPECT_FALSE(ficheiro->offers(QStringLiteral("DoPrintDirect")));
    EXPECT_TRUE(ficheiro->offers(QStringLiteral("TextOut")));
    ASSERT_TRUE(ficheiro->beginFile(path, QPageSize(QPageSize::A4), print::Portrait));
    EXPECT_FALSE(ficheiro->fileWritten());

    pdf->WindowTitle(QStringLiteral("Resumo"));
    pdf->SetFont(QStringLiteral("Arial"), 100, 0);
    for (long page = 1; page <= 3; ++page) {
        pdf->Page(page);
        pdf->SetPen(0, 10, 0);
        pdf->SetBrush(0, print::White);
        pdf->rectangle(1400, 900, 19600, 2600);
        pdf->SetFont(QStringLiteral("Arial"), 120, print::StyleBold);
        pdf->TextAlign(print::AlignLeft);
        pdf->TextOut(1500, 1000, QStringLiteral("Página %1 (resumo)").arg(page));
        pdf->SetFont(QStringLiteral("Arial"), 100, 0);
        pdf->MoveTo(1500, 1500);
        pdf->LineTo(19500, 1500);
        pdf->BackColor(page == 2 ? surfaceCinza : print::White);
        pdf->TextOut(1500, 1700, QStringLiteral("Fundações e betão"));
        pdf->TextAlign(print::AlignRight);
        pdf->TextOut(19500, 1700, QStringLiteral("1.234,50 €"));
        pdf->BackColor(print::White);
        pdf->TextAlign(print::AlignLeft);
        pdf->TextOut(1500, 2200, QStringLiteral("C:\\Obras\\ (1)"));
        pdf->Ellipse(1500, 3000, 3500, 4000);
    }
    EXPECT_EQ(pdf->Page(), 3);
    pdf->DoPrintPreview();
    EXPECT_EQ(pdf->lastError(), QString());
    EXPECT_TRUE(ficheiro->fileWritten());

    EXPECT_EQ(abertos, QStringList{path});
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_EQ(pdfcheck::info(path).value(QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(pdfcheck::info(path).value(QStringLiteral("Title")), QStringLiteral("Resumo"));
    const QString layout = QString::fromUtf8(
        pdfcheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("2"),
                                                    QStringLiteral("-l"), QStringLiteral("2"), path, QStringLiteral("-")}).out);
    QStringList lines;
    for (const QString &line : layout.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Página 2 (resumo)"), QStringLiteral("Fundações e betão 1.234,50 €"),
                                  QStringLiteral("C:\\Obras\\ (1)")}));

    // The right-aligned amount ends at 19.5 cm.
    EXPECT_NEAR(surfaceRightEdges(path).value(QStringLiteral("€")), 19.5 / 2.54 * 72, 0.5);
    const QByteArray fonts = pdfcheck::run(QStringLiteral("pdffonts"), {path}).out;
    EXPECT_TRUE(fonts.contains("\nArial "));
    EXPECT_TRUE(fonts.contains("\nArial,Bold "));
    const pdfcheck::ToolRun render = pdfcheck::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), path, dir.path(QStringLiteral("p"))});
    EXPECT_EQ(render.exitCode, 0);
    EXPECT_EQ(render.err, QByteArray());
    // The texts' own grey behind the two texts of the shaded page only (set, set again after the
    // first text's own colour, which the second's band then finds in force, and again after the
    // second's), white bands elsewhere.
    EXPECT_EQ(content(path).count("\r0.878 g"), 3);
}

// A grey band went out as three equal components: every grey is one, of the very value the
// three had; a band of another colour keeps its three.
TEST_F(PdfSurfaceTest, GreyBandsAreOneComponentOfTheSameValue)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("cinzas.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    pdf->SetFont(QStringLiteral("Arial"), 80, 0);
    pdf->Page(1);
    for (long v = 0; v < 255; ++v) {
        pdf->BackColor(v * 0x010101);
        pdf->TextOut(1000 + (v % 5) * 3000, 1000 + (v / 5) * 500, QStringLiteral("x"));
    }
    pdf->BackColor(0xE0E0E1);
    pdf->TextOut(1000, 27000, QStringLiteral("y"));
    pdf->DoPrintPreview();
    ASSERT_EQ(pdf->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QByteArray c = content(path);
    clsPDFCreator probe;
    for (long v = 0; v < 255; ++v) {
        const QByteArray grey = probe.NumberToText(float(v / 255.0));
        EXPECT_TRUE(c.contains(QByteArray("\r" + grey + " g\r"))) << v;
        if (v > 0) { // black is also the texts' own colour, which stays three
            EXPECT_FALSE(c.contains(QByteArray("\r" + grey + ' ' + grey + ' ' + grey + " rg\r"))) << v;
        }
    }
    const QByteArray e0 = probe.NumberToText(float(0xE0 / 255.0));
    EXPECT_TRUE(c.contains(QByteArray("\r" + probe.NumberToText(float(0xE1 / 255.0)) + ' ' + e0 + ' ' + e0 + " rg\r")));
}

namespace {

// Twenty pages of 48 rows in the listing's font, each row on its band (grey on every other row)
// drawn by linha(y, page, row) and ruled under.
template <class Linha>
void surfaceListagem(pdf::PdfSurface &pdf, Linha linha)
{
    pdf.SetFont(QStringLiteral("Arial"), 80, 0);
    for (long page = 1; page <= 20; ++page) {
        pdf.Page(page);
        for (int row = 0; row < 48; ++row) {
            const double y = 1500 + row * 460;
            pdf.BackColor(row % 2 ? surfaceCinza : print::White);
            linha(y, page, row);
            pdf.MoveTo(1200, y + 440);
            pdf.LineTo(19800, y + 440);
        }
    }
    pdf.DoPrintPreview();
}

} // namespace

// The compressed pages of a listing as a report draws it (each text on its band, amounts
// right-aligned): looking ahead only over short matches left much of what its lines repeat
// unmatched.
TEST_F(PdfSurfaceTest, AListingsPagesTakeTheRunsTheirLinesRepeat)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("listagem.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    surfaceListagem(*pdf, [&pdf](double y, long page, int row) {
        pdf->TextAlign(print::AlignLeft);
        pdf->TextOut(1200, y, QStringLiteral("%1.%2").arg(page).arg(row + 1));
        pdf->TextOut(2500, y, QStringLiteral("Betão armado C25/30 em lajes, incluindo cofragem"));
        pdf->TextAlign(print::AlignRight);
        pdf->TextOut(17000, y, QStringLiteral("m3"));
        pdf->TextOut(19800, y, QString::number(row * 37 % 900) + QStringLiteral(",25 €"));
    });
    ASSERT_EQ(pdf->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(path));
    // 64.8 kB before, 64.1 kB now, give or take the few bytes of the random resource prefix.
    EXPECT_LE(QFileInfo(path).size(), 64400);
    EXPECT_TRUE(pdfcheck::text(path).contains(QStringLiteral("20.48")));
}

// A listing's pages went out uncompressed, several times the size of other writers' files.
TEST_F(PdfSurfaceTest, PageContentsAreCompressed)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("listagem.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    surfaceListagem(*pdf, [&pdf](double y, long page, int row) {
        pdf->TextOut(1200, y, QStringLiteral("%1.%2 Betão armado C25/30 em lajes").arg(page).arg(row + 1));
    });
    ASSERT_EQ(pdf->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QByteArray file = pdfBytes(path);
    EXPECT_EQ(file.count("/FlateDecode"), 20);
    EXPECT_LT(file.size() * 4, content(path).size());
    EXPECT_TRUE(pdfcheck::text(path).contains(QStringLiteral("20.48 Betão armado C25/30 em lajes")));
}

// "Criar PDF" turned what the Western code page lacks into "?" though the preview shows it: such
// a text is set in the face's own TrueType twin, embedded with its Unicode map.
TEST_F(PdfSurfaceTest, TextsBeyondTheWesternCodePageComeBackExactly)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("armaduras.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    pdf->Page(1);
    pdf->SetFont(QStringLiteral("Arial"), 100, 0);
    pdf->TextOut(1500, 1000, QStringLiteral("Varão φ12 em pilares"));
    pdf->SetFont(QStringLiteral("Arial"), 100, print::StyleBold);
    pdf->TextOut(1500, 2000, QStringLiteral("Betão ≥ C25/30"));
    pdf->SetFont(QStringLiteral("Arial"), 100, 0);
    pdf->TextAlign(print::AlignRight);
    pdf->BackColor(surfaceCinza);
    pdf->TextOut(19500, 3000, QStringLiteral("≤ 3,50 m"));
    pdf->BackColor(print::White);
    pdf->TextAlign(print::AlignLeft);
    pdf->TextOut(1500, 4000, QStringLiteral("Fundações e betão 1.234,50 €"));
    pdf->DoPrintPreview();
    ASSERT_EQ(pdf->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(path));

    const QString text = pdfcheck::text(path);
    for (const char *esperado : {"Varão φ12 em pilares", "Betão ≥ C25/30", "≤ 3,50 m", "Fundações e betão 1.234,50 €"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(esperado))) << esperado << '\n' << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('?')));
    // The right-aligned text still ends at 19.5 cm.
    EXPECT_NEAR(surfaceRightEdges(path).value(QStringLiteral("m")), 19.5 / 2.54 * 72, 0.5);
    // Western texts keep the standard face; the others take an embedded subset of its twin.
    const QByteArray fonts = pdfcheck::run(QStringLiteral("pdffonts"), {path}).out;
    EXPECT_TRUE(fonts.contains("\nArial ")) << fonts.constData();
    EXPECT_EQ(fonts.count("CID TrueType"), 2) << fonts.constData();
}

TEST_F(PdfSurfaceTest, ANarrowFaceMeasuresAndPrintsAsThePreviewMeasuresIt)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("estreita.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    pdf->Page(1);
    print::PreviewSurface preview;
    preview.DocBegin();
    preview.Page(1);
    const char *const textos[] = {" X", "Compras em atraso", "BETONAGEM DA LAJE 0123456789"};
    for (const long estilo : {0L, long(print::StyleBold)}) {
        pdf->SetFont(QStringLiteral("Arial Narrow"), 100, estilo);
        preview.SetFont(QStringLiteral("Arial Narrow"), 100, estilo);
        for (const char *texto : textos) {
            long wp = 0, hp = 0, wv = 0, hv = 0;
            pdf->GetTextExtent(QString::fromLatin1(texto), wp, hp);
            preview.GetTextExtent(QString::fromLatin1(texto), wv, hv);
            EXPECT_NEAR(double(wp), double(wv), 0.01 * double(wv) + 2) << texto << " style " << estilo;
        }
    }
    long w = 0, h = 0;
    pdf->GetTextExtent(QStringLiteral("Compras em atraso"), w, h);
    pdf->TextOut(1500, 1000, QStringLiteral("Compras em atraso"));
    pdf->DoPrintPreview();
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_TRUE(pdfcheck::text(path).contains(QStringLiteral("Compras em atraso")));
    // The word ends where its measure says.
    EXPECT_NEAR(surfaceRightEdges(path).value(QStringLiteral("atraso")), (1500 + w) / 1000.0 / 2.54 * 72, 1.0);
}

// A text fitted to its room is narrowed as far as it still reads and no further: one that would
// take less than that share of its width is cut, as much of its start as the room holds at that
// share, ended by "…", and stays inside the room.
TEST_F(PdfSurfaceTest, AFittedTextIsNarrowedNoFurtherThanItReadsAndCutWithAnEllipsisBeyond)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("ajustados.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    pdf->Page(1);
    pdf->SetFont(QStringLiteral("Arial"), 90, 0);
    const QString texto = QStringLiteral("Impermeabilização");
    const double w = double(pdf->TextWidth(texto));
    pdf->TextOutFitted(2000, 2000, texto, 0.8 * w);
    pdf->TextOutFitted(2000, 3000, texto, 0.3 * w);
    pdf->DoPrintPreview();
    ASSERT_TRUE(pdfcheck::isValid(path));
    QList<pdfcheck::Word> palavras = pdfcheck::words(path);
    ASSERT_EQ(palavras.size(), 2);
    std::sort(palavras.begin(), palavras.end(), [](const pdfcheck::Word &a, const pdfcheck::Word &b) { return a.yMin < b.yMin; });
    EXPECT_EQ(palavras[0].text, texto);
    EXPECT_TRUE(palavras[1].text.startsWith(QStringLiteral("Imp")) && palavras[1].text.endsWith(QChar(0x2026)))
        << palavras[1].text.toStdString();
    EXPECT_LE(palavras[1].xMax, (2000 + 0.3 * w) / 1000 / 2.54 * 72 + 0.5);
    const QList<double> estreitos = pdfcheck::narrowings(path);
    ASSERT_EQ(estreitos.size(), 2);
    EXPECT_NEAR(estreitos[0], 80, 0.5);
    for (const double e : estreitos)
        EXPECT_GE(e, 100 * print::NarrowestFit - 0.01);
}

// Arial 8 points measured 317 units tall in the file and 289 on the preview: what a report laid
// out by the measure drifted from where the writer set its texts. A line measures the same on
// both, and a text stands on it: its box between the line's top and foot as the reader finds it.
TEST_F(PdfSurfaceTest, ALineMeasuresAsOnThePreviewAndItsTextStandsInsideIt)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("linhas.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    pdf->Page(1);
    print::PreviewSurface preview;
    preview.DocBegin();
    preview.Page(1);
    struct Caso
    {
        const char *face;
        double size;
        long style;
        const char *texto;
    };
    const Caso casos[] = {{"Arial", 80, 0, "Abc"},           {"Arial", 90, print::StyleBold, "Tarefa"},
                          {"Arial", 140, 0, "PLANO"},        {"Times New Roman", 100, print::StyleItalic, "Quantidades"},
                          {"Arial Narrow", 90, 0, "Grua"},   {"Courier New", 100, 0, "Total"}};
    double y = 2000;
    QList<std::pair<QString, std::pair<double, double>>> linhas;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.face);
        pdf->SetFont(QLatin1String(c.face), c.size, c.style);
        preview.SetFont(QLatin1String(c.face), c.size, c.style);
        long wp = 0, hp = 0, wv = 0, hv = 0;
        pdf->GetTextExtent(QLatin1String(c.texto), wp, hp);
        preview.GetTextExtent(QLatin1String(c.texto), wv, hv);
        EXPECT_EQ(hp, hv) << c.size;
        pdf->TextOut(3000, y, QLatin1String(c.texto));
        linhas.push_back({QLatin1String(c.texto), {y, y + double(hp)}});
        y += 2 * double(hp);
    }
    pdf->DoPrintPreview();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QList<pdfcheck::Word> palavras = pdfcheck::words(path);
    const double pt = 72 / 2.54 / 920;
    for (const auto &[texto, linha] : linhas) {
        SCOPED_TRACE(texto.toStdString());
        const auto w = std::find_if(palavras.begin(), palavras.end(), [&](const pdfcheck::Word &p) { return p.text == texto; });
        ASSERT_NE(w, palavras.end());
        EXPECT_GE(w->yMin, linha.first * pt - 0.5);
        EXPECT_LE(w->yMax, linha.second * pt + 0.5);
    }
}

TEST_F(PdfSurfaceTest, SurfaceValuesAsTheReportsUseThem)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("casos.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A3), true));
    EXPECT_NEAR(pdf->PageWidth(), 42000, 5);
    pdf->PageOrientation(print::Portrait);
    EXPECT_NEAR(pdf->PageWidth(), 29700, 5);
    EXPECT_NEAR(pdf->PageHeight(), 42.0 * 920, 5);
    pdf->PageOrientation(7);
    EXPECT_NEAR(pdf->PageWidth(), 29700, 5);

    pdf->Page(1);
    pdf->SetFont(QStringLiteral("Arial"), 100, 0);
    long w = -1, h = -1, w2 = -1, h2 = -1;
    pdf->GetTextExtent(QString(), w, h);
    pdf->GetTextExtent(QStringLiteral("Abc"), w2, h2);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, h2);
    EXPECT_GT(h, 0);

    // 6 is no alignment of this surface: the right alignment stays.
    pdf->TextAlign(print::AlignRight);
    pdf->TextAlign(6);
    pdf->BackColor(0);
    pdf->TextOut(10000, 5000, QStringLiteral("Total"));
    pdf->GetTextExtent(QStringLiteral("Total"), w, h);
    pdf->SetFont(QStringLiteral("Arial"), 100, print::StyleBold + print::StyleItalic);
    pdf->TextOut(10000, 8000, QStringLiteral("Itálico"));
    pdf->SetPen(0, 40, 0);
    pdf->rectangle(1000, 1000, 2000, 2000);
    // A second line without a move starts where the first ended, with a move of its own.
    pdf->MoveTo(1000, 9200);
    pdf->LineTo(2000, 9200);
    pdf->LineTo(2000, 18400);
    pdf->Page(5);
    EXPECT_EQ(pdf->Page(), 2);
    pdf->Page(5);
    EXPECT_EQ(pdf->Page(), 3);
    pdf->DoPrintPreview();
    ASSERT_EQ(pdf->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(path));

    const QMap<QString, QString> info = pdfcheck::info(path);
    EXPECT_TRUE(info.value(QStringLiteral("Page size")).contains(QStringLiteral("(A3)")));
    EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("841.89 x 1190.55")));
    EXPECT_NEAR(surfaceRightEdges(path).value(QStringLiteral("Total")), 10 / 2.54 * 72, 0.5);
    EXPECT_TRUE(pdfcheck::run(QStringLiteral("pdffonts"), {path}).out.contains("\nArial,BoldItalic "));

    const QByteArray c = content(path);
    EXPECT_TRUE(c.contains("\r1.134 w\r"));
    EXPECT_EQ(c.count("\r0.88 g"), 0); // a back colour of 0 is white
    // The band behind the right-aligned text: from 50 units short of x back to x minus the width,
    // its foot 50 below the baseline, which lies the font's ascent as the preview measures it below y.
    clsPDFCreator probe;
    probe.SetScale(3);
    const double ascent = print::lineMeasure(print::surfaceFont(print::defaultSurfaceFont(), QStringLiteral("Arial"), 100, 0)).ascent;
    const QByteArray band = probe.ScaleToText(9.95f) + ' ' + probe.ScaleToText(float((5000 + ascent + 50) / 920.0)) + ' '
                            + probe.ScaleToText(float((-w + 50) / 1000.0));
    EXPECT_TRUE(c.contains(QByteArray("\r" + band + ' '))) << band.constData();
    const QByteArray lines = "\r0 w\r28.346 283.465 m\r56.693 283.465 l\rS\r0 w\r56.693 283.465 m\r56.693 566.929 l\rS";
    EXPECT_TRUE(c.contains(lines));
}

TEST_F(PdfSurfaceTest, FailuresAreToldAndLeaveTheEarlierFileAndOpenNothing)
{
    const QString path = dir.path(QStringLiteral("Obra.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("anterior");
    }

    // A report that stops: the dispatcher drops the document.
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    pdf->Page(1);
    pdf->TextOut(1000, 1000, QStringLiteral("meio"));
    pdf->AbortFile();
    EXPECT_EQ(pdfBytes(path), QByteArray("anterior"));

    // A report that calls what a PDF cannot do.
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    pdf->Page(1);
    pdf->DoPrintDirect();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("DoPrintDirect"));
    pdf->DoPrintPreview();
    EXPECT_TRUE(pdf->lastError().contains(QStringLiteral("DoPrintDirect")));
    EXPECT_EQ(pdfBytes(path), QByteArray("anterior"));

    // A folder that cannot take the file.
    const QString nowhere = dir.path(QStringLiteral("nao-existe/Obra.pdf"));
    EXPECT_FALSE(pdf->BeginFile(nowhere, QPageSize(QPageSize::A4), false));
    EXPECT_FALSE(pdf->lastError().isEmpty());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5610).section(QLatin1Char(' '), 0, 3));
    pdf->DoPrintPreview();
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(PdfSurfaceTest, ALogoNoDecoderReadsIsRefusedOncePerSurface)
{
    CaminhoLogotipo = dir.path(QStringLiteral("logo.pcx"));
    QFile(CaminhoLogotipo).open(QIODevice::WriteOnly);
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("'pcx '"));
    for (const char *name : {"um.pdf", "dois.pdf"}) {
        ASSERT_TRUE(pdf->BeginFile(dir.path(QLatin1String(name)), QPageSize(QPageSize::A4), false));
        pdf->Page(1);
        pdf->PlaceImage(1, 1000, 1000, 3000, 2000, 11);
        pdf->DoPrintPreview();
        EXPECT_EQ(pdf->lastError(), QString());
        EXPECT_FALSE(content(dir.path(QLatin1String(name))).contains(" Do "));
    }
    EXPECT_EQ(abertos.size(), 2);
}

TEST_F(PdfSurfaceTest, LogosOfEveryReadEndingArePlacedInTheirBoxes)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(dir.path(QStringLiteral("LOGO.PNG")), "png"));
    ASSERT_TRUE(picture.save(dir.path(QStringLiteral("logo.jpeg")), "jpeg"));
    ASSERT_TRUE(picture.save(dir.path(QStringLiteral("logo.Bmp")), "bmp"));
    // A metafile holding one polyline of two points.
    QFile wmf(dir.path(QStringLiteral("marca.WMF")));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write(QByteArray(18, '\0') + QByteArray("\x08\0\0\0\x25\x03\x02\0\x01\0\x02\0\x03\0\x04\0", 16)
              + QByteArray("\x03\0\0\0\0\0", 6));
    wmf.close();
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    for (const char *name : {"um.pdf", "dois.pdf"}) {
        CaminhoLogotipo = dir.path(QStringLiteral("LOGO.PNG"));
        ASSERT_TRUE(pdf->BeginFile(dir.path(QLatin1String(name)), QPageSize(QPageSize::A4), false));
        pdf->Page(1);
        pdf->PlaceImage(7, 1000, 920, 3000, 1840, 11);
        // An image loaded by name is placed by its id; a file that is not there gets none.
        long id = 0;
        pdf->LoadImage(dir.path(QStringLiteral("falta.png")), id);
        EXPECT_EQ(id, 0);
        pdf->LoadImage(dir.path(QStringLiteral("logo.jpeg")), id);
        EXPECT_GT(id, 0);
        pdf->PlaceImage(id, 5000, 920, 7000, 1840, 11);
        for (const char *other : {"logo.Bmp", "marca.WMF"}) {
            pdf->LoadImage(dir.path(QLatin1String(other)), id);
            pdf->PlaceImage(id, 1000, 3000, 3000, 4000, 11);
        }
        pdf->DoPrintPreview();
        EXPECT_EQ(pdf->lastError(), QString());
        EXPECT_TRUE(pdfcheck::isValid(dir.path(QLatin1String(name))));
        EXPECT_EQ(content(dir.path(QLatin1String(name))).count(" Do Q"), 3);
        EXPECT_TRUE(content(dir.path(QLatin1String(name))).contains("\r3 4 m\r1 2 l\rS\r"));
    }
}

namespace {

TEST_F(PdfSurfaceTest, ColouredTextsFilledBoxesAndPictureSizesAreDrawn)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(dir.path(QStringLiteral("logo.png")), "png"));
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("cores.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    pdf->Page(1);
    pdf->SetFont(QStringLiteral("Arial"), 100, 0);
    pdf->SetBrush(0, 255);
    pdf->FillSolidRect(1000, 920, 3000, 1840, 50 + 150 * 256 + 25 * 65536);
    pdf->rectangle(1000, 3000, 2000, 4000);
    pdf->ForeColor(255);
    pdf->TextOut(1000, 5000, QStringLiteral("Vermelho"));
    long id = 0, depth = -1, w = -1, h = -1;
    pdf->GetImageDetails(99, depth, w, h);
    EXPECT_EQ(w, -1) << "an unknown picture leaves the figures as they were";
    pdf->LoadImage(dir.path(QStringLiteral("logo.png")), id);
    pdf->GetImageDetails(id, depth, w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(depth, 32);
    pdf->DoPrintPreview();
    ASSERT_EQ(pdf->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_TRUE(pdfcheck::text(path).contains(QStringLiteral("Vermelho")));
    const QByteArray c = content(path);
    // The box is filled and not stroked; the brush's red comes back for the rectangle after it.
    const qsizetype verde = c.indexOf("0.196 0.588 0.098 rg");
    ASSERT_GE(verde, 0) << c.left(2000).constData();
    EXPECT_TRUE(c.mid(verde).contains(" re\rf*\r"));
    EXPECT_TRUE(c.mid(verde + 10).contains("1 0 0 rg"));
}

// The production report draws its closing means back on its first page and marks its figures
// with blanks on green or red: the file had a third page for the means and no mark, where the
// preview has two pages and the marks.
TEST_F(PdfSurfaceTest, APageGoneBackToAndBlanksOnAColourAreDrawnAsOnThePreview)
{
    std::unique_ptr<pdf::PdfSurface> pdf = target();
    const QString path = dir.path(QStringLiteral("producao.pdf"));
    ASSERT_TRUE(pdf->BeginFile(path, QPageSize(QPageSize::A4), false));
    pdf->SetFont(QStringLiteral("Arial"), 100, 0);
    pdf->Page(1);
    pdf->TextOut(1000, 1000, QStringLiteral("Objetivos"));
    pdf->Page(pdf->Page() + 1);
    pdf->ForeColor(255);
    pdf->TextOut(1000, 1000, QStringLiteral("Obra"));
    pdf->Page(1);
    EXPECT_EQ(pdf->Page(), 1);
    pdf->TextOut(1000, 3000, QStringLiteral("Produção"));
    pdf->BackColor(256 * 255);
    pdf->TextOut(4000, 3000, QStringLiteral("     "));
    pdf->BackColor(print::White);
    pdf->Page(2);
    pdf->TextOut(1000, 3000, QStringLiteral("Fim"));
    pdf->DoPrintPreview();
    ASSERT_EQ(pdf->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_EQ(pdfcheck::info(path).value(QStringLiteral("Pages")), QStringLiteral("2"));
    QStringList pagina1, pagina2;
    for (const pdfcheck::Word &w : pdfcheck::words(path))
        (w.page == 1 ? pagina1 : pagina2) << w.text;
    EXPECT_EQ(pagina1, (QStringList{QStringLiteral("Objetivos"), QStringLiteral("Produção")}));
    EXPECT_EQ(pagina2, (QStringList{QStringLiteral("Obra"), QStringLiteral("Fim")}));
    // The green mark, and the text colour of the page gone back to kept.
    const QByteArray c = content(path);
    EXPECT_TRUE(c.contains("0 1 0 rg")) << c.left(3000).constData();
}

} // namespace

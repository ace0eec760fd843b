/*
 * Tests how WMF and EPS drawings turn into path operators on the page. The helpers assemble
 * metafiles record by record, vectorDesenha saves the bytes under a chosen name and draws them,
 * and the tests compare the page lines and the error that result. The expected lines are written
 * as one text split at '|'. Further tests damage the input, bound the time and memory spent on
 * large files, and render a finished page to look at its pixels.
 */
#include "pdf/PdfTeste.h"

#include "common/Linguagens2.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds one record: its size in 16-bit words, the function number and the parameters, low byte
// first. The size counts itself (two words) and the function (one), hence the 3: {500, 1000} gives
// size 5 and the bytes F4 01 E8 03 at the end. Just the low 16 bits of the size are filled in, so
// a record must stay below 65536 words.
QByteArray wmfRegisto(int function, const QList<int> &words)
{
    QByteArray r;
    const int size = 3 + int(words.size());
    r += char(size & 0xFF) + QByteArray(1, char(size >> 8)) + QByteArray(2, '\0');
    r += char(function & 0xFF) + QByteArray(1, char(function >> 8));
    // The masks keep negative values in two's complement: -100 becomes 9C FF.
    for (int w : words)
        r += char(w & 0xFF) + QByteArray(1, char((w >> 8) & 0xFF));
    return r;
}

// objectos: the object count its header declares (0, as some writers leave it).
QByteArray wmfFicheiro(const QList<QByteArray> &records, bool placeable = true, int objectos = 0)
{
    // The optional placeable header is 22 bytes, four of them its key. The plain header after it
    // has 18 bytes, zero but for the object count at offset 10, so the tests depend on no other
    // header field being filled.
    QByteArray b = placeable ? QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(18, '\0') : QByteArray();
    QByteArray cabecalho(18, '\0');
    cabecalho[10] = char(objectos & 0xFF);
    cabecalho[11] = char(objectos >> 8);
    b += cabecalho;
    for (const QByteArray &r : records)
        b += r;
    // A record with function 0 and no parameters ends the metafile.
    return b + wmfRegisto(0, {});
}

// Window records hold the vertical value before the horizontal one, so the extent below is 1000
// wide and 500 high.
const QByteArray wmfOrigem = wmfRegisto(0x020B, {0, 0});
const QByteArray wmfExtensao = wmfRegisto(0x020C, {500, 1000});
const QByteArray wmfCaneta = wmfRegisto(0x02FA, {0, 10, 0, 0, 0});            // solid, width 10, black
// Style 5 is the null pen, as style 1 is the null brush below.
const QByteArray wmfCanetaNula = wmfRegisto(0x02FA, {5, 10, 0, 0, 0});
const QByteArray wmfPincel = wmfRegisto(0x02FC, {0, 0x00FF, 0, 0});            // solid red
const QByteArray wmfPincelNulo = wmfRegisto(0x02FC, {1, 0, 0, 0});
// The point count comes first, then x and y of each point: 0 0, 1000 0 and 500 500.
const QByteArray wmfTriangulo = wmfRegisto(0x0324, {3, 0, 0, 1000, 0, 500, 500});

// The index is the slot that creation gave the object: counting starts at 0, and a deleted
// object's slot is taken again first.
QByteArray wmfSeleccao(int index)
{
    return wmfRegisto(0x012D, {index});
}

struct VectorResultado
{
    QList<QByteArray> linhas;
    int erro = 0;
    QString descricao;
};

// The ending of name picks the reader, so the same bytes can be tried under several. The file is
// closed before drawing so that its content has reached the disk. No document is begun, as the
// lines are read straight from the page buffer.
VectorResultado vectorDesenha(const QString &name, const QByteArray &bytes, float w, float h)
{
    TempDir dir;
    const QString path = dir.path(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    PdfProbe pdf;
    pdf.BeginPage();
    // Marks the end of the buffer before drawing, which keeps the page's own opening lines out of
    // the result.
    qsizetype read = pdf.pageBuffer().size();
    pdf.DrawImage(path, 10, 20, w, h);
    return {pdf.pageLinesSince(read), pdf.ErrNumber(), pdf.ErrDescription()};
}

QList<QByteArray> vectorLinhas(const char *text)
{
    return QByteArray(text).split('|');
}

} // namespace

TEST(PdfImagensWmf, RecordsBecomePathsWithTheirPenAndBrush)
{
    // The brush is selected before the pen, so its rg comes first, followed by the pen's dash,
    // colour and width. The path runs from the record's last point to its first.
    const QByteArray trianguloDepois = "1 0 0 rg|[ ] 0 d|0 0 0 RG|36 w|500 500 m|1000 0 l|0 0 l";
    // The last operator shows the painting: b fills and strokes, b* does so by the even-odd rule
    // that record 0x0106 sets with 1, f* leaves the stroke out for a null pen, and n paints
    // nothing when the brush is null too. The scale is the asked width over the window's, 100 /
    // 1000 = 0.1, and an origin of -100 is undone by a shift of 100. Once a polyline has come
    // before the window is complete, even one of no points, the cm lines are left out.
    const struct Caso
    {
        const char *nome;
        QList<QByteArray> registos;
        float w, h;
        QByteArray esperado;
    } casos[] = {
        {"the triangle", {wmfOrigem, wmfExtensao, wmfCaneta, wmfPincel, wmfSeleccao(1), wmfSeleccao(0), wmfTriangulo}, 100, 0,
         "q|0.1 0 0 0.1 10 20 cm|1 0 0 1 0 0 cm|" + trianguloDepois + "|b|Q"},
        {"even-odd fill", {wmfRegisto(0x0106, {1}), wmfOrigem, wmfExtensao, wmfCaneta, wmfPincel, wmfSeleccao(1), wmfSeleccao(0), wmfTriangulo}, 100, 0,
         "q|0.1 0 0 0.1 10 20 cm|1 0 0 1 0 0 cm|" + trianguloDepois + "|b*|Q"},
        {"a null pen", {wmfRegisto(0x0106, {1}), wmfOrigem, wmfExtensao, wmfCanetaNula, wmfPincel, wmfSeleccao(1), wmfSeleccao(0), wmfTriangulo}, 100, 0,
         "q|0.1 0 0 0.1 10 20 cm|1 0 0 1 0 0 cm|1 0 0 rg|500 500 m|1000 0 l|0 0 l|f*|Q"},
        {"a null pen and brush", {wmfOrigem, wmfExtensao, wmfCanetaNula, wmfPincelNulo, wmfSeleccao(1), wmfSeleccao(0), wmfTriangulo}, 100, 0,
         "q|0.1 0 0 0.1 10 20 cm|1 0 0 1 0 0 cm|0 0 0 rg|500 500 m|1000 0 l|0 0 l|n|Q"},
        {"a polyline", {wmfOrigem, wmfExtensao, wmfCanetaNula, wmfSeleccao(0), wmfRegisto(0x0325, {3, 0, 0, 1000, 0, 500, 500})}, 100, 0,
         "q|0.1 0 0 0.1 10 20 cm|1 0 0 1 0 0 cm|500 500 m|1000 0 l|0 0 l|S|Q"},
        {"a pen takes a deleted brush's slot", {wmfPincel, wmfRegisto(0x01F0, {0}), wmfCaneta, wmfSeleccao(0)}, 0, 0,
         "q|[ ] 0 d|0 0 0 RG|36 w|Q"},
        {"a font keeps its index between pens", {wmfCanetaNula, wmfRegisto(0x02FB, {1, 2, 3}), wmfCaneta, wmfSeleccao(2)}, 0, 0,
         "q|[ ] 0 d|0 0 0 RG|36 w|Q"},
        {"origin -100 -100, extent 200 x 200", {wmfRegisto(0x020B, {-100, -100}), wmfRegisto(0x020C, {200, 200}), wmfRegisto(0x0325, {0})}, 100, 0,
         "q|0.5 0 0 0.5 10 20 cm|1 0 0 1 100 100 cm|Q"},
        {"the natural size", {wmfOrigem, wmfRegisto(0x020C, {360, 720}), wmfRegisto(0x0325, {0})}, 0, 0,
         "q|0.278 0 0 0.278 10 20 cm|1 0 0 1 0 0 cm|Q"},
        {"drawing before the window", {wmfOrigem, wmfRegisto(0x0325, {0}), wmfExtensao, wmfTriangulo}, 100, 0,
         "q|500 500 m|1000 0 l|0 0 l|b|Q"},
        {"text, rectangles and lines draw nothing", {wmfRegisto(0x0521, {1, 0x4141, 0, 0}), wmfRegisto(0x041B, {0, 0, 9, 9}), wmfRegisto(0x0213, {5, 5})}, 0, 0,
         "q|Q"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const VectorResultado r = vectorDesenha(QStringLiteral("marca.WMF"), wmfFicheiro(c.registos), c.w, c.h);
        EXPECT_EQ(r.linhas, c.esperado.split('|'));
        EXPECT_EQ(r.erro, 0) << r.descricao.toStdString();
    }
}

TEST(PdfImagensWmf, DamagedRecordsAreReportedAndDrawNothing)
{
    // The claimed counts exceed the data: nine points where two are stored, or 3 + 3 points where
    // one is. Selecting slot 4, which was not filled, is reported as well, but the walk goes on
    // and the triangle is still drawn. These files have no placeable header, so the plain form is
    // read too.
    const struct Caso
    {
        const char *nome;
        QByteArray bytes;
        const char *esperado;
    } casos[] = {
        // The walk would never move on: it ends there.
        {"a record of two words", wmfFicheiro({QByteArray("\x02\0\0\0\x24\x03", 6), wmfTriangulo}, false), "q|Q"},
        {"more points than the record holds", wmfFicheiro({wmfRegisto(0x0324, {9, 0, 0, 1, 1})}, false), "q|Q"},
        {"a poly-polygon whose counts run past the record", wmfFicheiro({wmfRegisto(0x0538, {2, 3, 3, 0, 0})}, false), "q|Q"},
        {"selecting an object not created", wmfFicheiro({wmfSeleccao(4), wmfTriangulo}, false), "q|500 500 m|1000 0 l|0 0 l|b|Q"},
        {"a pen record cut short", wmfFicheiro({wmfRegisto(0x02FA, {0, 10}), wmfSeleccao(0)}, false), "q|Q"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const VectorResultado r = vectorDesenha(QStringLiteral("marca.wmf"), c.bytes, 100, 0);
        // Even after an error q is matched by Q, so the graphics state of the page stays balanced.
        EXPECT_EQ(r.linhas, vectorLinhas(c.esperado));
        EXPECT_EQ(r.erro, pdf::BadFileFormat);
        EXPECT_TRUE(r.descricao.endsWith(QStringLiteral("marca.wmf"))) << r.descricao.toStdString();
    }
    EXPECT_EQ(vectorDesenha(QStringLiteral("um.wmf"), "x", 100, 0).erro, pdf::FileNotFound);
}

// A logo that keeps making pens is drawn in time that grows with its records: its table holds what
// its header declares (or what an index can name), and a pen past it is made nowhere.
TEST(PdfImagensWmf, ATableOfManyObjectsIsDrawnInTimeThatGrowsWithTheFile)
{
    // The red pen lands in slot 1, after the null pen in slot 0. It is selected at the end, so a
    // later pen that overwrote it would show as black.
    const QByteArray canetaVermelha = wmfRegisto(0x02FA, {0, 10, 0, 0x00FF, 0});
    QList<QByteArray> muitas{wmfCanetaNula, canetaVermelha};
    // These records are 16 bytes long, about 3.2 MB together. An index is one word and can name
    // 65536 slots, so searching a full table again for each pen would take some thirteen thousand
    // million steps.
    for (int i = 0; i < 200000; ++i)
        muitas << wmfCaneta;
    muitas << wmfSeleccao(1) << wmfRegisto(0x0325, {3, 0, 0, 1000, 0, 500, 500});
    const QByteArray bytes = wmfFicheiro(muitas, false);
    EXPECT_EQ(runWithinBounds(qint64(300) << 20, 3, [&] {
                  const VectorResultado r = vectorDesenha(QStringLiteral("logo.wmf"), bytes, 0, 0);
                  return r.erro == 0 && r.linhas == vectorLinhas("q|[ ] 0 d|1 0 0 RG|36 w|500 500 m|1000 0 l|0 0 l|S|Q");
              }),
              BoundedRun::Done);

    // A header that declares two objects holds two: a third pen is made nowhere, and selecting
    // it is selecting an object never made.
    const VectorResultado r = vectorDesenha(QStringLiteral("dois.wmf"), wmfFicheiro({wmfCanetaNula, wmfPincel, wmfCaneta, wmfSeleccao(2)}, false, 2), 0, 0);
    EXPECT_EQ(r.erro, pdf::BadFileFormat);
    // A slot freed twice is free once: the two pens after it take it and then a new one.
    const VectorResultado livre = vectorDesenha(QStringLiteral("livre.wmf"),
                                                wmfFicheiro({wmfPincel, wmfRegisto(0x01F0, {0}), wmfRegisto(0x01F0, {0}), wmfCanetaNula, wmfCaneta, wmfSeleccao(1)}, false), 0, 0);
    EXPECT_EQ(livre.linhas, vectorLinhas("q|[ ] 0 d|0 0 0 RG|36 w|Q"));
    EXPECT_EQ(livre.erro, 0);
}

TEST(PdfImagensEps, OnlyNumericPathColourAndStyleLinesAreCopied)
{
    // The line ends mix CR LF, LF and a lone CR. The box is put off with (atend) and found in the
    // trailer, so the scale can only be known after looking there. The "1 1 m" before %%EndSetup
    // and the "7 7 m" after %%PageTrailer lie outside the drawing and must not appear.
    const QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: (atend)\r\n%%EndProlog\r\n"
                           "1 1 m\r\n%%EndSetup\n"
                           "10 20 m\n30 40 l\n50 60 l\nf\nS\n0 0 m\n1 1 l\nB\nf\n"
                           "1 0 0 Xa\n0.5 XR\n1 2 L\n% comment\n/x 1 def\n(text) show\n\n1 2 l \n"
                           "currentpoint m\n[3 1] 0 d\n[3 x] 0 d\n0.2 g\n5 5 re\n"
                           "%%PageTrailer\n7 7 m\nshowpage\n%%Trailer\n%%BoundingBox: 10 20 210 120\r";
    const VectorResultado r = vectorDesenha(QStringLiteral("logo.eps"), eps, 50, 0);
    EXPECT_EQ(r.erro, 0) << r.descricao.toStdString();
    // "1 2 L" after the painted path has no current point: it is left out.
    EXPECT_EQ(r.linhas, vectorLinhas("q|0.25 0 0 0.25 10 20 cm|1 0 0 -1 -10 120 cm|10 20 m|30 40 l|50 60 l|f*|0 0 m|"
                                     "1 1 l|B*|1 0 0 rg|0.5 G|[3 1] 0 d|0.2 g|Q"));

    // Without %%PageTrailer the showpage line ends it; with no end at all nothing is drawn.
    const QByteArray shown = "%%BoundingBox: 0 0 72 72\n%%EndProlog\n1 1 m\nshowpage\n2 2 l\n";
    EXPECT_EQ(vectorDesenha(QStringLiteral("logo.AI"), shown, 0, 0).linhas,
              vectorLinhas("q|0.278 0 0 0.278 10 20 cm|1 0 0 -1 0 72 cm|1 1 m|Q"));
    // A width of 10 over a box of 72 gives 0.139. The matrices are written before the missing end
    // is noticed, so they remain without any path.
    EXPECT_EQ(vectorDesenha(QStringLiteral("logo.eps"), "%%BoundingBox: 0 0 72 72\n1 1 m\n", 10, 10).linhas,
              vectorLinhas("q|0.139 0 0 0.139 10 20 cm|1 0 0 -1 0 72 cm|Q"));
}

TEST(PdfImagensEps, AFileWithoutABoxDrawsNothingAndSaysWhy)
{
    // One box is announced but never given; the other has no width, so no scale can be worked out
    // from it.
    for (const QByteArray &bytes : {QByteArray("%%BoundingBox: (atend)\n1 1 m\nshowpage\n"),
                                    QByteArray("%%BoundingBox: 0 0 0 72\n1 1 m\nshowpage\n")}) {
        SCOPED_TRACE(bytes.constData());
        const VectorResultado r = vectorDesenha(QStringLiteral("logo.eps"), bytes, 10, 10);
        EXPECT_EQ(r.erro, pdf::BadFileFormat);
        EXPECT_TRUE(r.descricao.startsWith(Linguagens2::Traduz(6059)));
        // The path line is still copied for the box without width, but not when no box was found.
        // A lone m paints nothing.
        EXPECT_EQ(r.linhas.count("1 1 m"), bytes.contains("0 0 0 72") ? 1 : 0);
    }
}

// A drawing of millions of lines near the picture bound is read in memory that grows with what it
// draws, not with a copy of each of its lines.
TEST(PdfImagensEps, ADrawingOfManyLinesIsReadWithoutACopyOfEachLine)
{
    QByteArray bytes = "%%BoundingBox: 0 0 100 100\n%%EndSetup\n10 10 m\n90 10 l\nS\n";
    // Room is reserved so that appending does not copy the growing text again and again. At three
    // bytes a line, 24 MiB make over eight million comment lines.
    bytes.reserve(24 << 20);
    while (bytes.size() < (24 << 20))
        bytes += "%\r\n";
    bytes += "showpage\n";
    // A byte array for each of those lines would pass the 120 MiB bound by itself. The first three
    // result lines, q and the two matrices, are skipped in the comparison.
    EXPECT_EQ(runWithinBounds(qint64(120) << 20, 10, [&] {
                  const VectorResultado r = vectorDesenha(QStringLiteral("planta.eps"), bytes, 10, 10);
                  return r.erro == 0 && r.linhas.mid(3) == vectorLinhas("10 10 m|90 10 l|S|Q");
              }),
              BoundedRun::Done);
}

TEST(PdfImagensVectoriais, DrawingsMakeASoundPage)
{
    TempDir dir;
    QFile wmf(dir.path(QStringLiteral("marca.WMF")));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write(wmfFicheiro({wmfOrigem, wmfExtensao, wmfCaneta, wmfPincel, wmfSeleccao(1), wmfSeleccao(0), wmfTriangulo}));
    wmf.close();
    QFile eps(dir.path(QStringLiteral("logo.eps")));
    ASSERT_TRUE(eps.open(QIODevice::WriteOnly));
    // Segments and a stroke after the fill: no current point, so no reader complaint either.
    eps.write("%%BoundingBox: 0 0 100 100\n%%EndSetup\n0 0 1 Xa\n10 10 m\n90 10 l\n50 90 l\nf\n20 20 L\n"
              "30 30 40 40 50 50 c\nS\nshowpage\n");
    eps.close();
    const QString path = dir.path(QStringLiteral("desenhos.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.DrawImage(dir.path(QStringLiteral("marca.WMF")), 0, 0, 100, 0);
    pdf.DrawImage(dir.path(QStringLiteral("logo.eps")), 0, 100, 100, 100);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const pdfcheck::ToolRun render = pdfcheck::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"), path, dir.path(QStringLiteral("p"))});
    EXPECT_TRUE(render.err.isEmpty()) << render.err.toStdString();
    const QImage page(dir.path(QStringLiteral("p.png")));
    // The 1000 x 500 window at width 100 is drawn 50 high, so at row 10 the triangle spans x from
    // 10 to 90.
    EXPECT_EQ(QColor(page.pixel(50, 10)).name(), QStringLiteral("#ff0000")); // inside the red triangle
    // The second picture covers rows 100 to 200, so row 180 is y = 20 in the drawing, where the
    // triangle spans x from 15 to 85.
    EXPECT_EQ(QColor(page.pixel(50, 180)).name(), QStringLiteral("#0000ff")); // inside the blue one, upright
}

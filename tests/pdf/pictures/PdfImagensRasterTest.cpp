/*
 * Tests raster pictures at three levels: the PDF objects written for them, the JPEG and PNG
 * loaders, and finished pages rendered again by outside tools. The loader tests fill an
 * ImageDecoding with bytes, call LoadJpeg or LoadPng, then read the ImageObject left in it or
 * expect a PdfError with a given number and message. The page tests encode a picture, save it,
 * draw it and end the document before any tool reads the file. Inputs come from Qt's encoders or
 * are built and damaged byte by byte, so the offsets rest on the JPEG and PNG layouts.
 */
#include "pdf/PdfImagensTeste.h"
#include "pdf/PdfTeste.h"

#include "common/Linguagens2.h"
#include "pdf/pictures/PdfImagens.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// An image object sink that keeps everything written as text, objects numbered from 10.
class RasterSinkMemoria : public pdf::ImageObjectSink
{
public:
    // Raises the counter before use, so numero holds the number last handed out. A picture with a
    // palette takes 10 and its palette 11, the reference that the expected dictionaries carry.
    int beginObject() override
    {
        texto += QByteArray::number(++numero) + " obj\n";
        return numero;
    }
    void writeLine(const QByteArray &line) override { texto += line + '\n'; }
    // Notes the filter and the byte count in place of the data, so samples "abcdef" show as 6. In
    // the expected texts no >> stands before this line: the writer hands over a dictionary that is
    // still open.
    void writeStream(QByteArray &data, const QByteArray &filter) override
    {
        texto += "stream[" + filter + "] " + QByteArray::number(data.size()) + '\n';
    }
    void endObject() override { texto += "endobj\n"; }
    void addResource(const QByteArray &entry) override { recursos += entry; }

    int numero = 9;
    QByteArray texto;
    QByteArray recursos;
};

// Quality 100 keeps JPEG losses small enough for the tolerance in rasterPerto. The write is
// checked with EXPECT because gtest's ASSERT macros cannot stand in a function that returns a
// value.
QByteArray rasterEmBytes(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// 32 x 32 pixels, the top half one colour and the bottom half another, so a picture drawn upside
// down shows.
QImage rasterMetades(QImage::Format format, QColor top, QColor bottom)
{
    // Painted as RGB32 and converted last, because setPixelColor does not work on paletted images;
    // the conversion to Indexed8 builds the colour table.
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixelColor(x, y, y < 16 ? top : bottom);
    return image.convertToFormat(format);
}

// A failed ASSERT leaves this function but not the test that called it, which then runs on without
// the picture file.
void rasterFicheiro(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Draws the file 100 x 100 points at the page's top-left corner and renders the page at 72 dpi;
// a null image when the PDF is not sound.
QImage rasterDesenhaERenderiza(const TempDir &dir, const QString &picture, PdfProbe &pdf)
{
    const QString path = dir.path(QStringLiteral("raster.pdf"));
    // The tools read the file and not the probe, so validation and rendering wait for EndDoc. The
    // probe belongs to the caller, who can still read its error state afterwards.
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.DrawImage(picture, 0, 0, 100, 100);
    pdf.EndDoc();
    if (!pdfcheck::isValid(path))
        return QImage();
    // With -singlefile pdftoppm writes pagina.png with no page number in the name, which is the
    // name loaded below. Anything on its error output fails the test, even when an image results.
    const pdfcheck::ToolRun render = pdfcheck::run(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), path, dir.path(QStringLiteral("pagina"))});
    EXPECT_TRUE(render.err.isEmpty()) << render.err.toStdString();
    return QImage(dir.path(QStringLiteral("pagina.png")));
}

::testing::AssertionResult rasterPerto(QColor got, QColor expected)
{
    // Two steps of slack per channel absorb JPEG rounding: for an expected red of 200, 198 to 202
    // pass and 203 fails.
    if (qAbs(got.red() - expected.red()) <= 2 && qAbs(got.green() - expected.green()) <= 2
        && qAbs(got.blue() - expected.blue()) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.name().toStdString() << " instead of " << expected.name().toStdString();
}

// A JPEG-like stream: start of image, an APP0 segment, optional fill bytes, a frame header of
// code with components, and padding past the scan's eleven last bytes.
QByteArray rasterJpegSintetico(uchar code, int components, const QByteArray &before = QByteArray(), int fill = 0)
{
    // Without before and fill the start marker and APP0 take ten bytes; the segment length 6
    // counts its own two bytes and the four of JFIF. The frame marker follows, then length 17,
    // precision 8, height 0x30, width 0x40 and the component count, which ends the first 20 bytes.
    // The 20 zeros bring the total to 40 and keep the frame header clear of the end.
    QByteArray b = before;
    b += QByteArray("\xFF\xD8\xFF\xE0\x00\x06JFIF", 10);
    b += QByteArray(fill, '\xFF');
    b += QByteArray("\xFF", 1) + char(code) + QByteArray("\x00\x11\x08\x00\x30\x00\x40", 7) + char(components);
    b += QByteArray(20, '\0');
    return b;
}

} // namespace

// In the PNG cases /DecodeParms lets a reader undo the row filters: Columns is the width, and
// Colors is 1 for grey or indexed samples and 3 for RGB. The filter name has to match exactly, as
// one trailing blank drops the entry.
TEST(PdfImagensObjecto, DictionariesAreWrittenByteForByte)
{
    // Each imagem lists kind, samples, palette, width, height, bits, colour space, filter and
    // mask. With kind 3 the bits set the palette: 4 bits give 15 as the highest index, and the 6
    // bytes supplied grow to 16 x 3 = 48. With kind 5 the palette's own size counts: 51 / 3 - 1 =
    // 16, and 51 bytes are written.
    struct Caso
    {
        const char *nome;
        pdf::ImageObject imagem;
        const char *esperado;
    } casos[] = {
        {"GIF of 4 bits: indexed on RGB, its palette the next object",
         {3, "abcdef", QByteArray(6, 'p'), 3, 4, 4, {}, {}, {}},
         "10 obj\n<< /Type /XObject /Subtype /Image /Name /I /Width 3 /Height 4\n"
         "/BitsPerComponent 4 /ColorSpace [/Indexed /DeviceRGB 15 11 0 R]\nstream[] 6\nendobj\n"
         "11 obj\n<<\nstream[] 48\nendobj\n"},
        {"TGA of 32 bits with a mask: always 8 bits a component, no palette",
         {1, "abcdef", QByteArray(6, 'p'), 2, 1, 32, {}, {}, "0 0 "},
         "10 obj\n<< /Type /XObject /Subtype /Image /Name /I /Width 2 /Height 1\n/Mask [0 0 ]\n"
         "/BitsPerComponent 8 /ColorSpace /DeviceRGB\nstream[] 6\nendobj\n"},
        {"CMYK JPEG under DCTDecode",
         {0, "abcdef", {}, 64, 48, 32, "DeviceCMYK", "/DCTDecode ", {}},
         "10 obj\n<< /Type /XObject /Subtype /Image /Name /I /Width 64 /Height 48\n"
         "/BitsPerComponent 8 /ColorSpace /DeviceCMYK\nstream[/DCTDecode ] 6\nendobj\n"},
        {"PNG palette of 17 entries: highest index 16, one colour in the predictor",
         {5, "abcdef", QByteArray(51, 'p'), 5, 2, 8, "Indexed", "/FlateDecode", "2 2"},
         "10 obj\n<< /Type /XObject /Subtype /Image /Name /I /Width 5 /Height 2\n/Mask [2 2]\n"
         "/BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 16 11 0 R]\n"
         "/DecodeParms <</Predictor 15 /Colors 1 /BitsPerComponent 8 /Columns 5>>\nstream[/FlateDecode] 6\nendobj\n"
         "11 obj\n<<\nstream[] 51\nendobj\n"},
        {"grey PNG",
         {6, "abcdef", {}, 7, 2, 4, "DeviceGray", "/FlateDecode", {}},
         "10 obj\n<< /Type /XObject /Subtype /Image /Name /I /Width 7 /Height 2\n"
         "/BitsPerComponent 4 /ColorSpace /DeviceGray\n"
         "/DecodeParms <</Predictor 15 /Colors 1 /BitsPerComponent 4 /Columns 7>>\nstream[/FlateDecode] 6\nendobj\n"},
        {"RGB PNG: three colours",
         {6, "abcdef", {}, 7, 2, 8, "DeviceRGB", "/FlateDecode", {}},
         "10 obj\n<< /Type /XObject /Subtype /Image /Name /I /Width 7 /Height 2\n"
         "/BitsPerComponent 8 /ColorSpace /DeviceRGB\n"
         "/DecodeParms <</Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns 7>>\nstream[/FlateDecode] 6\nendobj\n"},
        {"a Flate filter with a trailing blank is not the predictor case",
         {6, "abcdef", {}, 7, 2, 24, "DeviceRGB", "/FlateDecode ", {}},
         "10 obj\n<< /Type /XObject /Subtype /Image /Name /I /Width 7 /Height 2\n"
         "/BitsPerComponent 8 /ColorSpace /DeviceRGB\nstream[/FlateDecode ] 6\nendobj\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new sink restarts the numbering at 10. The number returned must be the picture's and
        // not that of the palette written after it, since the resource entry refers to it. The
        // blank that ends the entry keeps it apart from a following one.
        RasterSinkMemoria sink;
        EXPECT_EQ(pdf::writeImageObject(sink, c.imagem, "/I"), 10);
        EXPECT_EQ(sink.texto, QByteArray(c.esperado));
        EXPECT_EQ(sink.recursos, QByteArray("/I 10 0 R "));
    }
}

TEST(PdfImagensJpeg, FindsTheFrameHeaderOrRefusesWithOneReason)
{
    // C0, C1 and C2 pass as frame headers; C4 marks Huffman tables in JPEG and must not. One
    // component means grey, three RGB and four CMYK; two get message 6051, while a header that is
    // not found gets 6050. With left(20) the header is whole but lies in the last eleven bytes.
    // The length 0xFFF0 points 65520 bytes ahead in a stream of 46.
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
        int texto;           // 0: decoded
        const char *espaco;
    } casos[] = {
        {"baseline RGB", rasterJpegSintetico(0xC0, 3), 0, "DeviceRGB"},
        {"progressive grey", rasterJpegSintetico(0xC2, 1), 0, "DeviceGray"},
        {"CMYK after bytes before the start and fill bytes", rasterJpegSintetico(0xC1, 4, "junk", 5), 0, "DeviceCMYK"},
        {"two components", rasterJpegSintetico(0xC0, 2), 6051, ""},
        {"C4 is no frame header", rasterJpegSintetico(0xC4, 3), 6050, ""},
        {"no start of image", rasterJpegSintetico(0xC0, 3).mid(1), 6050, ""},
        {"frame header in the last eleven bytes", rasterJpegSintetico(0xC0, 3).left(20), 6050, ""},
        {"twelve bytes", QByteArray("\xFF\xD8\xFF\xC0\0\0\0\0\0\0\0\0", 12), 6050, ""},
        {"a segment length past the end", QByteArray("\xFF\xD8\xFF\xE0\xFF\xF0", 6) + QByteArray(40, '\0'), 6050, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        pdf::ImageDecoding d;
        d.bytes = c.bytes;
        try {
            pdf::LoadJpeg(d);
            // Reached when nothing was thrown, so a case that expects a refusal fails here instead
            // of passing unnoticed.
            ASSERT_EQ(c.texto, 0);
            ASSERT_TRUE(d.image);
            EXPECT_EQ(d.image->colourSpace, QByteArray(c.espaco));
            // The frame header stores height before width; the unequal sizes, 64 by 48, would show
            // a swap.
            EXPECT_EQ(d.image->width, 0x40);
            EXPECT_EQ(d.image->height, 0x30);
            EXPECT_EQ(d.image->samples, c.bytes); // the file itself, bytes before the start included
        } catch (const pdf::PdfError &e) {
            EXPECT_EQ(e.number(), pdf::BadFileFormat);
            EXPECT_EQ(e.description(), Linguagens2::Traduz(c.texto));
            // A refusal must leave no half-filled picture for a caller to draw.
            EXPECT_FALSE(d.image);
        }
    }
}

TEST(PdfImagensPng, ChunksBecomeTheStreamPaletteAndMask)
{
    QImage palette(20, 10, QImage::Format_Indexed8);
    // Four entries make a palette of 4 x 3 = 12 bytes. Entry 2 is fully transparent, which gives
    // the index range "2 2" as the mask even though the pixels are all index 1: the mask follows
    // the colour table, not the pixels.
    palette.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255), qRgba(0, 0, 255, 0), qRgba(9, 9, 9, 255)});
    palette.fill(1);
    QImage grey(20, 10, QImage::Format_Grayscale8);
    grey.fill(Qt::gray);
    QImage rgb(20, 10, QImage::Format_RGB32);
    rgb.fill(Qt::darkCyan);

    pdf::ImageDecoding d;
    d.bytes = rasterEmBytes(palette, "png");
    pdf::LoadPng(d);
    ASSERT_TRUE(d.image);
    EXPECT_EQ(d.image->kind, 5);
    EXPECT_EQ(d.image->colourSpace, QByteArray("Indexed"));
    EXPECT_EQ(d.image->mask, QByteArray("2 2"));
    EXPECT_EQ(d.image->palette.size(), 12);
    EXPECT_EQ(d.image->filter, QByteArray("/FlateDecode"));
    EXPECT_EQ(d.kind, 0);

    // Starts again from an empty ImageDecoding, so that nothing of the palette picture, such as
    // its mask, carries over.
    d = {};
    d.bytes = rasterEmBytes(grey, "png");
    pdf::LoadPng(d);
    ASSERT_TRUE(d.image);
    EXPECT_EQ(d.image->kind, 6);
    EXPECT_EQ(d.image->colourSpace, QByteArray("DeviceGray"));
    EXPECT_EQ(d.image->bits, 8);

    // A key colour and image data split over two IDAT chunks, an ancillary chunk between them.
    d = {};
    const QByteArray plain = rasterEmBytes(rgb, "png");
    // A PNG chunk is made of length, type, content and checksum, with four bytes for each part but
    // the content. The chunk therefore starts four bytes before its type, and its content eight
    // bytes after that start.
    const qsizetype idat = plain.indexOf("IDAT") - 4;
    const quint32 length = qFromBigEndian<quint32>(plain.constData() + idat);
    const QByteArray data = plain.mid(idat + 8, length);
    // Writes the length big-endian, as PNG wants it. The last four bytes are no real checksum, so
    // the test relies on a loader that steps over them without comparing.
    const auto chunk = [](const char *type, const QByteArray &content) -> QByteArray {
        QByteArray c(4, '\0');
        qToBigEndian<quint32>(quint32(content.size()), c.data());
        return c + type + content + "CRC!";
    };
    // The first 33 bytes are the signature (8) and the whole IHDR chunk (4 + 4 + 13 + 4). The key
    // colour has two bytes per channel, 00FF 0000 00FF, and turns into the pairs 255 255, 0 0 and
    // 255 255. The two pieces of data must come out joined in order, with nothing of the tEXt
    // chunk between them.
    const QByteArray split = plain.left(33) + chunk("tRNS", QByteArray("\0\xff\0\0\0\xff", 6))
                             + chunk("IDAT", data.left(5)) + chunk("tEXt", "a\0b") + chunk("IDAT", data.mid(5))
                             + chunk("IEND", {});
    d.bytes = split;
    pdf::LoadPng(d);
    ASSERT_TRUE(d.image);
    EXPECT_EQ(d.image->samples, data);
    EXPECT_EQ(d.image->mask, QByteArray("255 255 0 0 255 255 "));
    EXPECT_EQ(d.image->colourSpace, QByteArray("DeviceRGB"));
    EXPECT_TRUE(d.image->palette.isEmpty());
}

TEST(PdfImagensPng, PicturesThePredictorCannotDescribeAreRefused)
{
    QImage grey16(8, 8, QImage::Format_Grayscale16);
    grey16.fill(Qt::gray);
    QImage alpha(8, 8, QImage::Format_ARGB32);
    alpha.fill(QColor(1, 2, 3, 100));
    QImage palette(8, 8, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    palette.fill(0);
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(Qt::gray);

    const QByteArray greyPng = rasterEmBytes(grey, "png");
    // Alters a copy, so greyPng stays whole for the other cases. Offset 1 is in the signature, 25
    // is the colour type, 28 the interlace method and 33 the top byte of the next chunk's length.
    // With 0x7F there the chunk claims over two thousand million bytes, a number still positive in
    // 32 signed bits.
    const auto withByte = [&greyPng](int at, char value) {
        QByteArray b = greyPng;
        b[at] = value;
        return b;
    };
    QByteArray noPlte = rasterEmBytes(palette, "png");
    const qsizetype plte = noPlte.indexOf("PLTE") - 4;
    // Takes out the content and the 12 bytes of length, type and checksum, so a walk over the
    // chunks still lands on the next one and the lack of a palette is what gets reported.
    noPlte.remove(plte, 12 + qFromBigEndian<quint32>(noPlte.constData() + plte));
    QByteArray noData = greyPng;
    // The renamed chunk keeps its length, so it can be passed over as an unknown one and the end
    // is reached with no image data.
    noData.replace("IDAT", "IDAx");

    const struct Caso
    {
        const char *nome;
        QByteArray bytes;
        int texto;
    } casos[] = {
        {"16 bits", rasterEmBytes(grey16, "png"), 6053},
        {"an alpha channel", rasterEmBytes(alpha, "png"), 6053},
        {"grey with alpha", withByte(25, 4), 6053},
        {"interlaced", withByte(28, 1), 6053},
        {"a wrong signature", withByte(1, 'Q'), 6052},
        {"a palette picture without a palette", noPlte, 6054},
        {"no image data", noData, 6055},
        {"cut in the middle", greyPng.left(greyPng.size() - 20), 6055},
        {"a chunk length past the end", withByte(33, '\x7f'), 6055},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        imagemRecusada(pdf::LoadPng, c.bytes, pdf::BadFileFormat, c.texto);
    }
}

TEST(PdfImagensRaster, PicturesRenderUprightWithTheirColours)
{
    const QColor top(200, 30, 40);
    const QColor bottom(20, 90, 220);
    QImage palette = rasterMetades(QImage::Format_Indexed8, top, bottom);
    // cor and componentes are what pdfimages prints for the colour space and its component count.
    // The endings vary in letter case, which must not affect the choice of loader.
    const struct Caso
    {
        const char *ficheiro;
        QByteArray bytes;
        QColor cima, baixo;
        const char *cor;
        const char *componentes;
    } casos[] = {
        {"logo.jpg", rasterEmBytes(rasterMetades(QImage::Format_RGB32, top, bottom), "jpeg"), top, bottom, "rgb", "3"},
        {"logo.JPEG", rasterEmBytes(rasterMetades(QImage::Format_RGB32, top, bottom), "jpeg", true), top, bottom, "rgb",
         "3"},
        {"cinza.jpg", rasterEmBytes(rasterMetades(QImage::Format_Grayscale8, Qt::black, Qt::white), "jpeg"), Qt::black,
         Qt::white, "gray", "1"},
        {"logo.Png", rasterEmBytes(rasterMetades(QImage::Format_RGB32, top, bottom), "png"), top, bottom, "rgb", "3"},
        {"paleta.png", rasterEmBytes(palette, "png"), top, bottom, "index", "1"},
        {"cinza.png", rasterEmBytes(rasterMetades(QImage::Format_Grayscale8, Qt::darkGray, Qt::lightGray), "png"),
         Qt::darkGray, Qt::lightGray, "gray", "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ficheiro);
        // A directory for each case, so that a pagina.png from an earlier one cannot be taken for
        // this one's.
        TempDir dir;
        const QString picture = dir.path(QLatin1String(c.ficheiro));
        rasterFicheiro(picture, c.bytes);
        PdfProbe pdf;
        const QImage page = rasterDesenhaERenderiza(dir, picture, pdf);
        ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
        ASSERT_FALSE(page.isNull());
        // At 72 dpi a point is a pixel, so the halves of the 100 x 100 picture meet at row 50.
        // Rows 25 and 75 are in the middle of the halves, away from any blending at the edge.
        EXPECT_TRUE(rasterPerto(page.pixelColor(50, 25), c.cima));
        EXPECT_TRUE(rasterPerto(page.pixelColor(50, 75), c.baixo));
        const QList<QByteArray> list = pdfcheck::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), dir.path(QStringLiteral("raster.pdf"))})
                                           .out.trimmed()
                                           .split('\n');
        // Two heading lines and one picture. Fields 3 to 7 of its line are width, height, colour,
        // components and bits per component.
        ASSERT_EQ(list.size(), 3);
        EXPECT_EQ(list[2].simplified().split(' ').mid(3, 5), (QList<QByteArray>{"32", "32", c.cor, c.componentes, "8"}));
    }
}

TEST(PdfImagensRaster, ARefusedPictureRecordsOneErrorAndLeavesASoundPage)
{
    QImage alpha(8, 8, QImage::Format_ARGB32);
    alpha.fill(QColor(1, 2, 3, 100));
    // Empty bytes mean that the file is not written at all. A file of a single byte is reported as
    // not found, like the missing one, while longer unusable content gives BadFileFormat.
    const struct Caso
    {
        const char *ficheiro;
        QByteArray bytes;
        int numero;
    } casos[] = {
        {"alfa.png", rasterEmBytes(alpha, "png"), pdf::BadFileFormat},
        {"falso.jpg", QByteArray(100, 'x'), pdf::BadFileFormat},
        {"cortado.jpg", rasterJpegSintetico(0xC0, 3).left(20), pdf::BadFileFormat},
        {"um.jpg", "x", pdf::FileNotFound},
        {"falta.png", QByteArray(), pdf::FileNotFound},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ficheiro);
        TempDir dir;
        const QString picture = dir.path(QLatin1String(c.ficheiro));
        if (!c.bytes.isEmpty())
            rasterFicheiro(picture, c.bytes);
        PdfProbe pdf;
        const QString path = dir.path(QStringLiteral("raster.pdf"));
        pdf.BeginDoc(path);
        pdf.BeginPage();
        pdf.DrawImage(picture, 0, 0, 100, 100);
        EXPECT_EQ(pdf.ErrNumber(), c.numero);
        EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.DrawImage"));
        EXPECT_TRUE(pdf.ErrDescription().endsWith(QStringLiteral(" - ") + picture)) << pdf.ErrDescription().toStdString();
        // A Do operator here would name a picture the document does not hold. The finished file is
        // searched for /XObject below for the same reason.
        EXPECT_FALSE(pdf.pageBuffer().contains(" Do "));
        pdf.EndDoc();
        ASSERT_TRUE(pdfcheck::isValid(path));
        EXPECT_FALSE(pdfBytes(path).contains("/XObject"));
    }
}

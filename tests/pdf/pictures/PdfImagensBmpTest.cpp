/*
 * Checks pdf::LoadBmp with bitmaps built byte by byte in memory. The pixel builders produce rows
 * in file order, bmpFicheiro puts the headers and palette in front of them, and bmpDecodifica runs
 * the loader and hands back the picture. One table of valid files is compared pixel by pixel with
 * Qt's own BMP reader; masks, 16-bit pixels and run escapes are checked against bytes worked out
 * by hand. Damaged copies must give set error numbers, and the last test follows a bitmap through
 * a PDF page rendered by pdftoppm.
 */
#include "pdf/PdfImagensTeste.h"
#include "pdf/PdfTeste.h"

#include "common/Linguagens2.h"
#include "pdf/pictures/PdfImagens.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Writes the low size bytes of value, lowest first, over bytes that must already exist in b. A
// negative value comes out in two's complement: -6 in 4 bytes is FA FF FF FF, which is how a
// top-down height is stored.
void bmpPoe(QByteArray &b, qsizetype at, qint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        b[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A bitmap as the tests write it: pixel data already in file order (rows bottom first unless
// topDown), the palette as 0xRRGGBB, and an information header of headerSize bytes.
QByteArray bmpFicheiro(int w, int h, int depth, const QList<QRgb> &palette, const QByteArray &pixels, int compression = 0,
                       bool topDown = false, int headerSize = 40)
{
    // The palette has 4 bytes an entry and sits between the information header and the pixels: 256
    // colours after a 40-byte header put the pixels at 14 + 40 + 1024 = 1078.
    const int offset = 14 + headerSize + 4 * int(palette.size());
    // Zero filling supplies the header fields not written below and the unused fourth byte of each
    // palette entry.
    QByteArray b(offset, '\0');
    b[0] = 'B';
    b[1] = 'M';
    bmpPoe(b, 2, offset + pixels.size(), 4);
    bmpPoe(b, 10, offset, 4);
    bmpPoe(b, 14, headerSize, 4);
    bmpPoe(b, 18, w, 4);
    bmpPoe(b, 22, topDown ? -h : h, 4);
    bmpPoe(b, 26, 1, 2);
    bmpPoe(b, 28, depth, 2);
    bmpPoe(b, 30, compression, 4);
    bmpPoe(b, 34, pixels.size(), 4);
    bmpPoe(b, 46, palette.size(), 4);
    for (int i = 0; i < palette.size(); ++i) {
        b[14 + headerSize + 4 * i] = char(qBlue(palette[i]));
        b[14 + headerSize + 4 * i + 1] = char(qGreen(palette[i]));
        b[14 + headerSize + 4 * i + 2] = char(qRed(palette[i]));
    }
    return b + pixels;
}

// The test picture: 10 x 6 pixels, index (x + 2y) mod colours, as packed rows in file order.
QByteArray bmpIndices(int w, int h, int depth, int colours, bool topDown)
{
    // Rows are rounded up to whole bytes, then to a multiple of 4: 10 pixels take 2 bytes at 1
    // bit, stored as 4, and 5 bytes at 4 bits, stored as 8.
    const int stride = ((w * depth + 7) / 8 + 3) / 4 * 4;
    QByteArray data(stride * h, '\0');
    for (int r = 0; r < h; ++r) {
        const int y = topDown ? r : h - 1 - r; // y counts from the top
        for (int x = 0; x < w; ++x) {
            const int v = (x + 2 * y) % colours;
            const int bit = x * depth;
            // The leftmost pixel goes into the highest bits of its byte. At 4 bits, x = 0 is
            // shifted by 4 and x = 1 by 0; the OR keeps the neighbours already written.
            data[r * stride + bit / 8] = char(uchar(data[r * stride + bit / 8]) | (v << (8 - depth - bit % 8)));
        }
    }
    return data;
}

// Pixels of 24 or 32 bits, with a different formula for each component so that swapped channels,
// rows or columns change the colours. At 32 bits the fourth byte stays zero.
QByteArray bmpVerdadeiras(int w, int h, int depth, bool topDown)
{
    const int bytes = depth / 8;
    const int stride = (w * bytes + 3) / 4 * 4;
    QByteArray data(stride * h, '\0');
    for (int r = 0; r < h; ++r) {
        const int y = topDown ? r : h - 1 - r;
        for (int x = 0; x < w; ++x) {
            char *p = data.data() + r * stride + x * bytes;
            p[0] = char(10 * x);      // blue
            p[1] = char(40 * y);      // green
            p[2] = char(200 - x - y); // red
        }
    }
    return data;
}

// Runs of one pixel value per row half, each row closed by an end of line, then the end of the
// bitmap: the same picture as bmpIndices for 8 colours or fewer when the halves hold one value.
QByteArray bmpRle(int w, int h, bool nibbles)
{
    QByteArray data;
    for (int r = 0; r < h; ++r) {
        const int y = h - 1 - r;
        const int v = y % 8;
        // An encoded run: a count, then the value, which is doubled into both nibbles for RLE4.
        // Width 7 gives a run of 3 and leaves 4 pixels.
        data += char(w / 2);
        data += char(nibbles ? (v << 4) | v : v);
        // an absolute run for the rest: values v + 1
        const int rest = w - w / 2;
        // A zero byte followed by a count of 3 or more opens an absolute run; 0, 1 and 2 there
        // mean end of line, end of bitmap and delta. So w must be at least 5 for the rest to reach
        // 3.
        data += '\0';
        data += char(rest);
        if (nibbles) {
            for (int k = 0; k < (rest + 1) / 2; ++k)
                data += char(((v + 1) << 4) | (v + 1));
            // Absolute runs are padded to an even number of bytes, or the next code would be read
            // one byte off.
            if (((rest + 1) / 2) % 2)
                data += '\0';
        } else {
            data += QByteArray(rest, char(v + 1));
            if (rest % 2)
                data += '\0';
        }
        data += QByteArray("\0\0", 2);
    }
    return data + QByteArray("\0\1", 2);
}

// Entries stay distinct up to 256 colours, because the three remainders repeat together only after
// 1710 steps. A wrong index therefore shows up as a wrong colour.
QList<QRgb> bmpPaleta(int colours)
{
    QList<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette << qRgb(255 - 30 * (i % 9), 17 * (i % 15), 60 + i % 190);
    return palette;
}

// Runs LoadBmp on the bytes and returns the picture, or an empty one if there is none, so that a
// failed load fails the caller's comparison instead of reading an empty optional. The check is an
// EXPECT because a fatal assertion cannot be used in a function that returns a value.
pdf::ImageObject bmpDecodifica(const QByteArray &bytes, const QString &mask = QString())
{
    pdf::ImageDecoding d;
    d.bytes = bytes;
    d.colourMask = mask;
    pdf::LoadBmp(d);
    EXPECT_EQ(d.kind, 4);
    return d.image.value_or(pdf::ImageObject());
}

} // namespace

TEST(PdfImagensBmp, DecodedSamplesEqualWhatQImageReads)
{
    const struct Caso
    {
        const char *nome;
        QByteArray bytes;
        int bits;
    } casos[] = {
        {"1 bit", bmpFicheiro(10, 6, 1, bmpPaleta(2), bmpIndices(10, 6, 1, 2, false)), 1},
        {"4 bits", bmpFicheiro(10, 6, 4, bmpPaleta(16), bmpIndices(10, 6, 4, 16, false)), 4},
        {"8 bits", bmpFicheiro(10, 6, 8, bmpPaleta(256), bmpIndices(10, 6, 8, 256, false)), 8},
        {"8 bits, fewer colours listed", bmpFicheiro(10, 6, 8, bmpPaleta(20), bmpIndices(10, 6, 8, 20, false)), 8},
        {"8 bits, a longer header", bmpFicheiro(10, 6, 8, bmpPaleta(20), bmpIndices(10, 6, 8, 20, false), 0, false, 108), 8},
        {"8 bits top row first", bmpFicheiro(10, 6, 8, bmpPaleta(20), bmpIndices(10, 6, 8, 20, true), 0, true), 8},
        {"24 bits", bmpFicheiro(3, 5, 24, {}, bmpVerdadeiras(3, 5, 24, false)), 24},
        {"32 bits", bmpFicheiro(3, 5, 32, {}, bmpVerdadeiras(3, 5, 32, false)), 24},
        {"24 bits top row first", bmpFicheiro(3, 5, 24, {}, bmpVerdadeiras(3, 5, 24, true), 0, true), 24},
        {"RLE8", bmpFicheiro(7, 4, 8, bmpPaleta(16), bmpRle(7, 4, false), 1), 8},
        {"RLE4", bmpFicheiro(7, 4, 4, bmpPaleta(16), bmpRle(7, 4, true), 2), 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QImage expected = QImage::fromData(c.bytes, "BMP");
        ASSERT_FALSE(expected.isNull());
        const pdf::ImageObject image = bmpDecodifica(c.bytes);
        // The sizes must agree before the pixel loop, which uses the decoded size to index Qt's
        // picture.
        ASSERT_EQ(image.width, expected.width());
        ASSERT_EQ(image.height, expected.height());
        EXPECT_EQ(image.bits, c.bits);
        EXPECT_EQ(image.kind, 4);
        if (c.bits <= 8) {
            // Three bytes for each of the 2^bits possible indices, however few the file lists: 20
            // colours at 8 bits still give 768 bytes.
            EXPECT_EQ(image.palette.size(), 3 << c.bits);
        }
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                ASSERT_EQ(QColor(imagemCorDecodificada(image, x, y)).name(), QColor(expected.pixel(x, y)).name())
                    << x << ", " << y;
    }
}

TEST(PdfImagensBmp, RowsMasksAndSixteenBitPixelsFollowTheFormat)
{
    // Width 10 at 1 bit: rows of 2 bytes, 2 more of padding in the file.
    EXPECT_EQ(bmpDecodifica(bmpFicheiro(10, 3, 1, bmpPaleta(2), bmpIndices(10, 3, 1, 2, false))).samples.size(), 6);
    // 0x7FFF and 0xFFFF are both 248 in every component.
    const QByteArray sixteen("\xff\x7f\xff\xff", 4);
    // Each component has 5 bits, so its full value 31 becomes 31 * 8 = 248, or F8. The top bit,
    // the only difference between the two pixels, has no effect.
    EXPECT_EQ(bmpDecodifica(bmpFicheiro(2, 1, 16, {}, sixteen)).samples, QByteArray(6, '\xf8'));
    // The last palette entry that matches the key wins, with a trailing blank.
    QList<QRgb> white = bmpPaleta(256);
    // Entries 0 and 255 are both white, so the expected mask tells a search that stops at the
    // first match from one that goes on to the last.
    white[0] = white[255] = qRgb(255, 255, 255);
    const QByteArray eight = bmpFicheiro(4, 1, 8, white, QByteArray(4, '\0'));
    EXPECT_EQ(bmpDecodifica(eight, QStringLiteral("#1 1 1")).mask, QByteArray("255 255 "));
    // Without a palette the mask holds a low and high value for each component, not a pair of
    // indices.
    EXPECT_EQ(bmpDecodifica(bmpFicheiro(1, 1, 24, {}, QByteArray(4, '\0')), QStringLiteral("#1 0 0")).mask,
              QByteArray("255 255 0 0 0 0 "));
    // A delta passes over its offsets: the run after it follows on.
    const QByteArray delta("\x02\x05\x00\x02\x09\x09\x02\x07\x00\x01", 10);
    EXPECT_EQ(bmpDecodifica(bmpFicheiro(4, 1, 8, bmpPaleta(16), delta, 1)).samples, QByteArray("\x05\x05\x07\x07", 4));
    // An RLE4 run of 3 with 0x12 gives 1, 2, 1.
    const QByteArray rle4("\x03\x12\x00\x01", 4);
    // The run covers 3 of the 4 pixels; the last keeps index 0, hence the low nibble of 0x10.
    EXPECT_EQ(bmpDecodifica(bmpFicheiro(4, 1, 4, bmpPaleta(16), rle4, 2)).samples, QByteArray("\x12\x10", 2));
}

TEST(PdfImagensBmp, DamagedOrUnsupportedBitmapsAreRefused)
{
    // A valid file of 114 bytes: 54 of headers and five rows of 12. The cases below each spoil one
    // thing in it, apart from the last, which builds its own file.
    const QByteArray good = bmpFicheiro(3, 5, 24, {}, bmpVerdadeiras(3, 5, 24, false));
    QByteArray bitFields = good;
    bmpPoe(bitFields, 30, 3, 4);
    QByteArray depth2 = good;
    bmpPoe(depth2, 28, 2, 2);
    QByteArray huge = good;
    // The product, 10,000,000,000, does not fit in 32 bits. The file is also far too short for it,
    // so expecting 6056 and not 6055 requires the size to be judged before the data length.
    bmpPoe(huge, 18, 100000, 4);
    bmpPoe(huge, 22, 100000, 4);
    const struct Caso
    {
        const char *nome;
        QByteArray bytes;
        int numero, texto;
    } casos[] = {
        {"not BM", "XM" + good.mid(2), 53, 6052},
        {"bit fields", bitFields, 321, 6057},
        {"2 bits a pixel", depth2, 321, 6057},
        {"rows cut short", good.left(good.size() - 20), 321, 6055},
        {"header cut short", good.left(20), 321, 6055},
        {"too many pixels", huge, 321, 6056},
        {"a palette past the end", bmpFicheiro(2, 2, 8, bmpPaleta(4), {}).left(60), 321, 6055},
    };
    // The palette case is cut at byte 60, inside the second entry: the palette starts at 54 and
    // should run to 70.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        imagemRecusada(pdf::LoadBmp, c.bytes, c.numero, c.texto);
    }
}

TEST(PdfImagensBmp, ABitmapIsDrawnUprightWithAMaskColourInAnyForm)
{
    TempDir dir;
    const QString picture = dir.path(QStringLiteral("logo.Bmp"));
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4 x 4: the top two rows red, the bottom two white.
    QByteArray rows;
    // Rows are stored bottom first, so r < 2 writes the white lower half. Four pixels of 3 bytes
    // make 12, which needs no row padding.
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x)
            rows += r < 2 ? QByteArray("\xff\xff\xff", 3) : QByteArray("\x00\x00\xff", 3);
    f.write(bmpFicheiro(4, 4, 24, {}, rows));
    // Closing flushes the file, so the drawing code finds all its bytes on disk.
    f.close();
    const QString path = dir.path(QStringLiteral("bmp.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.DrawImage(picture, 0, 0, 100, 100, 1, QStringLiteral("White"));
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_TRUE(pdfBytes(path).contains("/Mask [255 255 255 255 255 255 ]"));
    // With -singlefile the output is named p.png without a page number, the name opened below; at
    // 72 dots per inch one point is one pixel.
    const pdfcheck::ToolRun render = pdfcheck::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"), path, dir.path(QStringLiteral("p"))});
    EXPECT_TRUE(render.err.isEmpty());
    const QImage page(dir.path(QStringLiteral("p.png")));
    // This point is expected in the red upper half; an upside-down picture would put the masked
    // white there.
    EXPECT_EQ(QColor(page.pixel(50, 25)).name(), QStringLiteral("#ff0000"));
}

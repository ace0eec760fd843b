/*
 * Checks pdf::LoadGif and pdf::LoadTga with files written by small encoders kept here. For GIF,
 * gifIndices makes the colour numbers, gifLzw compresses them and gifFicheiro wraps the frames in
 * a complete file; for TGA, tgaPixeis feeds tgaFicheiro. gifTgaDecodifica runs either loader, and
 * gifTgaComoQImage compares the result with Qt's readers where they can read the file. Cases Qt
 * does not read are compared with a sample block that it has confirmed, and broken files must give
 * set error texts.
 */
#include "pdf/PdfImagensTeste.h"
#include "pdf/PdfTeste.h"

#include "common/Linguagens2.h"
#include "pdf/pictures/PdfImagens.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

// LZW as GIF encoders write it; with clearWhenFull false the table stops growing at 4094 and
// the codes go on without a clear code.
QByteArray gifLzw(const QByteArray &indices, int s, bool clearWhenFull = true)
{
    // Codes below clear stand for single colours, clear + 1 ends the data and clear + 2 is the
    // first free table entry. For s = 2 these are 4, 5 and 6, and codes start at 3 bits.
    const int clear = 1 << s;
    int length = s + 1;
    int next = clear + 2;
    std::map<std::pair<int, int>, int> table;
    quint32 buffer = 0;
    int held = 0;
    QByteArray out;
    const auto emitCode = [&](int code) {
        // Codes are packed from the low bit up. At most 7 bits are left over from the call before,
        // so with a 12-bit code the buffer holds no more than 19.
        buffer |= quint32(code) << held;
        held += length;
        for (; held >= 8; held -= 8, buffer >>= 8)
            out += char(buffer & 0xFF);
    };
    emitCode(clear);
    // The indices must not be empty, since the first one starts the prefix.
    int prefix = uchar(indices[0]);
    for (qsizetype i = 1; i < indices.size(); ++i) {
        const int k = uchar(indices[i]);
        const auto found = table.find({prefix, k});
        if (found != table.end()) {
            // A known sequence is only extended; its code goes out once the next colour makes it
            // unknown.
            prefix = found->second;
            continue;
        }
        emitCode(prefix);
        if (next <= 4094) {
            table[{prefix, k}] = next++;
            // The width grows as soon as an entry exists that the current width cannot express. At
            // 3 bits codes reach 7; adding entry 8 makes next 9, so the following code takes 4
            // bits. 12 bits is the limit of the format.
            if (next > (1 << length) && length < 12)
                ++length;
        } else if (clearWhenFull) {
            // The clear code must go out at the old width, because a decoder changes back to s + 1
            // bits only after reading it.
            emitCode(clear);
            table.clear();
            next = clear + 2;
            length = s + 1;
        }
        prefix = k;
    }
    emitCode(prefix);
    emitCode(clear + 1);
    // The last bits go out as a byte filled up with zeros.
    if (held > 0)
        out += char(buffer & 0xFF);
    return out;
}

// A table of 2^n entries of 3 bytes. The first component steps by 3 modulo 256, so no two of up to
// 256 entries are alike. The QByteArray in the middle makes + join bytes; two chars would be added
// as numbers.
QByteArray gifTabela(int n)
{
    QByteArray t;
    for (int i = 0; i < (1 << n); ++i)
        t += char(255 - 3 * i) + QByteArray(1, char(7 * i)) + char(40 + i / 2);
    return t;
}

// One frame for gifFicheiro. The tests fill it by position, so the order of the members matters.
// indices must hold width * height values, each within the colour table used.
struct GifQuadroTeste
{
    int left = 0, top = 0, width = 0, height = 0;
    int localN = 0; // 0: no local table
    bool interlaced = false;
    QByteArray indices; // rows from the top
    bool clearWhenFull = true;
};

// Builds a complete GIF from the frames, with global and local tables given as powers of two:
// globalN = 3 means 8 colours and 0 means no table. The flag byte stores the exponent less one, so
// 3 gives 0x82.
QByteArray gifFicheiro(int w, int h, int globalN, int background, const std::vector<GifQuadroTeste> &frames)
{
    QByteArray b("GIF89a");
    b += char(w & 0xFF) + QByteArray(1, char(w >> 8)) + char(h & 0xFF) + QByteArray(1, char(h >> 8));
    b += char(globalN ? 0x80 | (globalN - 1) : 0);
    b += char(background);
    b += '\0';
    if (globalN)
        b += gifTabela(globalN);
    // The literal is split after \x03 because a, b and c are hexadecimal digits and would be read
    // as part of the escape. The block makes the loader pass over an extension before it reaches a
    // frame.
    b += QByteArray("\x21\xFE\x03" "abc" "\x00", 7); // a comment
    for (const GifQuadroTeste &f : frames) {
        b += QByteArray("\x21\xF9\x04\x00\x00\x00\x00\x00", 8); // graphic control
        b += '\x2C';
        for (int v : {f.left, f.top, f.width, f.height})
            b += char(v & 0xFF) + QByteArray(1, char(v >> 8));
        b += char((f.localN ? 0x80 | (f.localN - 1) : 0) | (f.interlaced ? 0x40 : 0));
        if (f.localN)
            b += gifTabela(f.localN);
        const int n = f.localN ? f.localN : globalN;
        // GIF does not allow code sizes below 2, even for two colours. This also keeps the data
        // well formed when there is no table and n is 0.
        const int s = qMax(2, n);
        QByteArray ordered;
        if (f.interlaced) {
            // Interlaced storage takes every eighth row from 0, every eighth from 4, every fourth
            // from 2, then the odd rows. For 19 rows the passes hold 3, 2, 5 and 9.
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int r = start; r < f.height; r += step)
                    ordered += f.indices.mid(r * f.width, f.width);
        } else {
            ordered = f.indices;
        }
        const QByteArray codes = gifLzw(ordered, s, f.clearWhenFull);
        b += char(s);
        // A block's length is one byte, so codes are cut into pieces of up to 255; the zero length
        // after the loop ends them.
        for (qsizetype i = 0; i < codes.size(); i += 255) {
            const QByteArray block = codes.mid(i, 255);
            b += char(block.size()) + block;
        }
        b += '\0';
    }
    return b + '\x3B';
}

// Repeatable test data: the same arguments give the same picture, and another seed gives a second
// frame that cannot be mistaken for the first. The noise uses the upper bits of the generator, as
// its low bits repeat after short periods.
QByteArray gifIndices(int w, int h, int colours, int seed = 1)
{
    QByteArray indices(w * h, '\0');
    quint32 v = quint32(seed);
    for (int i = 0; i < w * h; ++i) {
        v = v * 1103515245u + 12345u;
        // Runs of equal colours in parts, noise elsewhere: the table grows and fills.
        indices[i] = char(((i / 7) % 3 == 0 ? i / 50 : (v >> 16)) % colours);
    }
    return indices;
}

// Returns the whole decoding, so that callers can look at kind, frameNumber and mask as well. The
// image may be absent; check it before use.
pdf::ImageDecoding gifTgaDecodifica(void (*loader)(pdf::ImageDecoding &), const QByteArray &bytes, int frame = 1)
{
    pdf::ImageDecoding d;
    d.bytes = bytes;
    d.frameNumber = qint16(frame);
    loader(d);
    return d;
}

// Compares the colours with Qt's picture. Here frame counts from 0 and is reached by reading
// again, while the loader counts from 1. A failed assertion leaves only this helper, so the
// caller's loop goes on.
void gifTgaComoQImage(const pdf::ImageObject &image, const QByteArray &bytes, const char *format, int frame = 0)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    QImage expected = reader.read();
    for (int i = 0; i < frame; ++i)
        expected = reader.read();
    ASSERT_FALSE(expected.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(image.width, expected.width());
    ASSERT_EQ(image.height, expected.height());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(QColor(imagemCorDecodificada(image, x, y)).name(), QColor(expected.pixel(x, y)).name()) << x << ", " << y;
}

// A TGA file: pixels given top row first as BGR(A); stored bottom first unless topLeft.
QByteArray tgaFicheiro(int w, int h, int depth, const QByteArray &topFirst, bool rle, bool topLeft, int idLength = 0,
                       int mapEntries = 0)
{
    QByteArray b(18, '\0');
    b[0] = char(idLength);
    b[1] = char(mapEntries ? 1 : 0);
    b[2] = char(rle ? 10 : 2);
    // Only the low byte of the map length is written, so mapEntries must stay below 256. Each
    // entry has 24 bits, matching the 3 bytes added below.
    b[5] = char(mapEntries & 0xFF);
    b[7] = char(mapEntries ? 24 : 0);
    b[12] = char(w & 0xFF);
    b[13] = char(w >> 8);
    b[14] = char(h & 0xFF);
    b[15] = char(h >> 8);
    b[16] = char(depth);
    // The low bits give the number of alpha bits, 8 for 32-bit pixels, and 0x20 marks the top row
    // as first.
    b[17] = char((depth == 32 ? 8 : 0) | (topLeft ? 0x20 : 0));
    b += QByteArray(idLength, 'i') + QByteArray(3 * mapEntries, 'm');
    const int bytes = depth / 8;
    QByteArray pixels;
    for (int r = 0; r < h; ++r)
        pixels += topFirst.mid((topLeft ? r : h - 1 - r) * w * bytes, w * bytes);
    // The footer of version 2 files, which the image-formats plugin asks for.
    const QByteArray footer = QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);
    if (!rle)
        return b + pixels + footer;
    // Runs of equal pixels as run-length packets, the rest as raw packets, across rows.
    const int count = w * h;
    for (int i = 0; i < count;) {
        int run = 1;
        while (i + run < count && run < 128 && pixels.mid((i + run) * bytes, bytes) == pixels.mid(i * bytes, bytes))
            ++run;
        if (run > 1) {
            // The high bit marks a run and the rest is the count less one: 2 pixels give 129 and
            // 128 give 255. Hence the limit of 128 above.
            b += char(127 + run) + pixels.mid(i * bytes, bytes);
            i += run;
        } else {
            // A raw packet of one pixel, whose count less one is 0.
            b += '\0' + pixels.mid(i * bytes, bytes);
            ++i;
        }
    }
    return b + footer;
}

// The left half of a row has one colour, which gives runs; in the right half the colours change
// from pixel to pixel. With someTransparent, the last pixel of row 1 gets alpha 0 and the first
// column 100.
QByteArray tgaPixeis(int w, int h, int depth, bool someTransparent)
{
    QByteArray p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            p += char(x < w / 2 ? 200 : 10 * x) + QByteArray(1, char(30 * y)) + char(x < w / 2 ? 90 : 255 - x);
            if (depth == 32)
                p += char(someTransparent && x == w - 1 && y == 1 ? 0 : someTransparent && x == 0 ? 100 : 255);
        }
    return p;
}

} // namespace

TEST(PdfImagensGif, DecodedFramesEqualWhatQImageReads)
{
    const struct Caso
    {
        const char *nome;
        QByteArray bytes;
        int frame;
        int bits;
    } casos[] = {
        {"1 bit", gifFicheiro(13, 5, 1, 0, {{0, 0, 13, 5, 0, false, gifIndices(13, 5, 2)}}), 1, 1},
        {"2 bits", gifFicheiro(13, 5, 2, 0, {{0, 0, 13, 5, 0, false, gifIndices(13, 5, 4)}}), 1, 2},
        {"8 colours in 4 bits", gifFicheiro(13, 5, 3, 0, {{0, 0, 13, 5, 0, false, gifIndices(13, 5, 8)}}), 1, 4},
        {"8 bits, the table filled and cleared",
         gifFicheiro(120, 90, 8, 3, {{0, 0, 120, 90, 0, false, gifIndices(120, 90, 256)}}), 1, 8},
        {"8 bits, the full table kept without a clear",
         gifFicheiro(120, 90, 8, 3, {{0, 0, 120, 90, 0, false, gifIndices(120, 90, 256), false}}), 1, 8},
        {"interlaced", gifFicheiro(11, 19, 4, 0, {{0, 0, 11, 19, 0, true, gifIndices(11, 19, 16)}}), 1, 4},
        {"the second frame, with its own table",
         gifFicheiro(9, 6, 2, 0, {{0, 0, 9, 6, 5, false, gifIndices(9, 6, 32)}, {0, 0, 9, 6, 1, false, gifIndices(9, 6, 2, 7)}}), 2, 1},
        {"the second frame, on the global table after a local one",
         gifFicheiro(9, 6, 4, 0, {{0, 0, 9, 6, 1, false, gifIndices(9, 6, 2)}, {0, 0, 9, 6, 0, false, gifIndices(9, 6, 16, 7)}}), 2, 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const pdf::ImageDecoding d = gifTgaDecodifica(pdf::LoadGif, c.bytes, c.frame);
        ASSERT_TRUE(d.image);
        EXPECT_EQ(d.kind, 3);
        EXPECT_EQ(d.frameNumber, c.frame);
        EXPECT_EQ(d.image->bits, c.bits);
        // There is no 3-bit depth in the results: 8 colours are held in 4 bits, so their palette
        // has 48 bytes, of which the file fills the first 24.
        EXPECT_EQ(d.image->palette.size(), 3 << c.bits);
        gifTgaComoQImage(*d.image, c.bytes, "gif", c.frame - 1);
    }
    // The background index is the transparent colour; 8 colours keep 24 zero bytes of palette.
    EXPECT_EQ(gifTgaDecodifica(pdf::LoadGif, casos[3].bytes).image->mask, QByteArray("3 3 "));
    EXPECT_EQ(gifTgaDecodifica(pdf::LoadGif, casos[2].bytes).image->palette.right(24), QByteArray(24, '\0'));
    // Interlaced rows come out as the same picture stored plainly.
    const QByteArray plain = gifFicheiro(11, 19, 4, 0, {{0, 0, 11, 19, 0, false, gifIndices(11, 19, 16)}});
    EXPECT_EQ(gifTgaDecodifica(pdf::LoadGif, plain).image->samples,
              gifTgaDecodifica(pdf::LoadGif, casos[5].bytes).image->samples);
}

TEST(PdfImagensGif, AFrameAtAnOffsetIsPlacedThereAndClipped)
{
    // A 4 x 3 frame of index 1 at (3, 1) on a 5 x 3 screen: columns 3 and 4 of rows 1 and 2.
    const QByteArray bytes = gifFicheiro(5, 3, 1, 0, {{3, 1, 4, 3, 0, false, QByteArray(12, '\1')}});
    const pdf::ImageDecoding d = gifTgaDecodifica(pdf::LoadGif, bytes);
    ASSERT_TRUE(d.image);
    // Bottom row first, one byte a row.
    EXPECT_EQ(d.image->samples, QByteArray("\x18\x18\x00", 3));
}

TEST(PdfImagensGif, FilesWithoutTheFrameOrATableAreRefused)
{
    const struct Caso
    {
        const char *nome;
        QByteArray bytes;
        int frame, texto;
    } casos[] = {
        {"frame 9 of 1", gifFicheiro(4, 4, 2, 0, {{0, 0, 4, 4, 0, false, gifIndices(4, 4, 4)}}), 9, 6058},
        {"frame 0", gifFicheiro(4, 4, 2, 0, {{0, 0, 4, 4, 0, false, gifIndices(4, 4, 4)}}), 0, 6058},
        {"no colour table", gifFicheiro(4, 4, 0, 0, {{0, 0, 4, 4, 0, false, gifIndices(4, 4, 4)}}), 1, 6054},
        {"not a GIF", "GIF88a" + QByteArray(30, '\0'), 1, 6052},
        {"cut in the header", QByteArray("GIF89a\x04", 7), 1, 6055},
        {"cut before the frame", gifFicheiro(4, 4, 2, 0, {{0, 0, 4, 4, 0, false, gifIndices(4, 4, 4)}}).left(30), 1, 6055},
        {"too many pixels", QByteArray("GIF89a\xff\xff\xff\xff\x80\0\0", 13) + QByteArray(6, '\0'), 1, 6056},
    };
    // The cut at 30 bytes falls inside the comment block, which runs from 25 to 32. The 65,535 x
    // 65,535 screen comes with no frame data, so expecting 6056 requires its size to be judged
    // before a frame is looked for.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        imagemRecusada(pdf::LoadGif, c.bytes, pdf::BadFileFormat, c.texto, c.frame);
    }
}

TEST(PdfImagensTga, DecodedSamplesEqualWhatQImageReads)
{
    const QByteArray p24 = tgaPixeis(7, 5, 24, false);
    const QByteArray p32 = tgaPixeis(7, 5, 32, false);
    // The image-formats plugin reads uncompressed 24-bit files only; the others must give the
    // same samples as the first.
    const struct Caso
    {
        const char *nome;
        QByteArray bytes;
        bool qtReads;
    } casos[] = {
        {"24 bits", tgaFicheiro(7, 5, 24, p24, false, false), true},
        {"24 bits from the top", tgaFicheiro(7, 5, 24, p24, false, true), true},
        {"32 bits", tgaFicheiro(7, 5, 32, p32, false, false), false},
        {"24 bits run-length", tgaFicheiro(7, 5, 24, p24, true, false), false},
        {"32 bits run-length from the top", tgaFicheiro(7, 5, 32, p32, true, true), false},
        {"24 bits from the top, an ID field and a colour map", tgaFicheiro(7, 5, 24, p24, false, true, 255, 4), false},
    };
    // The first case is itself compared with Qt in the loop, so a wrong reference cannot pass
    // unnoticed. The 32-bit cases have alpha 255 throughout and must give these same samples and
    // no mask.
    const QByteArray reference = gifTgaDecodifica(pdf::LoadTga, casos[0].bytes).image->samples;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const pdf::ImageDecoding d = gifTgaDecodifica(pdf::LoadTga, c.bytes);
        ASSERT_TRUE(d.image);
        EXPECT_EQ(d.kind, 1);
        EXPECT_EQ(d.image->samples, reference);
        EXPECT_TRUE(d.image->mask.isEmpty());
        if (c.qtReads)
            gifTgaComoQImage(*d.image, c.bytes, "tga");
    }
    // A fully transparent pixel gives the key colour; partly transparent ones stay opaque.
    const pdf::ImageDecoding d = gifTgaDecodifica(pdf::LoadTga, tgaFicheiro(7, 5, 32, tgaPixeis(7, 5, 32, true), true, false));
    // The transparent pixel is x = 6, y = 1: red 255 - 6 = 249, green 30, blue 60, each written as
    // a low and high value.
    EXPECT_EQ(d.image->mask, QByteArray("249 249 30 30 60 60 "));
}

TEST(PdfImagensTga, OtherTypesDepthsAndShortDataAreRefused)
{
    const QByteArray good = tgaFicheiro(7, 5, 24, tgaPixeis(7, 5, 24, false), false, false);
    QByteArray mapped = good;
    mapped[2] = 1;
    QByteArray grey = good;
    grey[2] = 3;
    QByteArray depth16 = good;
    depth16[16] = 16;
    QByteArray noAlpha = tgaFicheiro(7, 5, 32, tgaPixeis(7, 5, 32, false), false, false);
    noAlpha[17] = 0;
    // A few bytes of run-length data for 65,528 × 514 pixels: refused before the picture is made.
    QByteArray huge = tgaFicheiro(7, 5, 24, tgaPixeis(7, 5, 24, false), true, false).left(29);
    huge[12] = char(0xF8);
    huge[13] = char(0xFF);
    huge[14] = 2;
    huge[15] = 2;
    const struct Caso
    {
        const char *nome;
        QByteArray bytes;
        int texto;
    } casos[] = {
        {"colour-mapped", mapped, 6057},   {"grey", grey, 6057},
        {"16 bits", depth16, 6057},        {"32 bits without alpha bits", noAlpha, 6057},
        {"pixels cut short", good.chopped(27), 6055},
        {"run-length cut short", tgaFicheiro(7, 5, 24, tgaPixeis(7, 5, 24, false), true, false).chopped(28), 6055},
        {"the header only", good.left(17), 6055},
        {"a huge picture from a few bytes", huge, 6055},
    };
    // Cutting 27 bytes removes the 26-byte footer and one byte of pixels; cutting 28 takes two
    // bytes of the packets. The 17-byte file is one short of a whole header.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        imagemRecusada(pdf::LoadTga, c.bytes, pdf::BadFileFormat, c.texto);
    }
}

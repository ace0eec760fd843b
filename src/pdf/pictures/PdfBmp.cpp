#include "pdf/pictures/PdfImagens.h"

#include <QStringList>

#include <cmath>

#include <algorithm>

// A Windows bitmap is decoded into rows of samples, bottom row first as the file keeps them: an
// indexed picture on an RGB palette for 1, 4 and 8 bits a pixel, RGB for 16, 24 and 32.
namespace pdf {

namespace {

qint64 bmpNumero(const QByteArray &b, qint64 p, int size)
{
    if (p < 0 || p + size > b.size())
        refuseImage(6055);
    qint64 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | uchar(b[p + i]);
    return v;
}

// Decodes the run-length pixels from start into pixels, one byte (RLE8) or one nibble (RLE4) a
// pixel, rows of rowPixels; runs that would reach past the rows are cut.
void bmpDescomprime(const QByteArray &b, qint64 start, bool nibbles, qint64 rowPixels, QByteArray &pixels)
{
    const qint64 total = pixels.size();
    qint64 o = 0;
    const auto put = [&](int value) {
        if (o < total)
            pixels[o] = char(value);
        ++o;
    };
    const auto toLineEnd = [&] {
        if (o % rowPixels != 0)
            o += rowPixels - o % rowPixels;
    };
    const qint64 n = b.size();
    for (qint64 i = start; i < n && o < total; ++i) {
        const int c = uchar(b[i]);
        if (c > 0) {
            if (++i >= n)
                break;
            const int v = uchar(b[i]);
            for (int k = 0; k < c && o < total; ++k)
                put(nibbles ? (k % 2 == 0 ? v >> 4 : v & 15) : v);
            continue;
        }
        if (++i >= n)
            break;
        const int e = uchar(b[i]);
        if (e == 0) {
            toLineEnd();
        } else if (e == 1) {
            toLineEnd();
            break;
        } else if (e == 2) {
            // The offsets are passed over; the pixels after them follow on where the last ended.
            i += 2;
        } else {
            const int bytes = nibbles ? (e + 1) / 2 : e;
            for (int k = 0; k < e && o < total; ++k) {
                const qint64 at = i + 1 + (nibbles ? k / 2 : k);
                if (at >= n)
                    break;
                const int v = uchar(b[at]);
                put(nibbles ? (k % 2 == 0 ? v >> 4 : v & 15) : v);
            }
            i += bytes + (bytes % 2);
        }
    }
}

} // namespace

void LoadBmp(ImageDecoding &decoding)
{
    const QByteArray &b = decoding.bytes;
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M')
        refuseImage(6052, 53);
    const qint64 dataOffset = bmpNumero(b, 10, 4);
    const qint64 headerSize = bmpNumero(b, 14, 4);
    const qint64 width = qint32(quint32(bmpNumero(b, 18, 4)));
    const qint64 storedHeight = qint32(quint32(bmpNumero(b, 22, 4)));
    const int depth = int(bmpNumero(b, 28, 2));
    const qint64 compression = bmpNumero(b, 30, 4);
    // A negative height stores the top row first: its rows are turned round below.
    const bool topDown = storedHeight < 0;
    const qint64 height = topDown ? -storedHeight : storedHeight;
    const bool knownDepth = depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    if (!knownDepth || compression > 2 || (compression == 1 && depth != 8) || (compression == 2 && depth != 4))
        refuseImage(6057);
    // The sides first: near 2^31 each, the products below would overflow even 64 bits.
    checkImageSize(width, height, 0);
    const bool indexed = depth <= 8;
    const qint64 rowBytes = (width * depth + 7) / 8;
    const qint64 stride = (rowBytes + 3) / 4 * 4;
    checkImageSize(width, height, indexed ? rowBytes * height : width * height * 3);
    checkImageSize(width, height, (compression == 2 ? 2 : 1) * stride * height);

    // The key colour, "#" and red, green and blue fractions as the writer canonicalises colours.
    int key[3] = {0, 0, 0};
    const bool masked = !decoding.colourMask.isEmpty();
    if (masked && decoding.colourMask.startsWith(QLatin1Char('#'))) {
        const QStringList parts = decoding.colourMask.mid(1).split(QLatin1Char(' '));
        for (int i = 0; i < 3 && i < parts.size(); ++i)
            key[i] = qBound(0, int(std::nearbyint(parts[i].toDouble() * 255)), 255);
    }

    QByteArray palette;
    QByteArray mask;
    if (indexed) {
        // The palette follows the information header, whatever its size; entries the file does
        // not list stay black.
        const qint64 entries = qint64(1) << depth;
        const qint64 used = bmpNumero(b, 46, 4);
        const qint64 listed = used > 0 && used < entries ? used : entries;
        const qint64 start = 14 + headerSize;
        if (start + 4 * listed > b.size())
            refuseImage(6055);
        palette = QByteArray(int(3 * entries), '\0');
        for (qint64 i = 0; i < listed; ++i) {
            palette[3 * i] = b[start + 4 * i + 2];
            palette[3 * i + 1] = b[start + 4 * i + 1];
            palette[3 * i + 2] = b[start + 4 * i];
        }
        for (qint64 i = 0; masked && i < entries; ++i)
            if (uchar(palette[3 * i]) == key[0] && uchar(palette[3 * i + 1]) == key[1] && uchar(palette[3 * i + 2]) == key[2])
                mask = QByteArray::number(i) + ' ' + QByteArray::number(i) + ' ';
    } else if (masked) {
        for (int c : key)
            mask += QByteArray::number(c) + ' ' + QByteArray::number(c) + ' ';
    }

    if (dataOffset >= b.size())
        refuseImage(6055);
    QByteArray pixels;
    // Uncompressed rows are read where the file holds them; only rowBytes of each are read, so
    // the last row may come without its padding.
    const char *rows = nullptr;
    if (compression == 0) {
        if (dataOffset + (height - 1) * stride + rowBytes > b.size())
            refuseImage(6055);
        rows = b.constData() + dataOffset;
    } else if (compression == 1) {
        pixels = QByteArray(stride * height, '\0');
        bmpDescomprime(b, dataOffset, false, stride, pixels);
    } else {
        QByteArray values(2 * stride * height, '\0');
        bmpDescomprime(b, dataOffset, true, 2 * stride, values);
        pixels = QByteArray(stride * height, '\0');
        for (qint64 k = 0; k < pixels.size(); ++k)
            pixels[k] = char((uchar(values[2 * k]) << 4) | uchar(values[2 * k + 1]));
    }

    if (!rows)
        rows = pixels.constData();
    const qint64 sampleRow = indexed ? rowBytes : width * 3;
    // Every byte of every sample row is written below.
    QByteArray samples(sampleRow * height, Qt::Uninitialized);
    const int pixelBytes = depth / 8;
    for (qint64 r = 0; r < height; ++r) {
        const qint64 y = topDown ? height - 1 - r : r;
        const char *row = rows + y * stride;
        char *out = samples.data() + r * sampleRow;
        if (indexed) {
            std::copy(row, row + rowBytes, out);
        } else if (depth == 16) {
            for (qint64 x = 0; x < width; ++x, out += 3) {
                const int v = uchar(row[2 * x]) | (uchar(row[2 * x + 1]) << 8);
                out[0] = char(((v >> 10) & 31) * 8);
                out[1] = char(((v >> 5) & 31) * 8);
                out[2] = char((v & 31) * 8);
            }
        } else {
            for (const char *p = row, *end = row + width * pixelBytes; p != end; p += pixelBytes, out += 3) {
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
            }
        }
    }
    decoding.pixelWidth = qint32(width);
    decoding.pixelHeight = qint32(height);
    decoding.frameNumber = 1;
    decoding.kind = 4;
    decoding.image = ImageObject{4, samples, palette, qint32(width), qint32(height), quint8(indexed ? depth : 24),
                                 QByteArray(), QByteArray(), mask};
}

} // namespace pdf

#include "pdf/pictures/PdfImagens.h"

#include <algorithm>

// A true-colour TGA picture, uncompressed or run-length encoded, of 24 bits or 32 with eight
// alpha bits, decoded into RGB samples bottom row first. Alpha only picks a transparent colour:
// that of the last fully transparent pixel.
namespace pdf {

void LoadTga(ImageDecoding &decoding)
{
    const QByteArray &b = decoding.bytes;
    if (b.size() < 18)
        refuseImage(6055);
    const auto at = [&b](qint64 i) { return int(uchar(b[i])); };
    const int type = at(2);
    const int depth = at(16);
    const int descriptor = at(17);
    const int alphaBits = descriptor & 0x0F;
    if ((type != 2 && type != 10) || !((depth == 24 && alphaBits == 0) || (depth == 32 && alphaBits == 8)))
        refuseImage(6057);
    const qint64 width = at(12) | (at(13) << 8);
    const qint64 height = at(14) | (at(15) << 8);
    checkImageSize(width, height, width * height * 3);
    // A colour map in a true-colour file is passed over.
    const qint64 mapBytes = at(1) != 0 ? qint64(at(5) | (at(6) << 8)) * ((at(7) + 7) / 8) : 0;
    qint64 p = 18 + at(0) + mapBytes;
    const int pixelBytes = depth / 8;
    const qint64 pixels = width * height;
    // A cut file is refused before the picture is allocated: a packet of 1 + pixelBytes bytes
    // gives at most 128 pixels, a raw pixel one.
    const qint64 rest = std::max<qint64>(0, b.size() - p);
    const qint64 reachable = type == 2 ? rest / pixelBytes : (rest + pixelBytes) / (1 + pixelBytes) * 128;
    if (reachable < pixels)
        refuseImage(6055);

    QByteArray samples(pixels * 3, '\0');
    QByteArray mask;
    qint64 written = 0;
    const auto readPixel = [&](char rgb[3]) {
        if (p + pixelBytes > b.size())
            refuseImage(6055);
        rgb[0] = b[p + 2];
        rgb[1] = b[p + 1];
        rgb[2] = b[p];
        if (depth == 32 && b[p + 3] == 0)
            mask = QByteArray::number(uchar(rgb[0])) + ' ' + QByteArray::number(uchar(rgb[0])) + ' '
                   + QByteArray::number(uchar(rgb[1])) + ' ' + QByteArray::number(uchar(rgb[1])) + ' '
                   + QByteArray::number(uchar(rgb[2])) + ' ' + QByteArray::number(uchar(rgb[2])) + ' ';
        p += pixelBytes;
    };
    const auto store = [&](const char rgb[3]) {
        if (written < pixels) {
            char *s = samples.data() + 3 * written++;
            s[0] = rgb[0];
            s[1] = rgb[1];
            s[2] = rgb[2];
        }
    };
    char rgb[3];
    if (type == 2) {
        for (qint64 i = 0; i < pixels; ++i) {
            readPixel(rgb);
            store(rgb);
        }
    } else {
        // Packets run on from one row into the next; pixels past the last are dropped.
        while (written < pixels) {
            if (p >= b.size())
                refuseImage(6055);
            const int h = at(p++);
            if (h >= 128) {
                readPixel(rgb);
                for (int k = 0; k < h - 127; ++k)
                    store(rgb);
            } else {
                for (int k = 0; k <= h; ++k) {
                    readPixel(rgb);
                    store(rgb);
                }
            }
        }
    }

    // The origin bits: rows from the top (bit 5) are turned to bottom first, columns from the
    // right (bit 4) to left first.
    if (descriptor & 0x30) {
        QByteArray ordered(samples.size(), '\0');
        for (qint64 y = 0; y < height; ++y)
            for (qint64 x = 0; x < width; ++x) {
                const qint64 fromY = (descriptor & 0x20) ? height - 1 - y : y;
                const qint64 fromX = (descriptor & 0x10) ? width - 1 - x : x;
                const char *from = samples.constData() + 3 * (fromY * width + fromX);
                char *to = ordered.data() + 3 * (y * width + x);
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        samples = ordered;
    }
    decoding.pixelWidth = qint32(width);
    decoding.pixelHeight = qint32(height);
    decoding.frameNumber = 1;
    decoding.kind = 1;
    decoding.image = ImageObject{1, samples, QByteArray(), qint32(width), qint32(height), quint8(depth), QByteArray(),
                                 QByteArray(), mask};
}

} // namespace pdf

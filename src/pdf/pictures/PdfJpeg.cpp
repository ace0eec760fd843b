#include "pdf/pictures/PdfImagens.h"

// A JPEG picture goes into the PDF as it is, under DCTDecode: only its frame header is read, for
// the size and the number of colour components.
namespace pdf {

namespace {

bool jpegInicioDeQuadro(uchar code)
{
    // Every start-of-frame code; C4, C8 and CC are other markers.
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

} // namespace

void LoadJpeg(ImageDecoding &decoding)
{
    const QByteArray &b = decoding.bytes;
    const auto at = [&b](qint64 i) { return uchar(b[i]); };
    const qint64 n = b.size() - 1;
    // Nothing past the last eleven bytes is ever read: every read below stays inside the data.
    const qint64 limit = n - 10;
    qint64 p = 0;
    while (p < limit && !(at(p) == 0xFF && at(p + 1) == 0xD8 && at(p + 2) == 0xFF))
        ++p;
    p += 2;
    if (p >= limit)
        refuseImage(6050);
    for (;;) {
        // A run of 0xFF fill bytes leads to the last one before the code.
        while (at(p) != 0xFF || at(p + 1) == 0xFF) {
            if (++p >= limit)
                refuseImage(6050);
        }
        ++p;
        if (jpegInicioDeQuadro(at(p)))
            break;
        // Leaves p on the segment's last byte; the search then always moves on, so the scan ends.
        p += (qint64(at(p + 1)) << 8) | at(p + 2);
        if (p >= limit)
            refuseImage(6050);
    }
    const qint32 height = (qint32(at(p + 4)) << 8) | at(p + 5);
    const qint32 width = (qint32(at(p + 6)) << 8) | at(p + 7);
    const int components = at(p + 8);
    QByteArray colourSpace;
    quint8 bits = 8;
    switch (components) {
    case 1:
        colourSpace = "DeviceGray";
        break;
    case 3:
        colourSpace = "DeviceRGB";
        bits = 24;
        break;
    case 4:
        colourSpace = "DeviceCMYK";
        bits = 32;
        break;
    default:
        // A colour space the dictionary could not name: nothing is written for it.
        refuseImage(6051);
    }
    checkImageSize(width, height, b.size());
    decoding.pixelWidth = width;
    decoding.pixelHeight = height;
    decoding.frameNumber = 1;
    decoding.kind = 0;
    decoding.image = ImageObject{0, b, QByteArray(), width, height, bits, colourSpace, "/DCTDecode ", QByteArray()};
}

} // namespace pdf

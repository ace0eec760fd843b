#include "pdf/pictures/PdfImagens.h"

// A PNG picture goes into the PDF without being inflated: its joined image data is written as a
// FlateDecode stream whose predictor lets the reader undo the row filters itself. Only what the
// predictor can describe is taken: grey, RGB and palette pictures of 8 bits or fewer a sample,
// not interlaced.
namespace pdf {

namespace {

quint32 pngNumero(const QByteArray &b, qint64 p)
{
    if (p < 0 || p + 4 > b.size())
        refuseImage(6055);
    return (quint32(uchar(b[p])) << 24) | (quint32(uchar(b[p + 1])) << 16) | (quint32(uchar(b[p + 2])) << 8)
           | quint32(uchar(b[p + 3]));
}

bool pngProfundidadeValida(int colourType, int depth)
{
    switch (colourType) {
    case 0:
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
        return depth == 8;
    default:
        return false;
    }
}

} // namespace

void LoadPng(ImageDecoding &decoding)
{
    const QByteArray &b = decoding.bytes;
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (b.size() < 33 || !b.startsWith(QByteArray::fromRawData(signature, 8)) || b.mid(12, 4) != "IHDR")
        refuseImage(6052);
    const qint64 width = pngNumero(b, 16);
    const qint64 height = pngNumero(b, 20);
    const int depth = uchar(b[24]);
    const int colourType = uchar(b[25]);
    // Sixteen-bit samples, alpha channels (grey with alpha among them: two samples a pixel the
    // decode parameters cannot describe) and interlacing are not what the predictor undoes.
    if (!pngProfundidadeValida(colourType, depth) || b[26] != 0 || b[27] != 0 || b[28] != 0)
        refuseImage(6053);
    const QByteArray colourSpace = colourType == 0 ? "DeviceGray" : colourType == 2 ? "DeviceRGB" : "Indexed";

    QByteArray data;
    QByteArray palette;
    bool hasPalette = false;
    QByteArray mask;
    for (qint64 p = 33; p < b.size();) {
        const qint64 length = pngNumero(b, p);
        const QByteArray type = b.mid(p + 4, 4);
        const qint64 start = p + 8;
        if (type.size() < 4 || start + length > b.size())
            refuseImage(6055);
        if (type == "IEND")
            break;
        if (type == "PLTE") {
            if (length == 0 || length % 3 != 0 || length > 768)
                refuseImage(6055);
            palette = b.mid(start, length);
            hasPalette = true;
        } else if (type == "tRNS") {
            if (colourType == 0 || colourType == 2) {
                // The low byte of each 16-bit key, once as the lowest and once as the highest value.
                for (qint64 i = 0; 2 * i + 1 < length; ++i) {
                    const QByteArray value = QByteArray::number(uchar(b[start + 2 * i + 1]));
                    mask += value + ' ' + value + ' ';
                }
            } else {
                for (qint64 k = 0; k < length; ++k)
                    if (b[start + k] == 0) {
                        mask = QByteArray::number(k) + ' ' + QByteArray::number(k);
                        break;
                    }
            }
        } else if (type == "IDAT") {
            data.append(b.constData() + start, length);
        }
        p = start + length + 4;
    }
    if (colourType == 3 && !hasPalette)
        refuseImage(6054);
    if (data.isEmpty())
        refuseImage(6055);
    checkImageSize(width, height, data.size());
    decoding.pixelWidth = qint32(width);
    decoding.pixelHeight = qint32(height);
    decoding.frameNumber = 1;
    decoding.kind = 0;
    // A palette in an RGB picture is only a suggestion for screens with few colours.
    const quint8 kind = colourType == 3 ? 5 : 6;
    decoding.image = ImageObject{kind, data, colourType == 3 ? palette : QByteArray(), qint32(width), qint32(height),
                                 quint8(depth), colourSpace, "/FlateDecode", mask};
}

} // namespace pdf

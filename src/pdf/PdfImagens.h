#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The raster decoders of the PDF writer plug in here, one per file ending. The writer keeps the
// image table and places the images; a decoder only reads one image and writes its object.
namespace pdf {

// The image object a decoder has read: kind, samples, palette, size in pixels, bits per sample,
// colour space and filter names and mask, as the writer puts them in the file.
struct ImageObject
{
    quint8 kind = 0;
    QByteArray samples;
    QByteArray palette;
    qint32 width = 0;
    qint32 height = 0;
    quint8 bits = 8;
    QByteArray colourSpace;
    QByteArray filter;
    QByteArray mask;
};

// One image to decode: a file, or, with an empty path, the bytes of one.
struct ImageDecoding
{
    QString path;
    QByteArray bytes;
    QString colourMask;        // a colour made transparent, for the decoders that take one
    // Set by the decoder: the picture's size in pixels, the frame it decoded (1 where there is
    // only one), how its rows are stored (0 top first, 1 TGA, 3 GIF, 4 BMP bottom first) and the
    // object to write. The writer writes it only once the whole image was read.
    qint32 pixelWidth = 0;
    qint32 pixelHeight = 0;
    qint16 frameNumber = 1;
    quint8 kind = 0;
    std::optional<ImageObject> image;
};

// Reads decoding.path (or decoding.bytes) and fills decoding; throws PdfError with the reason
// when it cannot.
using ImageDecoder = std::function<void(ImageDecoding &)>;

// The decoder of names ending in ending (".PNG", any letter case); an empty one removes it.
void registerImageDecoder(const QString &ending, ImageDecoder decoder);
// The decoder that reads a file of this name, chosen by its last four characters; empty when
// no decoder reads it.
ImageDecoder imageDecoderFor(const QString &fileName);

} // namespace pdf

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The raster decoders of the PDF writer plug in here, one per file ending. The writer keeps the
// image table and places the images; a decoder only reads one image and writes its object.
namespace pdf {

// One image to decode: a file, or, with an empty path, the bytes of one.
struct ImageDecoding
{
    QString path;
    QByteArray bytes;
    QString colourMask;        // a colour made transparent, for the decoders that take one
    // Set by the decoder: the picture's size in pixels, the frame it decoded (1 where there is
    // only one) and how its rows are stored (0 top first, 1 TGA, 3 GIF, 4 BMP bottom first).
    qint32 pixelWidth = 0;
    qint32 pixelHeight = 0;
    qint16 frameNumber = 1;
    quint8 kind = 0;
    // Writes the image object and lists it in the document: kind, samples, palette, width,
    // height, bits per sample, colour space name, filter name, mask. Called once.
    std::function<void(quint8, const QByteArray &, const QByteArray &, qint32, qint32, quint8, const QByteArray &,
                       const QByteArray &, const QByteArray &)>
        writeImage;
};

// Reads decoding.path (or decoding.bytes) and writes it through writeImage; throws PdfError with
// the reason when it cannot.
using ImageDecoder = std::function<void(ImageDecoding &)>;

// The decoder of names ending in ending (".PNG", any letter case); an empty one removes it.
void registerImageDecoder(const QString &ending, ImageDecoder decoder);
// The decoder that reads a file of this name, chosen by its last four characters; empty when
// no decoder reads it.
ImageDecoder imageDecoderFor(const QString &fileName);

} // namespace pdf

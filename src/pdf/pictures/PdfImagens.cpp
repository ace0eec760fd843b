/*
 * Keeps one table from upper-case file endings to picture decoders and turns a decoded picture
 * into PDF image objects. A lookup hands back a copy of the decoder, which fills an image record
 * and stops by exception through the size check and the refusal kept here. The finished record
 * then goes through an object sink as a dictionary, a stream and, for indexed colour, a second
 * object holding the palette.
 */
#include "pdf/pictures/PdfImagens.h"

#include "common/Linguagens2.h"
#include "pdf/writer/clsPDFCreator.h"

#include <QFileInfo>

#include <map>

namespace pdf {

namespace {

std::map<QString, ImageDecoder> builtInImageDecoders()
{
    return {
        {QStringLiteral(".JPG"), LoadJpeg},
        {QStringLiteral(".JPEG"), LoadJpeg},
        {QStringLiteral(".PNG"), LoadPng},
        {QStringLiteral(".BMP"), LoadBmp},
        {QStringLiteral(".GIF"), LoadGif},
        {QStringLiteral(".TGA"), LoadTga},
    };
}

std::map<QString, ImageDecoder> &imageDecoders()
{
    // Filled on the first call and then kept, so a registration changes the one table that each
    // lookup reads.
    static std::map<QString, ImageDecoder> decoders = builtInImageDecoders();
    return decoders;
}

QByteArray imagemNumero(qint64 value)
{
    return QByteArray::number(value);
}

} // namespace

void registerImageDecoder(const QString &ending, ImageDecoder decoder)
{
    const QString key = ending.toUpper();
    if (key.isEmpty())
        return;
    if (decoder) {
        imageDecoders()[key] = std::move(decoder);
        return;
    }
    // No decoder was given: a built-in ending is restored from a fresh table, any other is
    // removed.
    const std::map<QString, ImageDecoder> builtIn = builtInImageDecoders();
    const auto own = builtIn.find(key);
    if (own != builtIn.end())
        imageDecoders()[key] = own->second;
    else
        imageDecoders().erase(key);
}

ImageDecoder imageDecoderFor(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return ImageDecoder();
    // The suffix comes without its dot: "scan.v2.png" gives "png", which is looked up as ".PNG".
    const auto found = imageDecoders().find(QLatin1Char('.') + suffix.toUpper());
    return found == imageDecoders().end() ? ImageDecoder() : found->second;
}

int writeImageObject(ImageObjectSink &sink, const ImageObject &image, const QByteArray &name)
{
    const quint8 kind = image.kind;
    const quint8 bits = image.bits;
    // Only JPEG and the PNG without a palette keep their own colour space; every decoded picture
    // and every palette is RGB.
    const QByteArray base = kind == 0 || kind == 6 ? image.colourSpace : QByteArray("DeviceRGB");
    const int number = sink.beginObject();
    sink.writeLine("<< /Type /XObject /Subtype /Image /Name " + name + " /Width " + imagemNumero(image.width)
                   + " /Height " + imagemNumero(image.height));
    if (!image.mask.isEmpty())
        sink.writeLine("/Mask [" + image.mask + ']');
    const bool flate = image.filter == "/FlateDecode";
    bool indexed = false;
    QByteArray palette = image.palette;
    if (!flate) {
        if (kind == 0 || kind == 1 || bits == 24) {
            sink.writeLine("/BitsPerComponent 8 /ColorSpace /" + base);
        } else if (bits >= 1 && bits <= 8) {
            // With 4 bits the highest index is 15, and the palette is filled up to 3 << 4 = 48
            // bytes.
            indexed = true;
            sink.writeLine("/BitsPerComponent " + imagemNumero(bits) + " /ColorSpace [/Indexed /" + base + ' '
                           + imagemNumero((1 << bits) - 1) + ' ' + imagemNumero(number + 1) + " 0 R]");
            // Readers want a colour for every index the bits can hold; the ones the palette lacks
            // are black.
            palette.append(QByteArray(qMax(0, (3 << bits) - int(palette.size())), '\0'));
        }
    } else {
        if (kind == 5) {
            indexed = true;
            // Here the highest index follows the palette itself: 768 bytes hold 256 colours and
            // give 255.
            sink.writeLine("/BitsPerComponent " + imagemNumero(bits) + " /ColorSpace [/Indexed /" + base + ' '
                           + imagemNumero(palette.size() / 3 - 1) + ' ' + imagemNumero(number + 1) + " 0 R]");
        } else {
            sink.writeLine("/BitsPerComponent " + imagemNumero(bits) + " /ColorSpace /" + base);
        }
        sink.writeLine("/DecodeParms <</Predictor 15 /Colors " + QByteArray(image.colourSpace == "DeviceRGB" ? "3" : "1")
                       + " /BitsPerComponent " + imagemNumero(bits) + " /Columns " + imagemNumero(image.width) + ">>");
    }
    // Copied because the sink takes the data by non-const reference while image is const.
    QByteArray samples = image.samples;
    sink.writeStream(samples, image.filter);
    sink.endObject();
    // The colour space above already names number + 1, so no other object may be begun in between:
    // image 12 points at "13 0 R".
    if (indexed && kind >= 2 && kind <= 5) {
        sink.beginObject();
        sink.writeLine("<<");
        sink.writeStream(palette, QByteArray());
        sink.endObject();
    }
    sink.addResource(name + ' ' + imagemNumero(number) + " 0 R ");
    return number;
}

void checkImageSize(qint64 width, qint64 height, qint64 sampleBytes)
{
    if (width <= 0 || height <= 0)
        refuseImage(6055);
    // Each side is bounded before the product is taken, so the product is at most 2^52 and cannot
    // overflow.
    if (width > MaxImagePixels || height > MaxImagePixels || width * height > MaxImagePixels
        || sampleBytes > MaxImageSampleBytes)
        refuseImage(6056);
}

void refuseImage(int textNumber, int number)
{
    throw PdfError(number, Linguagens2::Traduz(textNumber));
}

} // namespace pdf

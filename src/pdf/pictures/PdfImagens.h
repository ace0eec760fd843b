#pragma once

#include "pdf/writer/clsPDFCreator.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The raster decoders of the PDF writer plug in here, one per file ending. The writer keeps the
// image table and places the images; a decoder only reads one picture's bytes into the object to
// write, or refuses it with one reason before anything is written.
namespace pdf {

// What a damaged or hostile picture may cost: the file, the pixels and the decoded samples.
constexpr qint64 MaxImageFileBytes = qint64(64) << 20;
constexpr qint64 MaxImagePixels = qint64(1) << 26;
constexpr qint64 MaxImageSampleBytes = qint64(256) << 20;

// The image object a decoder has read: kind, samples, palette, size in pixels, bits per sample,
// colour-space name (without its "/") and filter names and mask, as the writer puts them in the
// file. Kinds: 0 JPEG, 1 TGA, 2 raw samples, 3 GIF, 4 BMP, 5 PNG with a palette, 6 other PNG.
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

// One image to decode: the bytes of a file (path names it, for the messages only) or of an alias.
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

// Reads decoding.bytes and fills decoding; throws PdfError with the reason when it cannot.
using ImageDecoder = std::function<void(ImageDecoding &)>;

// The decoder of names ending in ending (".PNG", any letter case); an empty one gives the ending
// back to the writer's own decoder, or to none.
void registerImageDecoder(const QString &ending, ImageDecoder decoder);
// The decoder that reads a file of this name, chosen by the ending after its last dot; empty when
// no decoder reads it.
ImageDecoder imageDecoderFor(const QString &fileName);

// Where an image object goes: the writer's file, or memory in the tests.
class ImageObjectSink
{
public:
    virtual ~ImageObjectSink() = default;
    // Opens the next object and returns its number.
    virtual int beginObject() = 0;
    virtual void writeLine(const QByteArray &line) = 0;
    // Ends the dictionary with the stream of data, under filter ("" for the document's own image
    // encodings).
    virtual void writeStream(QByteArray &data, const QByteArray &filter) = 0;
    virtual void endObject() = 0;
    // Lists an XObject resource entry of the pages.
    virtual void addResource(const QByteArray &entry) = 0;
};

// Writes image as the object named name (with its "/"), followed at once by its palette object
// where its colour space is indexed; returns the image object's number.
int writeImageObject(ImageObjectSink &sink, const ImageObject &image, const QByteArray &name);

// Refuses, with one reason, a picture whose size the writer will not take.
void checkImageSize(qint64 width, qint64 height, qint64 sampleBytes);
// The refusal of a picture the decoder cannot read: error number (321 unless told) with the text
// of textNumber.
[[noreturn]] void refuseImage(int textNumber, int number = 321);

// The writer's own decoders: JPEG and PNG pass their data through in their own compression.
void LoadJpeg(ImageDecoding &decoding);
void LoadPng(ImageDecoding &decoding);
// BMP, GIF and TGA pictures are decoded into samples; colourMask is "#" and three fractions.
void LoadBmp(ImageDecoding &decoding);
// The frame decoding.frameNumber asks for, counted from 1, on the logical screen.
void LoadGif(ImageDecoding &decoding);
void LoadTga(ImageDecoding &decoding);

} // namespace pdf

namespace pdf {

// Where the drawing importers write: the content being built, with the writer's numbers.
class DrawingContentSink
{
public:
    virtual ~DrawingContentSink() = default;
    virtual void writeContent(const QByteArray &line) = 0;
    // A number as the document writes it, a length in user units as points, a colour byte as a
    // fraction, and the points a user unit holds.
    virtual QByteArray number(float value) const = 0;
    virtual QByteArray scaled(float value) const = 0;
    virtual QByteArray colourByte(int value) const = 0;
    virtual float scaleFactor() const = 0;
};

// A WMF metafile's polygons and polylines as paths, in one "q" ... "Q" group, with its window
// at (x, y) in w x h user units (0 derives a size). Returns the error to record, if any; a
// record that fails writes nothing and a damaged record ends the walk.
std::optional<PdfError> importWmf(const QByteArray &file, float x, float y, float w, float h,
                                  DrawingContentSink &sink);
// The path, colour and line-style lines of an EPS or AI page description in one "q" ... "Q"
// group, its bounding box at (x, y) in w x h user units. Returns the error to record, if any.
std::optional<PdfError> importEps(const QByteArray &file, float x, float y, float w, float h,
                                  DrawingContentSink &sink);

} // namespace pdf

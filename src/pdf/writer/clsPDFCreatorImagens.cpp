/*
 * Turns picture files and raw samples into image objects, and places them on the page. DrawImage
 * sends vector files to DrawVectorFile, which converts them straight into page content on every
 * call. Other pictures get an entry in m_images, are decoded once by DecodeImage and written by
 * WriteImageObject, and are then drawn by a name made from their index. AddImage and
 * AddImagePattern fill the same table from memory, so that a later DrawImage finds the picture by
 * its alias. An entry's Written flag decides whether it can be drawn.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "pdf/pictures/PdfImagens.h"
#include "pdf/writer/PdfTamanho.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/WholeFile.h"

#include <QFile>

namespace {

// Only builds the error; the caller chooses between throwing and storing it.
pdf::PdfError imagemIlegivel(const QString &name)
{
    return pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(5615) + QLatin1Char(' ') + name);
}

} // namespace

bool clsPDFCreator::CanDrawImage(const QString &fileName)
{
    // The vector extensions are tested here because DrawVectorFile handles them without an image
    // decoder. DrawImage makes the same test, so the two lists have to stay alike.
    const QString name = fileName.toUpper();
    return name.endsWith(QLatin1String(".AI")) || name.endsWith(QLatin1String(".EPS"))
           || name.endsWith(QLatin1String(".WMF")) || bool(pdf::imageDecoderFor(fileName));
}

// Reads the whole file and lets the importer write its drawing through ContentSink, a thin adapter
// over this writer's own number, scale and colour formatting. Failures are stored under
// "DrawImage" with the path added, and nothing is thrown for them here. No m_images entry is made.
void clsPDFCreator::DrawVectorFile(const QString &fileName, float x, float y, float w, float h)
{
    class ContentSink final : public pdf::DrawingContentSink
    {
    public:
        explicit ContentSink(clsPDFCreator &writer) : m_writer(writer) {}
        void writeContent(const QByteArray &line) override { m_writer.WriteContent(line); }
        QByteArray number(float value) const override { return m_writer.NumberToText(value); }
        QByteArray scaled(float value) const override { return m_writer.ScaleToText(value); }
        QByteArray colourByte(int value) const override { return m_writer.ColorByteToText(value); }
        float scaleFactor() const override { return m_writer.m_scaleFactor; }

    private:
        clsPDFCreator &m_writer;
    };
    // The file is found whatever the letter case its name was written in.
    const QString path = fs::localPath(fileName);
    const auto store = [&](const pdf::PdfError &e) {
        StoreError("DrawImage", pdf::PdfError(e.number(), e.description() + QStringLiteral(" - ") + path));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return store(pdf::PdfError(pdf::FileNotFound, Linguagens2::Traduz(6048)));
    if (file.size() > pdf::MaxImageFileBytes)
        return store(pdf::PdfError(pdf::BadFileFormat, Linguagens2::Traduz(6049)));
    const QByteArray bytes = fs::readBounded(file, pdf::MaxImageFileBytes);
    if (bytes.size() <= 1)
        return store(pdf::PdfError(pdf::FileNotFound, Linguagens2::Traduz(6048)));
    ContentSink sink(*this);
    // Names ending in .AI share the EPS importer.
    const std::optional<pdf::PdfError> failure = path.toUpper().endsWith(QLatin1String(".WMF"))
                                                     ? pdf::importWmf(bytes, x, y, w, h, sink)
                                                     : pdf::importEps(bytes, x, y, w, h, sink);
    if (failure)
        store(*failure);
}

// Hands the picture to pdf::writeImageObject, with WriterSink passing its output to this writer.
// The resource entry joins m_xObjectEntries, the same list that holds the form objects.
int clsPDFCreator::WriteImageObject(quint8 kind, QByteArray samples, QByteArray palette, qint32 width, qint32 height,
                                    quint8 bits, const QByteArray &name, const QByteArray &colourSpace,
                                    const QByteArray &filter, const QByteArray &mask)
{
    class WriterSink final : public pdf::ImageObjectSink
    {
    public:
        explicit WriterSink(clsPDFCreator &writer) : m_writer(writer) {}
        int beginObject() override { return m_writer.BeginObj(0); }
        void writeLine(const QByteArray &line) override { m_writer.WriteLine(line); }
        void writeStream(QByteArray &data, const QByteArray &filter) override
        {
            m_writer.WriteStream(data, 0, filter, 0, 1);
        }
        void endObject() override { m_writer.EndObj(); }
        void addResource(const QByteArray &entry) override { m_writer.m_xObjectEntries += entry; }

    private:
        clsPDFCreator &m_writer;
    };
    WriterSink sink(*this);
    return pdf::writeImageObject(
        sink, pdf::ImageObject{kind, std::move(samples), std::move(palette), width, height, bits, colourSpace, filter, mask},
        name);
}

// Converts a mask colour to "#" and red, green and blue fractions. A "%" grey is repeated three
// times. An "@" colour has four parts, the last one darkening the others: 0, 0.5, 1 and 0.2 give
// (1-0)*0.8 = 0.8, 0.5*0.8 = 0.4 and 0. Missing parts count as 0, and any other form yields an
// empty string.
QString clsPDFCreator::MaskColourFractions(const QString &colourMask) const
{
    // Already "#" and three fractions, as the decoders take it.
    if (colourMask.isEmpty() || (colourMask.startsWith(QLatin1Char('#')) && colourMask.contains(QLatin1Char(' '))))
        return colourMask;
    QString colour = colourMask;
    QString alternate;
    ParseColor(colour, alternate);
    const QStringList parts = colour.mid(1).split(QLatin1Char(' '));
    const auto part = [&parts](int i) { return i < parts.size() ? parts[i].toDouble() : 0.0; };
    const auto fraction = [this](double v) { return QString::fromLatin1(NumberToText(float(v))); };
    if (colour.startsWith(QLatin1Char('%')))
        return QLatin1Char('#') + fraction(part(0)) + QLatin1Char(' ') + fraction(part(0)) + QLatin1Char(' ')
               + fraction(part(0));
    if (colour.startsWith(QLatin1Char('@'))) {
        const double k = part(3);
        return QLatin1Char('#') + fraction((1 - part(0)) * (1 - k)) + QLatin1Char(' ')
               + fraction((1 - part(1)) * (1 - k)) + QLatin1Char(' ') + fraction((1 - part(2)) * (1 - k));
    }
    return colour.startsWith(QLatin1Char('#')) ? colour : QString();
}

// Decodes the picture for the entry at index, counted from 1, and writes its image object. An
// empty path means that the data is in bytes and the entry's name selects the decoder. False means
// only that no decoder exists; a failure after that is stored here and still returns true, so
// callers must not report it again.
bool clsPDFCreator::DecodeImage(int index, const QString &path, const QByteArray &bytes, const QString &colourMask)
{
    const pdf::ImageDecoder decoder = pdf::imageDecoderFor(path.isEmpty() ? m_images[std::size_t(index - 1)].Name : path);
    if (!decoder)
        return false;
    pdf::ImageDecoding decoding;
    decoding.path = path;
    decoding.bytes = bytes;
    decoding.frameNumber = m_images[std::size_t(index - 1)].FrameNumber;
    try {
        decoding.colourMask = MaskColourFractions(colourMask);
        try {
            if (!path.isEmpty()) {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    throw pdf::PdfError(pdf::FileNotFound, Linguagens2::Traduz(6048));
                if (file.size() > pdf::MaxImageFileBytes)
                    pdf::refuseImage(6049);
                decoding.bytes = fs::readBounded(file, pdf::MaxImageFileBytes);
            }
            // Repeated for pictures handed over as bytes, which have no file size to check
            // beforehand.
            if (decoding.bytes.size() > pdf::MaxImageFileBytes)
                pdf::refuseImage(6049);
            if (decoding.bytes.size() <= 1)
                throw pdf::PdfError(pdf::FileNotFound, Linguagens2::Traduz(6048));
            decoder(decoding);
        } catch (const pdf::PdfError &e) {
            // The reason, and the file it is about when there is one.
            throw pdf::PdfError(e.number(), path.isEmpty() ? e.description() : e.description() + QStringLiteral(" - ") + path);
        }
        // Nothing is written for a picture that has no pixels: no placement could be sized from it.
        const std::optional<pdf::ImageObject> &decoded = decoding.image;
        if (!decoded || decoded->width <= 0 || decoded->height <= 0 || decoding.pixelWidth <= 0
            || decoding.pixelHeight <= 0)
            throw imagemIlegivel(path);
        ImageEntry &entry = m_images[std::size_t(index - 1)];
        entry.PixelWidth = decoding.pixelWidth;
        entry.PixelHeight = decoding.pixelHeight;
        entry.FrameNumber = decoding.frameNumber;
        entry.Kind = decoding.kind;
        WriteImageObject(decoded->kind, decoded->samples, decoded->palette, decoded->width, decoded->height,
                         decoded->bits, "/" + m_resourcePrefix + "IMG_" + QByteArray::number(index),
                         decoded->colourSpace, decoded->filter, decoded->mask);
        // Set only after the object was written, so a failure on the way leaves the entry
        // undrawable.
        m_images[std::size_t(index - 1)].Written = true;
    } catch (const pdf::PdfError &e) {
        StoreError("DrawImage", e);
    }
    return true;
}

// Looks the picture up by upper-case name and frame number, decodes it on first use and places it
// in the given box. The colour mask matters only at that first decode, as it is not part of the
// lookup.
void clsPDFCreator::DrawImage(const QString &fileName, float DestX, float DestY, float ImgWidth, float ImgHeight,
                              qint16 FrameNumber, const QString &ColorMask, bool MantainRatio)
{
    const QString name = fileName.toUpper();
    if (name.endsWith(QLatin1String(".AI")) || name.endsWith(QLatin1String(".EPS"))
        || name.endsWith(QLatin1String(".WMF"))) {
        DrawVectorFile(fileName, DestX, DestY, ImgWidth, ImgHeight);
        return;
    }

    int index = 0;
    for (std::size_t i = 0; i < m_images.size() && index == 0; ++i)
        if (m_images[i].Name == name && m_images[i].FrameNumber == FrameNumber)
            index = int(i) + 1;
    if (index == 0) {
        ImageEntry entry;
        entry.Name = name;
        entry.FrameNumber = FrameNumber;
        // The entry stays even if decoding fails. A later call then finds it unwritten and returns
        // without trying the file again.
        m_images.push_back(entry);
        index = int(m_images.size());
        // The file is found whatever the letter case its name was written in.
        if (!DecodeImage(index, fs::localPath(fileName), QByteArray(), ColorMask))
            StoreError("DrawImage", imagemIlegivel(fileName));
    }

    const float s = m_scaleFactor;
    m_currentX = DestX * s;
    m_currentY = DestY * s;
    // Taken only now, because the push_back above may move the table's elements and leave an
    // earlier reference dangling.
    const ImageEntry &entry = m_images[std::size_t(index - 1)];
    if (!entry.Written)
        return;

    const float pw = float(entry.PixelWidth);
    const float ph = float(entry.PixelHeight);
    float w = ImgWidth;
    float h = ImgHeight;
    if (w == 0 || h == 0) {
        pdf::FitPlacedSize(w, h, pw, ph, s);
    } else if (MantainRatio) {
        // Shrinks one side so that the picture fits inside the box. A 200 by 200 picture in a 100
        // by 50 box has 2 >= 1, so the width becomes 50*200/200 = 50; in a 50 by 100 box the
        // height becomes 50.
        if (float(w / h) >= float(pw / ph))
            w = h * pw / ph;
        else
            h = w * ph / pw;
    }

    // The vertical positions are subtracted from the paper height, since DestY is measured from
    // the top and PDF measures from the bottom.
    StoreLastRect(DestX * s, m_paperHeight - DestY * s, (DestX + w) * s, m_paperHeight - (DestY + h) * s);
    const QByteArray xobject = " cm /" + m_resourcePrefix + "IMG_" + QByteArray::number(index) + " Do Q";
    // Both matrices cover the same rectangle but map the image's top edge differently. With DestY
    // 10 and h 40, kinds 0 and 2 put it at 50 - 40 = 10, the other kinds at 10 + 40 = 50.
    if (entry.Kind == 0 || entry.Kind == 2)
        WriteContent("q " + ScaleToText(w) + " 0 0 " + ScaleToText(-h) + ' ' + ScaleToText(DestX) + ' '
                     + ScaleToText(DestY + h) + xobject);
    else
        WriteContent("q " + ScaleToText(w) + " 0 0 " + ScaleToText(h) + ' ' + ScaleToText(DestX) + ' '
                     + ScaleToText(DestY) + xobject);
}

// Registers an encoded picture held in memory. The alias needs an ending that has a decoder, or an
// empty string is returned. A failed decode is stored as an error and the alias still comes back,
// but drawing it then shows nothing.
QString clsPDFCreator::AddImage(const QString &Alias, const QByteArray &ImgSample, qint16 FrameNumber,
                                const QString &ColorMask)
{
    ImageEntry entry;
    entry.FrameNumber = FrameNumber;
    m_images.push_back(entry);
    const int index = int(m_images.size());
    if (!pdf::imageDecoderFor(Alias))
        return QString();
    m_images.back().Name = Alias.toUpper();
    DecodeImage(index, QString(), ImgSample, ColorMask);
    return Alias;
}

// Registers raw samples without decoding them. The entry gets frame number 1, so DrawImage must
// ask for frame 1 to find it.
QString clsPDFCreator::AddImagePattern(const QString &Alias, qint32 ImgWidth, qint32 ImgHeight,
                                       const QByteArray &ImgSample, const QByteArray &ImgPalette,
                                       const QString &ColorMask)
{
    const int colours = int(ImgPalette.size()) / 3;
    // The palette has three bytes per colour and its length sets the depth: 6 bytes are 2 colours
    // and 1 bit, 48 bytes are 16 colours and 4 bits, 768 bytes are 256 colours and 8 bits. No
    // palette means 24 bits.
    const quint8 bits = colours == 0 ? 24 : colours == 2 ? 1 : colours == 16 ? 4 : 8;
    ImageEntry entry;
    entry.Name = Alias.toUpper();
    entry.PixelWidth = ImgWidth;
    entry.PixelHeight = ImgHeight;
    entry.FrameNumber = 1;
    entry.Kind = 2;
    m_images.push_back(entry);
    const int index = int(m_images.size());

    try {
        QByteArray mask;
        if (!ColorMask.isEmpty()) {
            QString colour = ColorMask;
            QString alternate;
            ParseColor(colour, alternate);
            int rgb[3] = {0, 0, 0};
            if (colour.startsWith(QLatin1Char('#'))) {
                const QStringList parts = colour.mid(1).split(QLatin1Char(' '));
                for (int i = 0; i < 3 && i < parts.size(); ++i)
                    rgb[i] = qRound(parts[i].toDouble() * 255);
            }
            // A colour key mask is a lowest and a highest value per component. Without a palette
            // there are three pairs: fractions 1, 0.5 and 0 become 255, 128 and 0, giving "255 255
            // 128 128 0 0 ".
            if (bits == 24) {
                for (int c : rgb)
                    mask += QByteArray::number(c) + ' ' + QByteArray::number(c) + ' ';
            } else {
                // With a palette the samples are indexes, so the mask is one pair holding the
                // matching index: index 3 gives "3 3 ". If the colour occurs twice the last one
                // counts, and without a match there is no mask. The uchar casts matter because a
                // signed char above 127 would never equal the colour.
                int last = -1;
                for (int i = 0; i < colours; ++i)
                    if (uchar(ImgPalette[3 * i]) == rgb[0] && uchar(ImgPalette[3 * i + 1]) == rgb[1]
                        && uchar(ImgPalette[3 * i + 2]) == rgb[2])
                        last = i;
                if (last >= 0)
                    mask = QByteArray::number(last) + ' ' + QByteArray::number(last) + ' ';
                if (ImgPalette.size() % 3 != 0)
                    StoreError("AddImagePattern", pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(5616)));
            }
        }
        // With an empty size nothing is written and the entry stays unwritten, though the alias is
        // still returned.
        if (ImgWidth > 0 && ImgHeight > 0) {
            WriteImageObject(2, ImgSample, ImgPalette, ImgWidth, ImgHeight, bits,
                             "/" + m_resourcePrefix + "IMG_" + QByteArray::number(index), QByteArray(), QByteArray(),
                             mask);
            m_images.back().Written = true;
        }
    } catch (const pdf::PdfError &e) {
        StoreError("AddImagePattern", e);
    }
    return Alias;
}

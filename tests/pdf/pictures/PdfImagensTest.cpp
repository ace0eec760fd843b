/*
 * Tests what drawing does with a picture whatever its format: decoding it once, sizing it,
 * refusing it and taking raw samples. Most tests register a decoder double that understands text
 * such as "200x100", so sizes are exact and reads can be counted. The double has to outlive the
 * drawing calls that use it and withdraws itself at the end of its scope. Results come from the
 * probe and its page buffer, or from the file once EndDoc has run.
 */
#include "pdf/PdfTeste.h"

#include "pdf/pictures/PdfImagens.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A decoder double: an image "file" is the text "<width>x<height>", drawn as that many grey
// RGB pixels; anything else cannot be decoded. It counts the images it read.
struct DescodificadorDuplo
{
    // The registered function holds this object's address, so the double must not be copied or
    // moved, and its destructor has to replace the function under the same ending.
    explicit DescodificadorDuplo(const QString &ending) : m_ending(ending)
    {
        pdf::registerImageDecoder(ending, [this](pdf::ImageDecoding &d) {
            // Counted before anything can fail, so refused pictures count as reads too.
            ++lidas;
            QByteArray text = d.bytes;
            if (!d.path.isEmpty()) {
                QFile f(d.path);
                if (!f.open(QIODevice::ReadOnly))
                    throw pdf::PdfError(pdf::BadValue, QStringLiteral("cannot open ") + d.path);
                text = f.readAll();
            }
            // Two parts are required: "200x100" gives 200 and 100, while "nada" gives one part and
            // is refused.
            const QList<QByteArray> size = text.trimmed().split('x');
            if (size.size() != 2)
                throw pdf::PdfError(pdf::BadValue, QStringLiteral("not an image"));
            d.pixelWidth = size[0].toInt();
            d.pixelHeight = size[1].toInt();
            d.kind = 0;
            // Three bytes a pixel, so 200 x 100 takes 60000 bytes.
            d.image = pdf::ImageObject{2, QByteArray(d.pixelWidth * d.pixelHeight * 3, '\x80'), QByteArray(),
                                       d.pixelWidth, d.pixelHeight, 24, {}, {}, {}};
        });
    }
    ~DescodificadorDuplo() { pdf::registerImageDecoder(m_ending, {}); }

    int lidas = 0;

private:
    QString m_ending;
};

class ImagensProbe : public PdfProbe
{
public:
    const float *lastRect() const { return m_lastRect; }
    // Works on a copy and puts <P> in place of the probe's prefix, so expected texts need not know
    // it.
    QByteArray content() const
    {
        QByteArray c = pageBuffer();
        return c.replace(resourcePrefix(), "<P>");
    }
};

} // namespace

TEST(PdfImagens, OneFileUnderTwoLetterCasesIsDecodedAndWrittenOnce)
{
    DescodificadorDuplo png(QStringLiteral(".png"));
    TempDir dir;
    ASSERT_TRUE(writeFixture(dir.path(QStringLiteral("Logo.png")), "200x100"));
    const QString path = dir.path(QStringLiteral("imagens.pdf"));
    ImagensProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.DrawImage(dir.path(QStringLiteral("Logo.png")), 10, 20, 30, 40);
    // The file on disk is Logo.png. Where file names are case-sensitive LOGO.PNG does not exist,
    // and this call can succeed only through the picture already read.
    pdf.DrawImage(dir.path(QStringLiteral("LOGO.PNG")), 10, 100);
    EXPECT_EQ(png.lidas, 1);
    // Page positions count downwards, so the matrix has a negative height and starts at the lower
    // edge: 20 + 40 = 60. The second call gives no size, so a pixel becomes a point and the edge
    // is 100 + 100 = 200.
    EXPECT_TRUE(pdf.content().contains("\rq 30 0 0 -40 10 60 cm /<P>IMG_1 Do Q"));
    EXPECT_TRUE(pdf.content().contains("\rq 200 0 0 -100 10 200 cm /<P>IMG_1 Do Q"));
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QList<QByteArray> list = pdfcheck::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).out.trimmed().split('\n');
    ASSERT_EQ(list.size(), 4); // two heading lines, then one line per placement of the one object
    EXPECT_EQ(list[2].simplified().split(' ').mid(3, 3), (QList<QByteArray>{"200", "100", "rgb"}));
    EXPECT_EQ(list[2].simplified().split(' ')[10], list[3].simplified().split(' ')[10]); // the same object
}

TEST(PdfImagens, SizesFollowTheImagesProportions)
{
    DescodificadorDuplo png(QStringLiteral(".PNG"));
    // A side given as 0 follows from the other. With keepRatio the smaller scale wins: 100 x 20
    // allows 0.5 and 0.2, so 40 x 20 is drawn. Without it 50 x 50 stretches the picture.
    struct Caso
    {
        float width, height;
        bool keepRatio;
        float drawnWidth, drawnHeight;
    } casos[] = {
        {0, 0, false, 200, 100}, {50, 0, false, 50, 25}, {0, 50, false, 100, 50},
        {50, 50, true, 50, 25},  {100, 20, true, 40, 20}, {50, 50, false, 50, 50},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ImagensProbe pdf;
        pdf.BeginPage();
        ASSERT_EQ(pdf.AddImage(QStringLiteral("logo.png"), "200x100"), QStringLiteral("logo.png"));
        pdf.DrawImage(QStringLiteral("LOGO.PNG"), 0, 0, c.width, c.height, 1, QString(), c.keepRatio);
        EXPECT_FLOAT_EQ(pdf.lastRect()[2] - pdf.lastRect()[0], c.drawnWidth);
        EXPECT_FLOAT_EQ(pdf.lastRect()[1] - pdf.lastRect()[3], c.drawnHeight);
    }
    // One read for each of the six probes: a decoded picture is not shared between them.
    EXPECT_EQ(png.lidas, 6);
}

TEST(PdfImagens, UnreadableOrUnsupportedImagesDrawNothingAndAreReported)
{
    DescodificadorDuplo png(QStringLiteral(".png"));
    TempDir dir;
    ASSERT_TRUE(writeFixture(dir.path(QStringLiteral("estragada.png")), "nada"));
    const QString ficheiros[] = {dir.path(QStringLiteral("estragada.png")), dir.path(QStringLiteral("falta.png")),
                                 dir.path(QStringLiteral("logo.tif")), dir.path(QStringLiteral("desenho.wmf"))};
    for (const QString &ficheiro : ficheiros) {
        SCOPED_TRACE(ficheiro.toStdString());
        const QString path = dir.path(QStringLiteral("sem.pdf"));
        ImagensProbe pdf;
        pdf.BeginDoc(path);
        pdf.BeginPage();
        pdf.DrawImage(ficheiro, 1, 1, 10, 10);
        EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.DrawImage"));
        EXPECT_FALSE(pdf.content().contains(" Do "));
        pdf.EndDoc();
        EXPECT_TRUE(pdfcheck::isValid(path));
        EXPECT_FALSE(pdfBytes(path).contains("/XObject"));
    }
    ImagensProbe pdf;
    // The bytes are a text the double could read, but the ending .tiff decides, and the empty name
    // reports the refusal.
    EXPECT_EQ(pdf.AddImage(QStringLiteral("foto.tiff"), "200x100"), QString());
}

TEST(PdfImagens, RawSamplesTakeTheirBitsFromThePaletteAndAMaskFromTheColour)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("amostras.pdf"));
    ImagensProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    // Lengths are explicit because the samples contain zero bytes. The pixels are red and blue,
    // and the colour #FF0000 becomes a pair of equal bounds per channel, which masks the red one.
    pdf.AddImagePattern(QStringLiteral("rgb"), 2, 1, QByteArray("\xff\0\0\0\0\xff", 6), QByteArray(), QStringLiteral("#FF0000"));
    // Two colours need one bit a pixel: eight pixels fit in one byte and the highest index is 1.
    pdf.AddImagePattern(QStringLiteral("duas"), 8, 1, QByteArray(1, '\x55'), QByteArray("\0\0\0\xff\xff\xff", 6));
    // Three colours go to 8 bits, one byte a pixel, with 255 as the highest index. This picture is
    // not drawn, yet its dictionary is expected in the file.
    pdf.AddImagePattern(QStringLiteral("tres"), 2, 1, QByteArray("\0\2", 2), QByteArray(9, '\x10'));
    pdf.DrawImage(QStringLiteral("RGB"), 0, 0, 20, 10);
    pdf.DrawImage(QStringLiteral("duas"), 0, 20, 20, 10);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QByteArray file = pdfBytes(path);
    EXPECT_TRUE(file.contains("/Mask [255 255 0 0 0 0 ]"));
    EXPECT_TRUE(file.contains("/BitsPerComponent 1 /ColorSpace [/Indexed /DeviceRGB 1 "));
    EXPECT_TRUE(file.contains("/BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 255 "));
    EXPECT_TRUE(pdfcheck::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("10"), path, dir.path(QStringLiteral("p"))}).err.isEmpty());
}

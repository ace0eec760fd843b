/*
 * Writes whole PDF documents through PdfEscrita and checks the finished files: which filters a
 * compression setting puts on a stream, how data that arrives encoded is wrapped, and what a PDF/A
 * document must hold. Each test sets its compression before BeginDoc and reads the file after
 * EndDoc, as raw bytes for the dictionaries and through qpdf for a stream's data. An object number
 * found in the bytes is the one qpdf is then asked for.
 */
#include "pdf/PdfEscrita.h"

#include "common/Linguagens2.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

int contentsObject(const QByteArray &file)
{
    // Latin-1 keeps one character per byte, so binary streams do not upset the search. Without a
    // match the empty capture turns into 0.
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    return contents.match(QString::fromLatin1(file)).captured(1).toInt();
}

QByteArray objectDictionaryText(const QByteArray &file, int number)
{
    // The leading line break keeps object 5 from being found inside "15 0 obj". The text ends at
    // the next "stream", so for an object without one it runs on into the objects after it.
    const qsizetype at = file.indexOf(QByteArray("\n" + QByteArray::number(number) + " 0 obj\n"));
    return file.mid(at, file.indexOf("stream", at) - at);
}

QByteArray streamData(const QString &path, int object, const char *which = "--filtered-stream-data",
                      const QString &password = QString())
{
    QStringList arguments = {QStringLiteral("--show-object=%1").arg(object), QLatin1String(which), path};
    if (!password.isEmpty())
        arguments.prepend(QStringLiteral("--password=") + password);
    return pdfcheck::run(QStringLiteral("qpdf"), arguments).out;
}

} // namespace

class PdfFiltrosEscrita : public ::testing::Test
{
protected:
    void SetUp() override { Linguagens2::CarregaTextos(); }

    TempDir dir;
};

TEST_F(PdfFiltrosEscrita, CompressionSettingsEncodeThePageContent)
{
    // The low five bits choose the filters and can be added: 10 is 8 + 2, ASCII85 around Flate.
    // 0x302 expects the same array as 2, so its higher bits add no filter. A filter array is in
    // decoding order, so with all five set run-length is applied first and ASCIIHex last.
    const struct
    {
        qint32 setting;
        const char *filter;
    } cases[] = {
        {0, nullptr},
        {2, "/Filter [/FlateDecode ]"},
        {1, "/Filter [/RunLengthDecode ]"},
        {4, "/Filter [/LZWDecode ]"},
        {8, "/Filter [/ASCII85Decode ]"},
        {16, "/Filter [/ASCIIHexDecode ]"},
        {10, "/Filter [/ASCII85Decode /FlateDecode ]"},
        {0x302, "/Filter [/FlateDecode ]"},
        {0x51F, "/Filter [/ASCIIHexDecode /ASCII85Decode /LZWDecode /FlateDecode /RunLengthDecode ]"},
    };
    // Filled by the first case, the one without a filter, which must therefore stay first; every
    // later case has to decode to these same bytes.
    QByteArray raw;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        const QString path = dir.path(QStringLiteral("filtros.pdf"));
        PdfEscrita pdf;
        pdf.SetCompression(c.setting);
        pdf.BeginDoc(path);
        pdf.writeListingPage("Mapa de quantidades");
        pdf.EndDoc();
        ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
        ASSERT_TRUE(pdfcheck::isValid(path));

        const QByteArray file = pdfBytes(path);
        const int contents = contentsObject(file);
        const QByteArray dictionary = objectDictionaryText(file, contents);
        if (c.filter)
            EXPECT_TRUE(dictionary.contains(QByteArray(QByteArray(c.filter) + '\n'))) << dictionary.toStdString();
        else
            EXPECT_FALSE(dictionary.contains("/Filter"));
        // The metadata packet never carries a filter.
        EXPECT_TRUE(file.contains("<< /Type /Metadata /Subtype /XML\n/Length "));

        const QByteArray decoded = streamData(path, contents);
        if (raw.isEmpty())
            raw = decoded;
        EXPECT_TRUE(decoded == raw);
        EXPECT_GT(decoded.size(), 20000);
        EXPECT_TRUE(pdfcheck::text(path).contains(QStringLiteral("Mapa de quantidades")));
        // The page alone is over 20000 bytes when decoded, so a file under 16000 shows that Flate
        // did shrink it, even with the ASCII encodings on top.
        if (c.setting & 2) {
            EXPECT_LT(file.size(), 16000);
        }
    }
}

TEST_F(PdfFiltrosEscrita, DataEncodedByItsWriterIsOnlyWrappedInTheAsciiEncodings)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPG"));

    // Flate (2) must leave the JPEG as it is, while ASCIIHex (16) wraps it and so stands first in
    // the array, being the first to be undone.
    for (const auto &[setting, filter] : {std::pair(2, "/Filter /DCTDecode\n"), std::pair(16, "/Filter [/ASCIIHexDecode /DCTDecode]\n")}) {
        const QString path = dir.path(QStringLiteral("imagem.pdf"));
        PdfEscrita pdf;
        pdf.SetCompression(0, setting);
        pdf.BeginDoc(path);
        const int object = pdf.BeginObj(0);
        pdf.WriteLine("<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceRGB /BitsPerComponent 8");
        // A copy, so that jpeg stays the reference for the comparison below.
        QByteArray data = jpeg;
        pdf.WriteStream(data, 0, "/DCTDecode", 0, 1);
        pdf.EndObj();
        pdf.EndDoc();
        ASSERT_EQ(pdf.ErrNumber(), 0);
        ASSERT_TRUE(pdfcheck::isValid(path));
        EXPECT_TRUE(objectDictionaryText(pdfBytes(path), object).contains(filter)) << filter;
        // Raw data is taken before any filter is undone: for 16 that is the upper-case hex digits
        // alone, with no ">" to end them.
        const QByteArray raw = streamData(path, object, "--raw-stream-data");
        EXPECT_TRUE(raw == (setting == 16 ? jpeg.toHex().toUpper() : jpeg));
    }
}

TEST_F(PdfFiltrosEscrita, PdfaDocumentCarriesItsOutputIntentAndIdentification)
{
    const QString path = dir.path(QStringLiteral("pdfa.pdf"));
    PdfEscrita pdf;
    pdf.SetPDFa(true);
    pdf.SetCompression(4 | 2);
    pdf.SetDocProperty(QStringLiteral("Mapa de Mão de Obra"));
    pdf.BeginDoc(path);
    pdf.writeListingPage("Mapa de quantidades");
    // Passwords and PDF/A exclude each other: refused, with the reason stored.
    pdf.SetProtection(4, QStringLiteral("o"), QStringLiteral("u"));
    EXPECT_EQ(pdf.ErrNumber(), pdf::Refused);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.SetProtection"));
    EXPECT_EQ(pdf.ErrDescription(), Linguagens2::Traduz(5711));
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));

    const QByteArray file = pdfBytes(path);
    EXPECT_TRUE(file.startsWith("%PDF-1.4\n"));
    EXPECT_FALSE(file.contains("/Encrypt"));
    EXPECT_FALSE(file.contains("/LZWDecode")) << "PDF/A has no LZW";
    // An unmatched pattern gives 0, which the assertion below catches. The colour profile is
    // expected in the object right after the intent.
    static const QRegularExpression intents(QStringLiteral("/Pages 1 0 R\n/OutputIntents \\[(\\d+) 0 R\\]"));
    const int intent = intents.match(QString::fromLatin1(file)).captured(1).toInt();
    ASSERT_GT(intent, 0);
    EXPECT_TRUE(objectDictionaryText(file, intent).contains("/S /GTS_PDFA1"));
    const QByteArray profile = streamData(path, intent + 1);
    ASSERT_GT(profile.size(), 128);
    EXPECT_EQ(profile.mid(12, 12), "mntrRGB XYZ ");
    EXPECT_EQ(profile.mid(36, 4), "acsp");
    // The ICC header starts with the profile's size, high byte first. Just the two low bytes are
    // read, so the check holds for a profile under 65536 bytes.
    EXPECT_EQ(qint64(uchar(profile[2])) * 256 + uchar(profile[3]), profile.size());

    const QByteArray metadata = pdfcheck::metadata(path);
    EXPECT_TRUE(metadata.contains("<pdfaid:part>1</pdfaid:part>"));
    EXPECT_TRUE(metadata.contains("<pdfaid:conformance>B</pdfaid:conformance>"));
    EXPECT_TRUE(metadata.contains("Mapa de Mão de Obra"));

    // The same exclusion in the other order: the later call is the one refused and named as the
    // source, here even before BeginDoc.
    PdfEscrita protectedFirst;
    protectedFirst.SetProtection(4, QStringLiteral("o"), QStringLiteral("u"));
    protectedFirst.SetPDFa(true);
    EXPECT_EQ(protectedFirst.ErrNumber(), pdf::Refused);
    EXPECT_EQ(protectedFirst.ErrSource(), QStringLiteral("Folidex.SetPDFa"));
}

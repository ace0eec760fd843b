/*
 * Checks how numbers, strings and bytes are converted to and from PDF text by calling the
 * conversions directly, without writing a file. The fixture puts a Portuguese locale around the
 * number test, while the PdfTextos tests run under whatever locale the process has.
 */
#include "pdf/PdfTeste.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

// Numbers are written the same under a locale whose decimal mark is a comma.
class PdfNumeros : public ::testing::Test
{
protected:
    // Qt and the C library keep separate locales, so both are switched; changing one alone would
    // leave formatting through the other untested.
    void SetUp() override
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // Copied into a std::string because a later setlocale call may overwrite the buffer this
        // pointer leads to.
        m_numeric = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "pt_PT.UTF-8");
    }
    // Both locales are process-wide, so the tests that run afterwards would inherit the comma if
    // they were not put back.
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        std::setlocale(LC_NUMERIC, m_numeric.c_str());
    }

private:
    QLocale m_locale;
    std::string m_numeric;
};

// Halves round away from zero, trailing zeros are dropped, and seven significant digits are kept
// at most, so 123456789 becomes 123456800. Infinity is held to the largest float and NaN is
// written as 0, since PDF has no notation for either.
TEST_F(PdfNumeros, NumberTextIsRoundedPlainAndLocaleFree)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float value;
        int precision;
        const char *text;
    } cases[] = {
        {1.5f, 3, "1.5"},
        {0.0004f, 3, "0"},
        {0.0005f, 3, "0.001"},
        {-0.0005f, 3, "-0.001"},
        {-0.0004f, 3, "0"}, // never "-0"
        {12345.678f, 3, "12345.68"}, // seven significant digits
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {12, 3, "12"},
        {2.0f / 3, 3, "0.667"},
        {595.2756f, 3, "595.276"},
        {-1.25f, 3, "-1.25"},
        {0.000001f, 6, "0.000001"},
        {123456789.0f, 3, "123456800"}, // no exponent
        {1e20f, 2, "100000000000000000000"},
        {std::nanf(""), 3, "0"},
        {inf, 3, "340282300000000000000000000000000000000"},
        {-inf, 3, "-340282300000000000000000000000000000000"},
    };
    for (const auto &c : cases) {
        PdfProbe pdf;
        pdf.SetPrecision(c.precision);
        EXPECT_EQ(pdf.NumberToText(c.value), QByteArray(c.text)) << c.value << " at " << c.precision;
    }

    PdfProbe pdf;
    // One centimetre is 72 / 2.54 = 28.3465 points, cut to three decimals by the default
    // precision.
    pdf.SetScale(3);
    EXPECT_EQ(pdf.ScaleToText(1), "28.346");
}

TEST(PdfTextos, ReplaceSplitAndEscapeAsDocumented)
{
    // Matches are taken from the left and don't overlap: the first two letters become b and the
    // last a stays.
    EXPECT_EQ(clsPDFCreator::ReplaceText(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("ba"));
    // The start position counts from 1, and the text before it is kept in the result. From
    // position 2 the next "abc" is the second one.
    EXPECT_EQ(clsPDFCreator::ReplaceText(QStringLiteral("abcabc"), QStringLiteral("abc"), QStringLiteral("x"), 2),
              QStringLiteral("abcx"));
    EXPECT_EQ(clsPDFCreator::ReplaceText(QStringLiteral("a a a"), QStringLiteral(" "), QStringLiteral(""), 1, 1),
              QStringLiteral("aa a"));
    // An empty search text changes nothing.
    EXPECT_EQ(clsPDFCreator::ReplaceText(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(clsPDFCreator::ReplaceText(QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("x"), 1, 0),
              QStringLiteral("abc"));

    EXPECT_EQ(clsPDFCreator::SplitText(QStringLiteral("a;;b"), QStringLiteral(";")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(clsPDFCreator::SplitText(QStringLiteral(";"), QStringLiteral(";")), (QStringList{QString(), QString()}));
    // Empty text gives one empty field, not an empty list.
    EXPECT_EQ(clsPDFCreator::SplitText(QString(), QStringLiteral(";")), QStringList{QString()});
    EXPECT_EQ(clsPDFCreator::SplitText(QStringLiteral("abc"), QStringLiteral("|")), QStringList{QStringLiteral("abc")});

    // Only the backslash, the brackets, CR and LF are escaped here; the control byte and the byte
    // above 127 pass through unchanged.
    EXPECT_EQ(clsPDFCreator::EscapeString("\\()\r\n\x01\xE9"), "\\\\\\(\\)\\r\\n\x01\xE9");
}

TEST(PdfTextos, IntegersReadFromBytes)
{
    const QByteArray fffe("\xFF\xFE", 2);
    EXPECT_EQ(PdfProbe::ReadBigEndian(fffe, 0, 2, false), -2);
    // The same bytes read as 65534 unsigned, or 65534 - 65536 = -2 signed.
    EXPECT_EQ(PdfProbe::ReadBigEndian(fffe, 0, 2, true), 65534);
    EXPECT_EQ(PdfProbe::ReadBigEndian(QByteArray("\xFF\xFF\xFF\xFE", 4), 0, 4, false), -2);
    // The explicit length is needed, as the constructor would otherwise stop at the first zero
    // byte.
    EXPECT_EQ(PdfProbe::ReadBigEndian(QByteArray("\x00\x00\x01\x00", 4), 0, 4, false), 256);
    // A width of three bytes gives 0 and doesn't throw.
    EXPECT_EQ(PdfProbe::ReadBigEndian(fffe, 0, 3, false), 0);
    EXPECT_EQ(PdfProbe::ReadLittleEndian(QByteArray("\x34\x12", 2), 0, 2), 4660);
    // 0x80000000 is 2147483648, one more than a signed 32-bit integer holds, so it throws instead
    // of wrapping.
    EXPECT_THROW(PdfProbe::ReadBigEndian(QByteArray("\x80\x00\x00\x00", 4), 0, 4, true), pdf::PdfError);
    EXPECT_THROW(PdfProbe::ReadLittleEndian(QByteArray("\x00\x00\x00\x80", 4), 0, 4), pdf::PdfError);
    // Two bytes from offset 1 would end at 3, past the two bytes there are.
    EXPECT_THROW(PdfProbe::ReadBigEndian(fffe, 1, 2, false), pdf::PdfError);
}

TEST(PdfTextos, TextStringsUsePdfDocEncodingOrUtf16)
{
    PdfProbe pdf;
    EXPECT_EQ(pdf.TextString(QStringLiteral("Mão (1)")), "(M\xE3o \\(1\\))");
    EXPECT_EQ(pdf.TextString(QStringLiteral("€ – “x”")), "(\xA0 \x85 \x8Dx\x8E)");
    // Ω has no place in PDFDocEncoding, so the whole string changes to big-endian UTF-16 behind
    // the mark FE FF. The literal is split before the a because \x00a would be read as a single
    // escape.
    EXPECT_EQ(pdf.TextString(QStringLiteral("Ωa")), QByteArray("(\xFE\xFF\x03\xA9\x00" "a)", 8));
    // A UTF-16 unit that looks like a parenthesis or a backslash is escaped like one.
    EXPECT_EQ(pdf.TextString(QString(QChar(0x0128)) + QChar(0x5C29)), QByteArray("(\xFE\xFF\x01\\(\\\\\\))", 11));
    EXPECT_EQ(pdf.TextString(QString()), "()");
}

#include "pdf/writer/clsPDFCreator.h"

#include "pdf/filters/PdfSeguranca.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr double powersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// The texts of a count of thousandths below a million, the writer's own precision: its whole
// part ("0" to "999") and its fraction (nothing, or "." and up to three decimals without the
// zeros after the last), each padded to four bytes so that it is copied in one piece.
struct ThousandthTexts
{
    std::array<std::array<char, 4>, 1000> whole{};
    std::array<std::uint8_t, 1000> wholeLength{};
    std::array<std::array<char, 4>, 1000> fraction{};
    std::array<std::uint8_t, 1000> fractionLength{};
};

constexpr ThousandthTexts makeThousandthTexts()
{
    ThousandthTexts t;
    for (int n = 0; n < 1000; ++n) {
        const int length = n < 10 ? 1 : n < 100 ? 2 : 3;
        for (int i = length - 1, v = n; i >= 0; --i, v /= 10)
            t.whole[n][i] = char('0' + v % 10);
        t.wholeLength[n] = std::uint8_t(length);
        int decimals = 3;
        int v = n;
        while (decimals > 0 && v % 10 == 0) {
            v /= 10;
            --decimals;
        }
        if (decimals > 0) {
            t.fraction[n][0] = '.';
            for (int i = decimals; i >= 1; --i, v /= 10)
                t.fraction[n][i] = char('0' + v % 10);
            t.fractionLength[n] = std::uint8_t(decimals + 1);
        }
    }
    return t;
}

constexpr ThousandthTexts thousandthTexts = makeThousandthTexts();

// The PDFDocEncoding code of c, or -1 when it has none. Besides ASCII and most of Latin-1 it
// holds a few accents, typographic marks and letters in 0x18..0x1F and 0x80..0xA0.
int pdfDocCode(char16_t c)
{
    if (c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0x7E))
        return c;
    if (c >= 0xA1 && c <= 0xFF && c != 0xAD)
        return c;
    struct Special
    {
        char16_t unicode;
        int code;
    };
    static constexpr Special specials[] = {
        {0x02D8, 0x18}, {0x02C7, 0x19}, {0x02C6, 0x1A}, {0x02D9, 0x1B}, {0x02DD, 0x1C}, {0x02DB, 0x1D},
        {0x02DA, 0x1E}, {0x02DC, 0x1F}, {0x2022, 0x80}, {0x2020, 0x81}, {0x2021, 0x82}, {0x2026, 0x83},
        {0x2014, 0x84}, {0x2013, 0x85}, {0x0192, 0x86}, {0x2044, 0x87}, {0x2039, 0x88}, {0x203A, 0x89},
        {0x2212, 0x8A}, {0x2030, 0x8B}, {0x201E, 0x8C}, {0x201C, 0x8D}, {0x201D, 0x8E}, {0x2018, 0x8F},
        {0x2019, 0x90}, {0x201A, 0x91}, {0x2122, 0x92}, {0xFB01, 0x93}, {0xFB02, 0x94}, {0x0141, 0x95},
        {0x0152, 0x96}, {0x0160, 0x97}, {0x0178, 0x98}, {0x017D, 0x99}, {0x0131, 0x9A}, {0x0142, 0x9B},
        {0x0153, 0x9C}, {0x0161, 0x9D}, {0x017E, 0x9E}, {0x20AC, 0xA0}};
    for (const Special &s : specials)
        if (s.unicode == c)
            return s.code;
    return -1;
}

} // namespace

float clsPDFCreator::RoundToPrecision(float value) const
{
    const double f = powersOfTen[m_precision];
    const double v = value;
    // Halves away from zero; the product is taken in double so that 0.0005 reaches 0.001.
    const double r = v >= 0 ? std::floor(v * f + 0.5) / f : -std::floor(-v * f + 0.5) / f;
    return float(r);
}

QByteArray clsPDFCreator::NumberToText(float value) const
{
    QByteArray out;
    AppendNumber(out, value);
    return out;
}

void clsPDFCreator::AppendNumber(QByteArray &out, float value) const
{
    char text[numberRoom];
    AppendBytes(out, text, PutNumber(text, value) - text);
}

char *clsPDFCreator::PutNumber(char *to, float value) const
{
    // Most numbers of a page have at most six significant digits at the precision: those are
    // written from their whole count of precision units, the count RoundToPrecision rounds to.
    const double f = powersOfTen[m_precision];
    const double halfUp = std::fabs(double(value)) * f + 0.5;
    if (m_precision == 3 && halfUp < 1000000) {
        // At the writer's own precision, from the texts of its whole part and its fraction.
        const auto u = std::uint32_t(halfUp);
        if (value < 0 && u != 0)
            *to++ = '-';
        const std::uint32_t whole = u / 1000;
        const std::uint32_t fraction = u % 1000;
        std::memcpy(to, thousandthTexts.whole[whole].data(), 4);
        to += thousandthTexts.wholeLength[whole];
        std::memcpy(to, thousandthTexts.fraction[fraction].data(), 4);
        return to + thousandthTexts.fractionLength[fraction];
    }
    if (halfUp < 1000000) {
        // Not negative: cutting off the fraction is the floor.
        auto u = std::uint32_t(halfUp);
        const bool zero = u == 0;
        int decimals = m_precision;
        while (decimals > 0 && u % 10 == 0) {
            u /= 10;
            --decimals;
        }
        // Written in place, from the last digit back: the integer part (at least "0"), then the
        // point and the decimals, zeros before the count's digits where it has fewer.
        int digits = 1;
        for (std::uint32_t power = 10; digits < 7 && u >= power; power *= 10)
            ++digits;
        const int integers = std::max(digits - decimals, 1);
        if (value < 0 && !zero)
            *to++ = '-';
        char *const end = to + integers + (decimals > 0 ? 1 + decimals : 0);
        char *at = end;
        for (int i = 0; i < decimals; ++i) {
            *--at = char('0' + u % 10);
            u /= 10;
        }
        if (decimals > 0)
            *--at = '.';
        do {
            *--at = char('0' + u % 10);
            u /= 10;
        } while (at > to);
        return end;
    }
    // Beyond six digits, and what is no number: as a single holds it, without an exponent.
    float r = RoundToPrecision(value);
    if (std::isnan(r) || r == 0) {
        *to = '0';
        return to + 1;
    }
    if (std::isinf(r))
        r = std::copysign(std::numeric_limits<float>::max(), r);
    // Seven significant digits and at most 39 places before the point: within numberRoom.
    QByteArray slow;
    AppendNumberSlow(slow, r);
    std::memcpy(to, slow.constData(), std::size_t(slow.size()));
    return to + slow.size();
}

void clsPDFCreator::AppendScaled(QByteArray &out, float value) const
{
    AppendNumber(out, float(double(m_scaleFactor) * value));
}

void clsPDFCreator::AppendNumberSlow(QByteArray &out, float r) const
{
    // Seven significant digits, as a single holds, then written out without an exponent.
    char sci[32];
    const auto end = std::to_chars(sci, sci + sizeof sci, double(r), std::chars_format::scientific, 6).ptr;
    const char *p = sci;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[8];
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    while (count > 1 && digits[count - 1] == '0')
        --count;

    if (negative)
        out += '-';
    if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            out += i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            out += '.';
            out.append(digits + exponent + 1, count - exponent - 1);
        }
    } else {
        out += "0.";
        out.append(QByteArray(-exponent - 1, '0'));
        out.append(digits, count);
    }
}

QByteArray clsPDFCreator::ScaleToText(float value) const
{
    return NumberToText(float(double(m_scaleFactor) * value));
}

QString clsPDFCreator::ReplaceText(const QString &text, const QString &find, const QString &replacement, int start,
                                   int count)
{
    if (find.isEmpty() || count <= 0)
        return text;
    qsizetype from = std::max(start, 1) - 1;
    if (from >= text.size())
        return text;
    QString out;
    out.reserve(text.size());
    out.append(QStringView(text).left(from));
    qsizetype done = 0;
    qsizetype copied = from;
    while (done < count) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0)
            break;
        out.append(QStringView(text).mid(copied, at - copied));
        out.append(replacement);
        from = copied = at + find.size();
        ++done;
    }
    out.append(QStringView(text).mid(copied));
    return out;
}

QStringList clsPDFCreator::SplitText(const QString &text, const QString &separator)
{
    if (text.isEmpty() || separator.isEmpty())
        return {text};
    return text.split(separator, Qt::KeepEmptyParts);
}

QByteArray clsPDFCreator::EscapeString(const QByteArray &text)
{
    QByteArray out;
    EndBytes(out, PutEscaped(text.constData(), text.constData() + text.size(), BeginBytes(out, 2 * text.size())));
    return out;
}

char *clsPDFCreator::PutEscaped(const char *from, const char *end, char *to)
{
    // Eight bytes at a time while none of them needs a backslash, as a text mostly has none: a
    // byte equal to one of the five is a zero byte of the word XORed with it.
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    const auto holds = [](std::uint64_t word, char c) {
        const std::uint64_t x = word ^ (ones * uchar(c));
        return (x - ones) & ~x & highs;
    };
    for (; from < end; ++from) {
        while (end - from >= 8) {
            std::uint64_t word;
            std::memcpy(&word, from, 8);
            if (holds(word, '\\') | holds(word, '(') | holds(word, ')') | holds(word, '\r') | holds(word, '\n'))
                break;
            std::memcpy(to, from, 8);
            to += 8;
            from += 8;
        }
        if (from == end)
            break;
        const char c = *from;
        switch (c) {
        case '\\':
        case '(':
        case ')':
            *to++ = '\\';
            *to++ = c;
            break;
        case '\r':
            *to++ = '\\';
            *to++ = 'r';
            break;
        case '\n':
            *to++ = '\\';
            *to++ = 'n';
            break;
        default:
            *to++ = c;
            break;
        }
    }
    return to;
}

namespace {

void checkBytes(const QByteArray &bytes, int position, int size)
{
    if (position < 0 || qsizetype(position) + size > bytes.size())
        throw pdf::PdfError(pdf::BadValue, QStringLiteral("Read past the end of the data"));
}

qint32 fitSigned(qint64 v)
{
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        throw pdf::PdfError(pdf::BadValue, QStringLiteral("Overflow"));
    return qint32(v);
}

} // namespace

qint32 clsPDFCreator::ReadBigEndian(const QByteArray &bytes, int position, int size, bool isUnsigned)
{
    if (size != 2 && size != 4)
        return 0;
    checkBytes(bytes, position, size);
    const auto b = [&](int i) { return qint64(uchar(bytes[position + i])); };
    if (size == 2) {
        const qint64 v = b(0) * 256 + b(1);
        return qint32(!isUnsigned && v > 32767 ? v - 65536 : v);
    }
    const qint64 v = b(0) * 16777216 + b(1) * 65536 + b(2) * 256 + b(3);
    return fitSigned(!isUnsigned && v > 2147483647 ? v - 4294967296LL : v);
}

qint32 clsPDFCreator::ReadLittleEndian(const QByteArray &bytes, int position, int size)
{
    if (size != 2 && size != 4)
        return 0;
    checkBytes(bytes, position, size);
    const auto b = [&](int i) { return qint64(uchar(bytes[position + i])); };
    if (size == 2)
        return qint32(b(0) + b(1) * 256);
    return fitSigned(b(0) + b(1) * 256 + b(2) * 65536 + b(3) * 16777216);
}

QByteArray clsPDFCreator::LiteralString(const QByteArray &bytes) const
{
    if (bytes.isEmpty())
        return "()";
    m_encryptableWritten = true;
    return '(' + EscapeString(m_security ? m_security->Encrypt(bytes) : bytes) + ')';
}

QByteArray clsPDFCreator::TextString(const QString &text) const
{
    return LiteralString(TextStringBytes(text));
}

QByteArray clsPDFCreator::TextStringBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const int code = pdfDocCode(c.unicode());
        if (code < 0) {
            bytes = QByteArray("\xFE\xFF", 2);
            for (QChar u : text) {
                bytes.append(char(u.unicode() >> 8));
                bytes.append(char(u.unicode() & 0xFF));
            }
            break;
        }
        bytes.append(char(code));
    }
    return bytes;
}

#include "pdf/writer/clsPDFCreator.h"

#include "pdf/writer/PdfFonteUnicode.h"
#include "platform/codepage/WindowsCodePages.h"

#include <QVarLengthArray>

#include <cstdlib>

float clsPDFCreator::TextWidth(const QString &text, int fontIndex, float size) const
{
    if (fontIndex <= 0 || fontIndex > m_fontCount)
        return 0;
    const FontEntry &font = m_fonts[fontIndex];
    if (font.Unicode) {
        // Each character by its glyph; word spacing does not apply to two-byte codes.
        double sum = 0;
        const QList<uint> characters = text.toUcs4();
        for (const uint c : characters)
            sum += font.Unicode->Advance(font.Unicode->GlyphOf(char32_t(c)));
        const double width = sum * size / 1000 + double(characters.size()) * m_charSpacing;
        return float(width * m_horizontalScaling / 100 / m_scaleFactor);
    }
    // The bytes the text is written as: a character the font's code page lacks is the "?" it
    // becomes on the page, and measures as one.
    QVarLengthArray<char, 256> bytes(text.size());
    const char *end = PutCodePageBytes(codepage::codePageOfCharset(font.Charset), text, bytes.data());
    return BytesWidth(font, bytes.data(), end, size);
}

float clsPDFCreator::BytesWidth(const FontEntry &font, const char *bytes, const char *end, float size) const
{
    // Whole thousandths, added as integers: the same sum, without a wait on each addition.
    qint64 sum = 0;
    qsizetype spaces = 0;
    for (const char *c = bytes; c < end; ++c) {
        sum += font.Widths[uchar(*c)];
        spaces += *c == ' ';
    }
    const double width = double(sum) * size / 1000 + double(spaces) * m_wordSpacing + double(end - bytes) * m_charSpacing;
    return float(width * m_horizontalScaling / 100 / m_scaleFactor);
}

char *clsPDFCreator::PutCodePageBytes(int codePage, QStringView text, char *to)
{
    // ASCII as it stands; every other character as codepage::fromUnicode converts a text, the
    // two units of a character outside the basic plane as one.
    const qsizetype n = text.size();
    const char16_t *const units = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        // Four ASCII characters at a time, as a report's texts mostly are.
        while (i + 4 <= n) {
            std::uint64_t four;
            std::memcpy(&four, units + i, sizeof four);
            if ((four & 0xFF80FF80FF80FF80u) != 0)
                break;
            for (int k = 0; k < 4; ++k)
                to[k] = char(units[i + k]);
            to += 4;
            i += 4;
        }
        if (i == n)
            break;
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            *to++ = char(c.unicode());
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            ++i;
        *to++ = codepage::fromUnicode(codePage, c);
    }
    return to;
}

float clsPDFCreator::GetTextWidth(const QString &Phrase) const
{
    return TextWidth(Phrase, m_currentFont, m_fontSize);
}

float clsPDFCreator::GetTextHeight() const
{
    if (m_currentFont <= 0)
        return 0;
    return float(double(m_fonts[m_currentFont].Height) * m_fontSize / 1000 / m_scaleFactor);
}

float clsPDFCreator::GetTextAscent() const
{
    if (m_currentFont <= 0)
        return 0;
    const FontEntry &f = m_fonts[m_currentFont];
    return float(double(f.Height - std::abs(f.Descent)) * m_fontSize / 1000 / m_scaleFactor);
}

void clsPDFCreator::AddRichRun(int line, int run, const QString &text, const std::vector<RichStyle> &styles,
                               int styleIndex, float &height, float &descent)
{
    const RichStyle &style = styles.at(std::size_t(styleIndex));
    RichLine &richLine = m_richLines.at(std::size_t(line));
    RichRun &richRun = richLine.Runs.at(std::size_t(run));

    richRun.Text = text;
    richRun.Width = TextWidth(text, style.FontIndex, style.Size);
    richRun.FontStyle = style.FontStyle;
    richRun.FontName = style.FontName;
    richRun.Charset = style.Charset;
    richRun.Size = style.Size;
    richRun.FontIndex = style.FontIndex;
    richRun.FillColor = style.FillColor;
    richRun.TextColor = style.TextColor;
    richLine.Width += richRun.Width;

    const bool known = style.FontIndex > 0 && style.FontIndex <= m_fontCount;
    const double fontHeight = known ? m_fonts[style.FontIndex].Height : 0;
    const double fontDescent = known ? m_fonts[style.FontIndex].Descent : 0;
    // Lines after the first are spaced; the first sits at the top of the box.
    height = float(fontHeight * style.Size / 1000 / m_scaleFactor * (line > 0 ? m_lineSpacing : 1));
    descent = float(style.Size * fontDescent / 1000 / m_scaleFactor);
    // The run's full height against the line's top, which already holds the stored descent.
    if (height > richLine.Top) {
        richLine.Descent = descent;
        richLine.Top = descent + height;
    }
}

/*
 * Places single lines of text and keeps the text state. The public calls take user units, while
 * m_currentX and m_currentY hold points, so positions are multiplied or divided by m_scaleFactor
 * on the way. DrawText, WriteTextLn and WriteText all end in EmitTextLine, which measures the
 * line, aligns it, writes the text object and its rules, and moves the current position. What it
 * changes for one line, such as colour, word spacing or scaling, it sets back before it returns.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "pdf/writer/PdfFonteUnicode.h"
#include "platform/codepage/WindowsCodePages.h"

#include <QVarLengthArray>

// Nothing is written here, because EmitTextLine names the font and size in each text object.
void clsPDFCreator::SetFontSize(float Points)
{
    m_fontSize = Points;
}

void clsPDFCreator::SetCharSpacing(float w)
{
    // Remembered as well as written, since a reader keeps the setting until it is changed. With no
    // buffer open just the member changes.
    m_charSpacing = w;
    WriteContent(NumberToText(w) + " Tc");
}

void clsPDFCreator::SetWordSpacing(float w)
{
    // EmitTextLine writes this value again after a justified line, which uses word spacing for its
    // own gaps.
    m_wordSpacing = w;
    WriteContent(NumberToText(w) + " Tw");
}

void clsPDFCreator::SetTextHorizontalScaling(float Percent)
{
    m_horizontalScaling = Percent;
    WriteContent(NumberToText(Percent) + " Tz");
}

void clsPDFCreator::SetTextMode(qint32 mode)
{
    WriteContent(QByteArray::number(mode) + " Tr");
}

void clsPDFCreator::SetXY(float X, float Y)
{
    m_currentX = X * m_scaleFactor;
    m_currentY = Y * m_scaleFactor;
}

float clsPDFCreator::GetX() const
{
    return m_currentX / m_scaleFactor;
}

float clsPDFCreator::GetY() const
{
    return m_currentY / m_scaleFactor;
}

void clsPDFCreator::DrawText(float X, float Y, const QString &Text, qint32 Align)
{
    // A copy, because EmitTextLine may change the text it is given. The box has width 0, so Align
    // 2 ends the text at X and 4 centres it on X.
    QString text = Text;
    EmitTextLine(X, Y, 0, text, 0, Align & 7, false);
}

void clsPDFCreator::WriteTextLn(const QString &Text)
{
    QString text = Text;
    EmitTextLine(m_currentX / m_scaleFactor, m_currentY / m_scaleFactor, 0, text, 0, 1, true);
}

void clsPDFCreator::WriteText(const QString &Text, qint32 TextStyle, float PercenteSize)
{
    const float savedY = m_currentY;
    const float savedSize = m_fontSize;
    const float s = m_scaleFactor;
    float y = m_currentY / s;
    if (TextStyle != 0) {
        // Taken before m_fontSize changes, so the raised text moves by half the full-size height.
        const float h0 = GetTextHeight();
        const float descent = m_currentFont > 0 ? float(m_fonts[m_currentFont].Descent) : 0.0f;
        m_fontSize = PercenteSize / 100 * m_fontSize;
        // Descent is negative for fonts added from a file, so subtracting it moves the text down.
        // At size 10, 50 percent and a descent of -200, style 2 goes down (10 + 5) * 200 / 1000 =
        // 3 points; style 1 goes down 1 and then up by half the line height.
        if (TextStyle == 2)
            y = (m_currentY - (savedSize + m_fontSize) * descent / 1000) / s;
        else if (TextStyle == 1)
            y = (m_currentY - m_fontSize * descent / 1000) / s - h0 / 2;
    }
    QString text = Text;
    EmitTextLine(m_currentX / s, y, 0, text, 0, 1, false);
    // The baseline and size return for the next piece of text, while X stays after this one.
    m_currentY = savedY;
    m_fontSize = savedSize;
}

void clsPDFCreator::EmitTextLine(float X, float Y, float BoxWidth, QString &Text, float Offset, qint32 Flags,
                                 bool NewLine)
{
    const float s = m_scaleFactor;
    if (m_currentFont <= 0) {
        // A reader cannot show text without a font: the text goes out in the default one, and
        // the caller learns that it never chose any.
        SetFont(QStringLiteral("Arial"), 0, 0, 0);
        StoreError("DrawText", pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(5614)));
        if (m_currentFont <= 0)
            return;
    }
    // Looked up after the fallback above, which may have changed m_currentFont.
    const FontEntry &font = m_fonts[m_currentFont];
    const int codePage = codepage::codePageOfCharset(font.Charset);

    // Keeps the placing bits 1, 2, 4, 64, 128 and 256. The branches below compare the whole value,
    // so a mix such as 2 + 128 matches none of them and the line starts at X.
    const qint32 rule = Flags & 455;
    const float rememberedScaling = m_horizontalScaling;
    bool scalingChanged = false;
    float lineWidth = 0;
    float nonSpaceWidth = 0;
    float spaceWidth = 0;
    int spaces = 0;
    // Widths are in thousandths of the font size: width 500 at size 12 and 100 percent is 6
    // points, then divided by the scale factor.
    const auto charWidth = [&](uchar c) {
        return float(font.Widths[c] * m_fontSize / 1000 * m_horizontalScaling / 100 / s);
    };
    // Extra spaces would each take a share of the justified gap, and one at the end would pull the
    // last word off the right edge.
    if (Flags & 64) {
        while (Text.contains(QLatin1String("  ")))
            Text.replace(QLatin1String("  "), QLatin1String(" "));
        if (Text.endsWith(QLatin1Char(' ')))
            Text.chop(1);
    }
    // The bytes a one-byte font shows the text as: measured and written from the one conversion.
    QVarLengthArray<char, 256> bytes(font.Unicode ? 0 : Text.size());
    const char *const bytesEnd = font.Unicode ? bytes.data() : PutCodePageBytes(codePage, Text, bytes.data());
    if (Flags & 64) {
        if (font.Unicode) {
            spaces = int(Text.count(QLatin1Char(' ')));
            nonSpaceWidth = GetTextWidth(QString(Text).remove(QLatin1Char(' ')));
        } else {
            for (const char *c = bytes.data(); c < bytesEnd; ++c) {
                if (*c == ' ')
                    ++spaces;
                else
                    nonSpaceWidth += charWidth(uchar(*c));
            }
        }
        spaceWidth = font.Unicode ? GetTextWidth(QStringLiteral(" ")) : charWidth(' ');
        lineWidth = spaces * spaceWidth + nonSpaceWidth;
    } else {
        if (Flags & (128 | 256)) {
            // Fitting to a width needs the unscaled width, since the new percentage counts from
            // 100. The remembered value returns at the end.
            m_horizontalScaling = 100;
            scalingChanged = true;
        }
        lineWidth = font.Unicode ? GetTextWidth(Text) : BytesWidth(font, bytes.data(), bytesEnd, m_fontSize);
    }

    // The offset counts as part of the line and is added again to the start below. In a box of 100
    // with text 60 wide and Offset 10, right alignment still starts at 40, while centring starts
    // at 25 instead of 20.
    float aligned = (Flags & 64) ? nonSpaceWidth : lineWidth;
    if (Offset != 0)
        aligned += Offset;

    float offset = 0;
    float justifyGap = 0; // points added after each space of a justified line
    QByteArray before;
    QByteArray after;
    if (rule == 2) {
        offset = BoxWidth - aligned;
    } else if (rule == 4) {
        offset = (BoxWidth - aligned) / 2;
    } else if (rule == 64 && spaces >= 1) {
        // In a box of 100 with 70 of characters and 3 spaces of 5, 15 is left over and each space
        // grows by 5. A line too wide for its box gives a negative value and narrower spaces.
        const float extra = BoxWidth - aligned - spaces * spaceWidth;
        // Word spacing reaches only one-byte spaces: a two-byte font gets the gap after each
        // space in its glyph string instead.
        if (!font.Unicode) {
            before = ScaleToText(extra / spaces) + " Tw ";
            // Word spacing outlasts the text object, so the earlier value is written back.
            after = ' ' + NumberToText(m_wordSpacing) + " Tw";
        }
        justifyGap = extra / spaces * s;
        lineWidth += extra;
    } else if (((rule == 128 && aligned > BoxWidth) || rule == 256) && aligned > 0) {
        // Text 100 wide in a box of 80 is written at 80 percent. Rule 256 also widens: 50 in a box
        // of 80 gives 160.
        const float percent = BoxWidth * 100 / aligned;
        before = NumberToText(percent) + " Tz ";
        after = ' ' + NumberToText(rememberedScaling) + " Tz";
    }
    if (Offset != 0)
        offset += Offset;

    const float d = m_fontSize * float(font.Descent) / 1000;
    const float h = GetTextHeight();
    StoreLastRect((X + offset) * s, m_paperHeight - Y * s + d, (X + offset + aligned) * s,
                  m_paperHeight - (Y - h * m_lineSpacing) * s + d);

    QByteArray shown;
    if (font.Unicode) {
        // Glyph numbers in hexadecimal, each recorded for the subset and the Unicode map; a
        // justified line opens each gap after a space by the share it needs.
        const float tjGap = m_fontSize > 0 && m_horizontalScaling > 0
                                ? -justifyGap * 1000 / (m_fontSize * m_horizontalScaling / 100)
                                : 0;
        QByteArray run;
        QByteArray parts;
        // Converted to whole code points first, so that a surrogate pair asks for one glyph. A
        // glyph number takes four digits: 36 becomes 0024.
        for (const uint c : Text.toUcs4()) {
            const quint16 glyph = font.Unicode->GlyphOf(char32_t(c));
            font.Unicode->Use(glyph, char32_t(c));
            run += QByteArray::number(glyph, 16).toUpper().rightJustified(4, '0');
            if (c == ' ' && justifyGap != 0) {
                parts += '<' + run + "> " + NumberToText(tjGap) + ' ';
                run.clear();
            }
        }
        shown = parts.isEmpty() ? QByteArray('<' + run + "> Tj") : QByteArray('[' + parts + '<' + run + ">] TJ");
    }

    // Text is painted with the fill colour, so a text colour of its own is switched in here and
    // the fill colour set back after the rules.
    const bool ownColour = m_textColor != m_fillColor || m_textColorAlt != m_fillColorAlt;
    if (ownColour)
        WriteColorFill(m_textColor, m_textColorAlt);

    char xText[numberRoom];
    char yText[numberRoom];
    const char *const xEnd = PutNumber(xText, (X + offset) * s);
    const char *const yEnd = PutNumber(yText, float(double(s) * Y));
    if (QByteArray *content = ContentBuffer()) {
        // An escaped byte takes at most two, and "(" with ") Tj" five more. The fixed text below
        // needs 28 of the 32 bytes in the next sum. Nothing checks the room during the copying, so
        // any text added to the sequence must be counted here too.
        const qsizetype shownRoom = font.Unicode ? shown.size() : 2 * (bytesEnd - bytes.data()) + 5;
        char *to = BeginBytes(*content, 32 + m_resourcePrefix.size() + m_currentFontResource.size() + 3 * numberRoom
                                            + before.size() + shownRoom + after.size());
        const auto put = [&to](const char *from, qsizetype count) {
            std::memcpy(to, from, std::size_t(count));
            to += count;
        };
        put("\rBT\r/", 5);
        put(m_resourcePrefix.constData(), m_resourcePrefix.size());
        put(m_currentFontResource.constData(), m_currentFontResource.size());
        *to++ = ' ';
        to = PutNumber(to, m_fontSize);
        // The page is drawn with y downwards; this second flip stands the glyphs upright again.
        put(" Tf \r1 0 0 -1 ", 14);
        put(xText, xEnd - xText);
        *to++ = ' ';
        put(yText, yEnd - yText);
        put(" Tm\r", 4);
        put(before.constData(), before.size());
        if (font.Unicode) {
            put(shown.constData(), shown.size());
        } else {
            *to++ = '(';
            to = PutEscaped(bytes.data(), bytesEnd, to);
            put(") Tj", 4);
        }
        put(after.constData(), after.size());
        put("\rET", 3);
        EndBytes(*content, to);
    }

    // The rules are drawn from the start of the text with y downwards. At size 16 they are 1
    // thick: bit 4 lies 2 below the baseline, bit 8 lies 12.8 above it and bit 16 lies 4.8 above.
    // The closing Q also brings back the line colour and width.
    if (m_fontStyle & (4 | 8 | 16)) {
        const QByteArray x(xText, xEnd - xText);
        const QByteArray y(yText, yEnd - yText);
        WriteContent("q");
        if (m_textColor != m_lineColor || m_textColorAlt != m_lineColorAlt)
            WriteColorLine(m_textColor, m_textColorAlt);
        WriteContent(NumberToText(m_fontSize / 16) + " w ");
        WriteContent("1 0 0 1 " + x + ' ' + y + " cm");
        const QByteArray w = ScaleToText(lineWidth);
        const auto rule = [&](float v) {
            const QByteArray at = NumberToText(v);
            WriteContent("0 " + at + " m " + w + ' ' + at + " l S");
        };
        if (m_fontStyle & 4)
            rule(m_fontSize / 8);
        if (m_fontStyle & 8)
            rule(-0.8f * m_fontSize);
        if (m_fontStyle & 16)
            rule(-0.3f * m_fontSize);
        WriteContent("Q");
    }

    if (ownColour)
        WriteColorFill(m_fillColor, m_fillColorAlt);

    // A new line goes back to the left margin and down by the text height times the line spacing;
    // otherwise the position moves past the text.
    if (NewLine) {
        m_currentX = 0;
        m_currentY = Y * s + h * s * m_lineSpacing;
    } else {
        m_currentX = (X + lineWidth) * s;
        m_currentY = Y * s;
    }
    if (scalingChanged)
        m_horizontalScaling = rememberedScaling;
}

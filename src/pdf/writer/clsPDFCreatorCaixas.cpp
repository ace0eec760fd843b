/*
 * Lays text out inside a rectangle and draws it, either in one font or with tags that switch font,
 * size and colour. Both ways take the padding off the rectangle, split the text into lines, draw
 * the optional box and then the lines, and return what did not fit as a string for the caller to
 * pass to the next call. Plain text is measured word by word; tagged text is coded into control
 * characters, scanned into m_richLines and drawn run by run. Positions are in the caller's units
 * until m_scaleFactor turns them into page units.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "platform/codepage/WindowsCodePages.h"

namespace {

// The code a remainder of DrawTextBox begins with when it breaks off inside a paragraph.
constexpr QChar caixaContinua(1);

// Collapses every run of spaces to one.
void juntaEspacos(QString &text)
{
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
}

} // namespace

// Takes padding and indentation, kept in page units, off the rectangle given in the caller's
// units. A Width of 0 is replaced in the caller's own variable, since the box is drawn with it
// later. A Height of 0 only stretches the area to the page's end; the caller's Height stays 0,
// which tells it to size the box from the text.
clsPDFCreator::TextArea clsPDFCreator::BoxTextArea(float X, float Y, float &Width, float Height) const
{
    const float s = m_scaleFactor;
    if (Width == 0)
        Width = GetPageWidth(true) - X;
    TextArea area;
    area.left = X + m_padding[0] / s;
    area.width = Width - (m_padding[0] + m_padding[2]) / s;
    area.top = Y + m_padding[1] / s;
    area.height = (Height != 0 ? Height : GetPageHeight(true) - Y) - (m_padding[1] + m_padding[3]) / s;
    area.indentation = m_indentation / s;
    return area;
}

// Without a font the drawing goes on in Arial, but an error is stored all the same.
void clsPDFCreator::EnsureTextFont(const char *operation)
{
    if (m_currentFont > 0)
        return;
    SetFont(QStringLiteral("Arial"), 0, 0, 0);
    StoreError(operation, pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(5614)));
}

// Fills lines greedily until the box is full, then draws them. The remainder is empty when all was
// placed; it begins with caixaContinua when the cut falls inside a paragraph, so that the next
// call does not indent the rest as a new one. In Align, 64 justifies, 32 centres vertically, 16
// sets the text at the bottom, 128 or 256 turn wrapping off and 512 keeps one line per paragraph.
QString clsPDFCreator::DrawTextBox(float X, float Y, float Width, float Height, const QString &Text, qint32 Align,
                                   qint32 options)
{
    const float s = m_scaleFactor;
    QString remainder;
    // Named copies rather than a structured binding: lambdas below capture them.
    const TextArea area = BoxTextArea(X, Y, Width, Height);
    const float left = area.left, W = area.width, top = area.top, A = area.height, I = area.indentation;

    if (Text.isEmpty()) {
        // Neither box nor text: only the cursor moves.
        SetXY(X, options == 1 ? Y : Y + Height);
        return remainder;
    }
    EnsureTextFont("DrawTextBox");
    // L is in page units while W, A and top are in the caller's, so the vertical sums below
    // multiply those by s.
    const float L = GetTextHeight() * s * m_lineSpacing;
    const float spaceWidth = GetTextWidth(QStringLiteral(" "));
    const int codePage = m_currentFont > 0 ? codepage::codePageOfCharset(m_fonts[m_currentFont].Charset) : 1252;
    const QString ellipsis(QChar(codepage::toUnicode(codePage, 133)));
    // Cut from the end with an ellipsis until it fits; never below the ellipsis itself, so a box
    // narrower than the ellipsis still ends.
    const auto shorten = [&](QString &word) {
        // The first cut costs two letters and later ones a single letter, as the old ellipsis goes
        // too: abcdef becomes abcd, then abc, each followed by the ellipsis.
        while (GetTextWidth(word) > W && word != ellipsis)
            word = word.left(std::max<qsizetype>(0, word.size() - 2)) + ellipsis;
    };

    struct Linha
    {
        QString text;
        bool first = false;
        bool last = false;
    };
    std::vector<Linha> lines;
    lines.reserve(10);

    {
        QString text = Text;
        bool continuation = false;
        if (text.startsWith(caixaContinua)) {
            text.remove(0, 1);
            continuation = true;
        }
        if (Align & 64)
            juntaEspacos(text);
        text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        // A blank line gets one space, so that no paragraph between two returns is empty. One pass
        // over three returns in a row still leaves a pair, hence the loop.
        while (text.contains(QLatin1String("\r\r")))
            text.replace(QLatin1String("\r\r"), QLatin1String("\r \r"));
        const QStringList paragraphs = SplitText(text, QStringLiteral("\r"));

        const bool noWrap = (Align & (128 | 256)) != 0;
        const bool oneLine = (Align & 512) != 0;
        bool full = false;
        for (qsizetype p = 0; p < paragraphs.size() && !full; ++p) {
            QStringList words = paragraphs.at(p).split(QLatin1Char(' '));
            std::vector<float> widths(std::size_t(words.size()));
            for (qsizetype w = 0; w < words.size(); ++w) {
                shorten(words[w]);
                widths[std::size_t(w)] = GetTextWidth(words.at(w));
            }
            qsizetype next = 0;
            bool firstOfParagraph = true;
            while (next < words.size()) {
                Linha line;
                // A remainder cut inside a paragraph starts with a line that is not the
                // paragraph's first, so that line is drawn without indentation.
                line.first = firstOfParagraph && !(continuation && lines.empty());
                float lineWidth = (firstOfParagraph ? I : 0) + widths[std::size_t(next)];
                line.text = words.at(next++);
                int k = 0;
                while (next < words.size()) {
                    // lineWidth holds words and indentation, and k counts the spaces already
                    // placed: after words of 30 and 40, a word of 20 with spaces of 5 gives 2 * 5
                    // + 70 + 20 = 100, which still fits a W of 100.
                    const float candidate = float(k + 1) * spaceWidth + lineWidth + widths[std::size_t(next)];
                    if (candidate <= W || noWrap) {
                        line.text += QLatin1Char(' ') + words.at(next);
                        lineWidth += widths[std::size_t(next++)];
                        ++k;
                    } else if (oneLine) {
                        // The word that does not fit is added anyway and the line then shortened,
                        // so the cut uses the width there is. The rest of the paragraph is
                        // dropped, not returned.
                        line.text += QLatin1Char(' ') + words.at(next) + ellipsis;
                        shorten(line.text);
                        next = words.size();
                    } else {
                        break;
                    }
                }
                if (oneLine)
                    next = words.size();
                line.last = next >= words.size();
                firstOfParagraph = false;
                lines.push_back(line);
                // One-line paragraphs skip the height test below, so they are all kept and leave
                // no remainder.
                if (oneLine)
                    continue;
                const std::size_t c = lines.size();
                // Tested after the line is added, so even a box too low for one line takes one,
                // and a caller looping on the remainder moves forward. With L 12 and a height of
                // 40, the third line gives 48 > 40: three lines stay and the rest is returned.
                if (float(L * float(c + 1)) > float(A * s) && (next < words.size() || p + 1 < paragraphs.size())) {
                    if (next < words.size())
                        remainder = caixaContinua + words.mid(next).join(QLatin1Char(' '));
                    for (qsizetype q = p + 1; q < paragraphs.size(); ++q)
                        remainder += (remainder.isEmpty() ? QString() : QStringLiteral("\r\n")) + paragraphs.at(q);
                    full = true;
                    break;
                }
            }
        }
    }

    const int c = int(lines.size());
    if (Height == 0)
        Height = (m_padding[1] + m_padding[3] + L * float(c)) / s;
    float B;
    // B is the first baseline, measured downwards. Three centred lines of 12 start 6 above the
    // middle, so that they cover 18 on either side of it; set at the bottom, it is the last line
    // that lands on the lower edge.
    if (Align & 32)
        B = L / 2 * float(2 - c) + (top + A / 2) * s;
    else if (Align & 16)
        B = (top + A) * s - L * float(c - 1);
    else
        B = top * s + L;
    if (m_currentFont > 0)
        B += m_fontSize * float(m_fonts[m_currentFont].Descent) / 1000;

    if (options != 1)
        DrawRect(X, Y, Width, Height, options, m_boxBorder, m_boxRay);
    for (int i = 0; i < c; ++i) {
        Linha &line = lines[std::size_t(i)];
        // The last line of a justified paragraph does not get the caller's flags, so it is not
        // asked to fill the width.
        const qint32 flags = (line.last && (Align & 64)) ? 1 : Align;
        EmitTextLine(left, (float(i) * L + B) / s, W, line.text, line.first ? I : 0, flags, false);
    }
    if (c > 0)
        StoreLastRect(X * s, m_paperHeight - Y * s, (X + Width) * s, m_paperHeight - Y * s - L * float(c));

    if (options == 1)
        SetXY(X, Y + L * float(c) / s);
    else
        SetXY(X, Y + Height);
    return remainder;
}

namespace {

// Rich text's coded form: an opening tag is code 1 and the tag's number, a closing tag code 2
// and the number; a remainder begins with 255 and the tags open where it starts, 255 standing
// for the style the call began with.
constexpr QChar ricoAbre(1);
constexpr QChar ricoFecha(2);
constexpr QChar ricoContinua(255);
constexpr int ricoNivelZero = 255;

} // namespace

// Adds a tag for DrawTextRich, replaces the one of the same name, or forgets them all when the
// name is empty. A tag is coded by its place in the list plus one, so replacing it in place keeps
// a remainder's codes valid, while clearing the list and filling it in another order changes their
// meaning.
void clsPDFCreator::SetTextTag(const QString &TagName, const QString &FontFamily, float FontSize, qint32 FontStyle,
                               qint32 Encoding, const QString &FontColor, const QString &BackColor)
{
    if (TagName.isEmpty()) {
        m_textTags.clear();
        return;
    }
    TextTag tag;
    tag.Name = TagName;
    tag.FontFamily = FontFamily;
    tag.FontSize = FontSize;
    tag.FontStyle = FontStyle;
    tag.Encoding = Encoding;
    QString colour;
    QString alternate;
    // A colour that cannot be read is left unset: the text keeps the enclosing one.
    if (!FontColor.isEmpty() && ReadColorArgument("SetTextTag", FontColor, colour, alternate))
        tag.FontColor = colour;
    if (!BackColor.isEmpty() && ReadColorArgument("SetTextTag", BackColor, colour, alternate))
        tag.BackColor = colour;
    for (TextTag &existing : m_textTags) {
        if (existing.Name == TagName) {
            existing = tag;
            return;
        }
    }
    // Numbers 1..254 are the caller's; 255 stands for the style a call begins with.
    if (m_textTags.size() < std::size_t(ricoNivelZero - 1))
        m_textTags.push_back(tag);
}

// Lays out the whole text before drawing, even when the box holds only part of it. Each line notes
// where to restart after it and which tags are open there; the first line that passes the bottom
// stops the drawing, and the remainder is built from the notes of the line before. Font and
// colours are changed along the way and put back at the end, so an early return must restore them
// too.
QString clsPDFCreator::DrawTextRich(float X, float Y, float Width, float Height, const QString &Text, qint32 Align,
                                    qint32 options)
{
    if (QString(Text).remove(QLatin1Char(' ')).isEmpty())
        return QString();
    const float s = m_scaleFactor;
    EnsureTextFont("DrawTextRich");
    // Named copies rather than a structured binding: lambdas below capture them.
    const TextArea area = BoxTextArea(X, Y, Width, Height);
    const float left = area.left, W = area.width, top = area.top, A = area.height, I = area.indentation;
    m_richLines.clear();

    const QString savedText = m_textColor;
    const QString savedTextAlt = m_textColorAlt;
    const bool savedNoText = m_noText;
    const QString savedFill = m_fillColor;
    const QString savedFillAlt = m_fillColorAlt;
    const bool savedNoFill = m_noFill;
    std::vector<RichStyle> styles(1);
    RichStyle &base = styles.front();
    base.FontName = m_fontName;
    base.FontStyle = m_fontStyle;
    base.FontIndex = m_currentFont;
    base.Size = m_fontSize;
    base.Charset = m_fontCharset;
    base.TextColor = m_noText ? QString() : m_textColor;
    base.FillColor = m_noFill ? QString() : m_fillColor;
    // A copy, because pushing a tag's style can reallocate the vector and leave base dangling.
    const RichStyle level0 = base;

    // Only what the writer itself returned continues: a text of the caller's that begins with
    // 255 keeps it, and the codes 1 and 2 of the caller's text are not the writer's to read.
    const bool continuation = Text.size() >= 2 && Text.at(0) == ricoContinua && Text.at(1) == ricoAbre;
    QString coded;
    if (continuation) {
        coded = Text.mid(1);
    } else {
        QString text = Text;
        text.remove(ricoAbre);
        text.remove(ricoFecha);
        text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        coded.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Only names defined with SetTextTag count as tags; any other '<' stays in the text.
            // With b as the first tag, the word Hi enclosed in it is coded 1, 1, H, i, 2, 1.
            if (text.at(i) == QLatin1Char('<') && !m_textTags.empty()) {
                const bool closing = i + 1 < text.size() && text.at(i + 1) == QLatin1Char('/');
                const qsizetype nameStart = i + (closing ? 2 : 1);
                const qsizetype end = text.indexOf(QLatin1Char('>'), nameStart);
                if (end > nameStart) {
                    const QStringView name = QStringView(text).mid(nameStart, end - nameStart);
                    std::size_t t = 0;
                    while (t < m_textTags.size() && m_textTags[t].Name != name)
                        ++t;
                    if (t < m_textTags.size()) {
                        coded += closing ? ricoFecha : ricoAbre;
                        coded += QChar(int(t + 1));
                        i = end;
                        continue;
                    }
                }
            }
            coded += text.at(i);
        }
    }

    // Scan: words become runs of lines, tags push and pop styles.
    const qsizetype n = coded.size();
    // Kept in step with styles, two characters for each level, so closing a tag chops two.
    QString openCodes = QString(ricoAbre) + QChar(ricoNivelZero);
    float textHeight = 0;
    QString word;
    float wordWidth = 0;
    qsizetype wordStart = 0;
    const auto newLine = [&](bool first) {
        RichLine line;
        line.Width = first ? I : 0;
        line.FirstLine = first;
        m_richLines.push_back(std::move(line));
    };
    const auto measure = [&] {
        const RichStyle &st = styles.back();
        wordWidth = word.isEmpty() ? 0 : TextWidth(word, st.FontIndex, st.Size);
    };
    const auto addRun = [&](const QString &text, bool trailingSpace) {
        RichLine &line = m_richLines.back();
        line.Runs.emplace_back();
        float h = 0;
        float d = 0;
        AddRichRun(int(m_richLines.size()) - 1, int(line.Runs.size()) - 1,
                   trailingSpace ? text + QLatin1Char(' ') : text, styles, int(styles.size()) - 1, h, d);
        if (trailingSpace) {
            RichRun &run = line.Runs.back();
            run.EndsWithSpace = true;
            run.SpaceWidth = TextWidth(QStringLiteral(" "), run.FontIndex, run.Size);
            ++line.SpaceCount;
        }
    };
    // The height a line takes is its top less its (negative) descent: what the drawing advances.
    const auto closeLine = [&](bool paragraphEnd, qsizetype restartAt) {
        RichLine &line = m_richLines.back();
        line.ParagraphEnd = paragraphEnd;
        // For a line that ends inside tag 3 the prefix is 255, 1, 255, 1, 3.
        line.RestartPrefix = ricoContinua + openCodes;
        line.RestartAt = restartAt;
        textHeight += line.Top - line.Descent;
    };
    // A word wider than the box on a line of its own breaks at the last character that fits.
    const auto breakWord = [&] {
        // Runs while the word is still growing: with letters 5 wide and a W of 22, the fifth
        // letter makes 25, so four go out and the fifth opens the next line. k starts at 1, so a
        // box narrower than a letter still takes one per line.
        while (m_richLines.back().Runs.empty() && word.size() > 1
               && float(wordWidth + m_richLines.back().Width) > W) {
            const RichStyle &st = styles.back();
            qsizetype k = 1;
            while (k + 1 < word.size()
                   && float(TextWidth(word.left(k + 1), st.FontIndex, st.Size) + m_richLines.back().Width) <= W)
                ++k;
            addRun(word.left(k), false);
            closeLine(false, wordStart + k);
            newLine(false);
            word.remove(0, k);
            wordStart += k;
            measure();
        }
    };

    newLine(!continuation);
    if (continuation)
        m_richLines.back().Width = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = coded.at(i);
        qsizetype after = i + 1;
        if (ch == ricoAbre || ch == ricoFecha) {
            const int number = i + 1 < n ? coded.at(i + 1).unicode() : 0;
            // The tag's number is stepped over with its code, so tag 13 or 32 is not read as a
            // return or a space.
            after = std::min(i + 2, n);
            if (!word.isEmpty() && ch == ricoAbre) {
                addRun(word, false);
                word.clear();
            }
            if (ch == ricoAbre) {
                if (number != ricoNivelZero) {
                    RichStyle level = styles.back();
                    if (number >= 1 && std::size_t(number) <= m_textTags.size()) {
                        const TextTag &tag = m_textTags[std::size_t(number - 1)];
                        if (!tag.FontFamily.isEmpty()) {
                            level.FontName = tag.FontFamily;
                            level.Charset = tag.Encoding;
                        }
                        if (tag.FontSize != 0)
                            level.Size = tag.FontSize;
                        // Style bits are added to the enclosing ones, so a tag cannot take off a
                        // style that is already on.
                        if (tag.FontStyle != -1)
                            level.FontStyle |= tag.FontStyle;
                        if (!tag.FontColor.isEmpty())
                            level.TextColor = tag.FontColor;
                        if (!tag.BackColor.isEmpty())
                            level.FillColor = tag.BackColor;
                        SelectFont(level.FontName, level.Size, level.FontStyle, level.Charset);
                        level.FontIndex = m_currentFont;
                    }
                    // A tag no longer defined keeps the style around it, and still closes.
                    styles.push_back(level);
                    openCodes += ricoAbre;
                    openCodes += QChar(number);
                }
            } else {
                // The space after a closing tag joins the run being closed. When the scan then
                // reaches that space the word is empty, so it is not added twice.
                const bool spaceAfter = after < n && coded.at(after) == QLatin1Char(' ');
                if (!word.isEmpty() || spaceAfter)
                    addRun(word, spaceAfter);
                word.clear();
                // A closing tag with none open closes nothing.
                if (styles.size() > 1) {
                    styles.pop_back();
                    openCodes.chop(2);
                }
            }
            wordWidth = 0;
            i = after - 1;
        } else if (ch == QLatin1Char(' ') || ch == QLatin1Char('\r')) {
            // A space that finds no word adds no run, so several in a row count as one.
            if (!word.isEmpty())
                addRun(word, ch == QLatin1Char(' '));
            word.clear();
            wordWidth = 0;
            if (ch == QLatin1Char('\r')) {
                // Restarting at the return itself, not after it, makes the remainder open a new
                // paragraph, whose first line is then indented.
                closeLine(true, i);
                newLine(true);
                continue;
            }
        } else {
            if (word.isEmpty())
                wordStart = i;
            word += ch;
            measure();
        }

        RichLine &line = m_richLines.back();
        if (float(wordWidth + line.Width) <= W)
            continue;
        if (line.Runs.empty()) {
            breakWord();
            continue;
        }
        // The space that ends a full line is taken off its text, width and count, or a
        // right-aligned or justified line would stop short of the edge.
        if (line.Runs.back().EndsWithSpace) {
            RichRun &last = line.Runs.back();
            last.Text.chop(1);
            last.Width -= last.SpaceWidth;
            line.Width -= last.SpaceWidth;
            last.SpaceWidth = 0;
            last.EndsWithSpace = false;
            --line.SpaceCount;
        }
        // The unfinished word moves to the new line, so a remainder must start at its first
        // letter.
        closeLine(false, word.isEmpty() ? after : wordStart);
        newLine(false);
        breakWord();
    }
    if (!word.isEmpty())
        addRun(word, false);
    closeLine(true, n);

    // Drawing.
    if (Height == 0)
        Height = (m_padding[1] + m_padding[3]) / s + textHeight;
    if (options != 1)
        DrawRect(X, Y, Width, Height, options, m_boxBorder, m_boxRay);
    SelectFont(level0.FontName, level0.Size, level0.FontStyle, level0.Charset);
    float v = 0;
    if (Align & 32)
        v = (A - textHeight) / 2;
    else if (Align & 16)
        v = A - textHeight;
    m_currentY = (top + v) * s;
    QString result;
    for (std::size_t li = 0; li < m_richLines.size(); ++li) {
        RichLine &line = m_richLines[li];
        m_currentY += line.Top * s;
        if (float((A + line.Descent + top) * s) < m_currentY) {
            // Not even the first line fits: the whole text waits for the next box.
            if (li == 0)
                result = Text;
            else
                result = m_richLines[li - 1].RestartPrefix + coded.mid(m_richLines[li - 1].RestartAt);
            break;
        }
        // Width includes the indentation, which is added to x further down: right-aligned in a W
        // of 200, a text of 130 indented by 20 has an extra of 50, starts at 70 and ends at 200.
        float extra = W - line.Width;
        float perSpace = 0;
        float x = left;
        if (Align & 2) {
            x = left + extra;
        } else if (Align & 4) {
            x = left + extra / 2;
        } else if (Align & 64) {
            if (line.ParagraphEnd)
                extra = 0;
            // An extra of 30 over 6 spaces widens each by 5; a line without spaces is left
            // unstretched.
            if (line.SpaceCount != 0)
                perSpace = extra / float(line.SpaceCount);
        }
        if (line.FirstLine)
            x += I;
        m_currentX = x * s;
        for (RichRun &run : line.Runs) {
            SelectFont(run.FontName, run.Size, run.FontStyle, run.Charset);
            const float shift = run.EndsWithSpace ? perSpace : 0;
            // The background goes first so that the text lies on top of it, and the fill colour is
            // set back right after.
            if (!run.FillColor.isEmpty()) {
                WriteColorFill(run.FillColor, QString());
                WriteContent(NumberToText(m_currentX) + ' ' + ScaleToText(GetY() + GetTextHeight() / 4) + ' '
                             + ScaleToText(shift + run.Width - run.SpaceWidth) + ' ' + ScaleToText(-GetTextHeight())
                             + " re");
                PaintPath(5);
                WriteColorFill(m_fillColor, m_fillColorAlt);
            }
            m_textColor = run.TextColor;
            m_textColorAlt = run.TextColor == savedText ? savedTextAlt : QString();
            QString text = run.Text;
            EmitTextLine(m_currentX / s, m_currentY / s, 0, text, 0, 1, false);
            m_currentX += shift * s;
        }
        m_currentY -= line.Descent * s;
    }

    // With options 0 only the horizontal position returns to X; the cursor stays at the height the
    // drawing reached.
    if (options != 0)
        SetXY(X, Y + Height);
    else
        m_currentX = X * s;
    SelectFont(level0.FontName, level0.Size, level0.FontStyle, level0.Charset);
    m_textColor = savedText;
    m_textColorAlt = savedTextAlt;
    m_noText = savedNoText;
    if (savedNoFill)
        WriteColorFill(QString(), QString());
    else
        WriteColorFill(savedFill, savedFillAlt);
    m_fillColor = savedFill;
    m_fillColorAlt = savedFillAlt;
    return result;
}

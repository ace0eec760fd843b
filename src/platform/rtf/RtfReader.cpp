/*
 * Turns RTF bytes into the blocks and formatted runs of a QTextDocument in one forward pass. The
 * parse loop splits the input into braces, control words, control symbols and plain bytes; braces
 * push and pop a stack of formatting states, and the other tokens change its top state or yield
 * characters. Characters gather in a pending run that is inserted when its formatting changes or
 * its group or paragraph ends. The first bound passed stops the loop, and read then empties the
 * document, so no partly read text is left in it.
 */
#include "platform/rtf/RtfReader.h"

#include "platform/codepage/Windows1252.h"

#include <QColor>
#include <QFile>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace rtf {

namespace {

// Destinations whose text is not part of the document's body.
bool rtfIsSkippedDestination(const QByteArray &word)
{
    static const char *const skipped[] = {
        "fonttbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl", "themedata",
        "colorschememapping", "latentstyles", "datastore", "fldinst", "nonshppict",
        "filetbl", "pgdsctbl", "annotation", "atnid", "atnauthor", "bkmkstart", "bkmkend"};
    for (const char *name : skipped)
        if (word == name)
            return true;
    return false;
}

class RtfParser
{
public:
    // Only a reference to data is kept, so the bytes must outlive the parser.
    RtfParser(const QByteArray &data, QTextDocument &doc) : m_data(data), m_cursor(&doc) {}

    void parse();
    // The bound the document went past, None when it was read whole.
    RtfRefusal refusal() const { return m_recusa; }

private:
    enum class RtfDest { Text, ColourTable, Skip };

    struct RtfCharProps
    {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int halfPoints = 24;
        int colour = 0; // index into the colour table, whose first entry is usually the automatic colour
        bool operator==(const RtfCharProps &) const = default;
    };

    // What a group inherits and may change for itself: an opening brace copies the whole of it, a
    // closing one drops the copy. Bold set inside {\b x} therefore ends at its brace, and so does
    // a skipped destination.
    struct RtfState
    {
        RtfCharProps chars;
        Qt::Alignment align = Qt::AlignLeft;
        int unicodeSkip = 1;
        RtfDest dest = RtfDest::Text;
    };

    // Needs a stack that is not empty; parse leaves its loop as soon as a stray closing brace pops
    // the last state.
    RtfState &state() { return m_stack.back(); }
    // The first bound the document goes past: the reading stops there.
    void recusa(RtfRefusal why)
    {
        if (m_recusa == RtfRefusal::None)
            m_recusa = why;
    }
    void controlWord(const QByteArray &word, bool hasParam, int param);
    void controlSymbol(char symbol);
    void text(QStringView chars);
    void byte(uchar b);
    void paragraph();
    void flush();
    void setCodePage(int codePage);
    QTextCharFormat charFormat(const RtfCharProps &props) const;

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    std::vector<RtfState> m_stack;
    // True only for the token that directly follows an opening brace, the place where a
    // destination is named.
    bool m_groupJustOpened = false;
    int m_skipFallback = 0; // characters still to drop after a \u
    QString m_pending;
    RtfCharProps m_pendingProps;
    // The alignment of the last text or paragraph mark; parse gives it to the document's final
    // block, which no mark closes.
    Qt::Alignment m_blockAlign = Qt::AlignLeft;
    std::vector<QColor> m_colours;
    QColor m_nextColour;
    bool m_nextColourSet = false;
    QStringDecoder m_decoder;
    qint64 m_caracteres = 0, m_paragrafos = 0;
    RtfRefusal m_recusa = RtfRefusal::None;

};

void RtfParser::parse()
{
    m_stack.push_back(RtfState());
    const qsizetype n = m_data.size();
    while (m_pos < n && !m_stack.empty() && m_recusa == RtfRefusal::None) {
        const char c = m_data[m_pos];
        if (c == '{') {
            ++m_pos;
            // The stack holds one base state besides the groups: with 512 groups open its size is
            // 513, so the 513th opening brace is refused.
            if (int(m_stack.size()) > RtfDepthLimit) {
                recusa(RtfRefusal::TooDeep);
                break;
            }
            const RtfState inherited = state();
            m_stack.push_back(inherited);
            m_groupJustOpened = true;
            m_skipFallback = 0;
            continue;
        }
        if (c == '}') {
            ++m_pos;
            flush();
            m_stack.pop_back();
            m_groupJustOpened = false;
            m_skipFallback = 0;
            continue;
        }
        if (c == '\\') {
            ++m_pos;
            if (m_pos >= n)
                break;
            const char first = m_data[m_pos];
            const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
            if (!letter) {
                ++m_pos;
                controlSymbol(first);
                m_groupJustOpened = false;
                continue;
            }
            const qsizetype start = m_pos;
            while (m_pos < n && ((m_data[m_pos] >= 'a' && m_data[m_pos] <= 'z')
                                 || (m_data[m_pos] >= 'A' && m_data[m_pos] <= 'Z')))
                ++m_pos;
            const QByteArray word = m_data.mid(start, m_pos - start);
            bool hasParam = false;
            bool negative = false;
            qint64 param = 0;
            if (m_pos < n && m_data[m_pos] == '-') {
                negative = true;
                ++m_pos;
            }
            while (m_pos < n && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
                hasParam = true;
                // Once the value has nine digits, further ones are consumed but dropped: it stays
                // at most 999999999, which fits an int with either sign.
                if (param < 100000000)
                    param = param * 10 + (m_data[m_pos] - '0');
                ++m_pos;
            }
            // One space after a control word only ends it and is not text; a second one is.
            if (m_pos < n && m_data[m_pos] == ' ')
                ++m_pos;
            controlWord(word, hasParam, int(negative ? -param : param));
            m_groupJustOpened = false;
            continue;
        }
        ++m_pos;
        m_groupJustOpened = false;
        // Bare line ends only wrap the source; paragraphs come from \par and its like. They are
        // passed over before byte is called, so they do not use up a fallback character either.
        if (c == '\r' || c == '\n')
            continue;
        byte(uchar(c));
    }
    // The stack may be empty from here on, so nothing below may call state().
    flush();
    QTextBlockFormat last;
    last.setAlignment(m_blockAlign);
    m_cursor.setBlockFormat(last);
}

void RtfParser::controlWord(const QByteArray &word, bool hasParam, int param)
{
    // The fallback characters after \u count a control word as one of them.
    if (m_skipFallback > 0) {
        --m_skipFallback;
        return;
    }
    // Handled before the skip test, since pictures sit in skipped groups: without the jump a brace
    // among the raw bytes would upset the stack. The delimiting space is already consumed, so
    // m_pos stands on the first data byte.
    if (word == "bin") {
        // Binary data inside a picture: its bytes are not tokens.
        if (hasParam && param > 0)
            m_pos += param;
        return;
    }
    RtfState &s = state();
    if (m_groupJustOpened && rtfIsSkippedDestination(word)) {
        s.dest = RtfDest::Skip;
        return;
    }
    if (m_groupJustOpened && word == "colortbl") {
        s.dest = RtfDest::ColourTable;
        m_colours.clear();
        return;
    }
    if (s.dest == RtfDest::Skip)
        return;
    if (s.dest == RtfDest::ColourTable) {
        const int v = qBound(0, param, 255);
        // The first component of an entry starts from black, so none of the previous entry's parts
        // leaks in: \red255; gives (255, 0, 0).
        if (!m_nextColourSet)
            m_nextColour = QColor(0, 0, 0);
        if (word == "red")
            m_nextColour.setRed(v);
        else if (word == "green")
            m_nextColour.setGreen(v);
        else if (word == "blue")
            m_nextColour.setBlue(v);
        else
            return;
        m_nextColourSet = true;
        return;
    }

    const int value = hasParam ? param : 1;
    if (word == "par" || word == "sect" || word == "page" || word == "row") {
        paragraph();
    } else if (word == "line") {
        text(QString(QChar::LineSeparator));
    } else if (word == "tab" || word == "cell" || word == "nestcell") {
        text(QStringLiteral("\t"));
    } else if (word == "b") {
        s.chars.bold = value != 0;
    } else if (word == "i") {
        s.chars.italic = value != 0;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash"
               || word == "ulth" || word == "ulwave") {
        s.chars.underline = value != 0;
    } else if (word == "ulnone") {
        s.chars.underline = false;
    } else if (word == "fs") {
        if (hasParam && param > 0)
            s.chars.halfPoints = param;
    } else if (word == "cf") {
        s.chars.colour = hasParam ? param : 0;
    } else if (word == "plain") {
        s.chars = RtfCharProps();
    } else if (word == "pard") {
        s.align = Qt::AlignLeft;
    } else if (word == "ql") {
        s.align = Qt::AlignLeft;
    } else if (word == "qc") {
        s.align = Qt::AlignHCenter;
    } else if (word == "qr") {
        s.align = Qt::AlignRight;
    } else if (word == "qj") {
        s.align = Qt::AlignJustify;
    } else if (word == "uc") {
        if (hasParam && param >= 0)
            s.unicodeSkip = param;
    } else if (word == "u") {
        if (hasParam) {
            text(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            m_skipFallback = s.unicodeSkip;
        }
    } else if (word == "ansicpg") {
        if (hasParam)
            setCodePage(param);
    } else if (word == "emdash") {
        text(QString(QChar(0x2014)));
    } else if (word == "endash") {
        text(QString(QChar(0x2013)));
    } else if (word == "bullet") {
        text(QString(QChar(0x2022)));
    } else if (word == "lquote") {
        text(QString(QChar(0x2018)));
    } else if (word == "rquote") {
        text(QString(QChar(0x2019)));
    } else if (word == "ldblquote") {
        text(QString(QChar(0x201C)));
    } else if (word == "rdblquote") {
        text(QString(QChar(0x201D)));
    }
}

void RtfParser::controlSymbol(char symbol)
{
    if (symbol == '\'') {
        // A byte in the document's code page, written as two hex digits.
        const QByteArray hex = m_data.mid(m_pos, 2);
        m_pos += hex.size();
        bool ok = false;
        const int b = hex.toInt(&ok, 16);
        if (!ok)
            return;
        if (m_skipFallback > 0) {
            --m_skipFallback;
            return;
        }
        byte(uchar(b));
        return;
    }
    if (m_skipFallback > 0) {
        --m_skipFallback;
        return;
    }
    switch (symbol) {
    case '*':
        // An optional destination this reader does not know: its whole group is left out.
        state().dest = RtfDest::Skip;
        break;
    case '\\': case '{': case '}':
        text(QString(QChar(symbol)));
        break;
    case '~':
        text(QString(QChar(0x00A0)));
        break;
    case '_':
        text(QString(QChar(0x2011)));
        break;
    // A backslash before a line end is a paragraph mark, unlike a bare line end. In a CR LF pair
    // only the CR makes it; the LF is then a bare line end and ignored.
    case '\r': case '\n':
        paragraph();
        break;
    case '\t':
        text(QStringLiteral("\t"));
        break;
    default:
        break; // optional hyphen and the index marks show nothing
    }
}

void RtfParser::byte(uchar b)
{
    if (m_skipFallback > 0) {
        --m_skipFallback;
        return;
    }
    RtfState &s = state();
    if (s.dest == RtfDest::ColourTable) {
        // A semicolon closes an entry, even an empty one: ;\red255; stores an automatic colour at
        // 0 and red at 1, which \cf1 then names.
        if (b == ';') {
            // An entry without components is the automatic colour.
            m_colours.push_back(m_nextColourSet ? m_nextColour : QColor());
            m_nextColourSet = false;
        }
        return;
    }
    if (s.dest != RtfDest::Text)
        return;
    if (b < 0x80) {
        const QChar c(b);
        text(QStringView(&c, 1));
    } else if (m_decoder.isValid()) {
        const char c = char(b);
        // The decoder keeps its state between calls: the first byte of a two-byte character gives
        // an empty string, which text ignores, and the second gives the character.
        const QString decoded = m_decoder.decode(QByteArrayView(&c, 1));
        text(decoded);
    } else {
        const QChar c = codepage::fromWindows1252(b);
        text(QStringView(&c, 1));
    }
}

void RtfParser::text(QStringView chars)
{
    const RtfState &s = state();
    if (s.dest != RtfDest::Text || chars.isEmpty())
        return;
    // UTF-16 units are counted; exactly 2000000 pass and the next one is refused. The parse loop
    // sees the refusal before its next token.
    m_caracteres += chars.size();
    if (m_caracteres > RtfTextLimit) {
        recusa(RtfRefusal::TooMuchText);
        return;
    }
    if (!m_pending.isEmpty() && !(s.chars == m_pendingProps))
        flush();
    m_pendingProps = s.chars;
    m_pending += chars;
    m_blockAlign = s.align;
}

void RtfParser::paragraph()
{
    if (state().dest != RtfDest::Text)
        return;
    if (++m_paragrafos > RtfParagraphLimit) {
        recusa(RtfRefusal::TooMuchText);
        return;
    }
    flush();
    // The alignment in force at the paragraph mark governs the paragraph it ends, so the current
    // block is formatted only now; the new block starts with the same alignment.
    QTextBlockFormat format;
    format.setAlignment(state().align);
    m_cursor.setBlockFormat(format);
    m_cursor.insertBlock(format, charFormat(state().chars));
    m_blockAlign = state().align;
}

void RtfParser::flush()
{
    if (m_pending.isEmpty())
        return;
    m_cursor.insertText(m_pending, charFormat(m_pendingProps));
    m_pending.clear();
}

void RtfParser::setCodePage(int codePage)
{
    if (codePage == 1252 || codePage <= 0) {
        m_decoder = QStringDecoder();
        return;
    }
    const QByteArray name = "windows-" + QByteArray::number(codePage);
    // A page the converter does not know leaves the former decoder in place; 1251 is asked for as
    // windows-1251.
    QStringDecoder decoder(name.constData());
    if (decoder.isValid())
        m_decoder = std::move(decoder);
}

QTextCharFormat RtfParser::charFormat(const RtfCharProps &props) const
{
    QTextCharFormat format;
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontUnderline(props.underline);
    format.setFontPointSize(props.halfPoints / 2.0);
    // The index comes from the document and may lie outside the table or name the automatic
    // colour; both leave the foreground unset, so the display's own text colour applies.
    if (props.colour >= 0 && props.colour < int(m_colours.size()) && m_colours[props.colour].isValid())
        format.setForeground(m_colours[props.colour]);
    return format;
}

} // namespace

bool read(const QByteArray &data, QTextDocument &doc, RtfRefusal *why)
{
    // Writes the reason on every way out, None on success included, and gives the result that goes
    // with it; why may be null.
    const auto diz = [why](RtfRefusal r) {
        if (why)
            *why = r;
        return r == RtfRefusal::None;
    };
    doc.clear();
    if (data.size() > RtfFileLimit)
        return diz(RtfRefusal::TooLarge);
    if (!data.trimmed().startsWith("{\\rtf"))
        return diz(RtfRefusal::Unreadable);
    RtfParser parser(data, doc);
    parser.parse();
    if (parser.refusal() != RtfRefusal::None)
        doc.clear();
    return diz(parser.refusal());
}

bool readFile(const QString &path, QTextDocument &doc, RtfRefusal *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > RtfFileLimit) {
        doc.clear();
        // An open file can only have failed the size test; one that did not open is unreadable.
        if (why)
            *why = file.isOpen() ? RtfRefusal::TooLarge : RtfRefusal::Unreadable;
        return false;
    }
    // Room for what the file holds: one that grew meanwhile past the bound is refused by the read.
    return read(file.read(file.size() + 1), doc, why);
}

} // namespace rtf

#include "pdf/writer/clsPDFCreator.h"

#include "LargurasFontes.h"
#include "pdf/writer/PdfFonteUnicode.h"

#include <cmath>
#include <utility>

namespace {

namespace L = pdf::larguras;

using Table = const std::int16_t *;

// By charset member (Western, Baltic, Cyrillic, Central European, Greek, Turkish) and face
// (regular, bold, italic, bold italic).
constexpr Table arialTables[6][4] = {
    {L::Arial_Western_Regular, L::Arial_Western_Bold, L::Arial_Western_Italic, L::Arial_Western_BoldItalic},
    {L::Arial_Baltic_Regular, L::Arial_Baltic_Bold, L::Arial_Baltic_Italic, L::Arial_Baltic_BoldItalic},
    {L::Arial_Cyrillic_Regular, L::Arial_Cyrillic_Bold, L::Arial_Cyrillic_Italic, L::Arial_Cyrillic_BoldItalic},
    {L::Arial_CentralEurope_Regular, L::Arial_CentralEurope_Bold, L::Arial_CentralEurope_Italic,
     L::Arial_CentralEurope_BoldItalic},
    {L::Arial_Greek_Regular, L::Arial_Greek_Bold, L::Arial_Greek_Italic, L::Arial_Greek_BoldItalic},
    {L::Arial_Turkish_Regular, L::Arial_Turkish_Bold, L::Arial_Turkish_Italic, L::Arial_Turkish_BoldItalic},
};

constexpr Table timesTables[6][4] = {
    {L::Times_Western_Regular, L::Times_Western_Bold, L::Times_Western_Italic, L::Times_Western_BoldItalic},
    {L::Times_Baltic_Regular, L::Times_Baltic_Bold, L::Times_Baltic_Italic, L::Times_Baltic_BoldItalic},
    {L::Times_Cyrillic_Regular, L::Times_Cyrillic_Bold, L::Times_Cyrillic_Italic, L::Times_Cyrillic_BoldItalic},
    {L::Times_CentralEurope_Regular, L::Times_CentralEurope_Bold, L::Times_CentralEurope_Italic,
     L::Times_CentralEurope_BoldItalic},
    {L::Times_Greek_Regular, L::Times_Greek_Bold, L::Times_Greek_Italic, L::Times_Greek_BoldItalic},
    {L::Times_Turkish_Regular, L::Times_Turkish_Bold, L::Times_Turkish_Italic, L::Times_Turkish_BoldItalic},
};

// The row of the tables above that a charset reads; every charset not listed is Western.
int member(int charset)
{
    switch (charset) {
    case 186: return 1;
    case 204: return 2;
    case 238: return 3;
    case 161: return 4;
    case 162: return 5;
    default: return 0;
    }
}

const char *styleSuffix(int style)
{
    switch (style & 3) {
    case 1: return ",Bold";
    case 2: return ",Italic";
    case 3: return ",BoldItalic";
    default: return "";
    }
}

// A standard font's entry: named, its line metrics and its widths (none: 600 at every code, the
// one width of Courier New), found again by its name.
template<class Entry>
void fillEntry(Entry &entry, const QByteArray &baseFont, qint16 height, qint32 descent, Table table)
{
    entry.IsTrueType = false;
    entry.BaseFont = baseFont;
    entry.Height = height;
    entry.Descent = descent;
    if (table)
        std::copy(table, table + 256, entry.Widths.begin());
    else
        entry.Widths.fill(600);
    entry.Key = QString::fromLatin1(baseFont).toUpper();
}

// A font name as a PDF name: bytes outside the printable ASCII range, the delimiters and "#"
// go as "#" and two hex digits, so a caller's font name can never break the file's syntax.
QByteArray pdfName(const QString &name)
{
    static const QByteArray delimiters = "()<>[]{}/%#";
    QByteArray out;
    for (char c : name.toUtf8()) {
        const uchar b = uchar(c);
        if (b < 0x21 || b > 0x7E || delimiters.contains(c))
            out += '#' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

} // namespace

void clsPDFCreator::SetFont(const QString &FontFamily, float Size, int Style, int Encoding)
{
    // The print surface's single bold, italic and underline values; sums of them are the
    // surface's to translate before they come here.
    if (Style == 4)
        Style = 1;
    else if (Style == 8)
        Style = 2;
    else if (Style == 16)
        Style = 4;
    SelectFont(FontFamily, Size / 10, Style, Encoding);
}

void clsPDFCreator::SelectFont(const QString &FontFamily, float Size, int Style, int Encoding)
{
    try {
        m_fontName = FontFamily;
        m_fontStyle = Style;
        m_fontCharset = Encoding;
        if (Size != 0)
            m_fontSize = Size;
        if (m_fontSize == 0)
            m_fontSize = 10;

        QString family = FontFamily;
        family.remove(QLatin1Char(' '));
        const QString upper = family.toUpper();
        if (upper == QLatin1String("TIMES") || upper == QLatin1String("TIMESNEWROMAN"))
            family = QStringLiteral("TimesNewRoman");
        else if (upper == QLatin1String("COURIER") || upper == QLatin1String("COURIERNEW"))
            family = QStringLiteral("CourierNew");
        else if (upper == QLatin1String("HELVETICA") || upper == QLatin1String("ARIAL")
                 || upper == QLatin1String("ARIALNARROW"))
            family = QStringLiteral("Arial");
        else if (upper == QLatin1String("SYMBOL"))
            family = QStringLiteral("Symbol");
        else if (upper == QLatin1String("ZAPFDINGBATS"))
            family = QStringLiteral("ZapfDingbats");

        QString resource = family;
        const bool styled = family == QLatin1String("CourierNew") || family == QLatin1String("TimesNewRoman")
                            || family == QLatin1String("Arial");
        if (styled) {
            if (Style & 3)
                resource += QLatin1Char(',') + QLatin1String((Style & 1) ? "Bold" : "")
                            + QLatin1String((Style & 2) ? "Italic" : "");
            if (Encoding != 0)
                resource += QLatin1Char('-') + QString::number(Encoding);
        }

        const QString key = resource.toUpper();
        int found = 0;
        for (int i = 1; i <= m_fontCount && found == 0; ++i) {
            const FontEntry &entry = m_fonts[i];
            if (entry.Key.size() == key.size() && entry.Key == key && entry.Charset == Encoding)
                found = i;
        }

        if (found == 0) {
            found = AddFontEntry();
            FontEntry &entry = m_fonts[found];
            entry.Charset = Encoding;
            if (family != QLatin1String("ZapfDingbats") && family != QLatin1String("Symbol") && Encoding != 0)
                entry.Differences = EncodingDifferences(Encoding);
            if (family == QLatin1String("TimesNewRoman"))
                LoadTimesWidths(Style);
            else if (family == QLatin1String("CourierNew"))
                LoadCourierNewWidths(Style);
            else if (family == QLatin1String("Symbol"))
                LoadSymbolWidths();
            else if (family == QLatin1String("ZapfDingbats"))
                LoadZapfDingbatsWidths();
            else
                LoadArialWidths(Style);
            entry.Key = key;
            entry.ResourceName = pdfName(resource);
        }

        // A name outside the families asked for under another letter case than it was registered
        // with names the registered resource: the page must name a resource the resources hold.
        m_currentFont = found;
        m_currentFontResource = m_fonts[found].ResourceName;

        // A font first asked for before the document was opened gets its object now.
        if (m_fonts[found].ObjectNumber == 0 && m_output)
            WriteFontObjects(found);
    } catch (const pdf::PdfError &e) {
        StoreError("SetFont", e);
    }
}

int clsPDFCreator::AddFontEntry()
{
    ++m_fontCount;
    // The list grows in steps of the memory-usage factor, not at every font.
    if (m_fontCount == 1) {
        m_fonts.assign(std::size_t(m_memoryUsage) * 10 + 1, FontEntry{});
    } else if (m_fontCount >= int(m_fonts.size())) {
        const int upper = int(std::nearbyint(double(m_memoryUsage) * m_fontCount / 5)) + m_fontCount + 10;
        m_fonts.resize(std::size_t(upper) + 1);
    }
    m_fonts[m_fontCount] = FontEntry{};
    return m_fontCount;
}

void clsPDFCreator::LoadArialWidths(int style)
{
    FontEntry &entry = m_fonts[m_fontCount];
    fillEntry(entry, QByteArray("Arial") + styleSuffix(style), 1221, -221,
              arialTables[member(entry.Charset)][style & 3]);
}

void clsPDFCreator::LoadTimesWidths(int style)
{
    FontEntry &entry = m_fonts[m_fontCount];
    fillEntry(entry, QByteArray("TimesNewRoman") + styleSuffix(style), 1107, -216,
              timesTables[member(entry.Charset)][style & 3]);
}

void clsPDFCreator::LoadCourierNewWidths(int style)
{
    fillEntry(m_fonts[m_fontCount], QByteArray("CourierNew") + styleSuffix(style), 1133, -300, nullptr);
}

void clsPDFCreator::LoadSymbolWidths()
{
    fillEntry(m_fonts[m_fontCount], "Symbol", 1225, -220, L::Symbol);
}

void clsPDFCreator::LoadZapfDingbatsWidths()
{
    fillEntry(m_fonts[m_fontCount], "ZapfDingbats", 1221, -221, L::ZapfDingbats);
}

int clsPDFCreator::WriteFontObjects(int fontIndex)
{
    FontEntry &entry = m_fonts[fontIndex];
    const QByteArray name = m_resourcePrefix + entry.ResourceName;
    const int number = BeginObj(0);
    entry.ObjectNumber = number;
    m_fontEntries += '/' + name + ' ' + QByteArray::number(number) + " 0 R ";
    if (entry.Unicode) {
        WriteLine("<< /Type /Font /Subtype /Type0 /BaseFont /" + entry.BaseFont + " /Encoding /Identity-H /DescendantFonts ["
                  + QByteArray::number(number + 1) + " 0 R] /ToUnicode " + QByteArray::number(number + 2) + " 0 R >>");
        EndObj();
        // The four numbers after this one are the end of the document's to write.
        m_objectCount = number + 4;
        m_xrefOffsets.resize(std::size_t(m_objectCount) + 1, -1);
        return number;
    }
    WriteLine("<< /Type /Font /Subtype /" + QByteArray(entry.IsTrueType ? "TrueType" : "Type1") + " /Name /" + name
              + " /BaseFont /" + entry.BaseFont + " /FirstChar 32 /LastChar 255");
    // Symbol and ZapfDingbats draw each code with the glyph of their own built-in encoding.
    const QByteArray base = entry.BaseFont.toUpper();
    if (base != "SYMBOL" && base != "ZAPFDINGBATS")
        WriteLine("/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding "
                  + (entry.Differences.isEmpty() ? QByteArray() : "/Differences " + entry.Differences) + " >>");
    if (!entry.IsTrueType) {
        WriteLine(" >>");
        EndObj();
        return number;
    }

    // A TrueType font states its widths and describes itself; its descriptor is the next object
    // and its file, when embedded, the one after.
    QByteArray widths = "/FontDescriptor " + QByteArray::number(number + 1) + " 0 R\r/Widths [";
    for (int c = 32; c < 256; ++c) {
        widths += QByteArray::number(entry.Widths[std::size_t(c)]) + ' ';
        if (c % 16 == 15)
            widths += '\r';
    }
    WriteLine(widths + "]\r>>");
    EndObj();
    const int descriptor = BeginObj(0);
    WriteLine("<< /Type /FontDescriptor /FontName /" + entry.BaseFont + ' ' + entry.Descriptor + ' ');
    if (entry.FontFile.isEmpty()) {
        WriteLine(" >>");
        EndObj();
        return number;
    }
    WriteLine("/FontFile2 " + QByteArray::number(descriptor + 1) + " 0 R >>");
    EndObj();
    BeginObj(0);
    WriteLine("<<");
    QByteArray file = std::exchange(entry.FontFile, QByteArray());
    const int length = int(file.size());
    WriteStream(file, 0, QByteArray(), length, 2);
    EndObj();
    return number;
}

void clsPDFCreator::WriteUnicodeFontObjects(const FontEntry &entry)
{
    const pdf::FonteUnicode &font = *entry.Unicode;
    const int number = entry.ObjectNumber;
    const auto n = [](qint64 v) { return QByteArray::number(v); };
    BeginObj(number + 1);
    WriteLine("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + entry.BaseFont + " /CIDSystemInfo << /Registry "
              + LiteralString("Adobe") + " /Ordering " + LiteralString("Identity") + " /Supplement 0 >> /FontDescriptor "
              + n(number + 3) + " 0 R /DW " + n(font.Advance(0)) + "\r/W " + font.WidthsArray()
              + "\r/CIDToGIDMap /Identity >>");
    EndObj();
    BeginObj(number + 2);
    WriteLine("<<");
    QByteArray map = font.ToUnicodeCMap();
    WriteStream(map, 0, QByteArray(), 0, 0);
    EndObj();
    // Glyphs are reached by number, not by a standard encoding: the font counts as symbolic.
    const int flags = 4 + (font.fixedPitch ? 1 : 0) + (font.italicAngle != 0 ? 64 : 0);
    BeginObj(number + 3);
    WriteLine("<< /Type /FontDescriptor /FontName /" + entry.BaseFont + " /Flags " + n(flags) + " /FontBBox ["
              + n(font.boundingBox[0]) + ' ' + n(font.boundingBox[1]) + ' ' + n(font.boundingBox[2]) + ' '
              + n(font.boundingBox[3]) + "] /ItalicAngle " + NumberToText(font.italicAngle) + " /Ascent " + n(font.ascent)
              + " /Descent " + n(font.descent) + " /CapHeight " + n(font.capHeight) + " /StemV "
              + n(font.weight <= 500 ? 70 : 120) + " /FontFile2 " + n(number + 4) + " 0 R >>");
    EndObj();
    BeginObj(number + 4);
    WriteLine("<<");
    QByteArray file = font.Subset();
    const int length = int(file.size());
    WriteStream(file, 0, QByteArray(), length, 2);
    EndObj();
}

QByteArray clsPDFCreator::PdfName(const QString &name)
{
    return pdfName(name);
}

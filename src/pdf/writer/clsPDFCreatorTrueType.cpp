/*
 * Registers fonts from TrueType data, either as one-byte fonts with a charset or as Unicode fonts
 * shown by glyph number. AddFont reads the tables itself and turns their measures into thousandths
 * of the font size for the width list and the descriptor; AddFontUnicode leaves the reading to
 * FonteUnicode. Both create the font entry after the data has been accepted, so a refused font
 * leaves nothing behind and returns an empty name. The PDF objects are written at once if the
 * output is open, and otherwise later.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "pdf/writer/PdfFonteUnicode.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

using pdf::ForaDoFicheiro;
using pdf::LeitorTrueType;

constexpr int erroFicheiroInexistente = 53;
constexpr int erroFormatoFicheiro = 321;
constexpr qint64 maximoFonte = qint64(64) * 1024 * 1024;
// The highest Unicode value any of the six code pages gives a byte: the trade mark sign.
constexpr int maiorUnicode = 8482;

// Half to even, as the font's values are rounded.
qint32 arredondaFonte(float value)
{
    return qint32(std::nearbyint(value));
}

} // namespace

QString clsPDFCreator::AddFont(const QString &fileName, const QString &fontName, bool embed, qint32 charset)
{
    const auto fail = [&](int number, int texto) {
        StoreError("AddFont", pdf::PdfError(number, fileName + QStringLiteral(" - ") + Linguagens2::Traduz(texto)));
    };
    // PDF/A requires fonts to be embedded, so the caller's choice is overruled.
    if (m_pdfaMode) {
        embed = true;
        charset = 0;
    }
    QFile file(fileName);
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        fail(erroFicheiroInexistente, 6026);
        return QString();
    }
    // Checked before readAll, which takes the whole file into memory.
    if (file.size() > maximoFonte) {
        fail(erroFormatoFicheiro, 6028);
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        StoreError("AddFont", pdf::PdfError(erroFicheiroInexistente, fileName + QStringLiteral(" - ") + file.errorString()));
        return QString();
    }
    const QByteArray data = file.readAll();
    file.close();
    const LeitorTrueType r(data);

    // What a PDF reader needs of the font; a file missing any of these would give it no widths
    // or no line metrics, so it is refused whole.
    qint64 os2 = 0, head = 0, hhea = 0, hmtx = 0, glyf = 0, loca = 0, post = 0, name = 0, cmap = 0;
    float scale = 0;
    qint32 avgWidth = 0, ascent = 0, descent = 0, weight = 0, maxWidth = 0, missingWidth = 0;
    qint32 hMetrics = 0;
    bool shortOffsets = false;
    bool symbolic = false;
    // Indexed by Unicode value. Glyph 0, the font's missing glyph, stands for values the font does
    // not map.
    std::vector<quint16> glyphMap(std::size_t(maiorUnicode) + 1, 0);
    std::array<qint16, 256> widths{};
    // Gives the Unicode value for each byte of the charset, or -1 for a byte without one; that has
    // to be tested before it is used as an index.
    const std::array<int, 256> map = CharsetToUnicode(charset);
    try {
        const qint32 tables = r.u16(4);
        for (qint32 i = 0; i < tables; ++i) {
            // The table directory starts at byte 12 with 16 bytes per table: the tag first and the
            // offset at byte 8. An offset left at 0 means the table is absent.
            const qint64 record = 12 + 16 * qint64(i);
            // This reads the data directly and not through the reader, so it needs its own check
            // against the end.
            const QByteArray tag = QByteArray(data.constData() + record, record + 4 <= data.size() ? 4 : 0).trimmed();
            const qint64 offset = r.u32(record + 8);
            if (tag == "OS/2") os2 = offset;
            else if (tag == "head") head = offset;
            else if (tag == "hhea") hhea = offset;
            else if (tag == "hmtx") hmtx = offset;
            else if (tag == "glyf") glyf = offset;
            else if (tag == "loca") loca = offset;
            else if (tag == "post") post = offset;
            else if (tag == "name") name = offset;
            else if (tag == "cmap") cmap = offset;
        }
        // The other tables are optional: without them the box and italic angle stay 0 and the name
        // comes from the file name.
        if (head == 0 || hhea == 0 || hmtx == 0 || os2 == 0 || cmap == 0)
            throw ForaDoFicheiro{};
        const qint32 unitsPerEm = r.u16(head + 18);
        if (unitsPerEm == 0)
            throw ForaDoFicheiro{};
        // With 2048 units per em, an advance of 1024 becomes 500.
        scale = 1000.0f / float(unitsPerEm);
        shortOffsets = r.s16(head + 50) == 0;
        avgWidth = arredondaFonte(float(r.s16(os2 + 2)) * scale);
        weight = r.u16(os2 + 4);
        ascent = arredondaFonte(float(r.u16(os2 + 74)) * scale);
        // The font stores this descent as a positive distance, whereas a PDF descriptor expects it
        // below zero.
        descent = arredondaFonte(float(-r.u16(os2 + 76)) * scale);
        maxWidth = arredondaFonte(float(r.u16(hhea + 10)) * scale);
        hMetrics = r.u16(hhea + 34);
        // The width lookup uses hMetrics - 1 as its highest index, so there has to be at least one
        // metric.
        if (hMetrics == 0)
            throw ForaDoFicheiro{};
        missingWidth = arredondaFonte(float(r.u16(hmtx)) * scale);

        // The Windows Unicode (or symbol) mapping, format 4.
        bool format4 = false;
        const qint32 records = r.u16(cmap + 2);
        for (qint32 j = 0; j < records && !format4; ++j) {
            // Platform 3 is Windows, and its encoding 0 marks a symbol font. The search stops at
            // the first format 4 table, so symbolic then describes the table that was used.
            if (r.u16(cmap + 4 + 8 * qint64(j)) != 3)
                continue;
            symbolic = r.u16(cmap + 6 + 8 * qint64(j)) == 0;
            const qint64 sub = cmap + r.u32(cmap + 8 + 8 * qint64(j));
            if (r.u16(sub) != 4)
                continue;
            format4 = true;
            pdf::ForEachFormat4Code(r, sub, maiorUnicode,
                                    [&](qint32 c, qint32 glyph) { glyphMap[std::size_t(c)] = quint16(glyph); });
        }
        if (!format4)
            throw ForaDoFicheiro{};

        // Glyphs past the long metrics share the last advance width.
        for (int c = 0; c < 256; ++c) {
            // Codes without a character get the width of glyph 0.
            if (map[std::size_t(c)] == -1) {
                widths[std::size_t(c)] = qint16(missingWidth);
                continue;
            }
            // In a font with a single long metric all glyphs use index 0 and so share one width. A
            // long metric takes 4 bytes, with the advance first.
            const qint32 g = std::min<qint32>(glyphMap[std::size_t(map[std::size_t(c)])], hMetrics - 1);
            widths[std::size_t(c)] = qint16(arredondaFonte(float(r.u16(hmtx + 4 * qint64(g))) * scale));
        }
    } catch (const ForaDoFicheiro &) {
        fail(erroFormatoFicheiro, 6027);
        return QString();
    }

    // The bounding box over the glyphs of the charset's codes; composite glyphs are left out,
    // and a glyph that cannot be read only drops out of the box.
    float box[4] = {0, 0, 0, 0};
    if (glyf != 0 && loca != 0) {
        bool unreadable = false;
        for (int c = 0; c < 256; ++c) {
            if (map[std::size_t(c)] == -1)
                continue;
            const qint64 g = glyphMap[std::size_t(map[std::size_t(c)])];
            try {
                // The short form of loca stores half the offset, hence the doubling.
                const qint64 offset = shortOffsets ? 2 * qint64(r.u16(loca + 2 * g)) : r.u32(loca + 4 * g);
                const qint64 at = glyf + offset;
                // A negative contour count marks a composite glyph.
                if (r.s16(at) < 0)
                    continue;
                box[0] = std::min(box[0], float(r.s16(at + 2)));
                box[1] = std::min(box[1], float(r.s16(at + 4)));
                box[2] = std::max(box[2], float(r.s16(at + 6)));
                box[3] = std::max(box[3], float(r.s16(at + 8)));
            } catch (const ForaDoFicheiro &) {
                unreadable = true;
            }
        }
        // Reported once after the loop, however many glyphs failed, and the font is still
        // registered.
        if (unreadable)
            fail(erroFormatoFicheiro, 6029);
    }
    qint32 bbox[4];
    for (int i = 0; i < 4; ++i)
        bbox[i] = arredondaFonte(box[i] * scale);

    float italicAngle = 0;
    bool fixedPitch = false;
    if (post != 0) {
        try {
            // A 16.16 fixed-point number: the signed whole part plus a fraction that is added. An
            // angle of -12.5 is stored as -13 and 32768, which is half of 65536.
            const float angle = float(r.s16(post + 4)) + float(r.u16(post + 6)) / 65536.0f;
            italicAngle = float(std::nearbyint(double(angle) * 100) / 100);
            fixedPitch = r.u32(post + 12) != 0;
        } catch (const ForaDoFicheiro &) {
            fail(erroFormatoFicheiro, 6029);
        }
    }

    // The full name, from the first matching record, or a later one in English.
    QString tableName;
    if (name != 0) {
        try {
            const qint32 count = r.u16(name + 2);
            const qint64 storage = name + r.u16(name + 4);
            bool first = true;
            for (qint32 i = 0; i < count; ++i) {
                const qint64 rec = name + 6 + 12 * qint64(i);
                // Takes Windows records holding the full name (name 4), in the symbol encoding for
                // a symbol font and in Unicode otherwise.
                if (r.u16(rec) != 3 || r.u16(rec + 2) != (symbolic ? 0 : 1) || r.u16(rec + 6) != 4)
                    continue;
                const qint32 language = r.u16(rec + 4);
                const bool english = language == 1033 || language == 2057 || language == 3081 || language == 4105
                                     || language == 5129 || language == 6153;
                if (!english && !first)
                    continue;
                const qint32 length = r.u16(rec + 8);
                const qint64 start = storage + r.u16(rec + 10);
                QString text;
                // Steps through two-byte units, keeping the low byte and leaving out spaces, so
                // "Arial Bold" becomes "ArialBold".
                for (qint32 b = 1; b < length; b += 2) {
                    const qint32 unit = r.u16(start + b - 1);
                    if ((unit & 0xFF) != ' ')
                        text += QChar(unit & 0xFF);
                }
                tableName = text;
                if (!first)
                    break;
                first = false;
            }
        } catch (const ForaDoFicheiro &) {
            fail(erroFormatoFicheiro, 6029);
        }
    }
    if (tableName.isEmpty())
        tableName = QFileInfo(fileName).completeBaseName().remove(QLatin1Char(' '));

    const QString registered = fontName.isEmpty() ? tableName : fontName;
    // Comes after the parsing, where the refusals are; from here on the font exists even if
    // writing its objects fails.
    const int index = AddFontEntry();
    FontEntry &entry = m_fonts[index];
    // Keyed as SetFont looks names up: without spaces, upper-cased.
    entry.Key = QString(registered).remove(QLatin1Char(' ')).toUpper();
    entry.IsTrueType = true;
    if (charset != 0)
        entry.Differences = EncodingDifferences(charset);
    // Style follows the name after a comma: Verdana with weight 700 and a slant becomes
    // "Verdana,BoldItalic".
    QString style;
    if (weight > 500)
        style += QLatin1String("Bold");
    if (italicAngle != 0)
        style += QLatin1String("Italic");
    entry.BaseFont = PdfName(tableName + (style.isEmpty() ? QString() : QLatin1Char(',') + style));
    // Descriptor flags: 1 fixed pitch, 4 symbolic, 32 not symbolic, 64 italic. Exactly one of 4
    // and 32 is set; an italic fixed-pitch text font gives 64 + 1 + 32 = 97.
    const int flags = (italicAngle != 0 ? 64 : 0) + (fixedPitch ? 1 : 0) + (symbolic ? 4 : 32);
    // The stem width is an estimate from the weight, as it is not read from the tables.
    const int stemV = weight <= 500 ? 70 : 120;
    const auto n = [](qint32 v) { return QByteArray::number(v); };
    entry.Descriptor = "/Flags " + n(flags) + " /FontBBox [" + n(bbox[0]) + ' ' + n(bbox[1]) + ' ' + n(bbox[2]) + ' '
                       + n(bbox[3]) + "] /MissingWidth " + n(missingWidth) + " /StemV " + n(stemV) + " /ItalicAngle "
                       + NumberToText(italicAngle) + " /CapHeight " + n(ascent) + " /XHeight "
                       + n(qint32(std::nearbyint(double(ascent) / 2))) + " /Ascent " + n(ascent) + " /Descent "
                       + n(descent) + " /MaxWidth " + n(maxWidth) + " /AvgWidth " + n(avgWidth);
    // Descent is negative here, so its size is added: 905 and -212 give a height of 1117.
    entry.Height = qint16(ascent + std::abs(descent));
    entry.Descent = descent;
    entry.Widths = widths;
    entry.Charset = charset;
    // A name registered before (the same file added twice, or a standard font of that name)
    // keeps its resource; this entry gets one of its own, so the page resources never name two
    // fonts alike.
    entry.ResourceName = UniqueFontResource(PdfName(QString(registered).remove(QLatin1Char(' '))), index);
    if (embed)
        entry.FontFile = data;
    // Before the document is open the objects wait for the first selection of the font.
    if (m_output) {
        try {
            WriteFontObjects(index);
        } catch (const pdf::PdfError &e) {
            StoreError("AddFont", e);
        }
    }
    return registered;
}

QString clsPDFCreator::AddFontUnicode(const QByteArray &fontFile, const QString &fontName)
{
    // A null result means the data could not be used as a font, and the function stops before an
    // entry is made.
    std::shared_ptr<pdf::FonteUnicode> font = pdf::FonteUnicode::Read(fontFile);
    if (!font) {
        StoreError("AddFont", pdf::PdfError(erroFormatoFicheiro, fontName + QStringLiteral(" - ") + Linguagens2::Traduz(6027)));
        return QString();
    }
    const int index = AddFontEntry();
    FontEntry &entry = m_fonts[index];
    const QString bare = QString(fontName).remove(QLatin1Char(' '));
    entry.Key = bare.toUpper();
    entry.IsTrueType = true;
    // EmitTextLine records the glyphs it shows in this object, for the subset and the Unicode map.
    entry.Unicode = font;
    // A subset is named by six capitals and "+" before the font's own name.
    QByteArray tag;
    // Takes six base-26 digits of one random number, lowest first: 27 would give "BBAAAA".
    for (quint32 r = m_random(), i = 0; i < 6; ++i, r /= 26)
        tag += char('A' + r % 26);
    entry.BaseFont = tag + '+' + (font->postScriptName.isEmpty() ? PdfName(bare) : PdfName(QString::fromLatin1(font->postScriptName)));
    entry.Height = qint16(font->ascent + std::abs(font->descent));
    entry.Descent = font->descent;
    // Byte values are taken directly as Unicode values here. EmitTextLine does not use this list
    // for a Unicode font; it measures through GetTextWidth.
    for (int c = 0; c < 256; ++c)
        entry.Widths[std::size_t(c)] = qint16(font->Advance(font->GlyphOf(char32_t(c))));
    entry.ResourceName = UniqueFontResource(PdfName(bare), index);
    if (m_output) {
        try {
            WriteFontObjects(index);
        } catch (const pdf::PdfError &e) {
            StoreError("AddFont", e);
        }
    }
    return fontName;
}

QByteArray clsPDFCreator::UniqueFontResource(const QByteArray &resource, int index) const
{
    // Looks through the entries before this one, starting at 1 because index 0 means no font. If
    // "Arial" is taken, entry 3 becomes "Arial-3"; the index keeps further repeats apart.
    for (int i = 1; i < index; ++i)
        if (m_fonts[i].ResourceName == resource)
            return resource + '-' + QByteArray::number(index);
    return resource;
}

/*
 * Reads a TrueType file into a font object, records which glyphs a document shows, and produces
 * what a PDF needs to embed it: a reduced font file, a widths array and a Unicode CMap. Read
 * checks the table directory first, then fills the metrics and the character-to-glyph map that
 * GlyphOf and Advance answer from. Use collects glyph and character pairs, and Subset, WidthsArray
 * and ToUnicodeCMap work from that shared record, so they belong after the last Use. File values
 * pass through a bounded reader whose exception makes Read give nullptr, while Subset catches it
 * glyph by glyph.
 */
#include "pdf/writer/PdfFonteUnicode.h"

#include <cmath>
#include <set>

namespace pdf {

namespace {

// Composite glyphs nest rarely beyond two levels; a deeper chain is a damaged file.
constexpr int maiorAninhamento = 16;
// Entries per bfchar block, the most a CMap block may hold.
constexpr int entradasPorBloco = 100;

// Overwrites two bytes in place, high byte first; the caller makes sure that b already reaches at
// + 1.
void poeU16(QByteArray &b, qint64 at, quint32 v)
{
    b[at] = char((v >> 8) & 0xFF);
    b[at + 1] = char(v & 0xFF);
}

void juntaU16(QByteArray &b, quint32 v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

void juntaU32(QByteArray &b, quint32 v)
{
    juntaU16(b, v >> 16);
    juntaU16(b, v & 0xFFFF);
}

// Sums the table as big-endian 32-bit words, wrapping at 2^32. A tail shorter than a word counts
// as if zeros followed: 5 bytes give padded = 8, and the second word holds the fifth byte on top
// of three zeros.
quint32 somaDeControlo(const QByteArray &table)
{
    quint32 sum = 0;
    const qsizetype padded = (table.size() + 3) / 4 * 4;
    for (qsizetype i = 0; i < padded; i += 4) {
        quint32 word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = word << 8 | (i + k < table.size() ? uchar(table[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

QByteArray hex4(quint32 v)
{
    // Pads to four digits without cutting, so 0x41 gives "0041".
    return QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
}

// A character as the UTF-16 a CMap gives: one unit, or a surrogate pair.
QByteArray utf16Hex(char32_t c)
{
    if (c < 0x10000)
        return hex4(quint32(c));
    const quint32 v = quint32(c) - 0x10000;
    // U+1F600 leaves v = 0xF600: the upper ten bits are 0x3D and the lower ten 0x200, which gives
    // D83D DE00.
    return hex4(0xD800 + (v >> 10)) + hex4(0xDC00 + (v & 0x3FF));
}

} // namespace

// Both bytes must lie within the file, otherwise this throws and the caller gives up the font or
// the glyph. A signed read maps the upper half to negatives: 65534 becomes -2.
qint32 LeitorTrueType::read(qint64 position, bool isUnsigned) const
{
    if (position < 0 || position + 2 > m_bytes.size())
        throw ForaDoFicheiro{};
    const qint32 v = qint32(uchar(m_bytes[position])) * 256 + qint32(uchar(m_bytes[position + 1]));
    return !isUnsigned && v > 32767 ? v - 65536 : v;
}

// The sum is taken in 64 bits, so 32-bit offsets and lengths from the file cannot wrap past the
// check. Size 0 is accepted up to and including the end of the file.
QByteArray LeitorTrueType::bytes(qint64 position, qint64 size) const
{
    if (position < 0 || size < 0 || position + size > m_bytes.size())
        throw ForaDoFicheiro{};
    return m_bytes.mid(position, size);
}

void ForEachFormat4Code(const LeitorTrueType &r, qint64 sub, qint32 last, const std::function<void(qint32, qint32)> &take)
{
    // The field holds twice the segment count, which is also the byte length of each of the four
    // parallel arrays. The start codes begin at 16 + segX2 rather than 14 + segX2 because two
    // padding bytes follow the end codes.
    const qint32 segX2 = r.u16(sub + 6);
    for (qint32 k = 0; k < segX2 / 2; ++k) {
        const qint32 endCode = r.u16(sub + 14 + 2 * qint64(k));
        const qint32 startCode = r.u16(sub + 16 + segX2 + 2 * qint64(k));
        const qint32 idDelta = r.s16(sub + 16 + 2 * qint64(segX2) + 2 * qint64(k));
        const qint64 rangeField = sub + 16 + 3 * qint64(segX2) + 2 * qint64(k);
        const qint32 idRangeOffset = r.u16(rangeField);
        for (qint32 c = startCode; c <= std::min(endCode, last); ++c) {
            qint32 glyph = 0;
            if (idRangeOffset == 0) {
                // Glyph numbers wrap modulo 65536: code 65 with a delta of -29 gives glyph 36.
                glyph = (c + idDelta) & 0xFFFF;
            } else {
                // The offset counts from the position of its own field, not from the subtable.
                // With startCode 65, an offset of 4 and c = 67, the value is read 8 bytes after
                // rangeField. A stored 0 means no glyph, so the delta must not be added to it.
                const qint32 value = r.u16(rangeField + idRangeOffset + 2 * qint64(c - startCode));
                glyph = value != 0 ? (value + idDelta) & 0xFFFF : 0;
            }
            take(c, glyph);
        }
        // Segments go up by their codes: past the last one asked for, none has more.
        if (endCode >= last)
            break;
    }
}

// Writes the directory and the table data side by side in map order, which keeps the tags sorted
// as the format wants them, then patches the head table once every byte is in place.
QByteArray TrueTypeFromTables(const std::map<QByteArray, QByteArray> &tables)
{
    const quint32 count = quint32(tables.size());
    quint32 power = 1, selector = 0;
    // Finds the largest power of two not above the count, for the directory's binary search
    // fields. Ten tables give power 8 and selector 3, hence 128 and 160 - 128 = 32.
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    QByteArray file;
    juntaU32(file, 0x00010000);
    juntaU16(file, count);
    juntaU16(file, power * 16);
    juntaU16(file, selector);
    juntaU16(file, count * 16 - power * 16);
    // Table data starts right after the directory, at 172 for ten tables; adding the body's size
    // so far gives each table's position.
    qint64 offset = 12 + 16 * qint64(count);
    QByteArray body;
    qint64 headAt = -1;
    for (const auto &[tag, table] : tables) {
        file += tag.leftJustified(4, ' ', true);
        juntaU32(file, somaDeControlo(table));
        juntaU32(file, quint32(offset + body.size()));
        // The directory states the true length; the zeros that bring the next table to a multiple
        // of four are not counted in it.
        juntaU32(file, quint32(table.size()));
        if (tag == "head")
            headAt = offset + body.size();
        body += table;
        body += QByteArray((4 - table.size() % 4) % 4, '\0');
    }
    file += body;
    // The head table's adjustment makes the whole file sum to the value the format fixes; it
    // counts as 0 while the file is summed.
    if (headAt >= 0 && headAt + 12 <= file.size()) {
        for (int i = 8; i < 12; ++i)
            file[headAt + i] = '\0';
        // Unsigned subtraction wraps as the format expects. The head table starts on a multiple of
        // four, so the field fills one whole word and storing the adjustment raises the sum by
        // exactly that amount.
        const quint32 adjustment = 0xB1B0AFBAu - somaDeControlo(file);
        for (int i = 0; i < 4; ++i)
            file[headAt + 8 + i] = char((adjustment >> (24 - 8 * i)) & 0xFF);
    }
    return file;
}

// The order matters: the directory comes before any table, the scale before any value in
// thousandths, and the glyph count before the advances and the map, which are both limited by it.
std::shared_ptr<FonteUnicode> FonteUnicode::Read(const QByteArray &file)
{
    std::shared_ptr<FonteUnicode> font(new FonteUnicode);
    font->m_file = file;
    // The reader keeps a reference, so it is built on the font's own copy, which is not replaced
    // while reading.
    const LeitorTrueType r(font->m_file);
    try {
        // Outlines in the TrueType form only: a PDF embeds no other kind as a TrueType file.
        const qint64 version = r.u32(0);
        if (version != 0x00010000 && version != 0x74727565)
            return nullptr;
        const qint32 tables = r.u16(4);
        for (qint32 i = 0; i < tables; ++i) {
            const qint64 record = 12 + 16 * qint64(i);
            const QByteArray tag = r.bytes(record, 4);
            const qint64 at = r.u32(record + 8), length = r.u32(record + 12);
            // The result is dropped; the call is there to throw when a table runs past the file.
            // That is why Subset can later copy whole tables by these offsets. Of two records with
            // one tag, the last counts.
            r.bytes(at, length);
            font->m_tables[tag] = {at, length};
        }
        for (const char *needed : {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cmap"})
            if (font->m_tables.count(needed) == 0)
                return nullptr;
        const auto at = [&](const char *tag) { return font->m_tables.at(tag).first; };

        const qint64 head = at("head");
        const qint32 unitsPerEm = r.u16(head + 18);
        if (unitsPerEm == 0)
            return nullptr;
        // With 2048 units per em, a value of 1024 becomes 500 thousandths.
        font->m_scale = 1000.0f / float(unitsPerEm);
        const auto thousandths = [&](qint32 v) { return int(std::lround(float(v) * font->m_scale)); };
        for (int i = 0; i < 4; ++i)
            font->boundingBox[i] = thousandths(r.s16(head + 36 + 2 * i));
        font->m_longOffsets = r.s16(head + 50) != 0;
        font->m_glyphCount = r.u16(at("maxp") + 4);

        const qint32 metrics = r.u16(at("hhea") + 34);
        if (metrics == 0 || font->m_glyphCount == 0)
            return nullptr;
        font->m_advances.resize(std::size_t(font->m_glyphCount));
        // Only the first glyphs have a full four-byte entry, and the rest share the last advance:
        // with metrics = 3, glyph 7 reads entry 2. A metrics count of 0 was refused above because
        // the index would become -1.
        for (qint32 g = 0; g < font->m_glyphCount; ++g)
            font->m_advances[std::size_t(g)] = quint16(r.u16(at("hmtx") + 4 * qint64(std::min(g, metrics - 1))));
        // Loca must reach every glyph.
        r.bytes(at("loca"), (font->m_longOffsets ? 4 : 2) * (qint64(font->m_glyphCount) + 1));

        font->ascent = thousandths(r.s16(at("hhea") + 4));
        font->descent = thousandths(r.s16(at("hhea") + 6));
        // A fallback from hhea, kept when the OS/2 table is absent, older than version 2 or too
        // short for the field.
        font->capHeight = font->ascent;
        if (font->m_tables.count("OS/2")) {
            const qint64 os2 = at("OS/2");
            font->weight = r.u16(os2 + 4);
            // The Windows metrics, as the byte-coded TrueType fonts take them.
            font->ascent = thousandths(r.u16(os2 + 74));
            // This table counts the descent downwards as a positive number, while the member is
            // negative below the baseline.
            font->descent = -thousandths(r.u16(os2 + 76));
            // The field takes bytes 88 and 89, hence a table of at least 90.
            if (r.u16(os2) >= 2 && font->m_tables.at("OS/2").second >= 90)
                font->capHeight = thousandths(r.s16(os2 + 88));
        }
        if (font->m_tables.count("post")) {
            const qint64 post = at("post");
            // A 16.16 fixed-point number whose fraction is added even when the whole part is
            // negative: -13 with 32768 gives -12.5. The result is rounded to hundredths.
            font->italicAngle = float(std::nearbyint((float(r.s16(post + 4)) + float(r.u16(post + 6)) / 65536.0f) * 100) / 100);
            font->fixedPitch = r.u32(post + 12) != 0;
        }
        if (font->m_tables.count("name")) {
            const qint64 name = at("name");
            const qint64 storage = name + r.u16(name + 4);
            // Stops at the first record that yields any text; one left empty by the filtering
            // below lets the next be tried.
            for (qint32 i = 0, n = r.u16(name + 2); i < n && font->postScriptName.isEmpty(); ++i) {
                const qint64 rec = name + 6 + 12 * qint64(i);
                if (r.u16(rec + 6) != 6)
                    continue;
                const QByteArray raw = r.bytes(storage + r.u16(rec + 10), r.u16(rec + 8));
                QByteArray text;
                const bool wide = r.u16(rec) == 3 || r.u16(rec) == 0;
                // Two-byte text is read by the low byte of each unit, so k starts at 1 and moves
                // by 2. Spaces and bytes outside printable ASCII are dropped: "Arial Bold" gives
                // "ArialBold".
                for (qsizetype k = wide ? 1 : 0; k < raw.size(); k += wide ? 2 : 1)
                    if (uchar(raw[k]) > 32 && uchar(raw[k]) < 127)
                        text += raw[k];
                font->postScriptName = text;
            }
        }

        // The Unicode map: the full repertoire (format 12) where the font has one, else the
        // basic plane (format 4).
        const qint64 cmap = at("cmap");
        qint64 best = -1;
        int bestRank = 0;
        for (qint32 j = 0, n = r.u16(cmap + 2); j < n; ++j) {
            const qint32 platform = r.u16(cmap + 4 + 8 * qint64(j));
            const qint32 encoding = r.u16(cmap + 6 + 8 * qint64(j));
            const qint64 sub = cmap + r.u32(cmap + 8 + 8 * qint64(j));
            const qint32 format = r.u16(sub);
            const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            const int rank = !unicode ? 0 : format == 12 ? 2 : format == 4 ? 1 : 0;
            // The strict comparison keeps the first of several equally ranked maps and never picks
            // rank 0.
            if (rank > bestRank) {
                bestRank = rank;
                best = sub;
            }
        }
        if (best < 0)
            return nullptr;
        if (bestRank == 2) {
            // Groups end where their glyphs do, and the whole map takes at most twice every
            // character's worth of steps, whatever groups a damaged file states.
            qint64 steps = 0;
            for (qint64 k = 0, groups = r.u32(best + 12); k < groups && steps <= 2 * 0x110000; ++k) {
                const qint64 group = best + 16 + 12 * k;
                const qint64 first = r.u32(group), last = std::min<qint64>(r.u32(group + 4), 0x10FFFF);
                const qint64 glyph = r.u32(group + 8);
                // Codes and glyphs climb together: a group from 0x41 at glyph 36 gives 0x43 glyph
                // 38. The glyph limit also keeps the cast to 16 bits lossless, and emplace lets
                // the first group naming a character win.
                for (qint64 c = first; c <= last && glyph + (c - first) < font->m_glyphCount; ++c, ++steps)
                    font->m_glyphs.emplace(char32_t(c), quint16(glyph + (c - first)));
            }
        } else {
            // Stopping at 0xFFFE leaves out 0xFFFF, the code that closes a format 4 map and is no
            // character.
            ForEachFormat4Code(r, best, 0xFFFE, [&](qint32 c, qint32 glyph) {
                if (glyph != 0 && glyph < font->m_glyphCount)
                    font->m_glyphs.emplace(char32_t(c), quint16(glyph));
            });
        }
    } catch (const ForaDoFicheiro &) {
        return nullptr;
    }
    return font;
}

quint16 FonteUnicode::GlyphOf(char32_t c) const
{
    const auto found = m_glyphs.find(c);
    return found == m_glyphs.end() ? 0 : found->second;
}

// A number past the font's glyphs takes the advance of glyph 0.
int FonteUnicode::Advance(quint16 glyph) const
{
    const quint16 units = glyph < m_advances.size() ? m_advances[glyph] : (m_advances.empty() ? 0 : m_advances[0]);
    return int(std::lround(float(units) * m_scale));
}

// The first character recorded for a glyph stays. If a space and a no-break space share a glyph,
// the text given back is whichever was used first.
void FonteUnicode::Use(quint16 glyph, char32_t c)
{
    m_used.emplace(glyph, c);
}

// Works in two passes: a stack gathers the glyphs to keep, then glyf and loca are rebuilt over the
// full glyph range so that numbers do not shift.
QByteArray FonteUnicode::Subset() const
{
    const LeitorTrueType r(m_file);
    const qint64 loca = m_tables.at("loca").first;
    const qint64 glyf = m_tables.at("glyf").first;
    const auto outline = [&](qint64 g) {
        // The short form stores offsets halved, hence the factor of 2. Entry g + 1 marks where
        // glyph g ends, and equal or reversed offsets mean no outline.
        const qint64 from = m_longOffsets ? r.u32(loca + 4 * g) : 2 * qint64(r.u16(loca + 2 * g));
        const qint64 to = m_longOffsets ? r.u32(loca + 4 * g + 4) : 2 * qint64(r.u16(loca + 2 * g + 2));
        return to > from ? r.bytes(glyf + from, to - from) : QByteArray();
    };

    // The glyphs used, the missing glyph, and every glyph a composite is made of.
    std::set<quint16> kept{0};
    std::vector<std::pair<quint16, int>> pending;
    for (const auto &[glyph, c] : m_used)
        pending.emplace_back(glyph, 0);
    while (!pending.empty()) {
        const auto [glyph, depth] = pending.back();
        pending.pop_back();
        // The range test comes first so that no invalid number enters kept. A failed insert means
        // the glyph was handled before, which also ends cycles. The depth test comes after the
        // insert, so a glyph at depth 17 is kept but its components are not followed.
        if (glyph >= m_glyphCount || !kept.insert(glyph).second || depth > maiorAninhamento)
            continue;
        try {
            const QByteArray data = outline(glyph);
            const LeitorTrueType g(data);
            // A negative contour count marks a composite; simple glyphs and empty outlines refer
            // to no others.
            if (data.size() < 10 || g.s16(0) >= 0)
                continue;
            // Components: flags, glyph, two arguments of 1 or 2 bytes, an optional transform.
            for (qint64 p = 10;;) {
                const qint32 flags = g.u16(p);
                pending.emplace_back(quint16(g.u16(p + 2)), depth + 1);
                // Flags 0x0029 mean two-byte arguments, one scale value and a further component,
                // so p moves by 4 + 4 + 2 = 10.
                p += 4 + ((flags & 0x0001) ? 4 : 2);
                p += (flags & 0x0008) ? 2 : (flags & 0x0040) ? 4 : (flags & 0x0080) ? 8 : 0;
                if (!(flags & 0x0020))
                    break;
            }
        } catch (const ForaDoFicheiro &) {
            // A damaged composite keeps what it named so far.
        }
    }

    QByteArray glyphs;
    QByteArray offsets;
    for (qint64 g = 0; g < m_glyphCount; ++g) {
        // Written for dropped glyphs too, which makes their start equal to the next one's. In a
        // font of four glyphs keeping 0 (20 bytes) and 2 (13 bytes, padded to 16), the entries are
        // 0, 20, 20, 36 and a closing 36.
        juntaU32(offsets, quint32(glyphs.size()));
        if (kept.count(quint16(g)) == 0)
            continue;
        try {
            glyphs += outline(g);
        } catch (const ForaDoFicheiro &) {
            // Drawn as nothing rather than losing the document.
        }
        glyphs += QByteArray((4 - glyphs.size() % 4) % 4, '\0');
    }
    juntaU32(offsets, quint32(glyphs.size()));

    std::map<QByteArray, QByteArray> tables;
    // The character map, names and glyph names stay out because the PDF addresses glyphs by
    // number. The metrics can be copied whole since the numbering is unchanged, and tables the
    // font lacks are skipped.
    for (const char *tag : {"head", "hhea", "hmtx", "maxp", "cvt ", "fpgm", "prep", "OS/2"}) {
        const auto found = m_tables.find(tag);
        if (found != m_tables.end())
            tables[tag] = r.bytes(found->second.first, found->second.second);
    }
    tables["glyf"] = glyphs;
    tables["loca"] = offsets;
    // Long offsets, whatever the original used.
    if (tables["head"].size() >= 52)
        poeU16(tables["head"], 50, 1);
    return TrueTypeFromTables(tables);
}

// Relies on m_used being sorted by glyph: each run of consecutive numbers shares one bracket.
// Glyphs 3, 4 and 7 with widths 250, 333 and 500 give "[3 [250 333] 7 [500]]", and no glyphs give
// "[]".
QByteArray FonteUnicode::WidthsArray() const
{
    QByteArray w = "[";
    // With -1 here, glyph 0 would pass for the continuation of a run and its bracket would never
    // be opened.
    int previous = -2;
    for (const auto &[glyph, c] : m_used) {
        if (int(glyph) != previous + 1)
            w += (previous >= 0 ? "] " : "") + QByteArray::number(glyph) + " [";
        else
            w += ' ';
        w += QByteArray::number(Advance(glyph));
        previous = glyph;
    }
    return w + (previous >= 0 ? "]]" : "]");
}

QByteArray FonteUnicode::ToUnicodeCMap() const
{
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<quint16, char32_t>> entries(m_used.begin(), m_used.end());
    for (std::size_t i = 0; i < entries.size(); i += entradasPorBloco) {
        // The last block takes what remains: 250 entries make blocks of 100, 100 and 50.
        const std::size_t n = std::min<std::size_t>(entradasPorBloco, entries.size() - i);
        map += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (std::size_t k = i; k < i + n; ++k)
            map += '<' + hex4(entries[k].first) + "> <" + utf16Hex(entries[k].second) + ">\n";
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

} // namespace pdf

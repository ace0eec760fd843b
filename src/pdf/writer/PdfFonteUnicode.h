#pragma once

// TrueType files as the PDF writer reads and embeds them: a bounded reader of their values, the
// assembly of a file from its tables, and a font for text in any script, whose glyphs are
// addressed by number, embedded as a subset of the glyphs a document uses, with the Unicode map
// that lets readers give the text back.

#include <QByteArray>
#include <QList>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pdf {

// A table or value that is not within the file's bytes.
struct ForaDoFicheiro
{
};

// Every value of the file through one reader that never reads past its bytes.
class LeitorTrueType
{
public:
    explicit LeitorTrueType(const QByteArray &bytes) : m_bytes(bytes) {}

    qint32 u16(qint64 position) const { return read(position, true); }
    qint32 s16(qint64 position) const { return read(position, false); }
    qint64 u32(qint64 position) const { return (qint64(read(position, true)) << 16) | qint64(read(position + 2, true)); }
    // size bytes from position, all within the file.
    QByteArray bytes(qint64 position, qint64 size) const;

private:
    qint32 read(qint64 position, bool isUnsigned) const;

    const QByteArray &m_bytes;
};

// Calls take with each code up to last of a format-4 Unicode map at sub, and its glyph (0 for
// none), segment by segment.
void ForEachFormat4Code(const LeitorTrueType &r, qint64 sub, qint32 last, const std::function<void(qint32, qint32)> &take);

// A TrueType file holding the tables given by tag, in tag order, each with its checksum, and the
// whole file's checksum in its head table.
QByteArray TrueTypeFromTables(const std::map<QByteArray, QByteArray> &tables);

class FonteUnicode
{
public:
    // The font of a TrueType file with outlines and a Unicode map; nullptr when the file is
    // not one or a table it needs is missing or cut short.
    static std::shared_ptr<FonteUnicode> Read(const QByteArray &file);

    // The glyph that draws c; 0 (the missing glyph) when the font has none.
    quint16 GlyphOf(char32_t c) const;
    // A glyph's advance in thousandths of the size.
    int Advance(quint16 glyph) const;
    // Records that the document shows c with glyph: the glyph goes into the subset, and the
    // Unicode map gives c back for it.
    void Use(quint16 glyph, char32_t c);

    // The file with the outlines of the glyphs used (and the glyphs they are made of) and every
    // other glyph empty, so that glyph numbers stay as they are.
    QByteArray Subset() const;
    // The widths array of the glyphs used: "[g [w w ...] ...]".
    QByteArray WidthsArray() const;
    // The CMap that maps each glyph used to its text.
    QByteArray ToUnicodeCMap() const;

    QByteArray postScriptName;  // from the name table; empty when it has none
    int ascent = 0;             // thousandths, from the Windows metrics
    int descent = 0;            // negative
    int capHeight = 0;
    int boundingBox[4] = {0, 0, 0, 0};
    int weight = 400;
    float italicAngle = 0;
    bool fixedPitch = false;

private:
    FonteUnicode() = default;

    QByteArray m_file;
    std::map<QByteArray, std::pair<qint64, qint64>> m_tables; // tag: offset and length
    std::unordered_map<char32_t, quint16> m_glyphs;
    std::vector<quint16> m_advances; // by glyph, in font units
    float m_scale = 1;               // thousandths per font unit
    int m_glyphCount = 0;
    bool m_longOffsets = false;
    std::map<quint16, char32_t> m_used;
};

} // namespace pdf

#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads rich-text (RTF) documents into a QTextDocument: the text with its paragraphs and
// alignment, bold, italic, underline, font sizes and colours. Pictures, headers and footers,
// font faces and the layout of tables are left out; a table's cells show as text separated by
// tabs, one row a paragraph.
namespace rtf {

// What a document may hold: its bytes, the characters and paragraphs of its text, and how deep its
// groups nest. A document past one is refused the moment it goes past, not read in part: what a
// reader takes, in time and room, stays in proportion to what it shows.
inline constexpr qint64 RtfFileLimit = qint64(64) << 20;
inline constexpr qint64 RtfTextLimit = 2000000;
inline constexpr qint64 RtfParagraphLimit = 100000;
inline constexpr int RtfDepthLimit = 512;

// Why a document was not read.
enum class RtfRefusal {
    None,
    Unreadable,        // missing, unreadable or not rich text
    TooLarge,          // past RtfFileLimit bytes
    TooMuchText,       // past RtfTextLimit characters or RtfParagraphLimit paragraphs
    TooDeep,           // groups nested past RtfDepthLimit
};

// Replaces what doc held by the document in data. False, with doc left empty, when data is not
// rich text or goes past a bound (*why says which).
bool read(const QByteArray &data, QTextDocument &doc, RtfRefusal *why = nullptr);

// Reads the file at path. False, with doc left empty, when it cannot be read, is not rich text or
// goes past a bound (*why says which); a file past RtfFileLimit is not read at all.
bool readFile(const QString &path, QTextDocument &doc, RtfRefusal *why = nullptr);

} // namespace rtf

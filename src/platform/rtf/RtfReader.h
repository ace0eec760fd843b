#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads rich-text (RTF) documents into a QTextDocument: the text with its paragraphs and
// alignment, bold, italic, underline, font sizes and colours. Pictures, headers and footers,
// font faces and the layout of tables are left out; a table's cells show as text separated by
// tabs, one row a paragraph.
namespace rtf {

// Replaces what doc held by the document in data. False, with doc left empty, when data is not
// rich text.
bool read(const QByteArray &data, QTextDocument &doc);

// Reads the file at path. False, with doc left empty, when it cannot be read or is not rich text.
bool readFile(const QString &path, QTextDocument &doc);

} // namespace rtf

#pragma once

#include "platform/fs/WholeFile.h"

#include "platform/office/DocxPackage.h"

#include <QList>
#include <QString>

class QTextDocument;

// A word-processing text (.docx) brought into an editor's rich-text document and written back.
// What the editor shows: paragraphs with their alignment, runs with bold, italic, underline,
// colour, font and size, line breaks and tabs, lists, tables and pictures in line. Everything
// else of a paragraph, a run or a table (styles, spacing, numbering, borders) rides along unseen
// and is written back as it was read; the package keeps its styles, numbering, headers and
// sections, since the text is written on the package it came from.
namespace office {

// The widest table a text may hold, as the word processor itself makes none wider, and the most
// table cells a whole text may lay out (rows times columns, nested tables too): a text past either
// is refused whole, never read in part and saved without the rest.
inline constexpr qint64 DocxTableColumnLimit = 63;
inline constexpr qint64 DocxTableCellLimit = 100000;

// What a text may hold that the editor cannot keep: the load names each kind found.
enum class DocxLoss {
    Footnotes,        // footnote and endnote marks (the notes themselves are not shown)
    Comments,
    Fields,           // page numbers, references, tables of contents: their last result stays as text
    Shapes,           // text boxes, drawn shapes, charts and diagrams
    FloatingPictures, // pictures placed over the page: they come in line with the text
    UnreadablePictures,
    TrackedChanges,   // insertions stay, deletions are dropped
    Equations,
    EmbeddedObjects,
    Hyperlinks,       // the text stays, the link goes
    ContentControls,  // content controls: kept around what they hold; go when all they held was deleted
    PageBreaks,
    Symbols,
    CustomMarkup,     // custom XML and smart tags around runs, paragraphs, cells or rows: as content controls
    Readings,         // ruby readings: kept over their base while it stands as read; go when it was changed
};

// A ruby reading as read: the text it annotates and the reading written over it.
struct DocxReading
{
    QString base;
    QString reading;
    bool operator==(const DocxReading &) const = default;
};

struct DocxTextLoad
{
    bool ok = false;
    QString error;           // why the text could not be read, for a log: it names the part
    DocxPackage::Refusal refusal = DocxPackage::Refusal::None; // the same, for the user's message
    QList<DocxLoss> notKept; // each kind once, in the order met
};

class DocxTextBridge
{
public:
    // Replaces document's content with the text of the .docx at path.
    static DocxTextLoad load(const QString &path, QTextDocument &document);
    // Writes document's content as the body of the package of sourcePath (a new, empty document
    // when sourcePath is empty) and saves it at targetPath through a temporary file renamed over
    // it; false, with targetPath as it was and *error set, when it could not be written. Content
    // controls, custom XML and smart tags read are written back around what is left of what they
    // held; *gone names the kinds that went because nothing they held is left. A ruby reading
    // stays over each whole base it annotates; one left over no base as read (the base changed,
    // replaced or deleted) goes, is named in *gone as Readings and given in *readingsGone. When the
    // file itself could not be written, *written says at which step and why.
    static bool save(const QTextDocument &document, const QString &sourcePath, const QString &targetPath,
                     QString *error = nullptr, QList<DocxLoss> *gone = nullptr, QList<DocxReading> *readingsGone = nullptr,
                     fs::WriteResult *written = nullptr);
};

} // namespace office

#pragma once

#include "platform/fs/WholeFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// What every reader and writer of other programs' office files shares: an XML part parsed within
// bounds, and a file written in one piece.
namespace pugi {
class xml_document;
}

namespace office {

// What a package (a text, a workbook) may unpack into: its entries' stated sizes are checked
// against these before anything is inflated, and the bytes that arrive are counted against them.
inline constexpr qint64 PackagePartLimit = qint64(64) << 20;
inline constexpr qint64 PackageTotalLimit = qint64(160) << 20;

// How deep the elements of any XML part may nest. Real documents stay far below it (a table in a
// table in a table is some twenty levels); a part that goes deeper is refused, so that no reader
// that walks the structure level by level runs out of stack.
inline constexpr int XmlDepthLimit = 512;

// Why an XML part was not taken.
enum class XmlPartRead {
    Parsed,
    Malformed,    // not well-formed XML (or empty)
    DocumentType, // declares a document type: no part of these files ever does, so it is a hostile or broken file
    TooDeep,      // nests deeper than XmlDepthLimit
};

// Parses bytes into document with pugixml's options, refusing a document type, whatever the part's
// name, and nesting past XmlDepthLimit. Every part a reader parses goes through here. With
// cutShort the bytes are the head of a part read only so far: a tree missing only its open
// elements at the end is taken.
XmlPartRead parseXmlPart(pugi::xml_document &document, const QByteArray &bytes, unsigned options,
                         bool cutShort = false);

// The same, parsing the bytes where they lie: the document's texts point into them, so they are
// changed and must outlive the document; nothing is copied.
XmlPartRead parseXmlPartInPlace(pugi::xml_document &document, QByteArray &bytes, unsigned options);

// Why a part was not taken, in words for the detail under a translated message.
QString xmlPartProblem(XmlPartRead result, const QString &part);

// What keeping a replaced file's previous contents means.
using Previous = fs::Previous;

// Writes bytes over path through the one writer of files: a file replaced keeps its permissions,
// a new one gets the user's usual ones (the umask's), so that colleagues on a shared works folder
// open what was saved. With KeepAsBak the file as it was stays beside the new one as
// "<path>.bak". False, with path (and its .bak) as it was, *error set to the system's words and
// *written to the step and the reason, when it could not be written.
bool saveFileWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                   Previous previous = Previous::Replace, fs::WriteResult *written = nullptr);
// The same for contents written as they are made, never held whole: write fills the file beside
// path and answers false to give up, leaving path as it was.
bool saveFileWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error = nullptr,
                   Previous previous = Previous::Replace, fs::WriteResult *written = nullptr);

// A file's contents as an editor read them, to tell at its save whether another user or program
// wrote or removed the file since.
struct FileVersion
{
    bool exists = false;
    QByteArray digest; // of the contents; empty when the file exists but could not be read
    bool operator==(const FileVersion &) const = default;
};
FileVersion fileVersion(const QString &path);

} // namespace office

#pragma once

// The reader of existing PDF files behind the writer's GetInfo, GetInfoPage, GetContentPage and
// ImportPage. It never builds an object tree: objects are read one at a time by their offset in
// the file (or cut out of a decoded object stream) and handed out as normalised text, which the
// scanning operations below read on a cursor. A damaged or hostile file ends the reading with a
// thrown pdf::PdfError within fixed bounds of time and memory; the writer records it.

#include "pdf/reading/PdfLeitor.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <map>
#include <set>
#include <memory>
#include <vector>

namespace pdf {

// Where one object of the file lies: Kind 1 at a byte offset, Kind 2 inside an object stream,
// anything else not listed (a missing object).
struct ObjectEntry
{
    quint8 Kind = 0;
    qint64 Offset = 0;
    qint64 StreamObject = 0;
    qint64 StreamIndex = 0;
    int NewNumber = 0; // the number of its copy in the document being written, 0 before
};

// A decoded object stream: the objects' numbers and offsets, and the text from one character
// before the first object.
struct ObjectStream
{
    qint64 First = 0;
    qint64 Count = 0;
    std::vector<qint64> Numbers;
    std::vector<qint64> Offsets; // Count + 1 of them, the last one closing the last object
    QByteArray Text;
    bool loading = false;
};

struct ImportedPage
{
    qint64 ObjectNumber = 0; // below 1 once the page's form object is written
    float Width = 0;         // points, stored by the import
    float Height = 0;
    qint16 Rotate = 0;
    float Left = 0;          // the MediaBox's lower-left corner, points
    float Bottom = 0;
};

struct ImportedPdf
{
    int MinorVersion = 0; // the header's minor version minus 3
    QString FileName;     // upper case: the key it is found again by
    QString Path;         // as the caller gave it, for opening
    std::vector<ImportedPage> Pages{1}; // 1..PageCount(); element 0 is not a page
    std::vector<ObjectEntry> Objects;
    std::map<qint64, ObjectStream> Streams;
    QString Title, Author, Creator, Producer, Subject;
    bool Encrypted = false;
    bool PdfA = false;
    qint64 FileSize = 0;
    qint64 ObjectLimit = 0; // the object table never grows beyond this

    int PageCount() const { return int(Pages.size()) - 1; }
};

// Bounds a hostile file cannot push the reader past.
inline constexpr qint64 MaxObjectTable = 8388607;
inline constexpr int MaxXrefSections = 256;
inline constexpr int MaxTreeDepth = 64;
inline constexpr int MaxPages = 1000000;
inline constexpr qint64 MaxObjectText = qint64(16) << 20;

class PdfReader : public ReadingCursor
{
public:
    // The record of a file name (any letter case), reading the file the first time; records are
    // kept until the reader is dropped. Throws for a missing, encrypted or unreadable file, and
    // then keeps no record of it.
    ImportedPdf &Document(const QString &fileName, int &index);
    ImportedPdf &Record(int index) { return *m_records[std::size_t(index - 1)]; }

    // Opens the current record's file for reading single objects; Close is safe to repeat.
    void Open(ImportedPdf &record);
    void Close();

    // Reads object number (0: the object at offset) and returns the number its header states
    // (0 for one cut out of an object stream). wantStream comes back false when the object has
    // no stream; data is then empty.
    qint64 ReadObject(qint64 number, QByteArray &text, QByteArray &type, bool &wantStream, QByteArray &data,
                      QByteArray &filter, qint64 offset = 0);
    QByteArray ObjectText(qint64 number);

    void SkipWhitespace();
    // A number token: digits, "-" and "."; 0 when none stands at the cursor.
    double ReadNumber();
    // The same token as an exact integer; a real number is rounded, halves to even.
    qint64 ReadInteger();
    qint64 ReadReference();
    QByteArray ReadNumberOrObject();
    QByteArray ReadValue(bool resolve);
    // A string value at the cursor as text: UTF-16 with its byte-order mark, else one character
    // per byte. Any other value is read as ReadValue reads it.
    QString ReadTextValue();
    bool DictFind(const QByteArray &key, qint64 start = 1);
    QByteArray InheritedValue(const QByteArray &text, const QByteArray &key);
    void ReadReferenceList(std::vector<qint64> &list);
    void ParseReferenceList(const QByteArray &text, std::vector<qint64> &list);
    // keepAll keeps the codes 0, 254 and 255 that a plain reading drops.
    static QByteArray UnescapeString(const QByteArray &content, bool keepAll = false);
    void LoadObjectStream(qint64 stream);
    void CollectPages(qint64 node, int depth = 0);
    void ReadXref(qint64 offset, qint64 &root, qint64 &info);

    // The content streams a page's /Contents names, in order.
    std::vector<qint64> ContentStreams(const QByteArray &pageText);
    // Stream data decoded when its filter is exactly /FlateDecode, else as stored.
    static QByteArray DecodedContent(QByteArray data, const QByteArray &filter);

    // The cursor's text and position, kept around nested reads.
    struct Saved
    {
        QByteArray text;
        qint64 position;
    };
    Saved Save() const { return {ParserText(), ParserGetPos()}; }
    void Restore(const Saved &saved)
    {
        ParserSetText(saved.text);
        ParserSetPos(saved.position);
    }

    ImportedPdf *current = nullptr;
    // The body of the object last read, before its line ends and double spaces were turned into
    // single spaces: what a binary string of it is read from.
    QByteArray lastBody;

private:
    void ReadDocument(ImportedPdf &record);
    ObjectEntry &Entry(qint64 number);
    void GrowTable(qint64 last);
    void ReadXrefTable(qint64 offset, qint64 &root, qint64 &info, int depth);
    void ReadXrefStream(qint64 offset, qint64 &root, qint64 &info, int depth);
    // Takes Info and Root from the section's dictionary at the cursor, then reads the older
    // sections its Prev names.
    void FollowPrev(qint64 &root, qint64 &info, int depth);
    QByteArray ReadAt(qint64 offset, qint64 length);

    std::vector<std::unique_ptr<ImportedPdf>> m_records;
    QFile m_file;
    std::vector<qint64> m_xrefVisited;
    int m_xrefSections = 0;
    int m_readDepth = 0;
    std::set<qint64> m_pageNodes; // the page-tree nodes walked for the current record
};

} // namespace pdf

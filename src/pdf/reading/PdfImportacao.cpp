/*
 * Reads an existing PDF into an ImportedPdf record: the cross-reference chain fills a table of
 * object positions, and the document information, page list and PDF/A mark are then read through
 * that table. Object reading and scanning share one parser text with a 1-based position, so a
 * method that loads another object saves that state and restores it, or sets the text again. The
 * current record and the open file are shared too. Document closes the file when it is done, so
 * Open must come before later object reads. Damaged structures end in a PdfError.
 */
#include "pdf/reading/PdfImportacao.h"

#include "common/Linguagens2.h"
#include "pdf/filters/PdfInflate.h"
#include "pdf/writer/clsPDFCreator.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>

namespace pdf {

namespace {

// The argument is the number of a translated message, not the message itself.
[[noreturn]] void damagedFile(int text)
{
    throw PdfError(BadFileFormat, Linguagens2::Traduz(text));
}

// The translation may or may not hold a %1 placeholder; without one the object number is appended,
// so the message names the object either way.
[[noreturn]] void missingObject(qint64 number)
{
    const QString text = Linguagens2::Traduz(6062);
    throw PdfError(BadFileFormat, text.contains(QLatin1String("%1")) ? text.arg(number)
                                                                      : text + QLatin1Char(' ') + QString::number(number));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The leading run of digits as an exact integer, saturating rather than wrapping.
qint64 leadingNumber(const QByteArray &text, qsizetype from = 0)
{
    qsizetype i = from;
    // Leading blanks are passed over, so a number may stand on the line after its keyword. Text
    // with no digit at this point gives 0.
    while (i < text.size() && (text[i] == ' ' || isLineEnd(text[i]) || text[i] == '\t'))
        ++i;
    qint64 value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // With value at most (max - 9) / 10, one more digit still fits whatever it is; above that
        // the result sticks at the maximum, which later range checks reject.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::numeric_limits<qint64>::max();
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Line ends become spaces and each pair of spaces one, in a single pass: no object text holds a
// line break. Zero bytes stay: a UTF-16 text string is made of them.
QByteArray normalised(QByteArray text)
{
    text.replace('\r', ' ').replace('\n', ' ');
    return text.replace("  ", " ");
}

// Repeated until no run of spaces is left.
QByteArray collapsed(QByteArray text)
{
    text.replace('\r', ' ').replace('\n', ' ');
    // One replace only halves a run: four spaces become two in the first pass and one in the
    // second.
    while (text.contains("  "))
        text.replace("  ", " ");
    return text;
}

// Position of whichever marker comes earliest at or after from, or -1 when none is there. The
// order of the markers in the list does not matter.
qint64 firstOf(const QByteArray &text, std::initializer_list<const char *> markers, qsizetype from)
{
    qint64 best = -1;
    for (const char *m : markers) {
        const qsizetype at = text.indexOf(m, from);
        if (at >= 0 && (best < 0 || at < best))
            best = at;
    }
    return best;
}

// Reads size bytes, highest first: 01 2C gives 1 * 256 + 44 = 300. A size of 0 gives 0, and more
// than 8 would push the leading bytes out of the result.
quint64 bigEndian(const uchar *bytes, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// An eight-byte field can exceed the signed range. Clamping keeps it positive and huge, so it
// fails the later bounds checks instead of turning negative.
qint64 clampedField(quint64 value)
{
    return value > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(value);
}

// PNG row filters, one byte a pixel, the row above all zero before the first.
void unfilterRow(uchar *row, const uchar *above, int columns, int type)
{
    for (int i = 0; i < columns; ++i) {
        // The row is restored in place from left to right, so row[i - 1] already holds its final
        // value here, as the filters require. Left and upper-left count as 0 in the first column.
        const int a = i > 0 ? row[i - 1] : 0;
        const int b = above[i];
        const int c = i > 0 ? above[i - 1] : 0;
        switch (type) {
        case 0:
            break;
        case 1:
            row[i] = uchar(row[i] + a);
            break;
        case 2:
            row[i] = uchar(row[i] + b);
            break;
        case 3:
            row[i] = uchar(row[i] + (a + b) / 2);
            break;
        case 4: {
            // The neighbour closest to a + b - c is the predictor, ties going to left, then above,
            // then upper-left. With a = 10, b = 20, c = 5, p is 25 and the distances are 15, 5 and
            // 20, so b is added: a stored 3 becomes 23.
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            row[i] = uchar(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
            break;
        }
        default:
            row[i] = 0;
        }
    }
}

} // namespace

// Records and files -------------------------------------------------------------------------------

ImportedPdf &PdfReader::Document(const QString &fileName, int &index)
{
    // Records are matched by upper-case name, so another spelling of the case finds the same
    // record. A file already read is returned from memory without being opened, even if it has
    // changed on disk since.
    const QString key = fileName.toUpper();
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i]->FileName == key) {
            // The index handed out counts from 1; 0 means that no record was obtained.
            index = int(i) + 1;
            current = m_records[i].get();
            return *current;
        }
    index = 0;
    current = nullptr;
    if (!QFileInfo(fileName).isFile())
        throw PdfError(FileNotFound, Linguagens2::Traduz(6065));
    auto record = std::make_unique<ImportedPdf>();
    record->FileName = key;
    record->Path = fileName;
    m_file.setFileName(fileName);
    // The reading methods work on current, so it must point at the new record before ReadDocument
    // runs. The record joins the list only after a complete read, and on failure current is
    // cleared because the record is about to be destroyed.
    current = record.get();
    try {
        if (!m_file.open(QIODevice::ReadOnly))
            throw PdfError(FileNotFound, Linguagens2::Traduz(6065));
        ReadDocument(*record);
    } catch (...) {
        Close();
        current = nullptr;
        throw;
    }
    Close();
    // Moving the unique_ptr leaves the record itself where it is, so current and the returned
    // reference stay valid as the list grows.
    m_records.push_back(std::move(record));
    index = int(m_records.size());
    return *current;
}

// Makes an already read record current again and opens its file, closing whichever file was open,
// so that its objects can be read.
void PdfReader::Open(ImportedPdf &record)
{
    current = &record;
    Close();
    m_file.setFileName(record.Path);
    if (!m_file.open(QIODevice::ReadOnly))
        throw PdfError(FileNotFound, Linguagens2::Traduz(6065));
}

void PdfReader::Close()
{
    if (m_file.isOpen())
        m_file.close();
}

// Reads up to length bytes, fewer near the end of the file. An offset equal to the file size is
// allowed and gives an empty array, which the reading loops take as the end; a negative or larger
// one is an error.
QByteArray PdfReader::ReadAt(qint64 offset, qint64 length)
{
    if (offset < 0 || offset > m_file.size() || !m_file.seek(offset))
        damagedFile(6067);
    return m_file.read(std::min(length, m_file.size() - offset));
}

// Looks up an object that must exist. Kind 1 is an object at a file offset and kind 2 one inside
// an object stream; any other kind, including the 0 of an unfilled slot, counts as missing.
ObjectEntry &PdfReader::Entry(qint64 number)
{
    if (number < 1 || number >= qint64(current->Objects.size()))
        missingObject(number);
    ObjectEntry &entry = current->Objects[std::size_t(number)];
    if (entry.Kind != 1 && entry.Kind != 2)
        missingObject(number);
    return entry;
}

// Extends the table to hold object number last, never shrinking it and never passing ObjectLimit,
// so a caller must check a number against that limit before indexing. Growth may move the entries:
// take references to them afterwards.
void PdfReader::GrowTable(qint64 last)
{
    last = std::min(last, current->ObjectLimit - 1);
    if (last >= qint64(current->Objects.size()))
        current->Objects.resize(std::size_t(last + 1));
}

// The document ------------------------------------------------------------------------------------

void PdfReader::ReadDocument(ImportedPdf &record)
{
    record.FileSize = m_file.size();
    // The table grows with the file, so a small file cannot make it large.
    record.ObjectLimit = std::min(std::max<qint64>(record.FileSize / 10, 1), MaxObjectTable);
    // Slot 0 is there so that object numbers index the table directly; Entry refuses number 0.
    record.Objects.assign(1, ObjectEntry());

    const QByteArray head = ReadAt(0, 1024);
    qsizetype n = 0;
    while (n < head.size() && isLineEnd(head[n]))
        ++n;
    ++n; // the first other byte, normally the header's "%"
    // For "%PDF-1.4" the eight bytes after the percent sign are "PDF-1.4" and one more; removing
    // "PDF-1." and trimming leaves 4, stored as 4 - 3 = 1.
    QByteArray version = head.mid(n, 8);
    version.replace("PDF-1.", "");
    record.MinorVersion = int(leadingNumber(version.trimmed())) - 3;

    const qint64 tailStart = std::max<qint64>(0, record.FileSize - 1024);
    const QByteArray tail = ReadAt(tailStart, 1024);
    // An updated file can hold several startxref keywords, and the last one belongs to the newest
    // cross-reference section. The 9 added below is the length of the keyword.
    const qsizetype s = tail.lastIndexOf("startxref");
    if (s < 0)
        damagedFile(6060);
    const qint64 offset = leadingNumber(tail, s + 9);
    // A place past the file's end (a number too large included) is no table of the file's.
    if (offset >= record.FileSize)
        damagedFile(6060);
    qint64 root = 0, info = 0;
    // The visited list and the section count cover one file's whole chain, so they are reset here
    // and not inside the recursion.
    m_xrefVisited.clear();
    m_xrefSections = 0;
    // By now n - 1 is the number of line ends in front of the header, and the starting offset is
    // moved on by that many bytes.
    ReadXref(offset + n - 1, root, info);
    if (record.Encrypted)
        throw PdfError(BadFileFormat, Linguagens2::Traduz(6061));

    if (info != 0) {
        ObjectText(info);
        // The strings are taken from lastBody, the untouched bytes, because ObjectText returns
        // text whose line breaks and double spaces were changed, which could damage a UTF-16
        // title. The next object read replaces lastBody, so it must be used right away.
        ParserSetText(lastBody);
        const std::pair<const char *, QString *> keys[] = {{"Title", &record.Title},
                                                           {"Author", &record.Author},
                                                           {"Creator", &record.Creator},
                                                           {"Producer", &record.Producer},
                                                           {"Subject", &record.Subject}};
        for (const auto &[key, field] : keys)
            if (DictFind(key, 1))
                *field = ReadTextValue();
    }

    if (root == 0)
        damagedFile(6067);
    const QByteArray catalog = ObjectText(root);
    ParserSetText(catalog);
    if (DictFind("Pages", 1)) {
        const qint64 pages = ReadReference();
        if (pages != 0)
            CollectPages(pages);
    }

    // CollectPages has put other objects into the parser, so the catalog is set again before its
    // next key is sought.
    ParserSetText(catalog);
    if (DictFind("Metadata", 1)) {
        const qint64 metadata = ReadReference();
        if (metadata != 0) {
            QByteArray text, type, data, filter;
            bool stream = true;
            ReadObject(metadata, text, type, stream, data, filter);
            // The metadata is searched as it is stored, with no filter undone.
            record.PdfA = data.contains("xmlns:pdfaid=");
        }
    } else if (DictFind("OutputIntents", 1)) {
        QByteArray intents = ReadValue(true);
        // The intents may be dictionaries written in place, which are searched directly, or an
        // array of references such as "[8 0 R]". In the second case the bracket is removed so that
        // ReadReference can start at the number, and the first referenced object is searched.
        if (intents.contains("<<")) {
            record.PdfA = intents.contains("/GTS_PDFA1");
        } else if (!intents.isEmpty()) {
            intents.replace('[', QByteArray());
            ParserSetText(intents);
            const qint64 first = ReadReference();
            if (first != 0)
                record.PdfA = ObjectText(first).contains("/GTS_PDFA1");
        }
    }
}

// Objects -----------------------------------------------------------------------------------------

qint64 PdfReader::ReadObject(qint64 number, QByteArray &text, QByteArray &type, bool &wantStream, QByteArray &data,
                             QByteArray &filter, qint64 offset)
{
    // Indirect lengths and object streams read objects while reading one; a file whose objects
    // lead back to themselves stops here.
    if (m_readDepth >= MaxTreeDepth)
        damagedFile(6063);
    ++m_readDepth;
    // The destructor lowers the depth on every way out, exceptions included, so a failed read does
    // not use up depth for the ones that follow.
    struct DepthGuard
    {
        int &depth;
        ~DepthGuard() { --depth; }
    } guard{m_readDepth};

    // Reading an object replaces the parser's text. The caller's text and position come back at
    // the end, which lets a value be resolved in the middle of a scan.
    const Saved saved = Save();
    data.clear();
    type.clear();
    qint64 header = 0;
    QByteArray body;
    bool fromFile = true;
    qint64 streamStart = -1;
    qint64 start = offset;

    // Number 0 means that the object is read at the given offset without the table. ReadXrefStream
    // needs this, since the table is not filled yet when it reads its stream.
    if (number != 0) {
        ObjectEntry &entry = Entry(number);
        if (entry.Kind == 2) {
            fromFile = false;
            LoadObjectStream(entry.StreamObject);
            const ObjectStream &stream = current->Streams[entry.StreamObject];
            // A stream with a single object leaves no choice, so the index from the
            // cross-reference data is not relied on.
            if (stream.Count == 1)
                entry.StreamIndex = 0;
            if (entry.StreamIndex >= 0 && entry.StreamIndex < stream.Count) {
                const qint64 from = stream.Offsets[std::size_t(entry.StreamIndex)];
                const qint64 to = stream.Offsets[std::size_t(entry.StreamIndex + 1)];
                // The stored text starts one byte before First, hence the + 1. With offsets 0 and
                // 20 the first object is the 20 bytes from index 1 to 20. An index out of range
                // leaves the body empty.
                body = stream.Text.mid(from + 1, std::max<qint64>(0, to - from));
            }
        } else {
            start = entry.Offset;
        }
    }

    if (fromFile) {
        if (start < 0 || start >= current->FileSize)
            missingObject(number);
        QByteArray raw;
        qint64 bodyStart = -1;
        qint64 end = -1;
        for (;;) {
            // The search backs up 8 bytes into what was already read, so that a marker of up to 8
            // bytes split between two blocks is still found.
            const qsizetype searchFrom = std::max<qsizetype>(0, raw.size() - 8);
            const QByteArray chunk = ReadAt(start + raw.size(), 4096);
            raw += chunk;
            if (bodyStart < 0) {
                const qsizetype obj = raw.indexOf("obj");
                // Two bytes after "obj" must be present before the body start is fixed; otherwise
                // a CR LF cut by the block's end would be taken for a lone CR.
                if (obj >= 0 && obj + 5 <= raw.size()) {
                    bodyStart = obj + 3;
                    if (raw.mid(bodyStart, 2) == "\r\n")
                        bodyStart += 2;
                    else if (isLineEnd(raw[bodyStart]))
                        bodyStart += 1;
                }
            }
            if (bodyStart >= 0) {
                const qsizetype from = std::max<qsizetype>(bodyStart, searchFrom);
                const qint64 endObj = firstOf(raw, {"\nendobj", "\rendobj", "endobj "}, from);
                const qint64 streamMark = firstOf(raw, {"\nstream", "\rstream"}, from);
                // Whichever marker comes first decides: a stream keyword ends the dictionary part,
                // while endobj in front of it means that the object has no stream.
                if (streamMark >= 0 && (endObj < 0 || streamMark < endObj)) {
                    end = streamMark;
                    // The marker is a line end and the six letters of "stream", so this is the
                    // byte right after the keyword. Its line end is stepped over further down: two
                    // bytes when it starts with CR, otherwise one.
                    streamStart = streamMark + 7;
                    break;
                }
                if (endObj >= 0) {
                    end = endObj;
                    // wantStream works both ways: the caller asks for stream data with it and
                    // finds it false afterwards when the object has none to give.
                    wantStream = false;
                    break;
                }
            }
            if (chunk.isEmpty())
                break;
            if (raw.size() > MaxObjectText)
                damagedFile(6063);
        }
        if (bodyStart < 0)
            bodyStart = raw.size();
        if (end < 0)
            end = raw.size();
        // The object's own number as written in the file: "12 0 obj" gives 12. An object taken
        // from an object stream has no such header and returns 0.
        header = leadingNumber(raw.left(raw.indexOf(' ')));
        // One space directly before a line end is dropped, then the line end before the marker.
        QByteArray rawBody = raw.mid(bodyStart, std::max<qint64>(0, end - bodyStart));
        rawBody.replace(" \n", "\n").replace(" \r", "\r");
        if (rawBody.endsWith("\r\n"))
            rawBody.chop(2);
        if (rawBody.endsWith('\r'))
            rawBody.chop(1);
        body = rawBody;
        if (streamStart >= 0 && streamStart < raw.size() && raw[streamStart] == '\r')
            streamStart += 2;
        else if (streamStart >= 0)
            streamStart += 1;
    }

    text = normalised(body);
    ParserSetText(text);
    // ReadValue keeps the slash of a name, so mid(1) turns "/XRef" into "XRef".
    if (DictFind("Type", 1))
        type = ReadValue(false).mid(1);

    if (wantStream && fromFile) {
        ParserSetText(body);
        if (DictFind("Filter", 1))
            filter = ReadValue(false);
        // The space belongs to the key: without it the search would also stop at names such as
        // /Length1.
        if (DictFind("Length ", 1)) {
            wantStream = true;
            // The length may be a reference, in which case this reads a second object before the
            // first is finished.
            const qint64 length = leadingNumber(ReadNumberOrObject());
            if (streamStart < 0) {
                // The stream keyword was beyond what was read: look for it from the object's start.
                const QByteArray around = ReadAt(start, std::min<qint64>(MaxObjectText, current->FileSize - start));
                const qsizetype at = around.indexOf("stream");
                if (at >= 0)
                    streamStart = at + 6 + (around.mid(at + 6, 1) == "\r" ? 2 : 1);
            }
            if (streamStart >= 0 && length > 0) {
                const qint64 at = start + streamStart;
                // A length never reaches past the end of the file.
                data = ReadAt(std::min(at, current->FileSize), std::min(length, std::max<qint64>(0, current->FileSize - at)));
            }
        } else {
            wantStream = false;
        }
    } else if (!fromFile) {
        wantStream = false;
    }
    Restore(saved);
    // Set last, because resolving an indirect length runs this method again and leaves that
    // object's body here.
    lastBody = body;
    return header;
}

// For callers that need just the normalised text. The stream data is not read, and lastBody still
// receives the body with its original bytes.
QByteArray PdfReader::ObjectText(qint64 number)
{
    QByteArray text, type, data, filter;
    bool stream = false;
    ReadObject(number, text, type, stream, data, filter);
    return text;
}

// Decodes an object stream once and keeps its text and offsets in the record, so later objects
// from it need no further file access. The stream itself must lie directly in the file, not in
// another object stream.
void PdfReader::LoadObjectStream(qint64 number)
{
    ObjectEntry &entry = Entry(number);
    if (entry.Kind != 1)
        damagedFile(6067);
    ObjectStream &stream = current->Streams[number];
    // A nonzero Count marks a stream that is completely loaded, which is why it is assigned only
    // after the offsets have been checked.
    if (stream.Count != 0)
        return;
    if (stream.loading)
        damagedFile(6067); // its own length lies inside it
    stream.loading = true;
    const Saved saved = Save();
    QByteArray text, type, data, filter;
    bool wantStream = true;
    ReadObject(number, text, type, wantStream, data, filter);
    ParserSetText(text);
    qint64 count = 0, first = 0;
    if (DictFind("N", 1))
        count = leadingNumber(ReadValue(false));
    if (DictFind("First", 1))
        first = leadingNumber(ReadValue(false));
    const QByteArray decoded = DecodedContent(data, filter);
    // Each object needs at least two numbers and their spaces in the header before First.
    if (first < 1 || first > decoded.size() || count < 1 || count > first / 2)
        damagedFile(6067);
    // Text begins one byte before First, so an object with offset k starts at index k + 1.
    stream.Text = decoded.mid(first - 1);
    // The header is a list of pairs, object number then offset: "11 0 12 20" puts object 11 at
    // offset 0 and object 12 at offset 20.
    const QList<QByteArray> tokens = decoded.left(first - 1).simplified().split(' ');
    if (tokens.size() < 2 * count)
        damagedFile(6067);
    stream.Numbers.assign(std::size_t(count + 1), 0);
    stream.Offsets.assign(std::size_t(count + 1), 0);
    for (qint64 i = 0; i < count; ++i) {
        stream.Numbers[std::size_t(i)] = leadingNumber(tokens[2 * i]);
        const qint64 at = leadingNumber(tokens[2 * i + 1]);
        if (at + 1 > stream.Text.size())
            damagedFile(6067);
        stream.Offsets[std::size_t(i)] = at;
    }
    // The extra last entry closes the final object, so ReadObject can take the next offset as the
    // end without a special case.
    stream.Offsets[std::size_t(count)] = stream.Text.size();
    stream.First = first;
    stream.Count = count;
    stream.loading = false;
    Restore(saved);
}

// Undoes Flate compression and returns data under any other filter as it came, a list of several
// filters included. "[/FlateDecode]" is treated like "/FlateDecode".
QByteArray PdfReader::DecodedContent(QByteArray data, const QByteArray &filter)
{
    // An array of the one filter is that filter: this writer's own files name it so.
    QByteArray single = filter;
    if (single.startsWith('[') && single.endsWith(']'))
        single = single.mid(1, single.size() - 2);
    if (single.trimmed() != "/FlateDecode")
        return data;
    data.remove(0, 2); // the zlib header
    // Inflate works in place on data, here as a raw deflate stream since the two header bytes are
    // gone.
    if (!InflateSucceeded(Inflate(data, 1000, false)))
        damagedFile(6064);
    return data;
}

// Scanning ----------------------------------------------------------------------------------------

void PdfReader::SkipWhitespace()
{
    const QByteArray &t = ParserText();
    qint64 p = ParserGetPos();
    // Positions count from 1 while the array counts from 0, hence p - 1 throughout the scanning
    // methods. A position past the end stays where it is.
    while (p >= 1 && p <= t.size() && (t[p - 1] == ' ' || isLineEnd(t[p - 1]) || t[p - 1] == '\t'))
        ++p;
    ParserSetPos(p);
}

namespace {

// Takes the run of digits, signs and points at the position and skips the blanks on both sides, so
// the parser ends on the next token. ReadReference and ReadNumberOrObject depend on that when they
// look for the next digit or the R. The token is empty when no number stands there.
QByteArray numberToken(PdfReader &reader)
{
    reader.SkipWhitespace();
    const QByteArray &t = reader.ParserText();
    qint64 p = reader.ParserGetPos();
    const qint64 from = p;
    while (p >= 1 && p <= t.size() && (isDigit(t[p - 1]) || t[p - 1] == '-' || t[p - 1] == '.'))
        ++p;
    reader.ParserSetPos(p);
    reader.SkipWhitespace();
    return from >= 1 ? t.mid(from - 1, p - from) : QByteArray();
}

} // namespace

// Anything that is not a finite number reads as 0, so the result cannot tell a missing number from
// a real zero.
double PdfReader::ReadNumber()
{
    bool ok = false;
    const double value = numberToken(*this).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// Whole numbers are converted exactly; one with a decimal point goes through double and is
// rounded, so "12.7" gives 13. Unreadable or too large values give 0.
qint64 PdfReader::ReadInteger()
{
    const QByteArray token = numberToken(*this);
    bool ok = false;
    if (!token.contains('.')) {
        const qint64 value = token.toLongLong(&ok);
        return ok ? value : 0;
    }
    const double value = token.toDouble(&ok);
    // The bound lies below the largest qint64, about 9.22e18, so the conversion that follows
    // cannot overflow.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.0e18)
        return 0;
    return qint64(std::nearbyint(value));
}

// Reads "12 0 R" as 12, ignoring the generation. Returns 0 for anything else, with the position
// left after the numbers consumed, so a caller that wants to try another reading must put it back.
qint64 PdfReader::ReadReference()
{
    const qint64 n = ReadInteger();
    ReadInteger();
    const qint64 p = ParserGetPos();
    if (p >= 1 && p <= ParserLength() && ParserText()[p - 1] == 'R') {
        ParserSkip(1);
        return n;
    }
    return 0;
}

// Tells "125" from "7 0 R" by whether another digit follows the first number. A plain number comes
// back as text and a reference as the text of its object with the spaces collapsed; two numbers
// without an R give an empty result. The position is left on the R.
QByteArray PdfReader::ReadNumberOrObject()
{
    const qint64 n = ReadInteger();
    const qint64 p = ParserGetPos();
    if (p < 1 || p > ParserLength() || !isDigit(ParserText()[p - 1]))
        return QByteArray::number(n);
    ReadInteger();
    SkipWhitespace();
    const qint64 r = ParserGetPos();
    if (r >= 1 && r <= ParserLength() && ParserText()[r - 1] == 'R')
        return collapsed(ObjectText(n));
    return QByteArray();
}

namespace {

// From an opening bracket to its match (or the text's end), counting nested pairs.
qint64 matchingClose(const QByteArray &t, qint64 from, const QByteArray &open, const QByteArray &close)
{
    int depth = 0;
    const QByteArrayView text(t);
    // Returns the index just past the matching bracket: for "[1 [2] 3]" the depth goes 1, 2, 1, 0
    // and the result is 9. The start must be on an opening bracket, or the depth would begin below
    // zero.
    for (qint64 i = from; i < t.size();) {
        if (text.sliced(i).startsWith(open)) {
            ++depth;
            i += open.size();
        } else if (text.sliced(i).startsWith(close)) {
            i += close.size();
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return t.size();
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes of a hex string between its brackets; blanks are passed over, a last lone digit dropped.
QByteArray hexBytes(const QByteArray &content)
{
    QByteArray out;
    // A value of -1 means that no first digit is waiting. "48 65" gives the two bytes 48 and 65
    // hexadecimal, whereas "486" gives just the first.
    int high = -1;
    for (char c : content) {
        if (c == ' ' || isLineEnd(c) || c == '\t')
            continue;
        const int v = hexValue(c);
        if (v < 0)
            damagedFile(6067);
        if (high < 0) {
            high = v;
        } else {
            out.append(char(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

} // namespace

// Reads one value of whatever kind its first byte shows and moves past it. Names keep their slash,
// arrays and dictionaries their brackets, and strings lose theirs. With resolve set, a reference
// is replaced by its object's text; otherwise it comes back as "7 0 R". An unrecognised start
// gives an empty value and stays in place.
QByteArray PdfReader::ReadValue(bool resolve)
{
    SkipWhitespace();
    const QByteArray &t = ParserText();
    const qint64 p = ParserGetPos();
    if (p < 1 || p > t.size())
        return QByteArray();
    const char c = t[p - 1];
    const qint64 i = p - 1; // 0-based
    if (c == '/') {
        qint64 e = i + 1;
        static constexpr char ends[] = {' ', '[', '/', '(', '<', '>', '\r', '\n'};
        while (e < t.size() && !std::memchr(ends, t[e], sizeof ends))
            ++e;
        // e is the 0-based index just after the name, so e + 1 is the same place counted from 1.
        // The string branches add 2 because their e still points at the closing mark.
        ParserSetPos(e + 1);
        return t.mid(i, e - i);
    }
    if (c == '[') {
        const qint64 e = matchingClose(t, i, "[", "]");
        ParserSetPos(e + 1);
        return collapsed(t.mid(i, e - i));
    }
    if (c == '<' && t.mid(i, 2) == "<<") {
        const qint64 e = matchingClose(t, i, "<<", ">>");
        ParserSetPos(e + 1);
        return collapsed(t.mid(i, e - i));
    }
    if (c == '(') {
        qint64 e = i + 1;
        // A backslash takes the following byte with it, so an escaped parenthesis does not close
        // the string. One at the very end can carry e past the text, which the clamp afterwards
        // corrects.
        while (e < t.size() && t[e] != ')')
            e += t[e] == '\\' ? 2 : 1;
        e = std::min<qint64>(e, t.size());
        ParserSetPos(e + 2);
        return UnescapeString(t.mid(i + 1, e - i - 1));
    }
    if (c == '<') {
        qsizetype e = t.indexOf('>', i);
        if (e < 0)
            e = t.size();
        ParserSetPos(e + 2);
        QByteArray out;
        for (char b : hexBytes(t.mid(i + 1, e - i - 1)))
            if (uchar(b) >= 32 && uchar(b) <= 126)
                out.append(b);
        return out;
    }
    if (isDigit(c)) {
        if (resolve) {
            QByteArray value = ReadNumberOrObject();
            ParserSkip(1);
            return value;
        }
        const qint64 n = ReadInteger();
        const qint64 q = ParserGetPos();
        if (q >= 1 && q <= t.size() && isDigit(t[q - 1])) {
            const qint64 g = ReadInteger();
            const qint64 r = ParserGetPos();
            if (r >= 1 && r <= t.size() && t[r - 1] == 'R') {
                ParserSkip(1);
                return QByteArray::number(n) + ' ' + QByteArray::number(g) + " R";
            }
            return QByteArray();
        }
        return QByteArray::number(n);
    }
    return QByteArray();
}

// Reads a string for display with its bytes complete, unlike ReadValue, which drops some of them.
// A value that is not a string is passed to ReadValue and shown as Latin-1.
QString PdfReader::ReadTextValue()
{
    SkipWhitespace();
    const QByteArray &t = ParserText();
    const qint64 i = ParserGetPos() - 1;
    if (i < 0 || i >= t.size() || (t[i] != '(' && (t[i] != '<' || t.mid(i, 2) == "<<")))
        return QString::fromLatin1(ReadValue(false));
    QByteArray bytes;
    if (t[i] == '(') {
        qint64 e = i + 1;
        while (e < t.size() && t[e] != ')')
            e += t[e] == '\\' ? 2 : 1;
        e = std::min<qint64>(e, t.size());
        ParserSetPos(e + 2);
        bytes = UnescapeString(t.mid(i + 1, e - i - 1), true);
    } else {
        qsizetype e = t.indexOf('>', i);
        if (e < 0)
            e = t.size();
        ParserSetPos(e + 2);
        bytes = hexBytes(t.mid(i + 1, e - i - 1));
    }
    // FE FF at the start marks big-endian UTF-16 and is cut off before decoding; other strings are
    // read as Latin-1.
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16BE);
        return QString(utf16(bytes.mid(2)));
    }
    return QString::fromLatin1(bytes);
}

// Resolves the escapes in the content of a parenthesised string. Without keepAll, unescaped bytes
// 0, 254 and 255 are dropped, so a UTF-16 string of plain Latin letters shrinks to those letters:
// FE FF 00 41 becomes "A". With keepAll they stay, as ReadTextValue needs them for decoding.
QByteArray PdfReader::UnescapeString(const QByteArray &content, bool keepAll)
{
    QByteArray out;
    out.reserve(content.size());
    const auto keep = [&](int code) {
        if (keepAll || (code != 0 && code != 254 && code != 255))
            out.append(char(code));
    };
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\\') {
            keep(uchar(c));
            continue;
        }
        if (i + 1 >= content.size()) {
            out.append(c);
            break;
        }
        const char d = content[++i];
        if (d == '(' || d == ')' || d == '\\') {
            out.append(d);
        } else if (isDigit(d)) {
            int value = d - '0';
            int digits = 1;
            // Up to three digits form one octal code: "\101" is 1 * 64 + 0 * 8 + 1 = 65, the
            // letter A.
            while (digits < 3 && i + 1 < content.size() && isDigit(content[i + 1])) {
                value = value * 8 + (content[++i] - '0');
                ++digits;
            }
            if (keepAll)
                out.append(char(value & 0xFF));
            else if (digits == 3 ? (value >= 1 && value <= 253) : value != 0)
                out.append(char(value));
        } else if (keepAll) {
            // The escapes a text string may use for its control characters.
            const int pos = QByteArray("nrtbf").indexOf(d);
            if (pos >= 0)
                out.append("\n\r\t\b\f"[pos]);
        }
    }
    return out;
}

// Finds a key of the first dictionary at or after start, 0 meaning the current position, and
// leaves the parser right after the name. In "<</A<</B 1>>/B 2>>" the B at 7 lies behind the inner
// opening at 5, so the search resumes at 13 and ends at 15, before the 2. The key matches as a
// prefix.
bool PdfReader::DictFind(const QByteArray &key, qint64 start)
{
    if (start == 0)
        start = ParserGetPos();
    const qint64 open = ParserFind("<<", start);
    if (open == 0)
        return false;
    const QByteArray named = '/' + key;
    qint64 at = open + 2;
    for (;;) {
        const qint64 b = ParserFind("<<", at);
        const qint64 k = ParserFind(named, at);
        if (k == 0)
            return false;
        if (b == 0 || k < b) {
            ParserSetPos(k + named.size());
            return true;
        }
        const qint64 close = ParserFind(">>", b + 2);
        if (close == 0)
            return false;
        at = close + 2;
    }
}

// Looks for a key in the given node and then up the Parent references, since page attributes may
// be set higher in the tree. The nearest node that has the key wins, even with an empty value. A
// parent met twice, the depth limit or a missing Parent ends the climb with an empty result.
QByteArray PdfReader::InheritedValue(const QByteArray &text, const QByteArray &key)
{
    const Saved saved = Save();
    QByteArray result;
    QByteArray node = text;
    std::set<qint64> visited;
    for (int depth = 0; depth <= MaxTreeDepth; ++depth) {
        ParserSetText(node);
        if (DictFind(key, 1)) {
            result = ReadValue(true);
            break;
        }
        if (!DictFind("Parent", 1))
            break;
        const qint64 parent = ReadReference();
        if (parent == 0 || !visited.insert(parent).second)
            break;
        node = ObjectText(parent);
    }
    Restore(saved);
    return result;
}

// Accepts an array of references or a single one, which becomes a list of one. When there is
// neither, the list is left as it was, while an array always replaces it.
void PdfReader::ReadReferenceList(std::vector<qint64> &list)
{
    SkipWhitespace();
    const qint64 p = ParserGetPos();
    if (p < 1 || p > ParserLength() || ParserText()[p - 1] != '[') {
        const qint64 n = ReadReference();
        if (n != 0)
            list.assign(1, n);
        return;
    }
    ParserSkip(1);
    const qint64 e = ParserFind("]");
    list.clear();
    // The shortest reference, "1 0 R", takes five characters, so e - 5 is about the last place
    // where one can begin. In "[1 0 R]" the bracket is at 7 and the reference starts at 2, which
    // just passes.
    while (e != 0 && ParserGetPos() <= e - 5) {
        const qint64 before = ParserGetPos();
        const qint64 n = ReadReference();
        if (n != 0)
            list.push_back(n);
        else if (ParserGetPos() == before)
            ParserSkip(1); // something other than a reference: passed over
    }
}

// The same for a text of its own, leaving the caller's parser state untouched. A text that does
// not open with a bracket changes nothing.
void PdfReader::ParseReferenceList(const QByteArray &text, std::vector<qint64> &list)
{
    const Saved saved = Save();
    ParserSetText(text);
    SkipWhitespace();
    if (ParserGetPos() <= ParserLength() && ParserText()[ParserGetPos() - 1] == '[')
        ReadReferenceList(list);
    Restore(saved);
}

void PdfReader::CollectPages(qint64 node, int depth)
{
    // A tree deeper than any real one ends the reading.
    if (depth > MaxTreeDepth)
        damagedFile(6063);
    // A node met again (listed inside itself, a cycle, a subtree shared to multiply the walk)
    // is passed over, as readers do: its pages were collected the first time.
    if (depth == 0)
        m_pageNodes.clear();
    if (!m_pageNodes.insert(node).second)
        return;
    ParserSetText(ObjectText(node));
    if (!DictFind("Kids", 1))
        return;
    // The kids are copied out first, because reading them replaces the text the list stands in.
    std::vector<qint64> kids;
    ReadReferenceList(kids);
    for (const qint64 kid : kids) {
        if (m_pageNodes.count(kid) != 0)
            continue;
        ParserSetText(ObjectText(kid));
        if (!DictFind("Type", 1))
            continue;
        const QByteArray type = ReadValue(false);
        if (type == "/Page") {
            // Pages are appended in tree order, which is their order in the document. A page is
            // not entered among the visited nodes, so one listed twice counts twice, and this
            // limit bounds the total.
            if (current->PageCount() >= MaxPages)
                damagedFile(6063);
            ImportedPage page;
            page.ObjectNumber = kid;
            current->Pages.push_back(page);
        } else if (type == "/Pages") {
            CollectPages(kid, depth + 1);
        }
    }
}

// Cross-reference data ----------------------------------------------------------------------------

void PdfReader::ReadXref(qint64 offset, qint64 &root, qint64 &info)
{
    ReadXrefTable(offset, root, info, 0);
}

// Expects the parser on the section's trailer or stream dictionary. The two references are taken
// before the older section is read, and a value already set is kept.
void PdfReader::FollowPrev(qint64 &root, qint64 &info, int depth)
{
    // The newest section that names the catalog and the information keeps them.
    if (info == 0 && DictFind("Info", 1))
        info = ReadReference();
    if (root == 0 && DictFind("Root", 1))
        root = ReadReference();
    if (!DictFind("Prev", 1))
        return;
    // The older section puts its own text into the parser, so the state is saved around it.
    const Saved saved = Save();
    const qint64 prev = ReadInteger();
    ReadXrefTable(prev, root, info, depth + 1);
    Restore(saved);
}

void PdfReader::ReadXrefTable(qint64 offset, qint64 &root, qint64 &info, int depth)
{
    // A chain of sections that returns to one already read stops there.
    if (std::find(m_xrefVisited.begin(), m_xrefVisited.end(), offset) != m_xrefVisited.end())
        return;
    if (++m_xrefSections > MaxXrefSections)
        damagedFile(6063);
    m_xrefVisited.push_back(offset);
    if (offset < 0 || offset >= current->FileSize)
        damagedFile(6060);

    const QByteArray probe = ReadAt(offset, 64);
    // The offset may point at line ends in front of the section, so these are passed over.
    qsizetype i = 0;
    while (i < probe.size() && isLineEnd(probe[i]))
        ++i;
    const char first = i < probe.size() ? probe[i] : '\0';
    // A digit here starts an object header such as "12 0 obj", so the section is a cross-reference
    // stream and not a table.
    if (isDigit(first)) {
        ReadXrefStream(offset + i, root, info, depth);
        return;
    }
    if (!QByteArray("xref").contains(first) || first == '\0')
        damagedFile(6060);

    // The whole table at once would be as large as the objects it lists; reads go by blocks.
    qint64 pos = offset + i + 1;
    QByteArray block;
    qint64 blockStart = pos;
    const auto byteAt = [&](qint64 at) -> int {
        // Positions are absolute in the file. One outside the block loads a new block beginning
        // right there, and -1 marks the end of the file.
        if (at < blockStart || at >= blockStart + block.size()) {
            blockStart = at;
            block = at < current->FileSize ? ReadAt(at, 65536) : QByteArray();
            if (block.isEmpty())
                return -1;
        }
        return uchar(block[at - blockStart]);
    };
    // The offset may fall on any letter of "xref", so up to three more bytes are read until the f
    // has gone by.
    if (first != 'f')
        for (int k = 0; k < 3; ++k)
            if (byteAt(pos++) == 'f')
                break;
    const auto skipBlanks = [&] {
        for (int b = byteAt(pos); b == ' ' || b == '\r' || b == '\n'; b = byteAt(++pos)) {
        }
    };
    const auto digits = [&] {
        qint64 v = 0;
        for (int b = byteAt(pos); b >= '0' && b <= '9'; b = byteAt(++pos))
            v = std::min<qint64>(v * 10 + (b - '0'), std::numeric_limits<qint64>::max() / 20);
        return v;
    };
    skipBlanks();
    for (;;) {
        const int b = byteAt(pos);
        if (b >= '0' && b <= '9') {
            const qint64 firstObject = digits();
            while (byteAt(pos) == ' ')
                ++pos;
            const qint64 count = digits();
            skipBlanks();
            for (qint64 k = 0; k < count; ++k) {
                // An entry is 20 bytes long, so its last byte must exist. This also stops the loop
                // at the end of the file when the count is far too large.
                if (byteAt(pos + 19) < 0)
                    return; // the file ends inside the section
                const qint64 number = firstObject + k;
                if (number < current->ObjectLimit) {
                    GrowTable(number);
                    ObjectEntry &entry = current->Objects[std::size_t(number)];
                    // A table is entered before its older sections are followed, so a slot already
                    // filled is newer and stays.
                    if (entry.Kind == 0) {
                        QByteArray field;
                        for (int f = 0; f < 10; ++f)
                            field.append(char(byteAt(pos + f)));
                        entry.Kind = 1;
                        entry.Offset = leadingNumber(field);
                    }
                }
                pos += 20;
            }
            skipBlanks();
            continue;
        }
        // The t begins the word "trailer"; any other byte ends the section without one.
        if (b != 't')
            return;
        break;
    }

    ParserSetText(ReadAt(pos, 1025));
    if (DictFind("Encrypt", 1))
        current->Encrypted = true;
    if (DictFind("Size", 1))
        GrowTable(ReadInteger() - 1);
    FollowPrev(root, info, depth);
}

// Reads a section stored as a compressed stream of fixed-width rows. Unlike a table, it follows
// the older sections first and then writes its own rows over theirs, so the newer entries remain.
// An object of another type is ignored.
void PdfReader::ReadXrefStream(qint64 offset, qint64 &root, qint64 &info, int depth)
{
    QByteArray text, type, data, filter;
    bool wantStream = true;
    const qint64 own = ReadObject(0, text, type, wantStream, data, filter, offset);
    if (type != "XRef")
        return;
    ParserSetText(text);
    FollowPrev(root, info, depth);
    // Set again so that the keys below are sought in this section's own dictionary.
    ParserSetText(text);
    qint64 size = 0;
    if (DictFind("Size", 1)) {
        size = std::clamp<qint64>(ReadInteger(), 0, current->ObjectLimit);
        GrowTable(size - 1);
    }
    if (DictFind("Encrypt", 1))
        current->Encrypted = true;

    int w[3] = {0, 0, 0};
    if (!DictFind("W", 1))
        damagedFile(6067);
    const QByteArray wValue = ReadValue(false).trimmed();
    if (wValue.size() < 2)
        damagedFile(6067);
    // The brackets are cut off and the widths split: "[1 2 1]" gives 1, 2 and 1, so a row has 4
    // bytes.
    const QList<QByteArray> widths = wValue.mid(1).chopped(1).simplified().split(' ');
    if (widths.size() < 3)
        damagedFile(6067);
    for (int k = 0; k < 3; ++k) {
        // Limiting to 9 before the conversion keeps a huge width from wrapping into a valid one,
        // while 9 still fails the next test.
        w[k] = int(std::min<qint64>(leadingNumber(widths[k]), 9));
        if (w[k] > 8)
            damagedFile(6063);
    }
    const int width = w[0] + w[1] + w[2];
    if (width == 0)
        damagedFile(6067);
    qint64 columns = 0;
    if (DictFind("DecodeParms", 1)) {
        const qint64 at = ParserGetPos();
        if (DictFind("Columns", at))
            columns = ReadInteger();
    }
    // When given, Columns must equal the row width, because the filters are undone row by row.
    // Without it the rows are taken as unfiltered.
    if (columns != 0 && columns != width)
        damagedFile(6067);

    data.remove(0, 2);
    if (!InflateSucceeded(Inflate(data, 1000, false)))
        damagedFile(6064);
    // The rows one after another, their filters undone: row r at r x width.
    QByteArray table;
    if (columns != 0) {
        // A filtered row has one byte more than its columns, the filter type in front. With 4
        // columns, row 2 starts at byte 10 and its data at 11. An incomplete last row is dropped
        // by the division.
        const qsizetype rowCount = data.size() / (columns + 1);
        table.resize(rowCount * columns);
        QByteArray zero(columns, 0);
        for (qsizetype r = 0; r < rowCount; ++r) {
            auto *row = reinterpret_cast<uchar *>(table.data() + r * columns);
            std::memcpy(row, data.constData() + r * (columns + 1) + 1, std::size_t(columns));
            const auto *above = r > 0 ? row - columns : reinterpret_cast<const uchar *>(zero.constData());
            unfilterRow(row, above, int(columns), uchar(data[r * (columns + 1)]));
        }
    } else {
        table = data.left(data.size() / width * width);
    }
    const std::size_t rowCount = std::size_t(table.size() / width);
    std::vector<qint64> index;
    ParserSetText(text);
    if (DictFind("Index", 1)) {
        for (const QByteArray &part : ReadValue(false).replace('[', ' ').replace(']', ' ').simplified().split(' '))
            if (!part.isEmpty())
                index.push_back(leadingNumber(part));
        if (index.size() % 2)
            damagedFile(6067);
    } else {
        // Without an Index the rows cover the objects from 0 up to Size.
        index = {0, size};
    }
    std::size_t row = 0;
    for (std::size_t k = 0; k + 1 < index.size(); k += 2) {
        qint64 firstObject = index[k];
        qint64 count = index[k + 1];
        // Object 0 heads the list of free entries and is not a real object, so its row is passed
        // over.
        if (firstObject == 0 && count > 0) {
            row = 1;
            firstObject = 1;
            --count;
        }
        for (qint64 j = 0; j < count && row < rowCount; ++j, ++row) {
            const qint64 number = firstObject + j;
            if (number >= current->ObjectLimit)
                continue;
            GrowTable(number);
            const auto *bytes = reinterpret_cast<const uchar *>(table.constData()) + row * std::size_t(width);
            ObjectEntry &entry = current->Objects[std::size_t(number)];
            // A first width of 0 means that the kind is left out and defaults to 1. With widths 1,
            // 2 and 1, the row 01 01 2C 00 is an object of kind 1 at offset 300.
            const quint64 kind = w[0] == 0 ? 1 : bigEndian(bytes, w[0]);
            entry = ObjectEntry();
            // Capped and not cut to a byte: 257 would otherwise become 1 and pass for an object in
            // the file.
            entry.Kind = quint8(std::min<quint64>(kind, 255));
            if (kind == 1)
                entry.Offset = clampedField(bigEndian(bytes + w[0], w[1]));
            else if (kind == 2) {
                entry.StreamObject = clampedField(bigEndian(bytes + w[0], w[1]));
                entry.StreamIndex = clampedField(bigEndian(bytes + w[0] + w[1], w[2]));
            }
        }
    }
    // The section's own stream is entered at the place where it was just read, whatever its rows
    // say about it.
    if (own > 0 && own < current->ObjectLimit) {
        GrowTable(own);
        current->Objects[std::size_t(own)].Kind = 1;
        current->Objects[std::size_t(own)].Offset = offset;
    }
}

// Lists the content streams of a page in order. Contents may be an array, a reference to an array
// or a reference to one stream; the result is empty when the key is absent.
std::vector<qint64> PdfReader::ContentStreams(const QByteArray &pageText)
{
    std::vector<qint64> list;
    const Saved saved = Save();
    ParserSetText(pageText);
    if (DictFind("Contents", 1)) {
        const qint64 at = ParserGetPos();
        // A reference is resolved to see whether it leads to an array, which is then parsed from
        // the object's text. Otherwise the position goes back, and the array or single reference
        // is read where it stands.
        const QByteArray first = ReadNumberOrObject();
        if (first.trimmed().startsWith('[')) {
            ParseReferenceList(first, list);
        } else {
            ParserSetPos(at);
            ReadReferenceList(list);
        }
    }
    Restore(saved);
    return list;
}

} // namespace pdf

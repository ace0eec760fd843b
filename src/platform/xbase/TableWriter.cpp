/*
 * Builds a DBF table and, when a column needs one, its memo file in memory, then writes both to
 * disk in one go. The constructor fixes where each field and flag bit lies in the record. Each
 * addRow encodes one row against that layout and appends it to the pending records, with long
 * texts going to the pending memo image. Nothing reaches the disk until finish, which derives the
 * header from the accumulated layout and row count. Values that do not fit or cannot be written
 * raise Error instead of being cut.
 */
#include "platform/xbase/TableWriter.h"

#include "platform/codepage/WindowsCodePages.h"
#include "platform/xbase/XbaseError.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace xbase {

namespace {

// The memo header must stay a whole number of blocks, because block numbers are found by dividing
// the image's size: 512 / 64 makes 8 the first block given out. The block size must also fit one
// byte, as only the header's byte 7 is set from it.
constexpr int writerBlockSize = 64;
constexpr int writerMemoHeader = 512;

// Shifts rather than copies, so the byte order does not depend on the machine: 424 becomes A8 01
// 00 00.
void writerLe32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

// The memo file's own numbers go high byte first, unlike those of the table: 10 becomes 00 00 00
// 0A.
void writerBe32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * (3 - i))) & 0xFF);
}

// Used for a column given with width 0. Types that fall to the default get 0 back, which the
// constructor refuses, so C, N, F, V and Q must state their width. A memo pointer takes 4 binary
// bytes in versions 0x30 to 0x32 and 10 characters of text otherwise.
int writerDefaultWidth(char type, int version)
{
    switch (type) {
    case 'D':
    case 'T':
    case 'Y':
    case 'B': return 8;
    case 'I': return 4;
    case 'L': return 1;
    case 'M':
    case 'G':
    case 'W': return version >= 0x30 && version <= 0x32 ? 4 : 10;
    default: return 0;
    }
}

// Mark 0 names no page; Table.h's reader then takes its defaultCodePage().
uchar writerMark(int codePage)
{
    switch (codePage) {
    case 437: return 0x01;
    case 850: return 0x02;
    case 1252: return 0x03;
    case 1250: return 0xC8;
    case 1251: return 0xC9;
    case 1253: return 0xCB;
    case 1254: return 0xCA;
    case 1257: return 0xCC;
    default: return 0x00;
    }
}

// Must cover the same versions as the 4-byte memo pointers in writerDefaultWidth.
bool writerIsVisualVersion(int version)
{
    return version >= 0x30 && version <= 0x32;
}

} // namespace

TableWriter::TableWriter(const QString &path, const std::vector<ColumnSpec> &columns, int codePage, int version)
    : m_path(path), m_codePage(codePage), m_version(version)
{
    const QFileInfo info(path);
    // Only the last extension is replaced: "a.b.dbf" pairs with "a.b.fpt".
    m_memoPath = info.dir().filePath(info.completeBaseName() + QStringLiteral(".fpt"));
    int bit = 0;
    for (const ColumnSpec &column : columns) {
        Layout c{column};
        if (c.column.width == 0)
            c.column.width = writerDefaultWidth(column.type, version);
        // Ten characters is what a descriptor holds with a closing NUL before the type at byte 11.
        if (c.column.width <= 0 || c.column.width > 254 || column.name.isEmpty() || column.name.size() > 10)
            throw Error(ErrorKind::BadHeader, info.fileName(), column.name);
        c.offset = m_recordLength;
        m_recordLength += c.column.width;
        // Bits are handed out in column order, the length bit before the null bit of the same
        // column. A nullable V followed by a nullable C takes bits 0 and 1, then 2.
        if (column.type == 'V' || column.type == 'Q')
            c.lengthBit = bit++;
        if (column.nullable)
            c.nullBit = bit++;
        m_hasMemo = m_hasMemo || column.type == 'M' || column.type == 'G' || column.type == 'W';
        m_columns.push_back(c);
    }
    if (bit > 0) {
        m_flagsOffset = m_recordLength;
        // Rounded up to whole bytes: 8 bits take one byte, 9 take two. The flags lie after the
        // last column.
        m_flagsWidth = (bit + 7) / 8;
        m_recordLength += m_flagsWidth;
    }
    if (m_hasMemo) {
        m_memo = QByteArray(writerMemoHeader, '\0');
        m_memo[7] = char(writerBlockSize); // block size, big-endian in bytes 6 and 7
    }
}

// Appends the data to the memo image behind an 8-byte head (kind, then length) and returns the
// field that points to it. Empty data takes no block and gives a zero or blank pointer.
QByteArray TableWriter::memoBlock(const Layout &c, const QByteArray &data)
{
    QByteArray pointer(c.column.width, c.column.width == 4 ? '\0' : ' ');
    if (data.isEmpty())
        return pointer;
    const quint32 block = quint32(m_memo.size() / writerBlockSize);
    QByteArray head(8, '\0');
    writerBe32(head.data(), c.column.type == 'M' ? 1 : 0);
    writerBe32(head.data() + 4, quint32(data.size()));
    m_memo += head + data;
    // Padding keeps the next memo on a block boundary: 100 bytes and the head make 108, padded to
    // 128, so two blocks are used. The outer remainder adds nothing when the size already fits.
    m_memo.append((writerBlockSize - m_memo.size() % writerBlockSize) % writerBlockSize, '\0');
    if (c.column.width == 4)
        writerLe32(pointer.data(), block);
    else
        pointer = QByteArray::number(block).rightJustified(c.column.width, ' ');
    return pointer;
}

// Returns the field's bytes and sets its bits in the row's shared flags. For memo types it also
// grows m_memo, which addRow undoes if the row fails.
QByteArray TableWriter::encode(const Layout &c, const db::Value &v, char *flags)
{
    const QString file = QFileInfo(m_path).fileName();
    const int w = c.column.width;
    const auto tooWide = [&] { return Error(ErrorKind::TooWide, file, c.column.name, v.toText()); };
    const auto setFlag = [&](int bit) {
        if (bit >= 0)
            flags[bit / 8] = char(uchar(flags[bit / 8]) | (1 << (bit % 8)));
    };
    // Binary texts carry one byte per character value, the form in which Row::value gives them
    // back, so they must bypass the code page.
    const auto text = [&](const QString &s) {
        return c.column.binary || c.column.type == 'Q' || c.column.type == 'G' || c.column.type == 'W'
                   ? s.toLatin1()
                   : codepage::fromUnicode(m_codePage == 0 ? 1252 : m_codePage, s);
    };
    if (v.isNull() && c.column.nullable) {
        setFlag(c.nullBit);
        if (c.column.type == 'V' || c.column.type == 'Q') {
            setFlag(c.lengthBit);
            QByteArray out(w, '\0');
            return out;
        }
        // Fields holding binary numbers are zeroed under a null flag; those holding characters are
        // blanked.
        const bool stored = c.column.type == 'T' || c.column.type == 'I' || c.column.type == 'Y' || c.column.type == 'B'
                            || (c.column.width == 4 && (c.column.type == 'M' || c.column.type == 'G' || c.column.type == 'W'));
        return QByteArray(w, stored ? '\0' : ' ');
    }
    switch (c.column.type) {
    case 'C': {
        const QByteArray b = text(v.toText());
        if (b.size() > w)
            throw tooWide();
        return b.leftJustified(w, ' ');
    }
    case 'V':
    case 'Q': {
        QByteArray b = text(v.toText());
        if (b.size() > w)
            throw tooWide();
        // A short value keeps its length in the field's last byte: "abc" in width 10 is 3 letters,
        // 6 NULs and a byte of 3. A value filling the field has no room for that, so its clear bit
        // tells the reader to take the full width.
        if (b.size() < w) {
            setFlag(c.lengthBit);
            const int length = int(b.size());
            b = b.leftJustified(w, '\0');
            b[w - 1] = char(length);
        }
        return b;
    }
    case 'N':
    case 'F': {
        if (v.isNull())
            return QByteArray(w, ' ');
        const QByteArray b = QByteArray::number(v.toDouble(), 'f', c.column.decimals);
        // With width 6 and 2 decimals, 1234.5 becomes "1234.50", seven characters, and is refused.
        if (b.size() > w)
            throw tooWide();
        return b.rightJustified(w, ' ');
    }
    case 'D':
        if (v.isNull())
            return QByteArray(w, ' ');
        if (!v.toDate().isValid())
            throw Error(ErrorKind::BadValue, file, c.column.name, v.toText());
        return v.toDate().date().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    case 'T': {
        QByteArray b(8, '\0');
        if (v.isNull())
            return b;
        const QDateTime d = v.toDate();
        if (!d.isValid())
            throw Error(ErrorKind::BadValue, file, c.column.name, v.toText());
        // Day number first, then milliseconds since midnight, four bytes each.
        writerLe32(b.data(), quint32(qint32(d.date().toJulianDay())));
        writerLe32(b.data() + 4, quint32(d.time().msecsSinceStartOfDay()));
        return b;
    }
    case 'I': {
        const qint64 n = v.toLong();
        if (n < INT32_MIN || n > INT32_MAX)
            throw tooWide();
        QByteArray b(4, '\0');
        writerLe32(b.data(), quint32(qint32(n)));
        return b;
    }
    case 'Y': {
        // Stored as a whole count of ten-thousandths: 12.34 becomes 123400. Rounding absorbs the
        // product's binary error, and the negated test below also refuses NaN, which no comparison
        // would catch directly.
        const double units = std::round(v.toDouble() * 10000.0);
        if (!(std::fabs(units) < 9.2e18))
            throw tooWide();
        const qint64 n = qToLittleEndian(qint64(units));
        return QByteArray(reinterpret_cast<const char *>(&n), 8);
    }
    case 'B': {
        const double d = v.toDouble();
        quint64 bits = 0;
        std::memcpy(&bits, &d, 8);
        bits = qToLittleEndian(bits);
        return QByteArray(reinterpret_cast<const char *>(&bits), 8);
    }
    case 'L': return QByteArray(1, v.isNull() ? ' ' : v.toBool() ? 'T' : 'F');
    case 'M':
    case 'G':
    case 'W': return memoBlock(c, text(v.toText()));
    default: throw Error(ErrorKind::BadValue, file, c.column.name, QString(QLatin1Char(c.column.type)));
    }
}

// Values match columns by position; missing ones are written as a default db::Value and surplus
// ones are ignored. A row that throws leaves the records, the row count and the memo image as they
// were.
void TableWriter::addRow(const std::vector<db::Value> &values, bool deleted)
{
    QByteArray record(m_recordLength, ' ');
    record[0] = deleted ? '*' : ' ';
    QByteArray flags(m_flagsWidth, '\0');
    const qsizetype memoBefore = m_memo.size();
    try {
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const Layout &c = m_columns[i];
            const db::Value &v = i < values.size() ? values[i] : db::Value();
            const QByteArray field = encode(c, v, flags.data());
            // A field of another length would shift every later one in the record, since replace
            // does not keep the size.
            if (field.size() != c.column.width) // a year beyond four digits, say
                throw Error(ErrorKind::TooWide, QFileInfo(m_path).fileName(), c.column.name, v.toText());
            record.replace(c.offset, c.column.width, field);
        }
    } catch (...) {
        // Drops the memos that earlier columns of this row had already appended.
        m_memo.truncate(memoBefore);
        throw;
    }
    // Placed after the loop because any column may still set a bit.
    if (m_flagsOffset >= 0)
        record.replace(m_flagsOffset, m_flagsWidth, flags);
    m_records += record;
    ++m_rows;
}

// Both names are checked before anything is created. The rows stay in memory afterwards, so a
// second call meets the file made by the first and throws Exists.
void TableWriter::finish()
{
    const QString file = QFileInfo(m_path).fileName();
    if (QFileInfo::exists(m_path) || (m_hasMemo && QFileInfo::exists(m_memoPath)))
        throw Error(ErrorKind::Exists, file);

    const bool visual = writerIsVisualVersion(m_version);
    const int fields = int(m_columns.size()) + (m_flagsOffset >= 0 ? 1 : 0);
    // Three columns plus the flags field in version 0x30 give 32 + 128 + 1 + 263 = 424, stored as
    // A8 01 in bytes 8 and 9.
    const int headerLength = 32 + 32 * fields + 1 + (visual ? 263 : 0);
    QByteArray header(headerLength, '\0');
    header[0] = char(m_version);
    const QDate today = QDate::currentDate();
    header[1] = char(today.year() % 100);
    header[2] = char(today.month());
    header[3] = char(today.day());
    writerLe32(header.data() + 4, quint32(m_rows));
    header[8] = char(headerLength & 0xFF);
    header[9] = char(headerLength >> 8);
    header[10] = char(m_recordLength & 0xFF);
    header[11] = char(m_recordLength >> 8);
    header[28] = char(m_hasMemo ? 0x02 : 0x00);
    header[29] = char(writerMark(m_codePage));
    int at = 32;
    const auto descriptor = [&](const QString &name, char type, int offset, int width, int decimals, uchar flags) {
        char *p = header.data() + at;
        const QByteArray n = name.toLatin1().left(10);
        std::memcpy(p, n.constData(), std::size_t(n.size()));
        p[11] = type;
        writerLe32(p + 12, quint32(offset));
        p[16] = char(width & 0xFF);
        // A character field past 255 keeps its width's high byte where the decimals go.
        p[17] = char(type == 'C' && width > 255 ? width >> 8 : decimals);
        p[18] = char(flags);
        at += 32;
    };
    for (const Layout &c : m_columns)
        descriptor(c.column.name, c.column.type, c.offset, c.column.width, c.column.decimals,
                   uchar((c.column.nullable ? 0x02 : 0) | (c.column.binary ? 0x04 : 0)));
    // The flags are described as a field of their own, last, matching their place in the record;
    // readers do not show it as a column.
    if (m_flagsOffset >= 0)
        descriptor(QStringLiteral("_NullFlags"), '0', m_flagsOffset, m_flagsWidth, 0, 0x05);
    header[at] = '\x0D';

    // Only this copy gets the next free block number, so m_memo keeps its header unchanged.
    QByteArray memo = m_memo;
    if (m_hasMemo)
        writerBe32(memo.data(), quint32(memo.size() / writerBlockSize)); // the next free block

    // NewOnly: a file that appears meanwhile is refused, never replaced.
    QFile table(m_path);
    if (!table.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Error(QFileInfo::exists(m_path) ? ErrorKind::Exists : ErrorKind::WriteFailed, file);
    // The closing 1A byte is the end-of-file mark that stops Table::Cursor.
    bool ok = table.write(header) == header.size() && table.write(m_records) == m_records.size() && table.write("\x1A", 1) == 1;
    table.close();
    if (ok && m_hasMemo) {
        QFile memoFile(m_memoPath);
        const bool made = memoFile.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        ok = made && memoFile.write(memo) == memo.size();
        memoFile.close();
        // Only a memo file created here is removed; one that appeared meanwhile belongs to someone
        // else and stays. The table goes too, as its pointers would lead nowhere.
        if (made && !ok)
            memoFile.remove();
    }
    if (!ok) {
        table.remove();
        throw Error(ErrorKind::WriteFailed, file);
    }
}

} // namespace xbase

#pragma once

#include "platform/db/Value.h"

#include <QByteArrayView>
#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Tables of the outside program, kept in its company folder as DBF files with their memo (.fpt)
// files. They are only ever read here: opened read-only, without locks, nothing created beside
// them. The other program may be appending while we read: a table holds the rows its header
// counts that the file already holds whole.
namespace xbase {

struct Column
{
    QString name;         // as stored
    char type = 'C';      // C N F D T I Y B L M G W V Q (P reads like G)
    int width = 0;
    int decimals = 0;
    bool nullable = false;
    bool binary = false;  // C and M: bytes kept as they are, not read through the code page
    int offset = 0;       // from the record's first byte, the deletion flag
    int nullBit = -1;     // bit of the hidden null flags that marks Null, -1 when none
    int lengthBit = -1;   // V and Q: bit set when the value is shorter than the field

    // N, F, I, Y, B: values read as numbers.
    bool isNumeric() const;
    // Kept in the memo file: M, G, W, P.
    bool isMemo() const;
    // Whether a field of it can be Null at all (Row::isNull): with a null flag, or a day left
    // blank. Most outside columns cannot, and walks of a million rows ask it of several fields.
    bool canBeNull() const { return nullBit >= 0 || type == 'D' || type == 'T'; }
};

// A field's bytes without the blanks (or NULs) at either end. A number stands at the right of its
// field and a code at its left: sums and keys read millions of them, so the blanks are found
// eight bytes at a time, a word's blanks at its ends counted at once.
inline QByteArrayView trimmedField(QByteArrayView field)
{
    const char *p = field.data();
    const char *end = p + field.size();
    // The top bit of each byte that is neither a blank nor a NUL (b & 0xDF is 0 for those two
    // alone), with no carry from one byte into the next.
    const auto filled = [](const char *at) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, at, 8);
        const std::uint64_t y = eight & 0xDFDFDFDFDFDFDFDFULL;
        return (((y & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL) | y) & 0x8080808080808080ULL;
    };
    const auto blank = [](char b) { return b == ' ' || b == '\0'; };
    // The file's bytes are little-endian words here: the first byte is the lowest. A field with
    // no blank at an end is left as it is there at once.
    if constexpr (std::endian::native == std::endian::little) {
        if (p != end && blank(*p))
            for (; end - p >= 8; p += 8)
                if (const std::uint64_t f = filled(p)) {
                    p += std::countr_zero(f) / 8;
                    break;
                }
        if (end != p && blank(end[-1]))
            for (; end - p >= 8; end -= 8)
                if (const std::uint64_t f = filled(end - 8)) {
                    end -= std::countl_zero(f) / 8;
                    return QByteArrayView(p, end - p);
                }
    }
    while (p != end && blank(*p))
        ++p;
    while (end != p && blank(end[-1]))
        --end;
    return QByteArrayView(p, end - p);
}

class Row;
struct TableData;

// A row filter: true keeps the row.
using RowFilter = std::function<bool(const Row &)>;

// One table file. Copies share the open file.
class Table
{
public:
    Table() = default;

    // Table `name` ("fact01", with or without ".dbf") of the company folder as stored (a Windows
    // path is accepted); the folder and the file are matched ignoring case. A name that is a
    // path is no table of the folder.
    static Table open(const QString &folder, const QString &name);
    static Table openFile(const QString &path);

    bool isOpen() const { return bool(m_data); }
    QString path() const;
    QString fileName() const;  // "FACT01.DBF", as on disk
    QString name() const;      // the file name up to its first "."
    int version() const;       // the header's first byte
    int codePage() const;      // the code page its texts are read in

    // The columns a user sees, in order (the hidden null flags left out).
    const std::vector<Column> &columns() const;
    const Column &column(int index) const;
    // The column of that name ignoring case, -1 when there is none.
    int columnIndex(const QString &name) const;
    // The same, or Error MissingColumn naming the table and the column.
    int requireColumn(const QString &name) const;

    // Records the file holds whole (deleted ones included), as found when it was opened.
    qint64 recordCount() const;

    // Visits the live rows in file order, reading the file in large blocks; stops early when
    // visit returns false. Deleted rows are skipped (visited too with withDeleted, for what
    // counts every record, such as the next free code) and an end-of-file mark ends the walk.
    void scan(const std::function<bool(const Row &)> &visit, bool withDeleted = false) const;

    // The same walk, taken a row at a time (below).
    class Cursor;

private:
    std::shared_ptr<TableData> m_data;
};

// One record during a scan; valid only inside the visit that received it.
class Row
{
public:
    // The record's number in the file, counting from 1, deleted records included.
    qint64 recno() const { return m_recno; }
    const Table &table() const { return *m_table; }
    // The column as table().column(column) gives it, at hand without a call.
    const Column &column(int column) const { return at(column); }
    bool isDeleted() const { return m_record[0] == '*'; }

    bool isNull(int column) const
    {
        const Column &c = at(column);
        if (flag(c.nullBit))
            return true;
        return (c.type == 'D' || c.type == 'T') && blankDay(c);
    }
    // C right-trimmed text (never Null); N, F a Double, blank 0; D a date, blank Null; T a date and
    // time; I a Long; Y a Double in units; B a Double; L true for T, t, Y, y; M a text read from
    // the memo file; G, W, Q and binary texts each byte as the character of its value; V its
    // length as stored. Throws Error on a value that cannot be read.
    db::Value value(int column) const;
    // A number column as a number (Null and blank 0); value(column).toDouble() for the others.
    double number(int column) const;
    // The field's bytes as stored, and the same without blanks (or NULs) at either end: for keys
    // and comparisons that need no decoding.
    QByteArrayView bytes(int column) const
    {
        const Column &c = at(column);
        return QByteArrayView(m_record + c.offset, c.width);
    }
    QByteArrayView trimmedBytes(int column) const { return trimmedField(bytes(column)); }

private:
    friend class Table;
    friend class Table::Cursor;
    // Readers of hundreds of thousands of rows ask a few fields of each: the fields' places and
    // the null flags are at hand here, without a call.
    Row(const Table *table, const TableData *data, const std::vector<Column> &columns, const char *flags, const char *record,
        qint64 recno)
        : m_table(table), m_data(data), m_columns(&columns), m_flags(flags), m_record(record), m_recno(recno) {}
    const Column &at(int column) const { return m_columns->at(std::size_t(column)); }
    bool flag(int bit) const { return bit >= 0 && m_flags && ((uchar(m_flags[bit / 8]) >> (bit % 8)) & 1); }
    // A D or T field left blank (or a D of zeros): Null.
    bool blankDay(const Column &c) const;

    const Table *m_table;
    const TableData *m_data;
    const std::vector<Column> *m_columns;
    const char *m_flags; // the hidden null flags, none when the table has none
    const char *m_record;
    qint64 m_recno;
};

// The walk scan makes, taken a row at a time where the caller says: two tables written side by
// side are read in step. It reads the file in the same blocks, each positioned on its own, and
// ends where scan ends. The row it gives is valid until the next is asked.
class Table::Cursor
{
public:
    explicit Cursor(const Table &table, bool withDeleted = false);
    // The next live row (every row with withDeleted), nullptr once the walk has ended. Throws
    // Error Unreadable when a block cannot be read.
    const Row *next()
    {
        for (;;) {
            while (m_at != m_end) {
                const char *record = m_at;
                m_at += m_length;
                ++m_recno;
                if (record[0] == '\x1A') {
                    m_at = m_end = nullptr;
                    m_last = true;
                    return nullptr;
                }
                if (record[0] == '*' && !m_withDeleted)
                    continue;
                m_row = Row(m_table, m_data, *m_columns, m_flagsOffset >= 0 ? record + m_flagsOffset : nullptr, record, m_recno);
                return &*m_row;
            }
            if (m_last || !readBlock())
                return nullptr;
        }
    }

private:
    bool readBlock();

    const Table *m_table;
    const TableData *m_data;
    const std::vector<Column> *m_columns;
    qint64 m_length = 1;
    int m_flagsOffset = -1;
    bool m_withDeleted;
    QByteArray m_buffer;
    const char *m_at = nullptr;  // the next record of the block read last
    const char *m_end = nullptr; // past its last whole record
    qint64 m_read = 0;           // records read into blocks so far
    qint64 m_recno = 0;          // of the record before m_at
    bool m_last = false;         // nothing is read after the block read last
    std::optional<Row> m_row;
};

// How many walks of a table (a scan, or a Cursor begun) the program has begun since it started:
// what tests read to show that a run over many works walks the outside tables no more often than
// a run over one.
quint64 walksBegun();

// The code page of texts in tables whose header names none (mark 0), kept in the settings
// (section "Settings", key "PaginaCodigoTabelasExternas"); 1252 when unset or unreadable.
int defaultCodePage();
// Told, once a run for each table, of a table whose code-page mark names a page this layer does
// not read: its texts are then read in defaultCodePage().
void setCodePageMarkNotice(std::function<void(const QString &fileName, int mark)> notice);

} // namespace xbase

#pragma once

#include "platform/db/Value.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace xbase {

// A column of a table to write: the type letter as the reader knows it; a width of 0 takes the
// type's own (D, T, Y, B 8; I 4; L 1; M, G, W 4).
struct ColumnSpec
{
    QString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
    bool nullable = false;
    bool binary = false;
};

// Writes a new table file (and its memo file, when a column needs one) in the layout the reader
// reads: for test fixtures and exports. It never touches an existing file: finish() refuses a
// path (table or memo) that exists, and the outside program's own tables are never written.
class TableWriter
{
public:
    // codePage 437, 850, 1250 to 1254, 1257 is marked in the header; 0 leaves the table unmarked (its texts
    // are then written in 1252).
    TableWriter(const QString &path, const std::vector<ColumnSpec> &columns, int codePage = 1252, int version = 0x30);

    // One record: a value per column, in order. Throws Error TooWide for a value that does not fit
    // its column, BadValue for one its type cannot hold.
    void addRow(const std::vector<db::Value> &values, bool deleted = false);
    int rowCount() const { return m_rows; }

    // Writes the files; Error Exists when one of the paths exists, WriteFailed when a file cannot
    // be made (nothing is left behind).
    void finish();

private:
    struct Layout
    {
        ColumnSpec column;
        int offset = 0;
        int nullBit = -1;
        int lengthBit = -1;
    };
    QByteArray encode(const Layout &c, const db::Value &v, char *flags);
    QByteArray memoBlock(const Layout &c, const QByteArray &data);

    QString m_path;
    QString m_memoPath;
    std::vector<Layout> m_columns;
    int m_codePage;
    int m_version;
    int m_recordLength = 1;
    int m_flagsOffset = -1;
    int m_flagsWidth = 0;
    bool m_hasMemo = false;
    QByteArray m_records;
    QByteArray m_memo;
    int m_rows = 0;
};

} // namespace xbase

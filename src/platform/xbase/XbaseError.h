#pragma once

#include <QString>

#include <stdexcept>

namespace xbase {

// Why another program's table could not be read as asked. Every failure of the layer is one of
// these, naming the file and, where there is one, the column: a caller never takes it for a
// table with no rows.
enum class ErrorKind {
    MissingTable,  // no such table file in the folder, or it cannot be opened
    BadHeader,     // not a table this layer reads, or a header that contradicts itself
    MisplacedField, // a field said to start (value) where the widths before it do not lead
    WidthsDisagree, // the fields' widths do not fill the record, or run past it (value: its length)
    Unreadable,    // the file stopped answering while it was read
    MissingColumn, // the table has no column of that name
    MissingMemo,   // a memo column is read and the table's memo file is missing
    BadBlock,      // a memo block outside the memo file, or a memo file that is not one
    BadValue,      // a value that cannot be read as its type ("*" in a number, a date that is none)
    TooWide,       // a value that does not fit the field it is meant for
    Exists,        // the writer refuses a path that already exists
    WriteFailed    // the writer could not make the file
};

class Error : public std::runtime_error
{
public:
    Error(ErrorKind kind, const QString &file, const QString &column = {}, const QString &value = {});

    ErrorKind kind() const { return m_kind; }
    // The table's (or memo's) file name, without its folder.
    const QString &file() const { return m_file; }
    const QString &column() const { return m_column; }
    // The offending value as read, where one is concerned.
    const QString &value() const { return m_value; }

private:
    ErrorKind m_kind;
    QString m_file;
    QString m_column;
    QString m_value;
};

} // namespace xbase

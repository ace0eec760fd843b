#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace db {

class EngineStatement;
class Statement;
enum class ColumnKind; // how a column's stored value is read back (Engine.h)

// Internal to platform/db (each engine has its own): the current row's cells as RowReader reads
// them, each as the type its caller wants, declared here so that a reader's number is one call
// away. Reading a cell gives what the statement's column(i) gives converted the same way, so that
// a reader and a recordset never disagree; valid until the statement moves.
class RowCells
{
public:
    virtual ~RowCells() = default;
    virtual bool isNull(int i) = 0;
    virtual qint64 toLong(int i) = 0;
    virtual double toDouble(int i) = 0;
    virtual bool toBool(int i) = 0;
    virtual QString toText(int i) = 0;
    // Appends what toText(i) gives to to, a stored text straight from its bytes.
    virtual void appendText(int i, QString &to) = 0;
    virtual QDate toDay(int i) = 0;
    virtual QDateTime toDateTime(int i) = 0;
    virtual QDateTime toStoredDateTime(int i) = 0;
    virtual std::optional<std::string_view> storedText(int i) = 0;
    virtual Value value(int i) = 0;
};

// A row forEachRow hands over, or a reader's current row: its columns (the fields named, in that
// order) read as a RowReader reads them. Valid only while the row is the current one.
class TableRow
{
public:
    TableRow(RowCells &cells, const std::vector<ColumnKind> &kinds) : m_cells(&cells), m_kinds(&kinds) {}
    bool isNull(int i) const { return i < 0 || m_cells->isNull(i); }
    qint64 toLong(int i) const { return i < 0 ? 0 : m_cells->toLong(i); }
    double toDouble(int i) const { return i < 0 ? 0 : m_cells->toDouble(i); }
    bool toBool(int i) const { return i >= 0 && m_cells->toBool(i); }
    QString toText(int i) const { return i < 0 ? QString() : m_cells->toText(i); }
    void appendText(int i, QString &to) const
    {
        if (i >= 0)
            m_cells->appendText(i, to);
    }
    Value value(int i) const { return i < 0 ? Value() : m_cells->value(i); }
    // As RowReader's of the same name.
    std::optional<std::string_view> plainText(int i) const;

private:
    RowCells *m_cells;
    const std::vector<ColumnKind> *m_kinds;
};

// Every row of a table in the order of its integer key, the fields named handed to each: a pass
// over a long table (a budget's compositions, its list) at a fraction of a reader's cost a row,
// where the engine walks the table itself and hands each row over on its way instead of stopping
// at each. Refuses a table or a field that is not there, and a table with no integer key; what
// each throws ends the pass and comes out of it.
void forEachRow(const Database &db, const QString &table, const QStringList &fields,
                const std::function<void(const TableRow &)> &each, Place where = Place::here());
// The same in the order of a field of numbers, then of the key, as ORDER BY that field and the
// key gives them: walked through an index of that field alone where the table has one.
void forEachRow(const Database &db, const QString &table, const QString &orderField, const QStringList &fields,
                const std::function<void(const TableRow &)> &each, Place where = Place::here());

// A query's rows read forward once, each column read as the type the caller wants: the way a
// long list is loaded, with no Value made per cell and no row kept after it was read. The
// statement lives as long as the reader, so a reader is scoped to the load that walks it.
// Reading a column gives what reading the same column through a Recordset's Value would.
class RowReader
{
public:
    // Refuses, naming the caller's place, a statement the engine says writes.
    RowReader(const Database &db, const QString &sql, const Params &params = {},
              Place where = Place::here());
    // A long list's read: its rows are handed over in parts as the server sends them, the first
    // while it still sends the rest, rather than once the whole answer has come. The same rows,
    // in the same order, as the read above gives.
    struct InParts
    {
    };
    RowReader(const Database &db, const QString &sql, const Params &params, InParts,
              Place where = Place::here());
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Moves to the next row; false once the rows are done.
    bool next();

    int columnCount() const;
    // The column of that name (case-insensitive), -1 when the query has none.
    int column(const QString &name) const;

    // The current row's column i; a column index of -1 reads as Null.
    bool isNull(int i) const { return i < 0 || m_cells->isNull(i); }
    qint64 toLong(int i) const { return i < 0 ? 0 : m_cells->toLong(i); }
    double toDouble(int i) const { return i < 0 ? 0 : m_cells->toDouble(i); }
    bool toBool(int i) const { return i >= 0 && m_cells->toBool(i); }
    QString toText(int i) const;
    // Appends what toText(i) gives to to: a long list keeps a column's texts one after the other
    // in one buffer, and a cell's text goes there with no text made of it on its way.
    void appendText(int i, QString &to) const;
    // The day of a date column (its time of day dropped), as value(i).toDate().date() gives it;
    // invalid when Null or not a date. The stored forms are read straight from their text, with
    // no date and time made and no time zone consulted.
    QDate toDay(int i) const;
    // The date and time of a date column, as value(i).toDate() gives it; invalid when Null or not
    // a date. A list ordered by date repeats the same stamp row after row: each column keeps its
    // last stamp, so a run of equal ones is read once.
    QDateTime toDateTime(int i) const;
    // The day and time a date column holds, as written, with no time zone consulted: a stamp the
    // local clocks skip or repeat reads as the day and time it holds, and a list of distinct
    // stamps costs no zone look-up per row. Carried in UTC, so it is read through its date() and
    // time() and compared only with stamps read the same way; invalid when Null or not a date.
    QDateTime toStoredDateTime(int i) const;
    Value value(int i) const;
    // The stored UTF-8 of column i when it holds a text, as the engine compares it; valid until the
    // reader moves. None for any other value.
    std::optional<std::string_view> storedText(int i) const;
    // The same for a column whose texts toText gives as they are stored: appendText(i, to) appends
    // QString::fromUtf8 of these bytes. None for a Null, another value or a column of dates or marks.
    std::optional<std::string_view> plainText(int i) const;
    // The current row, for code that reads a reader's rows and a pass's alike.
    TableRow row() const;

private:
    RowReader(const Database &db, const QString &sql, const Params &params, bool inParts, Place where);

    struct Estado;
    std::shared_ptr<Connection> m_conn;
    std::unique_ptr<Estado> m_estado;
    // The statement's engine, chosen once for the statement: its rows and cells are read
    // straight from it.
    EngineStatement *m_statement = nullptr;
    RowCells *m_cells = nullptr;
};

} // namespace db

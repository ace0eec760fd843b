#pragma once

// Spreadsheet workbooks (.xlsx), read and written without any spreadsheet program.
//
// The reader takes the first worksheet of a workbook as the values its cells hold: a workbook
// comes from outside, so nothing of it is extracted to disk, every part is read with a byte cap,
// and a file that is not a readable .xlsx (an older .xls, an encrypted workbook, anything that is
// not a zip) is refused as a whole before the caller changes anything.
//
// The writer builds one worksheet in memory and saves it in one step: texts stay texts, numbers
// are numbers, and the only formulas are the ones the caller writes with their computed value.

#include "platform/office/OfficeFile.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <map>
#include <optional>
#include <stdexcept>

namespace office {

// The one error of this layer: the workbook cannot be read, or cannot be saved.
class WorkbookError : public std::runtime_error
{
public:
    enum class Kind {
        NotAWorkbook, // not a zip, or a zip without a readable first worksheet
        TooLarge,     // a part larger than the reader's cap
        NoWorksheet,  // a workbook whose sheets are all charts or other kinds
        BeyondLastRow, // a row or a cell past the last row or column a worksheet has
        CannotSave,   // the target could not be written or replaced
        BadReference, // a cell whose reference names no cell: sheet() and reference() say which
        BadValue,     // a number that is not finite, or a text with a character a workbook cannot hold
    };
    WorkbookError(Kind kind, const QString &detail);
    WorkbookError(Kind kind, const QString &detail, const QString &sheet, const QString &reference);
    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }
    QString sheet() const { return m_sheet; }
    QString reference() const { return m_reference; }
    // CannotSave: the writer's step and reason when the file itself could not be written (none
    // when what failed was making the workbook before it).
    const fs::WriteResult &written() const { return m_written; }
    WorkbookError &withWritten(const fs::WriteResult &written)
    {
        m_written = written;
        return *this;
    }

private:
    Kind m_kind;
    fs::WriteResult m_written;
    QString m_detail;
    QString m_sheet;
    QString m_reference;
};

// One cell as the workbook stores it. An absent cell (none in the file, or a formula whose value
// was never computed) is not the same as a cell holding the empty text.
struct Cell
{
    enum class Kind { Absent, Text, Number, Boolean, Date, Error };
    Kind kind = Kind::Absent;
    QString text;         // Text; Error: the error's code ("#N/A", "#REF!" for a bad reference)
    double number = 0;    // Number; Date: the serial day number (1900 system); Boolean: 1 or 0
    bool formula = false; // the cell holds a formula; its value is the one last computed

    bool isAbsent() const { return kind == Kind::Absent; }
    bool isError() const { return kind == Kind::Error; }
    // A formula whose value the file does not hold: the caller has to say so, it cannot guess.
    bool isUncomputedFormula() const { return formula && kind == Kind::Absent; }

    // The value as text: a number with up to 15 significant digits and the locale's decimal
    // separator, no grouping; a date in the locale's short form; an error as its code; absent
    // as the empty text.
    QString asText(const QLocale &locale = QLocale()) const;
    // The value as a number: a number cell, or a text that is a plain number of the locale
    // (no grouping, no expression). Nothing otherwise.
    std::optional<double> asNumber(const QLocale &locale = QLocale()) const;
};

// Row and column numbers are 1-based: A1 is (1, 1).
class Sheet
{
public:
    QString name;
    // A cell row of the sheet had a number beyond the reader's row cap: those rows were not read.
    bool rowsBeyondCap = false;

    const Cell &cell(int row, int column) const;
    // The last row that holds a cell (0 for an empty sheet).
    int lastRow() const { return m_cells.empty() ? 0 : m_cells.rbegin()->first; }
    void set(int row, int column, Cell cell) { m_cells[row][column] = std::move(cell); }

private:
    std::map<int, std::map<int, Cell>> m_cells;
};

// The last row and column a worksheet has (XFD1048576).
constexpr int LastRow = 1048576;
constexpr int LastColumn = 16384;

struct ReadOptions
{
    int maxRows = 0;                          // rows beyond it are not read; 0: all
    qint64 maxPartBytes = PackagePartLimit;   // the largest part, unpacked
    qint64 maxTotalBytes = PackageTotalLimit; // what the package's entries may state in all
};

// The first worksheet of the workbook: the first sheet the workbook lists, found through its
// relationships whatever its part's name. Throws WorkbookError.
Sheet readFirstSheet(const QString &path, const ReadOptions &options = {});
Sheet readFirstSheet(const QByteArray &bytes, const ReadOptions &options = {});

// How a cell looks. Formats add up: a row's override over the column's format.
struct CellFormat
{
    enum class Horizontal { General, Left, Centre, Right };
    enum class Vertical { Bottom, Top, Centre };
    double fontSize = 0; // 0: the workbook's default
    bool bold = false;
    bool wrap = false;
    Horizontal horizontal = Horizontal::General;
    Vertical vertical = Vertical::Bottom;
    bool borderLeft = false, borderRight = false, borderTop = false, borderBottom = false;
    QString numberFormat; // empty: General

    // This format with what other sets on top of it (set fields and borders).
    CellFormat over(const CellFormat &base) const;
    bool operator==(const CellFormat &) const = default;
};

// One worksheet built in memory and saved as a workbook.
class WorkbookWriter
{
public:
    static constexpr int MaxTextLength = 32767; // a cell holds no more characters

    // A text cell, whatever it looks like ("=1+1" stays a text). Longer texts are cut.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    // The formula (with or without its leading "=") and the value it computes.
    void setFormula(int row, int column, const QString &formula, double value);

    // A column's width (in characters; below 0 keeps the default) and format.
    void setColumn(int column, double width, const CellFormat &format);
    // Formats the cells of a row from first to last column over their columns' formats.
    void setRowFormat(int row, int firstColumn, int lastColumn, const CellFormat &format);
    void hideGridlines() { m_hideGridlines = true; }

    // How many texts were cut to MaxTextLength.
    int textsCut() const { return m_textsCut; }

    // Writes the workbook beside path and puts it in path's place once it is whole; an existing
    // file is replaced. Throws WorkbookError (CannotSave), leaving path as it was.
    void save(const QString &path) const;

private:
    struct Entry
    {
        enum class Kind { Text, Number, Formula } kind = Kind::Text;
        QString text; // the text, or the formula
        double value = 0;
    };
    struct Column
    {
        double width = -1;
        CellFormat format;
    };
    struct RowFormat
    {
        int first = 0, last = 0;
        CellFormat format;
    };

    CellFormat effectiveFormat(int row, int column) const;

    std::map<int, std::map<int, Entry>> m_cells;
    std::map<int, Column> m_columns;
    std::map<int, RowFormat> m_rowFormats;
    bool m_hideGridlines = false;
    int m_textsCut = 0;
};

} // namespace office

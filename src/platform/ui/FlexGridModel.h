#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QVarLengthArray>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui {

// What a cell may carry beyond its text. A field left at its "unset" value follows the grid
// (its colours, its font, the column's alignment).
struct FlexCellStyle
{
    int backColor = -1; // packed 0x00BBGGRR; -1 unset
    int foreColor = -1;
    qint8 bold = -1; // -1 unset, 0 off, 1 on
    qint8 italic = -1;
    qint8 underline = -1;
    qint8 strikethrough = -1;
    float fontSize = 0; // points; 0 unset
    QString fontName; // empty unset
    int alignment = -1; // an alignment code; -1 unset
    int picture = -1; // the model's picture number; -1 none

    bool isPlain() const { return *this == FlexCellStyle{}; }
    bool operator==(const FlexCellStyle &other) const = default;
};

// The cells of a grid and the sizes of its rows and columns, in the grid's own numbering
// (fixed rows and columns included). Row heights and column widths are twips; positions are
// kept as running sums, made again from the first row whose size changed and only as far as
// asked, so that placing a row among twenty thousand costs a lookup.
class FlexGridModel
{
public:
    FlexGridModel();

    int rows() const { return int(m_rows.size()); }
    int cols() const { return m_cols; }
    void setRows(int rows);
    void setCols(int cols);
    bool isCell(int row, int col) const { return row >= 0 && row < rows() && col >= 0 && col < m_cols; }

    QString text(int row, int col) const;
    // The same text written into buffer (what it held goes): reading every row of a column makes
    // no string for each.
    using TextBuffer = QVarLengthArray<char16_t, 128>;
    QStringView text(int row, int col, TextBuffer &buffer) const;
    void setText(int row, int col, QStringView text);
    void setText(int row, int col, const QString &text) { setText(row, col, QStringView(text)); }
    // As setText with QString::fromUtf8(utf8): a long text of Latin-1 letters, what most cells of
    // a list read from a file hold, goes into an empty cell straight from its stored bytes.
    void setTextUtf8(int row, int col, std::string_view utf8);
    // Rows firstRow on of column col take these texts, as many as there are rows for, as setText
    // would one by one: a long list refilled at every key writes each column's texts in one go.
    void setColumnTexts(int col, int firstRow, std::span<const QStringView> texts);
    // A column's texts from row firstRow on, count of them, worked out when read rather than
    // stored: a long list that keeps its records its own way writes no text for a cell nobody
    // reads, and most of its rows are never on show. text(i, buffer) gives row firstRow + i's
    // text, which may live in buffer; it must give the same text at every call. The column's
    // stored texts from firstRow on go; a write to one of the rows it gives, or a row put in or
    // taken out above its last, first stores its texts as they read, and it then keeps none.
    // With keepsWrites, a write to one of its rows stores that row's text alone, which then
    // prevails there, and the rest are still worked out: a long list whose rows are edited one
    // at a time keeps no text of the rows nobody wrote (a row put in or taken out above its last
    // still stores them all).
    struct ColumnSource
    {
        std::size_t count = 0;
        std::function<QStringView(std::size_t i, TextBuffer &buffer)> text;
        bool keepsWrites = false;
    };
    void setColumnSource(int col, int firstRow, ColumnSource source);
    // Whether column col's texts are still worked out as read.
    bool hasColumnSource(int col) const { return sourceOf(col) != nullptr; }
    // Whether row's text in column col is the source's (not one stored).
    bool givesText(int row, int col) const
    {
        const Sourced *s = sourceOf(col);
        return s && s->gives(row);
    }
    // The row's texts joined by tabs become cells from column 0; the row goes before index
    // (at the end when index is out of range).
    void insertRow(int index, const QString &tabbedText);
    void removeRow(int index);
    // The same with the cells already apart (no tabs to split).
    void insertRow(int index, const std::vector<QString> &cells);
    // Every text and every cell style goes; sizes stay.
    void clearCells();
    // Changes whenever a text or the number of rows or columns changes: what was worked out from
    // the texts stays good while it is the same.
    quint64 textRevision() const { return m_textRevision; }

    // Whether a cell's text reads as a number, as isNumber(text) says: asked once per text and
    // kept until the text changes, so that painting does not parse every cell again.
    template <typename Rule>
    bool isNumber(int row, int col, Rule isNumber) const;
    // The rule changed (another locale): every answer kept is forgotten.
    void forgetNumbers();

    // The cell's style, or nullptr for a plain cell.
    const FlexCellStyle *style(int row, int col) const;
    // Applies change to the style of every cell of the range (inclusive, in any order).
    template <typename Change>
    void changeStyles(int row1, int col1, int row2, int col2, Change change);
    int styleIndex(int row, int col) const;
    // Whether every cell of the row is plain.
    bool rowIsPlain(int row) const { return row >= 0 && row < rows() && m_rows[std::size_t(row)].style == 0; }
    // Row to's cells take row from's styles, as changing each would give them: a long list whose
    // rows are painted alike paints one of each kind and copies it to the others.
    void copyRowStyles(int from, int to);
    const FlexCellStyle &styleAt(int index) const { return m_styles[std::size_t(index)]; }
    int styleCount() const { return int(m_styles.size()); }

    // Pictures cells show, by number. One picture (a QPixmap and its copies) is kept once,
    // however many cells show it; clearCells forgets them all.
    int pictureNumber(const QPixmap &picture);
    const QPixmap &picture(int number) const;

    // Sizes: -1 stands for the default size.
    int rowHeight(int row) const; // effective, twips
    void setRowHeight(int row, int twips);
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    void setDefaultRowHeight(int twips);
    void setDefaultColWidth(int twips);
    int defaultRowHeight() const { return m_defaultRowHeight; }
    int defaultColWidth() const { return m_defaultColWidth; }
    // Sum of the heights of the rows before row (row may equal rows()).
    qint64 rowOffset(int row) const;
    // Sum of the heights of the rows from `from` up to, not including, `to` (0 when to <= from):
    // a few rows are added up without fitting the rows above them.
    qint64 rowsHeight(int from, int to) const;

    // Fits the height of every row from firstRow whose height is not 0 to its text in column
    // col, as measure gives it (twips), each when first asked for: a long list measures the rows
    // on show, not all of them. A row is measured with the text it holds now, as if it were
    // measured at once: a later change of that text, of the cells or of the columns leaves its
    // height as this fitting makes it; a height set meanwhile prevails.
    void fitRowHeights(int col, int firstRow, std::function<int(const QString &)> measure);
    int rowsAwaitingFit() const { return m_fit.pending; }
    qint64 colOffset(int col) const;

    // Per-row and per-column settings.
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool on);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool on);
    qint64 rowData(int row) const;
    void setRowData(int row, qint64 value);
    qint64 colData(int col) const;
    void setColData(int col, qint64 value);
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int fixedAlignment(int col) const; // -1: as the column
    void setFixedAlignment(int col, int alignment);

private:
    // Per-cell values of one row, made only when a cell needs one: a bare pointer where a vector
    // would cost twice as much in every row of a long list. The row count of cells is the grid's.
    template <typename T>
    class CellArray
    {
    public:
        bool empty() const { return !m_data; }
        void assign(std::size_t n, T value)
        {
            m_data = std::make_unique<T[]>(n);
            std::fill_n(m_data.get(), n, value);
        }
        void resize(std::size_t from, std::size_t to, T value)
        {
            if (!m_data)
                return;
            auto data = std::make_unique<T[]>(to);
            std::fill_n(data.get(), to, value);
            std::copy_n(m_data.get(), std::min(from, to), data.get());
            m_data = std::move(data);
        }
        void clear() { m_data.reset(); }
        T &operator[](std::size_t i) { return m_data[i]; }
        const T &operator[](std::size_t i) const { return m_data[i]; }

    private:
        std::unique_ptr<T[]> m_data;
    };

    // The texts of one column, down to its last row with a text, packed: four bytes a cell, which
    // hold a short text themselves (up to four ASCII characters, or up to seven of a number's) and
    // otherwise tell where the text starts in the column's store. There each text is its length
    // and form and then its characters: two to a byte when they are all of a number's (digits,
    // signs and separators), one byte each when the text is Latin-1, two otherwise. The store is
    // blocks of 64 KiB filled one after another (the first grows to that size, a long text takes a
    // block of its own): a long list never copies its texts to grow and holds little room unused.
    class TextColumn
    {
    public:
        std::size_t size() const { return m_cells.size(); }
        std::size_t capacity() const { return m_cells.capacity(); }
        void reserve(std::size_t rows) { m_cells.reserve(rows); }
        void resize(std::size_t rows);
        // Longer, to rows (> size()): a list filled row after row adds one cell at a time.
        void grow(std::size_t rows)
        {
            if (rows == m_cells.size() + 1)
                m_cells.push_back(0);
            else
                m_cells.resize(rows, 0);
        }
        QString at(std::size_t row) const;
        QStringView at(std::size_t row, TextBuffer &buffer) const;
        void set(std::size_t row, QStringView text); // row < size()
        // As set(row, text) for an empty cell and the Latin-1 text of these bytes, of more
        // characters than a cell holds itself and not of a number's: false, writing nothing, for
        // a cell that has a text.
        bool setLatin1(std::size_t row, std::string_view latin1);
        void setRange(std::size_t first, std::span<const QStringView> texts); // first + size <= size()
        void insertEmpty(std::size_t row);
        void erase(std::size_t row);
        void clear();

    private:
        // 0: empty; top bit set: the text itself (see inlineCell); otherwise 1 + where the text
        // starts in the store.
        using Cell = quint32;
        enum class Form : quint8 { Latin1, Wide, Digits };
        struct Block
        {
            std::unique_ptr<char[]> chars;
            std::size_t capacity = 0;
        };
        static constexpr int kBlockBits = 16;
        static constexpr std::size_t kBlock = std::size_t(1) << kBlockBits;
        // The text in the cell itself, when it is short enough; with its form otherwise.
        static std::optional<Cell> inlineCell(QStringView text, Form &form);
        static std::size_t stored(QStringView text, Form form);
        std::size_t bytes(Cell cell) const;
        const char *place(Cell cell) const;
        char *place(Cell cell) { return const_cast<char *>(std::as_const(*this).place(cell)); }
        static void write(char *to, QStringView text, Form form);
        Cell store(QStringView text, Form form);
        void release(Cell cell);
        std::size_t append(std::size_t bytes);
        void compactIfHalfUnused();
        void compact();

        std::vector<Cell> m_cells;
        std::vector<Block> m_blocks; // block i holds the store from i * kBlock on
        static constexpr std::size_t kNone = std::size_t(-1);
        std::size_t m_current = kNone; // the block short texts are added to
        std::size_t m_fill = 0;      // bytes of it written
        std::size_t m_used = 0;      // bytes of the store written
        std::size_t m_unused = 0;    // bytes written that no cell shows any more
    };

    struct Row
    {
        quint32 style = 0;               // the row's cell styles (m_rowStyles); 0 while all are plain
        mutable CellArray<qint8> number; // per cell: -1 not asked, 0 text, 1 number; empty until asked
        mutable int height = -1;
        bool merge = false;
        mutable bool awaitingFit = false;
        qint64 data = 0;
    };
    // A fitting of row heights not yet made for every row (see fitRowHeights).
    struct Fit
    {
        int col = -1;
        int pending = 0; // rows awaiting their fit
        std::function<int(const QString &)> measure;
        bool frozen = false; // the column's texts went: the rows are measured with these
        TextColumn texts;
    };
    struct Col
    {
        int width = -1;
        int alignment = 9; // general
        int fixedAlignment = -1;
        bool merge = false;
        qint64 data = 0;
    };

    // A column's source, the row it starts at and, with keepsWrites, the rows written since.
    struct Sourced
    {
        int firstRow = 0;
        ColumnSource source;
        std::vector<bool> written; // by source row; empty until one is written
        bool holds(int row) const { return row >= firstRow && std::size_t(row - firstRow) < source.count; }
        bool wasWritten(std::size_t i) const { return i < written.size() && written[i]; }
        // Whether the source gives row's text (not its stored one).
        bool gives(int row) const { return holds(row) && !wasWritten(std::size_t(row - firstRow)); }
    };
    const Sourced *sourceOf(int col) const
    {
        return col >= 0 && std::size_t(col) < m_sources.size() ? m_sources[std::size_t(col)].get() : nullptr;
    }
    // The column's source, if it has one, gives way to its texts stored.
    void storeSourced(int col);
    // A row about to be put in (by 1) or taken out (by -1) at row: a source below it moves with
    // its rows, one the row falls inside stores its texts first.
    void moveSources(int row, int by);

    Row makeRow() const;
    int placeRow(int index);
    TextColumn &columnTexts(int col, int row);
    // What a write of a cell's text undoes first: its row's pending fit, its column's source.
    void beforeTextWrite(int row, int col);
    void fitRow(int row) const;
    void freezeFitTexts();
    void endFit() const;
    void invalidateRowOffsets(int from) const { m_rowOffsetsValid = std::min(m_rowOffsetsValid, std::max(from, 0)); }
    quint32 intern(const FlexCellStyle &style);
    void dropUnusedStyles();
    // The styles of a row's cells, kept once for every row whose cells have the same: a long
    // list's rows repeat a few. Number 0 stands for a row of plain cells.
    struct RowStyles
    {
        std::unique_ptr<quint16[]> styles; // one per column
        std::size_t hash = 0;
        quint32 uses = 0; // rows that have them
    };
    quint16 cellStyle(const Row &row, int col) const
    {
        return row.style == 0 ? 0 : m_rowStyles[row.style].styles[std::size_t(col)];
    }
    // The number of a row's styles as m_cols of these, given to one row more.
    quint32 shareRowStyles(const quint16 *styles);
    // One row less has these styles.
    void releaseRowStyles(quint32 number);
    std::size_t rowStylesHash(const quint16 *styles) const;
    void rebuildColOffsets() const;

    std::vector<Row> m_rows;
    std::vector<TextColumn> m_texts; // by column
    std::vector<std::unique_ptr<Sourced>> m_sources; // by column; mostly none
    std::vector<Col> m_colInfo;
    int m_cols = 0;
    std::vector<FlexCellStyle> m_styles; // index 0 is the plain style; at most 65,536
    std::vector<RowStyles> m_rowStyles = std::vector<RowStyles>(1); // index 0 unused
    std::vector<quint32> m_freeRowStyles;
    std::unordered_multimap<std::size_t, quint32> m_rowStylesByHash;
    std::vector<quint16> m_changing; // the styles of the row changeStyles is changing
    std::vector<QPixmap> m_pictures;
    int m_stylesGeneration = 0;          // bumped when unused styles are dropped and the rest renumbered
    quint64 m_textRevision = 0;
    int m_defaultRowHeight = 240;
    int m_defaultColWidth = 960;
    mutable Fit m_fit;
    mutable std::vector<qint64> m_rowOffsets; // right up to m_rowOffsets[m_rowOffsetsValid]
    mutable int m_rowOffsetsValid = 0;
    mutable std::vector<qint64> m_colOffsets;
    mutable bool m_colOffsetsDirty = true;
};

template <typename Rule>
bool FlexGridModel::isNumber(int row, int col, Rule isNumber) const
{
    if (!isCell(row, col))
        return false;
    const Row &r = m_rows[std::size_t(row)];
    if (r.number.empty())
        r.number.assign(std::size_t(m_cols), qint8(-1));
    qint8 &known = r.number[std::size_t(col)];
    if (known < 0)
        known = isNumber(text(row, col)) ? 1 : 0;
    return known == 1;
}

template <typename Change>
void FlexGridModel::changeStyles(int row1, int col1, int row2, int col2, Change change)
{
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, rows() - 1);
    col2 = std::min(col2, m_cols - 1);
    // A range usually holds a few distinct styles: each is changed and interned once. Each row's
    // styles are changed apart (where dropping unused styles sees and renumbers them) and then
    // shared.
    QVarLengthArray<std::pair<quint32, quint32>, 8> done;
    const auto changed = [&](quint32 from) {
        for (const auto &[old, to] : done)
            if (old == from)
                return to;
        FlexCellStyle style = m_styles[from];
        change(style);
        const int generation = m_stylesGeneration;
        const quint32 to = intern(style);
        if (generation != m_stylesGeneration)
            done.clear(); // the styles were renumbered
        else
            done.emplace_back(from, to);
        return to;
    };
    for (int r = row1; r <= row2; ++r) {
        Row &row = m_rows[std::size_t(r)];
        if (row.style == 0) {
            // A row of plain cells: one change for every cell of the range.
            const quint32 to = changed(0);
            if (to == 0)
                continue;
            m_changing.assign(std::size_t(m_cols), 0);
            std::fill(m_changing.begin() + col1, m_changing.begin() + col2 + 1, quint16(to));
            row.style = shareRowStyles(m_changing.data());
            continue;
        }
        m_changing.assign(std::size_t(m_cols), 0);
        std::copy_n(m_rowStyles[row.style].styles.get(), m_cols, m_changing.begin());
        bool rowChanged = false;
        for (int c = col1; c <= col2; ++c) {
            const quint32 to = changed(m_changing[std::size_t(c)]);
            if (to != m_changing[std::size_t(c)]) {
                m_changing[std::size_t(c)] = quint16(to);
                rowChanged = true;
            }
        }
        if (rowChanged) {
            const quint32 number = shareRowStyles(m_changing.data());
            releaseRowStyles(row.style);
            row.style = number;
        }
    }
    m_changing.clear();
}

} // namespace ui

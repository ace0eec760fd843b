#include "platform/ui/FlexGridModel.h"

#include <algorithm>

namespace ui {

namespace {

const QString flexGridModelNoText;

} // namespace

FlexGridModel::FlexGridModel()
{
    m_styles.emplace_back();
}

FlexGridModel::Row FlexGridModel::makeRow() const
{
    return Row{};
}

// A column stores its texts down to its last row with a text: the columns a list never fills
// (hidden, or empty below their heading) take no room.
std::vector<QString> &FlexGridModel::columnTexts(int col, int row)
{
    std::vector<QString> &texts = m_texts[std::size_t(col)];
    if (std::size_t(row) >= texts.size()) {
        // Room for every row at once, growing at least twofold: a list that adds its rows one at
        // a time must not move the column on every row.
        if (texts.capacity() < std::size_t(rows()))
            texts.reserve(std::max(std::size_t(rows()), texts.capacity() * 2));
        texts.resize(std::size_t(row) + 1);
    }
    return texts;
}

// Short texts repeat down a long list (units, blanks, flags, small numbers): the cells share one
// copy of each instead of holding thousands of equal ones.
QString FlexGridModel::shared(const QString &text)
{
    constexpr qsizetype kShortText = 3;
    constexpr qsizetype kMostShortTexts = 4096;
    if (text.isEmpty())
        return text;
    if (text.size() > kShortText) {
        // A text built piece by piece (a formatted number) holds room it will never use: a
        // long list keeps only what it shows.
        if (text.capacity() - text.size() <= 2)
            return text;
        QString exacto(text.constData(), text.size());
        return exacto;
    }
    const auto it = m_shortTexts.constFind(text);
    if (it != m_shortTexts.constEnd())
        return *it;
    if (m_shortTexts.size() < kMostShortTexts)
        m_shortTexts.insert(text, text);
    return text;
}

void FlexGridModel::setRows(int rows)
{
    rows = std::max(rows, 0);
    if (rows == this->rows())
        return;
    if (rows < this->rows()) {
        m_rows.resize(std::size_t(rows));
    } else {
        if (m_rows.capacity() < std::size_t(rows))
            m_rows.reserve(std::max(std::size_t(rows), m_rows.capacity() * 2));
        while (this->rows() < rows)
            m_rows.push_back(makeRow());
    }
    for (std::vector<QString> &texts : m_texts)
        if (texts.size() > std::size_t(rows))
            texts.resize(std::size_t(rows));
    ++m_textRevision;
    m_rowOffsetsDirty = true;
}

void FlexGridModel::setCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_cols)
        return;
    const int before = m_cols;
    m_cols = cols;
    m_colInfo.resize(std::size_t(cols));
    m_texts.resize(std::size_t(cols));
    ++m_textRevision;
    for (Row &row : m_rows) {
        row.style.resize(std::size_t(before), std::size_t(cols), 0);
        row.number.clear();
    }
    m_colOffsetsDirty = true;
}

const QString &FlexGridModel::text(int row, int col) const
{
    if (!isCell(row, col))
        return flexGridModelNoText;
    const std::vector<QString> &texts = m_texts[std::size_t(col)];
    return std::size_t(row) < texts.size() ? texts[std::size_t(row)] : flexGridModelNoText;
}

void FlexGridModel::setText(int row, int col, const QString &text)
{
    if (!isCell(row, col))
        return;
    Row &r = m_rows[std::size_t(row)];
    if (!text.isEmpty() || std::size_t(row) < m_texts[std::size_t(col)].size())
        columnTexts(col, row)[std::size_t(row)] = shared(text);
    ++m_textRevision;
    if (!r.number.empty())
        r.number[std::size_t(col)] = -1;
}

void FlexGridModel::insertRow(int index, const QString &tabbedText)
{
    const int row = placeRow(index);
    if (!tabbedText.isEmpty()) {
        int c = 0;
        for (const QStringView part : QStringView(tabbedText).tokenize(u'\t')) {
            if (c >= m_cols)
                break;
            setText(row, c++, part.toString());
        }
    }
}

void FlexGridModel::insertRow(int index, const std::vector<QString> &cells)
{
    const int row = placeRow(index);
    for (std::size_t c = 0; c < std::size_t(m_cols) && c < cells.size(); ++c)
        setText(row, int(c), cells[c]);
}

int FlexGridModel::placeRow(int index)
{
    if (index < 0 || index >= rows())
        index = rows();
    m_rows.insert(m_rows.begin() + index, makeRow());
    for (std::vector<QString> &texts : m_texts)
        if (std::size_t(index) < texts.size())
            texts.insert(texts.begin() + index, QString());
    ++m_textRevision;
    m_rowOffsetsDirty = true;
    return index;
}

void FlexGridModel::removeRow(int index)
{
    if (index < 0 || index >= rows())
        return;
    m_rows.erase(m_rows.begin() + index);
    for (std::vector<QString> &texts : m_texts)
        if (std::size_t(index) < texts.size())
            texts.erase(texts.begin() + index);
    ++m_textRevision;
    m_rowOffsetsDirty = true;
}

void FlexGridModel::clearCells()
{
    for (std::vector<QString> &texts : m_texts)
        std::vector<QString>().swap(texts);
    ++m_textRevision;
    for (Row &row : m_rows) {
        row.style.clear();
        row.number.clear();
    }
    m_styles.resize(1);
    m_pictures.clear();
}

int FlexGridModel::pictureNumber(const QPixmap &picture)
{
    const qint64 key = picture.cacheKey();
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        if (m_pictures[i].cacheKey() == key)
            return int(i);
    m_pictures.push_back(picture);
    return int(m_pictures.size() - 1);
}

const QPixmap &FlexGridModel::picture(int number) const
{
    static const QPixmap none;
    return number >= 0 && number < int(m_pictures.size()) ? m_pictures[std::size_t(number)] : none;
}

void FlexGridModel::forgetNumbers()
{
    for (Row &row : m_rows)
        row.number.clear();
}

int FlexGridModel::styleIndex(int row, int col) const
{
    if (!isCell(row, col))
        return 0;
    const Row &r = m_rows[std::size_t(row)];
    return r.style.empty() ? 0 : int(r.style[std::size_t(col)]);
}

const FlexCellStyle *FlexGridModel::style(int row, int col) const
{
    const int index = styleIndex(row, col);
    return index == 0 ? nullptr : &m_styles[std::size_t(index)];
}

quint32 FlexGridModel::intern(const FlexCellStyle &style)
{
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        if (m_styles[i] == style)
            return quint32(i);
    }
    // Cells keep their style's number in 16 bits: a full table first gives up the styles no
    // cell uses any more.
    constexpr std::size_t kMostStyles = 0x10000;
    if (m_styles.size() >= kMostStyles)
        dropUnusedStyles();
    if (m_styles.size() >= kMostStyles)
        return 0; // every style in use: the cell is drawn plain rather than as another's
    m_styles.push_back(style);
    return quint32(m_styles.size() - 1);
}

void FlexGridModel::dropUnusedStyles()
{
    std::vector<char> used(m_styles.size(), 0);
    used[0] = 1;
    for (const Row &row : m_rows)
        if (!row.style.empty())
            for (std::size_t c = 0; c < std::size_t(m_cols); ++c)
                used[row.style[c]] = 1;
    std::vector<quint16> renumbered(m_styles.size(), 0);
    std::vector<FlexCellStyle> kept;
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        if (used[i]) {
            renumbered[i] = quint16(kept.size());
            kept.push_back(m_styles[i]);
        }
    }
    for (Row &row : m_rows)
        if (!row.style.empty())
            for (std::size_t c = 0; c < std::size_t(m_cols); ++c)
                row.style[c] = renumbered[row.style[c]];
    m_styles = std::move(kept);
    ++m_stylesGeneration;
}

int FlexGridModel::rowHeight(int row) const
{
    if (row < 0 || row >= rows())
        return 0;
    const int height = m_rows[std::size_t(row)].height;
    return height < 0 ? m_defaultRowHeight : height;
}

void FlexGridModel::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= rows())
        return;
    m_rows[std::size_t(row)].height = twips < 0 ? -1 : twips;
    m_rowOffsetsDirty = true;
}

int FlexGridModel::colWidth(int col) const
{
    if (col < 0 || col >= m_cols)
        return 0;
    const int width = m_colInfo[std::size_t(col)].width;
    return width < 0 ? m_defaultColWidth : width;
}

void FlexGridModel::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols)
        return;
    m_colInfo[std::size_t(col)].width = twips < 0 ? -1 : twips;
    m_colOffsetsDirty = true;
}

void FlexGridModel::setDefaultRowHeight(int twips)
{
    if (twips == m_defaultRowHeight)
        return;
    m_defaultRowHeight = twips;
    m_rowOffsetsDirty = true;
}

void FlexGridModel::setDefaultColWidth(int twips)
{
    if (twips == m_defaultColWidth)
        return;
    m_defaultColWidth = twips;
    m_colOffsetsDirty = true;
}

void FlexGridModel::rebuildRowOffsets() const
{
    m_rowOffsets.resize(m_rows.size() + 1);
    qint64 sum = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        m_rowOffsets[r] = sum;
        const int height = m_rows[r].height;
        sum += height < 0 ? m_defaultRowHeight : height;
    }
    m_rowOffsets[m_rows.size()] = sum;
    m_rowOffsetsDirty = false;
}

void FlexGridModel::rebuildColOffsets() const
{
    m_colOffsets.resize(std::size_t(m_cols) + 1);
    qint64 sum = 0;
    for (int c = 0; c < m_cols; ++c) {
        m_colOffsets[std::size_t(c)] = sum;
        sum += colWidth(c);
    }
    m_colOffsets[std::size_t(m_cols)] = sum;
    m_colOffsetsDirty = false;
}

qint64 FlexGridModel::rowOffset(int row) const
{
    if (m_rowOffsetsDirty)
        rebuildRowOffsets();
    row = std::clamp(row, 0, rows());
    return m_rowOffsets[std::size_t(row)];
}

qint64 FlexGridModel::colOffset(int col) const
{
    if (m_colOffsetsDirty)
        rebuildColOffsets();
    col = std::clamp(col, 0, m_cols);
    return m_colOffsets[std::size_t(col)];
}

bool FlexGridModel::mergeRow(int row) const
{
    return row >= 0 && row < rows() && m_rows[std::size_t(row)].merge;
}

void FlexGridModel::setMergeRow(int row, bool on)
{
    if (row >= 0 && row < rows())
        m_rows[std::size_t(row)].merge = on;
}

bool FlexGridModel::mergeCol(int col) const
{
    return col >= 0 && col < m_cols && m_colInfo[std::size_t(col)].merge;
}

void FlexGridModel::setMergeCol(int col, bool on)
{
    if (col >= 0 && col < m_cols)
        m_colInfo[std::size_t(col)].merge = on;
}

qint64 FlexGridModel::rowData(int row) const
{
    return row >= 0 && row < rows() ? m_rows[std::size_t(row)].data : 0;
}

void FlexGridModel::setRowData(int row, qint64 value)
{
    if (row >= 0 && row < rows())
        m_rows[std::size_t(row)].data = value;
}

qint64 FlexGridModel::colData(int col) const
{
    return col >= 0 && col < m_cols ? m_colInfo[std::size_t(col)].data : 0;
}

void FlexGridModel::setColData(int col, qint64 value)
{
    if (col >= 0 && col < m_cols)
        m_colInfo[std::size_t(col)].data = value;
}

int FlexGridModel::colAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_colInfo[std::size_t(col)].alignment : 9;
}

void FlexGridModel::setColAlignment(int col, int alignment)
{
    if (col >= 0 && col < m_cols)
        m_colInfo[std::size_t(col)].alignment = alignment;
}

int FlexGridModel::fixedAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_colInfo[std::size_t(col)].fixedAlignment : -1;
}

void FlexGridModel::setFixedAlignment(int col, int alignment)
{
    if (col >= 0 && col < m_cols)
        m_colInfo[std::size_t(col)].fixedAlignment = alignment;
}

} // namespace ui

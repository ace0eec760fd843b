#include "platform/ui/FlexGridModel.h"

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
    Row row;
    row.text.resize(std::size_t(m_cols));
    return row;
}

// Short texts repeat down a long list (units, blanks, flags, small numbers): the cells share one
// copy of each instead of holding thousands of equal ones.
QString FlexGridModel::shared(const QString &text)
{
    constexpr qsizetype kShortText = 3;
    constexpr qsizetype kMostShortTexts = 4096;
    if (text.isEmpty() || text.size() > kShortText)
        return text;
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
        m_rows.reserve(std::size_t(rows));
        while (this->rows() < rows)
            m_rows.push_back(makeRow());
    }
    m_rowOffsetsDirty = true;
}

void FlexGridModel::setCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_cols)
        return;
    m_cols = cols;
    m_colInfo.resize(std::size_t(cols));
    for (Row &row : m_rows) {
        row.text.resize(std::size_t(cols));
        if (!row.style.empty())
            row.style.resize(std::size_t(cols), 0);
        if (!row.number.empty())
            row.number.resize(std::size_t(cols), qint8(-1));
    }
    m_colOffsetsDirty = true;
}

const QString &FlexGridModel::text(int row, int col) const
{
    if (!isCell(row, col))
        return flexGridModelNoText;
    return m_rows[std::size_t(row)].text[std::size_t(col)];
}

void FlexGridModel::setText(int row, int col, const QString &text)
{
    if (!isCell(row, col))
        return;
    Row &r = m_rows[std::size_t(row)];
    r.text[std::size_t(col)] = shared(text);
    if (!r.number.empty())
        r.number[std::size_t(col)] = -1;
}

void FlexGridModel::insertRow(int index, const QString &tabbedText)
{
    Row row = makeRow();
    if (!tabbedText.isEmpty()) {
        std::size_t c = 0;
        for (const QStringView part : QStringView(tabbedText).tokenize(u'\t')) {
            if (c >= row.text.size())
                break;
            row.text[c++] = shared(part.toString());
        }
    }
    if (index < 0 || index >= rows())
        m_rows.push_back(std::move(row));
    else
        m_rows.insert(m_rows.begin() + index, std::move(row));
    m_rowOffsetsDirty = true;
}

void FlexGridModel::insertRow(int index, const std::vector<QString> &cells)
{
    Row row = makeRow();
    for (std::size_t c = 0; c < row.text.size() && c < cells.size(); ++c)
        row.text[c] = shared(cells[c]);
    if (index < 0 || index >= rows())
        m_rows.push_back(std::move(row));
    else
        m_rows.insert(m_rows.begin() + index, std::move(row));
    m_rowOffsetsDirty = true;
}

void FlexGridModel::removeRow(int index)
{
    if (index < 0 || index >= rows())
        return;
    m_rows.erase(m_rows.begin() + index);
    m_rowOffsetsDirty = true;
}

void FlexGridModel::clearCells()
{
    for (Row &row : m_rows) {
        for (QString &text : row.text)
            text.clear();
        row.style.clear();
        row.number.clear();
    }
    m_styles.resize(1);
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
    m_styles.push_back(style);
    return quint32(m_styles.size() - 1);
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

/*
 * Draws and drives a scrollable table of cells. Texts, sizes and styles live in m_model; the
 * widget holds the current cell, the selection, the scroll position and the look. Setters change
 * one of these and then ask for a repaint, and for new scroll ranges where sizes or counts
 * changed, both gathered into one later run. paintEvent turns visible rows and columns into pixel
 * bands and hands single or merged cells to paintCell; rowAt and colAt search the same bands for
 * the mouse. Keys and clicks end in setCurrent, whose signals may run code that destroys the grid.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/secrets/SecretStore.h"
#include "platform/ui/CellTextLayouts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QFontMetrics>

#include <algorithm>

namespace ui {

namespace {

// Digits with their sign, separators and grouping blanks, and nothing else: a figure as the
// program writes one in any regional settings.
bool flexGridIsFigure(QStringView text)
{
    // At least one digit is required, so "-" or a lone "," is no figure. "-1 234,50" passes, while
    // "12%" fails at the percent sign.
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!(c == u'-' || c == u'+' || c == u'.' || c == u',' || c == u'\'' || c.isSpace() || c == QChar(0x00A0)
                   || c == QChar(0x202F)))
            return false;
    }
    return digit;
}

// Red sits in the lowest byte and blue in the third: 0x0000FF is pure red and 0xFF0000 pure blue,
// the reverse of Qt's own QRgb order. Bits above the third byte are dropped.
QColor flexGridColour(int packed)
{
    return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

int flexGridPx(qint64 twips)
{
    return twips::toPixelsY(double(twips));
}

int flexGridPxX(qint64 twips)
{
    return twips::toPixelsX(double(twips));
}

// numeric matters only in the default case: general alignment, like a value not listed, puts
// figures on the right and other text on the left, both centred from top to bottom.
Qt::Alignment flexGridQtAlignment(int alignment, bool numeric)
{
    switch (alignment) {
    case FlexGrid::flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case FlexGrid::flexAlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexGrid::flexAlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case FlexGrid::flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case FlexGrid::flexAlignCenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case FlexGrid::flexAlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexGrid::flexAlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case FlexGrid::flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexGrid::flexAlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

// flexDefault and flexCustom have no case here and would give the arrow; applyCursor deals with
// both before it calls this.
Qt::CursorShape flexGridCursorShape(int pointer)
{
    switch (pointer) {
    case FlexGrid::flexCross: return Qt::CrossCursor;
    case FlexGrid::flexIBeam: return Qt::IBeamCursor;
    case FlexGrid::flexSizeAll: return Qt::SizeAllCursor;
    case FlexGrid::flexSizeNESW: return Qt::SizeBDiagCursor;
    case FlexGrid::flexSizeNS: return Qt::SizeVerCursor;
    case FlexGrid::flexSizeNWSE: return Qt::SizeFDiagCursor;
    case FlexGrid::flexSizeEW: return Qt::SizeHorCursor;
    case FlexGrid::flexUpArrow: return Qt::UpArrowCursor;
    case FlexGrid::flexHourglass: return Qt::WaitCursor;
    case FlexGrid::flexNoDrop: return Qt::ForbiddenCursor;
    case FlexGrid::flexArrowHourGlass: return Qt::BusyCursor;
    case FlexGrid::flexArrowQuestion: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

// A pop-up menu opening over the grid does not take the grid's focus away for good: the grid's
// focus events ignore it.
bool flexGridIsControlFocusChange(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason;
}

// The grid lines: one pixel wide, upright or level, each from its first pixel to its last. Drawn
// in pixels, one per point, untransformed but for a shift, each is filled as the rectangle of the
// pixels a stroke would paint: the same pixels, without the stroker's cost. A printer or a PDF
// strokes them as before.
void flexGridDrawLines(QPainter &painter, const std::vector<QLine> &lines, const QColor &colour)
{
    painter.setPen(colour);
    // With a device pixel ratio of 1.5, or under a scaling, a line one unit wide no longer covers
    // one whole row of pixels, so the stroker is left to place it.
    const bool plain = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
                       && painter.device() && painter.device()->devicePixelRatio() == 1
                       && painter.transform().type() <= QTransform::TxTranslate
                       && !painter.testRenderHint(QPainter::Antialiasing);
    if (!plain) {
        painter.drawLines(lines.data(), int(lines.size()));
        return;
    }
    // A QRect made from two points includes both of them, so a line from (9, 0) to (9, 19) fills 1
    // by 20 pixels. The min and max put the corners in order for a line given backwards.
    for (const QLine &l : lines)
        painter.fillRect(QRect(QPoint(std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2())),
                               QPoint(std::max(l.x1(), l.x2()), std::max(l.y1(), l.y2()))),
                         colour);
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_textLayouts(std::make_unique<CellTextLayouts>())
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held; the pointer shown over a column
    // border and the MouseMove signal of a hovering mouse depend on it.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Every paint covers the whole viewport (the cells, and the background colour around them):
    // what lies under it is never painted first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The scroll bars count rows and columns, not pixels, so a single step is one row or one
    // column.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_model.setCols(2);
    m_model.setRows(2);
    updateFrame();
    updateDefaultRowHeight();
    // Fonts added or taken away may draw a text in another face: what was laid out goes.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        forgetFonts();
        scheduleRepaint();
    });
}

// Defined here, where CellTextLayouts is a complete type, as unique_ptr needs in order to delete
// it.
FlexGrid::~FlexGrid() = default;

// ---------------------------------------------------------------------------------------------
// Structure

void FlexGrid::setRows(int rows)
{
    rows = std::max(rows, 0);
    // Fixed rows cannot outnumber the rows, and clampPositions below takes m_fixedRows as the
    // least top row. The cut is not undone when the table grows again: with 2 fixed rows,
    // setRows(0) followed by setRows(10) leaves none fixed.
    if (rows < m_fixedRows)
        m_fixedRows = rows;
    m_model.setRows(rows);
    clampPositions();
    scheduleScrollBars();
    scheduleRepaint();
}

void FlexGrid::setCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols < m_fixedCols)
        m_fixedCols = cols;
    m_model.setCols(cols);
    clampPositions();
    scheduleScrollBars();
    scheduleRepaint();
}

void FlexGrid::setFixedRows(int rows)
{
    rows = std::clamp(rows, 0, Rows());
    if (rows == m_fixedRows)
        return;
    m_fixedRows = rows;
    // A current row that has just become fixed gives way to the first data row, and the
    // selection's row corner goes with it. When every row is fixed there is no data row to go to,
    // and it stays. The members are written directly, so no cell signal is emitted.
    if (m_row < rows && rows < Rows())
        m_row = m_rowSel = rows;
    clampPositions();
    scheduleScrollBars();
    scheduleRepaint();
}

void FlexGrid::setFixedCols(int cols)
{
    cols = std::clamp(cols, 0, Cols());
    if (cols == m_fixedCols)
        return;
    m_fixedCols = cols;
    if (m_col < cols && cols < Cols())
        m_col = m_colSel = cols;
    clampPositions();
    scheduleScrollBars();
    scheduleRepaint();
}

// The current cell and the top row keep their numbers, so a row inserted above them slides other
// content under them.
void FlexGrid::AddItem(const QString &item, int index)
{
    m_model.insertRow(index, item);
    scheduleScrollBars();
    scheduleRepaint();
}

void FlexGrid::AddItem(const std::vector<QString> &cells, int index)
{
    m_model.insertRow(index, cells);
    scheduleScrollBars();
    scheduleRepaint();
}

// An index outside the table is ignored. The count of fixed rows falls only when fewer rows than
// that remain: taking away a heading while data rows are left makes the first data row the new
// heading.
void FlexGrid::RemoveItem(int index)
{
    if (index < 0 || index >= Rows())
        return;
    m_model.removeRow(index);
    if (m_fixedRows > Rows())
        m_fixedRows = Rows();
    clampPositions();
    scheduleScrollBars();
    scheduleRepaint();
}

void FlexGrid::Clear()
{
    m_model.clearCells();
    // Fonts are cached by style number and rebuilt when the number of styles differs. That count
    // alone need not reveal what clearing did to the styles, so the cache is emptied outright.
    forgetFonts();
    scheduleRepaint();
}

// Sorts the data rows by one column, leaving the fixed rows in place. The rows are copied out,
// sorted and written back, and what travels is the text of each cell and the RowData; nothing else
// is carried along. An order of 2 sorts downwards, any other value upwards. With fewer than two
// data rows there is nothing to do.
void FlexGrid::Sort(int col, int order, const std::function<std::optional<double>(const QString &)> &numero)
{
    if (col < 0 || col >= Cols() || Rows() - FixedRows() < 2)
        return;
    // Reads a cell as a number through the caller's function, or in the default locale when none
    // was given. No value means that the cell is compared as text.
    const auto le = [&numero](const QString &t) -> std::optional<double> {
        if (numero)
            return numero(t);
        bool ok = false;
        const double v = QLocale().toDouble(t.trimmed(), &ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    };
    struct Linha
    {
        std::vector<QString> textos;
        qint64 dados = 0;
        std::optional<double> numero;
    };
    std::vector<Linha> linhas;
    for (int r = FixedRows(); r < Rows(); ++r) {
        Linha l;
        for (int c = 0; c < Cols(); ++c)
            l.textos.push_back(TextMatrix(r, c));
        l.dados = RowData(r);
        // Read once per row and kept, since the comparison below runs many times over the same
        // rows.
        l.numero = le(l.textos[std::size_t(col)]);
        linhas.push_back(std::move(l));
    }
    const auto menor = [col](const Linha &a, const Linha &b) {
        if (a.numero && b.numero)
            return *a.numero < *b.numero;
        // Reached when at most one of the two has a number, so the optionals differ exactly when
        // one has and the other has not. Numbers go before texts: "10", "abc", "2" sort upwards to
        // "2", "10", "abc", and downwards to "abc", "10", "2".
        if (a.numero != b.numero)
            return a.numero.has_value();
        return a.textos[std::size_t(col)].compare(b.textos[std::size_t(col)], Qt::CaseInsensitive) < 0;
    };
    // Sorting downwards swaps the arguments instead of negating the result. Negated, two equal
    // rows would each come before the other, which std::stable_sort does not allow; swapped, equal
    // rows keep their order in both directions.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha &a, const Linha &b) {
        return order == 2 ? menor(b, a) : menor(a, b);
    });
    for (int r = FixedRows(); r < Rows(); ++r) {
        const Linha &l = linhas[std::size_t(r - FixedRows())];
        for (int c = 0; c < Cols(); ++c)
            setTextMatrix(r, c, l.textos[std::size_t(c)]);
        setRowData(r, l.dados);
    }
}

// Brings the current cell, the selection corner and the scroll position back into range after the
// shape of the table changed, without emitting a signal. A table with no rows or columns leaves
// the indexes at 0, which is then no cell, so code that uses them asks isCell first or checks the
// counts.
void FlexGrid::clampPositions()
{
    const int lastRow = Rows() - 1;
    const int lastCol = Cols() - 1;
    m_row = std::clamp(m_row, 0, std::max(lastRow, 0));
    m_rowSel = std::clamp(m_rowSel, 0, std::max(lastRow, 0));
    m_col = std::clamp(m_col, 0, std::max(lastCol, 0));
    m_colSel = std::clamp(m_colSel, 0, std::max(lastCol, 0));
    // When every row is fixed the top row equals Rows(), one past the last: with 1 row, itself
    // fixed, it is 1. Loops that start at the top row then run zero times.
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, lastRow));
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, lastCol));
}

// ---------------------------------------------------------------------------------------------
// Cells

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    // A write outside the table is dropped and asks for no repaint.
    if (!m_model.isCell(row, col))
        return;
    m_model.setText(row, col, text);
    scheduleRepaint();
}

void FlexGrid::setColumnTexts(int col, int firstRow, std::span<const QStringView> texts)
{
    m_model.setColumnTexts(col, firstRow, texts);
    scheduleRepaint();
}

void FlexGrid::setColumnSource(int col, int firstRow, FlexGridModel::ColumnSource source)
{
    m_model.setColumnSource(col, firstRow, std::move(source));
    scheduleRepaint();
}

void FlexGrid::setText(const QString &text)
{
    // With flexFillRepeat the text goes to the whole rectangle between the current cell and the
    // selection corner, whichever of the two comes first: row 5 with the corner in row 2 fills
    // rows 2 to 5. The selection mode plays no part here, so selecting by row does not widen the
    // fill to whole rows.
    if (m_fillStyle == flexFillRepeat) {
        const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
        const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
        for (int r = r1; r <= r2; ++r) {
            for (int c = c1; c <= c2; ++c)
                m_model.setText(r, c, text);
        }
        scheduleRepaint();
        return;
    }
    setTextMatrix(m_row, m_col, text);
}

// ---------------------------------------------------------------------------------------------
// Current cell and selection

void FlexGrid::setRow(int row)
{
    // An index outside the table is ignored, where setCurrent by itself would clamp it to the
    // nearest row. Passing the new cell as both corners collapses the selection onto it.
    if (row < 0 || row >= Rows())
        return;
    setCurrent(row, m_col, row, m_col, false);
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        return;
    setCurrent(m_row, col, m_row, col, false);
}

// Moves the far corner alone. The current cell stays where it is, so SelChange is emitted but
// LeaveCell, RowColChange and EnterCell are not.
void FlexGrid::setRowSel(int row)
{
    if (row < 0 || row >= Rows())
        return;
    setCurrent(m_row, m_col, row, m_colSel, false);
}

void FlexGrid::setColSel(int col)
{
    if (col < 0 || col >= Cols())
        return;
    setCurrent(m_row, m_col, m_rowSel, col, false);
}

// Sets both corners in one step, so that a handler sees the finished selection instead of one
// change per coordinate. If either corner is no cell, nothing changes.
void FlexGrid::select(int row, int col, int rowSel, int colSel)
{
    if (!m_model.isCell(row, col) || !m_model.isCell(rowSel, colSel))
        return;
    setCurrent(row, col, rowSel, colSel, false);
}

// The setters, the keys and the mouse change the selection through here. LeaveCell is emitted
// while the members still name the old cell; then they change, and RowColChange, EnterCell and
// SelChange follow in that order. The first three signals are left out when only the far corner
// moved.
void FlexGrid::setCurrent(int row, int col, int rowSel, int colSel, bool fromUser)
{
    if (Rows() == 0 || Cols() == 0)
        return;
    const int lastRow = Rows() - 1, lastCol = Cols() - 1;
    row = std::clamp(row, 0, lastRow);
    rowSel = std::clamp(rowSel, 0, lastRow);
    col = std::clamp(col, 0, lastCol);
    colSel = std::clamp(colSel, 0, lastCol);

    const bool cellChanged = row != m_row || col != m_col;
    const bool selectionChanged = cellChanged || rowSel != m_rowSel || colSel != m_colSel;
    // Nothing is emitted when both corners stay where they were, so a handler that sets the same
    // cell again ends here instead of starting another round of signals.
    if (!selectionChanged)
        return;

    // A signal may run code that closes the window and deletes this grid. The pointer then turns
    // null, and no member may be touched after that, which is why it is tested after each
    // emission.
    QPointer<FlexGrid> self(this);
    if (cellChanged)
        Q_EMIT LeaveCell();
    if (!self)
        return;
    // The target worked out above is written even if a LeaveCell handler moved the cell meanwhile:
    // the move in progress wins.
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    // A move made by code leaves the scroll position alone. Dragging also arrives with fromUser
    // false, because mouseMoveEvent does its own scrolling.
    if (fromUser) {
        // The user sees the corner that moved.
        if (rowSel != row || colSel != col)
            showCell(rowSel, colSel);
        else
            showCell(row, col);
    }
    scheduleRepaint();
    if (!self)
        return;
    if (cellChanged) {
        Q_EMIT RowColChange();
        if (!self)
            return;
        Q_EMIT EnterCell();
        if (!self)
            return;
    }
    // Raised for the SelChange signal, so that its handlers can tell a selection made by the user
    // from one made by code. m_dragging is added because a drag comes in with fromUser false.
    m_selChangeByUser = fromUser || m_dragging;
    Q_EMIT SelChange();
    if (self)
        m_selChangeByUser = false;
}

// Fixed cells are not part of a selection. Selecting by row ignores the columns: with the current
// cell at (2, 1) and the corner at (4, 1), all data cells of rows 2 to 4 are selected. Both
// corners count, in either order.
bool FlexGrid::isSelected(int row, int col) const
{
    if (row < m_fixedRows || col < m_fixedCols)
        return false;
    const bool inRows = row >= std::min(m_row, m_rowSel) && row <= std::max(m_row, m_rowSel);
    const bool inCols = col >= std::min(m_col, m_colSel) && col <= std::max(m_col, m_colSel);
    switch (m_selectionMode) {
    case flexSelectionByRow: return inRows;
    case flexSelectionByColumn: return inCols;
    default: return inRows && inCols;
    }
}

// ---------------------------------------------------------------------------------------------
// Scrolling and geometry

void FlexGrid::setTopRow(int row)
{
    // Fixed rows do not scroll, so the first data row is the lowest value. The last row may come
    // to the top, farther than the scroll bar would go by itself; syncScrollBarValues then raises
    // the bar's maximum to follow.
    row = std::clamp(row, m_fixedRows, std::max(m_fixedRows, Rows() - 1));
    if (row == m_topRow)
        return;
    m_topRow = row;
    syncScrollBarValues();
    scheduleRepaint();
    Q_EMIT Scroll();
}

void FlexGrid::setLeftCol(int col)
{
    col = std::clamp(col, m_fixedCols, std::max(m_fixedCols, Cols() - 1));
    if (col == m_leftCol)
        return;
    m_leftCol = col;
    syncScrollBarValues();
    scheduleRepaint();
    Q_EMIT Scroll();
}

QPoint FlexGrid::viewportOrigin() const
{
    // Where the cells start: inside the border. Known as soon as the border changes, before
    // Qt lays the viewport out again.
    return contentsRect().topLeft();
}

// Positions given to callers (RowPos, ColPos, the mouse signals) count from the grid's outer
// corner, border included, while painting counts from the viewport. This offset leads from one to
// the other.
int FlexGrid::viewportLeftTwips() const
{
    return twips::fromPixelsX(viewportOrigin().x());
}

int FlexGrid::viewportTopTwips() const
{
    return twips::fromPixelsY(viewportOrigin().y());
}

// Where a row starts, in twips from the top of the viewport. With one fixed row, all rows 300 high
// and row 5 on top, row 6 starts at 300 + 300 = 600 and row 4 at 300 - 300 = 0, which puts it
// behind the fixed row.
qint64 FlexGrid::rowPosInViewport(int row) const
{
    if (row < m_fixedRows)
        return m_model.rowOffset(row);
    // From the top row: the rows on show are placed without fitting every row above them.
    const qint64 fixedBottom = m_model.rowOffset(m_fixedRows);
    return row >= m_topRow ? fixedBottom + m_model.rowsHeight(m_topRow, row)
                           : fixedBottom - m_model.rowsHeight(row, m_topRow);
}

// The same rule as for rows, but from column offsets counted from the first column. With a fixed
// column 500 wide, the others 1000, and column 3 leftmost, column 4 starts at 500 + 3500 - 2500 =
// 1500.
qint64 FlexGrid::colPosInViewport(int col) const
{
    if (col < m_fixedCols)
        return m_model.colOffset(col);
    return m_model.colOffset(m_fixedCols) + m_model.colOffset(col) - m_model.colOffset(m_leftCol);
}

// An index outside the table gives 0. A row scrolled out above has a position too, which may be
// negative.
int FlexGrid::RowPos(int row) const
{
    if (row < 0 || row >= Rows())
        return 0;
    return int(viewportTopTwips() + rowPosInViewport(row));
}

int FlexGrid::ColPos(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    return int(viewportLeftTwips() + colPosInViewport(col));
}

// Lists the rows that show at least one pixel, from the top down, with their start and height in
// pixels: first the fixed rows, then those from the top row on until one starts below the
// viewport. Painting and mouse handling both rely on this list, so they agree on where a row is.
std::vector<FlexGrid::Band> FlexGrid::visibleRows() const
{
    std::vector<Band> bands;
    const int height = viewport()->height();
    auto add = [&](int row, qint64 pos) {
        const int start = flexGridPx(pos);
        // The height is the difference between two converted positions, not a converted height.
        // Each row thus ends exactly where the next one starts, and rounding cannot add up to gaps
        // or overlaps down the page.
        const int size = flexGridPx(pos + m_model.rowHeight(row)) - start;
        if (size > 0 && start < height && start + size > 0)
            bands.push_back({row, start, size});
        // Tells the caller whether to walk on, not whether a band was added: a row of height zero
        // adds none, yet the rows after it still have to be looked at.
        return start < height;
    };
    for (int r = 0; r < m_fixedRows && r < Rows(); ++r)
        add(r, rowPosInViewport(r));
    qint64 pos = rowPosInViewport(m_topRow);
    for (int r = m_topRow; r < Rows(); ++r) {
        if (!add(r, pos))
            break;
        pos += m_model.rowHeight(r);
    }
    return bands;
}

std::vector<FlexGrid::Band> FlexGrid::visibleCols() const
{
    std::vector<Band> bands;
    const int width = viewport()->width();
    auto add = [&](int col) {
        const qint64 pos = colPosInViewport(col);
        const int start = flexGridPxX(pos);
        const int size = flexGridPxX(pos + m_model.colWidth(col)) - start;
        if (size > 0 && start < width && start + size > 0)
            bands.push_back({col, start, size});
        return start < width;
    };
    for (int c = 0; c < m_fixedCols && c < Cols(); ++c)
        add(c);
    for (int c = m_leftCol; c < Cols(); ++c) {
        if (!add(c))
            break;
    }
    return bands;
}

bool FlexGrid::RowIsVisible(int row) const
{
    if (row < 0 || row >= Rows())
        return false;
    if (row < m_fixedRows)
        return true;
    if (row < m_topRow)
        return false;
    // Walked down from the top row, no farther than the viewport's bottom.
    const int height = viewport()->height();
    qint64 pos = m_model.rowOffset(m_fixedRows);
    for (int r = m_topRow; r < row && flexGridPx(pos) < height; ++r)
        pos += m_model.rowHeight(r);
    // Only the upper edge is tested: a row cut off by the bottom of the viewport counts as
    // visible, and so does a row of height zero in the visible stretch.
    return flexGridPx(pos) < height;
}

bool FlexGrid::ColIsVisible(int col) const
{
    if (col < 0 || col >= Cols())
        return false;
    if (col < m_fixedCols)
        return true;
    if (col < m_leftCol)
        return false;
    return flexGridPxX(colPosInViewport(col)) < viewport()->width();
}

// Scrolls just far enough to show the whole cell, each direction by itself. A fixed row or column
// is on show already and causes no scrolling in its direction.
void FlexGrid::showCell(int row, int col)
{
    // A bar that is about to appear takes a strip of the viewport. Measured before that, the page
    // would seem larger than it is, and the cell could end up behind the bar.
    settleScrollBars();
    if (row >= m_fixedRows && row < Rows()) {
        if (row < m_topRow) {
            setTopRow(row);
        } else {
            // Scroll down the least that brings the row's bottom inside, or make the row the top
            // row: found from the row upwards, so that only the page above it is measured.
            const int height = viewport()->height();
            const qint64 fixedBottom = m_model.rowOffset(m_fixedRows);
            int top = row;
            qint64 bottom = fixedBottom + m_model.rowHeight(row);
            // With a viewport 100 pixels high, a fixed row and data rows of 20 each, and row 1 on
            // top, asking for row 6 adds rows 5, 4 and 3 until the sum is 100; row 2 would make it
            // 120, so row 3 becomes the top. A row already whole on screen carries the loop up to
            // the present top row, and nothing moves. A row taller than the space left becomes the
            // top row itself.
            if (flexGridPx(bottom) <= height) {
                while (top > m_topRow) {
                    const qint64 above = bottom + m_model.rowHeight(top - 1);
                    if (flexGridPx(above) > height)
                        break;
                    bottom = above;
                    --top;
                }
            }
            setTopRow(top);
        }
    }
    if (col >= m_fixedCols && col < Cols()) {
        if (col < m_leftCol) {
            setLeftCol(col);
        } else {
            const int width = viewport()->width();
            int left = m_leftCol;
            const qint64 fixedRight = m_model.colOffset(m_fixedCols);
            // Columns are tried from the present left one onwards until the cell's right edge
            // fits. A column wider than the space stops the loop at itself and is shown from its
            // left edge.
            while (left < col) {
                const qint64 right = fixedRight + m_model.colOffset(col + 1) - m_model.colOffset(left);
                if (flexGridPxX(right) <= width)
                    break;
                ++left;
            }
            setLeftCol(left);
        }
    }
}

// The lowest top row at which the last row still ends inside the viewport. With 60 pixels free and
// ten data rows of 20, numbered 0 to 9, the sum reaches 60 at row 7 and would pass it at row 6, so
// the answer is 7. When not even the last row fits, top is still Rows(), and the clamp makes it
// the last row.
int FlexGrid::firstFullPageTop() const
{
    const int available = viewport()->height() - flexGridPx(m_model.rowOffset(m_fixedRows));
    int top = Rows();
    qint64 sum = 0;
    for (int r = Rows() - 1; r >= m_fixedRows; --r) {
        sum += m_model.rowHeight(r);
        if (flexGridPx(sum) > available)
            break;
        top = r;
    }
    return std::clamp(top, m_fixedRows, std::max(m_fixedRows, Rows() - 1));
}

int FlexGrid::firstFullPageLeft() const
{
    const int available = viewport()->width() - flexGridPxX(m_model.colOffset(m_fixedCols));
    int left = Cols();
    qint64 sum = 0;
    for (int c = Cols() - 1; c >= m_fixedCols; --c) {
        sum += m_model.colWidth(c);
        if (flexGridPxX(sum) > available)
            break;
        left = c;
    }
    return std::clamp(left, m_fixedCols, std::max(m_fixedCols, Cols() - 1));
}

// However many changes come in one go, the first raises the flag and queues a call, and the rest
// return at once.
void FlexGrid::scheduleScrollBars()
{
    if (m_scrollBarsPending)
        return;
    m_scrollBarsPending = true;
    // The queued call looks at the flag again, because settleScrollBars, hasVerticalScrollBar or a
    // resize may have done the work in the meantime. With this as its context, the call is dropped
    // if the grid is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_scrollBarsPending)
                updateScrollBars();
        },
        Qt::QueuedConnection);
}

void FlexGrid::updateScrollBars()
{
    m_scrollBarsPending = false;
    if (m_syncingScrollBars)
        return;
    // While this is raised, scrollContentsBy ignores the changes made to the bars below. Otherwise
    // each new value would be taken for a scroll by the user and sent back through setTopRow and
    // setLeftCol.
    m_syncingScrollBars = true;
    // The bars stop where the last row (column) is at the bottom (right); code may scroll on
    // past that, and the bar then follows.
    const std::vector<Band> rows = visibleRows();
    const int rowPage = int(std::count_if(rows.begin(), rows.end(),
                                          [this](const Band &b) { return b.index >= m_fixedRows; }));
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, std::max(firstFullPageTop(), m_topRow) - m_fixedRows);
    // One row less than a page, so that the last row of one page is still on show as the first of
    // the next.
    vertical->setPageStep(std::max(1, rowPage - 1));
    vertical->setValue(m_topRow - m_fixedRows);

    QScrollBar *horizontal = horizontalScrollBar();
    // When every column fits there is nothing to scroll to: a grid scrolled sideways while its
    // columns were being sized comes back to its first column.
    const int primeiraColuna = firstFullPageLeft();
    if (primeiraColuna == m_fixedCols && m_leftCol > m_fixedCols) {
        // Written directly, without the Scroll signal that setLeftCol would emit; the range and
        // value set below already use the new column.
        m_leftCol = m_fixedCols;
        scheduleRepaint();
    }
    horizontal->setRange(0, std::max(primeiraColuna, m_leftCol) - m_fixedCols);
    horizontal->setPageStep(1);
    horizontal->setValue(m_leftCol - m_fixedCols);
    m_syncingScrollBars = false;
}

void FlexGrid::settleScrollBars()
{
    // A bar shown or hidden changes the viewport: the range is set now, and the scroll area's
    // own queued answer to it, which shows or hides the bar, is taken at once.
    if (!m_scrollBarsPending)
        return;
    updateScrollBars();
    // Delivers the queued calls addressed to this grid alone; its other events, and those of other
    // widgets, stay in the queue.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// Carries the scroll position over to the bars. The maximum is raised first because a scroll bar
// cuts a value to its range: with a maximum of 7 and no fixed rows, top row 12 would be shown as
// 7. The queued update then works out the full range again.
void FlexGrid::syncScrollBarValues()
{
    if (m_syncingScrollBars)
        return;
    m_syncingScrollBars = true;
    QScrollBar *vertical = verticalScrollBar();
    if (m_topRow - m_fixedRows > vertical->maximum())
        vertical->setMaximum(m_topRow - m_fixedRows);
    vertical->setValue(m_topRow - m_fixedRows);
    QScrollBar *horizontal = horizontalScrollBar();
    if (m_leftCol - m_fixedCols > horizontal->maximum())
        horizontal->setMaximum(m_leftCol - m_fixedCols);
    horizontal->setValue(m_leftCol - m_fixedCols);
    m_syncingScrollBars = false;
    scheduleScrollBars();
}

// Qt calls this when the value of a bar changes. The distances it passes are not used: a value
// counts rows or columns after the fixed ones, so 3 with one fixed row makes row 4 the top row.
// The setters do the repainting.
void FlexGrid::scrollContentsBy(int, int)
{
    if (m_syncingScrollBars)
        return;
    setTopRow(m_fixedRows + verticalScrollBar()->value());
    setLeftCol(m_fixedCols + horizontalScrollBar()->value());
}

// An update still waiting is carried out first, since the bar would otherwise reflect the table as
// it was before the last changes. isVisible is also false while the grid itself is hidden.
bool FlexGrid::hasVerticalScrollBar() const
{
    if (m_scrollBarsPending)
        const_cast<FlexGrid *>(this)->updateScrollBars();
    return verticalScrollBar()->isVisible();
}

// ---------------------------------------------------------------------------------------------
// Sizes and alignment

void FlexGrid::setRowHeight(int row, int twips)
{
    // -1 stands for all rows, the fixed ones included; setColWidth and setColAlignment read it in
    // the same way for columns.
    if (row == -1) {
        for (int r = 0; r < Rows(); ++r)
            m_model.setRowHeight(r, twips);
    } else {
        m_model.setRowHeight(row, twips);
    }
    scheduleScrollBars();
    scheduleRepaint();
}

void FlexGrid::fitRowHeights(int col, std::function<int(const QString &)> measure)
{
    m_model.fitRowHeights(col, 1, std::move(measure));
    scheduleScrollBars();
    scheduleRepaint();
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col == -1) {
        for (int c = 0; c < Cols(); ++c)
            m_model.setColWidth(c, twips);
    } else {
        m_model.setColWidth(col, twips);
    }
    scheduleScrollBars();
    scheduleRepaint();
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col == -1) {
        for (int c = 0; c < Cols(); ++c)
            m_model.setColAlignment(c, alignment);
    } else {
        m_model.setColAlignment(col, alignment);
    }
    scheduleRepaint();
}

// A negative value means that the heading was given no alignment of its own, and it then follows
// the column.
int FlexGrid::FixedAlignment(int col) const
{
    const int fixed = m_model.fixedAlignment(col);
    return fixed < 0 ? m_model.colAlignment(col) : fixed;
}

void FlexGrid::setFixedAlignment(int col, int alignment)
{
    m_model.setFixedAlignment(col, alignment);
    scheduleRepaint();
}

// The height of the grid's font plus 3 pixels: a font 16 pixels high gives rows of 19. It runs at
// construction and again when the font changes.
void FlexGrid::updateDefaultRowHeight()
{
    const QFontMetrics metrics(font());
    m_model.setDefaultRowHeight(twips::fromPixelsY(metrics.height() + 3));
}

// ---------------------------------------------------------------------------------------------
// Cell formatting

const FlexCellStyle &FlexGrid::currentStyle() const
{
    // Static, because a reference to it is returned. The getters below read a negative number, a
    // font size of 0 or an empty font name as not set, and fall back on the value of the column or
    // the grid.
    static const FlexCellStyle plain;
    const FlexCellStyle *style = m_model.style(m_row, m_col);
    return style ? *style : plain;
}

// The setters of the CellXxx family go through here. The change is applied to the current cell, or
// with flexFillRepeat to the rectangle up to the selection corner, as setText does with texts. In
// an empty table there is no current cell, and nothing happens.
template <typename Change>
void FlexGrid::changeCellStyle(Change change)
{
    if (!m_model.isCell(m_row, m_col))
        return;
    if (m_fillStyle == flexFillRepeat)
        m_model.changeStyles(m_row, m_col, m_rowSel, m_colSel, change);
    else
        m_model.changeStyles(m_row, m_col, m_row, m_col, change);
    scheduleRepaint();
}

// Gives the cell's own colour, or else the grid's colour for fixed or data cells. The selection
// colour, in which the cell may be painted at the moment, is not reported.
int FlexGrid::CellBackColor() const
{
    const int colour = currentStyle().backColor;
    if (colour >= 0)
        return colour;
    return (m_row < m_fixedRows || m_col < m_fixedCols) ? m_backColorFixed : m_backColor;
}

void FlexGrid::setCellBackColor(int colour)
{
    changeCellStyle([colour](FlexCellStyle &s) { s.backColor = colour; });
}

int FlexGrid::CellForeColor() const
{
    const int colour = currentStyle().foreColor;
    if (colour >= 0)
        return colour;
    return (m_row < m_fixedRows || m_col < m_fixedCols) ? m_foreColorFixed : m_foreColor;
}

void FlexGrid::setCellForeColor(int colour)
{
    changeCellStyle([colour](FlexCellStyle &s) { s.foreColor = colour; });
}

// Works on the cells named rather than on the current one, so a caller can colour them without
// moving the selection and setting off its signals.
void FlexGrid::setRangeForeColor(int row1, int col1, int row2, int col2, int colour)
{
    if (!m_model.isCell(row1, col1) || !m_model.isCell(row2, col2))
        return;
    m_model.changeStyles(row1, col1, row2, col2, [colour](FlexCellStyle &s) { s.foreColor = colour; });
    scheduleRepaint();
}

bool FlexGrid::CellFontBold() const
{
    // Three states: below zero is not set, 0 is off, 1 is on. A cell can therefore be plain in a
    // grid whose font is bold. Italic, underline and strikethrough work the same way.
    const qint8 bold = currentStyle().bold;
    return bold < 0 ? font().bold() : bold != 0;
}

void FlexGrid::setCellFontBold(bool on)
{
    changeCellStyle([on](FlexCellStyle &s) { s.bold = on ? 1 : 0; });
}

bool FlexGrid::CellFontItalic() const
{
    const qint8 italic = currentStyle().italic;
    return italic < 0 ? font().italic() : italic != 0;
}

void FlexGrid::setCellFontItalic(bool on)
{
    changeCellStyle([on](FlexCellStyle &s) { s.italic = on ? 1 : 0; });
}

bool FlexGrid::CellFontUnderline() const
{
    const qint8 underline = currentStyle().underline;
    return underline < 0 ? font().underline() : underline != 0;
}

void FlexGrid::setCellFontUnderline(bool on)
{
    changeCellStyle([on](FlexCellStyle &s) { s.underline = on ? 1 : 0; });
}

bool FlexGrid::CellFontStrikethrough() const
{
    const qint8 strike = currentStyle().strikethrough;
    return strike < 0 ? font().strikeOut() : strike != 0;
}

void FlexGrid::setCellFontStrikethrough(bool on)
{
    changeCellStyle([on](FlexCellStyle &s) { s.strikethrough = on ? 1 : 0; });
}

float FlexGrid::CellFontSize() const
{
    const float size = currentStyle().fontSize;
    return size > 0 ? size : float(font().pointSizeF());
}

void FlexGrid::setCellFontSize(float points)
{
    // A size of zero or less takes the cell back to the grid's own size.
    changeCellStyle([points](FlexCellStyle &s) { s.fontSize = points > 0 ? points : 0; });
}

QString FlexGrid::CellFontName() const
{
    const QString &name = currentStyle().fontName;
    return name.isEmpty() ? font().family() : name;
}

void FlexGrid::setCellFontName(const QString &name)
{
    changeCellStyle([name](FlexCellStyle &s) { s.fontName = name; });
}

int FlexGrid::CellAlignment() const
{
    const int alignment = currentStyle().alignment;
    return alignment < 0 ? m_model.colAlignment(m_col) : alignment;
}

void FlexGrid::setCellAlignment(int alignment)
{
    changeCellStyle([alignment](FlexCellStyle &s) { s.alignment = alignment; });
}

QPixmap FlexGrid::CellPicture() const
{
    return m_model.picture(currentStyle().picture);
}

void FlexGrid::setCellPicture(const QPixmap &picture)
{
    // A style holds the number of a picture, not the picture itself. A null pixmap becomes -1,
    // which takes the picture away from the cell.
    const int number = picture.isNull() ? -1 : m_model.pictureNumber(picture);
    changeCellStyle([number](FlexCellStyle &s) { s.picture = number; });
}

const QPixmap &FlexGrid::cellPicture(int row, int col) const
{
    const FlexCellStyle *style = m_model.style(row, col);
    return m_model.picture(style ? style->picture : -1);
}

// Gives the font for a style number. When the count of styles has changed, the fonts of all styles
// are built anew, each starting from the grid's font and overriding only what the style sets.
// Since only the count is compared, a style must not change under its number without a call to
// forgetFonts. The reference lasts until the cache is next emptied.
const QFont &FlexGrid::fontForStyle(int styleIndex) const
{
    if (m_fontCacheStyles != m_model.styleCount()) {
        forgetFonts();
        const QFont base = font();
        for (int i = 0; i < m_model.styleCount(); ++i) {
            const FlexCellStyle &style = m_model.styleAt(i);
            QFont f = base;
            if (!style.fontName.isEmpty())
                f.setFamily(style.fontName);
            if (style.fontSize > 0)
                f.setPointSizeF(style.fontSize);
            if (style.bold >= 0)
                f.setBold(style.bold != 0);
            if (style.italic >= 0)
                f.setItalic(style.italic != 0);
            if (style.underline >= 0)
                f.setUnderline(style.underline != 0);
            if (style.strikethrough >= 0)
                f.setStrikeOut(style.strikethrough != 0);
            m_fontCache.push_back(f);
        }
        m_fontCacheStyles = m_model.styleCount();
    }
    return m_fontCache[std::size_t(styleIndex)];
}

// Widths and laid-out texts were made with the cached fonts, so all of them go together. A count
// of 0 makes the next call of fontForStyle build the fonts again.
void FlexGrid::forgetFonts() const
{
    m_fontCache.clear();
    m_fontCacheStyles = 0;
    m_figureWidths.clear();
    m_textLayouts->clear();
}

int FlexGrid::figureWidth(int styleIndex, const QString &text) const
{
    // This has to come first: it may rebuild the fonts, which empties m_figureWidths, and the
    // resize below then makes one table per style. The styles need separate tables because the
    // same digits are wider in bold or in a larger size.
    const QFont &font = fontForStyle(styleIndex);
    if (m_figureWidths.size() != m_fontCache.size())
        m_figureWidths.resize(m_fontCache.size());
    QHash<QString, int> &widths = m_figureWidths[std::size_t(styleIndex)];
    if (const auto it = widths.constFind(text); it != widths.cend())
        return *it;
    // Kept to about a few screens of figures: a long scroll measures again rather than grow.
    if (widths.size() >= 8192)
        widths.clear();
    // Blanks at either end do not count towards the width, though the text is stored under its
    // full form so that the lookup above need not trim.
    const int width = QFontMetrics(font).horizontalAdvance(text.trimmed());
    widths.insert(text, width);
    return width;
}

// ---------------------------------------------------------------------------------------------
// Merging

void FlexGrid::setMergeCells(int setting)
{
    m_mergeCells = setting;
    scheduleRepaint();
}

void FlexGrid::setMergeRow(int row, bool on)
{
    m_model.setMergeRow(row, on);
    scheduleRepaint();
}

void FlexGrid::setMergeCol(int col, bool on)
{
    m_model.setMergeCol(col, on);
    scheduleRepaint();
}

// Tells whether two cells of one row are shown as one. The row must be marked for merging and the
// texts must be equal; two empty cells are equal too, so blanks merge like anything else.
bool FlexGrid::mergesAcross(int row, int col1, int col2) const
{
    if (m_mergeCells == flexMergeNever || !m_model.mergeRow(row))
        return false;
    if (m_model.text(row, col1) != m_model.text(row, col2))
        return false;
    // The larger of the two columns being fixed means that both are, so no block reaches from the
    // fixed cells into the data.
    if (m_mergeCells == flexMergeFixedOnly)
        return row < FixedRows() || std::max(col1, col2) < FixedCols();
    // The restricted modes also ask the row above to be marked and to hold equal texts in the same
    // two columns. "A", "A" below "X", "X" merges, while "A", "A" below "X", "Y" does not. Row 0
    // has no row above it and is judged on its own texts.
    if ((m_mergeCells == flexMergeRestrictRows || m_mergeCells == flexMergeRestrictBoth) && row > 0) {
        return m_model.mergeRow(row - 1) && m_model.text(row - 1, col1) == m_model.text(row - 1, col2);
    }
    return true;
}

// The same test turned on its side, with the column to the left in the part of the row above. In
// the restricted modes, two cells "Rent" under each other stay apart when the cells to their left
// read "North" and "South".
bool FlexGrid::mergesDown(int row1, int row2, int col) const
{
    if (m_mergeCells == flexMergeNever || !m_model.mergeCol(col))
        return false;
    if (m_model.text(row1, col) != m_model.text(row2, col))
        return false;
    if (m_mergeCells == flexMergeFixedOnly)
        return std::max(row1, row2) < FixedRows() || col < FixedCols();
    if ((m_mergeCells == flexMergeRestrictColumns || m_mergeCells == flexMergeRestrictBoth) && col > 0) {
        return m_model.mergeCol(col - 1) && m_model.text(row1, col - 1) == m_model.text(row2, col - 1);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Colours and look

void FlexGrid::setBackColor(int colour)
{
    m_backColor = colour;
    scheduleRepaint();
}

void FlexGrid::setForeColor(int colour)
{
    m_foreColor = colour;
    scheduleRepaint();
}

void FlexGrid::setBackColorFixed(int colour)
{
    m_backColorFixed = colour;
    scheduleRepaint();
}

void FlexGrid::setForeColorFixed(int colour)
{
    m_foreColorFixed = colour;
    scheduleRepaint();
}

void FlexGrid::setBackColorSel(int colour)
{
    m_backColorSel = colour;
    scheduleRepaint();
}

void FlexGrid::setForeColorSel(int colour)
{
    m_foreColorSel = colour;
    scheduleRepaint();
}

void FlexGrid::setBackColorBkg(int colour)
{
    m_backColorBkg = colour;
    scheduleRepaint();
}

void FlexGrid::setGridColor(int colour)
{
    m_gridColor = colour;
    scheduleRepaint();
}

void FlexGrid::setGridColorFixed(int colour)
{
    m_gridColorFixed = colour;
    scheduleRepaint();
}

void FlexGrid::setAppearance(int appearance)
{
    m_appearance = appearance;
    updateFrame();
}

void FlexGrid::setBorderStyle(int style)
{
    m_borderStyle = style;
    updateFrame();
}

// A border style of 0 means no border; otherwise the appearance chooses between a flat line of 1
// pixel and a sunken edge of 2. The border's width moves the cells' origin and changes how many of
// them fit, so the scroll ranges are worked out again.
void FlexGrid::updateFrame()
{
    if (m_borderStyle == 0) {
        setFrameStyle(QFrame::NoFrame);
    } else if (m_appearance == 0) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
    scheduleScrollBars();
    scheduleRepaint();
}

void FlexGrid::setGridLines(int setting)
{
    m_gridLines = setting;
    scheduleRepaint();
}

void FlexGrid::setGridLinesFixed(int setting)
{
    m_gridLinesFixed = setting;
    scheduleRepaint();
}

void FlexGrid::setFocusRect(int setting)
{
    m_focusRect = setting;
    scheduleRepaint();
}

void FlexGrid::setHighLight(int setting)
{
    m_highLight = setting;
    scheduleRepaint();
}

void FlexGrid::setSelectionMode(int mode)
{
    m_selectionMode = mode;
    scheduleRepaint();
}

void FlexGrid::setScrollBars(int setting)
{
    m_scrollBars = setting;
    // The setting says which bars may appear: an allowed bar still shows only when there is
    // something to scroll to. Keys and code can scroll in a direction whose bar is switched off.
    const bool horizontal = setting == flexScrollBarHorizontal || setting == flexScrollBarBoth;
    const bool vertical = setting == flexScrollBarVertical || setting == flexScrollBarBoth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setWordWrap(bool on)
{
    m_wordWrap = on;
    scheduleRepaint();
}

void FlexGrid::setRedraw(bool on)
{
    // A switch, not a counter: a single true ends any number of calls with false.
    if (on == m_redraw)
        return;
    m_redraw = on;
    if (on) {
        // Requests made while redrawing was off were dropped, so one update of the whole viewport
        // is asked for here in any case. The flag goes up with it, so that later changes do not
        // ask again before the paint.
        m_repaintPending = true;
        viewport()->update();
        scheduleScrollBars();
    }
}

void FlexGrid::scheduleRepaint()
{
    // One update per round of the event loop, however many cells a loader writes.
    if (!m_redraw || m_repaintPending)
        return;
    // paintEvent lowers this. A hidden grid keeps it raised until it is shown, when Qt paints it
    // in any case.
    m_repaintPending = true;
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Mouse pointer

void FlexGrid::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    applyCursor();
}

void FlexGrid::setMouseIcon(const QCursor &icon)
{
    m_mouseIcon = icon;
    applyCursor();
}

// The cursor belongs to the viewport, which covers the cells. mouseMoveEvent also calls this, to
// bring the program's pointer back after showing the one for resizing a column.
void FlexGrid::applyCursor()
{
    if (m_mousePointer == flexDefault)
        viewport()->unsetCursor();
    else if (m_mousePointer == flexCustom)
        viewport()->setCursor(m_mouseIcon);
    else
        viewport()->setCursor(flexGridCursorShape(m_mousePointer));
}

// y counts from the grid's outer corner. The border, the empty space below the last row and
// anything outside the viewport give -1, so callers have to test the result.
int FlexGrid::rowAt(int y) const
{
    const int inViewport = y - viewportOrigin().y();
    for (const Band &band : visibleRows()) {
        if (inViewport >= band.start && inViewport < band.start + band.size)
            return band.index;
    }
    return -1;
}

int FlexGrid::colAt(int x) const
{
    const int inViewport = x - viewportOrigin().x();
    for (const Band &band : visibleCols()) {
        if (inViewport >= band.start && inViewport < band.start + band.size)
            return band.index;
    }
    return -1;
}

// The cell's own rectangle in the grid's coordinates, border included, without regard to merging;
// empty when there is no such cell. A cell that is scrolled away has one too, lying outside the
// viewport or behind the fixed cells. Right and bottom come from converted positions, as in the
// bands, so the rectangle matches what is painted.
QRect FlexGrid::cellRect(int row, int col) const
{
    if (!m_model.isCell(row, col))
        return {};
    const qint64 y = rowPosInViewport(row);
    const qint64 x = colPosInViewport(col);
    const int top = flexGridPx(y), left = flexGridPxX(x);
    return QRect(viewportOrigin().x() + left, viewportOrigin().y() + top,
                 flexGridPxX(x + m_model.colWidth(col)) - left,
                 flexGridPx(y + m_model.rowHeight(row)) - top);
}

// The mouse handlers call this before they emit anything, so that their receivers can ask which
// cell the event fell on. Both indexes become -1 on their own when the pointer is past the last
// row or column.
void FlexGrid::updateMouseCell(const QPoint &viewportPos)
{
    const QPoint outer = viewportPos + viewportOrigin();
    m_mouseRow = rowAt(outer.y());
    m_mouseCol = colAt(outer.x());
}

// ---------------------------------------------------------------------------------------------
// Painting

bool FlexGrid::isNumeric(const QString &text) const
{
    if (text.isEmpty())
        return false;
    // Readings are tried from the plainest to the loosest, and only whether one succeeds matters,
    // not the value. In an English locale "1 234,50" fails as it stands and also without its
    // blank, and is accepted once the comma is read as the decimal sign.
    bool ok = false;
    const QString t = text.trimmed();
    t.toDouble(&ok);
    if (!ok)
        QLocale().toDouble(t, &ok);
    if (!ok) {
        // Locales that group with a space (a no-break one) write numbers the locale itself does
        // not always read back: "1 234,50". And a figure the program formatted in the user's
        // regional settings need not be in the locale the grid runs in: it is read with a comma
        // or with a point for its decimals.
        QString semEspacos = t;
        semEspacos.removeIf([](QChar c) { return c.isSpace(); });
        if (semEspacos.size() != t.size())
            QLocale().toDouble(semEspacos, &ok);
        static const QLocale virgula(QLocale::Portuguese, QLocale::Portugal), ponto(QLocale::English, QLocale::UnitedStates);
        if (!ok && flexGridIsFigure(t))
            virgula.toDouble(semEspacos, &ok);
        if (!ok && flexGridIsFigure(t))
            ponto.toDouble(semEspacos, &ok);
    }
    return ok;
}

// Paints one cell or merged block in layers: background, picture, then text, each over the one
// before. Grid lines are only collected, for paintEvent to draw later. pens remembers which font
// and pen the painter holds from cell to cell, so code called from here that changes either must
// restore it.
void FlexGrid::paintCell(QPainter &painter, const QRect &rect, int row, int col, bool fixed, std::vector<QLine> &lines,
                         PaintPens &pens) const
{
    const int styleIndex = m_model.styleIndex(row, col);
    const FlexCellStyle &style = m_model.styleAt(styleIndex);
    const bool highlightOn = m_highLight == flexHighlightAlways
                             || (m_highLight == flexHighlightWithFocus && hasFocus());
    const bool current = row == m_row && col == m_col;
    // The current cell keeps its own colours inside a selection, which makes it stand out from the
    // other selected cells. With flexHighlightWithFocus the selection colours vanish while the
    // grid lacks the focus.
    const bool highlighted = !fixed && highlightOn && !current && isSelected(row, col);

    // The last one set wins: the grid's colour for the kind of cell, then the cell's own, then the
    // selection's, which covers even a cell coloured by itself.
    int back = fixed ? m_backColorFixed : m_backColor;
    int fore = fixed ? m_foreColorFixed : m_foreColor;
    if (style.backColor >= 0)
        back = style.backColor;
    if (style.foreColor >= 0)
        fore = style.foreColor;
    if (highlighted) {
        back = m_backColorSel;
        fore = m_foreColorSel;
    }
    painter.fillRect(rect, flexGridColour(back));

    if (fixed ? m_gridLinesFixed != flexGridNone : m_gridLines != flexGridNone) {
        // A cell contributes its right and bottom edge, both inside its rectangle; the lines on
        // its left and top belong to its neighbours. Two adjoining cells are therefore parted by
        // one line, not two.
        lines.emplace_back(rect.right(), rect.top(), rect.right(), rect.bottom());
        lines.emplace_back(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }

    int alignment = style.alignment;
    // FixedAlignment applies to the heading rows at the top. A fixed cell at the side, below the
    // headings, follows the column's alignment like a data cell.
    if (alignment < 0)
        alignment = fixed && row < m_fixedRows ? FixedAlignment(col) : m_model.colAlignment(col);
    const QRect caixa = rect.adjusted(MargemTextoCelula, 1, -MargemTextoCelula, -1);
    if (style.picture >= 0)
        paintPicture(painter, rect, caixa, m_model.picture(style.picture), alignment);

    const QString &text = m_model.text(row, col);
    if (text.isEmpty())
        return;
    // Whether the text is a number is asked only under general alignment, the one case where it
    // decides the side. The test is handed to the model, and the answers it keeps are dropped in
    // changeEvent when the locale changes.
    const bool numeric = alignment == flexAlignGeneral
                         && m_model.isNumber(row, col, [this](const QString &t) { return isNumeric(t); });
    int flags = int(flexGridQtAlignment(alignment, numeric));
    flags |= m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    // The tick takes the place of the text in data cells only; a heading with the same text is
    // written out. Without a mark text the feature is off.
    if (!fixed && !m_checkMarkText.isEmpty() && text == m_checkMarkText) {
        paintCheckMark(painter, caixa, flexGridColour(fore));
        return;
    }
    // The font is set again only when the style differs from that of the last text drawn, or when
    // the number of styles shows that the cached fonts are out of date.
    if (pens.fontStyle != styleIndex || m_fontCacheStyles != m_model.styleCount()) {
        m_textLayouts->setFont(painter, fontForStyle(styleIndex), styleIndex);
        pens.fontStyle = styleIndex;
    }
    // penSet marks the first text of a paint: until then pens.fore does not describe the painter's
    // pen, even if the number happens to match.
    if (!pens.penSet || pens.fore != fore) {
        painter.setPen(flexGridColour(fore));
        pens.penSet = true;
        pens.fore = fore;
    }
    // A figure too wide for its cell is never shown in part: "###", the whole value in the tip.
    if (numberOverflows(row, col, rect)) {
        // Wrapping is taken out, so that the marks stay on one line in a grid that wraps its
        // texts.
        m_textLayouts->draw(painter, caixa, (flags & ~Qt::TextWordWrap) | Qt::TextSingleLine, QStringLiteral("###"));
    } else if (fixed && text.contains(QLatin1Char('\n'))) {
        // A heading written with a line break (CR LF or LF) shows its lines one under the other.
        m_textLayouts->draw(painter, caixa, flags & ~Qt::TextSingleLine, QString(text).remove(QLatin1Char('\r')));
    } else {
        m_textLayouts->draw(painter, caixa, flags, text);
    }
}

void FlexGrid::setCheckMarkText(const QString &text)
{
    m_checkMarkText = text;
    scheduleRepaint();
}

void FlexGrid::paintCheckMark(QPainter &painter, const QRect &box, const QColor &colour) const
{
    // A tick of two strokes, centred, as tall as the cell's text would be.
    const int lado = std::max(4, std::min({box.width(), box.height(), QFontMetrics(font()).height()}) - 2);
    const QRectF quadro(box.center().x() - lado / 2.0, box.center().y() - lado / 2.0, lado, lado);
    QPen caneta(colour, std::max(1.5, lado / 6.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Without save and restore, antialiasing would stay on and flexGridDrawLines would lose its
    // quick way of drawing, and the pen would no longer be the one that PaintPens remembers.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(caneta);
    const QPointF pontos[] = {{quadro.left() + 0.1 * lado, quadro.top() + 0.55 * lado},
                              {quadro.left() + 0.4 * lado, quadro.top() + 0.85 * lado},
                              {quadro.left() + 0.9 * lado, quadro.top() + 0.15 * lado}};
    painter.drawPolyline(pontos, 3);
    painter.restore();
}

void FlexGrid::paintPicture(QPainter &painter, const QRect &cell, const QRect &box, const QPixmap &picture,
                            int alignment) const
{
    if (picture.isNull())
        return;
    // A picture made for a dense screen counts at its logical size: 32 pixels with a ratio of 2
    // take up 16 units.
    const QSize size = picture.deviceIndependentSize().toSize();
    // Placed as a word of text would be; a general cell puts it on the left, as it does text.
    const QRect where = QStyle::alignedRect(Qt::LeftToRight, flexGridQtAlignment(alignment, false), size, box);
    // Measured against the whole cell, not the box inside its margins, so a picture slightly
    // larger than the box may cover the margins. Clipping is set up only for a picture that would
    // reach beyond the cell.
    if (cell.contains(where)) {
        painter.drawPixmap(where, picture);
        return;
    }
    // A picture larger than its cell stays inside it.
    painter.save();
    painter.setClipRect(cell, Qt::IntersectClip);
    painter.drawPixmap(where, picture);
    painter.restore();
}

// Decides whether a figure gives way to "###". The width is that of the rectangle passed in, so a
// figure in a merged block has the room of the whole block.
bool FlexGrid::numberOverflows(int row, int col, const QRect &rect) const
{
    const QString &text = m_model.text(row, col);
    if (text.isEmpty())
        return false;
    // Figures are right-aligned (or general and numeric); left-aligned cells hold codes and texts.
    const FlexCellStyle &style = m_model.styleAt(m_model.styleIndex(row, col));
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    int alignment = style.alignment;
    if (alignment < 0)
        alignment = fixed && row < m_fixedRows ? FixedAlignment(col) : m_model.colAlignment(col);
    const bool right = alignment == flexAlignRightTop || alignment == flexAlignRightCenter
                       || alignment == flexAlignRightBottom;
    if (!right && alignment != flexAlignGeneral)
        return false;
    // Stricter than isNumeric: a right-aligned "12 kg" or "1e5" is not a figure here and is drawn
    // as text, however narrow the cell.
    if (!flexGridIsFigure(text))
        return false;
    return figureWidth(m_model.styleIndex(row, col), text) > rect.width() - 2 * MargemTextoCelula;
}

bool FlexGrid::CellShowsHashes(int row, int col) const
{
    // rowAt and colAt give -1 away from the cells; such an index is answered here, before the
    // model is asked about it.
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return false;
    return numberOverflows(row, col, cellRect(row, col));
}

bool FlexGrid::viewportEvent(QEvent *event)
{
    // A scroll bar that comes or goes resizes the viewport alone: the bars' ranges follow it.
    if (event->type() == QEvent::Resize)
        scheduleScrollBars();
    if (event->type() == QEvent::ToolTip) {
        const auto *ajuda = static_cast<QHelpEvent *>(event);
        // The event counts from the viewport's corner, while rowAt and colAt count from the grid's
        // outer one.
        const QPoint ponto = viewport()->mapTo(this, ajuda->pos());
        const int row = rowAt(ponto.y());
        const int col = colAt(ponto.x());
        if (CellShowsHashes(row, col)) {
            QToolTip::showText(ajuda->globalPos(), m_model.text(row, col).trimmed(), viewport());
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Paints in this order: the background around the cells, the cells, the grid lines of fixed and
// data cells, and last the focus rectangle, which thus lies over the lines. Cells are visited row
// by row from the left; each one not yet covered starts a block that may take in its neighbours.
void FlexGrid::paintEvent(QPaintEvent *event)
{
    // The rows a column's source writes may be read as they paint, from a server whose session
    // the keyring's password is checked against: the keyring, which answers through an event
    // loop, is not asked while the grid paints.
    const secrets::StoreHeldBack semChaveiro;
    // Lowered before the cells are painted, not after: a change that arrives during the painting
    // can then ask for another paint instead of being lost.
    m_repaintPending = false;
    QPainter painter(viewport());
    const std::vector<Band> rows = visibleRows();
    const std::vector<Band> cols = visibleCols();
    // Every cell fills its whole rectangle: when the bands follow one another without a gap, the
    // background shows only around the block of cells and is filled there alone.
    const auto contiguous = [](const std::vector<Band> &bands) {
        for (std::size_t i = 1; i < bands.size(); ++i)
            if (bands[i].start != bands[i - 1].start + bands[i - 1].size)
                return false;
        return true;
    };
    const QColor background = flexGridColour(m_backColorBkg);
    if (rows.empty() || cols.empty() || !contiguous(rows) || !contiguous(cols)) {
        painter.fillRect(event->rect(), background);
    } else {
        // The second corner of a QRect belongs to it, hence the - 1: a last band that starts at 80
        // and is 20 wide ends at pixel 99.
        const QRect cells(QPoint(cols.front().start, rows.front().start),
                          QPoint(cols.back().start + cols.back().size - 1, rows.back().start + rows.back().size - 1));
        for (const QRect &part : QRegion(event->rect()).subtracted(QRegion(cells)))
            painter.fillRect(part, background);
    }
    if (rows.empty() || cols.empty())
        return;

    const std::size_t colCount = cols.size();
    // One flag per visible cell, row after row: the cell in band row ri and band column ci is at
    // ri * colCount + ci. A cell covered by an earlier block is skipped when its turn comes.
    std::vector<char> painted(rows.size() * colCount, 0);
    // The grid lines of the fixed cells and of the data cells, drawn after the cells in one go.
    std::vector<QLine> fixedLines, dataLines;
    dataLines.reserve(rows.size() * colCount * 2);
    PaintPens pens;
    for (std::size_t ri = 0; ri < rows.size(); ++ri) {
        const int row = rows[ri].index;
        for (std::size_t ci = 0; ci < colCount; ++ci) {
            if (painted[ri * colCount + ci])
                continue;
            const int col = cols[ci].index;
            std::size_t ri2 = ri, ci2 = ci;
            // Merging looks at visible cells only. A block whose first rows are scrolled away
            // therefore starts at the first row on show, and its text stays in view.
            if (m_mergeCells != flexMergeNever) {
                // Grows to the right while the next column holds the same text. It stops at the
                // border between fixed and scrolling columns, and at a cell that a block from
                // above already covers.
                while (ci2 + 1 < colCount
                       && (cols[ci2 + 1].index < m_fixedCols) == (col < m_fixedCols)
                       && !painted[ri * colCount + ci2 + 1]
                       && mergesAcross(row, cols[ci2].index, cols[ci2 + 1].index))
                    ++ci2;
                // A block grows in one direction, downwards only if it could not grow to the
                // right. The flags need no test here: a cell below can be covered only by a block
                // coming down the same column, and that one would have covered this cell as well.
                if (ci2 == ci) {
                    while (ri2 + 1 < rows.size()
                           && (rows[ri2 + 1].index < m_fixedRows) == (row < m_fixedRows)
                           && mergesDown(rows[ri2].index, rows[ri2 + 1].index, col))
                        ++ri2;
                }
            }
            for (std::size_t a = ri; a <= ri2; ++a) {
                for (std::size_t b = ci; b <= ci2; ++b)
                    painted[a * colCount + b] = 1;
            }
            const QRect rect(cols[ci].start, rows[ri].start,
                             cols[ci2].start + cols[ci2].size - cols[ci].start,
                             rows[ri2].start + rows[ri2].size - rows[ri].start);
            // Tested only after the flags are set. If a block outside the area to repaint were
            // passed over without marking its cells, its second cell would be taken for the start
            // of a new block.
            if (!rect.intersects(event->rect()))
                continue;
            const bool fixed = row < m_fixedRows || col < m_fixedCols;
            paintCell(painter, rect, row, col, fixed, fixed ? fixedLines : dataLines, pens);
        }
    }
    if (!fixedLines.empty())
        flexGridDrawLines(painter, fixedLines, flexGridColour(m_gridColorFixed));
    if (!dataLines.empty())
        flexGridDrawLines(painter, dataLines, flexGridColour(m_gridColor));

    // Only a data cell gets the focus rectangle, and only while the grid has the focus and the
    // cell has not been scrolled out of view.
    if (hasFocus() && m_focusRect != flexFocusNone && m_row >= m_fixedRows && m_col >= m_fixedCols
        && RowIsVisible(m_row) && ColIsVisible(m_col)) {
        QRect rect = cellRect(m_row, m_col).translated(-viewportOrigin());
        // drawRect paints one pixel beyond the width, and the cell's last pixel belongs to its
        // grid line. In a cell covering pixels 0 to 99 the width becomes 98, so the right stroke
        // falls on 98 and leaves 99 to the line.
        rect.adjust(0, 0, -2, -2);
        QPen pen(flexGridColour(m_foreColor));
        if (m_focusRect == flexFocusHeavy) {
            pen.setWidth(2);
            // A pen two pixels wide also covers the pixel above and to the left of its path, so
            // the upper left corner moves in by one to stay inside the cell.
            rect.adjust(1, 1, 0, 0);
        } else {
            pen.setStyle(Qt::DotLine);
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
}

void FlexGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Setting a range can show or hide a bar, which resizes the grid's viewport while
    // updateScrollBars is still at work. A direct call would return at its guard without doing
    // anything, so the update is queued instead.
    if (m_syncingScrollBars)
        scheduleScrollBars();
    else
        updateScrollBars();
}

void FlexGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        // Whether "1,5" is a number depends on the locale, and with it the side on which a general
        // cell is drawn, so the answers kept so far are dropped.
        m_model.forgetNumbers();
        scheduleRepaint();
    }
    if (event->type() == QEvent::FontChange) {
        // The cached fonts are built on the grid's own and go first. Rows without another height
        // follow the new font, so a different number of them may fit, and the scroll ranges need
        // working out again.
        forgetFonts();
        updateDefaultRowHeight();
        scheduleScrollBars();
        scheduleRepaint();
    }
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    // The key is kept from the parent widgets from the start; the one exception is the Esc that is
    // passed on at the end.
    event->accept();
    const KeyStroke stroke = keyStroke(*event);
    QPointer<FlexGrid> self(this);
    int keyCode = stroke.keyCode;
    if (keyCode != 0) {
        Q_EMIT KeyDown(keyCode, stroke.shift);
        if (!self)
            return;
        // The code is looked at again after the signal: a KeyDown handler that set it to 0 has
        // used up the key, and the grid does not move; one that put another code there makes the
        // grid move by that key.
        if (keyCode != 0)
            moveByKey(keyCode, stroke.shift);
        if (!self)
            return;
    }
    // Sent after KeyDown and after any move, for keys that give a character. It does not depend on
    // what a KeyDown handler did to the key code.
    if (stroke.charCode != 0) {
        int ascii = stroke.charCode;
        Q_EMIT KeyPress(ascii);
        if (!self)
            return;
    }
    // Esc the grid's handlers left alone goes on to the window, whose cancel button it clicks.
    if (event->key() == Qt::Key_Escape && keyCode == vbKeyEscape)
        event->ignore();
}

void FlexGrid::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    const KeyStroke stroke = keyStroke(*event);
    int keyCode = stroke.keyCode;
    if (keyCode != 0)
        Q_EMIT KeyUp(keyCode, stroke.shift);
}

// Turns a navigation key into a new current cell or, with Shift, into a new far corner while the
// current cell stays. Arrows, Home and End pass over rows and columns of size zero. Other keys
// change nothing.
void FlexGrid::moveByKey(int keyCode, int shift)
{
    if (Rows() <= m_fixedRows || Cols() <= m_fixedCols)
        return;
    const bool extend = shift & vbShiftMask;
    const bool ctrl = shift & vbCtrlMask;
    int row = extend ? m_rowSel : m_row;
    int col = extend ? m_colSel : m_col;
    const int lastRow = Rows() - 1, lastCol = Cols() - 1;

    auto nextRow = [&](int from, int step) {
        for (int r = from + step; r >= m_fixedRows && r <= lastRow; r += step) {
            if (m_model.rowHeight(r) > 0)
                return r;
        }
        // With nothing further in that direction the start is given back, so an arrow key at the
        // edge leaves the cell where it is and setCurrent emits no signal.
        return from;
    };
    auto nextCol = [&](int from, int step) {
        for (int c = from + step; c >= m_fixedCols && c <= lastCol; c += step) {
            if (m_model.colWidth(c) > 0)
                return c;
        }
        return from;
    };
    auto pageRows = [&] {
        int count = 0;
        for (const Band &band : visibleRows()) {
            if (band.index >= m_fixedRows)
                ++count;
        }
        // A page less one row, as for the scroll bar, so that one row carries over; at least 1, so
        // that the key also works in a grid that is only a row or two high.
        return std::max(1, count - 1);
    };

    row = std::max(row, m_fixedRows);
    col = std::max(col, m_fixedCols);
    switch (keyCode) {
    case vbKeyUp: row = nextRow(row, -1); break;
    // The clamp above has already lifted a current cell in the headings to the first data row, and
    // a step down from there would skip that row. With one fixed row and the cell in row 0, the
    // search starts at row 0 and finds row 1.
    case vbKeyDown: row = (m_row < m_fixedRows && !extend) ? nextRow(m_fixedRows - 1, 1) : nextRow(row, 1); break;
    case vbKeyLeft: col = nextCol(col, -1); break;
    case vbKeyRight: col = nextCol(col, 1); break;
    case vbKeyPageUp: row = std::max(m_fixedRows, row - pageRows()); break;
    case vbKeyPageDown: row = std::min(lastRow, row + pageRows()); break;
    case vbKeyHome:
        col = nextCol(m_fixedCols - 1, 1);
        if (ctrl)
            row = nextRow(m_fixedRows - 1, 1);
        break;
    case vbKeyEnd:
        // The search starts one past the last column, so that the last one is itself tested and is
        // passed over if its width is zero. Home does the same from one before the first data
        // column.
        col = nextCol(lastCol + 1, -1);
        if (ctrl)
            row = nextRow(lastRow + 1, -1);
        break;
    default: return;
    }
    if (extend)
        setCurrent(m_row, m_col, row, col, true);
    else
        setCurrent(row, col, row, col, true);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    updateMouseCell(pos);
    const QPoint outer = pos + viewportOrigin();
    const int shift = shiftState(event->modifiers());
    const int button = mouseButtonOf(event->button());
    QPointer<FlexGrid> self(this);
    m_suppressClick = false;

    if (event->button() == Qt::LeftButton && m_allowUserResizing) {
        const int borda = columnBorderAt(pos);
        // Looked for before the cells, because a border also lies inside one. The press then
        // belongs to the resizing: the selection stays as it is and MouseDown is not emitted.
        if (borda >= 0) {
            m_resizingCol = borda;
            // The start of the drag is kept so that each move works out the width from the whole
            // distance. Adding up the moves one by one would add up their rounding as well.
            m_resizeStartX = pos.x();
            m_resizeStartWidth = ColWidth(borda);
            m_suppressClick = true;
            return;
        }
    }
    if (event->button() == Qt::LeftButton && m_mouseRow >= 0 && m_mouseCol >= 0) {
        const int r = m_mouseRow, c = m_mouseCol;
        const bool dataRows = Rows() > m_fixedRows, dataCols = Cols() > m_fixedCols;
        if (r < m_fixedRows || c < m_fixedCols) {
            // A press on a heading selects its column, one at the side its row, and one in the
            // corner all data cells. fromUser is false here, since otherwise the grid would scroll
            // to the far end of the new selection.
            if (m_allowBigSelection && dataRows && dataCols) {
                if (r < m_fixedRows && c < m_fixedCols)
                    setCurrent(m_fixedRows, m_fixedCols, Rows() - 1, Cols() - 1, false);
                else if (r < m_fixedRows)
                    setCurrent(m_fixedRows, c, Rows() - 1, c, false);
                else
                    setCurrent(r, m_fixedCols, r, Cols() - 1, false);
            }
        } else if (shift & vbShiftMask) {
            setCurrent(m_row, m_col, r, c, true);
            m_dragging = true;
        } else {
            setCurrent(r, c, r, c, true);
            m_dragging = true;
        }
        if (!self)
            return;
    }
    // Emitted after the current cell has moved, so that a handler finds the cell that was clicked
    // already current.
    Q_EMIT MouseDown(button, shift, twips::fromPixelsX(outer.x()), twips::fromPixelsY(outer.y()));
}

// The column whose right edge lies within 3 pixels of the pointer, looked for only at the height
// of the fixed rows: an edge at 100 answers to 97 through 103. A column of width zero has no band
// and cannot be found. Where two edges are that close together, the one further left is taken.
int FlexGrid::columnBorderAt(const QPoint &viewportPos) const
{
    if (viewportPos.y() < 0 || viewportPos.y() >= flexGridPx(m_model.rowOffset(m_fixedRows)))
        return -1;
    for (const Band &b : visibleCols()) {
        if (std::abs(viewportPos.x() - (b.start + b.size)) <= 3)
            return b.index;
    }
    return -1;
}

// The current cell stays as the anchor. A fixed cell is ignored, so dragging over the headings
// does not draw them into the selection.
void FlexGrid::extendSelectionTo(int row, int col)
{
    if (row < m_fixedRows || col < m_fixedCols)
        return;
    setCurrent(m_row, m_col, row, col, false);
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    updateMouseCell(pos);
    QPointer<FlexGrid> self(this);
    if (m_resizingCol >= 0 && (event->buttons() & Qt::LeftButton)) {
        const int largura = std::max(0, m_resizeStartWidth + int(twips::fromPixelsX(pos.x() - m_resizeStartX)));
        // ColumnResized comes with each change of width during the drag, not once at its end. The
        // width cannot go below 0, at which the column disappears from view.
        if (largura != ColWidth(m_resizingCol)) {
            setColWidth(m_resizingCol, largura);
            Q_EMIT ColumnResized(m_resizingCol);
        }
        return;
    }
    // With no button held, the pointer shows where a border can be taken hold of and goes back to
    // the program's own elsewhere.
    if (m_allowUserResizing && !event->buttons()) {
        if (columnBorderAt(pos) >= 0)
            viewport()->setCursor(Qt::SizeHorCursor);
        else
            applyCursor();
    }
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // Dragging past the edge scrolls one row or column per move.
        const int fixedBottom = flexGridPx(m_model.rowOffset(m_fixedRows));
        const int fixedRight = flexGridPxX(m_model.colOffset(m_fixedCols));
        if (pos.y() >= viewport()->height() && m_topRow < Rows() - 1)
            setTopRow(m_topRow + 1);
        else if (pos.y() < fixedBottom && m_topRow > m_fixedRows)
            setTopRow(m_topRow - 1);
        if (pos.x() >= viewport()->width() && m_leftCol < Cols() - 1)
            setLeftCol(m_leftCol + 1);
        else if (pos.x() < fixedRight && m_leftCol > m_fixedCols)
            setLeftCol(m_leftCol - 1);
        // setTopRow and setLeftCol emit Scroll, whose handlers may have destroyed the grid.
        if (!self)
            return;
        // A pointer outside the data cells is brought to the nearest pixel inside, since rowAt and
        // colAt would find nothing there: with a viewport 300 high, y = 340 becomes 299. The
        // scroll above comes first, so the selection reaches the row just brought in. The max
        // keeps the bounds in order when the fixed cells fill the viewport.
        const QPoint clamped(std::clamp(pos.x(), fixedRight, std::max(fixedRight, viewport()->width() - 1)),
                             std::clamp(pos.y(), fixedBottom, std::max(fixedBottom, viewport()->height() - 1)));
        const QPoint outer = clamped + viewportOrigin();
        const int row = rowAt(outer.y()), col = colAt(outer.x());
        if (row >= 0 && col >= 0)
            extendSelectionTo(row, col);
        if (!self)
            return;
        // The scroll may have put another cell under the pointer since the first call, and
        // MouseMove below should find the new one.
        updateMouseCell(pos);
    }
    const QPoint outer = pos + viewportOrigin();
    Q_EMIT MouseMove(mouseButtonState(event->buttons()), shiftState(event->modifiers()),
                     twips::fromPixelsX(outer.x()), twips::fromPixelsY(outer.y()));
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    updateMouseCell(pos);
    // Lowered before the signals, so that a selection changed by a MouseUp or Click handler is not
    // reported as made by the user.
    m_dragging = false;
    // The release that ends a resize gives neither MouseUp nor Click, just as its press gave no
    // MouseDown.
    if (m_resizingCol >= 0) {
        m_resizingCol = -1;
        return;
    }
    const QPoint outer = pos + viewportOrigin();
    QPointer<FlexGrid> self(this);
    Q_EMIT MouseUp(mouseButtonOf(event->button()), shiftState(event->modifiers()),
                   twips::fromPixelsX(outer.x()), twips::fromPixelsY(outer.y()));
    if (!self)
        return;
    // Click follows MouseUp, for the left button only. It is left out after a press that the mouse
    // handlers used for something else.
    if (event->button() == Qt::LeftButton && !m_suppressClick)
        Q_EMIT Click();
    if (self)
        m_suppressClick = false;
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    updateMouseCell(event->position().toPoint());
    if (event->button() != Qt::LeftButton)
        return;
    // Keeps the release that follows from giving a second Click: a double click yields MouseDown,
    // MouseUp, Click, DblClick and MouseUp.
    m_suppressClick = true;
    Q_EMIT DblClick();
}

void FlexGrid::wheelEvent(QWheelEvent *event)
{
    // The wheel belongs to the window (see the class comment).
    event->ignore();
}

// ---------------------------------------------------------------------------------------------
// Focus

void FlexGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus rectangle, and the selection colours when they depend on the focus, have to change
    // now. The update goes straight to the viewport, so it happens even while setRedraw is off,
    // and for a pop-up menu too, though GotFocus is then not emitted.
    viewport()->update();
    if (flexGridIsControlFocusChange(event->reason()))
        Q_EMIT GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    if (flexGridIsControlFocusChange(event->reason()))
        Q_EMIT LostFocus();
}

} // namespace ui

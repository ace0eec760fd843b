#pragma once

#include "platform/ui/FlexGridModel.h"

#include <QAbstractScrollArea>
#include <QLine>
#include <QCursor>
#include <QFont>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class CellTextLayouts;

// The grid of the windows, with the classic flex grid's model: fixed rows and columns are rows
// and columns of the grid (row 0 holds the headings, TextMatrix(0, c) reads one), Row and Col
// name the current cell and RowSel and ColSel the other corner of the selection, TopRow and
// LeftCol the first scrolling row and column on show. Sizes and positions are twips; colours
// are packed 0x00BBGGRR ints as RGB(r, g, b) makes them.
//
// Cell positions (RowPos, ColPos, CellLeft, CellTop) are measured from the grid's outer top-left
// corner, border included, so that a control laid over the grid at Left + CellLeft lands on the
// cell as drawn. A row scrolled out above the visible rows lies above the bottom of the fixed
// rows; a row below them lies at or beyond the grid's height.
//
// The grid does not scroll with the mouse wheel itself: wheel events go to its window, which
// decides (see the window's MouseWheel). Out-of-range rows and columns are ignored by the
// setters and read as empty, as a window running with errors ignored would see them.
class FlexGrid : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int Rows READ Rows WRITE setRows)
    Q_PROPERTY(int Cols READ Cols WRITE setCols)
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool Redraw READ Redraw WRITE setRedraw)

public:
    enum Alignment {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9 // text left, numbers right, both centred vertically
    };
    enum MergeSetting {
        flexMergeNever = 0,
        flexMergeFree = 1,
        // A cell merges across with its neighbour only where the row above merged there too.
        flexMergeRestrictRows = 2,
        // A cell merges down with the one above only where the column on its left merged too.
        flexMergeRestrictColumns = 3,
        flexMergeRestrictBoth = 4,
        // Only fixed cells merge (the headers), each as flexMergeFree would.
        flexMergeFixedOnly = 5
    };
    enum FillStyleSetting { flexFillSingle = 0, flexFillRepeat = 1 };
    enum SelectionModeSetting { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
    enum HighLightSetting { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
    enum FocusRectSetting { flexFocusNone = 0, flexFocusLight = 1, flexFocusHeavy = 2 };
    enum ScrollBarsSetting { flexScrollBarNone = 0, flexScrollBarHorizontal = 1, flexScrollBarVertical = 2, flexScrollBarBoth = 3 };
    enum GridLinesSetting { flexGridNone = 0, flexGridFlat = 1 };
    enum MousePointerSetting {
        flexDefault = 0,
        flexArrow = 1,
        flexCross = 2,
        flexIBeam = 3,
        flexSizeAll = 5,
        flexSizeNESW = 6,
        flexSizeNS = 7,
        flexSizeNWSE = 8,
        flexSizeEW = 9,
        flexUpArrow = 10,
        flexHourglass = 11,
        flexNoDrop = 12,
        flexArrowHourGlass = 13,
        flexArrowQuestion = 14,
        flexCustom = 99
    };

    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // Structure
    int Rows() const { return m_model.rows(); }
    void setRows(int rows);
    int Cols() const { return m_model.cols(); }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    // Adds a row from texts joined by tabs, before row index (at the end when index is -1).
    void AddItem(const QString &item, int index = -1);
    // The same from cells already apart, from column 0.
    void AddItem(const std::vector<QString> &cells, int index = -1);
    void RemoveItem(int index);
    // Empties every cell, fixed ones included, and drops cell formatting; keeps rows and columns.
    void Clear();
    // The generic sort of the rows below the fixed ones by column col: order 1 ascending, 2
    // descending. Two cells that both read as numbers (numero, the default locale when none is
    // given) compare as numbers, a number comes before a text, texts compare as text ignoring
    // case; equal cells keep their order. Texts and row data move with their rows; cell styles
    // stay where they are.
    void Sort(int col, int order, const std::function<std::optional<double>(const QString &)> &numero = {});

    // Cells
    QString TextMatrix(int row, int col) const { return m_model.text(row, col); }
    QString textAt(int row, int col) const { return m_model.text(row, col); }
    void setTextMatrix(int row, int col, const QString &text);
    // Column col from row firstRow down takes these texts (see the model's setColumnTexts).
    void setColumnTexts(int col, int firstRow, std::span<const QStringView> texts);
    // Column col from row firstRow down shows the texts source works out (see the model's).
    void setColumnSource(int col, int firstRow, FlexGridModel::ColumnSource source);
    // The current cell's text; setting it with FillStyle repeat fills the whole selection.
    QString Text() const { return m_model.text(m_row, m_col); }
    void setText(const QString &text);
    qint64 RowData(int row) const { return m_model.rowData(row); }
    void setRowData(int row, qint64 value) { m_model.setRowData(row, value); }
    qint64 ColData(int col) const { return m_model.colData(col); }
    void setColData(int col, qint64 value) { m_model.setColData(col, value); }

    // Current cell and selection. Setting Row or Col collapses the selection onto the new
    // current cell; a fixed row or column may be made current from code.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    // Makes (row, col) current and (rowSel, colSel) the other corner, raising the events once.
    void select(int row, int col, int rowSel, int colSel);
    // Whether the selection change being reported (SelChange) came from the user's keys or
    // mouse, a drag included, rather than from code moving the selection.
    bool SelChangeByUser() const { return m_selChangeByUser; }

    // Scrolling
    int TopRow() const { return m_topRow; }
    void setTopRow(int row); // kept within FixedRows .. Rows - 1
    int LeftCol() const { return m_leftCol; }
    void setLeftCol(int col); // kept within FixedCols .. Cols - 1
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    // Scrolls the least needed to show the cell whole (when it fits), measured in the room the
    // grid has once the scroll bars its last changes call for are shown or hidden.
    void showCell(int row, int col);

    // Sizes (twips). A height or width of 0 hides the row or column; -1 restores the default.
    int RowHeight(int row) const { return m_model.rowHeight(row); }
    void setRowHeight(int row, int twips);
    int ColWidth(int col) const { return m_model.colWidth(col); }
    void setColWidth(int col, int twips);
    int defaultRowHeight() const { return m_model.defaultRowHeight(); }
    // Fits the rows from 1 to their texts in col, each as it is first needed (see the model's
    // fitRowHeights): measure answers a text's height in twips.
    void fitRowHeights(int col, std::function<int(const QString &)> measure);

    // Geometry (twips from the grid's outer top-left corner).
    int RowPos(int row) const;
    int ColPos(int col) const;
    int CellLeft() const { return ColPos(m_col); }
    int CellTop() const { return RowPos(m_row); }
    int CellWidth() const { return ColWidth(m_col); }
    int CellHeight() const { return RowHeight(m_row); }
    // The vertical scroll bar is on show (the rows do not fit).
    bool hasVerticalScrollBar() const;

    // Alignment
    int ColAlignment(int col) const { return m_model.colAlignment(col); }
    void setColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int alignment);

    // Formatting of the current cell, or of the whole selection while FillStyle is repeat.
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style) { m_fillStyle = style; }
    int CellBackColor() const;
    void setCellBackColor(int colour);
    int CellForeColor() const;
    void setCellForeColor(int colour);
    // The text colour of every cell from (row1, col1) to (row2, col2), in any order, leaving the
    // current cell and the selection where they are: a loader colours its rows without moving
    // through them, so no cell events are raised.
    void setRangeForeColor(int row1, int col1, int row2, int col2, int colour);
    bool CellFontBold() const;
    void setCellFontBold(bool on);
    bool CellFontItalic() const;
    void setCellFontItalic(bool on);
    bool CellFontUnderline() const;
    void setCellFontUnderline(bool on);
    bool CellFontStrikethrough() const;
    void setCellFontStrikethrough(bool on);
    float CellFontSize() const;
    void setCellFontSize(float points);
    QString CellFontName() const;
    void setCellFontName(const QString &name);
    int CellAlignment() const;
    void setCellAlignment(int alignment);
    // A picture drawn in the cell, placed by the cell's alignment, its text over it; a null
    // picture takes it away. Give cells that show one picture the same QPixmap (or a copy): each
    // other pixmap is kept as another picture until Clear.
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap &picture);
    const QPixmap &cellPicture(int row, int col) const; // a null pixmap for a cell without one
    // The style of any cell, for code that paints or copies cells (nullptr for a plain cell).
    const FlexCellStyle *cellStyle(int row, int col) const { return m_model.style(row, col); }

    // Merging
    int MergeCells() const { return m_mergeCells; }
    void setMergeCells(int setting);
    bool MergeRow(int row) const { return m_model.mergeRow(row); }
    void setMergeRow(int row, bool on);
    bool MergeCol(int col) const { return m_model.mergeCol(col); }
    void setMergeCol(int col, bool on);

    // Colours
    int BackColor() const { return m_backColor; }
    void setBackColor(int colour);
    int ForeColor() const { return m_foreColor; }
    void setForeColor(int colour);
    int BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(int colour);
    int ForeColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(int colour);
    int BackColorSel() const { return m_backColorSel; }
    void setBackColorSel(int colour);
    int ForeColorSel() const { return m_foreColorSel; }
    void setForeColorSel(int colour);
    int BackColorBkg() const { return m_backColorBkg; }
    void setBackColorBkg(int colour);
    int GridColor() const { return m_gridColor; }
    void setGridColor(int colour);
    int GridColorFixed() const { return m_gridColorFixed; }
    void setGridColorFixed(int colour);

    // Look and behaviour
    int Appearance() const { return m_appearance; } // 0 flat, 1 3D
    void setAppearance(int appearance);
    int BorderStyle() const { return m_borderStyle; } // 0 none, 1 single
    void setBorderStyle(int style);
    int GridLines() const { return m_gridLines; }
    void setGridLines(int setting);
    int GridLinesFixed() const { return m_gridLinesFixed; }
    void setGridLinesFixed(int setting);
    int FocusRect() const { return m_focusRect; }
    void setFocusRect(int setting);
    int HighLight() const { return m_highLight; }
    void setHighLight(int setting);
    int SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int mode);
    // The user may drag the right border of a column in the fixed rows to resize it; each change
    // of width raises ColumnResized.
    bool AllowUserResizing() const { return m_allowUserResizing; }
    void setAllowUserResizing(bool on) { m_allowUserResizing = on; }
    bool AllowBigSelection() const { return m_allowBigSelection; }
    void setAllowBigSelection(bool on) { m_allowBigSelection = on; }
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int setting);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    // A data cell holding exactly this text is drawn as a check mark in the cell's text colour,
    // whatever fonts the machine has: the text a symbol font showed as a tick. Empty: none.
    QString CheckMarkText() const { return m_checkMarkText; }
    void setCheckMarkText(const QString &text);
    // While off, the grid keeps the picture it shows and changes are drawn when it is on again.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // The mouse
    int MouseRow() const { return m_mouseRow; } // -1 when the pointer is over no row
    int MouseCol() const { return m_mouseCol; }
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    QCursor MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QCursor &icon);

    // The row and column at a point of the grid (pixels from its outer top-left corner), -1 off.
    int rowAt(int y) const;
    int colAt(int x) const;
    // The rectangle a cell is drawn in (pixels from the outer top-left corner; may lie outside).
    QRect cellRect(int row, int col) const;
    // Pixels between a cell's edge and its text, left and right.
    static constexpr int MargemTextoCelula = 3;
    // Whether a cell's figure is too wide for it and shows "###" (its tooltip gives the value).
    bool CellShowsHashes(int row, int col) const;

    FlexGridModel &model() { return m_model; }
    const FlexGridModel &model() const { return m_model; }

Q_SIGNALS:
    void Click();
    void DblClick();
    // KeyCode set to 0 by a handler swallows the key: the grid does not move.
    void KeyDown(int &KeyCode, int Shift);
    void KeyUp(int &KeyCode, int Shift);
    // KeyAscii is the character code of the key (see KeyCodes.h).
    void KeyPress(int &KeyAscii);
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    void Scroll();
    // Button and Shift as the classic masks; x and y in twips from the grid's top-left corner.
    void MouseDown(int Button, int Shift, double x, double y);
    void MouseMove(int Button, int Shift, double x, double y);
    void MouseUp(int Button, int Shift, double x, double y);
    void GotFocus();
    void LostFocus();
    // The user dragged the border of col to a new width.
    void ColumnResized(int col);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Band
    {
        int index; // row or column
        int start; // pixels from the viewport's origin
        int size;
    };

    QPoint viewportOrigin() const;
    int viewportLeftTwips() const;
    int viewportTopTwips() const;
    qint64 rowPosInViewport(int row) const; // twips from the viewport's top
    qint64 colPosInViewport(int col) const;
    std::vector<Band> visibleRows() const;
    std::vector<Band> visibleCols() const;
    int firstFullPageTop() const;
    int firstFullPageLeft() const;
    void scheduleRepaint();
    void scheduleScrollBars();
    void updateScrollBars();
    void settleScrollBars();
    void syncScrollBarValues();
    void updateFrame();
    void updateDefaultRowHeight();
    void clampPositions();
    void applyCursor();
    void setCurrent(int row, int col, int rowSel, int colSel, bool fromUser);
    void moveByKey(int keyCode, int shift);
    void updateMouseCell(const QPoint &viewportPos);
    void extendSelectionTo(int row, int col);
    // The column whose right border lies under a point of the fixed rows; -1 for none.
    int columnBorderAt(const QPoint &viewportPos) const;
    bool mergesAcross(int row, int col1, int col2) const;
    bool mergesDown(int row1, int row2, int col) const;
    bool isSelected(int row, int col) const;
    bool isNumeric(const QString &text) const;
    const QFont &fontForStyle(int styleIndex) const;
    // Fills the cell and writes its text; its grid lines go into lines (fixed or data cells') to
    // be drawn with the others in one go.
    // The font and pen a paint last gave its painter: a cell like the one before sets neither.
    struct PaintPens
    {
        int fontStyle = -1;
        bool penSet = false;
        int fore = 0;
    };
    void paintCell(QPainter &painter, const QRect &rect, int row, int col, bool fixed, std::vector<QLine> &lines,
                   PaintPens &pens) const;
    // Draws a cell's picture in box (the cell less its margins), never outside the cell.
    void paintPicture(QPainter &painter, const QRect &cell, const QRect &box, const QPixmap &picture, int alignment) const;
    void paintCheckMark(QPainter &painter, const QRect &box, const QColor &colour) const;
    bool numberOverflows(int row, int col, const QRect &rect) const;
    // The width of a figure's trimmed text in a style's font, measured once per font.
    int figureWidth(int styleIndex, const QString &text) const;
    // The fonts of the styles and all measured with them are made again when next needed.
    void forgetFonts() const;
    template <typename Change>
    void changeCellStyle(Change change);
    const FlexCellStyle &currentStyle() const;

    FlexGridModel m_model;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_topRow = 1;
    int m_leftCol = 1;

    int m_fillStyle = flexFillSingle;
    int m_mergeCells = flexMergeNever;
    int m_backColor = 0xFFFFFF;
    int m_foreColor = 0;
    int m_backColorFixed = 0xC8D0D4;
    int m_foreColorFixed = 0;
    int m_backColorSel = 0x6A240A;
    int m_foreColorSel = 0xFFFFFF;
    int m_backColorBkg = 0x808080;
    int m_gridColor = 0xC0C0C0;
    int m_gridColorFixed = 0x808080;
    int m_appearance = 1;
    int m_borderStyle = 1;
    int m_gridLines = flexGridFlat;
    int m_gridLinesFixed = flexGridFlat;
    int m_focusRect = flexFocusLight;
    int m_highLight = flexHighlightAlways;
    int m_selectionMode = flexSelectionFree;
    bool m_allowBigSelection = true;
    bool m_allowUserResizing = false;
    int m_resizingCol = -1;     // the column whose border is being dragged
    int m_resizeStartX = 0;     // pixels, where the drag began
    int m_resizeStartWidth = 0; // twips
    int m_scrollBars = flexScrollBarBoth;
    bool m_wordWrap = false;
    QString m_checkMarkText;
    bool m_redraw = true;

    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_mousePointer = flexDefault;
    QCursor m_mouseIcon;
    bool m_dragging = false;
    bool m_selChangeByUser = false;
    bool m_suppressClick = false;

    bool m_repaintPending = false;
    bool m_scrollBarsPending = false;
    bool m_syncingScrollBars = false;
    mutable std::vector<QFont> m_fontCache;
    mutable int m_fontCacheStyles = 0;
    // By style, as m_fontCache: every paint asks each figure on show whether it fits its cell.
    mutable std::vector<QHash<QString, int>> m_figureWidths;
    // The texts on show laid out, by style as the fonts: a scroll step lays out only the cells
    // that came into view.
    std::unique_ptr<CellTextLayouts> m_textLayouts;
};

} // namespace ui

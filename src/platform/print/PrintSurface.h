#pragma once

#include <QObject>
#include <QRectF>
#include <QString>

#include <algorithm>

class QImage;
class QWidget;

// The one drawing interface every printout is drawn on, whatever its target (the preview, a PDF
// file). A report draws its pages through these operations and never learns the target.
//
// Units: x and widths 1000 a centimetre, y and heights 920 a centimetre, (0, 0) the paper's
// top-left corner, the same on every target so that a printout lays out alike on all of them.
// Colours are RGB numbers (red + 256 green + 65536 blue).
namespace print {

constexpr double UnitsPerCmX = 1000.0;
constexpr double UnitsPerCmY = 920.0;

constexpr long White = 16777215;

// The band along every edge of the sheet that office printers leave unprinted (most cut 4 to
// 5 mm). Texts keep inside it on every target, a PDF too: a file is printed later, on whatever
// printer its reader has.
constexpr double PrinterMarginCm = 0.5;
constexpr double PrinterMarginX = PrinterMarginCm * UnitsPerCmX;
constexpr double PrinterMarginY = PrinterMarginCm * UnitsPerCmY;

// Text alignments that TextAlign takes.
constexpr long AlignLeft = 0;
constexpr long AlignRight = 2;

// The narrowest TextOutFitted makes a text, as a share of its width: narrower, its letters run
// into one another at the sizes a printout is set in.
constexpr double NarrowestFit = 0.6;

// Orientations that PageOrientation takes.
constexpr long Portrait = 1;
constexpr long Landscape = 2;

// Font style bits that SetFont takes; they add up (12 is bold italic).
constexpr long StyleBold = 4;
constexpr long StyleItalic = 8;
constexpr long StyleUnderline = 16;
constexpr long StyleStrikeOut = 32;

class PrintSurface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~PrintSurface() override = default;

    // Starts a new, empty document; the paper and orientation chosen for the job stay.
    virtual void DocBegin() = 0;
    virtual void WindowOwner(QWidget *owner) = 0;
    virtual void WindowTitle(const QString &title) = 0;
    // 1 portrait, 2 landscape: the pages begun from now on; PageWidth and PageHeight follow.
    virtual void PageOrientation(long orientation) = 0;
    // 0, 1 and 3 align left at x, 2 right at x; any other value keeps the alignment.
    virtual void TextAlign(long alignment) = 0;
    // size in tenths of a point (0 keeps the size); style in the Style bits above.
    virtual void SetFont(const QString &face, double size, long style, long reserved = 0) = 0;
    // The current page's number, 0 before the first.
    virtual long Page() const = 0;
    // 1 begins the first page, the current number + 1 the next one.
    virtual void Page(long number) = 0;
    virtual double PageWidth() const = 0;
    virtual double PageHeight() const = 0;
    // The part of the current page a printer reaches: the page less the printer's margin.
    QRectF PrintableArea() const
    {
        return QRectF(PrinterMarginX, PrinterMarginY, PageWidth() - 2 * PrinterMarginX, PageHeight() - 2 * PrinterMarginY);
    }
    // A top margin given in lines of lineHeight, as the print settings give it, made at least
    // the printer's: a header laid out from it starts inside the printable area.
    double TopMarginLines(double lines, double lineHeight) const
    {
        return lineHeight > 0 ? std::max(lines, PrinterMarginY / lineHeight) : lines;
    }
    // Width and height of the text in the current font, in whole units. The width counts leading
    // and trailing spaces; the height is the font's, whatever the text.
    virtual void GetTextExtent(const QString &text, long &width, long &height) = 0;
    // GetTextExtent's width alone, and its height alone.
    long TextWidth(const QString &text)
    {
        long width = 0, height = 0;
        GetTextExtent(text, width, height);
        return width;
    }
    long TextHeight(const QString &text)
    {
        long width = 0, height = 0;
        GetTextExtent(text, width, height);
        return height;
    }
    // The top of the text line at y; right-aligned text ends at x.
    virtual void TextOut(double x, double y, const QString &text) = 0;
    // As TextOut, the text made narrower (scaled horizontally, its height kept) to take exactly
    // width units when it is wider: a column's text never runs across the column's rule. A text
    // that would be narrowed past NarrowestFit is written as FittedText gives it.
    virtual void TextOutFitted(double x, double y, const QString &text, double width) = 0;
    // The text TextOutFitted writes within width: the text itself where narrowing it to width
    // keeps NarrowestFit of it, else as much of its start as that narrowing holds, ended by "…".
    QString FittedText(const QString &text, double width)
    {
        if (width <= 0 || double(TextWidth(text)) * NarrowestFit <= width)
            return text;
        const QString dots(QChar(0x2026));
        const auto holds = [&](qsizetype n) { return double(TextWidth(text.left(n).trimmed() + dots)) * NarrowestFit <= width; };
        // The longest start that holds, found by halving: a head's line may be 255 characters.
        qsizetype low = 0, high = text.size();
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            if (holds(middle))
                low = middle;
            else
                high = middle - 1;
        }
        return text.left(std::max<qsizetype>(low, 1)).trimmed() + dots;
    }
    // The colour behind the texts written from now on; white paints nothing.
    virtual void BackColor(long colour) = 0;
    virtual void ForeColor(long colour) = 0;
    virtual void MoveTo(double x, double y) = 0;
    // A line from the current point, which moves to (x, y).
    virtual void LineTo(double x, double y) = 0;
    // kind 0 solid, 2 dotted; width in x units, 0 the thinnest line the target draws.
    virtual void SetPen(long kind, double width, long colour) = 0;
    virtual void SetBrush(long kind, long colour) = 0;
    // A box with two opposite corners, outlined with the pen and filled with the brush.
    virtual void rectangle(double x1, double y1, double x2, double y2) = 0;
    virtual void Ellipse(double x1, double y1, double x2, double y2) = 0;
    // A solid box between two opposite corners.
    virtual void FillSolidRect(double x1, double y1, double x2, double y2, long colour) = 0;
    // An image file, found also under a path stored on another machine; a file that cannot be
    // read leaves id as it was.
    virtual void LoadImage(const QString &path, long &id) = 0;
    // A picture drawn in memory (a chart), as LoadImage gives an id for; a target that cannot
    // hold one leaves id as it was.
    virtual void LoadPicture(const QImage &picture, long &id)
    {
        Q_UNUSED(picture);
        Q_UNUSED(id);
    }
    virtual void PlaceImage(long id, double x1, double y1, double x2, double y2, long mode) = 0;
    // depth in bits, width and height in pixels; an unknown id leaves them as they were.
    virtual void GetImageDetails(long id, long &depth, long &width, long &height) = 0;
    // Presents the finished document: the preview shows it, a PDF file is written.
    virtual void DoPrintPreview() = 0;
    // Prints on the default printer without asking.
    virtual void DoPrintDirect() = 0;
    // Prints after the print dialog.
    virtual void DoPrint() = 0;
};

} // namespace print

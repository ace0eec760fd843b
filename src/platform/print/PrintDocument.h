#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

// A finished printout as a list of drawing steps per page, in surface units (see PrintSurface.h),
// drawn again onto whatever paints it: the preview, a printer, a PDF file.
namespace print {

struct Pen
{
    long kind = 0;      // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 none
    double width = 0.0; // x units; 0 the thinnest line
    QColor colour = Qt::black;
};

struct Brush
{
    long kind = 1; // 0 solid, 1 hollow, 2 dotted
    QColor colour = Qt::white;
};

struct DrawStep
{
    enum class Kind { Text, Line, Rectangle, Ellipse, Fill, Image };

    Kind kind = Kind::Text;
    // Line: its two ends. Otherwise the box's top-left and bottom-right corners; for a text, the
    // box the measured text fills.
    QPointF from;
    QPointF to;
    // Text
    QString text;
    double baseline = 0.0;
    bool rightAligned = false;
    // Below 1 when the text was made narrower to fit its box.
    double stretch = 1.0;
    QFont font;
    QColor colour;     // the text's, or the fill's
    QColor background; // behind a text; invalid for none
    // Line, Rectangle, Ellipse
    Pen pen;
    Brush brush;
    // Image
    QImage image;
};

struct PrintPage
{
    QPageLayout layout;
    std::vector<DrawStep> steps;
};

struct PrintDocument
{
    QString title;
    std::vector<PrintPage> pages;
};

// Draws one page on a painter whose origin is the paper's top-left corner, at the device's own
// resolution. Each axis is scaled on its own, so that glyphs are never stretched.
void paintPage(QPainter &painter, const PrintPage &page);

// Prints every page on the job, each with its own paper and orientation; only the job is set,
// never the printer's or the system's defaults. A job that prints into a file writes it whole
// beside it first. False when the job could not be started or its file written.
bool printDocument(const PrintDocument &document, QPrinter &job);

// How a print request ended.
enum class PrintOutcome { Printed, Cancelled, Failed };

// Asks the print dialog through the dialog host and prints there, on the paper the user chose in
// it (each page scaled to fit) or else each page's own; a failure is told to the user.
PrintOutcome printWithDialog(const PrintDocument &document);
// Prints on the default printer without asking; no printer or a failure is told to the user.
PrintOutcome printOnDefaultPrinter(const PrintDocument &document);

// A finished document handed over for the preview window.
struct PreviewRequest
{
    std::shared_ptr<const PrintDocument> document;
    QString title;
    QPointer<QWidget> owner;
    // Called after the user printed the document from the preview.
    std::function<void()> printed;
};

} // namespace print

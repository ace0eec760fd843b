#include "platform/print/PrintDocument.h"

#include "platform/fs/WholeFile.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTexts.h"
#include "platform/shell/PrintJobDefaults.h"
#include "platform/ui/DialogHost.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace print {

namespace {

// Surface units to device pixels, one factor per axis: 1000 units an x centimetre, 920 a y one.
struct DeviceScale
{
    double x = 1.0;
    double y = 1.0;

    QPointF map(const QPointF &p) const { return {p.x() * x, p.y() * y}; }
    QRectF map(const QPointF &a, const QPointF &b) const { return QRectF(map(a), map(b)).normalized(); }
};

DeviceScale documentScale(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    constexpr double cmPerInch = 2.54;
    return {device->logicalDpiX() / (UnitsPerCmX * cmPerInch), device->logicalDpiY() / (UnitsPerCmY * cmPerInch)};
}

Qt::PenStyle documentPenStyle(long kind)
{
    switch (kind) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QPen documentPen(const Pen &pen, const DeviceScale &scale)
{
    QPen result(pen.colour, pen.width > 0.0 ? pen.width * scale.x : 0.0, documentPenStyle(pen.kind));
    if (pen.width <= 0.0)
        result.setCosmetic(true); // the device's thinnest line, at any zoom
    return result;
}

QBrush documentBrush(const Brush &brush)
{
    switch (brush.kind) {
    case 1: return Qt::NoBrush;
    case 2: return QBrush(brush.colour, Qt::Dense6Pattern);
    default: return QBrush(brush.colour);
    }
}

void documentPaintStep(QPainter &painter, const DrawStep &step, const DeviceScale &scale)
{
    switch (step.kind) {
    case DrawStep::Kind::Text:
        if (step.background.isValid())
            painter.fillRect(scale.map(step.from, step.to), step.background);
        painter.setFont(step.font);
        painter.setPen(step.colour);
        if (step.stretch == 1.0) {
            painter.drawText(QPointF(step.from.x() * scale.x, step.baseline * scale.y), step.text);
        } else {
            painter.save();
            painter.translate(step.from.x() * scale.x, step.baseline * scale.y);
            painter.scale(step.stretch, 1.0);
            painter.drawText(QPointF(0, 0), step.text);
            painter.restore();
        }
        break;
    case DrawStep::Kind::Line:
        painter.setPen(documentPen(step.pen, scale));
        painter.drawLine(scale.map(step.from), scale.map(step.to));
        break;
    case DrawStep::Kind::Rectangle:
    case DrawStep::Kind::Ellipse:
        painter.setPen(documentPen(step.pen, scale));
        painter.setBrush(documentBrush(step.brush));
        if (step.kind == DrawStep::Kind::Rectangle)
            painter.drawRect(scale.map(step.from, step.to));
        else
            painter.drawEllipse(scale.map(step.from, step.to));
        break;
    case DrawStep::Kind::Fill:
        painter.fillRect(scale.map(step.from, step.to), step.colour);
        break;
    case DrawStep::Kind::Image:
        painter.drawImage(scale.map(step.from, step.to), step.image);
        break;
    }
}

// Gives the device the page's paper and orientation; false when it keeps another one, as a
// printer does once it has begun (only PDF output changes paper from one page to the next).
bool documentSetPaper(QPagedPaintDevice &device, const PrintPage &page)
{
    const QPageLayout current = device.pageLayout();
    if (current.pageSize().isEquivalentTo(page.layout.pageSize())
        && current.orientation() == page.layout.orientation())
        return true;
    if (auto *job = dynamic_cast<QPrinter *>(&device);
        job && job->printerState() == QPrinter::Active && job->paintEngine()->type() != QPaintEngine::Pdf)
        return false;
    return device.setPageSize(page.layout.pageSize()) && device.setPageOrientation(page.layout.orientation());
}

// A page whose orientation the sheet does not have is turned a quarter onto it, and one whose
// paper is not the sheet's is scaled to fit it whole, as a printer driver would, rather than cut
// off.
void documentPaintOnSheet(QPainter &painter, const QPagedPaintDevice &device, const PrintPage &page)
{
    const int dpi = painter.device()->logicalDpiX();
    const QRectF sheet = device.pageLayout().fullRectPixels(dpi);
    const bool turned = device.pageLayout().orientation() != page.layout.orientation();
    QSizeF drawn = page.layout.fullRectPixels(dpi).size();
    if (turned)
        drawn.transpose();
    const double fit = std::min(sheet.width() / drawn.width(), sheet.height() / drawn.height());
    painter.save();
    if (std::abs(fit - 1.0) > 1e-3)
        painter.scale(fit, fit);
    if (turned && page.layout.orientation() == QPageLayout::Landscape) {
        painter.translate(drawn.width(), 0);
        painter.rotate(90);
    } else if (turned) {
        painter.translate(0, drawn.height());
        painter.rotate(-90);
    }
    paintPage(painter, page);
    painter.restore();
}

// Every page on the device, one sheet each; keepSheets leaves the device's paper as it is (the
// one the user chose) instead of each page's own.
bool documentPaintPages(const PrintDocument &document, QPagedPaintDevice &device, bool keepSheets)
{
    if (!keepSheets)
        documentSetPaper(device, document.pages.front());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        const PrintPage &page = document.pages[i];
        if (i > 0) {
            if (!keepSheets)
                documentSetPaper(device, page); // taken by the page begun next
            if (!device.newPage()) {
                painter.end();
                return false;
            }
        }
        documentPaintOnSheet(painter, device, page);
    }
    return painter.end();
}

// A job that prints into a file writes it as every file is written: beside the file, which it
// replaces only once whole, so that a print cut short leaves the file as it was.
bool documentPrintsToFile(const QPrinter &job)
{
    return job.outputFormat() == QPrinter::PdfFormat && !job.outputFileName().isEmpty();
}

fs::WriteResult documentPrintToFile(const PrintDocument &document, const QPrinter &job, bool keepSheets)
{
    return fs::writeWhole(job.outputFileName(), [&](QIODevice &out) {
        QPdfWriter pdf(&out);
        pdf.setResolution(job.resolution());
        pdf.setCreator(job.creator());
        pdf.setTitle(job.docName());
        pdf.setPageLayout(job.pageLayout());
        return documentPaintPages(document, pdf, keepSheets);
    });
}

PrintOutcome documentPrint(const PrintDocument &document, QPrinter &job, bool keepSheets)
{
    if (document.pages.empty())
        return PrintOutcome::Printed;
    job.setFullPage(true);
    if (documentPrintsToFile(job)) {
        const fs::WriteResult written = documentPrintToFile(document, job, keepSheets);
        if (written)
            return PrintOutcome::Printed;
        ui::MsgBox(writeFailure(written), static_cast<int>(ui::MsgIcon::Exclamation));
        return PrintOutcome::Failed;
    }
    if (documentPaintPages(document, job, keepSheets))
        return PrintOutcome::Printed;
    ui::MsgBox(text(Text::PrintFailed), static_cast<int>(ui::MsgIcon::Exclamation));
    return PrintOutcome::Failed;
}

// A job with the printer's kept choices and the document's first paper, as the dialog shows it.
void documentPrepareJob(const PrintDocument &document, QPrinter &job)
{
    shell::applyPrintJobDefaults(job);
    job.setDocName(document.title);
    job.setFullPage(true);
    if (!document.pages.empty())
        documentSetPaper(job, document.pages.front());
}

} // namespace

void paintPage(QPainter &painter, const PrintPage &page)
{
    const DeviceScale scale = documentScale(painter);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const DrawStep &step : page.steps)
        documentPaintStep(painter, step, scale);
    painter.restore();
}

bool printDocument(const PrintDocument &document, QPrinter &job)
{
    if (document.pages.empty())
        return true;
    // Full page: the painter's origin is the paper's corner, as the surface's (0, 0) is.
    job.setFullPage(true);
    if (documentPrintsToFile(job))
        return bool(documentPrintToFile(document, job, false));
    return documentPaintPages(document, job, false);
}

PrintOutcome printWithDialog(const PrintDocument &document)
{
    QPrinter job(QPrinter::HighResolution);
    documentPrepareJob(document, job);
    const QPageLayout offered = job.pageLayout();
    if (!ui::dialogHost().printDialog(job, text(Text::Print)))
        return PrintOutcome::Cancelled;
    // A paper the user chose in the dialog is the paper printed: every page goes on it.
    const bool chosen = !job.pageLayout().pageSize().isEquivalentTo(offered.pageSize())
                        || job.pageLayout().orientation() != offered.orientation();
    return documentPrint(document, job, chosen);
}

PrintOutcome printOnDefaultPrinter(const PrintDocument &document)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        ui::MsgBox(text(Text::NoPrinter), static_cast<int>(ui::MsgIcon::Exclamation));
        return PrintOutcome::Failed;
    }
    QPrinter job(printer, QPrinter::HighResolution);
    documentPrepareJob(document, job);
    return documentPrint(document, job, false);
}

} // namespace print

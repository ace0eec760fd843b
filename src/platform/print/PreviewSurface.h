#pragma once

#include "platform/print/PrintDocument.h"
#include "platform/print/PrintSurface.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>

namespace print {

// The preview target: records the pages as they are drawn and paints nothing until the document
// is presented; the preview window and the printer then draw the same record. Text is measured
// on one fixed reference device, so a printout lays out alike on every screen and printer.
class PreviewSurface final : public PrintSurface
{
    Q_OBJECT

public:
    explicit PreviewSurface(QObject *parent = nullptr);

    // The job's paper, A4 until set; the pages begun from now on take it. Only this job's: no
    // printer's or system's default changes.
    void setPaper(const QPageSize &paper);
    QPageSize paper() const { return m_paper; }

    void DocBegin() override;
    void WindowOwner(QWidget *owner) override;
    void WindowTitle(const QString &title) override;
    void PageOrientation(long orientation) override;
    void TextAlign(long alignment) override;
    void SetFont(const QString &face, double size, long style, long reserved = 0) override;
    long Page() const override;
    void Page(long number) override;
    double PageWidth() const override;
    double PageHeight() const override;
    void GetTextExtent(const QString &text, long &width, long &height) override;
    void TextOut(double x, double y, const QString &text) override;
    void TextOutFitted(double x, double y, const QString &text, double width) override;
    void BackColor(long colour) override;
    void ForeColor(long colour) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void SetPen(long kind, double width, long colour) override;
    void SetBrush(long kind, long colour) override;
    void rectangle(double x1, double y1, double x2, double y2) override;
    void Ellipse(double x1, double y1, double x2, double y2) override;
    void FillSolidRect(double x1, double y1, double x2, double y2, long colour) override;
    void LoadImage(const QString &path, long &id) override;
    void LoadPicture(const QImage &picture, long &id) override;
    void PlaceImage(long id, double x1, double y1, double x2, double y2, long mode) override;
    void GetImageDetails(long id, long &depth, long &width, long &height) override;
    void DoPrintPreview() override;
    void DoPrintDirect() override;
    void DoPrint() override;

    // The print control's button: the preview of what has been drawn.
    Q_INVOKABLE void Show() { DoPrintPreview(); }

    // What has been drawn so far.
    const PrintDocument &document() const { return *m_document; }

signals:
    // After the document went to a printer, from here or from its preview.
    void printed();

private:
    struct Measure
    {
        double width = 0.0;
        double height = 0.0;
        double ascent = 0.0;
    };
    // The metrics of each font the surface was given, and the advance of each text measured in
    // it: a report's labels and figures recur line after line, and each would be shaped again.
    struct FontMeasures
    {
        QFontMetricsF metrics;
        QHash<QString, double> advances;
    };

    PrintDocument &editable();
    PrintPage &currentPage();
    void addStep(DrawStep step);
    // A step drawn in the box between two opposite corners, with the pen and brush in force.
    DrawStep boxStep(DrawStep::Kind kind, double x1, double y1, double x2, double y2) const;
    QPageLayout nextLayout() const;
    FontMeasures &fontMeasures();
    Measure measure(const QString &text);
    void resetDrawing();

    std::shared_ptr<PrintDocument> m_document;
    QPointer<QWidget> m_owner;
    QPageSize m_paper;
    long m_orientation = Portrait;
    long m_page = 0;

    QFont m_font;
    std::map<QString, FontMeasures> m_measures;
    FontMeasures *m_fontMeasures = nullptr; // those of m_font, once asked
    bool m_rightAligned = false;
    QColor m_back;
    QColor m_fore;
    Pen m_pen;
    Brush m_brush;
    QPointF m_point;

    // Ids are never given twice, so an id kept from an earlier printout finds nothing.
    std::map<long, QImage> m_images;
    long m_nextImageId = 1;
    QHash<QString, long> m_imageIds;
};

// A line of text in a font as every target lays it out: its height (the font's ascent and
// descent) and its ascent (from the line's top to its baseline), in surface y units, measured on
// the preview's reference device. A target that writes glyphs of its own still places them by
// this, so that a page laid out in lines has the same rows, and its rules the same places, on
// the screen, on paper and in a file.
struct LineMeasure
{
    double height = 0.0;
    double ascent = 0.0;
};
LineMeasure lineMeasure(const QFont &font);
// The font SetFont(face, size, style) makes on the preview, from the one before it (an empty face
// or a size of 0 keeps the one before's).
QFont surfaceFont(QFont font, const QString &face, double size, long style);
// The font a document begins in: Arial, 10 points.
QFont defaultSurfaceFont();

// A colour number (red + 256 green + 65536 blue) as a colour.
QColor colourFromNumber(long colour);

// Half-way values go to the even neighbour, as the PDF target rounds.
long roundHalfEven(double value);

} // namespace print

/*
 * Records drawing calls as steps on the pages of a shared document, which the preview or a printer
 * then plays back. DocBegin starts a fresh document; setters such as SetFont and SetPen change the
 * current state, and each drawing call copies that state into its step, so later changes leave
 * earlier steps alone. Text is measured on one fixed reference device and the results are cached
 * by font. Every change to the document goes through editable(), which copies it first when
 * someone else still holds it.
 */
#include "platform/print/PreviewSurface.h"

#include "platform/fs/StoredPath.h"
#include "platform/ui/DialogHost.h"

#include <QImageReader>

#include <cmath>

namespace print {

namespace {

constexpr double previewReferenceDpi = 1200.0;
constexpr double cmPerInch = 2.54;
const QString previewDefaultFace = QStringLiteral("Arial");
constexpr double previewDefaultPoints = 10.0;

// Texts are measured on this one device whatever screen or printer shows them, so that line
// breaks and right edges do not move from the preview to the paper.
const QImage &previewReferenceDevice()
{
    // Built once, on first use. The single pixel is never drawn on; only its resolution matters:
    // 1200 / 2.54 * 100 rounds to 47244 dots per metre.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(previewReferenceDpi / cmPerInch * 100.0);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// Control characters have no glyph and would only disturb the measure.
QString previewWithoutControls(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // Tabs and line breaks go too, so "a", tab, "b" becomes "ab".
        if (c.unicode() >= 0x20)
            result.append(c);
    }
    return result;
}

// Surface units per vertical dot of the reference device: a height of 1200 dots is one inch, or
// 2.54 * UnitsPerCmY.
double previewToY()
{
    return cmPerInch / previewReferenceDpi * UnitsPerCmY;
}

} // namespace

// Uses the same device and vertical scale as measure(), so line heights worked out here agree with
// those of the text drawn.
LineMeasure lineMeasure(const QFont &font)
{
    const QFontMetricsF fm(font, &previewReferenceDevice());
    return {fm.height() * previewToY(), fm.ascent() * previewToY()};
}

// Changes only what is given: a blank face or a size of zero or less keeps that of the font passed
// in. The four style flags are always set afresh, so a style of 0 clears bold and the rest.
QFont surfaceFont(QFont font, const QString &face, double size, long style)
{
    const QString family = face.trimmed();
    if (!family.isEmpty())
        font.setFamily(family);
    // Sizes come in tenths of a point: 105 gives 10.5 points.
    if (size > 0.0)
        font.setPointSizeF(size / 10.0);
    font.setBold(style & StyleBold);
    font.setItalic(style & StyleItalic);
    font.setUnderline(style & StyleUnderline);
    font.setStrikeOut(style & StyleStrikeOut);
    return font;
}

QFont defaultSurfaceFont()
{
    QFont font(previewDefaultFace);
    font.setPointSizeF(previewDefaultPoints);
    // Hinting fits glyphs to the pixels of one device; without it, widths scale evenly from the
    // reference device to a screen or printer.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Red is in the lowest byte and blue in the third, the reverse of the usual RRGGBB: 0x112233 gives
// red 0x33, green 0x22, blue 0x11. Bits above the third byte are dropped.
QColor colourFromNumber(long colour)
{
    const auto value = static_cast<unsigned long>(colour) & 0xFFFFFFu;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Negative values work as well,
// since the fraction is taken from the floor: -2.5 has floor -3, which is odd, and gives -2.
long roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5)
        return static_cast<long>(lower) + 1;
    if (fraction < 0.5)
        return static_cast<long>(lower);
    const auto whole = static_cast<long>(lower);
    return whole % 2 == 0 ? whole : whole + 1;
}

PreviewSurface::PreviewSurface(QObject *parent)
    : PrintSurface(parent), m_document(std::make_shared<PrintDocument>()), m_paper(QPageSize::A4)
{
    resetDrawing();
}

void PreviewSurface::setPaper(const QPageSize &paper)
{
    if (paper.isValid())
        m_paper = paper;
}

// Paper, orientation, owner and the cached font measures survive this. The image counter does too,
// so an id from an earlier printout never matches an image loaded later.
void PreviewSurface::resetDrawing()
{
    m_page = 0;
    m_font = defaultSurfaceFont();
    m_fontMeasures = nullptr;
    m_rightAligned = false;
    m_back = QColor();
    m_fore = Qt::black;
    m_pen = Pen();
    m_brush = Brush();
    m_point = QPointF();
    m_images.clear();
    m_imageIds.clear();
}

// Fetch the document anew for each change: once a copy has been made, a reference taken earlier
// still points to the one handed out.
PrintDocument &PreviewSurface::editable()
{
    // A document handed to the preview stays as it was shown; drawing on goes to a copy.
    if (m_document.use_count() > 1)
        m_document = std::make_shared<PrintDocument>(*m_document);
    return *m_document;
}

// Zero margins put the whole sheet within the layout. It is stored with a page when that page is
// added, so a later change of paper or orientation affects new pages only.
QPageLayout PreviewSurface::nextLayout() const
{
    return QPageLayout(m_paper, m_orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

PrintPage &PreviewSurface::currentPage()
{
    // Drawing before the first page begins it, rather than losing what is drawn.
    if (m_page == 0)
        Page(1);
    return editable().pages[static_cast<std::size_t>(m_page - 1)];
}

void PreviewSurface::addStep(DrawStep step)
{
    currentPage().steps.push_back(std::move(step));
}

// Replaces the document instead of emptying it, so a preview still showing the previous one keeps
// its pages.
void PreviewSurface::DocBegin()
{
    m_document = std::make_shared<PrintDocument>();
    resetDrawing();
}

void PreviewSurface::WindowOwner(QWidget *owner)
{
    m_owner = owner;
}

void PreviewSurface::WindowTitle(const QString &title)
{
    editable().title = title;
}

void PreviewSurface::PageOrientation(long orientation)
{
    if (orientation == Portrait || orientation == Landscape)
        m_orientation = orientation;
}

// Values 0 to 3 are accepted, but only AlignRight changes the drawing; the other three place text
// from its left edge. Anything else keeps the current alignment.
void PreviewSurface::TextAlign(long alignment)
{
    if (alignment >= 0 && alignment <= 3)
        m_rightAligned = alignment == AlignRight;
}

void PreviewSurface::SetFont(const QString &face, double size, long style, long)
{
    m_font = surfaceFont(m_font, face, size, style);
    // The cached pointer belongs to the old font; left in place, it would make measure() return
    // that font's widths.
    m_fontMeasures = nullptr;
}

long PreviewSurface::Page() const
{
    return m_page;
}

// Adds a page only when the number is the next one, otherwise returns to an existing page. With
// two pages, 3 adds one, 1 goes back to the first, and 0 or 5 is ignored.
void PreviewSurface::Page(long number)
{
    const auto count = static_cast<long>(m_document->pages.size());
    if (number == count + 1) {
        editable().pages.push_back({nextLayout(), {}});
        m_page = number;
    } else if (number >= 1 && number <= count) {
        m_page = number;
    }
}

// Follows the current paper and orientation, not the layout of the page being drawn: A4 is 21 cm
// wide in portrait and 29.7 cm in landscape, times UnitsPerCmX.
double PreviewSurface::PageWidth() const
{
    const QSizeF mm = m_paper.size(QPageSize::Millimeter);
    const double side = m_orientation == Landscape ? mm.height() : mm.width();
    return side / 10.0 * UnitsPerCmX;
}

double PreviewSurface::PageHeight() const
{
    const QSizeF mm = m_paper.size(QPageSize::Millimeter);
    const double side = m_orientation == Landscape ? mm.width() : mm.height();
    return side / 10.0 * UnitsPerCmY;
}

// Looks the font up by its key only after a change of font; going back to an earlier font finds
// its metrics and the text widths already measured.
PreviewSurface::FontMeasures &PreviewSurface::fontMeasures()
{
    if (!m_fontMeasures) {
        const QString key = m_font.key();
        auto found = m_measures.find(key);
        if (found == m_measures.end())
            found = m_measures.emplace(key, FontMeasures{QFontMetricsF(m_font, &previewReferenceDevice()), {}}).first;
        m_fontMeasures = &found->second;
    }
    return *m_fontMeasures;
}

PreviewSurface::Measure PreviewSurface::measure(const QString &text)
{
    FontMeasures &f = fontMeasures();
    const QFontMetricsF &fm = f.metrics;
    const double toX = cmPerInch / previewReferenceDpi * UnitsPerCmX;
    // The advance, not the ink: leading and trailing spaces count, as amounts are indented by them.
    auto advance = f.advances.constFind(text);
    if (advance == f.advances.cend())
        advance = f.advances.insert(text, fm.horizontalAdvance(text));
    return {*advance * toX, fm.height() * previewToY(), fm.ascent() * previewToY()};
}

// Strips control characters just as TextOutFitted does, so the extent reported matches the text
// drawn, apart from rounding to whole units.
void PreviewSurface::GetTextExtent(const QString &text, long &width, long &height)
{
    const Measure m = measure(previewWithoutControls(text));
    width = roundHalfEven(m.width);
    height = roundHalfEven(m.height);
}

void PreviewSurface::TextOut(double x, double y, const QString &text)
{
    TextOutFitted(x, y, text, -1);
}

// Fits text into width in two stages: FittedText first, then, if the result is still too wide, a
// horizontal squeeze. A width of zero or less turns both off, which is how TextOut uses it.
void PreviewSurface::TextOutFitted(double x, double y, const QString &text, double width)
{
    DrawStep step;
    step.kind = DrawStep::Kind::Text;
    step.text = previewWithoutControls(text);
    Measure m = measure(step.text);
    if (width > 0 && m.width > width) {
        step.text = FittedText(step.text, width);
        m = measure(step.text);
    }
    double drawn = m.width;
    if (width > 0 && m.width > width) {
        // A text 60 wide in a width of 50 gets a stretch of 50 / 60, about 0.83, and counts as 50
        // wide from here on.
        step.stretch = width / m.width;
        drawn = width;
    }
    // When right aligned, x is the right edge: x = 100 with 50 drawn starts at 50. This needs the
    // final width, so it comes after the fitting.
    const double left = m_rightAligned ? x - drawn : x;
    step.from = {left, y};
    step.to = {left + drawn, y + m.height};
    step.baseline = y + m.ascent;
    step.rightAligned = m_rightAligned;
    step.font = m_font;
    step.colour = m_fore;
    step.background = m_back;
    addStep(std::move(step));
}

// White is stored as an invalid colour, which stands for no background, so white is not recorded
// as a colour of its own.
void PreviewSurface::BackColor(long colour)
{
    m_back = (static_cast<unsigned long>(colour) & 0xFFFFFFu) == White ? QColor() : colourFromNumber(colour);
}

void PreviewSurface::ForeColor(long colour)
{
    m_fore = colourFromNumber(colour);
}

void PreviewSurface::MoveTo(double x, double y)
{
    m_point = {x, y};
}

void PreviewSurface::LineTo(double x, double y)
{
    DrawStep step;
    step.kind = DrawStep::Kind::Line;
    step.from = m_point;
    step.to = {x, y};
    step.pen = m_pen;
    addStep(std::move(step));
    // The end becomes the next start, so successive calls draw a connected line without MoveTo.
    m_point = {x, y};
}

void PreviewSurface::SetPen(long kind, double width, long colour)
{
    m_pen = {kind, std::max(width, 0.0), colourFromNumber(colour)};
}

void PreviewSurface::SetBrush(long kind, long colour)
{
    m_brush = {kind, colourFromNumber(colour)};
}

// Corners may come in any order: normalising makes from the top left and to the bottom right, so
// (5, 8)-(2, 3) becomes (2, 3)-(5, 8).
DrawStep PreviewSurface::boxStep(DrawStep::Kind kind, double x1, double y1, double x2, double y2) const
{
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    DrawStep step;
    step.kind = kind;
    step.from = box.topLeft();
    step.to = box.bottomRight();
    step.pen = m_pen;
    step.brush = m_brush;
    return step;
}

void PreviewSurface::rectangle(double x1, double y1, double x2, double y2)
{
    addStep(boxStep(DrawStep::Kind::Rectangle, x1, y1, x2, y2));
}

void PreviewSurface::Ellipse(double x1, double y1, double x2, double y2)
{
    addStep(boxStep(DrawStep::Kind::Ellipse, x1, y1, x2, y2));
}

void PreviewSurface::FillSolidRect(double x1, double y1, double x2, double y2, long colour)
{
    DrawStep step = boxStep(DrawStep::Kind::Fill, x1, y1, x2, y2);
    step.colour = colourFromNumber(colour);
    addStep(std::move(step));
}

// On a blank path or an unreadable image, id keeps the caller's value. Failures are not
// remembered, so the next call tries the file again.
void PreviewSurface::LoadImage(const QString &path, long &id)
{
    if (path.trimmed().isEmpty())
        return;
    const QString local = fs::localPath(path);
    // The logo is asked for on every page: read once per printout.
    if (const auto found = m_imageIds.constFind(local); found != m_imageIds.constEnd()) {
        id = found.value();
        return;
    }
    QImageReader reader(local);
    // Applies the orientation stored in the file's metadata, as cameras write it, so the image is
    // not placed sideways.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    const long newId = m_nextImageId++;
    m_images.emplace(newId, image);
    m_imageIds.insert(local, newId);
    id = newId;
}

// Unlike LoadImage, nothing is looked up first: the same picture passed twice gets two ids.
void PreviewSurface::LoadPicture(const QImage &picture, long &id)
{
    if (picture.isNull())
        return;
    const long newId = m_nextImageId++;
    m_images.emplace(newId, picture);
    id = newId;
}

void PreviewSurface::PlaceImage(long id, double x1, double y1, double x2, double y2, long)
{
    const auto found = m_images.find(id);
    if (found == m_images.end())
        return;
    DrawStep step = boxStep(DrawStep::Kind::Image, x1, y1, x2, y2);
    // The step carries the image itself, not its id, so it stays drawable after resetDrawing()
    // clears the loaded images.
    step.image = found->second;
    addStep(std::move(step));
}

// An unknown id leaves all three outputs untouched, so the caller should set them beforehand.
void PreviewSurface::GetImageDetails(long id, long &depth, long &width, long &height)
{
    const auto found = m_images.find(id);
    if (found == m_images.end())
        return;
    depth = found->second.depth();
    width = found->second.width();
    height = found->second.height();
}

void PreviewSurface::DoPrintPreview()
{
    if (m_document->pages.empty())
        return;
    PreviewRequest request;
    // Sharing the document here is what makes editable() copy it on the next change, for as long
    // as the preview holds it.
    request.document = m_document;
    request.title = m_document->title;
    request.owner = m_owner;
    // The callback may run after this surface is gone; the guarded pointer is then null and no
    // signal is sent.
    request.printed = [surface = QPointer<PreviewSurface>(this)] {
        if (surface)
            emit surface->printed();
    };
    ui::dialogHost().showPreview(request);
}

// printed() is emitted only for the outcome Printed; with any other, or with no pages, the call
// ends without a signal.
void PreviewSurface::DoPrintDirect()
{
    if (!m_document->pages.empty() && printOnDefaultPrinter(*m_document) == PrintOutcome::Printed)
        emit printed();
}

void PreviewSurface::DoPrint()
{
    if (!m_document->pages.empty() && printWithDialog(*m_document) == PrintOutcome::Printed)
        emit printed();
}

} // namespace print

/*
 * Turns the calls a printout makes into entries of one growing list, and answers its questions
 * about text and images from fixed metrics or remembered sizes. Setters store their value first
 * and then call record(), which copies the state, so a setter's own entry already shows the new
 * value. The page and size getters are const and leave no entry.
 */
#include "support/RecordingSurface.h"

#include <QImageReader>

// Arguments go through QVariant::toString(), so one without a text form, such as the QSize of
// LoadPicture, shows as an empty string.
QString RecordingSurface::Call::toString() const
{
    QStringList parts;
    for (const QVariant &arg : args)
        parts << arg.toString();
    return name + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

QList<RecordingSurface::Call> RecordingSurface::calls(const QString &name) const
{
    QList<Call> result;
    for (const Call &call : m_calls) {
        if (call.name == name)
            result << call;
    }
    return result;
}

QStringList RecordingSurface::names(long page) const
{
    // Page 0 stands for no filter, so the calls made before the first page cannot be asked for on
    // their own.
    QStringList result;
    for (const Call &call : m_calls) {
        if (page == 0 || call.page == page)
            result << call.name;
    }
    return result;
}

QStringList RecordingSurface::texts(long page) const
{
    QStringList result;
    for (const Call &call : m_calls) {
        // Both operations record x, y, text in that order, which is why index 2 is the text; a
        // change to either argument list must keep it there.
        if ((call.name == QLatin1String("TextOut") || call.name == QLatin1String("TextOutFitted"))
            && (page == 0 || call.page == page))
            result << call.args.at(2).toString();
    }
    return result;
}

void RecordingSurface::record(const QString &name, QVariantList args)
{
    Call call;
    call.page = m_page;
    call.name = name;
    call.args = std::move(args);
    call.rightAligned = m_rightAligned;
    call.fontFace = m_fontFace;
    call.fontSize = m_fontSize;
    call.fontStyle = m_fontStyle;
    call.backColour = m_back;
    call.foreColour = m_fore;
    m_calls << call;
}

void RecordingSurface::DocBegin()
{
    // Only the numbering starts again, so that Page(1) opens a page once more; earlier entries,
    // font, colours, orientation and images stay.
    m_page = 0;
    m_pageCount = 0;
    record(QStringLiteral("DocBegin"));
}

void RecordingSurface::WindowOwner(QWidget *owner)
{
    record(QStringLiteral("WindowOwner"), {QVariant::fromValue(static_cast<void *>(owner))});
}

void RecordingSurface::WindowTitle(const QString &title)
{
    m_title = title;
    record(QStringLiteral("WindowTitle"), {title});
}

void RecordingSurface::PageOrientation(long orientation)
{
    // Any other value keeps the orientation in force, yet is still recorded as it was asked.
    if (orientation == print::Portrait || orientation == print::Landscape)
        m_orientation = orientation;
    record(QStringLiteral("PageOrientation"), {qlonglong(orientation)});
}

void RecordingSurface::TextAlign(long alignment)
{
    // A value outside 0 to 3 keeps the alignment in force.
    if (alignment >= 0 && alignment <= 3)
        m_rightAligned = alignment == print::AlignRight;
    record(QStringLiteral("TextAlign"), {qlonglong(alignment)});
}

void RecordingSurface::SetFont(const QString &face, double size, long style, long reserved)
{
    // An empty face or a size of zero or less keeps the former one, while the style is replaced
    // every time.
    if (!face.isEmpty())
        m_fontFace = face;
    if (size > 0)
        m_fontSize = size;
    m_fontStyle = style;
    record(QStringLiteral("SetFont"), {face, size, qlonglong(style), qlonglong(reserved)});
}

void RecordingSurface::Page(long number)
{
    // Only the next number adds a page: with two pages, Page(3) adds one, Page(1) goes back, and
    // Page(5) or Page(0) changes nothing. The entry falls on the page that results.
    if (number == m_pageCount + 1) {
        m_pageCount = number;
        m_page = number;
    } else if (number >= 1 && number <= m_pageCount) {
        m_page = number;
    }
    record(QStringLiteral("Page"), {qlonglong(number)});
}

double RecordingSurface::PageWidth() const
{
    return m_orientation == print::Landscape ? 29700.0 : 21000.0;
}

double RecordingSurface::PageHeight() const
{
    return m_orientation == print::Landscape ? 19320.0 : 27324.0;
}

void RecordingSurface::GetTextExtent(const QString &text, long &width, long &height)
{
    // The font plays no part: "Abcd" gives 400 by 300 at any size, and an empty text 0 by 300.
    width = CharWidth * text.size();
    height = LineHeight;
    record(QStringLiteral("GetTextExtent"), {text});
}

void RecordingSurface::TextOutFitted(double x, double y, const QString &text, double width)
{
    record(QStringLiteral("TextOutFitted"), {x, y, text, width});
}

void RecordingSurface::TextOut(double x, double y, const QString &text)
{
    record(QStringLiteral("TextOut"), {x, y, text});
}

void RecordingSurface::BackColor(long colour)
{
    m_back = colour;
    record(QStringLiteral("BackColor"), {qlonglong(colour)});
}

void RecordingSurface::ForeColor(long colour)
{
    m_fore = colour;
    record(QStringLiteral("ForeColor"), {qlonglong(colour)});
}

void RecordingSurface::MoveTo(double x, double y)
{
    record(QStringLiteral("MoveTo"), {x, y});
}

void RecordingSurface::LineTo(double x, double y)
{
    record(QStringLiteral("LineTo"), {x, y});
}

void RecordingSurface::SetPen(long kind, double width, long colour)
{
    record(QStringLiteral("SetPen"), {qlonglong(kind), width, qlonglong(colour)});
}

void RecordingSurface::SetBrush(long kind, long colour)
{
    record(QStringLiteral("SetBrush"), {qlonglong(kind), qlonglong(colour)});
}

void RecordingSurface::rectangle(double x1, double y1, double x2, double y2)
{
    record(QStringLiteral("rectangle"), {x1, y1, x2, y2});
}

void RecordingSurface::Ellipse(double x1, double y1, double x2, double y2)
{
    record(QStringLiteral("Ellipse"), {x1, y1, x2, y2});
}

void RecordingSurface::FillSolidRect(double x1, double y1, double x2, double y2, long colour)
{
    // The colour is kept among the arguments alone; the back colour in force does not change.
    record(QStringLiteral("FillSolidRect"), {x1, y1, x2, y2, qlonglong(colour)});
}

void RecordingSurface::LoadImage(const QString &path, long &id)
{
    // Recorded before the file is looked at, so a failed load shows too.
    record(QStringLiteral("LoadImage"), {path});
    const QSize size = QImageReader(path).size();
    if (!size.isValid())
        return;
    m_images << size;
    // Ids are positions counted from 1 in a list shared with LoadPicture().
    id = m_images.size();
}

void RecordingSurface::LoadPicture(const QImage &picture, long &id)
{
    record(QStringLiteral("LoadPicture"), {picture.size()});
    if (picture.isNull())
        return;
    m_images << picture.size();
    id = m_images.size();
}

void RecordingSurface::PlaceImage(long id, double x1, double y1, double x2, double y2, long mode)
{
    record(QStringLiteral("PlaceImage"), {qlonglong(id), x1, y1, x2, y2, qlonglong(mode)});
}

void RecordingSurface::GetImageDetails(long id, long &depth, long &width, long &height)
{
    record(QStringLiteral("GetImageDetails"), {qlonglong(id)});
    // An unknown id leaves the three outputs untouched, so the caller's initial values remain.
    if (id < 1 || id > m_images.size())
        return;
    depth = 24;
    width = m_images.at(id - 1).width();
    height = m_images.at(id - 1).height();
}

void RecordingSurface::DoPrintPreview()
{
    record(QStringLiteral("DoPrintPreview"));
}

void RecordingSurface::DoPrintDirect()
{
    // Recorded ahead of the signal, so a directly connected slot already finds the entry.
    record(QStringLiteral("DoPrintDirect"));
    if (printSucceeds)
        emit printed();
}

void RecordingSurface::DoPrint()
{
    record(QStringLiteral("DoPrint"));
}

/*
 * Paints three kinds of chart in a widget: horizontal bars laid out in twips, vertical bars scaled
 * to the widget, and lines over categories with a value axis. The setters store their data and ask
 * for a repaint, and paintEvent chooses the drawing by m_type. Both bar charts share the extremes
 * that setItems works out, while the line chart derives its axis from the series whenever it is
 * needed. Painting takes its positions from the same geometry methods that answer for a given
 * index or size, so a change there moves the drawing as well.
 */
#include "platform/ui/Chart.h"

#include "platform/ui/Twips.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

// The label colour is read from the palette once, here; a later palette change does not reach it.
Chart::Chart(Type type, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_labelColour(palette().color(QPalette::Button))
{
}

void Chart::setItems(std::vector<Item> items)
{
    m_items = std::move(items);
    // Starting from zero keeps zero inside the range: 30 and -10 give scale 30, highest 30 and
    // lowest -10, while 5 and 8 give lowest 0. The vertical bars' baseline relies on this.
    m_scale = m_highest = m_lowest = 0;
    for (const Item &item : m_items) {
        m_scale = std::max(m_scale, std::abs(item.value));
        m_highest = std::max(m_highest, item.value);
        m_lowest = std::min(m_lowest, item.value);
    }
    // The number of rows decides the height in sizeHint, so the layout must ask for it again.
    updateGeometry();
    update();
}

// Text i belongs to item i, and only the vertical bars show it. A shorter list or an empty text
// leaves a bar without one.
void Chart::setValueTexts(std::vector<QString> texts)
{
    m_valueTexts = std::move(texts);
    update();
}

void Chart::setLayout(const Layout &layout)
{
    m_layout = layout;
    updateGeometry();
    update();
}

void Chart::setBarColour(const QColor &colour)
{
    m_barColour = colour;
    update();
}

void Chart::setLabelColour(const QColor &colour)
{
    m_labelColour = colour;
    update();
}

QRect Chart::barRect(std::size_t i) const
{
    if (i >= m_items.size())
        return {};
    // The largest magnitude fills fullLength: with 3000 twips, 30 and -10 become 3000 and 1000,
    // both running to the right. A scale of zero means every value is zero and would divide by
    // zero.
    const int length = m_scale == 0 ? 0 : int(std::lround(std::abs(m_items[i].value) * m_layout.fullLength / m_scale));
    return QRect(m_layout.barLeft, m_layout.top + int(i) * m_layout.rowHeight, length, m_layout.rowHeight);
}

QRect Chart::labelRect(std::size_t i) const
{
    if (i >= m_items.size())
        return {};
    return QRect(m_layout.labelLeft, m_layout.top + int(i) * m_layout.rowHeight, m_layout.labelWidth, m_layout.rowHeight);
}

namespace {

// The room kept above and below the bars for a line of text each.
int textRoom(const QWidget &w)
{
    return w.fontMetrics().height() + 4;
}

} // namespace

int Chart::baselineY(const QSize &size) const
{
    const int room = textRoom(*this);
    const int plot = std::max(size.height() - 2 * room, 0);
    const double range = m_highest - m_lowest;
    // The share of the plot above zero. At height 240 with room 20 the plot is 200; highest 30 and
    // lowest -10 give 0.75, so the baseline lies at 20 + 150 = 170. Without a range it sits at the
    // bottom of the plot.
    const double above = range > 0 ? m_highest / range : 1.0;
    return room + int(std::lround(plot * above));
}

QRect Chart::verticalBarRect(std::size_t i, const QSize &size) const
{
    if (i >= m_items.size())
        return {};
    const int room = textRoom(*this);
    const int plot = std::max(size.height() - 2 * room, 0);
    const double range = m_highest - m_lowest;
    // The width is cut into two units per bar, one for the bar and one for the gap, plus two for
    // the margins. Three items in 800 pixels make units of 100 and bars at 200, 400 and 600.
    const double unit = double(size.width()) / double(2 * m_items.size() + 2);
    const int left = int(std::lround(unit * double(2 * (i + 1))));
    const int right = int(std::lround(unit * double(2 * (i + 1) + 1)));
    const int base = baselineY(size);
    // Both signs share one scale: in a plot of 200 with a range of 40, 30 is 150 pixels high and
    // -10 is 50.
    const int length = range > 0 ? int(std::lround(std::abs(m_items[i].value) * plot / range)) : 0;
    // A negative bar hangs from the baseline. With the baseline at 170, the bar for 30 starts at
    // 20 and the one for -10 at 170.
    const int top = m_items[i].value >= 0 ? base - length : base;
    return QRect(left, top, std::max(right - left, 1), length);
}

int Chart::contentHeight() const
{
    return m_layout.top + int(m_items.size()) * m_layout.rowHeight;
}

QSize Chart::sizeHint() const
{
    // Still in twips: whichever reaches further right, the label column or the longest possible
    // bar.
    const int right = std::max(m_layout.labelLeft + m_layout.labelWidth, m_layout.barLeft + m_layout.fullLength);
    return QSize(twips::toPixelsX(right), twips::toPixelsY(contentHeight()));
}

void Chart::setCategories(std::vector<QString> categories)
{
    m_categories = std::move(categories);
    update();
}

void Chart::setSeries(std::vector<Series> series)
{
    m_series = std::move(series);
    update();
}

void Chart::setSeriesColour(std::size_t series, const QColor &colour)
{
    if (series < m_series.size())
        m_series[series].colour = colour;
    update();
}

void Chart::setValueAxis(const ValueAxis &axis)
{
    m_axis = axis;
    update();
}

void Chart::setAxisTitles(const QString &categories, const QString &values)
{
    m_categoryTitle = categories;
    m_valueTitle = values;
    update();
}

Chart::ValueAxis Chart::effectiveValueAxis() const
{
    // An axis set by hand is used exactly as given, without rounding.
    if (!m_axis.automatic)
        return m_axis;
    // Zero is part of the automatic axis: values from 40 to 60 still give one that starts at 0.
    // Missing values do not count.
    double low = 0, high = 0;
    for (const Series &s : m_series)
        for (const std::optional<double> &v : s.values)
            if (v) {
                low = std::min(low, *v);
                high = std::max(high, *v);
            }
    // Five divisions of a round step: 1, 2 or 5 times a power of ten.
    ValueAxis axis;
    axis.divisions = 5;
    // A flat series still gets a readable scale: ten above its value.
    if (high - low <= 0)
        high = low + std::max(10.0, std::abs(high));
    // Above zero from here on, as the logarithm needs. Since zero is included, the flat case
    // arises only with no values or all zeros, and becomes 0 to 10.
    const double span = high - low;
    const double raw = span / axis.divisions;
    // The power of ten at or below the raw step. For 0 to 73 the raw step is 14.6 and the power
    // 10; 1 times 10 is too small, so the step is 20. The factor 10 serves raw steps above five
    // powers, such as 7.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    // The ends move outward to whole steps, so no value falls outside: -12 to 73 with step 20
    // becomes -20 to 80.
    axis.minimum = std::floor(low / step) * step;
    axis.maximum = std::ceil(high / step) * step;
    if (axis.maximum <= axis.minimum)
        axis.maximum = axis.minimum + step;
    // Counted again because rounding the ends changes the number: 0 to 73 ends at 80 with four
    // divisions, -30 to 70 runs from -40 to 80 with six.
    axis.divisions = std::max(1, int(std::lround((axis.maximum - axis.minimum) / step)));
    return axis;
}

void Chart::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void Chart::setLegendBottom(bool shown)
{
    m_legendBottom = shown;
    update();
}

QRect Chart::plotRect(const QSize &size) const
{
    const int line = fontMetrics().height();
    // Room for the value labels, measured on a sample text, and for the turned axis title beside
    // them.
    const int left = fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + line + 8;
    const int top = line / 2 + 4 + (m_title.isEmpty() ? 0 : line + 4);
    // Two lines hold the category labels and their title, a third the legend. With a line of 16
    // that is 40 pixels, or 60 with the legend; paintLines places its texts by the same sums.
    const int bottom = 2 * line + 8 + (m_legendBottom ? line + 4 : 0);
    // At least one pixel each way, since the plot's width is divided by when labels are thinned
    // out.
    return QRect(left, top, std::max(1, size.width() - left - line), std::max(1, size.height() - top - bottom));
}

QPointF Chart::pointAt(std::size_t category, double value, const QSize &size) const
{
    const QRect plot = plotRect(size);
    const ValueAxis axis = effectiveValueAxis();
    const double n = double(std::max<std::size_t>(m_categories.size(), 1));
    // Each category has an equal slot and its point sits in the middle: with a plot at 60, 400
    // wide, and four categories, the first is at 110 and the last at 410.
    const double x = plot.left() + (double(category) + 0.5) * plot.width() / n;
    const double span = axis.maximum - axis.minimum;
    // Values are not limited to the axis: one beyond it gives a point outside the plot, which
    // paintLines cuts off by clipping.
    const double y = plot.bottom() - (span > 0 ? (value - axis.minimum) / span : 0) * plot.height();
    return QPointF(x, y);
}

void Chart::paintLines(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRect plot = plotRect(size());
    const ValueAxis axis = effectiveValueAxis();
    const QFontMetrics fm = fontMetrics();
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    for (int d = 0; d <= axis.divisions; ++d) {
        const double value = axis.minimum + (axis.maximum - axis.minimum) * d / axis.divisions;
        // The same formula as in pointAt, so a value equal to a grid value falls exactly on its
        // line.
        const double y = plot.bottom() - double(plot.height()) * d / axis.divisions;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        const QString text = QLocale().toString(value, 'g', 6);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRectF(0, y - fm.height() / 2.0, plot.left() - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter, text);
        // The label changed the pen, so the next grid line needs its own back.
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    // Category labels as many as fit side by side, the rest skipped evenly.
    const std::size_t n = m_categories.size();
    if (n > 0) {
        int widest = 1;
        for (const QString &c : m_categories)
            widest = std::max(widest, fm.horizontalAdvance(c) + 6);
        // Twelve labels of 60 pixels in a plot of 360 need twice the room, so every second one is
        // drawn.
        const std::size_t every = std::max<std::size_t>(1, std::size_t(std::ceil(double(widest) * double(n) / plot.width())));
        for (std::size_t i = 0; i < n; i += every) {
            // Only the x is used; the axis minimum merely fills the value argument.
            const QPointF at = pointAt(i, axis.minimum, size());
            p.drawText(QRectF(at.x() - widest / 2.0, plot.bottom() + 2, widest, fm.height()), Qt::AlignHCenter, m_categories[i]);
        }
    }
    p.drawText(QRect(plot.left(), plot.bottom() + fm.height() + 4, plot.width(), fm.height()), Qt::AlignHCenter,
               m_categoryTitle);
    p.save();
    // The origin moves to the middle of the plot's left side before the turn, so a box centred on
    // zero, as long as the plot is high, makes the title read upwards along the axis.
    p.translate(fm.height() / 2.0 + 2, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, -fm.height() / 2, plot.height(), fm.height()), Qt::AlignCenter,
               fm.elidedText(m_valueTitle, Qt::ElideRight, plot.height()));
    p.restore();
    if (!m_title.isEmpty()) {
        QFont bold = p.font();
        bold.setBold(true);
        p.save();
        p.setFont(bold);
        p.drawText(QRect(0, 2, size().width(), fm.height() + 2), Qt::AlignHCenter, m_title);
        p.restore();
    }
    if (m_legendBottom && !m_series.empty()) {
        // One key per series, the row centred under the category title.
        const int key = fm.height();
        int total = 0;
        for (const Series &s : m_series)
            total += key + 4 + fm.horizontalAdvance(s.name) + 2 * key;
        // Each entry takes its key, a gap of 4, its name and two keys of space. With a key of 16,
        // names of 40 and 60 total 204, so in 600 pixels the row starts at 198. A row too wide
        // starts at the left edge.
        int x = std::max(0, (size().width() - total) / 2);
        const int y = plot.bottom() + 2 * fm.height() + 8;
        for (const Series &s : m_series) {
            p.fillRect(QRect(x, y + key / 4, key, key / 2), s.colour);
            x += key + 4;
            p.drawText(QRect(x, y, fm.horizontalAdvance(s.name) + 2, fm.height()), Qt::AlignLeft, s.name);
            x += fm.horizontalAdvance(s.name) + 2 * key;
        }
    }
    // Set only now, as it lasts for the rest of the painting and would cut off the labels, titles
    // and legend. The 4 extra pixels spare thick strokes at the plot's edge.
    p.setClipRect(plot.adjusted(-4, -4, 4, 4));
    for (const Series &s : m_series) {
        p.setPen(QPen(s.colour, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Empty at the start of a series and after a missing value, so no line bridges a gap. The
        // first point of each run is a dot: 3, missing, 5, 6 draws a dot at 3, a dot at 5 and a
        // line to 6.
        std::optional<QPointF> previous;
        // Values beyond the last category have no slot and are not drawn.
        for (std::size_t i = 0; i < s.values.size() && i < n; ++i) {
            if (!s.values[i]) {
                previous.reset();
                continue;
            }
            const QPointF at = pointAt(i, *s.values[i], size());
            if (previous)
                p.drawLine(*previous, at);
            else
                p.drawEllipse(at, s.width / 2.0 + 1, s.width / 2.0 + 1);
            previous = at;
        }
    }
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_type == Type::Lines) {
        paintLines(painter);
        return;
    }
    const auto pixels = [](const QRect &r) {
        return QRect(twips::toPixelsX(r.left()), twips::toPixelsY(r.top()), twips::toPixelsX(r.width()),
                     twips::toPixelsY(r.height()));
    };
    if (m_type == Type::VerticalBars) {
        const QSize size = this->size();
        const int base = baselineY(size);
        const int line = fontMetrics().height();
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const QRect bar = verticalBarRect(i, size);
            // A zero value has no bar but still gets its label and value text.
            if (bar.height() > 0)
                painter.fillRect(bar, m_barColour);
            const int centre = bar.center().x();
            // Used as half the width of the texts, so each has four bar widths centred on its bar.
            const int slot = std::max(bar.width() * 2, 1);
            painter.setPen(palette().color(QPalette::WindowText));
            const bool negative = m_items[i].value < 0;
            // The month under the baseline (above it for a negative bar, which hangs below).
            const QRect label(centre - slot, negative ? base - line - 2 : base + 2, 2 * slot, line);
            painter.drawText(label, Qt::AlignCenter, m_items[i].label);
            if (i < m_valueTexts.size() && !m_valueTexts[i].isEmpty()) {
                // The value stands at the bar's free end, above a positive bar and below a
                // negative one. textRoom keeps space for it beyond the longest bars.
                const QRect value(centre - slot, negative ? bar.bottom() + 2 : bar.top() - line - 2, 2 * slot, line);
                painter.drawText(value, Qt::AlignCenter, m_valueTexts[i]);
            }
        }
        // Drawn after the bars so that they do not cover it.
        painter.setPen(Qt::black);
        painter.drawLine(0, base, size.width(), base);
        return;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const QRect label = pixels(labelRect(i));
        // Rows wholly above or below the widget are skipped, bar included.
        if (label.bottom() < 0 || label.top() > height())
            continue;
        painter.fillRect(label, m_labelColour);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(label.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, m_items[i].label);
        const QRect bar = pixels(barRect(i));
        // barRect lets neighbouring rows touch, so a pixel off the top and bottom keeps the bars
        // apart.
        if (bar.width() > 0)
            painter.fillRect(bar.adjusted(0, 1, 0, -1), m_barColour);
    }
}

} // namespace ui

#include "platform/ui/Chart.h"

#include "platform/ui/Twips.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

Chart::Chart(Type type, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_labelColour(palette().color(QPalette::Button))
{
}

void Chart::setItems(std::vector<Item> items)
{
    m_items = std::move(items);
    m_scale = m_highest = m_lowest = 0;
    for (const Item &item : m_items) {
        m_scale = std::max(m_scale, std::abs(item.value));
        m_highest = std::max(m_highest, item.value);
        m_lowest = std::min(m_lowest, item.value);
    }
    updateGeometry();
    update();
}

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
    const double unit = double(size.width()) / double(2 * m_items.size() + 2);
    const int left = int(std::lround(unit * double(2 * (i + 1))));
    const int right = int(std::lround(unit * double(2 * (i + 1) + 1)));
    const int base = baselineY(size);
    const int length = range > 0 ? int(std::lround(std::abs(m_items[i].value) * plot / range)) : 0;
    const int top = m_items[i].value >= 0 ? base - length : base;
    return QRect(left, top, std::max(right - left, 1), length);
}

int Chart::contentHeight() const
{
    return m_layout.top + int(m_items.size()) * m_layout.rowHeight;
}

QSize Chart::sizeHint() const
{
    const int right = std::max(m_layout.labelLeft + m_layout.labelWidth, m_layout.barLeft + m_layout.fullLength);
    return QSize(twips::toPixelsX(right), twips::toPixelsY(contentHeight()));
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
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
            if (bar.height() > 0)
                painter.fillRect(bar, m_barColour);
            const int centre = bar.center().x();
            const int slot = std::max(bar.width() * 2, 1);
            painter.setPen(palette().color(QPalette::WindowText));
            const bool negative = m_items[i].value < 0;
            // The month under the baseline (above it for a negative bar, which hangs below).
            const QRect label(centre - slot, negative ? base - line - 2 : base + 2, 2 * slot, line);
            painter.drawText(label, Qt::AlignCenter, m_items[i].label);
            if (i < m_valueTexts.size() && !m_valueTexts[i].isEmpty()) {
                const QRect value(centre - slot, negative ? bar.bottom() + 2 : bar.top() - line - 2, 2 * slot, line);
                painter.drawText(value, Qt::AlignCenter, m_valueTexts[i]);
            }
        }
        painter.setPen(Qt::black);
        painter.drawLine(0, base, size.width(), base);
        return;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const QRect label = pixels(labelRect(i));
        if (label.bottom() < 0 || label.top() > height())
            continue;
        painter.fillRect(label, m_labelColour);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(label.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, m_items[i].label);
        const QRect bar = pixels(barRect(i));
        if (bar.width() > 0)
            painter.fillRect(bar.adjusted(0, 1, 0, -1), m_barColour);
    }
}

} // namespace ui

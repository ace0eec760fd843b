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
    m_scale = 0;
    for (const Item &item : m_items)
        m_scale = std::max(m_scale, std::abs(item.value));
    updateGeometry();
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

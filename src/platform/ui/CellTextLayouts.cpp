#include "platform/ui/CellTextLayouts.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QTextLine>
#include <QTextOption>
#include <QtMath>

#include <algorithm>

namespace ui {

namespace {

// So many layouts between turns (a few KiB each): a full screen of cells is well under it, so
// what a paint shows is always in one of the two generations kept.
constexpr std::size_t kCellTextLayoutsTurn = 2048;

} // namespace

CellTextLayouts::CellTextLayouts() = default;
CellTextLayouts::~CellTextLayouts() = default;

std::size_t CellTextLayouts::KeyHash::operator()(const Key &key) const
{
    return qHashMulti(0, key.text, key.font, key.width, key.height, key.flags, key.direction);
}

void CellTextLayouts::setFont(QPainter &painter, const QFont &font, int number)
{
    painter.setFont(font);
    m_font = number;
    if (number < 0)
        return;
    if (m_fonts.size() <= std::size_t(number))
        m_fonts.resize(std::size_t(number) + 1);
    Font &kept = m_fonts[std::size_t(number)];
    // The painter's font is the one given as the device sees it: its resolution decides the
    // layout as much as the font itself does.
    const QFont &painterFont = painter.font();
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    if (kept.dpi == dpi && kept.font == painterFont)
        return;
    if (kept.dpi != 0)
        clear();
    kept.font = painterFont;
    kept.dpi = dpi;
    kept.plain = !painterFont.underline() && !painterFont.overline() && !painterFont.strikeOut();
}

void CellTextLayouts::clear()
{
    m_current.clear();
    m_previous.clear();
}

bool CellTextLayouts::drawsAsIs(int flags, const QString &text)
{
    // What a cell's text asks for: its alignment and one line or wrapped lines. Other flags, and
    // the character that separates a text's variants, are left to drawText itself.
    constexpr int handled = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom
                            | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextWordWrap;
    if (flags & ~handled)
        return false;
    return !text.contains(QChar(0x9C));
}

void CellTextLayouts::draw(QPainter &painter, const QRect &box, int flags, const QString &text)
{
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen)
        return;
    // Right to left, drawText swaps the alignment and places each line by its leading blanks.
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (m_font < 0 || !m_fonts[std::size_t(m_font)].plain || direction == Qt::RightToLeft || !drawsAsIs(flags, text)) {
        painter.drawText(box, flags, text);
        return;
    }
    Key key{text, m_font, box.width(), box.height(), flags, int(direction)};
    Layout *layout = nullptr;
    if (const auto it = m_current.find(key); it != m_current.end()) {
        layout = it->second.get();
    } else {
        if (m_current.size() >= kCellTextLayoutsTurn) {
            m_previous = std::move(m_current);
            m_current.clear();
        }
        auto node = m_previous.extract(key);
        if (node.empty()) {
            std::unique_ptr<Layout> made = layOut(box, flags, text, direction);
            layout = made.get();
            m_current.emplace(std::move(key), std::move(made));
        } else {
            layout = node.mapped().get();
            m_current.insert(std::move(node));
        }
    }
    if (layout->asIs) {
        painter.drawText(box, flags, text);
        return;
    }
    const QRectF r(box);
    if (layout->clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < layout->text.lineCount(); ++i)
        layout->text.lineAt(i).draw(&painter, QPointF(r.x() + layout->origins[i].x(), r.y() + layout->origins[i].y()));
    if (layout->clip)
        painter.restore();
}

// The steps of QPainter::drawText for the flags drawsAsIs lets through, for a text that reads
// left to right: the same
// line breaks, the same lines placed at the same points, the same clip when the text overflows.
std::unique_ptr<CellTextLayouts::Layout> CellTextLayouts::layOut(const QRect &box, int flags, const QString &text,
                                                                 Qt::LayoutDirection direction) const
{
    const QFont &font = m_fonts[std::size_t(m_font)].font;
    const bool wordWrap = flags & Qt::TextWordWrap;
    const bool singleLine = flags & Qt::TextSingleLine;
    QString laid = text;
    for (qsizetype i = 0; i < laid.size(); ++i) {
        const QChar c = laid.at(i);
        if (c == u'\r' || c == u'\t' || (singleLine && c == u'\n'))
            laid[i] = u' ';
        else if (c == u'\n')
            laid[i] = QChar::LineSeparator;
    }

    auto layout = std::make_unique<Layout>();
    // Where the painter writes each text in its own direction (an image's painter does), a text
    // that reads right to left is left to drawText: it places such lines by their leading blanks.
    if (direction == Qt::LayoutDirectionAuto && laid.isRightToLeft()) {
        layout->asIs = true;
        return layout;
    }
    QTextLayout &lines = layout->text;
    lines.setText(laid);
    lines.setFont(font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    lines.setTextOption(option);
    lines.setCacheEnabled(true);

    const QRectF r(0, 0, box.width(), box.height());
    const QFontMetricsF metrics(font);
    const qreal lineWidth = wordWrap ? std::max<qreal>(0, r.width()) : qreal(0x01000000);
    const qreal leading = metrics.leading();
    qreal height = -leading;
    qreal width = 0;
    lines.beginLayout();
    for (;;) {
        QTextLine line = lines.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = qCeil(height);
        line.setPosition(QPointF(0., height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (height >= r.height())
            break;
    }
    lines.endLayout();

    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2;
    qreal xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = r.width() - width;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - width) / 2;
    layout->clip = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, width, height));
    for (int i = 0; i < lines.lineCount(); ++i) {
        const qreal advance = lines.lineAt(i).horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (r.width() - advance) / 2;
        layout->origins.push_back(QPointF(x, yoff));
    }
    return layout;
}

} // namespace ui

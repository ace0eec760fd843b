#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace ui {

// A chart drawn by our own painter. Items are (label, value); a chart lays them out in twips and
// scales every value against the largest absolute value, so that the largest fills the full
// length and a negative value is drawn by its size. A chart whose largest value is 0 draws its
// bars with no length. Horizontal bars: one row per item, a label box on the left holding the
// label text, the bar starting at a fixed left. Vertical bars: the items side by side over the
// whole width, each bar one unit wide with a unit's gap on either side, growing up from a baseline
// (down for a negative value), its label under the baseline and its value text at the bar's end.
// Lines: one point per category along the bottom axis for each series, joined by the series'
// line; an empty value leaves a gap. The value axis is scaled automatically (from 0, or from the
// lowest value below it, to a round figure over the highest) or fixed from a minimum to a maximum
// in a number of major divisions.
class Chart : public QWidget
{
    Q_OBJECT

public:
    enum class Type { HorizontalBars, VerticalBars, Lines };

    struct Series
    {
        QString name;
        QColor colour{0, 0, 255};
        int width = 1; // pixels
        std::vector<std::optional<double>> values; // by category; empty for a gap
    };
    struct ValueAxis
    {
        bool automatic = true;
        double minimum = 0;
        double maximum = 100;
        int divisions = 5; // major divisions
    };

    struct Item
    {
        QString label;
        double value = 0;
    };

    // The place of the rows, in twips from the chart's top-left corner.
    struct Layout
    {
        int top = 0;        // of the first row
        int rowHeight = 300;
        int labelLeft = 0;
        int labelWidth = 5010;
        int barLeft = 5160;
        int fullLength = 7620; // the bar of the largest value
    };

    explicit Chart(Type type = Type::HorizontalBars, QWidget *parent = nullptr);

    Type type() const { return m_type; }
    void setItems(std::vector<Item> items);
    const std::vector<Item> &items() const { return m_items; }
    // Vertical bars: the text printed at each item's bar end, by item.
    void setValueTexts(std::vector<QString> texts);
    void setLayout(const Layout &layout);
    const Layout &layout() const { return m_layout; }
    void setBarColour(const QColor &colour);
    void setLabelColour(const QColor &colour);

    // Lines: the categories along the bottom axis, the series drawn over them, the value axis as set
    // and as drawn (an automatic axis computed from the values), and the axes' titles.
    void setCategories(std::vector<QString> categories);
    const std::vector<QString> &categories() const { return m_categories; }
    void setSeries(std::vector<Series> series);
    const std::vector<Series> &series() const { return m_series; }
    // A series' colour for all its points.
    void setSeriesColour(std::size_t series, const QColor &colour);
    void setValueAxis(const ValueAxis &axis);
    const ValueAxis &valueAxis() const { return m_axis; }
    ValueAxis effectiveValueAxis() const;
    void setAxisTitles(const QString &categories, const QString &values);
    // Lines: a title over the plot and the series' names in a row under it.
    void setTitle(const QString &title);
    const QString &title() const { return m_title; }
    void setLegendBottom(bool shown);
    bool legendBottom() const { return m_legendBottom; }
    // Lines in a chart of that size, in pixels: the plot's box and the point of a value.
    QRect plotRect(const QSize &size) const;
    QPointF pointAt(std::size_t category, double value, const QSize &size) const;

    // The largest absolute value, against which bars are scaled.
    double scale() const { return m_scale; }
    // Item i's bar and label box in twips; the bar's width is its length.
    QRect barRect(std::size_t i) const;
    QRect labelRect(std::size_t i) const;
    // Vertical bars in a chart of that size, in pixels: item i's bar (its height 0 when every
    // value is 0) and the baseline's y. Both sides of zero get room in proportion to the largest
    // value above it and the largest below it.
    QRect verticalBarRect(std::size_t i, const QSize &size) const;
    int baselineY(const QSize &size) const;
    // The height in twips the rows take, from the chart's top.
    int contentHeight() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintLines(QPainter &painter);

    std::vector<QString> m_categories;
    std::vector<Series> m_series;
    ValueAxis m_axis;
    QString m_categoryTitle, m_valueTitle;
    QString m_title;
    bool m_legendBottom = false;
    Type m_type;
    std::vector<Item> m_items;
    std::vector<QString> m_valueTexts;
    Layout m_layout;
    double m_scale = 0;
    double m_highest = 0; // the largest value, 0 when none is positive
    double m_lowest = 0;  // the smallest, 0 when none is negative
    QColor m_barColour{255, 224, 192};
    QColor m_labelColour;
};

} // namespace ui

/*
 * Converts between twips and whole pixels, and reads or changes widget geometry through those
 * conversions. Pixels are what the widget keeps, so a value set and read back comes out as a
 * multiple of 15.
 */
#include "platform/ui/Twips.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui::twips {

int toPixelsX(double twips)
{
    // With the default rounding mode, 37.5 twips is 2.5 pixels and gives 2, while 52.5 is 3.5 and
    // gives 4.
    return int(std::nearbyint(twips / TwipsPerPixelX));
}

int toPixelsY(double twips)
{
    return int(std::nearbyint(twips / TwipsPerPixelY));
}

int fromPixelsX(int pixels)
{
    return int(std::lround(pixels * TwipsPerPixelX));
}

int fromPixelsY(int pixels)
{
    return int(std::lround(pixels * TwipsPerPixelY));
}

int left(const QWidget &widget)
{
    return fromPixelsX(widget.geometry().x());
}

int top(const QWidget &widget)
{
    return fromPixelsY(widget.geometry().y());
}

int width(const QWidget &widget)
{
    return fromPixelsX(widget.width());
}

int height(const QWidget &widget)
{
    return fromPixelsY(widget.height());
}

int scaleWidth(const QWidget &widget)
{
    // Uses the contents rectangle, so the widget's contents margins are left out, unlike in
    // width().
    return fromPixelsX(widget.contentsRect().width());
}

int scaleHeight(const QWidget &widget)
{
    return fromPixelsY(widget.contentsRect().height());
}

void setLeft(QWidget &widget, double twips)
{
    widget.move(toPixelsX(twips), widget.geometry().y());
}

void setTop(QWidget &widget, double twips)
{
    widget.move(widget.geometry().x(), toPixelsY(twips));
}

void setWidth(QWidget &widget, double twips)
{
    // Negative sizes become 0: -30 twips is -2 pixels, then 0.
    widget.resize(std::max(0, toPixelsX(twips)), widget.height());
}

void setHeight(QWidget &widget, double twips)
{
    widget.resize(widget.width(), std::max(0, toPixelsY(twips)));
}

void move(QWidget &widget, double left, double top, double width, double height)
{
    widget.setGeometry(toPixelsX(left), toPixelsY(top), std::max(0, toPixelsX(width)),
                       std::max(0, toPixelsY(height)));
}

} // namespace ui::twips

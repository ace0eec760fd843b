#pragma once

class QWidget;

// Positions and sizes of the windows are given in twips, 1/1440 inch. Qt lays widgets out in
// device-independent pixels of 96 to the logical inch on every platform (scaled screens are
// handled below that), so a pixel is always 15 twips here, across and down.
namespace ui::twips {

constexpr double TwipsPerPixelX = 15.0;
constexpr double TwipsPerPixelY = 15.0;

// Twips to whole pixels, rounded to the nearest pixel, halves to the even one.
int toPixelsX(double twips);
int toPixelsY(double twips);
// Pixels to twips.
int fromPixelsX(int pixels);
int fromPixelsY(int pixels);

// A widget's place and size in twips, in its parent's coordinates (a window: on the screen).
int left(const QWidget &widget);
int top(const QWidget &widget);
int width(const QWidget &widget);
int height(const QWidget &widget);
// A window's inner size in twips (the classic ScaleWidth and ScaleHeight).
int scaleWidth(const QWidget &widget);
int scaleHeight(const QWidget &widget);

void setLeft(QWidget &widget, double twips);
void setTop(QWidget &widget, double twips);
void setWidth(QWidget &widget, double twips);
void setHeight(QWidget &widget, double twips);
// Places a widget at once, each value converted on its own axis.
void move(QWidget &widget, double left, double top, double width, double height);

} // namespace ui::twips

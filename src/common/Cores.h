#pragma once

#include <QColor>

// Colours are kept as the classic packed int, 0x00BBGGRR, so that stored colours and the values
// written as RGB(r, g, b) keep their meaning.
constexpr int RGB(int r, int g, int b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

constexpr int redOf(int colour) { return colour & 0xFF; }
constexpr int greenOf(int colour) { return (colour >> 8) & 0xFF; }
constexpr int blueOf(int colour) { return (colour >> 16) & 0xFF; }

inline QColor toQColor(int colour)
{
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

inline int fromQColor(const QColor &colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

// The text colour of a chapter heading by its level in the summaries: dark red, olive, green,
// teal and purple for levels 1 to 5; -1 (the grid's own) for level 0 and deeper than 5.
constexpr int CorNivelCapitulo(int nivel)
{
    constexpr int cores[] = {-1, RGB(128, 0, 0), RGB(128, 128, 0), RGB(0, 128, 0), RGB(0, 128, 128), RGB(128, 0, 128)};
    return nivel >= 0 && nivel <= 5 ? cores[nivel] : -1;
}

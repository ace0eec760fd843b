#pragma once

#include <QColor>

// A stored colour as the screen shows it: a packed RGB value (0x00BBGGRR), or a system colour
// written as 0x80000000 plus the colour's index (0x8000000F the button face, 0x80000005 the
// window background, ...), which follows the current palette.
QColor CorParaQColor(int colour);

#include "common/CoresSistema.h"

#include "common/Cores.h"

#include <QApplication>
#include <QPalette>

QColor CorParaQColor(int colour)
{
    if ((colour & int(0xFF000000)) != int(0x80000000))
        return toQColor(colour);
    const QPalette p = QApplication::palette();
    switch (colour & 0xFF) {
    case 0x05: return p.color(QPalette::Base);
    case 0x08: return p.color(QPalette::Text);
    case 0x0D: return p.color(QPalette::Highlight);
    case 0x0E: return p.color(QPalette::HighlightedText);
    case 0x0F: return p.color(QPalette::Button);
    case 0x10: return p.color(QPalette::Mid);
    case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return p.color(QPalette::ButtonText);
    case 0x14: return p.color(QPalette::Light);
    case 0x17: return p.color(QPalette::ToolTipText);
    case 0x18: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
    }
}

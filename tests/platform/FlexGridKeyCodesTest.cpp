/*
 * Feeds Qt key events, mouse buttons, modifiers and lengths to the ui helpers and compares the
 * results with the classic key codes, bit masks and twips. The key and twip conversions run
 * through tables of cases and need no window; the last test places a real child widget and reads
 * its geometry back in both units.
 */
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The key code and the character are separate answers. Ctrl+Z has no text yet types 26, Z being
// the 26th letter, while Alt+F has the text "f" and types 0. Qt reports a shifted 1 as the
// exclamation mark, which must come back as key 49 with character 33. The keypad modifier moves
// the key 3 from 51 to 99 but leaves its character at 51.
TEST(FlexGridKeyCodesTest, KeyEventsBecomeClassicKeyShiftAndCharacterCodes)
{
    struct Caso
    {
        const char *nome;
        int key;
        Qt::KeyboardModifiers modificadores;
        QString texto;
        int keyCode;
        // A sum of Shift 1, Ctrl 2 and Alt 4, so AltGr, arriving as Ctrl with Alt, gives 6. The
        // keypad modifier adds nothing.
        int shift;
        // Zero when the key types nothing, as for Delete or the arrows.
        int charCode;
    };
    const Caso casos[] = {
        {"digit", Qt::Key_7, Qt::NoModifier, "7", 55, 0, 55},
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 65, 0, 97},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", 65, 1, 65},
        {"shifted digit keeps its key", Qt::Key_Exclam, Qt::ShiftModifier, "!", 49, 1, 33},
        {"Ctrl+Z types 26", Qt::Key_Z, Qt::ControlModifier, "", 90, 2, 26},
        {"Ctrl+1 types nothing", Qt::Key_1, Qt::ControlModifier, "", 49, 2, 0},
        {"Alt+F is a menu key", Qt::Key_F, Qt::AltModifier, "f", 70, 4, 0},
        {"AltGr types its sign", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", 50, 6, 64},
        {"euro sign", 0x20AC, Qt::NoModifier, QString(QChar(0x20AC)), 192, 0, 0x20AC},
        {"accented letter", Qt::Key_Ccedilla, Qt::NoModifier, QString(QChar(0xE7)), 192, 0, 0xE7},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "", 46, 0, 0},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", 112, 0, 0},
        {"F2", Qt::Key_F2, Qt::NoModifier, "", 113, 0, 0},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 13, 0, 13},
        {"pad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 0, 13},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 0, 27},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 0, 8},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", 9, 1, 9},
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", 32, 0, 32},
        {"Left", Qt::Key_Left, Qt::NoModifier, "", 37, 0, 0},
        {"Down with Shift", Qt::Key_Down, Qt::ShiftModifier, "", 40, 1, 0},
        {"pad digit", Qt::Key_3, Qt::KeypadModifier, "3", 99, 0, 51},
        {"pad decimal, point layout", Qt::Key_Period, Qt::KeypadModifier, ".", 110, 0, 46},
        {"pad decimal, comma layout", Qt::Key_Comma, Qt::KeypadModifier, ",", 110, 0, 44},
        {"pad plus", Qt::Key_Plus, Qt::KeypadModifier, "+", 107, 0, 43},
        {"pad Home without Num Lock", Qt::Key_Home, Qt::KeypadModifier, "", 36, 0, 0},
        {"full stop", Qt::Key_Period, Qt::NoModifier, ".", 190, 0, 46},
        {"minus", Qt::Key_Minus, Qt::NoModifier, "-", 189, 0, 45},
        {"dead accent", Qt::Key_Dead_Acute, Qt::NoModifier, "", 221, 0, 0},
        {"Num Lock", Qt::Key_NumLock, Qt::NoModifier, "", 144, 0, 0},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", 16, 1, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Built by hand and never sent to a widget, so the result depends on these three values
        // and not on the keyboard of the machine.
        const QKeyEvent evento(QEvent::KeyPress, caso.key, caso.modificadores, caso.texto);
        const ui::KeyStroke toque = ui::keyStroke(evento);
        EXPECT_EQ(toque.keyCode, caso.keyCode);
        EXPECT_EQ(toque.shift, caso.shift);
        EXPECT_EQ(toque.charCode, caso.charCode);
    }
}

// Masks add up: left 1 and middle 4 make 5, and Shift 1, Ctrl 2 and Alt 4 make 7.
TEST(FlexGridKeyCodesTest, MouseButtonsAndShiftStatesAreTheClassicMasks)
{
    EXPECT_EQ(ui::mouseButtonState(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(ui::mouseButtonOf(Qt::RightButton), ui::vbRightButton);
    EXPECT_EQ(ui::shiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
}

TEST(FlexGridTwipsTest, TwipsBecomePixelsRoundedHalfToEven)
{
    struct Caso
    {
        double twips;
        int pixels;
    };
    // Fifteen twips make a pixel. The halves tell the rounding apart: 22.5 is 1.5 pixels and goes
    // up to 2, while 337.5 is 22.5 pixels and goes down to 22, the even neighbour each time.
    const Caso casos[] = {{0, 0}, {15, 1}, {37, 2}, {10, 1}, {7.5, 0}, {22.5, 2}, {112.5, 8}, {337.5, 22},
                          {-22.5, -2}, {1980, 132}, {240, 16}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.twips);
        EXPECT_EQ(ui::twips::toPixelsX(caso.twips), caso.pixels);
        EXPECT_EQ(ui::twips::toPixelsY(caso.twips), caso.pixels);
    }
    EXPECT_EQ(ui::twips::fromPixelsX(132), 1980);
}

TEST(FlexGridTwipsTest, AWidgetIsPlacedAndReadInTwips)
{
    // The parent is declared first so that the child is destroyed first and leaves it; the other
    // way round, the parent would delete a child that lives on the stack.
    QWidget pai;
    QWidget filho(&pai);
    // Left, top, width and height, each divided by 15: 1980 gives 132, 240 gives 16 and 1200 gives
    // 80.
    ui::twips::move(filho, 1980, 240, 1200, 240);
    EXPECT_EQ(filho.geometry(), QRect(132, 16, 80, 16));
    EXPECT_EQ(ui::twips::left(filho), 1980);
    EXPECT_EQ(ui::twips::height(filho), 240);
    ui::twips::setHeight(filho, -300); // a bar pushed out of view shows nothing
    EXPECT_EQ(filho.height(), 0);
}

} // namespace

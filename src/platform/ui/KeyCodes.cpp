/*
 * Maps a Qt key event to a virtual-key code, a shift sum and a character code, and Qt mouse
 * buttons to button bits. keyStroke gathers the three numbers of one event; the key code and the
 * character code are worked out apart, so one can be 0 while the other is not. The key code comes
 * from a chain of lookups (keypad, control keys, letters, digits, signs) in which 0 means no match
 * and passes the key on. The functions keep no state between calls and can be called in any order.
 */
#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>

namespace ui {

namespace {

// Keys Qt names by the sign they type; the code is the key that types it on a US layout, so
// that Shift+1 reads as 49 and a full stop as 190 whatever the shift state.
int keyCodesOfSign(int key)
{
    // The sign decides, not the key's place: a layout that has ! on a key of its own still gives
    // 49. Both signs of a US key share one case, so = and + both give 187.
    switch (key) {
    case Qt::Key_Exclam: return vbKey1;
    case Qt::Key_At: return vbKey2;
    case Qt::Key_NumberSign: return vbKey3;
    case Qt::Key_Dollar: return vbKey4;
    case Qt::Key_Percent: return vbKey5;
    case Qt::Key_AsciiCircum: return vbKey6;
    case Qt::Key_Ampersand: return vbKey7;
    case Qt::Key_ParenLeft: return vbKey9;
    case Qt::Key_ParenRight: return vbKey0;
    case Qt::Key_Asterisk: return vbKey8;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return vbKeyOemSemicolon;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return vbKeyOemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return vbKeyOemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return vbKeyOemMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return vbKeyOemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return vbKeyOemSlash;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return vbKeyOemTilde;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return vbKeyOemOpenBracket;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return vbKeyOemBackslash;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return vbKeyOemCloseBracket;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return vbKeyOemQuote;
    default: return 0;
    }
}

// Asked only for events with the keypad modifier, since Qt names the pad's keys as it does those
// of the main block: 5 gives 101 here but 53 there, and * gives 106 instead of 56. Pad keys not
// listed, such as Enter or the arrows, give 0 and are found by keyCodesOfControl.
int keyCodesOfKeypad(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return vbKeyNumpad0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return vbKeyMultiply;
    case Qt::Key_Plus: return vbKeyAdd;
    case Qt::Key_Minus: return vbKeySubtract;
    case Qt::Key_Slash: return vbKeyDivide;
    // The pad's decimal key types a full stop or a comma depending on the layout.
    case Qt::Key_Period:
    case Qt::Key_Comma: return vbKeyDecimal;
    default: return 0;
    }
}

int keyCodesOfControl(int key)
{
    // Relies on both numberings being consecutive: F5 gives 112 + 4 = 116. The range runs on to
    // F24, 135, past the last named constant, vbKeyF16.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both give 9, and the shift state tells them apart.
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Clear: return vbKeyClear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_CapsLock: return vbKeyCapital;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Select: return vbKeySelect;
    case Qt::Key_Printer: return vbKeyPrint;
    case Qt::Key_Execute: return vbKeyExecute;
    // The names cross here: Qt's Print is the snapshot key, 44, while Qt's Printer is the one that
    // gives vbKeyPrint, 42.
    case Qt::Key_Print: return vbKeySnapshot;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Help: return vbKeyHelp;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return vbKeyLWin;
    case Qt::Key_Super_R: return vbKeyRWin;
    case Qt::Key_Menu: return vbKeyApps;
    case Qt::Key_NumLock: return vbKeyNumlock;
    case Qt::Key_ScrollLock: return vbKeyScrollLock;
    default: return 0;
    }
}

} // namespace

// Adds one bit per modifier held, so Shift with Alt gives 1 + 4 = 5. Other modifiers, such as Meta
// or the keypad flag, leave the sum unchanged.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift += vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift += vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift += vbAltMask;
    return shift;
}

// Left and middle held together give 1 + 4 = 5; further buttons add nothing.
int mouseButtonState(Qt::MouseButtons buttons)
{
    int state = 0;
    if (buttons & Qt::LeftButton)
        state += vbLeftButton;
    if (buttons & Qt::RightButton)
        state += vbRightButton;
    if (buttons & Qt::MiddleButton)
        state += vbMiddleButton;
    return state;
}

int mouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

// The order matters: the keypad goes first because its keys share Qt's names with the main block,
// and the test of the typed text goes last because it accepts nearly any printable key. Space, for
// one, would give 192 there if keyCodesOfControl had not already answered 32.
int keyCodeOf(const QKeyEvent &event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int pad = keyCodesOfKeypad(key))
            return pad;
    }
    if (const int control = keyCodesOfControl(key))
        return control;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // same codes
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    if (const int sign = keyCodesOfSign(key))
        return sign;
    // A dead key usually comes with an empty text, so without this range it would fall through to
    // 0.
    if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay)
        return vbKeyOemCloseBracket; // the accent keys of the European layouts
    // Other signs and the accented letters of national layouts sit on the layout's own keys,
    // all of them coded above 127.
    if (!event.text().isEmpty() && event.text().at(0).unicode() >= 0x20)
        return vbKeyOemTilde;
    return 0;
}

int charCodeOf(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const int key = event.key();

    // Ctrl together with Alt is AltGr on the European layouts: the typed sign counts.
    if (ctrl && !alt) {
        // The letter's place in the alphabet, with or without Shift: Ctrl+C gives 67 - 65 + 1 = 3.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        switch (key) {
        case Qt::Key_BracketLeft: return 27;
        case Qt::Key_Backslash: return 28;
        case Qt::Key_BracketRight: return 29;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 10;
        case Qt::Key_Backspace: return 127;
        default: return 0;
        }
    }
    if (alt && !ctrl)
        return 0; // Alt+key is a menu access key, it types nothing

    // These are decided by key, before the text is read, because the test further down turns every
    // code below 32 into 0.
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    // Decoding to UCS-4 makes one code of a surrogate pair, so the result can exceed 0xFFFF. Only
    // the first character of a longer text counts.
    const char32_t code = text.toUcs4().value(0);
    if (code < 0x20 || code == 0x7F)
        return 0; // a control character the cases above did not ask for
    return int(code);
}

KeyStroke keyStroke(const QKeyEvent &event)
{
    // Qt reports a modifier key's own press without its modifier; the classic state includes it.
    Qt::KeyboardModifiers modifiers = event.modifiers();
    if (event.type() == QEvent::KeyPress) {
        if (event.key() == Qt::Key_Shift)
            modifiers |= Qt::ShiftModifier;
        else if (event.key() == Qt::Key_Control)
            modifiers |= Qt::ControlModifier;
        else if (event.key() == Qt::Key_Alt)
            modifiers |= Qt::AltModifier;
    }
    // Only the shift state uses the completed modifiers; the other two calls read the event's own.
    // Pressing Shift alone thus gives key code 16, shift 1 and, as it types no text, character
    // code 0.
    return KeyStroke{keyCodeOf(event), shiftState(modifiers), charCodeOf(event)};
}

} // namespace ui

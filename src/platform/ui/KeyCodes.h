#pragma once

#include <Qt>

class QKeyEvent;

// The windows' key rules are written in classic virtual-key codes, shift states and character
// codes. This adapter turns Qt's key events into those three numbers, so that a rule reads and
// is tested in those numbers ("46 is Delete", "Shift is 1").
namespace ui {

// Shift state of key and mouse events: a sum of these.
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

// Mouse buttons of mouse events: a sum of these.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;

// Key codes.
constexpr int vbKeyLButton = 1;
constexpr int vbKeyRButton = 2;
constexpr int vbKeyCancel = 3;
constexpr int vbKeyMButton = 4;
constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyClear = 12;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyShift = 16;
constexpr int vbKeyControl = 17;
constexpr int vbKeyMenu = 18; // Alt
constexpr int vbKeyPause = 19;
constexpr int vbKeyCapital = 20;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeySelect = 41;
constexpr int vbKeyPrint = 42;
constexpr int vbKeyExecute = 43;
constexpr int vbKeySnapshot = 44;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
constexpr int vbKeyHelp = 47;
constexpr int vbKey0 = 48;
constexpr int vbKey1 = 49;
constexpr int vbKey2 = 50;
constexpr int vbKey3 = 51;
constexpr int vbKey4 = 52;
constexpr int vbKey5 = 53;
constexpr int vbKey6 = 54;
constexpr int vbKey7 = 55;
constexpr int vbKey8 = 56;
constexpr int vbKey9 = 57;
constexpr int vbKeyA = 65;
constexpr int vbKeyB = 66;
constexpr int vbKeyC = 67;
constexpr int vbKeyD = 68;
constexpr int vbKeyE = 69;
constexpr int vbKeyF = 70;
constexpr int vbKeyG = 71;
constexpr int vbKeyH = 72;
constexpr int vbKeyI = 73;
constexpr int vbKeyJ = 74;
constexpr int vbKeyK = 75;
constexpr int vbKeyL = 76;
constexpr int vbKeyM = 77;
constexpr int vbKeyN = 78;
constexpr int vbKeyO = 79;
constexpr int vbKeyP = 80;
constexpr int vbKeyQ = 81;
constexpr int vbKeyR = 82;
constexpr int vbKeyS = 83;
constexpr int vbKeyT = 84;
constexpr int vbKeyU = 85;
constexpr int vbKeyV = 86;
constexpr int vbKeyW = 87;
constexpr int vbKeyX = 88;
constexpr int vbKeyY = 89;
constexpr int vbKeyZ = 90;
constexpr int vbKeyLWin = 91;
constexpr int vbKeyRWin = 92;
constexpr int vbKeyApps = 93; // the context-menu key
constexpr int vbKeyNumpad0 = 96;
constexpr int vbKeyNumpad1 = 97;
constexpr int vbKeyNumpad2 = 98;
constexpr int vbKeyNumpad3 = 99;
constexpr int vbKeyNumpad4 = 100;
constexpr int vbKeyNumpad5 = 101;
constexpr int vbKeyNumpad6 = 102;
constexpr int vbKeyNumpad7 = 103;
constexpr int vbKeyNumpad8 = 104;
constexpr int vbKeyNumpad9 = 105;
constexpr int vbKeyMultiply = 106;
constexpr int vbKeyAdd = 107;
constexpr int vbKeySeparator = 108;
constexpr int vbKeySubtract = 109;
constexpr int vbKeyDecimal = 110;
constexpr int vbKeyDivide = 111;
constexpr int vbKeyF1 = 112;
constexpr int vbKeyF2 = 113;
constexpr int vbKeyF3 = 114;
constexpr int vbKeyF4 = 115;
constexpr int vbKeyF5 = 116;
constexpr int vbKeyF6 = 117;
constexpr int vbKeyF7 = 118;
constexpr int vbKeyF8 = 119;
constexpr int vbKeyF9 = 120;
constexpr int vbKeyF10 = 121;
constexpr int vbKeyF11 = 122;
constexpr int vbKeyF12 = 123;
constexpr int vbKeyF13 = 124;
constexpr int vbKeyF14 = 125;
constexpr int vbKeyF15 = 126;
constexpr int vbKeyF16 = 127;
constexpr int vbKeyNumlock = 144;
constexpr int vbKeyScrollLock = 145;
// The punctuation keys of a US layout; other layouts put other signs on the same keys.
constexpr int vbKeyOemSemicolon = 186;
constexpr int vbKeyOemPlus = 187;
constexpr int vbKeyOemComma = 188;
constexpr int vbKeyOemMinus = 189;
constexpr int vbKeyOemPeriod = 190;
constexpr int vbKeyOemSlash = 191;
constexpr int vbKeyOemTilde = 192;
constexpr int vbKeyOemOpenBracket = 219;
constexpr int vbKeyOemBackslash = 220;
constexpr int vbKeyOemCloseBracket = 221;
constexpr int vbKeyOemQuote = 222;
constexpr int vbKeyOem102 = 226; // the extra key left of Z on European keyboards

// One key press as the classic rules see it.
struct KeyStroke
{
    int keyCode = 0; // virtual-key code; 0 for a key that has none
    int shift = 0; // vbShiftMask + vbCtrlMask + vbAltMask
    // The character the key types, 0 when it types none. Control keys give their classic codes
    // (Backspace 8, Tab 9, Enter 13, Esc 27, Ctrl+A..Z 1..26); a typed character gives its
    // Unicode code point, which equals the ANSI code for every letter of the four languages.
    int charCode = 0;
};

KeyStroke keyStroke(const QKeyEvent &event);
int keyCodeOf(const QKeyEvent &event);
int charCodeOf(const QKeyEvent &event);
int shiftState(Qt::KeyboardModifiers modifiers);
int mouseButtonState(Qt::MouseButtons buttons);
// The mouse button of a press or release as one of vbLeftButton, vbRightButton, vbMiddleButton.
int mouseButtonOf(Qt::MouseButton button);

} // namespace ui

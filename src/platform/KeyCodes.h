#pragma once

#include <Qt>

class QKeyEvent;

namespace orv {

// The program's key events speak the key codes and modifier values of the platform the
// program was written for: Windows virtual-key codes and a modifier sum. This is the one
// translation from Qt's keys to those values.

// Modifier bits of a key or mouse event, added together (3 = Ctrl+Shift).
enum KeyShift : int {
    ShiftMask = 1,
    CtrlMask = 2,
    AltMask = 4,
};

// The virtual-key codes the program names.
namespace VK {
enum Code : int {
    Back = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,          // the Alt key
    Pause = 19,
    Capital = 20,
    Escape = 27,
    Space = 32,
    Prior = 33,         // Page Up
    Next = 34,          // Page Down
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Select = 41,
    Print = 42,
    Execute = 43,
    Snapshot = 44,
    Insert = 45,
    Delete = 46,
    Help = 47,
    Key0 = 48,          // '0' to '9' are 48 to 57
    KeyA = 65,          // 'A' to 'Z' are 65 to 90
    KeyV = 86,
    KeyZ = 90,
    LWin = 91,
    RWin = 92,
    Apps = 93,          // the context-menu key
    Sleep = 95,
    Numpad0 = 96,       // numeric keypad 0 to 9 are 96 to 105
    Multiply = 106,
    Add = 107,
    Separator = 108,
    Subtract = 109,
    Decimal = 110,
    Divide = 111,
    F1 = 112,           // F1 to F24 are 112 to 135
    F4 = 115,
    F10 = 121,
    NumLock = 144,
    Scroll = 145,
    Oem1 = 186,         // ; :
    OemPlus = 187,      // = +
    OemComma = 188,     // , <
    OemMinus = 189,     // - _
    OemPeriod = 190,    // . >
    Oem2 = 191,         // / ?
    Oem3 = 192,         // ` ~
    Oem4 = 219,         // [ {
    Oem5 = 220,         // \ |
    Oem6 = 221,         // ] }
    Oem7 = 222,         // ' "
    Oem102 = 226,       // the extra key of ISO keyboards
};
} // namespace VK

// The modifier sum of Qt's modifiers: Shift 1, Ctrl 2, Alt 4. Other modifiers (the keypad
// flag, AltGr's group switch, Meta) add nothing.
int ShiftState(Qt::KeyboardModifiers modifiers);

// The mouse button numbers of the program's handlers: 1 left, 2 right, 4 middle, else 0.
int MouseButtonNumber(Qt::MouseButton button);

// The virtual-key code of a Qt key. Keys that Qt names after the character they type with
// Shift ("!" for Shift+1, "<" for Shift+comma) get the code of the key that types them on the
// US and Polish layouts; letters with diacritics get the code of their base letter ("ą" ->
// 'A', "ł" -> 'L'). `keypad` is set for keys of the numeric keypad. 0 for keys without a code.
int VirtualKeyCode(int qtKey, bool keypad = false);
int VirtualKeyCode(const QKeyEvent &event);

// The character a key press delivers to the program's key-press handlers, as its UTF-16 code
// (13 Enter, 8 Backspace, 9 Tab, 27 Escape, else the typed character), or 0 when the key types
// nothing: no text, a control character, or Ctrl or Alt held without the other (Ctrl+Alt is
// AltGr on some systems and types characters).
int KeyAscii(const QKeyEvent &event);

} // namespace orv

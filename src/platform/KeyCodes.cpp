#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <QString>

namespace orv {

namespace {

struct KeyPair
{
    int qtKey;
    int code;
};

// Keys whose code is not their character. Shifted symbols come after the key that types them
// on the US layout (which the Polish programmer's layout shares).
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK::Back},
    {Qt::Key_Tab, VK::Tab},
    {Qt::Key_Backtab, VK::Tab},
    {Qt::Key_Clear, VK::Clear},
    {Qt::Key_Return, VK::Return},
    {Qt::Key_Enter, VK::Return},
    {Qt::Key_Shift, VK::Shift},
    {Qt::Key_Control, VK::Control},
    {Qt::Key_Alt, VK::Menu},
    {Qt::Key_AltGr, VK::Menu},
    {Qt::Key_Pause, VK::Pause},
    {Qt::Key_CapsLock, VK::Capital},
    {Qt::Key_Escape, VK::Escape},
    {Qt::Key_Space, VK::Space},
    {Qt::Key_PageUp, VK::Prior},
    {Qt::Key_PageDown, VK::Next},
    {Qt::Key_End, VK::End},
    {Qt::Key_Home, VK::Home},
    {Qt::Key_Left, VK::Left},
    {Qt::Key_Up, VK::Up},
    {Qt::Key_Right, VK::Right},
    {Qt::Key_Down, VK::Down},
    {Qt::Key_Select, VK::Select},
    {Qt::Key_Printer, VK::Print},
    {Qt::Key_Execute, VK::Execute},
    {Qt::Key_Print, VK::Snapshot},
    {Qt::Key_SysReq, VK::Snapshot},
    {Qt::Key_Insert, VK::Insert},
    {Qt::Key_Delete, VK::Delete},
    {Qt::Key_Help, VK::Help},
    {Qt::Key_Meta, VK::LWin},
    {Qt::Key_Super_L, VK::LWin},
    {Qt::Key_Super_R, VK::RWin},
    {Qt::Key_Menu, VK::Apps},
    {Qt::Key_Sleep, VK::Sleep},
    {Qt::Key_NumLock, VK::NumLock},
    {Qt::Key_ScrollLock, VK::Scroll},
    {Qt::Key_Semicolon, VK::Oem1},
    {Qt::Key_Colon, VK::Oem1},
    {Qt::Key_Equal, VK::OemPlus},
    {Qt::Key_Plus, VK::OemPlus},
    {Qt::Key_Comma, VK::OemComma},
    {Qt::Key_Less, VK::OemComma},
    {Qt::Key_Minus, VK::OemMinus},
    {Qt::Key_Underscore, VK::OemMinus},
    {Qt::Key_Period, VK::OemPeriod},
    {Qt::Key_Greater, VK::OemPeriod},
    {Qt::Key_Slash, VK::Oem2},
    {Qt::Key_Question, VK::Oem2},
    {Qt::Key_QuoteLeft, VK::Oem3},
    {Qt::Key_AsciiTilde, VK::Oem3},
    {Qt::Key_BracketLeft, VK::Oem4},
    {Qt::Key_BraceLeft, VK::Oem4},
    {Qt::Key_Backslash, VK::Oem5},
    {Qt::Key_Bar, VK::Oem5},
    {Qt::Key_BracketRight, VK::Oem6},
    {Qt::Key_BraceRight, VK::Oem6},
    {Qt::Key_Apostrophe, VK::Oem7},
    {Qt::Key_QuoteDbl, VK::Oem7},
    {Qt::Key_Exclam, VK::Key0 + 1},
    {Qt::Key_At, VK::Key0 + 2},
    {Qt::Key_NumberSign, VK::Key0 + 3},
    {Qt::Key_Dollar, VK::Key0 + 4},
    {Qt::Key_Percent, VK::Key0 + 5},
    {Qt::Key_AsciiCircum, VK::Key0 + 6},
    {Qt::Key_Ampersand, VK::Key0 + 7},
    {Qt::Key_Asterisk, VK::Key0 + 8},
    {Qt::Key_ParenLeft, VK::Key0 + 9},
    {Qt::Key_ParenRight, VK::Key0},
};

// The keypad keys that type characters; the others (Enter, the arrows with Num Lock off) have
// the codes of their main-block twins.
int KeypadCode(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK::Numpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return VK::Multiply;
    case Qt::Key_Plus: return VK::Add;
    case Qt::Key_Minus: return VK::Subtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK::Decimal;
    case Qt::Key_Slash: return VK::Divide;
    default: return 0;
    }
}

// Qt names a letter key after the upper-case character it types; for letters with diacritics
// that is a character outside ASCII.
int LetterCode(int qtKey)
{
    if (qtKey <= 0x7f || qtKey > 0xffff)
        return 0;
    const QChar ch(static_cast<char16_t>(qtKey));
    if (!ch.isLetter())
        return 0;
    const char16_t upper = ch.toUpper().unicode();
    if (upper == u'\u0141')   // Ł has no decomposition
        return 'L';
    const QString decomposition = QChar(upper).decomposition();
    if (!decomposition.isEmpty()) {
        const char16_t base = decomposition.at(0).toUpper().unicode();
        if (base >= u'A' && base <= u'Z')
            return base;
    }
    return 0;
}

} // namespace

int ShiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= AltMask;
    return shift;
}

int MouseButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int VirtualKeyCode(int qtKey, bool keypad)
{
    if (keypad) {
        if (const int code = KeypadCode(qtKey))
            return code;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK::Key0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK::F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair &pair : kKeys) {
        if (pair.qtKey == qtKey)
            return pair.code;
    }
    return LetterCode(qtKey);
}

int VirtualKeyCode(const QKeyEvent &event)
{
    return VirtualKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

int KeyAscii(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return alt ? 0 : 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return (ctrl || alt) ? 0 : 9;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    if (ctrl != alt)
        return 0;
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const QChar first = text.at(0);
    if (first.unicode() < 0x20 || first.unicode() == 0x7f || first.category() == QChar::Other_Control)
        return 0;
    return first.unicode();
}

} // namespace orv

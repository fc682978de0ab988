#pragma once

#include <QtGlobal>

#include <optional>

class QKeyEvent;

namespace orv {

class ViewLayout;

// What the editing control's view makes of keys that need no widget to answer: which keys it
// takes before the shortcuts of the windows around it, and where the keys that only move the
// caret or the selection move them.

// Ctrl+Z: the window's undo command answers it, never the view.
bool IsUndoKey(int keyCode, int shift);

// What a key asks of the control besides typing and moving, checked in this order.
enum class KeyCommand {
    None,
    Undo,          // Ctrl+Z
    ContextMenu,   // the menu key, Shift+F10
    Paste,         // Ctrl+V, Shift+Insert
    Copy,          // Ctrl+C, Ctrl+Insert
    Cut,           // Ctrl+X, Shift+Delete
    Backspace,
    Delete,
};

// `qtKey` is the event's Qt key, `keyCode` and `shift` its virtual-key code and modifier sum.
KeyCommand CommandForKey(int qtKey, int keyCode, int shift);

// Whether the view takes the key (a ShortcutOverride) before any shortcut of the windows
// around it: plain and shifted keys of the text, and the modified keys that edit or move.
bool ClaimsShortcut(const QKeyEvent &key);

// A selection a movement key asks for.
struct KeyMove
{
    qsizetype anchor = 0;
    qsizetype caret = 0;
    // Up, Down and the page keys keep to the column the caret had before the first of them.
    bool keepX = false;
    // The page keys also scroll the view by this many rows.
    int scrollRows = 0;
};

// The selection a key that only moves the caret or the selection asks for, from the selection
// [anchor, caret]; nothing for any other key. `desiredX` is the column Up and Down keep to, set
// from the caret when it is negative.
std::optional<KeyMove> MoveForKey(const QKeyEvent &key, ViewLayout &layout, qsizetype anchor, qsizetype caret,
                                  qreal &desiredX);

} // namespace orv

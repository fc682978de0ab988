/*
 * Key handling of the editor's view that needs no widget. CommandForKey maps a key to an edit
 * command by its virtual-key code and modifier sum. ClaimsShortcut decides which keys the view
 * takes ahead of the windows' shortcuts. MoveForKey finds the key in a table of standard key
 * sequences and asks the ViewLayout for every position, so its results follow the layout's
 * wrapping and cursor rules. The caller keeps desiredX between calls, so successive Up and Down
 * presses stay on one column.
 */
#include "editor/ViewKeys.h"

#include "editor/TextPositions.h"
#include "editor/ViewLayout.h"
#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>

namespace orv {

namespace {

// Keys with modifiers the view claims before any shortcut of the windows around it.
constexpr QKeySequence::StandardKey kOwnedKeys[] = {
    QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Redo,
    QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectAll,
};

// The movement a key asks for, apart from whether it extends the selection; All and None set both
// ends themselves.
enum class Move {
    NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine, NextPage, PreviousPage,
    StartOfLine, EndOfLine, StartOfBlock, EndOfBlock, StartOfDocument, EndOfDocument, All, None,
};

struct MoveKeyDef
{
    QKeySequence::StandardKey key;
    Move move;
    // With select the anchor stays where it was; without it the anchor follows the caret and the
    // selection collapses.
    bool select;
};

// Keys that only move the caret or the selection.
constexpr MoveKeyDef kMoveKeys[] = {
    {QKeySequence::MoveToNextChar, Move::NextChar, false},
    {QKeySequence::MoveToPreviousChar, Move::PreviousChar, false},
    {QKeySequence::MoveToNextWord, Move::NextWord, false},
    {QKeySequence::MoveToPreviousWord, Move::PreviousWord, false},
    {QKeySequence::MoveToNextLine, Move::NextLine, false},
    {QKeySequence::MoveToPreviousLine, Move::PreviousLine, false},
    {QKeySequence::MoveToNextPage, Move::NextPage, false},
    {QKeySequence::MoveToPreviousPage, Move::PreviousPage, false},
    {QKeySequence::MoveToStartOfLine, Move::StartOfLine, false},
    {QKeySequence::MoveToEndOfLine, Move::EndOfLine, false},
    {QKeySequence::MoveToStartOfBlock, Move::StartOfBlock, false},
    {QKeySequence::MoveToEndOfBlock, Move::EndOfBlock, false},
    {QKeySequence::MoveToStartOfDocument, Move::StartOfDocument, false},
    {QKeySequence::MoveToEndOfDocument, Move::EndOfDocument, false},
    {QKeySequence::SelectNextChar, Move::NextChar, true},
    {QKeySequence::SelectPreviousChar, Move::PreviousChar, true},
    {QKeySequence::SelectNextWord, Move::NextWord, true},
    {QKeySequence::SelectPreviousWord, Move::PreviousWord, true},
    {QKeySequence::SelectNextLine, Move::NextLine, true},
    {QKeySequence::SelectPreviousLine, Move::PreviousLine, true},
    {QKeySequence::SelectNextPage, Move::NextPage, true},
    {QKeySequence::SelectPreviousPage, Move::PreviousPage, true},
    {QKeySequence::SelectStartOfLine, Move::StartOfLine, true},
    {QKeySequence::SelectEndOfLine, Move::EndOfLine, true},
    {QKeySequence::SelectStartOfBlock, Move::StartOfBlock, true},
    {QKeySequence::SelectEndOfBlock, Move::EndOfBlock, true},
    {QKeySequence::SelectStartOfDocument, Move::StartOfDocument, true},
    {QKeySequence::SelectEndOfDocument, Move::EndOfDocument, true},
    {QKeySequence::SelectAll, Move::All, true},
    {QKeySequence::Deselect, Move::None, false},
};

} // namespace

bool IsUndoKey(int keyCode, int shift)
{
    // Shift does not matter, so Ctrl+Shift+Z is undo as well; any Alt bit rules the key out.
    return keyCode == VK::KeyZ && (shift & CtrlMask) && !(shift & AltMask);
}

KeyCommand CommandForKey(int qtKey, int keyCode, int shift)
{
    // The checks run in the enum's order. The edit shortcuts below need the modifier sum to be
    // exactly Ctrl or exactly Shift, so Ctrl+Shift+V is not a paste.
    if (IsUndoKey(keyCode, shift))
        return KeyCommand::Undo;
    if (qtKey == Qt::Key_Menu || (keyCode == VK::F10 && shift == ShiftMask))
        return KeyCommand::ContextMenu;
    if ((keyCode == VK::KeyV && shift == CtrlMask) || (keyCode == VK::Insert && shift == ShiftMask))
        return KeyCommand::Paste;
    if ((keyCode == 'C' && shift == CtrlMask) || (keyCode == VK::Insert && shift == CtrlMask))
        return KeyCommand::Copy;
    if ((keyCode == 'X' && shift == CtrlMask) || (keyCode == VK::Delete && shift == ShiftMask))
        return KeyCommand::Cut;
    // Backspace and Delete match the Qt key whatever the modifiers; Shift+Delete has already been
    // taken as Cut.
    if (qtKey == Qt::Key_Backspace)
        return KeyCommand::Backspace;
    if (qtKey == Qt::Key_Delete)
        return KeyCommand::Delete;
    return KeyCommand::None;
}

bool ClaimsShortcut(const QKeyEvent &key)
{
    // The keypad bit is dropped, so keypad arrows and Enter count as plain keys.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
        switch (key.key()) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Delete: case Qt::Key_Home: case Qt::Key_End:
        case Qt::Key_Backspace: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_Tab:
            return true;
        default:
            // Qt gives the printable characters codes below Qt::Key_Escape, so every plain or
            // shifted character is claimed, while keys such as F1 or Escape are left to the
            // shortcuts.
            return key.key() < Qt::Key_Escape;
        }
    }
    // A modified key is claimed only when it matches one of kOwnedKeys on this platform.
    for (QKeySequence::StandardKey standard : kOwnedKeys) {
        if (key.matches(standard))
            return true;
    }
    return false;
}

std::optional<KeyMove> MoveForKey(const QKeyEvent &key, ViewLayout &layout, qsizetype anchor, qsizetype caret,
                                  qreal &desiredX)
{
    const MoveKeyDef *def = nullptr;
    for (const MoveKeyDef &candidate : kMoveKeys) {
        // The first matching entry wins, and the table lists the plain moves before the selecting
        // ones.
        if (key.matches(candidate.key)) {
            def = &candidate;
            break;
        }
    }
    if (!def)
        return std::nullopt;
    const TextPositions &lines = layout.Lines();
    const int pageRows = layout.PageRows();
    KeyMove result;
    qsizetype to = caret;
    switch (def->move) {
    case Move::NextChar:
        // A plain Right with a selection collapses it to its far end instead of moving: anchor 10
        // and caret 4 give 10. With Shift, or with no selection, the caret steps one character.
        to = !def->select && anchor != caret ? std::max(anchor, caret) : layout.NextPosition(caret, QTextLayout::SkipCharacters);
        break;
    case Move::PreviousChar:
        to = !def->select && anchor != caret ? std::min(anchor, caret) : layout.PreviousPosition(caret, QTextLayout::SkipCharacters);
        break;
    case Move::NextWord: to = layout.NextPosition(caret, QTextLayout::SkipWords); break;
    case Move::PreviousWord: to = layout.PreviousPosition(caret, QTextLayout::SkipWords); break;
    // keepX tells the caller to keep desiredX for the next vertical move; VerticalTarget sets it
    // from the caret when it is negative.
    case Move::NextLine: to = layout.VerticalTarget(caret, 1, desiredX); result.keepX = true; break;
    case Move::PreviousLine: to = layout.VerticalTarget(caret, -1, desiredX); result.keepX = true; break;
    case Move::NextPage:
    case Move::PreviousPage: {
        const int rows = def->move == Move::NextPage ? pageRows : -pageRows;
        to = layout.VerticalTarget(caret, rows, desiredX);
        // A caret that cannot move by rows at all, because it is already on the first or last row,
        // goes to the start or the end of the text.
        if (to == caret)
            to = rows > 0 ? lines.Length() : 0;
        result.keepX = true;
        result.scrollRows = rows;
        break;
    }
    case Move::StartOfLine: to = layout.RowStart(caret); break;
    case Move::EndOfLine: to = layout.RowEnd(caret); break;
    // Blocks are the text's lines from TextPositions and ignore wrapping, while StartOfLine and
    // EndOfLine use the visual row.
    case Move::StartOfBlock: to = lines.BlockStart(lines.BlockAt(caret)); break;
    case Move::EndOfBlock: to = lines.BlockEnd(lines.BlockAt(caret)); break;
    case Move::StartOfDocument: to = 0; break;
    case Move::EndOfDocument: to = lines.Length(); break;
    case Move::All:
        // The whole text is selected with the caret at its end; returning here skips the anchor
        // rule below.
        result.anchor = 0;
        result.caret = lines.Length();
        return result;
    case Move::None:
        result.anchor = caret;
        result.caret = caret;
        return result;
    }
    // Without select the anchor moves along with the caret, leaving no selection.
    result.anchor = def->select ? anchor : to;
    result.caret = to;
    return result;
}

} // namespace orv

#pragma once

#include <QString>

#include <functional>

namespace orv {

// The one way generated text enters a document: every dialog, wizard, toolbar button and tag
// editor hands its opening and closing texts to InsertTag. All three work on the active editor
// window (CurEditor, CurText) and do nothing when no editor window is open.

// Inserts `before` at the caret, or wraps the selection in `before` and `after`. Each of the two
// insertions is its own undo record of the window (an empty one records nothing); the inserted
// stretch is recoloured; the caret ends directly behind `before` (at the start of the wrapped
// text, or between the two texts without a selection). Remembers the pair for
// RepeatLastInsertion and sets the window's repeat caption "Powtórz wstawienie <name>" from the
// tag that `before` opens (nothing between the brackets when `before` is not a tag).
void InsertTag(const QString &before, const QString &after);

// Inserts the last remembered pair again, into whichever window is active; nothing before the
// first insertion, or when the last pair was empty.
void RepeatLastInsertion();

// Inserts a snippet so that the caret lands at its mark: the first ".." (the dots are dropped),
// or else behind the first double quote; a snippet without either goes in whole with the caret
// behind it. A selection is wrapped, so it ends up at the mark.
void InsertWithCursorMark(const QString &snippet);

// Runs `insertion` (InsertTag and the like) so that one undo takes all it inserted away: a
// dialog or menu that wraps a selection is one step for the user.
void AsOneUndoStep(const std::function<void()> &insertion);
// InsertTag as one undo step.
void InsertTagAsOneStep(const QString &before, const QString &after);

// Puts `block` in at `position` of the active document through InsertTag (undo record,
// colouring) and puts the caret back after the character it followed: a caret behind the place
// moves on by the block's length, a caret in front of it or exactly at it keeps its number, so
// it never ends up inside the inserted text. A selection is dropped.
void InsertBlockAt(qsizetype position, const QString &block);

} // namespace orv

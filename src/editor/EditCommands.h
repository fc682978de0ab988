#pragma once

#include <QString>

namespace orv {

class CommandRegistry;

// The editing commands of the active editor window, as the menus, the standard toolbar and the
// pop-up menus run them: copy, cut, paste, undo, select all, case, lists, address completion,
// jumps to labels, repeating the last insertion, word wrap, saving symbolically and the
// document mode. Every command works on CurEditor and CurText and does nothing without an
// editor window.

// The one clipboard code of the program: every menu item, button and pop-up that copies, cuts
// or pastes calls these.
// The selection goes to the clipboard as plain text.
void CopySelectionToClipboard();
// The selection goes to the clipboard (an empty one leaves the clipboard alone), then is
// deleted with its undo record.
void CutSelection();
// The clipboard's text replaces the selection, with its undo record, and is coloured. The
// clipboard keeps what it holds, in every format it holds.
void PasteFromClipboard();
// Undoes the last change of the active editor window.
void UndoLastChange();

// Selects the whole text.
void SelectWholeText();
// The selected text in small letters or in capitals, one character for one (Polish letters
// included), recorded for undo and left selected.
void LowerCaseSelection();
void UpperCaseSelection();
// The selected lines become an unnumbered (UL) or a numbered (OL) list in their place, recorded
// for undo. A line break that ends the selection stays behind the list.
void SelectionToUL();
void SelectionToOL();
// Completes the address word at the caret from the remembered addresses: the proposal is
// inserted behind the word (recorded for undo) and selected, so typing replaces it.
void CompleteAddressAtCaret();
// Puts the caret right behind the tag whose name= value is `name` (without regard to case),
// with nothing selected; the caret stays when no tag has that name.
void JumpToAnchor(const QString &name);
// "Zapisz &symbolicznie": toggles the save-as-references mark of the active editor window only
// and shows it in the menu; nothing without an editor window.
void mn_symbols_Click();

// Gives the editing commands' menu items and standard-toolbar buttons their handlers.
void InstallEditorCommands(CommandRegistry &commands);

} // namespace orv

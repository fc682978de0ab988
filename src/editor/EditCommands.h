#pragma once

namespace orv {

class CommandRegistry;

// The editing commands of the active editor window, as the menus and the standard toolbar run
// them: copy, cut, paste, undo, repeating the last insertion, word wrap, saving symbolically and
// the document mode.

// The selection goes to the clipboard as plain text.
void CopySelectionToClipboard();
// The selection goes to the clipboard, then is deleted with its undo record.
void CutSelection();
// The clipboard's text replaces the selection, with its undo record, and is coloured.
void PasteFromClipboard();
// Undoes the last change of the active editor window.
void UndoLastChange();

// Gives the editing commands' menu items and standard-toolbar buttons their handlers.
void InstallEditorCommands(CommandRegistry &commands);

} // namespace orv

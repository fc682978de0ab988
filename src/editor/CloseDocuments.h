#pragma once

namespace orv {

// Closing editor windows from the menus and the standard toolbar. Each window asks its own
// question about unsaved changes when it closes (TEditor::Form_Unload) and may stay open.

// Closes the main window's active child window when it is an editor window, then rebuilds the
// window tabs; disables the document toolbars once no editor window is left.
void CloseCurrentDocument();

// Closes the editor windows one after the other in the order they were loaded and stops at
// the first that stays open (its question cancelled or its save not done). When all are gone,
// the tabs are rebuilt and the document toolbars disabled.
void CloseAllDocuments();

} // namespace orv

#pragma once

namespace orv {

class ShortcutTable;

// What the automation provides to the folders below it: the shortcut table the editor windows
// ask for their keys (editor/ShortcutTable.h). The main window installs it at start-up.
ShortcutTable &AssignedShortcutTable();

} // namespace orv

#pragma once

namespace orv {

// Installs what the automation provides to the folders below it: the shortcut table the editor
// windows ask for their keys (editor/ShortcutTable.h). Called once at start-up; calling it
// again changes nothing.
void InstallAutomationPorts();

} // namespace orv

#pragma once

namespace orv {

class CommandRegistry;

// The menu items of the quick formatting commands, the body dialog and the META variables
// dialog.
void InstallQuickFormatCommands(CommandRegistry &commands);

} // namespace orv

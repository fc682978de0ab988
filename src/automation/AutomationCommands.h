#pragma once

namespace orv {

class CommandRegistry;

// Gives the menu items, toolbar buttons and document toolbars of macros, shortcuts and external tools their handlers.
void InstallAutomationCommands(CommandRegistry &commands);

} // namespace orv

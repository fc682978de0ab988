#pragma once

namespace orv {

class CommandRegistry;

// Gives the menu items and toolbar buttons of the scripts their handlers.
void InstallScriptCommands(CommandRegistry &commands);

} // namespace orv

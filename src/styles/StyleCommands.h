#pragma once

namespace orv {

class CommandRegistry;

// Gives the menu items and toolbar buttons of the style sheets their handlers.
void InstallStyleCommands(CommandRegistry &commands);

} // namespace orv

#pragma once

namespace orv {

class CommandRegistry;

// Gives the menu items, toolbar buttons and document toolbars of the tag dialogs and the tag toolbars their handlers.
void InstallTagCommands(CommandRegistry &commands);

} // namespace orv

#pragma once

namespace orv {

class CommandRegistry;

// Gives the menu items, toolbar buttons and document toolbars of the generators and wizards their handlers.
void InstallGeneratorCommands(CommandRegistry &commands);

} // namespace orv

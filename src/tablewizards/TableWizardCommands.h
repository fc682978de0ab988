#pragma once

namespace orv {

class CommandRegistry;

// Gives the menu items and toolbar buttons of the table files and the table, quick table,
// columns and frames wizards their handlers.
void InstallTableWizardCommands(CommandRegistry &commands);

} // namespace orv

#pragma once

namespace orv {

class CommandRegistry;
class ToolbarWizards;

// The menu's "Kreator &list", "Szybka lista" and "Kreator &wykazu".
void InstallListCommands(CommandRegistry &commands);

// The wizards the tag toolbars start: the lists toolbar's list wizard and quick list, and the
// table and frame wizards of the tables and frames toolbars.
ToolbarWizards &GeneratorToolbarWizards();

} // namespace orv

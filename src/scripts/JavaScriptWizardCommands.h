#pragma once

namespace orv {

class CommandRegistry;

// "Kreator JavaScript'u" of the menu.
void InstallJavaScriptWizardCommands(CommandRegistry &commands);

} // namespace orv

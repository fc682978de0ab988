#pragma once

namespace orv {

class CommandRegistry;

// The menu's "Kreator &list", "Szybka lista" and "Kreator &wykazu".
void InstallListCommands(CommandRegistry &commands);

} // namespace orv

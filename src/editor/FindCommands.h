#pragma once

namespace orv {

class CommandRegistry;

// Gives the find, find-next and find-and-replace menu items and the standard toolbar's
// "search" and "replace" buttons their commands.
void InstallFindCommands(CommandRegistry &commands);

} // namespace orv

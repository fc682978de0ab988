#pragma once

namespace orv {

class CommandRegistry;
class Orvan;

// Gives the items of the file pop-up menu "xmnm_filemanagermenu" their commands: open, insert,
// copy, rename, delete, refresh, "&Podgląd" and "Kon&wertuj". They work on the file manager of
// the main window, found when an item is chosen.
void InstallFileManagerCommands(CommandRegistry &commands, Orvan *mainWindow);

} // namespace orv

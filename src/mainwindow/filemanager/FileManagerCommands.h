#pragma once

namespace orv {

class CommandRegistry;
class FileManagerPanel;

// Gives the items of the file pop-up menu "xmnm_filemanagermenu" their commands: open, insert,
// copy, rename, delete, refresh, "&Podgląd" and "Kon&wertuj". They work on the main window's
// file manager `files` (referenced: an item chosen after it is gone does nothing).
void InstallFileManagerCommands(CommandRegistry &commands, FileManagerPanel *files);

} // namespace orv

#pragma once

namespace orv {

class CommandRegistry;
class MenuBarController;
class ProjectPanel;

// Gives the items of the project menu "xmnm_projects" their commands: open, new project or
// add the open documents, add a file, open all files, rename, delete or remove, the converter
// and the project generator. They work on the main window's project panel `projects`
// (referenced: an item chosen after it is gone does nothing), which takes the menu to show it
// with the captions of its mode.
void InstallProjectCommands(CommandRegistry &commands, ProjectPanel *projects, const MenuBarController *menus);

} // namespace orv

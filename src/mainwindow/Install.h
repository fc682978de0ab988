#pragma once

namespace orv {

class CommandRegistry;
class Orvan;

// Declares every toolbar of the program in the registry, as the folders that own them give
// their data: the standard toolbar, the tag folder's toolbars, those of the tag-list and style
// pages, and the script folder's. The main window builds its toolbars from these.
void DeclareToolbars(CommandRegistry &commands);

// Gives every subsystem's commands their handlers: the one place that calls each folder's
// Install…Commands. Called once by the main window after its menus and toolbars are built.
void InstallAllCommands(Orvan &frame, CommandRegistry &commands);

// Installs the main window's implementation of every port that lower folders declare (the
// registry of commands, the frame's services, the area of the editor windows, the
// tag-properties dialog, the shortcut table, ...). An implementation installed before the main
// window (a test's recorder) stays in force.
void InstallPorts(Orvan &frame);
// Takes back what InstallPorts installed (only what is still this main window's).
void UninstallPorts(Orvan &frame);

} // namespace orv

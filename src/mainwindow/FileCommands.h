#pragma once

namespace orv {

class MenuBarController;

// Gives the menu items of the document commands (new, open, save, save as, close, close all,
// the recent files) their handlers.
void WireFileCommands(MenuBarController &menus);

} // namespace orv

#pragma once

namespace orv {

class MenuBarController;
class Orvan;

// Gives the menu items of the panels (show/hide, full screen, the panel pop-up menu) their
// handlers.
void WirePanelCommands(MenuBarController &menus, Orvan *mainWindow);

} // namespace orv

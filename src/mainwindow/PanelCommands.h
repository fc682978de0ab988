#pragma once

namespace orv {

class CommandRegistry;
class Orvan;

// Gives the menu items of the panels their handlers: the show/hide items and full screen of
// "&Widok", "Ukryj &panel" of the panel, folder and file pop-up menus, and the folder pop-up's
// "&Utwórz katalog" and "&Odśwież katalog".
void InstallPanelCommands(CommandRegistry &commands, Orvan *mainWindow);

} // namespace orv

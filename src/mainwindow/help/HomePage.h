#pragma once

#include <QString>

namespace orv {

class CommandRegistry;

// "Orvanta w &Internecie": the program's own page, HomePage/index.html of the program folder
// (of the shipped program folder when the user's lacks it).
QString HomePagePath();

// Shows the page in the browser of the settings ([Browser] Current) as previews do: the
// system's default browser for "domyślna" or an empty setting, else the program at that path
// with the page as its argument; a browser that is not there gives "Nie mogę otworzyć
// przeglądarki".
void ShowHomePage();

// Gives the menu item its handler.
void InstallHomePageCommands(CommandRegistry &commands);

} // namespace orv

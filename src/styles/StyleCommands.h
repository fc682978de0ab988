#pragma once

#include <QString>
#include <QStringList>

namespace orv {

class CommandRegistry;

// Gives the menu items and toolbar buttons of the style sheets their handlers.
void InstallStyleCommands(CommandRegistry &commands);

// The names of the saved styles: the files "*.stl" of the folder STYLE of the program folder,
// without the extension, in the program's sorted order (folders and other files left out).
QStringList SavedStyleNames();

// The insert button of the style toolbar: inserts the saved style `styleName` as a STYLE block
// at the caret of the active document. An empty name or a style without a file is refused with
// "Styl <name> nie istnieje !". The status bar says "Wstawiam styl..." meanwhile and "Gotowy"
// afterwards.
void InsertSavedStyle(const QString &styleName);

} // namespace orv

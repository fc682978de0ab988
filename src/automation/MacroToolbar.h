#pragma once

#include "core/Commands.h"

#include <QString>
#include <QStringList>

namespace orv {

// The macro toolbar and what its buttons do, apart from the page that shows it.

// The number the macro toolbar has among the document toolbars.
inline constexpr int MacroToolbarNumber = 16;

// The macro toolbar as data: run "Uruchom makro", new "Nowe makro", open "Edytuj makro", param
// "Skróty klawiszowe", a separator, and creator "Kreator znacznikow" (its tool tip "Kreator
// znaczników"). It has no category: its buttons cannot be bound to keys.
const ToolbarData &MacroToolbar();

// The file of the macro `name`: MAKRO/<name>.mac in the program folder.
QString SavedMacroPath(const QString &name);
// The names of the macro files (".mac", case counts) in MAKRO, without the extension, in the
// program's sorted order: what the macro list offers.
QStringList SavedMacroNames();

// Asks for the name of a macro with `prompt` and `title`. A name that would leave the macro
// folder is refused ("Nazwa zawiera niedozwolone znaki.") and asked for again, the typed text
// offered. "" for no name (empty, or Cancel).
QString AskMacroName(const QString &prompt, const QString &title);
// Writes the macro file whole in Windows-1250 (a character the code page cannot hold as
// "&#N;"), making the macro folder when it is missing. False, after telling the user why, when
// the file could not be written.
bool WriteMacroFile(const QString &path, const QString &text);

// The button "new": asks for the new macro's name ("Podaj nazwę dla makra", "Makro") and makes
// its file with one empty line. An existing macro of that name is refused ("Makro o podanej
// nazwie już istnieje !"). The name, once its file exists; "" when none was made.
QString CreateNewMacro();
// The buttons "open" and "run": nothing for an empty name.
void EditMacro(const QString &name);
void RunMacroNamed(const QString &name);

} // namespace orv

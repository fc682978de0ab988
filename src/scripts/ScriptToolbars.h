#pragma once

#include "core/Commands.h"

#include <QList>

namespace orv {

// The server-side and script toolbars as data, in the order of their tabs: ASP (11, tab "ASP"),
// CFML (12, tab "CFML") and JavaScript (14, tab "&JavaScript"). A button wraps the selection of
// the active document in a fixed pair of texts, or asks for something in a small dialog first
// and writes nothing when the dialog answers nothing; without an editor window it does nothing.
// A button without a key is a separator; the "parameter" button has no command and stays
// disabled.
//
// The buttons' descriptions (their tool tips) are also the names the keyboard shortcuts find
// them by, so they stay as they are, misspellings included ("CFAMIL", "servera", "zancznik").
const QList<ToolbarData> &ScriptToolbars();

// Gives the buttons of these toolbars their commands.
void InstallScriptToolbarCommands(CommandRegistry &commands);

} // namespace orv

/*
 * Wires the find commands. The toolbar's "search" and "replace" buttons get the dialog handlers,
 * and the two menu items press those buttons, so menu and toolbar run the same code.
 */
#include "editor/FindCommands.h"

#include "core/Commands.h"
#include "editor/FindDialog.h"
#include "editor/ReplaceDialog.h"
#include "editor/SearchBuffer.h"

namespace orv {

void InstallFindCommands(CommandRegistry &commands)
{
    commands.SetButtonCommand(QStringLiteral("search"), mn_fibd_Click);
    commands.SetButtonCommand(QStringLiteral("replace"), mn_findreplace_Click);
    commands.SetMenuHandler(QStringLiteral("xmn_fibd"), commands.ButtonPress(QStringLiteral("search")));
    commands.SetMenuHandler(QStringLiteral("xmn_findreplace"), commands.ButtonPress(QStringLiteral("replace")));
    // Find next has no toolbar button, so its menu item calls its handler directly.
    commands.SetMenuHandler(QStringLiteral("xmn_findnext"), [](QAction *) { mn_findnext_Click(); });
}

} // namespace orv

/*
 * Ties the menu command xmn_insertobject to ShowObjectBrowser, ignoring the action passed in.
 */
#include "scripts/ObjectBrowserCommands.h"

#include "core/Commands.h"
#include "scripts/ObjectBrowserDialog.h"

namespace orv {

void InstallObjectBrowserCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_insertobject"), [](QAction *) { ShowObjectBrowser(); });
}

} // namespace orv

/*
 * Connects command names to the automation's dialogs and tool runner: three menu item names and
 * one toolbar button name each get a handler that calls one function here. The menu handlers
 * ignore the action they are passed.
 */
#include "automation/AutomationCommands.h"

#include "automation/CustomizeSetup.h"
#include "automation/ShortcutList.h"
#include "automation/ToolsDialogs.h"
#include "core/Commands.h"

namespace orv {

void InstallAutomationCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_customizesetup"), [](QAction *) { ShowCustomizeSetup(); });
    commands.SetMenuHandler(QStringLiteral("xmn_shortcutslist"), [](QAction *) { mn_shortcutslist_Click(); });
    commands.SetMenuHandler(QStringLiteral("mn_tools"), [](QAction *) { mn_tools_Click(); });
    // The button named "tools" makes the same call as the "mn_tools" menu item, so both reach one
    // place.
    commands.SetButtonCommand(QStringLiteral("tools"), [] { mn_tools_Click(); });
}

} // namespace orv

#include "automation/AutomationCommands.h"

#include "automation/CustomizeSetup.h"
#include "automation/ShortcutList.h"
#include "core/Commands.h"

namespace orv {

void InstallAutomationCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_customizesetup"), [](QAction *) { ShowCustomizeSetup(); });
    commands.SetMenuHandler(QStringLiteral("xmn_shortcutslist"), [](QAction *) { mn_shortcutslist_Click(); });
}

} // namespace orv

#include "automation/AutomationCommands.h"

#include "automation/CustomizeSetup.h"
#include "core/Commands.h"

namespace orv {

void InstallAutomationCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_customizesetup"), [](QAction *) { ShowCustomizeSetup(); });
}

} // namespace orv

#include "tags/QuickFormatCommands.h"

#include "core/Commands.h"
#include "tags/MetaVariablesDialog.h"

namespace orv {

void InstallQuickFormatCommands(CommandRegistry &commands)
{
    // "&Ustaw zmienne" (menu "&Polecenia"): the META variables dialog.
    commands.SetMenuHandler(QStringLiteral("xmn_ustawzmienne"), [](QAction *) { mn_ustawzmienne_Click(); });
}

} // namespace orv

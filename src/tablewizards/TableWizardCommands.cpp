#include "tablewizards/TableWizardCommands.h"

#include "core/Commands.h"
#include "tablewizards/QuickTableDialog.h"

namespace orv {

void InstallTableWizardCommands(CommandRegistry &commands)
{
    // Each wizard adds its own installation here.
    InstallQuickTableCommands(commands);
}

} // namespace orv

#include "tablewizards/TableWizardCommands.h"

#include "core/Commands.h"
#include "tablewizards/ColumnsWizardDialog.h"

namespace orv {

void InstallTableWizardCommands(CommandRegistry &commands)
{
    // Each wizard adds its own installation here.
    (void)commands;
    InstallColumnsWizardCommands(commands);
}

} // namespace orv

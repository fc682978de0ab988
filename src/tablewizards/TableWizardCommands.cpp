#include "tablewizards/TableWizardCommands.h"

#include "core/Commands.h"

namespace orv {

void InstallTableWizardCommands(CommandRegistry &commands)
{
    // Each wizard adds its own installation here.
    (void)commands;
}

} // namespace orv

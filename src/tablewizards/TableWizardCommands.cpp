/*
 * Registers the handlers of all table wizards by passing the same command registry to each
 * wizard's installer in turn: quick table, columns, table creator, then frames.
 */
#include "tablewizards/TableWizardCommands.h"

#include "core/Commands.h"
#include "tablewizards/ColumnsWizardDialog.h"
#include "tablewizards/FramesWizardDialog.h"
#include "tablewizards/QuickTableDialog.h"
#include "tablewizards/TableWizardDialog.h"

namespace orv {

void InstallTableWizardCommands(CommandRegistry &commands)
{
    InstallQuickTableCommands(commands);
    InstallColumnsWizardCommands(commands);
    InstallTableCreatorCommands(commands);
    InstallFramesWizardCommands(commands);
}

} // namespace orv

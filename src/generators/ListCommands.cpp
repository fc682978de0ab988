/*
 * Binds the three list wizards to their menu entries, and two of them also to the button commands
 * "wizard" and "quicklist". A command therefore runs the same Click function from either place.
 */
#include "generators/ListCommands.h"

#include "core/Commands.h"
#include "generators/FileListWizardDialog.h"
#include "generators/ListWizardDialog.h"
#include "generators/QuickListDialog.h"

namespace orv {

void InstallListCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_listwizard"), [](QAction *) { mn_listwizard_Click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_quicklist"), [](QAction *) { mn_quicklist_Click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_splistwizard"), [](QAction *) { mn_splistwizard_Click(); });
    commands.SetButtonCommand(6, QStringLiteral("wizard"), mn_listwizard_Click);
    commands.SetButtonCommand(6, QStringLiteral("quicklist"), mn_quicklist_Click);
}

} // namespace orv

/*
 * Binds the menu entry "xmn_javascriptwizard" to mn_javascriptwizard_Click; the triggering action
 * is ignored.
 */
#include "scripts/JavaScriptWizardCommands.h"

#include "core/Commands.h"
#include "scripts/JavaScriptWizardDialog.h"

namespace orv {

void InstallJavaScriptWizardCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_javascriptwizard"), [](QAction *) { mn_javascriptwizard_Click(); });
}

} // namespace orv

#include "scripts/ScriptCommands.h"

#include "core/Commands.h"
#include "scripts/JavaScriptWizardCommands.h"
#include "scripts/ObjectBrowserCommands.h"

namespace orv {

void InstallScriptCommands(CommandRegistry &commands)
{
    InstallObjectBrowserCommands(commands);
    InstallJavaScriptWizardCommands(commands);
}

} // namespace orv

#include "scripts/ScriptCommands.h"

#include "core/Commands.h"
#include "scripts/ObjectBrowserCommands.h"

namespace orv {

void InstallScriptCommands(CommandRegistry &commands)
{
    InstallObjectBrowserCommands(commands);
}

} // namespace orv

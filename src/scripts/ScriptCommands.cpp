#include "scripts/ScriptCommands.h"

#include "core/Commands.h"

namespace orv {

void InstallScriptCommands(CommandRegistry &commands)
{
    (void)commands;
}

} // namespace orv

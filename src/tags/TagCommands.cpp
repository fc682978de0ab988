#include "tags/TagCommands.h"

#include "core/Commands.h"
#include "tags/QuickFormatCommands.h"

namespace orv {

void InstallTagCommands(CommandRegistry &commands)
{
    InstallQuickFormatCommands(commands);
}

} // namespace orv

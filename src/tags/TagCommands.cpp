#include "tags/TagCommands.h"

#include "core/Commands.h"
#include "tags/InlineTagCommands.h"

namespace orv {

void InstallTagCommands(CommandRegistry &commands)
{
    InstallInlineTagCommands(commands);
}

} // namespace orv

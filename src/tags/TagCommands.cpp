#include "tags/TagCommands.h"
#include "tags/TagEditors.h"

#include "core/Commands.h"
#include "tags/InlineTagCommands.h"

namespace orv {

void InstallTagCommands(CommandRegistry &commands)
{
    InstallTagEditors();
    InstallInlineTagCommands(commands);
}

} // namespace orv

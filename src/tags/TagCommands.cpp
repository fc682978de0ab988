#include "tags/TagCommands.h"
#include "tags/TagEditors.h"

#include "core/Commands.h"

namespace orv {

void InstallTagCommands(CommandRegistry &commands)
{
    InstallTagEditors();
    // Nothing of this folder is reached from the menus or toolbars yet.
    (void)commands;
}

} // namespace orv

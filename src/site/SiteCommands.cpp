#include "site/SiteCommands.h"

#include "core/Commands.h"

namespace orv {

void InstallSiteCommands(CommandRegistry &commands)
{
    // Nothing of this folder is reached from the menus yet.
    (void)commands;
}

} // namespace orv

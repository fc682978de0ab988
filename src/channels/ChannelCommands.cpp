#include "channels/ChannelCommands.h"

#include "core/Commands.h"

namespace orv {

void InstallChannelCommands(CommandRegistry &commands)
{
    // The channel toolbars are not declared yet.
    (void)commands;
}

} // namespace orv

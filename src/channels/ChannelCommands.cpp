#include "channels/ChannelCommands.h"

#include "channels/ChannelTagEditors.h"
#include "channels/ChannelToolbars.h"
#include "core/Commands.h"

namespace orv {

void InstallChannelCommands(CommandRegistry &commands)
{
    InstallChannelToolbarCommands(commands);
    RegisterChannelTagEditors();
}

} // namespace orv

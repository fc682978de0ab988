/*
 * Installs the channel features in one call: the toolbar commands into `commands`, the tag
 * editors, then the wizard command.
 */
#include "channels/ChannelCommands.h"

#include "channels/ChannelTagEditors.h"
#include "channels/ChannelToolbars.h"
#include "channels/ChannelWizardDocument.h"
#include "core/Commands.h"

namespace orv {

void InstallChannelCommands(CommandRegistry &commands)
{
    InstallChannelToolbarCommands(commands);
    RegisterChannelTagEditors();
    InstallChannelWizardCommand(commands);
}

} // namespace orv

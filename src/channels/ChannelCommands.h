#pragma once

namespace orv {

class CommandRegistry;

// Gives the channel toolbars' buttons their commands.
void InstallChannelCommands(CommandRegistry &commands);

} // namespace orv

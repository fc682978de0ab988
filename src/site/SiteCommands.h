#pragma once

namespace orv {

class CommandRegistry;

// Gives the commands of the site tools (projects and the project generator) their handlers.
void InstallSiteCommands(CommandRegistry &commands);

} // namespace orv

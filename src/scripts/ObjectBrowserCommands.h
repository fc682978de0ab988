#pragma once

namespace orv {

class CommandRegistry;

// "&Obiekt" of the editor's menu "W&staw": the object browser.
void InstallObjectBrowserCommands(CommandRegistry &commands);

} // namespace orv

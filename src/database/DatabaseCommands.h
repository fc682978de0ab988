#pragma once

namespace orv {

class CommandRegistry;

// Gives the twelve items of the submenu "&Wstaw bazę danych" their handlers: each opens the
// import dialog for its kind of database file.
void InstallDatabaseCommands(CommandRegistry &commands);

} // namespace orv

#include "database/DatabaseCommands.h"

#include "core/Commands.h"

namespace orv {

void InstallDatabaseCommands(CommandRegistry &)
{
}

} // namespace orv

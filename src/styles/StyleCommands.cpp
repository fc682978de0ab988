#include "styles/StyleCommands.h"

#include "core/Commands.h"

namespace orv {

void InstallStyleCommands(CommandRegistry &commands)
{
    (void)commands;
}

} // namespace orv

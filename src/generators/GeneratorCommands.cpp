#include "generators/GeneratorCommands.h"

#include "core/Commands.h"

namespace orv {

void InstallGeneratorCommands(CommandRegistry &commands)
{
    // Nothing of this folder is reached from the menus or toolbars yet.
    (void)commands;
}

} // namespace orv

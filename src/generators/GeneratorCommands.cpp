#include "generators/GeneratorCommands.h"

#include "core/Commands.h"
#include "generators/LinksListWizardDialog.h"

namespace orv {

void InstallGeneratorCommands(CommandRegistry &commands)
{
    InstallLinksListCommands(commands);
}

} // namespace orv

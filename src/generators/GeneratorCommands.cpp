#include "generators/GeneratorCommands.h"

#include "core/Commands.h"
#include "generators/ContentsWizardDialog.h"

namespace orv {

void InstallGeneratorCommands(CommandRegistry &commands)
{
    InstallContentsWizardCommands(commands);
}

} // namespace orv

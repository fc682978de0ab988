#include "generators/GeneratorCommands.h"

#include "core/Commands.h"
#include "generators/ContentsWizardDialog.h"
#include "generators/LinksListWizardDialog.h"
#include "generators/ListCommands.h"

namespace orv {

void InstallGeneratorCommands(CommandRegistry &commands)
{
    InstallContentsWizardCommands(commands);
    InstallLinksListCommands(commands);
    InstallListCommands(commands);
}

} // namespace orv

#include "generators/GeneratorCommands.h"

#include "core/Commands.h"
#include "generators/ContentsWizardDialog.h"
#include "generators/ImageMapDialog.h"
#include "generators/LinksListWizardDialog.h"
#include "generators/QuickStartDialog.h"

namespace orv {

void InstallGeneratorCommands(CommandRegistry &commands)
{
    InstallContentsWizardCommands(commands);
    InstallLinksListCommands(commands);
    InstallQuickStartCommands(commands);
    InstallImageMapCommands(commands);
}

} // namespace orv

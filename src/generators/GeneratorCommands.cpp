#include "generators/GeneratorCommands.h"

#include "core/Commands.h"
#include "generators/ContentsWizardDialog.h"
#include "generators/LinksListWizardDialog.h"
#include "generators/QuestionnaireCreator.h"

namespace orv {

void InstallGeneratorCommands(CommandRegistry &commands)
{
    InstallContentsWizardCommands(commands);
    InstallLinksListCommands(commands);
    InstallQuestionnaireCreator();
}

} // namespace orv

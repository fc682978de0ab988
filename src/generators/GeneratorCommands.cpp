/*
 * Installs the handlers of the generators and wizards, one installer after another, into the given
 * command registry.
 */
#include "generators/GeneratorCommands.h"

#include "core/Commands.h"
#include "generators/ContentsWizardDialog.h"
#include "generators/GalleryDialog.h"
#include "generators/LinksListWizardDialog.h"
#include "generators/ListCommands.h"
#include "generators/QuestionnaireCreator.h"
#include "generators/ImageMapDialog.h"
#include "generators/QuickStartDialog.h"

namespace orv {

void InstallGeneratorCommands(CommandRegistry &commands)
{
    InstallContentsWizardCommands(commands);
    InstallLinksListCommands(commands);
    // The gallery and questionnaire creators are installed without the registry; the gallery one
    // replaces only the gallery entry of the installed template creators.
    InstallGalleryCreator();
    InstallListCommands(commands);
    InstallQuestionnaireCreator();
    InstallQuickStartCommands(commands);
    InstallImageMapCommands(commands);
}

} // namespace orv

/*
 * Copies the installed creators, replaces only the questionnaire entry, and installs them back.
 */
#include "generators/QuestionnaireCreator.h"

#include "generators/QuestionnaireDialog.h"
#include "generators/TemplDialog.h"

namespace orv {

void InstallQuestionnaireCreator()
{
    auto c = InstalledTemplCreators();
    c.questionnaire = ShowQuestionnaireCreator;
    SetTemplCreators(c);
}

} // namespace orv

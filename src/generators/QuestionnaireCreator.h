#pragma once

namespace orv {

// Makes the new-document dialog start the questionnaire creator for its ".frm" entries; the
// other creators stay as they were installed.
void InstallQuestionnaireCreator();

} // namespace orv

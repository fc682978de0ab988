/*
 * Walks every registered form. For each editor window among them, it clears the text's modified
 * flag and sets NeedToBeSaved to "False".
 */
#include "ForgetChanges.h"

#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/FormRegistry.h"

namespace orvtest {

void ForgetChanges()
{
    for (QWidget *form : orv::FormRegistry::Forms())
        if (auto *editor = qobject_cast<orv::TEditor *>(form)) {
            editor->EditedText->SetTextModified(false);
            editor->NeedToBeSaved = QStringLiteral("False");
        }
}

} // namespace orvtest

#include "scripts/AppletScriptEditors.h"

#include "platform/Prompts.h"
#include "scripts/DialogAnswers.h"
#include "scripts/ScriptDialogs.h"
#include "tags/TagEditing.h"

namespace orv {

namespace {

// Fills a fresh dialog from the start tag at `tagPos`, shows it and rewrites that tag from its
// answer: `element` with the answer's attributes, then those the dialog has no field for.
template<class Dialog>
void EditWith(const QString &element, const QString &tagText, qsizetype tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    Dialog dialog(PromptParent());
    dialog.SetFieldsFromTag(oldTag);
    RewriteStartTag(element, AskDialogValue(dialog), oldTag, tagPos, dialog.AttributeNames());
}

} // namespace

void EditAppletTag(QString &tagText, qsizetype &tagPos)
{
    EditWith<Aplet>(QStringLiteral("APPLET"), tagText, tagPos);
}

void EditScriptTag(QString &tagText, qsizetype &tagPos)
{
    EditWith<Script>(QStringLiteral("SCRIPT"), tagText, tagPos);
}

} // namespace orv

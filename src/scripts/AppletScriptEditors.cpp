#include "scripts/AppletScriptEditors.h"

#include "platform/Prompts.h"
#include "scripts/DialogAnswers.h"
#include "scripts/ScriptDialogs.h"
#include "tags/TagEditing.h"

namespace orv {

namespace {

// The dialog fills itself from the tag and knows the attributes it handles.
template<class Dialog>
void EditWith(const QString &element, const QString &tagText, qsizetype tagPos)
{
    EditStartTagWith<Dialog>(element, tagText, tagPos, [](Dialog &dialog, const QString &oldTag) {
        dialog.SetFieldsFromTag(oldTag);
        return dialog.AttributeNames();
    });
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

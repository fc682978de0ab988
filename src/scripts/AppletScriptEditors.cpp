#include "scripts/AppletScriptEditors.h"

#include "platform/Prompts.h"
#include "scripts/ScriptDialogs.h"
#include "tags/TagEditing.h"
#include "tags/TagPropertiesValues.h"

#include <QComboBox>
#include <QLineEdit>

namespace orv {

namespace {

const QStringList AppletAttributes = {QStringLiteral("CODE"),  QStringLiteral("CODEBASE"), QStringLiteral("NAME"),
                                      QStringLiteral("TITLE"), QStringLiteral("ALIGN"),    QStringLiteral("WIDTH"),
                                      QStringLiteral("HEIGHT")};
const QStringList ScriptAttributes = {QStringLiteral("LANGUAGE"), QStringLiteral("SOURCE"), QStringLiteral("RUNAT")};

// Shows the filled dialog and rewrites the start tag from its answer; nothing on cancel or on
// an empty answer.
void RewriteFromAnswer(QDialog &dialog, const QString &element, const QString &oldTag, qsizetype tagPos,
                       const QStringList &handled)
{
    const QString answer = AskAttributes(dialog);
    if (answer.isEmpty())
        return;
    ReplaceStartTag(tagPos, RebuiltTag(u'<' + element + answer, oldTag, handled));
}

} // namespace

void EditAppletTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    Aplet dialog(PromptParent());
    dialog.code->setText(PropertyValueOf(oldTag, QStringLiteral("CODE")));
    dialog.codebase->setText(PropertyValueOf(oldTag, QStringLiteral("CODEBASE")));
    dialog.Name_->setText(PropertyValueOf(oldTag, QStringLiteral("NAME")));
    dialog.Title->setText(PropertyValueOf(oldTag, QStringLiteral("TITLE")));
    dialog.Align->setEditText(PropertyValueOf(oldTag, QStringLiteral("ALIGN")));
    dialog.Width_->setText(PropertyValueOf(oldTag, QStringLiteral("WIDTH")));
    dialog.Height_->setText(PropertyValueOf(oldTag, QStringLiteral("HEIGHT")));
    RewriteFromAnswer(dialog, QStringLiteral("APPLET"), oldTag, tagPos, AppletAttributes);
}

void EditScriptTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    Script dialog(PromptParent());
    dialog.Language->setEditText(PropertyValueOf(oldTag, QStringLiteral("LANGUAGE")));
    dialog.Source->setText(PropertyValueOf(oldTag, QStringLiteral("SOURCE")));
    dialog.RunAt->setEditText(PropertyValueOf(oldTag, QStringLiteral("RUNAT")));
    RewriteFromAnswer(dialog, QStringLiteral("SCRIPT"), oldTag, tagPos, ScriptAttributes);
}

} // namespace orv

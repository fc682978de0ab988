#include "scripts/ColdFusionEditors.h"

#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "platform/Prompts.h"
#include "scripts/ColdFusionDialogs.h"
#include "scripts/DialogAnswers.h"
#include "tags/TagEditing.h"
#include "tags/TagPropertiesValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace orv {

namespace {

// Shows the filled dialog and, unless it was cancelled or has nothing to write, puts the
// rebuilt tag in place of the old one.
void ShowAndRewrite(QDialog &dialog, const QString &element, const QString &oldTag, qsizetype tagPos,
                    const QStringList &handled)
{
    RewriteStartTag(element, AskDialogValue(dialog), oldTag, tagPos, handled);
}

} // namespace

void EditCFQueryTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    CFQUERY dialog(PromptParent());
    dialog.text_[0]->setEditText(PropertyValueOf(oldTag, QStringLiteral("DATASOURCE")));
    dialog.text_[1]->setEditText(PropertyValueOf(oldTag, QStringLiteral("NAME")));
    ShowAndRewrite(dialog, QStringLiteral("CFQUERY"), oldTag, tagPos, CFQueryAttributeNames());
}

void EditCFMailTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    CFMAIL dialog(PromptParent());
    dialog.MailTo->setEditText(PropertyValueOf(oldTag, QStringLiteral("TO")));
    dialog.MailFrom->setEditText(PropertyValueOf(oldTag, QStringLiteral("FROM")));
    dialog.CC->setEditText(PropertyValueOf(oldTag, QStringLiteral("CC")));
    dialog.Subject->setText(PropertyValueOf(oldTag, QStringLiteral("SUBJECT")));
    dialog.MailQuery->setEditText(PropertyValueOf(oldTag, QStringLiteral("QUERY")));
    ShowAndRewrite(dialog, QStringLiteral("CFMAIL"), oldTag, tagPos, CFMailAttributeNames());
}

void EditCFFileTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    CFFILE dialog(PromptParent());
    // The action first: its field states decide which of the values below will count.
    dialog.action->setEditText(PropertyValueOf(oldTag, QStringLiteral("ACTION")));
    dialog.Source->setText(PropertyValueOf(oldTag, QStringLiteral("SOURCE")));
    dialog.Destination->setText(PropertyValueOf(oldTag, QStringLiteral("DESTINATION")));
    dialog.Output->setText(PropertyValueOf(oldTag, QStringLiteral("OUTPUT")));
    dialog.files->setText(PropertyValueOf(oldTag, QStringLiteral("FILE")));
    dialog.Variable->setEditText(PropertyValueOf(oldTag, QStringLiteral("VARIABLE")));
    dialog.FileField->setText(PropertyValueOf(oldTag, QStringLiteral("FILEFIELD")));
    dialog.NameConflict->setEditText(PropertyValueOf(oldTag, QStringLiteral("NAMECONFLICT")));
    ShowAndRewrite(dialog, QStringLiteral("CFFILE"), oldTag, tagPos, CFFileAttributeNames());
}

void EditCFTableTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    // Filling the fields is the program's doing, not the user's.
    ChangeByUser = false;
    CFTable dialog(PromptParent());
    dialog.Query->setEditText(PropertyValueOf(oldTag, QStringLiteral("QUERY")));
    dialog.spacing->setText(PropertyValueOf(oldTag, QStringLiteral("COLSPACING")));
    dialog.headerlines->setText(PropertyValueOf(oldTag, QStringLiteral("HEADERLINES")));
    dialog.maxrows->setText(PropertyValueOf(oldTag, QStringLiteral("MAXROWS")));
    dialog.ch->setChecked(StrToBool(PropertyValueOf(oldTag, QStringLiteral("COLHEADERS"))));
    dialog.ht->setChecked(StrToBool(PropertyValueOf(oldTag, QStringLiteral("HTMLTABLE"))));
    ChangeByUser = true;
    ShowAndRewrite(dialog, QStringLiteral("CFTABLE"), oldTag, tagPos, CFTableAttributeNames());
}

void EditCFColTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    CFCOL dialog(PromptParent());
    dialog.Header->setText(PropertyValueOf(oldTag, QStringLiteral("HEADER")));
    dialog.text_->setText(PropertyValueOf(oldTag, QStringLiteral("TEXT")));
    dialog.Align->setEditText(PropertyValueOf(oldTag, QStringLiteral("ALIGN")));
    dialog.Width_->setText(PropertyValueOf(oldTag, QStringLiteral("WIDTH")));
    ShowAndRewrite(dialog, QStringLiteral("CFCOL"), oldTag, tagPos, CFColAttributeNames());
}

} // namespace orv

/*
 * Each of the five editors gives EditStartTagWith three things: its dialog type, the element name
 * and a fill step. The fill step copies the old start tag's attribute values into the matching
 * fields, then answers the attribute names the dialog writes itself. RebuiltTag leaves those names
 * out of the old tag and keeps every other attribute. The dialog is then shown, and only a
 * non-empty answer in DialogValue rewrites the start tag that begins at tagPos.
 */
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

void EditCFQueryTag(QString &tagText, qsizetype &tagPos)
{
    // The element name given here is written into the rebuilt tag exactly as it stands, directly
    // after the "<".
    EditStartTagWith<CFQUERY>(QStringLiteral("CFQUERY"), tagText, tagPos, [](CFQUERY &dialog, const QString &oldTag) {
        dialog.text_[0]->setEditText(PropertyValueOf(oldTag, QStringLiteral("DATASOURCE")));
        dialog.text_[1]->setEditText(PropertyValueOf(oldTag, QStringLiteral("NAME")));
        // The names answered here are dropped from the old attributes when the tag is rebuilt,
        // because the dialog's answer writes them again.
        return CFQueryAttributeNames();
    });
}

void EditCFMailTag(QString &tagText, qsizetype &tagPos)
{
    EditStartTagWith<CFMAIL>(QStringLiteral("CFMAIL"), tagText, tagPos, [](CFMAIL &dialog, const QString &oldTag) {
        // MailTo and CC share one history list, but each combo gets its own attribute value here.
        dialog.MailTo->setEditText(PropertyValueOf(oldTag, QStringLiteral("TO")));
        dialog.MailFrom->setEditText(PropertyValueOf(oldTag, QStringLiteral("FROM")));
        dialog.CC->setEditText(PropertyValueOf(oldTag, QStringLiteral("CC")));
        dialog.Subject->setText(PropertyValueOf(oldTag, QStringLiteral("SUBJECT")));
        dialog.MailQuery->setEditText(PropertyValueOf(oldTag, QStringLiteral("QUERY")));
        return CFMailAttributeNames();
    });
}

void EditCFFileTag(QString &tagText, qsizetype &tagPos)
{
    EditStartTagWith<CFFILE>(QStringLiteral("CFFILE"), tagText, tagPos, [](CFFILE &dialog, const QString &oldTag) {
        // The action first: its field states decide which of the values below will count.
        dialog.action->setEditText(PropertyValueOf(oldTag, QStringLiteral("ACTION")));
        dialog.Source->setText(PropertyValueOf(oldTag, QStringLiteral("SOURCE")));
        dialog.Destination->setText(PropertyValueOf(oldTag, QStringLiteral("DESTINATION")));
        dialog.Output->setText(PropertyValueOf(oldTag, QStringLiteral("OUTPUT")));
        dialog.files->setText(PropertyValueOf(oldTag, QStringLiteral("FILE")));
        // setEditText puts the value into the combo's edit line without adding it to the combo's
        // items.
        dialog.Variable->setEditText(PropertyValueOf(oldTag, QStringLiteral("VARIABLE")));
        dialog.FileField->setText(PropertyValueOf(oldTag, QStringLiteral("FILEFIELD")));
        dialog.NameConflict->setEditText(PropertyValueOf(oldTag, QStringLiteral("NAMECONFLICT")));
        return CFFileAttributeNames();
    });
}

void EditCFTableTag(QString &tagText, qsizetype &tagPos)
{
    EditStartTagWith<CFTable>(QStringLiteral("CFTABLE"), tagText, tagPos, [](CFTable &dialog, const QString &oldTag) {
        // Filling the fields is the program's doing, not the user's.
        ChangeByUser = false;
        dialog.Query->setEditText(PropertyValueOf(oldTag, QStringLiteral("QUERY")));
        dialog.spacing->setText(PropertyValueOf(oldTag, QStringLiteral("COLSPACING")));
        dialog.headerlines->setText(PropertyValueOf(oldTag, QStringLiteral("HEADERLINES")));
        dialog.maxrows->setText(PropertyValueOf(oldTag, QStringLiteral("MAXROWS")));
        // COLHEADERS and HTMLTABLE are turned from their attribute text into the check state by
        // StrToBool.
        dialog.ch->setChecked(StrToBool(PropertyValueOf(oldTag, QStringLiteral("COLHEADERS"))));
        dialog.ht->setChecked(StrToBool(PropertyValueOf(oldTag, QStringLiteral("HTMLTABLE"))));
        // Set back before the fill step returns, so that changes made while the dialog is shown
        // count as the user's.
        ChangeByUser = true;
        return CFTableAttributeNames();
    });
}

void EditCFColTag(QString &tagText, qsizetype &tagPos)
{
    EditStartTagWith<CFCOL>(QStringLiteral("CFCOL"), tagText, tagPos, [](CFCOL &dialog, const QString &oldTag) {
        dialog.Header->setText(PropertyValueOf(oldTag, QStringLiteral("HEADER")));
        dialog.text_->setText(PropertyValueOf(oldTag, QStringLiteral("TEXT")));
        dialog.Align->setEditText(PropertyValueOf(oldTag, QStringLiteral("ALIGN")));
        // setText does not move the focus, so the width check on leaving the field does not touch
        // the value as written; it runs only once the user leaves the field.
        dialog.Width_->setText(PropertyValueOf(oldTag, QStringLiteral("WIDTH")));
        return CFColAttributeNames();
    });
}

} // namespace orv

/*
 * Inserts and edits inline HTML tags (rule, FONT, BASEFONT, link, mailto link, comment) in the
 * active editor window through the shared single-instance dialogs. An insert opens a dialog, reads
 * its fields, builds the tag text and hands it with its closing text to InsertTag. An edit first
 * reads the start tag at tagPos and fills the dialog from it. It then replaces only that start tag
 * with one rebuilt from the dialog's fields, the old tag and the list of attributes the dialog
 * handles. Each dialog leaves its own cancel mark, which the caller checks after exec returns.
 */
#include "tags/InlineTagCommands.h"


#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "tags/InlineTagDialogs.h"
#include "tags/TagEditing.h"
#include "tags/TagEditors.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orv {

namespace {

// Compared by FontCaption to choose the window title, and passed on to the tag builders as the
// element name.
const QString FontElement = QStringLiteral("FONT");
const QString BaseFontElement = QStringLiteral("BASEFONT");

QString FontCaption(const QString &element)
{
    // Only BASEFONT gets the base-font caption; FONT and any other name get the temporary-font
    // caption.
    return element == BaseFontElement ? QStringLiteral("Czcionka podstawowa") : QStringLiteral("Czcionka chwilowa");
}

void InsertFontElement(const QString &element, const QString &closing)
{
    if (!HasEditorWindow())
        return;
    FontDialog &dialog = FontForm();
    // FontDialog::reject leaves "cancel" in the shared DialogValue. Without this reset, a cancel
    // from an earlier use would make an OK this time look cancelled as well.
    DialogValue = QStringLiteral("1");
    dialog.setWindowTitle(FontCaption(element));
    dialog.exec();
    if (DialogValue == QStringLiteral("cancel"))
        return;
    // BASEFONT is passed an empty closing text, so only its start tag goes in; FONT gets
    // "</FONT>".
    InsertTag(FontTag(element, dialog.Fields()), closing);
}

void EditFontElement(const QString &element, const QString &tagText, qsizetype tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    FontDialog &dialog = FontForm();
    dialog.FillFromTag(oldTag);
    // Only "cancel", which reject writes, stops the replacement. EditModeMarker just takes the
    // place of the "1" that an insert sets.
    DialogValue = EditModeMarker;
    dialog.setWindowTitle(FontCaption(element));
    dialog.exec();
    if (DialogValue == QStringLiteral("cancel"))
        return;
    // The closing tag and the content stay as they are; only the start tag at tagPos is swapped
    // for the rebuilt one.
    ReplaceStartTag(tagPos, RebuiltTag(FontTagOpen(element, dialog.Fields()), oldTag, FontHandledAttributes));
}

} // namespace

void mn_line_click()
{
    if (!HasEditorWindow())
        return;
    LineEditDialog &dialog = LineEditForm();
    // The dialog keeps its contents between uses, and IsCancelled tests the width for "-1". A mark
    // left by an earlier cancel would otherwise make this OK read as cancelled.
    dialog.Dlugosc->setText(QString());
    dialog.exec();
    if (dialog.IsCancelled())
        return;
    // A rule has no closing tag, so the closing text is empty.
    InsertTag(HRTag(dialog.Fields()), QString());
}

void EditHRTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    LineEditDialog &dialog = LineEditForm();
    // FillFromTag overwrites the width with the tag's value, which also removes any "-1" left by
    // an earlier cancel.
    dialog.FillFromTag(oldTag);
    dialog.exec();
    if (dialog.IsCancelled())
        return;
    ReplaceStartTag(tagPos, RebuiltTag(HRTagOpen(dialog.Fields()), oldTag, HRHandledAttributes));
}

void InsertBaseFont()
{
    InsertFontElement(BaseFontElement, QString());
}

void InsertFont()
{
    InsertFontElement(FontElement, QStringLiteral("</FONT>"));
}

void EditFontTag(QString &tagText, qsizetype &tagPos)
{
    EditFontElement(FontElement, tagText, tagPos);
}

void EditBaseFontTag(QString &tagText, qsizetype &tagPos)
{
    EditFontElement(BaseFontElement, tagText, tagPos);
}

void mn_anchor_Click()
{
    if (!HasEditorWindow())
        return;
    AnchorDialog &dialog = AnchorForm();
    dialog.exec();
    // There is no separate cancel test here. Reject empties every field, so a cancel and an OK
    // with nothing typed both end at AnchorIsEmpty.
    const AnchorFields fields = dialog.Fields();
    if (AnchorIsEmpty(fields))
        return;
    InsertTag(AnchorTag(fields), QStringLiteral("</A>"));
}

void EditAnchorTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    AnchorDialog &dialog = AnchorForm();
    // All three fields come from the tag being edited, so nothing typed in an earlier use remains.
    dialog.SetFields(AnchorFieldsFromTag(oldTag));
    dialog.exec();
    const AnchorFields fields = dialog.Fields();
    if (AnchorIsEmpty(fields))
        return;
    ReplaceStartTag(tagPos, RebuiltTag(AnchorTagOpen(fields), oldTag, AnchorHandledAttributes));
}

void mn_email_click()
{
    if (!HasEditorWindow())
        return;
    EmailDialog &dialog = EmailForm();
    dialog.exec();
    // Reject empties the address, so an empty address covers both a cancel and an OK with nothing
    // typed.
    const QString address = dialog.emailtext->currentText();
    if (address.isEmpty())
        return;
    InsertTag(MailtoTag(address), QStringLiteral("</A>"));
}

void mn_coments_Click()
{
    if (!HasEditorWindow())
        return;
    // With a selection, nothing is asked: an opening with empty text and CommentClose are handed
    // to InsertTag.
    if (CurText->SelLength() != 0) {
        InsertTag(CommentOpen(QString()), CommentClose);
        return;
    }
    CommentDialog &dialog = CommentForm();
    dialog.exec();
    const QString text = dialog.comenttext->toPlainText();
    // Reject empties the text, so cancel ends here. After an OK, the text stays in the dialog for
    // its next opening.
    if (text.isEmpty())
        return;
    InsertTag(CommentOpen(text), CommentClose);
}

void InstallInlineTagCommands(CommandRegistry &commands)
{
    // The triggering QAction is ignored by each handler.
    commands.SetMenuHandler(QStringLiteral("xmn_line"), [](QAction *) { mn_line_click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_anchor"), [](QAction *) { mn_anchor_Click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_email"), [](QAction *) { mn_email_click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_coments"), [](QAction *) { mn_coments_Click(); });
    // The selection pop-up's "&Wygląd" wraps the selection through the font dialog.
    commands.SetQuickMenuCommand(QStringLiteral("mn_edit_font"), InsertFont);
}

} // namespace orv

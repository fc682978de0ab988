/*
 * Dialogs answer through the shared DialogValue. AnswerDialog and CancelDialog set it before
 * closing, and AskDialogValue empties it, runs the dialog and reads it back. RewriteStartTag then
 * turns a non-empty answer into the rebuilt start tag.
 */
#include "scripts/DialogAnswers.h"

#include "core/SharedState.h"
#include "editor/Documents.h"

#include <QDialog>

namespace orv {

void AnswerDialog(QDialog *dialog, const QString &value)
{
    DialogValue = value;
    dialog->accept();
}

void CancelDialog(QDialog *dialog)
{
    DialogValue.clear();
    // QDialog::reject is called by name, so a dialog whose reject override calls CancelDialog does
    // not loop back into that override.
    dialog->QDialog::reject();
}

QString AskDialogValue(QDialog &dialog)
{
    DialogValue.clear();
    dialog.exec();
    const QString value = DialogValue;
    ReturnToEditor();
    return value;
}

void RewriteStartTag(const QString &element, const QString &answer, const QString &oldTag, qsizetype tagPos,
                     const QStringList &handled)
{
    if (answer.isEmpty())
        return;
    ReplaceStartTag(tagPos, RebuiltTag(u'<' + element + answer, oldTag, handled));
}

} // namespace orv

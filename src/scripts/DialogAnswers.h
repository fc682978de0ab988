#pragma once

#include "platform/Prompts.h"
#include "tags/TagEditing.h"

#include <QString>
#include <QStringList>

class QDialog;

namespace orv {

// What the dialogs of the server-side and script toolbars share with their callers: a dialog
// answers in DialogValue, and every way of cancelling it answers nothing.

// "&Ok": `value` becomes the answer and the dialog closes.
void AnswerDialog(QDialog *dialog, const QString &value);
// "&Anuluj", Esc and the close box: the answer is empty and the dialog closes.
void CancelDialog(QDialog *dialog);

// Shows `dialog` modally with DialogValue emptied first, so that neither the close box nor a
// value an earlier dialog left can count as an answer; gives the focus back to the editor after
// it has closed and answers what the dialog left in DialogValue ("" for nothing chosen).
QString AskDialogValue(QDialog &dialog);

// The same for a freshly made dialog of the type, which starts as it was designed.
template<class Dialog>
QString AskFreshDialog()
{
    Dialog dialog(PromptParent());
    return AskDialogValue(dialog);
}

// The last step of a tag editor: unless `answer` (its dialog's attribute text) is empty, the start
// tag whose "<" stands at the 1-based `tagPos` becomes "<" + `element` + `answer`, followed by the
// attributes of `oldTag` that are not among `handled`, as one undo step.
void RewriteStartTag(const QString &element, const QString &answer, const QString &oldTag, qsizetype tagPos,
                     const QStringList &handled);

// A whole tag editor: nothing without an editor window; otherwise a fresh dialog of the type is
// filled from the start tag at `tagPos` by `fill(dialog, oldTag)`, which answers the attribute
// names the dialog handles, then shown, and the tag rewritten from its answer.
template<class Dialog, class Fill>
void EditStartTagWith(const QString &element, const QString &tagText, qsizetype tagPos, Fill fill)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    Dialog dialog(PromptParent());
    const QStringList handled = fill(dialog, oldTag);
    RewriteStartTag(element, AskDialogValue(dialog), oldTag, tagPos, handled);
}

} // namespace orv

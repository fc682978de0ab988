#pragma once

#include <QString>
#include <QStringList>

class QDialog;

namespace orv {

// What the dialogs of the server-side and script toolbars share with their callers.

// Shows `dialog` modally with DialogValue emptied first, so that neither the close box nor a
// value an earlier dialog left can count as an answer; gives the focus back to the editor after
// it has closed and answers what the dialog left in DialogValue ("" for nothing chosen).
QString AskDialogValue(QDialog &dialog);

// The last step of a tag editor: unless `answer` (its dialog's attribute text) is empty, the start
// tag whose "<" stands at the 1-based `tagPos` becomes "<" + `element` + `answer`, followed by the
// attributes of `oldTag` that are not among `handled`, as one undo step.
void RewriteStartTag(const QString &element, const QString &answer, const QString &oldTag, qsizetype tagPos,
                     const QStringList &handled);

} // namespace orv

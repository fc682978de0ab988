#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// What the tag editors share: a dialog that can also insert new tags works in edit mode (its OK
// only hides it and writes nothing) when DialogValue holds this marker as it is shown.
inline const QString EditModeMarker = QStringLiteral("1");

// True when an editor window is open to write into: every tag command and tag editor does
// nothing at all without one.
bool HasEditorWindow();

// The start tag a tag editor rewrites, without its ">": the one standing at the 1-based `tagPos`
// of the active editor's text, which is the one ReplaceStartTag replaces, so that a caller's
// text that stops at a ">" inside a quoted value, or runs on into the content, cannot lose or
// invent attributes. Without an editor, or when no start tag begins there, `tagText` up to its
// end.
QString StartTagInDocument(const QString &tagText, qsizetype tagPos);

// Replaces the start tag whose "<" stands at the 1-based position `tagPos` of the active
// editor's text, from that "<" through its first ">" outside quoted values, by `newTag`. The
// deletion and the insertion are one undo step, so undo brings the old tag back. The new tag
// is recoloured; the caret ends behind it, or in front of it with `caretInFront`. False, and
// nothing changed, without an editor window or when no start tag begins at `tagPos`.
bool ReplaceStartTag(qsizetype tagPos, const QString &newTag, bool caretInFront = false);

// The rebuilt tag of an editor: `rebuilt` (from "<" to the last attribute the dialog writes,
// without the ">") followed by the attributes of `oldTag` that the dialog does not handle
// (`handled`, names compared without case), as they were written, then ">" (" />" when the old
// tag closed itself).
QString RebuiltTag(const QString &rebuilt, const QString &oldTag, const QStringList &handled);

// `handled` without the names of `kept` (compared without case): the attributes a rebuilt tag
// writes itself, so that the others stay as they were written.
QStringList HandledWithout(const QStringList &handled, const QStringList &kept);

} // namespace orv

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

// The index of the tag editors by the caption of the context menu's tag-name item ("<HR>",
// "<FONT>", ...). The editors belong to the tag dialogs, above the editor window, so they join
// the index at start-up; a caption without an editor offers no "Edytuj znacznik..." item.

// A tag editor: rewrites the start tag `tagText` (from its "<" up to, not including, its ">")
// whose "<" stands at the 1-based position `tagPos`, through its dialog. Both arguments are
// CurrentTag and CurrentTagPos themselves.
using TagEditor = std::function<void(QString &tagText, qsizetype &tagPos)>;

// Every caption that can have an editor, in the order the context menu compares them.
const QStringList &TagEditorCaptions();

// Puts `editor` in the index under `caption` (compared exactly); an empty editor takes the
// caption out again. False, and nothing changed, for a caption that is not in
// TagEditorCaptions().
bool RegisterTagEditor(const QString &caption, TagEditor editor);
// Empties the index.
void ClearTagEditors();

// True when an editor is in the index for `caption`.
bool HasTagEditor(const QString &caption);
// The caption for a tag name: "<" + the name in upper case + ">".
QString TagEditorCaption(const QString &tagName);

// Calls the editor of `caption` with CurrentTag and CurrentTagPos; false (and nothing done)
// when there is none.
bool EditTagWithCaption(const QString &caption);

} // namespace orv

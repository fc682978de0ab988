#pragma once

#include <QString>

namespace orv {

// The tag editors of "<APPLET>" and "<SCRIPT>" (the TagEditor signature of
// editor/TagEditorIndex.h): the dialog "Aplet" or "Script" starts from the tag's own values,
// read as written (a leading "#" kept, "true" for an attribute without a value). On OK the start
// tag alone is rebuilt in place as one undo step, with no line break behind it and the caret
// behind it; the attributes the dialog has no field for stay, as written, behind the rebuilt
// ones. Cancel, or OK with every field empty, leaves the tag as it was; without an editor window
// nothing happens. The element's content and end tag are never touched.
void EditAppletTag(QString &tagText, qsizetype &tagPos);
void EditScriptTag(QString &tagText, qsizetype &tagPos);

} // namespace orv

#pragma once

#include <QString>

namespace orv {

// The tag editors: each reads the start tag under the caret (`tagText`, from its "<", with or
// without its ">"; `tagPos`, the 1-based position of that "<" in the active editor's text) into
// its dialog, shows it and, on OK, replaces the start tag by the rebuilt one as one undo step.
// Attributes the dialog does not handle are kept, as written, behind the rebuilt ones. Cancel,
// Esc or the close box leave the document as it was; without an editor window nothing happens.
void EditHRTag(QString &tagText, qsizetype &tagPos);
void EditFontTag(QString &tagText, qsizetype &tagPos);
void EditBaseFontTag(QString &tagText, qsizetype &tagPos);
void EditAnchorTag(QString &tagText, qsizetype &tagPos);

// Puts the tag editors of the tag dialogs into the context menu's index (editor/TagEditorIndex.h),
// each under its caption. Run once at start-up with the other commands of the tag dialogs.
void InstallTagEditors();

} // namespace orv

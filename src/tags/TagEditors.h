#pragma once

namespace orv {

// Puts the tag editors of the tag dialogs into the context menu's index (editor/TagEditorIndex.h),
// each under its caption. Run once at start-up with the other commands of the tag dialogs.
void InstallTagEditors();

} // namespace orv

#pragma once

namespace orv {

// Installs what the tag editors provide to the folders below them: the tag-properties dialog
// that F4 in an editor window opens (editor/TagProperties.h). Called once at start-up; calling
// it again changes nothing.
void InstallTagsPorts();

} // namespace orv

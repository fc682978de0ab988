#pragma once

namespace orv {

class TagPropertiesService;

// What the tag editors provide to the folders below them: the tag-properties dialog that F4 in
// an editor window opens (editor/TagProperties.h). The main window installs it at start-up.
TagPropertiesService &TagPropertiesDialog();

} // namespace orv

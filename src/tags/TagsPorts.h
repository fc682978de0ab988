#pragma once

namespace orv {

class EmbedInserter;
class TagPropertiesService;

// What the tag editors provide to the folders below them: the tag-properties dialog that F4 in
// an editor window opens (editor/TagProperties.h). The main window installs it at start-up.
TagPropertiesService &TagPropertiesDialog();
// The embed dialog that inserts a MIDI file dropped on an editor or inserted from the file
// manager (editor/FileInsertion.h).
EmbedInserter &EmbedInsertionDialog();

} // namespace orv

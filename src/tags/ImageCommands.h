#pragma once

#include <QString>

namespace orv {

class CommandRegistry;

// Inserts a picture at the caret of the active editor window through the picture dialog: the IMG
// tag followed by a line break and an empty line, behind the selection when there is one (the
// caret stays in front of the tag). Cancel inserts nothing; without an editor window nothing
// happens.
void mn_image_click();

// The tag editor of "<IMG>" (see tags/TagEditors.h): the dialog starts from the tag's own
// values; on OK the start tag is rebuilt in place, with no line break behind it, the caret in
// front of it, and the attributes the dialog does not handle kept behind the rebuilt ones.
void EditImgTag(QString &tagText, qsizetype &tagPos);

// Gives the picture command its menu item.
void InstallImageCommands(CommandRegistry &commands);

} // namespace orv

#pragma once

#include <QString>

namespace orv {

// Inserts an embedded file at the caret of the active editor window through the embed dialog,
// with `path` put into its source (the other fields as last used): the EMBED tag, every "\" of
// its source turned into "/", followed by a line break, behind the selection when there is one
// (the caret stays in front of the tag). `folder` (the folder that holds the file) is not
// needed. Cancel inserts nothing; without an editor window nothing happens.
void InsertEmbed(const QString &path, const QString &folder = QString());

// The tag editor of "<EMBED>" (see tags/TagEditors.h): the dialog starts from the tag's own
// values; on OK the start tag is rebuilt in place, with no line break behind it, the caret in
// front of it, and the attributes the dialog does not handle kept behind the rebuilt ones.
void EditEmbedTag(QString &tagText, qsizetype &tagPos);

} // namespace orv

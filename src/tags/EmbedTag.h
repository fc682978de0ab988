#pragma once

#include "core/PictureFiles.h"

#include <QString>
#include <QStringList>

namespace orv {

// The text of an EMBED tag built from what the embed dialog holds (EmbedFields of
// core/PictureFiles.h), and the reading of an existing EMBED tag that fills the dialog. Plain
// functions: nothing here touches a widget or a document. The alignments are those of the
// picture dialog (PictureAlignEntries, tags/ImageTag.h).

// Whether a source is a MIDI file, for which the dialog offers and writes AUTOSTART and LOOP:
// the extension of its file name is exactly "mid" (a dot in a folder name does not count).
bool IsMidiSource(const QString &source);

// The attributes the embed dialog writes for `source`; AUTOSTART and LOOP only for a MIDI
// source, so that the other attributes of an edited tag, these two included for any other
// file, are kept.
QStringList EmbedHandledAttributes(const QString &source);

// "<EMBED SRC=\"…\"" and WIDTH, HEIGHT, BORDER, ALIGN (unquoted, each only when its field holds
// something), then for a MIDI source AUTOSTART and LOOP as "True" or "False"; without the
// closing ">". Texts go in as typed.
QString EmbedTagOpen(const EmbedFields &fields);
// The whole tag.
QString EmbedTag(const EmbedFields &fields);
// The dialog's fields for an existing tag: every field from the tag's own value, empty (or
// unchecked) for an attribute it lacks. AUTOSTART and LOOP are checked only for "true" in any
// case, which is also what they read as when written without a value.
EmbedFields EmbedFieldsFromTag(const QString &tag);

} // namespace orv

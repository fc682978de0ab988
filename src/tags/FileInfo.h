#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The text "Informacje o pliku" inserts: the size and the modification date of a file.

// The offered date formats, in their order; the first is chosen when the dialog opens.
QStringList FileInfoDateFormats();

// The file a name given in the dialog stands for: an absolute name as it is; a relative name
// ("/" separators) in the folder of the active document, or, for an untitled document or without
// an editor window, in the program's current folder, and when it is not there, in the current
// folder. "" when the name names no file.
QString FileInfoFile(const QString &name);

// The preview, which is also the inserted text: the size ("1.5 KB") and one blank when `withSize`,
// then the modification time in `format` (core/DateFormat.h) when `withDate`. Empty when the name
// names no file.
QString FileInfoPreview(const QString &name, bool withSize, bool withDate, const QString &format);

} // namespace orv

#pragma once

#include <QString>

class QMimeData;

namespace orv {

// What the file manager does with the files of its list, apart from the widgets: the status
// text of a file, how a file is opened, copying and renaming. Paths are full paths on disk.

// The status text for a file picked in the list: "Grafika (WxH  size)" for a GIF or JPEG
// picture, "Plik (size)" for any other file. A file that has gone since the list was filled
// gives "": nothing is said about a file that is not there.
QString FileInfoStatusText(const QString &fullPath);

// How the file manager opens a file: a MIDI file is played, a page or text file is opened in
// an editor window, any other file is left alone.
enum class FileOpenKind { Nothing, PlayMidi, OpenDocument };
FileOpenKind FileOpenKindOf(const QString &fullPath);

// Copies a file to `target`. An existing target is replaced (the save dialog asked the user
// first); the copy of a file onto itself leaves it as it is. The copy is written whole through
// a temporary file, so a failed copy leaves an existing target as it was. False on failure.
bool CopyFileTo(const QString &source, const QString &target);

// Renames the file `oldName` of `folder` to `newName` in the same folder. An existing file of
// the new name is never replaced. False on failure. The caller makes sure that the new name is
// a plain name (CheckNameAllowed).
bool RenameFileInFolder(const QString &folder, const QString &oldName, const QString &newName);

// What a file dragged from the file manager carries: the file as a local-file URL, its path
// spelled as on disk. The caller owns the result (a QDrag takes it over).
QMimeData *FileDragMimeData(const QString &fullPath);

} // namespace orv

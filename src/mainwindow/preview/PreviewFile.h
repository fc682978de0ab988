#pragma once

#include <QString>
#include <QUrl>

namespace orv {

// The preview file: the active document's text as a browser is to show it, written next to the
// document so that its relative links (pictures, frames, styles) still lead somewhere.
//
// The name is "Orvanta.html" in the document's folder. A file of that name that this program did
// not write (the user's own page, the document itself) is never replaced or deleted: the preview
// then takes the first free name "Orvanta-2.html", "Orvanta-3.html", ... of the same folder.
// Only the file the last preview wrote is deleted again, and only while it is as that preview
// left it.

// The folder a document's preview goes to: the folder of its path, or for a document without
// a folder (an untitled one) the program's current folder, or the temporary folder when there is
// no current folder either. Ends in "/".
QString PreviewFolderFor(const QString &documentPath);

// The path the preview of a document in `folder` is written to (see above).
QString ChoosePreviewPath(const QString &folder);

// Deletes the file PreviewFile names when the last preview wrote it and it has not been
// changed since; any other file of that name is left alone.
void DeleteOwnPreviewFile();

// Clears PreviewFile when it names a file outside the temporary folder that the last preview
// did not write, or that was changed since: deleting the temporary files at the end of the run
// then leaves it alone.
void ReleaseForeignPreviewFile();

// Deletes the previous preview file (as above), points PreviewFile into the folder of the
// active editor window's document and writes that window's text there. False when there is no
// editor window or the file could not be written.
bool WritePreviewFile();

// Before a preview is shown: writes the preview file when an editor window is active. False
// when that write failed (the error has been shown) and no fixed file is set to show instead,
// so that no browser is sent to a file that is not there or still holds an older text.
bool PreparePreviewTarget();

// What the browsers are given: AlwaysViewFile when it is set (a relative name taken from the
// folder of the preview file), else PreviewFile.
QString PreviewTarget();
// The same as an address: a file as a "file:" address with every character in its place
// (blanks, "#" and "%" included); an AlwaysViewFile that is an address already stays one.
QUrl PreviewTargetUrl();

// Forgets which file the last preview wrote (tests; a new run knows none).
void ForgetOwnPreviewFile();

} // namespace orv

#pragma once

#include "core/PathNames.h"

#include <QString>

namespace orv {

// Path and file helpers, as PathNames.h describes paths.

// The helpers that take a path apart (WithSlash, GetFileDir, GetFileName, GetFileExt,
// RemoveFileExt) are PathNames.h's.

// PathAsOnDisk (PathNames.h), a relative folder taken from the program's current folder.
QString GetPathAsOnDisk(const QString &path);
// The part of an address behind the first "/" after the host ("scheme://host/dir/a.htm" gives
// "dir/a.htm", "scheme://host" gives "host", "host/dir" gives "dir").
QString GetUrlPath(const QString &url);
// The configuration folder (where Orvanta.ini lives), without a final "/".
QString GetWindowsDir();

bool IsLocalAnchor(const QString &link);
// Extension (lower-cased) one of htm, html, shtm, cgi, txt, map, cdf.
bool IsEditableFileExt(const QString &path);
// Extension (lower-cased) jpg or gif.
bool IsImageFileExt(const QString &path);
// Holds ":" or "//", or more than one ".".
bool LooksLikeUrl(const QString &text);
// True for an existing regular file (a folder is not a file).
bool FileExists(const QString &path);
// True when both paths name one file: their canonical paths (links followed, "." and ".."
// resolved) are equal, letter case included, since on this file system "A.tbl" and "a.tbl" are
// two files. A path that names nothing on disk yet compares by its absolute, cleaned path. A
// relative path is taken from the program's current folder. An empty path names no file.
bool IsSameFile(const QString &a, const QString &b);

// The link text for a file as seen from the folder of documentPath (the path of a document, not of a folder). A
// file below that folder gets the rest of its path; any other file its full path; "/" always.
QString MakeRelativePathFrom(const QString &filePath, const QString &documentPath);
// The folder, ending in "/", that MakeRelativePathFrom makes paths relative to for a document:
// its own folder, the root for a path like "/a.htm", the program's current folder for an
// untitled name.
QString RelativeBaseFolder(const QString &documentPath);

// The whole file, one character per byte in Windows-1250; "" when it is missing or unreadable.
// Never creates the file.
QString ReadWholeFile(const QString &path);
// Replaces the file's content whole by the text in Windows-1250 (through a temporary file, so a
// failed write leaves the old file). False when the file could not be written.
bool WriteWholeFile(const QString &path, const QString &text);
// Creates every missing folder that is followed by a separator in the path ("/a/b/" makes /a
// and /a/b, "/a/b" only /a). A relative path is taken from the program's current folder.
// Errors are ignored.
void CreateDirPath(const QString &path);
// Deletes TempFile, the bookmark import's OrvantaN.tmp and OrvantaE.tmp in TempDir, and
// PreviewFile; missing files and unset names are skipped.
void DeleteTempFiles();
void DeleteTempFile();

// A name the user types that becomes a file or folder name must stay inside its folder: no "/",
// "\", "..", control characters; not empty and not ".".
bool IsAllowedName(const QString &name);
// IsAllowedName, telling the user "Nazwa zawiera niedozwolone znaki." when it is not.
bool CheckNameAllowed(const QString &name);

} // namespace orv

#pragma once

#include <QString>

namespace orv {

// Paths taken apart, and a file's name as its folder lists it; Qt Core alone, so that a program
// without windows (the database reader) uses them too. Paths use "/"; the helpers that take
// paths apart accept "\\" as a separator too, because paths come back from old settings files and
// documents. The file system is case-sensitive: files are opened and tested by their real names.

bool IsPathSeparator(QChar ch);
// The place of the last separator, -1 when there is none.
qsizetype LastPathSeparator(const QString &path);

// The folder with a "/" at its end (added when missing).
QString WithSlash(const QString &folder);

// The text before the last separator ("" when there is none); "/a/b.htm" gives "/a",
// "/a/" gives "/a".
QString GetFileDir(const QString &path);
// The text after the last separator (the whole path when there is none; "" when it ends in one).
QString GetFileName(const QString &path);
// The text after the last "." of the file name ("logo.min.gif" gives "gif"); a dot in a folder
// never counts, so "/x/my.dir/page" gives "".
QString GetFileExt(const QString &path);
// The path without the text from the last "." of the file name on; a path whose file name holds
// no "." comes back unchanged ("/x/my.dir/page" stays as it is).
QString RemoveFileExt(const QString &path);
// The folder of the path, "/" and the file's name spelled as the folder lists it: the exact name
// when such a file exists, else a name that differs only in letter case; an empty name when no
// file matches. A path without a folder gives the name alone. A relative folder, and the folder
// of a path without one, are taken from `currentFolder`.
QString PathAsOnDisk(const QString &path, const QString &currentFolder);

} // namespace orv

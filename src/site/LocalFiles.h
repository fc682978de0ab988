#pragma once

#include <QSet>
#include <QString>

namespace orv {

// References to local files as pages write them: "\" and "/" both separate folders, and a
// page written where letter case does not matter may name "Logo.GIF" for the file logo.gif.

// The file that `reference` names relative to `folder` ("" for an absolute reference): the
// exact path when a file has it, else a file whose path below `folder` differs only in letter
// case; "" when there is none or the path names a folder. The folder itself is taken as
// written.
QString ResolveLocalFile(const QString &folder, const QString &reference);

// The files a tool has listed or counted, so that each is listed and counted once: a path is
// met again when it names a file met before ("." and ".." taken back, "//" read as "/"). Letter
// case counts, as the file system's: a link in other letter case is met as the file it is found
// as (LinkedLocalFile), so "A.GIF" repeats "a.gif" where a.gif alone is there, while A.gif and
// a.gif, both there, are two files.
class MetFiles
{
public:
    // True the first time the file at `path` is met; false ever after.
    bool First(const QString &path);

private:
    QSet<QString> m_met;
};

// The row of a file that a page's link names, in a list whose rows are relative to one folder:
// `reference` (the link's file as LinkFilePath reads it) as it stands for a page whose row
// `pageRow` has no folder, else behind that folder, the path made clean ("../a.gif" in the
// page listed as "sub/b.html" is "a.gif").
QString ReferenceRow(const QString &pageRow, const QString &reference);

// What a file whose name has no extension holds, told as a browser that opens it from the disk
// tells it, by its first bytes: a page when, after blanks (and a UTF-8 byte order mark), it
// begins with a tag, a comment or a declaration ("<" and a letter or "!"); a picture when it
// begins with the signature of a GIF, JPEG or PNG picture; another file otherwise, or when it
// cannot be read. A site's copy keeps the page a server sent on from a link without an extension
// under that link's name ("stary-adres" for "o-nas.html"), and the project and the statistics
// take it for the page it is.
enum class ContentKind { Page, Picture, Other };
ContentKind ContentKindOf(const QString &path);

} // namespace orv

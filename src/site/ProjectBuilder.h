#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// Turning a site's start page into a project: the local pages its links reach, in the order
// they were read.
//
// A link is read as a browser reads it (LinkAsRead, then LinkPath): relative to the folder of
// the page that holds it, or to the start page's folder when it starts with "/" (that folder
// stands for the site's root), with "." and ".." resolved, character references read
// ("a&amp;b.html" is the file "a&b.html"), percent escapes decoded ("a%20b.html" is the file
// "a b.html") and its query and "#" part dropped ("sub/b.html?x=1#part" is sub/b.html; a link
// that is only a "#" part is the page itself). A link that leaves the start folder, that is an
// address of its own (a scheme, "//" or "www.") or holds a NUL is not followed. A link is
// followed when it names a linked document (IsLinkedDocument), or a file without an extension
// that holds a page (ContentKindOf: a site's copy keeps a page its server sent on from such a
// link under the link's name), that is a readable, non-empty file (LinkedFileExists) and its
// page was neither read nor waiting yet. Pages are compared by
// their path below the start folder, exactly, letter case included, so "Page.html" and
// "page.html" are two pages when both files exist; "\" in a link counts as "/". Values may
// stand in double or single quotes. The waiting pages form a stack: among the new links of a
// page, the one found last is read next. There is no limit on how many pages wait.

struct ProjectPages
{
    QString baseDir;      // the start page's folder, ending in "/"
    QStringList entries;  // the pages read, relative to baseDir with "/"; the first is the start page
};

// The walk from `startFile`, a full path (a relative one is taken from the program's current
// folder). Shows "Analizuję plik..." and the page's entry in the status bar while each page is
// read. A start file that cannot be read still gives its own entry.
ProjectPages CollectProjectPages(const QString &startFile);

// The text of the project file for the pages, CR LF line ends: an empty line, the section
// "[Files]", BaseDir, FileName1 ... FileNameN and FileCount last.
QString ProjectFileText(const ProjectPages &pages);

// Whether the start path as typed names an existing file (a relative path is taken from the
// program's current folder, as the walk takes it).
bool StartFileExists(const QString &startFile);

struct ProjectBuildResult
{
    enum class Outcome {
        Written,        // the project file holds the pages
        NameNotAllowed, // the name would not stay a file of PROJEKTY (IsAllowedName); nothing written
        NoStartFile,    // the start file is not an existing file; nothing written
        WriteFailed,    // the file could not be written; an older file of that name is as it was
    };
    Outcome outcome = Outcome::NoStartFile;
    QString projectPath;
    QString error;      // the system's reason when the write failed
    qsizetype pageCount = 0;
};

// Writes the project `projectName` anew, whole, for the pages reached from `startFile`; a file
// of that name is replaced. The status bar shows each page read, then "Gotowy".
ProjectBuildResult BuildProjectFileList(const QString &startFile, const QString &projectName);

} // namespace orv

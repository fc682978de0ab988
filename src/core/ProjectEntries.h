#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// The files of a project as its project file lists them (section [Files]): the one reading
// of a project's entries for every part of the program that opens, converts or checks them.
// `BaseDir` ends in "/"; "\" in files written elsewhere is read as "/"; an empty entry is a
// free slot that readers skip; an entry starting with "/" names its file as it stands, any
// other is joined to `BaseDir`. `FileCount` counts by its leading digits (missing, empty or
// not a number: 0). Reading never creates the file.
struct ProjectEntry
{
    qsizetype number = 0;   // the N of its key FileNameN
    QString text;           // as stored, with "/" for "\"; never empty
};

struct ProjectEntries
{
    bool readable = false;          // the file exists and could be read
    QString baseDir;                // with "/" separators and a final "/"
    qsizetype fileCount = 0;
    QList<ProjectEntry> entries;    // the non-empty entries, by number
    qsizetype firstFreeSlot = 0;    // the first number up to fileCount without an entry, or 0

    // The entries as stored, in their order: the rows of a project's file list.
    QStringList Texts() const;
    // The full path of every entry, in their order.
    QStringList Paths() const;
    // The first entry equal to `text` without regard to letter case ("\" read as "/"), or null.
    const ProjectEntry *Find(const QString &text) const;
    // The first entry equal to `text` letter for letter, or null.
    const ProjectEntry *FindExact(const QString &text) const;
};

ProjectEntries ReadProjectEntries(const QString &projectFile);

// The file an entry names: itself when it starts with "/", else baseDir (ending in "/") and
// the entry. "\" in the entry counts as "/".
QString ProjectEntryPath(const QString &baseDir, const QString &entry);

// "\" as "/": how project files written elsewhere separate folders.
QString ProjectEntrySlashes(QString text);

// The value of `FileCount` by its leading digits.
qsizetype ProjectFileCount(const QString &value);

} // namespace orv

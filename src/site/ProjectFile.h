#pragma once

#include "core/ProjectEntries.h"

#include <QString>
#include <QStringList>

namespace orv {

// A project is one file NAME.pro in the folder PROJEKTY of the program folder: an INI File
// with one section [Files]. A project made here begins with the header line CreateFile
// writes, then "[Files]" and "FileCount=0"; the first file added writes BaseDir, its folder
// with a final "/"; each file added after the last writes FileCount and then its entry
// FileNameN: the rest of its path after BaseDir when the path begins with it exactly (letter
// case counting), else the full path. Keys stand in the order they were first written.
// Reading goes through ReadProjectEntries (core), which also takes the older forms.

// ProgramDir + "PROJEKTY/".
QString ProjectsFolder();
// The project file of a project name.
QString ProjectFilePath(const QString &name);
// The project names: every ordinary file of the projects' folder without the text from the
// last "." of its name, sorted as the program's lists sort. Folders and hidden files are not
// listed.
QStringList ProjectNames();
// The rows of a project's file list: ".." and the entries, sorted as ProjectNames sorts.
QStringList ProjectFileRows(const QString &name);
// The file a row of an open project names ("" for ".." or an empty row).
QString ProjectRowPath(const QString &name, const QString &row);

// The BaseDir a project takes from the first file added to it: the file's folder, "/" at its end.
QString ProjectBaseDirFor(const QString &path);
// How a file is stored in a project whose BaseDir is `baseDir`.
QString ProjectEntryFor(const QString &path, const QString &baseDir);

// The message for a project file that could not be written.
QString ProjectWriteErrorText(const QString &projectFile, const QString &reason);

// One project file changed by a command: what it holds, read anew after each write. Every
// write returns false on failure and leaves Error() as the message to show; the file is then
// as it was before that write.
class ProjectFileWriter
{
public:
    explicit ProjectFileWriter(const QString &projectFile);

    const ProjectEntries &Entries() const { return m_entries; }
    QString Error() const { return m_error; }

    // Makes the file anew: header line, [Files], FileCount=0.
    bool Create();
    // When the project has no files yet, sets BaseDir to the folder of `path`. Then gives the
    // entry `path` is stored as.
    bool EntryToAdd(const QString &path, QString *entry);
    // Adds the entry after the last one: FileCount, then the entry.
    bool Append(const QString &entry);
    // Puts the entry into the first free slot, or after the last entry when there is none.
    bool PutInFreeSlot(const QString &entry);
    // Sets the entry numbered `number` ("" makes it a free slot).
    bool SetEntry(qsizetype number, const QString &entry);

private:
    bool Write(const QString &key, const QString &value);

    QString m_projectFile;
    ProjectEntries m_entries;
    QString m_error;
};

} // namespace orv

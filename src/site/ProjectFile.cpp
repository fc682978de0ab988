/*
 * Locates project files in the PROJEKTY folder, lists project names and rows, and maps a row to a
 * file path. ProjectFileWriter changes one [Files] key per INIFile write and rereads the whole
 * file after every attempt, so fileCount, baseDir and firstFreeSlot always describe the file on
 * disk. EntryToAdd must come before Append or PutInFreeSlot, because it writes BaseDir when the
 * project has no files and computes the entry against the BaseDir it then reads back.
 */
#include "site/ProjectFile.h"

#include "core/Collation.h"
#include "core/IniFile.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"

#include <QDir>

namespace orv {

namespace {

const QString kProjectFilesSection = QStringLiteral("Files");
// The ".." row is always listed and never names a file.
const QString kParentRow = QStringLiteral("..");

} // namespace

QString ProjectsFolder()
{
    return ProgramDir + QStringLiteral("PROJEKTY/");
}

QString ProjectFilePath(const QString &name)
{
    return ProjectsFolder() + name + QStringLiteral(".pro");
}

QStringList ProjectNames()
{
    QStringList names;
    const QDir folder(ProjectsFolder());
    for (const QString &file : folder.entryList(QDir::Files))
        names << RemoveFileExt(file);
    SortPolish(names);
    return names;
}

QStringList ProjectFileRows(const QString &name)
{
    QStringList rows = ReadProjectEntries(ProjectFilePath(name)).Texts();
    // ".." is added before sorting, so it takes its place by the same ordering as the entries.
    rows << kParentRow;
    SortPolish(rows);
    return rows;
}

QString ProjectRowPath(const QString &name, const QString &row)
{
    if (row.isEmpty() || row == kParentRow)
        return QString();
    // A project whose file has gone leads nowhere: no folder to take the row from.
    const ProjectEntries project = ReadProjectEntries(ProjectFilePath(name));
    return project.readable ? ProjectEntryPath(project.baseDir, row) : QString();
}

QString ProjectBaseDirFor(const QString &path)
{
    return WithSlash(GetFileDir(path));
}

QString ProjectEntryFor(const QString &path, const QString &baseDir)
{
    // For example, the base directory "C:/site/" and the path "C:/site/sub/a.html" give
    // "sub/a.html", while "c:/Site/x.html" stays a full path.
    return path.startsWith(baseDir, Qt::CaseSensitive) ? path.mid(baseDir.size()) : path;
}

QString ProjectWriteErrorText(const QString &projectFile, const QString &reason)
{
    QString text = QStringLiteral("Nie można zapisać pliku ") + projectFile + QStringLiteral(" !");
    if (!reason.isEmpty())
        text += NL + reason;
    return text;
}

ProjectFileWriter::ProjectFileWriter(const QString &projectFile)
    : m_projectFile(projectFile), m_entries(ReadProjectEntries(projectFile))
{
}

bool ProjectFileWriter::Create()
{
    INIFile file;
    file.Init(m_projectFile);
    const bool written = file.CreateFile() && file.CreateItem(kProjectFilesSection)
        && file.SetSubItemValue(kProjectFilesSection, QStringLiteral("FileCount"), QStringLiteral("0"));
    // When the write fails, the message carries the INI file's reason; the entries are read again
    // either way.
    if (!written)
        m_error = ProjectWriteErrorText(m_projectFile, file.LastError());
    m_entries = ReadProjectEntries(m_projectFile);
    return written;
}

bool ProjectFileWriter::EntryToAdd(const QString &path, QString *entry)
{
    // BaseDir is written only while fileCount is 0; a failed write stops before any entry is made.
    if (m_entries.fileCount == 0 && !Write(QStringLiteral("BaseDir"), ProjectBaseDirFor(path)))
        return false;
    *entry = ProjectEntryFor(path, m_entries.baseDir);
    return true;
}

bool ProjectFileWriter::Append(const QString &entry)
{
    const qsizetype number = m_entries.fileCount + 1;
    // FileCount is written first, and the entry is written only if that succeeds. For example,
    // with fileCount 3 the writer sets FileCount=4 and then FileName4.
    return Write(QStringLiteral("FileCount"), QString::number(number)) && SetEntry(number, entry);
}

bool ProjectFileWriter::PutInFreeSlot(const QString &entry)
{
    if (m_entries.firstFreeSlot == 0)
        return Append(entry);
    return SetEntry(m_entries.firstFreeSlot, entry);
}

bool ProjectFileWriter::SetEntry(qsizetype number, const QString &entry)
{
    return Write(QStringLiteral("FileName") + QString::number(number), entry);
}

bool ProjectFileWriter::Write(const QString &key, const QString &value)
{
    INIFile file;
    file.Init(m_projectFile);
    const bool written = file.SetSubItemValue(kProjectFilesSection, key, value);
    if (!written)
        m_error = ProjectWriteErrorText(m_projectFile, file.LastError());
    // Rereading after every write keeps the next number and free slot current.
    m_entries = ReadProjectEntries(m_projectFile);
    return written;
}

} // namespace orv

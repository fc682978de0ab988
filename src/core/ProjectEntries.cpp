#include "core/ProjectEntries.h"

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/PathUtils.h"

namespace orv {

namespace {

const QString kProjectSection = QStringLiteral("Files");
const QString kEntryPrefix = QStringLiteral("FileName");

} // namespace

QString ProjectEntrySlashes(QString text)
{
    return text.replace(u'\\', u'/');
}

qsizetype ProjectFileCount(const QString &value)
{
    qsizetype at = 0;
    while (at < value.size() && (value[at] == u' ' || value[at] == u'\t'))
        ++at;
    qsizetype count = 0;
    // Eighteen digits always fit; more than that is no count a project could have.
    for (int digits = 0; at < value.size() && value[at].isDigit() && value[at].unicode() < 128 && digits < 18; ++at, ++digits)
        count = count * 10 + (value[at].unicode() - u'0');
    return count;
}

QString ProjectEntryPath(const QString &baseDir, const QString &entry)
{
    const QString text = ProjectEntrySlashes(entry);
    return text.startsWith(u'/') ? text : baseDir + text;
}

ProjectEntries ReadProjectEntries(const QString &projectFile)
{
    ProjectEntries project;
    // ReadFileBytes never creates the file, and honours a refused read as every reader does.
    if (projectFile.isEmpty() || !ReadFileBytes(projectFile))
        return project;
    project.readable = true;
    INIFile file;
    file.Init(projectFile);
    file.SetError(QString());
    project.fileCount = ProjectFileCount(file.GetSubItemValue(kProjectSection, QStringLiteral("FileCount")));
    project.baseDir = WithSlash(ProjectEntrySlashes(file.GetSubItemValue(kProjectSection, QStringLiteral("BaseDir"))));
    if (project.fileCount == 0)
        return project;

    // One read of the file, by number: a key missing in between (a file written by hand) is a
    // free slot as an empty one is, and a large count costs nothing.
    const QMap<qsizetype, QString> values = file.NumberedSubItemMap(kProjectSection, kEntryPrefix, project.fileCount);
    qsizetype expected = 1;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (project.firstFreeSlot == 0 && it.key() > expected)
            project.firstFreeSlot = expected;
        expected = it.key() + 1;
        if (it.value().isEmpty()) {
            if (project.firstFreeSlot == 0)
                project.firstFreeSlot = it.key();
            continue;
        }
        project.entries.append({it.key(), ProjectEntrySlashes(it.value())});
    }
    if (project.firstFreeSlot == 0 && expected <= project.fileCount)
        project.firstFreeSlot = expected;
    return project;
}

QStringList ProjectEntries::Texts() const
{
    QStringList texts;
    texts.reserve(entries.size());
    for (const ProjectEntry &entry : entries)
        texts << entry.text;
    return texts;
}

QStringList ProjectEntries::Paths() const
{
    QStringList paths;
    paths.reserve(entries.size());
    for (const ProjectEntry &entry : entries)
        paths << ProjectEntryPath(baseDir, entry.text);
    return paths;
}

const ProjectEntry *ProjectEntries::Find(const QString &text) const
{
    const QString wanted = ProjectEntrySlashes(text);
    // Two entries may differ only in letter case: the one written as given wins.
    if (const ProjectEntry *exact = FindExact(wanted))
        return exact;
    for (const ProjectEntry &entry : entries) {
        if (entry.text.compare(wanted, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

const ProjectEntry *ProjectEntries::FindExact(const QString &text) const
{
    for (const ProjectEntry &entry : entries) {
        if (entry.text == text)
            return &entry;
    }
    return nullptr;
}

} // namespace orv

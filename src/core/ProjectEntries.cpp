#include "core/ProjectEntries.h"

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/PathUtils.h"

namespace orv {

namespace {

const QString kProjectSection = QStringLiteral("Files");
const QString kEntryPrefix = QStringLiteral("FileName");
// No value can hold a line break, so this tells a missing key from an empty one.
const QString kMissingEntry = QStringLiteral("\n");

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

    const QStringList values = file.NumberedSubItemValues(kProjectSection, kEntryPrefix, project.fileCount);
    if (values.size() == project.fileCount) {
        // Numbered from 1 without a gap, as the program writes them: one read of the file.
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (!values[i].isEmpty())
                project.entries.append({i + 1, ProjectEntrySlashes(values[i])});
            else if (project.firstFreeSlot == 0)
                project.firstFreeSlot = i + 1;
        }
        return project;
    }
    // Some numbers have no key (a file written by hand): find the numbers one by one, up to
    // the last key there is; a missing key is a free slot as an empty one is.
    file.SetError(kMissingEntry);
    qsizetype found = 0;
    for (qsizetype number = 1; number <= project.fileCount && found < values.size(); ++number) {
        const QString value = file.GetSubItemValue(kProjectSection, kEntryPrefix + QString::number(number));
        if (value != kMissingEntry)
            ++found;
        if (value.isEmpty() || value == kMissingEntry) {
            if (project.firstFreeSlot == 0)
                project.firstFreeSlot = number;
            continue;
        }
        project.entries.append({number, ProjectEntrySlashes(value)});
    }
    if (project.firstFreeSlot == 0)
        project.firstFreeSlot = found + 1;   // every number up to here had its key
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

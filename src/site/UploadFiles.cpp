#include "site/UploadFiles.h"

#include "core/AnsiText.h"
#include "core/PathUtils.h"
#include "core/ProjectEntries.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "site/LocalFiles.h"
#include "site/ReferenceScanner.h"

#include <QDir>

#include <optional>

namespace orv {

namespace uploadfiles {

const QString AnalysisText = QStringLiteral("Analiza dokumentu...");
const QString CopyingText = QStringLiteral("Kopiowanie pliku...");

// Lists the references of `text`, a file in `folder`, each relative to the source folder:
// as written for a file in the source folder itself, else behind the file's sub-folder
// `subFolder`.
void AddReferences(const QString &text, const QString &folder, const QString &subFolder, UploadSelection &selection)
{
    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = false;
    settings.LoweredPrefixTest = false;
    settings.BaseFolder = folder;
    ScanReferences(text, settings, [&](const FoundReference &reference) {
        QString row = reference.Value;
        if (!subFolder.isEmpty())
            row = QDir::cleanPath(subFolder + QLatin1Char('/') + ProjectEntrySlashes(reference.Value));
        if (!selection.InList(row))
            selection.Rows << row;
        return true;
    });
}

// Adds the row of one file and the rows of its references.
void ProcessFile(const QString &path, const QString &row, const QString &text, UploadSelection &selection)
{
    ShowBusyStatus(AnalysisText + path);
    selection.Rows << row;
    const QString folder = GetFileDir(path);
    AddReferences(text, folder.isEmpty() ? QString() : WithSlash(folder), GetFileDir(row), selection);
}

void CollectDocument(UploadSelection &selection)
{
    if (!CurEditor || !CurText)
        return;
    const QString caption = CurEditor->Caption();
    const QString folder = GetFileDir(caption);
    // An untitled page has no folder: its own row stays, and nothing it refers to is found.
    selection.SourceDir = folder.isEmpty() ? QString() : WithSlash(folder);
    ProcessFile(caption, GetFileName(caption), CurText->Text(), selection);
}

void CollectProject(const QString &projectFile, UploadSelection &selection)
{
    const ProjectEntries project = ReadProjectEntries(projectFile);
    if (!project.readable)
        return;
    selection.SourceDir = project.baseDir;
    const QDir base(project.baseDir);
    for (const ProjectEntry &entry : project.entries) {
        const QString path = ProjectEntryPath(project.baseDir, entry.text);
        // A file is listed by its path below the base folder, so that one in a sub-folder is
        // copied into the same sub-folder, and a full path of a file below the base folder
        // becomes relative to it. One elsewhere climbs out of the base folder and is not copied.
        const QString row = entry.text.startsWith(QLatin1Char('/')) ? base.relativeFilePath(path) : entry.text;
        ProcessFile(path, row, ReadWholeFile(path), selection);
    }
}

// The row as a clean path below the source folder ("/" separators, "." and ".." resolved), or
// nothing when it is empty or leaves the folder.
std::optional<QString> RowBelowSource(const QString &row)
{
    const QString clean = QDir::cleanPath(ProjectEntrySlashes(row));
    if (clean.isEmpty() || clean == u"." || clean == u".." || clean.startsWith(u"../") || clean.startsWith(u'/'))
        return std::nullopt;
    return clean;
}

// Copies one row; false when it was not copied whole.
bool CopyRow(const QString &sourceDir, const QString &destination, const QString &row)
{
    if (sourceDir.isEmpty())
        return false;
    const std::optional<QString> relative = RowBelowSource(row);
    if (!relative)
        return false;
    const QString source = ResolveLocalFile(sourceDir, *relative);
    ShowBusyStatus(CopyingText + (source.isEmpty() ? sourceDir + *relative : source));
    if (source.isEmpty())
        return false;
    const QString target = destination + *relative;
    // A file copied onto itself would be emptied by a failed write and rewritten in place.
    if (IsSameFile(source, target))
        return false;
    CreateDirPath(GetFileDir(target) + QLatin1Char('/'));
    const std::optional<QByteArray> bytes = ReadFileBytes(source);
    if (!bytes || !WriteFileAtomic(target, *bytes))
        return false;
    return !IsPreparedFileKind(target) || PrepareFile(target);
}

} // namespace uploadfiles

bool UploadSelection::InList(const QString &name) const
{
    for (const QString &row : Rows) {
        if (row.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

UploadSelection CollectUploadFiles(const QString &projectFile)
{
    UploadSelection selection;
    if (projectFile.isEmpty())
        uploadfiles::CollectDocument(selection);
    else
        uploadfiles::CollectProject(projectFile, selection);
    ShowReadyStatus();
    return selection;
}

UploadCopyResult CopyUploadFiles(const QString &sourceDir, const QString &destination, const QStringList &rows)
{
    UploadCopyResult result;
    if (destination.trimmed().isEmpty()) {
        result.outcome = UploadCopyResult::Outcome::NoDestination;
        return result;
    }
    result.Destination = WithSlash(destination);
    // Copying into the source folder would put every file onto itself and rewrite the pages
    // there in place.
    if (!sourceDir.isEmpty() && IsSameFile(sourceDir, destination)) {
        result.outcome = UploadCopyResult::Outcome::DestinationIsSource;
        return result;
    }
    const QString source = sourceDir.isEmpty() ? QString() : WithSlash(sourceDir);
    for (const QString &row : rows) {
        if (!uploadfiles::CopyRow(source, result.Destination, row))
            result.Failed << row;
    }
    ShowReadyStatus();
    return result;
}

bool IsPreparedFileKind(const QString &path)
{
    static const QStringList kinds = {QStringLiteral("html"), QStringLiteral("cgi"), QStringLiteral("shtm"),
                                      QStringLiteral("htm"), QStringLiteral("map")};
    return kinds.contains(GetFileExt(path).toLower());
}

QByteArray PreparedBytes(QByteArray bytes)
{
    // Walking back from the end, the nearest "<" or ">" after a position is known at once: a
    // backslash is inside a tag when that one is a ">".
    bool beforeTagEnd = false;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        const char c = bytes.at(i);
        if (c == '>')
            beforeTagEnd = true;
        else if (c == '<')
            beforeTagEnd = false;
        else if (c == '\\' && beforeTagEnd)
            bytes[i] = '/';
    }
    return bytes;
}

bool PrepareFile(const QString &path)
{
    if (!FileExists(path))
        return true;
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
    const QByteArray prepared = PreparedBytes(*bytes);
    return prepared == *bytes || WriteFileAtomic(path, prepared);
}

} // namespace orv

#include "site/UploadFiles.h"

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"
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
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace orv {

namespace uploadfiles {

const QString AnalysisText = QStringLiteral("Analiza dokumentu...");
const QString CopyingText = QStringLiteral("Kopiowanie pliku...");

// Lists the references of `text`, the file at `path` listed as `row`, each file once however
// its links spell it, relative to the source folder: as the link names it for a file in the
// source folder itself, else behind the file's sub-folder.
void AddReferences(const QString &text, const QString &path, const QString &row, UploadSelection &selection,
                   MetFiles &met)
{
    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = false;
    settings.LoweredPrefixTest = false;
    settings.BaseFolder = ReferenceFolderOf(path);
    ScanReferences(text, settings, [&](const FoundReference &reference) {
        if (met.First(reference.FilePath))
            selection.Rows << ReferenceRow(row, reference.Value);
        return true;
    });
}

// Adds the row of one file, unless a link listed it before, and the rows of its references.
void ProcessFile(const QString &path, const QString &row, const QString &text, UploadSelection &selection,
                 MetFiles &met)
{
    ShowBusyProgress(AnalysisText + path);
    if (met.First(path))
        selection.Rows << row;
    AddReferences(text, path, row, selection, met);
}

void CollectDocument(UploadSelection &selection)
{
    if (!CurEditor || !CurText)
        return;
    const QString caption = CurEditor->Caption();
    // An untitled page has no folder: its own row stays, and nothing it refers to is found.
    selection.SourceDir = ReferenceFolderOf(caption);
    MetFiles met;
    ProcessFile(caption, GetFileName(caption), CurText->Text(), selection, met);
}

void CollectProject(const QString &projectFile, UploadSelection &selection)
{
    const ProjectEntries project = ReadProjectEntries(projectFile);
    if (!project.readable)
        return;
    selection.SourceDir = project.baseDir;
    const QDir base(project.baseDir);
    MetFiles met;
    for (const ProjectEntry &entry : project.entries) {
        const QString path = ProjectEntryPath(project.baseDir, entry.text);
        // A file is listed by its path below the base folder, so that one in a sub-folder is
        // copied into the same sub-folder, and a full path of a file below the base folder
        // becomes relative to it. One elsewhere climbs out of the base folder and is not copied.
        const QString row = entry.text.startsWith(QLatin1Char('/')) ? base.relativeFilePath(path) : entry.text;
        ProcessFile(path, row, ReadPageFile(path), selection, met);
    }
}

// The row as a clean path below the source folder ("/" separators, "." and ".." resolved, a
// leading "/" read from the source folder as the scan read it), or nothing when it is empty or
// leaves the folder.
std::optional<QString> RowBelowSource(const QString &row)
{
    QString clean = QDir::cleanPath(ProjectEntrySlashes(row));
    while (clean.startsWith(u'/'))
        clean.remove(0, 1);
    if (clean.isEmpty() || clean == u"." || clean == u".." || clean.startsWith(u"../"))
        return std::nullopt;
    return clean;
}

// One row as the copy sees it: its path below both folders and its file on disk.
struct UploadRow
{
    QString text;
    std::optional<QString> relative;
    QString source;   // "" when it names no file
};

QString CanonicalFile(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Copies one row; false when it was not copied whole. `sources` holds the canonical path of
// every row's file: a target that is one of them would overwrite a page of the user's own.
bool CopyRow(const QString &destination, const UploadRow &row, const QSet<QString> &sources)
{
    if (!row.relative)
        return false;
    ShowBusyProgress(CopyingText + row.source);
    if (row.source.isEmpty())
        return false;
    const QString target = destination + *row.relative;
    const QString existing = CanonicalFile(target);
    if (!existing.isEmpty() && sources.contains(existing))
        return false;
    CreateDirPath(GetFileDir(target) + QLatin1Char('/'));
    const std::optional<QByteArray> bytes = ReadFileBytes(row.source);
    if (!bytes || !WriteFileAtomic(target, *bytes))
        return false;
    return !IsPreparedFileKind(target) || PrepareFile(target);
}

} // namespace uploadfiles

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
    using namespace uploadfiles;
    UploadCopyResult result;
    if (destination.trimmed().isEmpty()) {
        result.outcome = UploadCopyResult::Outcome::NoDestination;
        return result;
    }
    // A folder typed without its path is taken from the program's current folder, as every
    // path the program is given.
    result.Destination = WithSlash(QDir::cleanPath(QDir(CurrentFolder()).absoluteFilePath(destination)));
    // Copying into the source folder would put every file onto itself and rewrite the pages
    // there in place.
    if (!sourceDir.isEmpty() && IsSameFile(sourceDir, result.Destination)) {
        result.outcome = UploadCopyResult::Outcome::DestinationIsSource;
        return result;
    }
    // Every row's file is known before anything is written, so that no copy lands on one of
    // them, also when the destination lies inside the source folder.
    QList<UploadRow> found;
    QSet<QString> sources;
    for (const QString &text : rows) {
        UploadRow row{text, sourceDir.isEmpty() ? std::nullopt : RowBelowSource(text), QString()};
        if (row.relative)
            row.source = ResolveLocalFile(WithSlash(sourceDir), *row.relative);
        if (!row.source.isEmpty())
            sources.insert(CanonicalFile(row.source));
        found << row;
    }
    for (const UploadRow &row : found) {
        if (!CopyRow(result.Destination, row, sources))
            result.Failed << row.text;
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

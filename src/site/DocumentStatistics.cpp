#include "site/DocumentStatistics.h"

#include "core/CharSetConversion.h"
#include "core/PathUtils.h"
#include "core/ProjectEntries.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "site/ReferenceScanner.h"

#include <QFileInfo>

namespace orv {

namespace docstats {

const QString BusyText = QStringLiteral("Analiza dokumentu...");

qint64 FileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

// The group a file counts in by the extension of its path: pictures, pages, or the others.
StatisticsGroup &GroupOf(const QString &path, DocumentStatistics &stats)
{
    const QString ext = GetFileExt(LowerKeepingPositions(path));
    if (ext == QLatin1String("jpg") || ext == QLatin1String("gif") || ext == QLatin1String("png"))
        return stats.pictures;
    if (ext == QLatin1String("htm") || ext == QLatin1String("html") || ext == QLatin1String("shtm"))
        return stats.documents;
    return stats.others;
}

// Adds the rows and counts of the references in `text`, relative to `folder` ("" resolves
// nothing).
void CollectReferences(const QString &text, const QString &folder, DocumentStatistics &stats)
{
    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = false;
    settings.LoweredPrefixTest = true;
    settings.BaseFolder = folder;
    ScanReferences(text, settings, [&](const FoundReference &reference) {
        // The lowered value names the row, so capitals and small letters make one name.
        if (stats.Listed(reference.LoweredValue))
            return true;
        const qint64 size = FileSize(reference.FilePath);
        stats.total.Add(size);
        GroupOf(reference.Path, stats).Add(size);
        stats.rows.append({reference.LoweredValue, size});
        return true;
    });
}

void CollectDocument(DocumentStatistics &stats)
{
    if (!CurEditor || !CurText)
        return;
    const QString caption = CurEditor->Caption();
    const QString text = CurText->Text();
    const qint64 length = CurText->Length();
    stats.documents.Add(length);
    stats.total.Add(length);
    stats.rows.append({GetFileName(caption), length});
    CollectReferences(text, ReferenceFolderOf(caption), stats);
}

void CollectProject(const QString &projectFile, DocumentStatistics &stats)
{
    const ProjectEntries project = ReadProjectEntries(projectFile);
    for (const ProjectEntry &entry : project.entries) {
        ShowBusyProgress(BusyText + entry.text);
        const QString path = ProjectEntryPath(project.baseDir, entry.text);
        const qint64 size = FileSize(path);
        // Each file counts once, as the list shows it: a page that an earlier page referred to
        // is listed and counted already. A picture or any other file of the project counts in
        // its own group, as it would as a reference.
        if (!stats.Listed(entry.text)) {
            stats.rows.append({entry.text, size});
            GroupOf(path, stats).Add(size);
            stats.total.Add(size);
        }
        // The references are taken as relative to the project's base folder, also in a page of
        // a sub-folder.
        CollectReferences(ReadPageFile(path), project.baseDir, stats);
    }
}

} // namespace docstats

void StatisticsGroup::Add(qint64 bytes)
{
    count = count.value_or(0) + 1;
    size += bytes;
}

bool DocumentStatistics::Listed(const QString &name) const
{
    for (const StatisticsRow &row : rows) {
        if (row.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

DocumentStatistics CollectDocumentStatistics(const QString &projectFile)
{
    DocumentStatistics stats;
    ShowBusyStatus(docstats::BusyText);
    if (projectFile.isEmpty())
        docstats::CollectDocument(stats);
    else
        docstats::CollectProject(projectFile, stats);
    ShowReadyStatus();
    return stats;
}

QString StatisticsCountText(const DocumentStatistics &stats, const StatisticsGroup &group)
{
    // Every file counted is in the total, so an unset total means an empty window.
    if (!stats.total.count)
        return QString();
    return QString::number(group.count.value_or(0));
}

QStringList StatisticsSizeTexts(qint64 bytes)
{
    const auto size = static_cast<float>(bytes);
    return {FormatFileSize(size), FormatDuration(size, 14.4f), FormatDuration(size, 28.8f),
            FormatDuration(size, 33.6f)};
}

} // namespace orv

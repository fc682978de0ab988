#include "site/DocumentStatistics.h"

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

#include <QFileInfo>

namespace orv {

namespace docstats {

const QString BusyText = QStringLiteral("Analiza dokumentu...");

qint64 FileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

// The group a file counts in by the extension of its path: pictures, pages, or the others; a
// file without one by what it holds (ContentKindOf).
StatisticsGroup &GroupOf(const QString &path, DocumentStatistics &stats)
{
    const QString ext = GetFileExt(LowerKeepingPositions(path));
    if (ext == QLatin1String("jpg") || ext == QLatin1String("gif") || ext == QLatin1String("png"))
        return stats.pictures;
    if (ext == QLatin1String("htm") || ext == QLatin1String("html") || ext == QLatin1String("shtm"))
        return stats.documents;
    // A file without an extension (a copied site keeps a page its server sent on from such a
    // link under the link's name) is of the kind it holds.
    if (ext.isEmpty()) {
        switch (ContentKindOf(path)) {
        case ContentKind::Page: return stats.documents;
        case ContentKind::Picture: return stats.pictures;
        case ContentKind::Other: break;
        }
    }
    return stats.others;
}

// Adds a row for a file met for the first time, and counts it in its group and in the total.
void Count(const QString &name, const QString &file, qint64 size, DocumentStatistics &stats, MetFiles &met)
{
    if (!met.First(file))
        return;
    stats.total.Add(size);
    GroupOf(file, stats).Add(size);
    stats.rows.append({name, size});
}

// Adds the rows and counts of the references in `text`, the page at `path` ("" resolves
// nothing), whose own row is `pageRow`. Each link is read from the page's own folder, and a
// file is counted once however its links spell it, under the first spelling met, lowered.
void CollectReferences(const QString &text, const QString &path, const QString &pageRow,
                       DocumentStatistics &stats, MetFiles &met)
{
    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = false;
    settings.LoweredPrefixTest = true;
    settings.BaseFolder = ReferenceFolderOf(path);
    ScanReferences(text, settings, [&](const FoundReference &reference) {
        Count(ReferenceRow(pageRow, reference.LoweredValue), reference.FilePath, FileSize(reference.FilePath),
              stats, met);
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
    // The page is weighed as it stands in the editor, and always as a page.
    MetFiles met;
    met.First(caption);
    stats.documents.Add(length);
    stats.total.Add(length);
    stats.rows.append({GetFileName(caption), length});
    CollectReferences(text, caption, QString(), stats, met);
}

void CollectProject(const QString &projectFile, DocumentStatistics &stats)
{
    const ProjectEntries project = ReadProjectEntries(projectFile);
    MetFiles met;
    for (const ProjectEntry &entry : project.entries) {
        ShowBusyProgress(BusyText + entry.text);
        const QString path = ProjectEntryPath(project.baseDir, entry.text);
        // Each file counts once, as the list shows it: a page that an earlier page referred to
        // is listed and counted already. A picture or any other file of the project counts in
        // its own group, as it would as a reference.
        Count(entry.text, path, FileSize(path), stats, met);
        // What a page in a sub-folder refers to is listed behind that folder.
        CollectReferences(ReadPageFile(path), path, entry.text, stats, met);
    }
}

} // namespace docstats

void StatisticsGroup::Add(qint64 bytes)
{
    count = count.value_or(0) + 1;
    size += bytes;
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

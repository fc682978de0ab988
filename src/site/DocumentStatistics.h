#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

// How heavy a page or a whole project is: the local files its HTML refers to, each with its
// size, summed by kind. Sizes are byte counts in 64 bits; the texts are made for the panels.

// A count and a size of one kind of file. The count stays unset until a file is added.
struct StatisticsGroup
{
    std::optional<qint64> count;
    qint64 size = 0;

    void Add(qint64 bytes);
};

// One listed file: its name as the list shows it and its size on disk.
struct StatisticsRow
{
    QString name;
    qint64 size = 0;
};

struct DocumentStatistics
{
    QList<StatisticsRow> rows;    // in the order the files were met, each file once
    StatisticsGroup documents;    // pages: htm, html, shtm
    StatisticsGroup pictures;     // jpg, gif, png
    StatisticsGroup others;
    StatisticsGroup total;
};

// `projectFile` "": the page of the active editor window, its text as it stands in the editor
// (nothing with no editor window). Otherwise the full path of a project file: every file it
// lists, each in the group of its kind (by its extension; a file without one by what it holds,
// ContentKindOf). Each page's links are read from the page's own folder,
// as a browser reads them (ScanReferences, LinkedLocalFile), and each file is listed and counted
// once (MetFiles), however its links spell it ("pic.gif", "./pic.gif", "img/../pic.gif",
// "%2e/pic.gif", "PIC.GIF" for the file pic.gif): under the first spelling met, lowered, as the
// link names it, behind the folder of its page's row in a project ("sub/pic.gif" for "pic.gif"
// in sub/a.html). The page itself, or a project file, counts as the first spelling of its file.
// Shows "Analiza dokumentu..." while it works.
DocumentStatistics CollectDocumentStatistics(const QString &projectFile);

// The count of `group`, one of the groups of `stats`, as its panel shows it: a kind without
// files shows 0 beside the counts of the others, and all counts stay empty only when nothing
// was counted at all (a project that lists no file).
QString StatisticsCountText(const DocumentStatistics &stats, const StatisticsGroup &group);

// The size and its download times over a modem at 14.4, 28.8 and 33.6 kbit/s, as the list and
// the panels show them: four texts.
QStringList StatisticsSizeTexts(qint64 bytes);

} // namespace orv

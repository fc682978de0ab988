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
    QList<StatisticsRow> rows;    // in the order the files were met, each name once
    StatisticsGroup documents;    // pages: htm, html, shtm
    StatisticsGroup pictures;     // jpg, gif, png
    StatisticsGroup others;
    StatisticsGroup total;

    // True when a row has this name without regard to letter case.
    bool Listed(const QString &name) const;
};

// `projectFile` "": the page of the active editor window, its text as it stands in the editor
// (nothing with no editor window). Otherwise the full path of a project file: every file it
// lists, each counted once in the group of its kind, and the references of each resolved
// against the project's base folder, whatever folder the file itself is in. A reference is
// listed by the path of the file its link names as a browser reads it (ScanReferences:
// "img\a.gif", "img/a.gif?v=2" and "img/a.gif#x" are one file), lowered, and looked up on disk
// as its link names it, then in other letter case. Shows "Analiza dokumentu..." while it works.
DocumentStatistics CollectDocumentStatistics(const QString &projectFile);

// The count of `group`, one of the groups of `stats`, as its panel shows it: a kind without
// files shows 0 beside the counts of the others, and all counts stay empty only when nothing
// was counted at all (a project that lists no file).
QString StatisticsCountText(const DocumentStatistics &stats, const StatisticsGroup &group);

// The size and its download times over a modem at 14.4, 28.8 and 33.6 kbit/s, as the list and
// the panels show them: four texts.
QStringList StatisticsSizeTexts(qint64 bytes);

} // namespace orv

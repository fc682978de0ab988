// What a page or a project weighs: the files listed, the counts and sizes of each kind, and the
// texts of a size and its download times.

#include "site/DocumentStatistics.h"

#include "core/SharedState.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A group as "count size"; "- size" for an unset count.
QString StatsGroupText(const StatisticsGroup &group)
{
    // The count is optional and dereferenced only when set, so a group with no file counted shows
    // "-" and never "0"; this tells an unset group apart from one that holds files weighing
    // nothing.
    return (group.count ? QString::number(*group.count) : QStringLiteral("-")) + ' ' + QString::number(group.size);
}

// Rows come out in the order the statistics list them, joined as "name=size, name=size", so every
// case's expectation fixes both the order and the weight of each row.
QString StatsRowsText(const DocumentStatistics &stats)
{
    QStringList rows;
    for (const StatisticsRow &row : stats.rows)
        rows << row.name + '=' + QString::number(row.size);
    return rows.join(QStringLiteral(", "));
}

class DocumentStatisticsTest : public orvtest::DocumentFilesTest
{
protected:
    // The on-disk sizes are kept distinct (1000, 300, 20, 50, 7) so each group's sum shows which
    // files went into it. Logo.GIF keeps capitals on disk to test case-insensitive lookup.
    // strona.html holds only 3 bytes, so a row weighing anything else proves the page is weighed
    // from the editor.
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        ASSERT_TRUE(site.Write(QStringLiteral("obrazki/a.gif"), QByteArray(1000, 'a')));
        ASSERT_TRUE(site.Write(QStringLiteral("obrazki/Logo.GIF"), QByteArray(300, 'l')));
        ASSERT_TRUE(site.Write(QStringLiteral("tlo.png"), QByteArray(20, 't')));
        ASSERT_TRUE(site.Write(QStringLiteral("inna.htm"), QByteArray(50, 'i')));
        ASSERT_TRUE(site.Write(QStringLiteral("film.mid"), QByteArray(7, 'f')));
        ASSERT_TRUE(site.Write(QStringLiteral("strona.html"), QByteArray(3, 's')));
    }

    // The statistics of `text` in an editor window on strona.html of the site.
    DocumentStatistics OfPage(const QString &text)
    {
        // An empty project path asks for the page of the current editor window, so the window
        // opened just before is what gets weighed.
        WindowWith(text, site.File(QStringLiteral("strona.html")));
        return CollectDocumentStatistics(QString());
    }

    // The statistics of a project of the site holding `entries`, in that order.
    DocumentStatistics OfProject(const QStringList &entries)
    {
        // Lines end in CRLF; BaseDir points at the site, FileCount gives how many entries follow,
        // and the entries are numbered FileName1 to FileNameN in the order given.
        QString text = QStringLiteral("[Files]\r\nBaseDir=") + site.Path() + QStringLiteral("\r\nFileCount=")
            + QString::number(entries.size()) + QStringLiteral("\r\n");
        for (int i = 0; i < entries.size(); ++i)
            text += QStringLiteral("FileName%1=%2\r\n").arg(i + 1).arg(entries.at(i));
        // The project file lives in its own temporary folder, away from the site; its entries are
        // found through BaseDir.
        orvtest::TempFolder projects;
        // EXPECT rather than ASSERT, because a gtest ASSERT can only return from a function
        // returning void and this helper returns the statistics.
        EXPECT_TRUE(projects.Write(QStringLiteral("strona.orp"), text.toUtf8()));
        return CollectDocumentStatistics(projects.File(QStringLiteral("strona.orp")));
    }

    // Each test gets a fresh site folder, filled by SetUp before the test body runs.
    orvtest::TempFolder site;
};

TEST_F(DocumentStatisticsTest, APageListsAndCountsTheFilesItRefersTo)
{
    // Each group is written as "count size", and an empty string means the group stays unset;
    // documents, pictures and others leave out the page itself.
    struct Case
    {
        const char *what;
        QString text;
        QString rows;   // after the page's own row
        QString documents, pictures, others;   // the files referred to, without the page
    };
    const std::vector<Case> cases = {
        {"nothing referred to", "<P>Tekst</P>", "", "", "", ""},
        {"a picture in a sub-folder", "<IMG SRC=\"obrazki/a.gif\">", ", obrazki/a.gif=1000", "", "1 1000", ""},
        {"a name with capitals is listed lowered and found on disk as written",
         "<IMG SRC=\"OBRAZKI/Logo.GIF\">", ", obrazki/logo.gif=300", "", "1 300", ""},
        {"a lowered name finds a file with capitals", "<IMG SRC=obrazki/logo.gif>", ", obrazki/logo.gif=300", "",
         "1 300", ""},
        {"a missing file", "<IMG SRC=\"brak.gif\">", "", "", "", ""},
        {"a link to the page itself", "<A HREF=\"Strona.html\">", "", "", "", ""},
        {"a link to an anchor of another page is that page", "<A HREF=\"inna.htm#tu\">", ", inna.htm=50", "1 50", "",
         ""},
        {"a query is no part of the file's name, references are read",
         "<IMG SRC=\"obrazki/a.gif?v=1\"><A HREF=\"inna&#46;htm\"><IMG SRC=\"obrazki&#x2F;a.gif\">",
         ", obrazki/a.gif=1000, inna.htm=50", "1 50", "1 1000", ""},
        {"web, file-transfer and mail", "<A HREF=\"HTTP://host/tlo.png\"><A HREF=ftp://h/tlo.png>"
                                        "<A HREF=\"mailto:a@tlo.png\">", "", "", "", ""},
        {"the same picture in other case", "<IMG SRC=obrazki/a.gif><IMG SRC=\"OBRAZKI/A.GIF\">",
         ", obrazki/a.gif=1000", "", "1 1000", ""},
        {"the same picture with the other slash", "<IMG SRC=obrazki/a.gif><IMG SRC=\"obrazki\\a.gif\">",
         ", obrazki/a.gif=1000", "", "1 1000", ""},
        {"a page, a background and another file",
         "<BODY BACKGROUND=\"tlo.png\"><A HREF=inna.htm><EMBED SRC=\"film.mid\">",
         ", tlo.png=20, inna.htm=50, film.mid=7", "1 50", "1 20", "1 7"},
        {"a keyword at the text's very start", " src=tlo.png", ", tlo.png=20", "", "1 20", ""},
    };
    // The page's own row and its share of the documents and total groups are worked out from the
    // text's length, not written into each case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DocumentStatistics stats = OfPage(c.text);
        const qint64 length = c.text.size();
        // The page's row always comes first, named strona.html and weighed at the text's length;
        // the referred files' rows follow in the order the text first names them.
        EXPECT_EQ(StatsRowsText(stats), "strona.html=" + QString::number(length) + c.rows);
        // The page itself is a document; the groups hold the files referred to besides it.
        qint64 documents = length, files = 0, count = 1;
        // Add on a fresh group sets its count to one and its size to the length, as the count text
        // test further down also shows.
        StatisticsGroup expectedDocuments;
        expectedDocuments.Add(length);
        StatisticsGroup expected[3];
        const QString *groups[] = {&c.documents, &c.pictures, &c.others};
        // For example, "a page, a background and another file" parses to documents 1 50, pictures
        // 1 20 and others 1 7, so files becomes 77 and count becomes 4.
        for (int i = 0; i < 3; ++i) {
            if (groups[i]->isEmpty())
                continue;
            const QStringList parts = groups[i]->split(' ');
            expected[i].count = parts.at(0).toLongLong();
            expected[i].size = parts.at(1).toLongLong();
            files += expected[i].size;
            count += *expected[i].count;
        }
        // Only the documents group merges with the page's own entry. Continuing that example with
        // a text of length L, documents is expected as "2 L+50" and total as "4 L+77".
        if (expected[0].count) {
            expectedDocuments.count = *expectedDocuments.count + *expected[0].count;
            documents += expected[0].size;
        }
        EXPECT_EQ(StatsGroupText(stats.documents), QString::number(*expectedDocuments.count) + ' ' +
                                                       QString::number(documents));
        EXPECT_EQ(StatsGroupText(stats.pictures), StatsGroupText(expected[1]));
        EXPECT_EQ(StatsGroupText(stats.others), StatsGroupText(expected[2]));
        EXPECT_EQ(StatsGroupText(stats.total), QString::number(count) + ' ' + QString::number(length + files));
    }
}

// The text contains letters outside ASCII and is longer than the 3 bytes on disk. Its row must
// equal text.size(), the QString's length in UTF-16 code units, so the page is weighed by what the
// editor holds and not by its bytes on disk or in UTF-8.
TEST_F(DocumentStatisticsTest, ThePageIsWeighedAsItStandsInTheEditor)
{
    const QString text = QStringLiteral("<P>Tekst dłuższy niż plik na dysku</P>");
    const DocumentStatistics stats = OfPage(text);
    ASSERT_EQ(stats.rows.size(), 1);
    EXPECT_EQ(stats.rows.at(0).size, text.size());
    EXPECT_EQ(StatsGroupText(stats.total), "1 " + QString::number(text.size()));
}

TEST_F(DocumentStatisticsTest, WithNoEditorWindowTheGroupsStayEmpty)
{
    // Clearing both the editor and its text leaves no window for an empty project path to refer
    // to.
    CurEditor = nullptr;
    CurText = nullptr;
    const DocumentStatistics stats = CollectDocumentStatistics(QString());
    EXPECT_TRUE(stats.rows.isEmpty());
    // Every group, including total, must stay unset with a size of zero: "- 0".
    for (const StatisticsGroup *group : {&stats.documents, &stats.pictures, &stats.others, &stats.total})
        EXPECT_EQ(StatsGroupText(*group), "- 0");
}

TEST_F(DocumentStatisticsTest, SizesAddUpBeyondAFloatsPrecision)
{
    // 16777217 is 2^24 + 1, the first integer a 32-bit float cannot hold exactly, so any float in
    // the summing would lose the final byte.
    ASSERT_TRUE(site.Write(QStringLiteral("duzy.gif"), QByteArray(16777217, 'd')));
    const DocumentStatistics stats = OfPage(QStringLiteral("<IMG SRC=duzy.gif>"));
    EXPECT_EQ(stats.pictures.size, 16777217);
    // 18 is the length of the page text "<IMG SRC=duzy.gif>", added to the picture in the total.
    EXPECT_EQ(stats.total.size, 16777217 + 18);
}

TEST_F(DocumentStatisticsTest, AProjectReadsEachFilesReferencesFromItsOwnFolder)
{
    // The index page names a picture in the base folder and the project's sub-folder page.
    const QByteArray index = "<IMG SRC=\"obrazki/a.gif\"><A HREF=\"sub/strona.html\">";
    // Read from its own folder: the index page's picture, the one beside it, and one that the
    // base folder has but the sub-folder has not.
    const QByteArray sub = "<IMG SRC=\"../obrazki/a.gif\"><IMG SRC=\"b.gif\"><IMG SRC=\"Obrazki/LOGO.gif\">";
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), index));
    ASSERT_TRUE(site.Write(QStringLiteral("sub/strona.html"), sub));
    ASSERT_TRUE(site.Write(QStringLiteral("sub/b.gif"), QByteArray(5, 'b')));
    orvtest::TempFolder outside;
    ASSERT_TRUE(outside.Write(QStringLiteral("zewn.html"), QByteArray(11, 'z')));
    const QString outsidePage = outside.File(QStringLiteral("zewn.html"));
    // Besides the two pages, the entries hold a file that does not exist, an empty entry and a
    // page outside the site given by its full path.
    const DocumentStatistics stats = OfProject({QStringLiteral("index.html"), QStringLiteral("sub/strona.html"),
                                                QStringLiteral("brak.html"), QString(), outsidePage});
    // The expected rows show the following. Each project file comes first, followed by the files
    // it refers to. brak.html is still listed, weighed 0 and counted as a document. The empty
    // entry gives no row. The outside page keeps its full path. sub/strona.html's b.gif is named
    // under its folder. ../obrazki/a.gif is the file already listed, and Obrazki/LOGO.gif is
    // looked for under sub/ and not found.
    const qint64 i = index.size(), s = sub.size();
    EXPECT_EQ(StatsRowsText(stats), QStringLiteral("index.html=%1, obrazki/a.gif=1000, sub/strona.html=%2, "
                                                   "sub/b.gif=5, brak.html=0, %3=11")
                                        .arg(i)
                                        .arg(s)
                                        .arg(outsidePage));
    // sub/strona.html, index.html's link and a project file, is listed and counted once.
    EXPECT_EQ(StatsGroupText(stats.documents), QStringLiteral("4 %1").arg(i + s + 11));
    // 1005 is a.gif's 1000 plus sub/b.gif's 5; total counts those two pictures with the four
    // documents, making six.
    EXPECT_EQ(StatsGroupText(stats.pictures), "2 1005");
    EXPECT_EQ(StatsGroupText(stats.others), "- 0");
    EXPECT_EQ(StatsGroupText(stats.total), QStringLiteral("6 %1").arg(i + s + 11 + 1005));
}

TEST_F(DocumentStatisticsTest, EachFileOfAProjectCountsOnceInTheGroupOfItsKind)
{
    // The first page refers to the second, to a picture and to a tune, all of them project files
    // listed after it; the third page refers back to the first.
    const QByteArray first = "<A HREF=\"inna.htm\"><IMG SRC=\"obrazki/a.gif\"><EMBED SRC=\"film.mid\">";
    // The link back to index.html must not list the first page again.
    const QByteArray third = "<A HREF=\"index.html\">";
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), first));
    ASSERT_TRUE(site.Write(QStringLiteral("trzecia.html"), third));
    ASSERT_TRUE(site.Write(QStringLiteral("notatki.txt"), QByteArray(9, 'n')));
    // inna.htm, a.gif and film.mid are both referred to by index.html and listed as project
    // entries, so each must appear only once. The rows show them right after index.html, where the
    // first page refers to them. Logo.GIF keeps the capitals of its project entry.
    const DocumentStatistics stats = OfProject({"index.html", "inna.htm", "trzecia.html", "obrazki/a.gif", "film.mid",
                                                "obrazki/Logo.GIF", "notatki.txt", "tlo.png"});
    const qint64 f = first.size(), t = third.size();
    EXPECT_EQ(StatsRowsText(stats), QStringLiteral("index.html=%1, inna.htm=50, obrazki/a.gif=1000, film.mid=7, "
                                                   "trzecia.html=%2, obrazki/Logo.GIF=300, notatki.txt=9, tlo.png=20")
                                        .arg(f)
                                        .arg(t));
    EXPECT_EQ(StatsGroupText(stats.documents), QStringLiteral("3 %1").arg(f + 50 + t));
    // 1320 is a.gif's 1000, Logo.GIF's 300 and tlo.png's 20; the others' 16 is film.mid's 7 plus
    // notatki.txt's 9.
    EXPECT_EQ(StatsGroupText(stats.pictures), "3 1320");
    EXPECT_EQ(StatsGroupText(stats.others), "2 16");
    EXPECT_EQ(StatsGroupText(stats.total), QStringLiteral("8 %1").arg(f + 50 + t + 1320 + 16));
}

// A file without an extension counts by what it holds, as a browser opening it tells it: a site's
// copy keeps a page its server sent on from such a link under the link's name.
TEST_F(DocumentStatisticsTest, AFileWithoutAnExtensionCountsAsWhatItHolds)
{
    // The first three files are expected as documents, the next three as pictures, and the last
    // five as others.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"stary-adres", "\xef\xbb\xbf \r\n\t<!DOCTYPE html><html><body>o nas</body></html>"},
        {"wrapped", "<HTML><HEAD>\r\n <META NAME=\"CapturedWith\">"},
        {"comment", "<!-- strona -->"},
        {"logo", "GIF89a logo"},
        {"zdjecie", "\xff\xd8\xff\xe0 jpeg"},
        {"ikona", "\x89PNG\r\n\x1a\n png"},
        {"README", "Hello <b>world</b>"},
        {"dane", "<?xml version=\"1.0\"?><dane/>"},
        {"mniej", "< 5"},
        {"ostry", "<"},
        {"pusty", ""},
    };
    QStringList entries;
    for (const auto &file : files) {
        // The names are plain ASCII, so Latin-1 reads them unchanged.
        ASSERT_TRUE(site.Write(QString::fromLatin1(file.name), file.bytes));
        entries << QString::fromLatin1(file.name);
    }
    const DocumentStatistics stats = OfProject(entries);
    EXPECT_EQ(StatsGroupText(stats.documents), QStringLiteral("3 %1").arg(files[0].bytes.size() + files[1].bytes.size()
                                                                          + files[2].bytes.size()));
    EXPECT_EQ(StatsGroupText(stats.pictures), QStringLiteral("3 %1").arg(files[3].bytes.size() + files[4].bytes.size()
                                                                         + files[5].bytes.size()));
    // The + 1 is the single byte of "ostry"; "pusty" adds nothing to the size but is still one of
    // the five counted.
    EXPECT_EQ(StatsGroupText(stats.others), QStringLiteral("5 %1").arg(files[6].bytes.size() + files[7].bytes.size()
                                                                       + files[8].bytes.size() + 1));
}

TEST_F(DocumentStatisticsTest, AMissingProjectFileGivesNothing)
{
    // A project file path that does not exist gives no rows and an unset total.
    const DocumentStatistics stats = CollectDocumentStatistics(site.File(QStringLiteral("brak.orp")));
    EXPECT_TRUE(stats.rows.isEmpty());
    EXPECT_EQ(StatsGroupText(stats.total), "- 0");
    // Collecting must not create the missing project file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(site.File(QStringLiteral("brak.orp"))));
}

// Each list holds the size text followed by three download times as hh:mm:ss. KB and MB are 1024
// and 1048576 bytes, cut down to one decimal rather than rounded, and a whole value drops its
// decimal. For example, 1500 / 1024 = 1.46 shows as "1.4 KB", 100000 / 1024 = 97.65 as "97.6 KB",
// and 1024 as "1 KB".
TEST(DocumentStatisticsTexts, SizesAndModemTimes)
{
    struct Case
    {
        qint64 bytes;
        QStringList texts;
    };
    const std::vector<Case> cases = {
        {0, {"0 B", "00:00:00", "00:00:00", "00:00:00"}},
        {500, {"500 B", "00:00:00", "00:00:00", "00:00:00"}},
        {1024, {"1 KB", "00:00:00", "00:00:00", "00:00:00"}},
        {1500, {"1.4 KB", "00:00:00", "00:00:00", "00:00:00"}},
        {100000, {"97.6 KB", "00:00:54", "00:00:27", "00:00:23"}},
        {1000000, {"976.5 KB", "00:09:02", "00:04:31", "00:03:52"}},
        {2000000, {"1.9 MB", "00:18:05", "00:09:02", "00:07:45"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(StatisticsSizeTexts(c.bytes), c.texts);
    }
}

// On empty statistics every count text is empty. After one file is added, an unset group such as
// others reads "0" rather than staying empty.
TEST(DocumentStatisticsTexts, CountsShowZeroOnceAnythingIsCounted)
{
    DocumentStatistics stats;
    EXPECT_EQ(StatisticsCountText(stats, stats.others), "");
    EXPECT_EQ(StatisticsCountText(stats, stats.total), "");
    stats.documents.Add(10);
    stats.total.Add(10);
    EXPECT_EQ(StatisticsCountText(stats, stats.documents), "1");
    EXPECT_EQ(StatisticsCountText(stats, stats.others), "0");
    EXPECT_EQ(StatisticsCountText(stats, stats.total), "1");
}

} // namespace

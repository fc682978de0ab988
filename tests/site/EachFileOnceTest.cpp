// One file, one row: "O dokumencie", "O projekcie", the upload list and the weight of the page
// take every spelling of a link that a browser resolves to one file (from the folder of the page
// that holds it) for that one file, listed under the first spelling met and counted once.

#include "site/DocumentSize.h"
#include "site/DocumentStatistics.h"
#include "site/DocumentStatisticsDialog.h"
#include "site/PrepareToUploadDialog.h"
#include "site/ReferenceScanner.h"
#include "site/UploadFiles.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A listed file and the bytes it weighs.
struct Listed
{
    QString name;
    qint64 size = 0;
};

// A site whose base folder and sub-folder each hold a picture named pic.gif, of other sizes.
class EachFileOnceTest : public orvtest::DocumentFilesTest
{
protected:
    // The program folder is pointed at a temporary folder of its own for each test. The site's
    // base folder and sub holds pictures with the same name, pic.gif, weighing 16 and 1006 bytes.
    // A row's size therefore shows which of the two a link resolved to.
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        ProgramDir = program.Path();
        ASSERT_TRUE(site.Write(QStringLiteral("pic.gif"), QByteArray(16, 'p')));
        ASSERT_TRUE(site.Write(QStringLiteral("img/a.gif"), QByteArray(100, 'a')));
        ASSERT_TRUE(site.Write(QStringLiteral("x.html"), QByteArray(30, 'x')));
        ASSERT_TRUE(site.Write(QStringLiteral("sub/pic.gif"), QByteArray(1006, 's')));
    }

    // A project of the site listing `pages`, each written with its text.
    QString Project(const QList<std::pair<QString, QByteArray>> &pages)
    {
        // Each call writes its pages into the site and rewrites strona.pro. The projects folder is
        // a member, so the file lasts until the test ends, while every tool in ExpectListed reads
        // it.
        QByteArray text = "[Files]\r\nBaseDir=" + site.Path().toUtf8() + "\r\nFileCount=" +
                          QByteArray::number(pages.size()) + "\r\n";
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // EXPECT rather than ASSERT, since the helper returns the project's path.
            EXPECT_TRUE(site.Write(pages.at(i).first, pages.at(i).second));
            text += "FileName" + QByteArray::number(i + 1) + "=" + pages.at(i).first.toUtf8() + "\r\n";
        }
        EXPECT_TRUE(projects.Write(QStringLiteral("strona.pro"), text));
        return projects.File(QStringLiteral("strona.pro"));
    }

    // What every tool shows for `projectFile` ("" for the page of the editor window), checked
    // against the files expected, in order, each with its size.
    static void ExpectListed(const QString &projectFile, const QList<Listed> &files)
    {
        // A single list of expected files is turned into the form each tool shows. The statistics
        // show "name=size", the dialog shows the name with the first entry of StatisticsSizeTexts
        // (the size text), and the upload list shows names alone.
        QStringList names, statsRows, dialogRows;
        qint64 total = 0;
        for (const Listed &file : files) {
            names << file.name;
            statsRows << file.name + '=' + QString::number(file.size);
            dialogRows << file.name + ' ' + StatisticsSizeTexts(file.size).first();
            total += file.size;
        }

        const DocumentStatistics stats = CollectDocumentStatistics(projectFile);
        QStringList rows;
        for (const StatisticsRow &row : stats.rows)
            rows << row.name + '=' + QString::number(row.size);
        EXPECT_EQ(rows, statsRows) << "the statistics";
        // An unset total count stands for zero files, so a list expecting nothing still compares.
        EXPECT_EQ(stats.total.count.value_or(0), files.size()) << "the statistics";
        EXPECT_EQ(stats.total.size, total) << "the statistics";

        // The dialog is built from the same path and must agree with the collected statistics. Its
        // tree holds the name in column 0 and the size text in column 1.
        DocumentStatisticsDialog dialog(projectFile);
        rows.clear();
        for (int i = 0; i < dialog.Lista->topLevelItemCount(); ++i)
            rows << dialog.Lista->topLevelItem(i)->text(0) + ' ' + dialog.Lista->topLevelItem(i)->text(1);
        EXPECT_EQ(rows, dialogRows) << "the statistics' window";
        EXPECT_EQ(dialog.Panel(QStringLiteral("all__"))->text(), QString::number(files.size()))
            << "the statistics' window";
        EXPECT_EQ(dialog.Panel(QStringLiteral("all_"))->text(), StatisticsSizeTexts(total).first())
            << "the statistics' window";

        // The upload list and its window hold the same names, in the same order, as the statistics
        // rows.
        EXPECT_EQ(CollectUploadFiles(projectFile).Rows, names) << "the upload list";
        PrepareToUploadDialog upload(projectFile);
        EXPECT_EQ(orvtest::ListItems(upload.Lista), names) << "the upload window";
        EXPECT_EQ(upload.files->text(), QString::number(files.size())) << "the upload window";

        // The page's total weight exists only for the editor's page, so it is compared only when
        // no project is given.
        if (projectFile.isEmpty()) {
            EXPECT_EQ(GetDocumentTotalSize(), total) << "the weight of the page";
        }
    }

    orvtest::TempFolder program;
    orvtest::TempFolder site;
    orvtest::TempFolder projects;
};

TEST_F(EachFileOnceTest, ALinksFileIsOnePathWhateverItsSpelling)
{
    struct Case
    {
        QString folder;     // below the site; "-" for no folder
        QString path;       // as LinkFilePath reads the link
        QString file;       // below the site; "" for none
    };
    const std::vector<Case> cases = {
        {"", "pic.gif", "pic.gif"},
        {"", "./pic.gif", "pic.gif"},
        {"", "img/../pic.gif", "pic.gif"},
        {"", "brak/../pic.gif", "pic.gif"},
        {"", "img//a.gif", "img/a.gif"},
        {"", "./img/./a.gif", "img/a.gif"},
        {"", "IMG/A.GIF", "img/a.gif"},
        {"", "/img/a.gif", "img/a.gif"},
        {"sub", "pic.gif", "sub/pic.gif"},
        {"sub", "../pic.gif", "pic.gif"},
        {"sub", "..//img/a.gif", "img/a.gif"},
        {"sub/", "../sub/./pic.gif", "sub/pic.gif"},
        {"", "brak.gif", ""},
        {"", "img", ""},
        {"", "", ""},
        {"-", "pic.gif", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.folder + " | " + c.path).toStdString());
        // A folder of "-" passes an empty folder, which must find nothing even for a name that
        // exists. The cases show "brak/../pic.gif" resolving although brak does not exist, so ".."
        // is taken from the path's text and not walked on disk. A folder such as "img" gives
        // nothing, as do capitals found with their on-disk spelling.
        const QString found = LinkedLocalFile(c.folder == u"-" ? QString() : site.Path() + c.folder, c.path);
        EXPECT_EQ(found, c.file.isEmpty() ? QString() : site.Path() + c.file);
    }
}

// Each row is named by the first spelling the text uses and weighed as the file it resolves to.
// The cases show that "%2e" reads as a dot, a backslash as a slash, and "#…" and "?…" are dropped.
// Links to the page itself add no row. From sub/strona.html, "pic.gif" is the 1006-byte file and
// "../pic.gif" the 16-byte one.
TEST_F(EachFileOnceTest, APageListsEachFileOnceHoweverItsLinksSpellIt)
{
    struct Case
    {
        const char *what;
        QString page;           // below the site
        QString text;
        QList<Listed> files;    // after the page itself
    };
    const std::vector<Case> cases = {
        {"a file beside the page, spelled six ways", "strona.html",
         "<IMG SRC=\"pic.gif\"><IMG SRC=\"./pic.gif\"><IMG SRC=\"img/../pic.gif\"><IMG SRC=\"%2e/pic.gif\">"
         "<IMG SRC=\".\\pic.gif\"><IMG SRC=\"img//../pic.gif\">",
         {{"pic.gif", 16}}},
        {"the first spelling names the row", "strona.html", "<IMG SRC=\"./pic.gif\"><IMG SRC=\"pic.gif\">",
         {{"./pic.gif", 16}}},
        {"a file in a sub-folder, spelled five ways", "strona.html",
         "<IMG SRC=\"img/a.gif\"><IMG SRC=\"img//a.gif\"><IMG SRC=\"img\\a.gif\"><IMG SRC=\"./img/./a.gif\">"
         "<IMG SRC=\"sub/../img/a.gif\">",
         {{"img/a.gif", 100}}},
        {"six pictures of two files", "strona.html",
         "<IMG SRC=\"./pic.gif\"><IMG SRC=\"pic.gif\"><IMG SRC=\"img/../pic.gif\"><IMG SRC=\"img//a.gif\">"
         "<IMG SRC=\"img/a.gif\"><IMG SRC=\"img\\a.gif\">",
         {{"./pic.gif", 16}, {"img//a.gif", 100}}},
        {"a page by an escaped dot and as named", "strona.html",
         "<A HREF=\"%2e/x.html\"><A HREF=\"x.html#tu\"><A HREF=\"./x.html?v=1\">", {{"./x.html", 30}}},
        {"a folder passed over that is not there", "strona.html", "<IMG SRC=\"brak/../pic.gif\">",
         {{"brak/../pic.gif", 16}}},
        {"the page itself by other spellings", "strona.html",
         "<A HREF=\"./strona.html\"><A HREF=\"%2e/strona.html\"><A HREF=\"img/../strona.html#x\">", {}},
        {"a page in a sub-folder: its own folder's picture, then the base folder's", "sub/strona.html",
         "<IMG SRC=\"pic.gif\"><IMG SRC=\"./pic.gif\"><IMG SRC=\"../sub/pic.gif\"><IMG SRC=\"../pic.gif\">"
         "<IMG SRC=\"..//pic.gif\"><IMG SRC=\"../img/../pic.gif\">",
         {{"pic.gif", 1006}, {"../pic.gif", 16}}},
        {"backgrounds with blanks, a tab and line breaks around the equals sign", "strona.html",
         "<BODY BACKGROUND = \"pic.gif\"><TD\tbackground\r\n=\r\nimg/a.gif>",
         {{"pic.gif", 16}, {"img/a.gif", 100}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The page is also written to disk with the same text, so tools that read the page's file
        // see what the editor holds.
        ASSERT_TRUE(site.Write(c.page, c.text.toUtf8()));
        WindowWith(c.text, site.File(c.page));
        // The page's own row comes first, named by GetFileName of its path and weighed at the
        // text's length.
        ExpectListed(QString(), QList<Listed>{{GetFileName(c.page), c.text.size()}} + c.files);
    }
}

// Letter case counts as the file system's: a name in other case is the file it is found as, and
// two files whose names differ in case alone are two files. The statistics show names lowered.
TEST_F(EachFileOnceTest, NamesInOtherLetterCaseAreOneFileOnlyWhereOneIsThere)
{
    // These two files differ only in letter case and are expected as two files of 5 and 7 bytes.
    ASSERT_TRUE(site.Write(QStringLiteral("Duzy.gif"), QByteArray(5, 'D')));
    ASSERT_TRUE(site.Write(QStringLiteral("duzy.gif"), QByteArray(7, 'd')));
    struct Case
    {
        const char *what;
        QString text;
        QStringList statistics;   // after the page itself
        QStringList upload;       // after the page itself
        qint64 files;             // the bytes they weigh
    };
    // The statistics list the names lowered, while the upload list keeps the first spelling met
    // ("IMG/A.GIF"). In the last case "./Duzy.gif" is the 5-byte file already listed, so the two
    // rows weigh 5 and 7, 12 in all.
    const std::vector<Case> cases = {
        {"one file, named in other letter case", "<IMG SRC=pic.gif><IMG SRC=PIC.GIF><IMG SRC=./Pic.Gif>",
         {"pic.gif=16"}, {"pic.gif"}, 16},
        {"one file, first named in other letter case", "<IMG SRC=IMG/A.GIF><IMG SRC=img/a.gif>", {"img/a.gif=100"},
         {"IMG/A.GIF"}, 100},
        {"two files whose names differ in letter case", "<IMG SRC=Duzy.gif><IMG SRC=duzy.gif><IMG SRC=./Duzy.gif>",
         {"duzy.gif=5", "duzy.gif=7"}, {"Duzy.gif", "duzy.gif"}, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(site.Write(QStringLiteral("strona.html"), c.text.toUtf8()));
        WindowWith(c.text, site.File(QStringLiteral("strona.html")));
        QStringList rows;
        for (const StatisticsRow &row : CollectDocumentStatistics(QString()).rows)
            rows << row.name + '=' + QString::number(row.size);
        EXPECT_EQ(rows, QStringList("strona.html=" + QString::number(c.text.size())) + c.statistics);
        EXPECT_EQ(CollectUploadFiles(QString()).Rows, QStringList("strona.html") + c.upload);
        EXPECT_EQ(GetDocumentTotalSize(), c.text.size() + c.files);
    }
}

TEST_F(EachFileOnceTest, AProjectReadsEachPagesLinksFromThePagesOwnFolder)
{
    // The base page names pic.gif twice, a.gif once and x.html through an escaped dot. The
    // expected row "./x.html" shows that the escape is decoded in the row's name.
    const QByteArray base = "<IMG SRC=\"./pic.gif\"><IMG SRC=\"pic.gif\"><IMG SRC=\"img//a.gif\"><A HREF=\"%2e/x.html\">";
    const QByteArray sub = "<IMG SRC=\"pic.gif\"><IMG SRC=\"./pic.gif\"><IMG SRC=\"%2e/pic.gif\">";
    // All five links resolve to files already listed or to project pages. "../strona.html" is a
    // project page; "../sub/./strona.html" and "strona.html" are the page itself, so this page
    // adds no row of its own.
    const QByteArray subToBase = "<IMG SRC=\"../pic.gif\"><IMG SRC=\"..\\img\\a.gif\"><A HREF=\"../strona.html\">"
                                 "<A HREF=\"../sub/./strona.html\"><A HREF=\"strona.html\">";
    struct Case
    {
        const char *what;
        QList<std::pair<QString, QByteArray>> pages;
        QList<Listed> files;
    };
    // In a project, a sub-folder page's reference is named with its folder, as in "sub/pic.gif". A
    // base-folder page's reference keeps the spelling of its link.
    const std::vector<Case> cases = {
        {"a sub-folder's page weighs the picture beside it, not the base folder's",
         {{"sub/strona.html", sub}}, {{"sub/strona.html", sub.size()}, {"sub/pic.gif", 1006}}},
        {"pages of both folders, each picture of its own folder",
         {{"strona.html", base}, {"sub/strona.html", sub}},
         {{"strona.html", base.size()}, {"./pic.gif", 16}, {"img//a.gif", 100}, {"./x.html", 30},
          {"sub/strona.html", sub.size()}, {"sub/pic.gif", 1006}}},
        {"a sub-folder's page naming the base folder's files and the pages of the project",
         {{"strona.html", base}, {"sub/strona.html", subToBase}},
         {{"strona.html", base.size()}, {"./pic.gif", 16}, {"img//a.gif", 100}, {"./x.html", 30},
          {"sub/strona.html", subToBase.size()}}},
        {"a project file that a page named before is listed as that page named it",
         {{"strona.html", base}, {"x.html", QByteArray(30, 'x')}, {"sub/strona.html", sub}},
         {{"strona.html", base.size()}, {"./pic.gif", 16}, {"img//a.gif", 100}, {"./x.html", 30},
          {"sub/strona.html", sub.size()}, {"sub/pic.gif", 1006}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case runs the full set of tools on the project, including the dialog and the
        // upload window.
        ExpectListed(Project(c.pages), c.files);
    }
}

} // namespace

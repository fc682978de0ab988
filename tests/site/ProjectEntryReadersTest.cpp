// The site tools that read a project's files whole read only regular files: a FIFO or a device
// among the entries, or among a page's references, counts as a missing file.

#include "site/DocumentStatistics.h"
#include "site/LinkVerification.h"
#include "site/UploadFiles.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace orv;

namespace {

QString LinksText(const QList<ListedLink> &links)
{
    QStringList rows;
    for (const ListedLink &link : links)
        rows << link.address + QStringLiteral(" | ") + link.location;
    return rows.join(QStringLiteral("; "));
}

QString StatisticsText(const DocumentStatistics &stats)
{
    QStringList rows;
    for (const StatisticsRow &row : stats.rows)
        rows << row.name + QLatin1Char('=') + QString::number(row.size);
    return rows.join(QStringLiteral(", ")) + QStringLiteral(" / ") + StatisticsCountText(stats, stats.total) +
           QLatin1Char(' ') + QString::number(stats.total.size);
}

class ProjectEntryReadersTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        // The page refers to the FIFO and to the device too.
        ASSERT_TRUE(site.Write(QStringLiteral("strona.html"),
                               "<A HREF=\"http://zewn.example/\">z</A><IMG SRC=\"kolejka.html\"><IMG SRC=\"zero.html\">"));
        const QString text = QStringLiteral("[Files]\r\nBaseDir=") + site.Path() +
                             QStringLiteral("\r\nFileCount=4\r\nFileName1=strona.html\r\nFileName2=kolejka.html\r\n"
                                            "FileName3=zero.html\r\nFileName4=/dev/zero\r\n");
        ASSERT_TRUE(projects.Write(QStringLiteral("strona.pro"), text.toUtf8()));
        project = projects.File(QStringLiteral("strona.pro"));
    }

    // A FIFO and a link to /dev/zero in the site, under the names the project lists.
    void MakeSpecialFiles()
    {
        ASSERT_EQ(::mkfifo(QFile::encodeName(site.File(QStringLiteral("kolejka.html"))).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), site.File(QStringLiteral("zero.html"))));
    }

    orvtest::TempFolder site;
    orvtest::TempFolder projects;
    orvtest::TempFolder out;
    QString project;
};

TEST_F(ProjectEntryReadersTest, AFifoOrADeviceReadsAsAMissingFile)
{
    struct Reader
    {
        const char *name;
        std::function<QString(const QString &project)> run;
    };
    const std::vector<Reader> readers = {
        {"Aktualność odsyłaczy", [](const QString &file) { return LinksText(LoadLinks(QStringLiteral("@") + file)); }},
        {"O projekcie", [](const QString &file) { return StatisticsText(CollectDocumentStatistics(file)); }},
        {"Przygotuj do przesłania",
         [this](const QString &file) {
             const UploadSelection selection = CollectUploadFiles(file);
             const UploadCopyResult copy = CopyUploadFiles(selection.SourceDir, out.Path(), selection.Rows);
             return selection.Rows.join(QLatin1Char(',')) + QStringLiteral(" / not copied: ") +
                    copy.Failed.join(QLatin1Char(','));
         }},
    };
    // What each reader makes of the project while the entries name no file.
    QStringList missing;
    for (const Reader &reader : readers)
        missing << reader.run(project);

    MakeSpecialFiles();
    for (size_t i = 0; i < readers.size(); ++i) {
        SCOPED_TRACE(readers[i].name);
        EXPECT_EQ(readers[i].run(project), missing[qsizetype(i)]);
    }
    EXPECT_EQ(LinksText(LoadLinks(QStringLiteral("@") + project)), QStringLiteral("http://zewn.example/ | strona.html"));
    EXPECT_TRUE(QFileInfo(out.File(QStringLiteral("strona.html"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(out.File(QStringLiteral("kolejka.html"))));
    EXPECT_FALSE(QFileInfo::exists(out.File(QStringLiteral("zero.html"))));
}

} // namespace

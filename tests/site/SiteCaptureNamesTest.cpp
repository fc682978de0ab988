// Names that an address writes with escapes ("c%23d.gif", "a%25b.gif", "%C5%BCaba.html"): a site
// copied from a server that writes down what it is asked, with its project, then "O projekcie"
// and the upload list of the copy.

#include "site/DocumentStatistics.h"
#include "site/HttpTransfer.h"
#include "site/SiteCaptureDialog.h"
#include "site/UploadFiles.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include "FilesBelow.h"
#include "LoopbackServer.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The paths of the requests that `server` (LoopbackServer::RecordingFiles) had so far, as they came.
QStringList RecordedRequests(const LoopbackServer &server)
{
    HttpTransfer transfer;
    return QString::fromLatin1(transfer.download(server.Address(QStringLiteral("/requests"))).body)
        .split(u'\n', Qt::SkipEmptyParts);
}

class SiteCaptureNamesTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        orvtest::UseAsProgramDir(program, {});
        ASSERT_TRUE(QDir().mkpath(program.File(QStringLiteral("PROJEKTY"))));
        MainIni.Init(program.File(QStringLiteral("Orvanta.ini")));
        orvtest::Prompts().Reset();
    }

    orvtest::TempFolder program;
    orvtest::TempFolder site;
    orvtest::TempFolder copy;
};

// Each file is fetched once, by its address as the page writes it, and written under the name
// that address decodes to, which the copy's page opens; the start page, typed with escapes as an
// address bar copies it, is written under its name too. An escaped "/" or control character stays
// escaped in the name, and a link that climbs out of the folder through escapes is never asked for.
TEST_F(SiteCaptureNamesTest, EachFileIsWrittenUnderTheNameItsAddressDecodesTo)
{
    struct Case
    {
        QByteArray links;   // as the start page writes them
        QString served;     // the file on the server, below dir/
        QString request;    // the path asked for
        QString copied;     // the file in the copy
    };
    const QList<Case> cases = {
        {"c%23d.gif", QStringLiteral("c#d.gif"), QStringLiteral("/dir/c%23d.gif"), QStringLiteral("c#d.gif")},
        {"a%25b.gif", QStringLiteral("a%b.gif"), QStringLiteral("/dir/a%25b.gif"), QStringLiteral("a%b.gif")},
        // Written plain, then escaped: one file.
        {"x{y}.gif x%7By%7D.gif", QStringLiteral("x{y}.gif"), QStringLiteral("/dir/x%7By%7D.gif"),
         QStringLiteral("x{y}.gif")},
        {"p%7Cq.gif", QStringLiteral("p|q.gif"), QStringLiteral("/dir/p%7Cq.gif"), QStringLiteral("p|q.gif")},
        {"l%3Cg%3E.gif", QStringLiteral("l<g>.gif"), QStringLiteral("/dir/l%3Cg%3E.gif"), QStringLiteral("l<g>.gif")},
        {"%C5%BC%C3%B3%C5%82w.png \xC5\xBC\xC3\xB3\xC5\x82w.png", orvtest::U("żółw.png"),
         QStringLiteral("/dir/%C5%BC%C3%B3%C5%82w.png"), orvtest::U("żółw.png")},
        {"a%2Fb.gif", QStringLiteral("a/b.gif"), QStringLiteral("/dir/a%2Fb.gif"), QStringLiteral("a%2Fb.gif")},
        {"c%01.gif", QStringLiteral("c\x01.gif"), QStringLiteral("/dir/c%01.gif"), QStringLiteral("c%01.gif")},
        // A "%" that escapes nothing is itself, beside escapes that are read; written plain too,
        // it is the same file.
        {"100%-%C5%BC.gif 100%-\xC5\xBC.gif", orvtest::U("100%-ż.gif"), QStringLiteral("/dir/100%-%C5%BC.gif"),
         orvtest::U("100%-ż.gif")},
        {"50%+c%23d.gif", QStringLiteral("50%+c#d.gif"), QStringLiteral("/dir/50%+c%23d.gif"),
         QStringLiteral("50%+c#d.gif")},
    };
    QByteArray page = "<html><head><meta charset=\"utf-8\"><title>start</title></head><body>";
    for (const Case &c : cases) {
        for (const QByteArray &link : c.links.split(' '))
            page += "<img src=\"" + link + "\">";
        ASSERT_TRUE(site.Write(QStringLiteral("dir/") + c.served, c.served.toUtf8()));
    }
    page += "<img src=\"%2e%2e/out.gif\"><img src=\"%2e%2e/100%-out.gif\"></body></html>";
    ASSERT_TRUE(site.Write(QStringLiteral("dir/") + orvtest::U("żaba.html"), page));
    ASSERT_TRUE(site.Write(QStringLiteral("out.gif"), "outside"));
    ASSERT_TRUE(site.Write(QStringLiteral("100%-out.gif"), "outside"));
    const LoopbackServer server = LoopbackServer::RecordingFiles(site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();

    SiteCapture capture;
    capture.show();
    capture.BaseFile->setText(server.Address(QStringLiteral("/dir/%C5%BCaba.html")));
    capture.Target->setText(copy.Path());
    capture.DoCopy->setText(QStringLiteral(".html;.gif;.png"));
    capture.CreateProject->setChecked(true);
    capture.ProjectName->setText(QStringLiteral("Nazwy"));
    capture.Command2->click();
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    QStringList requests = {QStringLiteral("/dir/%C5%BCaba.html")};
    QStringList copied = {orvtest::U("żaba.html")};
    for (const Case &c : cases) {
        requests << c.request;
        copied << c.copied;
        EXPECT_EQ(orvtest::FileBytes(copy.File(c.copied)), c.served.toUtf8()) << c.copied.toStdString();
    }
    EXPECT_EQ(RecordedRequests(server), requests);
    QStringList sorted = copied;
    sorted.sort();
    EXPECT_EQ(orvtest::FilesBelow(copy.Path()), sorted);
    EXPECT_EQ(orvtest::FileBytes(copy.File(orvtest::U("żaba.html"))), page);
    // The report counts each file once, as it was written.
    EXPECT_EQ(capture.FilesCopied->text(), QString::number(cases.size()));
    EXPECT_EQ(capture.FilesNotFetched->text(), QStringLiteral("0"));

    // "O projekcie" and the upload list of the copy find every file its page links.
    const QString project = program.File(QStringLiteral("PROJEKTY/Nazwy.pro"));
    const DocumentStatistics statistics = CollectDocumentStatistics(project);
    QStringList listed;
    for (const StatisticsRow &row : statistics.rows)
        listed << row.name;
    // The statistics show the names lowered.
    QStringList lowered;
    for (const QString &name : copied)
        lowered << name.toLower();
    EXPECT_EQ(listed, lowered);
    EXPECT_EQ(statistics.pictures.count.value_or(0), cases.size());
    EXPECT_EQ(CollectUploadFiles(project).Rows, copied);
}

// A start address typed with a part of its page after "#": the page is asked for without it and
// written under its own name (a folder's address as index.html), and its links are followed
// below the folder its path names, whatever separators the fragment holds.
TEST_F(SiteCaptureNamesTest, AStartAddressIsItsPageWithoutItsFragment)
{
    struct Case
    {
        QString typed;    // after the server's address
        QString request;  // the path the start page is asked for by
        QString written;  // the start page's file in the copy
    };
    const QList<Case> cases = {
        {orvtest::U("/dir/żaba.html#rozdział-2"), QStringLiteral("/dir/%C5%BCaba.html"), orvtest::U("żaba.html")},
        {QStringLiteral("/dir/%C5%BCaba.html#a/b"), QStringLiteral("/dir/%C5%BCaba.html"), orvtest::U("żaba.html")},
        {QStringLiteral("/dir/#x"), QStringLiteral("/dir/"), QStringLiteral("index.html")},
        {QStringLiteral("/dir/#x/y.html"), QStringLiteral("/dir/"), QStringLiteral("index.html")},
    };
    const QByteArray page = "<html><head><title>start</title></head><body><img src=\"obrazek.gif\"></body></html>";
    ASSERT_TRUE(site.Write(QStringLiteral("dir/") + orvtest::U("żaba.html"), page));
    ASSERT_TRUE(site.Write(QStringLiteral("dir/index.html"), page));
    ASSERT_TRUE(site.Write(QStringLiteral("dir/obrazek.gif"), "GIF89a"));
    const LoopbackServer server = LoopbackServer::RecordingFiles(site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();

    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const qsizetype asked = RecordedRequests(server).size();
        orvtest::TempFolder target;
        const QString name = QStringLiteral("Fragment%1").arg(++number);
        SiteCapture capture;
        capture.show();
        capture.BaseFile->setText(server.Address(c.typed));
        capture.Target->setText(target.Path());
        capture.DoCopy->setText(QStringLiteral(".html;.gif"));
        capture.CreateProject->setChecked(true);
        capture.ProjectName->setText(name);
        capture.Command2->click();
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

        EXPECT_EQ(RecordedRequests(server).mid(asked), (QStringList{c.request, QStringLiteral("/dir/obrazek.gif")}));
        QStringList files = {c.written, QStringLiteral("obrazek.gif")};
        files.sort();
        EXPECT_EQ(orvtest::FilesBelow(target.Path()), files);
        EXPECT_EQ(orvtest::FileBytes(target.File(c.written)), page);
        EXPECT_EQ(CollectUploadFiles(program.File(QStringLiteral("PROJEKTY/") + name + QStringLiteral(".pro"))).Rows,
                  (QStringList{c.written, QStringLiteral("obrazek.gif")}));
    }
}

} // namespace

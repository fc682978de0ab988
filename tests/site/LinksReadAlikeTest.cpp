// One link, one answer: the project builder, the site capture, the statistics and the link check
// read the links of the same page alike, each as a browser reads it, so that a file one of them
// follows, copies or counts is followed, copied and counted by the others too.

#include "site/DocumentStatistics.h"
#include "site/HttpTransfer.h"
#include "site/LinkVerification.h"
#include "site/ProjectBuilder.h"
#include "site/SiteCaptureDialog.h"
#include "site/UploadFiles.h"
#include "site/VerifyLinksDialog.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "LoopbackServer.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class LinksReadAlikeTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        orvtest::UseAsProgramDir(program, {});
        ASSERT_TRUE(QDir().mkpath(program.File(QStringLiteral("PROJEKTY"))));
        MainIni.Init(program.File(QStringLiteral("Orvanta.ini")));
    }

    orvtest::TempFolder program;
    orvtest::TempFolder site;
    orvtest::TempFolder copy;
};

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// Copies the site of `start` into `target` with "Kopiuj witrynę", without making a project.
void Capture(const QString &start, const QString &target)
{
    SiteCapture capture;
    capture.show();
    capture.BaseFile->setText(start);
    capture.Target->setText(target);
    capture.CreateProject->setChecked(false);
    capture.Command2->click();
}

// The files below `folder` (ending in "/"), relative to it, sorted.
QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size());
    return Sorted(files);
}

TEST_F(LinksReadAlikeTest, TheBuilderTheCaptureAndTheStatisticsFindTheSameFiles)
{
    const QByteArray index = "<html><body><a href=\"sub\\d.html\">d</a> <a href=\"c.html?x=1\">c</a>"
                             " <a href=\"b.html#x\">b</a> <a href=\"a&amp;b.html\">ab</a> <a href=\"e&#46;html\">e</a>"
                             " <img src=\"pic.gif?v=2\"> <a href=\"brak.html\">none</a></body></html>";
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), index));
    for (const char *name : {"b.html", "c.html", "a&b.html", "e.html", "sub/d.html"})
        ASSERT_TRUE(site.Write(QString::fromLatin1(name), QByteArray("<p>") + name + "</p>"));
    ASSERT_TRUE(site.Write(QStringLiteral("pic.gif"), "GIF89a"));
    const QStringList pages = {"a&b.html", "b.html", "c.html", "e.html", "index.html", "sub/d.html"};
    const QStringList files = Sorted(QStringList(pages) << QStringLiteral("pic.gif"));

    // The project builder, from the start page.
    EXPECT_EQ(Sorted(CollectProjectPages(site.File(QStringLiteral("index.html"))).entries), pages);

    // The statistics of the start page in the editor.
    WindowWith(QString::fromLatin1(index), site.File(QStringLiteral("index.html")));
    QStringList rows;
    for (const StatisticsRow &row : CollectDocumentStatistics(QString()).rows)
        rows << row.name;
    EXPECT_EQ(Sorted(rows), files);

    // The link check of the same page: every link names a file that is there, or is no address.
    EXPECT_TRUE(LoadLinks(QStringLiteral("*")).isEmpty());

    // The capture of the site from a server.
    LoopbackServer server = LoopbackServer::Files(site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    Capture(server.Address(QStringLiteral("/index.html")), copy.Path());
    // The same files, but for the links with a query, which the capture does not copy: what a
    // server answers to a query is no file of the site, and is not written over the file the
    // query is asked of.
    QStringList copied = files;
    copied.removeOne(QStringLiteral("c.html"));
    copied.removeOne(QStringLiteral("pic.gif"));
    EXPECT_EQ(FilesBelow(copy.Path()), copied);
}

// A page with Polish file names, in UTF-8 with and without a declaration, declared ISO-8859-2 or
// Windows-1250, or undeclared in bytes that are no UTF-8 (read as Windows-1250): every tool that
// reads the page from its file or from the server reads its links in the page's own set, so the
// builder follows the page, the capture copies the picture and the page, the link check of the
// project finds the address answering, and "O projekcie" and the upload count the files.
TEST_F(LinksReadAlikeTest, EveryToolReadsAPagesLinksInThePagesOwnSet)
{
    const QString name = orvtest::U("żółw-źdźbło-ąś");
    const QByteArray utf8 = name.toUtf8();
    const QByteArray iso = "\xBF\xF3\xB3w-\xBC" "d\xBC" "b\xB3o-\xB1\xB6";
    const QByteArray win = "\xBF\xF3\xB3w-\x9F" "d\x9F" "b\xB3o-\xB9\x9C";
    struct Case
    {
        const char *name;
        QByteArray head;
        QByteArray written;   // the name as the page's bytes write it
    };
    const std::vector<Case> cases = {
        {"UTF-8, declared", orvtest::ContentType("utf-8"), utf8},
        {"UTF-8, declared by META charset", "<meta charset=\"utf-8\">", utf8},
        {"UTF-8, undeclared", "", utf8},
        {"ISO-8859-2", orvtest::ContentType("iso-8859-2"), iso},
        {"Windows-1250", orvtest::ContentType("windows-1250"), win},
        {"undeclared, no UTF-8", "", win},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder site;
        orvtest::TempFolder copy;
        LoopbackServer server = LoopbackServer::Files(site.Path());
        ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
        const QByteArray live = server.Address(QStringLiteral("/")).toUtf8() + c.written + ".gif";
        ASSERT_TRUE(site.Write(QStringLiteral("index.html"),
                               orvtest::TitledPage(c.head, "<img src=\"" + c.written + ".gif\"> <a href=\"" + c.written
                                                               + ".html\">s</a> <a href=\"" + live + "\">live</a>")));
        ASSERT_TRUE(site.Write(name + QStringLiteral(".gif"), "GIF89a"));
        // The linked page, in the same set, links a picture of its own.
        ASSERT_TRUE(site.Write(name + QStringLiteral(".html"),
                               orvtest::TitledPage(c.head, "<img src=\"" + c.written + "-2.gif\">")));
        ASSERT_TRUE(site.Write(name + QStringLiteral("-2.gif"), "GIF89a"));
        ASSERT_TRUE(site.Write(QStringLiteral("strona.pro"), "[Files]\r\nBaseDir=" + site.Path().toUtf8()
                                                                 + "\r\nFileCount=1\r\nFileName1=index.html\r\n"));
        const QString project = site.File(QStringLiteral("strona.pro"));

        // The project builder follows the page.
        EXPECT_EQ(Sorted(CollectProjectPages(site.File(QStringLiteral("index.html"))).entries),
                  (QStringList{QStringLiteral("index.html"), name + QStringLiteral(".html")}));

        // The capture copies the picture, the page and the page's picture.
        Capture(server.Address(QStringLiteral("/index.html")), copy.Path());
        EXPECT_EQ(FilesBelow(copy.Path()), Sorted({QStringLiteral("index.html"), name + QStringLiteral(".gif"),
                                                    name + QStringLiteral(".html"), name + QStringLiteral("-2.gif")}));

        // The link check of the project lists the address as the page writes it, and it answers.
        VerifyLinksDialog check(QStringLiteral("@") + project);
        check.NextPage->click();
        check.NextPage->click();
        ASSERT_EQ(check.Lista->topLevelItemCount(), 1);
        EXPECT_EQ(check.Lista->topLevelItem(0)->text(0),
                  server.Address(QStringLiteral("/") + name + QStringLiteral(".gif")));
        EXPECT_EQ(check.Lista->topLevelItem(0)->text(2), QStringLiteral("OK"));

        // "O projekcie" and the upload find both files.
        QStringList rows;
        for (const StatisticsRow &row : CollectDocumentStatistics(project).rows)
            rows << row.name;
        const QStringList upload = CollectUploadFiles(project).Rows;
        for (const QString &file : {name + QStringLiteral(".gif"), name + QStringLiteral(".html")}) {
            EXPECT_TRUE(rows.contains(file)) << file.toStdString() << " in " << rows.join(u", ").toStdString();
            EXPECT_TRUE(upload.contains(file)) << file.toStdString() << " in " << upload.join(u", ").toStdString();
        }
    }
}

// One address, one request: the capture and the link check send the same bytes for each link of
// a page, as a browser sends them, whatever the link writes (an escape of a letter, quotes,
// braces, a bar, a lone "%", letters beyond ASCII, blanks, a query).
TEST_F(LinksReadAlikeTest, TheCaptureAndTheLinkCheckAskForAnAddressAlike)
{
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QStringList sent = {
        QStringLiteral("/record/a%41.html"),
        QStringLiteral("/record/x'y%7Bz%7D|^%60.html"),
        QStringLiteral("/record/%C5%BC%C3%B3%C5%82w.html"),
        QStringLiteral("/record/a%20b.html"),
        QStringLiteral("/record/100%.html"),
        QStringLiteral("/record/%C5%BCaba.html"),
        QStringLiteral("/record/p?x=%27a%20b%27{|}%41"),
    };
    HttpTransfer transfer;
    // The paths asked for since the last look.
    qsizetype seen = 0;
    const auto requested = [&] {
        QStringList lines = QString::fromLatin1(transfer.download(server.Address(QStringLiteral("/recorded"))).body)
                                .split(u'\n', Qt::SkipEmptyParts);
        lines = lines.mid(seen);
        seen += lines.size();
        return lines;
    };

    // The capture of the page of links.
    Capture(server.Address(QStringLiteral("/record/links.html")), copy.Path());
    EXPECT_EQ(requested(), QStringList{QStringLiteral("/record/links.html")} + sent);

    // The link check of a project whose page writes the same links as whole addresses.
    const QByteArray page = orvtest::FileBytes(copy.File(QStringLiteral("links.html")));
    ASSERT_FALSE(page.isEmpty());
    const QByteArray whole = "href=\"" + server.Address(QStringLiteral("/record/")).toUtf8();
    ASSERT_TRUE(site.Write(QStringLiteral("strona.html"), QByteArray(page).replace("href=\"", whole)));
    ASSERT_TRUE(site.Write(QStringLiteral("strona.pro"), "[Files]\r\nBaseDir=" + site.Path().toUtf8()
                                                             + "\r\nFileCount=1\r\nFileName1=strona.html\r\n"));
    VerifyLinksDialog check(QStringLiteral("@") + site.File(QStringLiteral("strona.pro")));
    check.NextPage->click();
    check.NextPage->click();
    EXPECT_EQ(check.Lista->topLevelItemCount(), sent.size());
    EXPECT_EQ(requested(), sent);
}

} // namespace

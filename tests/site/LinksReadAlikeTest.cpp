// One link, one answer: the project builder, the site capture, the statistics and the link check
// read the links of the same page alike, each as a browser reads it, so that a file one of them
// follows, copies or counts is followed, copied and counted by the others too.

#include "site/DocumentStatistics.h"
#include "site/LinkVerification.h"
#include "site/ProjectBuilder.h"
#include "site/SiteCaptureDialog.h"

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
    ASSERT_NE(server.Port(), 0);
    SiteCapture capture;
    capture.show();
    capture.BaseFile->setText(server.Address(QStringLiteral("/index.html")));
    capture.Target->setText(copy.Path());
    capture.CreateProject->setChecked(false);
    capture.Command2->click();
    // The same files, but for the links with a query, which the capture does not copy: what a
    // server answers to a query is no file of the site, and is not written over the file the
    // query is asked of.
    QStringList copied = files;
    copied.removeOne(QStringLiteral("c.html"));
    copied.removeOne(QStringLiteral("pic.gif"));
    EXPECT_EQ(FilesBelow(copy.Path()), copied);
}

} // namespace

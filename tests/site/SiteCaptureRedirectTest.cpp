// A site whose server sends links on within itself, copied through the dialog from a loopback
// server: the copy's links must open the files copied, and the project and its statistics must
// list every file copied.

#include "site/SiteCaptureDialog.h"

#include "core/CharSetConversion.h"
#include "core/SharedState.h"
#include "site/DocumentStatistics.h"
#include "site/HttpTransfer.h"
#include "site/SiteCapture.h"

#include "CoreTestSupport.h"
#include "LoopbackServer.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include "FilesBelow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The links of every page in `folder` (ending in "/") that lead to no file of it, "page: link":
// each link the capture would copy (CaptureLinksOfPage, the list to copy `doCopy`), read as a
// browser opening the copy reads it, from the page's own place on the disk. A page is a file of
// a page's extension or, without an extension, one that holds a page; `leftOut` are the links
// the copy leaves out on purpose.
QStringList CaptureBrokenLinks(const QString &folder, const QString &doCopy, const QStringList &leftOut)
{
    QStringList broken;
    const QString root = QUrl::fromLocalFile(QStringLiteral("/")).toString();
    for (const QString &file : orvtest::FilesBelow(folder)) {
        const QString ext = GetFileExt(file);
        if (!IsCapturedPage(ext) && !(ext.isEmpty() && orvtest::FileBytes(folder + file).trimmed().startsWith('<')))
            continue;
        QHash<QString, QString> queued;
        const CaptureLinkRules rules{root, doCopy, QUrl::fromLocalFile(folder + file).toString()};
        for (const QString &link : CaptureLinksOfPage(ReadPageFile(folder + file), rules, queued)) {
            const QString path = QStringLiteral("/") + CaptureLocalPath(link).value_or(QString());
            const QString relative = path.mid(folder.size());
            if (leftOut.contains(relative))
                continue;
            if (!path.startsWith(folder) || !QFileInfo(path).isFile())
                broken << file + QStringLiteral(": ") + relative;
        }
    }
    return broken;
}

class CaptureRedirectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        orvtest::UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("PROJEKTY"))));
        MainIni.Init(m_program.File(QStringLiteral("Orvanta.ini")));
        orvtest::Prompts().Reset();
    }

    void TearDown() override
    {
        delete m_dialog.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString Target() const { return m_out.File(QStringLiteral("kopia/")); }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_site;
    orvtest::TempFolder m_out;
    QPointer<SiteCapture> m_dialog;
};

// Links that the server sends on within itself: to a page of the same folder, two to one page, to
// a folder's page (whose own links lead into that folder and above it), from a sub-folder to the
// start page's folder, through a chain into a sub-folder, from a name without an extension, and one
// to another server. Each file is kept under its link's name, so that the copy's links open it,
// and of the kind of file it ended as; the links of a page kept in another folder than it ended in
// lead where they led there. The project and its statistics list every file of the copy, the page
// named without an extension among the documents.
TEST_F(CaptureRedirectTest, EveryLinkOfTheCopyOpensAFileTheProjectLists)
{
    orvtest::TempFolder other;
    ASSERT_TRUE(other.Write(QStringLiteral("x.html"), "<html><body>another server</body></html>"));
    const LoopbackServer otherServer = LoopbackServer::RecordingFiles(other.Path());
    ASSERT_NE(otherServer.Port(), 0) << otherServer.Failure().toStdString();

    ASSERT_TRUE(m_site.Write(QStringLiteral("index.html"),
                             "<html><head><title>start</title></head><body>"
                             "<a href=\"q.html\">q</a> <a href=\"r-a.html\">a</a> <a href=\"r-d.html#dalej\">d</a>"
                             " <a href=\"r-b.html\">b</a> <a href=\"r-c.html\">c</a> <a href=\"r-e.html\">e</a>"
                             " <a href=\"r-g.html\">g</a> <a href=\"redir-local\">l</a> <img src=\"logo.gif\">"
                             " <a href=\"b.html\">b</a> <a href=\"sub/r-h.html\">h</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("q.html"),
                             "<html><body><a href=\"b.html#x\">b</a> <img src=\"logo.gif\"></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("b.html"), "<html><body>b</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("logo.gif"), "GIF89a logo"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("katalog/index.html"),
                             "<html><body><a href=\"a.html\">a</a> <img src='obraz.gif'> <a href=../q.html>q</a>"
                             " <a href=\"#top\">t</a> <a href=\"./a.html#koniec\">a</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("katalog/a.html"), "<html><body><a href=\"../b.html\">b</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("katalog/obraz.gif"), "GIF89a obraz"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("tylko.html"), "<html><body><a href=\"b.html\">b</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("sub/lancuch.html"), "<html><body><a href=\"c.html\">c</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("sub/c.html"), "<html><body>c</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("page.html"), "<html><head></head><body><a href=\"d.html\">d</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("d.html"), "<html><body>d</body></html>"));
    const LoopbackServer server = LoopbackServer::RecordingFiles(
        m_site.Path(), {QStringLiteral("/r-a.html=/q.html"), QStringLiteral("/r-d.html=/q.html"),
                        QStringLiteral("/r-b.html=/katalog/"), QStringLiteral("/r-c.html=/tylko.html"),
                        QStringLiteral("/r-e.html=/r-f.html"), QStringLiteral("/r-f.html=/sub/lancuch.html"),
                        QStringLiteral("/r-g.html=") + otherServer.Address(QStringLiteral("/x.html")),
                        QStringLiteral("/redir-local=/page.html"), QStringLiteral("/sub/r-h.html=/q.html")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();

    m_dialog = new SiteCapture();
    m_dialog->show();
    m_dialog->BaseFile->setText(server.Address(QStringLiteral("/index.html")));
    m_dialog->Target->setText(Target());
    m_dialog->CreateProject->setChecked(true);
    m_dialog->ProjectName->setText(QStringLiteral("Przekierowania"));
    m_dialog->Command2->click();

    ASSERT_TRUE(m_dialog->Raport->isVisible());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    const QStringList files = orvtest::FilesBelow(Target());
    EXPECT_EQ(files, (QStringList{QStringLiteral("b.html"), QStringLiteral("d.html"), QStringLiteral("index.html"),
                                  QStringLiteral("katalog/a.html"), QStringLiteral("katalog/obraz.gif"),
                                  QStringLiteral("logo.gif"), QStringLiteral("q.html"), QStringLiteral("r-a.html"),
                                  QStringLiteral("r-b.html"), QStringLiteral("r-c.html"), QStringLiteral("r-d.html"),
                                  QStringLiteral("r-e.html"), QStringLiteral("redir-local"), QStringLiteral("sub/c.html"),
                                  QStringLiteral("sub/r-h.html")}));
    EXPECT_EQ(CaptureBrokenLinks(Target(), m_dialog->DoCopy->text(), {QStringLiteral("r-g.html")}), QStringList());
    // Not a request came to the other server.
    HttpTransfer transfer;
    EXPECT_EQ(transfer.download(otherServer.Address(QStringLiteral("/requests"))).body, QByteArray());

    // Each file under its link's name holds what the server sent; the page without an extension
    // is a page of the copy, tagged and read for links.
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("r-a.html")).contains("<a href=\"b.html#x\">"));
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("r-d.html")).contains("<a href=\"b.html#x\">"));
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("redir-local")).contains("CapturedWith"));
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("r-e.html")).contains("<a href=\"sub/c.html\">"));
    // The folder's page kept above its folder leads into it, and to the file above as before.
    const QByteArray folderPage = orvtest::FileBytes(Target() + QStringLiteral("r-b.html"));
    EXPECT_TRUE(folderPage.contains("<a href=\"katalog/a.html\">")) << folderPage.toStdString();
    EXPECT_TRUE(folderPage.contains("<img src='katalog/obraz.gif'>")) << folderPage.toStdString();
    EXPECT_TRUE(folderPage.contains("<a href=q.html>")) << folderPage.toStdString();
    EXPECT_TRUE(folderPage.contains("<a href=\"#top\">")) << folderPage.toStdString();
    EXPECT_TRUE(folderPage.contains("<a href=\"katalog/a.html#koniec\">")) << folderPage.toStdString();
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("sub/r-h.html")).contains("<a href=\"../b.html#x\">"));

    // The report counts each file written by the kind it ended as.
    EXPECT_EQ(m_dialog->FilesCopied->text(), QString::number(files.size() - 1));
    EXPECT_EQ(m_dialog->FilesNotFetched->text(), QStringLiteral("0"));
    EXPECT_TRUE(m_dialog->HTMLFiles->text().startsWith(QStringLiteral("12  ("))) << m_dialog->HTMLFiles->text().toStdString();
    EXPECT_TRUE(m_dialog->GraphFiles->text().startsWith(QStringLiteral("2  ("))) << m_dialog->GraphFiles->text().toStdString();
    EXPECT_TRUE(m_dialog->OtherFiles->text().startsWith(QStringLiteral("0  ("))) << m_dialog->OtherFiles->text().toStdString();

    // The project and its statistics list every file of the copy, each once.
    const QString project = m_program.File(QStringLiteral("PROJEKTY/Przekierowania.pro"));
    ASSERT_TRUE(QFileInfo(project).isFile());
    const DocumentStatistics stats = CollectDocumentStatistics(project);
    QStringList rows;
    for (const StatisticsRow &row : stats.rows)
        rows << row.name;
    rows.sort();
    EXPECT_EQ(rows, files);
    EXPECT_EQ(stats.documents.count, 13);
    EXPECT_EQ(stats.pictures.count, 2);
    EXPECT_EQ(stats.others.count.value_or(0), 0);
}

} // namespace

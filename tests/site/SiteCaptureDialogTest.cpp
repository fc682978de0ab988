// Copying a site from loopback servers through the dialog: the files written and where, the
// lists and the report, failed and hostile answers, stalls, cancelling and closing mid-copy.

#include "site/SiteCaptureDialog.h"

#include "core/FileFaults.h"

#include "core/CharSetConversion.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "site/DocumentStatistics.h"
#include "site/ProjectListPort.h"
#include "site/SiteCapture.h"

#include "CoreTestSupport.h"
#include "LoopbackServer.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include "platform/Port.h"

#include "FilesBelow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace orv;

namespace {

const QString CaptureNotFetched = QStringLiteral(" (nie pobrano)");
const QByteArray CaptureUtf8Page = "<html><head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                                   "</head><body>Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87</body></html>";
const QByteArray CaptureLatin2Page = "<html><head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                     "charset=iso-8859-2\">\r\n</head><body>Za\xbf\xf3\xb3\xe6</body></html>";

// Every file under `folder` but those under `skipped`, with a digest of its bytes.
QStringList CaptureListing(const QString &folder, const QString &skipped)
{
    QStringList listing;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(skipped) || path + QLatin1Char('/') == skipped)
            continue;
        const QString relative = path.mid(folder.size());
        if (it.fileInfo().isDir()) {
            listing << relative + QLatin1Char('/');
            continue;
        }
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        listing << relative + QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }
    listing.sort();
    return listing;
}

QStringList CaptureListTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// "name (N B)" for each file, N being its size in the folder; each is under a kilobyte.
QStringList CaptureSizedEntries(const QString &folder, const QStringList &names)
{
    QStringList entries;
    for (const QString &name : names)
        entries << QStringLiteral("%1 (%2 B)").arg(name).arg(QFileInfo(folder + name).size());
    return entries;
}

// The number of requests the misbehaving server has had.
int CaptureRequestCount(const LoopbackServer &server)
{
    HttpTransfer transfer;
    return transfer.download(server.Address(QStringLiteral("/requests"))).body.toInt();
}

// The capture dialog shown, if any.
SiteCapture *CaptureShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *capture = qobject_cast<SiteCapture *>(widget); capture && capture->isVisible())
            return capture;
    return nullptr;
}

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

class CaptureRefreshCounter : public ProjectListRefresh
{
public:
    void ProjectAdded() override { ++calls; }
    int calls = 0;
};

class SiteCaptureDialogTest : public testing::Test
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
        for (const QPointer<SiteCapture> &dialog : m_dialogs)
            delete dialog.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A dialog with the start address and the target filled in, and no project unless asked.
    SiteCapture *NewCapture(const QString &start, const QString &target, bool project = false)
    {
        auto *dialog = new SiteCapture();
        m_dialogs << dialog;
        dialog->show();
        dialog->BaseFile->setText(start);
        dialog->Target->setText(target);
        dialog->CreateProject->setChecked(project);
        return dialog;
    }

    QString Target() const { return m_out.File(QStringLiteral("kopia/")); }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_site;
    orvtest::TempFolder m_out;
    QList<QPointer<SiteCapture>> m_dialogs;
};

TEST_F(SiteCaptureDialogTest, OpensOnItsFirstFrameWithTheListToCopy)
{
    SiteCapture *dialog = NewCapture(QString(), QString());
    EXPECT_EQ(dialog->windowTitle(), orvtest::U("Kopiuj witrynę"));
    EXPECT_TRUE(dialog->Step1->isVisible());
    EXPECT_FALSE(dialog->Step2->isVisible());
    EXPECT_FALSE(dialog->Raport->isVisible());
    EXPECT_EQ(dialog->DoCopy->text(), QStringLiteral(".html;.htm;.asp;.class;.gif;.jpg;.java;.txt;.mid"));
    EXPECT_EQ(dialog->ProjectName->text(), QStringLiteral("Nowa Witryna"));
    EXPECT_TRUE(dialog->SSPanel1->text().startsWith(
        orvtest::U("Opcja umożliwia zgranie istniejącej już w sieci witryny na dysk lokalny.")));
    EXPECT_EQ(dialog->CreateProject->text(), orvtest::U("Po skopiowaniu utwórz projekt dla witryny"));
    EXPECT_EQ(dialog->Command2->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(dialog->Command1->text(), QStringLiteral("&Anuluj"));
}

TEST_F(SiteCaptureDialogTest, TheListToCopyComesFromTheSettings)
{
    ASSERT_TRUE(m_program.Write(QStringLiteral("Orvanta.ini"), "[WebCapture]\r\nDoCopy=.gif;.png\r\n"));
    EXPECT_EQ(NewCapture(QString(), QString())->DoCopy->text(), QStringLiteral(".gif;.png"));
}

TEST_F(SiteCaptureDialogTest, MissingFieldsAndARefusedProjectNameFetchNothing)
{
    struct Case
    {
        const char *name;
        QString start;
        bool target;
        QString project;
        QString message;
    };
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QString start = server.Address(QStringLiteral("/mixed/index.html"));
    const QList<Case> cases = {
        {"no start address", QString(), true, QStringLiteral("Witryna"),
         QStringLiteral("Nie sprecyzowany plik bazowy. Proszę sprecyzować")},
        {"no target", start, false, QStringLiteral("Witryna"),
         QStringLiteral("Nie sprecyzowany katalog docelowy. Proszę sprecyzować")},
        {"a name that climbs", start, true, QStringLiteral("../zly"), QStringLiteral("Nazwa zawiera niedozwolone znaki.")},
        {"a name with a slash", start, true, QStringLiteral("a/b"), QStringLiteral("Nazwa zawiera niedozwolone znaki.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        SiteCapture *dialog = NewCapture(c.start, c.target ? Target() : QString(), true);
        dialog->ProjectName->setText(c.project);
        dialog->Command2->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{c.message});
        EXPECT_TRUE(dialog->Step1->isVisible());
        EXPECT_FALSE(dialog->Step2->isVisible());
        EXPECT_TRUE(dialog->Command2->isEnabled());
    }
    EXPECT_EQ(CaptureRequestCount(server), 0);
    EXPECT_FALSE(QFileInfo::exists(Target()));
}

TEST_F(SiteCaptureDialogTest, ASmallSiteWithItsProject)
{
    ASSERT_TRUE(m_site.Write(QStringLiteral("index.html"),
                             "<html><head><title>start</title></head><body><a href=\"o-nas.html\">o nas</a>"
                             "<img src=\"img/logo.gif\"><a href=\"sub/strona.html\">s</a><a href=\"plik.txt\">t</a>"
                             "<a href=\"utf8.html\">u</a><a href=\"latin2.html\">l</a><a href=\"http://other.example/x.html\">x</a>"
                             "<a href=\"arch.zip\">z</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("o-nas.html"), "<html><head><title>o nas</title></head><body>"
                                                          "<a href=\"index.html\">start</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("img/logo.gif"), QByteArray("GIF89a\0\1\2", 9)));
    // A link of a page in a folder is taken from that page's folder.
    ASSERT_TRUE(m_site.Write(QStringLiteral("sub/strona.html"), "<html><body><a href=\"../b.html\">b</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("b.html"), "<html><body>b</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("plik.txt"), "tekst"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("arch.zip"), "zip"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("utf8.html"), CaptureUtf8Page));
    ASSERT_TRUE(m_site.Write(QStringLiteral("latin2.html"), CaptureLatin2Page));
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    CaptureRefreshCounter refresh;
    Port<ProjectListRefresh>::Install(&refresh);

    // The target is typed without its final separator and does not exist yet.
    const QString target = m_out.File(QStringLiteral("nowy/kopia"));
    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/index.html")), target, true);
    dialog->ProjectName->setText(QStringLiteral("Witryna"));
    dialog->Command2->click();
    Port<ProjectListRefresh>::Install(nullptr);

    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(dialog->Target->text(), target + QLatin1Char('/'));
    EXPECT_EQ(orvtest::FilesBelow(target + QLatin1Char('/')),
              (QStringList{QStringLiteral("b.html"), QStringLiteral("img/logo.gif"), QStringLiteral("index.html"),
                           QStringLiteral("latin2.html"), QStringLiteral("o-nas.html"), QStringLiteral("plik.txt"),
                           QStringLiteral("sub/strona.html"), QStringLiteral("utf8.html")}));
    const QString tag = QStringLiteral("<META NAME=\"CapturedWith\" CONTENT=\"Orvanta %1\">").arg(VersionText());
    // The start page was fetched twice: as it came first, then again through o-nas.html's link.
    EXPECT_EQ(orvtest::FileBytes(target + QStringLiteral("/img/logo.gif")), QByteArray("GIF89a\0\1\2", 9));
    EXPECT_TRUE(orvtest::FileBytes(target + QStringLiteral("/b.html")).contains(tag.toLatin1()));
    // The pages keep every byte they came with; only the tag is new.
    for (const auto &[name, bytes] : {std::pair{"utf8.html", CaptureUtf8Page}, std::pair{"latin2.html", CaptureLatin2Page}}) {
        SCOPED_TRACE(name);
        QByteArray expected = bytes;
        expected.insert(expected.indexOf("<head>") + 6, "\r\n " + tag.toLatin1());
        EXPECT_EQ(orvtest::FileBytes(target + QLatin1Char('/') + QLatin1String(name)), expected);
    }

    EXPECT_EQ(CaptureListTexts(dialog->Copied),
              CaptureSizedEntries(target + QLatin1Char('/'),
                                  {QStringLiteral("o-nas.html"), QStringLiteral("img/logo.gif"), QStringLiteral("sub/strona.html"),
                                   QStringLiteral("plik.txt"), QStringLiteral("utf8.html"), QStringLiteral("latin2.html"),
                                   QStringLiteral("index.html"), QStringLiteral("b.html")}));
    EXPECT_EQ(CaptureListTexts(dialog->Copied).at(1), QStringLiteral("img/logo.gif (9 B)"));
    EXPECT_FALSE(dialog->Step1->isVisible());
    EXPECT_FALSE(dialog->Step2->isVisible());
    EXPECT_TRUE(dialog->Raport->isVisible());
    EXPECT_FALSE(dialog->Command2->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), orvtest::U("Kopiuj witrynę"));
    EXPECT_EQ(dialog->FilesCopied->text(), QStringLiteral("8"));
    EXPECT_EQ(dialog->FilesNotFetched->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->GraphFiles->text(), QStringLiteral("1  (9 B)"));
    EXPECT_EQ(dialog->OtherFiles->text(), QStringLiteral("1  (5 B)"));
    EXPECT_TRUE(dialog->HTMLFiles->text().startsWith(QStringLiteral("6  (")));
    EXPECT_EQ(dialog->ToCopyC->text(), QStringLiteral("Do kopiowania (0)"));
    EXPECT_TRUE(dialog->CopiedC->text().startsWith(QStringLiteral("Gotowe (8 - ")));
    EXPECT_EQ(dialog->DidProjectFile->text(), orvtest::U("Utworzyłem plik projektu dla witryny"));
    const QByteArray project = orvtest::FileBytes(m_program.File(QStringLiteral("PROJEKTY/Witryna.pro")));
    EXPECT_TRUE(project.contains("FileName1=index.html")) << project.toStdString();
    EXPECT_TRUE(project.contains("o-nas.html")) << project.toStdString();
    EXPECT_EQ(refresh.calls, 1);
}

// Pages in folders link as a browser reads them: each link from the page that holds it, a part
// of a page is the page, quotes of either kind, names with two dots, escapes in names
// ("a%20b.html" is fetched as such and written as "a b.html"); links above the start
// page's folder and links that name no file are not followed, and a page that answers 404 is
// reported as not fetched. The project made of the copy reaches the same pages.
TEST_F(SiteCaptureDialogTest, PagesInFoldersAreCopiedWholeAsABrowserReadsTheirLinks)
{
    static const char nulLink[] = "<img src=\"index.html\0.gif\">";
    const QByteArray index = "<html><body><a href=\"sub/a.html#part\">a</a> <a href='dist.authors.html'>authors</a>"
                             " <img src='img/p.gif'> <a href=\"#top\">top</a> <a href=\"missing.html\">gone</a>"
                             " <a href=\"../outside.html\">outside</a>" + QByteArray(nulLink, sizeof nulLink - 1)
        + " <a href=\"sub/a%20b.html\">escaped</a></body></html>";
    ASSERT_TRUE(m_site.Write(QStringLiteral("site/index.html"), index));
    ASSERT_TRUE(m_site.Write(QStringLiteral("site/sub/a.html"),
                             "<html><body><a href=\"b.html\">b</a> <a href=\"deeper/c.html#x\">c</a>"
                             " <a href=\"../../outside.html\">outside</a> <img src=\"../img/p.gif\"></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("site/sub/b.html"), "<html><body><a href='a.html#top'>a</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("site/sub/deeper/c.html"),
                             "<html><body><a href=\"../../dist.authors.html\">authors</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("site/dist.authors.html"), "<html><body>authors</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("site/sub/a b.html"), "<html><body>a blank</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("site/img/p.gif"), "GIF89a"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("outside.html"), "<html><body>not of the site</body></html>"));
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();

    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/site/index.html")), Target(), true);
    dialog->ProjectName->setText(QStringLiteral("Witryna"));
    dialog->Command2->click();

    ASSERT_TRUE(dialog->Raport->isVisible());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(orvtest::FilesBelow(Target()),
              (QStringList{QStringLiteral("dist.authors.html"), QStringLiteral("img/p.gif"), QStringLiteral("index.html"),
                           QStringLiteral("sub/a b.html"), QStringLiteral("sub/a.html"), QStringLiteral("sub/b.html"),
                           QStringLiteral("sub/deeper/c.html")}));
    // Nothing was written over the start page, which no page links back to.
    EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("index.html")), index);
    QStringList expected = CaptureSizedEntries(Target(), {QStringLiteral("sub/a.html"), QStringLiteral("dist.authors.html"),
                                                          QStringLiteral("img/p.gif")});
    expected << QStringLiteral("missing.html") + CaptureNotFetched;
    expected << CaptureSizedEntries(Target(), {QStringLiteral("sub/a b.html"), QStringLiteral("sub/b.html"),
                                               QStringLiteral("sub/deeper/c.html")});
    EXPECT_EQ(CaptureListTexts(dialog->Copied), expected) << CaptureListTexts(dialog->Copied).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog->FilesCopied->text(), QStringLiteral("6"));
    EXPECT_EQ(dialog->FilesNotFetched->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog->HTMLFiles->text().startsWith(QStringLiteral("5  (")));
    EXPECT_EQ(dialog->GraphFiles->text(), QStringLiteral("1  (6 B)"));

    EXPECT_EQ(orvtest::FileBytes(m_program.File(QStringLiteral("PROJEKTY/Witryna.pro"))),
              orvtest::Ansi(QStringLiteral("\r\n[Files]\r\nBaseDir=%1\r\nFileName1=index.html\r\nFileName2=sub/a b.html\r\n"
                                           "FileName3=dist.authors.html\r\nFileName4=sub/a.html\r\n"
                                           "FileName5=sub/deeper/c.html\r\nFileName6=sub/b.html\r\nFileCount=6\r\n")
                                .arg(Target())
                                .toUtf8()
                                .constData()));
}

// Links that ask the server a question ("?C=N;O=D", the sorting of a folder listing; a page in
// another language) name no file of the site. The server answers each with a page of its own
// (this one with the start page itself), and none of them is written over the start page or
// over the file the question is asked of.
TEST_F(SiteCaptureDialogTest, ALinkWithAQueryIsWrittenOverNoOtherFile)
{
    struct Case
    {
        const char *name;
        QString start;
        QStringList copied;  // in the order they were copied; the start page is not among them
    };
    const QByteArray index = "<html><body><a href=\"?C=N;O=D\">sort</a> <a href=\"index.html?lang=en\">en</a>"
                             " <a href=\"p.html?x=1\">1</a> <a href=\"p.html?x=2\">2</a> <a href=\"p.html\">p</a>"
                             " <a href=\"p&#46;html&#63;x=3\">3</a></body></html>";
    ASSERT_TRUE(m_site.Write(QStringLiteral("index.html"), index));
    ASSERT_TRUE(m_site.Write(QStringLiteral("p.html"), "<html><body>p</body></html>"));
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QList<Case> cases = {
        {"the start page by its name", server.Address(QStringLiteral("/index.html")), {QStringLiteral("p.html")}},
        // From the folder's address "?C=N;O=D" has no extension, so it passes the list as any
        // name without one does, and is written as the file of that name.
        {"the folder's own page", server.Address(QStringLiteral("/")),
         {QStringLiteral("?C=N;O=D"), QStringLiteral("p.html")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Target()).removeRecursively();
        SiteCapture *dialog = NewCapture(c.start, Target());
        dialog->Command2->click();
        ASSERT_TRUE(dialog->Raport->isVisible());
        QStringList files = QStringList(c.copied) << QStringLiteral("index.html");
        files.sort();
        EXPECT_EQ(orvtest::FilesBelow(Target()), files);
        EXPECT_EQ(CaptureListTexts(dialog->Copied), CaptureSizedEntries(Target(), c.copied));
        // The start page exactly as it came.
        EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("index.html")), index);
    }
}

// The server sends a folder typed without its "/" on to the folder's own address; the page's links
// are read against that address, as a browser reads them.
TEST_F(SiteCaptureDialogTest, LinksOfARedirectedPageAreReadAgainstTheAddressItCameFrom)
{
    ASSERT_TRUE(m_site.Write(QStringLiteral("docs/index.html"), "<html><body><a href=\"a.html\">a</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("docs/a.html"), "<html><body>a</body></html>"));
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();

    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/docs")), Target(), false);
    dialog->Command2->click();

    ASSERT_TRUE(dialog->Raport->isVisible());
    EXPECT_TRUE(orvtest::FilesBelow(Target()).contains(QStringLiteral("docs/a.html"))) << orvtest::FilesBelow(Target()).join(u' ').toStdString();
    EXPECT_EQ(dialog->FilesNotFetched->text(), QStringLiteral("0"));
}

// Files follow redirects on the start page's server only. One that leads to another server (here
// another port) is left out as a link there is, and nothing is asked of that server; one on the
// same server is copied under its own link's name, so that the copy's links open it, counted as
// the kind of file where it ended and read for links when that is a page; a folder named without
// its "/" is copied as that folder's page.
TEST_F(SiteCaptureDialogTest, RedirectsAreFollowedOnTheStartPagesServerOnly)
{
    orvtest::TempFolder other;
    ASSERT_TRUE(other.Write(QStringLiteral("x.html"), "<html><body>another server</body></html>"));
    ASSERT_TRUE(other.Write(QStringLiteral("y.gif"), "GIF89a other"));
    const LoopbackServer otherServer = LoopbackServer::RecordingFiles(other.Path());
    ASSERT_NE(otherServer.Port(), 0) << otherServer.Failure().toStdString();
    ASSERT_TRUE(m_site.Write(QStringLiteral("index.html"),
                             "<html><body><a href=\"away.html\">a</a> <img src=\"away.gif\"> <a href=\"redir-local\">r</a>"
                             " <a href=\"stary-adres\">s</a> <a href=\"o-nas.html\">o</a> <a href=\"docs\">d</a>"
                             " <a href=\"archiwum\">z</a> <a href=\"" + otherServer.Address(QStringLiteral("/x.html")).toLatin1()
                                 + "\">x</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("page.html"), "<html><head></head><body><a href=\"b.html\">b</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("b.html"), "<html><body>b</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("o-nas.html"), "<html><body>o nas</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("docs/index.html"), "<html><body>docs</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("arch.zip"), "zip"));
    // "/docs" is sent on to "/docs/" by the file server itself.
    const LoopbackServer server = LoopbackServer::RecordingFiles(
        m_site.Path(), {QStringLiteral("/away.html=") + otherServer.Address(QStringLiteral("/x.html")),
                        QStringLiteral("/away.gif=") + otherServer.Address(QStringLiteral("/y.gif")),
                        QStringLiteral("/redir-local=/page.html"), QStringLiteral("/stary-adres=/o-nas.html"),
                        QStringLiteral("/archiwum=/arch.zip")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();

    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/index.html")), Target(), true);
    dialog->ProjectName->setText(QStringLiteral("Witryna"));
    dialog->Command2->click();

    ASSERT_TRUE(dialog->Raport->isVisible());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(orvtest::FilesBelow(Target()),
              (QStringList{QStringLiteral("archiwum"), QStringLiteral("b.html"), QStringLiteral("docs/index.html"),
                           QStringLiteral("index.html"), QStringLiteral("o-nas.html"), QStringLiteral("redir-local"),
                           QStringLiteral("stary-adres")}));
    EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("archiwum")), QByteArray("zip"));
    // Not a request came to the other server.
    HttpTransfer transfer;
    EXPECT_EQ(transfer.download(otherServer.Address(QStringLiteral("/requests"))).body, QByteArray());
    // The page reached through "redir-local" is a page of the copy: tagged and read for links.
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("redir-local")).contains("CapturedWith"));
    // The start page, which no link brings again, is kept byte for byte but for its link to the
    // folder.
    QByteArray start = orvtest::FileBytes(m_site.File(QStringLiteral("index.html")));
    EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("index.html")),
              start.replace("href=\"docs\"", "href=\"docs/index.html\""));
    EXPECT_EQ(CaptureListTexts(dialog->Copied),
              CaptureSizedEntries(Target(), {QStringLiteral("redir-local"), QStringLiteral("stary-adres"),
                                             QStringLiteral("o-nas.html"), QStringLiteral("docs/index.html"),
                                             QStringLiteral("archiwum"), QStringLiteral("b.html")}));
    EXPECT_EQ(dialog->FilesCopied->text(), QStringLiteral("6"));
    EXPECT_EQ(dialog->FilesNotFetched->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog->HTMLFiles->text().startsWith(QStringLiteral("5  ("))) << dialog->HTMLFiles->text().toStdString();
    EXPECT_TRUE(dialog->GraphFiles->text().startsWith(QStringLiteral("0  ("))) << dialog->GraphFiles->text().toStdString();
    EXPECT_TRUE(dialog->OtherFiles->text().startsWith(QStringLiteral("1  ("))) << dialog->OtherFiles->text().toStdString();
    const QByteArray project = orvtest::FileBytes(m_program.File(QStringLiteral("PROJEKTY/Witryna.pro")));
    EXPECT_TRUE(project.contains("=o-nas.html")) << project.toStdString();
    // The pages named without an extension are pages of the project.
    EXPECT_TRUE(project.contains("=redir-local\r\n")) << project.toStdString();
    EXPECT_TRUE(project.contains("=stary-adres\r\n")) << project.toStdString();
}

// A file its server sends on within the server is never dropped, and keeps its own link's name
// wherever it lands: with a query the server adds on the way ("?lang=pl", a session's number),
// above the start page's folder, as a kind not in the list. Each is written, listed and counted
// as the kind of file it ended as.
TEST_F(SiteCaptureDialogTest, AFileSentOnWithinTheServerIsKeptWhereverItLands)
{
    ASSERT_TRUE(m_site.Write(QStringLiteral("witryna/index.html"),
                             "<html><body><a href=\"o-nas.html\">o</a> <a href=\"sklep\">s</a>"
                             " <a href=\"stara\">a</a> <a href=\"cennik\">c</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("witryna/o-nas.html"), "<html><body>o nas</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("witryna/sklep.html"),
                             "<html><head></head><body><a href=\"koszyk.html\">k</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("witryna/koszyk.html"), "<html><body>koszyk</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("archiwum/stara.html"), "<html><body>stara</body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("witryna/cennik.zip"), "PK cennik"));
    const LoopbackServer server = LoopbackServer::RecordingFiles(
        m_site.Path(), {QStringLiteral("/witryna/o-nas.html=/witryna/o-nas.html?lang=pl"),
                        QStringLiteral("/witryna/sklep=/witryna/sklep.html?PHPSESSID=0f3a9"),
                        QStringLiteral("/witryna/stara=/archiwum/stara.html"),
                        QStringLiteral("/witryna/cennik=/witryna/cennik.zip")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();

    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/witryna/index.html")), Target());
    dialog->Command2->click();

    ASSERT_TRUE(dialog->Raport->isVisible());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(orvtest::FilesBelow(Target()),
              (QStringList{QStringLiteral("cennik"), QStringLiteral("index.html"), QStringLiteral("koszyk.html"),
                           QStringLiteral("o-nas.html"), QStringLiteral("sklep"), QStringLiteral("stara")}));
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("o-nas.html")).contains("o nas"));
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("stara")).contains("<body>stara</body>"));
    EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("cennik")), QByteArray("PK cennik"));
    // The page reached with a session's number is a page of the copy, its links read where it
    // ended.
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("sklep")).contains("CapturedWith"));
    EXPECT_EQ(CaptureListTexts(dialog->Copied),
              CaptureSizedEntries(Target(), {QStringLiteral("o-nas.html"), QStringLiteral("sklep"),
                                             QStringLiteral("stara"), QStringLiteral("cennik"),
                                             QStringLiteral("koszyk.html")}));
    EXPECT_EQ(dialog->FilesCopied->text(), QStringLiteral("5"));
    EXPECT_EQ(dialog->FilesNotFetched->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog->HTMLFiles->text().startsWith(QStringLiteral("4  ("))) << dialog->HTMLFiles->text().toStdString();
    EXPECT_TRUE(dialog->OtherFiles->text().startsWith(QStringLiteral("1  ("))) << dialog->OtherFiles->text().toStdString();
}

// Links that the server sends on within itself: to a page of the same folder, two to one page, to
// a folder's page (whose own links lead into that folder and above it), from a sub-folder to the
// start page's folder, through a chain into a sub-folder, from a name without an extension, from a
// folder named without its "/", and one to another server. Each file is kept under its link's
// name, so that the copy's links open it, and of the kind of file it ended as; the folder's page is
// kept as the folder's "index.html", and every link to the folder, in pages written before and
// after it came, leads to that file. The links of a page kept in another folder than it ended in
// lead where they led there. The project and its statistics list every file of the copy, the page
// named without an extension among the documents.
TEST_F(SiteCaptureDialogTest, EveryLinkOfTheCopyOpensAFileTheProjectLists)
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
                             " <a href=\"b.html\">b</a> <a href=\"sub/r-h.html\">h</a> <a href=\"docs\">docs</a>"
                             "</body></html>"));
    // The link back to the start page fetches it again, as a link back to it always has.
    ASSERT_TRUE(m_site.Write(QStringLiteral("q.html"), "<html><body><a href=\"b.html#x\">b</a> <img src=\"logo.gif\">"
                                                       " <a href=docs#spis>s</a> <a href=\"index.html\">start</a>"
                                                       "</body></html>"));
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
    ASSERT_TRUE(m_site.Write(QStringLiteral("docs/index.html"),
                             "<html><body><a href=\"e.html\">e</a> <a href=\"../docs\">docs</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("docs/e.html"), "<html><body>e</body></html>"));
    // "/docs" is sent on to "/docs/" by the file server itself.
    const LoopbackServer server = LoopbackServer::RecordingFiles(
        m_site.Path(), {QStringLiteral("/r-a.html=/q.html"), QStringLiteral("/r-d.html=/q.html"),
                        QStringLiteral("/r-b.html=/katalog/"), QStringLiteral("/r-c.html=/tylko.html"),
                        QStringLiteral("/r-e.html=/r-f.html"), QStringLiteral("/r-f.html=/sub/lancuch.html"),
                        QStringLiteral("/r-g.html=") + otherServer.Address(QStringLiteral("/x.html")),
                        QStringLiteral("/redir-local=/page.html"), QStringLiteral("/sub/r-h.html=/q.html")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();

    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/index.html")), Target(), true);
    dialog->ProjectName->setText(QStringLiteral("Przekierowania"));
    dialog->Command2->click();

    ASSERT_TRUE(dialog->Raport->isVisible());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    const QStringList files = orvtest::FilesBelow(Target());
    EXPECT_EQ(files, (QStringList{QStringLiteral("b.html"), QStringLiteral("d.html"), QStringLiteral("docs/e.html"),
                                  QStringLiteral("docs/index.html"), QStringLiteral("index.html"),
                                  QStringLiteral("katalog/a.html"), QStringLiteral("katalog/obraz.gif"),
                                  QStringLiteral("logo.gif"), QStringLiteral("q.html"), QStringLiteral("r-a.html"),
                                  QStringLiteral("r-b.html"), QStringLiteral("r-c.html"), QStringLiteral("r-d.html"),
                                  QStringLiteral("r-e.html"), QStringLiteral("redir-local"), QStringLiteral("sub/c.html"),
                                  QStringLiteral("sub/r-h.html")}));
    EXPECT_EQ(CaptureBrokenLinks(Target(), dialog->DoCopy->text(), {QStringLiteral("r-g.html")}), QStringList());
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
    // A link to the folder leads to its page, its fragment kept; the rest of each page stays as
    // it came, the start page fetched again but for its tag.
    QByteArray start = orvtest::FileBytes(m_site.File(QStringLiteral("index.html")));
    start.insert(start.indexOf("<head>") + 6,
                 "\r\n " + QStringLiteral("<META NAME=\"CapturedWith\" CONTENT=\"Orvanta %1\">").arg(VersionText()).toLatin1());
    EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("index.html")),
              start.replace("href=\"docs\"", "href=\"docs/index.html\""));
    for (const QString &copy : {QStringLiteral("q.html"), QStringLiteral("r-a.html"), QStringLiteral("r-d.html")}) {
        const QByteArray bytes = orvtest::FileBytes(Target() + copy);
        EXPECT_TRUE(bytes.contains(" <a href=docs/index.html#spis>s</a> <a href=\"index.html\">start</a></body>"))
            << bytes.toStdString();
    }
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("sub/r-h.html")).contains("<a href=../docs/index.html#spis>"));
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("docs/index.html")).contains("<a href=\"index.html\">"));

    // Each file listed in the report has the size it has on the disk.
    float copiedSize = 0;
    for (const QString &entry : CaptureListTexts(dialog->Copied)) {
        const QString name = entry.left(entry.lastIndexOf(QStringLiteral(" (")));
        EXPECT_EQ(QStringList(entry), CaptureSizedEntries(Target(), {name}));
        copiedSize += static_cast<float>(QFileInfo(Target() + name).size());
    }
    EXPECT_EQ(dialog->FilesSize->text(), FormatFileSize(copiedSize));

    // The report counts each file written by the kind it ended as, the start page once.
    const QStringList copied = CaptureListTexts(dialog->Copied);
    EXPECT_EQ(std::count_if(copied.cbegin(), copied.cend(),
                            [](const QString &entry) { return entry.startsWith(QStringLiteral("index.html (")); }),
              1);
    EXPECT_EQ(dialog->FilesCopied->text(), QString::number(files.size()));
    EXPECT_EQ(dialog->FilesNotFetched->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog->HTMLFiles->text().startsWith(QStringLiteral("15  ("))) << dialog->HTMLFiles->text().toStdString();
    EXPECT_TRUE(dialog->GraphFiles->text().startsWith(QStringLiteral("2  ("))) << dialog->GraphFiles->text().toStdString();
    EXPECT_TRUE(dialog->OtherFiles->text().startsWith(QStringLiteral("0  ("))) << dialog->OtherFiles->text().toStdString();

    // The project and its statistics list every file of the copy, each once.
    const QString project = m_program.File(QStringLiteral("PROJEKTY/Przekierowania.pro"));
    ASSERT_TRUE(QFileInfo(project).isFile());
    const DocumentStatistics stats = CollectDocumentStatistics(project);
    QStringList rows;
    for (const StatisticsRow &row : stats.rows)
        rows << row.name;
    rows.sort();
    EXPECT_EQ(rows, files);
    EXPECT_EQ(stats.documents.count, 15);
    EXPECT_EQ(stats.pictures.count, 2);
    EXPECT_EQ(stats.others.count.value_or(0), 0);
}

TEST_F(SiteCaptureDialogTest, AFolderTypedWithoutItsPathLiesInTheCurrentFolder)
{
    ASSERT_TRUE(m_site.Write(QStringLiteral("index.html"), "<html><body><a href=\"b.html\">b</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("b.html"), "<html><body>b</body></html>"));
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QString before = CurrentFolder();
    SetCurrentFolder(m_out.Path());
    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/index.html")), QStringLiteral("wzgledna"));
    dialog->Command2->click();
    SetCurrentFolder(before);
    ASSERT_TRUE(dialog->Raport->isVisible());
    EXPECT_EQ(dialog->Target->text(), m_out.File(QStringLiteral("wzgledna/")));
    EXPECT_EQ(orvtest::FilesBelow(m_out.File(QStringLiteral("wzgledna/"))),
              (QStringList{QStringLiteral("b.html"), QStringLiteral("index.html")}));
    EXPECT_EQ(dialog->FilesCopied->text(), QStringLiteral("1"));
}

TEST_F(SiteCaptureDialogTest, FailedAnswersWriteNothingAndAStallEndsByItsTimeOut)
{
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    // An earlier good copy of a page that now answers 404 stays as it was.
    ASSERT_TRUE(m_out.Write(QStringLiteral("kopia/gone.html"), "old"));
    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/mixed/index.html")), Target());
    dialog->SetIdleTimeout(400);
    QElapsedTimer clock;
    clock.start();
    dialog->Command2->click();
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(CaptureListTexts(dialog->Copied),
              (QStringList{CaptureSizedEntries(Target(), {QStringLiteral("good.html")}).first(), QStringLiteral("gone.html") + CaptureNotFetched,
                           QStringLiteral("fail.gif") + CaptureNotFetched, QStringLiteral("slow.txt") + CaptureNotFetched,
                           QStringLiteral("after.txt (5 B)")}))
        << CaptureListTexts(dialog->Copied).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(orvtest::FilesBelow(Target()), (QStringList{QStringLiteral("after.txt"), QStringLiteral("gone.html"),
                                                   QStringLiteral("good.html"), QStringLiteral("index.html")}));
    EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("gone.html")), QByteArray("old"));
    EXPECT_EQ(dialog->FilesCopied->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->FilesNotFetched->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->GraphFiles->text(), QStringLiteral("0  (0 B)"));
    EXPECT_EQ(dialog->OtherFiles->text(), QStringLiteral("1  (5 B)"));
    EXPECT_EQ(dialog->DidProjectFile->text(), orvtest::U("Plik projektu dla witryny nie został utworzony"));
    EXPECT_TRUE(dialog->Raport->isVisible());
}

TEST_F(SiteCaptureDialogTest, AFileThatCannotBeWrittenIsListedAndNotCounted)
{
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    class RefusedGoodPage final : public FileFaults
    {
    public:
        std::optional<QString> Refusal(FileUse use, const QString &path) override
        {
            if (use == FileUse::Write && path.endsWith(QStringLiteral("good.html")))
                return QStringLiteral("Brak miejsca na dysku");
            return std::nullopt;
        }
    } refused;
    Port<FileFaults>::Install(&refused);
    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/mixed/index.html")), Target());
    dialog->SetIdleTimeout(400);
    dialog->Command2->click();
    Port<FileFaults>::Install(nullptr);
    ASSERT_TRUE(dialog->Raport->isVisible());
    EXPECT_TRUE(CaptureListTexts(dialog->Copied).contains(QStringLiteral("good.html") + CaptureNotFetched))
        << CaptureListTexts(dialog->Copied).join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(Target() + QStringLiteral("good.html")));
    EXPECT_EQ(dialog->FilesCopied->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->FilesNotFetched->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog->HTMLFiles->text(), QStringLiteral("0  (0 B)"));
}

// A page whose links to a folder's page cannot be written anew stays as it was written, and is
// listed and counted as a file the copy could not write.
TEST_F(SiteCaptureDialogTest, APageThatCannotBeRelinkedIsListedAndNotCounted)
{
    ASSERT_TRUE(m_site.Write(QStringLiteral("index.html"),
                             "<html><body><a href=\"q.html\">q</a> <a href=\"docs\">d</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("q.html"), "<html><head></head><body><a href=\"docs\">d</a></body></html>"));
    ASSERT_TRUE(m_site.Write(QStringLiteral("docs/index.html"), "<html><body>docs</body></html>"));
    // "/docs" is sent on to "/docs/" by the file server itself.
    const LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    class CaptureSecondWriteRefused final : public FileFaults
    {
    public:
        std::optional<QString> Refusal(FileUse use, const QString &path) override
        {
            if (use == FileUse::Write && path.endsWith(QStringLiteral("/q.html")) && ++m_writes > 1)
                return QStringLiteral("Brak miejsca na dysku");
            return std::nullopt;
        }

    private:
        int m_writes = 0;
    } refused;
    Port<FileFaults>::Install(&refused);
    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/index.html")), Target());
    dialog->Command2->click();
    Port<FileFaults>::Install(nullptr);

    ASSERT_TRUE(dialog->Raport->isVisible());
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("q.html")).contains("<a href=\"docs\">"));
    EXPECT_TRUE(orvtest::FileBytes(Target() + QStringLiteral("index.html")).contains("<a href=\"docs/index.html\">"));
    EXPECT_EQ(CaptureListTexts(dialog->Copied),
              (QStringList{QStringLiteral("q.html") + CaptureNotFetched,
                           CaptureSizedEntries(Target(), {QStringLiteral("docs/index.html")}).first()}));
    const qint64 folderPage = QFileInfo(Target() + QStringLiteral("docs/index.html")).size();
    EXPECT_EQ(dialog->FilesCopied->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->FilesNotFetched->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->FilesSize->text(), FormatFileSize(static_cast<float>(folderPage)));
    EXPECT_EQ(dialog->HTMLFiles->text(), QStringLiteral("1  (%1)").arg(FormatFileSize(static_cast<float>(folderPage))));
    EXPECT_EQ(dialog->CopiedC->text(),
              QStringLiteral("Gotowe (2 - %1)").arg(FormatFileSize(static_cast<float>(folderPage))));
}

TEST_F(SiteCaptureDialogTest, AStartPageThatDoesNotComeStopsOnTheSecondFrame)
{
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QStringList starts = {server.Address(QStringLiteral("/status/404")), server.Address(QStringLiteral("/status/500")),
                                server.Address(QStringLiteral("/broken")),
                                QStringLiteral("http://127.0.0.1:%1/").arg(LoopbackServer::ClosedPort())};
    for (const QString &start : starts) {
        SCOPED_TRACE(start.toStdString());
        orvtest::Prompts().Reset();
        SiteCapture *dialog = NewCapture(start, Target());
        dialog->Command2->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Podany plik bazowy jest pusty lub nie istnieje")});
        EXPECT_TRUE(dialog->Step2->isVisible());
        EXPECT_FALSE(dialog->Raport->isVisible());
        EXPECT_FALSE(dialog->Command2->isEnabled());
        EXPECT_TRUE(orvtest::FilesBelow(Target()).isEmpty());
        EXPECT_EQ(dialog->ToCopyC->text(), QStringLiteral("Do kopiowania"));
        EXPECT_EQ(dialog->CopiedC->text(), QStringLiteral("Gotowe"));
    }
}

TEST_F(SiteCaptureDialogTest, NothingIsWrittenOutsideTheTargetWhateverTheServerSends)
{
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    struct Case
    {
        const char *name;
        QString path;
        QString startFile;
        QStringList copied;  // links are read against the address the start page came from
    };
    const QList<Case> cases = {
        {"links that climb", QStringLiteral("/hostile/dir/start.html"), QStringLiteral("start.html"),
         {QStringLiteral("inside.txt")}},
        {"start page redirected to /..", QStringLiteral("/hostile/redirect-dotdot"), QStringLiteral("index.html"),
         {QStringLiteral("inside.txt")}},
        // The page came from /hostile/dir/, one folder below the base address /hostile/: "../x"
        // is a file of the base folder, "inside.txt" one of dir/.
        {"start page redirected to /.", QStringLiteral("/hostile/redirect-dot"), QStringLiteral("index.html"),
         {QStringLiteral("x"), QStringLiteral("dir/inside.txt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder outer;
        ASSERT_TRUE(outer.Write(QStringLiteral("a/b/keep.txt"), "keep"));
        ASSERT_TRUE(outer.Write(QStringLiteral("a/keep.txt"), "keep"));
        const QString target = outer.File(QStringLiteral("a/b/kopia/"));
        const QStringList before = CaptureListing(outer.Path(), target);
        SiteCapture *dialog = NewCapture(server.Address(c.path), target);
        dialog->Command2->click();
        EXPECT_TRUE(dialog->Raport->isVisible());
        EXPECT_EQ(CaptureListing(outer.Path(), target), before);
        const QStringList copied = CaptureListTexts(dialog->Copied);
        const QStringList files = orvtest::FilesBelow(target);
        EXPECT_TRUE(files.contains(c.startFile)) << files.join(QLatin1Char('|')).toStdString();
        for (const QString &file : files)
            EXPECT_FALSE(file.contains(QStringLiteral("escape"))) << file.toStdString();
        // A link that climbs above the base address is not followed at all.
        EXPECT_EQ(copied, CaptureSizedEntries(target, c.copied));
    }
}

TEST_F(SiteCaptureDialogTest, CancellingOrClosingDuringAStallEndsTheCopyAtOnce)
{
    enum class Way { Cancel, CloseBox, CloseAndDelete };
    struct Case
    {
        const char *name;
        Way way;
    };
    const QList<Case> cases = {{"&Anuluj", Way::Cancel}, {"close box", Way::CloseBox}, {"closed and deleted", Way::CloseAndDelete}};
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder out;
        const QString target = out.File(QStringLiteral("kopia/"));
        QPointer<SiteCapture> dialog = NewCapture(server.Address(QStringLiteral("/mixed/index.html")), target, true);
        // A time-out longer than the test waits: only the cancel can end the stall.
        dialog->SetIdleTimeout(60000);
        QElapsedTimer clock;
        clock.start();
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!dialog)
                return;
            const bool stalled = dialog->windowTitle() == QStringLiteral("Pobieram plik...slow.txt");
            if (!stalled && clock.elapsed() < 10000)
                return;
            watch.stop();
            switch (c.way) {
            case Way::Cancel: dialog->Command1->click(); break;
            case Way::CloseBox: dialog->close(); break;
            case Way::CloseAndDelete:
                dialog->close();
                delete dialog.data();
                break;
            }
        });
        watch.start();
        const int requestsBefore = CaptureRequestCount(server);
        dialog->Command2->click();
        watch.stop();
        EXPECT_LT(clock.elapsed(), 10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
        // index.html, good.html, gone.html, fail.gif and slow.txt; nothing after the close.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(CaptureRequestCount(server) - requestsBefore, 5);
        EXPECT_EQ(orvtest::FilesBelow(target), (QStringList{QStringLiteral("good.html"), QStringLiteral("index.html")}));
        EXPECT_FALSE(QFileInfo::exists(m_program.File(QStringLiteral("PROJEKTY/Nowa Witryna.pro"))));
    }
}

TEST_F(SiteCaptureDialogTest, AFileOverTheLimitIsNotCopiedAndTheCopyGoesOn)
{
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    // An earlier copy of the file that now never ends stays as it was.
    ASSERT_TRUE(m_out.Write(QStringLiteral("kopia/forever.txt"), "old"));
    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/endless-site/index.html")), Target());
    dialog->SetBodyLimit(1 << 20);
    dialog->Command2->click();
    ASSERT_TRUE(dialog->Raport->isVisible());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(CaptureListTexts(dialog->Copied),
              (QStringList{QStringLiteral("forever.txt") + CaptureNotFetched, QStringLiteral("after.txt (5 B)")}));
    EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("forever.txt")), QByteArray("old"));
    EXPECT_EQ(dialog->FilesCopied->text(), QStringLiteral("1"));

    // A start page over the limit is a start page that did not come.
    SiteCapture *endless = NewCapture(server.Address(QStringLiteral("/endless")), m_out.File(QStringLiteral("druga/")));
    endless->SetBodyLimit(1 << 20);
    endless->Command2->click();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Podany plik bazowy jest pusty lub nie istnieje")});
    EXPECT_FALSE(endless->Raport->isVisible());
}

TEST_F(SiteCaptureDialogTest, CancellingDuringAFileWithoutEndAnswersAtOnce)
{
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    QPointer<SiteCapture> dialog = NewCapture(server.Address(QStringLiteral("/endless-site/index.html")), Target());
    // Bytes keep pouring in, under a limit the test never reaches: only the cancel ends them.
    dialog->SetBodyLimit(std::numeric_limits<qint64>::max());
    QElapsedTimer fetching;
    QElapsedTimer sinceCancel;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!fetching.isValid() && dialog->windowTitle() == QStringLiteral("Pobieram plik...forever.txt"))
            fetching.start();
        if (!fetching.isValid() || fetching.elapsed() < 300)
            return;
        watch.stop();
        sinceCancel.start();
        dialog->Command1->click();
    });
    watch.start();
    QElapsedTimer clock;
    clock.start();
    dialog->Command2->click();
    watch.stop();
    ASSERT_TRUE(sinceCancel.isValid()) << "the file without end was never fetched";
    EXPECT_LT(sinceCancel.elapsed(), 500);
    EXPECT_LT(clock.elapsed(), 10000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(orvtest::FilesBelow(Target()), QStringList{QStringLiteral("index.html")});
}

TEST_F(SiteCaptureDialogTest, AnOlderCopyIsReplacedWholeNeverCutShort)
{
    LoopbackServer server = LoopbackServer::Misbehaving();
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QByteArray old = "an older and longer copy of the file";
    ASSERT_TRUE(m_out.Write(QStringLiteral("kopia/after.txt"), old));
    // What each captured file holds while its new bytes are being written.
    class WhileWriting final : public FileFaults
    {
    public:
        int WriteFailure(const QString &path) override
        {
            seen.insert(QFileInfo(path).fileName(), orvtest::FileBytes(path));
            return 0;
        }
        QMap<QString, QByteArray> seen;
    } watch;
    Port<FileFaults>::Install(&watch);
    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/endless-site/index.html")), Target());
    dialog->SetBodyLimit(1 << 20);
    dialog->Command2->click();
    Port<FileFaults>::Install(nullptr);
    ASSERT_TRUE(dialog->Raport->isVisible());
    ASSERT_TRUE(watch.seen.contains(QStringLiteral("after.txt")));
    EXPECT_EQ(watch.seen.value(QStringLiteral("after.txt")), old);
    EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("after.txt")), QByteArray("after"));
    // No temporary file is left beside the copies.
    EXPECT_EQ(orvtest::FilesBelow(Target()), (QStringList{QStringLiteral("after.txt"), QStringLiteral("index.html")}));
}

TEST_F(SiteCaptureDialogTest, TheSettingsProxyIsUsedButNeverTheEnvironments)
{
    ASSERT_TRUE(m_site.Write(QStringLiteral("index.html"), "<html><body>start</body></html>"));
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QString deadProxy = QStringLiteral("127.0.0.1:%1").arg(LoopbackServer::ClosedPort());
    {
        const orvtest::EnvGuard http("http_proxy", QStringLiteral("http://") + deadProxy);
        const orvtest::EnvGuard https("https_proxy", QStringLiteral("http://") + deadProxy);
        const orvtest::EnvGuard all("ALL_PROXY", QStringLiteral("http://") + deadProxy);
        SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/index.html")), Target());
        dialog->Command2->click();
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
        EXPECT_EQ(orvtest::FileBytes(Target() + QStringLiteral("index.html")), QByteArray("<html><body>start</body></html>"));
    }
    ASSERT_TRUE(m_program.Write(QStringLiteral("Orvanta.ini"), ("[Internet]\r\nProxy=" + deadProxy + "\r\n").toLatin1()));
    SiteCapture *dialog = NewCapture(server.Address(QStringLiteral("/index.html")), m_out.File(QStringLiteral("inny/")));
    dialog->Command2->click();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Podany plik bazowy jest pusty lub nie istnieje")});
}

TEST_F(SiteCaptureDialogTest, TheCommandShowsOneDialogThatComesBackAfterClosing)
{
    QApplication::setActiveWindow(nullptr);
    mn_CopySite_Click();
    SiteCapture *first = CaptureShown();
    ASSERT_TRUE(first);
    // The dialog blocks no other window: the editor stays usable while a copy runs.
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QPointer<SiteCapture> guard(first);
    first->BaseFile->setText(QStringLiteral("http://example.invalid/"));
    mn_CopySite_Click();
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown += qobject_cast<SiteCapture *>(widget) && widget->isVisible();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(first->BaseFile->text(), QStringLiteral("http://example.invalid/"));
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    mn_CopySite_Click();
    SiteCapture *second = CaptureShown();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->BaseFile->text(), QStringLiteral("http://www.example.com/index.html"));
    EXPECT_TRUE(second->Step1->isVisible());
    m_dialogs << second;
}

} // namespace

// "Weryfikacja połączeń": its texts, the status each kind of answer gets, the two presses, and
// stopping it while a request waits, by "&Anuluj", by the close box and by destroying it.

#include "site/VerifyLinksDialog.h"

#include "site/HttpTransfer.h"
#include "site/LinkVerification.h"
#include "site/ProjectBuilder.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "LoopbackServer.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Every row as "address | location | status".
QStringList VerifyRows(const QTreeWidget *list)
{
    // Row columns are address, location and status. A row not yet checked ends in " | " with an
    // empty status.
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows << item->text(0) + QStringLiteral(" | ") + item->text(1) + QStringLiteral(" | ") + item->text(2);
    }
    return rows;
}

class VerifyLinksDialogTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        // A port of zero would mean the loopback server never started listening, and every address
        // built from it would be useless.
        ASSERT_NE(server.Port(), 0);
        page = site.File(QStringLiteral("strona.html"));
    }

    // An editor window on strona.html holding links to the paths of the server, one a line.
    void PageLinking(const QStringList &paths)
    {
        // Each link carries the server's full address, so every row of the dialog is an outside
        // address sent to the loopback server.
        QString text;
        for (const QString &path : paths)
            text += QStringLiteral("<a href=\"") + server.Address(path) + QStringLiteral("\">x</a>\r\n");
        WindowWith(text, page);
    }

    // Opens the dialog as the editor's command does and drives it.
    static void Verify(const std::function<void(VerifyLinksDialog &)> &drive)
    {
        // "*" as DialogValue makes the command check the editor's page; the project tests use "@"
        // followed by a project path instead.
        EXPECT_TRUE(orvtest::DriveModal<VerifyLinksDialog>(
            [] {
                DialogValue = QStringLiteral("*");
                ShowVerifyLinks();
            },
            drive));
    }

    // Lists the links and starts their checks; `stop` runs `delayMs` later, while the first
    // request still waits for the server. How long the checks ran.
    static qint64 CheckAndStop(VerifyLinksDialog &dialog, int delayMs, const std::function<void()> &stop)
    {
        // At 60 seconds the timeout cannot end the stalled request before `stop` runs, so whatever
        // ends the checks has to come from `stop`.
        dialog.Timer1->setInterval(60000);
        // The first press only lists the links. The second starts the checks and returns when they
        // end, so the clock measures the checks alone.
        dialog.NextPage->click();
        QObject context;
        // Tied to `context`, the single shot is dropped if this function returns before it fires.
        QTimer::singleShot(delayMs, &context, stop);
        QElapsedTimer clock;
        clock.start();
        dialog.NextPage->click();
        return clock.elapsed();
    }

    // How many requests the server has had, after letting a late one arrive: a row asked for
    // after the cancel would show here.
    int RequestsServed()
    {
        QElapsedTimer settle;
        settle.start();
        // Letting events run for 300 ms gives a request sent after the cancel time to reach the
        // server before the count is read.
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        HttpTransfer transfer;
        return transfer.download(server.Address(QStringLiteral("/requests"))).body.toInt();
    }

    orvtest::StepsCloseDialogs stepsClose;
    // The server offers paths that answer badly on purpose, such as /stall, /loop/0 and /broken,
    // together with /requests and /recorded for checking what arrived.
    LoopbackServer server = LoopbackServer::Misbehaving();
    orvtest::TempFolder site;
    QString page;
};

TEST_F(VerifyLinksDialogTest, ShowsItsTextsAndColumns)
{
    WindowWith(QString(), page);
    Verify([](VerifyLinksDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), orvtest::U("Weryfikacja połączeń"));
        EXPECT_EQ(dialog.objectName(), QStringLiteral("VerifyLinks"));
        EXPECT_EQ(dialog.Step2->title(), orvtest::U("Połączenia"));
        EXPECT_EQ(dialog.NextPage->text(), QStringLiteral("Analizuj"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_TRUE(dialog.Command2->text().isEmpty());
        EXPECT_EQ(dialog.Command2->property("helpContext").toInt(), 7010);
        const QTreeWidgetItem *header = dialog.Lista->headerItem();
        EXPECT_EQ(header->text(0), QStringLiteral("Adres"));
        EXPECT_EQ(header->text(1), orvtest::U("Położenie"));
        EXPECT_EQ(header->text(2), QStringLiteral("Status"));
        // Columns are sized 2:1:1 for address, location and status.
        EXPECT_EQ(dialog.Lista->columnWidth(0), 2 * dialog.Lista->columnWidth(1));
        EXPECT_EQ(dialog.Lista->columnWidth(1), dialog.Lista->columnWidth(2));
        EXPECT_EQ(dialog.Lista->topLevelItemCount(), 0);
        // Before any press the timeout holds its default and is not running.
        EXPECT_EQ(dialog.Timer1->interval(), LinkCheckTimeoutMs);
        EXPECT_FALSE(dialog.Timer1->isActive());
        dialog.Command1->click();
    });
}

TEST_F(VerifyLinksDialogTest, OnlyAFinal2xxAnswerIsOk)
{
    struct Case
    {
        const char *what;
        QString address;
        bool ok;
    };
    const QList<Case> cases = {
        {"a page", server.Address(QStringLiteral("/page")), true},
        {"204 without a body", server.Address(QStringLiteral("/no-content")), true},
        {"an empty 200", server.Address(QStringLiteral("/empty")), true},
        {"a redirect to a page", server.Address(QStringLiteral("/to-page")), true},
        {"redirects in a chain", server.Address(QStringLiteral("/chain/3")), true},
        {"404 with a body", server.Address(QStringLiteral("/status/404")), false},
        {"500 with a body", server.Address(QStringLiteral("/status/500")), false},
        {"a redirect loop", server.Address(QStringLiteral("/loop/0")), false},
        {"a closed port", QStringLiteral("http://127.0.0.1:%1/").arg(LoopbackServer::ClosedPort()), false},
        {"a server that never answers", server.Address(QStringLiteral("/stall")), false},
        // The status is all a check waits for: what becomes of the body after it does not count.
        {"a body that stops coming", server.Address(QStringLiteral("/stall-body")), true},
        {"a server that breaks off midway", server.Address(QStringLiteral("/broken")), true},
        {"a body without end", server.Address(QStringLiteral("/endless")), true},
    };
    VerifyLinksDialog dialog(QStringLiteral("*"));
    // At 1.5 seconds the cases that never answer end through the timeout, well inside the 5-second
    // limit checked below.
    dialog.Timer1->setInterval(1500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer clock;
        clock.start();
        // CheckLink is called directly on a dialog that is never shown. A redirect is followed to
        // its final answer, and a loop ends as a failure.
        EXPECT_EQ(dialog.CheckLink(c.address), c.ok);
        EXPECT_LT(clock.elapsed(), 5000);
        // After each check the finished flag is set, the timer is stopped and the transfer is
        // idle, so the same dialog can run the next case at once.
        EXPECT_TRUE(dialog.CheckFinished);
        EXPECT_FALSE(dialog.Timer1->isActive());
        EXPECT_FALSE(dialog.Inet1->isRunning());
    }
}

TEST_F(VerifyLinksDialogTest, AnalyseListsThenFinishChecksEveryRow)
{
    ASSERT_TRUE(site.Write(QStringLiteral("lokalny.plik.html"), "here"));
    PageLinking({QStringLiteral("/page"), QStringLiteral("/status/404"), QStringLiteral("/no-content")});
    // The local link names an existing file beside the page and is not listed; only the three
    // server addresses are.
    CurText->SetText(CurText->Text() + QStringLiteral("<a href=\"lokalny.plik.html\">l</a>"));
    const QString ok = server.Address(QStringLiteral("/page"));
    const QString missing = server.Address(QStringLiteral("/status/404"));
    const QString empty = server.Address(QStringLiteral("/no-content"));
    Verify([&](VerifyLinksDialog &dialog) {
        dialog.NextPage->click();
        // After listing, the button becomes "&Zakończ" and stays enabled, and every status is
        // still empty.
        EXPECT_EQ(dialog.NextPage->text(), orvtest::U("&Zakończ"));
        EXPECT_TRUE(dialog.NextPage->isEnabled());
        EXPECT_EQ(VerifyRows(dialog.Lista), (QStringList{ok + " | " + page + " | ", missing + " | " + page + " | ",
                                                         empty + " | " + page + " | "}));
        dialog.NextPage->click();
        // Once the checks have run the button is disabled, so the rows cannot be checked a second
        // time. The 404 gets "Brak odpowiedzi" and the dialog stays open.
        EXPECT_FALSE(dialog.NextPage->isEnabled());
        EXPECT_EQ(VerifyRows(dialog.Lista),
                  (QStringList{ok + " | " + page + " | OK", missing + " | " + page + " | Brak odpowiedzi",
                               empty + " | " + page + " | OK"}));
        EXPECT_TRUE(dialog.isVisible());
        dialog.Command1->click();
    });
}

TEST_F(VerifyLinksDialogTest, FinishWithAnEmptyListChecksNothing)
{
    WindowWith(QStringLiteral("<p>bez odnośników</p>"), page);
    Verify([](VerifyLinksDialog &dialog) {
        // Two presses on a page without links list nothing, make no request, and still disable the
        // button.
        dialog.NextPage->click();
        dialog.NextPage->click();
        EXPECT_FALSE(dialog.NextPage->isEnabled());
        EXPECT_EQ(dialog.Lista->topLevelItemCount(), 0);
        EXPECT_FALSE(dialog.Inet1->isRunning());
        dialog.Command1->click();
    });
}

TEST_F(VerifyLinksDialogTest, AProjectIsListedFileByFile)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<a href=\"http://a.example/\">"));
    ASSERT_TRUE(site.Write(QStringLiteral("sub/b.html"), "<a href=\"http://b.example/\"><a href=\"http://a.example/\">"));
    ASSERT_TRUE(site.Write(QStringLiteral("strona.pro"), "[Files]\r\nBaseDir=" + site.Path().toUtf8()
                                                             + "\r\nFileCount=2\r\nFileName1=index.html\r\n"
                                                               "FileName2=sub\\b.html\r\n"));
    // "@" before the path selects the project. NextPage_Click lists the rows without the dialog
    // being shown, and no request is made.
    VerifyLinksDialog dialog(QStringLiteral("@") + site.File(QStringLiteral("strona.pro")));
    dialog.NextPage_Click();
    EXPECT_EQ(VerifyRows(dialog.Lista),
              (QStringList{QStringLiteral("http://a.example/ | index.html | "), QStringLiteral("http://b.example/ | sub/b.html | ")}));
}

// A project made of a site with pages in folders, as "Generuj plik projektu" makes it, checked
// from the project panel: each page's links are read from its own folder, as a browser reads
// them, so that only the missing file and the outside addresses are listed.
TEST_F(VerifyLinksDialogTest, AProjectsPagesInFoldersReadTheirLinksFromTheirOwnFolder)
{
    orvtest::TempFolder program;
    // The program folder is pointed at a temporary folder, and its PROJEKTY folder is made
    // beforehand.
    orvtest::UseAsProgramDir(program, {});
    ASSERT_TRUE(QDir().mkpath(program.File(QStringLiteral("PROJEKTY"))));
    const QString ok = server.Address(QStringLiteral("/page"));
    const QString missing = server.Address(QStringLiteral("/status/404"));
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<a href=\"sub/a.html\">a</a> <a href=\"" + ok.toUtf8() + "\">ok</a>"));
    // Links through "..", "." and a fragment are resolved against sub/ and reach index.html,
    // sub/b.html and sub/x.html. Only ../brak.html names no file, and the ok address repeats that
    // of index.html.
    ASSERT_TRUE(site.Write(QStringLiteral("sub/a.html"),
                           "<a href=\"../index.html\">home</a> <a href=\"../index.html#top\">top</a>"
                           " <a href=\"./b.html\">b</a> <a href=\"sub2/../x.html\">x</a>"
                           " <a href=\"../obrazy/../sub/./b.html\">b again</a> <a href=\"../brak.html\">gone</a>"
                           " <a href=\"" + missing.toUtf8() + "\">404</a> <a href=\"" + ok.toUtf8() + "\">ok again</a>"));
    ASSERT_TRUE(site.Write(QStringLiteral("sub/b.html"), "<a href=\"../sub/x.html\">x</a>"));
    ASSERT_TRUE(site.Write(QStringLiteral("sub/x.html"), "<a href=\"./../index.html\">home</a>"));
    // pageCount 4 shows that all four pages were found by following the links from index.html.
    const ProjectBuildResult built = BuildProjectFileList(site.File(QStringLiteral("index.html")), QStringLiteral("strona"));
    ASSERT_EQ(built.outcome, ProjectBuildResult::Outcome::Written);
    ASSERT_EQ(built.pageCount, 4);

    EXPECT_TRUE(orvtest::DriveModal<VerifyLinksDialog>(
        [&] {
            DialogValue = QStringLiteral("@") + built.projectPath;
            ShowVerifyLinks();
        },
        [&](VerifyLinksDialog &dialog) {
            dialog.NextPage->click();
            // The missing local file is listed with its text as written, and the repeated ok
            // address is listed once, under index.html.
            EXPECT_EQ(VerifyRows(dialog.Lista), (QStringList{ok + " | index.html | ",
                                                             QStringLiteral("../brak.html | sub/a.html | "),
                                                             missing + " | sub/a.html | "}));
            dialog.NextPage->click();
            // A missing local file gets the same "Brak odpowiedzi" as the 404 address.
            EXPECT_EQ(VerifyRows(dialog.Lista),
                      (QStringList{ok + " | index.html | OK", QStringLiteral("../brak.html | sub/a.html | Brak odpowiedzi"),
                                   missing + " | sub/a.html | Brak odpowiedzi"}));
            dialog.Command1->click();
        }));
}

// A page in a folder of the site with links as pages write them, checked from the editor and as
// a project's file: the links to files beside it are no outside links, and each outside address
// reaches the server whole, its references read, as a browser sends it.
TEST_F(VerifyLinksDialogTest, BothModesRequestTheWholeAddressAsABrowserSendsIt)
{
    // The query holds a second "?", commas and percent escapes, and must reach the server
    // unchanged.
    const QString longPath = QStringLiteral("/record/") + QString(100, QLatin1Char('d'))
        + QStringLiteral("?dwzone=x?open&l=132,t%3Dgr,%20p%3Dsaxon");
    // The space and the non-ASCII letter are sent percent-encoded, as the recorded paths below
    // show.
    const QString spacedPath = orvtest::U("/record/a b?q=ż&r=1");
    // The local links use a backslash, a query, a fragment and an &amp; entity. Each resolves to a
    // file written below, so none is listed.
    QString text = QStringLiteral("<a href=\"..\\b.html\">1</a> <a href=\"../b.html?x=1\">2</a>"
                                  " <a href=\"c.html#x\">3</a> <a href=\"../a&amp;b.html\">4</a>");
    // Writing "&" as "&amp;" in the attribute means the entity must be read back to "&" before the
    // request is sent.
    text += QStringLiteral(" <a href=\"") + server.Address(longPath).replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        + QStringLiteral("\">5</a>");
    // A single-quoted attribute with a numeric entity and &amp;, to be read into the same address
    // as spacedPath.
    text += QStringLiteral(" <a href='") + server.Address(QStringLiteral("/record/a b?q=&#380;&amp;r=1"))
        + QStringLiteral("'>6</a>");
    ASSERT_TRUE(site.Write(QStringLiteral("b.html"), "b"));
    ASSERT_TRUE(site.Write(QStringLiteral("a&b.html"), "ab"));
    ASSERT_TRUE(site.Write(QStringLiteral("sub/c.html"), "c"));
    ASSERT_TRUE(site.Write(QStringLiteral("sub/strona.html"), text.toLatin1()));
    ASSERT_TRUE(site.Write(QStringLiteral("strona.pro"), "[Files]\r\nBaseDir=" + site.Path().toUtf8()
                                                             + "\r\nFileCount=1\r\nFileName1=sub/strona.html\r\n"));
    const QString pagePath = site.File(QStringLiteral("sub/strona.html"));
    WindowWith(text, pagePath);

    struct Mode
    {
        QString entryValue;
        QString location;
    };
    // The editor mode shows the page's full path as location, the project mode its name within the
    // project.
    const QList<Mode> modes = {
        {QStringLiteral("*"), pagePath},
        {QStringLiteral("@") + site.File(QStringLiteral("strona.pro")), QStringLiteral("sub/strona.html")},
    };
    for (const Mode &mode : modes) {
        SCOPED_TRACE(mode.entryValue.toStdString());
        EXPECT_TRUE(orvtest::DriveModal<VerifyLinksDialog>(
            [&] {
                DialogValue = mode.entryValue;
                ShowVerifyLinks();
            },
            [&](VerifyLinksDialog &dialog) {
                dialog.NextPage->click();
                dialog.NextPage->click();
                EXPECT_EQ(VerifyRows(dialog.Lista),
                          (QStringList{server.Address(longPath) + " | " + mode.location + " | OK",
                                       server.Address(spacedPath) + " | " + mode.location + " | OK"}));
                dialog.Command1->click();
            }));
    }
    HttpTransfer transfer;
    // /recorded gives back each requested path and query on its own line. Each mode sends each
    // address once, so the two lines appear twice in all.
    const QString once = longPath + QStringLiteral("\n/record/a%20b?q=%C5%BC&r=1\n");
    EXPECT_EQ(QString::fromLatin1(transfer.download(server.Address(QStringLiteral("/recorded"))).body), once + once);
}

TEST_F(VerifyLinksDialogTest, CancelStopsTheWaitingRequestAndChecksNoFurtherRow)
{
    // /stall comes first, so the cancel arrives while its request waits and /page is still
    // unchecked.
    PageLinking({QStringLiteral("/stall"), QStringLiteral("/page")});
    Verify([&](VerifyLinksDialog &dialog) {
        const qint64 ran = CheckAndStop(dialog, 300, [&] { dialog.Command1->click(); });
        EXPECT_LT(ran, 5000);
        EXPECT_TRUE(dialog.CheckCancelled);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.Inet1->isRunning());
        EXPECT_FALSE(dialog.Timer1->isActive());
        ASSERT_EQ(dialog.Lista->topLevelItemCount(), 2);
        // The stopped row gets "Brak odpowiedzi", while the row after it keeps an empty status
        // because it was never checked.
        EXPECT_EQ(dialog.Lista->topLevelItem(0)->text(2), QStringLiteral("Brak odpowiedzi"));
        EXPECT_EQ(dialog.Lista->topLevelItem(1)->text(2), QString());
    });
    // One request in all shows that /page was never sent after the cancel.
    EXPECT_EQ(RequestsServed(), 1);
}

TEST_F(VerifyLinksDialogTest, TheCloseBoxAndEscapeCancelAsWell)
{
    PageLinking({QStringLiteral("/stall"), QStringLiteral("/page")});
    // The close box sends a close, and Escape comes in as reject; both must cancel like "&Anuluj".
    const std::function<void(VerifyLinksDialog &)> closings[] = {
        [](VerifyLinksDialog &dialog) { dialog.close(); },
        [](VerifyLinksDialog &dialog) { dialog.reject(); },
    };
    for (const auto &closing : closings) {
        Verify([&](VerifyLinksDialog &dialog) {
            const qint64 ran = CheckAndStop(dialog, 300, [&] { closing(dialog); });
            EXPECT_LT(ran, 5000);
            EXPECT_TRUE(dialog.CheckCancelled);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_FALSE(dialog.Inet1->isRunning());
            ASSERT_EQ(dialog.Lista->topLevelItemCount(), 2);
            EXPECT_EQ(dialog.Lista->topLevelItem(1)->text(2), QString());
        });
    }
    // Two runs, each sending only /stall, give two requests.
    EXPECT_EQ(RequestsServed(), 2);
}

TEST_F(VerifyLinksDialogTest, ADialogDestroyedWhileARequestWaitsIsNotTouchedAgain)
{
    PageLinking({QStringLiteral("/stall"), QStringLiteral("/page")});
    // Made on the heap and guarded by QPointer, which becomes null once the dialog is deleted.
    auto *dialog = new VerifyLinksDialog(QStringLiteral("*"));
    QPointer<VerifyLinksDialog> guard(dialog);
    dialog->show();
    dialog->Timer1->setInterval(60000);
    dialog->NextPage_Click();
    ASSERT_EQ(dialog->Lista->topLevelItemCount(), 2);
    QObject context;
    // The delete runs while NextPage_Click is still waiting on /stall, so the call has to return
    // without touching the dialog again.
    QTimer::singleShot(300, &context, [&] { delete guard.data(); });
    QElapsedTimer clock;
    clock.start();
    dialog->NextPage_Click();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(guard.isNull());
    // Deleting a null pointer does nothing; if the guard was not cleared, this frees the dialog.
    delete guard.data();
    // One request shows that /page was never sent after the dialog was gone.
    EXPECT_EQ(RequestsServed(), 1);
}

} // namespace

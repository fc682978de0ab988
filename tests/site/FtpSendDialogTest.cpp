/*
 * Tests the upload dialog against a temporary program folder. The server combo is filled from the
 * .ftp files in its FTPs folder. Command3 adds a trailing slash to the target folder, refuses line
 * breaks and closes the dialog. The toolbar's "open" and "delete" actions fill and trim the file
 * list, and SendDialogRows turns chosen paths into queue rows. Each test starts from a fresh
 * program folder with an empty FTPs folder and no passwords remembered for the run. Message boxes
 * and file pickers are answered and recorded through orvtest::Prompts. TearDown cancels any queue
 * window a test loaded and flushes deferred deletes, so no window outlives its test.
 */
#include "site/FtpSendDialog.h"

#include "site/FtpQueueWindow.h"
#include "site/FtpServers.h"
#include "site/FtpServersDialog.h"

#include "CoreTestSupport.h"
#include "ModalDialogs.h"
#include "SecretService.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Expected when Command3 is clicked while the server combo is empty.
const QString NoTargetServerText = QStringLiteral("Nie wybrany serwer docelowy !");
// Expected both for a target folder and for a picked file name holding CR or LF.
const QString SendLineBreakText = QStringLiteral("Nazwa zawiera niedozwolone znaki.");

class FtpSendDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Makes the temporary folder the program folder, so the FTPs folder the dialog reads lives
        // inside it.
        orvtest::UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("FTPs"))));
        // Clears passwords an earlier test left in the run's memory, so each test starts without
        // any.
        ForgetFtpPasswordsOfRun();
    }
    // A queue the test loaded is cancelled and deleted here, so that no live window, with its
    // timer, reaches the tests that follow.
    void TearDown() override
    {
        if (FtpQueueWindow *window = LoadedFtpQueue())
            window->CancelAll();
        // Delivers pending deleteLater events now, so a window that removes itself that way is
        // already gone when the next line checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(LoadedFtpQueue(), nullptr);
        ForgetFtpPasswordsOfRun();
    }

    void Server(const QString &name)
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("FTPs/") + name + QStringLiteral(".ftp"),
                                    "[User]\r\nID=u\r\n[Server]\r\nAddres=127.0.0.1\r\nPort=21\r\n"));
    }
    // Finds a toolbar action by the key in its data(), not by position, and returns null if no
    // action carries that key.
    static QAction *Button(const FtpSendDialog &dialog, const QString &key)
    {
        for (QAction *action : dialog.Toolbar1->actions())
            if (action->data().toString() == key)
                return action;
        return nullptr;
    }

    // Declared before the folders, so it is constructed first and destroyed last of the three
    // members.
    orvtest::NoSecretService m_noKeyring;
    orvtest::TempFolder m_program;
    // A second temporary folder that holds the local files picked for sending, apart from the
    // program folder.
    orvtest::TempFolder m_files;
};

TEST_F(FtpSendDialogTest, ShowsItsTexts)
{
    FtpSendDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wyślij plik na serwer"));
    EXPECT_EQ(dialog.Frame1->title(), QStringLiteral("Serwer"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Serwer"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Katalog docelowy"));
    EXPECT_EQ(dialog.Frame2->title(), QStringLiteral("Pliki"));
    EXPECT_EQ(dialog.Command1->text(), QStringLiteral("Nowy..."));
    EXPECT_EQ(dialog.Command3->text(), QStringLiteral("&Wyślij"));
    EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Anuluj"));
    // A fresh dialog starts with the root folder as its target.
    EXPECT_EQ(dialog.TargetDir->text(), QStringLiteral("/"));
    EXPECT_FALSE(dialog.ServersList->isEditable());
    EXPECT_EQ(dialog.Lista->selectionMode(), QAbstractItemView::SingleSelection);
    // Exactly two toolbar actions, so the Button lookups below cannot hit a third one with the
    // same key.
    ASSERT_EQ(dialog.Toolbar1->actions().size(), 2);
    ASSERT_TRUE(Button(dialog, QStringLiteral("open")));
    ASSERT_TRUE(Button(dialog, QStringLiteral("delete")));
    EXPECT_EQ(Button(dialog, QStringLiteral("open"))->toolTip(), QStringLiteral("Wstaw plik do listy"));
    EXPECT_EQ(Button(dialog, QStringLiteral("delete"))->toolTip(), orvtest::U("Usuń plik z listy"));
}

TEST_F(FtpSendDialogTest, WithoutServersSendingIsRefusedAndTheDialogStays)
{
    FtpSendDialog dialog;
    dialog.show();
    // No server file was written, so the combo has nothing to list.
    EXPECT_EQ(dialog.ServersList->count(), 0);
    dialog.Command3->click();
    // Exactly one message, and the still-visible dialog shows that sending stopped at the check.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({NoTargetServerText}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FtpSendDialogTest, ListsTheServersSortedWithTheFirstSelected)
{
    // Written in an order that is neither the expected order nor a plain code-point order.
    for (const char *name : {"zeta", "Ćma", "alfa", "Beta"})
        Server(orvtest::U(name));
    FtpSendDialog dialog;
    // Case is ignored and Ć falls between B and z: a code-point sort would put "Beta" before
    // "alfa" and "Ćma" after "zeta".
    EXPECT_EQ(orvtest::ComboItems(dialog.ServersList),
              QStringList({QStringLiteral("alfa"), QStringLiteral("Beta"), orvtest::U("Ćma"), QStringLiteral("zeta")}));
    // The first sorted entry is selected as soon as the dialog is built.
    EXPECT_EQ(dialog.ServersList->currentIndex(), 0);
}

TEST_F(FtpSendDialogTest, NewOpensTheServerDialogAndReadsTheServersAgain)
{
    Server(QStringLiteral("beta"));
    FtpSendDialog dialog;
    dialog.show();
    // "beta" is picked first, so the last check can show that the new server replaces this
    // selection.
    orvtest::PickComboEntry(dialog.ServersList, QStringLiteral("beta"));
    // The server dialog asks the keyring while it opens, so it is looked for until it is up.
    bool driven = false;
    // Command1->click() blocks inside the server dialog's modal loop, so this timer, polling every
    // 10 ms, is what fills and saves that dialog from inside the loop.
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *servers = qobject_cast<FtpServersDialog *>(QApplication::activeModalWidget());
        if (!servers)
            return;
        look.stop();
        driven = true;
        servers->Name_->setText(QStringLiteral("alfa"));
        servers->URL->setText(QStringLiteral("h"));
        servers->User->setText(QStringLiteral("u"));
        // Command2 saves the server file for "alfa" and closes the server dialog, which lets the
        // click on Command1 return.
        servers->Command2->click();
    });
    look.start();
    // After 20 seconds any server dialog still open is rejected so the test cannot hang; parenting
    // it to look drops it once look is destroyed.
    QTimer::singleShot(20000, &look, [&] {
        if (auto *open = qobject_cast<FtpServersDialog *>(QApplication::activeModalWidget()))
            open->reject();
    });
    dialog.Command1->click();
    // Fails if the timer never found the server dialog before click() returned.
    EXPECT_TRUE(driven);
    // The list was read again from disk and now holds the saved "alfa".
    EXPECT_EQ(orvtest::ComboItems(dialog.ServersList), QStringList({QStringLiteral("alfa"), QStringLiteral("beta")}));
    // The newly saved server becomes current, replacing the "beta" picked earlier.
    EXPECT_EQ(dialog.ServersList->currentText(), QStringLiteral("alfa"));
}

TEST_F(FtpSendDialogTest, TheTargetFolderGetsItsSlashBeforeTheDialogCloses)
{
    Server(QStringLiteral("dom"));
    const std::pair<const char *, const char *> cases[] = {
        {"", "/"}, {"/", "/"}, {"/www", "/www/"}, {"www/strony", "www/strony/"}, {"/a b/ż/", "/a b/ż/"}};
    for (const auto &[typed, sent] : cases) {
        FtpSendDialog dialog;
        dialog.show();
        dialog.TargetDir->setText(orvtest::U(typed));
        dialog.Command3->click();
        // The slash is written back into the box itself, so callers read the normalised folder
        // from TargetDir.
        EXPECT_EQ(dialog.TargetDir->text(), orvtest::U(sent)) << typed;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
    }
    // No case raised any prompt: sending with no files listed accepts the dialog without asking.
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(FtpSendDialogTest, AFolderHoldingALineBreakIsRefused)
{
    Server(QStringLiteral("dom"));
    // CR and LF are refused on their own as well as together, anywhere in the text.
    for (const char *typed : {"/www\r\nDELE x", "/a\nb/", "/a\r"}) {
        // Cleared for each case, so Messages() holds only that case's refusal.
        orvtest::Prompts().Reset();
        FtpSendDialog dialog;
        dialog.show();
        dialog.TargetDir->setText(QString::fromUtf8(typed));
        dialog.Command3->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({SendLineBreakText}));
        EXPECT_TRUE(dialog.isVisible());
        // A refused folder is left exactly as typed, with no slash added.
        EXPECT_EQ(dialog.TargetDir->text(), QString::fromUtf8(typed));
    }
}

TEST_F(FtpSendDialogTest, ChoosesFilesOneAtATimeEachListedOnce)
{
    ASSERT_TRUE(m_files.Write(QStringLiteral("index.html"), "<p>x</p>"));
    // Differs from index.html only in case, to show that duplicates are compared case-sensitively.
    ASSERT_TRUE(m_files.Write(QStringLiteral("Index.html"), "<p>y</p>"));
    const QString index = m_files.File(QStringLiteral("index.html"));
    const QString upper = m_files.File(QStringLiteral("Index.html"));
    FtpSendDialog dialog;
    dialog.show();
    // Five picker answers are queued: a file, a cancelled picker (empty), the same file again, the
    // case variant, and a name holding a line break.
    for (const QString &answer : {index, QString(), index, upper, m_files.File(QStringLiteral("a\nb.html"))})
        orvtest::Prompts().AnswerFile(answer);
    for (int i = 0; i < 5; ++i)
        Button(dialog, QStringLiteral("open"))->trigger();
    // The cancel adds nothing, the repeat is dropped, the case variant is kept, and the line-break
    // name is refused, leaving two entries.
    EXPECT_EQ(orvtest::ListItems(dialog.Lista), QStringList({index, upper}));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({SendLineBreakText}));
    // The first recorded call is the open picker, which shows its title and its "label|patterns|"
    // filter.
    const auto &open = orvtest::Prompts().Calls().front();
    EXPECT_EQ(open.kind, QStringLiteral("open"));
    EXPECT_EQ(open.file.title, orvtest::U("Wyślij pliki"));
    EXPECT_EQ(open.file.filter, QStringLiteral("Pliki HTML|*.html;*.htm;*.asp;*.class;*.java;*.js;*.cgi|"
                                               "Pliki graficzne|*.jpg;*.gif;*.png|Multimedia|*.mid;*.wav;*.avi|"
                                               "Wszystkie pliki|*.*|"));

    // "delete" with nothing selected leaves the list; with a selection it removes that entry.
    dialog.Lista->clearSelection();
    // Clearing the current item as well leaves "delete" with no row at all to act on.
    dialog.Lista->setCurrentItem(nullptr);
    Button(dialog, QStringLiteral("delete"))->trigger();
    EXPECT_EQ(dialog.Lista->count(), 2);
    // Row 0 holds index.html, so deleting it leaves only Index.html.
    dialog.Lista->setCurrentRow(0);
    Button(dialog, QStringLiteral("delete"))->trigger();
    EXPECT_EQ(orvtest::ListItems(dialog.Lista), QStringList({upper}));
}

TEST_F(FtpSendDialogTest, CancellingQueuesNothing)
{
    Server(QStringLiteral("dom"));
    FtpSendDialog dialog;
    dialog.show();
    dialog.TargetDir->setText(QStringLiteral("/www"));
    dialog.Command2->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancelling leaves "/www" without its slash, because the slash is added only on the send
    // path.
    EXPECT_EQ(dialog.TargetDir->text(), QStringLiteral("/www"));
}

TEST_F(FtpSendDialogTest, RowsCarryTheFileItsSizeTheFolderAndTheServer)
{
    ASSERT_TRUE(m_files.Write(QStringLiteral("strona główna.html"), QByteArray(1500, 'x')));
    ASSERT_TRUE(m_files.Write(QStringLiteral("logo.png"), QByteArray(10, 'p')));
    ASSERT_TRUE(m_files.Write(QStringLiteral("pusty.txt"), QByteArray()));
    const QString page = m_files.File(orvtest::U("strona główna.html"));
    const QString logo = m_files.File(QStringLiteral("logo.png"));
    const QString empty = m_files.File(QStringLiteral("pusty.txt"));
    const QString gone = m_files.File(QStringLiteral("zniknął.gif"));
    const QList<FtpQueueItem> rows =
        SendDialogRows({page, logo, page, empty, gone, m_files.File(QStringLiteral("zły\nplik"))}, QStringLiteral("/www/"),
                       QStringLiteral("Mój serwer"));
    struct Expected
    {
        QString key, fileName, size;
    };
    // The repeated page and the line-break name are dropped, and rows keep the order of first
    // appearance. The expected "1.4 KB" for 1500 bytes matches 1500 / 1024 = 1.46 with the second
    // digit dropped. A file that does not exist still gets a row, with an empty size.
    const Expected expected[] = {{page, orvtest::U("strona główna.html"), QStringLiteral("1.4 KB")},
                                 {logo, QStringLiteral("logo.png"), QStringLiteral("10 B")},
                                 {empty, QStringLiteral("pusty.txt"), QStringLiteral("0 B")},
                                 {gone, orvtest::U("zniknął.gif"), QString()}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // key holds the full path and fileName only its last part.
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].fileName, expected[i].fileName);
        EXPECT_EQ(rows[i].size, expected[i].size) << rows[i].fileName.toStdString();
        EXPECT_EQ(rows[i].remoteFolder, QStringLiteral("/www/"));
        EXPECT_EQ(rows[i].server, orvtest::U("Mój serwer"));
        // Every row starts with an empty status.
        EXPECT_EQ(rows[i].status, QString());
    }
}

TEST_F(FtpSendDialogTest, SendingWithNoFilesClosesTheDialog)
{
    Server(QStringLiteral("dom"));
    // DriveModal opens the dialog through xmn_ftpclient_Click and clicks Command3 on it; with no
    // files listed, that click closes the dialog.
    EXPECT_TRUE(orvtest::DriveModal<FtpSendDialog>([] { xmn_ftpclient_Click(); },
                                                   [](FtpSendDialog &dialog) { dialog.Command3->click(); }));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

} // namespace

// Opening a page from an address: the dialog's texts and history, the new untitled window, its
// character set, and the answers that open nothing.

#include "site/RemoteFileDialog.h"

#include "site/HttpTransfer.h"

#include "core/SharedState.h"
#include "editor/TEditor.h"

#include "EditorWindowFixture.h"
#include "LoopbackServer.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

using namespace orv;

namespace {

const QString RemoteErrorText = QStringLiteral("Podany plik jest pusty lub nie istnieje !");

// Sets an environment variable for its lifetime.
class RemoteEnvGuard
{
public:
    RemoteEnvGuard(const char *name, const QString &value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~RemoteEnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

QList<TEditor *> RemoteEditorWindows()
{
    QList<TEditor *> windows;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *editor = qobject_cast<TEditor *>(widget))
            windows << editor;
    }
    return windows;
}

class RemoteFileDialogTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        ProgramDir = m_program.Path();
        ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("Listy"))));
        ASSERT_TRUE(m_site.Write(QStringLiteral("index.html"), "<html><body>start</body></html>"));
        ASSERT_TRUE(m_site.Write(QStringLiteral("pusty.html"), ""));
        ASSERT_TRUE(m_site.Write(QStringLiteral("utf8.html"),
                                 "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                                 "</head><body>Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87</body></html>"));
        ASSERT_TRUE(m_site.Write(QStringLiteral("latin2.html"),
                                 "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                 "charset=iso-8859-2\"></head><body>Za\xbf\xf3\xb3\xe6</body></html>"));
    }

    // Shows the dialog through its command and drives it.
    static void OpenRemote(const std::function<void(RemoteFileDialog &)> &drive)
    {
        EXPECT_TRUE(orvtest::DriveModal<RemoteFileDialog>([] { mn_openremote_Click(); }, drive));
    }

    // Types `address` and presses "&Ok"; whether the dialog closed.
    static bool OpenAddress(const QString &address)
    {
        bool closed = false;
        OpenRemote([&](RemoteFileDialog &dialog) {
            dialog.RemoteFile->setEditText(address);
            dialog.Command2->click();
            closed = !dialog.isVisible();
            if (!closed)
                dialog.Command1->click();
        });
        return closed;
    }

    QByteArray History() const { return orvtest::FileBytes(m_program.File(QStringLiteral("Listy/Remote.lst"))); }

    orvtest::StepsCloseDialogs m_stepsClose;
    orvtest::TempFolder m_program;
    orvtest::TempFolder m_site;
};

TEST_F(RemoteFileDialogTest, ShowsItsTextsAndTheHistory)
{
    ASSERT_TRUE(m_program.Write(QStringLiteral("Listy/Remote.lst"), "http://a.example/\r\nhttp://b.example/x.html\r\n"));
    OpenRemote([](RemoteFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), orvtest::U("Otwórz zdalny plik"));
        EXPECT_EQ(dialog.SSPanel2->text(),
                  orvtest::U("Otwiera zdalnie plik - prosto z sieci Internet. Nazwę pliku należy podać wraz z adresem "
                             "np.: http://www.example.com/index.html. Jeżeli podamy tylko sam adres (nie sprecyzujemy "
                             "nazwy pliku), program otworzy domyślny plik z tego adresu (najczęściej 'index.html'). "
                             "Aby skorzystać z tej opcji programu, należy być On-Line (być połączonym z siecią "
                             "Internet)"));
        EXPECT_EQ(dialog.SSPanel1->text(), QStringLiteral("Nazwa i adres pliku"));
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_TRUE(dialog.RemoteFile->isEditable());
        ASSERT_EQ(dialog.RemoteFile->count(), 2);
        EXPECT_EQ(dialog.RemoteFile->currentText(), QStringLiteral("http://b.example/x.html"));
        dialog.Command1->click();
    });
    EXPECT_TRUE(RemoteEditorWindows().isEmpty());
}

TEST_F(RemoteFileDialogTest, AnAddressIsRememberedOnceAlsoWhenNothingCame)
{
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QString missing = server.Address(QStringLiteral("/brak.html"));
    EXPECT_FALSE(OpenAddress(missing));
    EXPECT_FALSE(OpenAddress(missing.toUpper().replace(QStringLiteral("HTTP://"), QStringLiteral("http://"))));
    EXPECT_EQ(History(), (missing + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(orvtest::Prompts().Messages(), (QStringList{RemoteErrorText, RemoteErrorText}));
    EXPECT_TRUE(RemoteEditorWindows().isEmpty());
}

TEST_F(RemoteFileDialogTest, APageOpensInNewUntitledWindowsThatCountAsChanged)
{
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    EXPECT_TRUE(OpenAddress(server.Address(QStringLiteral("/index.html"))));
    // An address without a file name: whatever the server sends for it.
    EXPECT_TRUE(OpenAddress(server.Address(QStringLiteral("/"))));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    const QList<TEditor *> windows = RemoteEditorWindows();
    ASSERT_EQ(windows.size(), 2);
    QStringList captions;
    for (TEditor *window : windows) {
        captions << window->Caption();
        EXPECT_EQ(window->EditedText->Text(), QStringLiteral("<html><body>start</body></html>"));
        EXPECT_EQ(window->NeedToBeSaved, QStringLiteral("True"));
        EXPECT_TRUE(window->WordWrapChecked);
        EXPECT_TRUE(window->EditedText->WordWrap());
        EXPECT_EQ(window->EditedText->SelStart(), 0);
    }
    captions.sort();
    EXPECT_EQ(captions, (QStringList{orvtest::U("BezTytułu.html"), orvtest::U("BezTytułu1.html")}));
    EXPECT_EQ(CurEditor->Caption(), orvtest::U("BezTytułu1.html"));
}

// The files below `folder` that hold `secret`, as text of any of its usual encodings.
QStringList FilesHolding(const QString &folder, const QString &secret)
{
    QStringList holding;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = orvtest::FileBytes(path);
        if (bytes.contains(secret.toUtf8()) || bytes.contains(QByteArray(reinterpret_cast<const char *>(secret.utf16()),
                                                                             secret.size() * 2)))
            holding << path;
    }
    return holding;
}

// A password typed in the address opens the page, and is neither written to the history nor
// shown again; the user stays in the address.
TEST_F(RemoteFileDialogTest, APasswordInTheAddressIsUsedButNeverKept)
{
    LoopbackServer bad = LoopbackServer::Misbehaving();
    ASSERT_NE(bad.Port(), 0) << bad.Failure().toStdString();
    const QString typed = bad.Address(QStringLiteral("/private"))
                              .replace(QStringLiteral("http://"), QStringLiteral("http://uzytkownik:TajneHaslo123@"));
    const QString kept
        = bad.Address(QStringLiteral("/private")).replace(QStringLiteral("http://"), QStringLiteral("http://uzytkownik@"));
    // Without the password the server opens nothing: the page came by the address as typed.
    EXPECT_FALSE(OpenAddress(kept));
    EXPECT_TRUE(OpenAddress(typed));
    ASSERT_EQ(RemoteEditorWindows().size(), 1);
    EXPECT_EQ(CurEditor->EditedText->Text(), QStringLiteral("<html><body>private page</body></html>"));
    EXPECT_EQ(History(), (kept + QStringLiteral("\r\n")).toUtf8());

    OpenRemote([&](RemoteFileDialog &dialog) {
        EXPECT_EQ(dialog.RemoteFile->currentText(), kept);
        for (int i = 0; i < dialog.RemoteFile->count(); ++i)
            EXPECT_FALSE(dialog.RemoteFile->itemText(i).contains(QStringLiteral("TajneHaslo123")));
        dialog.Command1->click();
    });
    EXPECT_EQ(FilesHolding(ProgramDir, QStringLiteral("TajneHaslo123")), QStringList());
    const QString testRoot = QFileInfo(qEnvironmentVariable("ORVANTA_WINDIR")).path();
    EXPECT_EQ(FilesHolding(testRoot, QStringLiteral("TajneHaslo123")), QStringList());
}

// A password typed with a "#", "?" or "/" of its own cannot be cut out of the address: the
// address is not kept at all, and no file of the program's folders holds the password.
TEST_F(RemoteFileDialogTest, APasswordThatCannotBeCutOutLeavesNoHistory)
{
    LoopbackServer bad = LoopbackServer::Misbehaving();
    ASSERT_NE(bad.Port(), 0) << bad.Failure().toStdString();
    const QString testRoot = QFileInfo(qEnvironmentVariable("ORVANTA_WINDIR")).path();
    for (const QString &password : {QStringLiteral("Tajne#Haslo1"), QStringLiteral("Tajne?Haslo2"), QStringLiteral("Tajne/Haslo3")}) {
        SCOPED_TRACE(password.toStdString());
        const QString typed = bad.Address(QStringLiteral("/private"))
                                  .replace(QStringLiteral("http://"), QStringLiteral("http://uzytkownik:%1@").arg(password));
        OpenAddress(typed);
        EXPECT_EQ(History(), QByteArray());
        EXPECT_EQ(FilesHolding(ProgramDir, password), QStringList());
        EXPECT_EQ(FilesHolding(testRoot, password), QStringList());
    }
}

// An address remembered without its password, chosen again from the history, is answered 401 by
// its server: the user is told to type the user name and password with it, not that the file is
// missing. Nothing opens, and the address stays remembered once.
TEST_F(RemoteFileDialogTest, AServerAskingForAPasswordSaysSo)
{
    LoopbackServer bad = LoopbackServer::Misbehaving();
    ASSERT_NE(bad.Port(), 0) << bad.Failure().toStdString();
    const QString kept
        = bad.Address(QStringLiteral("/private")).replace(QStringLiteral("http://"), QStringLiteral("http://uzytkownik@"));
    ASSERT_TRUE(m_program.Write(QStringLiteral("Listy/Remote.lst"), (kept + QStringLiteral("\r\n")).toUtf8()));
    const QString asking = orvtest::U("Serwer 127.0.0.1:%1 wymaga nazwy użytkownika i hasła: wpisz adres razem z nimi "
                                      "(http://użytkownik:hasło@127.0.0.1:%1/...).")
                               .arg(bad.Port());
    OpenRemote([&](RemoteFileDialog &dialog) {
        ASSERT_EQ(dialog.RemoteFile->currentText(), kept);
        dialog.Command2->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.Command1->click();
    });
    // Typed without the user part as well; a wrong password is answered alike.
    EXPECT_FALSE(OpenAddress(bad.Address(QStringLiteral("/private"))));
    EXPECT_FALSE(OpenAddress(bad.Address(QStringLiteral("/private"))
                                 .replace(QStringLiteral("http://"), QStringLiteral("http://uzytkownik:Zle@"))));
    EXPECT_EQ(orvtest::Prompts().Messages(), (QStringList{asking, asking, asking}));
    EXPECT_TRUE(RemoteEditorWindows().isEmpty());
    EXPECT_EQ(History(), (kept + QStringLiteral("\r\n") + bad.Address(QStringLiteral("/private")) + QStringLiteral("\r\n")).toUtf8());
    // A missing page is still missing.
    orvtest::Prompts().Reset();
    EXPECT_FALSE(OpenAddress(bad.Address(QStringLiteral("/brak-strony.html"))));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{RemoteErrorText});
}

// An address with no user part, whose port or IPv6 host stands before an "@" of its path, is
// remembered as it was typed.
TEST_F(RemoteFileDialogTest, AnAtInThePathBehindAPortIsRemembered)
{
    ASSERT_TRUE(m_site.Write(QStringLiteral("~jan/a@b.html"), "<html><body>jan</body></html>"));
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QString address = server.Address(QStringLiteral("/~jan/a@b.html"));
    ASSERT_TRUE(address.contains(QStringLiteral(":%1/").arg(server.Port())));
    EXPECT_TRUE(OpenAddress(address));
    ASSERT_TRUE(CurEditor);
    EXPECT_EQ(CurEditor->EditedText->Text(), QStringLiteral("<html><body>jan</body></html>"));
    EXPECT_EQ(History(), (address + QStringLiteral("\r\n")).toUtf8());
    OpenRemote([&](RemoteFileDialog &dialog) {
        EXPECT_EQ(dialog.RemoteFile->currentText(), address);
        dialog.Command1->click();
    });
}

// A port before an "@" of the path reads as a password typed with a "/" does: the user "jan"
// with the password "2024/x" typed as "http://jan:2024/x@host/" is the host "jan" with the port
// 2024. Such an address is remembered only once the server it names answered, a missing page
// too; a port nobody answers on keeps nothing, with a user part or without.
TEST_F(RemoteFileDialogTest, AnAtInThePathBehindAPortIsRememberedOnceTheServerAnswered)
{
    ASSERT_TRUE(m_site.Write(QStringLiteral("~jan/a@b.html"), "<html><body>jan</body></html>"));
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(LoopbackServer::ClosedPort());
    const auto withUser = [](QString address, const QString &user) {
        return address.replace(QStringLiteral("http://"), QStringLiteral("http://%1@").arg(user));
    };
    const QString testRoot = QFileInfo(qEnvironmentVariable("ORVANTA_WINDIR")).path();

    EXPECT_FALSE(OpenAddress(closed + QStringLiteral("/x@host/")));
    EXPECT_FALSE(OpenAddress(withUser(closed + QStringLiteral("/~jan/a@b.html"), QStringLiteral("jan"))));
    EXPECT_FALSE(OpenAddress(withUser(closed + QStringLiteral("/x@host/"), QStringLiteral("jan:Tajne2024"))));
    EXPECT_EQ(History(), QByteArray());
    EXPECT_EQ(orvtest::Prompts().Messages(), (QStringList{RemoteErrorText, RemoteErrorText, RemoteErrorText}));

    const QString missing = server.Address(QStringLiteral("/x@host/"));
    const QString page = withUser(server.Address(QStringLiteral("/~jan/a@b.html")), QStringLiteral("jan"));
    EXPECT_FALSE(OpenAddress(missing));
    EXPECT_TRUE(OpenAddress(page));
    EXPECT_TRUE(OpenAddress(withUser(server.Address(QStringLiteral("/~jan/a@b.html")), QStringLiteral("jan:Tajne2024"))));
    ASSERT_EQ(RemoteEditorWindows().size(), 2);
    EXPECT_EQ(CurEditor->EditedText->Text(), QStringLiteral("<html><body>jan</body></html>"));
    EXPECT_EQ(History(), (missing + QStringLiteral("\r\n") + page + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(FilesHolding(ProgramDir, QStringLiteral("Tajne2024")), QStringList());
    EXPECT_EQ(FilesHolding(testRoot, QStringLiteral("Tajne2024")), QStringList());
}

TEST_F(RemoteFileDialogTest, APageArrivesInTheSetItDeclares)
{
    // The sets are recorded as opening a file of the same bytes records them: a UTF-8 page is
    // held as the editor's own text and marked "Unicode".
    struct Case
    {
        const char *name;
        QString path;
        QString charSet;
        CharSetChecks marks;
    };
    CharSetChecks unicode, iso;
    unicode.Unicode = true;
    iso.Iso88592 = true;
    const QList<Case> cases = {
        {"UTF-8", QStringLiteral("/utf8.html"), QStringLiteral("Win1250"), unicode},
        {"ISO-8859-2", QStringLiteral("/latin2.html"), QStringLiteral("ISO-8859-2"), iso},
    };
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenAddress(server.Address(c.path)));
        ASSERT_TRUE(CurEditor);
        EXPECT_TRUE(CurEditor->EditedText->Text().contains(orvtest::U("Zażółć"))) << CurEditor->EditedText->Text().toStdString();
        EXPECT_EQ(CurEditor->CharSet, c.charSet);
        EXPECT_EQ(CurEditor->CharSetMarks, c.marks);
        EXPECT_EQ(CurEditor->NeedToBeSaved, QStringLiteral("True"));
    }
}

TEST_F(RemoteFileDialogTest, AnswersThatBringNoDocumentOpenNoWindow)
{
    LoopbackServer files = LoopbackServer::Files(m_site.Path());
    LoopbackServer bad = LoopbackServer::Misbehaving();
    ASSERT_NE(files.Port(), 0) << files.Failure().toStdString();
    ASSERT_NE(bad.Port(), 0) << bad.Failure().toStdString();
    const QStringList addresses = {
        bad.Address(QStringLiteral("/status/404")),
        bad.Address(QStringLiteral("/status/500")),
        bad.Address(QStringLiteral("/broken")),
        files.Address(QStringLiteral("/pusty.html")),
        QStringLiteral("http://127.0.0.1:%1/").arg(LoopbackServer::ClosedPort()),
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        orvtest::Prompts().Reset();
        EXPECT_FALSE(OpenAddress(address));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{RemoteErrorText});
        EXPECT_TRUE(RemoteEditorWindows().isEmpty());
    }
}

TEST_F(RemoteFileDialogTest, APageOverTheLimitIsAFailedDownload)
{
    LoopbackServer bad = LoopbackServer::Misbehaving();
    ASSERT_NE(bad.Port(), 0) << bad.Failure().toStdString();
    OpenRemote([&](RemoteFileDialog &dialog) {
        dialog.SetBodyLimit(1 << 20);
        dialog.RemoteFile->setEditText(bad.Address(QStringLiteral("/endless")));
        dialog.Command2->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.Command1->click();
    });
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{RemoteErrorText});
    EXPECT_TRUE(RemoteEditorWindows().isEmpty());
}

TEST_F(RemoteFileDialogTest, CancelDuringAPageWithoutEndAnswersAtOnce)
{
    LoopbackServer bad = LoopbackServer::Misbehaving();
    ASSERT_NE(bad.Port(), 0) << bad.Failure().toStdString();
    QElapsedTimer sinceCancel;
    OpenRemote([&](RemoteFileDialog &dialog) {
        // Bytes keep pouring in, under a limit the test never reaches: only the cancel ends them.
        dialog.SetBodyLimit(std::numeric_limits<qint64>::max());
        dialog.RemoteFile->setEditText(bad.Address(QStringLiteral("/endless")));
        QTimer::singleShot(300, &dialog, [&] {
            sinceCancel.start();
            dialog.Command1->click();
        });
        dialog.Command2->click();
        ASSERT_TRUE(sinceCancel.isValid());
        EXPECT_LT(sinceCancel.elapsed(), 500);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_TRUE(RemoteEditorWindows().isEmpty());
}

TEST_F(RemoteFileDialogTest, TheCaptionShowsTheLastStateOfTheTransfer)
{
    const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(LoopbackServer::ClosedPort());
    OpenRemote([&](RemoteFileDialog &dialog) {
        dialog.RemoteFile->setEditText(refused);
        dialog.Command2->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.windowTitle(), TransferStateText(11));
        dialog.Command1->click();
    });
}

TEST_F(RemoteFileDialogTest, ProxyVariablesOfTheEnvironmentAreNotUsed)
{
    const QString deadProxy = QStringLiteral("http://127.0.0.1:%1").arg(LoopbackServer::ClosedPort());
    const RemoteEnvGuard http("http_proxy", deadProxy);
    const RemoteEnvGuard https("https_proxy", deadProxy);
    const RemoteEnvGuard all("ALL_PROXY", deadProxy);
    LoopbackServer server = LoopbackServer::Files(m_site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    EXPECT_TRUE(OpenAddress(server.Address(QStringLiteral("/index.html"))));
    EXPECT_EQ(RemoteEditorWindows().size(), 1);
}

} // namespace

// A page opened from an address, in the started program: nothing of it is on disk, so its tab
// shows the changed mark, and both the quit and closing its window alone ask whether to save it.

#include "mainwindow/StartUp.h"

#include "core/SharedState.h"
#include "editor/MainWindowServices.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "platform/Prompts.h"
#include "site/RemoteFileDialog.h"

#include "LoopbackServer.h"
#include "ModalDialogs.h"
#include "StartFolders.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Whether the tab of the window `caption` shows the changed mark.
bool TabMarked(const Orvan &window, const QString &caption)
{
    const auto *tabs = window.findChild<QTabBar *>(QStringLiteral("WindowsManager"));
    if (!tabs)
        return false;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabToolTip(i) == caption)
            return !tabs->tabIcon(i).isNull();
    return false;
}

TEST(DownloadedPageQuitTest, TheQuitAndClosingItsWindowAskAboutADownloadedPage)
{
    const orvtest::StartFolders folders;
    orvtest::TempFolder site;
    ASSERT_TRUE(site.Write(QStringLiteral("strona.html"), "<html><body>Strona z sieci</body></html>"));
    LoopbackServer server = LoopbackServer::Files(site.Path());
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const QString quitQuestion = QStringLiteral("Chcesz zakończyć pracę ?");
    Activated = true;

    {
        Orvan window;
        window.show();
        MDIForm_Load(window, {});
        MenuBarController *menus = window.MenuBar();

        orvtest::StepsCloseDialogs closing;
        ASSERT_TRUE(orvtest::DriveModal<RemoteFileDialog>(
            [&] { menus->Action(QStringLiteral("mn_openremote"))->trigger(); },
            [&](RemoteFileDialog &dialog) {
                dialog.RemoteFile->setEditText(server.Address(QStringLiteral("/strona.html")));
                dialog.Command2->click();
            }));
        TEditor *page = CurEditor.data();
        ASSERT_NE(page, nullptr);
        const QString caption = page->Caption();
        ASSERT_EQ(page->EditedText->Text(), QStringLiteral("<html><body>Strona z sieci</body></html>"));
        ASSERT_EQ(orvtest::EditorCaptions(), QStringList{caption});
        const QString saveQuestion = QStringLiteral("Plik ") + caption + QStringLiteral(" został zmieniony. Zapisać zmiany ?");
        QCoreApplication::processEvents();
        EXPECT_TRUE(TabMarked(window, caption));

        // "Koniec pracy": after "Tak" to the quit the page is asked about; Cancel keeps it.
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        orvtest::Prompts().AnswerMessage(MsgBox::Cancel);
        menus->Action(QStringLiteral("xmn_quit"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(orvtest::Prompts().Messages(), (QStringList{quitQuestion, saveQuestion}));
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        EXPECT_EQ(orvtest::EditorCaptions(), QStringList{caption});
        EXPECT_TRUE(window.isVisible());

        // Closing its window alone asks too; "Nie" closes it unsaved.
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerMessage(MsgBox::No);
        menus->Action(QStringLiteral("xmn_close"), 1)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{saveQuestion});
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        EXPECT_EQ(orvtest::EditorCaptions(), QStringList());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMainWindowServices(nullptr);
}

} // namespace

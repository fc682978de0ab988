#include "mainwindow/Install.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/FileInsertion.h"
#include "editor/UserPrompts.h"
#include "generators/LinksListPages.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Toolbars.h"
#include "platform/Port.h"
#include "tags/TagsPorts.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

class InstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainIni.Init(m_folder.File(QStringLiteral("Orvanta.ini")));
        m_orvan = std::make_unique<Orvan>();
    }
    void TearDown() override
    {
        m_orvan.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    orvtest::TempFolder m_folder;
    std::unique_ptr<Orvan> m_orvan;
};

// A subsystem that names a menu item or button the main window does not have would leave its
// command unreachable without anyone noticing.
TEST_F(InstallTest, EveryNameTheSubsystemsUseExists)
{
    ASSERT_NE(m_orvan->Commands(), nullptr);
    EXPECT_EQ(m_orvan->Commands()->UnknownNames(), QStringList());
    // The commands did arrive: an editing item and a file button are usable.
    EXPECT_TRUE(m_orvan->MenuBar()->Action(QStringLiteral("xmn_copy"))->isEnabled());
    EXPECT_TRUE(m_orvan->Toolbars()->Button(QStringLiteral("open"))->isEnabled());
}

TEST_F(InstallTest, UnknownNamesAreReportedAndChangeNothing)
{
    // A registry of its own with the main window's places.
    CommandRegistry commands;
    DeclareToolbars(commands);
    m_orvan->MenuBar()->BindCommands(commands);
    int ran = 0;
    commands.SetMenuHandler(QStringLiteral("xmn_nie_ma"), [&ran](QAction *) { ++ran; });
    commands.SetMenuHandler(QStringLiteral("mn_lastopen"), [&ran](QAction *) { ++ran; }, 9);
    commands.SetButtonCommand(QStringLiteral("Copy"), [&ran] { ++ran; });   // keys are exact
    commands.PressButton(QStringLiteral("brak"));
    QToolBar toolbar;
    commands.JoinToolbar(21, &toolbar);
    EXPECT_EQ(commands.UnknownNames(), QStringList({"xmn_nie_ma", "mn_lastopen(9)", "button Copy", "button brak",
                                                    "toolbar 21"}));
    EXPECT_EQ(ran, 0);

    // A known name is taken without a word.
    commands.SetMenuHandler(QStringLiteral("xpmn_cancel"), [&ran](QAction *) { ++ran; });
    EXPECT_EQ(commands.UnknownNames().size(), 5);
}

} // namespace

// The windows that lower folders reach through ports are there while the main window is, and
// taken back with it: a dropped MIDI file opens the embed dialog, a picture opens the viewer.
TEST(InstallPortsTest, TheMainWindowInstallsTheEmbedDialogAndTheViewers)
{
    orvtest::TempFolder folder;
    MainIni.Init(folder.File(QStringLiteral("Orvanta.ini")));
    {
        Orvan orvan;
        EXPECT_EQ(&EmbedInserterInForce(), &EmbedInsertionDialog());
        EXPECT_TRUE(Port<ImageFileViewer>::Installed());
        EXPECT_TRUE(Port<MidiFilePlayer>::Installed());
        EXPECT_TRUE(Port<FolderChooser>::Installed());
        EXPECT_TRUE(Port<GraphicFileChooser>::Installed());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Port<EmbedInserter>::Installed());
    EXPECT_FALSE(Port<MidiFilePlayer>::Installed());
}

// Pages the wizards write show up in the file manager's list while the main window is there.
TEST(InstallPortsTest, TheWizardsRefreshTheFileManagersList)
{
    orvtest::TempFolder folder;
    MainIni.Init(folder.File(QStringLiteral("Orvanta.ini")));
    {
        Orvan orvan;
        EXPECT_TRUE(Port<GeneratedFilesList>::Installed());
        FileListBox *list = orvan.FileManager()->FileList;
        list->SetPath(folder.Path());
        ASSERT_TRUE(folder.Write(QStringLiteral("Spis.html"), "<HTML>"));
        EXPECT_TRUE(list->findItems(QStringLiteral("Spis.html"), Qt::MatchExactly).isEmpty());
        RefreshGeneratedFilesList();
        EXPECT_EQ(list->findItems(QStringLiteral("Spis.html"), Qt::MatchExactly).size(), 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Port<GeneratedFilesList>::Installed());
}

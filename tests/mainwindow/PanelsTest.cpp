#include "mainwindow/Panels.h"

#include "core/IniFile.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/PanelsIcons.h"
#include "mainwindow/panels/PanelsLeftPanel.h"
#include "mainwindow/panels/SpecialCharsPanel.h"
#include "mainwindow/Toolbars.h"
#include "mainwindow/panels/WindowManagerPanel.h"
#include "mainwindow/WindowTabs.h"
#include "platform/FormRegistry.h"

#include "QtPrinters.h"
#include "ForgetChanges.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

namespace {

const Panel AllPanels[] = {Panel::ToolbarPanel, Panel::StatusBar, Panel::FileManager, Panel::WindowsManager,
                           Panel::Symbols};

// The panels and the marks of "&Widok" at a glance, in the menu's order: "+" shown, "-" hidden;
// after "|" the marks the same way, then the full-screen mark.
QString State(Orvan &window)
{
    QString text;
    for (Panel panel : AllPanels)
        text += window.Panels()->PanelVisible(panel) ? u'+' : u'-';
    text += u'|';
    for (Panel panel : AllPanels)
        text += window.MenuBar()->Action(PanelsController::MenuItem(panel))->isChecked() ? u'+' : u'-';
    text += window.MenuBar()->Action(QStringLiteral("xmn_fullscreen"))->isChecked() ? QStringLiteral(" full")
                                                                                     : QStringLiteral(" normal");
    return text;
}

void Trigger(Orvan &window, const QString &item)
{
    QAction *action = window.MenuBar()->Action(item);
    ASSERT_TRUE(action) << item.toStdString();
    ASSERT_TRUE(action->isEnabled()) << item.toStdString();
    action->trigger();
}

void Activate(TEditor *editor)
{
    ActivateForm(editor);
    QCoreApplication::processEvents();
}

class PanelsTest : public ::testing::Test
{
protected:
    PanelsTest()
    {
        m_config.Write(QStringLiteral("Orvanta.ini"), "[LayOut]\r\n");
        MainIni.Init(m_config.File(QStringLiteral("Orvanta.ini")));
        m_window = std::make_unique<Orvan>();
    }

    ~PanelsTest() override
    {
        orvtest::ForgetChanges();
        m_window.reset();
    }

    void SetLayout(const QString &key, const QString &value)
    {
        ASSERT_TRUE(MainIni.SetSubItemValue(QStringLiteral("LayOut"), key, value));
    }

    orvtest::TempFolder m_config;
    std::unique_ptr<Orvan> m_window;
};

TEST_F(PanelsTest, EveryPanelStartsShownWithItsMarkAndItsPlace)
{
    EXPECT_EQ(State(*m_window), QStringLiteral("+++++|+++++ normal"));
    // The left panel's pages in their order, the file manager first.
    QTabWidget *tabs = m_window->Menadzerplikow->SSTab1;
    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->tabText(i);
    EXPECT_EQ(pages, (QStringList{QStringLiteral("&Pliki"), QStringLiteral("&Otwarte"), QStringLiteral("P&rojekty"),
                                  QStringLiteral("&Szybkie"), QStringLiteral("&Zakładki")}));
    EXPECT_EQ(m_window->dockWidgetArea(qobject_cast<QDockWidget *>(m_window->Panels()->PanelWidget(Panel::FileManager))),
              Qt::LeftDockWidgetArea);
    EXPECT_EQ(m_window->dockWidgetArea(qobject_cast<QDockWidget *>(m_window->Panels()->PanelWidget(Panel::ToolbarPanel))),
              Qt::TopDockWidgetArea);
    // The toolbar panel holds the mode containers the toolbars are joined to.
    EXPECT_FALSE(m_window->commandline->objectsmenu->isHidden());
    EXPECT_TRUE(m_window->commandline->CDFObject->isHidden());
    // The frame offers no menu of its own that would hide a panel behind the marks' back.
    EXPECT_EQ(m_window->createPopupMenu(), nullptr);
}

TEST_F(PanelsTest, LayoutValuesShowOrHideEachPanelAtStart)
{
    struct Case
    {
        const char *key;
        const char *value;
        const char *state;
    };
    const std::vector<Case> cases{
        {"CommandLine", "False", "-++++|-++++ normal"},
        {"StatusBar", "false", "+-+++|+-+++ normal"},
        {"FileManager", "FALSE", "++-++|++-++ normal"},
        {"WindowsManager", "0", "+++-+|+++-+ normal"},
        {"Symbols", "False", "++++-|++++- normal"},
        {"Symbols", "True", "+++++|+++++ normal"},
        {"Symbols", "yes", "+++++|+++++ normal"},
        {"Symbols", "", "+++++|+++++ normal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        m_window = std::make_unique<Orvan>();
        m_config.Write(QStringLiteral("Orvanta.ini"), "[LayOut]\r\n");
        SetLayout(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        m_window->Panels()->ApplyStartLayout();
        EXPECT_EQ(State(*m_window), QString::fromLatin1(c.state));
    }
}

// The commands change the run only: what the next start shows is what [LayOut] says.
TEST_F(PanelsTest, ShowHideItemsToggleTheirPanelAndMarkAndWriteNothing)
{
    struct Case
    {
        const char *item;
        const char *hidden;
    };
    const std::vector<Case> cases{
        {"xmn_tools_visible", "-++++|-++++ normal"},
        {"xmn_status_visible", "+-+++|+-+++ normal"},
        {"xmn_filemanager_visible", "++-++|++-++ normal"},
        {"xmn_windowsmanager_visible", "+++-+|+++-+ normal"},
        {"xmn_symbols_visible", "++++-|++++- normal"},
    };
    SetLayout(QStringLiteral("StatusBar"), QStringLiteral("True"));
    const QByteArray configBefore = m_config.Read(QStringLiteral("Orvanta.ini"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        Trigger(*m_window, QString::fromLatin1(c.item));
        EXPECT_EQ(State(*m_window), QString::fromLatin1(c.hidden));
        Trigger(*m_window, QString::fromLatin1(c.item));
        EXPECT_EQ(State(*m_window), QStringLiteral("+++++|+++++ normal"));
    }
    EXPECT_EQ(m_config.Read(QStringLiteral("Orvanta.ini")), configBefore);
}

// The marks are shared by every editor window's menu; after "&Otwarte pliki" in one window the
// other window shows the list of open files as it is, not as it was.
TEST_F(PanelsTest, MarksHoldInEveryWindowAfterAToggle)
{
    m_window->show();
    CreateNewDocumentWindow();
    TEditor *first = CurEditor.data();
    CreateNewDocumentWindow();
    TEditor *second = CurEditor.data();
    ASSERT_NE(first, second);

    Trigger(*m_window, QStringLiteral("xmn_windowsmanager_visible"));
    EXPECT_EQ(State(*m_window), QStringLiteral("+++-+|+++-+ normal"));
    Activate(first);
    ASSERT_EQ(CurEditor.data(), first);
    EXPECT_EQ(State(*m_window), QStringLiteral("+++-+|+++-+ normal"));
    Trigger(*m_window, QStringLiteral("xmn_windowsmanager_visible"));
    Activate(second);
    EXPECT_EQ(State(*m_window), QStringLiteral("+++++|+++++ normal"));
}

TEST_F(PanelsTest, FullScreenHidesEveryPanelAndShowsThemAllAgain)
{
    struct Case
    {
        const char *name;
        const char *hiddenBefore;   // items toggled before full screen is switched on
        const char *full;
        const char *back;
    };
    const std::vector<Case> cases{
        {"all shown", "", "-----|----- full", "+++++|+++++ normal"},
        {"status bar hidden before", "xmn_status_visible", "-----|----- full", "+++++|+++++ normal"},
        {"all hidden before", "xmn_tools_visible xmn_status_visible xmn_filemanager_visible "
                              "xmn_windowsmanager_visible xmn_symbols_visible",
         "-----|----- full", "+++++|+++++ normal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_window = std::make_unique<Orvan>();
        for (const QString &item : QString::fromLatin1(c.hiddenBefore).split(u' ', Qt::SkipEmptyParts))
            Trigger(*m_window, item);
        Trigger(*m_window, QStringLiteral("xmn_fullscreen"));
        EXPECT_EQ(State(*m_window), QString::fromLatin1(c.full));
        Trigger(*m_window, QStringLiteral("xmn_fullscreen"));
        EXPECT_EQ(State(*m_window), QString::fromLatin1(c.back));
    }
}

// Full screen is remembered by the window it was switched on in: another window shows its own
// mark, and switching full screen on there hides nothing more.
TEST_F(PanelsTest, FullScreenMarkBelongsToTheWindowItWasSwitchedOnIn)
{
    m_window->show();
    CreateNewDocumentWindow();
    TEditor *first = CurEditor.data();
    CreateNewDocumentWindow();
    TEditor *second = CurEditor.data();

    Trigger(*m_window, QStringLiteral("xmn_fullscreen"));
    EXPECT_EQ(State(*m_window), QStringLiteral("-----|----- full"));
    Activate(first);
    EXPECT_EQ(State(*m_window), QStringLiteral("-----|----- normal"));
    Trigger(*m_window, QStringLiteral("xmn_fullscreen"));
    EXPECT_EQ(State(*m_window), QStringLiteral("-----|----- full"));
    Trigger(*m_window, QStringLiteral("xmn_fullscreen"));
    EXPECT_EQ(State(*m_window), QStringLiteral("+++++|+++++ normal"));
    Activate(second);
    EXPECT_EQ(State(*m_window), QStringLiteral("+++++|+++++ full"));

    // Without an editor window the main window keeps the mark itself.
    orvtest::ForgetChanges();
    for (QMdiSubWindow *sub : m_window->MdiArea()->subWindowList())
        sub->close();
    QCoreApplication::processEvents();
    ASSERT_FALSE(CurEditor);
    m_window->Panels()->RefreshVisibility();
    EXPECT_EQ(State(*m_window), QStringLiteral("+++++|+++++ normal"));
    Trigger(*m_window, QStringLiteral("xmn_fullscreen"));
    EXPECT_EQ(State(*m_window), QStringLiteral("-----|----- full"));
}

TEST_F(PanelsTest, HidePanelHidesThePanelThePopUpWasOpenedFrom)
{
    struct Case
    {
        int popupPanel;
        const char *state;
    };
    const std::vector<Case> cases{
        {0, "+++++|+++++ normal"}, {1, "++-++|++-++ normal"}, {2, "-++++|-++++ normal"},
        {3, "+++-+|+++-+ normal"}, {4, "++++-|++++- normal"}, {5, "-++++|-++++ normal"},
        {6, "+++++|+++++ normal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.popupPanel);
        m_window = std::make_unique<Orvan>();
        m_window->PopupPanel = c.popupPanel;
        Trigger(*m_window, QStringLiteral("xpmn_hidepanel"));
        EXPECT_EQ(State(*m_window), QString::fromLatin1(c.state));
    }
}

TEST_F(PanelsTest, TheFolderAndFilePopUpsHideTheFileManagerAsTheMenuDoes)
{
    for (const char *item : {"xmn_hidefiles", "xhmn_hidepanel", "xmn_filemanager_visible"}) {
        SCOPED_TRACE(item);
        m_window = std::make_unique<Orvan>();
        Trigger(*m_window, QString::fromLatin1(item));
        EXPECT_EQ(State(*m_window), QStringLiteral("++-++|++-++ normal"));
    }
}

// Hiding a panel that holds the keyboard gives it back to the document the user was in, not to
// the next widget in line: that would be the first editor window, and typing would go there.
TEST_F(PanelsTest, HidingAPanelThatHoldsTheFocusReturnsItToTheActiveEditor)
{
    m_window->show();
    m_window->activateWindow();
    QCoreApplication::processEvents();
    CreateNewDocumentWindow();
    TEditor *first = CurEditor.data();
    CreateNewDocumentWindow();
    CreateNewDocumentWindow();
    TEditor *active = CurEditor.data();
    ASSERT_NE(first, active);
    QCoreApplication::processEvents();

    struct Case
    {
        const char *name;
        QWidget *focused;
        int popupPanel;       // 0: hidden by the "&Widok" item
        const char *item;
        const char *showAgain;
    };
    const std::vector<Case> cases{
        {"special characters by the menu", m_window->UnderChars->Chars, 0, "xmn_symbols_visible",
         "xmn_symbols_visible"},
        {"file list by the menu", m_window->FileManager()->FileList, 0, "xmn_filemanager_visible",
         "xmn_filemanager_visible"},
        {"special characters by the pop-up", m_window->UnderChars->Chars, 4, "xpmn_hidepanel",
         "xmn_symbols_visible"},
        {"file list by the pop-up", m_window->FileManager()->FileList, 1, "xpmn_hidepanel",
         "xmn_filemanager_visible"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.focused->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.focused);
        ASSERT_EQ(CurEditor.data(), active);
        if (c.popupPanel != 0)
            m_window->PopupPanel = c.popupPanel;
        Trigger(*m_window, QString::fromLatin1(c.item));
        QCoreApplication::processEvents();
        EXPECT_EQ(State(*m_window).count(u'-'), 2);
        EXPECT_EQ(CurEditor.data(), active);
        QMdiSubWindow *shown = m_window->MdiArea()->activeSubWindow();
        EXPECT_EQ(shown ? shown->widget() : nullptr, active);
        EXPECT_TRUE(active->EditedText->isAncestorOf(QApplication::focusWidget()));

        // Typing goes into the document the user was in.
        QWidget *target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(target, &key);
        EXPECT_TRUE(active->EditedText->Text().endsWith(u'x'));
        EXPECT_TRUE(first->EditedText->Text().isEmpty());

        Trigger(*m_window, QString::fromLatin1(c.showAgain));
        ASSERT_EQ(State(*m_window), QStringLiteral("+++++|+++++ normal"));
    }
}

// Each panel tells the main window that the panel pop-up is now its own.
TEST_F(PanelsTest, PanelsNameThemselvesForThePopUp)
{
    m_window->show();
    CreateNewDocumentWindow();
    auto press = [](QWidget *widget, Qt::MouseButton button) {
        const QPoint at = widget->rect().center();
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(widget->mapToGlobal(at)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    LeftPanel *left = m_window->Menadzerplikow;
    QTabWidget *toolbarPages = m_window->commandline->objectsmenu;
    toolbarPages->addTab(new QWidget, QStringLiteral("A"));
    toolbarPages->addTab(new QWidget, QStringLiteral("B"));

    m_window->PopupPanel = 0;
    left->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(m_window->PopupPanel, 1);
    // Every change of page lists the open documents anew.
    EXPECT_EQ(left->Opened->Lista->count(), 1);

    toolbarPages->setCurrentIndex(1);
    EXPECT_EQ(m_window->PopupPanel, 5);

    press(m_window->WindowTabs()->WindowsManager(), Qt::LeftButton);
    EXPECT_EQ(m_window->PopupPanel, 3);

    press(left->SSTab1->tabBar(), Qt::LeftButton);
    EXPECT_EQ(m_window->PopupPanel, 1);

    QLabel *path = left->findChild<QLabel *>(QStringLiteral("path"));
    ASSERT_TRUE(path);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(path, &release);
    EXPECT_EQ(m_window->PopupPanel, 2);

    // A right press on the toolbar pages shows the pop-up and leaves the panel as it was.
    press(toolbarPages->tabBar(), Qt::RightButton);
    EXPECT_EQ(m_window->PopupPanel, 2);
    QMenu *popup = m_window->MenuBar()->Menu(QStringLiteral("xmnm_panels"));
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
}

void MousePress(QWidget *widget, Qt::MouseButton button)
{
    const QPoint at = widget->rect().center();
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(widget->mapToGlobal(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The pages of the toolbar panel never take the focus from the editor, so their press must
// claim the panel pop-up: "Ukryj &panel" then hides the toolbar panel, whichever panel was
// pressed before.
TEST_F(PanelsTest, HidePanelAfterAPressOnTheToolbarPagesHidesTheToolbarPanel)
{
    m_window->show();
    CreateNewDocumentWindow();
    QTabWidget *pages = m_window->commandline->objectsmenu;
    pages->addTab(new QWidget, QStringLiteral("A"));
    QMenu *popup = m_window->MenuBar()->Menu(QStringLiteral("xmnm_panels"));
    ASSERT_TRUE(popup);
    for (int before : {0, 1, 3, 4}) {
        SCOPED_TRACE(before);
        m_window->PopupPanel = before;
        MousePress(pages->tabBar(), Qt::RightButton);
        EXPECT_TRUE(popup->isVisible());
        popup->hide();
        Trigger(*m_window, QStringLiteral("xpmn_hidepanel"));
        EXPECT_EQ(State(*m_window), QStringLiteral("-++++|-++++ normal"));
        Trigger(*m_window, QStringLiteral("xmn_tools_visible"));
        EXPECT_EQ(State(*m_window), QStringLiteral("+++++|+++++ normal"));
    }
}

// The frame as it first shows: every page tab of the left panel in view (none behind scroll
// arrows), and the strip of window tabs as high as a row of tabs already before the first
// window opens, so that the first tab is seen at once and nothing around it moves.
TEST_F(PanelsTest, TheFrameShowsEveryPageTabAndKeepsARowForTheWindowTabs)
{
    m_window->show();
    QCoreApplication::processEvents();
    QTabBar *pages = m_window->Menadzerplikow->SSTab1->tabBar();
    EXPECT_GE(pages->width(), pages->sizeHint().width());

    QTabBar *strip = m_window->WindowTabs()->WindowsManager();
    QWidget *stripPanel = m_window->Panels()->PanelWidget(Panel::WindowsManager);
    ASSERT_EQ(strip->count(), 0);
    const int panelHeight = stripPanel->height();
    CreateNewDocumentWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(strip->count(), 1);
    EXPECT_GE(strip->height(), strip->sizeHint().height());
    EXPECT_GE(strip->tabRect(0).height(), strip->sizeHint().height());
    EXPECT_EQ(stripPanel->height(), panelHeight);
}

// The pictures are compiled into the static library; a picture that does not reach the program
// leaves a blank button.
TEST(ProgramIcons, EveryStandardButtonHasItsPicture)
{
    Orvan window;
    for (const ToolbarButton &standard : StandardToolbar().Buttons) {
        SCOPED_TRACE(standard.Key.toStdString());
        QAction *button = window.Toolbars()->Button(standard.Key);
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->icon().pixmap(24, 24).isNull());
    }
    EXPECT_FALSE(ProgramIcon(QStringLiteral("folder")).isNull());
    EXPECT_TRUE(ProgramIcon(QStringLiteral("no-such-picture")).isNull());
}

} // namespace

namespace {

// Every file of the projects folder is a project, listed without its extension; folders and
// hidden files are not.
TEST(ProjectList, ListsTheFilesOfTheProjectsFolderByName)
{
    orvtest::TempFolder program;
    ProgramDir = program.Path();
    ASSERT_TRUE(QDir().mkpath(program.File(QStringLiteral("PROJEKTY/podkatalog.prj"))));
    for (const char *name : {"strona.prj", "Archiwum.prj", "żółw.prj", "bez", "dwie.kropki.prj", ".ukryty.prj"})
        ASSERT_TRUE(program.Write(QStringLiteral("PROJEKTY/") + QString::fromUtf8(name), "x"));
    Orvan window;
    window.Menadzerplikow->Lista2->addItem(QStringLiteral("stary wpis"));
    window.Menadzerplikow->FillProjectList();
    QStringList listed;
    for (int i = 0; i < window.Menadzerplikow->Lista2->count(); ++i)
        listed << window.Menadzerplikow->Lista2->item(i)->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Archiwum"), QStringLiteral("bez"), QStringLiteral("dwie.kropki"),
                                   QStringLiteral("strona"), QStringLiteral("żółw")}));
    EXPECT_TRUE(ProjectsListed);
}

// The pages of the left panel share their Alt letters with the menus. When the keyboard's turn
// comes to a page, the menu opens all the same and the page stays as it was.
TEST_F(PanelsTest, AnAltLetterSharedWithAPageOpensTheMenu)
{
    m_window->show();
    CreateNewDocumentWindow();
    QTabWidget *pages = m_window->Menadzerplikow->SSTab1;
    QMenuBar *bar = m_window->MenuBar()->Bar();
    struct Case
    {
        const char *key;
        QString menu;
    };
    const std::vector<Case> cases = {
        {"Alt+P", QStringLiteral("&Pliki")},
        {"Alt+O", QStringLiteral("&Opcje")},
        {"Alt+S", QStringLiteral("W&staw")},
        {"Alt+R", QStringLiteral("P&rzeglądarka")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        pages->setCurrentIndex(0);
        QShortcutEvent event(QKeySequence(QString::fromLatin1(c.key)), 0, true);
        QApplication::sendEvent(pages->tabBar(), &event);
        QAction *open = bar->activeAction();
        EXPECT_EQ(open ? open->text() : QString(), c.menu);
        EXPECT_EQ(pages->currentIndex(), 0);
        if (open && open->menu())
            open->menu()->hide();
        bar->setActiveAction(nullptr);
    }
}

} // namespace

// The panels of the main window on their own, in a plain window with no main window around
// them: they work on the document through the command registry they are handed, and report
// what their clicks mean for the frame (the panel a pop-up belongs to, the toolbar pressed, the
// pop-up menus asked for) by signals, which here nobody but the test receives.

#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/Install.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/panels/PanelsLeftPanel.h"
#include "mainwindow/panels/SpecialCharsPanel.h"

#include "core/Commands.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/EditorFrame.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Port.h"
#include "tags/TagCommands.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace orv;

namespace {

QString At(const QPoint &globalPos)
{
    return QStringLiteral("%1,%2").arg(globalPos.x()).arg(globalPos.y());
}

// Everything the panels report up, one line per signal in the order they came.
class Reports : public QObject
{
public:
    void Watch(CommandLinePanel &panel)
    {
        WatchPopupPanel(&panel, &CommandLinePanel::PopupPanelSet);
        connect(&panel, &CommandLinePanel::ToolbarPressed, this,
                [this](int number) { lines << QStringLiteral("toolbar %1").arg(number); });
        connect(&panel, &CommandLinePanel::PanelsMenuRequested, this,
                [this](const QPoint &at) { lines << QStringLiteral("panels menu at ") + At(at); });
    }
    void Watch(LeftPanel &panel)
    {
        WatchPopupPanel(&panel, &LeftPanel::PopupPanelSet);
        connect(&panel, &LeftPanel::PanelsMenuRequested, this,
                [this](const QPoint &at) { lines << QStringLiteral("panels menu at ") + At(at); });
        connect(panel.Files, &FileManagerPanel::FolderMenuRequested, this,
                [this](const QPoint &at) { lines << QStringLiteral("folder menu at ") + At(at); });
        connect(panel.Files, &FileManagerPanel::FileMenuRequested, this, [this](const QPoint &at, bool canView) {
            lines << QStringLiteral("file menu at ") + At(at) + (canView ? QStringLiteral(", view") : QString());
        });
    }
    void Watch(SpecialCharsPanel &panel)
    {
        WatchPopupPanel(&panel, &SpecialCharsPanel::PopupPanelSet);
        connect(&panel, &SpecialCharsPanel::PanelsMenuRequested, this,
                [this](const QPoint &at) { lines << QStringLiteral("panels menu at ") + At(at); });
    }

    QStringList lines;

private:
    template <class Panel>
    void WatchPopupPanel(Panel *panel, void (Panel::*signal)(int))
    {
        connect(panel, signal, this, [this](int number) { lines << QStringLiteral("panel %1").arg(number); });
    }
};

// What the editor windows need of a frame: an area to open in. No main window is made.
class AreaOnly final : public EditorFrame
{
public:
    explicit AreaOnly(QMdiArea *area)
        : m_area(area)
    {
        Port<EditorFrame>::Install(this);
    }
    ~AreaOnly() override { Port<EditorFrame>::Install(nullptr); }
    QMdiArea *Area() override { return m_area; }

private:
    QMdiArea *m_area;
};

// The three panels in one plain window beside an area for the editor windows, on a registry
// that holds the program's toolbars and the tag folder's commands, as the main window's does.
class PanelsAloneTest : public ::testing::Test
{
protected:
    PanelsAloneTest()
        : m_windir("ORVANTA_WINDIR", m_config.Path())
    {
        MainIni.Init(m_config.File(QStringLiteral("Orvanta.ini")));
        SetCurrentFolder(WithSlash(m_files.Path()));
        DeclareToolbars(m_commands);
        InstallTagCommands(m_commands);

        auto *layout = new QHBoxLayout(&m_window);
        left = new LeftPanel(&m_window);
        layout->addWidget(left);
        auto *middle = new QVBoxLayout;
        layout->addLayout(middle, 1);
        commandline = new CommandLinePanel(m_commands, &m_window);
        middle->addWidget(commandline);
        m_area = new EditorArea(&m_window);
        middle->addWidget(m_area, 1);
        chars = new SpecialCharsPanel(&m_window);
        middle->addWidget(chars);
        m_frame.emplace(m_area);
        reports.Watch(*commandline);
        reports.Watch(*left);
        reports.Watch(*chars);
        m_window.resize(1000, 700);
        m_window.show();
        QCoreApplication::processEvents();
    }

    ~PanelsAloneTest() override
    {
        IgnoreChange = true;
        for (QMdiSubWindow *window : m_area->subWindowList())
            if (auto *editor = qobject_cast<TEditor *>(window->widget()))
                editor->EditedText->SetTextModified(false);
        delete m_area;
        m_frame.reset();
        IgnoreChange = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Presses and releases a button at a point of the widget (its middle by default); gives the
    // point on the screen.
    static QPoint Press(QWidget *widget, Qt::MouseButton button, std::optional<QPoint> point = std::nullopt)
    {
        const QPoint at = point.value_or(widget->rect().center());
        const QPoint global = widget->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), button, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(global), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        return global;
    }

    orvtest::TempFolder m_config;
    orvtest::EnvGuard m_windir;
    orvtest::TempFolder m_files;
    CommandRegistry m_commands;
    QWidget m_window;
    EditorArea *m_area = nullptr;
    std::optional<AreaOnly> m_frame;
    LeftPanel *left = nullptr;
    CommandLinePanel *commandline = nullptr;
    SpecialCharsPanel *chars = nullptr;
    Reports reports;
};

// A click on a text toolbar's button edits the active document through the registry the panel
// was handed, and names the toolbar and the panel for the frame.
TEST_F(PanelsAloneTest, AToolbarButtonEditsTheDocumentAndNamesItsToolbarAndPanel)
{
    CreateNewDocumentWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    OrvEditor *text = CurEditor->EditedText;
    struct Case
    {
        int toolbar;
        const char *key;
        const char *before;   // the selection in brackets
        const char *after;
        QStringList reported;
    };
    const std::vector<Case> cases{
        {1, "bold", "a[bc]d", "a<B>bc</B>d", {"toolbar 1", "panel 5"}},
        {2, "h1", "[]abcd", "<H1></H1>abcd", {"toolbar 2", "panel 2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QString before = QString::fromUtf8(c.before);
        const qsizetype start = before.indexOf(u'[');
        const qsizetype length = before.indexOf(u']') - start - 1;
        text->SetText(QString(before).remove(u'[').remove(u']'));
        text->SetSelStart(start);
        text->SetSelLength(length);
        QToolBar *toolbar = c.toolbar == 1 ? commandline->Toolbar1 : commandline->Toolbar2;
        commandline->objectsmenu->setCurrentWidget(toolbar);
        QCoreApplication::processEvents();
        reports.lines.clear();

        QAction *action = m_commands.ButtonAction(c.toolbar, QString::fromLatin1(c.key));
        ASSERT_TRUE(action);
        auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(action));
        ASSERT_TRUE(button);
        button->click();

        EXPECT_EQ(text->Text(), QString::fromUtf8(c.after));
        EXPECT_EQ(reports.lines, c.reported);
    }
}

// A press on a panel names that panel for the pop-up; the right button also asks for the
// panel's pop-up menu at the point pressed. Nothing is shown: no frame holds the menus.
TEST_F(PanelsAloneTest, PressesNameThePanelAndAskForItsMenuAtThePoint)
{
    commandline->objectsmenu->setCurrentWidget(commandline->Toolbar2);
    QCoreApplication::processEvents();
    // The tabs are pressed on the page shown, so that no press chooses another page.
    QTabBar *toolbarPages = commandline->objectsmenu->tabBar();
    const QPoint toolbarPage = toolbarPages->tabRect(toolbarPages->currentIndex()).center();
    QTabBar *leftPages = left->SSTab1->tabBar();
    const QPoint leftPage = leftPages->tabRect(leftPages->currentIndex()).center();
    struct Case
    {
        const char *name;
        QWidget *pressed;
        std::optional<QPoint> point;
        Qt::MouseButton button;
        QStringList reported;   // %1: the point pressed, on the screen
    };
    const std::vector<Case> cases{
        {"toolbar pages, right", toolbarPages, toolbarPage, Qt::RightButton, {"panel 2", "panels menu at %1"}},
        {"toolbar pages, left", toolbarPages, toolbarPage, Qt::LeftButton, {"panel 2"}},
        {"a toolbar, left", commandline->Toolbar2, {}, Qt::LeftButton, {"panel 2", "toolbar 2"}},
        {"a toolbar, right", commandline->Toolbar2, {}, Qt::RightButton, {"panel 2", "toolbar 2", "panels menu at %1"}},
        {"left panel pages, right", leftPages, leftPage, Qt::RightButton, {"panel 1", "panels menu at %1"}},
        {"left panel pages, left", leftPages, leftPage, Qt::LeftButton, {"panel 1"}},
        {"special characters, right", chars, {}, Qt::RightButton, {"panel 4", "panels menu at %1"}},
        {"special characters, left", chars, {}, Qt::LeftButton, {"panel 4"}},
        {"folder list, right", left->Files->DirList->viewport(), {}, Qt::RightButton, {"folder menu at %1"}},
        {"folder list, left", left->Files->DirList->viewport(), {}, Qt::LeftButton, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reports.lines.clear();
        const QPoint at = Press(c.pressed, c.button, c.point);
        QStringList expected;
        for (const QString &line : c.reported)
            expected << (line.contains(QStringLiteral("%1")) ? line.arg(At(at)) : line);
        // A press that the widget pressed leaves to its parent (a tab bar to its pages, a toolbar
        // to the pages that hold it) reaches the panel a second time and repeats the same
        // reports, which change nothing for the frame.
        QStringList reported = reports.lines;
        reported.removeDuplicates();
        EXPECT_EQ(reported, expected);
    }
}

// The file list's right button asks for the file menu, and says whether the file with the focus
// is a picture the viewer shows.
TEST_F(PanelsAloneTest, TheFileListAsksForTheFileMenuAndSaysWhetherTheFileCanBeViewed)
{
    FileManagerPanel *files = left->Files;
    for (const char *name : {"Kot.gif", "Strona.html"})
        ASSERT_TRUE(m_files.Write(QString::fromLatin1(name), "x"));
    files->filetypes->setCurrentIndex(5);
    files->filetypes_Click();
    ASSERT_TRUE(files->SetFolder(m_files.Path()));
    QCoreApplication::processEvents();
    const struct
    {
        const char *file;
        const char *reported;
    } cases[] = {{"Kot.gif", "file menu at %1, view"}, {"Strona.html", "file menu at %1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QList<QListWidgetItem *> found = files->FileList->findItems(QString::fromLatin1(c.file), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        files->FileList->setCurrentItem(found.front());
        reports.lines.clear();
        const QPoint at = files->FileList->mapToGlobal(QPoint(5, 5));
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), at);
        QApplication::sendEvent(files->FileList->viewport(), &menu);
        EXPECT_EQ(reports.lines, QStringList{QString::fromLatin1(c.reported).arg(At(at))});
    }
}

} // namespace

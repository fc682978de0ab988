/*
 * Tests WindowTabsController, the strip of tabs standing for the loaded document windows, and
 * WindowManagerPanel, the list of those windows. The fixture installs TabServices as the main
 * window's services, so the program's tab calls reach the controller while toolbar and browser
 * calls are only recorded. It then shows an Orvan main window with the controller on a panel of
 * its own. Each test loads documents with CreateNewDocumentWindow and gives them captions. It then
 * asks the controller to rebuild and reads the tabs back through the controller's QTabBar,
 * alongside the active sub-window, CurEditor and CurText.
 */
#include "mainwindow/WindowTabs.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/WindowManagerPanel.h"
#include "platform/FormRegistry.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

namespace {

// The main window's services as the lead wires them: the window-tab calls go to the
// controller; the others are recorded.
class TabServices : public MainWindowServices
{
public:
    // The controller goes with the main window, while a closed window's rebuild may still be
    // queued.
    QPointer<WindowTabsController> tabs;
    // Names of the service calls that have no controller behind them, in call order; the tests
    // look for DisableToolbars and UnloadBrowser here.
    QStringList calls;
    int refreshCalls = 0;

    // Every rebuild request that arrives through the services is counted before it is passed on,
    // even once the controller is gone; tests reset the count before the call they measure.
    void RefreshWindowsManager() override
    {
        ++refreshCalls;
        if (tabs)
            tabs->RefreshWindowsManager();
    }
    void SelectWindowTab(const QString &caption) override
    {
        // Tab calls are dropped when the controller has already been destroyed.
        if (tabs)
            tabs->SelectWindowTab(caption);
    }
    void MarkWindowTabChanged(const QString &caption) override
    {
        if (tabs)
            tabs->MarkWindowTabChanged(caption);
    }
    void NextWindow() override
    {
        if (tabs)
            tabs->NextWindow();
    }
    void PreviousWindow() override
    {
        if (tabs)
            tabs->PreviousWindow();
    }
    // Calls with no controller behind them are only recorded by name.
    void DisableToolbars() override { calls << QStringLiteral("DisableToolbars"); }
    void UnloadBrowser() override { calls << QStringLiteral("UnloadBrowser"); }
};

// One tab as the user sees it.
struct Tab
{
    QString key;
    QString text;
    QString toolTip;
    // Read from whether the tab has an icon, which is how the strip shows a changed document.
    bool changed = false;
    bool operator==(const Tab &) const = default;
};

// Lets Google Test print a Tab readably in failure messages.
void PrintTo(const Tab &tab, std::ostream *os)
{
    *os << "{" << tab.key.toStdString() << " | " << tab.text.toStdString() << " | " << tab.toolTip.toStdString()
        << (tab.changed ? " | changed}" : "}");
}

class WindowTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A temporary settings file, so no test reads or writes any other.
        MainIni.Init(m_folder.File(QStringLiteral("Orvanta.ini")));
        // Removed again first thing in TearDown, so calls made while the windows close there do
        // not reach these services.
        SetMainWindowServices(&services);
        m_orvan = std::make_unique<Orvan>();
        // The panel gets a horizontal layout before the controller is built on it; the panel is a
        // child of the main window, which is why TabServices holds the controller through a
        // QPointer.
        auto *panel = new QWidget(m_orvan.get());
        new QHBoxLayout(panel);
        controller = new WindowTabsController(panel);
        services.tabs = controller;
        m_orvan->show();
        // Shown, activated and with events processed, so the MDI area can have an active
        // sub-window before the first document comes.
        m_orvan->activateWindow();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        SetMainWindowServices(nullptr);
        IgnoreChange = true;
        m_orvan->MdiArea()->closeAllSubWindows();
        IgnoreChange = false;
        m_orvan.reset();
        // Dialogs live outside the main window; QPointer gives null for any already deleted, and
        // deleting null does nothing.
        for (QWidget *dialog : m_dialogs)
            delete dialog;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A new document window as the program makes one, then captioned.
    TEditor *NewDocument(const QString &caption)
    {
        // CreateNewDocumentWindow makes the new editor CurEditor, which is how the helper gets
        // hold of it; the caption is set afterwards, so an empty caption leaves the window without
        // one.
        CreateNewDocumentWindow();
        TEditor *editor = CurEditor.data();
        editor->setWindowTitle(caption);
        QCoreApplication::processEvents();
        return editor;
    }

    // A dialog that stays loaded while hidden.
    QWidget *LoadHiddenDialog()
    {
        auto *dialog = new QWidget;
        dialog->setWindowTitle(QStringLiteral("Grafika"));
        // Registered as a loaded form, the hidden dialog takes a place in load order between the
        // documents made before and after it.
        FormRegistry::RegisterForm(dialog, QStringLiteral("dialog"));
        m_dialogs.append(dialog);
        return dialog;
    }

    std::vector<Tab> Tabs() const
    {
        std::vector<Tab> tabs;
        QTabBar *bar = controller->WindowsManager();
        for (int i = 0; i < bar->count(); ++i)
            tabs.push_back({ controller->TabKey(i), bar->tabText(i), bar->tabToolTip(i), !bar->tabIcon(i).isNull() });
        return tabs;
    }

    QString SelectedKey() const
    {
        const int index = controller->WindowsManager()->currentIndex();
        // An empty key when no tab is current.
        return index < 0 ? QString() : controller->TabKey(index);
    }

    QWidget *ActiveWindow() const
    {
        QMdiSubWindow *frame = m_orvan->MdiArea()->activeSubWindow();
        // The widget inside the active MDI frame, which is the editor itself; null without an
        // active frame.
        return frame ? frame->widget() : nullptr;
    }

    // A null window reads as (none), so traces and comparisons of a missing window stay readable.
    static QString CaptionOf(const QWidget *window) { return window ? window->windowTitle() : QStringLiteral("(none)"); }

    static void Settle()
    {
        // Runs queued work, deletes the objects deleteLater left, then runs what those deletions
        // posted; a closed window is only gone after this.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A left click on a tab, pressed and released as the window system delivers it.
    void ClickTab(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTabBar *bar = controller->WindowsManager();
        const QPointF at = bar->tabRect(index).center();
        const QPointF global = bar->mapToGlobal(at);
        // The press lists the button among those held; the release lists none, as the button is
        // already up. Both go straight to the bar at the tab's centre, in local and global
        // coordinates.
        QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
        QCoreApplication::processEvents();
    }

    TabServices services;
    WindowTabsController *controller = nullptr;

private:
    orvtest::TempFolder m_folder;
    std::unique_ptr<Orvan> m_orvan;
    // Guarded pointers, as a registered dialog may be deleted before TearDown deletes the rest.
    QList<QPointer<QWidget>> m_dialogs;

protected:
    Orvan &MainWindow() { return *m_orvan; }
};

TEST_F(WindowTabsTest, RebuildMakesOneTabPerCaptionedWindowInLoadOrder)
{
    TEditor *first = NewDocument(QStringLiteral("/home/ola/strony/index.html"));
    TEditor *untitled = NewDocument(QStringLiteral("BezTytułu.html"));
    TEditor *third = NewDocument(QStringLiteral("/srv/www/Ala ma kota.HTM"));
    // Changed, and not emptied: an empty document is no change to ask about.
    untitled->EditedText->SetText(QStringLiteral("<HTML>"));
    untitled->NeedToBeSaved = QStringLiteral("True");
    first->NeedToBeSaved = QStringLiteral("False");
    third->NeedToBeSaved = QStringLiteral("False");
    // Tabs left over from earlier, in another order, must not survive.
    controller->WindowsManager()->addTab(QStringLiteral("stara"));
    // Cleared so the check below proves that the rebuild sets it.
    WindowsChanged = false;

    controller->RefreshWindowsManager();

    // Each tab's key and tool tip are the full caption, and its text is the part after the last
    // slash; a caption without a slash shows whole. Only the window whose NeedToBeSaved is True
    // carries the changed mark.
    const std::vector<Tab> expected {
        { QStringLiteral("/home/ola/strony/index.html"), QStringLiteral("index.html"), QStringLiteral("/home/ola/strony/index.html"), false },
        { QStringLiteral("BezTytułu.html"), QStringLiteral("BezTytułu.html"), QStringLiteral("BezTytułu.html"), true },
        { QStringLiteral("/srv/www/Ala ma kota.HTM"), QStringLiteral("Ala ma kota.HTM"), QStringLiteral("/srv/www/Ala ma kota.HTM"), false },
    };
    EXPECT_EQ(Tabs(), expected);
    EXPECT_TRUE(WindowsChanged);
    // Captioned windows are left, so the toolbars stay on.
    EXPECT_FALSE(services.calls.contains(QStringLiteral("DisableToolbars")));
    // The active window keeps its tab selected.
    EXPECT_EQ(SelectedKey(), CurEditor->Caption());
}

// What a tab label shows on the screen: "&&" is one ampersand, a lone "&" only marks a key.
static QString ShownText(const QString &label)
{
    QString shown;
    // An & with a character after it is skipped and that character is kept as it is, so R&&D.html
    // shows as R&D.html and &start.html as start.html; an & at the very end is dropped.
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == u'&' && i + 1 < label.size())
            ++i;
        else if (label[i] == u'&')
            continue;
        shown += label[i];
    }
    return shown;
}

TEST_F(WindowTabsTest, AnAmpersandInAFileNameShowsOnItsTabAndMarksNoKey)
{
    struct Case {
        QString caption;
        QString shown;
    };
    // The fourth case has its ampersand only in the folder, which the tab text leaves out while
    // the key and tool tip keep it.
    const std::vector<Case> cases = {
        { QStringLiteral("/srv/www/R&D.html"), QStringLiteral("R&D.html") },
        { QStringLiteral("/srv/www/&start.html"), QStringLiteral("&start.html") },
        { QStringLiteral("/srv/www/a&&b&.html"), QStringLiteral("a&&b&.html") },
        { QStringLiteral("/srv/a&b/zwykły.html"), QStringLiteral("zwykły.html") },
    };
    for (const Case &c : cases)
        NewDocument(c.caption);
    controller->RefreshWindowsManager();

    QTabBar *bar = controller->WindowsManager();
    ASSERT_EQ(bar->count(), int(cases.size()));
    for (int i = 0; i < int(cases.size()); ++i) {
        SCOPED_TRACE(cases[i].caption.toStdString());
        EXPECT_EQ(ShownText(bar->tabText(i)), cases[i].shown);
        // No mnemonic, and the shown text equals the file name, so every & in the name must be
        // doubled in the label.
        EXPECT_TRUE(QKeySequence::mnemonic(bar->tabText(i)).isEmpty());
        // The key keeps the caption as it is, not the escaped label.
        EXPECT_EQ(controller->TabKey(i), cases[i].caption);
        EXPECT_EQ(bar->tabToolTip(i), cases[i].caption);
    }
    // The tab still finds its window.
    ClickTab(0);
    EXPECT_EQ(CaptionOf(ActiveWindow()), cases[0].caption);
}

TEST_F(WindowTabsTest, SecondWindowOnTheSamePathSharesTheFirstOnesTab)
{
    TEditor *first = NewDocument(QStringLiteral("/a/strona.html"));
    TEditor *second = NewDocument(QStringLiteral("/a/strona.html"));
    first->NeedToBeSaved = QStringLiteral("False");
    second->NeedToBeSaved = QStringLiteral("True");

    controller->RefreshWindowsManager();

    // One tab for both windows, and it is unmarked: the tab takes the first window's state, though
    // the second needs a save.
    const std::vector<Tab> expected {
        { QStringLiteral("/a/strona.html"), QStringLiteral("strona.html"), QStringLiteral("/a/strona.html"), false },
    };
    EXPECT_EQ(Tabs(), expected);
}

TEST_F(WindowTabsTest, WithoutCaptionedWindowsTheStripIsEmptyAndTheDocumentToolbarsGoOff)
{
    controller->RefreshWindowsManager();
    EXPECT_EQ(Tabs(), std::vector<Tab> {});
    // With no captioned window, DisableToolbars is the only recorded call.
    EXPECT_EQ(services.calls, QStringList { QStringLiteral("DisableToolbars") });
    EXPECT_TRUE(WindowsChanged);
}

TEST_F(WindowTabsTest, CaptionlessWindowIsClosedOnceAndTheWindowsAfterItKeepTheirTabs)
{
    TEditor *first = NewDocument(QStringLiteral("/a/jeden.html"));
    QPointer<TEditor> blank = NewDocument(QString());
    TEditor *third = NewDocument(QStringLiteral("/a/trzy.html"));
    Q_UNUSED(first);
    Q_UNUSED(third);
    // Its text was changed: its unload handler asks, once, and is told not to save.
    blank->EditedText->SetText(QStringLiteral("<P>"));
    blank->EditedText->SetTextModified(true);
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    // Counted from here, so only the requests made during the rebuild count.
    services.refreshCalls = 0;

    controller->RefreshWindowsManager();
    Settle();

    // Exactly one question, asked by the blank window's unload handler.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList { QStringLiteral("Plik  został zmieniony. Zapisać zmiany ?") });
    // Answered No, the window is closed and deleted by the time Settle has run.
    EXPECT_TRUE(blank.isNull());
    // The unload handler asked for a rebuild inside the running one.
    EXPECT_GE(services.refreshCalls, 1);
    const std::vector<Tab> expected {
        { QStringLiteral("/a/jeden.html"), QStringLiteral("jeden.html"), QStringLiteral("/a/jeden.html"), false },
        { QStringLiteral("/a/trzy.html"), QStringLiteral("trzy.html"), QStringLiteral("/a/trzy.html"), false },
    };
    EXPECT_EQ(Tabs(), expected);
    EXPECT_FALSE(services.calls.contains(QStringLiteral("DisableToolbars")));
}

TEST_F(WindowTabsTest, RebuildAskedForByAWindowItClosesDoesNotRunASecondPass)
{
    QPointer<TEditor> blank = NewDocument(QString());
    services.refreshCalls = 0;

    controller->RefreshWindowsManager();

    // The closed window's unload handler asked for a rebuild during the pass; only the running
    // pass disabled the toolbars.
    EXPECT_EQ(services.refreshCalls, 1);
    EXPECT_EQ(services.calls.filter(QStringLiteral("DisableToolbars")), QStringList { QStringLiteral("DisableToolbars") });
    EXPECT_EQ(Tabs(), std::vector<Tab> {});
    // The closed window is deleted only once deferred deletions run.
    Settle();
    EXPECT_TRUE(blank.isNull());
}

TEST_F(WindowTabsTest, CaptionlessWindowWhoseCloseIsCancelledStaysWithoutATab)
{
    NewDocument(QStringLiteral("/a/jeden.html"));
    QPointer<TEditor> blank = NewDocument(QString());
    blank->EditedText->SetText(QStringLiteral("<P>"));
    blank->EditedText->SetTextModified(true);
    orvtest::Prompts().AnswerMessage(MsgBox::Cancel);

    controller->RefreshWindowsManager();
    Settle();

    // Cancel keeps the window loaded; it still gets no tab because it has no caption, and the
    // question was asked once only.
    ASSERT_FALSE(blank.isNull());
    EXPECT_TRUE(FormRegistry::IsLoaded(blank));
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
    const std::vector<Tab> expected {
        { QStringLiteral("/a/jeden.html"), QStringLiteral("jeden.html"), QStringLiteral("/a/jeden.html"), false },
    };
    EXPECT_EQ(Tabs(), expected);
}

TEST_F(WindowTabsTest, ChangedMarkFollowsEditsAndTheSavedStateAtRebuilds)
{
    TEditor *first = NewDocument(QStringLiteral("/a/jeden.html"));
    NewDocument(QStringLiteral("/a/dwa.html"));
    controller->RefreshWindowsManager();
    ASSERT_FALSE(Tabs()[0].changed);

    // The editor window marks its own tab at its first change.
    controller->MarkWindowTabChanged(QStringLiteral("/a/jeden.html"));
    // A caption with no tab is ignored.
    controller->MarkWindowTabChanged(QStringLiteral("/a/nieznany.html"));
    EXPECT_TRUE(Tabs()[0].changed);
    EXPECT_FALSE(Tabs()[1].changed);

    // Saved: the next rebuild shows no mark.
    first->NeedToBeSaved = QStringLiteral("False");
    controller->RefreshWindowsManager();
    EXPECT_FALSE(Tabs()[0].changed);
}

TEST_F(WindowTabsTest, TypingIntoAWindowMarksItsTab)
{
    TEditor *first = NewDocument(QStringLiteral("/a/jeden.html"));
    controller->RefreshWindowsManager();
    // Typing one character at the start makes the document need a save and marks its tab without
    // any rebuild.
    first->EditedText->SetSelStart(0);
    first->EditedText->SetSelText(QStringLiteral("x"));
    QCoreApplication::processEvents();
    ASSERT_EQ(first->NeedToBeSaved, QStringLiteral("True"));
    EXPECT_TRUE(Tabs()[0].changed);

    // Emptied, the document is no change to ask about when it closes, and its tab shows none;
    // filled again, it is marked again.
    first->EditedText->SetSelStart(0);
    first->EditedText->SetSelLength(1);
    first->EditedText->SetSelText(QString());
    QCoreApplication::processEvents();
    EXPECT_FALSE(first->HasUnsavedChanges());
    EXPECT_FALSE(Tabs()[0].changed);
    first->EditedText->SetSelText(QStringLiteral("y"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(first->HasUnsavedChanges());
    EXPECT_TRUE(Tabs()[0].changed);
}

// A document that came from no file of its own counts as changed before any edit: its tab shows
// the mark at every rebuild, as closing it asks about it.
TEST_F(WindowTabsTest, ADocumentNeedingASaveIsMarkedWithoutAnEdit)
{
    TEditor *first = NewDocument(QStringLiteral("BezTytułu.html"));
    first->EditedText->SetText(QStringLiteral("<html>z sieci</html>"));
    first->NeedToBeSaved = QStringLiteral("True");
    // The text was set, not typed, so the editor reports no modification; the mark can only come
    // from NeedToBeSaved.
    ASSERT_FALSE(first->EditedText->TextModified());
    controller->RefreshWindowsManager();
    EXPECT_TRUE(first->HasUnsavedChanges());
    EXPECT_TRUE(Tabs()[0].changed);
    first->NeedToBeSaved = QStringLiteral("False");
    controller->RefreshWindowsManager();
    EXPECT_FALSE(Tabs()[0].changed);
}

TEST_F(WindowTabsTest, NextAndPreviousStepThroughThreeWindowsAndWrapAround)
{
    TEditor *a = NewDocument(QStringLiteral("/w/a.html"));
    TEditor *b = NewDocument(QStringLiteral("/w/b.html"));
    TEditor *c = NewDocument(QStringLiteral("/w/c.html"));
    controller->RefreshWindowsManager();

    struct Case
    {
        TEditor *from;
        bool next;
        TEditor *to;
    };
    // Next goes a, b, c, a and Previous the other way, wrapping at both ends of load order.
    const std::vector<Case> cases {
        { a, true, b }, { b, true, c }, { c, true, a },
        { c, false, b }, { b, false, a }, { a, false, c },
    };
    for (const Case &step : cases) {
        SCOPED_TRACE((CaptionOf(step.from) + (step.next ? QStringLiteral(" next") : QStringLiteral(" previous"))).toStdString());
        // Each step starts from a known active window, checked through CurEditor.
        ActivateForm(step.from);
        QCoreApplication::processEvents();
        ASSERT_EQ(CaptionOf(CurEditor), CaptionOf(step.from));

        if (step.next)
            controller->NextWindow();
        else
            controller->PreviousWindow();
        QCoreApplication::processEvents();

        EXPECT_EQ(CaptionOf(ActiveWindow()), CaptionOf(step.to));
        EXPECT_EQ(CaptionOf(CurEditor), CaptionOf(step.to));
        // CurText must follow to the new editor's text.
        EXPECT_EQ(CurText.data(), step.to->EditedText);
        EXPECT_EQ(SelectedKey(), CaptionOf(step.to));
    }
}

TEST_F(WindowTabsTest, CtrlTabInTheEditorReachesTheController)
{
    TEditor *a = NewDocument(QStringLiteral("/w/a.html"));
    TEditor *b = NewDocument(QStringLiteral("/w/b.html"));
    controller->RefreshWindowsManager();
    ActivateForm(a);
    QCoreApplication::processEvents();

    // Key and shift go in by reference, as the editor's key handler takes them; once handled, the
    // key comes back as 0 and the window after a becomes current.
    int key = 9;
    int shift = 2;
    a->EditedText_OnKeyDown(key, shift);
    QCoreApplication::processEvents();

    EXPECT_EQ(key, 0);
    EXPECT_EQ(CaptionOf(CurEditor), CaptionOf(b));
    EXPECT_EQ(SelectedKey(), QStringLiteral("/w/b.html"));
}

TEST_F(WindowTabsTest, OneWindowStaysActiveAndItsTabSelected)
{
    TEditor *only = NewDocument(QStringLiteral("/w/jedyny.html"));
    controller->RefreshWindowsManager();
    for (const bool next : { true, false }) {
        SCOPED_TRACE(next ? "next" : "previous");
        // The selection is cleared first, so the step itself has to select the tab again.
        controller->WindowsManager()->setCurrentIndex(-1);
        if (next)
            controller->NextWindow();
        else
            controller->PreviousWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(ActiveWindow(), only);
        EXPECT_EQ(CurEditor.data(), only);
        EXPECT_EQ(SelectedKey(), QStringLiteral("/w/jedyny.html"));
    }
}

TEST_F(WindowTabsTest, OnlyTheDirectNeighbourInLoadOrderCounts)
{
    // a, a hidden dialog, b, c in load order.
    TEditor *a = NewDocument(QStringLiteral("/w/a.html"));
    // The dialog is registered but never shown, and it holds a place in load order.
    LoadHiddenDialog();
    TEditor *b = NewDocument(QStringLiteral("/w/b.html"));
    TEditor *c = NewDocument(QStringLiteral("/w/c.html"));
    controller->RefreshWindowsManager();

    struct Case
    {
        TEditor *from;
        bool next;
        TEditor *to;
    };
    const std::vector<Case> cases {
        { a, true, a },  // the dialog follows a: back to the first editor window, a itself
        { b, false, c }, // the dialog precedes b: on to the last editor window
        { b, true, c },
        { c, false, b },
        { c, true, a },
    };
    for (const Case &step : cases) {
        SCOPED_TRACE((CaptionOf(step.from) + (step.next ? QStringLiteral(" next") : QStringLiteral(" previous"))).toStdString());
        ActivateForm(step.from);
        QCoreApplication::processEvents();
        if (step.next)
            controller->NextWindow();
        else
            controller->PreviousWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(CaptionOf(CurEditor), CaptionOf(step.to));
        EXPECT_EQ(CaptionOf(ActiveWindow()), CaptionOf(step.to));
    }
}

TEST_F(WindowTabsTest, CaptionlessNeighbourIsPassedOver)
{
    // A window that has not got its caption yet sits between a and b.
    TEditor *a = NewDocument(QStringLiteral("/w/a.html"));
    // No rebuild runs in this test, so the captionless window is never closed and stays between a
    // and b.
    NewDocument(QString());
    TEditor *b = NewDocument(QStringLiteral("/w/b.html"));

    ActivateForm(a);
    QCoreApplication::processEvents();
    controller->NextWindow();
    QCoreApplication::processEvents();
    // With the captionless window as its neighbour, Next leaves a current instead of moving on to
    // b.
    EXPECT_EQ(CaptionOf(CurEditor), CaptionOf(a));

    ActivateForm(b);
    QCoreApplication::processEvents();
    controller->PreviousWindow();
    QCoreApplication::processEvents();
    // Likewise, Previous from b stays on b.
    EXPECT_EQ(CaptionOf(CurEditor), CaptionOf(b));
}

TEST_F(WindowTabsTest, WithoutAnActiveEditorNextGoesToTheFirstAndPreviousToTheLast)
{
    TEditor *a = NewDocument(QStringLiteral("/w/a.html"));
    TEditor *b = NewDocument(QStringLiteral("/w/b.html"));
    controller->RefreshWindowsManager();

    // With no current editor, Next starts at the first window in load order and Previous at the
    // last.
    CurEditor = nullptr;
    controller->NextWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(CaptionOf(CurEditor), CaptionOf(a));

    CurEditor = nullptr;
    controller->PreviousWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(CaptionOf(CurEditor), CaptionOf(b));
}

TEST_F(WindowTabsTest, ClickOnATabLeavesThePreviewAndActivatesItsWindow)
{
    TEditor *a = NewDocument(QStringLiteral("/w/a.html"));
    NewDocument(QStringLiteral("/w/b.html"));
    TEditor *c = NewDocument(QStringLiteral("/w/c.html"));
    controller->RefreshWindowsManager();
    ASSERT_EQ(CurEditor.data(), c);

    struct Case
    {
        int tab;
        Qt::MouseButton button;
        TEditor *to;
    };
    int downs = 0;
    // Counts the controller's signal for a press on the strip: one per click.
    QObject::connect(controller, &WindowTabsController::WindowsManagerMouseDown, controller, [&] { ++downs; });
    // Starting with c active, the first click moves to a and the second back to c.
    for (const Case &click : { Case { 0, Qt::LeftButton, a }, Case { 2, Qt::LeftButton, c } }) {
        SCOPED_TRACE(click.tab);
        services.calls.clear();
        ClickTab(click.tab, click.button);
        // The preview is unloaded before anything else the click does.
        EXPECT_EQ(services.calls.value(0), QStringLiteral("UnloadBrowser"));
        EXPECT_EQ(ActiveWindow(), click.to);
        EXPECT_EQ(CurEditor.data(), click.to);
        EXPECT_EQ(SelectedKey(), CaptionOf(click.to));
    }
    EXPECT_EQ(downs, 2);
}

TEST_F(WindowTabsTest, ReleaseOverTheStripWithATabOfAGoneWindowDoesNothing)
{
    TEditor *a = NewDocument(QStringLiteral("/w/a.html"));
    TEditor *b = NewDocument(QStringLiteral("/w/b.html"));
    controller->RefreshWindowsManager();
    // Renamed since the rebuild: the tab's key names no window.
    a->setWindowTitle(QStringLiteral("/w/nowa.html"));
    controller->SelectWindowTab(QStringLiteral("/w/a.html"));
    ASSERT_EQ(SelectedKey(), QStringLiteral("/w/a.html"));

    // A release over the strip with the stale tab selected: its key finds no window, so the active
    // window, b, is kept.
    controller->WindowsManager_MouseUp(1, 0, 0, 0);
    QCoreApplication::processEvents();

    EXPECT_EQ(ActiveWindow(), b);
    EXPECT_EQ(CurEditor.data(), b);
}

TEST_F(WindowTabsTest, SelectingAnUnknownTabLeavesTheSelection)
{
    NewDocument(QStringLiteral("/w/a.html"));
    NewDocument(QStringLiteral("/w/b.html"));
    controller->RefreshWindowsManager();
    controller->SelectWindowTab(QStringLiteral("/w/a.html"));
    // Keys match case-sensitively: /w/A.html is no tab, and the selection stays on /w/a.html.
    controller->SelectWindowTab(QStringLiteral("/w/A.html"));
    EXPECT_EQ(SelectedKey(), QStringLiteral("/w/a.html"));
}

TEST_F(WindowTabsTest, PanelListsEveryEditorWindowAndEachRowReachesItsOwnWindow)
{
    TEditor *first = NewDocument(QStringLiteral("/a/index.html"));
    TEditor *untitled = NewDocument(QStringLiteral("BezTytułu.html"));
    TEditor *second = NewDocument(QStringLiteral("/b/index.html"));
    WindowManagerPanel panel;
    // Rows show file names only, so two rows read index.html.
    panel.RebuildList();

    QStringList rows;
    for (int i = 0; i < panel.Lista->count(); ++i)
        rows << panel.Lista->item(i)->text();
    EXPECT_EQ(rows, (QStringList { QStringLiteral("index.html"), QStringLiteral("BezTytułu.html"), QStringLiteral("index.html") }));

    struct Case
    {
        int row;
        TEditor *to;
    };
    // Rows are chosen out of order, so no row can pass merely by following the one before.
    for (const Case &choice : { Case { 2, second }, Case { 0, first }, Case { 1, untitled } }) {
        SCOPED_TRACE(choice.row);
        // Each row maps to its own window, not to the first window with the same text.
        EXPECT_EQ(panel.WindowOfRow(choice.row), choice.to);
        panel.Lista->setCurrentRow(choice.row);
        panel.Lista_DblClick();
        QCoreApplication::processEvents();
        EXPECT_EQ(ActiveWindow(), choice.to);
        EXPECT_EQ(CurEditor.data(), choice.to);
    }
}

TEST_F(WindowTabsTest, PanelRowOfAClosedWindowFallsBackToTheFirstWindowOfThatName)
{
    TEditor *first = NewDocument(QStringLiteral("/a/index.html"));
    QPointer<TEditor> second = NewDocument(QStringLiteral("/b/index.html"));
    NewDocument(QStringLiteral("/c/inny.html"));
    WindowManagerPanel panel;
    panel.RebuildList();

    // The second window is closed straight through its MDI frame, with IgnoreChange set around the
    // close, and the list is not rebuilt.
    IgnoreChange = true;
    qobject_cast<QMdiSubWindow *>(second->parentWidget())->close();
    IgnoreChange = false;
    Settle();
    ASSERT_TRUE(second.isNull());

    // The list is stale until the page changes.
    ASSERT_EQ(panel.Lista->count(), 3);
    // The stale row no longer has a window; double-clicking it activates the first window whose
    // name is index.html.
    EXPECT_EQ(panel.WindowOfRow(1), nullptr);
    panel.Lista->setCurrentRow(1);
    panel.Lista_DblClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(CurEditor.data(), first);

    // A rebuild drops the closed window's row.
    panel.RebuildList();
    EXPECT_EQ(panel.Lista->count(), 2);
}

TEST_F(WindowTabsTest, PanelWithoutAChosenRowDoesNothing)
{
    TEditor *only = NewDocument(QStringLiteral("/a/index.html"));
    WindowManagerPanel panel;
    panel.RebuildList();
    // With no chosen row, the double click leaves the current editor as it was.
    panel.Lista->setCurrentRow(-1);
    panel.Lista_DblClick();
    EXPECT_EQ(CurEditor.data(), only);
}

} // namespace

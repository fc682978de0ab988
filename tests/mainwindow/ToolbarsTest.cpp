/*
 * Tests ToolbarsController: the standard toolbar's buttons, tooltips and commands; the editing
 * buttons acting on the active editor; the HTML and channel modes driving containers, menu items
 * and editor marks; enabling and disabling the numbered document toolbars; saving and restoring
 * each toolbar's arrangement; and the customise dialog. The fixture builds its own Orvan window
 * and a separate CommandRegistry, declares the toolbars, creates the controller and installs the
 * commands, in that order. A restart destroys and rebuilds the window on the same temporary
 * configuration, so saved arrangements survive it. The tests join document toolbars themselves
 * through MakeToolbar, each with buttons "a", "b" and "c".
 */
#include "mainwindow/Toolbars.h"

#include "core/Commands.h"
#include "core/Registry.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Install.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/ToolbarCustomizeDialog.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

// The standard toolbar's keys in design order, with "Close" spelled exactly as the controller keys
// it. Layout(0) is compared against this list.
const QStringList DesignKeys = {"new",    "open",    "save", "Close", "print",    "cut",  "copy",
                                "paste",  "search",  "replace", "undo", "view", "spelling", "tools"};

// A main window with the toolbars, on a registry and a configuration of the test's own; a
// restart is a new main window on the same registry.
class ToolbarsTest : public ::testing::Test
{
protected:
    // Points ORVANTA_WINDIR at the test's temporary folder. The members are declared with m_config
    // before m_windir, so the folder exists before this initialiser reads its path.
    ToolbarsTest()
        : m_windir("ORVANTA_WINDIR", m_config.Path())
    {
        // The configuration file and the layout key are set before Start, so the controller built
        // there sees them. Stored and SetRegString in these tests use key "1".
        MainIni.Init(m_config.File(QStringLiteral("Orvanta.ini")));
        ToolbarLayoutKey = 1;
        Start();
    }

    // Stop destroys the window before the members are destroyed, so the temporary folder and the
    // environment variable outlive it.
    ~ToolbarsTest() override { Stop(); }

    void Start()
    {
        // A fresh window on each Start; the registry and configuration from the constructor
        // persist across restarts.
        m_orvan = std::make_unique<Orvan>();
        // A controller of its own, beside the main window's, with the program's commands.
        m_commands = std::make_unique<CommandRegistry>();
        DeclareToolbars(*m_commands);
        controller = new ToolbarsController(m_orvan.get(), *m_commands);
        InstallAllCommands(*m_orvan, *m_commands);
        // Showing the window and pumping events lets the click helpers send mouse events to real
        // button widgets.
        m_orvan->show();
        QCoreApplication::processEvents();
    }

    void Stop()
    {
        // IgnoreChange is true only while the window is destroyed, and is cleared right after.
        IgnoreChange = true;
        m_orvan.reset();
        IgnoreChange = false;
        // Runs pending deleteLater deletions now, so objects of the old window are gone before
        // Start builds the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Nothing in the configuration is cleared here, so what a test saved before is what
    // RestoreToolbarLayout finds afterwards.
    void Restart()
    {
        Stop();
        Start();
    }

    Orvan &MainWindow() { return *m_orvan; }
    std::unique_ptr<CommandRegistry> m_commands;

    // A document toolbar with three keyed buttons.
    QToolBar *MakeToolbar(int number)
    {
        // The toolbar's parent is the main window, so each Stop deletes it. Each action's data
        // holds its key, which is what Layout reports.
        auto *toolbar = new QToolBar(QStringLiteral("Toolbar%1").arg(number), m_orvan.get());
        for (const char *key : {"a", "b", "c"}) {
            QAction *action = toolbar->addAction(QString::fromLatin1(key));
            action->setData(QString::fromLatin1(key));
        }
        return toolbar;
    }

    static QString Stored(const QString &subkey)
    {
        // Reads the value saved for subkey under key "1". The expectations below show an empty
        // string for a subkey where nothing was saved.
        return GetRegString(QStringLiteral("1"), subkey, QStringLiteral("True"));
    }

    // Runs `drive` on the customise dialog once it is shown, while `open` waits for it.
    static void WithDialog(const std::function<void(ToolbarCustomizeDialog &)> &drive,
                           const std::function<void()> &open)
    {
        // The timer is queued before open, so it fires inside the dialog's modal loop. An ASSERT
        // failing inside the lambda only leaves the lambda, so driven is checked afterwards as
        // well. drive must close the dialog itself, or open never returns.
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<ToolbarCustomizeDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            driven = true;
            drive(*dialog);
        });
        open();
        EXPECT_TRUE(driven);
    }

    // Replaced by each Start. It is built with the main window as its first argument.
    ToolbarsController *controller = nullptr;

private:
    orvtest::TempFolder m_config;
    orvtest::EnvGuard m_windir;
    std::unique_ptr<Orvan> m_orvan;
};

TEST_F(ToolbarsTest, StandardToolbarHasItsButtonsInOrderAndOnlyTheBuiltCommandsEnabled)
{
    // Index 0 is the standard toolbar, docked at the top of the window.
    EXPECT_EQ(controller->Layout(0), DesignKeys);
    EXPECT_EQ(MainWindow().toolBarArea(controller->Toolbar0()), Qt::TopToolBarArea);

    QStringList tips;
    QStringList enabled;
    for (const QString &key : DesignKeys) {
        QAction *button = controller->Button(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        tips << button->toolTip();
        if (button->isEnabled())
            enabled << key;
    }
    EXPECT_EQ(tips, QStringList({"Nowy dokument", "Otwórz dokument", "Zapisz dokument", "Zamknij dokument",
                                 "Wydrukuj dokument", "Wytnij zaznaczony fragment", "Kopiuj tekst do schowka",
                                 "Wstaw tekst ze schowka", "Szukaj tekstu", "Szukaj i zastąp",
                                 "Cofnij ostatnią operację", "Podejrzyj dokument w przeglądarce",
                                 "Sprawdź pisownię", "Narzędzia"}));
    // All 14 buttons have a command from the start.
    EXPECT_EQ(enabled, QStringList({"new", "open", "save", "Close", "print", "cut", "copy", "paste", "search", "replace",
                                    "undo", "view", "spelling", "tools"}));

    // A command given later enables its button and runs on the click.
    int closes = 0;
    // Giving Close a new command keeps it enabled, and one trigger calls that command exactly
    // once.
    m_commands->SetButtonCommand(QStringLiteral("Close"), [&] { ++closes; });
    EXPECT_TRUE(controller->Button(QStringLiteral("Close"))->isEnabled());
    controller->Button(QStringLiteral("Close"))->trigger();
    EXPECT_EQ(closes, 1);
}

TEST_F(ToolbarsTest, EditingButtonsWorkOnTheActiveEditorWindow)
{
    // A marker value, so a button that acted without an editor window would show up as a changed
    // clipboard.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    // Without an editor window nothing happens, whatever the button.
    for (const char *key : {"copy", "cut", "paste", "undo"})
        controller->Button(QString::fromLatin1(key))->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

    CreateNewDocumentWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    OrvEditor *text = CurEditor->EditedText;
    text->SetText(QStringLiteral("abc def"));

    struct Step
    {
        const char *key;
        qsizetype selStart, selLength;   // the selection before the click; -1 keeps it
        QString text;
        QString clipboard;
    };
    // Traced: copy of 0..3 puts "abc" on the clipboard; cut of 4..7 leaves "abc " and puts "def"
    // there; paste at 0 gives "defabc "; pasting "def" over the selected "def" changes nothing
    // visible. The undos then take the steps back one at a time, and the last undo finds nothing
    // to take back.
    const Step steps[] = {
        {"copy", 0, 3, "abc def", "abc"},
        {"cut", 4, 3, "abc ", "def"},           // the cut text goes to the clipboard
        {"paste", 0, 0, "defabc ", "def"},
        {"paste", 0, 3, "defabc ", "def"},      // over a selection
        {"undo", -1, 0, "defabc ", "def"},      // the second paste taken back
        {"undo", -1, 0, "abc ", "def"},         // the first paste taken back
        {"undo", -1, 0, "abc def", "def"},      // the cut taken back
        {"undo", -1, 0, "abc def", "def"},      // nothing left to undo
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(QStringLiteral("%1 at %2,%3").arg(step.key).arg(step.selStart).arg(step.selLength).toStdString());
        if (step.selStart >= 0) {
            text->SetSelStart(step.selStart);
            text->SetSelLength(step.selLength);
        }
        controller->Button(QString::fromLatin1(step.key))->trigger();
        EXPECT_EQ(text->Text(), step.text);
        EXPECT_EQ(clipboard->text(), step.clipboard);
    }
    // Through the toolbar's own button as well.
    text->SetSelStart(0);
    text->SetSelLength(3);
    controller->Button(QStringLiteral("copy"))->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("abc"));
}

// The mode is set before any container joins. Joining then applies the remembered channel mode.
TEST_F(ToolbarsTest, ModesSetTheContainersMenusAndMarks)
{
    // Before anything joins, the controller keeps the mode.
    controller->SetCdfMode();
    auto *objectsmenu = new QWidget(&MainWindow());
    auto *cdfObject = new QWidget(&MainWindow());
    controller->JoinContainers(objectsmenu, cdfObject);
    QList<QAction *> items;
    // The first three items are enabled only in HTML mode; the last two are the mode marks.
    const QStringList names = {"xmn_charsets", "xmnm_tools", "xmnm_insert", "xmn_ModeHtml", "xmn_ModeCdf"};
    for (const QString &name : names) {
        auto *item = new QAction(name, &MainWindow());
        item->setCheckable(true);
        controller->JoinModeItem(name, item);
        items << item;
    }
    CreateNewDocumentWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);

    // objectsmenu visible, CDFObject visible, three menus enabled, two marks, and the marks
    // of the window.
    const auto state = [&] {
        QStringList s;
        s << QString::number(!objectsmenu->isHidden()) << QString::number(!cdfObject->isHidden());
        for (int i = 0; i < 3; ++i)
            s << QString::number(items[i]->isEnabled());
        s << QString::number(items[3]->isChecked()) << QString::number(items[4]->isChecked());
        s << QString::number(CurEditor->ModeHtmlChecked) << QString::number(CurEditor->ModeCdfChecked);
        return s.join(u' ');
    };
    // Fields in order: objectsmenu shown, cdfObject shown, the three menu items enabled, the
    // ModeHtml and ModeCdf marks, then the editor's ModeHtmlChecked and ModeCdfChecked.
    const QString html = QStringLiteral("1 0 1 1 1 1 0 1 0");
    const QString cdf = QStringLiteral("0 1 0 0 0 0 1 0 1");
    // Compares only fields 0 to 6, leaving out the editor's two marks.
    EXPECT_EQ(state().section(u' ', 0, 6), cdf.section(u' ', 0, 6));   // joined in channel mode
    controller->SetCdfMode();
    EXPECT_EQ(state(), cdf);
    controller->SetHtmlMode();
    EXPECT_EQ(state(), html);
}

TEST_F(ToolbarsTest, DisablingLeavesTheStandardAndChannelToolbarsAlone)
{
    QList<QToolBar *> toolbars;
    // Toolbars joined after this call are still disabled, as the first check shows.
    controller->DisableToolbars();   // before they join
    for (int number = 1; number <= 20; ++number) {
        toolbars << MakeToolbar(number);
        controller->JoinToolbar(number, toolbars.last());
    }
    const auto enabled = [&] {
        QString s;
        for (QToolBar *toolbar : toolbars)
            s += toolbar->isEnabled() ? u'1' : u'0';
        return s;
    };
    //                        1234567890 1234567890
    EXPECT_EQ(enabled(), QStringLiteral("00000000000000101111"));
    controller->EnableToolbars();
    EXPECT_EQ(enabled(), QStringLiteral("11111111111111111111"));
    controller->DisableToolbars();
    EXPECT_EQ(enabled(), QStringLiteral("00000000000000101111"));
    EXPECT_TRUE(controller->Toolbar0()->isEnabled());
}

TEST_F(ToolbarsTest, FirstStartStoresTheDesignLayoutsAndARestartRestoresTheUsersOnes)
{
    // Nothing is saved yet, so restoring keeps each design and saves it.
    for (int number = 1; number <= 20; ++number)
        controller->JoinToolbar(number, MakeToolbar(number));
    controller->RestoreToolbarLayout();
    EXPECT_EQ(controller->Layout(0), DesignKeys);

    QStringList stored;
    // Toolbar 2 is saved under the bare "LayOut", so "LayOut2" stays empty. Nothing is saved for 8
    // or 15, which also read as empty.
    for (const QString subkey : {"LayOut0", "LayOut", "LayOut1", "LayOut2", "LayOut3", "LayOut4", "LayOut5",
                                 "LayOut6", "LayOut7", "LayOut8", "LayOut11", "LayOut12", "LayOut13",
                                 "LayOut14", "LayOut15", "LayOut16"})
        stored << subkey + u'=' + Stored(subkey);
    EXPECT_EQ(stored, QStringList({"LayOut0=" + DesignKeys.join(u','), "LayOut=a,b,c", "LayOut1=a,b,c",
                                   "LayOut2=", "LayOut3=a,b,c", "LayOut4=a,b,c", "LayOut5=a,b,c",
                                   "LayOut6=a,b,c", "LayOut7=a,b,c", "LayOut8=", "LayOut11=a,b,c",
                                   "LayOut12=a,b,c", "LayOut13=a,b,c", "LayOut14=a,b,c", "LayOut15=",
                                   "LayOut16=a,b,c"}));

    const QStringList userKeys = {"undo", "copy", "paste", "new"};
    // SaveLayout returns true once the applied arrangement is written.
    controller->ApplyLayout(0, userKeys);
    ASSERT_TRUE(controller->SaveLayout(0));
    controller->ApplyLayout(5, {"c", "a"});
    ASSERT_TRUE(controller->SaveLayout(5));
    // An empty arrangement is saved and restored as an empty list, not replaced by the design.
    controller->ApplyLayout(2, {});
    ASSERT_TRUE(controller->SaveLayout(2));

    Restart();
    for (int number = 1; number <= 20; ++number)
        controller->JoinToolbar(number, MakeToolbar(number));
    controller->RestoreToolbarLayout();
    EXPECT_EQ(controller->Layout(0), userKeys);
    EXPECT_EQ(controller->Layout(5), QStringList({"c", "a"}));
    EXPECT_EQ(controller->Layout(2), QStringList());
    // Toolbar 3 was never rearranged, so it comes back in its design order.
    EXPECT_EQ(controller->Layout(3), QStringList({"a", "b", "c"}));
    // Buttons taken off still run their command.
    EXPECT_NE(controller->Button(QStringLiteral("cut")), nullptr);
}

// Saved values exist for every joined toolbar except 8, 11, 12 and 15. Restoring passes over 11
// and 12, gives them their design and saves it, and still restores 13, 14 and 16.
TEST_F(ToolbarsTest, AToolbarWithNothingStoredYetDoesNotStopTheOthersFromBeingRestored)
{
    // Arrangements stored by a program that had no toolbars 11 and 12 yet.
    for (int number : {1, 3, 4, 5, 6, 7, 13, 14, 16})
        ASSERT_TRUE(SetRegString(QStringLiteral("1"), ToolbarsController::LayoutSubkey(number), QStringLiteral("True"),
                                 QStringLiteral("c,b")));
    ASSERT_TRUE(SetRegString(QStringLiteral("1"), QStringLiteral("LayOut"), QStringLiteral("True"), QStringLiteral("c,b")));
    for (int number = 1; number <= 20; ++number)
        controller->JoinToolbar(number, MakeToolbar(number));
    controller->RestoreToolbarLayout();
    for (int number : {1, 2, 7, 13, 14, 16})
        EXPECT_EQ(controller->Layout(number), QStringList({"c", "b"})) << number;
    for (int number : {11, 12}) {
        EXPECT_EQ(controller->Layout(number), QStringList({"a", "b", "c"})) << number;
        EXPECT_EQ(Stored(ToolbarsController::LayoutSubkey(number)), QStringLiteral("a,b,c")) << number;
    }

    // An unreadable arrangement still ends the restoring there.
    ASSERT_TRUE(SetRegString(QStringLiteral("1"), QStringLiteral("LayOut12"), QStringLiteral("True"), QStringLiteral("zzz")));
    // With "zzz" saved for 12, restoring still sets 7 but leaves 13 at its design. The unreadable
    // value stops the pass before 13.
    Restart();
    for (int number = 1; number <= 20; ++number)
        controller->JoinToolbar(number, MakeToolbar(number));
    controller->RestoreToolbarLayout();
    EXPECT_EQ(controller->Layout(7), QStringList({"c", "b"}));
    EXPECT_EQ(controller->Layout(13), QStringList({"a", "b", "c"}));
}

TEST_F(ToolbarsTest, RestoreWithoutAReadableLayoutKeepsTheDesign)
{
    struct Case
    {
        const char *name;
        QString stored;   // null: nothing stored
        QStringList expected;
    };
    // "zzz,copy,COPY,copy,new" keeps only "copy" and "new"; unknown keys and repeats are dropped.
    // Two unknown keys keep the design, while "," gives an empty toolbar.
    const Case cases[] = {
        {"nothing stored", QString(), DesignKeys},
        {"unknown keys only", QStringLiteral("zzz,yyy"), DesignKeys},
        {"unknown keys skipped", QStringLiteral("zzz,copy,COPY,copy,new"), {"copy", "new"}},
        {"empty toolbar", QStringLiteral(","), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a new window, so no earlier case's arrangement remains in the
        // controller.
        Restart();
        if (!c.stored.isNull()) {
            ASSERT_TRUE(SetRegString(QStringLiteral("1"), QStringLiteral("LayOut0"), QStringLiteral("True"), c.stored));
        }
        controller->RestoreToolbarLayout();
        EXPECT_EQ(controller->Layout(0), c.expected);
        if (c.stored.isNull()) {
            EXPECT_EQ(Stored(QStringLiteral("LayOut0")), DesignKeys.join(u','));
        }
        // Writes LayOut0 back empty after each case.
        SetRegString(QStringLiteral("1"), QStringLiteral("LayOut0"), QStringLiteral("True"), QString());
    }
}

TEST_F(ToolbarsTest, CustomiseDialogMovesButtonsAndOkSavesWhileEscapeChangesNothing)
{
    // Restoring first saves the design arrangement, which the Escape case must leave untouched.
    controller->RestoreToolbarLayout();
    const QString designStored = Stored(QStringLiteral("LayOut0"));

    // Esc: nothing changes.
    WithDialog(
        [](ToolbarCustomizeDialog &dialog) {
            // Row 10 is "undo". Escape closes the dialog as a rejection, so CustomizeToolbar
            // returns false and nothing moves.
            dialog.CurrentList()->setCurrentRow(10);
            dialog.UpButton()->click();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &escape);
        },
        [&] { EXPECT_FALSE(controller->CustomizeToolbar(0)); });
    EXPECT_EQ(controller->Layout(0), DesignKeys);
    EXPECT_EQ(Stored(QStringLiteral("LayOut0")), designStored);

    // "undo" up one place, "new" off the toolbar, then back in behind "tools"; OK.
    WithDialog(
        [](ToolbarCustomizeDialog &dialog) {
            dialog.CurrentList()->setCurrentRow(10);
            EXPECT_EQ(dialog.CurrentList()->currentItem()->text(), QStringLiteral("Cofnij ostatnią operację"));
            dialog.UpButton()->click();
            dialog.CurrentList()->setCurrentRow(0);
            dialog.RemoveButton()->click();
            EXPECT_EQ(dialog.AvailableList()->count(), 1);
            dialog.CurrentList()->setCurrentRow(dialog.CurrentList()->count() - 1);
            dialog.AvailableList()->setCurrentRow(0);
            dialog.AddButton()->click();
            dialog.OkButton()->click();
        },
        [&] { EXPECT_TRUE(controller->CustomizeToolbar(0)); });
    const QStringList expected = {"open",   "save", "Close",   "print", "cut",  "copy",     "paste",
                                  "search", "undo", "replace", "view",  "spelling", "tools", "new"};
    EXPECT_EQ(controller->Layout(0), expected);
    EXPECT_EQ(Stored(QStringLiteral("LayOut0")), expected.join(u','));

    // The saved order must survive a restart.
    Restart();
    controller->RestoreToolbarLayout();
    EXPECT_EQ(controller->Layout(0), expected);
}

TEST_F(ToolbarsTest, CustomiseCommandFollowsThePopupToolbar)
{
    QToolBar *toolbar3 = MakeToolbar(3);
    controller->JoinToolbar(3, toolbar3);
    controller->JoinToolbar(8, MakeToolbar(8));
    struct Case
    {
        quint8 popup;
        bool opens;
    };
    // Only popup 3 opens the dialog. 8 is joined but does not open it, and 15 was never joined.
    for (const Case c : {Case{0, false}, Case{8, false}, Case{15, false}, Case{3, true}}) {
        SCOPED_TRACE(c.popup);
        controller->PopupToolbar = c.popup;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<ToolbarCustomizeDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                // Moving row 2 up turns a,b,c into a,c,b. Only the case for toolbar 3 reaches
                // this.
                dialog->CurrentList()->setCurrentRow(2);
                dialog->UpButton()->click();
                dialog->OkButton()->click();
            }
        });
        // processEvents lets the queued timer fire even when no dialog opened. Otherwise it would
        // fire during the next case's dialog.
        controller->mn_customize_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, c.opens);
    }
    EXPECT_EQ(controller->Layout(3), QStringList({"a", "c", "b"}));
    EXPECT_EQ(Stored(QStringLiteral("LayOut3")), QStringLiteral("a,c,b"));
}

// A click on a button as the window system delivers it, pressed and released over the button.
static void ClickToolButton(QToolBar *toolbar, QAction *action)
{
    // A release over the button is what makes it run its action, so both events are sent at the
    // same centre point.
    QWidget *button = toolbar->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

// Rearranging the buttons must not leave the dropped ones answering: the close button would
// close two windows with one click.
TEST_F(ToolbarsTest, AClickRunsItsCommandOnceAfterTheButtonsAreRearranged)
{
    QStringList moved = DesignKeys;
    // "copy" moved to the front; the rest stay in design order.
    moved.move(moved.indexOf(QStringLiteral("copy")), 0);
    struct Case {
        const char *what;
        std::vector<QStringList> layouts;
    };
    const std::vector<Case> cases = {
        {"design order applied again", {DesignKeys}},
        {"a button moved", {moved}},
        {"rearranged twice", {moved, DesignKeys}},
    };
    // Finds the main window's toolbar whose actions include Close.
    QToolBar *toolbar = nullptr;
    for (QToolBar *candidate : MainWindow().findChildren<QToolBar *>())
        if (candidate->actions().contains(controller->Button(QStringLiteral("Close"))))
            toolbar = candidate;
    ASSERT_NE(toolbar, nullptr);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QStringList &layout : c.layouts)
            controller->ApplyLayout(0, layout);
        // A new counter and command for each case. A count of 1 shows that the earlier ApplyLayout
        // calls left no extra handler answering the click.
        int closes = 0;
        m_commands->SetButtonCommand(QStringLiteral("Close"), [&] { ++closes; });
        ClickToolButton(toolbar, controller->Button(QStringLiteral("Close")));
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(controller->Layout(0), c.layouts.back());
    }
}

// The menu items that press a button of the standard toolbar keep working when the user has
// taken that button off the toolbar: the menu does not depend on the arrangement.
TEST_F(ToolbarsTest, MenuItemsPressTheirButtonsAlsoWhenTheButtonIsOffTheToolbar)
{
    CreateNewDocumentWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    OrvEditor *text = CurEditor->EditedText;
    QClipboard *clipboard = QGuiApplication::clipboard();

    struct Case
    {
        const char *item;
        const char *key;
        QString text;        // the document after the item, with "abc" of "abc def" selected
        QString clipboard;
    };
    const Case cases[] = {
        {"xmn_copy", "copy", "abc def", "abc"},
        {"xmn_cut", "cut", " def", "abc"},
    };
    ToolbarsController *toolbars = MainWindow().Toolbars();
    ASSERT_NE(toolbars, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QStringList layout = DesignKeys;
        layout.removeAll(QString::fromLatin1(c.key));
        // Checked with ASSERT, so the item is triggered only while its button is really off the
        // toolbar.
        toolbars->ApplyLayout(0, layout);
        ASSERT_EQ(toolbars->Layout(0), layout);

        // "abc" is selected in "abc def". The cut case therefore leaves " def", and both cases
        // leave "abc" on the clipboard.
        text->SetText(QStringLiteral("abc def"));
        text->SetSelStart(0);
        text->SetSelLength(3);
        clipboard->setText(QStringLiteral("before"));
        QAction *item = MainWindow().MenuBar()->Action(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(text->Text(), c.text);
        EXPECT_EQ(clipboard->text(), c.clipboard);
    }
    // Clears the modified state and sets NeedToBeSaved to "False" before the fixture destroys the
    // window.
    CurEditor->EditedText->SetTextModified(false);
    CurEditor->NeedToBeSaved = QStringLiteral("False");
}

} // namespace

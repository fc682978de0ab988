/*
 * Tests the two text toolbars of the command-line panel. They must stand as the first two tabs of
 * the panel's tab widget and be the main window's document toolbars 1 and 2. Their buttons must
 * carry the expected keys, tooltips and enabled commands. Triggering a button edits the active
 * editor's selection and records the panel, and pressing a toolbar records the toolbar number for
 * the customise command. Tests that need an editor first open a document window and pump events,
 * so that CurEditor is set before they use it.
 */
#include "mainwindow/panels/TextToolbars.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Toolbars.h"
#include "tags/BodyDialog.h"
#include "tags/MetaVariablesDialog.h"

#include "MainWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

using namespace orv;

class TextToolbarsTest : public orvtest::MainWindowTest
{
protected:
    // Assumes the fixture's main window has already built the command-line panel; the reference is
    // not checked for null.
    CommandLinePanel &Panel() { return *m_orvan->commandline; }

    // Collects each action's data string in toolbar order. Comparing the enabledOnly list with the
    // full list shows whether any button is disabled.
    static QStringList Keys(const QToolBar *toolbar, bool enabledOnly = false)
    {
        QStringList keys;
        for (QAction *action : toolbar->actions()) {
            if (!enabledOnly || action->isEnabled())
                keys << action->data().toString();
        }
        return keys;
    }
};

TEST_F(TextToolbarsTest, BothToolbarsStandOnTheirTabsAndJoinTheMainWindow)
{
    QTabWidget *tabs = Panel().objectsmenu;
    ASSERT_GE(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("&Szybki start"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("&Fonty"));
    EXPECT_EQ(tabs->widget(0), Panel().Toolbar1);
    EXPECT_EQ(tabs->widget(1), Panel().Toolbar2);
    EXPECT_EQ(m_orvan->Toolbars()->DocumentToolbar(1), Panel().Toolbar1);
    EXPECT_EQ(m_orvan->Toolbars()->DocumentToolbar(2), Panel().Toolbar2);

    // These lists fix both order and count at 16 per toolbar. The later tests pick buttons by
    // index (2 for bold; 6, 7 and 10 on Toolbar2), so inserting a button shifts them.
    EXPECT_EQ(Keys(Panel().Toolbar1), QStringList({"quickstart", "body", "bold", "italic", "underline", "strike",
                                                   "paragraph", "nbr", "anchor", "image", "line", "center", "right",
                                                   "justify", "comment", "email"}));
    EXPECT_EQ(Keys(Panel().Toolbar2), QStringList({"basefont", "quickfont", "big", "small", "pre", "sub", "sup", "s",
                                                   "em", "tt", "h1", "h2", "h3", "h4", "h5", "h6"}));
    // Every button has its command.
    EXPECT_EQ(Keys(Panel().Toolbar1, true), Keys(Panel().Toolbar1));
    EXPECT_EQ(Keys(Panel().Toolbar2, true), Keys(Panel().Toolbar2));
    // Index 2 is "bold" and Toolbar2's index 6 is "sup", as the key lists above give.
    EXPECT_EQ(Panel().Toolbar1->actions().at(2)->toolTip(), QStringLiteral("Czcionka pogrubiona"));
    EXPECT_EQ(Panel().Toolbar2->actions().at(6)->toolTip(), QStringLiteral("Indeks górny"));

    // The arrangement of Toolbar2 is kept under "LayOut", like that of every kept toolbar.
    EXPECT_EQ(m_orvan->Toolbars()->Layout(2), Keys(Panel().Toolbar2));
}

TEST_F(TextToolbarsTest, AClickWrapsTheSelectionOfTheActiveWindowAndNamesItsPanel)
{
    CreateNewDocumentWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    OrvEditor *text = CurEditor->EditedText;
    text->SetText(QStringLiteral("abcd"));
    // Selects "bc" (start 1, length 2) in "abcd", so the bold button wraps just those two
    // characters.
    text->SetSelStart(1);
    text->SetSelLength(2);

    // Reset first so the check proves the trigger set it. Bold sets panel 5 while h1 below sets 2,
    // so the number depends on the button and not only on its toolbar.
    m_orvan->PopupPanel = 0;
    Panel().Toolbar1->actions().at(2)->trigger();   // bold
    EXPECT_EQ(text->Text(), QStringLiteral("a<B>bc</B>d"));
    EXPECT_EQ(m_orvan->PopupPanel, 5);

    text->SetSelStart(0);
    text->SetSelLength(0);
    // Index 10 is "h1". With an empty selection at 0, the empty tag pair is inserted before the
    // existing text.
    Panel().Toolbar2->actions().at(10)->trigger();  // h1
    EXPECT_EQ(text->Text(), QStringLiteral("<H1></H1>a<B>bc</B>d"));
    EXPECT_EQ(m_orvan->PopupPanel, 2);

    // Through the button on the toolbar as a user presses it.
    auto *button = qobject_cast<QToolButton *>(Panel().Toolbar2->widgetForAction(Panel().Toolbar2->actions().at(7)));
    ASSERT_TRUE(button);
    text->SetSelStart(0);
    text->SetSelLength(0);
    // Makes the Fonts tab current and pumps events, so the button is shown on screen when it is
    // clicked.
    Panel().objectsmenu->setCurrentIndex(1);
    QCoreApplication::processEvents();
    button->click();
    EXPECT_EQ(text->Text(), QStringLiteral("<STRONG></STRONG><H1></H1>a<B>bc</B>d"));
}

TEST_F(TextToolbarsTest, PressingAToolbarNamesItForTheCustomiseCommand)
{
    // Toolbar 2 goes first so that the pass for toolbar 1 must change PopupToolbar from 2 to 1; a
    // value left over from an earlier press cannot pass. PopupPanel is 2 for both.
    for (int number : {2, 1}) {
        QToolBar *toolbar = number == 1 ? Panel().Toolbar1 : Panel().Toolbar2;
        Panel().objectsmenu->setCurrentWidget(toolbar);
        QCoreApplication::processEvents();
        // Only a press is sent, at local point (1,1) with its matching global position; no release
        // follows.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), toolbar->mapToGlobal(QPointF(1, 1)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(toolbar, &press);
        EXPECT_EQ(m_orvan->Toolbars()->PopupToolbar, number);
        EXPECT_EQ(m_orvan->PopupPanel, 2);
    }
}

TEST_F(TextToolbarsTest, TheBodyButtonAndTheVariablesItemOpenTheirDialogsOnlyWithADocument)
{
    // Arms a zero-delay single-shot timer and then runs the command. If a modal dialog opens, its
    // event loop fires the timer, which records whether the active modal widget has the type
    // dialogType points to and rejects it so the command returns. If nothing opens, processEvents
    // fires the timer with no modal widget, so shown stays false. The null dialogType is used only
    // for its type.
    auto opened = [](auto *dialogType, const std::function<void()> &command) {
        bool shown = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // remove_pointer_t turns, for example, BodyDialog * into BodyDialog, giving the type
            // qobject_cast needs.
            shown = qobject_cast<std::remove_pointer_t<decltype(dialogType)> *>(modal) != nullptr;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        timer.start(0);
        command();
        QCoreApplication::processEvents();
        return shown;
    };
    QAction *body = Panel().Toolbar1->actions().at(1);
    QAction *variables = m_orvan->MenuBar()->Action(QStringLiteral("xmn_ustawzmienne"));
    ASSERT_TRUE(variables);
    // The menu item is enabled without a document, so the false results below come from its
    // command and not from a disabled action.
    EXPECT_TRUE(variables->isEnabled());
    // No document window is open yet.
    EXPECT_FALSE(opened(static_cast<BodyDialog *>(nullptr), [&] { body->trigger(); }));
    EXPECT_FALSE(opened(static_cast<MetaVariablesDialog *>(nullptr), [&] { variables->trigger(); }));

    CreateNewDocumentWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    EXPECT_TRUE(opened(static_cast<BodyDialog *>(nullptr), [&] { body->trigger(); }));
    EXPECT_TRUE(opened(static_cast<MetaVariablesDialog *>(nullptr), [&] { variables->trigger(); }));
}

// The help as the user reaches it in the main window: the Help menu, Shift+F1 in the text, the
// tag-name item of the text's context menu, F1 on a highlighted menu item and the help window's
// own buttons.

#include "core/HelpIndex.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/help/HelpWindow.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"

#include "MainWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QShortcutEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

class HelpTest : public orvtest::MainWindowTest
{
protected:
    static HelpWindow *Window() { return ProgramHelp().Window(); }
    static QString Shown() { return Window() && Window()->isVisible() ? Window()->CurrentPage() : QString(); }

    // Shift+F1 pressed in the text: the editing control lets the key go to the shortcuts (it
    // does not claim it), and the shortcut of the same keys runs its menu item, as the
    // application's shortcut map does with a key from the window system.
    void PressShiftF1(TEditor *editor)
    {
        QWidget *target = editor->EditedText->findChild<QAbstractScrollArea *>();
        ASSERT_TRUE(target);
        QKeyEvent claim(QEvent::ShortcutOverride, Qt::Key_F1, Qt::ShiftModifier);
        claim.ignore();
        QApplication::sendEvent(target, &claim);
        ASSERT_FALSE(claim.isAccepted());
        const QKeySequence keys(Qt::SHIFT | Qt::Key_F1);
        QAction *item = Item("xmn_help_context");
        ASSERT_EQ(item->shortcut(), keys);
        QShortcutEvent shortcut(keys, 0);
        QApplication::sendEvent(item, &shortcut);
        QCoreApplication::processEvents();
    }

    orvtest::EnvGuard m_dataDir {"ORVANTA_DATADIR", QStringLiteral(ORV_SOURCE_DATA_DIR)};
};

TEST_F(HelpTest, TheHelpWindowIsSetUpAtStartAndEachHelpItemOpensItsPage)
{
    ASSERT_TRUE(Window());
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(Window()->parentWidget(), m_orvan.get());
    EXPECT_EQ(ProgramHelp().Index().Folder(), QStringLiteral(ORV_SOURCE_DATA_DIR "/help/"));

    NewDocument(QStringLiteral("<P>x</P>"));
    const struct
    {
        const char *item;
        const char *page;
    } cases[] = {
        {"xmn_help", "spis.html"},
        {"xmn_htmlhemlp", "html.html"},
        {"xmn_macrohelp", "makra.html"},
        {"xmn_helpchannels", "kanaly.html"},
        {"mn_help_styles", "style.html"},
    };
    for (const auto &c : cases) {
        QAction *item = Item(c.item);
        ASSERT_TRUE(item) << c.item;
        EXPECT_TRUE(item->isEnabled()) << c.item;
        Window()->hide();
        item->trigger();
        EXPECT_EQ(Shown(), QString::fromLatin1(c.page)) << c.item;
        EXPECT_FALSE(Window()->Browser()->toPlainText().isEmpty()) << c.item;
    }
}

TEST_F(HelpTest, ShiftF1OnATagInTheTextOpensItsPage)
{
    TEditor *editor = NewDocument(QStringLiteral("<HTML>\r\n<TABLE BORDER=1><TR><TD>a</TD></TR></TABLE>\r\n{Insert type=\"docname\"}"));
    OrvEditor *text = editor->EditedText;
    text->SetSelStart(10);      // inside "<TABLE"
    PressShiftF1(editor);
    EXPECT_EQ(Shown(), QStringLiteral("elementy/table.html"));
    EXPECT_TRUE(Window()->Browser()->toPlainText().contains(QStringLiteral("tabela")));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));

    // Between two tags nothing is shown.
    Window()->hide();
    text->SetSelStart(text->Text().indexOf(QStringLiteral("a</TD>")) + 1);
    PressShiftF1(editor);
    EXPECT_EQ(Shown(), QString());

    // A macro statement leads to its part of the macro page.
    text->SetSelStart(text->Text().indexOf(QStringLiteral("Insert")) + 3);
    PressShiftF1(editor);
    EXPECT_EQ(Shown(), QStringLiteral("makra.html#insert"));

    // Before any tag: the page for a place without a topic.
    text->SetText(QStringLiteral("zwykły tekst"));
    text->SetSelStart(3);
    Item("xmn_help_context")->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("nieznany.html"));
}

TEST_F(HelpTest, TheTagNameItemOfTheContextMenuOpensTheTagsPage)
{
    NewDocument(QStringLiteral("<IMG SRC=\"a.gif\">"));
    QAction *item = Item("xmn_tagname");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    item->setText(QStringLiteral("<IMG>"));
    item->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("elementy/img.html"));
}

TEST_F(HelpTest, F1OnAHighlightedMenuItemShowsItsTopic)
{
    NewDocument(QString());
    QMenu *edit = MenuBarController::For(m_orvan.get())->Menu(QStringLiteral("xmnm_edit"));
    ASSERT_TRUE(edit);
    edit->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    edit->setActiveAction(Item("xmn_fibd"));
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(edit, &f1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), QStringLiteral("szukaj.html"));
    EXPECT_FALSE(edit->isVisible());
}

// Every topic number a menu item carries leads to a page of its own, not to the unknown one.
TEST_F(HelpTest, EveryMenuItemsTopicNumberHasAPage)
{
    const HelpIndex &index = ProgramHelp().Index();
    QStringList missing;
    for (QAction *action : m_orvan->findChildren<QAction *>()) {
        const int context = action->property("helpContext").toInt();
        if (context > 0 && !index.HasContext(context))
            missing << action->objectName() + u' ' + QString::number(context);
    }
    for (QMenu *popup : MenuBarController::For(m_orvan.get())->Popups()) {
        for (QAction *action : popup->actions()) {
            const int context = action->property("helpContext").toInt();
            if (context > 0 && !index.HasContext(context))
                missing << action->objectName() + u' ' + QString::number(context);
        }
    }
    EXPECT_EQ(missing, QStringList());
}

TEST_F(HelpTest, TheWindowsButtonsGoToTheContentsAndBack)
{
    ProgramHelp().ShowHelpKeyword(QStringLiteral("<td>"));
    EXPECT_EQ(Shown(), QStringLiteral("elementy/td.html"));
    Window()->findChild<QPushButton *>(QStringLiteral("Contents"))->click();
    EXPECT_EQ(Shown(), QStringLiteral("spis.html"));
    auto *back = Window()->findChild<QPushButton *>(QStringLiteral("Back"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(Shown(), QStringLiteral("elementy/td.html"));
}

} // namespace

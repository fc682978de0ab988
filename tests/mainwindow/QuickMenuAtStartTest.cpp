// The quick formatting menu in the started program: loaded, hidden, by the start; shown over
// selected text of the untitled window and working there.

#include "mainwindow/StartUp.h"

#include "core/SharedState.h"
#include "editor/MainWindowServices.h"
#include "editor/OrvEditor.h"
#include "editor/QuickMenu.h"
#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"
#include "platform/FormRegistry.h"

#include "StartFolders.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include <gtest/gtest.h>

using namespace orv;

namespace {

TEST(QuickMenuAtStartTest, TheStartLoadsTheHiddenFormAndItsMenuWorks)
{
    // Kept alive for the whole test, so the folders it sets up outlive the window built below.
    const orvtest::StartFolders folders;
    Activated = true;
    // Unloading first proves that MDIForm_Load itself loads the form, and that no earlier test
    // left it loaded.
    UnloadQuickMenu();
    ASSERT_FALSE(IsQuickMenuLoaded());

    {
        // The window lives in its own scope, so it is destroyed before the deferred deletes are
        // flushed below.
        Orvan window;
        window.show();
        MDIForm_Load(window, {});
        ASSERT_TRUE(IsQuickMenuLoaded());
        // The start loads the form hidden: it is registered as a form but not shown until a popup
        // is asked for.
        QuickMenuForm &form = QuickMenu_();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(FormRegistry::Forms().contains(&form));
        // The font dialog of the tag dialogs gives "&Wygląd" its command.
        EXPECT_TRUE(form.Item(QStringLiteral("mn_edit_font"))->isEnabled());
        // Each item is named in the failure message, so a disabled one is easy to spot.
        for (const char *item : {"mn_index_down", "mn_index_up", "mn_header1", "mn_header6", "mn_frame"})
            EXPECT_TRUE(form.Item(QString::fromLatin1(item))->isEnabled()) << item;

        // CurEditor is the untitled window the start opened; without it the rest of the test has
        // nothing to act on.
        TEditor *editor = CurEditor.data();
        ASSERT_TRUE(editor);
        editor->EditedText->SetText(QStringLiteral("Witaj świecie"));
        // Start 6 and length 7 select "świecie"; "ś" counts as a single character here.
        editor->EditedText->SetSelStart(6);
        editor->EditedText->SetSelLength(7);
        // A mouse-down in the edited text, with the selection in place, is what pops up the font
        // menu.
        editor->EditedText_OnMouseDown(7, 0, 0, 0);
        EXPECT_TRUE(form.mnm_editpopupfont->isVisible());
        form.Item(QStringLiteral("mn_red"))->trigger();
        // The popup is hidden by hand after the command, so it does not stay open for the next
        // steps.
        form.mnm_editpopupfont->hide();
        EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("Witaj <FONT COLOR=\"Red\">świecie</FONT>"));
        form.Item(QStringLiteral("mn_undo2"))->trigger();
        EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("Witaj świecie"));
        // The selection is set again after the undo, so the header wraps the same word wherever
        // the undo left the cursor.
        editor->EditedText->SetSelStart(6);
        editor->EditedText->SetSelLength(7);
        form.Item(QStringLiteral("mn_header2"))->trigger();
        EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("Witaj <H2>świecie</H2>"));
        form.Item(QStringLiteral("mn_undo2"))->trigger();
        EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("Witaj świecie"));
        // Marking the text unchanged keeps the window from asking to save when it closes at the
        // end of the scope.
        editor->EditedText->SetTextModified(false);
        editor->NeedToBeSaved = QStringLiteral("False");
    }
    // Widgets the closing window scheduled for deletion are destroyed here, before the services
    // are cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Clears the main window services, so later tests do not reach the destroyed window through
    // them.
    SetMainWindowServices(nullptr);
}

} // namespace

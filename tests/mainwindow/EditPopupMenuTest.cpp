// The editor window's context menu as the main window builds it: a right click prepares its tag
// items and "Edytuj znacznik..." reaches the tag editor in the index.

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

using namespace orv;

TEST(EditPopupMenu, RightClickOffersTheEditorOfTheTagAndCallsIt)
{
    Orvan window;
    window.show();
    // A stand-in for the rule's editor, put in after the main window has installed the real one.
    QStringList calls;
    ASSERT_TRUE(RegisterTagEditor(QStringLiteral("<HR>"), [&](QString &tag, qsizetype &pos) {
        calls << tag + u' ' + QString::number(pos);
    }));
    CreateNewDocumentWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    TEditor *editor = CurEditor.data();
    MenuBarController *menus = window.MenuBar();
    ASSERT_EQ(editor->xmnm_editpopup, menus->Menu(QStringLiteral("xmnm_editpopup")));

    editor->EditedText->SetText(QStringLiteral("ab<hr title=\"a>b\" size=2>cd"));
    editor->EditedText->SetSelStart(12);
    editor->EditedText_OnMouseDown(7, 0, 0, 0);
    editor->xmnm_editpopup->hide();
    QAction *tagName = menus->Action(QStringLiteral("xmn_tagname"));
    QAction *edit = menus->Action(QStringLiteral("xmn_item"));
    EXPECT_EQ(tagName->text(), QStringLiteral("<HR>"));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->text(), QStringLiteral("Edytuj znacznik..."));
    EXPECT_FALSE(menus->Action(QStringLiteral("xmn_item2"))->isVisible());
    edit->trigger();
    EXPECT_EQ(calls, QStringList{QStringLiteral("<hr title=\"a>b\" size=2 3")});

    // A tag without an editor offers none; neither does text without a tag end after the caret.
    editor->EditedText->SetText(QStringLiteral("<p class=x>cd"));
    editor->EditedText->SetSelStart(3);
    editor->EditedText_OnMouseDown(7, 0, 0, 0);
    editor->xmnm_editpopup->hide();
    EXPECT_FALSE(tagName->isVisible());
    EXPECT_FALSE(edit->isVisible());
    editor->EditedText->SetSelStart(13);
    editor->EditedText_OnMouseDown(7, 0, 0, 0);
    editor->xmnm_editpopup->hide();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(menus->Action(QStringLiteral("mn_properties"))->isVisible());

    editor->EditedText->SetTextModified(false);
}

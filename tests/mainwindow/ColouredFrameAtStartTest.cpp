// The coloured frame in the started program: the selection pop-up's "Obramuj" and the editor
// menu's "&Obramowanie" both open it, and what it inserts is one undo step.

#include "mainwindow/StartUp.h"

#include "core/SharedState.h"
#include "editor/MainWindowServices.h"
#include "editor/OrvEditor.h"
#include "editor/QuickMenu.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "tags/ColouredFrameDialog.h"

#include "ModalDialogs.h"
#include "StartFolders.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// Runs `open` and, while the frame dialog it shows is open, sets the width and presses OK.
bool FrameWith(const std::function<void()> &open, const QString &width)
{
    // The callback puts the width into Border and clicks Command2; the boolean from DriveModal is
    // handed back unchanged, and each caller below expects it to be true.
    return orvtest::DriveModal<ColouredFrameDialog>(open, [&width](ColouredFrameDialog &dialog) {
        dialog.Border->setText(width);
        dialog.Command2->click();
    });
}

TEST(ColouredFrameAtStartTest, ThePopUpAndTheEditorMenuFrameTheSelection)
{
    const orvtest::StartFolders folders;
    Activated = true;
    {
        Orvan window;
        window.show();
        // An empty argument list is passed, and the test then needs a current editor to exist,
        // which the next assertion checks before anything is typed.
        MDIForm_Load(window, {});
        TEditor *editor = CurEditor.data();
        ASSERT_TRUE(editor);
        OrvEditor *text = editor->EditedText;
        const QString plain = QStringLiteral("Ala ma kota");
        const QString framed = QStringLiteral("Ala \r\n<TABLE BORDER=\"3\"><TR><TD>\r\nma\r\n</TD></TR></TABLE>\r\n kota");

        QAction *popUpItem = QuickMenu_().Item(QStringLiteral("mn_frame"));
        QAction *menuItem = window.MenuBar()->Action(QStringLiteral("xmn_frame"));
        ASSERT_TRUE(popUpItem);
        ASSERT_TRUE(menuItem);
        EXPECT_TRUE(popUpItem->isEnabled());
        EXPECT_TRUE(menuItem->isEnabled());
        // Both actions start from the same text and selection, so they must give the same result.
        // Selection start 4, length 2 covers "ma" in "Ala ma kota", and width "3" gives BORDER="3"
        // around it.
        for (QAction *item : {popUpItem, menuItem}) {
            text->SetText(plain);
            text->SetSelStart(4);
            text->SetSelLength(2);
            // The count is taken just before the frame so that the check after it proves the
            // insertion was exactly one undo step.
            const int steps = editor->UNDO().ChangeCount();
            EXPECT_TRUE(FrameWith([item] { item->trigger(); }, QStringLiteral("3"))) << item->text().toStdString();
            EXPECT_EQ(text->Text(), framed);
            EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
            // Undoing restores the plain text, so the second action starts from the same state as
            // the first.
            editor->UNDO().DoUndo(text);
            EXPECT_EQ(text->Text(), plain);
        }
        // The document is marked unchanged in both places before the window leaves the block.
        text->SetTextModified(false);
        editor->NeedToBeSaved = QStringLiteral("False");
    }
    // Deferred deletions posted while the window lived are delivered here, after the window is
    // destroyed and before the services pointer is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMainWindowServices(nullptr);
}

} // namespace

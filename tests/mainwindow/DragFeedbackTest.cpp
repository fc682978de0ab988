// A file dragged from the file manager can be dropped on an editor window only: over the
// frame's free area, the file list, the project list and the rest of the left panel the drag
// is refused (the no-drop pointer shows) and a drop there does nothing.

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/EditorView.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/filemanager/FileManagerFiles.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/PanelsLeftPanel.h"
#include "platform/FormRegistry.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace orv;

namespace {

struct Answer
{
    bool enterAccepted = false;
    bool moveAccepted = false;
    bool dropAccepted = false;
};

// Drags the data over `widget` (entering, moving) and drops it there, as the drag manager
// delivers those events; tells which of them the program accepted.
Answer DragOver(QWidget *widget, const QMimeData &data)
{
    Answer answer;
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    answer.enterAccepted = enter.isAccepted();
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    answer.moveAccepted = move.isAccepted();
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    answer.dropAccepted = drop.isAccepted();
    QDragLeaveEvent leave;
    QApplication::sendEvent(widget, &leave);
    return answer;
}

TEST(DragFeedback, AFileFromTheFileManagerIsRefusedOutsideTheEditorWindows)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("strona.htm"), "<P>x</P>"));
    ASSERT_TRUE(folder.Write(QStringLiteral("logo.gif"), "GIF89a\x01\x00\x01\x00"));
    Orvan window;
    window.show();
    CreateNewDocumentWindow();
    QApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    TEditor *editor = CurEditor.data();
    editor->EditedText->SetText(QStringLiteral("tekst"));
    editor->EditedText->SetTextModified(false);
    // Room beside the editor window: the frame's free area.
    editor->resize(100, 100);
    FileManagerPanel *files = window.FileManager();
    ASSERT_TRUE(files->SetFolder(folder.Path()));
    files->filetypes->setCurrentIndex(5);
    files->filetypes_Click();
    const QStringList listed{QStringLiteral("logo.gif"), QStringLiteral("strona.htm")};
    const int forms = FormRegistry::Forms().size();

    // What the file list's drag carries.
    const std::unique_ptr<QMimeData> data(FileDragMimeData(folder.File(QStringLiteral("logo.gif"))));
    LeftPanel *left = window.Menadzerplikow;
    const std::vector<std::pair<const char *, QWidget *>> refusing{
        {"the frame's free area", window.MdiArea()->viewport()},
        {"the frame", &window},
        {"the file list", files->FileList->viewport()},
        {"the folder list", files->DirList->viewport()},
        {"the file manager page", files},
        {"the left panel", left},
        {"the page tabs", left->SSTab1->tabBar()},
        {"the fast-insert list", left->FastInsertList->viewport()},
        {"the project list", left->Lista2->viewport()},
    };
    for (const auto &[name, widget] : refusing) {
        SCOPED_TRACE(name);
        const Answer answer = DragOver(widget, *data);
        EXPECT_FALSE(answer.enterAccepted);
        EXPECT_FALSE(answer.moveAccepted);
        EXPECT_FALSE(answer.dropAccepted);
        EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("tekst"));
        EXPECT_FALSE(editor->EditedText->TextModified());
        EXPECT_EQ(FormRegistry::Forms().size(), forms);
        QStringList now;
        for (int i = 0; i < files->FileList->count(); ++i)
            now << files->FileList->item(i)->text();
        EXPECT_EQ(now, listed);
    }
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    // The same drag over the editing control is taken: the refusals above are the program's.
    EditorView *view = editor->EditedText->findChild<EditorView *>();
    ASSERT_TRUE(view);
    QDragEnterEvent enter(view->viewport()->rect().center(), Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(view->viewport(), &leave);
    editor->EditedText->SetTextModified(false);
}

} // namespace

/*
 * Tests the checks for an open editor window, the return of focus to the current editor, and the
 * making of a path relative to the active editor's document. The tests share state through the
 * globals CurEditor and CurText. Each test that sets them either clears them again or lets its
 * editor's destruction clear them.
 */
#include "editor/Documents.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

TEST(IsEditorOpen, OnlyEditorWindowsCount)
{
    // A registered dialog is not an editor window, so neither check counts it.
    QDialog dialog;
    FormRegistry::RegisterForm(&dialog);
    EXPECT_FALSE(IsEditorOpen());
    EXPECT_FALSE(IsEditorOpen2());
    {
        // An editor counts for as long as it exists.
        TEditor untitled;
        untitled.setWindowTitle(QStringLiteral("BezTytułu.html"));
        EXPECT_TRUE(IsEditorOpen());
        EXPECT_TRUE(IsEditorOpen2());
    }
    // Leaving the block destroys the editor, and the check stops finding it.
    EXPECT_FALSE(IsEditorOpen()) << "a closed window no longer counts";
}

TEST(ReturnToEditor, WithoutAnEditorItDoesNotRunTheEventLoop)
{
    bool ran = false;
    // A zero-delay timer shows whether ReturnToEditor ran pending events: the flag stays false
    // until processEvents runs.
    QTimer::singleShot(0, [&ran] { ran = true; });
    ReturnToEditor();
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(ReturnToEditor, ActivatesTheCurrentEditorAndFocusesItsText)
{
    QMdiArea area;
    auto *first = new TEditor;
    auto *second = new TEditor;
    area.addSubWindow(first);
    area.addSubWindow(second);
    area.show();
    area.activateWindow();
    QCoreApplication::processEvents(); // the windows' own activation comes first
    CurEditor = first;
    CurText = first->EditedText;
    ReturnToEditor();
    // The first editor becomes active again, even though the second was added last.
    EXPECT_EQ(area.activeSubWindow() ? area.activeSubWindow()->widget() : nullptr, first);
    EXPECT_TRUE(first->isVisible());
}

TEST(ReturnToEditor, ToleratesAWindowThatIsGone)
{
    auto editor = std::make_unique<TEditor>();
    CurEditor = editor.get();
    CurText = editor->EditedText;
    // Destroying the editor nulls CurEditor, and ReturnToEditor then has to return without
    // touching the window that is gone.
    editor.reset();
    EXPECT_TRUE(CurEditor.isNull()) << "the shared pointer never points at a closed window";
    ReturnToEditor();
}

TEST(RelativePath, FromActiveEditor)
{
    orvtest::TempFolder tmp;
    ASSERT_TRUE(tmp.Write("doc.d/index.htm", "x"));
    ASSERT_TRUE(tmp.Write("doc.d/img/pic.gif", "x"));
    // With no active editor there is no document to be relative to, so an OrvError is thrown.
    EXPECT_THROW(orv::MakeRelativePath(tmp.File("doc.d/pic.gif")), orv::OrvError);

    orv::TEditor editor;
    editor.setWindowTitle(tmp.File("doc.d/index.htm"));
    orv::CurEditor = &editor;
    // The window title holds the document path, so the picture in its "img" subfolder becomes
    // "img/pic.gif".
    EXPECT_EQ(orv::MakeRelativePath(tmp.File("doc.d/img/pic.gif")), "img/pic.gif");
    orv::CurEditor = nullptr;
}


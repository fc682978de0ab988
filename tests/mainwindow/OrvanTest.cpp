/*
 * Builds the real main window and drives it through the free functions the editor calls.
 * CreateNewDocumentWindow adds a tab per document, numbering the untitled names, and NextWindow
 * moves both the current editor and the tab. The services stay installed only while an Orvan
 * exists.
 */
#include "mainwindow/Orvan.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/WindowTabs.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace orv;

// The main window is the service its editor windows call: new windows get their tabs and the
// window keys move between them, without any test double in between.
TEST(Orvan, NewWindowsGetTabsAndSwitchInWindowOrder)
{
    Orvan window;
    window.show();
    CreateNewDocumentWindow();
    CreateNewDocumentWindow();
    QTabBar *tabs = window.WindowTabs()->WindowsManager();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("BezTytułu.html"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("BezTytułu1.html"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    ASSERT_TRUE(CurEditor);
    EXPECT_EQ(CurEditor->windowTitle(), QStringLiteral("BezTytułu1.html"));

    // From the second of two windows, NextWindow goes to the first. processEvents lets the
    // activation reach CurEditor and the tab bar before the checks.
    NextWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(CurEditor->windowTitle(), QStringLiteral("BezTytułu.html"));
    EXPECT_EQ(tabs->currentIndex(), 0);

    for (QMdiSubWindow *sub : window.MdiArea()->subWindowList())
        if (auto *editor = qobject_cast<TEditor *>(sub->widget()))
            editor->EditedText->SetTextModified(false);
}

// The service flag is set by constructing the window and cleared by destroying it, without the
// window ever being shown.
TEST(Orvan, ClosingTheMainWindowLeavesTheBareServiceBehind)
{
    {
        Orvan window;
        EXPECT_TRUE(MainWindowServicesInstalled());
    }
    EXPECT_FALSE(MainWindowServicesInstalled());
}

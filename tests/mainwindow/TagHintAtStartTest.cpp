// The tag hint of the editor windows as the started program sets it up from its configuration.

#include "mainwindow/StartUp.h"

#include "HintListRows.h"

#include "core/IniFile.h"
#include "core/SharedState.h"
#include "core/TagDefinitions.h"
#include "editor/MainWindowServices.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagHint.h"
#include "mainwindow/Orvan.h"
#include "platform/FormRegistry.h"

#include "StartFolders.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace orv;
using orvtest::doubleClickRow;
using orvtest::ListItems;

namespace {

// As a new user meets it: the program started on the shipped files, typing in its untitled
// window; then started again with [Hint] ShowList=False in Orvanta.ini.
TEST(TagHintAtStartTest, FollowsTheHintSettingsOfTheConfiguration)
{
    // The folders hold the program's start files; Orvanta.ini among them is edited between the two
    // starts, so the second start reads the changed configuration.
    const orvtest::StartFolders folders;
    // Resets the shared tag definition source before either start, so the started program sets it
    // up itself.
    SetTagDefinitionSource(nullptr);
    // The about box of a run's first activation has been seen.
    Activated = true;

    // Returns the first registered form that is an editor window, or null when none is, so the
    // ASSERT_TRUE after each start stops the test instead of dereferencing nothing.
    auto untitledWindow = [] {
        for (QWidget *form : FormRegistry::Forms())
            if (auto *editor = qobject_cast<TEditor *>(form))
                return editor;
        return static_cast<TEditor *>(nullptr);
    };
    // Each character goes as a press and a release to the scroll area inside the editor; the key
    // code is the character upper-cased and the event text is the character as typed, as a
    // keyboard would send them.
    auto type = [](TEditor *editor, const QString &text) {
        QWidget *target = editor->EditedText->findChild<QAbstractScrollArea *>();
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &release);
        }
    };

    {
        // Each start lives in its own block, so its window is destroyed before the configuration
        // changes and the program starts again.
        Orvan window;
        window.show();
        MDIForm_Load(window, {});
        TEditor *editor = untitledWindow();
        ASSERT_TRUE(editor);
        type(editor, QStringLiteral("<table "));
        // With the shipped configuration, "<table " opens the list hint with the table's
        // attributes.
        ASSERT_TRUE(editor->FastHelpC->isVisible());
        EXPECT_TRUE(ListItems(editor->FastHelpC).contains(QStringLiteral("CELLPADDING=\"\"")));
        EXPECT_TRUE(ListItems(editor->FastHelpC).contains(QStringLiteral("SUMMARY=\"\"")));
        // "<table " is 7 characters and "BORDER=\"" is 8, so caret 15 sits between the two
        // inserted quotes.
        doubleClickRow(editor->FastHelpC, ListItems(editor->FastHelpC).indexOf(QStringLiteral("BORDER=\"\"")));
        EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<table BORDER=\"\""));
        EXPECT_EQ(editor->EditedText->SelStart(), 15);
        editor->EditedText->SetTextModified(false);
    }
    // Runs the deletions queued with deleteLater while the first window closed, so none of its
    // objects are left when the second window starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    INIFile ini;
    ini.Init(folders.config.File(QStringLiteral("Orvanta.ini")));
    // The write must succeed, otherwise the second start would still find the list switched on.
    ASSERT_TRUE(ini.SetSubItemValue(QStringLiteral("Hint"), QStringLiteral("ShowList"), QStringLiteral("False")));
    {
        Orvan window;
        window.show();
        MDIForm_Load(window, {});
        TEditor *editor = untitledWindow();
        ASSERT_TRUE(editor);
        type(editor, QStringLiteral("<table "));
        // With ShowList=False the list stays hidden and the one-line hint FastHelpL shows the
        // TABLE template instead.
        EXPECT_FALSE(editor->FastHelpC->isVisible());
        ASSERT_TRUE(editor->FastHelpL->isVisible());
        EXPECT_TRUE(editor->FastHelpL->text().startsWith(QStringLiteral("<TABLE WIDTH=\"\" BORDER=\"\"")));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Clears the main-window services the starts installed, so no later test reaches the destroyed
    // window through them.
    SetMainWindowServices(nullptr);
}

} // namespace

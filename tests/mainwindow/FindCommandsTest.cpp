// The find commands as the user reaches them in the main window: the Edit menu's items and the
// standard toolbar's "search" and "replace" buttons.

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/FindDialog.h"
#include "editor/OrvEditor.h"
#include "editor/ReplaceDialog.h"
#include "editor/SearchBuffer.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Toolbars.h"

#include "MainWindowFixture.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

class FindCommandsTest : public orvtest::MainWindowTest
{
protected:
    void TearDown() override
    {
        // The dialogs are unloaded and the shared edit buffer cleared before the base teardown, so
        // nothing the find and replace dialogs kept from this test reaches the next one.
        UnloadFindDialog();
        UnloadReplaceDialog();
        EditBuf().Clear();
        MainWindowTest::TearDown();
    }

    // Looks up the standard toolbar's action by its key, such as "search" or "replace".
    QAction *Button(const char *key) const { return m_orvan->Toolbars()->Button(QString::fromUtf8(key)); }

    // Triggers `action` and drives the modal dialog it shows; returns whether one was shown.
    template<typename Dialog>
    static bool Drive(QAction *action, const std::function<void(Dialog &)> &drive)
    {
        return orvtest::DriveModal<Dialog>([action] { action->trigger(); }, drive);
    }
};

TEST_F(FindCommandsTest, MenuItemsAndButtonsFindReplaceAndUndo)
{
    // Checked before any document is opened: the three Edit menu items are enabled even with no
    // editor.
    for (const char *name : {"xmn_fibd", "xmn_findnext", "xmn_findreplace"})
        EXPECT_TRUE(Item(name)->isEnabled()) << name;

    // In this text "ŁUKASZ" starts at 15 and "Łukasz" at 30, "Ala" at 0 and "ala" at 39; the
    // expected selections below rest on these offsets.
    TEditor *editor = NewDocument(QStringLiteral("Ala ma kota, a ŁUKASZ ma psa; Łukasz i ala."));
    OrvEditor *text = editor->EditedText;

    ASSERT_TRUE(Drive<FindDialog>(Item("xmn_fibd"), [](FindDialog &dialog) {
        dialog.Szukaj->setEditText(QStringLiteral("łukasz"));
        dialog.Command2->click();
    }));
    // The lowercase "łukasz" selected the six letters of "ŁUKASZ", so the search ignores case
    // here.
    EXPECT_EQ(text->SelStart(), 15);
    EXPECT_EQ(text->SelLength(), 6);

    Item("xmn_findnext")->trigger();
    EXPECT_EQ(text->SelStart(), 30);

    // The toolbar's button opens the same dialog, with its text kept.
    ASSERT_TRUE(Drive<FindDialog>(Button("search"), [](FindDialog &dialog) {
        EXPECT_EQ(dialog.Szukaj->currentText(), QStringLiteral("łukasz"));
        dialog.Szukaj->setEditText(QStringLiteral("ala"));
        dialog.wholewords->setChecked(true);
        dialog.Command2->click();
    }));
    // Only "Ala" at 0 and "ala" at 39 are whole-word matches of "ala", so the search lands on the
    // first and find-next on the second.
    EXPECT_EQ(text->SelStart(), 0);
    Item("xmn_findnext")->trigger();
    EXPECT_EQ(text->SelStart(), 39);

    ASSERT_TRUE(Drive<ReplaceDialog>(Button("replace"), [](ReplaceDialog &dialog) {
        dialog.Szukaj->setEditText(QStringLiteral("Łukasz"));
        dialog.zastap->setEditText(QStringLiteral("Michał"));
        dialog.Command3->click();
    }));
    // Command3 replaced both spellings of the name in one go.
    EXPECT_EQ(text->Text(), QStringLiteral("Ala ma kota, a Michał ma psa; Michał i ala."));

    // The queued answers are used in order: No keeps "Ala" at the start, Yes turns the closing
    // "ala" into "Ola".
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    ASSERT_TRUE(Drive<ReplaceDialog>(Item("xmn_findreplace"), [](ReplaceDialog &dialog) {
        dialog.Szukaj->setEditText(QStringLiteral("ALA"));
        dialog.zastap->setEditText(QStringLiteral("Ola"));
        dialog.Command2->click();
    }));
    EXPECT_EQ(text->Text(), QStringLiteral("Ala ma kota, a Michał ma psa; Michał i Ola."));

    Item("xmn_undo")->trigger();
    EXPECT_EQ(text->Text(), QStringLiteral("Ala ma kota, a Michał ma psa; Michał i ala."));
    // Each undo takes back one whole command: the first the single replacement, the second both
    // names replaced by Command3.
    Item("xmn_undo")->trigger();
    EXPECT_EQ(text->Text(), QStringLiteral("Ala ma kota, a ŁUKASZ ma psa; Łukasz i ala."));
}

TEST_F(FindCommandsTest, ButtonsDoNothingWithoutADocument)
{
    // With no document open, neither toolbar button shows a dialog.
    EXPECT_FALSE(Drive<FindDialog>(Button("search"), [](FindDialog &) {}));
    EXPECT_FALSE(Drive<ReplaceDialog>(Button("replace"), [](ReplaceDialog &) {}));
}

} // namespace

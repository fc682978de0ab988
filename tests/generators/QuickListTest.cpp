/*
 * Tests the quick-list generator in two layers: first the text function QuickListText on its own,
 * for each list kind and a range of counts, then the modal dialog opened from the editor window.
 * For the dialog tests, the fixture resets the document to "[]" with the caret between the
 * brackets before each run. Inserted() then strips the brackets to read back exactly what the
 * dialog inserted. The dialog is driven by typing into the count box, clicking the spin arrows,
 * choosing a radio button and pressing OK or Cancel. Expected text is built from EmptyItems and
 * Pairs, and the status bar panel 1 is checked for the cap message.
 */
#include "generators/QuickListDialog.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/SpinButton.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// Expected in status panel 1 whenever a count is cut down to 1000, whether it was typed or stepped
// by the up arrow.
const QString ItemCapMessage = QStringLiteral("Maksymalna ilość wynosi 1000");

// Body of a plain list: one " <LI>" line per item, each followed by NL. EmptyItems(2) gives two
// such lines and EmptyItems(0) gives an empty string.
QString EmptyItems(int count)
{
    return (QStringLiteral(" <LI>") + NL).repeated(count);
}

// Body of a definition list: each step is a " <DT>" line followed by an indented "   <DD>" line,
// so Pairs(3) gives six lines.
QString Pairs(int count)
{
    return (QStringLiteral(" <DT>") + NL + QStringLiteral("   <DD>") + NL).repeated(count);
}

// ---- the text ----

TEST(QuickListTextTest, EachKindWrapsItsItemsAndTheCountRepeatsWholeSteps)
{
    // The count is a double because QuickListText takes one, and fractional, negative and huge
    // values are part of what the function must handle.
    struct Case
    {
        QuickListKind kind;
        double count;
        QString text;
    };
    // The rows show the count rule: fractions are cut off (2.9 gives two items, 0.5 gives no
    // pair), zero or a negative count leaves only the opening and closing tags, and anything above
    // 1000 gives exactly 1000 steps.
    const Case cases[] = {
        {QuickListKind::Numbered, 2, "<OL>" + NL + EmptyItems(2) + "</OL>"},
        {QuickListKind::Unnumbered, 3, "<UL>" + NL + EmptyItems(3) + "</UL>"},
        {QuickListKind::Menu, 1, "<MENU>" + NL + EmptyItems(1) + "</MENU>"},
        {QuickListKind::Directory, 2.9, "<DIR>" + NL + EmptyItems(2) + "</DIR>"},
        {QuickListKind::Definitions, 1, "<DL>" + NL + Pairs(1) + "</DL>"},
        {QuickListKind::Definitions, 3, "<DL>" + NL + Pairs(3) + "</DL>"},
        {QuickListKind::Numbered, 0, "<OL>" + NL + "</OL>"},
        {QuickListKind::Unnumbered, -4, "<UL>" + NL + "</UL>"},
        {QuickListKind::Definitions, 0.5, "<DL>" + NL + "</DL>"},
        {QuickListKind::Numbered, 500, "<OL>" + NL + EmptyItems(500) + "</OL>"},
        {QuickListKind::Numbered, 1000, "<OL>" + NL + EmptyItems(1000) + "</OL>"},
        // A count set past the box's rules still gives no more than the most.
        {QuickListKind::Numbered, 1e12, "<OL>" + NL + EmptyItems(1000) + "</OL>"},
        {QuickListKind::Definitions, 1e300, "<DL>" + NL + Pairs(1000) + "</DL>"},
    };
    // Streaming the kind and count names the failing row.
    for (const Case &c : cases)
        EXPECT_EQ(QuickListText(c.kind, c.count), c.text) << int(c.kind) << ' ' << c.count;
}

// ---- the dialog in an editor window ----

class QuickListTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // Start runs after the base setup so every test begins from the same bracketed document.
        Start();
    }

    void Start()
    {
        // Inserted() relies on the brackets staying at both ends, so whatever the dialog writes
        // lands between them.
        Text().SetText(QStringLiteral("[]"));
        // Caret at offset 1, between "[" and "]".
        Caret(editor, 1);
        // Clears any cap message left by a previous run, so a later check for the ready text is
        // meaningful.
        ShowReadyStatus();
    }

    static bool Show(const std::function<void(QuickListDialog &)> &drive)
    {
        // Opens the dialog through mn_quicklist_Click and runs drive while it is modal. Returns
        // whether the dialog appeared, which callers ASSERT on.
        return orvtest::DriveModal<QuickListDialog>(mn_quicklist_Click, drive);
    }

    // Enters the count box (which selects its text, so typing replaces it), types and leaves it.
    static void TypeCount(QuickListDialog &dialog, const QString &text)
    {
        orvtest::FocusControl(&dialog, dialog.Rows);
        // Precondition: entering the box must select all its text, otherwise the typed characters
        // would be appended to the default "2".
        EXPECT_EQ(dialog.Rows->selectedText(), dialog.Rows->text());
        // One key press per character, so the line edit sees the input the way it would from a
        // user.
        for (const QChar ch : text)
            orvtest::PressKey(dialog.Rows, 0, QString(ch));
        // Moving the focus to OL makes the box lose it, and that is when the count settles (for
        // example "abc" becomes "0" and "1001" becomes "1000").
        orvtest::FocusControl(&dialog, dialog.OL);
    }

    QString Inserted() const
    {
        const QString text = editor->EditedText->Text();
        // Drops the first and last characters, which are the brackets from Start. For
        // "[<OL>…</OL>]" this leaves the list alone.
        return text.mid(1, text.size() - 2);
    }
};

TEST_F(QuickListTest, OkAtOnceInsertsANumberedListOfTwoItemsInOneUndoStep)
{
    // Undo count taken before, so the test can prove the whole list is one change.
    const int steps = editor->UNDO().ChangeCount();
    ASSERT_TRUE(Show([](QuickListDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Szybka lista"));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("2"));
        // Rows is the spin button's own line edit, so the arrows and the typed text act on the
        // same field.
        EXPECT_EQ(dialog.Rows, dialog.SpinButton1->LineEdit());
        EXPECT_TRUE(dialog.OL->isChecked());
        const QList<QPair<QRadioButton *, QString>> options = {
            {dialog.OL, QStringLiteral("Lista numerowana")}, {dialog.UL, QStringLiteral("Lista nienumerowana")},
            {dialog.Menu, QStringLiteral("Menu")},           {dialog.Cat, QStringLiteral("Katalog")},
            {dialog.DL, QStringLiteral("Lista definicyjna")}};
        for (const auto &option : options) {
            EXPECT_EQ(option.first->text(), option.second);
            // All five options share the SSFrame1 parent, which makes them one exclusive group.
            EXPECT_EQ(option.first->parentWidget(), dialog.SSFrame1);
        }
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        // Command2 carries the OK caption, and clicking it must both close the dialog and insert
        // the list.
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(Inserted(), "<OL>" + NL + EmptyItems(2) + "</OL>");
    // The caret ends after the list: 1 for the "[" plus the inserted length.
    EXPECT_EQ(Text().SelStart(), 1 + Inserted().size());
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
    // A single undo restores "[]", which shows that the list went in as one step.
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), QStringLiteral("[]"));
}

TEST_F(QuickListTest, TheChosenKindAndTypedCountGiveTheList)
{
    struct Case
    {
        // Object name of the radio button, looked up with findChild.
        const char *option;
        const char *typed;
        // What the box shows after focus leaves it, which can differ from what was typed.
        const char *settled;
        QString text;
    };
    // A definition list of three pairs is what a user asks for most.
    const Case cases[] = {
        {"DL", "3", "3", "<DL>" + NL + Pairs(3) + "</DL>"},
        {"UL", "4", "4", "<UL>" + NL + EmptyItems(4) + "</UL>"},
        {"Menu", "1", "1", "<MENU>" + NL + EmptyItems(1) + "</MENU>"},
        {"Cat", "2.5", "2.5", "<DIR>" + NL + EmptyItems(2) + "</DIR>"},
        {"OL", "0", "0", "<OL>" + NL + "</OL>"},
        {"OL", "abc", "0", "<OL>" + NL + "</OL>"},
        {"DL", "-1", "-1", "<DL>" + NL + "</DL>"},
        {"UL", " 5x", "5", "<UL>" + NL + EmptyItems(5) + "</UL>"},
        {"OL", "500", "500", "<OL>" + NL + EmptyItems(500) + "</OL>"},
    };
    // Start is called per row so each row's insertion is compared against a fresh "[]".
    for (const Case &c : cases) {
        Start();
        ASSERT_TRUE(Show([&c](QuickListDialog &dialog) {
            TypeCount(dialog, QString::fromUtf8(c.typed));
            // Shows the settling rules: "abc" becomes "0", " 5x" keeps its leading number "5", and
            // "2.5" stays as typed but still yields two items.
            EXPECT_EQ(dialog.Rows->text(), QString::fromUtf8(c.settled)) << c.typed;
            dialog.findChild<QRadioButton *>(QString::fromLatin1(c.option))->click();
            dialog.Command2->click();
        }));
        EXPECT_EQ(Inserted(), c.text) << c.option << ' ' << c.typed;
    }
}

TEST_F(QuickListTest, CancelAndEscInsertNothing)
{
    // Both ways of closing must leave the document untouched.
    for (const bool esc : {false, true}) {
        ASSERT_TRUE(Show([esc](QuickListDialog &dialog) {
            if (esc)
                orvtest::PressKey(&dialog, Qt::Key_Escape);
            else
                dialog.Command1->click();
            EXPECT_FALSE(dialog.isVisible());
        }));
        EXPECT_EQ(Text().Text(), QStringLiteral("[]")) << esc;
    }
}

TEST_F(QuickListTest, TheArrowsStepBetweenOneAndAThousand)
{
    struct Case
    {
        const char *before;
        const char *up;
        const char *down;
        // True when the up arrow has to clamp, which shows the cap message instead of the ready
        // text.
        bool capped;   // the up arrow says so
    };
    // Up adds 1 and clamps at 1000; from "1500" it drops straight to 1000. Down subtracts 1 but
    // leaves "1" and "0" as they are and leaves a non-number unchanged, while up treats "abc" as
    // 0. Fractions keep their part ("2.5" gives 3.5 and 1.5).
    const Case cases[] = {
        {"2", "3", "1", false},      {"1", "2", "1", false},         {"0", "1", "0", false},
        {"abc", "1", "abc", false},  {"2.5", "3.5", "1.5", false},   {"999", "1000", "998", false},
        {"1000", "1000", "999", true}, {"1500", "1000", "1499", true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(Show([&c](QuickListDialog &dialog) {
            // Start is not called inside this loop, so the status is reset here to keep one row's
            // cap message from leaking into the next.
            ShowReadyStatus();
            // setText does not move the focus, so no settling happens and each arrow starts from
            // the raw value.
            dialog.Rows->setText(QString::fromUtf8(c.before));
            dialog.SpinButton1->UpArrow()->click();
            EXPECT_EQ(dialog.Rows->text(), QString::fromUtf8(c.up)) << c.before;
            EXPECT_EQ(StatusPanelText(1), c.capped ? ItemCapMessage : QStringLiteral("Gotowy")) << c.before;
            // Both arrows start from the same value, so the down result does not depend on the up
            // click.
            dialog.Rows->setText(QString::fromUtf8(c.before));
            dialog.SpinButton1->DownArrow()->click();
            EXPECT_EQ(dialog.Rows->text(), QString::fromUtf8(c.down)) << c.before;
            // Cancel, so nothing is inserted and the document stays the same across rows.
            dialog.Command1->click();
        }));
    }
}

TEST_F(QuickListTest, ACountAboveAThousandBecomesAThousandAndTheStatusBarSaysSo)
{
    // "1e9" also counts as a number above 1000 and is capped.
    for (const char *typed : {"1001", "5000", "1e9"}) {
        Start();
        ASSERT_TRUE(Show([typed](QuickListDialog &dialog) {
            TypeCount(dialog, QString::fromLatin1(typed));
            EXPECT_EQ(dialog.Rows->text(), QStringLiteral("1000")) << typed;
            EXPECT_EQ(StatusPanelText(1), ItemCapMessage) << typed;
            dialog.Command2->click();
        }));
        // OK uses the settled 1000, not the typed value.
        EXPECT_EQ(Inserted(), "<OL>" + NL + EmptyItems(1000) + "</OL>") << typed;
    }
    // Still in the box when OK is pressed: it counts as left.
    Start();
    ASSERT_TRUE(Show([](QuickListDialog &dialog) {
        orvtest::FocusControl(&dialog, dialog.Rows);
        for (const QChar ch : QStringLiteral("99999"))
            orvtest::PressKey(dialog.Rows, 0, QString(ch));
        dialog.DL->click();
        // The focus goes back into the box, so OK is pressed while it still holds the unsettled
        // "99999".
        dialog.Rows->setFocus(Qt::TabFocusReason);
        dialog.Command2->click();
    }));
    // Pressing OK settles the count just as leaving the box would: a definition list of 1000
    // pairs, with the cap message shown.
    EXPECT_EQ(Inserted(), "<DL>" + NL + Pairs(1000) + "</DL>");
    EXPECT_EQ(StatusPanelText(1), ItemCapMessage);
}

} // namespace

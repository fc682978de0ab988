/*
 * Tests the quick-table feature at two levels: the plain functions that build table text and
 * settle or step a typed count, and the modal dialog that uses them inside an editor window. The
 * local Row and Table helpers build the expected text separately from QuickTableText, so the
 * builder is checked against a second layout. The dialog tests use the fixture's Start to set the
 * text, caret and ready status, then Drive to open the dialog through its click handler and act on
 * it while it is modal. The last test reaches the same dialog through a command registry's menu
 * handler and a toolbar button.
 */
#include "tablewizards/QuickTable.h"
#include "tablewizards/QuickTableDialog.h"
#include "tablewizards/TableWizardCommands.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Port.h"
#include "platform/SpinButton.h"
#include "tags/TagToolbars.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

using orvtest::JoinedLines;

namespace {

// The status text expected whenever a count is held at the most; it is matched against both
// QuickTableCapMessage and the status bar's second panel.
const QString Cap = QStringLiteral("Maksymalna ilość wynosi 1000");

// A row of `cells` cells of the given tag, as the table text lays it out.
QStringList Row(int cells, const QString &tag = QStringLiteral("TD"))
{
    // A row opens at one space of indent and its cells sit at two; with cells 0 only the opening
    // and closing lines remain, which the rows-without-cells cases rely on, e.g. Row(0) gives "
    // <TR>", " </TR>".
    QStringList lines = {QStringLiteral(" <TR>")};
    for (int i = 0; i < cells; ++i)
        lines << QStringLiteral("  <%1></%1>").arg(tag);
    lines << QStringLiteral(" </TR>");
    return lines;
}

// Puts the caption line before the header row, and the header row of TH cells before the body
// rows; e.g. Table(2, 0, false, true) is "<TABLE>", one row of two TH cells, "</TABLE>".
QString Table(int columns, int rows, bool caption = false, bool header = false)
{
    QStringList lines = {QStringLiteral("<TABLE>")};
    if (caption)
        lines << QStringLiteral(" <CAPTION></CAPTION>");
    if (header)
        lines << Row(columns, QStringLiteral("TH"));
    for (int i = 0; i < rows; ++i)
        lines << Row(columns);
    lines << QStringLiteral("</TABLE>");
    return JoinedLines(lines);
}

// ---- the table text and the count boxes ----

TEST(QuickTable, TheTableTextIsLaidOutLineByLine)
{
    // Two columns, two rows, a caption and a header row, written out in full.
    EXPECT_EQ(QuickTableText(2, 2, true, true),
              JoinedLines({"<TABLE>", " <CAPTION></CAPTION>", " <TR>", "  <TH></TH>", "  <TH></TH>", " </TR>", " <TR>",
                     "  <TD></TD>", "  <TD></TD>", " </TR>", " <TR>", "  <TD></TD>", "  <TD></TD>", " </TR>",
                     "</TABLE>"}));

    // The counts are double so that fractional, negative and huge values reach QuickTableText;
    // each expected text is built from whole counts, so 2.5 gives 2, 1.99 gives 1, 0.99 gives 0
    // and negatives give none.
    const struct
    {
        double columns, rows;
        bool caption, header;
        QString expected;
    } cases[] = {
        {2, 2, false, false, Table(2, 2)},
        {3, 1, true, false, Table(3, 1, true)},
        {1, 3, false, true, Table(1, 3, false, true)},
        // Rows without cells.
        {0, 2, false, false, Table(0, 2)},
        {0, 1, false, true, Table(0, 1, false, true)},
        // The header row only.
        {2, 0, false, true, Table(2, 0, false, true)},
        {0, 0, true, false, JoinedLines({"<TABLE>", " <CAPTION></CAPTION>", "</TABLE>"})},
        // Whole steps within the count: 2.5 is two, below 1 none.
        {2.5, 2.5, false, false, Table(2, 2)},
        {1.99, 0.99, false, false, Table(1, 0)},
        {-3, -1, false, true, Table(0, 0, false, true)},
    };
    // The counts and flags are streamed into the failure message so a broken case can be told
    // apart from the rest.
    for (const auto &c : cases)
        EXPECT_EQ(QuickTableText(c.columns, c.rows, c.caption, c.header), c.expected)
            << c.columns << " x " << c.rows << " " << c.caption << c.header;
}

// Each limit is checked at exactly 1000 and beyond it; 1e300 and infinity show that counts far
// outside the int range still build 1000 rows or columns.
TEST(QuickTable, NoMoreThanAThousandRowsOrColumnsAreBuilt)
{
    EXPECT_EQ(QuickTableMaxCount, 1000);
    EXPECT_EQ(QuickTableCapMessage(), Cap);

    EXPECT_EQ(QuickTableText(1, 1000, false, false), Table(1, 1000));
    EXPECT_EQ(QuickTableText(1000, 1, false, true), Table(1000, 1, false, true));
    // Counts beyond the most, however large, build the most.
    EXPECT_EQ(QuickTableText(1, 5000, false, false), Table(1, 1000));
    EXPECT_EQ(QuickTableText(1e300, 2, false, true), Table(1000, 2, false, true));
    EXPECT_EQ(QuickTableText(2, qInf(), false, false), Table(2, 1000));
}

// Settling reads the number at the start of the text and writes it back: " 7" and "3 rows" give 7
// and 3, text with no number gives "0", and "2.50" comes back as "2.5". Negative numbers are kept,
// and Capped is set only when the number was lowered, so "1000" is not capped but "1000.5" is.
TEST(QuickTable, ACountBoxSettlesOnItsNumberWrittenBackAndNoMoreThanTheMost)
{
    const struct
    {
        const char *typed;
        const char *settled;
        bool capped;
    } cases[] = {
        {"2", "2", false},      {"abc", "0", false},   {"", "0", false},        {"2.50", "2.5", false},
        {" 7", "7", false},     {"3 rows", "3", false}, {"-3", "-3", false},    {"0.5", "0.5", false},
        {"1000", "1000", false}, {"1000.5", "1000", true}, {"5000", "1000", true}, {"1e400", "1000", true},
        {"&H7FFF", "1000", true},
    };
    for (const auto &c : cases) {
        const QuickTableCount settled = SettleQuickTableCount(QString::fromUtf8(c.typed));
        EXPECT_EQ(settled.Text, QString::fromUtf8(c.settled)) << c.typed;
        EXPECT_EQ(settled.Capped, c.capped) << c.typed;
    }
}

// Up adds one to the number read, with text that holds no number read as 0, so "abc" goes to 1; a
// result above 1000 becomes 1000 with Capped set, so "999" reaches 1000 quietly but "999.5" and
// "1000" are capped. Down subtracts one only when the number is above 1, so "1.5" gives "0.5"
// while "1", "0.5", "-5" and "abc" come back unchanged; down never sets Capped.
TEST(QuickTable, TheArrowsStepByOneDownToOneAndUpToTheMost)
{
    const struct
    {
        const char *before;
        const char *up;
        bool upCapped;
        const char *down;
    } cases[] = {
        {"2", "3", false, "1"},
        // Down stops at 1, and leaves a smaller or a wordy text as it is.
        {"1", "2", false, "1"},
        {"0", "1", false, "0"},
        {"-5", "-4", false, "-5"},
        {"abc", "1", false, "abc"},
        {"1.5", "2.5", false, "0.5"},
        {"0.5", "1.5", false, "0.5"},
        {" 4x", "5", false, "3"},
        // Up stops at the most, and says so each time it is pressed there.
        {"999", "1000", false, "998"},
        {"999.5", "1000", true, "998.5"},
        {"1000", "1000", true, "999"},
        {"5000", "1000", true, "4999"},
    };
    for (const auto &c : cases) {
        const QString before = QString::fromUtf8(c.before);
        const QuickTableCount up = StepQuickTableCountUp(before);
        EXPECT_EQ(up.Text, QString::fromUtf8(c.up)) << c.before;
        EXPECT_EQ(up.Capped, c.upCapped) << c.before;
        const QuickTableCount down = StepQuickTableCountDown(before);
        EXPECT_EQ(down.Text, QString::fromUtf8(c.down)) << c.before;
        EXPECT_FALSE(down.Capped) << c.before;
    }
}

// ---- the dialog in an editor window ----

class QuickTableDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // Resetting the status to the ready text lets each test tell a cap message raised during its
    // own run from one left over by an earlier run.
    void Start(const QString &text, qsizetype start, qsizetype length = 0)
    {
        Text().SetText(text);
        Caret(editor, start, length);
        ShowReadyStatus();
    }

    // The dialog is opened through mn_quicktable_Click and the drive function runs while it is
    // shown; callers assert the result, so a dialog that never appears stops the test.
    static bool Drive(const std::function<void(QuickTableDialog &)> &drive)
    {
        return orvtest::DriveModal<QuickTableDialog>(mn_quicktable_Click, drive);
    }

    // Selecting all first makes the typed keys replace the box's number, and each character is
    // sent as its own key press, as a user would type it.
    static void Type(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        for (const QChar ch : text)
            orvtest::PressKey(box, 0, QString(ch));
    }
};

TEST_F(QuickTableDialogTest, OkInsertsTwoRowsOfTwoCellsAtTheCaretInOneUndoStep)
{
    const QString text = QStringLiteral("Ala ma kota");
    Start(text, 4);
    // The count is taken before the insert so the test can check that the whole table adds exactly
    // one undo change.
    const int steps = editor->UNDO().ChangeCount();
    ASSERT_TRUE(Drive([](QuickTableDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Szybka tabela"));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("2"));
        // Rows and Cols are the line edits of SpinButton1 and SpinButton2, so each box is the one
        // its pair of arrows steps.
        EXPECT_EQ(dialog.Rows, dialog.SpinButton1->LineEdit());
        EXPECT_EQ(dialog.Cols, dialog.SpinButton2->LineEdit());
        EXPECT_EQ(dialog.Caption_->text(), QStringLiteral("Dołącz podpis"));
        EXPECT_EQ(dialog.Header->text(), QStringLiteral("Dołącz nagłówek"));
        EXPECT_FALSE(dialog.Caption_->isChecked());
        EXPECT_FALSE(dialog.Header->isChecked());
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        // No button answers Enter by itself.
        EXPECT_FALSE(dialog.Command2->isDefault() || dialog.Command2->autoDefault());
        EXPECT_FALSE(dialog.Command1->isDefault() || dialog.Command1->autoDefault());
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("Ala ") + Table(2, 2) + QStringLiteral("ma kota"));
    // The caret ends just after the inserted table: 4 for "Ala " plus the table's length.
    EXPECT_EQ(Text().SelStart(), 4 + Table(2, 2).size());
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);

    // One undo brings back the original text, which shows the table went in as a single step.
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), text);
}

TEST_F(QuickTableDialogTest, CaptionAndHeaderRowGoInFrontOfASelection)
{
    const QString text = QStringLiteral("ab");
    // The "b" at index 1 is selected; the expected text keeps it after the table, so the selection
    // is not replaced.
    Start(text, 1, 1);
    ASSERT_TRUE(Drive([](QuickTableDialog &dialog) {
        dialog.Caption_->click();
        dialog.Header->click();
        // Both arrows step from the default of 2, so one up gives three columns and one down gives
        // one row.
        dialog.SpinButton2->UpArrow()->click();   // three columns
        dialog.SpinButton1->DownArrow()->click(); // one row
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("a") + Table(3, 1, true, true) + QStringLiteral("b"));
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), text);
}

TEST_F(QuickTableDialogTest, TheArrowsStepTheirBoxAndLeavingABoxSettlesIt)
{
    Start(QString(), 0);
    ASSERT_TRUE(Drive([](QuickTableDialog &dialog) {
        // Down from 2 gives 1, and from 1 stays at 1; up counts on.
        dialog.SpinButton1->DownArrow()->click();
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("1"));
        dialog.SpinButton1->DownArrow()->click();
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("1"));
        dialog.SpinButton2->UpArrow()->click();
        dialog.SpinButton2->UpArrow()->click();
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("4"));
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("1"));
        // The Up and Down keys in a box step it as well.
        orvtest::FocusControl(&dialog, dialog.Rows);
        // Two Up key presses in the Rows box take it from 1 to 3, as two arrow clicks would.
        orvtest::PressKey(dialog.Rows, Qt::Key_Up);
        orvtest::PressKey(dialog.Rows, Qt::Key_Up);
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("3"));

        // A box selects its whole text when it gets the focus, so typing replaces it.
        orvtest::FocusControl(&dialog, dialog.Cols);
        // Getting the focus selects the box's whole text, so "abc" typed next replaces the 4.
        EXPECT_EQ(dialog.Cols->selectedText(), QStringLiteral("4"));
        Type(dialog.Cols, QStringLiteral("abc"));
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("abc"));
        orvtest::FocusControl(&dialog, dialog.Rows);
        // Moving the focus away settles "abc" to "0", so Cols ends at zero columns.
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("0"));
        Type(dialog.Rows, QStringLiteral(" 2.50"));
        orvtest::FocusControl(&dialog, dialog.Header);
        // " 2.50" settles to "2.5", and the table text treats it as two rows.
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("2.5"));
        dialog.Command2->click();
    }));
    // Rows without cells.
    EXPECT_EQ(Text().Text(), Table(0, 2));
    // No count went over the most, so the status still holds the ready text.
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));

    // No rows and a header row: the header row only.
    Start(QString(), 0);
    ASSERT_TRUE(Drive([](QuickTableDialog &dialog) {
        // setText changes the box without settling it; rows of "0" with the header checked leaves
        // only the header row.
        dialog.Rows->setText(QStringLiteral("0"));
        dialog.Header->click();
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), Table(2, 0, false, true));
}

TEST_F(QuickTableDialogTest, ACountAboveAThousandBecomesAThousandAndTheStatusBarSaysSo)
{
    // Leaving the box.
    Start(QString(), 0);
    ASSERT_TRUE(Drive([](QuickTableDialog &dialog) {
        orvtest::FocusControl(&dialog, dialog.Rows);
        // Typing alone does not settle the box: the status stays ready until the focus leaves.
        Type(dialog.Rows, QStringLiteral("5000"));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        orvtest::FocusControl(&dialog, dialog.Cols);
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("1000"));
        EXPECT_EQ(StatusPanelText(1), Cap);

        // The up arrow stops at the most and says so again.
        ShowReadyStatus();
        dialog.Cols->setText(QStringLiteral("999"));
        // Stepping from 999 to 1000 raises no message; only a press made while already at 1000
        // reports the cap.
        dialog.SpinButton2->UpArrow()->click();
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("1000"));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        dialog.SpinButton2->UpArrow()->click();
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("1000"));
        EXPECT_EQ(StatusPanelText(1), Cap);
        // Down from the most counts down as usual.
        dialog.SpinButton1->DownArrow()->click();
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("999"));
        // Cancel closes the dialog, and the editor text stays empty.
        dialog.Command1->click();
    }));
    EXPECT_EQ(Text().Text(), QString());

    // "&Ok" pressed while the box being typed in still holds the focus settles it first.
    const struct
    {
        const char *typed;
        int columns;
        bool capped;
    } cases[] = {{"2000", 1000, true}, {"1e400", 1000, true}, {"3x", 3, false}};
    // Each typed count is settled when Ok is pressed while Cols still has the focus: too large a
    // value becomes 1000 and reports the cap, and "3x" becomes 3 quietly.
    for (const auto &c : cases) {
        Start(QString(), 0);
        ASSERT_TRUE(Drive([&](QuickTableDialog &dialog) {
            dialog.Rows->setText(QStringLiteral("1"));
            orvtest::FocusControl(&dialog, dialog.Cols);
            Type(dialog.Cols, QString::fromUtf8(c.typed));
            dialog.Command2->click();
            EXPECT_EQ(dialog.Cols->text(), QString::number(c.columns)) << c.typed;
        }));
        EXPECT_EQ(Text().Text(), Table(c.columns, 1)) << c.typed;
        EXPECT_EQ(StatusPanelText(1), c.capped ? Cap : QStringLiteral("Gotowy")) << c.typed;
    }
}

TEST_F(QuickTableDialogTest, CancelEscAndTheCloseBoxInsertNothingYetSettleTheBox)
{
    const QString text = QStringLiteral("Ala ma kota");
    // Four ways of closing without inserting: the Cancel button, Escape sent to the dialog, Escape
    // sent to the focused box, and closing the window.
    const std::function<void(QuickTableDialog &)> ends[] = {
        [](QuickTableDialog &dialog) { dialog.Command1->click(); },
        [](QuickTableDialog &dialog) { orvtest::PressKey(&dialog, Qt::Key_Escape); },
        [](QuickTableDialog &dialog) { orvtest::PressKey(dialog.Rows, Qt::Key_Escape); },
        [](QuickTableDialog &dialog) { dialog.close(); },
    };
    for (const auto &end : ends) {
        // A two-character selection is set so the check afterwards shows that the text, not only
        // the caret, is left untouched.
        Start(text, 4, 2);
        const int steps = editor->UNDO().ChangeCount();
        ASSERT_TRUE(Drive([&](QuickTableDialog &dialog) {
            dialog.Caption_->click();
            orvtest::FocusControl(&dialog, dialog.Rows);
            Type(dialog.Rows, QStringLiteral("1500"));
            end(dialog);
            EXPECT_FALSE(dialog.isVisible());
            // However the dialog ends, the typed 1500 is settled to 1000 and the cap is reported,
            // but no text or undo step is added.
            EXPECT_EQ(dialog.Rows->text(), QStringLiteral("1000"));
        }));
        EXPECT_EQ(Text().Text(), text);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
        EXPECT_EQ(StatusPanelText(1), Cap);
    }

    // Enter presses no button, wherever the focus is.
    Start(text, 0);
    ASSERT_TRUE(Drive([](QuickTableDialog &dialog) {
        // Enter is tried on both boxes and both buttons, and after each press the dialog must
        // still be shown.
        for (QWidget *target : {static_cast<QWidget *>(dialog.Rows), static_cast<QWidget *>(dialog.Cols),
                                static_cast<QWidget *>(dialog.Command2), static_cast<QWidget *>(dialog.Command1)}) {
            orvtest::FocusControl(&dialog, target);
            orvtest::PressKey(target, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible()) << target->objectName().toStdString();
        }
        dialog.Command1->click();
    }));
    EXPECT_EQ(Text().Text(), text);
}

// Counts and checkboxes changed in a cancelled showing must not carry over into the next one.
TEST_F(QuickTableDialogTest, EachShowingStartsFromTwoRowsOfTwoCells)
{
    Start(QString(), 0);
    ASSERT_TRUE(Drive([](QuickTableDialog &dialog) {
        dialog.Rows->setText(QStringLiteral("7"));
        dialog.Cols->setText(QStringLiteral("9"));
        dialog.Caption_->click();
        dialog.Header->click();
        dialog.Command1->click();
    }));
    ASSERT_TRUE(Drive([](QuickTableDialog &dialog) {
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("2"));
        EXPECT_FALSE(dialog.Caption_->isChecked());
        EXPECT_FALSE(dialog.Header->isChecked());
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), Table(2, 2));
}

// ---- the command's places: the editor menu and the tables toolbar ----

TEST_F(QuickTableDialogTest, TheMenuItemAndTheToolbarButtonShowTheQuickTable)
{
    // A separate registry is built: the tag toolbars are declared first, then the table wizard
    // commands are installed, and the test reaches the dialog through both the menu entry and the
    // button.
    CommandRegistry commands;
    commands.DeclareToolbars(TagToolbars());
    InstallTableWizardCommands(commands);
    ASSERT_TRUE(commands.MenuHandlerOf(QStringLiteral("xmn_quicktable")) != nullptr);
    ASSERT_TRUE(commands.MenuHandlerOf(QStringLiteral("xmn_quicktable")));

    Start(QString(), 0);
    ASSERT_TRUE(orvtest::DriveModal<QuickTableDialog>(
        [&] { commands.MenuHandlerOf(QStringLiteral("xmn_quicktable"))(nullptr); },
        [](QuickTableDialog &dialog) { dialog.Command2->click(); }));
    EXPECT_EQ(Text().Text(), Table(2, 2));

    // The tables toolbar's button, whose command the table wizards give.
    Start(QString(), 0);
    bool clicked = false;
    ASSERT_TRUE(orvtest::DriveModal<QuickTableDialog>(
        [&] { clicked = commands.PressButton(3, QStringLiteral("quicktable")); },
        [](QuickTableDialog &dialog) {
            dialog.Header->click();
            dialog.Command2->click();
        }));
    EXPECT_TRUE(clicked);
    // Checking only the header makes the toolbar's table differ from the menu's, which shows this
    // run used its own dialog settings.
    EXPECT_EQ(Text().Text(), Table(2, 2, false, true));
}

} // namespace

/*
 * Tests the list wizard: first the plain functions behind it, then the modal dialog driven through
 * its menu command in an editor window, then its saving and opening of list files.
 * ListWizardRowCount turns the Wierszy text into a row count, ListWizardMarkup builds the inserted
 * tags, and the dialog keeps its list box, edit box, Wierszy field, start field and kind and
 * numbering options in step as keys and buttons are used. Each dialog test runs its checks inside
 * the drive callback while the dialog is up; the fixture leaves "[]" with the caret between the
 * brackets, so what Ok inserts is the text inside them. File prompts and message boxes are
 * answered in the order they are queued.
 */
#include "generators/ListWizardDialog.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "generators/GeneratorCommands.h"
#include "generators/ListCommands.h"
#include "generators/ListFile.h"
#include "platform/Port.h"
#include "platform/Prompts.h"
#include "tags/TagToolbars.h"

#include "EditorWindowFixture.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

using orvtest::U;

namespace {

// The status bar text shown whenever a row count is clamped to ListWizardMaxRows.
const QString RowCapMessage = QStringLiteral("Maksymalna ilość wynosi 32767");

// Each row becomes a line of a space, LI and the row, ended by NL, the wizard's item format.
QString ItemLines(const QStringList &rows)
{
    QString text;
    for (const QString &row : rows)
        text += QStringLiteral(" <LI>") + row + NL;
    return text;
}

// ---- the plain rules ----

TEST(ListWizardRulesTest, WierszyCountsTheWholePartOfItsAbsoluteValueUpToTheMost)
{
    struct Case
    {
        const char *typed;
        int rows;
        bool capped;
    };
    // Takes the absolute value and drops the fraction, reading the leading number and ignoring
    // what follows, so " 3x" gives 3 and "abc" or an empty text give 0; anything above 32767,
    // including -40000 and the overflowing 1e999, gives 32767 and sets the flag, while 32767.9
    // truncates to 32767 without it.
    const Case cases[] = {
        {"5", 5, false},      {"1", 1, false},          {"0", 0, false},         {"-2", 2, false},
        {"2.7", 2, false},    {"-2.7", 2, false},       {"abc", 0, false},       {" 3x", 3, false},
        {"", 0, false},       {"32767", 32767, false},  {"32767.9", 32767, false}, {"32768", 32767, true},
        {"-40000", 32767, true}, {"1e300", 32767, true}, {"1e999", 32767, true},
    };
    for (const Case &c : cases) {
        // The flag starts opposite to the expected value, so the function is seen to write it both
        // ways.
        bool capped = !c.capped;
        EXPECT_EQ(ListWizardRowCount(QString::fromUtf8(c.typed), &capped), c.rows) << c.typed;
        EXPECT_EQ(capped, c.capped) << c.typed;
    }
    EXPECT_EQ(ListWizardCapMessage(), RowCapMessage);
}

TEST(ListWizardRulesTest, OkWritesStartAsTypedAndABreakAfterTheOtherKinds)
{
    const QStringList rows = {QStringLiteral("a")};
    struct Case
    {
        int kind;
        const char *letter;
        const char *start;
        QString text;
    };
    // The start is written as typed, even "x7", and left out when empty; OL ends at its closing
    // tag while UL, MENU and DIR add a line break after theirs.
    const Case cases[] = {
        {0, "1", "1", "<OL TYPE=" + Quote + "1" + Quote + " START=" + Quote + "1" + Quote + ">" + NL + ItemLines(rows) + "</OL>"},
        {0, "i", "0", "<OL TYPE=" + Quote + "i" + Quote + " START=" + Quote + "0" + Quote + ">" + NL + ItemLines(rows) + "</OL>"},
        {0, "A", "", "<OL TYPE=" + Quote + "A" + Quote + ">" + NL + ItemLines(rows) + "</OL>"},
        {0, "a", "x7", "<OL TYPE=" + Quote + "a" + Quote + " START=" + Quote + "x7" + Quote + ">" + NL + ItemLines(rows) + "</OL>"},
        {1, "1", "1", "<UL>" + NL + ItemLines(rows) + "</UL>" + NL},
        {2, "1", "1", "<MENU>" + NL + ItemLines(rows) + "</MENU>" + NL},
        {3, "1", "1", "<DIR>" + NL + ItemLines(rows) + "</DIR>" + NL},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListWizardMarkup(c.kind, QString::fromUtf8(c.letter), QString::fromUtf8(c.start), rows), c.text)
            << c.kind << c.start;
}

// The empty rows after the last item are left for the next item and give no empty item; an
// empty row between items stays one, and a list of empty rows only is a frame of empty items.
TEST(ListWizardRulesTest, EmptyRowsAtTheEndGiveNoItems)
{
    const struct { QStringList rows; QStringList items; } cases[] = {
        {{"a", ""}, {"a"}},
        {{"a", "", "", ""}, {"a"}},
        {{"a", "", "b", ""}, {"a", "", "b"}},
        {{"", ""}, {"", ""}},
        {{" "}, {" "}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListWizardMarkup(1, QStringLiteral("1"), QString(), c.rows), "<UL>" + NL + ItemLines(c.items) + "</UL>" + NL)
            << c.rows.join(u'|').toStdString();
}

// ---- the dialog in an editor window ----

using ListWizardDrive = std::function<void(ListWizardDialog &)>;

class ListWizardTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // Every dialog test starts with the brackets, the caret inside them and the ready status, so
    // any other status a test expects must come from the dialog.
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        Text().SetText(QStringLiteral("[]"));
        Caret(editor, 1);
        ShowReadyStatus();
    }

    // Opens the dialog through its menu handler and runs drive while it is modal; each test
    // asserts the result is true.
    static bool Show(const ListWizardDrive &drive) { return orvtest::DriveModal<ListWizardDialog>(mn_listwizard_Click, drive); }

    // Types into a field as the user does, replacing its text.
    static void Type(QLineEdit *field, const QString &text)
    {
        // Selecting all first makes the typed text replace the field; for an empty text Delete
        // clears the selection, since no character is pressed.
        field->selectAll();
        if (text.isEmpty())
            orvtest::PressKey(field, Qt::Key_Delete);
        for (const QChar ch : text)
            orvtest::PressKey(field, 0, QString(ch));
    }

    // Types a count or number into a field and leaves it for the edit box.
    static void TypeAndLeave(ListWizardDialog &dialog, QLineEdit *field, const QString &text)
    {
        // Moving focus to the edit box is what triggers the field's leave handling, which rewrites
        // Wierszy or the start field.
        orvtest::FocusControl(&dialog, field);
        Type(field, text);
        orvtest::FocusControl(&dialog, dialog.Edit);
    }

    // The rows typed into the edit box, Enter after each but the last.
    static void TypeRows(ListWizardDialog &dialog, const QStringList &rows)
    {
        // Enter on the last row appends an empty row and selects it, so each row after the first
        // is typed into a new row; the first goes into the empty row the dialog opens with.
        orvtest::FocusControl(&dialog, dialog.Edit);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i > 0)
                orvtest::PressKey(dialog.Edit, Qt::Key_Return);
            Type(dialog.Edit, rows.at(i));
        }
    }

    // The texts of the list box, top to bottom.
    static QStringList Rows(const ListWizardDialog &dialog)
    {
        QStringList rows;
        for (int i = 0; i < dialog.ListaS->count(); ++i)
            rows << dialog.ListaS->item(i)->text();
        return rows;
    }

    static void Click(ListWizardDialog &dialog, int row)
    {
        // Processing events lets the dialog's selection handling run before the test goes on, so
        // the edit box shows the clicked row.
        dialog.ListaS->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
    }

    // Toolbar actions are found by the key in their data; a missing key fails the test without
    // ending it.
    static void ToolbarButton(ListWizardDialog &dialog, const char *key)
    {
        for (QAction *action : dialog.Toolbar1->actions()) {
            if (action->data().toString() == QLatin1String(key)) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no button " << key;
    }

    // Drops the two brackets the fixture placed around the caret.
    QString Inserted() const
    {
        const QString text = editor->EditedText->Text();
        return text.mid(1, text.size() - 2);
    }
};

TEST_F(ListWizardTest, OpensOnItsDesignStateAndOkInsertsTheOpeningListInOneUndoStep)
{
    // Undo steps are counted before the dialog opens, so the insert is seen to add exactly one.
    const int steps = editor->UNDO().ChangeCount();
    ASSERT_TRUE(Show([](ListWizardDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kreator list"));
        EXPECT_TRUE(dialog.isModal());
        // The dialog opens with a single empty row, selected, Wierszy at 1, start 1, the numbered
        // kind and Arabic numbering in num[4].
        EXPECT_EQ(Rows(dialog), QStringList{QString()});
        EXPECT_EQ(dialog.SelectedRow(), 0);
        EXPECT_EQ(dialog.Edit->text(), QString());
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.startwith->text(), QStringLiteral("1"));
        EXPECT_TRUE(dialog.Typ[0]->isChecked());
        EXPECT_TRUE(dialog.num[4]->isChecked());
        EXPECT_EQ(dialog.ListFilePath, QString());
        const QStringList kinds = {"Numerowana", "Nienumerowana", "Menu", "Katalog"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog.Typ[i]->text(), kinds.at(i));
        const QStringList numberings = {U("Małymi literami"), U("Dużymi literami"), U("Małe liczby rzymskie"),
                                        U("Duże liczby rzymskie"), U("Liczby arabskie")};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dialog.num[i]->text(), numberings.at(i));
        EXPECT_EQ(dialog.SSTab1->tabText(0), U("Ogólne"));
        EXPECT_EQ(dialog.SSTab1->tabText(1), QStringLiteral("Lista numerowana"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command3->text(), QStringLiteral("&Zapisz"));
        EXPECT_EQ(dialog.Command4->text(), U("&Otwórz"));
        QStringList tips;
        for (QAction *action : dialog.Toolbar1->actions())
            tips << action->data().toString() + u' ' + action->toolTip();
        // The toolbar holds delete, then insert, told apart by their data keys.
        EXPECT_EQ(tips, (QStringList{U("delete Usuń aktualny wiersz"), QStringLiteral("insert Wstaw pusty wiersz")}));
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    // The one empty row still gives one empty LI.
    const QString list = "<OL TYPE=" + Quote + "1" + Quote + " START=" + Quote + "1" + Quote + ">" + NL + " <LI>" + NL + "</OL>";
    EXPECT_EQ(Inserted(), list);
    EXPECT_EQ(Text().SelStart(), 1 + list.size());
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), QStringLiteral("[]"));
}

TEST_F(ListWizardTest, CancelAndEscInsertNothing)
{
    // Esc and Cancel both close the dialog without inserting, even after rows were typed.
    for (const bool esc : {false, true}) {
        ASSERT_TRUE(Show([esc](ListWizardDialog &dialog) {
            TypeRows(dialog, {QStringLiteral("a"), QStringLiteral("b")});
            if (esc)
                orvtest::PressKey(&dialog, Qt::Key_Escape);
            else
                dialog.Command1->click();
            EXPECT_FALSE(dialog.isVisible());
        }));
        EXPECT_EQ(Text().Text(), QStringLiteral("[]")) << esc;
    }
}

TEST_F(ListWizardTest, EnterInsertAndDeleteEditTheRowsAndWierszyFollows)
{
    enum Action { Enter, InsertKey, DeleteKey, InsertButton, DeleteButton, ArrowKey };
    struct Case
    {
        const char *what;
        int selected;     // before the action, -1 none
        Action action;
        QStringList rows;
        int selectedAfter;
        const char *edit;
        const char *wierszy;
    };
    // The edit box holds "keep" where no row was selected, so it is seen whether it is emptied.
    const Case cases[] = {
        {"Enter on the last row appends a row", 2, Enter, {"A", "B", "C", ""}, 3, "", "4"},
        {"Enter on another row only moves down", 0, Enter, {"A", "B", "C"}, 1, "B", "?"},
        {"Enter without a selection goes to the first row", -1, Enter, {"A", "B", "C"}, 0, "A", "?"},
        {"Insert puts an empty row in front", 1, InsertKey, {"A", "", "B", "C"}, 1, "", "4"},
        {"the insert button does the same", 2, InsertButton, {"A", "B", "", "C"}, 2, "", "4"},
        {"Insert without a selection does nothing", -1, InsertKey, {"A", "B", "C"}, -1, "keep", "3"},
        {"Delete removes the row and the selection", 1, DeleteKey, {"A", "C"}, -1, "", "2"},
        {"the delete button does the same", 0, DeleteButton, {"B", "C"}, -1, "", "2"},
        {"Delete without a selection only empties the edit box", -1, DeleteKey, {"A", "B", "C"}, -1, "", "3"},
        {"any key in the list writes the count", 1, ArrowKey, {"A", "B", "C"}, 2, "C", "3"},
    };
    // Each case starts from rows A, B and C typed into a fresh dialog and ends with Cancel, so
    // nothing reaches the editor.
    for (const Case &c : cases) {
        ASSERT_TRUE(Show([&c](ListWizardDialog &dialog) {
            TypeRows(dialog, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
            // Typing three rows has already rewritten Wierszy to 3.
            ASSERT_EQ(dialog.Rows->text(), QStringLiteral("3"));
            if (c.selected >= 0) {
                Click(dialog, c.selected);
            } else {
                dialog.ListaS->clearSelection();
                dialog.Edit->setText(QStringLiteral("keep"));
            }
            ASSERT_EQ(dialog.SelectedRow(), c.selected) << c.what;
            // Wierszy shows something else, so the action is seen to write it.
            dialog.Rows->setText(QStringLiteral("?"));
            // Enter goes to the edit box, the Insert, Delete and arrow keys to the list box, and
            // the two buttons through their toolbar actions.
            switch (c.action) {
            case Enter:
                orvtest::PressKey(dialog.Edit, Qt::Key_Return);
                break;
            case InsertKey:
                orvtest::PressKey(dialog.ListaS, Qt::Key_Insert);
                break;
            case DeleteKey:
                orvtest::PressKey(dialog.ListaS, Qt::Key_Delete);
                break;
            case InsertButton:
                ToolbarButton(dialog, "insert");
                break;
            case DeleteButton:
                ToolbarButton(dialog, "delete");
                break;
            case ArrowKey:
                orvtest::PressKey(dialog.ListaS, Qt::Key_Down);
                break;
            }
            // Enter away from the last row only moves the selection, leaving "?" in Wierszy; every
            // change to the rows and the arrow key rewrite the count.
            EXPECT_EQ(Rows(dialog), c.rows) << c.what;
            EXPECT_EQ(dialog.SelectedRow(), c.selectedAfter) << c.what;
            EXPECT_EQ(dialog.Edit->text(), QString::fromUtf8(c.edit)) << c.what;
            EXPECT_EQ(dialog.Rows->text(), QString::fromUtf8(c.wierszy)) << c.what;
            dialog.Command1->click();
        }));
    }
}

TEST_F(ListWizardTest, LeavingWierszyMakesTheListThatLongAndSelectsTheFirstRow)
{
    struct Case
    {
        const char *typed;
        QStringList rows;
        const char *field;   // the field afterwards
        bool capped;
    };
    // Leaving Wierszy grows the list with empty rows or cuts it from the end, as
    // ListWizardRowCount reads the text, so "-2" keeps A and B and "4.9" gives four rows; the
    // field keeps the text as typed, and 0 or a text with no number empties the list.
    const Case cases[] = {
        {"5", {"A", "B", "C", "", ""}, "5", false},
        {"1", {"A"}, "1", false},
        {"-2", {"A", "B"}, "-2", false},
        {"4.9", {"A", "B", "C", ""}, "4.9", false},
        {"0", {}, "0", false},
        {"abc", {}, "abc", false},
        {"3", {"A", "B", "C"}, "3", false},
    };
    for (const Case &c : cases) {
        // Each case begins from the ready status and must still read Gotowy after Cancel, so none
        // of these counts raises the cap message.
        ShowReadyStatus();
        ASSERT_TRUE(Show([&c](ListWizardDialog &dialog) {
            TypeRows(dialog, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
            // Row 1 is selected first, so a list whose length did not change is seen to keep that
            // selection.
            Click(dialog, 1);
            TypeAndLeave(dialog, dialog.Rows, QString::fromUtf8(c.typed));
            EXPECT_EQ(Rows(dialog), c.rows) << c.typed;
            EXPECT_EQ(dialog.Rows->text(), QString::fromUtf8(c.field)) << c.typed;
            // A list whose length changed selects its first row; an unchanged one keeps its row.
            const int selected = c.rows.isEmpty() ? -1 : (c.rows.size() == 3 ? 1 : 0);
            EXPECT_EQ(dialog.SelectedRow(), selected) << c.typed;
            if (selected >= 0) {
                EXPECT_EQ(dialog.Edit->text(), c.rows.at(selected)) << c.typed;
            }
            dialog.Command1->click();
        }));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy")) << c.typed;
    }
}

TEST_F(ListWizardTest, TheListHoldsAtMost32767Rows)
{
    ASSERT_TRUE(Show([](ListWizardDialog &dialog) {
        // 40000 is clamped: the list gets ListWizardMaxRows rows, Wierszy shows 32767 and the
        // status bar the cap message.
        TypeAndLeave(dialog, dialog.Rows, QStringLiteral("40000"));
        EXPECT_EQ(dialog.ListaS->count(), ListWizardMaxRows);
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("32767"));
        EXPECT_EQ(StatusPanelText(1), RowCapMessage);

        struct Step
        {
            const char *what;
            std::function<void()> act;
        };
        // Each way of adding a row is tried on the full list; each must leave the count unchanged
        // and raise the cap message again after the status was reset.
        const Step steps[] = {
            {"Enter on the last row", [&] { Click(dialog, ListWizardMaxRows - 1); orvtest::PressKey(dialog.Edit, Qt::Key_Return); }},
            {"Insert", [&] { Click(dialog, 5); orvtest::PressKey(dialog.ListaS, Qt::Key_Insert); }},
            {"the insert button", [&] { Click(dialog, 5); ToolbarButton(dialog, "insert"); }},
        };
        for (const Step &step : steps) {
            ShowReadyStatus();
            step.act();
            EXPECT_EQ(dialog.ListaS->count(), ListWizardMaxRows) << step.what;
            EXPECT_EQ(dialog.Rows->text(), QStringLiteral("32767")) << step.what;
            EXPECT_EQ(StatusPanelText(1), RowCapMessage) << step.what;
        }
        // With a row fewer there is room again.
        ShowReadyStatus();
        // The last step left row 5 selected, so Delete removes it and leaves 32766 rows, whose
        // last index is ListWizardMaxRows - 2; Enter on that row appends again up to 32767 without
        // the cap message.
        orvtest::PressKey(dialog.ListaS, Qt::Key_Delete);
        Click(dialog, ListWizardMaxRows - 2);
        orvtest::PressKey(dialog.Edit, Qt::Key_Return);
        EXPECT_EQ(dialog.ListaS->count(), ListWizardMaxRows);
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        dialog.Command1->click();
    }));
}

TEST_F(ListWizardTest, LeavingTheStartFieldWritesItsNumberAndOkWritesItAsItStands)
{
    struct Case
    {
        const char *typed;
        const char *field;
    };
    // Leaving the start field rewrites it to its leading number, 0 when there is none, so "" and
    // "abc" give 0 and " 7x" gives 7, while "2.5" stays as typed; Ok then writes the field's text
    // as START.
    const Case cases[] = {{"", "0"}, {"abc", "0"}, {" 7x", "7"}, {"2.5", "2.5"}, {"-3", "-3"}, {"12", "12"}};
    for (const Case &c : cases) {
        Text().SetText(QStringLiteral("[]"));
        Caret(editor, 1);
        ASSERT_TRUE(Show([&c](ListWizardDialog &dialog) {
            // The start field sits on the second tab, which is shown before it is typed into.
            dialog.SSTab1->setCurrentIndex(1);
            TypeAndLeave(dialog, dialog.startwith, QString::fromUtf8(c.typed));
            EXPECT_EQ(dialog.startwith->text(), QString::fromUtf8(c.field)) << c.typed;
            dialog.Command2->click();
        }));
        EXPECT_EQ(Inserted(), "<OL TYPE=" + Quote + "1" + Quote + " START=" + Quote + QString::fromUtf8(c.field) + Quote + ">" + NL +
                                  " <LI>" + NL + "</OL>")
            << c.typed;
    }
}

TEST_F(ListWizardTest, AFieldStillBeingTypedInCountsWhenAButtonIsPressed)
{
    ASSERT_TRUE(Show([](ListWizardDialog &dialog) {
        dialog.SSTab1->setCurrentIndex(1);
        // Focus stays in the emptied start field when Ok is pressed, yet START comes out as 0, so
        // the button runs the field's leave handling first.
        orvtest::FocusControl(&dialog, dialog.startwith);
        ASSERT_EQ(dialog.focusWidget(), dialog.startwith);
        Type(dialog.startwith, QString());
        dialog.Command2->click();
    }));
    EXPECT_EQ(Inserted(), "<OL TYPE=" + Quote + "1" + Quote + " START=" + Quote + "0" + Quote + ">" + NL + " <LI>" + NL + "</OL>");
}

TEST_F(ListWizardTest, EachKindAndNumberingGivesItsList)
{
    struct Case
    {
        int kind;
        int numbering;
        QString text;
    };
    const QStringList rows = {QStringLiteral("Jeden"), QString(), QStringLiteral("Trzy")};
    // The Typ index is the kind and the num index the numbering, so num 0 to 3 give TYPE a, A, i
    // and I; the other kinds ignore the numbering.
    const Case cases[] = {
        {0, 0, "<OL TYPE=" + Quote + "a" + Quote + " START=" + Quote + "1" + Quote + ">" + NL + ItemLines(rows) + "</OL>"},
        {0, 1, "<OL TYPE=" + Quote + "A" + Quote + " START=" + Quote + "1" + Quote + ">" + NL + ItemLines(rows) + "</OL>"},
        {0, 2, "<OL TYPE=" + Quote + "i" + Quote + " START=" + Quote + "1" + Quote + ">" + NL + ItemLines(rows) + "</OL>"},
        {0, 3, "<OL TYPE=" + Quote + "I" + Quote + " START=" + Quote + "1" + Quote + ">" + NL + ItemLines(rows) + "</OL>"},
        {1, 0, "<UL>" + NL + ItemLines(rows) + "</UL>" + NL},
        {2, 1, "<MENU>" + NL + ItemLines(rows) + "</MENU>" + NL},
        {3, 2, "<DIR>" + NL + ItemLines(rows) + "</DIR>" + NL},
    };
    for (const Case &c : cases) {
        Text().SetText(QStringLiteral("[]"));
        Caret(editor, 1);
        ASSERT_TRUE(Show([&](ListWizardDialog &dialog) {
            TypeRows(dialog, rows);
            // The options are clicked after the rows are typed, and the numbering tab is shown
            // before its option is clicked.
            dialog.Typ[c.kind]->click();
            dialog.SSTab1->setCurrentIndex(1);
            dialog.num[c.numbering]->click();
            dialog.Command2->click();
        }));
        EXPECT_EQ(Inserted(), c.text) << c.kind << c.numbering;
    }
}

TEST_F(ListWizardTest, TheMenuItemsAndTheListsToolbarButtonsShowTheirDialogs)
{
    // A registry holding the tag toolbars and the generator commands, built for this test alone.
    CommandRegistry menus;
    menus.DeclareToolbars(TagToolbars());
    InstallGeneratorCommands(menus);
    // Gives an empty function when no handler is registered, so ASSERT_TRUE(c.run) fails for a
    // missing menu item instead of calling nothing.
    const auto item = [&menus](const char *name) -> std::function<void()> {
        const CommandRegistry::MenuHandler handler = menus.MenuHandlerOf(QString::fromLatin1(name));
        if (!handler)
            return {};
        return [handler] { handler(nullptr); };
    };
    // The same for buttons on the toolbar numbered 6: empty unless the key can be pressed there.
    const auto button = [&menus](const char *key) -> std::function<void()> {
        const QString pressed = QString::fromLatin1(key);
        if (!menus.IsPressable(6, pressed))
            return {};
        return [&menus, pressed] { menus.PressButton(6, pressed); };
    };
    struct Case
    {
        const char *what;
        std::function<void()> run;
        const char *dialog;
    };
    // The dialogs are told apart by object name; the menu item and the toolbar button of the
    // wizard must open the same dialog.
    const Case cases[] = {
        {"Kreator list", item("xmn_listwizard"), "KreatorList"},
        {"Szybka lista", item("xmn_quicklist"), "QuickList"},
        {"Kreator wykazu", item("xmn_splistwizard"), "SpecialListWizard"},
        {"the wizard button", button("wizard"), "KreatorList"},
        {"the quick list button", button("quicklist"), "QuickList"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.run) << c.what;
        QString shown;
        EXPECT_TRUE(orvtest::DriveModal<QDialog>(c.run, [&shown](QDialog &dialog) {
            shown = dialog.objectName();
            // Each dialog is rejected, so the text stays as it was.
            dialog.reject();
        })) << c.what;
        EXPECT_EQ(shown, QString::fromLatin1(c.dialog)) << c.what;
    }
    EXPECT_EQ(Text().Text(), QStringLiteral("[]"));
}

// ---- list files ----

class ListWizardFileTest : public ListWizardTest
{
protected:
    orvtest::TempFolder folder;   // its name holds a dot

    // Reads a file of the folder by name.
    QByteArray Bytes(const QString &name) const { return folder.Read(name); }
};

TEST_F(ListWizardFileTest, SavingAddsTheExtensionToANameWithoutOneAndShowsThePath)
{
    struct Case
    {
        const char *chosen;
        const char *saved;
    };
    // An extension is added only when the chosen name has none, and then as lower-case .lis; an
    // existing extension is kept whatever its case.
    const Case cases[] = {{"lista", "lista.lis"}, {"lista.txt", "lista.txt"}, {"lista.LIS", "lista.LIS"}};
    for (const Case &c : cases) {
        const QString chosen = folder.File(QString::fromUtf8(c.chosen));
        const QString saved = folder.File(QString::fromUtf8(c.saved));
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerFile(chosen);
        ASSERT_TRUE(Show([&](ListWizardDialog &dialog) {
            TypeRows(dialog, {QStringLiteral("a"), QStringLiteral("b")});
            // Save keeps the dialog open and puts the saved path in ListFilePath and in the title.
            dialog.Command3->click();
            EXPECT_EQ(dialog.ListFilePath, saved) << c.chosen;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kreator list [") + saved + u']') << c.chosen;
            EXPECT_TRUE(dialog.isVisible());
            dialog.Command1->click();
        }));
        ListFileContent list;
        ASSERT_TRUE(LoadList(saved, list)) << c.chosen;
        // The file carries kind 0, numbering 4 and start 1, the options the dialog opens with.
        EXPECT_EQ(list, (ListFileContent{0, 4, 1, {"a", "b"}})) << c.chosen;
        // Save asks for a name exactly once, with no name offered and with overwrite confirmation.
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        const FileRequest &request = orvtest::Prompts().Calls().at(0).file;
        EXPECT_EQ(request.title, QStringLiteral("Zapisz jako"));
        EXPECT_EQ(request.filter, QStringLiteral("Plik listy (*.LIS)|*.LIS|"));
        EXPECT_EQ(request.fileName, QString());
        EXPECT_TRUE(request.confirmOverwrite);
        // When an extension was added, nothing is written under the bare name.
        if (chosen != saved) {
            EXPECT_FALSE(QFile::exists(chosen));
        }
    }
}

TEST_F(ListWizardFileTest, TheFileCountsTheRowsOfTheListWhateverWierszyHolds)
{
    const QString path = folder.File(QStringLiteral("lista.lis"));
    // On leaving Wierszy each typed value cuts the three rows to two, while the field keeps the
    // typed text.
    for (const char *typed : {"-2", "2.7", "2.5"}) {
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerFile(path);
        ASSERT_TRUE(Show([&](ListWizardDialog &dialog) {
            TypeRows(dialog, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
            TypeAndLeave(dialog, dialog.Rows, QString::fromLatin1(typed));
            ASSERT_EQ(dialog.ListaS->count(), 2) << typed;
            // Focus goes back into Wierszy, so Save must handle the field first, which rewrites it
            // as 2.
            orvtest::FocusControl(&dialog, dialog.Rows);
            dialog.Command3->click();
            EXPECT_EQ(dialog.Rows->text(), QStringLiteral("2")) << typed;
            dialog.Command1->click();
        }));
        const QByteArray bytes = Bytes(QStringLiteral("lista.lis"));
        ASSERT_GE(bytes.size(), 30);
        // Bytes 26 to 29 hold the row count, 2 low byte first, taken from the list box rather than
        // from the field's text.
        EXPECT_EQ(bytes.mid(26, 4), QByteArray("\x02\x00\x00\x00", 4)) << typed;
        ListFileContent list;
        ASSERT_TRUE(LoadList(path, list));
        EXPECT_EQ(list.Rows, (QStringList{"a", "b"})) << typed;
    }
}

TEST_F(ListWizardFileTest, OpeningANameWithoutExtensionFindsTheListInEitherCase)
{
    struct Case
    {
        const char *onDisk;
        const char *chosen;
        const char *opened;
    };
    // A chosen name without extension finds the list whatever the case of its extension on disk,
    // and the path kept is the one on disk.
    const Case cases[] = {
        {"a.lis", "a", "a.lis"},
        {"b.LIS", "b", "b.LIS"},
        {"c.Lis", "c", "c.Lis"},
        {"d.lis", "d.lis", "d.lis"},
    };
    for (const Case &c : cases) {
        // Saved as unnumbered with numbering 2 and start 7, so each option is seen to follow the
        // file.
        ASSERT_TRUE(SaveList(folder.File(QString::fromUtf8(c.onDisk)),
                             {ListUnnumbered, 2, 7, {QStringLiteral("x"), QString(), QStringLiteral("z")}}));
        const QString opened = folder.File(QString::fromUtf8(c.opened));
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerFile(folder.File(QString::fromUtf8(c.chosen)));
        ASSERT_TRUE(Show([&](ListWizardDialog &dialog) {
            // Text in the edit box before opening shows that opening leaves the edit box alone and
            // selects no row.
            dialog.Edit->setText(QStringLiteral("typed"));
            dialog.Command4->click();
            EXPECT_EQ(Rows(dialog), (QStringList{"x", "", "z"})) << c.chosen;
            EXPECT_EQ(dialog.SelectedRow(), -1) << c.chosen;
            EXPECT_EQ(dialog.Edit->text(), QStringLiteral("typed")) << c.chosen;
            EXPECT_EQ(dialog.Rows->text(), QStringLiteral("3")) << c.chosen;
            // Kind 1 checks Typ[1] and numbering 2 checks num[2].
            EXPECT_TRUE(dialog.Typ[1]->isChecked()) << c.chosen;
            EXPECT_TRUE(dialog.num[2]->isChecked()) << c.chosen;
            EXPECT_EQ(dialog.startwith->text(), QStringLiteral("7")) << c.chosen;
            EXPECT_EQ(dialog.ListFilePath, opened) << c.chosen;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kreator list [") + opened + u']') << c.chosen;
            dialog.Command1->click();
        }));
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty()) << c.chosen;
        const FileRequest &request = orvtest::Prompts().Calls().at(0).file;
        EXPECT_EQ(request.title, U("Otwórz"));
        EXPECT_EQ(request.filter, QStringLiteral("Plik listy (*.LIS)|*.LIS|"));
    }
}

TEST_F(ListWizardFileTest, AFileThatIsNoListChangesNothing)
{
    // A file holding list tags as text but no signature.
    ASSERT_TRUE(folder.Write(QStringLiteral("tekst.txt"), QByteArray("<UL>\r\n</UL>")));
    const QString saved = folder.File(QStringLiteral("moja.lis"));
    struct Case
    {
        const char *chosen;
        const char *named;   // the file the message names
    };
    // "brak" does not exist, so the message names it with .LIS added.
    const Case cases[] = {{"tekst.txt", "tekst.txt"}, {"brak", "brak.LIS"}};
    for (const Case &c : cases) {
        orvtest::Prompts().Reset();
        // Answers are used in order: the save name, the file to open, then Ok for the message.
        orvtest::Prompts().AnswerFile(saved);
        orvtest::Prompts().AnswerFile(folder.File(QString::fromUtf8(c.chosen)));
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        ASSERT_TRUE(Show([&](ListWizardDialog &dialog) {
            TypeRows(dialog, {QStringLiteral("a"), QStringLiteral("b")});
            dialog.Typ[2]->click();
            // Saving first sets ListFilePath and the title, so a failed open is seen to keep both.
            dialog.Command3->click();
            dialog.Command4->click();
            EXPECT_EQ(Rows(dialog), (QStringList{"a", "b"})) << c.chosen;
            EXPECT_TRUE(dialog.Typ[2]->isChecked()) << c.chosen;
            EXPECT_EQ(dialog.ListFilePath, saved) << c.chosen;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kreator list [") + saved + u']') << c.chosen;
            dialog.Command1->click();
        }));
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  QStringList{QStringLiteral("Plik ") + folder.File(QString::fromUtf8(c.named)) +
                              QStringLiteral(" nie zawiera listy !!!")})
            << c.chosen;
        // The open dialog offers the name the file dialogs held last.
        EXPECT_EQ(orvtest::Prompts().Calls().at(1).file.fileName, saved) << c.chosen;
    }
}

TEST_F(ListWizardFileTest, AKindOrNumberingWithoutAnOptionLeavesTheOptionAsItWas)
{
    const QString path = folder.File(QStringLiteral("obca.lis"));
    // Offsets 30 and 35 hold the kind and the numbering; they are set to 9 and 7, for which the
    // dialog has no option.
    QByteArray bytes = ListFileBytes({ListNumbered, 4, 3, {QStringLiteral("r")}});
    bytes[30] = char(9);
    bytes[35] = char(7);
    ASSERT_TRUE(folder.Write(QStringLiteral("obca.lis"), bytes));
    orvtest::Prompts().AnswerFile(path);
    ASSERT_TRUE(Show([&](ListWizardDialog &dialog) {
        // Options other than the opening ones are chosen first, so keeping them is seen; the start
        // from the file, 3, is still taken.
        dialog.Typ[3]->click();
        dialog.num[1]->click();
        dialog.Command4->click();
        EXPECT_EQ(Rows(dialog), QStringList{QStringLiteral("r")});
        EXPECT_TRUE(dialog.Typ[3]->isChecked());
        EXPECT_TRUE(dialog.num[1]->isChecked());
        EXPECT_EQ(dialog.startwith->text(), QStringLiteral("3"));
        dialog.Command1->click();
    }));
}

// A numbered list of five rows is typed and saved, inserted from its file into another page,
// opened again and inserted as a bulleted list.
TEST_F(ListWizardFileTest, AListTypedSavedInsertedFromItsFileAndOpenedAgain)
{
    const QStringList rows = {QStringLiteral("Wstęp"), QStringLiteral("Cel"), QStringLiteral("Metoda"),
                              QStringLiteral("Wyniki"), QStringLiteral("Wnioski")};
    const QString path = folder.File(QStringLiteral("rozdzialy.lis"));
    // The name is given without extension, so the file is saved as rozdzialy.lis.
    orvtest::Prompts().AnswerFile(folder.File(QStringLiteral("rozdzialy")));
    ASSERT_TRUE(Show([&](ListWizardDialog &dialog) {
        TypeRows(dialog, rows);
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("5"));
        dialog.Command3->click();
        dialog.Command1->click();
    }));
    ASSERT_TRUE(QFile::exists(path));

    // A second window with its own text; offset 6 lies just after "<BODY>".
    orv::TEditor *other = WindowWith(QStringLiteral("<BODY></BODY>"), File(QStringLiteral("inna.html")));
    Caret(other, 6);
    // Inserting from the file gives the same numbered list the wizard would, with no line break
    // after its closing tag.
    InsertListFile(path);
    const QString numbered = "<OL TYPE=" + Quote + "1" + Quote + " START=" + Quote + "1" + Quote + ">" + NL + ItemLines(rows) + "</OL>";
    EXPECT_EQ(other->EditedText->Text(), "<BODY>" + numbered + "</BODY>");
    Discard(other);
    // After the second window is discarded, the current editor and text are set back to the
    // fixture's, so the wizard inserts there.
    CurEditor = editor;
    CurText = editor->EditedText;

    orvtest::Prompts().AnswerFile(path);
    ASSERT_TRUE(Show([&](ListWizardDialog &dialog) {
        // Opening brings back all five rows; choosing Typ[1] then turns them into a bulleted list.
        dialog.Command4->click();
        EXPECT_EQ(Rows(dialog), rows);
        dialog.Typ[1]->click();
        dialog.Command2->click();
    }));
    EXPECT_EQ(Inserted(), "<UL>" + NL + ItemLines(rows) + "</UL>" + NL);
    // Every queued file answer was used.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

} // namespace

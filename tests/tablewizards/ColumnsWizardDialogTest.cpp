#include "tablewizards/ColumnsWizardDialog.h"
#include "tablewizards/TableWizardCommands.h"

#include "core/Commands.h"
#include "platform/FormRegistry.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "EditorWindowFixture.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <QHash>
#include <QPointer>

#include <functional>

using namespace orv;

namespace {

// One cell of the inserted table with the attributes it is expected to carry.
QString ColumnCell(int number, const QString &attributes = QString())
{
    return QStringLiteral("  <TD") + attributes + QStringLiteral(">") + NL + QStringLiteral("<!-- tutaj kolumna numer ") +
           QString::number(number) + QStringLiteral(" -->") + NL + NL + NL + NL + QStringLiteral("  </TD>") + NL;
}

QString ColumnsTable(const QString &cells)
{
    return NL + NL + QStringLiteral("<TABLE WIDTH=\"100%\">") + NL + QStringLiteral(" <TR>") + NL + cells +
           QStringLiteral(" </TR>") + NL + QStringLiteral("</TABLE>");
}

class ColumnsWizardDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ColumnsWizardMemory() = ColumnsWizardState();
    }

    void TearDown() override
    {
        ColumnsWizardMemory() = ColumnsWizardState();
        ActiveEditorWindowTest::TearDown();
    }

    static bool Drive(const std::function<void(ColumnsWizardDialog &)> &drive)
    {
        return orvtest::DriveModal<ColumnsWizardDialog>(mn_colswizard_Click, drive);
    }

    // The user moves the focus to `field` and replaces its text.
    static void TypeInto(QLineEdit *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        field->setText(text);
    }

    // The user moves the focus to another control of the wizard.
    static void FocusOn(QWidget *control)
    {
        control->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    static void ChooseColumn(ColumnsWizardDialog &dialog, int number)
    {
        FocusOn(dialog.ColsList);
        dialog.ColsList->setCurrentRow(number - 1);
    }

    static QStringList ListedColumns(const ColumnsWizardDialog &dialog)
    {
        QStringList items;
        for (int i = 0; i < dialog.ColsList->count(); ++i)
            items << dialog.ColsList->item(i)->text();
        return items;
    }

    static void PressKey(QWidget *target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // The controls as the form's design gives them.
    static void ExpectDesignValues(const ColumnsWizardDialog &dialog)
    {
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.ColsList->count(), 0);
        EXPECT_EQ(dialog.Width_->text(), QString());
        EXPECT_EQ(dialog.Align->currentIndex(), 0);
        EXPECT_FALSE(dialog.Border->isChecked());
        EXPECT_FALSE(dialog.NoWarp->isChecked());
    }
};

TEST_F(ColumnsWizardDialogTest, ThreeColumnsWithTheirOwnWidthsAndAlignmentsGoInAsOneUndoStep)
{
    const QString before = QStringLiteral("<BODY>");
    const QString after = QStringLiteral("</BODY>");
    Text().SetText(before + after);
    Caret(editor, before.size());

    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kreator kolumn/szpalt"));
        // The count box has the focus once the wizard is active.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), dialog.Cols);
        ExpectDesignValues(dialog);
        EXPECT_EQ(dialog.Align->count(), 4);
        EXPECT_EQ(dialog.Align->itemText(0), QString());
        EXPECT_EQ(dialog.Align->itemText(1), QStringLiteral("Centrowany"));
        EXPECT_EQ(dialog.Align->itemText(2), QStringLiteral("Do lewej"));
        EXPECT_EQ(dialog.Align->itemText(3), QStringLiteral("Do prawej"));
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_FALSE(dialog.Command2->isDefault() || dialog.Command2->autoDefault());

        // Leaving the count box sets the columns up and shows column 1.
        TypeInto(dialog.Cols, QStringLiteral("3"));
        FocusOn(dialog.Width_);
        EXPECT_EQ(ListedColumns(dialog), QStringList({"1", "2", "3"}));
        EXPECT_EQ(dialog.Width_->text(), QStringLiteral("33%"));

        dialog.Width_->setText(QStringLiteral("50%"));
        dialog.Align->setCurrentIndex(2);
        dialog.Border->setChecked(true);

        ChooseColumn(dialog, 2);
        EXPECT_EQ(dialog.Width_->text(), QStringLiteral("33%"));
        EXPECT_EQ(dialog.Align->currentIndex(), 0);
        EXPECT_FALSE(dialog.Border->isChecked());
        TypeInto(dialog.Width_, QStringLiteral("30%"));
        dialog.Align->setCurrentIndex(1);
        dialog.NoWarp->setChecked(true);

        ChooseColumn(dialog, 3);
        TypeInto(dialog.Width_, QStringLiteral("20%"));
        dialog.Align->setCurrentIndex(3);

        // Back to column 1: what was set there is shown again.
        ChooseColumn(dialog, 1);
        EXPECT_EQ(dialog.Width_->text(), QStringLiteral("50%"));
        EXPECT_EQ(dialog.Align->currentIndex(), 2);
        EXPECT_TRUE(dialog.Border->isChecked());
        EXPECT_FALSE(dialog.NoWarp->isChecked());

        // Column 3 once more, edited and followed directly by "&Ok".
        ChooseColumn(dialog, 3);
        EXPECT_EQ(dialog.Width_->text(), QStringLiteral("20%"));
        dialog.Border->setChecked(true);
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    }));

    const QString table = ColumnsTable(ColumnCell(1, QStringLiteral(" WIDTH=\"50%\" BORDER=1 ALIGN=\"LEFT\"")) +
                                ColumnCell(2, QStringLiteral(" WIDTH=\"30%\" NOWRAP ALIGN=\"CENTER\"")) +
                                ColumnCell(3, QStringLiteral(" WIDTH=\"20%\" BORDER=1 ALIGN=\"RIGHT\"")));
    EXPECT_EQ(Text().Text(), before + table + after);
    EXPECT_EQ(Text().SelStart(), before.size() + table.size());
    // The text begins with a line break, not with a tag: the repeat item names no tag.
    EXPECT_EQ(editor->RepeatLastInsertionCaption, QStringLiteral("Powtórz wstawienie <>"));

    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), before + after);
}

TEST_F(ColumnsWizardDialogTest, TheCountIsSettledWhenItsBoxIsLeft)
{
    const struct
    {
        const char *typed;
        const char *settled;
        QStringList listed;
        const char *width;
    } cases[] = {
        {"1", "2", {"1", "2"}, "50%"},
        {"dwie", "2", {"1", "2"}, "50%"},
        {"12", "9", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "11%"},
        {"2.5", "2.5", {"1", "2"}, "40%"},
        {"4", "4", {"1", "2", "3", "4"}, "25%"},
    };
    for (const auto &c : cases) {
        ColumnsWizardMemory() = ColumnsWizardState();
        ASSERT_TRUE(Drive([&](ColumnsWizardDialog &dialog) {
            TypeInto(dialog.Cols, QString::fromUtf8(c.typed));
            FocusOn(dialog.Align);
            EXPECT_EQ(dialog.Cols->text(), QString::fromUtf8(c.settled)) << c.typed;
            EXPECT_EQ(ListedColumns(dialog), c.listed) << c.typed;
            EXPECT_EQ(dialog.Width_->text(), QString::fromUtf8(c.width)) << c.typed;
            dialog.Command1->click();
        }));
    }
    EXPECT_EQ(Text().Text(), QString());
}

TEST_F(ColumnsWizardDialogTest, ANewCountKeepsTheWidthOfTheColumnOnTheScreen)
{
    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        TypeInto(dialog.Cols, QStringLiteral("2"));
        ChooseColumn(dialog, 2);
        TypeInto(dialog.Width_, QStringLiteral("60%"));
        TypeInto(dialog.Cols, QStringLiteral("3"));
        FocusOn(dialog.Width_);
        // Column 1 is shown now, with the new width.
        EXPECT_EQ(dialog.Width_->text(), QStringLiteral("33%"));
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), ColumnsTable(ColumnCell(1, QStringLiteral(" WIDTH=\"33%\"")) + ColumnCell(2, QStringLiteral(" WIDTH=\"60%\"")) +
                                   ColumnCell(3, QStringLiteral(" WIDTH=\"33%\""))));

    // An emptied width gives no WIDTH, the empty alignment entry no ALIGN.
    Text().SetText(QString());
    ColumnsWizardMemory() = ColumnsWizardState();
    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        TypeInto(dialog.Cols, QStringLiteral("2"));
        TypeInto(dialog.Width_, QString());
        dialog.Align->setCurrentIndex(3);
        dialog.Align->setCurrentIndex(0);
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), ColumnsTable(ColumnCell(1) + ColumnCell(2, QStringLiteral(" WIDTH=\"50%\""))));
}

TEST_F(ColumnsWizardDialogTest, ACountStillInItsBoxIsSettledBeforeOkOrEscAct)
{
    // "&Ok" pressed while the focus is still in the count box: the count is set up first.
    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        TypeInto(dialog.Cols, QStringLiteral("3"));
        ASSERT_EQ(QApplication::focusWidget(), dialog.Cols);
        dialog.Command2->click();
    }));
    const QString width = QStringLiteral(" WIDTH=\"33%\"");
    EXPECT_EQ(Text().Text(), ColumnsTable(ColumnCell(1, width) + ColumnCell(2, width) + ColumnCell(3, width)));
    EXPECT_EQ(ColumnsWizardMemory().ShownColumn, 1);

    // Esc in the count box: nothing goes in, yet the count was set up for the next showing, as
    // leaving the box for "&Anuluj" would have done.
    Text().SetText(QString());
    ColumnsWizardMemory() = ColumnsWizardState();
    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        TypeInto(dialog.Cols, QStringLiteral("4"));
        PressKey(dialog.Cols, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(Text().Text(), QString());
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(ColumnsWizardMemory().Column(k).Width, QStringLiteral("25%")) << k;
    EXPECT_EQ(ColumnsWizardMemory().Column(5).Width, QString());
    EXPECT_EQ(ColumnsWizardMemory().ShownColumn, 1);

    // Enter in the count box presses nothing.
    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        TypeInto(dialog.Cols, QStringLiteral("5"));
        PressKey(dialog.Cols, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.Command1->click();
    }));
    EXPECT_EQ(Text().Text(), QString());
}

TEST_F(ColumnsWizardDialogTest, CancelEscAndTheCloseBoxInsertNothing)
{
    const QString text = QStringLiteral("Ala ma kota");
    Text().SetText(text);
    Caret(editor, 4, 2);
    const int steps = editor->UNDO().ChangeCount();
    const std::function<void(ColumnsWizardDialog &)> ends[] = {
        [](ColumnsWizardDialog &dialog) { dialog.Command1->click(); },
        [](ColumnsWizardDialog &dialog) { PressKey(dialog.Width_, Qt::Key_Escape); },
        [](ColumnsWizardDialog &dialog) { dialog.close(); },
    };
    for (const auto &end : ends) {
        ASSERT_TRUE(Drive([&](ColumnsWizardDialog &dialog) {
            TypeInto(dialog.Cols, QStringLiteral("3"));
            TypeInto(dialog.Width_, QStringLiteral("10%"));
            end(dialog);
            EXPECT_FALSE(dialog.isVisible());
        }));
        EXPECT_EQ(Text().Text(), text);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
    }
}

TEST_F(ColumnsWizardDialogTest, ASecondShowingStartsFromTheDesignButKeepsTheColumnSettings)
{
    // First showing: three columns, column 1 aligned left, column 2 without wrapping, column 3
    // bordered and aligned right; left with "&Anuluj" while column 3 is shown.
    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        TypeInto(dialog.Cols, QStringLiteral("3"));
        FocusOn(dialog.Align);
        dialog.Align->setCurrentIndex(2);
        ChooseColumn(dialog, 2);
        dialog.NoWarp->setChecked(true);
        ChooseColumn(dialog, 3);
        TypeInto(dialog.Width_, QStringLiteral("40%"));
        dialog.Align->setCurrentIndex(3);
        dialog.Border->setChecked(true);
        dialog.Command1->click();
    }));
    EXPECT_EQ(Text().Text(), QString());
    EXPECT_EQ(ColumnsWizardMemory().ShownColumn, 3);

    // Second showing: the controls are as designed and the list is empty until the count box
    // is left. Its first set-up stores those design values into column 3, the column shown
    // last; columns 1 and 2 keep their choices and take the new widths.
    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        ExpectDesignValues(dialog);
        TypeInto(dialog.Cols, QStringLiteral("4"));
        FocusOn(dialog.ColsList);
        EXPECT_EQ(dialog.Width_->text(), QStringLiteral("25%"));
        EXPECT_EQ(dialog.Align->currentIndex(), 2);
        ChooseColumn(dialog, 3);
        EXPECT_EQ(dialog.Width_->text(), QString());
        EXPECT_EQ(dialog.Align->currentIndex(), 0);
        EXPECT_FALSE(dialog.Border->isChecked());
        dialog.Command2->click();
    }));
    const QString width = QStringLiteral(" WIDTH=\"25%\"");
    EXPECT_EQ(Text().Text(), ColumnsTable(ColumnCell(1, width + QStringLiteral(" ALIGN=\"LEFT\"")) +
                                   ColumnCell(2, width + QStringLiteral(" NOWRAP")) + ColumnCell(3) + ColumnCell(4, width)));

    // A third showing closed with "&Ok" straight away: the count box, which has the focus, is
    // left for the button, so the two columns are set up before the table is made.
    Text().SetText(QString());
    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        ExpectDesignValues(dialog);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), dialog.Cols);
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), ColumnsTable(ColumnCell(1, QStringLiteral(" WIDTH=\"50%\" ALIGN=\"LEFT\"")) +
                                   ColumnCell(2, QStringLiteral(" WIDTH=\"50%\" NOWRAP"))));
}

TEST_F(ColumnsWizardDialogTest, TheMenuItemShowsTheWizardAsALoadedFormUntilItCloses)
{
    CommandRegistry commands;
    InstallTableWizardCommands(commands);
    ASSERT_TRUE(commands.MenuHandlerOf(QStringLiteral("xmn_colswizard")) != nullptr);
    ASSERT_TRUE(commands.MenuHandlerOf(QStringLiteral("xmn_colswizard")));

    QPointer<ColumnsWizardDialog> shown;
    ASSERT_TRUE(orvtest::DriveModal<ColumnsWizardDialog>(
        [&] { commands.MenuHandlerOf(QStringLiteral("xmn_colswizard"))(nullptr); },
        [&](ColumnsWizardDialog &dialog) {
            shown = &dialog;
            EXPECT_TRUE(FormRegistry::IsLoaded(&dialog));
            EXPECT_EQ(FormRegistry::Caption(&dialog), QStringLiteral("Kreator kolumn/szpalt"));
            TypeInto(dialog.Cols, QStringLiteral("2"));
            dialog.Command2->click();
        }));
    // Closed means unloaded: the next showing builds its controls anew.
    EXPECT_TRUE(shown.isNull());
    const QString width = QStringLiteral(" WIDTH=\"50%\"");
    EXPECT_EQ(Text().Text(), ColumnsTable(ColumnCell(1, width) + ColumnCell(2, width)));
}

TEST_F(ColumnsWizardDialogTest, WithoutAnEditorWindowTheWizardInsertsNothing)
{
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    ASSERT_TRUE(Drive([](ColumnsWizardDialog &dialog) {
        TypeInto(dialog.Cols, QStringLiteral("3"));
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(ColumnsWizardMemory().Column(3).Width, QStringLiteral("33%"));
}

} // namespace

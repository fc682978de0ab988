/*
 * Tests the modal pattern editor that ShowInsertMethod opens for a list of chosen fields. Each
 * test opens it through Edit, which runs a drive lambda from inside the modal loop. That lambda
 * works the dialog's public widgets (UserEdit, Toolbar1, Pola, Command1 to Command3) through the
 * small helpers below. Tests then check the box text, caret, focus and the shared DialogValue left
 * after closing. DialogValue is often set before opening, so a test can show whether opening
 * ignores it and whether each way out overwrites it.
 */
#include "database/InsertMethodDialog.h"

#include "core/SharedState.h"

#include "DialogButtons.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// Three names in the order the combo must list them; Edit passes them unless a test gives its own
// list. "{Imię i nazwisko}" is 17 characters long, which the caret arithmetic below relies on.
const QStringList ChosenFields = {QStringLiteral("Imię i nazwisko"), QStringLiteral("Miasto"), QStringLiteral("KOD")};

class InsertMethodDialogTest : public testing::Test
{
protected:
    // Opens the editor as the import dialog does, with `fields`, and drives it.
    static void Edit(const std::function<void(InsertMethod &)> &drive, const QStringList &fields = ChosenFields)
    {
        // Every drive lambda ends by closing the dialog with a button or key, so the modal call
        // that ShowInsertMethod makes returns.
        EXPECT_TRUE(orvtest::DriveModal<InsertMethod>([&] { ShowInsertMethod(nullptr, fields); }, drive));
    }

    // Puts `text` ("\n" between lines) into the box and selects [start, start + length) of it.
    static void Give(InsertMethod &dialog, const QString &text, int start, int length = 0)
    {
        dialog.UserEdit->setPlainText(text);
        QTextCursor cursor = dialog.UserEdit->textCursor();
        // The anchor goes to start and the caret to start + length, so a selection ends with the
        // caret at its far end; length 0 leaves a bare caret. For example, Give("ab\ncd", 3, 2)
        // selects "cd".
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        dialog.UserEdit->setTextCursor(cursor);
    }

    // Matches on the action's data key with exact, case-sensitive comparison, and returns null
    // when no action carries that key.
    static QAction *Button(InsertMethod &dialog, const QString &key)
    {
        for (QAction *action : dialog.Toolbar1->actions())
            if (action->data().toString() == key)
                return action;
        return nullptr;
    }

    // A key as the window system delivers it, with the text it carries.
    static void Press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Return and Enter carry "\r" and Escape carries character 27, as a real keyboard sends
        // them; any other key is sent with empty text, so a handler that reads the event's text
        // rather than its key code sees realistic input.
        QString text;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (key == Qt::Key_Escape)
            text = QString(QChar(27));
        orvtest::PressKey(target, key, text, modifiers);
    }

    // Clicks the toolbar's button of `action`.
    static void Click(InsertMethod &dialog, QAction *action)
    {
        // widgetForAction gives the QToolButton that the toolbar built for the action. A failed
        // ASSERT_NE only returns from this helper; the calling test goes on and fails at its next
        // expectation.
        auto *button = qobject_cast<QToolButton *>(dialog.Toolbar1->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        button->click();
    }

    // With a selection this is the moving end, which Give places at start + length.
    static int Caret(InsertMethod &dialog) { return dialog.UserEdit->textCursor().position(); }

    // A fixture member, so it is built before and destroyed after each test.
    orvtest::StepsCloseDialogs m_stepsClose;
};

TEST_F(InsertMethodDialogTest, ItsControlsAndTheirTexts)
{
    Edit([](InsertMethod &dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("InsertMethod"));
        EXPECT_EQ(dialog.windowTitle(), orvtest::U("Edytuj sposób wstawienia"));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.Pola->toolTip(), orvtest::U("Lista wybranych pól"));
        EXPECT_FALSE(dialog.Pola->isEditable());
        EXPECT_EQ(dialog.Command3->text(), orvtest::U("&Wyczyść"));
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_EQ(dialog.UserEdit->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(dialog.UserEdit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(dialog.UserEdit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // 17 buttons in five groups: separators after the 4th, 6th, 8th, 10th and 11th.
        QStringList layout;
        for (QAction *action : dialog.Toolbar1->actions())
            layout << (action->isSeparator() ? QStringLiteral("|") : action->data().toString());
        // "|" marks a separator; the rest are the data keys that Button and Toolbar1_ButtonClick
        // look up.
        EXPECT_EQ(layout, QStringList({"bold", "italic", "underline", "strike", "|", "em", "strong", "|", "center",
                                       "right", "|", "down", "up", "|", "hr", "|", "h1", "h2", "h3", "h4", "h5",
                                       "h6"}));
        for (QAction *action : dialog.Toolbar1->actions()) {
            if (!action->isSeparator()) {
                // The key is streamed so a failure names the button whose text is empty.
                EXPECT_FALSE(action->text().isEmpty()) << action->data().toString().toStdString();
            }
        }
        dialog.Command1->click();
    });
}

TEST_F(InsertMethodDialogTest, EveryToolbarButtonWrapsTheSelection)
{
    struct Case
    {
        const char *key;
        const char *toolTip;
        const char *before;
        const char *after;
    };
    // For hr, after is empty, so the expected texts and carets below reduce to inserting the
    // opening tag alone.
    const Case cases[] = {
        {"bold", "Czcionka pogróbiona", "<B>", "</B>"},
        {"italic", "Kursywa", "<I>", "</I>"},
        {"underline", "Podkreślenie", "<U>", "</U>"},
        {"strike", "Przekreślenie", "<STRIKE>", "</STRIKE>"},
        {"em", "Kursywa", "<EM>", "</EM>"},
        {"strong", "Kursywa", "<STRONG>", "</STRONG>"},
        {"center", "Centrowanie tekstu", "<CENTER>", "</CENTER>"},
        {"right", "Tekst do prawego marginesu", "<P ALIGN=RIGHT>", "</P>"},
        {"down", "Zmniejsz czcionkę", "<SMALL>", "</SMALL>"},
        {"up", "Zwiększ czcionkę", "<BIG>", "</BIG>"},
        {"hr", "Wstaw linię", "<HR SIZE=3>", ""},
        {"h1", "Nagłówek poziomu 1", "<H1>", "</H1>"},
        {"h2", "Nagłówek poziomu 2", "<H2>", "</H2>"},
        {"h3", "Nagłówek poziomu 3", "<H3>", "</H3>"},
        {"h4", "Nagłówek poziomu 4", "<H4>", "</H4>"},
        {"h5", "Nagłówek poziomu 5", "<H5>", "</H5>"},
        {"h6", "Nagłówek poziomu 6", "<H6>", "</H6>"},
    };
    Edit([&](InsertMethod &dialog) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.key);
            QAction *button = Button(dialog, QString::fromLatin1(c.key));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolTip(), orvtest::U(c.toolTip));
            const QString before = QString::fromLatin1(c.before);
            const QString after = QString::fromLatin1(c.after);
            // Nothing selected: the pair at the caret, the caret between its halves.
            orvtest::FocusControl(&dialog, dialog.Pola);
            // Position 4 lies between "c" and "d".
            Give(dialog, QStringLiteral("ab\ncd"), 4);
            Click(dialog, button);
            EXPECT_EQ(dialog.UserEdit->toPlainText(), QStringLiteral("ab\nc") + before + after + QStringLiteral("d"));
            // For bold, 4 + 3 = 7, between "<B>" and "</B>".
            EXPECT_EQ(Caret(dialog), 4 + before.size());
            // "cd" selected on the second line: wrapped, unselected, the caret behind it.
            Give(dialog, QStringLiteral("ab\ncd"), 3, 2);
            Click(dialog, button);
            EXPECT_EQ(dialog.UserEdit->toPlainText(), QStringLiteral("ab\n") + before + QStringLiteral("cd") + after);
            EXPECT_FALSE(dialog.UserEdit->textCursor().hasSelection());
            // For bold the text is "ab\n<B>cd</B>" and 5 + 3 = 8 falls after "cd" and before
            // "</B>"; for hr, 5 + 11 = 16 is the end of the text.
            EXPECT_EQ(Caret(dialog), 5 + before.size());
            EXPECT_TRUE(dialog.UserEdit->hasFocus());
        }
        dialog.Command1->click();
    });
}

TEST_F(InsertMethodDialogTest, AFieldGoesInFrontOfTheSelectionAsItsPlaceholder)
{
    Edit([](InsertMethod &dialog) {
        EXPECT_EQ(dialog.Pola->count(), 3);
        // The letter "b" selected: the placeholder goes in front, the letter stays, the caret behind it.
        Give(dialog, QStringLiteral("x\nabc"), 3, 1);
        orvtest::PickComboEntry(dialog.Pola, orvtest::U("Imię i nazwisko"));
        EXPECT_EQ(dialog.UserEdit->toPlainText(), orvtest::U("x\na{Imię i nazwisko}bc"));
        // 3 for "x\na", 17 for the placeholder, and 1 for the kept "b": the caret lands after the
        // former selection.
        EXPECT_EQ(Caret(dialog), 3 + 17 + 1);
        EXPECT_FALSE(dialog.UserEdit->textCursor().hasSelection());
        // Choosing through the list.
        Give(dialog, QString(), 0);
        orvtest::FocusControl(&dialog, dialog.Pola);
        orvtest::PickComboEntry(dialog.Pola, QStringLiteral("KOD"));
        EXPECT_EQ(dialog.UserEdit->toPlainText(), QStringLiteral("{KOD}"));
        // 5 is the length of "{KOD}".
        EXPECT_EQ(Caret(dialog), 5);
        EXPECT_TRUE(dialog.UserEdit->hasFocus());
        dialog.Command1->click();
    });
}

TEST_F(InsertMethodDialogTest, PolaOffersTheChosenFieldsInOrder)
{
    Edit([](InsertMethod &dialog) {
        QStringList entries;
        for (int i = 0; i < dialog.Pola->count(); ++i)
            entries << dialog.Pola->itemText(i);
        EXPECT_EQ(entries, ChosenFields);
        dialog.Command1->click();
    });
}

TEST_F(InsertMethodDialogTest, ItStartsEmptyWithTheFirstFieldShownAndTheFocusInTheBox)
{
    // A non-empty value before opening; the box must still start empty, so opening does not load
    // DialogValue.
    DialogValue = QStringLiteral("<B>{Miasto}</B>");
    Edit([](InsertMethod &dialog) {
        EXPECT_EQ(dialog.UserEdit->toPlainText(), QString());
        EXPECT_EQ(dialog.Pola->currentIndex(), 0);
        EXPECT_EQ(dialog.Pola->currentText(), orvtest::U("Imię i nazwisko"));
        EXPECT_EQ(dialog.focusWidget(), dialog.UserEdit);
        // Showing it again does not run the start once more.
        dialog.UserEdit->setPlainText(QStringLiteral("a"));
        dialog.hide();
        dialog.show();
        EXPECT_EQ(dialog.UserEdit->toPlainText(), QStringLiteral("a"));
        dialog.Command1->click();
    });
    // A second opening shows nothing of the first.
    Edit([](InsertMethod &dialog) {
        dialog.UserEdit->setPlainText(QStringLiteral("pierwszy"));
        dialog.Command2->click();
    });
    Edit([](InsertMethod &dialog) {
        EXPECT_EQ(dialog.UserEdit->toPlainText(), QString());
        EXPECT_EQ(dialog.Pola->currentIndex(), 0);
        dialog.Command1->click();
    });
}

TEST_F(InsertMethodDialogTest, WithNoFieldsItStartsEmptyAllTheSame)
{
    Edit(
        [](InsertMethod &dialog) {
            EXPECT_EQ(dialog.Pola->count(), 0);
            EXPECT_EQ(dialog.UserEdit->toPlainText(), QString());
            EXPECT_EQ(dialog.focusWidget(), dialog.UserEdit);
            dialog.Command1->click();
        },
        {});
}

TEST_F(InsertMethodDialogTest, CtrlEnterPutsTheLineBreakTagBeforeTheLineBreak)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString expected;
    };
    // A null expected string means only "no <BR>" is checked, since what the box does with that
    // key combination is not pinned down.
    const QList<Case> cases = {
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, QStringLiteral("ab<BR>\ncd")},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, QStringLiteral("ab<BR>\ncd")},
        {"Enter", Qt::Key_Return, Qt::NoModifier, QStringLiteral("ab\ncd")},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("ab\ncd")},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("ab\ncd")},
        {"Shift+Ctrl+Enter", Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier, QStringLiteral("ab\ncd")},
        {"Alt+Ctrl+Enter", Qt::Key_Return, Qt::AltModifier | Qt::ControlModifier, QString()},
    };
    Edit([&](InsertMethod &dialog) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // The caret sits between "ab" and "cd".
            Give(dialog, QStringLiteral("abcd"), 2);
            Press(dialog.UserEdit, c.key, c.modifiers);
            const QString text = dialog.UserEdit->toPlainText();
            if (c.expected.isNull()) {
                // Whatever the box does with this key, it puts no line break tag in.
                EXPECT_FALSE(text.contains(QStringLiteral("<BR>"))) << text.toStdString();
                continue;
            }
            EXPECT_EQ(text, c.expected);
            // The caret lands just after the line break: in "ab<BR>\ncd" the break is at 6, giving
            // 7; in "ab\ncd" it is at 2, giving 3.
            EXPECT_EQ(Caret(dialog), c.expected.indexOf(QLatin1Char('\n')) + 1);
        }
        // Over a selection: the tag in front of it, the line break in its place.
        Give(dialog, QStringLiteral("abcd"), 1, 2);
        Press(dialog.UserEdit, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(dialog.UserEdit->toPlainText(), QStringLiteral("a<BR>bc\nd"));
        dialog.Command1->click();
    });
}

TEST_F(InsertMethodDialogTest, OkHandsThePatternOnWithCrLf)
{
    struct Case
    {
        const char *name;
        QString typed;
        QString value;
    };
    const QList<Case> cases = {
        {"two lines", QStringLiteral("<B>{KOD}</B>\n{Miasto}"), QStringLiteral("<B>{KOD}</B>\r\n{Miasto}")},
        {"empty lines", QStringLiteral("a\n\n\nb\n"), QStringLiteral("a\r\n\r\n\r\nb\r\n")},
        {"empty", QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A stale value is set first, so each case shows that Ok overwrites it, including with an
        // empty pattern.
        DialogValue = QStringLiteral("stary");
        Edit([&](InsertMethod &dialog) {
            dialog.UserEdit->setPlainText(c.typed);
            dialog.Command2->click();
        });
        EXPECT_EQ(DialogValue, c.value);
    }
}

TEST_F(InsertMethodDialogTest, OkWithLinesMadeByTheKeys)
{
    Edit([](InsertMethod &dialog) {
        Give(dialog, QString(), 0);
        orvtest::TypeKeys(dialog.UserEdit, QStringLiteral("ab"));
        Press(dialog.UserEdit, Qt::Key_Return, Qt::ControlModifier);
        orvtest::TypeKeys(dialog.UserEdit, QStringLiteral("cd"));
        Press(dialog.UserEdit, Qt::Key_Return);
        orvtest::TypeKeys(dialog.UserEdit, QStringLiteral("e"));
        dialog.Command2->click();
    });
    // The break typed with Ctrl+Enter and the one typed with plain Enter both come out as "\r\n".
    EXPECT_EQ(DialogValue, QStringLiteral("ab<BR>\r\ncd\r\ne"));
}

TEST_F(InsertMethodDialogTest, EveryOtherWayOutLeavesNoPattern)
{
    const QList<std::pair<const char *, std::function<void(InsertMethod &)>>> ways = {
        {"&Anuluj", [](InsertMethod &d) { Cancel(d); }},
        {"Esc", [](InsertMethod &d) { Escape(d); }},
        {"Esc in the pattern box", [](InsertMethod &d) { Press(d.UserEdit, Qt::Key_Escape); }},
        {"close box", [](InsertMethod &d) { CloseBox(d); }},
    };
    for (const auto &[name, way] : ways) {
        SCOPED_TRACE(name);
        // A non-empty value is set before each way out, so the empty result shows that closing
        // clears it.
        DialogValue = QStringLiteral("<I>{KOD}</I>");
        Edit([&](InsertMethod &dialog) {
            dialog.UserEdit->setPlainText(QStringLiteral("<B>{Miasto}</B>"));
            way(dialog);
        });
        EXPECT_EQ(DialogValue, QString());
    }
}

TEST_F(InsertMethodDialogTest, WyczyscEmptiesThePatternAndLeavesTheDialogOpen)
{
    Edit([](InsertMethod &dialog) {
        dialog.UserEdit->setPlainText(QStringLiteral("<B>\n{KOD}</B>"));
        dialog.Command3->click();
        EXPECT_EQ(dialog.UserEdit->toPlainText(), QString());
        EXPECT_TRUE(dialog.isVisible());
        // Enter on the combo presses no button.
        Press(dialog.Pola, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.Command2->click();
    });
    // After Wyczyść and Ok, the handed-on pattern is empty.
    EXPECT_EQ(DialogValue, QString());
}

TEST_F(InsertMethodDialogTest, AKeyNotOnTheToolbarDoesNothing)
{
    Edit([](InsertMethod &dialog) {
        Give(dialog, QStringLiteral("ab"), 1);
        // "Bold" differs from the key "bold" only in case, and "h7" lies past h6. Neither matches,
        // so the text and the caret stay as Give left them.
        dialog.Toolbar1_ButtonClick(QStringLiteral("Bold"));
        dialog.Toolbar1_ButtonClick(QStringLiteral("h7"));
        EXPECT_EQ(dialog.UserEdit->toPlainText(), QStringLiteral("ab"));
        EXPECT_EQ(Caret(dialog), 1);
        dialog.Command1->click();
    });
}

} // namespace

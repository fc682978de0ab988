#include "editor/TEditor.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "HintListRows.h"

#include "core/TagDefinitions.h"
#include "editor/TagHint.h"
#include "editor/UndoIO.h"

using namespace orv;
using orvtest::EditorWindowTest;
using orvtest::doubleClickRow;
using orvtest::ListItems;

namespace {

// The rows of IMG from the shipped tag definitions, as the list shows them: alphabetically,
// colours and the class/style mark left out, flags bare.
const QStringList kImgRows = {
    "ALIGN=\"\"",       "ALT=\"\"",         "BORDER=\"\"",     "DIR=\"\"",         "HEIGHT=\"\"",
    "HSPACE=\"\"",      "ID=\"\"",          "ISMAP",           "LANG=\"\"",        "LONGDESC=\"\"",
    "NAME=\"\"",        "ONCLICK=\"\"",     "ONDBLCLICK=\"\"", "ONKEYDOWN=\"\"",   "ONKEYPRESS=\"\"",
    "ONKEYUP=\"\"",     "ONMOUSEDOWN=\"\"", "ONMOUSEMOVE=\"\"", "ONMOUSEOUT=\"\"", "ONMOUSEOVER=\"\"",
    "ONMOUSEUP=\"\"",   "SRC=\"\"",         "TITLE=\"\"",      "USEMAP=\"\"",      "VSPACE=\"\"",
    "WIDTH=\"\"",
};

// Editor windows reading the tag definitions the program ships, from a program folder seeded
// as the program seeds the user's.
class TagHintListTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("Orvanta.tpf")});
        SetTagDefinitionSource(nullptr);
    }

    static QString TextOf(TEditor *editor) { return editor->EditedText->Text(); }

private:
    orvtest::TempFolder m_program;
};

TEST_F(TagHintListTest, TypingImgShowsItsAttributesAtTheCaretAndAChoiceGoesBetweenTheQuotes)
{
    HintShow = true;
    HintShowList = true;
    TEditor *editor = NewWindow();
    HintList *list = editor->FastHelpC;

    // The list is filled and placed as the name is complete; more typing in the tag leaves it.
    Type(editor, QStringLiteral("<img"));
    const QRect caret = editor->EditedText->CaretRect();
    Type(editor, QStringLiteral(" "));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->Tag, QStringLiteral("img"));
    EXPECT_EQ(ListItems(list), kImgRows);
    EXPECT_EQ(list->currentRow(), 0);
    // At the caret: its left edge at the caret, its top below the caret's line, inside the window.
    const QPoint caretInWindow = editor->EditedText->mapTo(editor, caret.bottomLeft());
    EXPECT_EQ(list->x(), caretInWindow.x());
    EXPECT_GT(list->y(), caretInWindow.y());
    EXPECT_TRUE(editor->rect().contains(list->geometry()));

    // Enter in the list inserts the row; the caret stands between its quotes.
    list->setCurrentRow(kImgRows.indexOf("ALT=\"\""));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(list, &enter);
    EXPECT_EQ(TextOf(editor), QStringLiteral("<img ALT=\"\""));
    EXPECT_EQ(editor->EditedText->SelStart(), 10);
    Type(editor, QStringLiteral("logo"));
    EXPECT_EQ(TextOf(editor), QStringLiteral("<img ALT=\"logo\""));

    // A double click on a flag inserts it bare, the caret behind it, and typing goes on in the text.
    Caret(editor, TextOf(editor).size());
    Type(editor, QStringLiteral(" "));
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    doubleClickRow(list, kImgRows.indexOf("ISMAP"));
    EXPECT_EQ(TextOf(editor), QStringLiteral("<img ALT=\"logo\" ISMAP"));
    EXPECT_EQ(editor->EditedText->SelStart(), TextOf(editor).size());
    EXPECT_FALSE(list->hasFocus());
}

// Without the mouse: the down arrow enters the list and, as in every completion list, moves
// its selection there (the first row is chosen already, so the first press chooses the
// second); the arrows pick a row, Enter inserts it and gives the keyboard back to the text;
// Escape leaves the list without a choice.
TEST_F(TagHintListTest, TheKeyboardReachesTheListChoosesARowAndComesBack)
{
    HintShow = true;
    HintShowList = true;
    TEditor *editor = NewWindow();
    HintList *list = editor->FastHelpC;
    Type(editor, QStringLiteral("<img "));
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(editor->EditedText->hasFocus());
    ASSERT_EQ(list->currentRow(), 0);

    Key(editor, Qt::Key_Down);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(TextOf(editor), QStringLiteral("<img "));   // the caret did not move off the tag
    EXPECT_EQ(editor->EditedText->SelStart(), 5);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list, &down);
    EXPECT_EQ(list->currentItem()->text(), kImgRows.at(2));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(list, &enter);
    EXPECT_EQ(TextOf(editor), QStringLiteral("<img BORDER=\"\""));
    EXPECT_TRUE(editor->EditedText->hasFocus());
    Type(editor, QStringLiteral("0"));
    EXPECT_EQ(TextOf(editor), QStringLiteral("<img BORDER=\"0\""));

    Caret(editor, TextOf(editor).size());
    Type(editor, QStringLiteral(" "));
    ASSERT_TRUE(list->isVisible());
    Key(editor, Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(list, &escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(editor->EditedText->hasFocus());
    EXPECT_EQ(TextOf(editor), QStringLiteral("<img BORDER=\"0\" "));
}

// Letters typed while the list has the focus (entered by the arrow or by a click) go into the
// text, not into a search of the list's rows: the keyboard goes back to the editing control,
// the key is recorded for undo like any typed one, and the list goes on following the tag.
TEST_F(TagHintListTest, LettersTypedInTheListGoIntoTheTextAndTheListFollowsTheTag)
{
    HintShow = true;
    HintShowList = true;
    TEditor *editor = NewWindow();
    HintList *list = editor->FastHelpC;

    for (bool byArrow : {true, false}) {
        SCOPED_TRACE(byArrow ? "entered by the arrow" : "entered by a click");
        editor->EditedText->SetText(QString());
        Type(editor, QStringLiteral("<img "));
        ASSERT_TRUE(list->isVisible());
        const int row = list->currentRow();
        if (byArrow)
            Key(editor, Qt::Key_Down);
        else
            list->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(list->hasFocus());
        const int undoRecords = editor->UNDO().ChangeCount();

        QKeyEvent letter(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
        QApplication::sendEvent(list, &letter);
        EXPECT_EQ(TextOf(editor), QStringLiteral("<img s"));
        EXPECT_EQ(editor->EditedText->SelStart(), 6);
        EXPECT_TRUE(editor->EditedText->hasFocus());
        EXPECT_FALSE(list->hasFocus());
        EXPECT_EQ(editor->UNDO().ChangeCount(), undoRecords + 1);
        // Still the tag IMG: the list stays, its choice as the arrow left it.
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->Tag, QStringLiteral("img"));
        EXPECT_EQ(list->currentRow(), byArrow ? row + 1 : row);

        // Typing on, in the text, ends this tag and starts another: the list is that tag's.
        Type(editor, QStringLiteral("rc>"));
        Type(editor, QStringLiteral("<b "));
        EXPECT_EQ(TextOf(editor), QStringLiteral("<img src><b "));
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->Tag, QStringLiteral("b"));
        EXPECT_TRUE(ListItems(list).contains(QStringLiteral("ONCLICK=\"\"")));
        EXPECT_FALSE(ListItems(list).contains(QStringLiteral("SRC=\"\"")));
        Key(editor, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    }
}

// The same tag typed again further down, after the list was hidden, brings the list to the
// new caret: a list left where the earlier tag was typed would point at the wrong text.
TEST_F(TagHintListTest, TheListOfATagTypedAgainElsewhereShowsAtTheNewCaret)
{
    HintShow = true;
    HintShowList = true;
    TEditor *editor = NewWindow();
    HintList *list = editor->FastHelpC;
    Type(editor, QStringLiteral("<b "));
    ASSERT_TRUE(list->isVisible());
    const QPoint first = list->pos();
    Type(editor, QStringLiteral(">"));
    for (int line = 0; line < 6; ++line)
        Key(editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    Type(editor, QStringLiteral("   <b"));
    EXPECT_FALSE(list->isVisible());
    const QRect caret = editor->EditedText->CaretRect();
    Type(editor, QStringLiteral(" "));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->Tag, QStringLiteral("b"));
    EXPECT_TRUE(ListItems(list).contains(QStringLiteral("ONCLICK=\"\"")));
    const QPoint caretInWindow = editor->EditedText->mapTo(editor, caret.bottomLeft());
    EXPECT_NE(list->pos(), first);
    EXPECT_EQ(list->x(), caretInWindow.x());
    EXPECT_GT(list->y(), caretInWindow.y());
    // While it stays on show, more typing in the tag leaves it where it is.
    const QPoint shown = list->pos();
    Type(editor, QStringLiteral("s"));
    EXPECT_EQ(list->pos(), shown);
}

TEST_F(TagHintListTest, ATagWithoutAttributeRowsHidesTheListOfTheTagBefore)
{
    HintShow = true;
    HintShowList = true;
    TEditor *editor = NewWindow();
    // A key press sees the text before its character: "x" still finds "img".
    Type(editor, QStringLiteral("<imgx"));
    ASSERT_TRUE(editor->FastHelpC->isVisible());
    // The name typed on became one that the definitions do not know: no empty list stays.
    Type(editor, QStringLiteral(" "));
    EXPECT_EQ(editor->FastHelpC->Tag, QStringLiteral("imgx"));
    EXPECT_FALSE(editor->FastHelpC->isVisible());
}

TEST_F(TagHintListTest, WithoutTheListTheTemplateOfTheTagShows)
{
    HintShow = true;
    HintShowList = false;
    TEditor *editor = NewWindow();
    Type(editor, QStringLiteral("<table "));
    EXPECT_FALSE(editor->FastHelpC->isVisible());
    ASSERT_TRUE(editor->FastHelpL->isVisible());
    EXPECT_TRUE(editor->FastHelpL->text().startsWith(
        QStringLiteral("<TABLE WIDTH=\"\" BORDER=\"\" CELLPADDING=\"\" CELLSPACING=\"\" ALIGN=\"\" BGCOLOR=\"\" ")))
        << editor->FastHelpL->text().toStdString();
    EXPECT_EQ(editor->FastHelpL->text(), GetTagTemplate(QStringLiteral("table")));
}

} // namespace

/*
 * Tests ReplaceStartTag, which swaps the start tag whose "<" is at a 1-based position in the
 * current editor's text as one undo step and reports whether it did. It also tests RebuiltTag,
 * which appends the old tag's attributes not named in its list to a new tag head and closes the
 * result.
 */
#include "tags/TagEditing.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

using TagEditingTest = orvtest::EditorWindowTest;

TEST_F(TagEditingTest, AReplacedTagIsOneUndoStepThatBringsTheOldTagBack)
{
    const QString before = QStringLiteral("x<a onclick=\"a>b\" href=y>link</a>z");
    TEditor *editor = WindowWith(before);
    const int steps = editor->UNDO().ChangeCount();

    // Position 2 is the "<" after "x". The old tag's quoted ">" does not end it early, and all of
    // it is replaced.
    ASSERT_TRUE(ReplaceStartTag(2, QStringLiteral("<A HREF=\"q\" onclick=\"a>b\">")));
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("x<A HREF=\"q\" onclick=\"a>b\">link</a>z"));
    // The new tag is 26 characters starting at offset 1, so the caret lands at 27.
    EXPECT_EQ(editor->EditedText->SelStart(), 27); // behind the new tag
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);

    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(editor->EditedText->Text(), before);
}

TEST_F(TagEditingTest, NothingChangesWhereNoStartTagBegins)
{
    const QString before = QStringLiteral("ab<HR");
    TEditor *editor = WindowWith(before);
    EXPECT_FALSE(ReplaceStartTag(1, QStringLiteral("<HR>")));
    // Position 1 is plain text, position 3 opens an "<HR" with no ">", and position 9 is past the
    // end; none of them is replaced.
    EXPECT_FALSE(ReplaceStartTag(3, QStringLiteral("<HR>")));
    EXPECT_FALSE(ReplaceStartTag(9, QStringLiteral("<HR>")));
    EXPECT_EQ(editor->EditedText->Text(), before);
}

TEST_F(TagEditingTest, NoEditorNoChange)
{
    CurEditor = nullptr;
    CurText = nullptr;
    EXPECT_FALSE(ReplaceStartTag(1, QStringLiteral("<HR>")));
}

TEST(TagEditing, ARebuiltTagKeepsWhatItsDialogDoesNotHandle)
{
    // The old width and any SIZE are dropped in favour of the new head. The class and onclick
    // attributes follow as written, and a ">" is added.
    EXPECT_EQ(RebuiltTag(QStringLiteral("<HR WIDTH=50%"), QStringLiteral("<hr class=x width=10 onclick=\"a>b\""),
                         {QStringLiteral("WIDTH"), QStringLiteral("SIZE")}),
              QStringLiteral("<HR WIDTH=50% class=x onclick=\"a>b\">"));
}

// A tag written to close itself stays so; a slash that ends an unquoted value is the value's.
TEST(TagEditing, ARebuiltTagKeepsTheClosingSlash)
{
    struct Case
    {
        const char *oldTag;
        const char *expected;
    };
    const Case cases[] = {
        {"<img src=\"a.gif\" />", "<IMG SRC=\"b.gif\" />"},
        {"<img src=\"a.gif\"/", "<IMG SRC=\"b.gif\" />"},
        {"<img class='x'/>", "<IMG SRC=\"b.gif\" class='x' />"},
        {"<img/", "<IMG SRC=\"b.gif\" />"},
        {"<img src=\"a.gif\"", "<IMG SRC=\"b.gif\">"},
        {"<img alt=katalog/", "<IMG SRC=\"b.gif\" alt=katalog/>"},
    };
    // A closing slash, with or without "/>", comes back as " />". In "alt=katalog/" the slash
    // belongs to the unquoted value and stays there.
    for (const Case &c : cases) {
        EXPECT_EQ(RebuiltTag(QStringLiteral("<IMG SRC=\"b.gif\""), QString::fromUtf8(c.oldTag), {QStringLiteral("SRC")}),
                  QString::fromUtf8(c.expected))
            << c.oldTag;
    }
}

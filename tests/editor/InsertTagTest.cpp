#include "editor/InsertTag.h"

#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "QtPrinters.h"
#include "SelectionPicture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

namespace {

using orvtest::Load;
using orvtest::Picture;
using orvtest::Plain;

class InsertTagTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TEditor>();
        CurEditor = window.get();
        CurText = window->EditedText;
    }
    void TearDown() override { ResetColorizeState(); }

    OrvEditor &Text() { return *window->EditedText; }

    std::unique_ptr<TEditor> window;
};

// The inserted texts, the caret behind the opening text, one undo record per non-empty text,
// and undoing them all gives back the exact text, line breaks included.
TEST_F(InsertTagTest, InsertsOrWrapsAndUndoGivesBackTheText)
{
    struct Case
    {
        QString before;
        QString after;
        QString picture;
        QString expected;
        int records;
    };
    const std::vector<Case> cases = {
        {"<BR>", "", "ab|cd", "ab<BR>|cd", 1},
        {"<B>", "</B>", "ab|cd", "ab<B>|</B>cd", 2},
        {"<B>", "</B>", "a[b\r\nc]d", "a<B>|b\r\nc</B>d", 2},
        {"<I>", "</I>", "x\n[y]\nz", "x\n<I>|y</I>\nz", 2},
        {"<I>", "</I>", "x\r[y]\rz", "x\r<I>|y</I>\rz", 2},
        {"<P>\r\n", "\r\n</P>", "[line 1\r\nline 2]", "<P>\r\n|line 1\r\nline 2\r\n</P>", 2},
        {"<A HREF=\"x.html\">", "</A>", "\r\n[link]", "\r\n<A HREF=\"x.html\">|link</A>", 2},
        {"<U>", "</U>", "[abc]", "<U>|abc</U>", 2},
        {"<U>", "</U>", "abc|", "abc<U>|</U>", 2},
        // An empty opening text, as the picture inserters use it: the closing text goes in behind
        // the selection and the caret ends in front of the former selection.
        {"", "<IMG SRC=\"a.gif\">", "a[bc]d", "a|bc<IMG SRC=\"a.gif\">d", 1},
        // Nothing to insert: only the caret moves, to the start of the former selection.
        {"", "", "a[bc]d", "a|bcd", 0},
        {"", "", "|", "|", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.picture) + " with " + testing::PrintToString(c.before) + " and "
                     + testing::PrintToString(c.after));
        window = std::make_unique<TEditor>();
        CurEditor = window.get();
        CurText = window->EditedText;
        Load(Text(), c.picture);

        InsertTag(c.before, c.after);
        EXPECT_EQ(Picture(Text()), c.expected);
        EXPECT_EQ(window->UNDO().ChangeCount(), c.records);
        EXPECT_EQ(LastInsBefore, c.before);
        EXPECT_EQ(LastInsAfter, c.after);

        window->UNDO().DoUndo(&Text());
        window->UNDO().DoUndo(&Text());
        EXPECT_EQ(Text().Text(), Plain(c.picture));
    }
}

// The two texts are separate undo steps: the first undo takes the closing text away only.
TEST_F(InsertTagTest, EachTextIsItsOwnUndoStep)
{
    Load(Text(), "a[b\r\nc]d");
    InsertTag("<B>", "</B>");
    window->UNDO().DoUndo(&Text());
    EXPECT_EQ(Text().Text(), "a<B>b\r\ncd");
    window->UNDO().DoUndo(&Text());
    EXPECT_EQ(Text().Text(), "ab\r\ncd");
}

TEST_F(InsertTagTest, RepeatCaptionNamesTheOpenedTag)
{
    struct Case
    {
        QString before;
        QString caption;
        QString tag;
    };
    const std::vector<Case> cases = {
        {"<TABLE BORDER=1>\r\n", "Powtórz wstawienie <TABLE>", "TABLE"},
        {"<BR>", "Powtórz wstawienie <BR>", "BR"},
        {"<!-- ", "Powtórz wstawienie <!-->", "!--"},
        {"&nbsp;", "Powtórz wstawienie <>", ""},
        {"", "Powtórz wstawienie <>", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before));
        InsertTag(c.before, "");
        EXPECT_EQ(window->RepeatLastInsertionCaption, c.caption);
        EXPECT_EQ(LastInsTag, c.tag);
        EXPECT_TRUE(ChangeByUser);
        ChangeByUser = false;
    }
}

// Only the window active at the time of the insertion gets the caption.
TEST_F(InsertTagTest, CaptionIsSetOnTheActiveWindowOnly)
{
    TEditor other;
    other.RepeatLastInsertionCaption = "Powtórz wstawienie <P>";
    CurEditor = window.get();
    CurText = window->EditedText;
    InsertTag("<HR>", "");
    EXPECT_EQ(window->RepeatLastInsertionCaption, "Powtórz wstawienie <HR>");
    EXPECT_EQ(other.RepeatLastInsertionCaption, "Powtórz wstawienie <P>");
}

TEST_F(InsertTagTest, RepeatInsertsTheLastPairAgain)
{
    Load(Text(), "|");
    RepeatLastInsertion();
    EXPECT_EQ(Picture(Text()), "|") << "nothing is repeated before the first insertion";

    Load(Text(), "[one] two");
    InsertTag("<B>", "</B>");
    Text().SetSelStart(Text().Text().indexOf("two"));
    Text().SetSelLength(3);
    RepeatLastInsertion();
    EXPECT_EQ(Picture(Text()), "<B>one</B> <B>|two</B>");
    EXPECT_EQ(window->UNDO().ChangeCount(), 4);

    // An empty pair is remembered too, and then there is nothing to repeat.
    InsertTag("", "");
    Load(Text(), "x|y");
    RepeatLastInsertion();
    EXPECT_EQ(Picture(Text()), "x|y");
}

// The repeat goes into whichever window is active now.
TEST_F(InsertTagTest, RepeatGoesIntoTheActiveWindow)
{
    Load(Text(), "a|");
    InsertTag("<HR>", "");
    TEditor second;
    CurEditor = &second;
    CurText = second.EditedText;
    Load(*second.EditedText, "b|");
    RepeatLastInsertion();
    EXPECT_EQ(Picture(*second.EditedText), "b<HR>|");
    EXPECT_EQ(Picture(Text()), "a<HR>|");
}

TEST_F(InsertTagTest, CursorMarkSplitsTheSnippet)
{
    struct Case
    {
        QString snippet;
        QString picture;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"<FONT SIZE=..>", "ab|", "ab<FONT SIZE=|>"},
        // Only the first mark splits; the second stays in the text.
        {"a..b..c", "|", "a|b..c"},
        {"<A HREF=\"\">", "x|y", "x<A HREF=\"|\">y"},
        // ".." wins over an earlier double quote.
        {"<A HREF=\"..\">", "|", "<A HREF=\"|\">"},
        {"&nbsp;", "x|y", "x&nbsp;|y"},
        {"<BR>", "|\r\n", "<BR>|\r\n"},
        // A selection is wrapped and ends up at the mark.
        {"<B>..</B>", "[xy]", "<B>|xy</B>"},
        {"ALT=\"\"", "[opis]", "ALT=\"|opis\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.snippet) + " into " + testing::PrintToString(c.picture));
        Load(Text(), c.picture);
        InsertWithCursorMark(c.snippet);
        EXPECT_EQ(Picture(Text()), c.expected);
    }
}

// The inserted stretch is coloured: both tags in the tag colour, the wrapped text left plain.
TEST_F(InsertTagTest, InsertedTagsAreRecoloured)
{
    ColorizeEnabled = true;
    GlobalColorValue = 0x000000;
    TagsColorValue = 0x0000FF;
    LinksColorValue = 0x00FF00;
    CommentsColorValue = 0x808080;
    Text().SetTextColor(GlobalColorValue);
    Text().SetTagColor(TagsColorValue);
    Text().SetParameterColor(LinksColorValue);
    Text().SetCommentColor(CommentsColorValue);

    Load(Text(), "ab\r\n[cd]");
    InsertTag("<B>", "</B>");
    ASSERT_EQ(Picture(Text()), "ab\r\n<B>|cd</B>");
    for (qsizetype i = 4; i < 7; ++i)
        EXPECT_EQ(Text().ColorAt(i), TagsColorValue) << "offset " << i;
    for (qsizetype i = 9; i < 13; ++i)
        EXPECT_EQ(Text().ColorAt(i), TagsColorValue) << "offset " << i;
    EXPECT_EQ(Text().ColorAt(7), GlobalColorValue);
}

TEST(InsertTagWithoutWindow, DoesNothing)
{
    LastInsBefore = "<P>";
    LastInsAfter = "</P>";
    InsertTag("<B>", "</B>");
    EXPECT_EQ(LastInsBefore, "<P>");
    EXPECT_EQ(LastInsAfter, "</P>");
    EXPECT_FALSE(ChangeByUser);
    RepeatLastInsertion();
    InsertWithCursorMark("<A HREF=\"..\">");
}

// A window whose editing control cannot be reached: the caption changes, nothing is inserted
// and the remembered pair stays.
TEST(InsertTagWithoutWindow, NoControlKeepsTheRememberedPair)
{
    TEditor window;
    CurEditor = &window;
    CurText = nullptr;
    LastInsBefore = "<P>";
    InsertTag("<B>", "</B>");
    EXPECT_EQ(window.RepeatLastInsertionCaption, "Powtórz wstawienie <B>");
    EXPECT_EQ(LastInsBefore, "<P>");
    EXPECT_EQ(LastInsAfter, "");
    EXPECT_EQ(window.EditedText->Text(), "");
    EXPECT_EQ(window.UNDO().ChangeCount(), 0);
}

} // namespace

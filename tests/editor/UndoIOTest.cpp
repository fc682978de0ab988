/*
 * Tests UndoIO on a lone OrvEditor, without a window. The Edit helper records a change and then
 * makes it, as a recording caller must, and DoUndo reverts the newest step on the given control,
 * or on CurText when none is given. The cases check exact restoration across CR, LF and CR LF,
 * records that keep their texts as given, empty changes, the fifty-step limit, groups opened with
 * UndoGroup or BeginGroup/EndGroup that undo as one step, records dropped when they no longer fit
 * the text, and recolouring after an undo.
 */
#include "editor/UndoIO.h"

#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/OrvEditor.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Changes the control the way a recording caller does: reads the selection it replaces,
// records the change, then makes it.
void Edit(OrvEditor &editor, UndoIO &undo, qsizetype start, qsizetype length, const QString &newText)
{
    // The selection is set and then read back, so the record holds the selection as the control
    // reports it rather than as it was asked for.
    editor.SetSelStart(start);
    editor.SetSelLength(length);
    start = editor.SelStart();
    length = editor.SelLength();
    const QString old = editor.SelText();
    // An empty new text is recorded as a Delete and anything else as a Replace; both keep the old
    // text that undo restores.
    if (newText.isEmpty())
        undo.AddChange(start, length, QString(), old, UndoKind::Delete);
    else
        undo.AddChange(start, length, newText, old, UndoKind::Replace);
    // The change is made only after it is recorded, so the old text read above is still the
    // control's.
    editor.SetSelText(newText);
}

struct Selection
{
    qsizetype start;
    qsizetype length;
    // The defaulted comparison lets EXPECT_EQ compare selections, and PrintTo makes gtest print a
    // failing one as "(start, length)".
    bool operator==(const Selection &) const = default;
};

void PrintTo(const Selection &s, std::ostream *os)
{
    *os << "(" << s.start << ", " << s.length << ")";
}

// Counts the change events a control raises while it lives.
class ChangeCounter
{
public:
    // The lambda captures this, and each counter lives in a test body while the fixture's editor
    // outlives it, so the destructor disconnects to keep the editor from calling into a dead
    // counter.
    explicit ChangeCounter(OrvEditor &editor)
        : m_connection(QObject::connect(&editor, &OrvEditor::onChange, [this] { ++m_count; }))
    {
    }
    ~ChangeCounter() { QObject::disconnect(m_connection); }
    int count() const { return m_count; }

private:
    int m_count = 0;
    QMetaObject::Connection m_connection;
};

Selection SelectionOf(const OrvEditor &editor)
{
    return {editor.SelStart(), editor.SelLength()};
}

class UndoIOTest : public testing::Test
{
protected:
    // Resets the colourising globals that the recolouring test sets, so later tests start from the
    // defaults.
    void TearDown() override { ResetColorizeState(); }

    OrvEditor editor;
    UndoIO undo;
};

// One edit, then undo: the text comes back exactly, with the selection that existed before
// the change (or the caret after the restored text when there was none).
TEST_F(UndoIOTest, UndoOfOneEditRestoresTheExactTextAndSelection)
{
    struct Case
    {
        const char *name;
        QString text;
        qsizetype start;
        qsizetype length;
        QString newText;
        QString edited;          // the text after the edit
        Selection afterUndo;
    };
    // Traced: inserting "\n" at 2 of "a\rb" joins it with the lone CR into "a\r\nb", and undo must
    // remove only the LF. Replacing "b" (1..2) in "ab\nc" with "\r" gives "a\r\nc", and undo must
    // bring back "b" between the CR and the LF.
    const std::vector<Case> cases = {
        {"type into empty text", "", 0, 0, "a", "a", {0, 0}},
        {"type at start", "bc", 0, 0, "a", "abc", {0, 0}},
        {"type at end", "ab", 2, 0, "c", "abc", {2, 0}},
        {"type over three characters", "xabcy", 1, 3, "Z", "xZy", {1, 3}},
        {"delete three characters", "xabcy", 1, 3, "", "xy", {1, 3}},
        {"paste over selection", "<p>old</p>", 3, 3, "new text", "<p>new text</p>", {3, 3}},
        {"Enter at line end, CR LF", "a\r\nb", 1, 0, "\r\n", "a\r\n\r\nb", {1, 0}},
        {"Enter with indentation", "  <ul>\r\n</ul>", 6, 0, "\r\n  ", "  <ul>\r\n  \r\n</ul>", {6, 0}},
        {"delete a CR LF", "a\r\nb", 1, 2, "", "ab", {1, 2}},
        {"replace across lines", "a\r\nb\r\nc", 3, 4, "X", "a\r\nX", {3, 4}},
        {"replace whole multi-line text", "<p>\r\nx\r\n</p>", 0, 12, "y", "y", {0, 12}},
        {"delete a lone LF", "a\nb\nc", 1, 1, "", "ab\nc", {1, 1}},
        {"insert CR LF into LF text", "a\nb", 2, 0, "\r\n", "a\n\r\nb", {2, 0}},
        {"delete a lone CR", "a\rb\rc", 3, 1, "", "a\rbc", {3, 1}},
        {"insert mixed breaks", "ab", 1, 0, "\r\n\n\r", "a\r\n\n\rb", {1, 0}},
        // The change joined a lone CR and a lone LF into one CR LF; undo splits them again.
        {"LF typed after a lone CR", "a\rb", 2, 0, "\n", "a\r\nb", {2, 0}},
        {"CR typed before a lone LF", "ab\nc", 1, 1, "\r", "a\r\nc", {1, 1}},
        {"deletion between CR and LF", "a\rX\nb", 2, 1, "", "a\r\nb", {2, 1}},
        {"LF pasted after a lone CR", "a\rXb", 2, 1, "\nY", "a\r\nYb", {2, 1}},
        {"CR deleted before a CR LF", "a\r\r\nb", 1, 1, "", "a\r\nb", {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh buffer per case, so the single undo must leave it empty.
        UndoIO fresh;
        editor.SetText(c.text);
        Edit(editor, fresh, c.start, c.length, c.newText);
        ASSERT_EQ(editor.Text(), c.edited);
        fresh.DoUndo(&editor);
        EXPECT_EQ(editor.Text(), c.text);
        EXPECT_EQ(SelectionOf(editor), c.afterUndo);
        EXPECT_EQ(fresh.ChangeCount(), 0);
    }
}

TEST_F(UndoIOTest, RecordsHoldExactlyTheTextsTheyAreGiven)
{
    // The texts are stored unchanged, with no line-break conversion; the check equates the stored
    // "\r\n" with NL.
    undo.AddChange(4, 2, QStringLiteral("\r\n  <LI>"), QStringLiteral("\r\n"), UndoKind::Replace);
    undo.AddChange(7, 1, QString(), QStringLiteral("\r"), UndoKind::Delete);
    ASSERT_EQ(undo.ChangeCount(), 2);
    const UndoRecord &first = undo.Changes(1).at(0);
    const UndoRecord &second = undo.Changes(2).at(0);
    EXPECT_EQ(first.NewText, QStringLiteral("\r\n  <LI>"));
    EXPECT_EQ(first.OldText, NL);
    EXPECT_EQ(first.SelStart, 4);
    EXPECT_EQ(first.SelLength, 2);
    EXPECT_EQ(first.Kind, UndoKind::Replace);
    EXPECT_EQ(second.NewText, QString());
    EXPECT_EQ(second.OldText, QStringLiteral("\r"));
    EXPECT_EQ(second.Kind, UndoKind::Delete);
}

// A change that removed and inserted nothing is not recorded; anything else is, as given.
TEST_F(UndoIOTest, EmptyChangesRecordNothing)
{
    struct Case
    {
        const char *name;
        qsizetype selLength;
        QString newText;
        QString oldText;
        UndoKind kind;
        int count;
    };
    // Only a change with zero length and two empty texts is dropped, whatever its kind; a
    // selection length of 1 alone is enough to make a record.
    const std::vector<Case> cases = {
        {"empty insertion", 0, "", "", UndoKind::Replace, 0},
        {"empty deletion", 0, "", "", UndoKind::Delete, 0},
        {"empty texts over a selection", 1, "", "", UndoKind::Delete, 1},
        {"insertion", 0, "a", "", UndoKind::Replace, 1},
        {"deletion", 0, "", "a", UndoKind::Delete, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UndoIO fresh;
        fresh.AddChange(3, c.selLength, c.newText, c.oldText, c.kind);
        EXPECT_EQ(fresh.ChangeCount(), c.count);
    }
}

// With nothing recorded, DoUndo must leave the text, the selection and the modified flag as they
// were and raise no change event.
TEST_F(UndoIOTest, UndoOnAnEmptyBufferChangesNothing)
{
    editor.SetText(QStringLiteral("<b>x</b>\r\ny"));
    editor.SetSelStart(3);
    editor.SetSelLength(1);
    editor.SetTextModified(false);
    ChangeCounter changes(editor);

    undo.DoUndo(&editor);

    EXPECT_EQ(editor.Text(), QStringLiteral("<b>x</b>\r\ny"));
    EXPECT_EQ(SelectionOf(editor), (Selection{3, 1}));
    EXPECT_FALSE(editor.TextModified());
    EXPECT_EQ(changes.count(), 0);
}

// The modified flag is cleared after the edit, so only the undo can set it again.
TEST_F(UndoIOTest, UndoMarksTheTextChanged)
{
    editor.SetText(QStringLiteral("ab"));
    Edit(editor, undo, 1, 0, QStringLiteral("x"));
    editor.SetTextModified(false);
    ChangeCounter changes(editor);

    undo.DoUndo(&editor);

    EXPECT_EQ(editor.Text(), QStringLiteral("ab"));
    EXPECT_TRUE(editor.TextModified());
    EXPECT_GE(changes.count(), 1);
}

// Three keys make three records; one undo removes only "c" and leaves the caret at 2, where it was
// typed.
TEST_F(UndoIOTest, TypedCharactersAreNeverMerged)
{
    editor.SetText(QString());
    Edit(editor, undo, 0, 0, QStringLiteral("a"));
    Edit(editor, undo, 1, 0, QStringLiteral("b"));
    Edit(editor, undo, 2, 0, QStringLiteral("c"));
    EXPECT_EQ(undo.ChangeCount(), 3);

    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("ab"));
    EXPECT_EQ(SelectionOf(editor), (Selection{2, 0}));
    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("a"));
}

// 51 edits of every kind over a multi-line text: the oldest falls out, the other fifty come
// back one step at a time, and a further undo does nothing.
TEST_F(UndoIOTest, FiftyStepsBackTheOldestIsLost)
{
    // The original text mixes CR LF, a lone LF and a lone CR. The five edit kinds cycle: "k" at
    // the start, NL at the end, the first "x" wrapped in "<b>x</b>", the first character deleted,
    // and an LF inserted near the middle, one place left when the middle character is already an
    // LF.
    const QString original = QStringLiteral("<html>\r\n<body>\nx\r</body>\r\n</html>");
    editor.SetText(original);
    std::vector<QString> states{original};
    for (int i = 0; i < 51; ++i) {
        const QString text = editor.Text();
        const qsizetype middle = text.size() / 2;
        switch (i % 5) {
        case 0: Edit(editor, undo, 0, 0, QStringLiteral("k")); break;
        case 1: Edit(editor, undo, text.size(), 0, NL); break;
        case 2: Edit(editor, undo, text.indexOf(QLatin1Char('x')), 1, QStringLiteral("<b>x</b>")); break;
        case 3: Edit(editor, undo, 0, 1, QString()); break;
        case 4: Edit(editor, undo, middle - (text.at(middle) == QLatin1Char('\n') ? 1 : 0), 0,
                     QStringLiteral("\n")); break;
        }
        // Every edit must change the text, or a record could be missing and the state indices
        // would not line up.
        ASSERT_NE(editor.Text(), states.back()) << "edit " << i;
        states.push_back(editor.Text());
    }
    // Fifty-one records were made but the buffer holds MaxChanges, so the first edit's record is
    // gone.
    ASSERT_EQ(undo.ChangeCount(), UndoIO::MaxChanges);

    // Undo k reverts edit 51 − k: k = 1 gives states[50], k = 50 gives states[1]. states[0] can no
    // longer be reached.
    for (int k = 1; k <= 50; ++k) {
        undo.DoUndo(&editor);
        ASSERT_EQ(editor.Text(), states[51 - k]) << "after undo " << k;
    }
    EXPECT_EQ(undo.ChangeCount(), 0);
    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), states[1]);
}

// A tag rewritten by a tag editor (old tag deleted, new one inserted) is one undo step.
TEST_F(UndoIOTest, AGroupIsOneStep)
{
    // The old tag is inserted before the group, so it is its own step. Inside the group, the
    // delete and the insert make one step of two records, and undoing it leaves the deleted tag's
    // range, 5 and its length, selected.
    const QString before = QStringLiteral("<p>\r\n<IMG SRC=\"a.gif\">\r\n</p>");
    const QString oldTag = QStringLiteral("<IMG SRC=\"a.gif\">");
    const QString newTag = QStringLiteral("<IMG SRC=\"b.gif\" ALT=\"b\">");
    editor.SetText(QStringLiteral("<p>\r\n\r\n</p>"));
    Edit(editor, undo, 5, 0, oldTag);
    ASSERT_EQ(editor.Text(), before);
    {
        UndoGroup group(undo);
        Edit(editor, undo, 5, oldTag.size(), QString());
        Edit(editor, undo, 5, 0, newTag);
    }
    ASSERT_EQ(editor.Text(), QStringLiteral("<p>\r\n<IMG SRC=\"b.gif\" ALT=\"b\">\r\n</p>"));
    EXPECT_EQ(undo.ChangeCount(), 2);
    EXPECT_EQ(undo.Changes(2).size(), 2);

    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), before);
    EXPECT_EQ(SelectionOf(editor), (Selection{5, oldTag.size()}));
    EXPECT_EQ(undo.ChangeCount(), 1);

    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("<p>\r\n\r\n</p>"));
}

// The inner UndoGroup opens and closes inside the outer BeginGroup, and its end does not close the
// outer group. So "1", "2" and NL form one step, and the deletion after EndGroup forms the second.
TEST_F(UndoIOTest, NestedGroupsMakeOneStepAndRecordingGoesOnAfterThem)
{
    editor.SetText(QStringLiteral("a\r\nb"));
    undo.BeginGroup();
    Edit(editor, undo, 0, 0, QStringLiteral("1"));
    {
        UndoGroup inner(undo);
        Edit(editor, undo, 1, 0, QStringLiteral("2"));
    }
    Edit(editor, undo, editor.Text().size(), 0, NL);
    undo.EndGroup();
    Edit(editor, undo, 0, 1, QString());
    ASSERT_EQ(editor.Text(), QStringLiteral("2a\r\nb\r\n"));
    EXPECT_EQ(undo.ChangeCount(), 2);

    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("12a\r\nb\r\n"));
    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(SelectionOf(editor), (Selection{0, 0}));
    EXPECT_EQ(undo.ChangeCount(), 0);
}

// A group whose only change is empty records nothing, and the unmatched EndGroup must not stop the
// next two edits from becoming two separate steps.
TEST_F(UndoIOTest, GroupWithoutChangesRecordsNothing)
{
    {
        UndoGroup group(undo);
        undo.AddChange(0, 0, QString(), QString(), UndoKind::Replace);
    }
    undo.EndGroup();   // one too many: ignored
    EXPECT_EQ(undo.ChangeCount(), 0);
    editor.SetText(QStringLiteral("ab"));
    Edit(editor, undo, 0, 0, QStringLiteral("x"));
    Edit(editor, undo, 0, 0, QStringLiteral("y"));
    EXPECT_EQ(undo.ChangeCount(), 2);
}

// The three-record group plus 49 single edits are 50 steps: 49 undos reach the text just after the
// group, and one more removes all three "g".
TEST_F(UndoIOTest, AGroupCountsAsOneOfTheFifty)
{
    editor.SetText(QStringLiteral("<p>"));
    {
        UndoGroup group(undo);
        for (int i = 0; i < 3; ++i)
            Edit(editor, undo, 0, 0, QStringLiteral("g"));
    }
    const QString afterGroup = editor.Text();
    for (int i = 0; i < 49; ++i)
        Edit(editor, undo, editor.Text().size(), 0, QStringLiteral("x"));
    EXPECT_EQ(undo.ChangeCount(), 50);
    for (int i = 0; i < 49; ++i)
        undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), afterGroup);
    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("<p>"));

    // One more step pushes the group out.
    editor.SetText(QStringLiteral("<p>"));
    {
        UndoGroup group(undo);
        Edit(editor, undo, 0, 0, QStringLiteral("g"));
        Edit(editor, undo, 0, 0, QStringLiteral("g"));
    }
    for (int i = 0; i < 50; ++i)
        Edit(editor, undo, 0, 0, QStringLiteral("x"));
    EXPECT_EQ(undo.ChangeCount(), 50);
    EXPECT_EQ(undo.Changes(1).size(), 1);
    for (int i = 0; i < 50; ++i)
        undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("gg<p>"));
}

// An undo inside an open group reverts what the group recorded so far; later records of the
// group form a new step.
TEST_F(UndoIOTest, UndoInsideAnOpenGroup)
{
    editor.SetText(QStringLiteral("ab"));
    // The group stays open until the test ends, so the undo runs while it is open. Later records
    // of the group form a new step, which a second undo reverts.
    UndoGroup group(undo);
    Edit(editor, undo, 0, 0, QStringLiteral("1"));
    Edit(editor, undo, 0, 0, QStringLiteral("2"));
    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("ab"));
    Edit(editor, undo, 2, 0, QStringLiteral("3"));
    Edit(editor, undo, 3, 0, QStringLiteral("4"));
    EXPECT_EQ(undo.ChangeCount(), 1);
    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("ab"));
}

// A record that no longer fits the text (the text was changed without a record) is dropped
// and the text stays as it is: undo never deletes text the record did not insert.
TEST_F(UndoIOTest, RecordsThatNoLongerFitAreDroppedWithoutTouchingTheText)
{
    struct Case
    {
        const char *name;
        qsizetype start;
        QString newText;
        QString oldText;
        UndoKind kind;
    };
    // Against "zabc": "xy" at 1 meets "ab"; "d" at 4 and "cde" at 2 run past the end of length 4;
    // a deletion at 5 or at -1 lies outside the text. Each record is dropped without raising a
    // change event, and the older "z" record stays to be undone next.
    const std::vector<Case> cases = {
        {"inserted text no longer there", 1, "xy", "", UndoKind::Replace},
        {"insertion past the end", 4, "d", "", UndoKind::Replace},
        {"inserted text reaches past the end", 2, "cde", "", UndoKind::Replace},
        {"deletion past the end", 5, "", "q", UndoKind::Delete},
        {"negative position", -1, "", "q", UndoKind::Delete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UndoIO fresh;
        fresh.AddChange(0, 0, QStringLiteral("z"), QString(), UndoKind::Replace);
        fresh.AddChange(c.start, 0, c.newText, c.oldText, c.kind);
        editor.SetText(QStringLiteral("zabc"));
        ChangeCounter changes(editor);
        fresh.DoUndo(&editor);
        EXPECT_EQ(editor.Text(), QStringLiteral("zabc"));
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(fresh.ChangeCount(), 1);
        // The older record still fits and still undoes.
        fresh.DoUndo(&editor);
        EXPECT_EQ(editor.Text(), QStringLiteral("abc"));
    }
}

// The group is dropped whole: the "x" from its first record, which still fits, stays in the text
// and no step is left.
TEST_F(UndoIOTest, AGroupThatNoLongerFitsIsNotRevertedInPart)
{
    editor.SetText(QStringLiteral("abc"));
    {
        UndoGroup group(undo);
        Edit(editor, undo, 0, 0, QStringLiteral("x"));
        Edit(editor, undo, 4, 0, QStringLiteral("y"));
    }
    // "xabcy" becomes "xab" without a record: the second record no longer fits.
    editor.SetSelStart(3);
    editor.SetSelLength(2);
    editor.SetSelText(QString());
    undo.DoUndo(&editor);
    EXPECT_EQ(editor.Text(), QStringLiteral("xab"));
    EXPECT_EQ(undo.ChangeCount(), 0);
}

// With no control, whether passed as null or through the empty CurText, nothing is undone and the
// record stays for a later call.
TEST_F(UndoIOTest, UndoWithoutControlKeepsTheRecord)
{
    undo.AddChange(0, 0, QStringLiteral("a"), QString(), UndoKind::Replace);
    undo.DoUndo(nullptr);
    undo.DoUndo();   // no active control
    EXPECT_EQ(undo.ChangeCount(), 1);
}

TEST_F(UndoIOTest, DoUndoWithoutArgumentWorksOnTheActiveControl)
{
    editor.SetText(QStringLiteral("a\r\nb"));
    Edit(editor, undo, 3, 0, QStringLiteral("x"));
    // The no-argument DoUndo acts on the control that CurText points at.
    CurText = &editor;
    undo.DoUndo();
    EXPECT_EQ(editor.Text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(SelectionOf(editor), (Selection{3, 0}));
}

// The restored text is recoloured by the block pass from the character before it to its end;
// an undone insertion at the very start recolours the whole text.
TEST_F(UndoIOTest, UndoRecoloursTheRestoredText)
{
    // Traced on "<a>x<b>y<c>", where 0, 4 and 8 are the "<" of each tag and 3 is "x". Restoring
    // "<b>" at 4 recolours from 3 onward, so only 4 turns tag-coloured. Removing a "z" typed at 4
    // also colours 4. Removing one typed at 0 recolours the whole text, so all three become
    // tag-coloured.
    const int plain = 0x000000;
    const int tag = 0x0000ff;
    ColorizeEnabled = true;
    TagsColorValue = tag;
    LinksColorValue = 0x00ff00;
    CommentsColorValue = 0x808080;
    editor.SetUseColorise(false);
    editor.SetTextColor(plain);
    editor.SetTagColor(tag);

    struct Case
    {
        const char *name;
        QString text;
        qsizetype start;
        qsizetype length;
        QString newText;
        std::vector<int> colorsAt0_4_8;   // colours of the characters at 0, 4 and 8 after undo
    };
    const std::vector<Case> cases = {
        {"deleted tag comes back coloured", "<a>x<b>y<c>", 4, 3, "", {plain, tag, plain}},
        {"typed character removed after x", "<a>x<b>y<c>", 4, 0, "z", {plain, tag, plain}},
        {"typed character removed at the start", "<a>x<b>y<c>", 0, 0, "z", {tag, tag, tag}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UndoIO fresh;
        editor.SetText(c.text);
        Edit(editor, fresh, c.start, c.length, c.newText);
        // Colours are cleared after the edit, so any colour seen after the undo was set by the
        // undo itself.
        editor.ClearColors();
        fresh.DoUndo(&editor);
        ASSERT_EQ(editor.Text(), c.text);
        EXPECT_EQ((std::vector<int>{editor.ColorAt(0), editor.ColorAt(4), editor.ColorAt(8)}),
                  c.colorsAt0_4_8);
    }
}

} // namespace

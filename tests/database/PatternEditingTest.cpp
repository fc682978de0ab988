/*
 * Checks the pattern editor's helpers. FastInsertText wraps a caret or selection in an opening and
 * closing half and reports the new text, caret and where the opening half went. ToCrLf,
 * CrLfPosition and BoxPosition move text and positions between LF-only box text and CR LF text.
 * PatternTagGroups and PatternTagFor give the toolbar's tags by group and by key, and
 * FieldPlaceholder wraps a field name in braces. Most checks run over tables of cases, each named
 * with SCOPED_TRACE so a failure shows which case broke.
 */
#include "database/PatternEditing.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// The texts are written with "|" for the caret's or the selection's edges: "a[bc]d" selects
// "bc"; "ab|c" puts the caret after "b". Line breaks are CR LF, each two positions.
struct Marked
{
    // The text with its markers removed, so positions count only real characters.
    QString text;
    // The caret, or the first selected character.
    int start = 0;
    // Zero for a bare caret.
    int length = 0;
};

Marked Unmark(const char *marked)
{
    QString text = QString::fromUtf8(marked);
    Marked result;
    // A "[" takes precedence over "|". The "]" is searched for after the "[" is removed, so its
    // index is already the selection's end. For "a[bc]d": open is 1, the text becomes "abc]d",
    // close is 3 and length is 2.
    const int open = int(text.indexOf(QLatin1Char('[')));
    if (open >= 0) {
        text.remove(open, 1);
        const int close = int(text.indexOf(QLatin1Char(']')));
        text.remove(close, 1);
        result.start = open;
        result.length = close - open;
    } else {
        // With no brackets, the "|" position becomes a zero-length selection.
        result.start = int(text.indexOf(QLatin1Char('|')));
        text.remove(result.start, 1);
    }
    result.text = text;
    return result;
}

TEST(PatternEditingTest, FastInsertWrapsTheSelectionAndLeavesTheCaretBeforeTheClosingHalf)
{
    struct Case
    {
        const char *name;
        const char *before;
        const char *after;
        const char *given;    // the selection in "[]" or the caret as "|"
        const char *expected; // the caret as "|"
    };
    const Case cases[] = {
        {"nothing selected, bold", "<B>", "</B>", "ab|cd", "ab<B>|</B>cd"},
        {"empty text", "<B>", "</B>", "|", "<B>|</B>"},
        {"caret at the end", "<I>", "</I>", "ab|", "ab<I>|</I>"},
        {"a word, right", "<P ALIGN=RIGHT>", "</P>", "x [słowo] y", "x <P ALIGN=RIGHT>słowo|</P> y"},
        {"a word, hr", "<HR SIZE=3>", "", "x [słowo] y", "x <HR SIZE=3>słowo| y"},
        {"a letter, placeholder", "{Nazwa}", "", "a[b]c", "a{Nazwa}b|c"},
        {"placeholder with blanks", "{Imię i nazwisko}", "", "|", "{Imię i nazwisko}|"},
        {"line break tag at the caret", "<BR>", "", "ab|", "ab<BR>|"},
        // The caret over CR LF text: two positions per line break.
        {"caret on the second line", "<B>", "</B>", "ab\r\nc|d", "ab\r\nc<B>|</B>d"},
        {"caret right after a line break", "<U>", "</U>", "ab\r\n|cd", "ab\r\n<U>|</U>cd"},
        {"selection across a line break", "<CENTER>", "</CENTER>", "a[b\r\nc]d", "a<CENTER>b\r\nc|</CENTER>d"},
        {"selection of whole lines", "<H1>", "</H1>", "[ab\r\ncd\r\n]ef", "<H1>ab\r\ncd\r\n|</H1>ef"},
        {"hr over a selection of lines", "<HR SIZE=3>", "", "x\r\n[ab\r\ncd]\r\ny", "x\r\n<HR SIZE=3>ab\r\ncd|\r\ny"},
        {"empty lines", "<SMALL>", "</SMALL>", "\r\n\r\n|\r\n", "\r\n\r\n<SMALL>|</SMALL>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Marked given = Unmark(c.given);
        const Marked expected = Unmark(c.expected);
        // The expected caret is where "|" stands in the expected text. For "a[b]c" with "{Nazwa}":
        // start 1, then 7 placeholder characters, then 1 selected letter, giving caret 9. beforeAt
        // must equal the given start, because the opening half goes where the selection began.
        const PatternInsertion done = FastInsertText(given.text, given.start, given.length,
                                                     QString::fromUtf8(c.before), QString::fromUtf8(c.after));
        EXPECT_EQ(done.text, expected.text);
        EXPECT_EQ(done.caret, expected.start);
        EXPECT_EQ(done.beforeAt, given.start);
    }
}

TEST(PatternEditingTest, FastInsertCutsASelectionReachingOutsideTheText)
{
    struct Case
    {
        int start;
        int length;
        const char *text;
        int caret;
    };
    // Every case works on "ab" with "<B>" and "</B>". Start 5 is clamped to 2, giving caret 2+3=5.
    // Length 9 from 1 is cut to 1, giving caret 1+3+1=5. Start -3 becomes 0 while the length stays
    // 1, so "a" is wrapped and the caret is 0+3+1=4.
    const Case cases[] = {
        {5, 0, "ab<B></B>", 5},   // the caret past the end: at the end
        {1, 9, "a<B>b</B>", 5},   // the length past the end: to the end
        {-3, 1, "<B>a</B>b", 4},  // a start before the text: from its start
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        const PatternInsertion done = FastInsertText(QStringLiteral("ab"), c.start, c.length, QStringLiteral("<B>"),
                                                     QStringLiteral("</B>"));
        EXPECT_EQ(done.text, QString::fromUtf8(c.text));
        EXPECT_EQ(done.caret, c.caret);
    }
}

TEST(PatternEditingTest, PositionsOfTheBoxAndOfTheCrLfText)
{
    // The box "ab\ncd\n\ne" is "ab\r\ncd\r\n\r\ne" handed on.
    const QString box = QStringLiteral("ab\ncd\n\ne");
    const QString crLf = QStringLiteral("ab\r\ncd\r\n\r\ne");
    EXPECT_EQ(ToCrLf(box), crLf);
    const int boxPositions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Each LF of the box is two positions in CR LF text, so a box position after k line breaks
    // moves by k. Box 3 (after the first break) is 4, and box 7 ("e", after three breaks) is 10.
    const int crLfPositions[] = {0, 1, 2, 4, 5, 6, 8, 10, 11};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CrLfPosition(box, boxPositions[i]), crLfPositions[i]);
        EXPECT_EQ(BoxPosition(crLf, crLfPositions[i]), boxPositions[i]);
    }
    // Between a CR and its LF: at the line break.
    EXPECT_EQ(BoxPosition(crLf, 3), 2);
    // Position 9 lies between the third CR (8) and its LF, so it maps to the box's third line
    // break at 6.
    EXPECT_EQ(BoxPosition(crLf, 9), 6);
    // Outside the text: its ends.
    EXPECT_EQ(CrLfPosition(box, 99), crLf.size());
    EXPECT_EQ(BoxPosition(crLf, 99), box.size());
    EXPECT_EQ(BoxPosition(crLf, -1), 0);
    // An empty input gives an empty output.
    EXPECT_EQ(ToCrLf(QString()), QString());
}

TEST(PatternEditingTest, TheToolbarsButtonsInTheirGroups)
{
    // Each inner list is one toolbar group in order, and each row is key, tooltip, opening half
    // and closing half. "hr" has an empty closing half, so inserting it writes only the opening
    // tag.
    const QList<QList<QStringList>> expected = {
        {{"bold", "Czcionka pogróbiona", "<B>", "</B>"},
         {"italic", "Kursywa", "<I>", "</I>"},
         {"underline", "Podkreślenie", "<U>", "</U>"},
         {"strike", "Przekreślenie", "<STRIKE>", "</STRIKE>"}},
        {{"em", "Kursywa", "<EM>", "</EM>"}, {"strong", "Kursywa", "<STRONG>", "</STRONG>"}},
        {{"center", "Centrowanie tekstu", "<CENTER>", "</CENTER>"},
         {"right", "Tekst do prawego marginesu", "<P ALIGN=RIGHT>", "</P>"}},
        {{"down", "Zmniejsz czcionkę", "<SMALL>", "</SMALL>"}, {"up", "Zwiększ czcionkę", "<BIG>", "</BIG>"}},
        {{"hr", "Wstaw linię", "<HR SIZE=3>", ""}},
        {{"h1", "Nagłówek poziomu 1", "<H1>", "</H1>"},
         {"h2", "Nagłówek poziomu 2", "<H2>", "</H2>"},
         {"h3", "Nagłówek poziomu 3", "<H3>", "</H3>"},
         {"h4", "Nagłówek poziomu 4", "<H4>", "</H4>"},
         {"h5", "Nagłówek poziomu 5", "<H5>", "</H5>"},
         {"h6", "Nagłówek poziomu 6", "<H6>", "</H6>"}},
    };
    const QList<QList<PatternTag>> &groups = PatternTagGroups();
    ASSERT_EQ(groups.size(), expected.size());
    for (qsizetype g = 0; g < groups.size(); ++g) {
        ASSERT_EQ(groups[g].size(), expected[g].size()) << "group " << g;
        for (qsizetype b = 0; b < groups[g].size(); ++b) {
            const PatternTag &tag = groups[g][b];
            const QStringList row = {tag.key, tag.toolTip, tag.before, tag.after};
            EXPECT_EQ(row, expected[g][b]);
            // Every key shown in the groups must also be found by lookup, with the same opening
            // tag.
            const std::optional<PatternTag> found = PatternTagFor(tag.key);
            ASSERT_TRUE(found.has_value()) << tag.key.toStdString();
            EXPECT_EQ(found->before, tag.before);
        }
    }
    // Keys are compared exactly.
    EXPECT_FALSE(PatternTagFor(QStringLiteral("Bold")).has_value());
    EXPECT_FALSE(PatternTagFor(QStringLiteral("h7")).has_value());
    EXPECT_FALSE(PatternTagFor(QString()).has_value());
}

TEST(PatternEditingTest, FieldPlaceholderKeepsTheNameAsListed)
{
    // The name is kept exactly as given, with its blanks, case and non-ASCII letters.
    EXPECT_EQ(FieldPlaceholder(QStringLiteral("Nazwa")), QStringLiteral("{Nazwa}"));
    EXPECT_EQ(FieldPlaceholder(QStringLiteral("Data Urodzenia")), QStringLiteral("{Data Urodzenia}"));
    EXPECT_EQ(FieldPlaceholder(QStringLiteral("ŁÓDŹ")), QStringLiteral("{ŁÓDŹ}"));
}

} // namespace
} // namespace orv

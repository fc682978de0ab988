/*
 * Tests the editor's text model against answers worked out by hand or by slow oracles.
 * TextPositions, the map from text offsets to document positions and line blocks, is checked at
 * every offset against NaiveMap, both on fixed texts and after random edits. LineStyles is checked
 * the same way against a per-character style vector. The FormatRanges range functions and the
 * typing rules are checked on tables of cases with expected results. The random tests use fixed
 * seeds and print the seed and step in their traces, so any failure can be replayed.
 */
#include "editor/FormatRanges.h"
#include "editor/LineStyles.h"
#include "editor/TextPositions.h"
#include "editor/TypingRules.h"

#include "QtPrinters.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The paragraph separator, which both the oracle and the map count as a line break.
const QString PS = QString(QChar(0x2029));

// The position map worked out the slow way, character by character: the oracle.
struct NaiveMap
{
    // Visits offsets 0 to n inclusive, so documentAt and insideCrLf hold n+1 entries. Every
    // character counts one document position except the LF of a CR LF. For "ab\r\ncd", documentAt
    // is 0,1,2,2,3,4,5, lineStarts is 0,4 and docLength is 5.
    explicit NaiveMap(const QString &text)
    {
        const qsizetype n = text.size();
        lineStarts.push_back(0);
        qsizetype doc = 0;
        for (qsizetype i = 0; i <= n; ++i) {
            // Only an offset strictly between a CR and its LF is inside; offsets 0 and n never
            // are.
            const bool inside = i > 0 && i < n && text[i - 1] == u'\r' && text[i] == u'\n';
            insideCrLf.push_back(inside);
            // An offset inside a CR LF shares the CR's document position, the one counted before
            // the CR was passed.
            documentAt.push_back(inside ? doc - 1 : doc);
            if (i == n)
                break;
            const QChar ch = text[i];
            if (ch == u'\n' && inside) {
                // The CR already pushed a line start after itself; this moves it past the LF, so
                // the CR LF makes a single block.
                lineStarts.back() = i + 1;
                continue;   // the LF of a CR LF: no document position of its own
            }
            ++doc;
            // An LF followed by a CR is not one pair: each pushes its own line start, which gives
            // two breaks.
            if (ch == u'\r' || ch == u'\n' || ch == QChar(0x2029) || ch == QChar(0xFDD0) || ch == QChar(0xFDD1))
                lineStarts.push_back(i + 1);
        }
        docLength = doc;
    }

    // Linear scan for the last line start at or before the offset. An offset inside a CR LF stays
    // on the CR's line, because the next start lies after the LF.
    int LineOf(qsizetype exact) const
    {
        int line = 0;
        while (line + 1 < static_cast<int>(lineStarts.size()) && lineStarts[static_cast<size_t>(line) + 1] <= exact)
            ++line;
        return line;
    }

    std::vector<qsizetype> documentAt;
    std::vector<bool> insideCrLf;
    std::vector<qsizetype> lineStarts;
    qsizetype docLength = 0;
};

// The length and block count are asserted first, because the loops below index the oracle's
// vectors by the map's counts.
void ExpectMatchesOracle(const TextPositions &map, const QString &text)
{
    const NaiveMap naive(text);
    ASSERT_EQ(map.Length(), text.size());
    ASSERT_EQ(map.BlockCount(), static_cast<int>(naive.lineStarts.size()));
    EXPECT_EQ(map.DocLength(), naive.docLength);
    for (int b = 0; b < map.BlockCount(); ++b)
        EXPECT_EQ(map.BlockStart(b), naive.lineStarts[static_cast<size_t>(b)]) << "block " << b;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const auto at = static_cast<size_t>(i);
        EXPECT_EQ(map.InsideCrLf(i), naive.insideCrLf[at]) << "offset " << i;
        EXPECT_EQ(map.DocumentPosition(i), naive.documentAt[at]) << "offset " << i;
        EXPECT_EQ(map.BlockAt(i), naive.LineOf(i)) << "offset " << i;
        // ExactPosition is checked only off CR LF interiors: the interior shares its document
        // position with the CR's offset, so it cannot map back to itself.
        if (!naive.insideCrLf[at]) {
            EXPECT_EQ(map.ExactPosition(naive.documentAt[at]), i) << "offset " << i;
        }
    }
    // The breaks give back the text's line ends.
    QString ends;
    // Joining each block's break text in block order must reproduce, in order, the break
    // characters that FindBreaks finds in the text.
    for (int b = 0; b < map.BlockCount(); ++b)
        ends += BreakText(map.Break(b));
    QString expectedEnds;
    for (const BreakAt &br : FindBreaks(text))
        expectedEnds += text.mid(br.at, BreakLength(br.kind));
    EXPECT_EQ(ends, expectedEnds);
}

// Each case covers an edge: an empty text, a trailing break, a lone CR next to a CR LF, an LF
// followed by a CR, and U+2028, which the oracle does not count as a break.
TEST(TextPositionsTest, MapsEveryOffsetOfMixedTexts)
{
    const std::vector<std::pair<const char *, QString>> cases = {
        {"empty", QString()},
        {"one line", QStringLiteral("abc")},
        {"CR LF only", QStringLiteral("ab\r\ncd\r\n")},
        {"LF only", QStringLiteral("ab\ncd\n")},
        {"CR only", QStringLiteral("ab\rcd\r")},
        {"mixed", QStringLiteral("a\r\nbb\ncc\rd\r\n\r\n\n\re")},
        {"CR then CR LF then LF", QStringLiteral("\r\r\n\n")},
        {"LF before CR is two breaks", QStringLiteral("x\n\ry")},
        {"paragraph and frame marks", QStringLiteral("a") + PS + QStringLiteral("b") + QChar(0xFDD0) + QStringLiteral("c") + QChar(0xFDD1)},
        {"line separator is no break", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b\r\nc")},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        TextPositions map;
        map.Reset(text);
        ExpectMatchesOracle(map, text);
    }
}

// Offset 3 lies between the CR and the LF, so it moves back to the CR at 2. Out-of-range offsets
// clamp to 0 and to the length 6. ExactPosition clamps too: the document has 5 positions, yet
// position 1000 maps to offset 6.
TEST(TextPositionsTest, NormalizeMovesBeforeTheCr)
{
    TextPositions map;
    map.Reset(QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(map.Normalize(3), 2);
    EXPECT_EQ(map.Normalize(4), 4);
    EXPECT_EQ(map.Normalize(-7), 0);
    EXPECT_EQ(map.Normalize(100), 6);
    EXPECT_EQ(map.ExactPosition(-1), 0);
    EXPECT_EQ(map.ExactPosition(1000), 6);
}

// Random edits, each checked against a map built afresh from the edited text.
TEST(TextPositionsTest, ReplaceAgreesWithAFreshMap)
{
    // CR and LF appear twice each, so CR LF pairs are frequent.
    const QString alphabet = QStringLiteral("ab\r\n\r\n") + PS;
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QRandomGenerator random(seed);
        auto randomText = [&](int maxLength) {
            QString text;
            const int n = static_cast<int>(random.bounded(maxLength + 1));
            for (int i = 0; i < n; ++i)
                text += alphabet[static_cast<qsizetype>(random.bounded(static_cast<int>(alphabet.size())))];
            return text;
        };
        QString text = randomText(30);
        TextPositions map;
        map.Reset(text);
        for (int step = 0; step < 200; ++step) {
            // start is drawn from 0 to size and end from start to size, both inclusive, so empty
            // edits and edits at the very end of the text occur.
            const auto start = static_cast<qsizetype>(random.bounded(static_cast<int>(text.size()) + 1));
            const auto end = start + static_cast<qsizetype>(random.bounded(static_cast<int>(text.size() - start) + 1));
            const QString insert = randomText(5);
            // The map's preconditions: no edge inside a CR LF, no CR meeting an LF.
            if (map.InsideCrLf(start) || map.InsideCrLf(end))
                continue;
            const QChar before = start > 0 ? text[start - 1] : QChar();
            const QChar after = end < text.size() ? text[end] : QChar();
            // Skips an edit that would put an LF right after a CR before start. That LF is the
            // insert's first character or, when nothing is inserted, the character after the
            // removed span. Joining them would form a new CR LF.
            if (before == u'\r' && (insert.isEmpty() ? after : insert.front()) == u'\n')
                continue;
            // The mirror case: an insert ending in CR placed before an LF.
            if (!insert.isEmpty() && insert.back() == u'\r' && after == u'\n')
                continue;
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            map.Replace(start, end, insert);
            text.replace(start, end - start, insert);
            ExpectMatchesOracle(map, text);
            // Stops at the first failing step; every later step would differ from it and only
            // repeat the failure.
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// Random colourings and edits of a text with every kind of line break, against the style of
// each character worked out one by one: a line break's characters share one style, inserted
// text takes the given style or that of a range it falls strictly inside on its line.
TEST(LineStylesTest, StylesFollowColouringAndEdits)
{
    const QString alphabet = QStringLiteral("ab\r\n\r\nc");
    for (quint32 seed = 1; seed <= 30; ++seed) {
        QRandomGenerator random(seed);
        auto randomText = [&](int maxLength) {
            QString text;
            const int n = static_cast<int>(random.bounded(maxLength + 1));
            for (int i = 0; i < n; ++i)
                text += alphabet[static_cast<qsizetype>(random.bounded(static_cast<int>(alphabet.size())))];
            return text;
        };
        auto randomStyle = [&] {
            TextStyle style;
            // Colour -1, 0 or 1, and bold one time in three.
            style.color = static_cast<int>(random.bounded(3)) - 1;
            style.bold = random.bounded(3) == 0;
            return style;
        };
        QString text = randomText(40);
        TextPositions map;
        map.Reset(text);
        LineStyles styles(map);
        std::vector<TextStyle> oracle(static_cast<size_t>(text.size()));
        // Range edges inside a CR LF are skipped, as in the map's own test.
        auto edgeAllowed = [&](qsizetype at) { return !map.InsideCrLf(at); };
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step << " text " << text.toStdString());
            const auto start = static_cast<qsizetype>(random.bounded(static_cast<int>(text.size()) + 1));
            const auto end = start + static_cast<qsizetype>(random.bounded(static_cast<int>(text.size() - start) + 1));
            if (!edgeAllowed(start) || !edgeAllowed(end))
                continue;
            if (random.bounded(2) == 0) {
                const TextStyle style = randomStyle();
                const bool setColor = random.bounded(2) == 0;
                // At least one attribute is always set: bold is forced whenever colour is left
                // out.
                const bool setBold = !setColor || random.bounded(2) == 0;
                styles.Apply(start, end, setColor ? std::optional<int>(style.color) : std::nullopt,
                             setBold ? std::optional<bool>(style.bold) : std::nullopt);
                // The oracle changes only the attributes that were set, character by character,
                // over [start, end).
                for (qsizetype i = start; i < end; ++i) {
                    if (setColor)
                        oracle[static_cast<size_t>(i)].color = style.color;
                    if (setBold)
                        oracle[static_cast<size_t>(i)].bold = style.bold;
                }
            } else {
                const QString insert = randomText(4);
                const QChar before = start > 0 ? text[start - 1] : QChar();
                const QChar after = end < text.size() ? text[end] : QChar();
                if (before == u'\r' && (insert.isEmpty() ? after : insert.front()) == u'\n')
                    continue;
                if (!insert.isEmpty() && insert.back() == u'\r' && after == u'\n')
                    continue;
                std::optional<TextStyle> given;
                if (random.bounded(3) == 0)
                    given = randomStyle();
                TextStyle inserted = given.value_or(TextStyle());
                // Only within a line: text inserted at a line's start does not take the style of
                // the line break before it.
                const bool lineStart = before == u'\r' || before == u'\n';
                // Without a given style, inserted text takes its neighbour's style only when it
                // falls strictly inside one styled stretch. That needs a non-plain style on the
                // left equal to the style at start, not at the text's edges and not at a line
                // start.
                if (!given && start > 0 && start < text.size() && !lineStart) {
                    const TextStyle left = oracle[static_cast<size_t>(start - 1)];
                    if (!left.IsPlain() && left == oracle[static_cast<size_t>(start)])
                        inserted = left;
                }
                // The styles are told of the edit before the map changes and finished after it.
                // The cut lambda below uses the same order.
                styles.BeginEdit(start, end, insert, given);
                map.Replace(start, end, insert);
                styles.EndEdit();
                text.replace(start, end - start, insert);
                // Erasing and then inserting keeps the oracle index-aligned with the edited text.
                oracle.erase(oracle.begin() + start, oracle.begin() + end);
                oracle.insert(oracle.begin() + start, static_cast<size_t>(insert.size()), inserted);
            }
            // A line break's characters share one style: the oracle keeps the CR's.
            for (qsizetype i = 1; i < text.size(); ++i) {
                if (text[i - 1] == u'\r' && text[i] == u'\n')
                    oracle[static_cast<size_t>(i)] = oracle[static_cast<size_t>(i - 1)];
            }
            std::string expected;
            std::string actual;
            // Both sides become one string, so a mismatch shows every character's style at once;
            // ASSERT ends the test at the first failing step.
            for (qsizetype i = 0; i < text.size(); ++i) {
                const TextStyle want = oracle[static_cast<size_t>(i)];
                const TextStyle got = styles.Shown(i);
                expected += std::to_string(want.color) + (want.bold ? "b " : " ");
                actual += std::to_string(got.color) + (got.bold ? "b " : " ");
            }
            ASSERT_EQ(actual, expected);
        }
    }
}

// A page's worth of ranges, far more than one block of the shared buffer holds, and a line with
// more ranges than a block: coloured left to right as a whole page is, then lines joined (their
// stretches moving to the buffer's end) and most of the text cut away (the buffer packed), each
// character keeping its style throughout.
TEST(LineStylesTest, ALargeColouringKeepsEveryStyleThroughMovesAndPacking)
{
    // 3000 lines of 42 characters (126000 in all) and a final 50000-character line, for 3001
    // blocks.
    QString text;
    for (int line = 0; line < 3000; ++line)
        text += QString(40, u'a') + QStringLiteral("\r\n");
    text += QString(50000, u'b');
    TextPositions map;
    map.Reset(text);
    LineStyles styles(map);
    std::vector<int> oracle(static_cast<size_t>(text.size()), -1);
    // Only even offsets are coloured, so each coloured character gets its own range that never
    // joins a neighbour. Each line's CR sits at an even offset (42k+40) and is skipped, so line
    // breaks stay plain.
    for (qsizetype i = 0; i < text.size(); i += 2) {
        if (text[i] == u'\r' || text[i] == u'\n')
            continue;
        const int color = static_cast<int>(i % 7);
        styles.Apply(i, i + 1, color, std::nullopt);
        oracle[static_cast<size_t>(i)] = color;
    }
    // Removes [start, end) from the styles, the map, the text and the oracle together, in the same
    // order the random test uses.
    auto cut = [&](qsizetype start, qsizetype end) {
        styles.BeginEdit(start, end, QString(), std::nullopt);
        map.Replace(start, end, QString());
        styles.EndEdit();
        text.remove(start, end - start);
        oracle.erase(oracle.begin() + start, oracle.begin() + end);
    };
    auto expectStyles = [&](const char *when) {
        int wrong = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // LF characters are skipped because a break's LF follows its CR's style. Only the
            // first three wrong positions are reported, to keep the output short.
            if (text[i] != u'\n' && styles.Shown(i).color != oracle[static_cast<size_t>(i)] && ++wrong <= 3)
                ADD_FAILURE() << when << ": position " << i;
        }
        EXPECT_EQ(wrong, 0) << when;
    };
    expectStyles("coloured");
    // Lines 100 to 150 joined into one, one line break at a time.
    for (int join = 0; join < 50; ++join)
        cut(map.BlockEnd(100), map.BlockStart(101));
    expectStyles("joined");
    // Most of the lines cut away: what they held is left behind, and the buffer is packed.
    cut(map.BlockStart(200), map.BlockStart(2900));
    expectStyles("cut");
    // Fifty joins leave 2951 blocks; the cut then removes blocks 200 to 2899, 2700 more, which
    // leaves 251. Every amount removed is even, so the long last line still starts at an even
    // offset.
    ASSERT_EQ(map.BlockCount(), 251);
    // The long line's ranges, and colouring on after all that.
    EXPECT_EQ(styles.Line(250).size(), 25000u);
    // Starts at offset 1, so the new colour 5 mostly lands on uncoloured odd offsets and adds new
    // ranges after the moves and the packing.
    for (qsizetype i = 1; i < text.size(); i += 50) {
        if (text[i] == u'\r' || text[i] == u'\n')
            continue;
        styles.Apply(i, i + 1, 5, std::nullopt);
        oracle[static_cast<size_t>(i)] = 5;
    }
    expectStyles("coloured again");
}

// Prints each range as [start,end) with its colour and a b when bold. The dumps show that a
// range's fields are start, length and style, so {5, 3, red} prints as [5,8).
std::string StyleRangesDump(const StyleRanges &ranges)
{
    std::string out;
    for (const StyleRange &r : ranges)
        out += "[" + std::to_string(r.start) + "," + std::to_string(r.End()) + ")c" + std::to_string(r.style.color)
               + (r.style.bold ? "b " : " ");
    return out;
}

TEST(FormatRangesTest, SetStyleSplitsAndJoins)
{
    struct Case
    {
        const char *name;
        StyleRanges start;
        int from, to;
        std::optional<int> color;
        std::optional<bool> bold;
        std::string expected;
    };
    const TextStyle red{1, false};
    const TextStyle blue{2, false};
    // In "bold keeps colour", bold over [2,6) keeps red on [2,4) and adds an uncoloured bold range
    // over the gap [4,6). Colour -1 with bold off clears a span.
    const std::vector<Case> cases = {
        {"into nothing", {}, 2, 5, 1, std::nullopt, "[2,5)c1 "},
        {"inside a range splits it", {{0, 10, red}}, 3, 5, 2, std::nullopt, "[0,3)c1 [3,5)c2 [5,10)c1 "},
        {"same colour joins", {{0, 3, red}, {5, 3, red}}, 3, 5, 1, std::nullopt, "[0,8)c1 "},
        {"over two ranges and a gap", {{0, 3, red}, {5, 3, blue}}, 1, 7, 2, std::nullopt, "[0,1)c1 [1,8)c2 "},
        {"plain removes", {{0, 10, red}}, 2, 4, -1, false, "[0,2)c1 [4,10)c1 "},
        {"bold keeps colour", {{0, 4, red}}, 2, 6, std::nullopt, true, "[0,2)c1 [2,4)c1b [4,6)c-1b "},
        {"touching left neighbour", {{0, 2, blue}}, 2, 4, 2, std::nullopt, "[0,4)c2 "},
        {"empty range changes nothing", {{0, 2, blue}}, 3, 3, 1, std::nullopt, "[0,2)c2 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StyleRanges ranges = c.start;
        SetStyle(ranges, c.from, c.to, c.color, c.bold);
        EXPECT_EQ(StyleRangesDump(ranges), c.expected);
    }
}

TEST(FormatRangesTest, EditsMoveRanges)
{
    const TextStyle red{1, false};
    struct Case
    {
        const char *name;
        int at, removed, inserted;
        std::optional<TextStyle> style;
        std::string expected;
    };
    // Start: [2,6) red, [8,10) red.
    const std::vector<Case> cases = {
        {"insert before moves", 0, 0, 3, std::nullopt, "[5,9)c1 [11,13)c1 "},
        {"insert inside grows", 4, 0, 2, std::nullopt, "[2,8)c1 [10,12)c1 "},
        {"insert at the end stays out", 6, 0, 2, std::nullopt, "[2,6)c1 [10,12)c1 "},
        {"insert at the start stays out", 2, 0, 2, std::nullopt, "[4,8)c1 [10,12)c1 "},
        {"remove across both joins what is left", 4, 5, 0, std::nullopt, "[2,5)c1 "},
        {"remove all", 0, 10, 0, std::nullopt, ""},
        {"given style", 7, 0, 1, TextStyle{3, true}, "[2,6)c1 [7,8)c3b [9,11)c1 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StyleRanges ranges = {{2, 4, red}, {8, 2, red}};
        ReplaceStyled(ranges, c.at, c.removed, c.inserted, c.style);
        EXPECT_EQ(StyleRangesDump(ranges), c.expected);
    }
    // Pieces of lengths 3, 2 and 5 cover [0,3), [3,5) and [5,10). The red range [1,7) falls into
    // all three, with each part counted from the start of its own piece.
    const std::vector<StyleRanges> split = SplitStyled({{1, 6, red}}, {3, 2, 5});
    ASSERT_EQ(split.size(), 3u);
    EXPECT_EQ(StyleRangesDump(split[0]), "[1,3)c1 ");
    EXPECT_EQ(StyleRangesDump(split[1]), "[0,2)c1 ");
    EXPECT_EQ(StyleRangesDump(split[2]), "[0,2)c1 ");
}

TEST(TypingRulesTest, EditedTagName)
{
    // The caret stands at "|".
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("<TABLE BORDER=1 |"), QStringLiteral("TABLE")},
        {QStringLiteral("<TA|BLE>"), QStringLiteral("TABLE")},
        {QStringLiteral("<|"), QString()},
        {QStringLiteral("< img src|"), QStringLiteral("img")},
        {QStringLiteral("</td|"), QStringLiteral("/td")},
        {QStringLiteral("<br/|"), QStringLiteral("br")},
        {QStringLiteral("<b>text|"), QString()},
        {QStringLiteral("text|"), QString()},
        {QStringLiteral("<p>a <a\r\nhref=|"), QStringLiteral("a")},
        {QStringLiteral("<a href=\"x>y|"), QString()},
    };
    // Cases show that a closing tag keeps its slash and a self-closing slash is dropped. The name
    // is found across a line break, and the result is empty when the caret is outside a tag or
    // after a '>' inside a quoted value.
    for (const auto &[marked, expected] : cases) {
        SCOPED_TRACE(marked.toStdString());
        // The caret is the index of '|'; the text is then split there into the part before and the
        // part after.
        const qsizetype caret = marked.indexOf(u'|');
        const QString text = QString(marked).remove(caret, 1);
        EXPECT_EQ(EditedTagName(QStringView(text).left(caret), QStringView(text).mid(caret)), expected);
    }
}

TEST(TypingRulesTest, EnterInsertion)
{
    struct Case
    {
        const char *name;
        QString line;
        bool setup, li;
        QString expected;
    };
    const QString crlf = QStringLiteral("\r\n");
    // Based on these cases, the setup flag copies the line's leading whitespace. The list-item
    // flag adds an upper-case <LI> only when the line, after its indent, opens an li tag; case
    // does not matter and attributes may follow, but <link> does not count.
    const std::vector<Case> cases = {
        {"plain", QStringLiteral("  abc"), false, false, crlf},
        {"indent", QStringLiteral("  \tabc"), true, false, crlf + QStringLiteral("  \t")},
        {"caret inside indent", QStringLiteral(" "), true, false, crlf + QStringLiteral(" ")},
        {"list item", QStringLiteral("  <li>one"), true, true, crlf + QStringLiteral("  <LI>")},
        {"list item without indent copy", QStringLiteral("  <Li value=2>one"), false, true, crlf + QStringLiteral("<LI>")},
        {"not a list item", QStringLiteral("<link>"), true, true, crlf},
        {"list item off", QStringLiteral("<LI>x"), true, false, crlf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnterInsertion(c.line, crlf, c.setup, c.li), c.expected);
    }
}

} // namespace

/*
 * Tests the HTML colouring in two layers. The pure scanners (ScanDocumentColors, ScanBlockColors,
 * ScanKeywords) are checked by dumping their ranges as one readable line per range. The passes on
 * a live editor control (ColorizeDocument, ColorizeBlock, ColorizeKeywords, RecolorAllEditors,
 * LoadColorSettings) are checked by reading back each character's colour and boldness as lettered
 * runs. The widget fixture builds a main window with a one-panel status bar and an editor window,
 * then sets four distinct test colours. StatusRecorder catches every text the status panel paints
 * during a pass, together with the control's state at that moment. ResetColorizeState is called in
 * both SetUp and TearDown, so the shared colouring globals start the same in every widget test.
 */
#include "editor/Colorize.h"
#include "editor/ColorizeRanges.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/FormRegistry.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Makes CR, LF and tab visible so each dump stays on one line per range: "a\r\nb" becomes
// a\\r\\nb.
QString Escaped(QStringView text)
{
    QString out = text.toString();
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return out;
}

const char *KindName(ColorKind kind)
{
    switch (kind) {
    case ColorKind::Tag: return "tag";
    case ColorKind::Value: return "value";
    case ColorKind::Comment: return "comment";
    case ColorKind::Keyword: return "keyword";
    }
    // Reached only for a value outside the four enumerators; it returns "?" so a stray kind shows
    // up in the dump instead of crashing.
    return "?";
}

// One line per range, in the order they are applied: kind, 0-based start, "bold" for bold
// ranges, and the characters covered between bars.
QString ColorRangesDump(QStringView text, const QList<ColorRange> &ranges)
{
    QStringList lines;
    // The ranges are dumped in the order returned, not sorted, so the expected strings also pin
    // that order. For example, keywords come grouped by keyword and not by position.
    for (const ColorRange &r : ranges) {
        lines << QStringLiteral("%1@%2%3 |%4|")
                     .arg(QLatin1String(KindName(r.kind)))
                     .arg(r.start)
                     .arg(r.bold ? QStringLiteral(" bold") : QString())
                     .arg(Escaped(text.mid(r.start, r.length)));
    }
    return lines.join(QLatin1Char('\n'));
}

// The keywords in the form the scanners search for: lower-cased with one trailing blank. So
// "if-->" is not marked, while "in " at the tail of "begin" is, since only the end of the word is
// bounded.
QStringList MarkedKeywords()
{
    QStringList keywords;
    for (const QString &name : ScriptKeywordNames())
        keywords << name.toLower() + QLatin1Char(' ');
    return keywords;
}

} // namespace

namespace orv {
// Lets gtest print a ProgressMark in failure messages as {rangeCount, percent%}.
void PrintTo(const ProgressMark &mark, std::ostream *os)
{
    *os << "{" << mark.rangeCount << ", " << mark.percent << "%}";
}
} // namespace orv

namespace {

struct ScanCase
{
    const char *name;
    QString text;
    QString expected;   // ColorRangesDump of the ranges
};

} // namespace

TEST(ScanDocumentColors, TagsValuesCommentsAndKeywords)
{
    const QStringList keywords = MarkedKeywords();
    const std::vector<ScanCase> cases = {
        {"anchor: quoted file name, unquoted target", QStringLiteral("<a href=\"plik.html\" target=_blank>x</a>"),
         QStringLiteral("tag@0 |<a href=\"plik.html\" target=_blank>|\n"
                        "value@9 |plik.html|\n"
                        "value@27 |_blank|\n"
                        "tag@35 |</a>|")},
        {"quoted value with blanks is whole", QStringLiteral("<img alt=\"a b c\" src=x.gif>"),
         QStringLiteral("tag@0 |<img alt=\"a b c\" src=x.gif>|\n"
                        "value@10 |a b c|\n"
                        "value@21 |x.gif|")},
        {"single quotes make an unquoted value", QStringLiteral("<p title='a b'>"),
         QStringLiteral("tag@0 |<p title='a b'>|\n"
                        "value@9 |'a|")},
        {"blank after the equals sign: no value", QStringLiteral("<p title= \"x y\">"),
         QStringLiteral("tag@0 |<p title= \"x y\">|")},
        {"'>' inside quotes ends the tag and the value", QStringLiteral("<a title=\"x>y\">z"),
         QStringLiteral("tag@0 |<a title=\"x>|\n"
                        "value@10 |x|")},
        {"'=' inside a quoted value is skipped", QStringLiteral("<a href=\"a=b\" c=d>"),
         QStringLiteral("tag@0 |<a href=\"a=b\" c=d>|\n"
                        "value@9 |a=b|\n"
                        "value@16 |d|")},
        {"'=' inside an unquoted value is skipped", QStringLiteral("<a href=a=b c=d>"),
         QStringLiteral("tag@0 |<a href=a=b c=d>|\n"
                        "value@8 |a=b|\n"
                        "value@14 |d|")},
        {"quote never closed: value ends at '>'", QStringLiteral("<a href=\"abc>"),
         QStringLiteral("tag@0 |<a href=\"abc>|\n"
                        "value@9 |abc|")},
        {"empty quoted value colours nothing", QStringLiteral("<a href=\"\" x=1>"),
         QStringLiteral("tag@0 |<a href=\"\" x=1>|\n"
                        "value@13 |1|")},
        {"tab and line break do not end an unquoted value", QStringLiteral("<a href=x\ty\r\nz c=d>"),
         QStringLiteral("tag@0 |<a href=x\\ty\\r\\nz c=d>|\n"
                        "value@8 |x\\ty\\r\\nz|\n"
                        "value@17 |d|")},
        {"upper-case tag", QStringLiteral("<A HREF=\"X.HTM\">"),
         QStringLiteral("tag@0 |<A HREF=\"X.HTM\">|\n"
                        "value@9 |X.HTM|")},
        {"comment with keywords, '>' of '-->' left alone", QStringLiteral("a<!-- If x return y -->b"),
         QStringLiteral("comment@1 |<!-- If x return y --|\n"
                        "keyword@6 bold |If |\n"
                        "keyword@11 bold |return |")},
        {"comment opened with '<--'", QStringLiteral("<-- for x -->"),
         QStringLiteral("comment@0 |<-- for x --|\n"
                        "keyword@4 bold |for |")},
        {"keyword at the end of a longer word, each keyword in table order",
         QStringLiteral("<!-- begin do in x do -->"),
         QStringLiteral("comment@0 |<!-- begin do in x do --|\n"
                        "keyword@11 bold |do |\n"
                        "keyword@19 bold |do |\n"
                        "keyword@8 bold |in |\n"
                        "keyword@14 bold |in |")},
        {"keyword not followed by a blank is not marked", QStringLiteral("<!-- x if-->"),
         QStringLiteral("comment@0 |<!-- x if--|")},
        {"shortest comment", QStringLiteral("<!-->x"),
         QStringLiteral("comment@0 |<!--|")},
        {"comment never closed runs to the end of the text", QStringLiteral("<b>a<!-- while x > y\r\nvar z"),
         QStringLiteral("tag@0 |<b>|\n"
                        "comment@4 |<!-- while x > y\\r\\nvar z|\n"
                        "keyword@22 bold |var |\n"
                        "keyword@9 bold |while |")},
        {"comment opener with no '>' after it ends the scan", QStringLiteral("<b>x<!-- abc"),
         QStringLiteral("tag@0 |<b>|")},
        {"last '<' without '>' ends the scan", QStringLiteral("<b>x</b><i y=1"),
         QStringLiteral("tag@0 |<b>|\n"
                        "tag@4 |</b>|")},
        {"CR LF and lone LF count as they are", QStringLiteral("<p>\r\n<a href=x>\n<br>\r\n"),
         QStringLiteral("tag@0 |<p>|\n"
                        "tag@5 |<a href=x>|\n"
                        "value@13 |x|\n"
                        "tag@16 |<br>|")},
        {"no tags", QStringLiteral("Ala ma kota > psa"), QString()},
        {"empty text", QString(), QString()},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorRangesDump(c.text, ScanDocumentColors(c.text, keywords).ranges), c.expected);
    }
}

// The caret goes to the index after the last coloured tag. In "<a>x<b>yz", "<b>" covers 4..6, so
// the caret is 7. A comment ends at its second "-", and an unclosed one runs to the end of the
// text. "<a>x<b" leaves it at 3 because "<b" has no ">", and text with no tag at all gives -1.
TEST(ScanDocumentColors, CaretStandsBehindTheLastTagColoured)
{
    const QStringList keywords = MarkedKeywords();
    EXPECT_EQ(ScanDocumentColors(QStringLiteral("<a>x<b>yz"), keywords).caret, 7);
    EXPECT_EQ(ScanDocumentColors(QStringLiteral("<a>x<!-- c -->y"), keywords).caret, 13);   // after the "-" of "->"
    EXPECT_EQ(ScanDocumentColors(QStringLiteral("<a>x<!-- c >y"), keywords).caret, 13);      // unclosed: end of text
    EXPECT_EQ(ScanDocumentColors(QStringLiteral("<a>x<b"), keywords).caret, 3);
    EXPECT_EQ(ScanDocumentColors(QStringLiteral("no tags"), keywords).caret, -1);
}

// The percentage is the next "<" as a share of the text; a new one shows only when it differs
// from the last shown by more than 5, and the end of the tags counts as 0.
TEST(ScanDocumentColors, ProgressMarks)
{
    // 100 characters, "<" at 1-based positions 1, 5, 12 and 17.
    QString text(100, QLatin1Char('x'));
    for (int position : {1, 5, 12, 17})
        text.replace(position - 1, 3, QStringLiteral("<i>"));
    const ColorScan scan = ScanDocumentColors(text, MarkedKeywords());
    ASSERT_EQ(scan.ranges.size(), 4);
    // After tag 1 the next "<" is at 5 (5%: nothing), after tag 2 at 12 (12%: shown), after
    // tag 3 at 17 (17%: only 5 from 12), after tag 4 none (0%: 12 from 12, shown).
    EXPECT_EQ(scan.progress, (QList<ProgressMark>{{2, 12}, {4, 0}}));

    // Tags at 0 and 5. After the first tag, the next "<" is at 1-based 6, which is 6% and more
    // than 5 from the starting 0, so it is shown. The end of the tags then shows 0, again 6 away.
    QString six(100, QLatin1Char('x'));
    six.replace(0, 3, QStringLiteral("<i>"));
    six.replace(5, 3, QStringLiteral("<i>"));
    // 0 to 6 shows 6; then the end of the tags shows 0 again.
    EXPECT_EQ(ScanDocumentColors(six, MarkedKeywords()).progress, (QList<ProgressMark>{{1, 6}, {2, 0}}));
}

// startPos and endPos are 1-based. A bound of 0 or less means the whole text, and the first tag at
// or after the start is coloured even when it begins past the end.
TEST(ScanBlockColors, FirstTagFromStartThenTagsBeginningUpToEnd)
{
    const QStringList keywords = MarkedKeywords();
    // 1-based positions:         1  4 5  8 9 12 13 16
    const QString text = QStringLiteral("<a>1<b>2<c>3<d>4");
    struct BlockCase
    {
        const char *name;
        qsizetype startPos;
        qsizetype endPos;
        QString expected;
    };
    const std::vector<BlockCase> cases = {
        {"both bounds 0: the whole text", 0, 0, QStringLiteral("tag@0 |<a>|\ntag@4 |<b>|\ntag@8 |<c>|\ntag@12 |<d>|")},
        {"negative bounds: the whole text", -5, -1, QStringLiteral("tag@0 |<a>|\ntag@4 |<b>|\ntag@8 |<c>|\ntag@12 |<d>|")},
        {"start on a '<' colours that tag", 5, 5, QStringLiteral("tag@4 |<b>|")},
        {"a tag beginning before the start is not coloured", 2, 6, QStringLiteral("tag@4 |<b>|")},
        {"a tag beginning at the end position is coloured", 4, 9, QStringLiteral("tag@4 |<b>|\ntag@8 |<c>|")},
        {"a tag beginning after the end position is not", 4, 8, QStringLiteral("tag@4 |<b>|")},
        {"no tag inside: the first one after is still coloured", 14, 15, QString()},
        {"no tag inside the block: the next one is coloured", 10, 11, QStringLiteral("tag@12 |<d>|")},
        {"end below start", 9, 1, QStringLiteral("tag@8 |<c>|")},
        {"start beyond the text", 40, 0, QString()},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorRangesDump(text, ScanBlockColors(text, c.startPos, c.endPos, keywords).ranges), c.expected);
    }
}

// Start 3 (1-based) is the "\n", so the first tag is "<a" at index 3. End 20 takes in the comment,
// which begins at index 17, but not "<b>" at index 31.
TEST(ScanBlockColors, CommentsAndValuesAsInTheWholeText)
{
    const QStringList keywords = MarkedKeywords();
    const QString text = QStringLiteral("x\r\n<a href=\"y\">\r\n<!-- new x --><b>");
    EXPECT_EQ(ColorRangesDump(text, ScanBlockColors(text, 3, 20, keywords).ranges),
              QStringLiteral("tag@3 |<a href=\"y\">|\n"
                             "value@12 |y|\n"
                             "comment@17 |<!-- new x --|\n"
                             "keyword@22 bold |new |"));
}

// Here start is a 0-based index and the third argument a length. [3, 20) holds "IF " at 6 and
// "While " at 12, but neither "if " at 0 nor "if " at 21. A start past the text gives no ranges,
// and a length of 1000 is cut to the text.
TEST(ScanKeywords, OnlyInsideTheRangeAndWithoutCase)
{
    const QStringList keywords = MarkedKeywords();
    const QString text = QStringLiteral("if x; IF y; While z; if ");
    EXPECT_EQ(ColorRangesDump(text, ScanKeywords(text, 3, 17, keywords)),
              QStringLiteral("keyword@6 bold |IF |\nkeyword@12 bold |While |"));
    EXPECT_EQ(ColorRangesDump(text, ScanKeywords(text, 0, 1000, keywords)),
              QStringLiteral("keyword@0 bold |if |\nkeyword@6 bold |IF |\nkeyword@21 bold |if |\nkeyword@12 bold |While |"));
    EXPECT_TRUE(ScanKeywords(text, 30, 5, keywords).isEmpty());
}

// The keyword marking as a plain search: for each keyword in table order, the first occurrence
// in the lower-cased range, then the next one from behind it, and so on.
TEST(ScanKeywords, SameAsSearchingKeywordByKeyword)
{
    const QStringList keywords = MarkedKeywords();
    QStringList words;
    for (const QString &name : ScriptKeywordNames())
        words << name << name.toLower() << name.left(1) + name.mid(1).toLower();
    words << QStringLiteral("begin") << QStringLiteral("iff") << QStringLiteral("typeofx") << QStringLiteral("ÓW")
          << QStringLiteral("x");
    const QStringList separators = {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("\t"),
                                    QStringLiteral("-"), QString(), QStringLiteral("\r\n"), QStringLiteral(" ; ")};
    QString text;
    // A fixed-seed linear congruential generator, so the 3000 random words and separators are the
    // same on every run and a failure can be repeated.
    quint32 seed = 12345;
    auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<quint32>(bound));
    };
    for (int i = 0; i < 3000; ++i)
        text += words[next(words.size())] + separators[next(separators.size())];

    QList<ColorRange> expected;
    const QString lowered = text.toLower();
    // The expected offsets come from the lower-cased copy but are dumped against the original, so
    // lower-casing must not change the length, "ÓW" included.
    ASSERT_EQ(lowered.size(), text.size());
    const qsizetype start = 7;
    const qsizetype length = text.size() - 20;
    const QString range = lowered.mid(start, length);
    for (const QString &keyword : keywords) {
        // The search resumes after the end of each match, so overlapping occurrences are not
        // counted, matching how the scanner searches.
        for (qsizetype at = range.indexOf(keyword); at >= 0; at = range.indexOf(keyword, at + keyword.size()))
            expected.append(ColorRange{start + at, keyword.size(), ColorKind::Keyword, true});
    }
    // Guards that the random text really exercises the scanner; with few matches the comparison
    // would prove little.
    ASSERT_GT(expected.size(), 1000);
    EXPECT_EQ(ColorRangesDump(text, ScanKeywords(text, start, length, keywords)), ColorRangesDump(text, expected));
}

TEST(InitScriptKeywords, FiftyFourKeywordsLowerCaseWithABlank)
{
    ResetColorizeState();
    InitScriptKeywords();
    EXPECT_EQ(ScriptKeywords[0], QString());
    EXPECT_EQ(ScriptKeywords[1], QStringLiteral("abstract "));
    EXPECT_EQ(ScriptKeywords[18], QStringLiteral("finaly "));
    EXPECT_EQ(ScriptKeywords[43], QStringLiteral("synchronized "));
    EXPECT_EQ(ScriptKeywords[54], QStringLiteral("with "));
    // Slot 0 is left empty, so the 54 keywords live in slots 1..54 and are joined from slot 1 on.
    const QStringList all(ScriptKeywords.begin() + 1, ScriptKeywords.end());
    EXPECT_EQ(all.join(QString()),
              QStringLiteral("abstract boolean break byte case catch char class const continue default delete do "
                             "double else extends false finaly float for function goto if implements import in "
                             "instanceof int interface long native new null package private protected public return "
                             "short static super switch synchronized this throw throws transient true try typeof var "
                             "void while with "));
}

// The passes on the real control.

namespace {

// Four distinct colours, so each colour kind read back from the control maps to exactly one letter
// in ShownColors.
constexpr int PlainColor = 0x111111;
constexpr int TagColor = 0xC00000;
constexpr int ValueColor = 0x008000;
constexpr int CommentColor = 0x808080;

// The plain colour in bold is a keyword and gets its own letter K without a "b" suffix. Any other
// bold colour gets "b" appended. A colour outside the four is printed as six hex digits.
QString ColorName(int color, bool bold)
{
    QString name;
    switch (color) {
    case PlainColor: name = bold ? QStringLiteral("K") : QStringLiteral("P"); return name;
    case TagColor: name = QStringLiteral("T"); break;
    case ValueColor: name = QStringLiteral("V"); break;
    case CommentColor: name = QStringLiteral("C"); break;
    default: name = QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0')); break;
    }
    return bold ? name + QStringLiteral("b") : name;
}

// The colours the control shows, as runs: "T{<a href=}V{x}T{>}P{text}". K is the plain colour in
// bold (a keyword). Line-break characters join the run they stand in.
QString ShownColors(const OrvEditor &editor)
{
    const QString text = editor.Text();
    QString out;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n')) {
            const QString name = ColorName(editor.ColorAt(i), editor.BoldAt(i));
            if (name != current) {
                if (!current.isEmpty())
                    out += QLatin1Char('}');
                out += name + QLatin1Char('{');
                current = name;
            }
        } else if (current.isEmpty()) {
            current = QStringLiteral("P");
            out += QStringLiteral("P{");
        }
        out += Escaped(QStringView(&ch, 1));
    }
    if (!current.isEmpty())
        out += QLatin1Char('}');
    return out;
}

// Writes the test colours into the shared settings the passes read, and switches colouring on.
void UseTestColors()
{
    ColorizeEnabled = true;
    GlobalColorValue = PlainColor;
    TagsColorValue = TagColor;
    LinksColorValue = ValueColor;
    CommentsColorValue = CommentColor;
}

// Records every text the status bar's first panel paints, in order. With a control given, each
// text is followed by what was true of the pass when it was shown: "colorizing" while the flag
// is set, and "hidden", "disabled", "locked" for the control.
class StatusRecorder : public QObject
{
public:
    explicit StatusRecorder(QLabel *label, const OrvEditor *editor = nullptr)
        : m_label(label), m_editor(editor)
    {
        label->installEventFilter(this);
    }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_label || event->type() != QEvent::Paint)
            return false;
        QStringList shown{m_label->text()};
        if (m_editor) {
            if (Colorizing)
                shown << QStringLiteral("colorizing");
            if (m_editor->isHidden())
                shown << QStringLiteral("hidden");
            if (!m_editor->isEnabled())
                shown << QStringLiteral("disabled");
            if (m_editor->Locked())
                shown << QStringLiteral("locked");
        }
        const QString entry = shown.join(QLatin1Char(' '));
        // A label can repaint the same text many times, so only a change from the previous entry
        // is recorded.
        if (texts.isEmpty() || texts.last() != entry)
            texts << entry;
        // Returning false lets the label still paint, so recording does not change what the user
        // sees.
        return false;
    }

private:
    QLabel *m_label;
    const OrvEditor *m_editor;
};

class ColorizeWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The status bar and its panel exist before the TEditor is created, so the new window
        // finds the panel that StatusPanel(1) later returns.
        ResetColorizeState();
        AttachStatusBar(frame.statusBar());
        AddStatusPanel(QStringLiteral("status"), 1);
        window = new TEditor(&frame);
        frame.setCentralWidget(window);
        frame.resize(800, 600);
        frame.show();
        // Lets the status panel show, so that it paints each text it is given.
        QApplication::processEvents();
        editor = window->EditedText;
        // Uncoloured text must read back as the plain colour, or it would print as a hex code
        // instead of P.
        editor->SetTextColor(PlainColor);
        // A new editor window reads the colouring settings; the tests set their own afterwards.
        UseTestColors();
        // "przed" marks the state before a pass, so a test can tell whether the pass touched the
        // status panel at all.
        ShowReadyStatus(QStringLiteral("przed"));
    }
    // The status bar belongs to `frame`, which is destroyed with the fixture, so it is detached
    // here before later code could write to it.
    void TearDown() override
    {
        SetMousePointer(0);
        AttachStatusBar(nullptr);
        ResetColorizeState();
    }

    QMainWindow frame;
    TEditor *window = nullptr;
    OrvEditor *editor = nullptr;
};

TEST_F(ColorizeWidgetTest, DocumentRangesOnTheControl)
{
    // For example, with `x= "e"` the blank after "=" means no value, so the tag colour runs on to
    // ">". In a comment, the closing ">" is left plain.
    const std::vector<ScanCase> cases = {
        {"anchor", QStringLiteral("<a href=\"plik.html\" target=_blank>x</a>"),
         QStringLiteral("T{<a href=\"}V{plik.html}T{\" target=}V{_blank}T{>}P{x}T{</a>}")},
        {"values: blanks in quotes, single quotes, blank after '='",
         QStringLiteral("<img alt=\"a b\" title='c d' x= \"e\">"),
         QStringLiteral("T{<img alt=\"}V{a b}T{\" title=}V{'c}T{ d' x= \"e\">}")},
        {"'>' inside quotes", QStringLiteral("<a title=\"x>y\">z"),
         QStringLiteral("T{<a title=\"}V{x}T{>}P{y\">z}")},
        {"comment with keywords", QStringLiteral("a<!-- if x return y -->b"),
         QStringLiteral("P{a}C{<!-- }K{if }C{x }K{return }C{y --}P{>b}")},
        {"unclosed comment", QStringLiteral("<b>a<!-- x > new y"),
         QStringLiteral("T{<b>}P{a}C{<!-- x > }K{new }C{y}")},
        {"CR LF lines", QStringLiteral("<p>\r\n<a href=x>\r\n<!-- z\r\n -->\r\nq<br>"),
         QStringLiteral("T{<p>\\r\\n<a href=}V{x}T{>\\r\\n}C{<!-- z\\r\\n --}P{>\\r\\nq}T{<br>}")},
        {"lone LF and lone CR lines", QStringLiteral("<p>\n<a href=x>\r<i>t\n"),
         QStringLiteral("T{<p>\\n<a href=}V{x}T{>\\r<i>}P{t\\n}")},
        {"last '<' without '>'", QStringLiteral("<b>x</b><i y=1"),
         QStringLiteral("T{<b>}P{x}T{</b>}P{<i y=1}")},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetText(c.text);
        ColorizeDocument(editor);
        EXPECT_EQ(ShownColors(*editor), c.expected);
        // A document pass leaves the caret where the scanner puts it, with nothing selected. The
        // control is enabled, visible and unlocked again, Colorizing is cleared, ChangeByUser is
        // set and IgnoreChange is cleared.
        EXPECT_EQ(editor->SelStart(), ScanDocumentColors(c.text, MarkedKeywords()).caret);
        EXPECT_EQ(editor->SelLength(), 0);
        EXPECT_TRUE(editor->isEnabled());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_FALSE(editor->Locked());
        EXPECT_FALSE(Colorizing);
        EXPECT_TRUE(ChangeByUser);
        EXPECT_FALSE(IgnoreChange);
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    }
}

// With colouring off, a pass leaves the text plain and clears Colorizing even when it was left
// set. It shows nothing in the status panel, so "przed" stays.
TEST_F(ColorizeWidgetTest, ColouringOffChangesNothingAndShowsNothing)
{
    ColorizeEnabled = false;
    Colorizing = true;
    editor->SetText(QStringLiteral("<a href=x>y</a>"));
    StatusRecorder recorder(StatusPanel(1));
    ColorizeDocument(editor);
    ColorizeBlock(editor, 0, 0);
    EXPECT_EQ(ShownColors(*editor), QStringLiteral("P{<a href=x>y</a>}"));
    EXPECT_FALSE(Colorizing);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("przed"));
    EXPECT_TRUE(recorder.texts.isEmpty()) << recorder.texts.join(QLatin1Char('|')).toStdString();
}

// Matches the ProgressMarks scan: 12% after tag 2, then 0% at the end, followed by "Gotowy" once
// the control is back.
TEST_F(ColorizeWidgetTest, DocumentStatusShowsThePercentage)
{
    // 100 characters with "<" at 1-based positions 1, 5, 12 and 17 (see ProgressMarks).
    QString text(100, QLatin1Char('x'));
    for (int position : {1, 5, 12, 17})
        text.replace(position - 1, 3, QStringLiteral("<i>"));
    editor->SetText(text);
    StatusRecorder recorder(StatusPanel(1), editor);
    ColorizeDocument(editor);
    // The control is hidden, disabled and locked only once the busy status is up.
    EXPECT_EQ(recorder.texts, (QStringList{QStringLiteral("Kolorowanie dokumentu... colorizing"),
                                           QStringLiteral("Kolorowanie dokumentu...12% colorizing hidden disabled locked"),
                                           QStringLiteral("Kolorowanie dokumentu...0% colorizing hidden disabled locked"),
                                           QStringLiteral("Gotowy")}));
}

// Start and end are 1-based. Before the block's first tag everything stays plain, and a tag that
// begins past the end stays plain too. The caret at 9 is kept, but the selection of 3 is dropped.
TEST_F(ColorizeWidgetTest, BlockColoursPartOfTheTextAndKeepsTheCaret)
{
    // 1-based:                         1    6          15             28
    const QString text = QStringLiteral("<a>\r\n<b c=d>\r\n<!-- if -->\r\n<e>");
    struct BlockCase
    {
        const char *name;
        qsizetype startPos;
        qsizetype endPos;
        QString expected;
    };
    const std::vector<BlockCase> cases = {
        {"whole text", 0, 0, QStringLiteral("T{<a>\\r\\n<b c=}V{d}T{>\\r\\n}C{<!-- }K{if }C{--}P{>\\r\\n}T{<e>}")},
        {"from inside the first tag to the comment", 2, 15,
         QStringLiteral("P{<a>\\r\\n}T{<b c=}V{d}T{>\\r\\n}C{<!-- }K{if }C{--}P{>\\r\\n<e>}")},
        {"the comment begins after the end", 2, 14,
         QStringLiteral("P{<a>\\r\\n}T{<b c=}V{d}T{>\\r\\n}P{<!-- if -->\\r\\n<e>}")},
        {"nothing inside: the next tag", 25, 26, QStringLiteral("P{<a>\\r\\n<b c=d>\\r\\n<!-- if -->\\r\\n}T{<e>}")},
        {"no tag after the start", 29, 0, QStringLiteral("P{<a>\\r\\n<b c=d>\\r\\n<!-- if -->\\r\\n<e>}")},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetText(text);
        editor->SetSelStart(9);
        editor->SetSelLength(3);
        ShowReadyStatus(QStringLiteral("przed"));
        StatusRecorder recorder(StatusPanel(1), editor);
        ColorizeBlock(editor, c.startPos, c.endPos);
        EXPECT_EQ(ShownColors(*editor), c.expected);
        EXPECT_EQ(editor->SelStart(), 9);
        EXPECT_EQ(editor->SelLength(), 0);
        EXPECT_TRUE(editor->isEnabled());
        EXPECT_FALSE(editor->Locked());
        EXPECT_EQ(recorder.texts, (QStringList{QStringLiteral("Kolorowanie bloku"), QStringLiteral("Gotowy")}));
    }
}

// Disabling a control takes the keyboard focus from it; a recoloured paste must leave the user
// typing in the document.
// A control that was never shown (not part of a window yet) must not pop up as a window of its own.
TEST_F(ColorizeWidgetTest, AControlNeverShownStaysHidden)
{
    // A control with no parent was never shown. The pass must still colour it, as the tag colour
    // at 0 shows, without making it visible as a window of its own.
    OrvEditor lone;
    lone.SetText(QStringLiteral("<a>"));
    ColorizeDocument(&lone);
    EXPECT_TRUE(lone.isHidden());
    EXPECT_EQ(lone.ColorAt(0), TagColor);
}

TEST_F(ColorizeWidgetTest, PassesLeaveTheFocusInTheControl)
{
    editor->SetText(QStringLiteral("<a>x</a>"));
    editor->SetFocus();
    // The focus may sit in a child of the control, so the same widget must have it again after
    // each pass.
    QWidget *focus = frame.focusWidget();
    ASSERT_TRUE(focus == editor || editor->isAncestorOf(focus));
    ColorizeBlock(editor, 0, 0);
    EXPECT_EQ(frame.focusWidget(), focus);
    ColorizeDocument(editor);
    EXPECT_EQ(frame.focusWidget(), focus);
}

// ColorizeDocument leaves IgnoreChange set when the caller had set it, and ColorizeBlock leaves it
// cleared when it was clear.
TEST_F(ColorizeWidgetTest, IgnoreChangeHeldByTheCallerStaysSet)
{
    editor->SetText(QStringLiteral("<!-- if x -->"));
    IgnoreChange = true;
    ColorizeDocument(editor);
    EXPECT_TRUE(IgnoreChange);
    IgnoreChange = false;
    ColorizeBlock(editor, 0, 0);
    EXPECT_FALSE(IgnoreChange);
}

TEST_F(ColorizeWidgetTest, KeywordsInAGivenRange)
{
    InitScriptKeywords();
    editor->SetText(QStringLiteral("if a\r\nwhile b if c"));
    // Range [2, 17) of "if a\r\nwhile b if c" holds "while " at 6 and "if " at 14, but not the "if
    // " at 0.
    ColorizeKeywords(editor, 2, 15);
    EXPECT_EQ(ShownColors(*editor), QStringLiteral("P{if a\\r\\n}K{while }P{b }K{if }P{c}"));
}

// The third window has colouring switched off and the registered "inne" widget is not an editor
// window. After the enabled pass, only the first two are coloured and the others are left alone.
TEST_F(ColorizeWidgetTest, RecolorAllEditorsColoursEveryEditorWindowThatColours)
{
    auto *second = new TEditor(&frame);
    second->EditedText->SetTextColor(PlainColor);
    auto *third = new TEditor(&frame);
    third->EditedText->SetTextColor(PlainColor);
    third->EditedText->SetUseColorise(false);
    UseTestColors();
    QWidget other;
    FormRegistry::RegisterForm(&other, QStringLiteral("inne"));
    editor->SetUseColorise(true);
    second->EditedText->SetUseColorise(true);
    editor->SetText(QStringLiteral("<a href=x>y"));
    second->EditedText->SetText(QStringLiteral("z<!-- do -->"));
    third->EditedText->SetText(QStringLiteral("<b>"));

    // Without ColorsChanged the pass does nothing, even with colouring on.
    RecolorAllEditors();   // no colour changed: nothing happens
    EXPECT_EQ(ShownColors(*editor), QStringLiteral("P{<a href=x>y}"));

    ColorsChanged = true;
    ColorizeEnabled = false;
    RecolorAllEditors();   // colouring off: the flag is cleared, nothing coloured
    EXPECT_FALSE(ColorsChanged);
    EXPECT_EQ(ShownColors(*editor), QStringLiteral("P{<a href=x>y}"));

    ColorsChanged = true;
    ColorizeEnabled = true;
    RecolorAllEditors();
    EXPECT_FALSE(ColorsChanged);
    EXPECT_EQ(ShownColors(*editor), QStringLiteral("T{<a href=}V{x}T{>}P{y}"));
    EXPECT_EQ(ShownColors(*second->EditedText), QStringLiteral("P{z}C{<!-- }K{do }C{--}P{>}"));
    EXPECT_EQ(ShownColors(*third->EditedText), QStringLiteral("P{<b>}"));
}

// A colour in the file is read with its first byte pair as the lowest byte: GlobalColor=102030
// becomes 0x302010, and TagsColor=0000FF becomes 0xFF0000. LinksColor goes to the parameter
// colour. Every editor window takes the loaded values.
TEST_F(ColorizeWidgetTest, LoadColorSettingsFromTheConfiguration)
{
    orvtest::TempFolder folder;
    auto *second = new TEditor(&frame);
    QWidget other;
    FormRegistry::RegisterForm(&other, QStringLiteral("inne"));

    ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.ini"),
                             "\r\n[Colorize]\r\nUseColorize=TRUE\r\nGlobalColor=102030\r\nTagsColor=0000FF\r\n"
                             "LinksColor=FF0000\r\nCommentsColor=00ff80\r\n"));
    MainIni.Init(folder.File(QStringLiteral("Orvanta.ini")));
    LoadColorSettings();
    EXPECT_TRUE(ColorizeEnabled);
    EXPECT_EQ(GlobalColorValue, 0x302010);
    EXPECT_EQ(TagsColorValue, 0xFF0000);
    EXPECT_EQ(LinksColorValue, 0x0000FF);
    EXPECT_EQ(CommentsColorValue, 0x80FF00);
    for (OrvEditor *control : {editor, second->EditedText}) {
        EXPECT_TRUE(control->UseColorise());
        EXPECT_EQ(control->TextColor(), 0x302010);
        EXPECT_EQ(control->TagColor(), 0xFF0000);
        EXPECT_EQ(control->ParameterColor(), 0x0000FF);
        EXPECT_EQ(control->CommentColor(), 0x80FF00);
    }

    // A missing UseColorize switches colouring off; anything but "true" too.
    ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.ini"), "\r\n[Colorize]\r\nUseColorize=1\r\n"));
    // Only "TRUE" switches colouring on; "1" switches it off, and the open editor windows follow
    // the setting.
    LoadColorSettings();
    EXPECT_FALSE(ColorizeEnabled);
    EXPECT_FALSE(second->EditedText->UseColorise());
    ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.ini"), "\r\n[Colorize]\r\nGlobalColor=000000\r\n"));
    editor->SetUseColorise(true);
    LoadColorSettings();
    EXPECT_FALSE(ColorizeEnabled);
    EXPECT_FALSE(editor->UseColorise());
}

} // namespace

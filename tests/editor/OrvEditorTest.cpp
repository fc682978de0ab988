/*
 * Exercises the OrvEditor text control through its program calls and through Qt key, mouse,
 * drag-and-drop and input-method events sent by hand. The checks are that positions, selections,
 * line numbers, colours and bold are counted over the exact text, with CR LF, lone CR and lone LF
 * kept as given. Each test gets a fresh Window that records the keys the control passes on, with
 * the control inside it, shown and focused; events go to the control's focus proxy. Load and
 * Marked turn a string marked with "|" for the caret and "[" "]" for a selection into the
 * control's state and back, so most cases compare whole pictures. The random tests keep a plain
 * QString and a colour per character beside the control, and compare line starts with a freshly
 * loaded control.
 */
#include "editor/OrvEditor.h"
#include "core/SharedState.h"
#include "platform/KeyCodes.h"

#include "EditorColours.h"
#include "QtPrinters.h"
#include "SelectionPicture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QAbstractScrollArea>
#include <QRandomGenerator>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace orv;

using orvtest::Blue;
using orvtest::Green;
using orvtest::Red;

namespace {

// The editor window around the control: it sees the keys the control leaves alone.
class Window : public QWidget
{
public:
    // Qt key codes of the presses that reach the window. CtrlZIsLeftToTheWindow expects Ctrl+Z
    // here, which it can only be if the control left the press to its parent.
    QList<int> keysSeen;

protected:
    // Only records the key, so a test can tell which keys went past the control.
    void keyPressEvent(QKeyEvent *event) override { keysSeen.append(event->key()); }
};

// The fixture makes a new window and control for every test, so settings such as SetSetupCarret or
// a connected handler do not carry from one test into the next.
class OrvEditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The window is made first because the control is created as its child; Qt's parent
        // ownership then deletes the control when the window is destroyed.
        window = std::make_unique<Window>();
        editor = new OrvEditor(window.get());
        editor->resize(640, 400);
        window->resize(640, 400);
        // Shown and focused as in use, so that key and mouse events reach the control the way they
        // come from the keyboard and mouse.
        window->show();
        editor->SetFocus();
    }

    // Events are sent to the focus proxy, the inner widget that takes the input. Tests that need
    // mouse or drop events cast it to QAbstractScrollArea to reach its viewport.
    QWidget *View() const { return editor->focusProxy(); }

    // Sends a key press and its release to the control as the keyboard would; returns whether
    // the press was accepted by the control or a widget around it.
    bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(View(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(View(), &release);
        // Only the press counts: a press left unaccepted has gone on to the widget around the
        // control.
        return press.isAccepted();
    }

    // Types keys: characters as themselves, "\r" as Enter, "\b" as Backspace, "\x7f" as Delete.
    void Keys(const QString &keys)
    {
        for (const QChar ch : keys) {
            switch (ch.unicode()) {
            case u'\r': Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); break;
            case u'\b': Key(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")); break;
            case 0x7f: Key(Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f))); break;
            case u'\t': Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")); break;
            default: {
                // Upper-case letters are sent with Shift, so that handlers see a shifted key, as
                // "A" in KeyHandlersSeeWindowsCodes shows.
                const bool upper = ch.isUpper();
                // Qt letter keys carry the upper-case code, so "a" is sent as Key_A. Characters
                // past ASCII have no key of their own; they go as Key_unknown with the character
                // only in the event text.
                const int key = ch.unicode() < 0x80 ? static_cast<int>(ch.toUpper().unicode()) : static_cast<int>(Qt::Key_unknown);
                Key(key, upper ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
            }
            }
        }
    }

    // Loads a text marked with the selection: "|" is the caret, "[" and "]" enclose a selection.
    void Load(const QString &marked) { orvtest::Load(*editor, marked); }
    // The text with the selection marked as Load takes it.
    QString Marked() const { return orvtest::Picture(*editor); }

    // Declared before the raw control pointer, which the window owns. When the fixture is
    // destroyed, the window is deleted and the control with it.
    std::unique_ptr<Window> window;
    OrvEditor *editor = nullptr;
};

// Where the control must put a position: clamped, and out of a CR LF to before its CR.
qsizetype Normalized(const QString &text, qsizetype position)
{
    // Clamps to 0..size first, so -1 gives 0 and size+1 gives size before the CR LF check runs.
    position = std::clamp<qsizetype>(position, 0, text.size());
    // A position between the CR and the LF of one break is moved back before the CR. In
    // "ab\r\ncd", 3 becomes 2, while a lone CR or LF never moves a position.
    if (position > 0 && position < text.size() && text[position - 1] == u'\r' && text[position] == u'\n')
        --position;
    return position;
}

// Texts with each kind of break, an empty text, and characters other than breaks, among them the
// paragraph mark that SetSelTextKeepsEveryOtherBreak treats as a line. All of them must come back
// from the control unchanged.
const std::vector<std::pair<const char *, QString>> &MixedTexts()
{
    // Built once, on the first call, and shared by every test that loops over it.
    static const std::vector<std::pair<const char *, QString>> texts = {
        {"empty", QString()},
        {"CR LF", QStringLiteral("<p>\r\nab\r\n\r\ncd\r\n")},
        {"LF", QStringLiteral("<p>\nab\n\ncd\n")},
        {"CR", QStringLiteral("<p>\rab\r\rcd\r")},
        {"mixed", QStringLiteral("a\r\nbb\ncc\rd\r\n\n\r\r\ne")},
        {"special marks", QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b\r\n") + QChar(0xFDD0) + QChar(0x00A0)},
    };
    return texts;
}

// Tries every start and every length, one past each end included, and checks SelStart, SelLength
// and SelText against Normalized, and TextMid against a plain mid.
TEST_F(OrvEditorTest, SelectionsCountOverTheExactText)
{
    for (const auto &[name, text] : MixedTexts()) {
        SCOPED_TRACE(name);
        editor->SetText(text);
        ASSERT_EQ(editor->Text(), text);
        ASSERT_EQ(editor->Length(), text.size());
        for (qsizetype start = -1; start <= text.size() + 1; ++start) {
            // The upper bound shrinks as the start grows, so start plus length stays at most one
            // past the end of the text.
            for (qsizetype length = -1; length <= text.size() + 1 - std::max<qsizetype>(start, 0); ++length) {
                SCOPED_TRACE(testing::Message() << "start " << start << " length " << length);
                editor->SetSelStart(start);
                editor->SetSelLength(length);
                const qsizetype expectedStart = Normalized(text, start);
                // The end is found from the normalized start, a negative length counts as 0, and
                // the end is never before the start. In "ab\r\ncd", start 3 becomes 2, and length
                // 2 then ends at 4, which selects the whole CR LF.
                const qsizetype expectedEnd = std::max(expectedStart, Normalized(text, expectedStart + std::max<qsizetype>(length, 0)));
                ASSERT_EQ(editor->SelStart(), expectedStart);
                ASSERT_EQ(editor->SelLength(), expectedEnd - expectedStart);
                ASSERT_EQ(editor->SelText(), text.mid(expectedStart, expectedEnd - expectedStart));
                // TextMid is not moved out of a CR LF: only its start is clamped and a negative
                // length taken as 0, so it can return half a break.
                ASSERT_EQ(editor->TextMid(start, length), text.mid(std::clamp<qsizetype>(start, 0, text.size()),
                                                                   std::max<qsizetype>(length, 0)));
            }
        }
    }
}

// Single cases with names, to show one by one the rules that SelectionsCountOverTheExactText
// checks in bulk.
TEST_F(OrvEditorTest, SelectionTable)
{
    struct Case
    {
        const char *name;
        QString text;
        qsizetype start, length;
        QString selected;     // the text with the selection the control ends up with
    };
    const std::vector<Case> cases = {
        {"inside a line", QStringLiteral("ab\r\ncd"), 1, 1, QStringLiteral("a[b]\r\ncd")},
        {"the whole CR LF", QStringLiteral("ab\r\ncd"), 2, 2, QStringLiteral("ab[\r\n]cd")},
        {"end between CR and LF goes before the CR", QStringLiteral("ab\r\ncd"), 0, 3, QStringLiteral("[ab]\r\ncd")},
        {"start between CR and LF goes before the CR", QStringLiteral("ab\r\ncd"), 3, 2, QStringLiteral("ab[\r\n]cd")},
        {"lone CR and LF count one", QStringLiteral("a\rb\nc"), 1, 3, QStringLiteral("a[\rb\n]c")},
        {"past the end", QStringLiteral("ab\r\n"), 3, 9, QStringLiteral("ab[\r\n]")},
        {"negative start", QStringLiteral("ab"), -4, 1, QStringLiteral("[a]b")},
    };
    // The same control is reused, and SetText replaces the text and selection of the case before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetText(c.text);
        editor->SetSelStart(c.start);
        editor->SetSelLength(c.length);
        EXPECT_EQ(Marked(), c.selected);
    }
}

// SetSelText must change only the selected text. Breaks outside it stay as they were, and a CR and
// an LF that become neighbours turn into one CR LF line break.
TEST_F(OrvEditorTest, SetSelTextKeepsEveryOtherBreak)
{
    struct Case
    {
        const char *name;
        QString marked;   // before, with the selection
        QString text;     // put in its place
        QString expected;
        int lines;
    };
    const std::vector<Case> cases = {
        {"across mixed lines", QStringLiteral("a\r\nb[b\ncc\rd]d\r\ne"), QStringLiteral("X"), QStringLiteral("a\r\nbX|d\r\ne"), 3},
        {"breaks inserted as given", QStringLiteral("a\r\n|b\nc"), QStringLiteral("1\r2\n3\r\n"), QStringLiteral("a\r\n1\r2\n3\r\n|b\nc"), 6},
        {"split line keeps its break", QStringLiteral("ab|cd\rx"), QStringLiteral("\n"), QStringLiteral("ab\n|cd\rx"), 3},
        {"LF after a lone CR makes a CR LF", QStringLiteral("a\r|b"), QStringLiteral("\nc"), QStringLiteral("a\r\nc|b"), 2},
        {"CR before a lone LF makes a CR LF", QStringLiteral("a|\nb"), QStringLiteral("c\r"), QStringLiteral("ac\r\n|b"), 2},
        {"removal joins CR and LF", QStringLiteral("a\r[X]\nb"), QString(), QStringLiteral("a\r\n|b"), 2},
        {"merged line keeps the last break", QStringLiteral("a[b\r\nc]d\ne"), QString(), QStringLiteral("a|d\ne"), 2},
        {"whole text", QStringLiteral("[a\r\nb\rc]"), QStringLiteral("z"), QStringLiteral("z|"), 1},
        {"into empty", QStringLiteral("|"), QStringLiteral("x\r\n"), QStringLiteral("x\r\n|"), 2},
        {"paragraph mark is a line of its own", QStringLiteral("a|b"), QString(QChar(0x2029)), QStringLiteral("a") + QChar(0x2029) + QStringLiteral("|b"), 2},
    };
    // For each case, the text is checked twice (see the comment below), then the line count, then
    // every line start against a control that was given the final text at once.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.marked);
        editor->SetSelText(c.text);
        QString plain = c.expected;
        plain.remove(u'|');
        // First from the document itself, then from the cached text.
        EXPECT_EQ(editor->TextMid(0, editor->Length()), plain);
        EXPECT_EQ(Marked(), c.expected);
        EXPECT_EQ(editor->LineCount(), c.lines);
        // The lines agree with those of the same text loaded afresh.
        OrvEditor fresh;
        fresh.SetText(plain);
        ASSERT_EQ(fresh.LineCount(), editor->LineCount());
        for (int line = 0; line < fresh.LineCount(); ++line)
            EXPECT_EQ(editor->LineIndex(line), fresh.LineIndex(line)) << "line " << line;
    }
}

// Random edits through SetSelText and keys against a plain string, with colours on the way.
TEST_F(OrvEditorTest, RandomEditsKeepTextPositionsAndColours)
{
    // CR LF appears twice, so that pairs form often and edits split or join them, while CR and LF
    // can also appear alone.
    const QString alphabet = QStringLiteral("ab<>\r\n\r\n");
    for (quint32 seed = 1; seed <= 6; ++seed) {
        // A fixed seed makes each run take the same edits, so a failing step can be found again
        // from the seed and step in the trace.
        QRandomGenerator random(seed);
        auto randomText = [&](int maxLength) {
            QString text;
            const int n = static_cast<int>(random.bounded(maxLength + 1));
            for (int i = 0; i < n; ++i)
                text += alphabet[static_cast<qsizetype>(random.bounded(static_cast<int>(alphabet.size())))];
            return text;
        };
        QString text = randomText(40);
        editor->SetText(text);
        // The colour each character must show; -2 for inserted text, which may take either.
        std::vector<int> colors(static_cast<size_t>(text.size()), -1);
        for (int step = 0; step < 150; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            const auto start = static_cast<qsizetype>(random.bounded(static_cast<int>(text.size()) + 1));
            // The length is bounded by what is left after the start, so the selection never runs
            // past the end.
            const auto length = static_cast<qsizetype>(random.bounded(static_cast<int>(text.size() - start) + 1));
            editor->SetSelStart(start);
            editor->SetSelLength(length);
            // The control's own start and length are used for the model, because a start inside a
            // CR LF has been moved before the CR.
            const qsizetype s = editor->SelStart();
            const qsizetype n = editor->SelLength();
            ASSERT_EQ(s, Normalized(text, start));
            qsizetype removeAt = s;
            qsizetype removeLength = n;
            QString insert;
            // Four actions, equally likely: colour the selection, replace it with random text,
            // Backspace, or Delete.
            switch (random.bounded(4)) {
            case 0: {
                const int color = static_cast<int>(random.bounded(3));
                editor->SetSelColor(color);
                for (qsizetype i = s; i < s + n; ++i)
                    colors[static_cast<size_t>(i)] = color;
                // Colouring removes nothing. With insert still empty, the replace at the end of
                // the step changes no text.
                removeLength = 0;
                break;
            }
            case 1:
                insert = randomText(4);
                editor->SetSelText(insert);
                break;
            case 2:
                Keys(QStringLiteral("\b"));
                if (n == 0) {
                    // Backspace with no selection takes nothing at the start, a whole CR LF when
                    // one stands before the caret, and one character otherwise. With a selection
                    // it takes exactly the selection, as set above.
                    removeLength = s == 0 ? 0 : (s >= 2 && text.mid(s - 2, 2) == NL ? 2 : 1);
                    removeAt = s - removeLength;
                }
                break;
            default:
                Keys(QString(QChar(0x7f)));
                if (n == 0)
                    removeLength = s == text.size() ? 0 : (text.mid(s, 2) == NL ? 2 : 1);
                break;
            }
            // The model takes the same edit, and the colour vector loses the removed slots and
            // gains -2 for each inserted character.
            text.replace(removeAt, removeLength, insert);
            colors.erase(colors.begin() + removeAt, colors.begin() + removeAt + removeLength);
            colors.insert(colors.begin() + removeAt, static_cast<size_t>(insert.size()), -2);
            // A CR and an LF that the edit brought together are one line break, made anew.
            for (const qsizetype p : {removeAt - 1, removeAt + insert.size() - 1}) {
                // Checked just before the edit and at the end of the inserted text, the two places
                // where a CR and an LF can have become neighbours.
                if (p >= 0 && p + 1 < text.size() && text[p] == u'\r' && text[p + 1] == u'\n')
                    colors[static_cast<size_t>(p)] = colors[static_cast<size_t>(p + 1)] = -2;
            }
            ASSERT_EQ(editor->TextMid(0, editor->Length()), text);
            // The cached text catches up with several edits at once.
            if (step % 4 == 3) {
                ASSERT_EQ(editor->Text(), text);
            }
            for (qsizetype i = 0; i < text.size(); ++i) {
                const int expected = colors[static_cast<size_t>(i)];
                if (expected != -2) {
                    // Inserted characters (-2) are skipped. Every other character must keep the
                    // colour it was given, or TextColor if it was never coloured.
                    ASSERT_EQ(editor->ColorAt(i), expected < 0 ? editor->TextColor() : expected) << "at " << i;
                }
            }
            // After every step, the line starts are checked against a fresh control holding the
            // same text.
            OrvEditor fresh;
            fresh.SetText(text);
            ASSERT_EQ(editor->LineCount(), fresh.LineCount());
            for (int line = 0; line < fresh.LineCount(); ++line)
                ASSERT_EQ(editor->LineIndex(line), fresh.LineIndex(line)) << "line " << line;
        }
    }
}

TEST_F(OrvEditorTest, ColoursInsideALineOfManyRangesChangeOnlyWhereSet)
{
    // One line coloured from left to right in many short ranges (as a page's tags are), then
    // colours and bold set at random places inside it, over ranges, between them and across
    // the line break: every character shows what was set last over it.
    const QString text = QString(600, u'a') + NL + QString(50, u'b');
    editor->SetText(text);
    std::vector<int> colors(static_cast<size_t>(text.size()), -1);
    std::vector<bool> bold(static_cast<size_t>(text.size()), false);
    // An empty optional leaves that attribute alone, so one call can set colour, bold, or both.
    auto set = [&](qsizetype start, qsizetype length, std::optional<int> color, std::optional<bool> isBold) {
        editor->SetSelStart(start);
        editor->SetSelLength(length);
        if (color)
            editor->SetSelColor(*color);
        if (isBold)
            editor->SetSelBold(*isBold);
        for (qsizetype i = start; i < start + length; ++i) {
            if (color)
                colors[static_cast<size_t>(i)] = *color;
            if (isBold)
                bold[static_cast<size_t>(i)] = *isBold;
        }
    };
    // Ranges of 5 characters every 7 leave two plain characters between ranges, and the colour
    // alternates with the range (0 Blue, 7 Red, 14 Blue, ...).
    for (qsizetype at = 0; at + 5 <= 600; at += 7)
        set(at, 5, at % 2 ? Red : Blue, std::nullopt);
    QRandomGenerator random(7);
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        // Starts are in the first line. Lengths up to 29 can run up to character 628, past the
        // break into the second line, which the model vector covers.
        const auto start = static_cast<qsizetype>(random.bounded(600));
        const auto length = static_cast<qsizetype>(random.bounded(1, 30));
        switch (random.bounded(3)) {
        case 0: set(start, length, static_cast<int>(random.bounded(3)) == 0 ? Green : Red, std::nullopt); break;
        case 1: set(start, length, std::nullopt, random.bounded(2) == 0); break;
        default: set(start, length, Blue, true); break;
        }
        // Only the first line is compared, but the ranges that crossed the break must not have
        // changed anything in it.
        for (qsizetype i = 0; i < 600; ++i) {
            const int expected = colors[static_cast<size_t>(i)];
            ASSERT_EQ(editor->ColorAt(i), expected < 0 ? editor->TextColor() : expected) << "at " << i;
            ASSERT_EQ(editor->BoldAt(i), bold[static_cast<size_t>(i)]) << "at " << i;
        }
    }
}

TEST_F(OrvEditorTest, KeysEditTheExactText)
{
    struct Case
    {
        const char *name;
        QString before;
        QString keys;
        QString after;
        // Sets SetSetupCarret for the case; both flags are set before every case because the same
        // control runs all of them.
        bool setupCaret = false;
        bool extendLI = false;
    };
    const std::vector<Case> cases = {
        {"typing", QStringLiteral("|"), QStringLiteral("Ab<"), QStringLiteral("Ab<|")},
        {"typing over a selection", QStringLiteral("a[bc]d"), QStringLiteral("x"), QStringLiteral("ax|d")},
        {"Backspace takes a CR LF whole", QStringLiteral("ab\r\n|cd"), QStringLiteral("\b"), QStringLiteral("ab|cd")},
        {"Delete takes a CR LF whole", QStringLiteral("ab|\r\ncd"), QStringLiteral("\x7f"), QStringLiteral("ab|cd")},
        {"Backspace takes a lone LF", QStringLiteral("a\n|\rb"), QStringLiteral("\b"), QStringLiteral("a|\rb")},
        {"Delete takes a lone CR", QStringLiteral("a|\r\n\nb"), QStringLiteral("\x7f\x7f"), QStringLiteral("a|b")},
        {"Backspace at the start", QStringLiteral("|ab"), QStringLiteral("\b"), QStringLiteral("|ab")},
        {"Delete at the end", QStringLiteral("ab|"), QStringLiteral("\x7f"), QStringLiteral("ab|")},
        {"Backspace of a selection", QStringLiteral("a[b\r\nc]d"), QStringLiteral("\b"), QStringLiteral("a|d")},
        {"Backspace joins CR and LF", QStringLiteral("a\rX|\nb"), QStringLiteral("\b"), QStringLiteral("a\r\n|b")},
        {"Enter in a CR LF document", QStringLiteral("ab|\r\ncd"), QStringLiteral("\r"), QStringLiteral("ab\r\n|\r\ncd")},
        {"Enter in an LF document", QStringLiteral("ab\ncd|"), QStringLiteral("\r"), QStringLiteral("ab\ncd\n|")},
        {"Enter in a CR document", QStringLiteral("a|b\rc"), QStringLiteral("\r"), QStringLiteral("a\r|b\rc")},
        {"Enter in an empty document", QStringLiteral("|"), QStringLiteral("\rx"), QStringLiteral("\r\nx|")},
        {"Enter on a line without breaks", QStringLiteral("ab|"), QStringLiteral("\r"), QStringLiteral("ab\r\n|")},
        {"Enter then Backspace", QStringLiteral("ab|cd\ne"), QStringLiteral("\r\b"), QStringLiteral("ab|cd\ne")},
        {"Tab", QStringLiteral("a|"), QStringLiteral("\t"), QStringLiteral("a\t|")},
        {"SetupCarret copies the indentation", QStringLiteral("  \t<p>text|\r\nnext"), QStringLiteral("\r"),
         QStringLiteral("  \t<p>text\r\n  \t|\r\nnext"), true},
        {"SetupCarret within the indentation", QStringLiteral(" | x"), QStringLiteral("\r"), QStringLiteral(" \r\n | x"), true},
        {"ExtendLI in a list", QStringLiteral("<UL>\r\n  <li>one|\r\n</UL>"), QStringLiteral("\r"),
         QStringLiteral("<UL>\r\n  <li>one\r\n  <LI>|\r\n</UL>"), true, true},
        {"ExtendLI without SetupCarret", QStringLiteral("\t<LI>one|"), QStringLiteral("\r"), QStringLiteral("\t<LI>one\r\n<LI>|"), false, true},
        {"ExtendLI outside a list", QStringLiteral("<p>one|"), QStringLiteral("\r"), QStringLiteral("<p>one\r\n|"), false, true},
    };
    // The cases run one after another on one control; Load replaces the text before each.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Enter inserts the break kind the case's text already uses: CR LF in a CR LF text, LF in
        // an LF text, CR in a CR text, and CR LF when there is no break.
        editor->SetSetupCarret(c.setupCaret);
        editor->SetExtendLI(c.extendLI);
        Load(c.before);
        Keys(c.keys);
        EXPECT_EQ(Marked(), c.after);
    }
}

// UserEdited reports the start, the removed text and the inserted text of each edit made from the
// keyboard; the handler shows CR and LF escaped.
TEST_F(OrvEditorTest, UserEditedReportsWhatChanged)
{
    QStringList edits;
    QObject::connect(editor, &OrvEditor::UserEdited, [&](qsizetype start, const QString &removed, const QString &inserted) {
        QString line = QString::number(start) + QLatin1Char(':');
        for (const QString &part : {removed, inserted}) {
            QString shown = part;
            shown.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"));
            line += shown + QLatin1Char('/');
        }
        edits.append(line);
    });
    editor->SetSetupCarret(true);
    Load(QStringLiteral("  ab\r\n|cd"));
    // On "  ab\r\n|cd": Backspace removes the CR LF at 4; Enter inserts CR LF with the two-space
    // indentation at 4; X goes in at 8; Delete removes "c" at 9. The SetSelText after them is a
    // program edit and gives no report.
    Keys(QStringLiteral("\b\rX\x7f"));
    editor->SetSelText(QStringLiteral("not reported"));
    EXPECT_EQ(edits, (QStringList{QStringLiteral("4:\\r\\n//"), QStringLiteral("4:/\\r\\n  /"), QStringLiteral("8:/X/"),
                                  QStringLiteral("9:c//")}));
}

// EnterText returns what Enter would insert here: the text's LF, the line's two-space indentation
// copied by SetupCarret, and "<LI>" in capitals added by ExtendLI.
TEST_F(OrvEditorTest, EnterTextShowsWhatEnterInserts)
{
    editor->SetSetupCarret(true);
    editor->SetExtendLI(true);
    Load(QStringLiteral("a\n  <li>b|"));
    EXPECT_EQ(editor->EnterText(), QStringLiteral("\n  <LI>"));
}

TEST_F(OrvEditorTest, KeyHandlersSeeWindowsCodes)
{
    QStringList seen;
    // The code and shift state are passed by reference, so a handler can change them; the next
    // tests clear them to stop keys.
    QObject::connect(editor, &OrvEditor::OnKeyDown, [&](int &code, int &shift) {
        seen.append(QStringLiteral("down %1 %2").arg(code).arg(shift));
    });
    QObject::connect(editor, &OrvEditor::onKeyPress, [&](int &ascii) { seen.append(QStringLiteral("press %1").arg(ascii)); });
    QObject::connect(editor, &OrvEditor::OnKeyUp, [&](int &code, int &shift) {
        seen.append(QStringLiteral("up %1 %2").arg(code).arg(shift));
    });
    QObject::connect(editor, &OrvEditor::onChange, [&] { seen.append(QStringLiteral("change")); });
    Key(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    Key(Qt::Key_Comma, Qt::ControlModifier);
    Key(Qt::Key_F4);
    Key(Qt::Key_Less, Qt::ShiftModifier, QStringLiteral("<"));
    Key(Qt::Key_Delete);
    // A typing key gives down, press, change, up. Ctrl+comma and F4 give no press. Shift+"<" comes
    // down as 188 with shift 1 and presses 60. Delete at the end of the text changes nothing, so
    // it gives no change. Shift counts 1 and Ctrl 2 in the shift value.
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("down 65 1"), QStringLiteral("press 65"), QStringLiteral("change"), QStringLiteral("up 65 1"),
                        QStringLiteral("down 13 0"), QStringLiteral("press 13"), QStringLiteral("change"), QStringLiteral("up 13 0"),
                        QStringLiteral("down 188 2"), QStringLiteral("up 188 2"),
                        QStringLiteral("down 115 0"), QStringLiteral("up 115 0"),
                        QStringLiteral("down 188 1"), QStringLiteral("press 60"), QStringLiteral("change"), QStringLiteral("up 188 1"),
                        QStringLiteral("down 46 0"), QStringLiteral("up 46 0"),
                    }));
    // Enter in a text with no break inserted CR LF.
    EXPECT_EQ(editor->Text(), QStringLiteral("A\r\n<"));
}

// A handler that sets the key code to 0 stops the key. Here every key but Backspace is stopped:
// typing, Enter, Delete and Left do nothing and raise no onKeyPress.
TEST_F(OrvEditorTest, ClearedKeyCodeKeepsTheKeyFromTheControl)
{
    int presses = 0;
    QObject::connect(editor, &OrvEditor::OnKeyDown, [](int &code, int &) {
        if (code != VK::Back)
            code = 0;
    });
    QObject::connect(editor, &OrvEditor::onKeyPress, [&](int &) { ++presses; });
    Load(QStringLiteral("ab|"));
    Keys(QStringLiteral("x\r\x7f"));
    Key(Qt::Key_Left);
    EXPECT_EQ(Marked(), QStringLiteral("ab|"));
    EXPECT_EQ(presses, 0);
    Keys(QStringLiteral("\b"));
    EXPECT_EQ(Marked(), QStringLiteral("a|"));
}

// onKeyPress can drop a character by setting it to 0 or change it into another: "xay" types "by".
TEST_F(OrvEditorTest, KeyPressCanCancelOrChangeTheCharacter)
{
    QObject::connect(editor, &OrvEditor::onKeyPress, [](int &ascii) {
        if (ascii == 'x')
            ascii = 0;
        else if (ascii == 'a')
            ascii = 'b';
    });
    Load(QStringLiteral("|"));
    Keys(QStringLiteral("xay"));
    EXPECT_EQ(Marked(), QStringLiteral("by|"));
}

TEST_F(OrvEditorTest, CtrlVPastesPlainTextEvenWhenCleared)
{
    auto *mime = new QMimeData;
    mime->setText(QStringLiteral("p\r\nq"));
    mime->setHtml(QStringLiteral("<b>rich</b>"));
    // The clipboard takes ownership of the QMimeData given to it, so the object is not deleted
    // here. It holds both plain text and HTML, and the control must paste the plain text as it
    // stands, CR LF included.
    QApplication::clipboard()->setMimeData(mime);

    Load(QStringLiteral("a|b"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Marked(), QStringLiteral("ap\r\nq|b"));

    // The window's handler clears Ctrl+V and Shift+V: they still paste and type.
    QObject::connect(editor, &OrvEditor::OnKeyDown, [](int &code, int &shift) {
        if (code == VK::KeyV && (shift == ShiftMask || shift == CtrlMask))
            code = 0;
    });
    Load(QStringLiteral("a|b"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ShiftModifier, QStringLiteral("V"));
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Marked(), QStringLiteral("ap\r\nqVp\r\nq|b"));
}

TEST_F(OrvEditorTest, CutAndCopyPutTheExactTextOnTheClipboard)
{
    // Ctrl+C copies the selection with its CR LF unchanged, and Shift+Delete cuts it.
    Load(QStringLiteral("a[b\r\nc]d"));
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b\r\nc"));
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Marked(), QStringLiteral("a|d"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b\r\nc"));
    // Delete leaves the clipboard alone.
    Load(QStringLiteral("[xy]"));
    Keys(QStringLiteral("\x7f"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b\r\nc"));
}

// The control raises OnKeyDown for Ctrl+Z (code 90, shift 2) but does not undo; the key goes on to
// the window, and the text stays as it was.
TEST_F(OrvEditorTest, CtrlZIsLeftToTheWindow)
{
    Load(QStringLiteral("ab|"));
    int downs = 0;
    QObject::connect(editor, &OrvEditor::OnKeyDown, [&](int &code, int &shift) {
        EXPECT_EQ(code, 90);
        EXPECT_EQ(shift, 2);
        ++downs;
    });
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(window->keysSeen, QList<int>{Qt::Key_Z});
    EXPECT_EQ(Marked(), QStringLiteral("ab|"));

    // Its shortcut is not claimed by the control.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    // Starts unaccepted. Had the control accepted it, Qt would send Ctrl+Z to the control as a key
    // press instead of letting the window's shortcut run.
    override.setAccepted(false);
    QApplication::sendEvent(View(), &override);
    EXPECT_FALSE(override.isAccepted());
}

// onChange is raised once for each change of the text: SetText, SetSelText and each of "y", "z"
// and Backspace, 5 in all. Colour, bold and caret moves raise none.
TEST_F(OrvEditorTest, ChangeFollowsEveryChangeOfTheText)
{
    int changes = 0;
    QObject::connect(editor, &OrvEditor::onChange, [&] { ++changes; });
    editor->SetText(QStringLiteral("abc"));
    EXPECT_EQ(changes, 1);
    editor->SetSelStart(1);
    editor->SetSelText(QStringLiteral("x"));
    EXPECT_EQ(changes, 2);
    Keys(QStringLiteral("yz\b"));
    EXPECT_EQ(changes, 5);
    editor->SetSelStart(0);
    editor->SetSelLength(2);
    editor->SetSelColor(Red);
    editor->SetSelBold(true);
    Key(Qt::Key_Right);
    EXPECT_EQ(changes, 5);
}

// SetText clears the modified flag; typing and SetSelText set it; SetTextModified(false) clears it
// by hand.
TEST_F(OrvEditorTest, TextModified)
{
    editor->SetText(QStringLiteral("abc"));
    EXPECT_FALSE(editor->TextModified());
    Keys(QStringLiteral("x"));
    EXPECT_TRUE(editor->TextModified());
    editor->SetTextModified(false);
    EXPECT_FALSE(editor->TextModified());
    editor->SetSelText(QStringLiteral("y"));
    EXPECT_TRUE(editor->TextModified());
    editor->SetText(QStringLiteral("new"));
    EXPECT_FALSE(editor->TextModified());
}

// A locked control refuses typing, Backspace, Enter and Ctrl+V, but SetSelText still edits, and
// unlocking lets typing work again.
TEST_F(OrvEditorTest, LockedRefusesTheUserNotTheProgram)
{
    Load(QStringLiteral("ab|"));
    editor->SetLocked(true);
    Keys(QStringLiteral("x\b\r"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Marked(), QStringLiteral("ab|"));
    editor->SetSelText(QStringLiteral("c"));
    EXPECT_EQ(Marked(), QStringLiteral("abc|"));
    editor->SetLocked(false);
    Keys(QStringLiteral("d"));
    EXPECT_EQ(Marked(), QStringLiteral("abcd|"));
}

// Positions in "<b>bold</b>\r\ntext": 0-2 red, 7-12 blue (the "</b>" and the CR LF), and 8 bold as
// well.
TEST_F(OrvEditorTest, ColoursAreRangesOverTheExactText)
{
    editor->SetText(QStringLiteral("<b>bold</b>\r\ntext"));
    editor->SetSelStart(0);
    editor->SetSelLength(3);
    editor->SetSelColor(Red);
    editor->SetSelStart(7);
    editor->SetSelLength(6);   // "</b>" and the CR LF
    editor->SetSelColor(Blue);
    editor->SetSelStart(8);
    editor->SetSelLength(1);
    editor->SetSelBold(true);

    auto shown = [&] {
        QString out;
        for (qsizetype i = 0; i < editor->Length(); ++i) {
            const int color = editor->ColorAt(i);
            out += color == Red ? u'r' : color == Blue ? u'b' : color == Green ? u'g' : u'.';
            if (editor->BoldAt(i))
                out += u'*';
        }
        return out;
    };
    // One mark per character, and "*" after a bold one. The default TextColor is 0.
    EXPECT_EQ(shown(), QStringLiteral("rrr....bb*bbbb...."));
    EXPECT_EQ(editor->TextColor(), 0);

    // Text typed inside a range takes its colour; at its edges it does not.
    editor->SetSelStart(1);
    // "x" at 1 is inside the red range and turns red. After it, "y" at 4 stands just past the
    // range's end and stays plain.
    editor->SetSelText(QStringLiteral("x"));
    editor->SetSelStart(4);
    editor->SetSelText(QStringLiteral("y"));
    EXPECT_EQ(editor->Text(), QStringLiteral("<xb>ybold</b>\r\ntext"));
    EXPECT_EQ(shown(), QStringLiteral("rrrr.....bb*bbbb...."));

    // A line break typed inside a range splits it; both parts keep the colour.
    editor->SetSelStart(2);
    // The CR LF goes in at 2, inside the red range, and both of its characters become red: four
    // red characters become six.
    editor->SetSelText(NL);
    EXPECT_EQ(shown(), QStringLiteral("rrrrrr.....bb*bbbb...."));

    // Removing text joins what is left of the ranges around it.
    editor->SetSelStart(1);
    // Removes positions 1 to 17 of "<x\r\nb>ybold</b>\r\ntext", leaving "<ext". The remaining "<"
    // keeps its red.
    editor->SetSelLength(17);
    editor->SetSelText(QString());
    EXPECT_EQ(editor->Text(), QStringLiteral("<ext"));
    EXPECT_EQ(shown(), QStringLiteral("r..."));

    // SetSelColor over coloured and plain text alike.
    editor->SetSelStart(0);
    editor->SetSelLength(3);
    editor->SetSelColor(Green);
    EXPECT_EQ(shown(), QStringLiteral("ggg."));
    editor->ClearColors();
    EXPECT_EQ(shown(), QStringLiteral("...."));
    // Positions outside the text give 0, the default text colour, and not an error.
    EXPECT_EQ(editor->ColorAt(-1), 0);
    EXPECT_EQ(editor->ColorAt(1000), 0);
}

// With no selection, SetSelColor sets the colour of the text put at the caret next: typed "xy" at
// 2 and 3 and "z" at 4 take red, "c" after them does not.
TEST_F(OrvEditorTest, SelColorWithoutSelectionColoursTheNextText)
{
    Load(QStringLiteral("ab|cd"));
    editor->SetSelColor(Red);
    EXPECT_EQ(editor->SelColor(), Red);
    Keys(QStringLiteral("xy"));
    editor->SetSelText(QStringLiteral("z"));
    EXPECT_EQ(editor->ColorAt(1), 0);
    EXPECT_EQ(editor->ColorAt(2), Red);
    EXPECT_EQ(editor->ColorAt(4), Red);
    EXPECT_EQ(editor->ColorAt(5), 0);
    // Once the caret moved, text is plain again.
    editor->SetSelStart(0);
    Keys(QStringLiteral("w"));
    EXPECT_EQ(editor->ColorAt(0), 0);
}

// A generated block of many lines inserted where a colour was set for the next text: every
// line of it takes that colour, over many blocks of the colour store, and the text around it
// keeps its own; a line of it coloured afterwards changes only where it is coloured.
TEST_F(OrvEditorTest, StyledInsertionOfManyLinesColoursEveryLine)
{
    // "end" is coloured red first; then the caret goes back to 5 and blue is set for the text put
    // there next.
    Load(QStringLiteral("<P>\r\n|end"));
    editor->SetSelLength(3);
    editor->SetSelColor(Red);
    editor->SetSelStart(5);
    editor->SetSelColor(Blue);
    constexpr int lines = 30000;
    QString block;
    // Every third line ends with LF alone and the others with CR LF, so the block has both kinds
    // of break.
    for (int line = 0; line < lines; ++line)
        block += line % 3 == 2 ? QStringLiteral("<TD>%1</TD>\n").arg(line) : QStringLiteral("<TD>%1</TD>\r\n").arg(line);
    editor->SetSelText(block);
    ASSERT_EQ(editor->Text(), QStringLiteral("<P>\r\n") + block + QStringLiteral("end"));
    // The "<P>" line, the 30000 block lines, and the line of "end".
    ASSERT_EQ(editor->LineCount(), lines + 2);

    auto colours = [&](qsizetype from, qsizetype to) {
        QString seen;
        for (qsizetype at = from; at < to; ++at)
            seen += QString::number(editor->ColorAt(at)) + u' ';
        return seen;
    };
    auto same = [](int colour, qsizetype count) { return QString(QString::number(colour) + u' ').repeated(count); };
    EXPECT_EQ(colours(0, 5), same(editor->TextColor(), 5));
    EXPECT_EQ(colours(5, 5 + block.size()), same(Blue, block.size()));
    EXPECT_EQ(colours(5 + block.size(), editor->Length()), same(Red, 3));

    // The tag of a line deep in the block.
    const qsizetype line = editor->LineIndex(20001);
    ASSERT_EQ(editor->TextMid(line, 10), QStringLiteral("<TD>20000<"));
    editor->SetSelStart(line);
    editor->SetSelLength(4);
    editor->SetSelColor(Green);
    // Only the four characters of "<TD>" turn green. The two before them, the previous line's CR
    // LF, and the six after stay blue.
    EXPECT_EQ(colours(line - 2, line + 10), same(Blue, 2) + same(Green, 4) + same(Blue, 6));
    EXPECT_EQ(colours(5 + block.size(), editor->Length()), same(Red, 3));
}

// SetTextColor changes the colour shown by every character that has no colour of its own and
// leaves bold as it was; SelColor then reports that colour.
TEST_F(OrvEditorTest, TextColourIsTheDefault)
{
    editor->SetText(QStringLiteral("abc"));
    editor->SetSelStart(1);
    editor->SetSelLength(1);
    editor->SetSelBold(true);
    editor->SetTextColor(Green);
    EXPECT_EQ(editor->ColorAt(0), Green);
    EXPECT_EQ(editor->ColorAt(1), Green);
    EXPECT_TRUE(editor->BoldAt(1));
    EXPECT_FALSE(editor->BoldAt(2));
    EXPECT_EQ(editor->SelColor(), Green);
    EXPECT_TRUE(editor->SelBold());
}

// With colorizing on, typed text is coloured as it is typed: tags in the tag colour, quoted values
// in the parameter colour, comments in the comment colour.
TEST_F(OrvEditorTest, UseColoriseColoursTypedTags)
{
    editor->SetTagColor(Blue);
    editor->SetParameterColor(Green);
    editor->SetCommentColor(Red);
    editor->SetUseColorise(true);
    Load(QStringLiteral("|"));
    auto shown = [&] {
        QString out;
        for (qsizetype i = 0; i < editor->Length(); ++i) {
            const int color = editor->ColorAt(i);
            out += color == Red ? u'c' : color == Blue ? u't' : color == Green ? u'v' : u'.';
        }
        return out;
    };
    Keys(QStringLiteral("<a href=\"x\">link"));
    EXPECT_EQ(editor->Text(), QStringLiteral("<a href=\"x\">link"));
    // The nine characters up to and including the opening quote are tag, "x" is the value, the
    // closing quote and ">" are tag again, and "link" is plain.
    EXPECT_EQ(shown(), QStringLiteral("tttttttttvtt...."));

    // Taking a ">" away makes the text after it part of the tag; typing it back ends the tag.
    Load(QStringLiteral("|"));
    Keys(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(shown(), QStringLiteral("ttt.tttt"));
    editor->SetSelStart(2);
    // Deletes the ">" of "<b>", so the tag runs on to the next ">" and all seven characters are
    // tag-coloured.
    Keys(QStringLiteral("\x7f"));
    EXPECT_EQ(shown(), QStringLiteral("ttttttt"));
    Keys(QStringLiteral(">"));
    EXPECT_EQ(editor->Text(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(shown(), QStringLiteral("ttt.tttt"));

    // Comments, with the script keywords in them bold in the plain colour.
    Load(QStringLiteral("|"));
    Keys(QStringLiteral("<!-- if x -->y"));
    EXPECT_EQ(shown(), QStringLiteral("ccccc...cccc.."));
    // "if" inside the comment is bold at 5, and "x" at 8 is not.
    EXPECT_TRUE(editor->BoldAt(5));
    EXPECT_FALSE(editor->BoldAt(8));

    // Typing inside the comment keeps it one comment, tags in it included.
    editor->SetSelStart(9);
    // "<b>" typed inside the comment does not start a tag; the comment is coloured through to its
    // end.
    Keys(QStringLiteral("<b>"));
    EXPECT_EQ(editor->Text(), QStringLiteral("<!-- if x<b> -->y"));
    EXPECT_EQ(shown(), QStringLiteral("ccccc...ccccccc.."));
}

// EditedTagName gives the whole name of the tag the caret is in, even with the caret in the middle
// of the name, and an empty string outside any tag.
TEST_F(OrvEditorTest, EditedTagName)
{
    Load(QStringLiteral("<p>\r\n<TABLE bor|"));
    EXPECT_EQ(editor->EditedTagName(), QStringLiteral("TABLE"));
    Load(QStringLiteral("<p>\r\n<TA|BLE"));
    EXPECT_EQ(editor->EditedTagName(), QStringLiteral("TABLE"));
    Load(QStringLiteral("<p>text|"));
    EXPECT_EQ(editor->EditedTagName(), QString());
}

TEST_F(OrvEditorTest, LinesAreLogicalLines)
{
    editor->SetText(QStringLiteral("a\r\nbb\ncc\rd"));
    // Line starts in "a\r\nbb\ncc\rd" are 0, 3, 6 and 9. A CR LF belongs to the line it ends, and
    // a position past the end falls on the last line.
    const std::vector<std::pair<qsizetype, int>> lineOf = {
        {0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {10, 3}, {99, 3}};
    for (const auto &[position, line] : lineOf)
        EXPECT_EQ(editor->LineFromChar(position), line) << "position " << position;
    // A line past the last has no start and gives -1.
    const std::vector<std::pair<int, qsizetype>> lineStart = {{0, 0}, {1, 3}, {2, 6}, {3, 9}, {4, -1}};
    for (const auto &[line, start] : lineStart)
        EXPECT_EQ(editor->LineIndex(line), start) << "line " << line;
    EXPECT_EQ(editor->LineCount(), 4);
    editor->SetSelStart(7);
    // -1 stands for the caret: with the caret at 7, the line is 2 and its start is 6.
    EXPECT_EQ(editor->LineFromChar(-1), 2);
    EXPECT_EQ(editor->LineIndex(-1), 6);
}

TEST_F(OrvEditorTest, RightButtonAndContextKeyAreButtonSeven)
{
    QList<int> buttons;
    // Each press is recorded as button*10+shift: a right click with Shift gives 71, a left click
    // 10, and the context-menu key 70, reported as button 7 without Shift.
    QObject::connect(editor, &OrvEditor::OnMouseDown, [&](int button, int shift, int, int) {
        buttons.append(button * 10 + shift);
    });
    // Mouse and drop events of a scroll area go to its viewport, so they are sent there and not to
    // the view itself.
    auto *viewport = static_cast<QAbstractScrollArea *>(View())->viewport();
    const QPointF at(5, 5);
    QMouseEvent right(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    QApplication::sendEvent(viewport, &right);
    QMouseEvent left(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &left);
    Key(Qt::Key_Menu);
    EXPECT_EQ(buttons, (QList<int>{71, 10, 70}));
}

TEST_F(OrvEditorTest, DroppedFilesAreReportedAndTextIsInserted)
{
    QStringList dropped;
    // The files of a drop are reported through DragDrop; the control does not insert them as text.
    QObject::connect(editor, &OrvEditor::DragDrop, [&](const QStringList &files, int, int) { dropped = files; });
    auto *viewport = static_cast<QAbstractScrollArea *>(View())->viewport();
    Load(QStringLiteral("ab|"));

    // A drop comes after the drag entered the view.
    auto drop = [&](const QMimeData &mime) {
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent dropped(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
    };
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.html"))});
    drop(files);
    EXPECT_EQ(dropped, QStringList{QStringLiteral("/tmp/a b.html")});
    EXPECT_EQ(editor->Text(), QStringLiteral("ab"));

    QMimeData text;
    text.setText(QStringLiteral("x\r\ny"));
    drop(text);
    // A dropped text goes in at the drop point, here the start, with CR LF kept, and ends
    // selected.
    EXPECT_EQ(Marked(), QStringLiteral("[x\r\ny]ab"));
}

// A committed input-method string is typed one character at a time: each character raises
// onKeyPress with its code and goes in at the caret.
TEST_F(OrvEditorTest, InputMethodCommitsAreTyped)
{
    QList<int> presses;
    QObject::connect(editor, &OrvEditor::onKeyPress, [&](int &ascii) { presses.append(ascii); });
    Load(QStringLiteral("a|"));
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QStringLiteral("ąż"));
    QApplication::sendEvent(View(), &commit);
    EXPECT_EQ(Marked(), QStringLiteral("aąż|"));
    EXPECT_EQ(presses, (QList<int>{0x105, 0x17C}));
}

// "<b>" is red, and "x" is selected when the composition starts.
TEST_F(OrvEditorTest, CompositionReplacesTheSelectionAndKeepsColours)
{
    Load(QStringLiteral("<b>[x]</b>"));
    editor->SetSelStart(0);
    editor->SetSelLength(3);
    editor->SetSelColor(Red);
    editor->SetSelStart(3);
    editor->SetSelLength(1);
    QInputMethodEvent compose(QStringLiteral("ę"), {});
    QApplication::sendEvent(View(), &compose);
    // While the composition runs, the selected "x" is gone and the text holds none of the composed
    // "ę"; the red "<b>" keeps its colour.
    EXPECT_EQ(Marked(), QStringLiteral("<b>|</b>"));
    EXPECT_EQ(editor->ColorAt(0), Red);
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QStringLiteral("ę"));
    QApplication::sendEvent(View(), &commit);
    EXPECT_EQ(Marked(), QStringLiteral("<b>ę|</b>"));
    EXPECT_EQ(editor->ColorAt(0), Red);
    // The committed "ę" stands where the selection was. It is plain, because it follows the red
    // range and does not fall inside it.
    EXPECT_EQ(editor->ColorAt(3), 0);
}

TEST_F(OrvEditorTest, LargeArgumentsAreClamped)
{
    editor->SetText(QStringLiteral("ab\r\n"));
    editor->SetSelStart(std::numeric_limits<qsizetype>::max());
    EXPECT_EQ(editor->SelStart(), 4);
    editor->SetSelStart(1);
    editor->SetSelLength(std::numeric_limits<qsizetype>::max());
    EXPECT_EQ(editor->SelLength(), 3);
    editor->SetSelLength(std::numeric_limits<qsizetype>::min());
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_EQ(editor->TextMid(-5, 3), QStringLiteral("ab\r"));
    EXPECT_EQ(editor->TextMid(2, std::numeric_limits<qsizetype>::max()), NL);
    EXPECT_EQ(editor->LineIndex(1000), -1);
    EXPECT_EQ(editor->LineFromChar(std::numeric_limits<qsizetype>::max()), 1);
}

// Maps Qt keys to Windows virtual-key codes. Keypad keys have codes of their own (5 gives 101, +
// gives 107), but the keypad Enter gives 13 like Return. Shifted symbols give the code of the key
// they share: "<" is 188 like comma, "!" is 49. Backtab gives Tab's 9, the key values past ASCII
// in the table give letter codes, and Key_unknown gives 0.
TEST(KeyCodesTest, QtKeysGetWindowsCodes)
{
    const std::vector<std::tuple<int, bool, int>> keys = {
        {Qt::Key_A, false, 65}, {Qt::Key_Z, false, 90}, {Qt::Key_5, false, 53}, {Qt::Key_5, true, 101},
        {Qt::Key_F4, false, 115}, {Qt::Key_Return, false, 13}, {Qt::Key_Enter, true, 13}, {Qt::Key_Backspace, false, 8},
        {Qt::Key_Delete, false, 46}, {Qt::Key_Insert, false, 45}, {Qt::Key_Menu, false, 93}, {Qt::Key_Comma, false, 188},
        {Qt::Key_Less, false, 188}, {Qt::Key_Exclam, false, 49}, {Qt::Key_Backtab, false, 9}, {Qt::Key_Escape, false, 27},
        {Qt::Key_Plus, true, 107}, {Qt::Key_Home, true, 36}, {0x104, false, 65}, {0x141, false, 76}, {0x17B, false, 90},
        {Qt::Key_unknown, false, 0},
    };
    for (const auto &[key, keypad, code] : keys)
        EXPECT_EQ(VirtualKeyCode(key, keypad), code) << "Qt key " << key;
    // Shift counts 1, Ctrl 2 and Alt 4; the keypad flag adds nothing.
    EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::ControlModifier), 3);
    EXPECT_EQ(ShiftState(Qt::AltModifier | Qt::KeypadModifier), 4);

    // KeyAscii gives the code of the character the press types. Ctrl+A gives 0 even though its
    // event text is "\x01", Ctrl+Alt with the text "ą" gives that letter's code, and Left, which
    // has no text, gives 0.
    const std::vector<std::tuple<int, Qt::KeyboardModifiers, QString, int>> presses = {
        {Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), 'a'},
        {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), 0},
        {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("ą"), 0x105},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 13},
        {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 27},
        {Qt::Key_Left, Qt::NoModifier, QString(), 0},
    };
    for (const auto &[key, modifiers, text, ascii] : presses) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        EXPECT_EQ(KeyAscii(event), ascii) << "Qt key " << key;
    }
}

} // namespace

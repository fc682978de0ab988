// The editing control's own view: caret movement over every kind of line break, selection by
// keys and mouse, word wrap, scrolling to the caret and the painting of colours.

#include "editor/OrvEditor.h"

#include "EditorColours.h"
#include "EditorViewFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QPointer>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

using orvtest::Red;

namespace {

// Adds no members of its own: Load, Key, Marked, PointAt, Click and the editor and window they act
// on come from EditorViewFixture, and this subclass only gives the tests below their suite name.
class EditorViewTest : public orvtest::EditorViewFixture
{
};

// One key press of a movement case, sent through Key with these modifiers and no text.
struct KeyStep
{
    int key;
    Qt::KeyboardModifiers modifiers;
};

// A table row for the caret test: the text with its caret or selection marked, the keys pressed in
// order, and the marked text expected afterwards.
struct MoveCase
{
    // Passed to SCOPED_TRACE, so a failing expectation names the case it came from.
    const char *name;
    // As the cases read, a bar stands for the caret and brackets for a selection; Load takes this
    // form and Marked returns it.
    QString before;
    std::vector<KeyStep> keys;
    QString after;
};

TEST_F(EditorViewTest, KeysMoveTheCaretOverEveryLineBreak)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // CR LF, a lone LF and a lone CR each count as one step for Left and Right, and a selection
    // over a CR LF takes both characters. The column rows trace like this: in "abc|\rd\nefg" the
    // caret is at column 3, the first Down can only reach column 1 after "d", and the second Down
    // returns to column 3, the end of "efg", because the wanted column is kept across the shorter
    // line.
    const std::vector<MoveCase> cases = {
        {"right over CR LF", QStringLiteral("ab|\r\ncd"), {{Qt::Key_Right, none}}, QStringLiteral("ab\r\n|cd")},
        {"left over CR LF", QStringLiteral("ab\r\n|cd"), {{Qt::Key_Left, none}}, QStringLiteral("ab|\r\ncd")},
        {"right over LF", QStringLiteral("ab|\ncd"), {{Qt::Key_Right, none}}, QStringLiteral("ab\n|cd")},
        {"right over CR", QStringLiteral("ab|\rcd"), {{Qt::Key_Right, none}}, QStringLiteral("ab\r|cd")},
        {"left over CR", QStringLiteral("ab\r|cd"), {{Qt::Key_Left, none}}, QStringLiteral("ab|\rcd")},
        {"shift+right selects a CR LF whole", QStringLiteral("ab|\r\ncd"), {{Qt::Key_Right, shift}}, QStringLiteral("ab[\r\n]cd")},
        {"down keeps the column", QStringLiteral("a|bc\r\ndef"), {{Qt::Key_Down, none}}, QStringLiteral("abc\r\nd|ef")},
        {"down to a shorter line", QStringLiteral("abc|\rd\nef"), {{Qt::Key_Down, none}}, QStringLiteral("abc\rd|\nef")},
        {"the column is kept past a short line", QStringLiteral("abc|\rd\nefg"), {{Qt::Key_Down, none}, {Qt::Key_Down, none}},
         QStringLiteral("abc\rd\nefg|")},
        {"up over a lone LF", QStringLiteral("ab\ncd|"), {{Qt::Key_Up, none}}, QStringLiteral("ab|\ncd")},
        {"up on the first line stays", QStringLiteral("a|b\r\ncd"), {{Qt::Key_Up, none}}, QStringLiteral("a|b\r\ncd")},
        {"down on the last line stays", QStringLiteral("ab\r\nc|d"), {{Qt::Key_Down, none}}, QStringLiteral("ab\r\nc|d")},
        {"end stops before CR LF", QStringLiteral("|ab\r\ncd"), {{Qt::Key_End, none}}, QStringLiteral("ab|\r\ncd")},
        {"home of the second line", QStringLiteral("ab\rc|d"), {{Qt::Key_Home, none}}, QStringLiteral("ab\r|cd")},
        {"shift+end selects to the break", QStringLiteral("a|b\r\ncd"), {{Qt::Key_End, shift}}, QStringLiteral("a[b]\r\ncd")},
        {"shift+down selects across CR LF", QStringLiteral("a|b\r\ncd"), {{Qt::Key_Down, shift}}, QStringLiteral("a[b\r\nc]d")},
        {"shift+left then shift+right undoes", QStringLiteral("ab|\r\ncd"), {{Qt::Key_Left, shift}, {Qt::Key_Right, shift}},
         QStringLiteral("ab|\r\ncd")},
        {"left collapses a selection to its start", QStringLiteral("a[b\r\nc]d"), {{Qt::Key_Left, none}}, QStringLiteral("a|b\r\ncd")},
        {"right collapses a selection to its end", QStringLiteral("a[b\r\nc]d"), {{Qt::Key_Right, none}}, QStringLiteral("ab\r\nc|d")},
        {"ctrl+end", QStringLiteral("a|b\r\ncd"), {{Qt::Key_End, ctrl}}, QStringLiteral("ab\r\ncd|")},
        {"ctrl+home", QStringLiteral("ab\r\nc|d"), {{Qt::Key_Home, ctrl}}, QStringLiteral("|ab\r\ncd")},
        {"ctrl+shift+end selects to the end", QStringLiteral("a|b\ncd"), {{Qt::Key_End, ctrl | shift}}, QStringLiteral("a[b\ncd]")},
        {"ctrl+right to the next word", QStringLiteral("|one two"), {{Qt::Key_Right, ctrl}}, QStringLiteral("one |two")},
        {"ctrl+right at a line end goes to the next line", QStringLiteral("one|\r\ntwo"), {{Qt::Key_Right, ctrl}},
         QStringLiteral("one\r\n|two")},
        {"ctrl+left at a line start goes to the line before", QStringLiteral("one\r\n|two"), {{Qt::Key_Left, ctrl}},
         QStringLiteral("one|\r\ntwo")},
        {"ctrl+shift+left selects a word", QStringLiteral("one two|"), {{Qt::Key_Left, ctrl | shift}}, QStringLiteral("one [two]")},
        {"ctrl+a selects everything", QStringLiteral("a|b\r\ncd"), {{Qt::Key_A, ctrl}}, QStringLiteral("[ab\r\ncd]")},
        {"a surrogate pair is one step", QStringLiteral("a|\U0001F600b"), {{Qt::Key_Right, none}}, QStringLiteral("a\U0001F600|b")},
    };
    // Every case reloads its own text and caret before its keys are pressed.
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.before);
        for (const KeyStep &step : c.keys)
            Key(step.key, step.modifiers);
        EXPECT_EQ(Marked(), c.after);
    }
}

TEST_F(EditorViewTest, TabIsTypedNotAFocusMove)
{
    // Another widget that takes the focus stands beside the control.
    auto *other = new QLineEdit(window.get());
    // The line edit is a second focusable widget in the same window, so a Tab taken as focus
    // navigation would have somewhere to go; the control must keep the focus and insert the tab
    // instead.
    other->show();
    editor->SetFocus();
    Load(QStringLiteral("a|b"));
    // The key carries its text, as a real Tab press does, and the tab character must land at the
    // caret.
    Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(Marked(), QStringLiteral("a\t|b"));
    EXPECT_TRUE(View()->hasFocus());
}

TEST_F(EditorViewTest, PageKeysMoveByAScreen)
{
    QString text;
    // Three hundred lines are far more than a screen holds, so no Page Down below reaches the end
    // of the text.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    editor->SetText(text);
    editor->SetSelStart(0);
    Key(Qt::Key_PageDown);
    // The line reached must be more than 5 and fewer than 40 lines on: a screenful, not one line
    // or the whole text.
    const int down = editor->LineFromChar(-1);
    EXPECT_GT(down, 5);
    EXPECT_LT(down, 40);
    Key(Qt::Key_PageDown, Qt::ShiftModifier);
    // Page Down from column 0 landed at the start of line down, so with Shift the anchor stays at
    // LineIndex(down) while the caret moves another page and the selection grows.
    EXPECT_EQ(editor->SelStart(), editor->LineIndex(down));
    EXPECT_GT(editor->SelLength(), 0);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(editor->LineFromChar(-1), 0);
    // Already on the top line, a further Page Up must leave the caret at offset 0.
    Key(Qt::Key_PageUp);
    EXPECT_EQ(editor->SelStart(), 0);
}

TEST_F(EditorViewTest, MouseSetsTheCaretAndSelects)
{
    Load(QStringLiteral("first line\r\nsecond words here\rthird"));
    // "first line\r\n" is 12 characters, so offset 15 falls after "sec"; "second words here\r"
    // takes 18 more, so the third line starts at 30 and offset 32 falls after "th".
    const QPoint inSecond = PointAt(12 + 3);   // "sec|ond"
    const QPoint inThird = PointAt(30 + 2);    // "th|ird"
    // Starting at 0 makes the click's effect visible: the caret must jump to offset 15.
    editor->SetSelStart(0);

    Mouse(QEvent::MouseButtonPress, inSecond);
    Mouse(QEvent::MouseButtonRelease, inSecond);
    EXPECT_EQ(Marked(), QStringLiteral("first line\r\nsec|ond words here\rthird"));

    // Dragging selects from the press to the pointer.
    Mouse(QEvent::MouseButtonPress, inSecond);
    Mouse(QEvent::MouseMove, inThird);
    Mouse(QEvent::MouseButtonRelease, inThird);
    // The selection runs from 15 to 32 and crosses the lone CR between the second and third lines.
    EXPECT_EQ(Marked(), QStringLiteral("first line\r\nsec[ond words here\rth]ird"));

    // Shift+click extends from the anchor.
    Mouse(QEvent::MouseButtonPress, PointAt(2));
    Mouse(QEvent::MouseButtonRelease, PointAt(2));
    const QPoint end = PointAt(7);
    // Sets the anchor to 2 directly; the Shift press at offset 7 then selects offsets 2 to 6, "rst
    // l".
    editor->SetSelStart(2);
    Mouse(QEvent::MouseButtonPress, end, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Marked(), QStringLiteral("fi[rst l]ine\r\nsecond words here\rthird"));

    // A double click selects the word.
    const QPoint word = PointAt(12 + 8);   // inside "words"
    // "second " takes 7 characters from offset 12, so "words" spans 19 to 23 and offset 20 lies
    // inside it; the double click must select just those five letters, not the blanks around them.
    editor->SetSelStart(0);
    // The press and release before the double click give the first click of the pair, as the
    // window system delivers it.
    Mouse(QEvent::MouseButtonPress, word);
    Mouse(QEvent::MouseButtonRelease, word);
    Mouse(QEvent::MouseButtonDblClick, word);
    Mouse(QEvent::MouseButtonRelease, word);
    EXPECT_EQ(Marked(), QStringLiteral("first line\r\nsecond [words] here\rthird"));
}

TEST_F(EditorViewTest, AClickPastALineEndStaysBeforeItsBreak)
{
    struct Case
    {
        QString text;
        qsizetype expected;
    };
    // All three break forms leave "ab" as the first line, so a click far to its right must give
    // offset 2, before the break whatever its length.
    const std::vector<Case> cases = {
        {QStringLiteral("ab\r\ncd"), 2},
        {QStringLiteral("ab\ncd"), 2},
        {QStringLiteral("ab\rcd"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Load(c.text);
        QPoint at = PointAt(2);
        // The y stays on the first line while x moves to 20 pixels short of the viewport's right
        // edge, far past both characters.
        at.setX(Viewport()->width() - 20);
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
        EXPECT_EQ(editor->SelStart(), c.expected);
        // A click past the line end places the caret and selects nothing, not even the break.
        EXPECT_EQ(editor->SelLength(), 0);
    }
}

TEST_F(EditorViewTest, WordWrapSplitsLongLinesIntoRows)
{
    QString longLine;
    // Words 0 to 9 take six characters with their blank and words 10 to 59 take seven, so the long
    // line has 60 + 350 = 410 characters; the CR LF is at 410 and 411 and "next" starts at 412.
    for (int i = 0; i < 60; ++i)
        longLine += QStringLiteral("word%1 ").arg(i);
    const QString text = longLine + QStringLiteral("\r\nnext");
    const qsizetype next = text.indexOf(QStringLiteral("next"));

    editor->SetWordWrap(true);
    editor->SetText(text);
    editor->SetSelStart(0);
    // Pending events are handled before caret rectangles are read.
    QApplication::processEvents();
    const QRect first = editor->CaretRect();
    // next - 3 is 409, before the final blank; its caret lying more than two row heights below the
    // first means the line wraps into at least three rows, and its right edge must stay inside the
    // control.
    editor->SetSelStart(next - 3);
    const QRect lineEnd = editor->CaretRect();
    EXPECT_GT(lineEnd.top(), first.top() + 2 * first.height());
    EXPECT_LT(lineEnd.right(), editor->width());
    // Down moves to the next row of the same line.
    editor->SetSelStart(0);
    Key(Qt::Key_Down);
    EXPECT_GT(editor->SelStart(), 0);
    EXPECT_LT(editor->SelStart(), next);
    // End stops at the end of the row, not of the line.
    editor->SetSelStart(0);
    Key(Qt::Key_End);
    // Wrapped, End from 0 stops at the end of the first row, well before the line's end at 410
    // (next - 2).
    EXPECT_LT(editor->SelStart(), next - 2);

    editor->SetWordWrap(false);
    EXPECT_FALSE(editor->WordWrap());
    editor->SetSelStart(0);
    Key(Qt::Key_Down);
    // Unwrapped, Down from 0 goes straight to 412, the start of the next line, and End goes to
    // 410, before the CR LF.
    EXPECT_EQ(editor->SelStart(), next);
    editor->SetSelStart(0);
    Key(Qt::Key_End);
    EXPECT_EQ(editor->SelStart(), next - 2);
    // The caret at the end of the long line is scrolled into view sideways.
    QApplication::processEvents();
    const QRect scrolled = editor->CaretRect();
    // End left the caret 410 characters along one unwrapped row, so the horizontal bar must have
    // moved and the caret must fall inside the control.
    EXPECT_GT(View()->horizontalScrollBar()->value(), 0);
    EXPECT_GE(scrolled.left(), 0);
    EXPECT_LT(scrolled.right(), editor->width());
}

TEST_F(EditorViewTest, TheViewScrollsToTheCaret)
{
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    // Both layouts run on the same text; SetText is repeated so each pass starts without the "x"
    // the previous pass typed.
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "not wrapped");
        editor->SetWordWrap(wrap);
        editor->SetText(text);
        // Jumps go far down, to the last line, back near the top, to the top, then by single lines
        // around the middle, so scrolling is checked in both directions and for small moves.
        for (const int line : {900, 999, 10, 0, 500, 501, 499}) {
            SCOPED_TRACE(line);
            // + 2 puts the caret at column 2, inside "line N", rather than on a line start.
            editor->SetSelStart(editor->LineIndex(line) + 2);
            QApplication::processEvents();
            const QRect caret = editor->CaretRect();
            EXPECT_GE(caret.top(), 0);
            EXPECT_LE(caret.bottom(), Viewport()->height());
        }
        // Typing at the caret far down the text lands there.
        editor->SetSelStart(editor->LineIndex(700));
        QApplication::processEvents();
        // The key's text "x" is what gets inserted; the line read back at 700 must begin with it.
        Key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        EXPECT_EQ(editor->TextMid(editor->LineIndex(700), 9), QStringLiteral("xline 700"));
    }
}

TEST_F(EditorViewTest, TheWheelScrollsWithoutMovingTheCaret)
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "not wrapped");
        editor->SetWordWrap(wrap);
        editor->SetText(text);
        editor->SetSelStart(0);
        QApplication::processEvents();
        // Sends a vertical wheel event with the given angle delta to the viewport at (10, 10); the
        // negative deltas below scroll down the text.
        auto wheel = [&](int delta) {
            QWheelEvent event(QPointF(10, 10), Viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(Viewport(), &event);
        };
        // The caret stays at offset 0, so the change in the top of its rectangle measures how far
        // the view scrolled.
        const int top = editor->CaretRect().top();
        wheel(-120);
        // 120 is one notch of a standard wheel in Qt's angle delta units, eighths of a degree.
        const int oneTurn = top - editor->CaretRect().top();
        EXPECT_GT(oneTurn, 0);
        // Eight small steps make one turn of the wheel.
        for (int i = 0; i < 8; ++i)
            wheel(-15);
        // Eight steps of -15 add up to -120, so the view has now scrolled two turns, twice the
        // first distance; small deltas must add up and not be dropped.
        EXPECT_EQ(top - editor->CaretRect().top(), 2 * oneTurn);
        // +240 is two turns back, which must return the caret to its first place and leave the
        // selection start untouched.
        wheel(240);
        EXPECT_EQ(editor->CaretRect().top(), top);
        EXPECT_EQ(editor->SelStart(), 0);
    }
}

TEST_F(EditorViewTest, ACompositionIsShownAtTheCaretButNotTyped)
{
    Load(QStringLiteral("ab|cd\r\nef"));
    const QRect before = editor->CaretRect();
    // A preedit of "xyz" with the cursor attribute at 3, after its last letter, as an input method
    // sends text still being composed.
    QInputMethodEvent compose(QStringLiteral("xyz"), {{QInputMethodEvent::Cursor, 3, 1, QVariant()}});
    QApplication::sendEvent(View(), &compose);
    // The text is unchanged; only the drawn caret moves right on the same row, past the shown
    // preedit.
    EXPECT_EQ(Marked(), QStringLiteral("ab|cd\r\nef"));
    EXPECT_GT(editor->CaretRect().left(), before.left());
    EXPECT_EQ(editor->CaretRect().top(), before.top());
    // The input method is told only the caret's line without its CR LF, "abcd", and position 2
    // within that line.
    EXPECT_EQ(View()->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("abcd"));
    EXPECT_EQ(View()->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    // An empty preedit with no commit string ends the composition, after which the caret rectangle
    // must be exactly the one before.
    QInputMethodEvent cancel(QString(), {});
    QApplication::sendEvent(View(), &cancel);
    EXPECT_EQ(Marked(), QStringLiteral("ab|cd\r\nef"));
    EXPECT_EQ(editor->CaretRect(), before);
}

// A key-press handler that refuses a composed character and closes the window with it must
// not leave the rest of the commit running on the destroyed view.
TEST_F(EditorViewTest, ACommitStopsWhenAKeyPressHandlerClosesTheControl)
{
    Load(QStringLiteral("ab|"));
    // A QPointer turns null when the view is destroyed, so it can still be tested after the event.
    QPointer<QAbstractScrollArea> view = View();
    // Setting keyAscii to 0 refuses the character; the editor is then deleted inside the handler,
    // and the member pointer is cleared because the object is gone.
    QObject::connect(editor, &orv::OrvEditor::onKeyPress, editor, [this](int &keyAscii) {
        keyAscii = 0;
        delete editor;
        editor = nullptr;
    });
    QInputMethodEvent commit(QString(), {});
    // A commit of "xyz" with no preedit; the handler above runs while this event is delivered.
    commit.setCommitString(QStringLiteral("xyz"));
    QApplication::sendEvent(view, &commit);
    // The view was destroyed together with the control, and sendEvent still returned.
    EXPECT_TRUE(view.isNull());
}

TEST_F(EditorViewTest, AnInputMethodIsToldWhereTheCaretWillBeShown)
{
    // Input methods place their candidate window by the caret's rectangle, which they ask for
    // right after the caret moved far away, before the view has painted (and scrolled) again.
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    editor->SetText(text);
    editor->SetSelStart(0);
    QApplication::processEvents();
    editor->SetSelStart(text.indexOf(QStringLiteral("line 150")) + 2);
    QInputMethodQueryEvent query(Qt::ImCursorRectangle | Qt::ImCursorPosition);
    QApplication::sendEvent(View(), &query);
    const QRect caret = query.value(Qt::ImCursorRectangle).toRect();
    // The answer must already be the rectangle the caret will have once scrolled into view, inside
    // the viewport, with position 2 counted within the caret's line.
    EXPECT_EQ(caret, CaretInViewport());
    EXPECT_TRUE(Viewport()->rect().contains(caret)) << caret.x() << "," << caret.y();
    EXPECT_EQ(query.value(Qt::ImCursorPosition).toInt(), 2);
}

// The pixels of the control's rendering.
QImage Render(QWidget *widget)
{
    // Filled white first, so pixels the rendering leaves unpainted are white.
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// Counts pixels differing from the colour by less than 40 in each of red, green and blue, so edge
// pixels close to the colour count too.
int CountColour(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40
                && std::abs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

TEST_F(EditorViewTest, ColoursArePaintedWhereTheyAreSet)
{
    QFont font = editor->Font();
    // A 20-point font gives the letters enough pixels for the counts below.
    font.setPointSize(20);
    editor->SetFont(font);
    Load(QStringLiteral("WWWW MMMM\r\nWWWW"));
    editor->clearFocus();
    const QColor red(255, 0, 0);
    EXPECT_EQ(CountColour(Render(editor), red), 0);

    // Offsets 5 to 8 are "MMMM"; SetSelColor colours that selection, which is then collapsed at 0,
    // so any red seen cannot be selection highlight.
    editor->SetSelStart(5);
    editor->SetSelLength(4);
    editor->SetSelColor(Red);
    editor->SetSelStart(0);
    const QImage coloured = Render(editor);
    const int redPixels = CountColour(coloured, red);
    // More than 20 near-red pixels: the coloured word's letters are drawn red.
    EXPECT_GT(redPixels, 20);
    // Only the coloured word is red: it lies right of the caret place before "M".
    const int wordLeft = Viewport()->mapTo(editor, PointAt(5)).x() - 1;
    editor->SetSelStart(0);
    int leftOfWord = 0;
    for (int y = 0; y < coloured.height(); ++y)
        for (int x = 0; x < wordLeft; ++x)
            leftOfWord += coloured.pixelColor(x, y) == red ? 1 : 0;
    EXPECT_EQ(leftOfWord, 0);

    // Typing before the word moves its colour with it; clearing removes it.
    editor->SetSelStart(0);
    // Inserting "WW" at 0 shifts the word by two to offsets 7 to 10; offset 6, the blank before
    // it, must have no colour, 0.
    editor->SetSelText(QStringLiteral("WW"));
    EXPECT_EQ(editor->ColorAt(7), Red);
    EXPECT_EQ(editor->ColorAt(6), 0);
    // After ClearColors the rendering again has no near-red pixel.
    editor->ClearColors();
    EXPECT_EQ(CountColour(Render(editor), red), 0);
}

TEST_F(EditorViewTest, TheSelectionIsPaintedHighlighted)
{
    Load(QStringLiteral("some text\r\nmore"));
    // The palette's selection colour; with nothing selected no pixel is near it.
    const QColor highlight = View()->palette().color(QPalette::Highlight);
    EXPECT_EQ(CountColour(Render(editor), highlight), 0);
    editor->SetSelStart(0);
    // Selecting "some" must paint more than 20 pixels near that colour.
    editor->SetSelLength(4);
    EXPECT_GT(CountColour(Render(editor), highlight), 20);
}

TEST_F(EditorViewTest, AVeryLongLineIsReachedAndTypedInAtItsEnd)
{
    // A page on one line, long enough for its rows to be counted by estimate until they are
    // laid out. Ctrl+End lands on the last character and shows it; a click there finds it;
    // typed text goes to the end and stays in sight; Page Up and a click on the top row land
    // where the rows shown are.
    QString line;
    // Each piece holds a tag with a class from 0 to 6, a numbered word and 0 to 12 letters w, so
    // rows vary in length; the loop stops once the line has at least 160000 characters.
    for (int i = 0; line.size() < 160000; ++i)
        line += QStringLiteral("<p class=\"x%1\">word%2 %3 text</p> ").arg(i % 7).arg(i).arg(QString(i % 13, u'w'));
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "not wrapped");
        editor->SetWordWrap(wrap);
        editor->SetText(line);
        editor->SetSelStart(0);
        QApplication::processEvents();

        Key(Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        // The caret lands exactly after the last character; wrapped, the vertical bar must also be
        // at its maximum.
        EXPECT_EQ(editor->SelStart(), line.size());
        EXPECT_TRUE(Viewport()->rect().contains(CaretInViewport())) << CaretInViewport().x() << "," << CaretInViewport().y();
        if (wrap) {
            EXPECT_EQ(View()->verticalScrollBar()->value(), View()->verticalScrollBar()->maximum());
        }
        // A second Ctrl+End from the top must put the caret on the same pixel, so both trips to
        // the end give the same layout.
        const QPoint end = CaretInViewport().center();
        editor->SetSelStart(0);
        QApplication::processEvents();
        Key(Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(CaretInViewport().center(), end);
        // A click at the caret's centre must map back to the last offset.
        Click(end);
        EXPECT_EQ(editor->SelStart(), line.size());

        for (const QChar ch : QStringLiteral("typed")) {
            // The text of each key, not Key_A, is the character inserted, one per event, with
            // events processed after each.
            Key(Qt::Key_A, Qt::NoModifier, QString(ch));
            QApplication::processEvents();
        }
        // The line ended with "</p> ", so the five letters follow it and the caret sits five past
        // the old end.
        EXPECT_TRUE(editor->Text().endsWith(QStringLiteral("</p> typed")));
        EXPECT_EQ(editor->SelStart(), line.size() + 5);
        EXPECT_TRUE(Viewport()->rect().contains(CaretInViewport()));

        // A page up, and a click on the row the caret went to finds the caret's place.
        Key(Qt::Key_PageUp);
        QApplication::processEvents();
        // Page Up must move back from the end and leave the caret in sight; clicking the centre of
        // its rectangle must give the same offset, so the rows drawn and the rows clicked agree.
        const qsizetype up = editor->SelStart();
        EXPECT_LT(up, line.size());
        EXPECT_TRUE(Viewport()->rect().contains(CaretInViewport()));
        Click(CaretInViewport().center());
        EXPECT_EQ(editor->SelStart(), up);
        editor->SetText(QString());
    }
}

TEST_F(EditorViewTest, TheBarsMiddleShowsTheMiddleOfAVeryLongLine)
{
    // Wrapped, the bar's middle shows rows from about the middle of the text, and every caret
    // place on them is found again by a click.
    QString line;
    // Each piece is a numbered word, a blank, 0 to 10 letters m and a blank; with no letters two
    // blanks follow each other.
    for (int i = 0; line.size() < 160000; ++i)
        line += QStringLiteral("word%1 %2 ").arg(i).arg(QString(i % 11, u'm'));
    editor->SetWordWrap(true);
    editor->SetText(line);
    editor->SetSelStart(0);
    QApplication::processEvents();
    QScrollBar *bar = View()->verticalScrollBar();
    // Half the bar's maximum; the row then at the top of the viewport is read by clicking 6 pixels
    // in from the corner.
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    Click(QPoint(6, 6));
    const qsizetype top = editor->SelStart();
    // That row must start between 40 and 60 per cent of the text: for 160000 characters, between
    // 64000 and 96000.
    EXPECT_GT(top, line.size() * 2 / 5);
    EXPECT_LT(top, line.size() * 3 / 5);
    // The row starts after a blank, as a row broken at a word does.
    EXPECT_EQ(line.at(top - 1), u' ');
    // Every seventh caret place over the next 400 characters is set and clicked at its centre; the
    // loop stops at the first place whose caret lies outside the viewport.
    for (qsizetype at = top; at < top + 400; at += 7) {
        SCOPED_TRACE(at);
        editor->SetSelStart(at);
        QApplication::processEvents();
        const QRect caret = CaretInViewport();
        if (!Viewport()->rect().contains(caret))
            break;
        Click(caret.center());
        EXPECT_EQ(editor->SelStart(), at);
    }

    // The bar's end shows the last row at the bottom: End on it leaves the view where it is.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QApplication::processEvents();
    const int barEnd = bar->value();
    Click(QPoint(6, Viewport()->height() - 8));
    EXPECT_GT(editor->SelStart(), line.size() - 200);
    Key(Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(editor->SelStart(), line.size());
    // End on that row must reach the final offset without moving the bar, so the bar's end already
    // showed the last row at the bottom.
    EXPECT_EQ(bar->value(), barEnd);
    EXPECT_TRUE(Viewport()->rect().contains(CaretInViewport()));

    // Page Down from the top goes over rows not laid out before: each page lands further on,
    // in sight, where a click finds it.
    Key(Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    qsizetype before = editor->SelStart();
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        Key(Qt::Key_PageDown);
        QApplication::processEvents();
        const qsizetype now = editor->SelStart();
        EXPECT_GT(now, before);
        const QRect caret = CaretInViewport();
        EXPECT_TRUE(Viewport()->rect().contains(caret)) << caret.x() << "," << caret.y();
        Click(caret.center());
        EXPECT_EQ(editor->SelStart(), now);
        before = now;
    }
}

} // namespace

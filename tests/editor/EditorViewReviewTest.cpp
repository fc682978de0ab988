// The editing control's view as a demanding user meets it: a third click, the caret in wrapped
// rows of characters outside the BMP, lines taller than the font, the caret's place asked for
// before the next paint, and the scroll bar over long wrapped lines.

#include "editor/OrvEditor.h"

#include "EditorViewFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

class EditorViewReviewTest : public orvtest::EditorViewFixture
{
};

TEST_F(EditorViewReviewTest, ATripleClickOnAWordSelectsItsLine)
{
    // The double click selects the word under the pointer; the third click lands inside that
    // selection and must not be taken for the start of a drag.
    struct Case
    {
        const char *name;
        QString text;
        qsizetype inWord;
        QString line;
    };
    const std::vector<Case> cases = {
        {"line ended by CR LF", QStringLiteral("one two\r\nthree four\r\nfive"), 11, QStringLiteral("three four\r\n")},
        {"line ended by LF", QStringLiteral("one two\nthree four\nfive"), 10, QStringLiteral("three four\n")},
        {"line ended by CR", QStringLiteral("one two\rthree four\rfive"), 10, QStringLiteral("three four\r")},
        {"last line", QStringLiteral("one two\r\nzażółć gęślą"), 11, QStringLiteral("zażółć gęślą")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetText(c.text);
        const QPoint at = PointAt(c.inWord);
        editor->SetSelStart(0);
        Click(at);
        Mouse(QEvent::MouseButtonDblClick, at);
        Mouse(QEvent::MouseButtonRelease, at);
        Click(at);
        EXPECT_EQ(editor->SelText(), c.line);
        // The timer of the third click runs out before the next case.
        editor->SetSelStart(0);
        QApplication::processEvents();
        Click(PointAt(0));
    }
}

TEST_F(EditorViewReviewTest, UpAndDownInWrappedRowsNeverSplitASurrogatePair)
{
    // A row broken inside a run of characters outside the BMP: Down from the end of a longer
    // row above lands at the end of that row, which is before its last character, never
    // between the two halves of it. The widths of the first row vary so that one of them is
    // wider than the broken row below.
    editor->SetWordWrap(true);
    int moves = 0;
    for (int width = 1; width < 200; ++width) {
        QString line(width, u'i');
        line += u' ';
        for (int i = 0; i < 300; ++i)
            line += QStringLiteral("\U00010400");
        editor->SetText(line + QStringLiteral("\r\nx"));
        editor->SetSelStart(0);
        Key(Qt::Key_End);
        for (const int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            Key(key);
            ++moves;
            const qsizetype at = editor->SelStart();
            ASSERT_FALSE(at > 0 && at < line.size() && line.at(at).isLowSurrogate())
                << "first row of " << width << " letters, caret at " << at;
        }
    }
    EXPECT_GT(moves, 0);
}

TEST_F(EditorViewReviewTest, LinesTallerThanTheFontArePlacedAlikeBeforeAndAfterThePaint)
{
    // Without wrapping, a line holding a line separator shows as two rows, and characters
    // from other fonts may make a line taller: the caret, the mouse and the painting must
    // agree on where the lines below stand from the start.
    struct Case
    {
        const char *name;
        QString tallLine;
    };
    const std::vector<Case> cases = {
        {"line separator", QStringLiteral("ab\u2028cd")},
        {"characters from other fonts", QStringLiteral("\U0001F600 zażółć \u0915\u093F \u4E2D\u6587 ab\u2028cd")},
    };
    for (const bool wrap : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (wrap ? ", wrapped" : ", not wrapped"));
            editor->SetWordWrap(wrap);
            QString text;
            for (int i = 0; i < 40; ++i)
                text += (i == 2 ? c.tallLine : QStringLiteral("line %1").arg(i)) + QStringLiteral("\r\n");
            editor->SetText(text);
            editor->SetSelStart(editor->LineIndex(10));
            const QRect beforePaint = editor->CaretRect();
            QApplication::processEvents();
            EXPECT_EQ(editor->CaretRect(), beforePaint);
            // The line after the tall one starts below all of its rows.
            const QRect tallEnd = [&] {
                editor->SetSelStart(editor->LineIndex(2) + c.tallLine.size());
                return editor->CaretRect();
            }();
            editor->SetSelStart(editor->LineIndex(3));
            EXPECT_GE(editor->CaretRect().top(), tallEnd.bottom());
            // Every line is reached at the end of the text, the last one whole.
            Key(Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_LE(CaretInViewport().bottom(), Viewport()->height());
            EXPECT_EQ(editor->SelStart(), editor->Length());
        }
    }
}

TEST_F(EditorViewReviewTest, TheCaretRectangleIsWhereTheCaretWillBeShown)
{
    // The tag hint is placed by the caret's rectangle, which may be asked for right after the
    // caret moved and before the view has painted (and scrolled) again.
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("line %1\r\n").arg(i);
    struct Case
    {
        const char *name;
        bool wrap;
        QString text;
        qsizetype from;   // where the caret stood at the last paint
        qsizetype caret;
    };
    const qsizetype far = lines.indexOf(QStringLiteral("line 150"));
    const std::vector<Case> cases = {
        {"far down", true, lines, 0, far},
        {"far down, not wrapped", false, lines, 0, far},
        {"far right, not wrapped", false, QString(300, u'a') + QStringLiteral("\r\nb"), 0, 300},
        {"back at the top", true, lines, lines.size(), 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetWordWrap(c.wrap);
        editor->SetText(c.text);
        editor->SetSelStart(c.from);
        QApplication::processEvents();
        editor->SetSelStart(c.caret);
        const QRect caret = CaretInViewport();
        EXPECT_TRUE(Viewport()->rect().contains(caret)) << caret.x() << "," << caret.y();
        // Typing there lands at the caret.
        Key(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        EXPECT_EQ(editor->TextMid(c.caret, 1), QStringLiteral("z"));
        EXPECT_TRUE(Viewport()->rect().contains(CaretInViewport()));
    }
}

TEST_F(EditorViewReviewTest, TheScrollBarReachesEveryRowOfLongWrappedLines)
{
    QString longLine;
    for (int i = 0; i < 2000; ++i)
        longLine += QStringLiteral("word%1 ").arg(i);
    struct Case
    {
        const char *name;
        QString text;
    };
    const std::vector<Case> cases = {
        {"one long line", longLine},
        {"short lines, then a long one", QStringLiteral("a\r\nb\nc\rd\r\n") + longLine},
        {"a long line between short ones", QStringLiteral("a\r\nb\r\n") + longLine + QStringLiteral("\r\nc\r\nd")},
    };
    editor->SetWordWrap(true);
    const QPoint topLeft(6, 6);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetText(c.text);
        editor->SetSelStart(0);
        QApplication::processEvents();
        QScrollBar *bar = View()->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);

        // The bar's end shows the end of the text.
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QApplication::processEvents();
        Click(QPoint(6, Viewport()->height() - 8));
        const int lastLine = editor->LineCount() - 1;
        EXPECT_EQ(editor->LineFromChar(-1), lastLine);
        EXPECT_GT(editor->SelStart(), editor->Length() - 200);

        // One click on the bar's arrow scrolls one row, also inside a wrapped line.
        const qsizetype longStart = c.text.indexOf(longLine);
        editor->SetSelStart(longStart);
        Key(Qt::Key_Down);
        const qsizetype secondRow = editor->SelStart();
        ASSERT_GT(secondRow, longStart);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QApplication::processEvents();
        for (int line = 0; line < editor->LineFromChar(longStart); ++line)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        Click(topLeft);
        EXPECT_EQ(editor->SelStart(), longStart);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        Click(topLeft);
        EXPECT_EQ(editor->SelStart(), secondRow);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        Click(topLeft);
        EXPECT_EQ(editor->SelStart(), longStart);
    }
}

} // namespace

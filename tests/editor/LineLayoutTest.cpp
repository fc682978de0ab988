// Long lines laid out in chunks: the caret, the mouse, the rows and the painting must come out as
// they do for the same line laid out whole, at the chunk borders above all; an edit lays out
// again only what changed and still gives the same line.

#include "editor/LineLayout.h"
#include "editor/OrvEditor.h"

#include "EditorViewFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

constexpr qreal kNoWrap = 16.0e6;

LineLayout::Source SourceFor(const QString &text, bool wrap, std::span<const StyleRange> styles = {}, bool chunked = true)
{
    LineLayout::Source source;
    source.text = text;
    source.styles = styles;
    source.font = QApplication::font();
    source.wrap = wrap;
    source.width = wrap ? 200 : kNoWrap;
    source.chunkedFrom = chunked ? 40 : 1 << 30;
    source.chunkSize = 30;
    source.breakWindow = 8;
    return source;
}

// VariedWords of varied lengths, so that blanks fall at different places.
QString VariedWords(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("w%1x <b>").arg(i * 7919 % 1000);
    return text;
}

// Every chunk start stands between whole characters.
void ExpectWholeCharacters(const QString &text, const LineLayout &layout)
{
    for (int start : layout.ChunkStarts()) {
        if (start <= 0 || start >= text.size())
            continue;
        SCOPED_TRACE(start);
        EXPECT_FALSE(text[start - 1].isHighSurrogate() && text[start].isLowSurrogate());
        EXPECT_FALSE(text[start - 1] == u'\r' && text[start] == u'\n');
        EXPECT_NE(text[start].category(), QChar::Mark_NonSpacing);
    }
}

// The chunked layout against the same line laid out whole: the caret's x, the place the mouse
// hits and the moves by characters, at every offset.
void ExpectSameAsWhole(const QString &text, bool wrap)
{
    LineLayout chunked;
    chunked.Build(SourceFor(text, wrap));
    LineLayout whole;
    whole.Build(SourceFor(text, wrap, {}, false));
    ASSERT_GT(chunked.ChunkCount(), 2);
    ASSERT_EQ(whole.ChunkCount(), 1);
    ExpectWholeCharacters(text, chunked);
    for (int offset = 0; offset <= text.size(); ++offset) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(chunked.NextCursorPosition(offset, QTextLayout::SkipCharacters),
                  whole.NextCursorPosition(offset, QTextLayout::SkipCharacters));
        EXPECT_EQ(chunked.PreviousCursorPosition(offset, QTextLayout::SkipCharacters),
                  whole.PreviousCursorPosition(offset, QTextLayout::SkipCharacters));
        if (!wrap) {
            const qreal x = chunked.CursorToX(offset);
            EXPECT_NEAR(x, whole.CursorToX(offset), 0.01);
            // The mouse a little right of a caret place finds the same place (zero-width
            // characters put several positions at one x: any of them will do).
            const int hit = chunked.XToCursor(0, x + 0.4);
            EXPECT_NEAR(chunked.CursorToX(hit), whole.CursorToX(whole.XToCursor(0, x + 0.4)), 0.01);
        }
    }
    if (!wrap) {
        EXPECT_EQ(chunked.RowCount(), 1);
        EXPECT_NEAR(chunked.Width(), whole.Width(), 0.01);
        EXPECT_EQ(chunked.Height(), whole.Height());
    }
}

TEST(LineLayoutTest, ChunkedLineMatchesTheWholeLine)
{
    const QString smiley = QString::fromUtf16(u"\U0001F600");
    struct Case
    {
        const char *what;
        QString text;
    };
    const std::vector<Case> cases = {
        {"tags and blanks", VariedWords(20)},
        {"no blank at all", QString(400, u'a')},
        {"surrogate pairs throughout", smiley.repeated(150)},
        {"letters with combining marks", QString::fromUtf16(u"e\u0301").repeated(150)},
        {"a CR LF at every other place", QStringLiteral("ab\r\n").repeated(80)},
        {"Polish letters", QString::fromUtf8("zażółć gęślą jaźń ").repeated(20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameAsWhole(c.text, false);
        ExpectSameAsWhole(c.text, true);
    }
}

TEST(LineLayoutTest, WrappedChunksBeginRowsOfTheirOwn)
{
    const QString text = VariedWords(40);
    LineLayout layout;
    layout.Build(SourceFor(text, true));
    const std::vector<int> starts = layout.ChunkStarts();
    ASSERT_GT(starts.size(), 2u);
    for (int start : starts) {
        SCOPED_TRACE(start);
        const int row = layout.RowOf(start);
        EXPECT_EQ(layout.RowTextStart(row), start);
        // The place before the border is on the row before.
        if (start > 0) {
            EXPECT_EQ(layout.RowOf(start - 1), row - 1);
        }
        // A click at the row's left edge lands on the chunk's start.
        EXPECT_EQ(layout.XToCursor(row, 0), start);
    }
    // The rows follow each other without gaps and hold the whole text once.
    qreal y = 0;
    int next = 0;
    for (int row = 0; row < layout.RowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(layout.RowY(row), y);
        EXPECT_EQ(layout.RowTextStart(row), next);
        EXPECT_EQ(layout.RowAtY(y + layout.RowHeight(row) / 2), row);
        y += layout.RowHeight(row);
        next = layout.RowTextEnd(row);
    }
    EXPECT_EQ(next, text.size());
    EXPECT_EQ(layout.Height(), y);
}

QImage Painted(const LineLayout &layout, const QList<QTextLayout::FormatRange> &selections, int width, int cursor)
{
    QImage image(width, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout.Draw(&painter, QPointF(2, 4), selections, QRectF(image.rect()));
    layout.DrawCursor(&painter, QPointF(2, 4), cursor, 1);
    return image;
}

TEST(LineLayoutTest, ColoursAndSelectionsAcrossBordersPaintAsOnTheWholeLine)
{
    const QString text = VariedWords(12);
    LineLayout probe;
    probe.Build(SourceFor(text, false));
    const std::vector<int> starts = probe.ChunkStarts();
    ASSERT_GT(starts.size(), 2u);
    const int border = starts[1];
    // A colour and a bold stretch over the first border, a selection over the second.
    const std::vector<StyleRange> styles = {{border - 5, 9, {0x0000ff, false}}, {starts[2] - 3, 6, {0x008000, true}}};
    QTextCharFormat selected;
    selected.setBackground(Qt::darkBlue);
    selected.setForeground(Qt::white);
    const QList<QTextLayout::FormatRange> selections = {{starts[2] - 4, 10, selected}};
    LineLayout chunked;
    chunked.Build(SourceFor(text, false, styles));
    LineLayout whole;
    whole.Build(SourceFor(text, false, styles, false));
    const int width = static_cast<int>(whole.Width()) + 10;
    EXPECT_TRUE(Painted(chunked, selections, width, border) == Painted(whole, selections, width, border));
}

TEST(LineLayoutTest, AnEditKeepsTheUnchangedChunksAndGivesTheSameLine)
{
    const QString before = VariedWords(30);
    struct Case
    {
        const char *what;
        int at;
        int removed;
        QString inserted;
    };
    const std::vector<Case> cases = {
        {"a letter typed in the middle", 200, 0, QStringLiteral("x")},
        {"a stretch deleted over a border", 100, 50, QString()},
        {"a long paste", 150, 0, VariedWords(10)},
        {"a surrogate pair at the start", 0, 0, QString::fromUtf16(u"\U0001F600")},
        {"the end cut off", 250, int(VariedWords(30).size()) - 250, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<StyleRange> styles = {{10, 400, {0x800000, false}}};
        LineLayout layout;
        layout.Build(SourceFor(before, false, styles));
        QString after = before;
        after.replace(c.at, c.removed, c.inserted);
        const std::vector<StyleRange> newStyles = {{10, 300, {0x800000, false}}};
        layout.Build(SourceFor(after, false, newStyles), &layout);
        LineLayout fresh;
        fresh.Build(SourceFor(after, false, newStyles, false));
        ExpectWholeCharacters(after, layout);
        for (int offset = 0; offset <= after.size(); ++offset) {
            SCOPED_TRACE(offset);
            ASSERT_NEAR(layout.CursorToX(offset), fresh.CursorToX(offset), 0.01);
        }
        const int width = static_cast<int>(fresh.Width()) + 10;
        EXPECT_TRUE(Painted(layout, {}, width, 0) == Painted(fresh, {}, width, 0));
    }
}

// The editing control over a line long enough to be laid out in chunks.
class LongLineViewTest : public orvtest::EditorViewFixture
{
};

TEST_F(LongLineViewTest, CaretAndMouseCrossChunkBorders)
{
    // No blank: the chunks end at their full size, a surrogate pair lying over the first border.
    QString text(LineLayout::kChunkSize - 1, u'a');
    text += QString::fromUtf16(u"\U0001F600");
    text += QString(3 * LineLayout::kChunkSize, u'b');
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        editor->SetWordWrap(wrap);
        editor->SetText(text);
        const qsizetype from = LineLayout::kChunkSize - 4;
        editor->SetSelStart(from);
        std::vector<qsizetype> seen;
        for (int i = 0; i < 8; ++i) {
            Key(Qt::Key_Right);
            seen.push_back(editor->SelStart());
        }
        const std::vector<qsizetype> expected = {from + 1, from + 2, from + 3, from + 5, from + 6, from + 7, from + 8, from + 9};
        EXPECT_EQ(seen, expected);
        for (int i = 0; i < 8; ++i)
            Key(Qt::Key_Left);
        EXPECT_EQ(editor->SelStart(), from);
        // A click just right of each caret place near the border puts the caret there.
        for (qsizetype at : {from + 2, from + 3, from + 5, from + 6}) {
            SCOPED_TRACE(at);
            editor->SetSelStart(at);
            QApplication::processEvents();
            const QPoint place = editor->CaretRect().center() + QPoint(1, 0);
            QWidget *viewport = static_cast<QAbstractScrollArea *>(editor->focusProxy())->viewport();
            QMouseEvent press(QEvent::MouseButtonPress, place, viewport->mapToGlobal(place), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, place, viewport->mapToGlobal(place), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            // The caret a character away, where the view need not scroll.
            editor->SetSelStart(at + 1);
            QApplication::sendEvent(viewport, &press);
            QApplication::sendEvent(viewport, &release);
            EXPECT_EQ(editor->SelStart(), at);
        }
        // Typing at a border shows the text typed.
        editor->SetSelStart(LineLayout::kChunkSize + 1);
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(editor->focusProxy(), &typed);
        EXPECT_EQ(editor->TextMid(LineLayout::kChunkSize + 1, 1), QStringLiteral("x"));
        EXPECT_EQ(editor->SelStart(), LineLayout::kChunkSize + 2);
    }
}

} // namespace

// The view's layout without a widget: where lines and rows stand after an edit, and the caret's
// rectangle and the place a point hits agreeing on every line, above and below the first row
// shown.

#include "editor/TextPositions.h"
#include "editor/ViewLayout.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace orv;

namespace {

// A text and a viewport of 400 × 300 pixels, as the view would give them.
class Shown : public ViewLayoutSource
{
public:
    explicit Shown(const QString &content) { SetText(content); }

    void SetText(const QString &content)
    {
        text = content;
        lines.Reset(text);
    }

    const QString &Content() const override { return text; }
    const TextPositions &Lines() const override { return lines; }
    std::span<const StyleRange> LineStyleRanges(int) const override { return {}; }
    qsizetype Caret() const override { return caret; }
    QSize ViewportSize() const override { return {400, 300}; }
    int HorizontalOffset() const override { return 0; }

    QString text;
    TextPositions lines;
    qsizetype caret = 0;
};

// Blank-separated words, longer the higher `size`: 10 to 280 characters wrap into different
// numbers of rows at the viewport's width.
QString WrappingWords(int size)
{
    QString line;
    while (line.size() < (size - 1) * 90 + 10)
        line += QStringLiteral("word ");
    return line;
}

QString NumberedLines(int from, int count, const QString &breakText)
{
    QString text;
    for (int i = from; i < from + count; ++i)
        text += WrappingWords(i % 4 + 1) + breakText;
    return text;
}

TEST(ViewLayoutTest, AnEditMovesTheLaidOutLinesBelowIt)
{
    // Twelve lines and the empty one after the last break; lines 4..6 are replaced by five
    // others. The layouts kept for the lines below the edit move down by two lines with their
    // text, and so does the first row shown.
    Shown shown(NumberedLines(0, 12, QStringLiteral("\r\n")));
    ViewLayout layout(shown, QApplication::font());
    for (int line = 0; line < shown.lines.BlockCount(); ++line)
        layout.LineHeight(line);
    layout.SetTop({9, 1});

    const qsizetype from = shown.lines.BlockStart(4);
    const qsizetype to = shown.lines.BlockStart(7);
    const QString inserted = NumberedLines(21, 5, QStringLiteral("\n"));
    shown.text.replace(from, to - from, inserted);
    shown.lines.Replace(from, to, inserted);
    layout.TextEdited(4, 7, 9);

    Shown fresh(shown.text);
    ViewLayout expected(fresh, QApplication::font());
    ASSERT_EQ(shown.lines.BlockCount(), 15);
    for (int line = 0; line < shown.lines.BlockCount(); ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(layout.RowCount(line), expected.RowCount(line));
        EXPECT_EQ(layout.LineHeight(line), expected.LineHeight(line));
    }
    EXPECT_EQ(layout.Top().line, 11);
    EXPECT_EQ(layout.Top().row, 1);
}

TEST(ViewLayoutTest, TextTypedIntoALongWrappedLineWrapsLikeTheRest)
{
    // A line long enough to be laid out in chunks, wrapped at the viewport's width; text is
    // typed key by key at its end, at its start and at a chunk border inside it. The typed
    // words take the rows words take: about one more row, never a row for each key.
    QString line;
    while (line.size() < LineLayout::kChunkedFrom + 2000)
        line += QStringLiteral("word <b>text</b> ");
    const QString typed = QStringLiteral("typed words here");
    enum class Where { End, Start, Border };
    for (const Where where : {Where::End, Where::Start, Where::Border}) {
        SCOPED_TRACE(static_cast<int>(where));
        Shown shown(line);
        ViewLayout layout(shown, QApplication::font());
        ASSERT_TRUE(layout.Wrap());
        const int rowsBefore = layout.RowCount(0);
        const std::vector<int> starts = layout.Line(0).ChunkStarts();
        ASSERT_GT(starts.size(), 1u);
        qsizetype at = where == Where::End ? line.size() : where == Where::Start ? 0 : starts[1];
        for (const QChar ch : typed) {
            shown.text.insert(at, ch);
            shown.lines.Replace(at, at, QString(ch));
            layout.TextEdited(0, 0, 0);
            ++at;
            shown.caret = at;
            layout.CaretRect();
        }
        EXPECT_LE(layout.RowCount(0), rowsBefore + 2);
        // The typed text stands on one row or two.
        LineLayout &laid = layout.Line(0);
        const auto first = static_cast<int>(at - typed.size());
        EXPECT_LE(laid.RowOf(static_cast<int>(at)) - laid.RowOf(first), 1);
    }
}

TEST(ViewLayoutTest, ThePointOfEveryCaretPlaceFindsItAgain)
{
    // Lines of one to four rows, every kind of break, a character outside the BMP; the first
    // row shown is the second row of a wrapped line, so lines stand above and below it.
    const QString text = WrappingWords(2) + QStringLiteral("\r\n") + WrappingWords(1) + QStringLiteral("\n") + WrappingWords(3)
                         + QStringLiteral("\r") + QStringLiteral("a\U0001F600b\r\n\r\n") + WrappingWords(4);
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "not wrapped");
        Shown shown(text);
        ViewLayout layout(shown, QApplication::font());
        layout.SetWrap(wrap);
        layout.SetTop({2, wrap ? 1 : 0});
        for (int line = 0; line < shown.lines.BlockCount(); ++line) {
            const qsizetype start = shown.lines.BlockStart(line);
            for (qsizetype at = start; at <= shown.lines.BlockEnd(line); ++at) {
                if (at > 0 && at < text.size() && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
                    continue;
                SCOPED_TRACE(at);
                shown.caret = at;
                EXPECT_EQ(layout.PositionAt(layout.CaretRect().center()), at);
            }
        }
    }
}

// A line long enough to be laid out lazily: words of changing lengths and tags, so that rows
// end at different places and the estimated counts are never exact.
QString LazyLine()
{
    QString line;
    for (int i = 0; line.size() < LineLayout::kLazyFrom * 2; ++i)
        line += QStringLiteral("<p class=\"x%1\">word%2 %3 text</p> ").arg(i % 7).arg(i).arg(QString(i % 13, u'w'));
    return line;
}

// The rows from the first one shown to the viewport's bottom, as [start, end) of their text,
// checked against the same line laid out whole.
void ExpectShownRowsAsLaidOutWhole(ViewLayout &layout, const Shown &shown)
{
    layout.LayOutShown();
    LineLayout whole;
    LineLayout::Source source;
    source.text = shown.text;
    source.font = layout.Font();
    source.wrap = true;
    source.width = 400 - 2 * ViewLayout::kMargin;
    whole.Build(source);
    LineLayout &lazy = layout.Line(0);
    const int first = layout.Top().row;
    for (int row = first; row < lazy.RowCount() && lazy.RowY(row) - lazy.RowY(first) < 300; ++row) {
        SCOPED_TRACE(row);
        const int start = lazy.RowTextStart(row);
        const int wholeRow = whole.RowOf(start);
        EXPECT_EQ(whole.RowTextStart(wholeRow), start);
        EXPECT_EQ(whole.RowTextEnd(wholeRow), lazy.RowTextEnd(row));
        EXPECT_EQ(whole.RowHeight(wholeRow), lazy.RowHeight(row));
    }
}

TEST(ViewLayoutTest, AVeryLongLineIsLaidOutWhereItIsShown)
{
    // Opened, only the chunks at the top are laid out; the end reached by the caret shows the
    // rows a whole layout has there, and so does a place in the middle reached by the bar. The
    // first row shown keeps its text while chunks above it get their real rows.
    Shown shown(LazyLine());
    ViewLayout layout(shown, QApplication::font());
    ASSERT_TRUE(layout.Wrap());
    layout.LayOutShown();
    LineLayout &line = layout.Line(0);
    ASSERT_GT(line.ChunkCount(), 20);
    EXPECT_LE(line.LaidOutChunks(), 2);
    ExpectShownRowsAsLaidOutWhole(layout, shown);

    // The caret at the end: the last rows, the last one at the bottom of the viewport.
    shown.caret = shown.text.size();
    const std::optional<ViewLayout::Row> top = layout.TopToShow(shown.caret);
    ASSERT_TRUE(top.has_value());
    layout.SetTop(layout.ClampTop(*top));
    EXPECT_EQ(layout.Top(), layout.LastTopRow());
    EXPECT_EQ(layout.TopToShow(shown.caret), std::nullopt);
    const QRect caret = layout.CaretRect();
    EXPECT_TRUE(QRect(0, 0, 400, 300).contains(caret)) << caret.x() << "," << caret.y();
    EXPECT_EQ(layout.PositionAt(caret.center()), shown.caret);
    ExpectShownRowsAsLaidOutWhole(layout, shown);
    EXPECT_LE(line.LaidOutChunks(), 5);

    // The middle, by the bar.
    layout.SetTop(layout.RowAtBar(layout.BarValue(layout.LastTopRow()) / 2));
    layout.LayOutShown();
    const qsizetype shownFirst = layout.PositionAt(QPoint(ViewLayout::kMargin, ViewLayout::kMargin + 1));
    EXPECT_GT(shownFirst, shown.text.size() * 2 / 5);
    EXPECT_LT(shownFirst, shown.text.size() * 3 / 5);
    ExpectShownRowsAsLaidOutWhole(layout, shown);

    // Chunks above the first row shown are laid out: it stays where it was, with its text.
    const int laidBefore = line.LaidOutChunks();
    for (qsizetype at = 5000; at < shownFirst - 5000; at += 3000)
        line.RowOf(static_cast<int>(at));
    EXPECT_GT(line.LaidOutChunks(), laidBefore);
    EXPECT_EQ(layout.PositionAt(QPoint(ViewLayout::kMargin, ViewLayout::kMargin + 1)), shownFirst);
    EXPECT_EQ(line.RowTextStart(layout.Top().row), shownFirst);
    ExpectShownRowsAsLaidOutWhole(layout, shown);
}

} // namespace

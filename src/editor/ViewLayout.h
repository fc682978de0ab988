#pragma once

#include "editor/FormatRanges.h"
#include "editor/LineLayout.h"

#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTextLayout>

#include <compare>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>

namespace orv {

class TextPositions;

// What a ViewLayout reads from its owner whenever it needs it, never keeping a copy: the text,
// its lines and their colours, the caret (a composition being typed is shown there), the size
// of the area the text is shown in and how far that area is scrolled sideways.
class ViewLayoutSource
{
public:
    virtual ~ViewLayoutSource() = default;

    virtual const QString &Content() const = 0;
    virtual const TextPositions &Lines() const = 0;
    virtual std::span<const StyleRange> LineStyleRanges(int line) const = 0;
    virtual qsizetype Caret() const = 0;
    virtual QSize ViewportSize() const = 0;
    virtual int HorizontalOffset() const = 0;
};

// The composition an input method is showing at the caret: shown, never part of the text.
struct Composition
{
    QString text;
    // Counted from the composition's start.
    QList<QTextLayout::FormatRange> formats;
    // The input method's cursor within the composition.
    int cursor = 0;

    // How far into the composition the caret is shown: 0 without one.
    int CaretInside() const { return text.isEmpty() ? 0 : cursor; }
};

// The editing control's text as its view shows it, without the widget: one LineLayout per line
// laid out when first asked for and kept until the text, its colours, the font, the wrap or the
// width change; the rows long lines wrap into; which row is shown first; and the map between
// exact offsets and points of the viewport (positions are exact offsets, a CR LF counts two).
//
// It owns its cache of line layouts and reads everything else from its source (which must
// outlive it). Asking for a line's layout, its height or a place lays the line out when it is
// not yet, so those calls are not const. Lines are laid out only as far as they are asked for:
// the lines in sight, and the last page to learn where scrolling ends. A very long line is laid
// out lazily (see LineLayout): its rows not laid out are counted by estimate, the first row shown
// keeps its place when rows above it are counted anew, and what is shown, where the caret goes
// and the rows a move passes through are laid out before they are used.
class ViewLayout
{
public:
    // The gap between the viewport's edges and the text.
    static constexpr int kMargin = 4;

    // A place in the text's visual lines: a line and one of the rows it wraps into. Without
    // wrap a line scrolls as a whole and its row is 0.
    struct Row
    {
        int line = 0;
        int row = 0;

        friend auto operator<=>(const Row &, const Row &) = default;
    };

    ViewLayout(const ViewLayoutSource &source, const QFont &font);
    ViewLayout(const ViewLayout &) = delete;
    ViewLayout &operator=(const ViewLayout &) = delete;
    ~ViewLayout();

    // The text was replaced whole: nothing laid out is kept and the first line is shown first.
    void Reset();
    // Lines [first, oldLast] of the text became lines [first, newLast].
    void TextEdited(int first, int oldLast, int newLast);
    // The colours of lines [first, last] changed; true when one of them was laid out.
    bool StylesChanged(int first, int last);
    // The line is laid out again when next asked for (a composition came or went on it).
    void MarkStale(int line);
    // Forgets the layouts of lines far from those shown once there are many.
    void TrimCache();

    const TextPositions &Lines() const { return m_source.Lines(); }
    const QFont &Font() const { return m_font; }
    void SetFont(const QFont &font);
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool on);
    // The viewport changed its size: wrapped lines are laid out anew when its width changed.
    void Resized();
    const Composition &CurrentComposition() const { return m_composition; }
    void SetComposition(Composition composition);

    // The laid-out line, from the cache or made now.
    LineLayout &Line(int line);
    // Always the laid-out height: a line may be taller than the font's height (a character
    // from another font, a line separator), and the painting, the caret and the mouse must
    // all place it alike.
    qreal LineHeight(int line);
    int RowCount(int line) { return std::max(1, Line(line).RowCount()); }
    // The height of a row: in wrapped text one row of a line, else the whole line.
    qreal RowHeight(Row row);
    // The height of a line of the font, without laying anything out.
    qreal DefaultLineHeight() const { return m_lineHeight; }
    // How many lines of the font the viewport holds (at least one), and a page of the page
    // keys and of the scroll bar: one less.
    int FitRows() const;
    int PageRows() const;
    // The width of the text without wrap: the longest line estimated by the font's average
    // character width, or the widest line laid out when that is wider.
    qreal ContentWidth();

    Row Top() const { return {m_topLine, TopRow()}; }
    // Lays out the rows shown from the first one down to the viewport's bottom.
    void LayOutShown();
    void SetTop(Row top);
    // The row `delta` rows from `from` (clamped to the text).
    Row MoveRows(Row from, int delta);
    // The last row that may be shown first: the last page stays full.
    Row LastTopRow();
    // `top` clamped so that the last page stays full.
    Row ClampTop(Row top);
    // The first row to show so that the row of `position` is in sight (at the bottom of the
    // viewport when it lies below), or nothing when it is in sight already.
    std::optional<Row> TopToShow(qsizetype position);

    // The vertical scroll bar counts lines; in wrapped text each line is split into BarSteps()
    // steps, so that the rows of a long wrapped line can be reached with the bar too.
    int BarSteps() const;
    int BarValue(Row row);
    Row RowAtBar(int value);

    // The viewport's y of the first line's top (above the viewport when its first rows are
    // scrolled away).
    qreal TopLineY();
    // The viewport's y of a line's top, when it is shown or near; false when it lies outside
    // [-limit, viewport height + limit].
    bool LineTop(int line, qreal *y);
    // Where a line whose top is at viewport y has its origin.
    QPointF LineOrigin(qreal y) const;
    // After the first row shown changed from `before`, whose line's top stood at viewport y
    // `beforeY`: how far down what stays in sight moved, when that is whole pixels, less than the
    // viewport's height, and every line it passes or shows is laid out whole (a line laid out
    // lazily may still change its height as more of it is laid out, and what stays in sight
    // would no longer stand where it was painted). Nothing otherwise.
    std::optional<int> MovedBy(Row before, qreal beforeY);

    // The exact offset shown at a viewport point (the nearest caret place).
    qsizetype PositionAt(QPoint viewportPos);
    // The caret's rectangle in viewport coordinates, inside a composition when one is shown.
    QRect CaretRect();
    // The x of a position in its line's coordinates.
    qreal CaretX(qsizetype position);

    // The caret places next to `from`, by characters or by words, across line breaks.
    qsizetype NextPosition(qsizetype from, QTextLayout::CursorMode mode);
    qsizetype PreviousPosition(qsizetype from, QTextLayout::CursorMode mode);
    // The start and the end of the row `from` stands in (a wrapped row ends before the blank
    // it broke at).
    qsizetype RowStart(qsizetype from);
    qsizetype RowEnd(qsizetype from);
    // The place `rows` rows above or below `from`, nearest to the column `desiredX`; a
    // negative `desiredX` is first set to the column of `from`.
    qsizetype VerticalTarget(qsizetype from, int rows, qreal &desiredX);
    // The word `position` stands in or ends, as [start, end).
    void WordAt(qsizetype position, qsizetype *start, qsizetype *end) const;
    // The line `position` stands in, with its break, as [start, end).
    void LineAt(qsizetype position, qsizetype *start, qsizetype *end) const;

private:
    struct CachedLayout
    {
        std::unique_ptr<LineLayout> layout;
        qreal height = 0;
        // The text or the colours changed: laid out again when next asked for, taking over
        // the chunks of a long line that did not change.
        bool stale = false;
    };

    void DropLayouts();
    qreal WrapWidth() const;
    int TopRow() const;
    void SetTopRow(int row);
    // Lays out the rows from `from` to `to`; true when one was laid out.
    bool LayOutRowsBetween(Row from, Row to);
    std::optional<Row> TopToShowOnce(qsizetype position);
    Row LastTopRowOnce();

    const ViewLayoutSource &m_source;
    std::unordered_map<int, CachedLayout> m_layouts;
    QFont m_font;
    qreal m_lineHeight = 1;          // of the font
    qreal m_averageCharWidth = 0;    // of the font
    bool m_wrap = true;
    qreal m_layoutWidth = -1;        // the wrap width the cached layouts have
    int m_topLine = 0;
    int m_topRow = 0;
    qreal m_widestSeen = 0;
    qsizetype m_longestLine = -1;    // characters in the longest line, -1 until counted
    Composition m_composition;
};

} // namespace orv

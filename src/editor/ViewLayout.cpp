/*
 * Lays out the lines of the source text for painting and answers geometry questions about them:
 * which row is at the top, where the caret is drawn, which position lies under a point, where
 * movement keys land and how the scroll bar maps to rows. Line() builds a LineLayout for each text
 * line on demand from the source's text, styles, font and width, and caches it by line number.
 * Edits and colour changes mark cached entries stale or move their keys; they are rebuilt only
 * when next asked for. Wrapped row counts and heights of lazily built lines can change as rows are
 * laid out, so the top row is pinned in its line's layout, and the methods that depend on counts
 * lay rows out and measure again until nothing changes, at most 100 passes.
 */
#include "editor/ViewLayout.h"

#include "editor/TextPositions.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace orv {

namespace {

// A line without wrapping is laid out in a width no line reaches.
constexpr qreal kNoWrapWidth = 16.0e6;
// More cached layouts than this and those off screen go.
constexpr size_t kMaxLayouts = 1000;
// The vertical scroll bar's range in wrapped text spreads over about this many steps, each line
// having at most kMaxBarSteps of them.
constexpr int kBarRange = 1 << 24;
constexpr int kMaxBarSteps = 1 << 14;

} // namespace

ViewLayout::ViewLayout(const ViewLayoutSource &source, const QFont &font)
    : m_source(source)
{
    // SetFont also sets the line height and average character width that the row and page counts
    // depend on.
    SetFont(font);
}

ViewLayout::~ViewLayout() = default;

qreal ViewLayout::WrapWidth() const
{
    // At least 1, so a viewport narrower than its two margins still gives a positive wrap width.
    return std::max<qreal>(1, m_source.ViewportSize().width() - 2 * kMargin);
}

LineLayout &ViewLayout::Line(int line)
{
    const auto found = m_layouts.find(line);
    if (found != m_layouts.end() && !found->second.stale)
        return *found->second.layout;

    // A missing or stale layout is built from the line's text without its line break, its colour
    // ranges, the font and the width. The width is the viewport's when wrapping and otherwise one
    // that no line reaches.
    const TextPositions &lines = m_source.Lines();
    const qsizetype start = lines.BlockStart(line);
    const auto length = static_cast<int>(lines.BlockTextLength(line));
    LineLayout::Source source;
    source.text = QStringView(m_source.Content()).mid(start, length);
    source.styles = m_source.LineStyleRanges(line);
    source.font = m_font;
    source.wrap = m_wrap;
    source.width = m_wrap ? WrapWidth() : kNoWrapWidth;
    source.lazy = true;
    // The composition being typed stands at the caret inside the text it is shown in.
    const qsizetype caret = m_source.Caret();
    if (!m_composition.text.isEmpty() && lines.BlockAt(caret) == line) {
        source.preeditAt = static_cast<int>(caret - start);
        source.preedit = m_composition.text;
        source.preeditFormats = m_composition.formats;
    }
    // TopRow reads the row still pinned in the old layout before the rebuild, so the same row can
    // be pinned again in the new layout below.
    if (line == m_topLine)
        m_topRow = TopRow();
    CachedLayout &entry = m_layouts[line];
    if (!entry.layout)
        entry.layout = std::make_unique<LineLayout>();
    // A stale layout gives its unchanged chunks to the new one.
    entry.layout->Build(source, entry.stale ? entry.layout.get() : nullptr);
    entry.stale = false;
    // Unwrapped, the widest line laid out so far feeds ContentWidth; it only grows until all
    // layouts are dropped.
    if (!m_wrap && entry.layout->Width() > m_widestSeen)
        m_widestSeen = entry.layout->Width();
    // Heights are kept at least 1, so an empty layout still takes room in the walks over lines.
    entry.height = std::max<qreal>(entry.layout->Height(), 1);
    if (line == m_topLine && m_wrap)
        entry.layout->Pin(m_topRow);
    return *entry.layout;
}

qreal ViewLayout::LineHeight(int line)
{
    const auto found = m_layouts.find(line);
    // A lazily laid out line grows or shrinks as its chunks are laid out.
    if (found != m_layouts.end() && !found->second.stale)
        return std::max<qreal>(found->second.layout->Height(), 1);
    return std::max<qreal>(Line(line).Height(), 1);
}

void ViewLayout::DropLayouts()
{
    // Forgetting the widest width together with the layouts lets ContentWidth fall back to its
    // estimate.
    m_layouts.clear();
    m_widestSeen = 0;
}

void ViewLayout::MarkStale(int line)
{
    const auto found = m_layouts.find(line);
    if (found != m_layouts.end())
        found->second.stale = true;
}

void ViewLayout::TrimCache()
{
    if (m_layouts.size() <= kMaxLayouts)
        return;
    // Keep the lines around the screen only.
    const int from = m_topLine - 200;
    const int to = m_topLine + 400;
    for (auto it = m_layouts.begin(); it != m_layouts.end();)
        it = it->first < from || it->first > to ? m_layouts.erase(it) : std::next(it);
}

void ViewLayout::Reset()
{
    // -1 makes ContentWidth scan every line for the longest one again.
    m_longestLine = -1;
    DropLayouts();
    m_topLine = 0;
    m_topRow = 0;
    m_composition.text.clear();
    m_composition.formats.clear();
}

// Lines first to oldLast were replaced by lines first to newLast.
void ViewLayout::TextEdited(int first, int oldLast, int newLast)
{
    // Read before any layout moves or goes stale, while the pinned layout still holds the top row.
    m_topRow = TopRow();
    // The longest line only grows here; a shorter one leaves the width as it was until the
    // text is loaded anew (a little more room to scroll sideways, never less).
    if (m_longestLine >= 0) {
        const TextPositions &lines = m_source.Lines();
        for (int b = first; b <= newLast; ++b)
            m_longestLine = std::max(m_longestLine, lines.BlockTextLength(b));
    }
    const int delta = newLast - oldLast;
    std::unordered_map<int, CachedLayout> kept;
    kept.reserve(m_layouts.size());
    for (auto &[line, entry] : m_layouts) {
        if (line < first) {
            kept.emplace(line, std::move(entry));
        } else if (line > oldLast) {
            kept.emplace(line + delta, std::move(entry));
        } else if (line == first) {
            // The edited line is laid out again, keeping what did not change of a long one.
            entry.stale = true;
            kept.emplace(line, std::move(entry));
        }
    }
    m_layouts = std::move(kept);
    // A top line after the edit moves with its text; a top line among the removed lines past the
    // new last line goes to the first row of that new last line.
    if (m_topLine > oldLast) {
        m_topLine += delta;
    } else if (m_topLine > newLast) {
        m_topLine = newLast;
        SetTopRow(0);
    }
}

bool ViewLayout::StylesChanged(int first, int last)
{
    // Lines never laid out are laid out with their colours when they come into view.
    bool shown = false;
    // Returns whether any cached layout from first to last was marked stale.
    if (m_layouts.empty())
        return shown;
    if (first == last) {
        const auto found = m_layouts.find(first);
        if (found != m_layouts.end()) {
            found->second.stale = true;
            shown = true;
        }
    } else {
        for (auto &[line, entry] : m_layouts) {
            if (line >= first && line <= last) {
                entry.stale = true;
                shown = true;
            }
        }
    }
    return shown;
}

void ViewLayout::SetFont(const QFont &font)
{
    m_font = font;
    const QFontMetricsF metrics(font);
    // At least 1, since FitRows and PageRows divide by it.
    m_lineHeight = std::max<qreal>(1, metrics.height());
    m_averageCharWidth = metrics.averageCharWidth();
    DropLayouts();
    // Row numbers laid out with another font no longer apply, so the view goes to the first row of
    // its top line.
    m_topRow = 0;
}

void ViewLayout::SetWrap(bool on)
{
    m_wrap = on;
    DropLayouts();
    m_topRow = 0;
}

void ViewLayout::Resized()
{
    // Only wrapped layouts depend on the width; a change under half a pixel keeps them.
    if (m_wrap && std::abs(WrapWidth() - m_layoutWidth) > 0.5) {
        DropLayouts();
        m_topRow = 0;
    }
    m_layoutWidth = WrapWidth();
}

void ViewLayout::SetComposition(Composition composition)
{
    m_composition = std::move(composition);
}

qreal ViewLayout::RowHeight(Row row)
{
    if (!m_wrap)
        return LineHeight(row.line);
    LineLayout &layout = Line(row.line);
    // A row number past the line's current count takes the last row's height.
    return layout.RowHeight(std::min(row.row, layout.RowCount() - 1));
}

int ViewLayout::FitRows() const
{
    // Whole rows of the font's line height below the top margin, at least 1: 384 pixels and a line
    // height of 16 give 24.
    return std::max(1, static_cast<int>((m_source.ViewportSize().height() - kMargin) / m_lineHeight));
}

int ViewLayout::PageRows() const
{
    // One row fewer than FitRows, still at least 1, so a page move keeps one row of the old page
    // in view: 24 fitting rows give 23.
    return std::max(1, static_cast<int>((m_source.ViewportSize().height() - kMargin) / m_lineHeight) - 1);
}

qreal ViewLayout::ContentWidth()
{
    const TextPositions &lines = m_source.Lines();
    if (m_longestLine < 0) {
        m_longestLine = 0;
        for (int b = 0; b < lines.BlockCount(); ++b)
            m_longestLine = std::max(m_longestLine, lines.BlockTextLength(b));
    }
    // The longest line's length times the average character width; a wider line that was actually
    // laid out takes its place.
    const qreal estimate = static_cast<qreal>(m_longestLine) * m_averageCharWidth;
    return std::max(estimate, m_widestSeen);
}

void ViewLayout::SetTop(Row top)
{
    m_topLine = top.line;
    SetTopRow(top.row);
}

int ViewLayout::TopRow() const
{
    const auto found = m_layouts.find(m_topLine);
    if (!m_wrap || found == m_layouts.end())
        return m_topRow;
    // Wrapped, PinnedRow gives the row the top line's pin now stands on; unwrapped or uncached,
    // the stored row stands.
    return found->second.layout->PinnedRow(m_topRow);
}

void ViewLayout::SetTopRow(int row)
{
    m_topRow = row;
    const auto found = m_layouts.find(m_topLine);
    // Only a cached layout is pinned here; Line pins the top line's layout when it builds it.
    if (m_wrap && found != m_layouts.end())
        found->second.layout->Pin(row);
}

bool ViewLayout::LayOutRowsBetween(Row from, Row to)
{
    // Unwrapped layouts have no rows to lay out ahead, and false tells callers that nothing
    // changed.
    if (!m_wrap)
        return false;
    bool changed = false;
    for (int line = from.line; line <= to.line; ++line) {
        LineLayout &layout = Line(line);
        const int first = line == from.line ? from.row : 0;
        const int last = line == to.line ? to.row : layout.RowCount() - 1;
        // The call comes first, so every line is laid out even after one of them has changed.
        changed = layout.LayOutRows(first, last) || changed;
    }
    return changed;
}

void ViewLayout::LayOutShown()
{
    if (!m_wrap)
        return;     // unwrapped, the chunks in sight are laid out as they are painted
    const qreal room = m_source.ViewportSize().height();
    // Laying rows out can change their heights and so which rows are in view. The rows down to the
    // viewport's bottom are measured and laid out again until nothing changes, at most 100 passes.
    for (int pass = 0; pass < 100; ++pass) {
        // The last row reaching into the viewport.
        Row at = Top();
        qreal y = kMargin + RowHeight(at);
        for (;;) {
            const Row next = MoveRows(at, 1);
            // Stops at the text's last row, where MoveRows gives the same row back, or once the
            // rows reach the bottom.
            if (next == at || y >= room)
                break;
            y += RowHeight(next);
            at = next;
        }
        if (!LayOutRowsBetween(Top(), at))
            return;
    }
}

ViewLayout::Row ViewLayout::MoveRows(Row from, int delta)
{
    const int lineCount = m_source.Lines().BlockCount();
    if (!m_wrap) {
        const int line = std::clamp(from.line + delta, 0, lineCount - 1);
        return {line, 0};
    }
    Row at = from;
    for (; delta > 0; --delta) {
        // Wrapped, the move goes one row at a time, crossing into the next or previous line and
        // stopping at the text's first or last row.
        if (at.row + 1 < RowCount(at.line))
            ++at.row;
        else if (at.line + 1 < lineCount)
            at = {at.line + 1, 0};
        else
            break;
    }
    for (; delta < 0; ++delta) {
        if (at.row > 0)
            --at.row;
        else if (at.line > 0)
            at = {at.line - 1, RowCount(at.line - 1) - 1};
        else
            break;
    }
    return at;
}

ViewLayout::Row ViewLayout::LastTopRow()
{
    // The rows of the last page are laid out, so that the end shows as far as it is counted.
    Row at = LastTopRowOnce();
    for (int pass = 0; pass < 100 && m_wrap; ++pass) {
        const int last = m_source.Lines().BlockCount() - 1;
        // Stops once laying out the rows from that top to the text's last row changes nothing.
        if (!LayOutRowsBetween(at, {last, RowCount(last) - 1}))
            break;
        at = LastTopRowOnce();
    }
    return at;
}

ViewLayout::Row ViewLayout::LastTopRowOnce()
{
    const int lineCount = m_source.Lines().BlockCount();
    const qreal room = m_source.ViewportSize().height() - kMargin;
    Row at{lineCount - 1, m_wrap ? RowCount(lineCount - 1) - 1 : 0};
    // Walks up from the text's last row while the rows still fit: with room 100 and rows of 20,
    // that is the last row and the four above it, five rows.
    qreal used = RowHeight(at);
    for (;;) {
        const Row before = MoveRows(at, -1);
        if (before == at)
            break;
        used += RowHeight(before);
        if (used > room)
            break;
        at = before;
    }
    return at;
}

ViewLayout::Row ViewLayout::ClampTop(Row top)
{
    // Only a place near the end can lie past the last full page.
    if (top.line >= m_source.Lines().BlockCount() - FitRows()) {
        const Row last = LastTopRow();
        if (top > last)
            top = last;
    }
    top.line = std::max(0, top.line);
    top.row = std::max(0, top.row);
    return top;
}

std::optional<ViewLayout::Row> ViewLayout::TopToShow(qsizetype position)
{
    // The rows between the first one shown and the caret's are laid out, and the place looked
    // for again while laying them out changed their count.
    std::optional<Row> top;
    for (int pass = 0; pass < 100; ++pass) {
        top = TopToShowOnce(position);
        const TextPositions &lines = m_source.Lines();
        const int line = lines.BlockAt(position);
        const Row target{line, m_wrap ? Line(line).RowOf(static_cast<int>(position - lines.BlockStart(line))) : 0};
        const Row from = top ? *top : Top();
        // Stops when the caret's row lies above the top, with nothing between them to lay out, or
        // when laying out changed nothing.
        if (from > target || !LayOutRowsBetween(from, target))
            break;
    }
    return top;
}

std::optional<ViewLayout::Row> ViewLayout::TopToShowOnce(qsizetype position)
{
    const TextPositions &lines = m_source.Lines();
    const int line = lines.BlockAt(position);
    const auto offset = static_cast<int>(position - lines.BlockStart(line));
    Row target{line, 0};
    if (m_wrap)
        target.row = Line(line).RowOf(offset);
    const qreal room = m_source.ViewportSize().height() - kMargin;
    // A row above the top becomes the new top.
    if (target < Top())
        return target;
    qreal y = 0;
    Row at = Top();
    bool reached = true;
    // Adds up the rows from the top to the target; passing the viewport's height means the target
    // lies below the view.
    while (at != target) {
        y += RowHeight(at);
        if (y > room) {
            reached = false;
            break;
        }
        const Row next = MoveRows(at, 1);
        if (next == at)
            break;
        at = next;
    }
    // The target row itself must fit as well; a row cut off at the bottom counts as hidden, and a
    // visible row needs no scroll.
    if (reached && y + RowHeight(target) <= room)
        return std::nullopt;
    // Bring the row to the bottom of the viewport.
    qreal used = RowHeight(target);
    Row top = target;
    for (;;) {
        const Row before = MoveRows(top, -1);
        if (before == top)
            break;
        used += RowHeight(before);
        if (used > room)
            break;
        top = before;
    }
    return top;
}

int ViewLayout::BarSteps() const
{
    if (!m_wrap)
        return 1;
    // Wrapped, each line gets kBarRange divided by the line count, from 1 to kMaxBarSteps: 1000
    // lines give 16777, capped to 16384, and a million lines give 16.
    return std::clamp(kBarRange / std::max(1, m_source.Lines().BlockCount()), 1, kMaxBarSteps);
}

int ViewLayout::BarValue(Row row)
{
    const int steps = BarSteps();
    if (steps == 1)
        return row.line;
    // Rounded up, so that RowAtBar gives the row back whenever a line has no more rows than steps.
    const qint64 rows = RowCount(row.line);
    // Rounded up: with 16 steps and 3 rows, row 1 gives (16 + 2) / 3 = 6, and RowAtBar turns 6
    // back into 6 × 3 / 16 = 1.
    const qint64 step = std::min<qint64>(steps - 1, (qint64(row.row) * steps + rows - 1) / rows);
    return row.line * steps + static_cast<int>(step);
}

ViewLayout::Row ViewLayout::RowAtBar(int value)
{
    const int steps = BarSteps();
    const int line = std::clamp(value / steps, 0, m_source.Lines().BlockCount() - 1);
    if (steps == 1)
        return {line, 0};
    const qint64 step = std::clamp<qint64>(value - qint64(line) * steps, 0, steps - 1);
    // The step maps back in proportion to the row count, rounded down.
    return {line, static_cast<int>(step * RowCount(line) / steps)};
}

qreal ViewLayout::TopLineY()
{
    qreal y = kMargin;
    LineLayout &top = Line(m_topLine);
    const int row = TopRow();
    // The margin, moved up by the rows of the top line that are scrolled above the view.
    if (row > 0)
        y -= top.RowY(std::min(row, top.RowCount() - 1));
    return y;
}

bool ViewLayout::LineTop(int line, qreal *y)
{
    // The walk gives up beyond twice the viewport height plus 100 pixels in either direction, so a
    // far line costs no layouts of the lines between.
    const qreal limit = 2.0 * m_source.ViewportSize().height() + 100;
    qreal top = TopLineY();
    int at = m_topLine;
    while (at < line) {
        top += LineHeight(at);
        ++at;
        if (top > limit)
            return false;
    }
    while (at > line) {
        --at;
        top -= LineHeight(at);
        if (top < -limit)
            return false;
    }
    *y = top;
    return true;
}

QPointF ViewLayout::LineOrigin(qreal y) const
{
    return QPointF(kMargin - m_source.HorizontalOffset(), y);
}

// The whole pixels the line `before` moved since it stood at beforeY, for scrolling the shown
// picture by that amount. Gives nothing when the line is out of LineTop's reach, when the move is
// fractional or a whole viewport or more, or when a line on screen has kLazyFrom characters or
// more.
std::optional<int> ViewLayout::MovedBy(Row before, qreal beforeY)
{
    qreal afterY = 0;
    if (!LineTop(before.line, &afterY))
        return std::nullopt;
    const qreal room = m_source.ViewportSize().height();
    const qreal moved = afterY - beforeY;
    const qreal pixels = std::round(moved);
    if (std::abs(moved - pixels) > 1e-6 || std::abs(pixels) >= room)
        return std::nullopt;
    const TextPositions &lines = m_source.Lines();
    // Checks from the higher of the old and the new top down to the viewport's bottom.
    int line = std::min(before.line, m_topLine);
    qreal y = line == m_topLine ? TopLineY() : afterY;
    for (; line < lines.BlockCount() && y < room; ++line) {
        if (lines.BlockTextLength(line) >= LineLayout::kLazyFrom)
            return std::nullopt;
        y += LineHeight(line);
    }
    return static_cast<int>(pixels);
}

qsizetype ViewLayout::PositionAt(QPoint viewportPos)
{
    const TextPositions &lines = m_source.Lines();
    qreal y = 0;
    int line = m_topLine;
    // LineTop cannot fail for the top line, whose walk is empty. From there the walk goes to the
    // line holding the point, and points beyond the first or last line fall in those lines.
    LineTop(line, &y);
    const qreal py = viewportPos.y();
    if (py < y) {
        while (line > 0 && py < y) {
            --line;
            y -= LineHeight(line);
        }
    } else {
        while (line + 1 < lines.BlockCount() && py >= y + LineHeight(line)) {
            y += LineHeight(line);
            ++line;
        }
    }
    LineLayout &layout = Line(line);
    const int row = layout.RowAtY(py - y);
    int offset = layout.XToCursor(row, viewportPos.x() - LineOrigin(y).x());
    // Clamped to the line's text, so a point past its end lands before the line break.
    offset = std::clamp<int>(offset, 0, static_cast<int>(lines.BlockTextLength(line)));
    return lines.BlockStart(line) + offset;
}

QRect ViewLayout::CaretRect()
{
    const TextPositions &lines = m_source.Lines();
    const qsizetype caret = m_source.Caret();
    const int line = lines.BlockAt(caret);
    const auto offset = static_cast<int>(caret - lines.BlockStart(line));
    qreal y = 0;
    if (!LineTop(line, &y)) {
        const int height = m_source.ViewportSize().height();
        // A caret out of LineTop's reach is put four viewport heights above or below, off screen.
        y = line < m_topLine ? -4.0 * height : 4.0 * height;
    }
    LineLayout &layout = Line(line);
    // The caret's place inside the text being composed is passed so that the row and x count the
    // composed text.
    const int inPreedit = m_composition.CaretInside();
    const int row = layout.RowOf(offset, inPreedit);
    const QPointF origin = LineOrigin(y);
    const qreal x = layout.CursorToX(offset, inPreedit);
    return QRectF(origin.x() + x, origin.y() + layout.RowY(row), 1, layout.RowHeight(row)).toAlignedRect();
}

qreal ViewLayout::CaretX(qsizetype position)
{
    const TextPositions &lines = m_source.Lines();
    const int line = lines.BlockAt(position);
    const auto offset = static_cast<int>(position - lines.BlockStart(line));
    LineLayout &layout = Line(line);
    if (m_wrap)
        return layout.CursorToX(offset);
    // Unwrapped, the chunks of a long line a viewport's width around the caret are laid out
    // before its x is taken: laid out later, as they are painted, they would move it.
    const qreal width = m_source.ViewportSize().width();
    qreal x = layout.CursorToX(offset);
    // Laying out the window around x can move x itself, so x is taken again until nothing changes,
    // at most 100 passes.
    for (int pass = 0; pass < 100; ++pass) {
        if (!layout.LayOutIn(QRectF(x - width, 0, 2 * width, std::max<qreal>(1, layout.Height()))))
            break;
        x = layout.CursorToX(offset);
    }
    return x;
}

qsizetype ViewLayout::NextPosition(qsizetype from, QTextLayout::CursorMode mode)
{
    const TextPositions &lines = m_source.Lines();
    const int line = lines.BlockAt(from);
    const qsizetype start = lines.BlockStart(line);
    const qsizetype end = lines.BlockEnd(line);
    // At the line's end the next position is the next line's start, stepping over the line break
    // in one step; on the last line the position stays.
    if (from >= end)
        return line + 1 < lines.BlockCount() ? lines.BlockStart(line + 1) : end;
    return start + Line(line).NextCursorPosition(static_cast<int>(from - start), mode);
}

qsizetype ViewLayout::PreviousPosition(qsizetype from, QTextLayout::CursorMode mode)
{
    const TextPositions &lines = m_source.Lines();
    const int line = lines.BlockAt(from);
    const qsizetype start = lines.BlockStart(line);
    // At the line's start the previous position is the previous line's end.
    if (from <= start)
        return line > 0 ? lines.BlockEnd(line - 1) : start;
    return start + Line(line).PreviousCursorPosition(static_cast<int>(from - start), mode);
}

qsizetype ViewLayout::RowStart(qsizetype from)
{
    const TextPositions &lines = m_source.Lines();
    const int line = lines.BlockAt(from);
    const qsizetype start = lines.BlockStart(line);
    LineLayout &layout = Line(line);
    return start + layout.RowTextStart(layout.RowOf(static_cast<int>(from - start)));
}

qsizetype ViewLayout::RowEnd(qsizetype from)
{
    const TextPositions &lines = m_source.Lines();
    const int line = lines.BlockAt(from);
    const qsizetype start = lines.BlockStart(line);
    LineLayout &layout = Line(line);
    const int row = layout.RowOf(static_cast<int>(from - start));
    // The last row ends at the line's end. An inner row loses one trailing whitespace character,
    // so the caret stays on that row instead of landing at the next row's start.
    if (row + 1 >= layout.RowCount())
        return lines.BlockEnd(line);
    const qsizetype rowStart = start + layout.RowTextStart(row);
    qsizetype end = start + layout.RowTextEnd(row);
    if (end > rowStart && m_source.Content().at(end - 1).isSpace())
        --end;
    return end;
}

qsizetype ViewLayout::VerticalTarget(qsizetype from, int rows, qreal &desiredX)
{
    const TextPositions &lines = m_source.Lines();
    const int line = lines.BlockAt(from);
    const auto offset = static_cast<int>(from - lines.BlockStart(line));
    LineLayout &layout = Line(line);
    // Set only while negative, so a run of Up and Down presses keeps the first caret's column.
    if (desiredX < 0)
        desiredX = layout.CursorToX(offset);
    const Row here{line, layout.RowOf(offset)};
    Row there = MoveRows(here, rows);
    if (there == here)
        return from;
    LineLayout &target = Line(there.line);
    // A row counted by estimate is laid out first; its number may change with it.
    there.row = target.EnsureRow(there.row);
    int at = target.XToCursor(there.row, desiredX);
    // The end of a wrapped row is the start of the next one; stay on the row.
    // (The place before its last character, never inside a surrogate pair or a cluster.)
    const int rowStart = target.RowTextStart(there.row);
    const int rowEnd = target.RowTextEnd(there.row);
    // With row 0 holding offsets 0 to 9 and row 1 starting at 10, an x past the row's end gives
    // 10, which is moved back to 9.
    if (there.row + 1 < target.RowCount() && at >= rowEnd)
        at = std::max(rowStart, target.PreviousCursorPosition(rowEnd, QTextLayout::SkipCharacters));
    return lines.BlockStart(there.line) + std::clamp<int>(at, 0, static_cast<int>(lines.BlockTextLength(there.line)));
}

void ViewLayout::WordAt(qsizetype position, qsizetype *start, qsizetype *end) const
{
    const TextPositions &lines = m_source.Lines();
    const int line = lines.BlockAt(position);
    const qsizetype lineStart = lines.BlockStart(line);
    const QString text = m_source.Content().mid(lineStart, lines.BlockTextLength(line));
    const auto offset = static_cast<int>(position - lineStart);
    if (text.isEmpty()) {
        *start = *end = lineStart;
        return;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    // The word the position stands in, or the one it ends.
    int at = std::min<int>(offset, static_cast<int>(text.size()) - 1);
    if (at > 0 && offset == text.size())
        at = offset - 1;
    finder.setPosition(at);
    // From a boundary the word starts at it, otherwise at the boundary before: in "ab cd", offset
    // 4 gives 3 to 5, that is "cd".
    qsizetype from = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
    finder.setPosition(at);
    qsizetype to = finder.toNextBoundary();
    // -1 from the finder means there is no boundary and is read as the line's start or end.
    if (from < 0)
        from = 0;
    if (to < 0)
        to = text.size();
    *start = lineStart + from;
    *end = lineStart + to;
}

// Includes the line break: the end is the next line's start, or the text's length on the last
// line.
void ViewLayout::LineAt(qsizetype position, qsizetype *start, qsizetype *end) const
{
    const TextPositions &lines = m_source.Lines();
    const int line = lines.BlockAt(position);
    *start = lines.BlockStart(line);
    *end = line + 1 < lines.BlockCount() ? lines.BlockStart(line + 1) : lines.Length();
}

} // namespace orv

#include "editor/EditorView.h"

#include "editor/TextPositions.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// The gap between the viewport's edges and the text.
constexpr int kMargin = 4;
// A line without wrapping is laid out in a width no line reaches.
constexpr qreal kNoWrapWidth = 16.0e6;
// More cached layouts than this and those off screen go.
constexpr size_t kMaxLayouts = 1000;
// The vertical scroll bar's range in wrapped text spreads over about this many steps, each line
// having at most kMaxBarSteps of them.
constexpr int kBarRange = 1 << 24;
constexpr int kMaxBarSteps = 1 << 14;

enum class Move {
    NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine, NextPage, PreviousPage,
    StartOfLine, EndOfLine, StartOfBlock, EndOfBlock, StartOfDocument, EndOfDocument, All, None,
};

struct MoveKeyDef
{
    QKeySequence::StandardKey key;
    Move move;
    bool select;
};

// Keys that only move the caret or the selection.
constexpr MoveKeyDef kMoveKeys[] = {
    {QKeySequence::MoveToNextChar, Move::NextChar, false},
    {QKeySequence::MoveToPreviousChar, Move::PreviousChar, false},
    {QKeySequence::MoveToNextWord, Move::NextWord, false},
    {QKeySequence::MoveToPreviousWord, Move::PreviousWord, false},
    {QKeySequence::MoveToNextLine, Move::NextLine, false},
    {QKeySequence::MoveToPreviousLine, Move::PreviousLine, false},
    {QKeySequence::MoveToNextPage, Move::NextPage, false},
    {QKeySequence::MoveToPreviousPage, Move::PreviousPage, false},
    {QKeySequence::MoveToStartOfLine, Move::StartOfLine, false},
    {QKeySequence::MoveToEndOfLine, Move::EndOfLine, false},
    {QKeySequence::MoveToStartOfBlock, Move::StartOfBlock, false},
    {QKeySequence::MoveToEndOfBlock, Move::EndOfBlock, false},
    {QKeySequence::MoveToStartOfDocument, Move::StartOfDocument, false},
    {QKeySequence::MoveToEndOfDocument, Move::EndOfDocument, false},
    {QKeySequence::SelectNextChar, Move::NextChar, true},
    {QKeySequence::SelectPreviousChar, Move::PreviousChar, true},
    {QKeySequence::SelectNextWord, Move::NextWord, true},
    {QKeySequence::SelectPreviousWord, Move::PreviousWord, true},
    {QKeySequence::SelectNextLine, Move::NextLine, true},
    {QKeySequence::SelectPreviousLine, Move::PreviousLine, true},
    {QKeySequence::SelectNextPage, Move::NextPage, true},
    {QKeySequence::SelectPreviousPage, Move::PreviousPage, true},
    {QKeySequence::SelectStartOfLine, Move::StartOfLine, true},
    {QKeySequence::SelectEndOfLine, Move::EndOfLine, true},
    {QKeySequence::SelectStartOfBlock, Move::StartOfBlock, true},
    {QKeySequence::SelectEndOfBlock, Move::EndOfBlock, true},
    {QKeySequence::SelectStartOfDocument, Move::StartOfDocument, true},
    {QKeySequence::SelectEndOfDocument, Move::EndOfDocument, true},
    {QKeySequence::SelectAll, Move::All, true},
    {QKeySequence::Deselect, Move::None, false},
};

} // namespace

EditorView::EditorView(EditorHost &host, QWidget *parent)
    : QAbstractScrollArea(parent), m_host(host)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &EditorView::BarAction);
}

EditorView::~EditorView() = default;

// ---------------------------------------------------------------------------------------------
// Layouts

qreal EditorView::WrapWidth() const
{
    return std::max<qreal>(1, viewport()->width() - 2 * kMargin);
}

qreal EditorView::DefaultLineHeight() const
{
    if (m_lineHeight <= 0)
        m_lineHeight = std::max<qreal>(1, QFontMetricsF(font()).height());
    return m_lineHeight;
}

LineLayout *EditorView::Layout(int line)
{
    const auto found = m_layouts.find(line);
    if (found != m_layouts.end() && !found->second.stale)
        return found->second.layout.get();

    const TextPositions &lines = m_host.Lines();
    const qsizetype start = lines.BlockStart(line);
    const auto length = static_cast<int>(lines.BlockTextLength(line));
    LineLayout::Source source;
    source.text = QStringView(m_host.Content()).mid(start, length);
    source.styles = m_host.LineStyleRanges(line);
    source.font = font();
    source.wrap = m_wrap;
    source.width = m_wrap ? WrapWidth() : kNoWrapWidth;
    // The composition being typed stands at the caret inside the text it is shown in.
    const qsizetype caret = m_host.Caret();
    if (!m_preedit.isEmpty() && lines.BlockAt(caret) == line) {
        source.preeditAt = static_cast<int>(caret - start);
        source.preedit = m_preedit;
        for (const QInputMethodEvent::Attribute &a : m_preeditAttributes) {
            if (a.type != QInputMethodEvent::TextFormat)
                continue;
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (format.isValid() && a.length > 0)
                source.preeditFormats.append({a.start, a.length, format});
        }
    }
    CachedLayout &entry = m_layouts[line];
    if (!entry.layout)
        entry.layout = std::make_unique<LineLayout>();
    // A stale layout gives its unchanged chunks to the new one.
    entry.layout->Build(source, entry.stale ? entry.layout.get() : nullptr);
    entry.stale = false;
    if (!m_wrap && entry.layout->Width() > m_widestSeen)
        m_widestSeen = entry.layout->Width();
    entry.height = std::max<qreal>(entry.layout->Height(), 1);
    return entry.layout.get();
}

qreal EditorView::LineHeight(int line)
{
    const auto found = m_layouts.find(line);
    if (found != m_layouts.end() && !found->second.stale)
        return found->second.height;
    // Always the laid-out height: a line may be taller than the font's height (a character
    // from another font, a line separator), and the painting, the caret and the mouse must
    // all place it alike.
    Layout(line);
    return m_layouts[line].height;
}

void EditorView::DropLayouts()
{
    m_layouts.clear();
    m_widestSeen = 0;
}

void EditorView::MarkStale(int line)
{
    const auto found = m_layouts.find(line);
    if (found != m_layouts.end())
        found->second.stale = true;
}

void EditorView::TextReset()
{
    m_longestLine = -1;
    DropLayouts();
    m_topLine = 0;
    m_topRow = 0;
    m_desiredX = -1;
    m_preedit.clear();
    m_preeditAttributes.clear();
    m_inScrollUpdate = true;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    m_inScrollUpdate = false;
    UpdateScrollBars();
    viewport()->update();
}

void EditorView::TextEdited(int first, int oldLast, int newLast)
{
    // The longest line only grows here; a shorter one leaves the width as it was until the
    // text is loaded anew (a little more room to scroll sideways, never less).
    if (m_longestLine >= 0) {
        const TextPositions &lines = m_host.Lines();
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
    if (m_topLine > oldLast) {
        m_topLine += delta;
    } else if (m_topLine > newLast) {
        m_topLine = newLast;
        m_topRow = 0;
    }
    UpdateScrollBars();
    RequestUpdate();
}

void EditorView::StylesChanged(int first, int last)
{
    bool shown = false;
    if (!m_layouts.empty()) {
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
    }
    if (!isVisible())
        return;
    // Lines never laid out are laid out with their colours when they come into view.
    if (shown || (last >= m_topLine && first <= m_topLine + viewport()->height() / DefaultLineHeight() + 1))
        RequestUpdate();
}

void EditorView::RequestUpdate()
{
    // A colouring pass or a run of selections asks thousands of times before the next paint.
    if (m_updateRequested)
        return;
    m_updateRequested = true;
    viewport()->update();
}

void EditorView::SelectionSet()
{
    m_desiredX = -1;
    m_scrollPending = true;
    m_caretMoved = true;
    if (isVisible())
        RequestUpdate();
}

void EditorView::SetWordWrap(bool on)
{
    if (on == m_wrap)
        return;
    m_wrap = on;
    DropLayouts();
    m_topRow = 0;
    m_inScrollUpdate = true;
    horizontalScrollBar()->setValue(0);
    m_inScrollUpdate = false;
    UpdateScrollBars();
    m_scrollPending = true;
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Rows and scrolling

EditorView::Row EditorView::MoveRows(Row from, int delta)
{
    const int lineCount = m_host.Lines().BlockCount();
    if (!m_wrap) {
        const int line = std::clamp(from.line + delta, 0, lineCount - 1);
        // Without wrapping a line scrolls as a whole.
        return {line, 0};
    }
    Row at = from;
    for (; delta > 0; --delta) {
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

EditorView::Row EditorView::LastTopRow()
{
    const int lineCount = m_host.Lines().BlockCount();
    const qreal room = viewport()->height() - kMargin;
    Row at{lineCount - 1, m_wrap ? RowCount(lineCount - 1) - 1 : 0};
    qreal used = RowHeight(at);
    for (;;) {
        const Row before = MoveRows(at, -1);
        if (before.line == at.line && before.row == at.row)
            break;
        used += RowHeight(before);
        if (used > room)
            break;
        at = before;
    }
    return at;
}

qreal EditorView::RowHeight(Row row)
{
    if (!m_wrap)
        return LineHeight(row.line);
    LineLayout *layout = Layout(row.line);
    return layout->RowHeight(std::min(row.row, layout->RowCount() - 1));
}

int EditorView::BarSteps() const
{
    if (!m_wrap)
        return 1;
    return std::clamp(kBarRange / std::max(1, m_host.Lines().BlockCount()), 1, kMaxBarSteps);
}

int EditorView::BarValue(Row row)
{
    const int steps = BarSteps();
    if (steps == 1)
        return row.line;
    // Rounded up, so that RowAtBar gives the row back whenever a line has no more rows than steps.
    const qint64 rows = RowCount(row.line);
    const qint64 step = std::min<qint64>(steps - 1, (qint64(row.row) * steps + rows - 1) / rows);
    return row.line * steps + static_cast<int>(step);
}

EditorView::Row EditorView::RowAtBar(int value)
{
    const int steps = BarSteps();
    const int line = std::clamp(value / steps, 0, m_host.Lines().BlockCount() - 1);
    if (steps == 1)
        return {line, 0};
    const qint64 step = std::clamp<qint64>(value - qint64(line) * steps, 0, steps - 1);
    return {line, static_cast<int>(step * RowCount(line) / steps)};
}

void EditorView::BarAction(int action)
{
    if (m_inScrollUpdate)
        return;
    const int page = std::max(1, static_cast<int>((viewport()->height() - kMargin) / DefaultLineHeight()) - 1);
    int rows = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: rows = 1; break;
    case QAbstractSlider::SliderSingleStepSub: rows = -1; break;
    case QAbstractSlider::SliderPageStepAdd: rows = page; break;
    case QAbstractSlider::SliderPageStepSub: rows = -page; break;
    default: return;
    }
    // A step of the bar may be less than a row of a long wrapped line: move by rows instead.
    ScrollToRow(MoveRows({m_topLine, m_topRow}, rows));
    verticalScrollBar()->setSliderPosition(BarValue({m_topLine, m_topRow}));
}

void EditorView::ScrollToRow(Row top)
{
    // Only a place near the end can lie past the last full page.
    const int fit = std::max(1, static_cast<int>((viewport()->height() - kMargin) / DefaultLineHeight()));
    if (top.line >= m_host.Lines().BlockCount() - fit) {
        const Row last = LastTopRow();
        if (top.line > last.line || (top.line == last.line && top.row > last.row))
            top = last;
    }
    top.line = std::max(0, top.line);
    top.row = std::max(0, top.row);
    if (top.line == m_topLine && top.row == m_topRow)
        return;
    m_topLine = top.line;
    m_topRow = top.row;
    m_inScrollUpdate = true;
    const int value = BarValue(top);
    if (verticalScrollBar()->maximum() < value)
        verticalScrollBar()->setMaximum(value);
    verticalScrollBar()->setValue(value);
    m_inScrollUpdate = false;
    viewport()->update();
}

qreal EditorView::ContentWidth()
{
    const TextPositions &lines = m_host.Lines();
    if (m_longestLine < 0) {
        m_longestLine = 0;
        for (int b = 0; b < lines.BlockCount(); ++b)
            m_longestLine = std::max(m_longestLine, lines.BlockTextLength(b));
    }
    const qreal estimate = static_cast<qreal>(m_longestLine) * QFontMetricsF(font()).averageCharWidth();
    return std::max(estimate, m_widestSeen);
}

void EditorView::UpdateScrollBars()
{
    // A hidden view (a document being loaded or coloured) sets its bars when it is shown.
    if (!isVisible()) {
        m_barsDirty = true;
        return;
    }
    m_barsDirty = false;
    m_inScrollUpdate = true;
    QScrollBar *vbar = verticalScrollBar();
    // Only the last page is laid out to learn where the bar ends.
    const Row last = LastTopRow();
    if (m_topLine > last.line || (m_topLine == last.line && m_topRow > last.row)) {
        m_topLine = last.line;
        m_topRow = last.row;
    }
    const int steps = BarSteps();
    const int perRow = steps == 1 ? 1 : std::max(1, steps / RowCount(m_topLine));
    const int fit = std::max(1, static_cast<int>((viewport()->height() - kMargin) / DefaultLineHeight()));
    vbar->setRange(0, BarValue(last));
    vbar->setSingleStep(perRow);
    vbar->setPageStep(std::max(1, fit * perRow));
    vbar->setValue(BarValue({m_topLine, m_topRow}));
    QScrollBar *hbar = horizontalScrollBar();
    if (m_wrap) {
        hbar->setRange(0, 0);
    } else {
        const int width = viewport()->width();
        hbar->setRange(0, std::max(0, static_cast<int>(std::ceil(ContentWidth())) + 2 * kMargin + 1 - width));
        hbar->setPageStep(width);
        hbar->setSingleStep(std::max(1, QFontMetrics(font()).averageCharWidth() * 2));
    }
    m_inScrollUpdate = false;
}

void EditorView::scrollContentsBy(int, int dy)
{
    if (m_inScrollUpdate)
        return;
    if (dy != 0) {
        Row top = RowAtBar(verticalScrollBar()->value());
        const Row last = LastTopRow();
        if (top.line > last.line || (top.line == last.line && top.row > last.row))
            top = last;
        m_topLine = top.line;
        m_topRow = top.row;
    }
    viewport()->update();
}

void EditorView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.y()) > std::abs(delta.x()) && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        // Fine-grained wheels send small steps: they add up to whole rows.
        m_wheelSteps += -delta.y() * QApplication::wheelScrollLines();
        const int rows = m_wheelSteps / 120;
        m_wheelSteps -= rows * 120;
        if (rows != 0)
            ScrollToRow(MoveRows({m_topLine, m_topRow}, rows));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

QPointF EditorView::LineOrigin(qreal y) const
{
    return QPointF(kMargin - horizontalScrollBar()->value(), y);
}

bool EditorView::LineTop(int line, qreal *y)
{
    const qreal limit = 2.0 * viewport()->height() + 100;
    qreal top = kMargin;
    if (m_topRow > 0)
        top -= Layout(m_topLine)->RowY(std::min(m_topRow, Layout(m_topLine)->RowCount() - 1));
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

void EditorView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_wrap && std::abs(WrapWidth() - m_layoutWidth) > 0.5) {
        DropLayouts();
        m_topRow = 0;
    }
    m_layoutWidth = WrapWidth();
    UpdateScrollBars();
}

void EditorView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    if (m_barsDirty)
        UpdateScrollBars();
}

void EditorView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_lineHeight = 0;
        DropLayouts();
        m_topRow = 0;
        UpdateScrollBars();
        viewport()->update();
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void EditorView::paintEvent(QPaintEvent *event)
{
    m_updateRequested = false;
    if (m_caretMoved) {
        m_caretMoved = false;
        ResetBlink();
    }
    if (m_barsDirty)
        UpdateScrollBars();
    if (m_scrollPending)
        EnsureCaretVisible();
    if (m_layouts.size() > kMaxLayouts) {
        // Keep the lines around the screen only.
        const int from = m_topLine - 200;
        const int to = m_topLine + 400;
        for (auto it = m_layouts.begin(); it != m_layouts.end();)
            it = it->first < from || it->first > to ? m_layouts.erase(it) : std::next(it);
    }

    QPainter painter(viewport());
    const QRect clip = event->rect();
    painter.setClipRect(clip);
    painter.setPen(palette().color(QPalette::Text));
    const TextPositions &lines = m_host.Lines();
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    const qsizetype selStart = std::min(anchor, caret);
    const qsizetype selEnd = std::max(anchor, caret);
    const int caretLine = lines.BlockAt(caret);
    const int dropLine = m_dropCaret >= 0 ? lines.BlockAt(m_dropCaret) : -1;
    const bool showCaret = hasFocus() && m_caretVisible;

    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    const qreal breakWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));

    qreal y = kMargin;
    if (m_topRow > 0)
        y -= Layout(m_topLine)->RowY(std::min(m_topRow, Layout(m_topLine)->RowCount() - 1));
    const int height = viewport()->height();
    for (int line = m_topLine; line < lines.BlockCount() && y < height; ++line) {
        const qreal lineHeight = LineHeight(line);
        if (y + lineHeight < clip.top()) {
            y += lineHeight;
            continue;
        }
        if (y > clip.bottom())
            break;
        LineLayout *layout = Layout(line);
        const QPointF origin = LineOrigin(y);
        const qsizetype start = lines.BlockStart(line);
        const qsizetype end = lines.BlockEnd(line);
        QList<QTextLayout::FormatRange> selections;
        if (selEnd > selStart && selStart <= end && selEnd > start) {
            const auto from = static_cast<int>(std::max(selStart, start) - start);
            const auto to = static_cast<int>(std::min(selEnd, end) - start);
            if (to > from)
                selections.append({from, to - from, selected});
            if (selEnd > end && line + 1 < lines.BlockCount()) {
                // The selected line break shows as a blank after the text.
                const QRectF last = layout->TextEnd();
                painter.fillRect(QRectF(origin.x() + last.x(), origin.y() + last.y(), breakWidth, last.height()),
                                 palette().brush(QPalette::Highlight));
            }
        }
        layout->Draw(&painter, origin, selections, QRectF(clip));
        if (showCaret && line == caretLine)
            layout->DrawCursor(&painter, origin, static_cast<int>(caret - start), 1, m_preedit.isEmpty() ? 0 : m_preeditCursor);
        if (line == dropLine)
            layout->DrawCursor(&painter, origin, static_cast<int>(m_dropCaret - start), 2);
        y += lineHeight;
    }
}

qreal EditorView::CaretX(qsizetype position)
{
    const TextPositions &lines = m_host.Lines();
    const int line = lines.BlockAt(position);
    const auto offset = static_cast<int>(position - lines.BlockStart(line));
    return Layout(line)->CursorToX(offset);
}

QRect EditorView::CaretRect()
{
    // The caret is asked for where it will be shown (the tag hint is placed by it), so a
    // scroll waiting for the next paint is made now.
    if (m_scrollPending && isVisible())
        EnsureCaretVisible();
    const TextPositions &lines = m_host.Lines();
    const qsizetype caret = m_host.Caret();
    const int line = lines.BlockAt(caret);
    const auto offset = static_cast<int>(caret - lines.BlockStart(line));
    qreal y = 0;
    if (!LineTop(line, &y))
        y = line < m_topLine ? -4.0 * viewport()->height() : 4.0 * viewport()->height();
    LineLayout *layout = Layout(line);
    const int inPreedit = m_preedit.isEmpty() ? 0 : m_preeditCursor;
    const int row = layout->RowOf(offset, inPreedit);
    const QPointF origin = LineOrigin(y);
    const qreal x = layout->CursorToX(offset, inPreedit);
    return QRectF(origin.x() + x, origin.y() + layout->RowY(row), 1, layout->RowHeight(row)).toAlignedRect();
}

void EditorView::EnsureCaretVisible()
{
    if (m_barsDirty)
        UpdateScrollBars();
    m_scrollPending = false;
    const TextPositions &lines = m_host.Lines();
    const qsizetype caret = m_host.Caret();
    const int line = lines.BlockAt(caret);
    const auto offset = static_cast<int>(caret - lines.BlockStart(line));
    Row target{line, 0};
    if (m_wrap)
        target.row = Layout(line)->RowOf(offset);
    auto rowHeight = [&](Row r) { return RowHeight(r); };
    const qreal room = viewport()->height() - kMargin;
    if (target.line < m_topLine || (target.line == m_topLine && target.row < m_topRow)) {
        ScrollToRow(target);
    } else {
        qreal y = 0;
        Row at{m_topLine, m_topRow};
        bool reached = true;
        while (at.line != target.line || at.row != target.row) {
            y += rowHeight(at);
            if (y > room) {
                reached = false;
                break;
            }
            const Row next = MoveRows(at, 1);
            if (next.line == at.line && next.row == at.row)
                break;
            at = next;
        }
        if (!reached || y + rowHeight(target) > room) {
            // Bring the caret's row to the bottom of the viewport.
            qreal used = rowHeight(target);
            Row top = target;
            for (;;) {
                const Row before = MoveRows(top, -1);
                if (before.line == top.line && before.row == top.row)
                    break;
                used += rowHeight(before);
                if (used > room)
                    break;
                top = before;
            }
            ScrollToRow(top);
        }
    }
    if (!m_wrap) {
        QScrollBar *hbar = horizontalScrollBar();
        const int x = static_cast<int>(CaretX(caret));
        const int width = viewport()->width() - 2 * kMargin - 1;
        int value = hbar->value();
        if (x < value)
            value = std::max(0, x - width / 4);
        else if (x > value + width)
            value = x - width + width / 4;
        if (value != hbar->value()) {
            if (value > hbar->maximum())
                hbar->setMaximum(value);
            hbar->setValue(value);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Positions and caret movement

qsizetype EditorView::PositionAt(QPoint viewportPos)
{
    const TextPositions &lines = m_host.Lines();
    qreal y = 0;
    int line = m_topLine;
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
    LineLayout *layout = Layout(line);
    const int row = layout->RowAtY(py - y);
    int offset = layout->XToCursor(row, viewportPos.x() - LineOrigin(y).x());
    offset = std::clamp<int>(offset, 0, static_cast<int>(lines.BlockTextLength(line)));
    return lines.BlockStart(line) + offset;
}

qsizetype EditorView::NextPosition(qsizetype from, QTextLayout::CursorMode mode)
{
    const TextPositions &lines = m_host.Lines();
    const int line = lines.BlockAt(from);
    const qsizetype start = lines.BlockStart(line);
    const qsizetype end = lines.BlockEnd(line);
    if (from >= end)
        return line + 1 < lines.BlockCount() ? lines.BlockStart(line + 1) : end;
    return start + Layout(line)->NextCursorPosition(static_cast<int>(from - start), mode);
}

qsizetype EditorView::PreviousPosition(qsizetype from, QTextLayout::CursorMode mode)
{
    const TextPositions &lines = m_host.Lines();
    const int line = lines.BlockAt(from);
    const qsizetype start = lines.BlockStart(line);
    if (from <= start)
        return line > 0 ? lines.BlockEnd(line - 1) : start;
    return start + Layout(line)->PreviousCursorPosition(static_cast<int>(from - start), mode);
}

qsizetype EditorView::RowStart(qsizetype from)
{
    const TextPositions &lines = m_host.Lines();
    const int line = lines.BlockAt(from);
    const qsizetype start = lines.BlockStart(line);
    LineLayout *layout = Layout(line);
    return start + layout->RowTextStart(layout->RowOf(static_cast<int>(from - start)));
}

qsizetype EditorView::RowEnd(qsizetype from)
{
    const TextPositions &lines = m_host.Lines();
    const int line = lines.BlockAt(from);
    const qsizetype start = lines.BlockStart(line);
    LineLayout *layout = Layout(line);
    const int row = layout->RowOf(static_cast<int>(from - start));
    if (row + 1 >= layout->RowCount())
        return lines.BlockEnd(line);
    // A wrapped row ends before the blank it broke at.
    const qsizetype rowStart = start + layout->RowTextStart(row);
    qsizetype end = start + layout->RowTextEnd(row);
    if (end > rowStart && m_host.Content().at(end - 1).isSpace())
        --end;
    return end;
}

qsizetype EditorView::VerticalTarget(qsizetype from, int rows)
{
    const TextPositions &lines = m_host.Lines();
    const int line = lines.BlockAt(from);
    const auto offset = static_cast<int>(from - lines.BlockStart(line));
    LineLayout *layout = Layout(line);
    if (m_desiredX < 0)
        m_desiredX = layout->CursorToX(offset);
    const Row here{line, layout->RowOf(offset)};
    const Row there = MoveRows(here, rows);
    if (there.line == here.line && there.row == here.row)
        return from;
    LineLayout *target = Layout(there.line);
    int at = target->XToCursor(there.row, m_desiredX);
    // The end of a wrapped row is the start of the next one; stay on the row.
    // (The place before its last character, never inside a surrogate pair or a cluster.)
    const int rowStart = target->RowTextStart(there.row);
    const int rowEnd = target->RowTextEnd(there.row);
    if (there.row + 1 < target->RowCount() && at >= rowEnd)
        at = std::max(rowStart, target->PreviousCursorPosition(rowEnd, QTextLayout::SkipCharacters));
    return lines.BlockStart(there.line) + std::clamp<int>(at, 0, static_cast<int>(lines.BlockTextLength(there.line)));
}

void EditorView::SetCursor(qsizetype anchor, qsizetype caret, bool keepX)
{
    const qreal x = m_desiredX;
    m_host.MoveSelection(anchor, caret);
    m_desiredX = keepX ? x : -1;
    ResetBlink();
    EnsureCaretVisible();
    viewport()->update();
}

bool EditorView::MoveKey(QKeyEvent *event)
{
    const MoveKeyDef *def = nullptr;
    for (const MoveKeyDef &candidate : kMoveKeys) {
        if (event->matches(candidate.key)) {
            def = &candidate;
            break;
        }
    }
    if (!def)
        return false;
    const TextPositions &lines = m_host.Lines();
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    const int pageRows = std::max(1, static_cast<int>((viewport()->height() - kMargin) / DefaultLineHeight()) - 1);
    qsizetype to = caret;
    bool keepX = false;
    switch (def->move) {
    case Move::NextChar:
        to = !def->select && anchor != caret ? std::max(anchor, caret) : NextPosition(caret, QTextLayout::SkipCharacters);
        break;
    case Move::PreviousChar:
        to = !def->select && anchor != caret ? std::min(anchor, caret) : PreviousPosition(caret, QTextLayout::SkipCharacters);
        break;
    case Move::NextWord: to = NextPosition(caret, QTextLayout::SkipWords); break;
    case Move::PreviousWord: to = PreviousPosition(caret, QTextLayout::SkipWords); break;
    case Move::NextLine: to = VerticalTarget(caret, 1); keepX = true; break;
    case Move::PreviousLine: to = VerticalTarget(caret, -1); keepX = true; break;
    case Move::NextPage:
    case Move::PreviousPage: {
        const int rows = def->move == Move::NextPage ? pageRows : -pageRows;
        to = VerticalTarget(caret, rows);
        if (to == caret)
            to = rows > 0 ? lines.Length() : 0;
        keepX = true;
        ScrollToRow(MoveRows({m_topLine, m_topRow}, rows));
        break;
    }
    case Move::StartOfLine: to = RowStart(caret); break;
    case Move::EndOfLine: to = RowEnd(caret); break;
    case Move::StartOfBlock: to = lines.BlockStart(lines.BlockAt(caret)); break;
    case Move::EndOfBlock: to = lines.BlockEnd(lines.BlockAt(caret)); break;
    case Move::StartOfDocument: to = 0; break;
    case Move::EndOfDocument: to = lines.Length(); break;
    case Move::All: SetCursor(0, lines.Length()); return true;
    case Move::None: SetCursor(caret, caret); return true;
    }
    SetCursor(def->select ? anchor : to, to, keepX);
    return true;
}

void EditorView::SelectWordAt(qsizetype position, qsizetype *start, qsizetype *end)
{
    const TextPositions &lines = m_host.Lines();
    const int line = lines.BlockAt(position);
    const qsizetype lineStart = lines.BlockStart(line);
    const QString text = m_host.Content().mid(lineStart, lines.BlockTextLength(line));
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
    qsizetype from = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
    finder.setPosition(at);
    qsizetype to = finder.toNextBoundary();
    if (from < 0)
        from = 0;
    if (to < 0)
        to = text.size();
    *start = lineStart + from;
    *end = lineStart + to;
}

} // namespace orv

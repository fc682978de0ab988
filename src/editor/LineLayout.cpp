/*
 * Lays out one line of text as a row of chunks, each its own QTextLayout, so that a very long line
 * is never laid out whole. Build cuts the text near chunkSize at blanks or after '>' and keeps the
 * chunks of a previous layout whose text, colours and composition did not change. In lazy mode it
 * lays out only the first chunk, and PlaceRows turns the chunks' rows into visual rows, estimating
 * those not yet laid out. Queries needing real geometry lay chunks out on demand, which re-places
 * the rows and can renumber them, so callers look their row up again; Pin keeps one row across
 * that.
 */
#include "editor/LineLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace orv {

namespace {

QTextCharFormat FormatFor(TextStyle style)
{
    QTextCharFormat format;
    // A negative colour sets no foreground, so the layout's default colour shows.
    if (style.color >= 0)
        format.setForeground(ColorFromRgb(style.color));
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

// Whether a chunk may end before `at`: never inside a character made of several code units or
// of several code points (a surrogate pair, a letter and its marks, a CR LF, a joined emoji).
bool SafeBreak(QStringView text, qsizetype at)
{
    // Both ends of the text always count as break places, so a chunk may start or end there.
    if (at <= 0 || at >= text.size())
        return true;
    const QChar before = text[at - 1];
    const QChar after = text[at];
    if (before.isHighSurrogate() && after.isLowSurrogate())
        return false;
    if (before == u'\r' && after == u'\n')
        return false;
    // Plain ASCII on both sides: no cluster goes on across them.
    if (before.unicode() < 0x80 && after.unicode() < 0x80)
        return true;
    // Only up to 32 code units on each side go to the boundary finder, so a long line is not
    // copied whole. The position is then relative to the window: at 100 gives the window 68 to 132
    // and position 32.
    const qsizetype from = std::max<qsizetype>(0, at - 32);
    const qsizetype to = std::min<qsizetype>(text.size(), at + 32);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.mid(from, to - from).toString());
    finder.setPosition(static_cast<int>(at - from));
    return finder.isAtBoundary();
}

bool SameStyles(const std::vector<StyleRange> &a, const std::vector<StyleRange> &b)
{
    // Both lists must have the same length and agree in every range's place, colour and weight, in
    // the same order.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StyleRange &x, const StyleRange &y) {
        return x.start == y.start && x.length == y.length && x.style.color == y.style.color && x.style.bold == y.style.bold;
    });
}

} // namespace

void LineLayout::ChunkStyles(const Source &source, int start, int length, std::vector<StyleRange> *out)
{
    out->clear();
    const int end = std::min<int>(start + length, static_cast<int>(source.text.size()));
    // Skips every range ending at or before the chunk by binary search, which needs the ranges
    // ordered by place. For a range 10 to 30 and a chunk starting at 25, the result is one range 0
    // to 5, relative to the chunk.
    const auto first = std::partition_point(source.styles.begin(), source.styles.end(),
                                            [&](const StyleRange &r) { return r.End() <= start; });
    for (auto it = first; it != source.styles.end() && it->start < end; ++it) {
        const int from = std::max(it->start, start);
        const int to = std::min(it->End(), end);
        if (to > from)
            out->push_back({from - start, to - from, it->style});
    }
}

void LineLayout::LayOut(Chunk &chunk) const
{
    auto layout = std::make_unique<QTextLayout>(chunk.text, m_font);
    QTextOption option;
    option.setWrapMode(m_wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);

    // The composition being typed stands at the caret inside the text it is shown in.
    const int preeditAt = chunk.preeditAt;
    const auto preeditLength = static_cast<int>(chunk.preedit.size());
    // setPreeditArea puts the composition into the layout's text at that place, so format
    // positions after it lie further on by the composition's length.
    if (preeditAt >= 0)
        layout->setPreeditArea(preeditAt, chunk.preedit);
    QList<QTextLayout::FormatRange> formats;
    for (const StyleRange &r : chunk.styles) {
        const int end = r.End();
        const QTextCharFormat format = FormatFor(r.style);
        // A range wholly before the composition keeps its place, while one reaching over it is
        // split and its rest moved behind the composition. A range 5 to 15 with a composition of 3
        // at 10 becomes 5 to 10 and 13 to 18.
        if (preeditAt < 0 || end <= preeditAt) {
            formats.append({r.start, end - r.start, format});
        } else {
            if (r.start < preeditAt)
                formats.append({r.start, preeditAt - r.start, format});
            const int from = std::max(r.start, preeditAt);
            formats.append({from + preeditLength, end - from, format});
        }
    }
    if (preeditAt >= 0) {
        // The composition's own formats count from its start, so they are moved by its place.
        for (const QTextLayout::FormatRange &f : chunk.preeditFormats)
            formats.append({preeditAt + f.start, f.length, f.format});
    }
    layout->setFormats(formats);

    qreal y = 0;
    layout->beginLayout();
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(m_width);
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    layout->endLayout();
    // Where each row's text ends, found once: the chunks after it stand there without wrap,
    // and finding it walks the whole row.
    chunk.rowEnds.clear();
    if (!m_wrap) {
        for (int lr = 0; lr < layout->lineCount(); ++lr) {
            const QTextLine line = layout->lineAt(lr);
            chunk.rowEnds.push_back(line.cursorToX(line.textStart() + line.textLength()) - line.x());
        }
    }
    chunk.layout = std::move(layout);
}

void LineLayout::Build(const Source &source, LineLayout *previous)
{
    const auto length = static_cast<int>(source.text.size());
    std::vector<Chunk> old;
    // Old chunks are taken only when wrap, width and font are the same, since their layouts were
    // made for those; otherwise every chunk is built new.
    if (previous && previous != this && previous->m_wrap == source.wrap && previous->m_width == source.width
        && previous->m_font == source.font)
        old = std::move(previous->m_chunks);
    else if (previous == this && m_wrap == source.wrap && m_width == source.width && m_font == source.font)
        old = std::move(m_chunks);
    m_chunks.clear();
    m_rows.clear();
    m_wrap = source.wrap;
    m_width = source.width;
    m_font = source.font;
    // A pin names a chunk index, which the new chunks no longer keep.
    m_pinChunk = -1;
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    m_rowHeight = std::max<qreal>(1, metrics.height());
    // Lazy layout applies only to lines of at least lazyFrom characters.
    const bool lazy = source.lazy && length >= source.lazyFrom;

    // The composition belongs to the chunk its place begins (the last one at the line's end).
    auto givePreedit = [&](Chunk &chunk) {
        chunk.preeditAt = -1;
        chunk.preedit.clear();
        chunk.preeditFormats.clear();
        if (source.preeditAt < 0 || source.preeditAt < chunk.start)
            return;
        // A chunk takes the composition when its place lies inside it, or at its end when it is
        // the line's last chunk. In a line of 100 with a chunk from 80, a composition at 100 goes
        // to that chunk at 20; at an inner border the chunk after takes it.
        if (source.preeditAt < chunk.start + chunk.length || chunk.start + chunk.length == length) {
            chunk.preeditAt = source.preeditAt - chunk.start;
            chunk.preedit = source.preedit;
            chunk.preeditFormats = source.preeditFormats;
        }
    };
    auto addChunk = [&](int start, int chunkLength) {
        Chunk chunk;
        chunk.start = start;
        chunk.length = chunkLength;
        givePreedit(chunk);
        ChunkStyles(source, start, chunkLength, &chunk.styles);
        chunk.text = source.text.mid(start, chunkLength).toString();
        // In lazy mode only the text and styles are set, and Estimate fills in rows and width
        // later.
        if (!lazy)
            LayOut(chunk);
        m_chunks.push_back(std::move(chunk));
    };

    // A line of up to chunkedFrom characters, an empty one included, is a single chunk, and the
    // old chunks are dropped unused.
    if (length <= source.chunkedFrom) {
        addChunk(0, length);
        PlaceRows();
        return;
    }

    // Chunks of the old layout still showing the same text in the same colours stay: those
    // before the edit where they were, those after it moved by the change of length.
    std::vector<StyleRange> scratch;
    auto unchanged = [&](Chunk &chunk, int start) {
        // A chunk of length 0 is never kept, nor one that would reach past the new text.
        if (start < 0 || start + chunk.length > length || chunk.length == 0)
            return false;
        // An edit beside a chunk can join its border into one character, for example a mark typed
        // after it or a CR meeting an LF; the chunk must then be cut anew.
        if (!SafeBreak(source.text, start) || !SafeBreak(source.text, start + chunk.length))
            return false;
        if (source.text.mid(start, chunk.length) != QStringView(chunk.text))
            return false;
        Chunk probe;
        probe.start = start;
        probe.length = chunk.length;
        givePreedit(probe);
        // A chunk whose share of the composition changed must be laid out again, since the
        // composition is part of its layout.
        if (probe.preeditAt != chunk.preeditAt || probe.preedit != chunk.preedit || probe.preeditFormats != chunk.preeditFormats)
            return false;
        ChunkStyles(source, start, chunk.length, &scratch);
        return SameStyles(scratch, chunk.styles);
    };
    size_t kept = 0;
    int prefixEnd = 0;
    // The kept prefix is the run of old chunks from the start, each beginning where the one before
    // ended, as long as each is unchanged at the same place.
    while (kept < old.size() && old[kept].start == prefixEnd && unchanged(old[kept], prefixEnd)) {
        prefixEnd += old[kept].length;
        ++kept;
    }
    const int oldLength = old.empty() ? 0 : old.back().start + old.back().length;
    const int delta = length - oldLength;
    size_t suffix = old.size();
    // The kept suffix is matched from the end at old place plus delta and may not reach into the
    // prefix. With chunks 0-400, 400-800 and 800-1000, typing five characters at 500 gives delta
    // 5. The first chunk stays, the last matches at 805 and the middle one fails at 405, so 400 to
    // 805 is built again.
    while (suffix > kept && old[suffix - 1].start + delta >= prefixEnd && unchanged(old[suffix - 1], old[suffix - 1].start + delta))
        --suffix;
    int suffixStart = suffix < old.size() ? old[suffix].start + delta : length;
    // Text typed at a border (the end of the line above all) leaves every old chunk as it was:
    // alone it would make a chunk of a few characters, with wrap a row of its own for each key.
    // A short changed stretch is laid out again together with the chunk before it (or after it).
    const int shortest = std::max(1, source.chunkSize / 4);
    // With chunkSize 400, a changed stretch under 100 characters is widened by whole kept chunks
    // until it is at least that long or none are left.
    while (suffixStart > prefixEnd && suffixStart - prefixEnd < shortest) {
        if (kept > 0) {
            --kept;
            prefixEnd = old[kept].start;
        } else if (suffix < old.size()) {
            suffixStart += old[suffix].length;
            ++suffix;
        } else {
            break;
        }
    }

    for (size_t i = 0; i < kept; ++i)
        m_chunks.push_back(std::move(old[i]));
    // The changed stretch in new chunks.
    int at = prefixEnd;
    while (at < suffixStart) {
        int end = suffixStart;
        // Only a stretch longer than one and a half chunkSize is cut, so no short tail chunk is
        // left. With chunkSize 400 a stretch of 700 becomes about 400 and 300, while one of 600
        // stays whole.
        if (suffixStart - at > source.chunkSize + source.chunkSize / 2) {
            const int target = at + source.chunkSize;
            end = -1;
            // The cut is sought backwards from the target over at most breakWindow characters,
            // behind a blank or a '>' that is also a safe break.
            for (int p = target; p > target - source.breakWindow && p > at; --p) {
                const QChar before = source.text[p - 1];
                if ((before == u' ' || before == u'>') && SafeBreak(source.text, p)) {
                    end = p;
                    break;
                }
            }
            if (end < 0) {
                end = target;
                // Without such a place the cut goes to the nearest safe break back from the
                // target, keeping at least one character in the chunk. If there is none, it goes
                // to the nearest safe break ahead, at most at the stretch's end.
                while (end > at + 1 && !SafeBreak(source.text, end))
                    --end;
                if (!SafeBreak(source.text, end)) {
                    end = target;
                    while (end < suffixStart && !SafeBreak(source.text, end))
                        ++end;
                }
            }
        }
        addChunk(at, end - at);
        at = end;
    }
    for (size_t i = suffix; i < old.size(); ++i) {
        // Kept layouts count positions from their chunk's start, so only the start moves; rows, x
        // and bounds are set anew by PlaceRows.
        old[i].start += delta;
        m_chunks.push_back(std::move(old[i]));
    }
    // The first chunk is the first one shown, and it tells the width of the text's characters.
    if (!m_chunks.empty() && !m_chunks.front().layout)
        LayOut(m_chunks.front());
    if (!lazy) {
        for (Chunk &chunk : m_chunks) {
            if (!chunk.layout)
                LayOut(chunk);
        }
    }
    PlaceRows();
}

int LineLayout::LocalRows(const Chunk &chunk) const
{
    return chunk.layout ? chunk.layout->lineCount() : chunk.estimatedRows;
}

void LineLayout::Estimate() const
{
    // The width a character takes, from the chunks laid out (the font's average before any).
    qreal laidWidth = 0;
    qsizetype laidLength = 0;
    for (const Chunk &chunk : m_chunks) {
        if (!chunk.layout || chunk.length == 0)
            continue;
        laidLength += chunk.length;
        // With wrap width 600, a laid-out chunk of 400 characters in 3 rows gives 4.5 per
        // character. An unlaid chunk of 400 characters is then estimated at 1800 wide and 3 rows.
        if (m_wrap) {
            // Rows end where words do: a row's share of the width counts whole.
            laidWidth += chunk.layout->lineCount() * m_width;
        } else {
            for (const qreal end : chunk.rowEnds)
                laidWidth += end;
        }
    }
    const qreal perChar = laidLength > 0 ? laidWidth / static_cast<qreal>(laidLength)
                                         : QFontMetricsF(m_font).averageCharWidth();
    for (Chunk &chunk : m_chunks) {
        if (chunk.layout)
            continue;
        const qreal width = perChar * chunk.length;
        chunk.estimatedWidth = width;
        // Without wrap every unlaid chunk is one row; with wrap it is at least one row, with the
        // width held at 1 or more.
        chunk.estimatedRows = m_wrap ? std::max(1, static_cast<int>(std::lround(width / std::max<qreal>(1, m_width)))) : 1;
    }
}

bool LineLayout::Ensure(int index) const
{
    Chunk &chunk = m_chunks[static_cast<size_t>(index)];
    // Returns true only when it laid the chunk out. Rows have then been placed again, so row
    // numbers and positions read before may be stale.
    if (chunk.layout)
        return false;
    LayOut(chunk);
    PlaceRows();
    return true;
}

int LineLayout::LaidOutChunks() const
{
    return static_cast<int>(std::count_if(m_chunks.begin(), m_chunks.end(), [](const Chunk &c) { return c.layout != nullptr; }));
}

int LineLayout::EnsureRow(int row)
{
    for (;;) {
        row = std::clamp(row, 0, RowCount() - 1);
        const Row &r = m_rows[static_cast<size_t>(row)];
        const int first = r.firstChunk;
        const int local = r.firstLocalRow;
        const int last = r.lastChunk;
        // Both ends of the row are laid out, then the row is found again through its first chunk
        // and local row, clamped to the rows that chunk really has. This repeats until nothing
        // more was laid out.
        bool changed = Ensure(first);
        changed = Ensure(last) || changed;
        if (!changed)
            return row;
        const Chunk &chunk = m_chunks[static_cast<size_t>(first)];
        row = chunk.firstRow + std::min(local, LocalRows(chunk) - 1);
    }
}

bool LineLayout::LayOutRows(int from, int to)
{
    bool changed = false;
    from = std::clamp(from, 0, RowCount() - 1);
    // Chunks are laid out in order: laying one out moves only the rows after it.
    for (int row = from; row <= to && row < RowCount(); ++row) {
        const Row &r = m_rows[static_cast<size_t>(row)];
        const int first = r.firstChunk;
        const int local = r.firstLocalRow;
        // With wrap a row holds one chunk; without wrap every part of the row is laid out.
        const int end = m_wrap ? first : r.lastChunk;
        bool here = false;
        for (int c = first; c <= end; ++c)
            here = Ensure(c) || here;
        if (here) {
            changed = true;
            const Chunk &chunk = m_chunks[static_cast<size_t>(first)];
            const int now = chunk.firstRow + std::min(local, LocalRows(chunk) - 1);
            // The range moves with its first row, so it still covers the same text after the rows
            // shift.
            to += now - row;
            row = now;
        }
    }
    return changed;
}

bool LineLayout::LayOutIn(const QRectF &rect) const
{
    // In order: each chunk laid out moves only those after it.
    bool changed = false;
    for (int c = 0; c < ChunkCount(); ++c) {
        const Chunk &chunk = m_chunks[static_cast<size_t>(c)];
        // Bounds are read afresh each time, since each Ensure places the rows again and moves the
        // bounds of the later chunks.
        if (!chunk.layout && chunk.bounds.intersects(rect))
            changed = Ensure(c) || changed;
    }
    return changed;
}

void LineLayout::Pin(int row)
{
    if (m_rows.empty()) {
        m_pinChunk = -1;
        return;
    }
    const Row &r = m_rows[static_cast<size_t>(std::clamp(row, 0, RowCount() - 1))];
    // A row is kept as chunk and local row, which stay valid when laying out other chunks
    // renumbers the rows; PinnedRow clamps the local row to the chunk's real rows.
    m_pinChunk = r.firstChunk;
    m_pinLocalRow = r.firstLocalRow;
}

int LineLayout::PinnedRow(int fallback) const
{
    if (m_pinChunk < 0 || m_pinChunk >= ChunkCount())
        return fallback;
    const Chunk &chunk = m_chunks[static_cast<size_t>(m_pinChunk)];
    return chunk.firstRow + std::min(m_pinLocalRow, LocalRows(chunk) - 1);
}

void LineLayout::PlaceRows() const
{
    Estimate();
    m_rows.clear();
    // Rows: without wrap a chunk's first row goes on the row of the chunk before it.
    qreal xEnd = 0;
    for (int c = 0; c < ChunkCount(); ++c) {
        Chunk &chunk = m_chunks[static_cast<size_t>(c)];
        QTextLayout *layout = chunk.layout.get();
        const int count = LocalRows(chunk);
        for (int lr = 0; lr < count; ++lr) {
            qreal x = 0;
            // Without wrap a chunk's first row continues the last row: that row's last part
            // becomes this chunk, which starts at the x where the chunk before ended.
            if (!m_wrap && lr == 0 && c > 0 && !m_rows.empty()) {
                m_rows.back().lastChunk = c;
                x = xEnd;
            } else {
                m_rows.push_back({0, 0, c, c, lr});
            }
            if (lr == 0) {
                chunk.firstRow = RowCount() - 1;
                chunk.x = x;
            }
            if (layout) {
                QTextLine line = layout->lineAt(lr);
                // Lines keep their y for now; the x puts the chunk's layout at its place in the
                // whole line.
                line.setPosition(QPointF(x, line.y()));
            }
            // Only side by side does a chunk's end matter to the next one.
            if (!m_wrap && lr + 1 == count)
                xEnd = x + (layout ? chunk.rowEnds[static_cast<size_t>(lr)] : chunk.estimatedWidth);
        }
    }
    // Heights: the parts of a row share its baseline; a row not laid out has the font's.
    qreal y = 0;
    for (Row &row : m_rows) {
        qreal ascent = 0;
        qreal below = 0;
        // All parts of a row share one baseline: the row's ascent is the largest ascent, and the
        // part below it is the largest remainder. Parts with ascent 12 and height 16 and with
        // ascent 15 and height 20 give a row 20 high, with the first part moved down by 3.
        for (int c = row.firstChunk; c <= row.lastChunk; ++c) {
            const Chunk &chunk = m_chunks[static_cast<size_t>(c)];
            if (!chunk.layout) {
                ascent = std::max(ascent, m_ascent);
                below = std::max(below, m_rowHeight - m_ascent);
                continue;
            }
            const QTextLine line = chunk.layout->lineAt(c == row.firstChunk ? row.firstLocalRow : 0);
            ascent = std::max(ascent, line.ascent());
            below = std::max(below, line.height() - line.ascent());
        }
        row.y = y;
        row.height = ascent + below;
        for (int c = row.firstChunk; c <= row.lastChunk; ++c) {
            const Chunk &chunk = m_chunks[static_cast<size_t>(c)];
            if (!chunk.layout)
                continue;
            QTextLine line = chunk.layout->lineAt(c == row.firstChunk ? row.firstLocalRow : 0);
            line.setPosition(QPointF(line.x(), y + ascent - line.ascent()));
        }
        y += row.height;
    }
    for (Chunk &chunk : m_chunks) {
        // An unlaid chunk's bounds span its estimated rows; they are the wrap width wide with
        // wrap, and the estimated width wide without it.
        if (!chunk.layout) {
            const Row &first = m_rows[static_cast<size_t>(chunk.firstRow)];
            const Row &last = m_rows[static_cast<size_t>(chunk.firstRow + chunk.estimatedRows - 1)];
            chunk.bounds = QRectF(chunk.x, first.y, std::max<qreal>(1, m_wrap ? m_width : chunk.estimatedWidth),
                                  last.y + last.height - first.y);
            continue;
        }
        QRectF bounds;
        for (int lr = 0; lr < chunk.layout->lineCount(); ++lr) {
            const QTextLine line = chunk.layout->lineAt(lr);
            // A wrapped row stays within the wrap width; an unwrapped one may end in blanks
            // its natural width leaves out.
            const qreal end = m_wrap ? std::max(line.naturalTextWidth(), line.width())
                                     : std::max(line.naturalTextWidth(), chunk.rowEnds[static_cast<size_t>(lr)]);
            bounds = bounds.united(QRectF(line.x(), line.y(), std::max<qreal>(end, 1), std::max<qreal>(line.height(), 1)));
        }
        chunk.bounds = bounds;
    }
}

std::vector<int> LineLayout::ChunkStarts() const
{
    std::vector<int> starts;
    for (const Chunk &chunk : m_chunks)
        starts.push_back(chunk.start);
    return starts;
}

qreal LineLayout::Height() const
{
    return m_rows.empty() ? 0 : m_rows.back().y + m_rows.back().height;
}

qreal LineLayout::Width() const
{
    if (m_chunks.size() == 1)
        return m_chunks.front().layout->maximumWidth();
    qreal width = 0;
    for (const Row &row : m_rows) {
        const Chunk &last = m_chunks[static_cast<size_t>(row.lastChunk)];
        // A row's width ends with its last part. An unlaid last part adds its estimated bounds,
        // counted from x 0 when it also starts the row.
        if (!last.layout) {
            width = std::max(width, (row.lastChunk == row.firstChunk ? 0 : last.x) + last.bounds.width());
            continue;
        }
        const QTextLine line = m_chunks[static_cast<size_t>(row.lastChunk)].layout->lineAt(
            row.lastChunk == row.firstChunk ? row.firstLocalRow : 0);
        width = std::max(width, line.x() + line.naturalTextWidth());
    }
    return width;
}

int LineLayout::RowTextStart(int row) const
{
    // The row is laid out first, and the row number returned is the one to use, since laying out
    // may have moved it.
    row = const_cast<LineLayout *>(this)->EnsureRow(row);
    const Row &r = m_rows[static_cast<size_t>(row)];
    const Chunk &chunk = m_chunks[static_cast<size_t>(r.firstChunk)];
    return chunk.start + chunk.layout->lineAt(r.firstLocalRow).textStart();
}

int LineLayout::RowTextEnd(int row) const
{
    row = const_cast<LineLayout *>(this)->EnsureRow(row);
    const Row &r = m_rows[static_cast<size_t>(row)];
    const Chunk &chunk = m_chunks[static_cast<size_t>(r.lastChunk)];
    const QTextLine line = chunk.layout->lineAt(r.lastChunk == r.firstChunk ? r.firstLocalRow : 0);
    return chunk.start + line.textStart() + line.textLength();
}

int LineLayout::RowAtY(qreal y) const
{
    // A binary search finds the first row reaching below y. A y past the end gives the last row,
    // and one above the top gives row 0.
    const auto found = std::partition_point(m_rows.begin(), m_rows.end(), [&](const Row &r) { return y >= r.y + r.height; });
    return std::clamp(static_cast<int>(found - m_rows.begin()), 0, std::max(0, RowCount() - 1));
}

int LineLayout::ChunkIndexAt(int offset) const
{
    // Finds the last chunk starting at or before offset; an offset at a border belongs to the
    // chunk that starts there, so with starts 0 and 400, offset 400 gives 1.
    const auto found = std::upper_bound(m_chunks.begin(), m_chunks.end(), offset,
                                        [](int value, const Chunk &chunk) { return value < chunk.start; });
    return std::max(0, static_cast<int>(found - m_chunks.begin()) - 1);
}

const LineLayout::Chunk &LineLayout::ChunkAt(int offset) const
{
    const int index = ChunkIndexAt(offset);
    Ensure(index);
    return m_chunks[static_cast<size_t>(index)];
}

int LineLayout::RowOf(int offset, int inPreedit) const
{
    const Chunk &chunk = ChunkAt(offset);
    // inPreedit counts positions into the composition, which sits inside the chunk's layout text.
    // An offset the layout finds no line for falls back to the chunk's first row.
    const QTextLine line = chunk.layout->lineForTextPosition(offset - chunk.start + inPreedit);
    return chunk.firstRow + (line.isValid() ? line.lineNumber() : 0);
}

qreal LineLayout::CursorToX(int offset, int inPreedit) const
{
    const Chunk &chunk = ChunkAt(offset);
    const int local = offset - chunk.start + inPreedit;
    QTextLine line = chunk.layout->lineForTextPosition(local);
    if (!line.isValid())
        line = chunk.layout->lineAt(0);
    return line.cursorToX(local);
}

int LineLayout::XToCursor(int row, qreal x) const
{
    for (;;) {
        row = const_cast<LineLayout *>(this)->EnsureRow(row);
        const Row &r = m_rows[static_cast<size_t>(row)];
        int c = r.firstChunk;
        if (r.lastChunk > r.firstChunk) {
            // The last part starting at or before x.
            int low = r.firstChunk;
            int high = r.lastChunk;
            while (low < high) {
                const int mid = (low + high + 1) / 2;
                if (m_chunks[static_cast<size_t>(mid)].x <= x)
                    low = mid;
                else
                    high = mid - 1;
            }
            c = low;
        }
        // Laying the part out moves those after it: look again.
        if (Ensure(c))
            continue;
        const Chunk &chunk = m_chunks[static_cast<size_t>(c)];
        return chunk.start + chunk.layout->lineAt(c == r.firstChunk ? r.firstLocalRow : 0).xToCursor(x);
    }
}

int LineLayout::NextCursorPosition(int offset, QTextLayout::CursorMode mode) const
{
    const Chunk &chunk = ChunkAt(offset);
    return chunk.start + chunk.layout->nextCursorPosition(offset - chunk.start, mode);
}

int LineLayout::PreviousCursorPosition(int offset, QTextLayout::CursorMode mode) const
{
    int index = ChunkIndexAt(offset);
    // An offset exactly at a chunk's start steps back into the chunk before it, where the previous
    // position lies. Offset 400 with chunks from 0 and 400 searches the first chunk.
    if (index > 0 && offset <= m_chunks[static_cast<size_t>(index)].start)
        --index;
    Ensure(index);
    const Chunk &chunk = m_chunks[static_cast<size_t>(index)];
    return chunk.start + chunk.layout->previousCursorPosition(offset - chunk.start, mode);
}

QRectF LineLayout::TextEnd() const
{
    Ensure(ChunkCount() - 1);
    const QTextLayout *layout = m_chunks.back().layout.get();
    const QTextLine line = layout->lineAt(layout->lineCount() - 1);
    return QRectF(line.x() + line.naturalTextWidth(), line.y(), 0, line.height());
}

void LineLayout::Draw(QPainter *painter, QPointF origin, const QList<QTextLayout::FormatRange> &selections, const QRectF &clip) const
{
    if (m_chunks.size() == 1) {
        m_chunks.front().layout->draw(painter, origin, selections);
        return;
    }
    // Glyphs may reach a little past their advances (italics, overhangs).
    const qreal slack = QFontMetricsF(m_font).height();
    auto inSight = [&](const Chunk &chunk) {
        return chunk.bounds.translated(origin).adjusted(-slack, 0, slack, 0).intersects(clip);
    };
    // Chunks in sight are laid out first, with the clip moved into the layout's coordinates and
    // widened by the same slack.
    LayOutIn(clip.translated(-origin).adjusted(-slack, 0, slack, 0));
    QList<QTextLayout::FormatRange> local;
    for (const Chunk &chunk : m_chunks) {
        if (!chunk.layout || !inSight(chunk))
            continue;
        local.clear();
        // Selections are cut to the chunk and made relative to it: 390 to 420 over a chunk from
        // 400 gives 0 to 20.
        for (const QTextLayout::FormatRange &s : selections) {
            const int from = std::max(s.start, chunk.start);
            const int to = std::min(s.start + s.length, chunk.start + chunk.length);
            if (to > from)
                local.append({from - chunk.start, to - from, s.format});
        }
        chunk.layout->draw(painter, origin, local);
    }
}

void LineLayout::DrawCursor(QPainter *painter, QPointF origin, int offset, int width, int inPreedit) const
{
    const Chunk &chunk = ChunkAt(offset);
    chunk.layout->drawCursor(painter, origin, offset - chunk.start + inPreedit, width);
}

} // namespace orv

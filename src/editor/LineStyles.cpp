#include "editor/LineStyles.h"

#include "editor/TextPositions.h"

#include <algorithm>

namespace orv {

namespace {

// A line that has to move gets this much room at least.
constexpr std::uint32_t kMinRoom = 4;

// How many CR LF pairs the text holds; an edit of a whole long document counts them, so each
// line feed is found by the library's fast character search and its neighbour looked at.
qsizetype CrLfCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(u'\n', 1); at > 0; at = text.indexOf(u'\n', at + 1)) {
        if (text[at - 1] == u'\r')
            ++count;
    }
    return count;
}

} // namespace

LineStyles::LineStyles(const TextPositions &positions)
    : m_positions(positions)
{
}

void LineStyles::Reset()
{
    ClearAll();
    m_editStyled = false;
}

void LineStyles::ClearAll()
{
    m_lines.clear();
    m_blocks.clear();
    m_storage.clear();
    m_end = 0;
    m_unused = 0;
    m_any = false;
}

void LineStyles::Place(Slice &slice, std::uint32_t room)
{
    const auto allocated = static_cast<std::uint32_t>(m_blocks.size()) * kBlock;
    if (m_end + room > allocated) {
        // The rest of the last block stays unused; the stretch opens a block of its own size
        // at least, whole blocks only, so that every offset still finds its block.
        const std::uint32_t blocks = (room + kBlock - 1) / kBlock;
        // Left unwritten: every entry is written before it is read, and a large insertion
        // takes many blocks at once.
        m_storage.emplace_back(static_cast<StyleRange *>(::operator new(std::size_t{blocks} * kBlock * sizeof(StyleRange))));
        for (std::uint32_t i = 0; i < blocks; ++i)
            m_blocks.push_back(m_storage.back().get() + std::size_t{i} * kBlock);
        m_end = allocated;
    }
    slice.offset = m_end;
    slice.capacity = room;
    m_end += room;
}

bool LineStyles::GrowsInPlace(Slice &slice, std::uint32_t count)
{
    // Past the buffer's end lies only room of the last block, which every stretch that ends
    // the buffer lies in.
    const auto allocated = static_cast<std::uint32_t>(m_blocks.size()) * kBlock;
    if (slice.offset + slice.capacity != m_end || slice.offset + count > allocated)
        return false;
    m_end = slice.offset + count;
    slice.capacity = count;
    return true;
}

void LineStyles::StoreLine(Slice &slice, std::span<const StyleRange> ranges)
{
    const auto count = static_cast<std::uint32_t>(ranges.size());
    if (count > slice.capacity && !GrowsInPlace(slice, count)) {
        m_unused += slice.capacity;
        Place(slice, std::max(kMinRoom, count + count / 2));
    }
    if (count > 0)
        std::copy(ranges.begin(), ranges.end(), At(slice.offset));
    slice.count = count;
}

void LineStyles::PackWhenSparse()
{
    if (m_unused < 4096 || m_unused < m_end / 2)
        return;
    std::vector<StyleRange *> blocks = std::move(m_blocks);
    auto storage = std::move(m_storage);
    m_blocks.clear();
    m_storage.clear();
    m_end = 0;
    m_unused = 0;
    for (Slice &slice : m_lines) {
        if (slice.count == 0) {
            slice = Slice();
            continue;
        }
        const StyleRange *from = blocks[slice.offset / kBlock] + slice.offset % kBlock;
        const std::uint32_t count = slice.count;
        Place(slice, count);
        std::copy(from, from + count, At(slice.offset));
        slice.count = count;
    }
}

bool LineStyles::SetLine(int line, int from, int to, std::optional<int> color, std::optional<bool> bold)
{
    Slice &slice = m_lines[static_cast<size_t>(line)];
    // Colouring runs from left to right: a stretch behind every range of the line is added
    // straight to it.
    StyleRange *last = slice.count > 0 ? At(slice.offset + slice.count - 1) : nullptr;
    if (!last || last->End() <= from) {
        TextStyle style;
        if (color)
            style.color = *color;
        if (bold)
            style.bold = *bold;
        if (style.IsPlain())
            return false;
        if (last && last->End() == from && last->style == style) {
            last->length += to - from;
            return true;
        }
        if (slice.count == slice.capacity) {
            // A line without ranges starts at the buffer's end.
            if (slice.count == 0) {
                slice.offset = m_end;
                slice.capacity = 0;
            }
            if (!GrowsInPlace(slice, slice.count + 1)) {
                m_scratch.clear();
                if (slice.count > 0)
                    m_scratch.assign(At(slice.offset), At(slice.offset) + slice.count);
                m_scratch.push_back(StyleRange());
                StoreLine(slice, m_scratch);
                --slice.count;
            }
        }
        *At(slice.offset + slice.count) = StyleRange{from, to - from, style};
        ++slice.count;
        return true;
    }
    // Only the ranges [from, to) overlaps, with a neighbour on each side (which may join the
    // new stretch), take part: an attribute value or a keyword coloured inside a long line's
    // last tag costs as little as one at the end of a short line.
    const StyleRange *begin = At(slice.offset);
    const StyleRange *end = begin + slice.count;
    const StyleRange *firstOverlap = std::partition_point(begin, end, [&](const StyleRange &r) { return r.End() <= from; });
    const StyleRange *firstAfter = std::partition_point(firstOverlap, end, [&](const StyleRange &r) { return r.start < to; });
    const auto windowFirst = static_cast<std::uint32_t>(std::max<std::ptrdiff_t>(0, firstOverlap - begin - 1));
    const auto windowLast = static_cast<std::uint32_t>(std::min<std::ptrdiff_t>(slice.count, firstAfter - begin + 1));
    m_scratch.assign(begin + windowFirst, begin + windowLast);
    if (!SetStyle(m_scratch, from, to, color, bold))
        return false;
    ReplaceWindow(slice, windowFirst, windowLast, m_scratch);
    return true;
}

void LineStyles::ReplaceWindow(Slice &slice, std::uint32_t first, std::uint32_t last, std::span<const StyleRange> ranges)
{
    const std::uint32_t oldCount = slice.count;
    const auto newCount = static_cast<std::uint32_t>(oldCount - (last - first) + ranges.size());
    if (newCount > slice.capacity && !GrowsInPlace(slice, newCount)) {
        m_unused += slice.capacity;
        const StyleRange *from = oldCount > 0 ? At(slice.offset) : nullptr;
        Place(slice, std::max(kMinRoom, newCount + newCount / 2));
        if (oldCount > 0)
            std::copy(from, from + oldCount, At(slice.offset));
    }
    StyleRange *base = At(slice.offset);
    const std::uint32_t tailTo = first + static_cast<std::uint32_t>(ranges.size());
    if (tailTo < last)
        std::move(base + last, base + oldCount, base + tailTo);
    else if (tailTo > last)
        std::move_backward(base + last, base + oldCount, base + newCount);
    std::copy(ranges.begin(), ranges.end(), base + first);
    slice.count = newCount;
}

bool LineStyles::Apply(qsizetype from, qsizetype to, std::optional<int> color, std::optional<bool> bold,
                       int *firstChanged, int *lastChanged)
{
    const qsizetype total = m_positions.Length();
    from = std::clamp<qsizetype>(from, 0, total);
    to = std::clamp<qsizetype>(to, from, total);
    if (from >= to)
        return false;
    const bool clearing = color.value_or(-1) < 0 && !bold.value_or(false);
    if (clearing && !m_any)
        return false;
    if (!m_any)
        m_lines.assign(static_cast<size_t>(m_positions.BlockCount()), Slice());
    const int first = m_positions.BlockAt(from);
    const int last = m_positions.BlockAt(to - 1);
    int changedFirst = -1;
    int changedLast = -1;
    for (int b = first; b <= last; ++b) {
        const qsizetype lineStart = m_positions.BlockStart(b);
        const qsizetype lineEnd = m_positions.BlockEnd(b);
        const qsizetype textLength = lineEnd - lineStart;
        const qsizetype nextStart = b + 1 < m_positions.BlockCount() ? m_positions.BlockStart(b + 1) : total;
        // Every character of the line break is the one position after the text.
        auto local = [&](qsizetype exact) {
            return static_cast<int>(exact <= lineEnd ? exact - lineStart : textLength + 1);
        };
        const int localFrom = local(std::max(from, lineStart));
        const int localTo = local(std::min(to, nextStart));
        if (localFrom >= localTo)
            continue;
        if (clearing && m_lines[static_cast<size_t>(b)].count == 0)
            continue;
        if (SetLine(b, localFrom, localTo, color, bold)) {
            if (changedFirst < 0)
                changedFirst = b;
            changedLast = b;
        }
    }
    if (!clearing)
        m_any = true;
    PackWhenSparse();
    if (firstChanged)
        *firstChanged = changedFirst;
    if (lastChanged)
        *lastChanged = changedLast;
    return changedFirst >= 0;
}

std::span<const StyleRange> LineStyles::Line(int line) const
{
    if (!m_any || line < 0 || static_cast<size_t>(line) >= m_lines.size())
        return {};
    const Slice &slice = m_lines[static_cast<size_t>(line)];
    if (slice.count == 0)
        return {};
    return std::span<const StyleRange>(At(slice.offset), slice.count);
}

TextStyle LineStyles::Shown(qsizetype position) const
{
    if (!m_any || position < 0 || position >= m_positions.Length())
        return TextStyle();
    const int b = m_positions.BlockAt(position);
    const qsizetype offset = std::min(position - m_positions.BlockStart(b), m_positions.BlockTextLength(b));
    const std::span<const StyleRange> ranges = Line(b);
    const auto at = static_cast<int>(offset);
    const auto it = std::partition_point(ranges.begin(), ranges.end(), [&](const StyleRange &r) { return r.End() <= at; });
    return it != ranges.end() && it->start <= at ? it->style : TextStyle();
}

TextStyle LineStyles::Around(qsizetype position) const
{
    if (!m_any)
        return TextStyle();
    const int b = m_positions.BlockAt(position);
    const auto offset = static_cast<int>(position - m_positions.BlockStart(b));
    for (const StyleRange &r : Line(b)) {
        if (r.start >= offset)
            break;
        if (r.End() > offset)
            return r.style;
    }
    return TextStyle();
}

qsizetype LineStyles::RangeEnd(qsizetype position) const
{
    if (!m_any || position >= m_positions.Length())
        return position;
    const int b = m_positions.BlockAt(position);
    const std::span<const StyleRange> ranges = Line(b);
    const qsizetype lineStart = m_positions.BlockStart(b);
    const qsizetype textLength = m_positions.BlockTextLength(b);
    const auto offset = static_cast<int>(std::min(position - lineStart, textLength));
    const auto it = std::partition_point(ranges.begin(), ranges.end(),
                                         [&](const StyleRange &r) { return r.End() <= offset; });
    if (it == ranges.end() || it->start > offset)
        return position;
    if (it->End() <= textLength)
        return lineStart + it->End();
    return b + 1 < m_positions.BlockCount() ? m_positions.BlockStart(b + 1) : m_positions.Length();
}

void LineStyles::BeginEdit(qsizetype start, qsizetype end, const QString &text, std::optional<TextStyle> insertedStyle)
{
    m_editStyled = m_any || insertedStyle.has_value();
    if (!m_editStyled)
        return;
    if (!m_any)
        m_lines.assign(static_cast<size_t>(m_positions.BlockCount()), Slice());
    m_editFirst = m_positions.BlockAt(start);
    m_editLast = m_positions.BlockAt(end);
    m_editOldCount = m_positions.BlockCount();
    // The ranges of the first and the last line, in one space from the first line's start
    // where every line break counts one; the lines between go whole.
    auto local = [&](qsizetype exact) {
        const int b = m_positions.BlockAt(exact);
        qsizetype offset = 0;
        for (int line = m_editFirst; line < b; ++line)
            offset += m_positions.BlockTextLength(line) + 1;
        return offset + std::min(exact - m_positions.BlockStart(b), m_positions.BlockTextLength(b) + 1);
    };
    const std::span<const StyleRange> firstRanges = Line(m_editFirst);
    m_editRanges.assign(firstRanges.begin(), firstRanges.end());
    if (m_editLast != m_editFirst) {
        const auto shift = static_cast<int>(local(m_positions.BlockStart(m_editLast)));
        for (const StyleRange &r : Line(m_editLast))
            m_editRanges.push_back({r.start + shift, r.length, r.style});
    }
    const qsizetype localStart = local(start);
    const qsizetype localEnd = local(end);
    const auto inserted = static_cast<int>(text.size() - CrLfCount(text));
    ReplaceStyled(m_editRanges, static_cast<int>(localStart), static_cast<int>(localEnd - localStart), inserted,
                  insertedStyle);
    if (insertedStyle && inserted > 0)
        m_any = true;
}

void LineStyles::EndEdit()
{
    if (!m_editStyled)
        return;
    m_editStyled = false;
    const auto newCount = static_cast<size_t>(m_positions.BlockCount() - m_editOldCount + (m_editLast - m_editFirst + 1));
    // The edited lines keep their stretches in order; lines the edit made get new ones.
    const auto oldCount = static_cast<size_t>(m_editLast - m_editFirst + 1);
    const auto first = static_cast<size_t>(m_editFirst);
    for (size_t i = newCount; i < oldCount; ++i)
        m_unused += m_lines[first + i].capacity;
    if (newCount > oldCount)
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(first + oldCount), newCount - oldCount, Slice());
    else if (newCount < oldCount)
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(first + newCount),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(first + oldCount));
    // Each line takes its pieces as the cut reaches its end: an insertion of many lines costs
    // no list of its own per line.
    SplitStyled(
        m_editRanges, newCount,
        [&](size_t i) { return static_cast<int>(m_positions.BlockTextLength(m_editFirst + static_cast<int>(i)) + 1); },
        [&](size_t i, std::span<const StyleRange> pieces) { StoreLine(m_lines[first + i], pieces); });
    m_editRanges.clear();
    PackWhenSparse();
}

} // namespace orv

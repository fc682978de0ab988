#include "editor/LineStyles.h"

#include "editor/TextPositions.h"

#include <algorithm>

namespace orv {

namespace {

const StyleRanges kPlain;

} // namespace

LineStyles::LineStyles(const TextPositions &positions)
    : m_positions(positions)
{
}

void LineStyles::Reset()
{
    m_lines.clear();
    m_any = false;
    m_editStyled = false;
}

void LineStyles::ClearAll()
{
    m_lines.clear();
    m_any = false;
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
        m_lines.assign(static_cast<size_t>(m_positions.BlockCount()), StyleRanges());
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
        StyleRanges &ranges = m_lines[static_cast<size_t>(b)];
        if (clearing && ranges.empty())
            continue;
        if (SetStyle(ranges, localFrom, localTo, color, bold)) {
            if (changedFirst < 0)
                changedFirst = b;
            changedLast = b;
        }
    }
    if (!clearing)
        m_any = true;
    if (firstChanged)
        *firstChanged = changedFirst;
    if (lastChanged)
        *lastChanged = changedLast;
    return changedFirst >= 0;
}

const StyleRanges &LineStyles::Line(int line) const
{
    if (!m_any || line < 0 || static_cast<size_t>(line) >= m_lines.size())
        return kPlain;
    return m_lines[static_cast<size_t>(line)];
}

TextStyle LineStyles::Shown(qsizetype position) const
{
    if (!m_any || position < 0 || position >= m_positions.Length())
        return TextStyle();
    const int b = m_positions.BlockAt(position);
    const qsizetype offset = std::min(position - m_positions.BlockStart(b), m_positions.BlockTextLength(b));
    return StyleAt(Line(b), static_cast<int>(offset));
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
    const StyleRanges &ranges = Line(b);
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
        m_lines.assign(static_cast<size_t>(m_positions.BlockCount()), StyleRanges());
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
    m_editRanges = m_lines[static_cast<size_t>(m_editFirst)];
    if (m_editLast != m_editFirst) {
        const auto shift = static_cast<int>(local(m_positions.BlockStart(m_editLast)));
        for (const StyleRange &r : m_lines[static_cast<size_t>(m_editLast)])
            m_editRanges.push_back({r.start + shift, r.length, r.style});
    }
    const qsizetype localStart = local(start);
    const qsizetype localEnd = local(end);
    const auto inserted = static_cast<int>(text.size() - text.count(u"\r\n"));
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
    const int newCount = m_positions.BlockCount() - m_editOldCount + (m_editLast - m_editFirst + 1);
    std::vector<int> lengths;
    lengths.reserve(static_cast<size_t>(newCount));
    for (int b = m_editFirst; b < m_editFirst + newCount; ++b)
        lengths.push_back(static_cast<int>(m_positions.BlockTextLength(b) + 1));
    std::vector<StyleRanges> lines = SplitStyled(m_editRanges, lengths);
    m_editRanges.clear();
    const auto first = m_lines.begin() + m_editFirst;
    const auto oldCount = static_cast<std::ptrdiff_t>(m_editLast - m_editFirst + 1);
    const auto common = std::min<std::ptrdiff_t>(oldCount, static_cast<std::ptrdiff_t>(lines.size()));
    std::move(lines.begin(), lines.begin() + common, first);
    if (static_cast<std::ptrdiff_t>(lines.size()) > oldCount)
        m_lines.insert(first + common, std::make_move_iterator(lines.begin() + common), std::make_move_iterator(lines.end()));
    else if (static_cast<std::ptrdiff_t>(lines.size()) < oldCount)
        m_lines.erase(first + common, first + oldCount);
}

} // namespace orv

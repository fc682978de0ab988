#include "editor/TextPositions.h"

#include <algorithm>

namespace orv {

int BreakLength(LineBreak kind)
{
    switch (kind) {
    case LineBreak::None: return 0;
    case LineBreak::CrLf: return 2;
    default: return 1;
    }
}

QString BreakText(LineBreak kind)
{
    switch (kind) {
    case LineBreak::None: return QString();
    case LineBreak::CrLf: return QStringLiteral("\r\n");
    case LineBreak::Lf: return QStringLiteral("\n");
    case LineBreak::Cr: return QStringLiteral("\r");
    case LineBreak::Paragraph: return QString(QChar(0x2029));
    case LineBreak::FrameStart: return QString(QChar(0xFDD0));
    case LineBreak::FrameEnd: return QString(QChar(0xFDD1));
    }
    return QString();
}

namespace {

// Calls `found(at, kind)` for every line break of the text, in order.
template<typename Found>
void ForEachBreak(QStringView text, Found &&found)
{
    const qsizetype n = text.size();
    const QChar *data = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = data[i].unicode();
        // Every break character lies below U+000E or above U+2028.
        if (ch > u'\r' && ch < u'\u2029')
            continue;
        switch (ch) {
        case u'\r':
            if (i + 1 < n && data[i + 1].unicode() == u'\n') {
                found(i, LineBreak::CrLf);
                ++i;
            } else {
                found(i, LineBreak::Cr);
            }
            break;
        case u'\n': found(i, LineBreak::Lf); break;
        case u'\u2029': found(i, LineBreak::Paragraph); break;
        case u'\uFDD0': found(i, LineBreak::FrameStart); break;
        case u'\uFDD1': found(i, LineBreak::FrameEnd); break;
        default: break;
        }
    }
}

// Room for `extra` more entries in a table of the blocks. A full table grows by an eighth
// instead of doubling: a large text holds a table of its lines for as long as it is open,
// while an edit that adds lines moves the entries behind it anyway, so the rarer copies of a
// smaller growth cost little beside it.
template<typename T>
void MakeRoom(std::vector<T> &table, size_t extra)
{
    if (table.size() + extra > table.capacity())
        table.reserve(table.size() + extra + table.size() / 8 + 16);
}

} // namespace

std::vector<BreakAt> FindBreaks(QStringView text)
{
    std::vector<BreakAt> breaks;
    ForEachBreak(text, [&](qsizetype at, LineBreak kind) { breaks.push_back({at, kind}); });
    return breaks;
}

void TextPositions::Reset(QStringView text)
{
    // Straight into the tables, with room for lines of a usual length.
    const auto expected = static_cast<size_t>(text.size() / 32 + 1);
    m_starts.clear();
    m_crlf.clear();
    m_breaks.clear();
    m_starts.reserve(expected);
    m_crlf.reserve(expected);
    m_breaks.reserve(expected);
    m_starts.push_back(0);
    m_crlf.push_back(0);
    int crlf = 0;
    ForEachBreak(text, [&](qsizetype at, LineBreak kind) {
        m_breaks.push_back(kind);
        m_starts.push_back(at + BreakLength(kind));
        if (kind == LineBreak::CrLf)
            ++crlf;
        m_crlf.push_back(crlf);
    });
    m_breaks.push_back(LineBreak::None);
    // A text of long lines leaves most of that room unused.
    if (m_starts.capacity() > m_starts.size() + m_starts.size() / 4 + 64) {
        m_starts.shrink_to_fit();
        m_crlf.shrink_to_fit();
        m_breaks.shrink_to_fit();
    }
    m_length = text.size();
    m_hint = 0;
    m_shiftFrom = ~size_t(0);
    m_shiftStart = m_shiftCrLf = 0;
}

void TextPositions::ApplyShift()
{
    for (size_t i = m_shiftFrom; i < m_starts.size(); ++i) {
        m_starts[i] += m_shiftStart;
        m_crlf[i] += static_cast<int>(m_shiftCrLf);
    }
    m_shiftFrom = ~size_t(0);
    m_shiftStart = m_shiftCrLf = 0;
}

qsizetype TextPositions::BlockEnd(int block) const
{
    if (block + 1 >= BlockCount())
        return m_length;
    return BlockStart(block + 1) - BreakLength(Break(block));
}

int TextPositions::BlockAt(qsizetype exact) const
{
    const int count = BlockCount();
    for (int b = m_hint; b < count && b <= m_hint + 1; ++b) {
        if (BlockStart(b) <= exact && (b + 1 == count || exact < BlockStart(b + 1))) {
            m_hint = b;
            return b;
        }
    }
    // The last block that starts at or before the offset.
    int low = 0;
    int high = count - 1;
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (BlockStart(mid) <= exact)
            low = mid;
        else
            high = mid - 1;
    }
    m_hint = low;
    return low;
}

int TextPositions::BlockAtDoc(qsizetype doc) const
{
    // Document starts (start - CR LFs before) grow with the block number, like the exact ones.
    int low = 0;
    int high = BlockCount() - 1;
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (BlockDocStart(mid) <= doc)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

bool TextPositions::InsideCrLf(qsizetype exact) const
{
    if (exact <= 0 || exact >= m_length || CrLfCount() == 0)
        return false;
    const int block = BlockAt(exact);
    return Break(block) == LineBreak::CrLf && exact == BlockEnd(block) + 1;
}

qsizetype TextPositions::Normalize(qsizetype exact) const
{
    exact = std::clamp<qsizetype>(exact, 0, m_length);
    return InsideCrLf(exact) ? exact - 1 : exact;
}

qsizetype TextPositions::DocumentPosition(qsizetype exact) const
{
    exact = Normalize(exact);
    if (CrLfCount() == 0)
        return exact;
    return exact - CrLfBefore(BlockAt(exact));
}

qsizetype TextPositions::ExactPosition(qsizetype doc) const
{
    doc = std::clamp<qsizetype>(doc, 0, DocLength());
    if (CrLfCount() == 0)
        return doc;
    return doc + CrLfBefore(BlockAtDoc(doc));
}

void TextPositions::Replace(qsizetype start, qsizetype end, QStringView text)
{
    start = std::clamp<qsizetype>(start, 0, m_length);
    end = std::clamp<qsizetype>(end, start, m_length);
    const int first = BlockAt(start);
    const int last = BlockAt(end);
    const LineBreak tailBreak = Break(last);
    const std::vector<BreakAt> inserted = FindBreaks(text);

    qsizetype oldCrLf = 0;
    for (int b = first; b <= last; ++b)
        oldCrLf += Break(b) == LineBreak::CrLf ? 1 : 0;
    qsizetype newCrLf = tailBreak == LineBreak::CrLf ? 1 : 0;
    for (const BreakAt &br : inserted)
        newCrLf += br.kind == LineBreak::CrLf ? 1 : 0;

    const qsizetype delta = text.size() - (end - start);
    const qsizetype crlfDelta = newCrLf - oldCrLf;
    if (inserted.empty() && first == last) {
        // Inside one line: only the lines after it move, and that move waits.
        const auto from = static_cast<size_t>(first) + 1;
        if (m_shiftFrom != from && m_shiftFrom != ~size_t(0))
            ApplyShift();
        m_shiftFrom = from;
        m_shiftStart += delta;
        m_shiftCrLf += crlfDelta;
        m_length += delta;
        m_hint = first;
        return;
    }
    ApplyShift();

    const auto oldCount = static_cast<std::ptrdiff_t>(last - first + 1);
    const auto newCount = static_cast<std::ptrdiff_t>(inserted.size() + 1);
    const auto at = static_cast<std::ptrdiff_t>(first);
    if (newCount > oldCount) {
        const auto extra = static_cast<size_t>(newCount - oldCount);
        MakeRoom(m_starts, extra);
        MakeRoom(m_crlf, extra);
        MakeRoom(m_breaks, extra);
        m_starts.insert(m_starts.begin() + at + oldCount, extra, 0);
        m_crlf.insert(m_crlf.begin() + at + oldCount, extra, 0);
        m_breaks.insert(m_breaks.begin() + at + oldCount, extra, LineBreak::None);
    } else if (newCount < oldCount) {
        m_starts.erase(m_starts.begin() + at + newCount, m_starts.begin() + at + oldCount);
        m_crlf.erase(m_crlf.begin() + at + newCount, m_crlf.begin() + at + oldCount);
        m_breaks.erase(m_breaks.begin() + at + newCount, m_breaks.begin() + at + oldCount);
    }

    // The first block keeps its start; each inserted break begins a block; the last new block
    // ends as the last old one did.
    auto b = static_cast<size_t>(first);
    for (const BreakAt &br : inserted) {
        m_breaks[b] = br.kind;
        m_starts[b + 1] = start + br.at + BreakLength(br.kind);
        m_crlf[b + 1] = m_crlf[b] + (br.kind == LineBreak::CrLf ? 1 : 0);
        ++b;
    }
    m_breaks[b] = tailBreak;

    for (size_t i = b + 1; i < m_starts.size(); ++i) {
        m_starts[i] += delta;
        m_crlf[i] += static_cast<int>(crlfDelta);
    }
    m_length += delta;
    m_hint = first;
}

} // namespace orv

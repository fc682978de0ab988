/*
 * Keeps a block's colour ranges sorted, non-overlapping, non-plain and merged, as StyleRanges
 * requires. SetStyle restyles a stretch by rebuilding only the overlapped ranges plus one
 * neighbour on each side, then splicing the rebuilt window back. ReplaceStyled rebuilds the whole
 * list after a text edit, clipping and shifting ranges and placing the inserted stretch.
 * SplitStyled cuts one list in a shared coordinate space into per-block lists whose offsets are
 * relative to each block. Normalize restores the invariants after each rebuild.
 */
#include "editor/FormatRanges.h"

#include <algorithm>

namespace orv {

namespace {

// Drops empty and plain ranges and joins touching neighbours of one style.
void Normalize(StyleRanges &ranges)
{
    // Compaction happens in place: `out` never passes `i`, so a write never overwrites a range not
    // yet read.
    size_t out = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const StyleRange &r = ranges[i];
        if (r.length <= 0 || r.style.IsPlain())
            continue;
        // Joins only exact neighbours: {0,3,red} then {3,2,red} becomes {0,5,red}, while {0,3,red}
        // then {4,2,red} stays as two ranges.
        if (out > 0 && ranges[out - 1].End() == r.start && ranges[out - 1].style == r.style) {
            ranges[out - 1].length += r.length;
            continue;
        }
        ranges[out++] = r;
    }
    ranges.resize(out);
}

// Replaces ranges[first, last) by `with`, moving the tail once.
void Splice(StyleRanges &ranges, size_t first, size_t last, const StyleRanges &with)
{
    const size_t oldCount = last - first;
    // Overwrites the slots the old and new windows share, then inserts or erases only the
    // difference; replacing 1 range by 3 copies 1 and inserts 2.
    const size_t common = std::min(oldCount, with.size());
    std::copy(with.begin(), with.begin() + static_cast<std::ptrdiff_t>(common),
              ranges.begin() + static_cast<std::ptrdiff_t>(first));
    if (with.size() > oldCount) {
        ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(first + common),
                      with.begin() + static_cast<std::ptrdiff_t>(common), with.end());
    } else if (with.size() < oldCount) {
        ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(first + common),
                     ranges.begin() + static_cast<std::ptrdiff_t>(last));
    }
}

} // namespace

QColor ColorFromRgb(int rgb)
{
    // Red sits in the lowest byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
    return QColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
}

bool SetStyle(StyleRanges &ranges, int from, int to, std::optional<int> color, std::optional<bool> bold)
{
    // An empty or reversed stretch changes nothing.
    if (from >= to)
        return false;
    auto change = [&](TextStyle style) {
        if (color)
            style.color = *color;
        if (bold)
            style.bold = *bold;
        return style;
    };
    // Colouring runs from left to right: a stretch behind every range is appended.
    if (ranges.empty() || ranges.back().End() <= from) {
        const TextStyle style = change(TextStyle());
        // A plain stretch over no ranges changes nothing, since plain ranges are never stored.
        if (style.IsPlain())
            return false;
        // Appending red [4, 7) behind {0,4,red} extends it to {0,7,red} instead of adding a range.
        if (!ranges.empty() && ranges.back().End() == from && ranges.back().style == style)
            ranges.back().length += to - from;
        else
            ranges.push_back({from, to - from, style});
        return true;
    }
    // Ranges [i, j) overlap [from, to); the neighbours i - 1 and j take part so that they can
    // join the new stretch.
    const auto firstOverlap = std::partition_point(ranges.begin(), ranges.end(),
                                                   [&](const StyleRange &r) { return r.End() <= from; });
    const auto firstAfter = std::partition_point(firstOverlap, ranges.end(),
                                                 [&](const StyleRange &r) { return r.start < to; });
    size_t i = static_cast<size_t>(firstOverlap - ranges.begin());
    // i is the first range that ends after `from`, and j is the first range that starts at or
    // after `to`; both are found by binary search, since the ranges are sorted.
    size_t j = static_cast<size_t>(firstAfter - ranges.begin());

    StyleRanges mid;
    mid.reserve(j - i + 4);
    const size_t windowFirst = i > 0 ? i - 1 : i;
    // Including one neighbour on each side lets Normalize merge the new edges with ranges just
    // outside the stretch.
    const size_t windowLast = j < ranges.size() ? j + 1 : j;
    if (windowFirst < i)
        mid.push_back(ranges[windowFirst]);
    // The head of the first overlapped range before `from` keeps its old style.
    if (i < j && ranges[i].start < from)
        mid.push_back({ranges[i].start, from - ranges[i].start, ranges[i].style});
    int pos = from;
    // Gaps between overlapped ranges take the change over the plain style, and the overlapped
    // parts take it over their own style.
    for (size_t k = i; k < j; ++k) {
        const int s = std::max(ranges[k].start, from);
        const int e = std::min(ranges[k].End(), to);
        if (s > pos)
            mid.push_back({pos, s - pos, change(TextStyle())});
        mid.push_back({s, e - s, change(ranges[k].style)});
        pos = e;
    }
    if (pos < to)
        mid.push_back({pos, to - pos, change(TextStyle())});
    // Example: {2,6,red} with bold set on [4,6) gives {2,2,red}, {4,2,red bold} and {6,2,red}.
    if (i < j && ranges[j - 1].End() > to)
        mid.push_back({to, ranges[j - 1].End() - to, ranges[j - 1].style});
    if (windowLast > j)
        mid.push_back(ranges[j]);
    Normalize(mid);
    // If the rebuilt window equals the old one, nothing is spliced and false is returned; a
    // differing length counts as a change.
    if (std::equal(mid.begin(), mid.end(), ranges.begin() + static_cast<std::ptrdiff_t>(windowFirst),
                   ranges.begin() + static_cast<std::ptrdiff_t>(windowLast)))
        return false;
    Splice(ranges, windowFirst, windowLast, mid);
    return true;
}

void ReplaceStyled(StyleRanges &ranges, int at, int removed, int inserted, std::optional<TextStyle> insertedStyle)
{
    // The inherited style must cover both `at` - 1 and `at`; a range that merely starts or ends at
    // `at` gives none, and the scan stops at the first range starting at or after `at`.
    if (!insertedStyle && inserted > 0) {
        for (const StyleRange &r : ranges) {
            if (r.start < at && r.End() > at) {
                insertedStyle = r.style;
                break;
            }
            if (r.start >= at)
                break;
        }
    }
    const int cut = at + removed;
    // The parts of ranges inside [at, at + removed) are dropped, and every part behind the cut
    // moves by `shift`.
    const int shift = inserted - removed;
    StyleRanges out;
    out.reserve(ranges.size() + 2);
    bool insertedPlaced = false;
    auto placeInserted = [&] {
        if (!insertedPlaced && inserted > 0 && insertedStyle)
            out.push_back({at, inserted, *insertedStyle});
        insertedPlaced = true;
    };
    // Example: {0,10,red}, at 4, removed 2, inserted 3 gives {0,4,red}, {4,3,red} and {7,4,red},
    // which Normalize joins into {0,11,red}.
    for (const StyleRange &r : ranges) {
        if (r.start < at)
            out.push_back({r.start, std::min(r.End(), at) - r.start, r.style});
        if (r.End() > cut) {
            // The inserted stretch is placed before the first range that reaches past the cut,
            // which keeps `out` sorted; the call after the loop places it when no range does.
            placeInserted();
            const int s = std::max(r.start, cut);
            out.push_back({s + shift, r.End() - s, r.style});
        }
    }
    placeInserted();
    Normalize(out);
    ranges = std::move(out);
}

std::vector<StyleRanges> SplitStyled(const StyleRanges &ranges, const std::vector<int> &lengths)
{
    std::vector<StyleRanges> blocks(lengths.size());
    // Each block's pieces are copied out of the span, since the span is valid only during the
    // callback.
    SplitStyled(
        ranges, lengths.size(), [&lengths](size_t block) { return lengths[block]; },
        [&blocks](size_t block, std::span<const StyleRange> pieces) { blocks[block].assign(pieces.begin(), pieces.end()); });
    return blocks;
}

void SplitStyled(const StyleRanges &ranges, size_t blocks, const std::function<int(size_t block)> &lengthOf,
                 const std::function<void(size_t block, std::span<const StyleRange> pieces)> &take)
{
    StyleRanges pieces;
    size_t block = 0;
    int blockStart = 0;
    // blockEnd is cumulative: lengths {5,4} give block 0 the range [0,5) and block 1 the range
    // [5,9).
    int blockEnd = blocks > 0 ? lengthOf(0) : 0;
    for (const StyleRange &r : ranges) {
        int s = r.start;
        const int e = r.End();
        // Ranges past the last block's end are dropped once `block` reaches `blocks`.
        while (block < blocks && s < e) {
            if (s >= blockEnd) {
                take(block, pieces);
                pieces.clear();
                ++block;
                blockStart = blockEnd;
                if (block < blocks)
                    blockEnd += lengthOf(block);
                continue;
            }
            const int pieceEnd = std::min(e, blockEnd);
            // Pieces are stored relative to their block: {3,4,red} with lengths {5,4} gives {3,2}
            // in block 0 and {0,2} in block 1.
            pieces.push_back({s - blockStart, pieceEnd - s, r.style});
            s = pieceEnd;
        }
    }
    // Flushes the current block's pieces, then gives every remaining block an empty list, so
    // `take` is called for each block exactly once.
    for (; block < blocks; ++block) {
        take(block, pieces);
        pieces.clear();
    }
}

} // namespace orv

#pragma once

#include "editor/FormatRanges.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace orv {

class TextPositions;

// The colour and bold ranges of the editing control's text, one list per line.
//
// A line's ranges count offsets within the line; the line break, whatever its characters, is
// the one position after the line's text. The lists follow the edits of the text (ranges
// behind an edit move, an edit splitting or joining lines splits or joins their lists), so
// colouring never touches the text and editing never loses a colour.
//
// The ranges of all lines share one buffer, each line a stretch of it with room to grow, so
// that colouring a large document line after line costs no allocation per line. The buffer is
// made of blocks that are added as it fills and never moved, so its growth copies nothing and
// leaves at most one block's room unused. A line that outgrows its stretch moves to the
// buffer's end; the buffer is packed again when more than half of it is left behind.
//
// References the control's line table, which outlives it.
class LineStyles
{
public:
    explicit LineStyles(const TextPositions &positions);

    // The text was loaded anew: every line is plain.
    void Reset();
    // Every range goes; the text shows plain.
    void ClearAll();

    // Sets colour and/or bold over exact [from, to); a colour of -1 is the plain-text colour.
    // Gives the lines changed, or false when nothing changed.
    bool Apply(qsizetype from, qsizetype to, std::optional<int> color, std::optional<bool> bold,
               int *firstChanged = nullptr, int *lastChanged = nullptr);

    // The ranges of one line (empty for a plain line); valid until the next change.
    std::span<const StyleRange> Line(int line) const;

    // The style shown at an exact offset (plain past the text).
    TextStyle Shown(qsizetype position) const;
    // The style the text inserted at an exact offset takes: the style of a range the offset
    // falls strictly inside, else plain.
    TextStyle Around(qsizetype position) const;
    // The end of the range covering an exact offset; the offset itself when it is plain.
    qsizetype RangeEnd(qsizetype position) const;

    // An edit of exact [start, end) by `text`, in two steps around the change of the line
    // table: BeginEdit before it, EndEdit after. `insertedStyle`, when given, is the style of
    // the inserted text.
    void BeginEdit(qsizetype start, qsizetype end, const QString &text, std::optional<TextStyle> insertedStyle);
    void EndEdit();

private:
    struct Slice
    {
        std::uint32_t offset = 0;     // where the line's ranges begin in the buffer
        std::uint32_t count = 0;
        std::uint32_t capacity = 0;
    };

    // Changes one line's ranges through a vector; false when nothing changed.
    bool SetLine(int line, int from, int to, std::optional<int> color, std::optional<bool> bold);
    // Gives a line these ranges (moving it to the buffer's end when they do not fit).
    void StoreLine(Slice &slice, std::span<const StyleRange> ranges);
    // Puts `ranges` in place of a line's ranges [first, last), the ranges behind them moving.
    void ReplaceWindow(Slice &slice, std::uint32_t first, std::uint32_t last, std::span<const StyleRange> ranges);
    void PackWhenSparse();
    // The entry of the buffer at `offset`.
    StyleRange *At(std::uint32_t offset) const { return m_blocks[offset / kBlock] + offset % kBlock; }
    // Gives the slice a new stretch of `room` entries at the buffer's end.
    void Place(Slice &slice, std::uint32_t room);
    // Lets a stretch that ends the buffer take `count` entries where it stands; false when it
    // does not end the buffer or the block it lies in has no room for them.
    bool GrowsInPlace(Slice &slice, std::uint32_t count);

    // Entries of one block; a stretch larger than that gets a block of several.
    static constexpr std::uint32_t kBlock = 16384;

    const TextPositions &m_positions;
    // Where each block's entries begin: a block of several blocks' size stands once for each.
    std::vector<StyleRange *> m_blocks;
    // The blocks' memory, given back without destroying entries (a range is a plain value).
    struct RawDelete
    {
        void operator()(StyleRange *entries) const { ::operator delete(static_cast<void *>(entries)); }
    };
    static_assert(std::is_trivially_copyable_v<StyleRange> && std::is_trivially_destructible_v<StyleRange>);
    std::vector<std::unique_ptr<StyleRange, RawDelete>> m_storage;
    std::uint32_t m_end = 0;            // the buffer's entries in use, left behind ones included
    std::vector<Slice> m_lines;         // empty while no line has ranges
    std::size_t m_unused = 0;           // buffer entries no line holds any more
    StyleRanges m_scratch;
    bool m_any = false;

    bool m_editStyled = false;
    int m_editFirst = 0;
    int m_editLast = 0;
    int m_editOldCount = 0;
    StyleRanges m_editRanges;
};

} // namespace orv

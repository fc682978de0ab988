#pragma once

#include <QColor>
#include <QTextBlockUserData>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orv {

// How a stretch of text is shown: its colour (the program's RGB integer, red in the lowest
// byte; -1 for the control's plain-text colour) and whether it is bold.
struct TextStyle
{
    int color = -1;
    bool bold = false;

    bool IsPlain() const { return color < 0 && !bold; }
    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// The program's RGB integer (red in the lowest byte) as a colour.
QColor ColorFromRgb(int rgb);

// One stretch of a block in a style. Offsets count within the block; the block's line break
// is the one position after its text.
struct StyleRange
{
    int start = 0;
    int length = 0;
    TextStyle style;

    int End() const { return start + length; }
    friend bool operator==(const StyleRange &, const StyleRange &) = default;
};

// Sorted, non-overlapping, non-empty ranges, none plain, no two neighbours in the same style.
using StyleRanges = std::vector<StyleRange>;

// The colour ranges of one block of the editing control's document. They are applied to the
// block's layout as formats, so colouring changes neither the text nor its undo.
class BlockStyles : public QTextBlockUserData
{
public:
    StyleRanges ranges;
    bool dirty = false;   // changed since they were last given to the block's layout
};

// Changes the style of [from, to): `color` (when given) and `bold` (when given) replace those of
// the ranges there; gaps take them over the plain style. Cost: a binary search plus the ranges
// touched, so colouring a block from left to right stays linear. False when nothing changed.
bool SetStyle(StyleRanges &ranges, int from, int to, std::optional<int> color, std::optional<bool> bold);



// Follows an edit at `at` that removed `removed` positions and inserted `inserted`: ranges
// behind the edit move; the inserted stretch takes `insertedStyle` when given, else the style
// of a range it falls strictly inside (a range that covered both the position before `at`
// and the one at `at`).
void ReplaceStyled(StyleRanges &ranges, int at, int removed, int inserted, std::optional<TextStyle> insertedStyle);

// Cuts ranges over consecutive blocks (in one coordinate space, block after block) into one
// list per block; `lengths` are the blocks' lengths (text plus one for the line break).
std::vector<StyleRanges> SplitStyled(const StyleRanges &ranges, const std::vector<int> &lengths);
// The same cut without a list per block: take(block, pieces) is called for every block in
// order, 0 to `blocks` - 1, with that block's pieces (valid during the call only);
// lengthOf(block) gives the blocks' lengths.
void SplitStyled(const StyleRanges &ranges, size_t blocks, const std::function<int(size_t block)> &lengthOf,
                 const std::function<void(size_t block, std::span<const StyleRange> pieces)> &take);

} // namespace orv

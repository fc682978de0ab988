#pragma once

#include "editor/FormatRanges.h"

#include <QString>

#include <optional>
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

    // The ranges of one line (empty for a plain line).
    const StyleRanges &Line(int line) const;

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
    const TextPositions &m_positions;
    std::vector<StyleRanges> m_lines;   // empty while no line has ranges
    bool m_any = false;

    bool m_editStyled = false;
    int m_editFirst = 0;
    int m_editLast = 0;
    int m_editOldCount = 0;
    StyleRanges m_editRanges;
};

} // namespace orv

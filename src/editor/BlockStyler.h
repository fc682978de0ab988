#pragma once

#include "editor/FormatRanges.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>

#include <functional>
#include <optional>
#include <vector>

class QTextDocument;

namespace orv {

class TextPositions;

// The colour and bold ranges of the editing control's document and the formats that show them.
//
// Each block keeps its ranges in its user data (BlockStyles), so they travel with the block
// through edits. A block's layout gets them as formats only when the block is painted or asked
// about: giving formats to a layout costs about a microsecond and clears its lines, too much
// for every block of a large document coloured at once.
//
// References the document and the control's position map, which outlive it; the range lists
// belong to the document's blocks.
class BlockStyler
{
public:
    BlockStyler(QTextDocument &document, const TextPositions &positions, std::function<void()> requestPaint);

    // Sets colour and/or bold over exact [from, to); a colour of -1 is the plain-text colour.
    void Apply(qsizetype from, qsizetype to, std::optional<int> color, std::optional<bool> bold);
    // Every range goes; the text shows plain.
    void ClearAll();
    // The document was loaded anew: its blocks hold no ranges.
    void Reset();

    // The style shown at an exact offset: from the block's layout for its text, from the
    // ranges for its line break (which shows nothing).
    TextStyle Shown(qsizetype position);
    // The style the text inserted at an exact offset takes: the style of a range the offset
    // falls strictly inside, else plain.
    TextStyle Around(qsizetype position);
    // The end of the range covering an exact offset; the offset itself when it is plain.
    qsizetype RangeEnd(qsizetype position);

    // Gives `count` blocks from `first` on (the blocks about to be painted) the formats that
    // changed since they last got them.
    void Flush(QTextBlock first, int count);
    // Gives the blocks in document positions [from, to] their formats again, after the input
    // method replaced them by the formats of the composition it shows.
    void Restore(int from, int to);

    // An edit of exact [start, end) by `text`, in steps around the change of the position map
    // and of the document. `insertedStyle`, when given, is the style of the inserted text.
    void BeginEdit(qsizetype start, qsizetype end, const QString &text, std::optional<TextStyle> insertedStyle);
    void PlanEdit();             // after the position map followed the edit
    void ApplyEdit();            // while the document reports the change, before its layout
    void EndEdit();              // after the document changed

private:
    QTextBlock BlockByNumber(int number);
    void MarkDirty(BlockStyles *styles);
    void ApplyPending(const QTextBlock &block);
    // Gives the block's layout its ranges as formats (with `keepComposition`, followed by the
    // formats the input method gave the composition being typed).
    void SetLayoutFormats(const QTextBlock &block, const StyleRanges &ranges, bool keepComposition = false);
    QTextCharFormat FormatFor(TextStyle style);

    QTextDocument &m_document;
    const TextPositions &m_positions;
    std::function<void()> m_requestPaint;

    bool m_anyStyles = false;        // some block has ranges (else edits skip all style work)
    bool m_anyDirty = false;         // some block's ranges have not reached its layout
    bool m_paintRequested = false;
    QHash<qint64, QTextCharFormat> m_formats;

    // The edit under way: the ranges of its stretch, then one list per block it makes.
    bool m_editStyled = false;
    bool m_editPending = false;
    int m_editFirst = 0;
    int m_editLast = 0;
    int m_editOldBlockCount = 0;
    StyleRanges m_editRanges;
    std::vector<StyleRanges> m_editBlocks;

    // A block looked up by number, reused while the document is unchanged.
    quint64 m_generation = 0;
    quint64 m_cachedGeneration = ~quint64(0);
    int m_cachedNumber = -1;
    QTextBlock m_cachedBlock;
};

} // namespace orv

/*
 * Keeps colour and bold ranges per block in the blocks' user data and turns them into layout
 * formats only when needed. Apply, ClearAll and edits change a block's ranges and mark it dirty,
 * which asks for a single paint; Flush, and Shown through ApplyPending, then hand the dirty ranges
 * to the block's layout as formats. An edit runs BeginEdit, PlanEdit, ApplyEdit, EndEdit in that
 * order: the ranges of the edited stretch are gathered, rewritten in document positions, split
 * over the blocks the edit leaves and set straight on them. Exact offsets are mapped to blocks
 * through TextPositions, and in a block's ranges its line break, whatever its width, is one
 * position after the text.
 */
#include "editor/BlockStyler.h"

#include "editor/TextPositions.h"

#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace orv {

namespace {

BlockStyles *StylesOf(const QTextBlock &block)
{
    return static_cast<BlockStyles *>(block.userData());
}

// Colours are packed with red in the low byte, green in the next and blue in the third;
// RgbFromColor packs them back the same way.
QColor ColorFromRgb(int rgb)
{
    return QColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
}

int RgbFromColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace

BlockStyler::BlockStyler(QTextDocument &document, const TextPositions &positions, std::function<void()> requestPaint)
    : m_document(document), m_positions(positions), m_requestPaint(std::move(requestPaint))
{
}

// Walking blocks in order costs one next() per step instead of a search. The cache is dropped
// whenever m_generation moves, which Reset, PlanEdit and EndEdit do.
QTextBlock BlockStyler::BlockByNumber(int number)
{
    if (m_cachedGeneration == m_generation && m_cachedNumber >= 0) {
        if (number == m_cachedNumber)
            return m_cachedBlock;
        if (number == m_cachedNumber + 1) {
            m_cachedBlock = m_cachedBlock.next();
            m_cachedNumber = number;
            return m_cachedBlock;
        }
    }
    m_cachedBlock = m_document.findBlockByNumber(number);
    m_cachedNumber = number;
    m_cachedGeneration = m_generation;
    return m_cachedBlock;
}

void BlockStyler::Apply(qsizetype from, qsizetype to, std::optional<int> color, std::optional<bool> bold)
{
    const qsizetype total = m_positions.Length();
    from = std::clamp<qsizetype>(from, 0, total);
    to = std::clamp<qsizetype>(to, from, total);
    if (from >= to)
        return;
    // A missing colour counts as -1 and a missing bold as false, so a call that gives neither, or
    // -1 and false, only removes styles. Clearing never resets m_anyStyles; only ClearAll and
    // Reset do.
    const bool clearing = color.value_or(-1) < 0 && !bold.value_or(false);
    if (clearing && !m_anyStyles)
        return;
    const int first = m_positions.BlockAt(from);
    const int last = m_positions.BlockAt(to - 1);
    for (int b = first; b <= last; ++b) {
        const qsizetype blockStart = m_positions.BlockStart(b);
        const qsizetype blockEnd = m_positions.BlockEnd(b);
        const qsizetype textLength = blockEnd - blockStart;
        // Taking the range's end up to the next block's start lets [from, to) cover the block's
        // line break. For example, with text at 10..15 and "\r\n" at 15..16, to = 17 maps to local
        // offset 6, the one position after the five characters.
        const qsizetype nextStart = b + 1 < m_positions.BlockCount() ? m_positions.BlockStart(b + 1) : total;
        // Offsets in the block; every character of the line break is the one position after
        // the text.
        auto local = [&](qsizetype exact) {
            return static_cast<int>(exact <= blockEnd ? exact - blockStart : textLength + 1);
        };
        const int localFrom = local(std::max(from, blockStart));
        const int localTo = local(std::min(to, nextStart));
        if (localFrom >= localTo)
            continue;
        QTextBlock block = BlockByNumber(b);
        BlockStyles *styles = StylesOf(block);
        // Clearing a block with no ranges has nothing to remove, so no user data is made for it;
        // otherwise the new BlockStyles is handed to the block through setUserData.
        if (!styles) {
            if (clearing)
                continue;
            styles = new BlockStyles;
            block.setUserData(styles);
        }
        // Only a real change marks the block dirty, so repeating the same style asks for no paint.
        if (SetStyle(styles->ranges, localFrom, localTo, color, bold))
            MarkDirty(styles);
    }
    if (!clearing)
        m_anyStyles = true;
}

void BlockStyler::ClearAll()
{
    if (!m_anyStyles)
        return;
    // Every block is marked dirty so that its layout loses its formats the next time it is
    // painted.
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        BlockStyles *styles = StylesOf(block);
        if (styles && !styles->ranges.empty()) {
            styles->ranges.clear();
            MarkDirty(styles);
        }
    }
    m_anyStyles = false;
}

void BlockStyler::Reset()
{
    m_anyStyles = false;
    m_anyDirty = false;
    m_editStyled = m_editPending = false;
    // The reloaded document has new blocks, so the cached block must not be reused.
    ++m_generation;
}

void BlockStyler::MarkDirty(BlockStyles *styles)
{
    styles->dirty = true;
    m_anyDirty = true;
    // At most one paint is asked for until Flush clears m_paintRequested.
    if (!m_paintRequested) {
        m_paintRequested = true;
        m_requestPaint();
    }
}

void BlockStyler::ApplyPending(const QTextBlock &block)
{
    BlockStyles *styles = StylesOf(block);
    if (styles && styles->dirty) {
        styles->dirty = false;
        SetLayoutFormats(block, styles->ranges);
    }
}

void BlockStyler::Flush(QTextBlock first, int count)
{
    // The flag is cleared first so that a block marked dirty after this paint asks for another
    // one.
    m_paintRequested = false;
    if (!m_anyDirty)
        return;
    // The new formats clear the layouts' lines; the blocks are laid out again as painted.
    for (int i = 0; i < count && first.isValid(); ++i, first = first.next())
        ApplyPending(first);
}

void BlockStyler::Restore(int from, int to)
{
    // keepComposition appends the formats the input method gave the composition, so the
    // composition keeps its look beside the restored ranges.
    for (QTextBlock block = m_document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        const BlockStyles *styles = StylesOf(block);
        if (styles && !styles->ranges.empty())
            SetLayoutFormats(block, styles->ranges, true);
    }
}

QTextCharFormat BlockStyler::FormatFor(TextStyle style)
{
    // The colour is shifted left by one and bold becomes the low bit, so plain (-1) and plain bold
    // (-1 with bold) get distinct keys.
    const qint64 key = (static_cast<qint64>(style.color) << 1) | (style.bold ? 1 : 0);
    auto it = m_formats.constFind(key);
    if (it != m_formats.constEnd())
        return *it;
    QTextCharFormat format;
    if (style.color >= 0)
        format.setForeground(ColorFromRgb(style.color));
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    m_formats.insert(key, format);
    return format;
}

void BlockStyler::SetLayoutFormats(const QTextBlock &block, const StyleRanges &ranges, bool keepComposition)
{
    QTextLayout *layout = block.layout();
    // block.length() counts the block separator, so the ranges are cut at the text and the
    // line-break position gets no format.
    const int textLength = block.length() - 1;
    // While a composition is shown, the layout's text holds it at the caret.
    const int compositionAt = layout->preeditAreaPosition();
    const auto compositionLength = static_cast<int>(layout->preeditAreaText().size());
    QList<QTextLayout::FormatRange> list;
    list.reserve(static_cast<qsizetype>(ranges.size()) + 1);
    auto add = [&](int start, int end, const QTextCharFormat &format) {
        if (start < end)
            list.append({start, end - start, format});
    };
    for (const StyleRange &r : ranges) {
        const int end = std::min(r.End(), textLength);
        const QTextCharFormat format = FormatFor(r.style);
        // The layout's text has the composition inserted at compositionAt, so a range past that
        // point is shifted by its length. For example, a range [2,8) with a 3-character
        // composition at 5 becomes [2,5) and [8,11); a range [6,9) becomes only [9,12), because
        // its first part is empty.
        if (compositionLength == 0 || end <= compositionAt) {
            add(r.start, end, format);
        } else {
            add(r.start, std::min(end, compositionAt), format);
            add(std::max(r.start, compositionAt) + compositionLength, end + compositionLength, format);
        }
    }
    if (keepComposition && compositionLength > 0)
        list += layout->formats();
    layout->setFormats(list);
}

TextStyle BlockStyler::Shown(qsizetype position)
{
    if (position < 0 || position >= m_positions.Length())
        return TextStyle();
    const int b = m_positions.BlockAt(position);
    const QTextBlock block = BlockByNumber(b);
    // Pending ranges reach the layout first, so the answer reflects the latest Apply.
    ApplyPending(block);
    const qsizetype offset = position - m_positions.BlockStart(b);
    if (offset < m_positions.BlockTextLength(b)) {
        const auto at = static_cast<int>(offset);
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (at >= range.start && at < range.start + range.length) {
                TextStyle style;
                // A format with no foreground keeps TextStyle's default colour.
                if (range.format.hasProperty(QTextFormat::ForegroundBrush))
                    style.color = RgbFromColor(range.format.foreground().color());
                style.bold = range.format.fontWeight() >= QFont::Bold;
                return style;
            }
        }
        return TextStyle();
    }
    // The offset lies in the line break, which the layout does not format, so the style comes from
    // the ranges at the break's single position.
    const BlockStyles *styles = StylesOf(block);
    return styles ? StyleAt(styles->ranges, static_cast<int>(m_positions.BlockTextLength(b))) : TextStyle();
}

TextStyle BlockStyler::Around(qsizetype position)
{
    if (!m_anyStyles)
        return TextStyle();
    const int b = m_positions.BlockAt(position);
    const BlockStyles *styles = StylesOf(BlockByNumber(b));
    if (!styles)
        return TextStyle();
    const auto offset = static_cast<int>(position - m_positions.BlockStart(b));
    // The ranges are read in order of their start. A range counts only when the offset is strictly
    // inside it, so text typed at a range's first or last edge stays plain.
    for (const StyleRange &r : styles->ranges) {
        if (r.start >= offset)
            break;
        if (r.End() > offset)
            return r.style;
    }
    return TextStyle();
}

qsizetype BlockStyler::RangeEnd(qsizetype position)
{
    if (!m_anyStyles || position >= m_positions.Length())
        return position;
    const int b = m_positions.BlockAt(position);
    const BlockStyles *styles = StylesOf(BlockByNumber(b));
    if (!styles)
        return position;
    const qsizetype blockStart = m_positions.BlockStart(b);
    const qsizetype textLength = m_positions.BlockTextLength(b);
    // Offsets in the line break are taken as textLength, the break's one position in the ranges.
    const auto offset = static_cast<int>(std::min(position - blockStart, textLength));
    const auto it = std::partition_point(styles->ranges.begin(), styles->ranges.end(),
                                         [&](const StyleRange &r) { return r.End() <= offset; });
    if (it == styles->ranges.end() || it->start > offset)
        return position;
    if (it->End() <= textLength)
        return blockStart + it->End();
    // The range covers the line break, so it ends where the next block starts (or at the text's
    // end), whatever the width of the break.
    return b + 1 < m_positions.BlockCount() ? m_positions.BlockStart(b + 1) : m_positions.Length();
}

void BlockStyler::BeginEdit(qsizetype start, qsizetype end, const QString &text, std::optional<TextStyle> insertedStyle)
{
    // With no styles and no style for the inserted text, all four edit steps do nothing.
    m_editStyled = m_anyStyles || insertedStyle.has_value();
    m_editPending = false;
    if (!m_editStyled)
        return;
    m_editFirst = m_positions.BlockAt(start);
    m_editLast = m_positions.BlockAt(end);
    m_editOldBlockCount = m_positions.BlockCount();
    // The ranges of the first and the last block, in one space from the first block's start;
    // the blocks between go whole.
    const qsizetype firstDoc = m_positions.BlockDocStart(m_editFirst);
    m_editRanges.clear();
    if (const BlockStyles *styles = StylesOf(BlockByNumber(m_editFirst)))
        m_editRanges = styles->ranges;
    if (m_editLast != m_editFirst) {
        if (const BlockStyles *styles = StylesOf(BlockByNumber(m_editLast))) {
            // The last block's ranges are moved into the first block's space. The ranges of the
            // blocks in between are dropped because those blocks are replaced whole.
            const auto shift = static_cast<int>(m_positions.BlockDocStart(m_editLast) - firstDoc);
            for (const StyleRange &r : styles->ranges)
                m_editRanges.push_back({r.start + shift, r.length, r.style});
        }
    }
    const qsizetype docStart = m_positions.DocumentPosition(start);
    const qsizetype docEnd = m_positions.DocumentPosition(end);
    // "\r\n" is one document position, so for example "ab\r\ncd" adds 5 positions, not 6.
    const auto insertedDoc = static_cast<int>(text.size() - text.count(u"\r\n"));
    ReplaceStyled(m_editRanges, static_cast<int>(docStart - firstDoc), static_cast<int>(docEnd - docStart),
                  insertedDoc, insertedStyle);
}

void BlockStyler::PlanEdit()
{
    // The position map has changed, so a cached block number may now name another block.
    ++m_generation;
    if (!m_editStyled)
        return;
    // This is the number of blocks the edited stretch turns into. For example, an edit over blocks
    // 3 to 5 (3 blocks) that takes a 10-block document to 8 leaves 8 - 10 + 3 = 1 block.
    const int newCount = m_positions.BlockCount() - m_editOldBlockCount + (m_editLast - m_editFirst + 1);
    std::vector<int> lengths;
    lengths.reserve(static_cast<size_t>(newCount));
    for (int b = m_editFirst; b < m_editFirst + newCount; ++b)
        lengths.push_back(static_cast<int>(m_positions.BlockTextLength(b) + 1));
    m_editBlocks = SplitStyled(m_editRanges, lengths);
    m_editPending = true;
}

void BlockStyler::ApplyEdit()
{
    if (!m_editPending)
        return;
    m_editPending = false;
    QTextBlock block = m_document.findBlockByNumber(m_editFirst);
    for (const StyleRanges &ranges : m_editBlocks) {
        if (!block.isValid())
            break;
        BlockStyles *styles = StylesOf(block);
        if (!styles && !ranges.empty()) {
            styles = new BlockStyles;
            block.setUserData(styles);
        }
        if (styles) {
            styles->ranges = ranges;
            // The formats are set right here, so the block is not left for Flush.
            styles->dirty = false;
        }
        if (!ranges.empty()) {
            m_anyStyles = true;
            SetLayoutFormats(block, ranges);
        } else if (!block.layout()->formats().isEmpty()) {
            SetLayoutFormats(block, ranges);
        }
        block = block.next();
    }
    const int last = m_editFirst + static_cast<int>(m_editBlocks.size()) - 1;
    const qsizetype from = m_positions.BlockDocStart(m_editFirst);
    const qsizetype to = std::min<qsizetype>(m_positions.BlockDocStart(last) + m_positions.BlockTextLength(last) + 1,
                                             m_document.characterCount());
    // Each new block's layout must be redone so that the new formats show.
    m_document.markContentsDirty(static_cast<int>(from), static_cast<int>(to - from));
}

void BlockStyler::EndEdit()
{
    // ApplyEdit does nothing when it has already run during the document's change.
    ApplyEdit();
    ++m_generation;
    m_editStyled = false;
    m_editRanges.clear();
    m_editBlocks.clear();
}

} // namespace orv

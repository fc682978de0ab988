#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace orv {

// How a line of the editing control's text ends. Besides CR LF, LF and CR, a line also ends at
// U+2029 and at U+FDD0/U+FDD1, which Qt's text classes reserve for paragraph and frame
// boundaries: a text that holds those characters keeps them as breaks of their own, so that
// they come back exactly and never reach the layout of a line.
enum class LineBreak : unsigned char {
    None,         // the last line
    CrLf,
    Lf,
    Cr,
    Paragraph,    // U+2029
    FrameStart,   // U+FDD0
    FrameEnd,     // U+FDD1
};

int BreakLength(LineBreak kind);
QString BreakText(LineBreak kind);

struct BreakAt
{
    qsizetype at = 0;                 // offset of the break's first character
    LineBreak kind = LineBreak::None;
};

// The line breaks of a text, split exactly as the document model splits inserted text into
// blocks: a CR directly followed by an LF is one break.
std::vector<BreakAt> FindBreaks(QStringView text);

// The map between the two ways of counting positions in the editing control.
//
// Exact offsets count the text as the program holds it: 0-based, every character of a line
// break included, so a CR LF counts two. Document positions count every line break as one
// position, the way the colour ranges of a line count its break.
// Block b begins at exact offset Start(b) and at document position Start(b) - CrLfBefore(b).
//
// Only exact offsets between a CR and its LF have no document position; Normalize moves such
// an offset before the CR. Every lookup is a binary search over per-block arrays, and an edit
// updates the arrays in time linear in the number of lines only (no text is scanned but the
// inserted text).
class TextPositions
{
public:
    TextPositions() { Reset(QStringView()); }

    void Reset(QStringView text);

    qsizetype Length() const { return m_length; }
    // Document positions run from 0 to DocLength() (the end of the text).
    qsizetype DocLength() const { return m_length - CrLfBefore(BlockCount() - 1); }
    int BlockCount() const { return static_cast<int>(m_starts.size()); }
    qsizetype CrLfCount() const { return CrLfBefore(BlockCount() - 1); }

    qsizetype BlockStart(int block) const
    {
        const auto b = static_cast<size_t>(block);
        return m_starts[b] + (b >= m_shiftFrom ? m_shiftStart : 0);
    }
    qsizetype BlockDocStart(int block) const { return BlockStart(block) - CrLfBefore(block); }
    // Exact offset where the block's line break begins (the end of its text).
    qsizetype BlockEnd(int block) const;
    qsizetype BlockTextLength(int block) const { return BlockEnd(block) - BlockStart(block); }
    LineBreak Break(int block) const { return m_breaks[static_cast<size_t>(block)]; }

    // The block holding an exact offset (the characters of a line break belong to the line
    // they end; the end of the text to the last line). Offsets are clamped.
    int BlockAt(qsizetype exact) const;
    int BlockAtDoc(qsizetype doc) const;

    bool InsideCrLf(qsizetype exact) const;
    // Clamped into [0, Length()], moved before the CR when it falls inside a CR LF.
    qsizetype Normalize(qsizetype exact) const;
    qsizetype DocumentPosition(qsizetype exact) const;
    qsizetype ExactPosition(qsizetype doc) const;

    // Follows the replacement of exact [start, end) by `text`. Neither end may fall inside a
    // CR LF, and the caller sees to it that no CR comes to stand before an LF across the edges
    // (the two would then be one break).
    void Replace(qsizetype start, qsizetype end, QStringView text);

private:
    qsizetype CrLfBefore(int block) const
    {
        const auto b = static_cast<size_t>(block);
        return m_crlf[b] + (b >= m_shiftFrom ? m_shiftCrLf : 0);
    }
    // Adds the pending shift to the blocks it applies to.
    void ApplyShift();

    std::vector<qsizetype> m_starts;    // exact offset where each block begins
    // CR LF breaks in the blocks before each block: fewer than the blocks, which an int counts.
    std::vector<int> m_crlf;
    // An edit inside one line moves every later line. The move is kept pending, so that typing
    // on one line costs nothing per key: blocks from m_shiftFrom on are really m_shiftStart
    // further on, with m_shiftCrLf more CR LFs before them.
    size_t m_shiftFrom = ~size_t(0);
    qsizetype m_shiftStart = 0;
    qsizetype m_shiftCrLf = 0;
    std::vector<LineBreak> m_breaks;    // how each block ends; the last one LineBreak::None
    qsizetype m_length = 0;
    // The block BlockAt found last: lookups mostly walk the text forward (a colouring, the
    // lines on screen), so it and the next block are tried before the binary search.
    mutable int m_hint = 0;
};

} // namespace orv

#pragma once

#include "editor/FormatRanges.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QTextLayout>

#include <memory>
#include <span>
#include <vector>

class QPainter;

namespace orv {

// One line of the text laid out for the editing control's view.
//
// A line of ordinary length is one QTextLayout. A very long line (a minified page keeps a whole
// document on one line) is laid out in chunks of a few thousand characters, each its own
// QTextLayout, so that an edit lays out again only the chunks whose text or colours changed and
// painting draws only the chunks in sight. Without word wrap the chunks stand side by side on
// one row; with word wrap each chunk begins a row of its own. Chunks end after a blank or a '>'
// where one is near, and never inside a surrogate pair, before a combining mark or a joiner, or
// between a CR and its LF.
//
// A line far longer still (a whole book on one line) may be laid out lazily: its chunks are laid
// out only when something needs them (painting the ones in sight, the caret, the mouse, a move
// through them), and a chunk not laid out counts the rows its length gives by the character
// width of the chunks laid out so far (by the font's average width before any), one row without
// wrap with its width estimated alike. The counts are corrected as chunks are laid out; a pinned
// row (the first row shown) keeps its place in its chunk while rows above it change.
//
// Offsets count within the line's text. All x and y are relative to the line's origin; every
// chunk's rows are placed in those coordinates, so the caret, the mouse and the painting of all
// chunks share them.
class LineLayout
{
public:
    // Lines up to this long are laid out whole.
    static constexpr int kChunkedFrom = 8192;
    // The length a chunk aims at, and how far back from it a blank or a '>' is looked for.
    static constexpr int kChunkSize = 4096;
    static constexpr int kBreakWindow = 512;
    // Lazy lines this long and longer lay out only the chunks asked for.
    static constexpr int kLazyFrom = 16 * kChunkSize;

    struct Source
    {
        QStringView text;
        std::span<const StyleRange> styles;
        QFont font;
        bool wrap = false;
        qreal width = 0;                     // the row width (a width no line reaches without wrap)
        // An input method's composition shown at `preeditAt` (-1 for none), its formats counting
        // from the composition's start.
        int preeditAt = -1;
        QString preedit;
        QList<QTextLayout::FormatRange> preeditFormats;
        // For tests: other chunk sizes.
        int chunkedFrom = kChunkedFrom;
        int chunkSize = kChunkSize;
        int breakWindow = kBreakWindow;
        // Chunks laid out only when needed (see above), for lines of `lazyFrom` characters or more.
        bool lazy = false;
        int lazyFrom = kLazyFrom;
    };

    LineLayout() = default;
    LineLayout(const LineLayout &) = delete;
    LineLayout &operator=(const LineLayout &) = delete;

    // Lays the line out. The chunks of `previous` (the same line before an edit or a change of
    // colours, laid out with the same font, wrap and width) whose text, colours and composition
    // are unchanged are taken over as they are.
    void Build(const Source &source, LineLayout *previous = nullptr);

    int ChunkCount() const { return static_cast<int>(m_chunks.size()); }
    // Where each chunk begins (for tests).
    std::vector<int> ChunkStarts() const;
    // How many chunks are laid out (for tests and benchmarks).
    int LaidOutChunks() const;
    // Lays out the chunks of rows [from, to]; true when one was laid out (row numbers after it
    // may have changed).
    bool LayOutRows(int from, int to);
    // Lays out the chunks whose rows reach into `rect` (line coordinates); true when one was.
    bool LayOutIn(const QRectF &rect) const;
    // Lays out the chunks a row is made of and gives the row's number afterwards.
    int EnsureRow(int row);
    // Keeps a row's place in its chunk while the rows of chunks above it are counted anew; the
    // row it stands at now, or `fallback` when nothing is pinned.
    void Pin(int row);
    int PinnedRow(int fallback) const;

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    qreal Height() const;
    // The widest row's text.
    qreal Width() const;
    qreal RowY(int row) const { return m_rows[row].y; }
    qreal RowHeight(int row) const { return m_rows[row].height; }
    int RowTextStart(int row) const;
    int RowTextEnd(int row) const;
    // The row at a y (the last one below all).
    int RowAtY(qreal y) const;
    // The row an offset shows in; `inPreedit` counts into a composition standing at the offset.
    int RowOf(int offset, int inPreedit = 0) const;
    qreal CursorToX(int offset, int inPreedit = 0) const;
    int XToCursor(int row, qreal x) const;
    int NextCursorPosition(int offset, QTextLayout::CursorMode mode) const;
    int PreviousCursorPosition(int offset, QTextLayout::CursorMode mode) const;
    // Where the line's text ends: the last row's text end as a zero-width rectangle of its height.
    QRectF TextEnd() const;

    // Draws the rows in `clip` (painter coordinates), with selections counted in line offsets.
    void Draw(QPainter *painter, QPointF origin, const QList<QTextLayout::FormatRange> &selections, const QRectF &clip) const;
    void DrawCursor(QPainter *painter, QPointF origin, int offset, int width, int inPreedit = 0) const;

private:
    struct Chunk
    {
        int start = 0;
        int length = 0;
        QString text;
        std::unique_ptr<QTextLayout> layout;     // none while not laid out
        int estimatedRows = 1;                   // while not laid out
        qreal estimatedWidth = 0;                // while not laid out, without wrap
        qreal x = 0;                             // of its first row
        std::vector<StyleRange> styles;      // the line's ranges within the chunk, from its start
        int preeditAt = -1;                  // within the chunk
        QString preedit;
        QList<QTextLayout::FormatRange> preeditFormats;
        int firstRow = 0;                    // the row of the chunk's first text row
        QRectF bounds;                       // of its rows, in line coordinates
        std::vector<qreal> rowEnds;          // without wrap: where each row's text ends, from the row's x
    };
    // A row of the line: one row of a chunk, or without wrap the rows of chunks side by side
    // (the last row of `firstChunk`, whole chunks, the first row of `lastChunk`).
    struct Row
    {
        qreal y = 0;
        qreal height = 0;
        int firstChunk = 0;
        int lastChunk = 0;
        int firstLocalRow = 0;
    };

    // The chunk at an offset, laid out.
    const Chunk &ChunkAt(int offset) const;
    int ChunkIndexAt(int offset) const;
    int LocalRows(const Chunk &chunk) const;
    // Lays a chunk out when it is not yet and places the rows anew; true when it was laid out.
    bool Ensure(int chunk) const;
    static void ChunkStyles(const Source &source, int start, int length, std::vector<StyleRange> *out);
    void LayOut(Chunk &chunk) const;
    void Estimate() const;
    void PlaceRows() const;

    // Laying a chunk out when it is first needed changes no text, only what is known of it.
    mutable std::vector<Chunk> m_chunks;
    mutable std::vector<Row> m_rows;
    int m_pinChunk = -1;
    int m_pinLocalRow = 0;
    qreal m_ascent = 0;                          // of the font, for rows not laid out
    qreal m_rowHeight = 1;
    bool m_wrap = false;
    qreal m_width = 0;
    QFont m_font;
};

} // namespace orv

/*
 * Computes and draws the frames wizard's sketches. It covers the division lines, the cell under a
 * point, a cell's box, and the mapping between picture cells and the model's strip and frame
 * numbers, all in twips over a picture whose pixel size times TwipsPerPixel gives its extent.
 * DrawFrameView paints a fresh picture from FrameDivisionLines. DrawFrameSelection then restores
 * the cell last highlighted in that picture, fills the new one and records it in a file-wide
 * array, which FrameSelPath reads and ResetFrameSelPath clears. Counts pass through DrawnCount
 * before any division, so every divisor is at least 1.
 */
#include "tablewizards/FramesIO.h"

#include "tablewizards/FrameSet.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orv {
namespace {

// The cell last highlighted in each picture, elements 1 to 5 (element 0 unused).
std::array<FramePos, 6> g_frameSelPath{};

bool KnownLayout(quint8 layout)
{
    // FrameDivisionLines, FramePartAtPoint and FrameCellBox return an empty result for any other
    // value; FrameAtCell and CellOfFrame do not check and treat every value but ColumnsLayout as
    // rows.
    return layout == RowsLayout || layout == ColumnsLayout;
}

// A count as drawn: 0 as 1 and anything above 9 as 9, so nothing divides by 0 and no count
// outside the array is read.
int DrawnCount(quint8 count)
{
    return std::clamp<int>(count, 1, 9);
}

int StripCount(const FrameCounts &counts)
{
    // Element 0 of the counts is the number of strips.
    return DrawnCount(counts[0]);
}

int FramesOfStrip(const FrameCounts &counts, int strip)
{
    // The strip is clamped before indexing, so counts[10] is never read: strip 0 reads counts[1],
    // strip 12 reads counts[9].
    return DrawnCount(counts[std::clamp(strip, 1, 9)]);
}

// The whole part of a real number, as a 1-based index held within 1 to `most`: a point on or
// beyond the far edge of the picture (or before its start) names the nearest cell.
int IndexAt(double position, double size, int most)
{
    // Example: position 1575 with size 1125 gives 1.4, floor 1, index 2. A size of 0 makes the
    // quotient infinite or NaN, which isfinite turns into index 1.
    const double whole = std::floor(position / size);
    if (!std::isfinite(whole))
        return 1;
    // Clamped as a double before the conversion, so a huge quotient never overflows int.
    return int(std::clamp(whole + 1.0, 1.0, double(most)));
}

// The pixel a picture position falls on.
int Pixel(double position)
{
    // Rounds to the nearest pixel: 1125 twips is 75.0, pixel 75; 1132 twips is 75.47, also pixel
    // 75.
    return int(std::floor(position / TwipsPerPixel + 0.5));
}

QPoint PixelPoint(QPointF point)
{
    return QPoint(Pixel(point.x()), Pixel(point.y()));
}

// The pixels of a cell box, its border included.
QRect PixelBox(const QRectF &box)
{
    // The far corner of the box lies on the next division line, so the box's pixels take in both
    // borders it shares with its neighbours.
    return QRect(PixelPoint(box.topLeft()), PixelPoint(box.bottomRight()));
}

double PictureWidthTwips(const QImage &view)
{
    // A 210-pixel-wide picture is 3150 twips wide.
    return view.width() * TwipsPerPixel;
}

double PictureHeightTwips(const QImage &view)
{
    return view.height() * TwipsPerPixel;
}

// The dark yellow that fills the selected cell.
const QColor kHighlight(128, 128, 0);

} // namespace

QVector<QLineF> FrameDivisionLines(double w, double h, const FrameCounts &counts, quint8 layout)
{
    QVector<QLineF> lines;
    if (!KnownLayout(layout))
        return lines;
    // Example for the rows layout: w 3150, h 2250, counts {2, 3, 1}. The strips are 1125 high, so
    // one horizontal line at y 1125. Strip 1 gets vertical lines at x 1050 and 2100 from y 0 to
    // 1125. Strip 2 gets none.
    const int n = StripCount(counts);
    if (layout == RowsLayout) {
        const double stripHeight = h / n;
        for (int k = 1; k < n; ++k)
            lines.append(QLineF(0, k * stripHeight, w, k * stripHeight));
        // Each strip's frame lines span only that strip's height, so strips with different frame
        // counts do not cross each other's lines.
        for (int i = 1; i <= n; ++i) {
            const int m = FramesOfStrip(counts, i);
            const double frameWidth = w / m;
            for (int k = 1; k < m; ++k)
                lines.append(QLineF(k * frameWidth, (i - 1) * stripHeight, k * frameWidth, i * stripHeight));
        }
    } else {
        // The columns layout transposes the rows case: strips are vertical bands, and each band is
        // cut by horizontal lines.
        const double stripWidth = w / n;
        for (int k = 1; k < n; ++k)
            lines.append(QLineF(k * stripWidth, 0, k * stripWidth, h));
        for (int i = 1; i <= n; ++i) {
            const int m = FramesOfStrip(counts, i);
            const double frameHeight = h / m;
            for (int k = 1; k < m; ++k)
                lines.append(QLineF((i - 1) * stripWidth, k * frameHeight, i * stripWidth, k * frameHeight));
        }
    }
    return lines;
}

FramePos FramePartAtPoint(double w, double h, const FrameCounts &counts, double x, double y, quint8 layout)
{
    FramePos pos;
    if (!KnownLayout(layout))
        return pos;
    const int n = StripCount(counts);
    if (layout == RowsLayout) {
        // The strip is found first, because its own frame count decides the size used for the
        // second index.
        pos.Row = qint16(IndexAt(y, h / n, n));
        // Example: w 3150 and m 3 draw frames 1050 wide, but the hit size is 1051. So x 1050 gives
        // 0.999, which is frame 1, not 2.
        const int m = FramesOfStrip(counts, pos.Row);
        // One unit wider than drawn: a click on a frame boundary belongs to the frame before it.
        pos.Col = qint16(IndexAt(x, w / m + 1, m));
    } else {
        pos.Col = qint16(IndexAt(x, w / n, n));
        const int m = FramesOfStrip(counts, pos.Col);
        // Same as the rows case with x and y swapped: the column is the strip, and the row is
        // found within it.
        pos.Row = qint16(IndexAt(y, h / m + 1, m));
    }
    return pos;
}

QRectF FrameCellBox(double w, double h, const FrameCounts &counts, FramePos cell, quint8 layout)
{
    // The 1 to 9 check keeps cell.Row or cell.Col from indexing counts out of range through
    // FramesOfStrip's clamp and rejects Row 0, the "no cell" value.
    if (!KnownLayout(layout) || cell.Row < 1 || cell.Row > 9 || cell.Col < 1 || cell.Col > 9)
        return QRectF();
    const int n = StripCount(counts);
    double cellWidth = 0;
    double cellHeight = 0;
    if (layout == RowsLayout) {
        cellHeight = h / n;
        // Only the cell's own strip decides the frame size. Example: n 2, counts[1] 3, w 3150, h
        // 2250, cell Row 1 Col 2 gives the box (1050, 0) to (2100, 1125).
        cellWidth = w / FramesOfStrip(counts, cell.Row);
    } else {
        cellWidth = w / n;
        cellHeight = h / FramesOfStrip(counts, cell.Col);
    }
    return QRectF(QPointF((cell.Col - 1) * cellWidth, (cell.Row - 1) * cellHeight),
                  QPointF(cell.Col * cellWidth, cell.Row * cellHeight));
}

FrameIndex FrameAtCell(FramePos cell, quint8 layout)
{
    // In the columns layout the strip is the Col and the frame number the Row.
    if (layout == ColumnsLayout)
        return FrameIndex{cell.Row, cell.Col};
    return FrameIndex{cell.Col, cell.Row};
}

FramePos CellOfFrame(FrameIndex frame, quint8 layout)
{
    // The inverse of FrameAtCell for the same layout: CellOfFrame(FrameAtCell(c, l), l) gives c
    // back in either case.
    if (layout == ColumnsLayout)
        return FramePos{qint16(frame.Frame), qint16(frame.Strip)};
    return FramePos{qint16(frame.Strip), qint16(frame.Frame)};
}

void DrawFrameView(QImage &view, const FrameCounts &counts, quint8 layout)
{
    if (view.isNull())
        return;
    // The white fill erases any highlight, but g_frameSelPath keeps its cell. The next
    // DrawFrameSelection repaints that cell white with its outline, which matches the fresh
    // drawing.
    view.fill(Qt::white);
    QPainter painter(&view);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Pen width 0 draws one-pixel cosmetic lines.
    painter.setPen(QPen(Qt::black, 0));
    const QVector<QLineF> lines = FrameDivisionLines(PictureWidthTwips(view), PictureHeightTwips(view), counts, layout);
    for (const QLineF &line : lines)
        painter.drawLine(PixelPoint(line.p1()), PixelPoint(line.p2()));
}

void DrawFrameSelection(QImage &view, const FrameCounts &counts, FramePos cell, int viewIndex, quint8 layout)
{
    // Only indices 1 to 5 have a slot in g_frameSelPath; any other index still draws but neither
    // restores nor records.
    const bool remembered = viewIndex >= 1 && viewIndex < int(g_frameSelPath.size());
    if (!view.isNull()) {
        const double w = PictureWidthTwips(view);
        const double h = PictureHeightTwips(view);
        QPainter painter(&view);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Row 0 is the "nothing highlighted yet" value that ResetFrameSelPath and the initial
        // array hold.
        if (remembered && g_frameSelPath[viewIndex].Row != 0) {
            const QRectF before = FrameCellBox(w, h, counts, g_frameSelPath[viewIndex], layout);
            if (!before.isNull()) {
                const QRect pixels = PixelBox(before);
                // The highlight covered the border pixels too, so the old cell is cleared and its
                // four border lines are drawn back in black.
                painter.fillRect(pixels, Qt::white);
                painter.setPen(QPen(Qt::black, 0));
                painter.setBrush(Qt::NoBrush);
                painter.drawLine(pixels.topLeft(), pixels.topRight());
                painter.drawLine(pixels.topRight(), pixels.bottomRight());
                painter.drawLine(pixels.bottomRight(), pixels.bottomLeft());
                painter.drawLine(pixels.bottomLeft(), pixels.topLeft());
            }
        }
        // Drawn after the restore, so choosing the same cell again still leaves it highlighted.
        const QRectF box = FrameCellBox(w, h, counts, cell, layout);
        if (!box.isNull())
            painter.fillRect(PixelBox(box), kHighlight);
    }
    // The cell is recorded even when the picture is null or the cell has no box.
    if (remembered)
        g_frameSelPath[viewIndex] = cell;
}

FramePos FrameSelPath(int viewIndex)
{
    // An index outside 1 to 5 reads as "no cell" rather than touching the array.
    if (viewIndex < 1 || viewIndex >= int(g_frameSelPath.size()))
        return FramePos();
    return g_frameSelPath[viewIndex];
}

void ResetFrameSelPath()
{
    // Every slot goes back to Row 0, so the next DrawFrameSelection restores nothing.
    g_frameSelPath.fill(FramePos());
}

} // namespace orv

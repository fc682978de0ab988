#pragma once

#include <QLineF>
#include <QRectF>
#include <QVector>

#include <array>

class QImage;

namespace orv {

// The frames wizard's sketches of a frame set: strips and frames in equal parts, drawn on a
// picture measured in twips (15 to a pixel), in real arithmetic.

// Element 0: the number of strips; element i: the frames of strip i. A count of 0 is drawn and
// hit-tested as 1, so nothing divides by 0, and a count above 9 as 9.
using FrameCounts = std::array<quint8, 10>;

// A cell of the picture: Row counted from the top, Col from the left, both 1-based, whatever the
// layout (in the rows layout Row is the strip, in the columns layout Col is). Row 0: no cell.
struct FramePos
{
    qint16 Row = 0;
    qint16 Col = 0;
    friend bool operator==(const FramePos &, const FramePos &) = default;
};

// A frame of the model: frame `Frame` of strip `Strip`, both 1-based.
struct FrameIndex
{
    int Frame = 0;
    int Strip = 0;
    friend bool operator==(const FrameIndex &, const FrameIndex &) = default;
};

inline constexpr double TwipsPerPixel = 15.0;

// The division lines in picture units of a picture w by h; none for a layout other than 1 or 11.
QVector<QLineF> FrameDivisionLines(double w, double h, const FrameCounts &counts, quint8 layout);

// The cell under (x, y): the strip by its drawn size, the frame by its size plus one unit, so a
// click on a frame boundary belongs to the frame before it. A point outside the picture names
// the nearest cell. (0, 0) for another layout.
FramePos FramePartAtPoint(double w, double h, const FrameCounts &counts, double x, double y,
                          quint8 layout);

// The drawn box of a cell; an empty rectangle for another layout or for a Row or Col outside
// 1 to 9 (Row 0 included).
QRectF FrameCellBox(double w, double h, const FrameCounts &counts, FramePos cell, quint8 layout);

// The frame of the model a cell shows, and the cell that shows a frame: in the rows layout the
// strip is the Row, in the columns layout the Col, so the frame edited for a cell is the one
// the markup writes there.
FrameIndex FrameAtCell(FramePos cell, quint8 layout);
FramePos CellOfFrame(FrameIndex frame, quint8 layout);

// Clears `view` to white and draws the division lines in black.
void DrawFrameView(QImage &view, const FrameCounts &counts, quint8 layout);

// Restores the cell last highlighted in picture `viewIndex` (1 to 5) to white with a black
// outline, fills `cell` with dark yellow, border included, and remembers it. The picture's size
// in pixels times TwipsPerPixel is its size in picture units. Another index draws the new cell
// and remembers nothing.
void DrawFrameSelection(QImage &view, const FrameCounts &counts, FramePos cell, int viewIndex,
                        quint8 layout);

// The cell last highlighted in each picture (elements 1 to 5); kept for the whole run.
FramePos FrameSelPath(int viewIndex);
void ResetFrameSelPath();

} // namespace orv

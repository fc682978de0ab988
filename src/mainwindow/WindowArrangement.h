#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMdiArea;

namespace orv {

class CommandRegistry;

// The "&Okna" menu's arrangements of the main window's child windows, by the items' index:
// 0 "&Kaskada", 1 "&Sąsiadująco w poziomie", 2 "Sąsiadująco w &pionie", 3 "&Uporządkuj ikony".

// Where `count` windows go when the area `area` is shared among them: one below the other, each
// as wide as the area (Qt::Horizontal: the windows lie horizontally), or side by side, each as
// high as the area (Qt::Vertical). The pixels that do not divide evenly go to the first windows,
// one each, so the windows fill the area without a gap or an overlap.
QList<QRect> TiledRects(const QRect &area, int count, Qt::Orientation orientation);

// Where minimised windows of the given sizes go: in a row along the bottom of `area`, from the
// left, in the given order; a window that does not fit beside the last one starts a new row
// above. Returns the top-left corners.
QList<QPoint> IconPositions(const QRect &area, const QList<QSize> &sizes);

// Arranges the area's child windows by the menu index (above); any other index does nothing.
// After a cascade or tiles the editor windows keep their places (EditorArea::KeepsArrangement)
// until one of them is maximised.
// Cascading and tiling take the visible windows that are not minimised, in the area's order of
// creation, and show maximised ones normal first; tiling leaves the bottom row to minimised
// windows when there are any (the rows arranging icons would give them). Arranging icons places the minimised windows and leaves the others
// where they are.
void ArrangeWindows(QMdiArea &area, int index);

// Gives the four "&Okna" items their handler on the main window's area (referenced: a command
// that comes after it is gone does nothing).
void InstallWindowArrangementCommands(CommandRegistry &commands, QMdiArea *area);

} // namespace orv

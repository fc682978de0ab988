#include "mainwindow/WindowArrangement.h"

#include "core/Commands.h"
#include "editor/EditorFrame.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>

#include <algorithm>

namespace orv {

QList<QRect> TiledRects(const QRect &area, int count, Qt::Orientation orientation)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const bool rows = orientation == Qt::Horizontal;
    const int length = rows ? area.height() : area.width();
    const int share = length / count;
    const int rest = length % count;
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        const int size = share + (i < rest ? 1 : 0);
        if (rows)
            rects << QRect(area.left(), area.top() + offset, area.width(), size);
        else
            rects << QRect(area.left() + offset, area.top(), size, area.height());
        offset += size;
    }
    return rects;
}

QList<QPoint> IconPositions(const QRect &area, const QList<QSize> &sizes)
{
    QList<QPoint> positions;
    int x = area.left();
    int bottom = area.bottom() + 1;   // the row's lower edge, exclusive
    int rowHeight = 0;
    for (const QSize &size : sizes) {
        if (x > area.left() && x + size.width() > area.right() + 1) {
            // A full row: the next one goes above it.
            bottom -= rowHeight;
            x = area.left();
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        positions << QPoint(x, bottom - size.height());
        x += size.width();
    }
    // Windows of one row share its lower edge; a taller one later in the row does not move the
    // ones before it.
    return positions;
}

namespace {

bool IsIcon(const QMdiSubWindow *window)
{
    return window->isMinimized() && !window->isShaded();
}

// The visible child windows, in the area's order of creation, minimised or not.
QList<QMdiSubWindow *> VisibleWindows(QMdiArea &area, bool icons)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && IsIcon(window) == icons)
            windows << window;
    }
    return windows;
}

// Places the minimised windows; returns the top of the rows they take (the area's bottom edge,
// exclusive, when there are none).
int PlaceIcons(QMdiArea &area, bool move)
{
    const QRect space = area.viewport()->rect();
    const QList<QMdiSubWindow *> icons = VisibleWindows(area, true);
    QList<QSize> sizes;
    for (const QMdiSubWindow *icon : icons)
        sizes << icon->size();
    const QList<QPoint> positions = IconPositions(space, sizes);
    int top = space.bottom() + 1;
    for (qsizetype i = 0; i < icons.size(); ++i) {
        if (move)
            icons[i]->move(positions[i]);
        top = std::min(top, positions[i].y());
    }
    return top;
}

void Tile(QMdiArea &area, Qt::Orientation orientation)
{
    QRect space = area.viewport()->rect();
    space.setBottom(PlaceIcons(area, false) - 1);
    const QList<QMdiSubWindow *> windows = VisibleWindows(area, false);
    for (QMdiSubWindow *window : windows) {
        if (window->isMaximized() || window->isShaded())
            window->showNormal();
    }
    const QList<QRect> rects = TiledRects(space, static_cast<int>(windows.size()), orientation);
    for (qsizetype i = 0; i < windows.size() && i < rects.size(); ++i)
        windows[i]->setGeometry(rects[i]);
}

} // namespace

void ArrangeWindows(QMdiArea &area, int index)
{
    // The editor windows keep the places they are given instead of maximising themselves again;
    // set first, as showing a maximised window normal already asks it to maximise again.
    if (index >= 0 && index <= 2) {
        if (auto *editorArea = qobject_cast<EditorArea *>(&area))
            editorArea->SetKeepsArrangement(true);
    }
    switch (index) {
    case 0:
        area.cascadeSubWindows();
        break;
    case 1:
        Tile(area, Qt::Horizontal);
        break;
    case 2:
        Tile(area, Qt::Vertical);
        break;
    case 3:
        PlaceIcons(area, true);
        break;
    default:
        break;
    }
}

void InstallWindowArrangementCommands(CommandRegistry &commands, QMdiArea *area)
{
    const QPointer<QMdiArea> windows(area);
    for (int index = 0; index < 4; ++index) {
        commands.SetMenuHandler(
            QStringLiteral("xmn_arrange"),
            [windows, index](QAction *) {
                if (windows)
                    ArrangeWindows(*windows, index);
            },
            index);
    }
}

} // namespace orv

#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

#include <optional>

class QMainWindow;
class QWidget;

namespace orv {

// Where the main window stands between runs: the inner area of its frame while it is not
// maximised, in screen coordinates, and whether it is maximised. Kept in the main configuration
// file as [LayOut] MainWindow = "left,top,width,height", followed by ",Maximized" for a
// maximised window.
struct WindowPlacement
{
    QRect normal;
    bool maximized = false;

    bool operator==(const WindowPlacement &) const = default;
};

QString PlacementText(const WindowPlacement &placement);
// Nothing for a text that is not four whole numbers (a positive width and height), optionally
// followed by "Maximized".
std::optional<WindowPlacement> ParsePlacement(const QString &text);

// The inner area `content` moved, and shrunk where it must, so that it and the frame around it
// (`frame`: the title bar and borders) lie inside `available`, the part of a screen that the
// desktop's own panels leave free.
QRect FitIntoScreen(const QRect &content, const QMargins &frame, const QRect &available);

// The first start: an inner area of 1200 by 800, or what the screen's free area holds of it
// with the frame, in the middle of that area.
QRect DefaultPlacement(const QMargins &frame, const QRect &available);

// The frame the window system puts around the window: the real one once the window is shown,
// before that a title bar and thin borders as most window managers draw them.
QMargins ExpectedFrame(const QWidget &window);

// Before the window is first shown: the placement of the last run, or the first start's, fitted
// into the free area of the screen it is on (the main screen when that screen is gone). Once
// shown, the window is fitted again as soon as its real frame is known. From then on the window
// keeps its state (maximised, say) also when its native window is made anew.
void RestoreWindowPlacement(QMainWindow &window);
// At the end of a run: writes the window's placement into the configuration.
void SaveWindowPlacement(const QMainWindow &window);

} // namespace orv

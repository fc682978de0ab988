#include "mainwindow/WindowPlacement.h"

#include "core/IniFile.h"
#include "core/SharedState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace orv {
namespace {

const QString PlacementSection = QStringLiteral("LayOut");
const QString PlacementKey = QStringLiteral("MainWindow");
const QString MaximizedWord = QStringLiteral("Maximized");

QScreen *ScreenFor(const QRect &area)
{
    if (QScreen *screen = QGuiApplication::screenAt(area.center()))
        return screen;
    return QGuiApplication::primaryScreen();
}

// The frame around the window as the window system reports it; none while it has not told.
QMargins FrameMargins(const QWidget &window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Fits the window once more when the window system has told its real frame, which it does only
// after the window is shown; later moves are the user's and are left alone.
class FrameFitter final : public QObject
{
public:
    explicit FrameFitter(QWidget &window)
        : QObject(&window)
        , m_window(&window)
    {
        window.installEventFilter(this);
        // A window system that never tells the frame leaves the first fit in force.
        QTimer::singleShot(5000, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && !m_done
            && (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize))
            QTimer::singleShot(0, this, [this] { Fit(); });
        return false;
    }

private:
    void Fit()
    {
        if (m_done || !m_window || !m_window->isVisible())
            return;
        if (m_window->isMaximized() || m_window->isFullScreen()) {
            m_done = true;
            deleteLater();
            return;
        }
        const QMargins frame = FrameMargins(*m_window);
        if (frame.isNull())
            return;
        m_done = true;
        const QRect content = m_window->geometry();
        const QRect fitted = FitIntoScreen(content, frame, ScreenFor(content)->availableGeometry());
        if (fitted != content)
            m_window->setGeometry(fitted);
        deleteLater();
    }

    QPointer<QWidget> m_window;
    bool m_done = false;
};

// Keeps the state the window has (maximised, minimised, full screen) when Qt makes its native
// window anew, as it does once a child first draws with OpenGL (the internal preview's web view):
// the new window would be shown without the old one's state, and the window manager would then
// report it normal. The state is handed to the new window before it is shown.
class StateKeeper final : public QObject
{
public:
    explicit StateKeeper(QWidget &window)
        : QObject(&window)
        , m_window(&window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WinIdChange)
            HandStateOn();
        return false;
    }

private:
    void HandStateOn()
    {
        QWindow *native = m_window->windowHandle();
        if (!native || !m_window->internalWinId())
            return;
        const Qt::WindowStates state = m_window->windowState() & ~Qt::WindowActive;
        if (native->windowStates() == state)
            return;
        // The new window is made as large as the maximised one was; the window manager would
        // take that for the size to come back to when the user restores the window.
        const QRect normal = m_window->normalGeometry();
        if ((state & (Qt::WindowMaximized | Qt::WindowFullScreen)) && normal.isValid())
            native->setGeometry(normal);
        native->setWindowStates(state);
    }

    QWidget *m_window;
};

} // namespace

QString PlacementText(const WindowPlacement &placement)
{
    const QRect &r = placement.normal;
    QString text = QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (placement.maximized)
        text += u',' + MaximizedWord;
    return text;
}

std::optional<WindowPlacement> ParsePlacement(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4 && parts.size() != 5)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    WindowPlacement placement;
    placement.normal = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (parts.size() == 5) {
        if (parts.at(4).trimmed().compare(MaximizedWord, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        placement.maximized = true;
    }
    return placement;
}

QRect FitIntoScreen(const QRect &content, const QMargins &frame, const QRect &available)
{
    const QRect room = available.marginsRemoved(frame);
    if (room.width() <= 0 || room.height() <= 0)
        return content;
    const QSize size = content.size().boundedTo(room.size());
    const int x = std::clamp(content.x(), room.left(), room.left() + room.width() - size.width());
    const int y = std::clamp(content.y(), room.top(), room.top() + room.height() - size.height());
    return {QPoint(x, y), size};
}

QRect DefaultPlacement(const QMargins &frame, const QRect &available)
{
    const QRect room = available.marginsRemoved(frame);
    QRect content(QPoint(0, 0), QSize(1200, 800).boundedTo(room.size()));
    content.moveCenter(room.center());
    return content;
}

QMargins ExpectedFrame(const QWidget &window)
{
    const QMargins real = FrameMargins(window);
    if (window.isVisible() && !real.isNull())
        return real;
    const int border = 4;
    const int title = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window),
                               2 * window.fontMetrics().height());
    return {border, title, border, border};
}

void RestoreWindowPlacement(QMainWindow &window)
{
    const std::optional<WindowPlacement> saved = ParsePlacement(MainIni.GetSubItemValue(PlacementSection, PlacementKey));
    const QScreen *screen = saved ? ScreenFor(saved->normal) : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = ExpectedFrame(window);
    const QRect available = screen->availableGeometry();
    window.setGeometry(saved ? FitIntoScreen(saved->normal, frame, available) : DefaultPlacement(frame, available));
    if (saved && saved->maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    new FrameFitter(window);
    new StateKeeper(window);
}

void SaveWindowPlacement(const QMainWindow &window)
{
    WindowPlacement placement;
    placement.maximized = window.isMaximized();
    placement.normal = window.normalGeometry();
    if (!placement.normal.isValid())
        placement.normal = window.geometry();
    MainIni.SetSubItemValue(PlacementSection, PlacementKey, PlacementText(placement));
}

} // namespace orv

#include "core/StatusBar.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

namespace orv {
namespace {

struct Panel
{
    QString key;
    QPointer<QLabel> label;
};

QPointer<QStatusBar> g_bar;
QList<Panel> g_panels;
int g_pointer = 0;
// When panel 1 was last painted at once; a progress text shown sooner after it waits.
QElapsedTimer g_painted;
// A progress text is painted at most this often: faster than the eye reads a changing number,
// and few enough paints that a loop over tens of thousands of items does not wait on the screen.
constexpr qint64 kProgressPaintMsecs = 40;

Qt::CursorShape cursorFor(int pointer)
{
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

void setPanel1(const QString &text, bool paintNow = true)
{
    QLabel *label = StatusPanel(1);
    if (label)
        label->setText(text);
    if (!paintNow)
        return;
    if (label)
        label->repaint();
    if (g_bar)
        g_bar->repaint();
    g_painted.start();
}

bool progressPaintDue()
{
    return !g_painted.isValid() || g_painted.hasExpired(kProgressPaintMsecs);
}

} // namespace

void AttachStatusBar(QStatusBar *bar)
{
    g_bar = bar;
    g_panels.clear();
}

QLabel *AddStatusPanel(const QString &key, int stretch)
{
    if (!g_bar)
        return nullptr;
    auto *label = new QLabel(g_bar);
    label->setObjectName(key);
    g_bar->addWidget(label, stretch);
    g_panels.append({key, label});
    return label;
}

QLabel *StatusPanel(int index)
{
    if (!g_bar || index < 1 || index > g_panels.size())
        return nullptr;
    return g_panels[index - 1].label.data();
}

QLabel *StatusPanel(const QString &key)
{
    if (!g_bar)
        return nullptr;
    for (const Panel &panel : g_panels)
        if (panel.key.compare(key, Qt::CaseInsensitive) == 0)
            return panel.label.data();
    return nullptr;
}

QString StatusPanelText(int index)
{
    const QLabel *label = StatusPanel(index);
    return label ? label->text() : QString();
}

QString StatusPanelText(const QString &key)
{
    const QLabel *label = StatusPanel(key);
    return label ? label->text() : QString();
}

void ShowBusyStatus(const QString &text)
{
    setPanel1(text.isEmpty() ? QStringLiteral("Proces w toku...Proszę czekać...") : text);
    SetMousePointer(11);
}

void ShowBusyProgress(const QString &text)
{
    setPanel1(text.isEmpty() ? QStringLiteral("Proces w toku...Proszę czekać...") : text, progressPaintDue());
    SetMousePointer(11);
}

void ShowReadyStatus(const QString &text)
{
    setPanel1(text.isEmpty() ? QStringLiteral("Gotowy") : text);
    SetMousePointer(0);
}

void ShowReadyProgress(const QString &text)
{
    setPanel1(text.isEmpty() ? QStringLiteral("Gotowy") : text, progressPaintDue());
    SetMousePointer(0);
}

void SetStatusPanel(const QString &key, const QString &text)
{
    if (QLabel *label = StatusPanel(key))
        label->setText(text.isEmpty() ? QStringLiteral("Gotowy") : text);
}

void SetMousePointer(int pointer)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Asked again for the pointer that shows, there is nothing to change on the screen.
    const QCursor *shown = QGuiApplication::overrideCursor();
    if (pointer == g_pointer && (pointer == 0 ? !shown : shown && shown->shape() == cursorFor(pointer)))
        return;
    // One slot only: the program sets and resets the pointer, it never nests pointers.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    g_pointer = pointer;
    if (pointer != 0)
        QGuiApplication::setOverrideCursor(QCursor(cursorFor(pointer)));
}

int MousePointer()
{
    return g_pointer;
}

} // namespace orv

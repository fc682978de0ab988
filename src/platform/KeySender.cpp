#include "platform/KeySender.h"

#include "platform/XKeyboard.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>


namespace orv {

std::vector<KeyStep> KeyStepsOf(QStringView keys)
{
    std::vector<KeyStep> steps;
    int held = 0;
    for (qsizetype at = 0; at < keys.size(); ++at) {
        const QChar ch = keys[at];
        if (ch == u'+' || ch == u'^' || ch == u'%') {
            held |= ch == u'+' ? KeyStep::Shift : ch == u'^' ? KeyStep::Control : KeyStep::Alt;
            continue;
        }
        // A letter outside the 16-bit range is one character of two code units.
        const qsizetype length = ch.isHighSurrogate() && at + 1 < keys.size() && keys[at + 1].isLowSurrogate() ? 2 : 1;
        const QString character = keys.mid(at, length).toString();
        at += length - 1;
        if (ch == u'~')
            steps.push_back(KeyStep {QString(), held, true});
        else if (held != 0)
            steps.push_back(KeyStep {character, held, false});
        else if (!steps.empty() && steps.back().modifiers == 0 && !steps.back().enter)
            steps.back().text += character;
        else
            steps.push_back(KeyStep {character, 0, false});
        held = 0;
    }
    return steps;
}

bool X11KeyboardReachable(QStringView platformName, QStringView display)
{
    return !display.isEmpty() && !platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

bool WindowManagerActivates()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") && x11::DisplayWindowManagerActivates();
}

namespace {

// A program may show its window long after it was started (a large program starting cold, a busy
// machine): its window is looked for while it runs, up to half a minute, often at first and then
// less often.
constexpr int WindowWaitMs = 30000;
constexpr int WindowFastPollMs = 50;
constexpr int WindowFastForMs = 2000;
constexpr int WindowSlowPollMs = 250;

// How long to wait before looking again, the search having begun with `deadline`.
int WindowPollMs(const QDeadlineTimer &deadline)
{
    return WindowWaitMs - deadline.remainingTime() < WindowFastForMs ? WindowFastPollMs : WindowSlowPollMs;
}

bool OtherWindowsReachable()
{
    return X11KeyboardReachable(QGuiApplication::platformName(), qEnvironmentVariable("DISPLAY"));
}

} // namespace

void KeySender::ShowWindowOf(qint64 processId, WindowStyle style)
{
    if (style == WindowStyle::AsItIs || !OtherWindowsReachable())
        return;
    // The window to give the focus back to is the one active now, before the program's own
    // window takes it.
    const unsigned long active = x11::ActiveWindow();
    const QDeadlineTimer deadline(WindowWaitMs);
    auto *timer = new QTimer();
    timer->setInterval(WindowFastPollMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (!x11::ProcessRuns(processId) || x11::ShowWindowOfProcess(processId, static_cast<int>(style), active)
            || deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        } else {
            timer->setInterval(WindowPollMs(deadline));
        }
    });
    timer->start();
}

bool KeySender::SendKeys(qint64 processId, const QString &keys, const LettersNotDelivered &notDelivered)
{
    const std::vector<KeyStep> steps = KeyStepsOf(keys);
    if (steps.empty() || !OtherWindowsReachable())
        return false;
    // Looked for as ShowWindowOf looks, but here and now: the keys are typed before this returns.
    const QDeadlineTimer deadline(WindowWaitMs);
    for (;;) {
        if (const unsigned long window = x11::WindowOfProcess(processId); window != 0)
            return x11::TypeIntoWindow(window, processId, steps, notDelivered);
        if (!x11::ProcessRuns(processId) || deadline.hasExpired())
            return false;
        QThread::msleep(WindowPollMs(deadline));
    }
}

} // namespace orv

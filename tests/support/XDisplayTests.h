#pragma once

// What the tests that work with other programs' windows on a real X display share: ctest runs
// them under xvfb-run with ORV_X_TESTS_REQUIRED set, so that they cannot skip there; the plain
// run leaves them out.

#include "platform/KeySender.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace orvtest {

inline bool XTestsRequired()
{
    return !qEnvironmentVariableIsEmpty("ORV_X_TESTS_REQUIRED");
}

// Fails where the X tests are required, else skips, with the reason.
#define X_TEST_UNAVAILABLE(why)                                                                                        \
    do {                                                                                                               \
        if (orvtest::XTestsRequired())                                                                                 \
            FAIL() << why;                                                                                             \
        else                                                                                                           \
            GTEST_SKIP() << why;                                                                                       \
    } while (0)

// Waits until `done` holds, at most `ms`; the test's own events are handled meanwhile.
inline bool WaitUntil(int ms, const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

// A process of ours, stopped by its process id when the test ends.
class OwnProcess
{
public:
    ~OwnProcess()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    bool Start(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, arguments);
        return m_process.waitForStarted(30000);
    }

    qint64 Id() const { return m_process.processId(); }

    // How the process ended, with what it wrote, or that it still runs.
    QString Ending()
    {
        if (!m_process.waitForFinished(500))
            return QStringLiteral("still running: ") + QString::fromLocal8Bit(m_process.readAll());
        return QStringLiteral("ended with %1 (%2): ")
                   .arg(m_process.exitCode())
                   .arg(m_process.exitStatus() == QProcess::CrashExit ? "signal" : "exit")
               + QString::fromLocal8Bit(m_process.readAll());
    }

private:
    QProcess m_process;
};

// A program held up until the test lets it go on, as a large program starting or a busy machine
// shows its window late: a shell waits until the file `gate` exists, then becomes `program`
// with `arguments`, under its own process id. What to start: the shell and its arguments.
struct HeldUntilGateOpens
{
    HeldUntilGateOpens(const QString &gate, const QString &program, const QStringList &programArguments)
        : arguments {QStringLiteral("-c"),
                     QStringLiteral(R"(while [ ! -e "$1" ]; do sleep 0.05; done; shift; exec "$0" "$@")"), program,
                     gate}
    {
        arguments += programArguments;
    }

    QString shell = QStringLiteral("/bin/sh");
    QStringList arguments;
};

// Lets a program held by HeldUntilGateOpens go on.
inline bool OpenGate(const QString &gate)
{
    QFile file(gate);
    return file.open(QIODevice::WriteOnly);
}

// Whether the window manager on the display named by DISPLAY handles requests from its event
// loop, asked within `ms`: it says what frame it would give a window of ours that is never shown
// (_NET_REQUEST_FRAME_EXTENTS), as it does only from there.
bool WindowManagerAnswers(int ms);

// Starts openbox on the display as `windowManager`, with its settings in `folder`, and waits
// until it activates windows and handles requests, as long as a busy machine may need. An empty
// text when it does; else why not.
// openbox names itself on the root window as soon as it has taken the display, before it has set
// itself up; a window mapped meanwhile may stay unmanaged, and so never shown, until some later
// event wakes openbox (it leaves events read while starting in a queue of its own that its loop
// only looks at when more come). Once it has answered a request from its loop, that queue is empty.
inline QString StartOpenbox(OwnProcess &windowManager, const QString &folder)
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        return QStringLiteral("openbox is not installed");
    if (orv::WindowManagerActivates())
        return QStringLiteral("another window manager runs on this X display");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("cache"));
    if (!windowManager.Start(openbox, {QStringLiteral("--sm-disable")}, environment))
        return QStringLiteral("openbox does not start");
    if (!WaitUntil(30000, [] { return orv::WindowManagerActivates(); }))
        return QStringLiteral("openbox does not run: ") + windowManager.Ending();
    if (!WindowManagerAnswers(30000))
        return QStringLiteral("openbox does not answer: ") + windowManager.Ending();
    return QString();
}

} // namespace orvtest

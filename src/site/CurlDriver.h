#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>

typedef void CURL;
typedef void CURLM;

class QSocketNotifier;

namespace orv {

// Runs the transfers of one libcurl multi handle from the Qt event loop: libcurl's sockets are
// watched by socket notifiers and its time-outs by one single-shot timer, so the loop sleeps
// until the network or a time-out has something to do (no threads, no polling).
//
// After every piece of work libcurl did, `afterWork` runs first (a place to report what the
// callbacks of the transfers only noted, so that no handler runs inside libcurl), then
// `transferDone` once for every transfer that ended, with libcurl's result code. Either may
// destroy the driver; the driver stops reporting then.
class CurlDriver : public QObject
{
public:
    explicit CurlDriver(QObject *parent = nullptr);
    ~CurlDriver() override;

    CURLM *Multi() const { return m_multi; }

    void Add(CURL *easy);
    // Adds the transfer and starts it at once: the callbacks may run (and end the transfer, or
    // destroy the driver) before this returns.
    void AddAndStart(CURL *easy);
    void Remove(CURL *easy);

    std::function<void()> afterWork;
    std::function<void(CURL *easy, int code)> transferDone;

private:
    struct SocketWatch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    static void DropNotifiers(const SocketWatch &watch);
    static int OnSocketChange(CURL *, int socket, int what, void *driver, void *);
    static int OnTimerChange(CURLM *, long timeoutMs, void *driver);
    void Watch(int socket, int what);
    QSocketNotifier *Notifier(int socket, int type, int event);
    void Act(int socket, int event);

    CURLM *m_multi;
    QTimer m_timer;
    QHash<int, SocketWatch> m_watches;
};

} // namespace orv

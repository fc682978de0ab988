#include "site/CurlDriver.h"

#include <QPointer>
#include <QSocketNotifier>

#include <curl/curl.h>

#include <algorithm>

namespace orv {

// The notifier may be the one whose signal is being delivered right now: it goes later.
void CurlDriver::DropNotifiers(const SocketWatch &watch)
{
    for (QSocketNotifier *notifier : {watch.read, watch.write}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
}

CurlDriver::CurlDriver(QObject *parent)
    : QObject(parent)
    , m_multi(curl_multi_init())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlDriver::OnSocketChange);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlDriver::OnTimerChange);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
}

CurlDriver::~CurlDriver()
{
    // Cleaning the multi handle up closes the connections it keeps (an FTP connection says
    // QUIT first); the socket callbacks it still makes must find the notifiers.
    curl_multi_cleanup(m_multi);
    // A driver may be destroyed from a handler of one of its own notifiers.
    for (const SocketWatch &watch : std::as_const(m_watches))
        DropNotifiers(watch);
}

void CurlDriver::Add(CURL *easy)
{
    curl_multi_add_handle(m_multi, easy);
}

void CurlDriver::AddAndStart(CURL *easy)
{
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK)
        return;
    // A new transfer is due at once (libcurl asks for a time-out of 0): it is started here
    // rather than after a turn of the event loop, so that its first command is on its way while
    // the program does what is pending (repainting, laying out) instead of before. The timer
    // libcurl set meanwhile is left to it: one turn more finds nothing due.
    Act(CURL_SOCKET_TIMEOUT, 0);
}

void CurlDriver::Remove(CURL *easy)
{
    curl_multi_remove_handle(m_multi, easy);
}

int CurlDriver::OnSocketChange(CURL *, int socket, int what, void *driver, void *)
{
    static_cast<CurlDriver *>(driver)->Watch(socket, what);
    return 0;
}

int CurlDriver::OnTimerChange(CURLM *, long timeoutMs, void *driver)
{
    QTimer &timer = static_cast<CurlDriver *>(driver)->m_timer;
    if (timeoutMs < 0)
        timer.stop();
    else
        timer.start(int(std::min<long>(timeoutMs, 24L * 3600 * 1000)));
    return 0;
}

void CurlDriver::Watch(int socket, int what)
{
    if (what == CURL_POLL_REMOVE) {
        DropNotifiers(m_watches.take(socket));
        return;
    }
    SocketWatch &watch = m_watches[socket];
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !watch.read)
        watch.read = Notifier(socket, QSocketNotifier::Read, CURL_CSELECT_IN);
    if (wantWrite && !watch.write)
        watch.write = Notifier(socket, QSocketNotifier::Write, CURL_CSELECT_OUT);
    if (watch.read)
        watch.read->setEnabled(wantRead);
    if (watch.write)
        watch.write->setEnabled(wantWrite);
}

QSocketNotifier *CurlDriver::Notifier(int socket, int type, int event)
{
    auto *notifier = new QSocketNotifier(socket, QSocketNotifier::Type(type));
    connect(notifier, &QSocketNotifier::activated, this, [this, socket, event] { Act(socket, event); });
    return notifier;
}

void CurlDriver::Act(int socket, int event)
{
    int stillRunning = 0;
    curl_multi_socket_action(m_multi, socket, event, &stillRunning);

    QPointer<CurlDriver> self(this);
    if (afterWork)
        afterWork();
    if (!self)
        return;
    int waiting = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &waiting)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        if (transferDone)
            transferDone(message->easy_handle, int(message->data.result));
        if (!self)
            return;
    }
}

} // namespace orv

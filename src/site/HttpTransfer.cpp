#include "site/HttpTransfer.h"

#include "platform/Cp1250.h"
#include "site/CurlDriver.h"

#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>

#include <sys/socket.h>

namespace orv {

namespace {

// The most redirects one transfer follows.
constexpr int MaxRedirects = 10;

} // namespace

struct HttpTransfer::Private
{
    HttpTransfer *q = nullptr;
    CURL *easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QString proxy;
    int idleTimeoutMs = DefaultIdleTimeoutMs;
    qint64 bodyLimit = DefaultBodyLimit;
    bool statusOnly = false;
    // Redirects are followed here, not by libcurl, and only on the server first asked.
    bool sameServerRedirects = false;
    // The address first asked for, and where the last answer redirects to ("" for none).
    QUrl firstAddress;
    QString redirectUrl;
    bool running = false;
    // Why the body callback ended the transfer: the status was all that was wanted, or the
    // body grew over the limit.
    bool stoppedAtStatus = false;
    bool overLimit = false;
    bool bodyStarted = false;
    TransferResult result;
    qsizetype readPosition = 0;
    // Fires when nothing moved for the idle time-out; restarted by every byte that arrives.
    QTimer idle;
    // States seen inside libcurl's callbacks. They are reported once libcurl has returned, so
    // that no handler (which may cancel or start a transfer) runs inside libcurl.
    QList<int> pendingStates;

    // Takes the handle out of the driver, keeping the completed address and the status.
    void release();
};

// The HTTP transfers share one libcurl driver. It references the transfers it runs; each
// transfer takes itself out before it ends or dies. After libcurl worked, the states that its
// callbacks noted are reported first, then the transfers that ended. Handlers may cancel,
// destroy or start transfers, so every transfer is looked at through a guard.
class TransferDriver
{
public:
    static TransferDriver &instance()
    {
        static TransferDriver driver;
        return driver;
    }

    void add(HttpTransfer::Private *transfer)
    {
        m_running.append(transfer);
        m_driver.Add(transfer->easy);
    }

    void remove(HttpTransfer::Private *transfer)
    {
        m_running.removeAll(transfer);
        m_driver.Remove(transfer->easy);
    }

private:
    TransferDriver()
    {
        m_driver.afterWork = [this] { reportStates(); };
        m_driver.transferDone = [](CURL *easy, int code) {
            HttpTransfer::Private *transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
            if (transfer)
                transfer->q->complete(code == CURLE_OK ? QString() : reasonOf(transfer, CURLcode(code)));
        };
    }

    void reportStates()
    {
        QList<QPointer<HttpTransfer>> transfers;
        for (HttpTransfer::Private *transfer : std::as_const(m_running))
            transfers.append(transfer->q);
        for (const QPointer<HttpTransfer> &transfer : std::as_const(transfers)) {
            while (transfer && transfer->d->running && !transfer->d->pendingStates.isEmpty())
                emit transfer->stateChanged(transfer->d->pendingStates.takeFirst());
        }
    }

    static QString reasonOf(const HttpTransfer::Private *transfer, CURLcode code)
    {
        if (transfer->errorBuffer[0])
            return QString::fromUtf8(transfer->errorBuffer);
        return QString::fromUtf8(curl_easy_strerror(code));
    }

    CurlDriver m_driver;
    QList<HttpTransfer::Private *> m_running;
};

void HttpTransfer::Private::release()
{
    if (!easy)
        return;
    TransferDriver::instance().remove(this);
    char *effectiveUrl = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effectiveUrl) == CURLE_OK && effectiveUrl)
        result.url = QString::fromUtf8(effectiveUrl);
    long status = 0;
    if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
        result.status = int(status);
    char *redirect = nullptr;
    redirectUrl = curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect
        ? QString::fromUtf8(redirect)
        : QString();
    long followed = 0;
    if (!sameServerRedirects && curl_easy_getinfo(easy, CURLINFO_REDIRECT_COUNT, &followed) == CURLE_OK)
        result.redirects = int(followed);
    curl_easy_cleanup(easy);
    easy = nullptr;
    running = false;
    idle.stop();
}

namespace {

size_t receiveTransferBody(char *data, size_t size, size_t count, void *userData)
{
    auto *transfer = static_cast<HttpTransfer::Private *>(userData);
    const size_t length = size * count;
    transfer->idle.start();
    // Bodies of the redirects are not handed over: the first byte that comes belongs to the
    // final answer, whose status is known by now.
    if (transfer->statusOnly) {
        transfer->stoppedAtStatus = true;
        return 0;
    }
    // A redirect followed here is no answer either: its body goes nowhere.
    char *redirect = nullptr;
    if (transfer->sameServerRedirects && curl_easy_getinfo(transfer->easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK
        && redirect)
        return length;
    if (!transfer->bodyStarted) {
        transfer->bodyStarted = true;
        transfer->pendingStates.append(7);
    }
    if (qint64(length) > transfer->bodyLimit - transfer->result.body.size()) {
        transfer->overLimit = true;
        return 0;
    }
    transfer->result.body.append(data, qsizetype(length));
    return length;
}

size_t receiveTransferHeader(char *, size_t size, size_t count, void *userData)
{
    static_cast<HttpTransfer::Private *>(userData)->idle.start();
    return size * count;
}

curl_socket_t openTransferSocket(void *userData, curlsocktype, curl_sockaddr *address)
{
    static_cast<HttpTransfer::Private *>(userData)->pendingStates.append({2, 3});
    return ::socket(address->family, address->socktype, address->protocol);
}

int transferConnected(void *userData, char *, char *, int, int)
{
    static_cast<HttpTransfer::Private *>(userData)->pendingStates.append(4);
    return CURL_PREREQFUNC_OK;
}

} // namespace

QString TransferStateText(int state)
{
    switch (state) {
    case 1:
        return QStringLiteral("Szukam adresu IP");
    case 2:
        return QStringLiteral("Adres IP znaleziony");
    case 3:
        return QStringLiteral("Łączę sie z serwerem");
    case 4:
        return QStringLiteral("Połączenie nawiązane");
    case 7:
        return QStringLiteral("Odbieram dane z serwera");
    case 8:
        return QStringLiteral("Odebrałem dane z serwera");
    case 9:
        return QStringLiteral("Odłączam się od serwera");
    case 10:
        return QStringLiteral("Odłączyłem się od serwera");
    case 11:
        return QStringLiteral("Błąd podczas komunikowania się z serwerem");
    case 12:
        return QStringLiteral("Odebrałem dane z serwera");
    default:
        return QString();
    }
}

QString AddressWithScheme(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (scheme.match(address).hasMatch())
        return address;
    return QStringLiteral("http://") + address;
}

bool IsSameServer(const QUrl &one, const QUrl &other)
{
    const auto port = [](const QUrl &address) {
        return address.port(address.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
    };
    return one.scheme().compare(other.scheme(), Qt::CaseInsensitive) == 0
        && one.host().compare(other.host(), Qt::CaseInsensitive) == 0 && port(one) == port(other);
}

namespace {

// How a ":" before an "@" behind the host part of an address reads.
enum class RemoteAtBehindTheHost {
    // Perhaps as a password's: nothing of the address is kept.
    MayBeAPassword,
    // As no password's: an IPv6 address's with no user part, as no user name begins with "[".
    NoPassword,
    // As a port's or a user part's, which a password typed with a "/" reads as too: kept once
    // the server so named answered.
    NoPasswordOnceAnswered,
};

// How a ":" before the "@" at `at` reads, behind the host part of `address`, [start, end). It is
// no password's when the host part names a host (a name with a port of digits, or an IPv6
// address in brackets with such a port or none), after a user part or none, and the "@" stands
// in its path with no ":" between them: the ":" is then the port's, the IPv6 address's or the
// user part's, and the "@" no user part's.
RemoteAtBehindTheHost RemoteReadAtBehindTheHost(const QString &address, qsizetype start, qsizetype end, qsizetype at)
{
    if (end >= address.size() || address[end] != u'/')
        return RemoteAtBehindTheHost::MayBeAPassword;
    const QStringView path = QStringView(address).mid(end, at - end);
    if (path.contains(u':') || path.contains(u'?') || path.contains(u'#'))
        return RemoteAtBehindTheHost::MayBeAPassword;
    static const QRegularExpression host(QStringLiteral(
        "^(.*@)?(?:(\\[[0-9A-Fa-f:.]+(?:%25[0-9A-Za-z._~-]+)?\\])(?::([0-9]{1,5}))?|[^:@\\[\\]]+:([0-9]{1,5}))$"));
    const QRegularExpressionMatch named = host.match(address.mid(start, end - start));
    if (!named.hasMatch())
        return RemoteAtBehindTheHost::MayBeAPassword;
    const QString port = named.hasCaptured(3) ? named.captured(3) : named.captured(4);
    if (!port.isEmpty() && port.toInt() > 65535)
        return RemoteAtBehindTheHost::MayBeAPassword;
    return named.hasCaptured(2) && !named.hasCaptured(1) ? RemoteAtBehindTheHost::NoPassword
                                                         : RemoteAtBehindTheHost::NoPasswordOnceAnswered;
}

// Where the host part of `address` begins and ends, and how a ":" before an "@" behind it reads
// (NoPassword where there is no such ":" and "@").
struct RemoteHostPart
{
    qsizetype start = 0;
    qsizetype end = 0;
    RemoteAtBehindTheHost atBehind = RemoteAtBehindTheHost::NoPassword;
};

RemoteHostPart RemoteHostPartOf(const QString &address)
{
    // The user part stands between the scheme's "//" (or the start, where no scheme is named)
    // and the last "@" of the host part, which a "/", "?" or "#" ends.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QRegularExpressionMatch named = scheme.match(address);
    RemoteHostPart part;
    part.start = named.hasMatch() ? named.capturedEnd() : 0;
    part.end = part.start;
    while (part.end < address.size() && address[part.end] != u'/' && address[part.end] != u'?'
           && address[part.end] != u'#')
        ++part.end;
    // A password typed with a "/", "?" or "#" of its own ("jan:Tajne#1@host") ends the host part
    // early and leaves its "@" behind it, where it cannot be told from a path's, a query's or a
    // fragment's "@", but by the host part before a path's "@".
    const qsizetype lastAt = address.lastIndexOf(u'@');
    if (lastAt >= part.end && QStringView(address).mid(part.start, lastAt - part.start).contains(u':'))
        part.atBehind = RemoteReadAtBehindTheHost(address, part.start, part.end, lastAt);
    return part;
}

} // namespace

std::optional<QString> AddressWithoutPassword(const QString &address)
{
    // A password is the rest of the user part after its first ":"; it may hold "@" itself, hence
    // the last one of the host part. Where a ":" before an "@" behind the host part may be a
    // password's, the password cannot be cut out, and nothing of the address is kept.
    const RemoteHostPart part = RemoteHostPartOf(address);
    if (part.atBehind == RemoteAtBehindTheHost::MayBeAPassword)
        return std::nullopt;
    const qsizetype at = QStringView(address).mid(part.start, part.end - part.start).lastIndexOf(u'@');
    if (at < 0)
        return address;
    const qsizetype colon = QStringView(address).mid(part.start, at).indexOf(u':');
    if (colon < 0)
        return address;
    return address.left(part.start + colon) + address.mid(part.start + at);
}

bool KeptOnceItsServerAnswered(const QString &address)
{
    return RemoteHostPartOf(address).atBehind == RemoteAtBehindTheHost::NoPasswordOnceAnswered;
}

bool TransferResult::answered() const
{
    return status != 0 || redirects > 0;
}

QString TransferResult::text() const
{
    return DecodeCp1250(body);
}

HttpTransfer::HttpTransfer(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->idle.setSingleShot(true);
    connect(&d->idle, &QTimer::timeout, this, [this] {
        if (!d->running)
            return;
        d->release();
        complete(QStringLiteral("Przekroczony czas oczekiwania na serwer"));
    });
}

HttpTransfer::~HttpTransfer()
{
    cancel();
}

void HttpTransfer::setProxy(const QString &hostPort)
{
    d->proxy = hostPort;
}

void HttpTransfer::setIdleTimeout(int milliseconds)
{
    d->idleTimeoutMs = milliseconds;
}

void HttpTransfer::setBodyLimit(qint64 bytes)
{
    d->bodyLimit = bytes;
}

void HttpTransfer::setStatusOnly(bool statusOnly)
{
    d->statusOnly = statusOnly;
}

void HttpTransfer::setSameServerRedirects(bool sameServer)
{
    d->sameServerRedirects = sameServer;
}

TransferResult HttpTransfer::download(const QString &address)
{
    startGet(address);
    if (d->running) {
        QPointer<HttpTransfer> self(this);
        QEventLoop wait;
        connect(this, &HttpTransfer::finished, &wait, &QEventLoop::quit);
        wait.exec();
        if (!self) {
            TransferResult gone;
            gone.cancelled = true;
            gone.error = QStringLiteral("Przerwano");
            return gone;
        }
    }
    return d->result;
}

void HttpTransfer::startGet(const QString &address)
{
    cancel();
    d->result = TransferResult();
    d->result.url = AddressWithScheme(address.trimmed());
    d->readPosition = 0;
    d->bodyStarted = false;
    d->stoppedAtStatus = false;
    d->overLimit = false;
    d->pendingStates = {1};
    d->firstAddress = QUrl::fromEncoded(d->result.url.toUtf8());
    begin(d->result.url.toUtf8());
}

void HttpTransfer::begin(const QByteArray &url)
{
    d->errorBuffer[0] = '\0';
    d->redirectUrl.clear();
    CURL *easy = curl_easy_init();
    d->easy = easy;
    const QByteArray proxy = d->proxy.toUtf8();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, d.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, d->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Orvanta");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, d->sameServerRedirects ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(MaxRedirects));
    // Set on every handle, even when empty: an empty proxy and an empty exception list keep
    // libcurl from taking either from the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy.constData());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receiveTransferBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, d.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &receiveTransferHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, d.get());
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &openTransferSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, d.get());
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &transferConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, d.get());

    d->running = true;
    d->idle.start(d->idleTimeoutMs);
    TransferDriver::instance().add(d.get());
}

bool HttpTransfer::isRunning() const
{
    return d->running;
}

QByteArray HttpTransfer::readChunk(qsizetype maxBytes)
{
    const QByteArray chunk = d->result.body.mid(d->readPosition, std::max<qsizetype>(maxBytes, 0));
    d->readPosition += chunk.size();
    return chunk;
}

void HttpTransfer::cancel()
{
    if (!d->running)
        return;
    d->release();
    d->pendingStates.clear();
    d->result.cancelled = true;
    d->result.ok = false;
    d->result.error = QStringLiteral("Przerwano");
    emit finished();
}

TransferResult HttpTransfer::result() const
{
    return d->result;
}

void HttpTransfer::complete(const QString &failure)
{
    d->release();
    if (failure.isEmpty() && d->sameServerRedirects && !d->redirectUrl.isEmpty()) {
        const QUrl next = QUrl::fromEncoded(d->redirectUrl.toUtf8());
        const bool web = next.scheme().compare(u"http", Qt::CaseInsensitive) == 0
            || next.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
        if (web && IsSameServer(next, d->firstAddress) && d->result.redirects < MaxRedirects) {
            ++d->result.redirects;
            d->result.url = d->redirectUrl;
            begin(d->redirectUrl.toUtf8());
            return;
        }
        if (!web)
            return complete(QStringLiteral("Przekierowanie na adres inny niż http: ") + d->redirectUrl);
        if (d->result.redirects >= MaxRedirects)
            return complete(QStringLiteral("Zbyt wiele przekierowań"));
        d->result.redirectedAway = d->redirectUrl;
        return complete(QStringLiteral("Przekierowanie na inny serwer: ") + d->redirectUrl);
    }
    QPointer<HttpTransfer> self(this);
    QList<int> states = d->pendingStates;
    d->pendingStates.clear();
    d->result.error = failure;
    if (d->stoppedAtStatus)
        d->result.error.clear();
    if (d->overLimit) {
        d->result.error = QStringLiteral("Odpowiedź serwera jest za duża");
        d->result.body = QByteArray();
        d->readPosition = 0;
    }
    if (d->result.error.isEmpty() && d->result.status >= 400)
        d->result.error = QStringLiteral("Serwer odpowiedział kodem %1").arg(d->result.status);
    d->result.ok = d->result.error.isEmpty();
    if (d->result.ok)
        states << 8 << 12;
    else
        states << 11;
    for (int state : std::as_const(states)) {
        emit stateChanged(state);
        if (!self)
            return;
    }
    emit finished();
}

} // namespace orv

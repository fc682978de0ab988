#include "site/FtpTransfer.h"

#include "core/TextUtils.h"

#include "site/CurlDriver.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>

namespace orv {

bool IsFailingFtpError(int number)
{
    switch (number) {
    case FtpConnectFailed:
    case FtpLoginFailed:
    case FtpFolderFailed:
    case FtpTransferFailed:
    case FtpTimedOut:
        return true;
    default:
        return false;
    }
}

QStringList FTPWideDir(const QString &folder)
{
    QString text = folder;
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    QStringList commands;
    for (qsizetype slash = text.indexOf(QLatin1Char('/')); slash >= 0;
         slash = text.indexOf(QLatin1Char('/'), slash + 1)) {
        QString prefix = text.left(slash);
        if (prefix.isEmpty())
            prefix = QStringLiteral("/");
        commands << QStringLiteral("*MKD ") + prefix << QStringLiteral("CWD ") + prefix;
    }
    return commands;
}

QByteArray FtpAddress(const QString &host, int port, const QString &remotePath)
{
    QByteArray address = "ftp://";
    address += host.contains(QLatin1Char(':')) ? '[' + host.toUtf8() + ']' : host.toUtf8();
    address += ':' + QByteArray::number(port) + '/';
    QString path = remotePath;
    if (path.startsWith(QLatin1Char('/'))) {
        address += "%2F";
        path.remove(0, 1);
    }
    QByteArrayList segments;
    for (const QString &segment : path.split(QLatin1Char('/')))
        segments << QUrl::toPercentEncoding(segment);
    return address + segments.join('/');
}

namespace {

// How long the answer to QUIT is waited for when a session ends.
constexpr int QuitAnswerSeconds = 1;
// The most of a server's answer that a message shows.
constexpr int ReplyShownChars = 200;
// The most read from the file and handed to the connection at a time.
constexpr int UploadPieceBytes = 512 * 1024;

// What a libcurl result means for the row being sent.
int FtpNumberOfCurlResult(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
        return FtpConnectFailed;
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
        return FtpLoginFailed;
    case CURLE_QUOTE_ERROR:
        return FtpFolderFailed;
    case CURLE_OPERATION_TIMEDOUT:
        return FtpTimedOut;
    default:
        return FtpTransferFailed;
    }
}

// A server's answer as a message shows it: read as UTF-8, control characters made blanks, cut.
QString FtpReplyShown(const QByteArray &reply)
{
    QString text = QString::fromUtf8(reply);
    for (QChar &ch : text) {
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format)
            ch = u' ';
    }
    if (text.size() > ReplyShownChars) {
        const qsizetype cut = text.at(ReplyShownChars - 1).isHighSurrogate() ? ReplyShownChars - 1 : ReplyShownChars;
        text = text.left(cut) + QStringLiteral("…");
    }
    return text;
}

// Whether `host` can stand as the host of an address as it is: a text that would end the host
// early or start another part of the address (user, path, query, fragment) is refused, so that
// what the user typed never sends the upload elsewhere.
bool IsUsableFtpHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    for (const QChar ch : host) {
        if (ch.isSpace() || ch.category() == QChar::Other_Control || ch == u'/' || ch == u'@' || ch == u'?' ||
            ch == u'#' || ch == u'\\')
            return false;
    }
    return true;
}

} // namespace

struct FtpSession::Private
{
    // How an upload that did not go through ended, where the server's answer is worth saying.
    enum class Ending { Failed, LoginRefused, Unavailable };

    FtpSession *q = nullptr;
    FtpLogin login;
    int idleTimeoutMs = DefaultIdleTimeoutMs;
    std::unique_ptr<CurlDriver> driver;
    CURL *easy = nullptr;
    curl_slist *quote = nullptr;
    QFile file;
    bool loggedIn = false;
    bool running = false;
    qint64 total = 0;
    qint64 sent = 0;
    qint64 reportedSent = -1;
    // The file itself began to go out (the folder steps and the STOR command are done), and
    // whether that was reported.
    bool dataStarted = false;
    bool startReported = false;
    // The server's last answer in this upload, its final line as it came.
    QByteArray lastReply;
    // Fires when nothing moved for the idle time-out; restarted by every answer of the server
    // and every byte that goes out.
    QTimer idle;

    CurlDriver &Driver();
    // Takes the upload out of the driver and lets go of what it held. An upload that did not
    // go through leaves no connection behind to be reused or to be sent QUIT on: the server may
    // not answer while it thinks a transfer runs.
    void Release(bool keepConnection);
    // Ends the upload that runs with `number`, 0 when it went through; `ending` tells the
    // server's answers that are reported with their text.
    void End(int number, Ending ending = Ending::Failed);
    void ReportProgress();
    // Closes the connection kept for the next row, with QUIT when the server answers quickly.
    void CloseConnection();
};

CurlDriver &FtpSession::Private::Driver()
{
    if (!driver) {
        driver = std::make_unique<CurlDriver>();
        curl_multi_setopt(driver->Multi(), CURLMOPT_MAXCONNECTS, 1L);
        driver->afterWork = [this] { ReportProgress(); };
        driver->transferDone = [this](CURL *handle, int code) {
            if (code == CURLE_OK) {
                End(0);
                return;
            }
            // Only a 530 is the server saying no to this user and password; libcurl reports
            // other answers to USER and PASS (a 451 "not now", a 500) as the same result. A 421,
            // the server going away, it reports as a time-out, wherever it came.
            long answer = 0;
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer);
            Ending ending = Ending::Failed;
            if (code == CURLE_LOGIN_DENIED && answer == 530)
                ending = Ending::LoginRefused;
            else if (code == CURLE_OPERATION_TIMEDOUT && answer == 421)
                ending = Ending::Unavailable;
            End(FtpNumberOfCurlResult(CURLcode(code)), ending);
        };
    }
    return *driver;
}

void FtpSession::Private::Release(bool keepConnection)
{
    idle.stop();
    if (easy) {
        if (!keepConnection)
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        driver->Remove(easy);
        curl_easy_cleanup(easy);
        easy = nullptr;
    }
    curl_slist_free_all(quote);
    quote = nullptr;
    file.close();
    running = false;
}

void FtpSession::Private::End(int number, Ending ending)
{
    if (!running)
        return;
    QPointer<FtpSession> self(q);
    ReportProgress();
    if (!self)
        return;
    Release(number == 0);
    loggedIn = number == 0;
    if (ending == Ending::LoginRefused)
        emit q->loginRefused(FtpReplyShown(lastReply));
    else if (ending == Ending::Unavailable)
        emit q->serviceUnavailable(FtpReplyShown(lastReply));
    if (!self)
        return;
    if (number != 0) {
        emit q->errorOccurred(number);
        if (!self)
            return;
    }
    emit q->finished();
}

void FtpSession::Private::ReportProgress()
{
    if (!running)
        return;
    if (dataStarted && !startReported) {
        startReported = true;
        QPointer<FtpSession> self(q);
        emit q->sendingStarted();
        if (!self || !running)
            return;
    }
    if (sent == reportedSent)
        return;
    reportedSent = sent;
    emit q->progress(total, sent);
}

void FtpSession::Private::CloseConnection()
{
    if (!driver)
        return;
    // libcurl sends QUIT when the session ends and waits for the answer synchronously, as long
    // as the response time-out of the handle added to the session last. A handle with a short
    // one is added and taken out again, so that a server that stopped answering holds the
    // program up for a moment only.
    if (CURL *closing = curl_easy_init()) {
        curl_easy_setopt(closing, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(closing, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(QuitAnswerSeconds));
        if (curl_multi_add_handle(driver->Multi(), closing) == CURLM_OK)
            curl_multi_remove_handle(driver->Multi(), closing);
        curl_easy_cleanup(closing);
    }
    driver.reset();
}

namespace {

size_t ReadFtpUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *session = static_cast<FtpSession::Private *>(userData);
    session->dataStarted = true;
    const qint64 read = session->file.read(buffer, qint64(size * count));
    if (read < 0)
        return CURL_READFUNC_ABORT;
    return size_t(read);
}

int FtpUploadMoved(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t sentNow)
{
    auto *session = static_cast<FtpSession::Private *>(userData);
    if (sentNow != session->sent) {
        session->sent = sentNow;
        session->idle.start();
    }
    return 0;
}

size_t FtpServerAnswered(char *data, size_t size, size_t count, void *userData)
{
    auto *session = static_cast<FtpSession::Private *>(userData);
    session->idle.start();
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (!line.isEmpty())
        session->lastReply = line;
    return size * count;
}

} // namespace

FtpSession::FtpSession(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->idle.setSingleShot(true);
    connect(&d->idle, &QTimer::timeout, this, [this] {
        // The connection is in an unknown state after a stall: it is not kept.
        d->End(FtpTimedOut);
    });
}

FtpSession::~FtpSession()
{
    d->running = false;
    d->Release(false);
    d->CloseConnection();
}

void FtpSession::SetIdleTimeout(int milliseconds)
{
    d->idleTimeoutMs = milliseconds;
}

void FtpSession::SetLogin(const FtpLogin &login)
{
    DisConnect();
    d->login = login;
}

bool FtpSession::IsLoggedIn() const
{
    return d->loggedIn && !d->running;
}

bool FtpSession::IsBusy() const
{
    return d->running;
}

void FtpSession::Put(const QString &localPath, const QStringList &folderCommands, const QString &remotePath)
{
    Cancel();
    d->total = 0;
    d->sent = 0;
    d->reportedSent = -1;
    d->dataStarted = false;
    d->startReported = false;
    d->lastReply.clear();
    d->running = true;

    // A text holding a line break would add a command of its own: refused before anything goes out.
    int refusal = IsUsableFtpHost(d->login.host) ? 0 : FtpConnectFailed;
    for (const QString &command : folderCommands) {
        if (ContainsLineBreak(command))
            refusal = FtpFolderFailed;
    }
    if (refusal == 0 &&
        (ContainsLineBreak(remotePath) || ContainsLineBreak(d->login.user) || ContainsLineBreak(d->login.password)))
        refusal = FtpTransferFailed;
    d->file.setFileName(localPath);
    if (refusal == 0 && !d->file.open(QIODevice::ReadOnly))
        refusal = FtpTransferFailed;
    if (refusal != 0) {
        d->End(refusal);
        return;
    }
    d->total = d->file.size();

    for (const QString &command : folderCommands)
        d->quote = curl_slist_append(d->quote, command.toUtf8().constData());
    CURL *easy = curl_easy_init();
    d->easy = easy;
    const QByteArray address = FtpAddress(d->login.host, d->login.port, remotePath);
    const QByteArray user = d->login.user.toUtf8();
    const QByteArray password = d->login.password.toUtf8();
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, d.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(easy, CURLOPT_QUOTE, d->quote);
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    // Empty, not unset: libcurl then takes no proxy from ftp_proxy or ALL_PROXY.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
    // Bounds the answers libcurl waits for on its own too, such as the one to QUIT.
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, (d->idleTimeoutMs + 999) / 1000)));
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(d->total));
    // Large pieces: each piece read and sent is a turn of the event loop, and with libcurl's
    // 64 KB a file of a megabyte took sixteen.
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, long(UploadPieceBytes));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &ReadFtpUpload);
    curl_easy_setopt(easy, CURLOPT_READDATA, d.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpUploadMoved);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, d.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &FtpServerAnswered);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, d.get());

    d->idle.start(d->idleTimeoutMs);
    d->Driver().AddAndStart(easy);
}

void FtpSession::Cancel()
{
    if (!d->running)
        return;
    d->Release(false);
    d->loggedIn = false;
}

void FtpSession::DisConnect()
{
    Cancel();
    d->loggedIn = false;
    d->CloseConnection();
}

} // namespace orv

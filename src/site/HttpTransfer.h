#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QUrl;

namespace orv {

// HTTP transfers for the site tools: one driver of libcurl's multi interface runs every
// transfer from the Qt event loop (socket notifiers and one timer, no threads, no polling).
//
// Rules that hold for every transfer:
// - An address without a scheme is taken as http ("host/dir/" is "http://host/dir/").
// - Only http and https are spoken, and at most 10 redirects are followed, to http and https
//   only; more, or one to another scheme, is a failure. A transfer may be kept to its server
//   (setSameServerRedirects): a redirect elsewhere then ends it, not followed.
// - The proxy is the one set on the transfer ("host:port", "" for none); the proxy variables
//   of the environment (http_proxy, https_proxy, ALL_PROXY, NO_PROXY) are never read.
// - A transfer fails when nothing moves (no byte of a header or body arrives) for the idle
//   time-out, 30 s unless set otherwise.
// - A transfer fails when it cannot connect, breaks off before the whole body came, or ends
//   with a final status of 400 or more; the body of such an error page is still kept.
// - A transfer fails when its body grows over the body limit (256 MB unless set otherwise,
//   more than any page has); what came of that body is dropped.

// The text that the site tools show for a state report (1 to 12); "" for the states that
// have none and for any other number.
QString TransferStateText(int state);

// `address` with "http://" put in front when it names no scheme.
QString AddressWithScheme(const QString &address);

// Whether two addresses name one server: the same scheme and host (letter case not counting)
// and the same port, a port not named being the scheme's own (443 for https, else 80).
bool IsSameServer(const QUrl &one, const QUrl &other);

// `address` as written but for the password of its user part, which is dropped with its ":"
// ("http://user:secret@host/x" gives "http://user@host/x"): the form an address is remembered
// in, so that no password is written to a file or shown again. An address without a password
// is given back as it is. Nothing when a ":" stands before an "@" behind the host part, as a
// password typed with a "/", "?" or "#" leaves it ("http://jan:Tajne#1@host/x"): such an
// address may hold a password that cannot be cut out of it. A host part that names a host, with
// a port of digits (up to 65535) or as an IPv6 address in brackets, after a user part or none,
// followed by a path that holds the "@" and no ":" before it, holds no password but its user
// part's ("http://host:8080/~jan/a@b.html", "http://[::1]/a@b.html",
// "http://jan:Tajne@host:8080/~jan/a@b.html" gives "http://jan@host:8080/~jan/a@b.html"); so
// does a password of such digits typed with a "/" ("http://jan:2024/x@host/"), which reads as
// that port and path: see KeptOnceItsServerAnswered.
std::optional<QString> AddressWithoutPassword(const QString &address);

// Whether AddressWithoutPassword keeps `address` only by reading a ":" before an "@" of its
// path as a port's or a user part's, as a password typed with a "/" reads too
// ("http://jan:2024/x@host/" is the host "jan" with the port 2024, and
// "http://jan@example.pl:2024/x@host/" the user "jan" besides). Such an address is remembered
// only once the server it names so has answered (TransferResult::answered): by its own reading
// it then holds no password, and the host a password was for was not asked. False for every
// other address, and for an IPv6 host in brackets with no user part, as no user name begins
// with "[".
bool KeptOnceItsServerAnswered(const QString &address);

// What a finished transfer brought back.
struct TransferResult
{
    bool ok = false;        // the whole body came (for a status-only transfer: the final
                            // status came) and the final status is below 400
    bool cancelled = false; // ended by cancel() (or by destroying the transfer)
    int status = 0;         // final HTTP status after redirects; 0 when no answer came
    QString url;            // the completed address of the last request, after redirects
    int redirects = 0;      // how many redirects were followed
    QString redirectedAway; // the address a redirect to another server led to, not followed
                            // (setSameServerRedirects); "" otherwise
    QByteArray body;        // the body as it came, kept also when the transfer failed
    QString error;          // why it failed, "" when ok

    // The body as text, one character per byte (Windows-1250), so that EncodeCp1250 gives the
    // bytes back exactly.
    QString text() const;
    // Whether the server asked answered with an HTTP status, an error's too, or a redirect;
    // not when it could not be found or reached, nor when nothing came before the end.
    bool answered() const;
};

// One transfer at a time: starting a new one cancels the one running. Owned by its caller;
// destroying it cancels what runs. The states reported while it runs are:
//   1 looking up the address, 2 address found, 3 connecting, 4 connected (per request,
//   redirects included), 7 receiving the body, 8 and then 12 the response is complete,
//   11 the transfer failed (also on time-out). Cancel reports nothing.
class HttpTransfer : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultIdleTimeoutMs = 30000;
    static constexpr qint64 DefaultBodyLimit = qint64(256) * 1024 * 1024;

    explicit HttpTransfer(QObject *parent = nullptr);
    ~HttpTransfer() override;

    // "host:port" of the proxy to use, "" for a direct connection (the default).
    void setProxy(const QString &hostPort);
    void setIdleTimeout(int milliseconds);
    // The most bytes of a body a transfer takes before it fails.
    void setBodyLimit(qint64 bytes);
    // When set, a transfer ends as soon as the final answer's status is known, after its
    // redirects: its body is not read, and the transfer counts as complete (states 8 and 12)
    // with that status.
    void setStatusOnly(bool statusOnly);
    // When set, a redirect is followed only on the server (IsSameServer) of the address asked
    // for; a redirect to another server ends the transfer as failed, its address in
    // `redirectedAway`, nothing of it fetched.
    void setSameServerRedirects(bool sameServer);

    // Downloads `address` whole and returns when it finished, failed, timed out or was
    // cancelled. The event loop runs meanwhile (a nested loop), so windows stay usable and a
    // handler may call cancel(), which ends the wait at once. The transfer may even be
    // destroyed by a handler; the result then says cancelled.
    TransferResult download(const QString &address);

    // Starts a GET of `address` and returns at once; isRunning() tells when it is over, and
    // finished() is emitted then.
    void startGet(const QString &address);
    bool isRunning() const;
    // Up to `maxBytes` of the body received so far that were not read yet; empty when there
    // are none (yet).
    QByteArray readChunk(qsizetype maxBytes);

    // Stops the running transfer, if any; harmless when none runs.
    void cancel();

    // The outcome of the last transfer, as far as it got.
    TransferResult result() const;

    // Opaque; defined beside libcurl's callbacks, which reach it.
    struct Private;

signals:
    void stateChanged(int state);
    void finished();

private:
    friend class TransferDriver;
    // Starts the request of `url` (the address asked for, or a redirect's).
    void begin(const QByteArray &url);
    // Ends the transfer: `failure` is "" when libcurl completed it, else why it failed.
    void complete(const QString &failure);

    std::unique_ptr<Private> d;
};

} // namespace orv

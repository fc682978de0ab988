#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace orv {

// The numbers by which an FTP session reports what went wrong. All but FtpFolderExists fail
// the row being sent; a folder that cannot be made (because it is there already) is harmless.
enum FtpErrorNumber : int {
    FtpConnectFailed = 2105,  // no connection to the server (refused, unreachable, dropped)
    FtpLoginFailed = 2106,    // the server refused the user name or the password
    FtpFolderExists = 2107,   // a folder could not be made; the row goes on
    FtpFolderFailed = 2108,   // a folder could not be entered
    FtpTransferFailed = 2120, // the file was refused, broke off, or could not be read here
    FtpTimedOut = 2121,       // nothing moved for the idle time-out
};

bool IsFailingFtpError(int number);

// The folder steps of an upload into `folder`, in the order the server gets them: for the text
// before every "/" of the folder (a "/" is added at the end when missing), "*MKD p" (a failure
// ignored) and then "CWD p". The empty text before a leading "/" stands for "/".
QStringList FTPWideDir(const QString &folder);

// The ftp address of `remotePath` on host:port, each segment percent-encoded as UTF-8 with "/"
// between them and "%2F" for a leading "/", so that the server gets the path whole.
QByteArray FtpAddress(const QString &host, int port, const QString &remotePath);

// Where a session connects and how it logs in. The password is handed to libcurl only; it is
// never part of an address or a text of ours.
struct FtpLogin
{
    QString host;
    int port = 0;
    QString user;
    QString password;
};

// One server session: one libcurl multi handle that keeps a single connection, so the
// connection and the login are reused from one upload to the next. Every upload is run from
// the event loop; Put() sends what it can at once and returns without waiting, and the outcome
// comes through the signals: errorOccurred() for every failure (also when the call fails at
// once, before Put() returns), progress() while the file goes out, finished() at the end, failed
// or not. A login the server refuses (530) is reported by loginRefused() first, with the
// server's answer, and a server that cannot serve now (421) by serviceUnavailable(). Passive
// mode, binary; no proxy, whatever the environment says.
class FtpSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultIdleTimeoutMs = 30000;

    explicit FtpSession(QObject *parent = nullptr);
    ~FtpSession() override;

    // The upload fails when nothing moves (no answer of the server, no byte sent) this long.
    void SetIdleTimeout(int milliseconds);

    // Ends the connection (if any) and takes `login` for the next upload.
    void SetLogin(const FtpLogin &login);

    // True when a connection is open and logged in: the last upload went through, and the
    // connection was not ended since.
    bool IsLoggedIn() const;
    // True while an upload runs.
    bool IsBusy() const;

    // Sends the file `localPath`: the folder steps `folderCommands` (as FTPWideDir makes them)
    // and then STOR of `remotePath`, sent whole.
    void Put(const QString &localPath, const QStringList &folderCommands, const QString &remotePath);

    // Stops the upload that runs, if any; reports nothing.
    void Cancel();
    // Cancels and ends the connection (QUIT, connection closed).
    void DisConnect();

    struct Private;

signals:
    void errorOccurred(int number);
    // The server refused the user name or the password (530); `reply` is its answer, the
    // line as it came (control characters made blanks, cut at 200 characters). Followed by
    // errorOccurred(FtpLoginFailed).
    void loginRefused(const QString &reply);
    // The server answered 421, "service not available", and closed the connection: at its
    // greeting (no room for one more user), to the login or later. Said as for loginRefused(),
    // and followed by errorOccurred(FtpTimedOut), the number libcurl gives it.
    void serviceUnavailable(const QString &reply);
    void progress(qint64 total, qint64 sent);
    // The file itself begins to go out: the connection, the login, the folder steps and the
    // STOR command are behind it. Once per upload.
    void sendingStarted();
    void finished();

private:
    std::unique_ptr<Private> d;
};

} // namespace orv

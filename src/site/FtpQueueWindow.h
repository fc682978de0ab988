#pragma once

#include "site/FtpQueue.h"
#include "site/FtpTransfer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QTreeWidget;

namespace orv {


// The upload queue "FTP - Kolejka zleceń": one window for the program. Its timer ticks every
// 100 ms from the moment it is loaded; a tick that finds rows starts the worker, which sends the
// rows in their order until the queue is empty, each to the server named in the row. The
// connection is kept while the rows go to one server. A row that failed keeps its place with
// "Err", and its server rests for a pause: meanwhile the rows of the other servers go, in their
// order, and then the failed row is tried again, before the rows behind it. Two answers end
// that: a refused login (530), because trying again cannot mend it and may lock the account,
// and a server that is still not available (421) after UnavailableTries tries. Every row of that
// server then leaves the queue, a message names the server and its answer, and the other
// servers' rows go on. The window closes itself when the queue is empty; closing it, like
// "&Anuluj wszystkie", ends the connection and drops every row. Nothing of the queue is kept on
// disk.
class FtpQueueWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TickMs = 100;
    static constexpr int DefaultRetryPauseMs = 5000;
    // How many answers 421 in a row a server gives before its rows are given up: with the
    // pause, about three quarters of a minute for a server that is full or restarting to let
    // the user in again.
    static constexpr int UnavailableTries = 10;

    FtpQueueWindow();
    ~FtpQueueWindow() override;

    // Appends the rows in their order; a row whose key is queued already is skipped.
    void Append(const QList<FtpQueueItem> &rows);
    QList<FtpQueueItem> Rows() const { return m_rows; }

    // One tick of the timer: starts the worker when rows wait, closes the window when none
    // does. The worker runs in it and returns when the queue is empty.
    void Tick();
    // The ticks of 100 ms since the file being sent began to go out (since its row was started,
    // until then): what the speed is reckoned by. Read from a clock, because the timer cannot
    // tick while its own tick runs the worker.
    int TickCounter() const;

    // "&Anuluj wszystkie": ends the connection, drops every row and closes the window.
    void CancelAll();
    bool IsClosed() const { return m_closed; }
    bool IsWorking() const { return m_working; }

    void SetRetryPause(int milliseconds) { m_retryPauseMs = milliseconds; }
    void SetIdleTimeout(int milliseconds);
    // Stops the window's own timer, so that only Tick() calls count (for a caller that drives
    // the clock).
    void StopTimer() { m_timer.stop(); }

signals:
    // The rows changed: appended, sent, marked or dropped.
    void rowsChanged();
    // Emitted when the window is being closed: every wait of the worker ends.
    void stopped();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void DoFtp();
    void SendFile(const FtpQueueItem &row);
    // Takes every row of `server` out of the queue and says why: the server refused the login
    // with `reply`.
    void DropRefusedServer(const QString &server, const QString &reply);
    // Takes every row of `server` out of the queue and says why: the server answered `reply`,
    // "not available", to every one of UnavailableTries tries.
    void DropUnavailableServer(const QString &server, const QString &reply);
    // Takes every row of `server` out of the queue and forgets its failures; how many rows left.
    qsizetype DropServerRows(const QString &server);
    // The place of the first row whose server is not resting after a failure; -1 when every
    // row waits for its server.
    qsizetype NextRow() const;
    // Milliseconds until the first resting server may be tried again.
    int MsToNextTry() const;
    void DisConnect();
    void FtpError(int number);
    void ShowProgress(qint64 total, qint64 sent);
    // Writes the progress last reported into the panels and the caption.
    void ShowPendingProgress();
    // Lets the event loop run until `done` holds, the window closes or `maxMs` passed (no
    // limit when negative). False when the window is gone or closed.
    bool WaitUntil(const std::function<bool()> &done, int maxMs = -1);
    // Brings the list up to date with the rows (while the worker sends, at the next tick unless
    // `now`) and reports that they changed.
    void RefreshList(bool now = false);
    void ShowRows();
    void Finish();

    QList<FtpQueueItem> m_rows;
    // The rows as the list shows them, item for item.
    QList<FtpQueueItem> m_shown;
    bool m_rowsPending = false;
    QTreeWidget *m_list = nullptr;
    QLabel *m_fileName = nullptr;
    QLabel *m_fileSize = nullptr;
    QLabel *m_fileDone = nullptr;
    QLabel *m_estimated = nullptr;
    QLabel *m_speed = nullptr;
    FtpSession *m_session = nullptr;
    QTimer m_timer;
    bool m_working = false;
    bool m_tickPosted = false;
    bool m_closed = false;
    QElapsedTimer m_fileClock;
    // The progress last reported, whether the panels show it yet, and when they were last
    // written.
    qint64 m_progressTotal = 0;
    qint64 m_progressSent = 0;
    bool m_progressPending = false;
    QElapsedTimer m_progressShown;
    bool m_ftpFailed = false;
    // The server's answer when it refused the login of the current row, or when it was not
    // available (421).
    std::optional<QString> m_loginRefusal;
    std::optional<QString> m_unavailable;
    // The servers whose last row failed: when they may be tried again, and how many answers 421
    // in a row they gave. A server leaves when a row of it goes through or its rows leave.
    struct FailedServer
    {
        QDeadlineTimer nextTry;
        int unavailable = 0;
    };
    QHash<QString, FailedServer> m_failedServers;
    // "host:port" of the server the session logs in to.
    QString m_serverAddress;
    int m_retryPauseMs = DefaultRetryPauseMs;
};

// Where the rows of a server go and how to log in; when unset, the server's file and its
// password (FtpServers.h). Set by a caller that keeps its servers elsewhere.
extern std::function<std::optional<FtpLogin>(const QString &server)> FtpQueueLoginLookup;

// The queue window while it is loaded and not closed; nothing otherwise.
FtpQueueWindow *LoadedFtpQueue();

} // namespace orv

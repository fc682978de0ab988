#pragma once

#include "site/FtpQueue.h"
#include "site/FtpTransfer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QTreeWidget;

namespace orv {


// The upload queue "FTP - Kolejka zleceń": one window for the program. Its timer ticks every
// 100 ms from the moment it is loaded; a tick that finds rows starts the worker, which sends the
// first row again and again until the queue is empty, each to the server named in the row. The
// connection is kept while the rows go to one server. A row that failed stays first with
// "Err" and is tried again after a pause, except when the server refused the login: trying
// again cannot mend that and may lock the account, so every row of that server leaves the
// queue, a message names the server and its answer, and the other servers' rows go on. The
// window closes itself when the queue is empty;
// closing it, like "&Anuluj wszystkie", ends the connection and drops every row.
class FtpQueueWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TickMs = 100;
    static constexpr int DefaultRetryPauseMs = 5000;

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
    // The server's answer when it refused the login of the current row.
    std::optional<QString> m_loginRefusal;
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

#include "site/FtpQueueWindow.h"

#include "core/DialogHelpers.h"
#include "platform/FormRegistry.h"
#include "site/FtpServers.h"
#include "site/FtpTransfer.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

std::function<std::optional<FtpLogin>(const QString &server)> FtpQueueLoginLookup;

namespace {

// Where the rows of `server` go and how to log in: its server file and its password. Nothing
// when the server has no file, or when the password question was cancelled, which sets
// `cancelled`.
std::optional<FtpLogin> FtpLoginOf(const QString &server, bool &cancelled)
{
    cancelled = false;
    if (FtpQueueLoginLookup)
        return FtpQueueLoginLookup(server);
    const std::optional<FtpServerEntry> entry = ReadFtpServer(server);
    if (!entry)
        return std::nullopt;
    const std::optional<QString> password = FtpPasswordForConnection(server);
    if (!password) {
        cancelled = true;
        return std::nullopt;
    }
    return FtpLogin{entry->address, entry->port, entry->user, *password};
}

// The texts of a row in the list's columns.
QStringList FtpQueueRowTexts(const FtpQueueItem &row)
{
    return {row.fileName, row.size, row.remoteFolder, row.server, row.status};
}

QLabel *FtpQueuePanel(QWidget *parent, QGridLayout *grid, int row, const QString &label, const char *name,
                      const QString &text)
{
    grid->addWidget(new QLabel(label, parent), row, 0);
    auto *panel = new QLabel(text, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(160);
    grid->addWidget(panel, row, 1);
    return panel;
}

} // namespace

FtpQueueWindow::FtpQueueWindow()
{
    setObjectName(QStringLiteral("FTPQuene"));
    setWindowTitle(QStringLiteral("FTP - Kolejka zleceń"));

    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Do wysłania"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    m_list = new QTreeWidget(frame);
    m_list->setObjectName(QStringLiteral("QueneList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Plik"), QStringLiteral("Rozmiar"), QStringLiteral("Katalog"),
                             QStringLiteral("Serwer"), QStringLiteral("Status")});
    // All five columns in view when the window opens.
    m_list->setMinimumWidth(m_list->header()->length() + 2 * m_list->frameWidth());
    frameLayout->addWidget(m_list);
    layout->addWidget(frame);

    auto *grid = new QGridLayout();
    m_fileName = FtpQueuePanel(this, grid, 0, QStringLiteral("Wysłany plik"), "FileName", QString());
    m_fileSize = FtpQueuePanel(this, grid, 1, QStringLiteral("Rozmiar"), "FileSize", QStringLiteral("0 KB"));
    m_fileDone = FtpQueuePanel(this, grid, 2, QStringLiteral("Wysłane"), "FileDone", QStringLiteral("0 KB"));
    m_estimated = FtpQueuePanel(this, grid, 3, QStringLiteral("Do zakończenia"), "Estimated", QStringLiteral("00:00:00"));
    m_speed = FtpQueuePanel(this, grid, 4, QStringLiteral("Transfer"), "Speed", QStringLiteral("0 KB/s"));
    layout->addLayout(grid);

    auto *cancel = new QPushButton(QStringLiteral("&Anuluj wszystkie"), this);
    cancel->setObjectName(QStringLiteral("Command1"));
    connect(cancel, &QPushButton::clicked, this, &FtpQueueWindow::CancelAll);
    layout->addWidget(cancel, 0, Qt::AlignRight);

    m_session = new FtpSession(this);
    connect(m_session, &FtpSession::errorOccurred, this, &FtpQueueWindow::FtpError);
    connect(m_session, &FtpSession::loginRefused, this, [this](const QString &reply) { m_loginRefusal = reply; });
    connect(m_session, &FtpSession::serviceUnavailable, this, [this](const QString &reply) { m_unavailable = reply; });
    connect(m_session, &FtpSession::progress, this, &FtpQueueWindow::ShowProgress);
    // The speed is the file's own: the login and the folder steps before it do not count.
    connect(m_session, &FtpSession::sendingStarted, this, [this] { m_fileClock.start(); });

    // The tick runs as a posted call, not inside the timer's own event: while the worker waits
    // in a tick, Qt would deliver no timer event of the program (the tick's timer, still due,
    // stops every later activation), and the window's paint timer, the transfer's time-outs
    // and every other timer would stand still until the queue was empty.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_tickPosted || m_working)
            return;
        m_tickPosted = true;
        QMetaObject::invokeMethod(this, [this] {
            m_tickPosted = false;
            Tick();
        }, Qt::QueuedConnection);
    });
    m_timer.start(TickMs);

    // While the worker sends, the window is painted once a tick rather than after every event
    // of the transfer: painting after each had cost more than sending the files. What the
    // panels and the list have not shown yet is brought into them first, so that the picture
    // is the state of the queue at that moment.
    auto *paintTimer = new QTimer(this);
    connect(paintTimer, &QTimer::timeout, this, [this] {
        if (m_progressPending)
            ShowPendingProgress();
        if (m_rowsPending)
            ShowRows();
        if (updatesEnabled())
            return;
        setUpdatesEnabled(true);
        repaint();
        setUpdatesEnabled(false);
    });
    paintTimer->start(TickMs);
}

FtpQueueWindow::~FtpQueueWindow()
{
    m_closed = true;
    emit stopped();
}

void FtpQueueWindow::SetIdleTimeout(int milliseconds)
{
    m_session->SetIdleTimeout(milliseconds);
}

void FtpQueueWindow::Append(const QList<FtpQueueItem> &rows)
{
    for (const FtpQueueItem &row : rows) {
        const bool queued =
            std::any_of(m_rows.cbegin(), m_rows.cend(), [&row](const FtpQueueItem &other) { return other.key == row.key; });
        if (!queued)
            m_rows.append(row);
    }
    RefreshList();
}

void FtpQueueWindow::Tick()
{
    if (m_closed)
        return;
    QPointer<FtpQueueWindow> self(this);
    if (!m_rows.isEmpty() && !m_working) {
        DoFtp();
        if (!self || m_closed)
            return;
    }
    if (m_rows.isEmpty() && !m_working)
        Finish();
}

int FtpQueueWindow::TickCounter() const
{
    return m_fileClock.isValid() ? int(m_fileClock.elapsed() / TickMs) : 0;
}

void FtpQueueWindow::DoFtp()
{
    show();
    repaint();
    m_working = true;
    QString lastServer;
    QPointer<FtpQueueWindow> self(this);
    setUpdatesEnabled(false);
    const auto paintAgain = qScopeGuard([self] {
        if (!self)
            return;
        self->setUpdatesEnabled(true);
        if (self->m_rowsPending)
            self->ShowRows();
    });
    while (!m_rows.isEmpty()) {
        const qsizetype next = NextRow();
        if (next < 0) {
            // Every row waits for its server's pause; rows of another server appended meanwhile
            // go at once.
            if (!WaitUntil([this] { return NextRow() >= 0; }, MsToNextTry()))
                return;
            continue;
        }
        m_ftpFailed = false;
        m_loginRefusal.reset();
        m_unavailable.reset();
        const FtpQueueItem row = m_rows.at(next);
        if (m_session->IsLoggedIn() && row.server != lastServer)
            DisConnect();
        SendFile(row);
        if (!self || m_closed)
            return;
        // Rows may have been appended meanwhile, none taken out: the row sent is still at `next`.
        if (m_ftpFailed && m_loginRefusal) {
            DropRefusedServer(row.server, *m_loginRefusal);
            if (!self || m_closed)
                return;
            continue;
        }
        if (m_ftpFailed) {
            FailedServer &failed = m_failedServers[row.server];
            failed.nextTry = QDeadlineTimer(m_retryPauseMs);
            failed.unavailable = m_unavailable ? failed.unavailable + 1 : 0;
            if (failed.unavailable >= UnavailableTries) {
                DropUnavailableServer(row.server, *m_unavailable);
                if (!self || m_closed)
                    return;
                continue;
            }
            m_rows[next].status = QStringLiteral("Err");
        } else {
            lastServer = row.server;
            if (!m_failedServers.isEmpty())
                m_failedServers.remove(row.server);
            m_rows.removeAt(next);
        }
        RefreshList();
    }
    m_working = false;
}

void FtpQueueWindow::SendFile(const FtpQueueItem &row)
{
    m_fileName->setText(row.fileName);
    if (!m_session->IsLoggedIn()) {
        QPointer<FtpQueueWindow> self(this);
        // The password may be asked for: the window may be closed meanwhile.
        bool cancelled = false;
        const std::optional<FtpLogin> login = FtpLoginOf(row.server, cancelled);
        if (!self || m_closed)
            return;
        // The user declined to give the password: asking again every pause would not stop.
        if (cancelled) {
            CancelAll();
            return;
        }
        if (!login) {
            FtpError(FtpLoginFailed);
            return;
        }
        m_session->SetLogin(*login);
        m_serverAddress = login->host + QLatin1Char(':') + QString::number(login->port);
    }
    m_fileClock.start();
    m_session->Put(row.key, FTPWideDir(row.remoteFolder), row.remoteFolder + row.fileName);
    if (!WaitUntil([this] { return !m_session->IsBusy(); }))
        return;
    // What the panels show at the end of a row is the row's last progress, also when it failed.
    if (m_progressPending)
        ShowPendingProgress();
    if (m_ftpFailed)
        DisConnect();
}

qsizetype FtpQueueWindow::NextRow() const
{
    if (m_rows.isEmpty() || m_failedServers.isEmpty())
        return m_rows.isEmpty() ? -1 : 0;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const auto failed = m_failedServers.constFind(m_rows.at(i).server);
        if (failed == m_failedServers.cend() || failed->nextTry.hasExpired())
            return i;
    }
    return -1;
}

int FtpQueueWindow::MsToNextTry() const
{
    qint64 first = m_retryPauseMs;
    for (const FtpQueueItem &row : m_rows) {
        const auto failed = m_failedServers.constFind(row.server);
        if (failed != m_failedServers.cend())
            first = std::min(first, failed->nextTry.remainingTime());
    }
    return int(std::max<qint64>(first, 0));
}

qsizetype FtpQueueWindow::DropServerRows(const QString &server)
{
    m_failedServers.remove(server);
    const qsizetype dropped = m_rows.removeIf([&server](const FtpQueueItem &row) { return row.server == server; });
    RefreshList();
    return dropped;
}

void FtpQueueWindow::DropUnavailableServer(const QString &server, const QString &reply)
{
    const qsizetype dropped = DropServerRows(server);
    ShowError(QStringLiteral("Serwer FTP %1 (%2) nie przyjmuje teraz połączeń: %3\n\nPo %4 próbach pliki dla tego "
                             "serwera nie zostały wysłane (%5). Wyślij je ponownie później.")
                  .arg(server, m_serverAddress, reply)
                  .arg(UnavailableTries)
                  .arg(dropped));
}

void FtpQueueWindow::DropRefusedServer(const QString &server, const QString &reply)
{
    const qsizetype dropped = DropServerRows(server);
    // Said once the list no longer shows the rows; the queue goes on when the message is read.
    ShowError(QStringLiteral("Serwer FTP %1 (%2) nie przyjął logowania: %3\n\nPliki dla tego serwera nie zostały "
                             "wysłane (%4). Popraw nazwę użytkownika lub hasło serwera i wyślij je ponownie.")
                  .arg(server, m_serverAddress, reply)
                  .arg(dropped));
}

void FtpQueueWindow::DisConnect()
{
    m_session->DisConnect();
}

void FtpQueueWindow::FtpError(int number)
{
    // Once the row failed, nothing reported later clears it.
    if (IsFailingFtpError(number))
        m_ftpFailed = true;
}

void FtpQueueWindow::ShowProgress(qint64 total, qint64 sent)
{
    // The panels are written at most once a tick while a file goes out, and at once when it is
    // all sent: writing five texts (and laying the window out again) for every piece that went
    // out cost more time than the piece. What comes between is shown at the next tick.
    m_progressTotal = total;
    m_progressSent = sent;
    m_progressPending = true;
    if (sent >= total || !m_progressShown.isValid() || m_progressShown.elapsed() >= TickMs)
        ShowPendingProgress();
}

void FtpQueueWindow::ShowPendingProgress()
{
    m_progressPending = false;
    m_progressShown.start();
    const FtpProgressTexts texts = FtpProgress(m_progressTotal, m_progressSent, TickCounter());
    m_fileSize->setText(texts.fileSize);
    m_speed->setText(texts.speed);
    m_fileDone->setText(texts.fileDone);
    setWindowTitle(m_fileName->text() + QStringLiteral(" (") + QString::number(texts.percent) + QStringLiteral("%)"));
    m_estimated->setText(texts.estimated);
}

bool FtpQueueWindow::WaitUntil(const std::function<bool()> &done, int maxMs)
{
    QPointer<FtpQueueWindow> self(this);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &FtpQueueWindow::stopped, &loop, &QEventLoop::quit);
    const auto quitWhenDone = [&loop, &done] {
        if (done())
            loop.quit();
    };
    connect(m_session, &FtpSession::finished, &loop, quitWhenDone);
    connect(this, &FtpQueueWindow::rowsChanged, &loop, quitWhenDone);
    if (maxMs >= 0)
        limit.start(maxMs);
    if (done())
        return true;
    loop.exec();
    return self && !m_closed;
}

void FtpQueueWindow::RefreshList(bool now)
{
    // While the worker sends, the window is painted once a tick: the list follows the rows then,
    // as the panels do, and what the window shows is the same. Taking a sent row out of the
    // list makes it lay itself out anew (header and row height measured again), which after
    // every file held the next file back longer than the server takes to answer a command.
    if (now || updatesEnabled())
        ShowRows();
    else
        m_rowsPending = true;
    emit rowsChanged();
}

void FtpQueueWindow::ShowRows()
{
    // Rows leave, mostly at the front, and arrive at the end; they never change places. The
    // items of the rows that left go, run by run, the others are brought up to date in place,
    // compared with what they show as plain rows (the texts of the items themselves are slow
    // to read). Building the whole list again, or reading every item, after every change made a
    // long queue spend more time on its list than on sending.
    m_rowsPending = false;
    // The runs of shown rows that left, as (first, count), from the front: a shown row is still
    // queued when it is the next row of the queue not yet matched, keys being unique.
    QList<std::pair<qsizetype, qsizetype>> gone;
    for (qsizetype shown = 0, queued = 0; shown < m_shown.size(); ++shown) {
        if (queued < m_rows.size() && m_shown.at(shown).key == m_rows.at(queued).key) {
            ++queued;
            continue;
        }
        if (!gone.isEmpty() && gone.last().first + gone.last().second == shown)
            ++gone.last().second;
        else
            gone.append({shown, 1});
    }
    for (auto run = gone.crbegin(); run != gone.crend(); ++run) {
        m_list->model()->removeRows(int(run->first), int(run->second));
        m_shown.remove(run->first, run->second);
    }
    QList<QTreeWidgetItem *> added;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const FtpQueueItem &row = m_rows.at(i);
        if (i >= m_shown.size()) {
            auto *item = new QTreeWidgetItem(FtpQueueRowTexts(row));
            item->setData(0, Qt::UserRole, row.key);
            added << item;
            m_shown << row;
            continue;
        }
        FtpQueueItem &shown = m_shown[i];
        if (shown.key == row.key && shown.fileName == row.fileName && shown.size == row.size &&
            shown.remoteFolder == row.remoteFolder && shown.server == row.server && shown.status == row.status)
            continue;
        const QStringList texts = FtpQueueRowTexts(row);
        const QStringList before = FtpQueueRowTexts(shown);
        QTreeWidgetItem *item = m_list->topLevelItem(int(i));
        if (shown.key != row.key)
            item->setData(0, Qt::UserRole, row.key);
        for (int column = 0; column < int(texts.size()); ++column) {
            if (before.at(column) != texts.at(column))
                item->setText(column, texts.at(column));
        }
        shown = row;
    }
    if (!added.isEmpty())
        m_list->addTopLevelItems(added);
    while (m_list->topLevelItemCount() > m_rows.size())
        delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
    m_shown.resize(m_rows.size());
}

void FtpQueueWindow::CancelAll()
{
    if (m_closed)
        return;
    DisConnect();
    m_rows.clear();
    RefreshList(true);
    Finish();
}

void FtpQueueWindow::Finish()
{
    if (m_closed)
        return;
    m_closed = true;
    m_working = false;
    m_timer.stop();
    m_session->DisConnect();
    emit stopped();
    hide();
    FormRegistry::UnregisterForm(this);
    deleteLater();
}

void FtpQueueWindow::closeEvent(QCloseEvent *event)
{
    CancelAll();
    event->accept();
}

} // namespace orv

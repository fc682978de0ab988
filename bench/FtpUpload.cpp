// The FTP upload queue beside a common command-line FTP client, both sending the same folder to
// an FTP server of ours on the loopback address.
//
// The files, written fresh in a temporary folder: f000.bin to f499.bin of random bytes, their
// sizes drawn log-uniformly from 10 000 to 1 000 000 bytes (10 000 * 100^u, u uniform in [0, 1)
// from std::mt19937_64 seeded with 1): about 107 MB. The server is the pyftpdlib script of the
// tests (tests/site/servers/ftpserver.py) with a temporary home and one user with a password.
//
// Ours: a server file written for the server and its password kept for the run, as the server
// dialog keeps it where no keyring can be reached (the prompt service records a password
// question, which fails the run); the send dialog shown from its command, the server chosen, the
// folder "/ours/" typed and the 500 files listed, then "&Wyślij"; timed from that press until the
// queue window closes, its own 100 ms timer driving it (its first tick comes a tick after the
// press, which the user waits for too). The peer: `lftp -c "set ftp:passive-mode true; set ftp:ssl-allow false;
// open -u <user>,<password> -p <port> 127.0.0.1; mirror -R --no-perms <folder> /peer"`, a whole
// run of the process. After every run each file is checked on the server, size and bytes, and
// the remote folder is removed, so that the next run goes into a fresh one. Each side is timed
// as the median of three runs, the two taken in turn, ours first in the first and third turn and
// the peer first in the second.
//
// Usage: bench_FtpUpload [FOLDER]  (the files and the server's home go there; a temporary folder
// if none)

#include "site/FtpQueue.h"
#include "site/FtpQueueWindow.h"
#include "site/FtpSendDialog.h"
#include "site/FtpServers.h"

#include "core/SharedState.h"
#include "platform/Prompts.h"

#include "support/PageFrame.h"
#include "support/PeerRuns.h"
#include "support/RecordingPrompts.h"

#include "LoopbackServer.h"
#include "NoSecretService.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using orv::bench::Fail;

constexpr int Files = 500;
constexpr double SmallestFile = 10000;
constexpr double SizeSpan = 100; // the largest file is this many times the smallest
constexpr int Runs = 3;
constexpr double Target = 1.0; // our time at most this share of the peer's
constexpr int RunLimitMs = 10 * 60 * 1000;

const QString ServerName = QStringLiteral("bench");
const QString User = QStringLiteral("nadawca");
const QString Password = QStringLiteral("hasło-do-serwera-7");
const QString OurFolder = QStringLiteral("ours");
const QString PeerFolder = QStringLiteral("peer");

QString FileName(int n)
{
    return QStringLiteral("f%1.bin").arg(n, 3, 10, QLatin1Char('0'));
}

// The sizes of the files, in their order.
std::vector<qint64> FileSizes()
{
    std::mt19937_64 generator(1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<qint64> sizes;
    for (int n = 0; n < Files; ++n)
        sizes.push_back(qint64(SmallestFile * std::pow(SizeSpan, unit(generator))));
    return sizes;
}

QByteArray RandomBytes(qint64 size, quint64 seed)
{
    std::mt19937_64 generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 at = 0; at < size; at += 8) {
        const quint64 word = generator();
        for (qint64 k = 0; k < 8 && at + k < size; ++k)
            bytes[at + k] = char((word >> (8 * k)) & 0xff);
    }
    return bytes;
}

// Writes the files into `folder`; their full paths in order, or nothing when one failed.
QStringList WriteFiles(const QString &folder, qint64 &total)
{
    if (!QDir().mkpath(folder))
        return {};
    QStringList paths;
    total = 0;
    const std::vector<qint64> sizes = FileSizes();
    for (int n = 0; n < Files; ++n) {
        const QString path = folder + u'/' + FileName(n);
        const QByteArray bytes = RandomBytes(sizes[size_t(n)], quint64(n) + 1);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return {};
        paths += path;
        total += bytes.size();
    }
    return paths;
}

// "" when every local file arrived in `remote` whole and nothing else did, else what differs.
QString CheckSent(const QStringList &paths, const QString &remote)
{
    const QStringList arrived = QDir(remote).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (arrived.size() != paths.size())
        return QStringLiteral("%1 files on the server, not %2").arg(arrived.size()).arg(paths.size());
    for (const QString &path : paths) {
        QFile local(path);
        QFile sent(remote + u'/' + QFileInfo(path).fileName());
        if (!local.open(QIODevice::ReadOnly) || !sent.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot compare ") + sent.fileName();
        if (sent.size() != local.size())
            return QStringLiteral("%1: %2 bytes on the server, not %3").arg(sent.fileName()).arg(sent.size()).arg(local.size());
        if (sent.readAll() != local.readAll())
            return sent.fileName() + QStringLiteral(" differs from the local file");
    }
    return {};
}

struct Run
{
    double seconds = -1;
    QString error;
};

// One send as the user makes it: "Wyślij plik na serwer" shown from its command, the server
// chosen, "/ours/" typed as the folder, `paths` listed as its "open" lists the files chosen one
// by one, and "&Wyślij" pressed; timed from that press until the queue window, left to its own
// timer, has sent the last file and closed.
Run SendOurs(const QStringList &paths, orv::bench::RecordingPrompts &prompts)
{
    Run run;
    prompts.messages.clear();
    prompts.passwordQuestions.clear();
    QElapsedTimer clock;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<orv::FtpSendDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        dialog->ServersList->setCurrentIndex(dialog->ServersList->findText(ServerName));
        dialog->TargetDir->setText(u'/' + OurFolder + u'/');
        for (const QString &path : paths)
            dialog->Lista->addItem(path);
        clock.start();
        dialog->Command3->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    orv::xmn_ftpclient_Click();
    QPointer<orv::FtpQueueWindow> window = orv::LoadedFtpQueue();
    if (!clock.isValid() || !window) {
        run.error = QStringLiteral("the send dialog did not fill the queue: ") + prompts.messages.join(QStringLiteral(" / "));
        return run;
    }
    qint64 closedNs = -1;
    QString failed;
    QEventLoop loop;
    QObject::connect(window, &orv::FtpQueueWindow::stopped, &loop, [&] { closedNs = clock.nsecsElapsed(); });
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A row that fails would be tried again and again: the first "Err" ends the run.
    QObject::connect(window, &orv::FtpQueueWindow::rowsChanged, &loop, [&] {
        if (!window || !failed.isEmpty())
            return;
        for (const orv::FtpQueueItem &row : window->Rows()) {
            if (row.status == QLatin1String("Err")) {
                failed = row.fileName;
                QTimer::singleShot(0, window, &orv::FtpQueueWindow::CancelAll);
                return;
            }
        }
    });
    QTimer::singleShot(RunLimitMs, window, [&] {
        failed = QStringLiteral("(the run took too long)");
        window->CancelAll();
    });
    loop.exec();
    if (!failed.isEmpty())
        run.error = QStringLiteral("the row failed: ") + failed;
    else if (!prompts.passwordQuestions.isEmpty())
        run.error = QStringLiteral("the queue asked for a password: ") + prompts.passwordQuestions.join(u'/');
    else if (!prompts.messages.isEmpty())
        run.error = QStringLiteral("the queue said: ") + prompts.messages.join(QStringLiteral(" / "));
    else if (closedNs < 0)
        run.error = QStringLiteral("the window never closed");
    else
        run.seconds = closedNs / 1e9;
    return run;
}

// One whole run of the peer, sending `folder` into /peer.
Run SendPeer(const QString &folder, int port)
{
    Run run;
    QProcess peer;
    peer.setProcessEnvironment(orv::bench::WithoutProxy());
    peer.setStandardOutputFile(QProcess::nullDevice());
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString script = QStringLiteral("set ftp:passive-mode true; set ftp:ssl-allow false; "
                                          "open -u %1,%2 -p %3 127.0.0.1; mirror -R --no-perms %4 /%5")
                               .arg(User, Password)
                               .arg(port)
                               .arg(folder, PeerFolder);
    run.seconds = orv::bench::TimedPeerRun(peer, QStringLiteral("/usr/bin/lftp"), {QStringLiteral("-c"), script},
                                           QStringLiteral("lftp"), run.error, RunLimitMs);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No desktop keyring, as in the tests: the password stays in the run's memory, nothing of the
    // user's is touched, and no locked keyring holds every upload up until it gives up.
    const orvtest::NoSecretService noKeyring;
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString local = folder + QStringLiteral("/files");
    const QString home = folder + QStringLiteral("/home");
    QDir(local).removeRecursively();
    QDir(home).removeRecursively();
    if (!QDir().mkpath(home))
        return Fail(QStringLiteral("cannot make ") + home);

    qint64 total = 0;
    const QStringList paths = WriteFiles(local, total);
    if (paths.size() != Files)
        return Fail(QStringLiteral("cannot write the files into ") + local);
    std::printf("%d files, %.1f MB\n", Files, total / 1e6);

    const LoopbackServer server = LoopbackServer::Ftp(home, User, Password, folder + QStringLiteral("/commands.log"));
    if (server.Port() == 0)
        return Fail(QStringLiteral("the FTP server did not start: ") + server.Failure());

    // The program's folder with the server's file, its password kept for the run.
    orv::bench::PageFrame program;
    orv::bench::RecordingPrompts prompts;
    orv::SetPromptService(&prompts);
    if (!QDir().mkpath(orv::ProgramDir + QStringLiteral("FTPs"))
        || !orv::WriteFtpServer(ServerName, {User, QStringLiteral("127.0.0.1"), QString::number(server.Port()), Password}))
        return Fail(QStringLiteral("cannot write the server file"));

    std::vector<double> ours;
    std::vector<double> peer;
    const QString error = orv::bench::RunInTurn(
        Runs,
        [&]() -> QString {
            const Run run = SendOurs(paths, prompts);
            if (!run.error.isEmpty())
                return QStringLiteral("our queue: ") + run.error;
            if (const QString error = CheckSent(paths, home + u'/' + OurFolder); !error.isEmpty())
                return QStringLiteral("our queue: ") + error;
            ours.push_back(run.seconds);
            QDir(home + u'/' + OurFolder).removeRecursively();
            return {};
        },
        [&]() -> QString {
            const Run run = SendPeer(local, server.Port());
            if (!run.error.isEmpty())
                return run.error;
            if (const QString error = CheckSent(paths, home + u'/' + PeerFolder); !error.isEmpty())
                return QStringLiteral("lftp: ") + error;
            peer.push_back(run.seconds);
            QDir(home + u'/' + PeerFolder).removeRecursively();
            return {};
        });
    if (!error.isEmpty())
        return Fail(error);
    orv::SetPromptService(nullptr);

    return orv::bench::ReportBesidePeer("files", Files, "lftp", ours, peer, Target);
}

/*
 * Runs a Python server on the loopback address as a child process and learns its port from what it
 * prints. The named constructors choose the arguments: Python's http.server, or one of the scripts
 * in the test sources' servers folder. The constructor sends error output to a temporary file and
 * waits for a line naming the port. On failure, m_failure holds the reason along with everything
 * the server wrote. Pause stops and resumes the process with signals, and Stop, which the
 * destructor also runs, kills it.
 */
#include "LoopbackServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString ServersFolder = QStringLiteral(ORV_TEST_SOURCE_DIR "/site/servers/");

} // namespace

LoopbackServer LoopbackServer::Files(const QString &folder)
{
    // Port 0 lets the system choose a free port, which http.server then prints.
    return LoopbackServer({QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder, QStringLiteral("0")});
}

LoopbackServer LoopbackServer::RecordingFiles(const QString &folder, const QStringList &redirects)
{
    return LoopbackServer(QStringList{ServersFolder + QStringLiteral("recordingfiles.py"), folder} + redirects);
}

LoopbackServer LoopbackServer::Misbehaving()
{
    return LoopbackServer({ServersFolder + QStringLiteral("misbehaving.py")});
}

LoopbackServer LoopbackServer::Ftp(const QString &home, const QString &user, const QString &password,
                                   const QString &log, const QStringList &options)
{
    return LoopbackServer(QStringList{ServersFolder + QStringLiteral("ftpserver.py"), QStringLiteral("--home"), home,
                                      QStringLiteral("--user"), user, QStringLiteral("--password"), password,
                                      QStringLiteral("--log"), log}
                          + options);
}

LoopbackServer::LoopbackServer(const QStringList &arguments)
    : m_process(std::make_unique<QProcess>()),
      m_errors(std::make_unique<QTemporaryFile>())
{
    if (!m_errors->open()) {
        m_failure = QStringLiteral("no file for the server's error output: ") + m_errors->errorString();
        return;
    }
    // Only the file's name is needed; closing it leaves the file for QProcess to open as the
    // child's error output.
    m_errors->close();
    m_process->setStandardErrorFile(m_errors->fileName());
    // -u keeps Python's output unbuffered, so the port line arrives as soon as it is printed.
    m_process->start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-u")} + arguments);
    WaitForPort();
}

LoopbackServer::LoopbackServer(LoopbackServer &&) noexcept = default;

LoopbackServer::~LoopbackServer()
{
    Stop();
}

void LoopbackServer::WaitForPort()
{
    // The port counts once a character other than a digit follows it: the line may come in pieces.
    static const QRegularExpression portText(QStringLiteral("port (\\d+)\\D"));
    const QDeadlineTimer deadline(StartMs);
    QByteArray printed;
    while (!deadline.hasExpired()) {
        // Gives up early once the process has ended and nothing is left to read.
        if (m_process->state() == QProcess::NotRunning && m_process->bytesAvailable() == 0)
            break;
        // Returns early when the process ends or closes its output; the deadline alone decides.
        if (!m_process->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))) &&
            m_process->state() == QProcess::Running)
            QThread::msleep(10);
        printed += m_process->readAllStandardOutput();
        // Everything printed so far is matched each time, so a line split across reads still
        // matches. "port 80" then "80 (" gives "port 8080 (", and so 8080.
        const QRegularExpressionMatch match = portText.match(QString::fromUtf8(printed));
        if (match.hasMatch()) {
            m_port = match.captured(1).toInt();
            return;
        }
    }
    QFile errors(m_errors->fileName());
    const QByteArray written = errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray();
    // Still running means the deadline passed. Otherwise the process either never started or
    // exited before naming a port.
    if (m_process->state() != QProcess::NotRunning)
        m_failure = QStringLiteral("no port named in %1 s").arg(StartMs / 1000);
    else if (m_process->error() == QProcess::FailedToStart)
        m_failure = QStringLiteral("/usr/bin/python3 does not start: ") + m_process->errorString();
    else
        m_failure = QStringLiteral("the server ended (%1) before naming its port").arg(m_process->exitCode());
    // Both standard output and the error file's contents are appended, trimmed.
    m_failure += QStringLiteral("; it wrote: ") + QString::fromUtf8(printed + written).trimmed();
}

QString LoopbackServer::Address(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void LoopbackServer::Pause(bool paused) const
{
    // Signals only a process that is still running: SIGSTOP freezes it, SIGCONT resumes it.
    if (m_process && m_process->state() != QProcess::NotRunning)
        ::kill(pid_t(m_process->processId()), paused ? SIGSTOP : SIGCONT);
}

void LoopbackServer::Stop()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill(); // our own child, by its process id; a paused one ends too
    // Waits at most StartMs for the process to end.
    m_process->waitForFinished(StartMs);
}

int LoopbackServer::ClosedPort()
{
    // Binds a socket to port 0 on the loopback address so the system assigns a free port, then
    // reads that port back. The socket is closed without ever listening. Returns 0 when bind or
    // getsockname fails.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

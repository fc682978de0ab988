/*
 * Starts a Python server as a child process and learns its port from what the server prints. Files
 * and Misbehaving both go through the private constructor, which leaves m_port at 0 unless a "port
 * N" match appears on standard output within five seconds. The destructor kills the child if it
 * still runs and waits for it. Address builds URLs from m_port, and ClosedPort asks the system for
 * a free loopback port without listening on it.
 */
#include "LoopbackServer.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackServer LoopbackServer::Files(const QString &folder)
{
    // A port of "0" lets http.server take any free port, which it then prints; "-u" keeps Python's
    // output unbuffered, so that line arrives while the server waits for requests.
    return LoopbackServer({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                           QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder,
                           QStringLiteral("0")});
}

LoopbackServer LoopbackServer::Misbehaving()
{
    return LoopbackServer({QStringLiteral("-u"), QStringLiteral(ORV_TEST_SOURCE_DIR "/site/servers/misbehaving.py")});
}

LoopbackServer::LoopbackServer(const QStringList &arguments)
    : m_process(std::make_unique<QProcess>())
{
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(QStringLiteral("/usr/bin/python3"), arguments);
    // A process that does not start in five seconds leaves m_port at 0, which Port reports as
    // failure.
    if (!m_process->waitForStarted(5000))
        return;
    // Both servers name their port on their first line: "port N" or "... port N (http://...".
    static const QRegularExpression portText(QStringLiteral("port (\\d+)"));
    const QDeadlineTimer deadline(5000);
    QByteArray printed;
    // Output is gathered across reads, since the port line may arrive in pieces; the loop ends on
    // a match, at the deadline, or when the process exits.
    while (m_port == 0 && !deadline.hasExpired() && m_process->state() == QProcess::Running) {
        // The wait is kept at least 1 ms, so an expired deadline never becomes a zero or negative
        // timeout.
        m_process->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        printed += m_process->readAllStandardOutput();
        const QRegularExpressionMatch match = portText.match(QString::fromUtf8(printed));
        if (match.hasMatch())
            m_port = match.captured(1).toInt();
    }
}

LoopbackServer::~LoopbackServer()
{
    // A moved-from object holds a null m_process and has nothing to stop.
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill(); // our own child, by its process id
    m_process->waitForFinished(5000);
}

QString LoopbackServer::Address(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

int LoopbackServer::ClosedPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Binding to port 0 makes the system choose a free port, and getsockname reads the number
    // back; any failure leaves the result at 0.
    if (::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

// A web server of Python's standard library on a free loopback port, for the benchmarks that
// fetch pages: started through /usr/bin/python3, its port read from what it prints, stopped by
// its process id.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <csignal>

namespace orv::bench {

class PythonServer
{
public:
    static constexpr int StartMs = 10000;

    PythonServer() = default;
    PythonServer(const PythonServer &) = delete;
    PythonServer &operator=(const PythonServer &) = delete;

    // Runs python3 with `arguments`; "" once it has printed "port <n>", else why not. What it
    // writes to its error channel (a line a request) is dropped.
    QString Start(const QStringList &arguments)
    {
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-u")} + arguments);
        if (!m_process.waitForStarted(StartMs))
            return QStringLiteral("the server did not start: ") + m_process.errorString();
        static const QRegularExpression portLine(QStringLiteral("port (\\d+)"));
        QElapsedTimer waited;
        waited.start();
        QByteArray printed;
        while (waited.elapsed() < StartMs) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(StartMs - waited.elapsed())))
                break;
            while (m_process.canReadLine()) {
                printed += m_process.readLine();
                const QRegularExpressionMatch match = portLine.match(QString::fromLatin1(printed));
                if (match.hasMatch()) {
                    m_port = match.captured(1).toInt();
                    return {};
                }
            }
        }
        return QStringLiteral("the server printed no port: ") + QString::fromLatin1(printed);
    }

    // Python's own file server (`http.server`) on `folder`.
    QString StartFileServer(const QString &folder)
    {
        return Start({QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                      QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder, QStringLiteral("0")});
    }

    ~PythonServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(5000)) {
            ::kill(pid_t(m_process.processId()), SIGKILL);
            m_process.waitForFinished(5000);
        }
    }

    int Port() const { return m_port; }

    // http://127.0.0.1:<port>/ followed by `path`.
    QString Address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_port) + path;
    }

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace orv::bench

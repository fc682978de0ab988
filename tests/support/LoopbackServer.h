#pragma once

#include <QProcess>
#include <QString>

// A server on 127.0.0.1 that a test starts for itself through /usr/bin/python3, on a free
// port that the server prints. It is stopped, by its own process, when the object dies.
class LoopbackServer
{
public:
    // Python's http.server serving the files of `folder`.
    static LoopbackServer Files(const QString &folder);
    // Our misbehaving server (tests/site/servers/misbehaving.py).
    static LoopbackServer Misbehaving();

    LoopbackServer(LoopbackServer &&) = default;
    ~LoopbackServer();

    // 0 when the server did not start or printed no port within a few seconds.
    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    QString Address(const QString &path) const;

    // A port on 127.0.0.1 on which nothing listens (it was free a moment ago).
    static int ClosedPort();

private:
    explicit LoopbackServer(const QStringList &arguments);

    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;
class QTemporaryFile;

// A server on 127.0.0.1 that a test or a benchmark starts for itself through /usr/bin/python3, on
// a free port that the server names on its first line ("port N", or "... port N (http://..."). It
// is stopped, by its own process id, when the object dies.
class LoopbackServer
{
public:
    // How long a server may take to start and name its port. Python alone takes about a second
    // to start on two cores that other programs keep busy, and a server loads its modules after
    // that: the whole wait is taken before the server counts as not started.
    static constexpr int StartMs = 30000;

    // /usr/bin/python3 -u with `arguments`: a script and its arguments, or "-c", a program and
    // its arguments.
    explicit LoopbackServer(const QStringList &arguments);

    // Python's http.server serving the files of `folder`.
    static LoopbackServer Files(const QString &folder);
    // The files of `folder` as Files serves them; the server writes down the path of every
    // request as it came and answers "/requests" with those paths, one a line
    // (tests/site/servers/recordingfiles.py). Each of `redirects`, "PATH=LOCATION", makes a
    // request for PATH answer 302 with that Location.
    static LoopbackServer RecordingFiles(const QString &folder, const QStringList &redirects = {});
    // Our misbehaving server (tests/site/servers/misbehaving.py).
    static LoopbackServer Misbehaving();
    // Our FTP server (tests/site/servers/ftpserver.py): `home` for one user `user` with
    // `password`, every command written to the file `log`; `options` choose its misbehaviours.
    static LoopbackServer Ftp(const QString &home, const QString &user, const QString &password, const QString &log,
                              const QStringList &options = {});

    LoopbackServer(LoopbackServer &&) noexcept;
    LoopbackServer &operator=(LoopbackServer &&) = delete;
    ~LoopbackServer();

    // 0 when the server did not start or named no port within StartMs.
    int Port() const { return m_port; }
    // Why there is no port (what the server wrote, or how it ended); empty when there is one.
    QString Failure() const { return m_failure; }
    // "http://127.0.0.1:<port>" followed by `path`.
    QString Address(const QString &path) const;

    // Stops the server without closing anything (it answers nothing until resumed), or resumes it.
    void Pause(bool paused) const;
    // Ends the server now, by its process id.
    void Stop();

    // A port on 127.0.0.1 on which nothing listens (it was free a moment ago).
    static int ClosedPort();

private:
    void WaitForPort();

    std::unique_ptr<QProcess> m_process;
    // What the server writes to its error channel (a line a request for some): a file, which
    // never fills up and stops the server as an unread pipe would.
    std::unique_ptr<QTemporaryFile> m_errors;
    int m_port = 0;
    QString m_failure;
};

/*
 * Tests the FTP upload session and the queue window that drives it, each against a real FTP server
 * process on the loopback address. The transfer tests call FtpSession::Put, mostly through
 * RunFtpPut, then check the server's command log, the stored files and the error numbers the
 * session signalled. The queue tests go through FtpQueueFixture: rows are appended with
 * AppendToFtpQueue, logins come from the replaced FtpQueueLoginLookup, and RunQueue stops the
 * window's timer and calls Tick, which returns once the queue is empty or cancelled. TearDown
 * clears the loaded window and the lookup between tests, and Prompts().Reset() clears the recorded
 * prompts where a test loops over cases.
 */
#include "site/FtpQueue.h"
#include "site/FtpQueueWindow.h"
#include "site/FtpTransfer.h"

#include "site/FtpServers.h"

#include "CoreTestSupport.h"
#include "LoopbackServer.h"
#include "QtPrinters.h"
#include "SecretService.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <random>

using namespace orv;
using namespace orvtest;

namespace {

// Our FTP server (LoopbackServer::Ftp) with a temporary home and a command log; stopped, by its
// own process, when the object dies.
class FtpTestServer
{
public:
    // Shared by every server and login the tests build; several tests search window texts,
    // messages and files for Password to prove it is never shown or stored.
    static inline const QString User = QStringLiteral("jan");
    static inline const QString Password = QStringLiteral("tajne-hasło-42");

    // The members are built in the order they are declared (m_dir, m_home, m_server), so the
    // temporary folder exists before MadeHome and LogPath use it; moving m_dir below the others
    // would hand them a folder not yet made.
    explicit FtpTestServer(const QStringList &options = {})
        : m_home(MadeHome(m_dir)),
          m_server(LoopbackServer::Ftp(m_home, User, Password, LogPath(), options))
    {
    }

    // A port of 0 is what the tests treat as a server that did not start; each test asserts
    // against it and prints Failure() to say why.
    int Port() const { return m_server.Port(); }
    QString Failure() const { return m_server.Failure(); }
    // Stops the server without closing anything (it answers nothing until resumed), or resumes it.
    void Pause(bool paused) const { m_server.Pause(paused); }
    // Used to make the server go away between two rows, so the next row finds nobody answering.
    void Stop() { m_server.Stop(); }
    QString Home() const { return m_home; }
    // The log lies in the temporary folder next to home, not inside it, so tests can expect an
    // empty home on a server that stored nothing.
    QString LogPath() const { return m_dir.path() + QStringLiteral("/commands.log"); }
    // The address is the IPv4 loopback literal, and the port is read from the running server each
    // time.
    FtpLogin Login() const { return {QStringLiteral("127.0.0.1"), Port(), User, Password}; }

    // Every line of the command log as it stands. A command is written down before the server
    // answers it, so whatever the client has had an answer to is there already.
    QStringList Log() const { return QString::fromUtf8(FtpLogBytes()).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // The lines of the log that matter for the order of a row's steps: connections, logins,
    // folder steps, STOR, QUIT, and a connection the server broke off.
    QStringList Steps() const { return StepsOf(Log()); }

    // The steps once the server has seen every connection close, which it writes down last,
    // after the client has gone: as long as a busy machine needs (half a minute at most).
    QStringList StepsOnceClosed() const
    {
        // The server writes CLOSE only after the client has gone, so the log is polled until every
        // CONNECT has its CLOSE or 30 s have passed.
        const QDeadlineTimer deadline(30000);
        QStringList lines = Log();
        // AllClosed is also true for a log with no connections, so a server nobody reached returns
        // at once.
        while (!AllClosed(lines) && !deadline.hasExpired()) {
            // Events are processed between reads so that a client living on this thread can finish
            // closing its connection while the loop waits.
            QCoreApplication::processEvents();
            QThread::msleep(20);
            lines = Log();
        }
        // On a time-out the lines are returned as they stand, and the test's comparison shows what
        // was missing.
        return StepsOf(lines);
    }

    // How many lines of the log start with the command `command` (after the connection number).
    qsizetype Count(const QString &command) const
    {
        // The command is the second blank-separated field: for "3 STOR /a3" it is "STOR", and the
        // match is exact, so "STOR" does not count other commands that begin with it.
        qsizetype count = 0;
        for (const QString &line : Log()) {
            if (line.section(QLatin1Char(' '), 1, 1) == command)
                ++count;
        }
        return count;
    }

    static int ClosedPort() { return LoopbackServer::ClosedPort(); }

private:
    // Makes "home" inside the temporary folder and returns its path, which the server serves as
    // the user's root.
    static QString MadeHome(const QTemporaryDir &dir)
    {
        QDir(dir.path()).mkdir(QStringLiteral("home"));
        return dir.path() + QStringLiteral("/home");
    }

    static QStringList StepsOf(const QStringList &lines)
    {
        // A line must start with the connection number and one of these commands followed by a
        // blank or the end: "1 PASS ***" matches, "1 LIST" does not, and no longer word that
        // begins with CONNECT matches either.
        static const QRegularExpression step(QStringLiteral("^\\d+ (CONNECT|USER|PASS|MKD|CWD|STOR|QUIT|CLOSE|DROPPED)( |$)"));
        QStringList steps;
        for (const QString &line : lines) {
            if (step.match(line).hasMatch())
                steps << line;
        }
        return steps;
    }

    // Whether every connection in `lines` has closed.
    static bool AllClosed(const QStringList &lines)
    {
        qsizetype open = 0;
        for (const QString &line : lines) {
            const QString command = line.section(QLatin1Char(' '), 1, 1);
            open += command == QLatin1String("CONNECT") ? 1 : command == QLatin1String("CLOSE") ? -1 : 0;
        }
        return open == 0;
    }

    // An empty array when the log cannot be opened, as before the server has written anything.
    QByteArray FtpLogBytes() const
    {
        QFile file(LogPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_home;
    // Declared last so it starts once the folder and home exist, and so it is destroyed first,
    // stopping the server before its folder goes.
    LoopbackServer m_server;
};

// `size` bytes drawn from a generator seeded with `seed`.
QByteArray FtpTestBytes(qsizetype size, unsigned seed)
{
    // The same seed always gives the same bytes, so a test can compare what the server stored with
    // a second call or with the array it kept; each byte is the low 8 bits of one 32-bit draw.
    std::mt19937 generator(seed);
    // Uninitialized is enough because the loop below overwrites every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator() & 0xff);
    return bytes;
}

QString WriteFtpTestFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    // The path is returned even when the file could not be written, so a failed write shows up
    // later as different bytes on the server.
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Sets environment variables for its lifetime and puts the old values back.
class FtpTestEnvironment
{
public:
    // Each variable's old value is saved before it is replaced, so the destructor can put the
    // environment back as it was.
    explicit FtpTestEnvironment(const QList<std::pair<const char *, QByteArray>> &values)
    {
        for (const auto &[name, value] : values) {
            // qgetenv gives an empty array both for an unset variable and for one set to nothing,
            // so whether it was set is kept apart, and the destructor unsets what had been unset.
            m_old.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, value);
        }
    }
    // Runs when the test scope ends, so later tests see the environment the process had before.
    ~FtpTestEnvironment()
    {
        for (const Old &old : std::as_const(m_old)) {
            if (old.set)
                qputenv(old.name, old.value);
            else
                qunsetenv(old.name);
        }
    }

private:
    struct Old
    {
        // Only the pointer is kept, so the name must outlive this object; the tests pass string
        // literals.
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Old> m_old;
};

// What one upload of a session reported.
struct FtpPutOutcome
{
    // Every error number the session signalled during the upload, in order; a successful upload
    // leaves it empty.
    QList<int> errors;
    QStringList refusals; // the server's answers to a refused login
    QStringList unavailable; // the server's answers "not available" (421)
    // -1 in both progress fields means no progress was reported at all.
    qint64 lastTotal = -1;
    qint64 lastSent = -1;
    // Set by the finished signal; false after RunFtpPut means the 20 s wait ran out.
    bool finished = false;
};

// Runs one upload on `session` and waits (at most 20 s) for its end.
FtpPutOutcome RunFtpPut(FtpSession &session, const QString &localPath, const QString &folder, const QString &remotePath)
{
    // All five connections capture locals of this function, which is why each is kept and cut
    // before returning: a session used again for a later upload must not write into an outcome or
    // loop that no longer exists.
    FtpPutOutcome outcome;
    QEventLoop loop;
    const auto onError = QObject::connect(&session, &FtpSession::errorOccurred, [&outcome](int number) {
        outcome.errors << number;
    });
    const auto onRefusal = QObject::connect(&session, &FtpSession::loginRefused, [&outcome](const QString &reply) {
        outcome.refusals << reply;
    });
    const auto onUnavailable = QObject::connect(&session, &FtpSession::serviceUnavailable,
                                                [&outcome](const QString &reply) { outcome.unavailable << reply; });
    const auto onProgress = QObject::connect(&session, &FtpSession::progress, [&outcome](qint64 total, qint64 sent) {
        outcome.lastTotal = total;
        outcome.lastSent = sent;
    });
    const auto onEnd = QObject::connect(&session, &FtpSession::finished, [&outcome, &loop] {
        outcome.finished = true;
        loop.quit();
    });
    // Put can end before it returns, as the refused calls in later tests show, so the finished
    // flag is checked before any event loop is started.
    session.Put(localPath, FTPWideDir(folder), remotePath);
    if (!outcome.finished) {
        // The timer bounds the wait at 20 s; when it fires, finished stays false and the test
        // reports it.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(onError);
    QObject::disconnect(onRefusal);
    QObject::disconnect(onUnavailable);
    QObject::disconnect(onProgress);
    QObject::disconnect(onEnd);
    return outcome;
}

// Each folder becomes, per path prefix, a make-folder step and an enter-folder step: "/a/b" gives
// "/", "/a", "/a/b"; a trailing slash adds no empty step; a relative folder such as "rel/sub/"
// gets no "/" step; an empty folder is treated as "/". The "*" that marks the make steps is part
// of the expected text.
TEST(FtpTransferTest, FolderStepsMakeAndEnterEveryPrefix)
{
    const struct
    {
        QString folder;
        QStringList commands;
    } cases[] = {
        {QStringLiteral("/"), {QStringLiteral("*MKD /"), QStringLiteral("CWD /")}},
        {QStringLiteral("/www/"),
         {QStringLiteral("*MKD /"), QStringLiteral("CWD /"), QStringLiteral("*MKD /www"), QStringLiteral("CWD /www")}},
        {QStringLiteral("/a/b"),
         {QStringLiteral("*MKD /"), QStringLiteral("CWD /"), QStringLiteral("*MKD /a"), QStringLiteral("CWD /a"),
          QStringLiteral("*MKD /a/b"), QStringLiteral("CWD /a/b")}},
        {QStringLiteral("rel/sub/"),
         {QStringLiteral("*MKD rel"), QStringLiteral("CWD rel"), QStringLiteral("*MKD rel/sub"), QStringLiteral("CWD rel/sub")}},
        {U("/strona główna/"),
         {QStringLiteral("*MKD /"), QStringLiteral("CWD /"), U("*MKD /strona główna"), U("CWD /strona główna")}},
        {QString(), {QStringLiteral("*MKD /"), QStringLiteral("CWD /")}},
    };
    // The folder is printed with a failure so the failing case can be told apart.
    for (const auto &c : cases)
        EXPECT_EQ(FTPWideDir(c.folder), c.commands) << c.folder.toStdString();
}

// The path goes into the address whole and percent-encoded: the leading "/" becomes %2F, as in an
// ftp URL whose path starts at the root, while later slashes stay; blanks and UTF-8 bytes are
// escaped, "#" and "?" become %23 and %3F so they start no fragment or query, and an IPv6 host is
// put in brackets.
TEST(FtpTransferTest, AddressCarriesThePathWholeAndEncoded)
{
    const struct
    {
        QString host;
        QString path;
        QByteArray address;
    } cases[] = {
        {QStringLiteral("127.0.0.1"), QStringLiteral("/www/index.htm"), "ftp://127.0.0.1:21/%2Fwww/index.htm"},
        {QStringLiteral("host"), U("/a b/żółw.htm"), "ftp://host:21/%2Fa%20b/%C5%BC%C3%B3%C5%82w.htm"},
        {QStringLiteral("host"), QStringLiteral("rel/x#1?.htm"), "ftp://host:21/rel/x%231%3F.htm"},
        {QStringLiteral("::1"), QStringLiteral("/f"), "ftp://[::1]:21/%2Ff"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FtpAddress(c.host, 21, c.path), c.address) << c.path.toStdString();
}

// Exactly these five numbers fail a row among those tried; 0, 12 and the neighbours 2104, 2107 and
// 2122 do not, so the failing set is not a plain range.
TEST(FtpTransferTest, ErrorNumbersThatFailARow)
{
    for (int number : {2105, 2106, 2108, 2120, 2121})
        EXPECT_TRUE(IsFailingFtpError(number)) << number;
    for (int number : {0, 2107, 2104, 2122, 12})
        EXPECT_FALSE(IsFailingFtpError(number)) << number;
}

// One session sends two files: the server log must show a single connection (number 1), one USER
// and PASS, the folder steps again before each STOR, and QUIT only when DisConnect is called.
TEST(FtpTransferTest, OneLoginForSeveralUploadsAndTheStepsInOrder)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    QTemporaryDir local;
    // 70000 random bytes for the first file, and a ten-byte second file with a non-ASCII name with
    // blanks that must reach the server as it stands.
    const QByteArray first = FtpTestBytes(70000, 1);
    const QByteArray second = FtpTestBytes(10, 2);
    const QString firstPath = WriteFtpTestFile(local.path(), QStringLiteral("first.bin"), first);
    const QString secondPath = WriteFtpTestFile(local.path(), U("druga strona ąę.htm"), second);

    FtpSession session;
    session.SetLogin(server.Login());
    FtpPutOutcome outcome = RunFtpPut(session, firstPath, QStringLiteral("/www/"), QStringLiteral("/www/first.bin"));
    EXPECT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.errors.isEmpty()) << outcome.errors.size();
    // The last progress report must give the full size as both the total and the amount sent.
    EXPECT_EQ(outcome.lastTotal, first.size());
    EXPECT_EQ(outcome.lastSent, first.size());
    // The login outlives the upload, which is what lets the second Put go out without a new USER
    // and PASS.
    EXPECT_TRUE(session.IsLoggedIn());
    outcome = RunFtpPut(session, secondPath, QStringLiteral("/www/"), U("/www/druga strona ąę.htm"));
    EXPECT_TRUE(outcome.errors.isEmpty());
    // Ends the session, which must send QUIT and leave it logged out.
    session.DisConnect();
    EXPECT_FALSE(session.IsLoggedIn());

    EXPECT_EQ(FileBytes(server.Home() + QStringLiteral("/www/first.bin")), first);
    EXPECT_EQ(FileBytes(server.Home() + U("/www/druga strona ąę.htm")), second);
    // The server writes the password as "***", so the expected log holds no password.
    const QStringList expected = {
        QStringLiteral("1 CONNECT"),  QStringLiteral("1 USER jan"),       QStringLiteral("1 PASS ***"),
        QStringLiteral("1 MKD /"),    QStringLiteral("1 CWD /"),          QStringLiteral("1 MKD /www"),
        QStringLiteral("1 CWD /www"), QStringLiteral("1 STOR /www/first.bin"),
        QStringLiteral("1 MKD /"),    QStringLiteral("1 CWD /"),          QStringLiteral("1 MKD /www"),
        QStringLiteral("1 CWD /www"), U("1 STOR /www/druga strona ąę.htm"), QStringLiteral("1 QUIT"),
        QStringLiteral("1 CLOSE")};
    // StepsOnceClosed waits for the CLOSE the server writes after the client has gone; Steps()
    // could still lack it.
    EXPECT_EQ(server.StepsOnceClosed(), expected);
}

// Each case starts its own server made to fail in one way and checks the single error number,
// which answers are passed on as a refused login or as "not available", and that the session ends
// neither logged in nor busy.
TEST(FtpTransferTest, FailuresGiveTheirNumbers)
{
    QTemporaryDir local;
    const QString path = WriteFtpTestFile(local.path(), QStringLiteral("page.htm"), FtpTestBytes(50000, 3));
    // The server's 421 answer text, as passed on through serviceUnavailable.
    const QString notAvailable = QStringLiteral("421 Service not available, closing control connection.");
    const struct
    {
        QStringList serverOptions;
        QString folder;
        int number;
        QString unavailable; // the answer reported as "not available", if any
    } cases[] = {
        {{QStringLiteral("--refuse-login")}, QStringLiteral("/"), FtpLoginFailed, {}},
        // Answers to the password that say "not now", not "no": libcurl takes a 421 for the
        // server going away and any other for a failed login, yet neither refuses the login.
        {{QStringLiteral("--login-reply"), QStringLiteral("421")}, QStringLiteral("/"), FtpTimedOut, notAvailable},
        {{QStringLiteral("--login-reply"), QStringLiteral("451")}, QStringLiteral("/"), FtpLoginFailed, {}},
        // A server with no room for one more user says so instead of its greeting.
        {{QStringLiteral("--busy")}, QStringLiteral("/"), FtpTimedOut, QStringLiteral("421 Too many users, try again later.")},
        {{QStringLiteral("--readonly"), QStringLiteral("ro")}, QStringLiteral("/ro/"), FtpTransferFailed, {}},
        {{QStringLiteral("--readonly"), QStringLiteral("ro")}, QStringLiteral("/ro/new/"), FtpFolderFailed, {}},
        // A time-out of ours is no answer of the server.
        {{QStringLiteral("--stall")}, QStringLiteral("/"), FtpTimedOut, {}},
    };
    // A fresh server and session per case, so no login or state carries over from the case before.
    for (const auto &c : cases) {
        FtpTestServer server(c.serverOptions);
        ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
        FtpSession session;
        // 700 ms without traffic ends the stalled case quickly; the cases that get an answer end
        // before it matters.
        session.SetIdleTimeout(700);
        session.SetLogin(server.Login());
        // The remote path is the case's folder plus the file name, e.g. "/ro/new/page.htm".
        const FtpPutOutcome outcome = RunFtpPut(session, path, c.folder, c.folder + QStringLiteral("page.htm"));
        EXPECT_TRUE(outcome.finished) << c.folder.toStdString();
        EXPECT_EQ(outcome.errors, QList<int>{c.number}) << c.serverOptions.join(' ').toStdString();
        // Only the refused login is reported as such, with the server's answer.
        const QStringList refusals = c.serverOptions.contains(QStringLiteral("--refuse-login"))
                                         ? QStringList{QStringLiteral("530 Authentication failed.")}
                                         : QStringList();
        EXPECT_EQ(outcome.refusals, refusals) << c.serverOptions.join(' ').toStdString();
        // An empty expected answer in the table means nothing may come through serviceUnavailable.
        EXPECT_EQ(outcome.unavailable, c.unavailable.isEmpty() ? QStringList() : QStringList{c.unavailable})
            << c.serverOptions.join(' ').toStdString();
        // Whatever the failure, the session must end logged out and free for a new Put.
        EXPECT_FALSE(session.IsLoggedIn());
        EXPECT_FALSE(session.IsBusy());
    }
}

// ClosedPort gives a port nothing listens on, so the connection itself fails and nothing else is
// tried.
TEST(FtpTransferTest, NoServerListeningIsAConnectFailure)
{
    QTemporaryDir local;
    const QString path = WriteFtpTestFile(local.path(), QStringLiteral("a.htm"), "x");
    FtpSession session;
    session.SetLogin({QStringLiteral("127.0.0.1"), FtpTestServer::ClosedPort(), QStringLiteral("jan"), QStringLiteral("p")});
    // The error list must hold only FtpConnectFailed, no further numbers for the steps that never
    // ran.
    EXPECT_EQ(RunFtpPut(session, path, QStringLiteral("/"), QStringLiteral("/a.htm")).errors, QList<int>{FtpConnectFailed});
}

// A call that cannot start fails at once, before anything reaches the server.
TEST(FtpTransferTest, RefusedAtOnceWithoutSendingAnything)
{
    // The server is started only to prove that none of the refused calls reached it.
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    QTemporaryDir local;
    const QString path = WriteFtpTestFile(local.path(), QStringLiteral("a.htm"), "x");
    // A missing local file, a remote path with a line break, and a folder with CR LF; FTP commands
    // end at a line break, so such a path would carry a second command along, and the call must
    // fail before connecting.
    const struct
    {
        QString localPath;
        QString folder;
        QString remotePath;
        int number;
    } cases[] = {
        {local.path() + QStringLiteral("/missing.htm"), QStringLiteral("/"), QStringLiteral("/missing.htm"), FtpTransferFailed},
        {path, QStringLiteral("/"), QStringLiteral("/a\nDELE x"), FtpTransferFailed},
        {path, QStringLiteral("/x\r\nRMD y/"), QStringLiteral("/x/a.htm"), FtpFolderFailed},
    };
    // A new session per case, so one refusal leaves nothing behind for the next.
    for (const auto &c : cases) {
        FtpSession session;
        session.SetLogin(server.Login());
        QList<int> errors;
        bool finished = false;
        QObject::connect(&session, &FtpSession::errorOccurred, [&errors](int number) { errors << number; });
        QObject::connect(&session, &FtpSession::finished, [&finished] { finished = true; });
        // No event loop runs between Put and the checks, so finished and the error must have been
        // signalled inside Put itself.
        session.Put(c.localPath, FTPWideDir(c.folder), c.remotePath);
        EXPECT_TRUE(finished);
        EXPECT_EQ(errors, QList<int>{c.number}) << c.remotePath.toStdString();
        EXPECT_FALSE(session.IsBusy());
    }
    // Pending events are handled once before the log is read, and the log must hold no step at
    // all, not even a CONNECT.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.Steps().isEmpty()) << server.Steps().join(QLatin1Char('|')).toStdString();
}

// Proxy variables pointing at a port with no listener: were they used, the upload would fail to
// connect, so a stored file shows they were passed by.
TEST(FtpTransferTest, ProxyVariablesAreNotUsed)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    QTemporaryDir local;
    const QString path = WriteFtpTestFile(local.path(), QStringLiteral("a.htm"), "abc");
    const QByteArray proxy = "http://127.0.0.1:" + QByteArray::number(FtpTestServer::ClosedPort());
    // The variables are put back when environment leaves scope at the end of the test.
    FtpTestEnvironment environment({{"ftp_proxy", proxy}, {"ALL_PROXY", proxy}, {"all_proxy", proxy}});
    FtpSession session;
    session.SetLogin(server.Login());
    const FtpPutOutcome outcome = RunFtpPut(session, path, QStringLiteral("/"), QStringLiteral("/a.htm"));
    EXPECT_TRUE(outcome.errors.isEmpty());
    EXPECT_EQ(FileBytes(server.Home() + QStringLiteral("/a.htm")), QByteArray("abc"));
}

// Deleting the session from inside its own progress signal, while the stalled server keeps the
// upload running, must neither crash nor leave the wait hanging.
TEST(FtpTransferTest, DestroyingASessionWhileItSendsIsSafe)
{
    FtpTestServer server({QStringLiteral("--stall")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    QTemporaryDir local;
    const QString path = WriteFtpTestFile(local.path(), QStringLiteral("a.bin"), FtpTestBytes(200000, 4));
    // QPointer becomes null once the session is deleted, which is how the poll below learns the
    // deletion happened.
    QPointer<FtpSession> session = new FtpSession();
    session->SetLogin(server.Login());
    // The session is also the context of the connection, so the connection goes away with the
    // session it deletes.
    QObject::connect(session, &FtpSession::progress, session, [&session] { delete session.data(); });
    session->Put(path, FTPWideDir(QStringLiteral("/")), QStringLiteral("/a.bin"));
    QEventLoop loop;
    // An upper bound only; the poll below normally ends the loop first.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit); // as long as a busy machine needs
    QTimer poll;
    // Checked every 20 ms; the loop ends as soon as the session is gone.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!session)
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    EXPECT_TRUE(session.isNull());
    // If progress never came and the session is still alive this frees it; if it was deleted,
    // data() is null and the delete does nothing.
    delete session.data();
}

// ---- the queue window ----

TEST(FtpQueueTest, SizeTexts)
{
    // Sizes below 1024 bytes are shown in B, then in KB, then in MB from 1048576, with one decimal
    // cut, not rounded, and ".0" dropped: 1126/1024 = 1.0996 gives "1 KB", 1127/1024 = 1.1006
    // gives "1.1 KB", 1048575 gives "1023.9 KB"; 3 GiB stays "3072 MB", as no larger unit is used.
    const struct
    {
        qint64 bytes;
        QString text;
    } cases[] = {
        {0, QStringLiteral("0 B")},           {1023, QStringLiteral("1023 B")},     {1024, QStringLiteral("1 KB")},
        {1536, QStringLiteral("1.5 KB")},     {1126, QStringLiteral("1 KB")},       {1127, QStringLiteral("1.1 KB")},
        {1048575, QStringLiteral("1023.9 KB")}, {1048576, QStringLiteral("1 MB")}, {1572864, QStringLiteral("1.5 MB")},
        {3221225472LL, QStringLiteral("3072 MB")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SizeFormat(c.bytes), c.text) << c.bytes;
}

TEST(FtpQueueTest, TimeTexts)
{
    // Hours, minutes and seconds, each at least two digits; hours do not wrap at 24 and grow past
    // two digits: 3661 s is "01:01:01", 360000 s is "100:00:00".
    const struct
    {
        qint64 seconds;
        QString text;
    } cases[] = {
        {0, QStringLiteral("00:00:00")},      {9, QStringLiteral("00:00:09")},   {59, QStringLiteral("00:00:59")},
        {60, QStringLiteral("00:01:00")},     {3599, QStringLiteral("00:59:59")}, {3661, QStringLiteral("01:01:01")},
        {36000, QStringLiteral("10:00:00")},  {360000, QStringLiteral("100:00:00")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SecToTime(c.seconds), c.text) << c.seconds;
}

TEST(FtpQueueTest, ProgressTexts)
{
    // Ticks are 100 ms each. First case: 1536 of 3072 bytes in 10 ticks (1 s) gives 1.5 KB/s, 50%,
    // and the remaining 1536 bytes take 1 s. Third case: 100000 bytes is 97.65 KB, shown "97.6
    // KB"; 12641 bytes is "12.3 KB" and 12.6% shown as 12%; the speed keeps two cut decimals;
    // 87359 bytes left at 12641 B/s is 6.9 s, shown as 6 s.
    const struct
    {
        qint64 total;
        qint64 sent;
        int ticks;
        QString size, done, speed, left;
    } cases[] = {
        {3072, 1536, 10, QStringLiteral("3 KB"), QStringLiteral("1.5 KB (50%)"), QStringLiteral("1.5 KB/s"), QStringLiteral("00:00:01")},
        {3072, 0, 0, QStringLiteral("3 KB"), QStringLiteral("0 B (0%)"), QStringLiteral("0 KB/s"), QStringLiteral("00:00:00")},
        // 12641 bytes in 1 s is 12.3447 KB/s: cut, not rounded.
        {100000, 12641, 10, QStringLiteral("97.6 KB"), QStringLiteral("12.3 KB (12%)"), QStringLiteral("12.34 KB/s"), QStringLiteral("00:00:06")},
        {2048, 512, 10, QStringLiteral("2 KB"), QStringLiteral("512 B (25%)"), QStringLiteral("0.5 KB/s"), QStringLiteral("00:00:03")},
        {6144, 3072, 10, QStringLiteral("6 KB"), QStringLiteral("3 KB (50%)"), QStringLiteral("3 KB/s"), QStringLiteral("00:00:01")},
        // No tick yet counts as one tick of 100 ms.
        {10240, 1024, 0, QStringLiteral("10 KB"), QStringLiteral("1 KB (10%)"), QStringLiteral("10 KB/s"), QStringLiteral("00:00:00")},
        {0, 0, 5, QStringLiteral("0 B"), QStringLiteral("0 B (0%)"), QStringLiteral("0 KB/s"), QStringLiteral("00:00:00")},
        // 1 KB/s exactly: 1024 KB in 1024 s.
        {2097152, 1048576, 10240, QStringLiteral("2 MB"), QStringLiteral("1 MB (50%)"), QStringLiteral("1 KB/s"), QStringLiteral("00:17:04")},
        // A speed shown as 0 still gives the time left.
        {5120, 1024, 2560, QStringLiteral("5 KB"), QStringLiteral("1 KB (20%)"), QStringLiteral("0 KB/s"), QStringLiteral("00:17:04")},
    };
    // The last case shows that the time left is reckoned from the exact byte rate: 1024 bytes in
    // 256 s is 4 B/s, shown "0 KB/s" once cut to two decimals, yet the 4096 bytes left give 1024
    // s, "00:17:04"; a total of 0 gives 0% and 0 KB/s with no division by zero.
    for (const auto &c : cases) {
        const FtpProgressTexts texts = FtpProgress(c.total, c.sent, c.ticks);
        EXPECT_EQ(texts.fileSize, c.size) << c.sent;
        EXPECT_EQ(texts.fileDone, c.done) << c.sent;
        EXPECT_EQ(texts.speed, c.speed) << c.sent;
        EXPECT_EQ(texts.estimated, c.left) << c.sent;
    }
}

// Runs the queue with the servers of `servers` (name -> login) in place of the server files;
// leaves no window behind.
class FtpQueueFixture : public ::testing::Test
{
protected:
    // Runs after every queue test, even after a failed assertion, so no window or lookup of one
    // test reaches the next.
    void TearDown() override
    {
        // Cancelling ends any queue the test left loaded.
        if (FtpQueueWindow *window = LoadedFtpQueue())
            window->CancelAll();
        // Delivers pending deferred deletes now, so a window scheduled for deletion is gone before
        // the next test loads a queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The lookup's lambda holds this test's logins, which must not answer for a later test.
        FtpQueueLoginLookup = nullptr;
    }

    // The map is copied into the lambda, so it stays valid after the caller's map is gone; a name
    // not in it gives no login, as AServerWithoutLoginDataFailsItsRow relies on.
    void UseServers(const QHash<QString, FtpLogin> &servers)
    {
        FtpQueueLoginLookup = [servers](const QString &name) -> std::optional<FtpLogin> {
            if (!servers.contains(name))
                return std::nullopt;
            return servers.value(name);
        };
    }

    // The size text is taken from the file as it stands when the row is built, so the file is
    // written first; a path with no file gives a size of 0, and the row's last field starts empty.
    FtpQueueItem Row(const QString &path, const QString &folder, const QString &server)
    {
        return {path, QFileInfo(path).fileName(), SizeFormat(QFileInfo(path).size()), folder, server, QString()};
    }

    // A row for each of `names` in turn, to the server at the same place of `servers`; its
    // file is written into `folder` and holds its own name.
    QList<FtpQueueItem> NamedRows(const QString &folder, const QStringList &names, const QStringList &servers)
    {
        // servers must have at least as many entries as names; each file's content is its own name
        // in UTF-8, so the bytes on a server show which row they came from.
        QList<FtpQueueItem> rows;
        for (qsizetype i = 0; i < names.size(); ++i)
            rows << Row(WriteFtpTestFile(folder, names[i], names[i].toUtf8()), QStringLiteral("/"), servers[i]);
        return rows;
    }

    // Loads the queue with `rows`, shortens its waits and starts it with one tick, which
    // returns when the queue is empty or was cancelled; `whileWorking` runs every 20 ms
    // meanwhile. The queue is cancelled after 30 s whatever happens.
    void RunQueue(const QList<FtpQueueItem> &rows, const std::function<void(FtpQueueWindow &)> &whileWorking = {},
                  int idleMs = 3000, int retryPauseMs = 300)
    {
        // The rows go into the window that AppendToFtpQueue loads; the QPointer turns null when
        // the window is deleted at the end of the queue.
        AppendToFtpQueue(rows);
        QPointer<FtpQueueWindow> window = LoadedFtpQueue();
        ASSERT_TRUE(window);
        // With the window's own timer stopped, only the Tick below starts the worker, so the test
        // knows when the queue runs.
        window->StopTimer();
        // The retry pause and the idle time-out default to 300 ms and 3 s here so the failure
        // cases end within the 30 s limit.
        window->SetRetryPause(retryPauseMs);
        window->SetIdleTimeout(idleMs);
        QTimer watch;
        // whileWorking takes the window by reference, so it is skipped once the window is gone;
        // these timers fire while Tick is running, inside the event processing it does as it
        // waits.
        QObject::connect(&watch, &QTimer::timeout, [&window, &whileWorking] {
            if (window && whileWorking)
                whileWorking(*window);
        });
        watch.start(20);
        QTimer limit;
        limit.setSingleShot(true);
        // If the queue has not ended after 30 s the test is marked failed and the queue cancelled,
        // so Tick returns instead of hanging the run.
        QObject::connect(&limit, &QTimer::timeout, [&window] {
            ADD_FAILURE() << "the queue did not end";
            if (window)
                window->CancelAll();
        });
        limit.start(30000);
        // Returns only when the queue is empty or was cancelled; both timers are local and go when
        // RunQueue returns.
        window->Tick();
        watch.stop();
    }

    // Joins the title, every label's text and the five columns of every row with "|", so a test
    // can look for a string anywhere the window shows one.
    static QString Texts(const FtpQueueWindow &window)
    {
        QStringList texts{window.windowTitle()};
        for (const QLabel *label : window.findChildren<QLabel *>())
            texts << label->text();
        const QTreeWidget *list = window.findChild<QTreeWidget *>(QStringLiteral("QueneList"));
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            for (int column = 0; column < 5; ++column)
                texts << list->topLevelItem(i)->text(column);
        }
        return texts.join(QLatin1Char('|'));
    }

    // Clicks the button a user would, after checking its caption, so the button's own wiring is
    // tested rather than a direct CancelAll call.
    static void PressCancelAll(FtpQueueWindow &window)
    {
        QPushButton *button = window.findChild<QPushButton *>(QStringLiteral("Command1"));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QStringLiteral("&Anuluj wszystkie"));
        button->click();
    }
};

// Appending rows loads the window without showing it; the list has five headed columns, and the
// panels start with their idle texts, where the sizes read "0 KB" rather than what SizeFormat(0)
// gives.
TEST_F(FtpQueueFixture, TheWindowAndItsPanels)
{
    AppendToFtpQueue({Row(QStringLiteral("/tmp/none/a.htm"), QStringLiteral("/"), QStringLiteral("s"))});
    FtpQueueWindow *window = LoadedFtpQueue();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), U("FTP - Kolejka zleceń"));
    const QTreeWidget *list = window->findChild<QTreeWidget *>(QStringLiteral("QueneList"));
    ASSERT_TRUE(list);
    const QTreeWidgetItem *header = list->headerItem();
    QStringList headings;
    for (int column = 0; column < header->columnCount(); ++column)
        headings << header->text(column);
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Plik"), QStringLiteral("Rozmiar"), QStringLiteral("Katalog"),
                                     QStringLiteral("Serwer"), QStringLiteral("Status")}));
    const struct
    {
        const char *name;
        QString text;
    } panels[] = {{"FileName", QString()},
                  {"FileSize", QStringLiteral("0 KB")},
                  {"FileDone", QStringLiteral("0 KB")},
                  {"Estimated", QStringLiteral("00:00:00")},
                  {"Speed", QStringLiteral("0 KB/s")}};
    for (const auto &panel : panels) {
        const QLabel *label = window->findChild<QLabel *>(QString::fromLatin1(panel.name));
        ASSERT_TRUE(label) << panel.name;
        EXPECT_EQ(label->text(), panel.text) << panel.name;
    }
}

// An empty queue must end at its first Tick without showing the window, and the loaded queue must
// be gone afterwards.
TEST_F(FtpQueueFixture, AnEmptyQueueClosesAtTheFirstTickUnseen)
{
    AppendToFtpQueue({});
    QPointer<FtpQueueWindow> window = LoadedFtpQueue();
    ASSERT_TRUE(window);
    window->StopTimer();
    window->Tick();
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_EQ(LoadedFtpQueue(), nullptr);
}

// A path already queued is kept where it was: b.htm, appended again for "/w/", still goes to "/",
// and only c.htm is added, both in the rows and in the list.
TEST_F(FtpQueueFixture, AQueuedPathIsNotQueuedTwice)
{
    const QString server = QStringLiteral("s");
    AppendToFtpQueue({Row(QStringLiteral("/x/a.htm"), QStringLiteral("/"), server), Row(QStringLiteral("/x/b.htm"), QStringLiteral("/"), server)});
    AppendToFtpQueue({Row(QStringLiteral("/x/b.htm"), QStringLiteral("/w/"), server), Row(QStringLiteral("/x/c.htm"), QStringLiteral("/"), server)});
    ASSERT_TRUE(LoadedFtpQueue());
    QStringList keys;
    for (const FtpQueueItem &row : LoadedFtpQueue()->Rows())
        keys << row.key + QLatin1Char('@') + row.remoteFolder;
    EXPECT_EQ(keys, (QStringList{QStringLiteral("/x/a.htm@/"), QStringLiteral("/x/b.htm@/"), QStringLiteral("/x/c.htm@/")}));
    EXPECT_EQ(LoadedFtpQueue()->findChild<QTreeWidget *>(QStringLiteral("QueneList"))->topLevelItemCount(), 3);
}

// Three files for one server name, one of them empty and one with a non-ASCII name with a blank,
// must go out over one login with the folder steps before each STOR and a single QUIT.
TEST_F(FtpQueueFixture, RowsForOneServerShareOneLogin)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    UseServers({{QStringLiteral("Mój serwer"), server.Login()}});
    QTemporaryDir local;
    const QList<std::pair<QString, QByteArray>> files = {{QStringLiteral("index.htm"), FtpTestBytes(3000, 5)},
                                                         {U("zdjęcie ślubne.jpg"), FtpTestBytes(400000, 6)},
                                                         {QStringLiteral("x.css"), QByteArray()}};
    QList<FtpQueueItem> rows;
    for (const auto &[name, bytes] : files)
        rows << Row(WriteFtpTestFile(local.path(), name, bytes), U("/www/nowa strona/"), U("Mój serwer"));
    // What the window shows each time a row has left the queue.
    QStringList seen;
    // Loading an empty queue first gives a window to connect to before RunQueue appends the rows.
    AppendToFtpQueue({});
    ASSERT_TRUE(LoadedFtpQueue());
    // Records the file name and the done text each time the rows change while the queue works; as
    // the expected list shows, this happens after a file has been sent.
    QObject::connect(LoadedFtpQueue(), &FtpQueueWindow::rowsChanged, [&seen] {
        FtpQueueWindow *window = LoadedFtpQueue();
        if (!window || !window->IsWorking())
            return;
        EXPECT_TRUE(window->isVisible());
        // The window's texts must never hold the password, at any row.
        EXPECT_FALSE(Texts(*window).contains(FtpTestServer::Password));
        seen << window->findChild<QLabel *>(QStringLiteral("FileName"))->text() + QLatin1Char(' ') +
                    window->findChild<QLabel *>(QStringLiteral("FileDone"))->text();
    });
    RunQueue(rows);
    EXPECT_EQ(LoadedFtpQueue(), nullptr);
    for (const auto &[name, bytes] : files)
        EXPECT_EQ(FileBytes(server.Home() + U("/www/nowa strona/") + name), bytes) << name.toStdString();
    QStringList expected = {QStringLiteral("1 CONNECT"), QStringLiteral("1 USER jan"), QStringLiteral("1 PASS ***")};
    for (const auto &file : files)
        expected << QStringLiteral("1 MKD /") << QStringLiteral("1 CWD /") << QStringLiteral("1 MKD /www")
                 << QStringLiteral("1 CWD /www") << U("1 MKD /www/nowa strona") << U("1 CWD /www/nowa strona")
                 << U("1 STOR /www/nowa strona/") + file.first;
    expected << QStringLiteral("1 QUIT") << QStringLiteral("1 CLOSE");
    EXPECT_EQ(server.StepsOnceClosed(), expected);
    // 3000 bytes is 2.93 KB, shown "2.9 KB"; 400000 bytes is 390.625 KB, shown "390.6 KB"; the
    // empty file gives 0 bytes and 0%.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("index.htm 2.9 KB (100%)"), U("zdjęcie ślubne.jpg 390.6 KB (100%)"),
                                 QStringLiteral("x.css 0 B (0%)")}));
}

// The queue goes by the server's name, not its address: alfa and beta log in to the same server,
// yet each change of name ends the connection and the next row opens a new one, so a3 gets
// connection 3 rather than reusing 1.
TEST_F(FtpQueueFixture, AChangeOfServerClosesTheConnection)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    // Two names for one server: the queue goes by the name.
    UseServers({{QStringLiteral("alfa"), server.Login()}, {QStringLiteral("beta"), server.Login()}});
    QTemporaryDir local;
    QList<FtpQueueItem> rows;
    const QStringList names = {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b1"), QStringLiteral("a3")};
    const QStringList servers = {QStringLiteral("alfa"), QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("alfa")};
    for (int i = 0; i < names.size(); ++i)
        rows << Row(WriteFtpTestFile(local.path(), names[i], names[i].toUtf8()), QStringLiteral("/"), servers[i]);
    RunQueue(rows);
    QStringList connections;
    // The folder steps and PASS lines are dropped, leaving only the connections, logins, STORs,
    // QUITs and CLOSEs to compare.
    for (const QString &line : server.StepsOnceClosed()) {
        if (!line.contains(QLatin1String(" MKD ")) && !line.contains(QLatin1String(" CWD ")) && !line.contains(QLatin1String(" PASS ")))
            connections << line;
    }
    EXPECT_EQ(connections, (QStringList{QStringLiteral("1 CONNECT"), QStringLiteral("1 USER jan"), QStringLiteral("1 STOR /a1"),
                                        QStringLiteral("1 STOR /a2"), QStringLiteral("1 QUIT"), QStringLiteral("1 CLOSE"),
                                        QStringLiteral("2 CONNECT"), QStringLiteral("2 USER jan"), QStringLiteral("2 STOR /b1"),
                                        QStringLiteral("2 QUIT"), QStringLiteral("2 CLOSE"), QStringLiteral("3 CONNECT"),
                                        QStringLiteral("3 USER jan"), QStringLiteral("3 STOR /a3"), QStringLiteral("3 QUIT"),
                                        QStringLiteral("3 CLOSE")}));
}

// A refused login is not tried again: trying cannot mend it and may lock the account. The
// rows of that server leave the queue with a message naming it and its answer; the other
// server's rows, before and after them, are sent.
TEST_F(FtpQueueFixture, ARefusedLoginStopsThatServerAndTheOthersGoOn)
{
    FtpTestServer refusing({QStringLiteral("--refuse-login")});
    ASSERT_NE(refusing.Port(), 0) << refusing.Failure().toStdString();
    FtpTestServer working;
    ASSERT_NE(working.Port(), 0) << working.Failure().toStdString();
    UseServers({{U("zły"), refusing.Login()}, {QStringLiteral("dobry"), working.Login()}});
    QTemporaryDir local;
    const QStringList names = {QStringLiteral("c.htm"), QStringLiteral("a.htm"), QStringLiteral("d.htm"), QStringLiteral("b.htm")};
    const QStringList servers = {QStringLiteral("dobry"), U("zły"), QStringLiteral("dobry"), U("zły")};
    // Each file holds its own name, so c.htm on the working server must hold "c.htm".
    const QList<FtpQueueItem> rows = NamedRows(local.path(), names, servers);
    // Once the message is out, no row of the refusing server is queued.
    RunQueue(rows, [](FtpQueueWindow &window) {
        // Messages recorded by the scripted prompts; nothing is checked until the first one is
        // there.
        if (orvtest::Prompts().Messages().isEmpty())
            return;
        for (const FtpQueueItem &row : window.Rows())
            EXPECT_NE(row.server, U("zły")) << row.fileName.toStdString();
    });
    EXPECT_EQ(LoadedFtpQueue(), nullptr);
    const QStringList messages = orvtest::Prompts().Messages();
    ASSERT_EQ(messages.size(), 1);
    // The message names the server, its address and port, the server's answer, and the number of
    // files left unsent (2).
    EXPECT_EQ(messages[0], U("Serwer FTP zły (127.0.0.1:%1) nie przyjął logowania: 530 Authentication failed.\n\n"
                             "Pliki dla tego serwera nie zostały wysłane (2). Popraw nazwę użytkownika lub hasło "
                             "serwera i wyślij je ponownie.").arg(refusing.Port()));
    EXPECT_FALSE(messages[0].contains(FtpTestServer::Password));
    EXPECT_EQ(working.Count(QStringLiteral("STOR")), 2);
    EXPECT_EQ(FileBytes(working.Home() + QStringLiteral("/c.htm")), QByteArray("c.htm"));
    EXPECT_EQ(FileBytes(working.Home() + QStringLiteral("/d.htm")), QByteArray("d.htm"));
    // One login asked of the refusing server, and nothing else.
    EXPECT_EQ(refusing.Count(QStringLiteral("USER")), 1);
    EXPECT_EQ(refusing.Count(QStringLiteral("PASS")), 1);
    EXPECT_EQ(refusing.Count(QStringLiteral("STOR")), 0);
    // The refusing server's home must stay empty, since nothing was stored there.
    EXPECT_TRUE(QDir(refusing.Home()).isEmpty());
}

// A login that fails without the server refusing it (the server going away, an answer that
// says "not now") is tried again after the pause like any other failure: the server's rows stay
// queued and go out once it lets the user in, without a word.
TEST_F(FtpQueueFixture, ALoginThatFailsWithoutARefusalIsTriedAgain)
{
    // The server answers the first password with the given code and then lets the user in; each
    // reply runs with its own server, and the prompts are reset so messages of the first run do
    // not count for the second.
    for (const QString &reply : {QStringLiteral("421"), QStringLiteral("451")}) {
        SCOPED_TRACE(reply.toStdString());
        orvtest::Prompts().Reset();
        FtpTestServer server({QStringLiteral("--login-reply"), reply});
        ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
        UseServers({{QStringLiteral("s"), server.Login()}});
        QTemporaryDir local;
        const QList<FtpQueueItem> rows = {
            Row(WriteFtpTestFile(local.path(), QStringLiteral("a.htm"), "a"), QStringLiteral("/"), QStringLiteral("s")),
            Row(WriteFtpTestFile(local.path(), QStringLiteral("b.htm"), "b"), QStringLiteral("/"), QStringLiteral("s"))};
        bool markedErr = false;
        // markedErr notes that the first row showed "Err" while both rows were still queued, so
        // the failed row kept its place.
        RunQueue(rows, [&markedErr](FtpQueueWindow &window) {
            if (!window.Rows().isEmpty() && window.Rows().first().status == QLatin1String("Err")) {
                markedErr = true;
                EXPECT_EQ(window.Rows().size(), 2);
            }
        });
        EXPECT_EQ(LoadedFtpQueue(), nullptr);
        EXPECT_TRUE(markedErr);
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty()) << orvtest::Prompts().Messages().join('|').toStdString();
        // The special answer was given once and the password sent twice: the failed try and the
        // retry after the pause.
        EXPECT_EQ(server.Count(QStringLiteral("LOGIN-REPLY")), 1);
        EXPECT_EQ(server.Count(QStringLiteral("PASS")), 2);
        EXPECT_EQ(FileBytes(server.Home() + QStringLiteral("/a.htm")), QByteArray("a"));
        EXPECT_EQ(FileBytes(server.Home() + QStringLiteral("/b.htm")), QByteArray("b"));
    }
}

// A server that answers 421, "not available", is tried again after the pause, and meanwhile the
// other server's rows go, in their order; the rows keep their places and the failed one shows
// "Err". A server that lets the user in before the last try is sent to; one that still answers
// 421 at the last try has its rows taken out with one message naming it and its answer, as a
// refused login has.
TEST_F(FtpQueueFixture, AServerNotAvailableIsTriedAWhileTheOthersGo)
{
    const QString notAvailable = QStringLiteral("421 Service not available, closing control connection.");
    const struct
    {
        const char *name;
        QStringList options;
        QString reply;       // the answer the message names; none when the server comes back
        QStringList states;  // the rows after each change, "file status" ("file -" for no status)
    } cases[] = {
        {"421 instead of the greeting, every time",
         {QStringLiteral("--busy")},
         QStringLiteral("421 Too many users, try again later."),
         {QStringLiteral("a.htm -|c.htm -|b.htm -|d.htm -"), QStringLiteral("a.htm Err|c.htm -|b.htm -|d.htm -"),
          QStringLiteral("a.htm Err|b.htm -|d.htm -"), QStringLiteral("a.htm Err|b.htm -"), QString()}},
        {"421 to every login",
         {QStringLiteral("--login-reply"), QStringLiteral("421"), QStringLiteral("--login-replies"), QStringLiteral("0")},
         notAvailable,
         {QStringLiteral("a.htm -|c.htm -|b.htm -|d.htm -"), QStringLiteral("a.htm Err|c.htm -|b.htm -|d.htm -"),
          QStringLiteral("a.htm Err|b.htm -|d.htm -"), QStringLiteral("a.htm Err|b.htm -"), QString()}},
        {"421 to every login but the last try",
         {QStringLiteral("--login-reply"), QStringLiteral("421"), QStringLiteral("--login-replies"),
          QString::number(FtpQueueWindow::UnavailableTries - 1)},
         QString(),
         {QStringLiteral("a.htm -|c.htm -|b.htm -|d.htm -"), QStringLiteral("a.htm Err|c.htm -|b.htm -|d.htm -"),
          QStringLiteral("a.htm Err|b.htm -|d.htm -"), QStringLiteral("a.htm Err|b.htm -"), QStringLiteral("b.htm -"),
          QString()}},
    };
    // Each case starts both servers afresh and clears the prompts, so counts and messages belong
    // to that case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        FtpTestServer full(c.options);
        ASSERT_NE(full.Port(), 0) << full.Failure().toStdString();
        FtpTestServer working;
        ASSERT_NE(working.Port(), 0) << working.Failure().toStdString();
        UseServers({{U("pełny"), full.Login()}, {QStringLiteral("dobry"), working.Login()}});
        QTemporaryDir local;
        const QStringList names = {QStringLiteral("a.htm"), QStringLiteral("c.htm"), QStringLiteral("b.htm"), QStringLiteral("d.htm")};
        const QStringList servers = {U("pełny"), QStringLiteral("dobry"), U("pełny"), QStringLiteral("dobry")};
        const QList<FtpQueueItem> rows = NamedRows(local.path(), names, servers);
        // Makes one text of a state, e.g. "a.htm Err|b.htm -", with "-" for an empty status; with
        // no rows the join is empty, which compares equal to the QString() that ends each expected
        // list.
        const auto stateOf = [](const QStringList &files, const QStringList &statuses) {
            QStringList texts;
            for (qsizetype i = 0; i < files.size(); ++i)
                texts << files[i] + QLatin1Char(' ') + (statuses[i].isEmpty() ? QStringLiteral("-") : statuses[i]);
            return texts.join(QLatin1Char('|'));
        };
        // The rows after every change, and what the list showed, each state once.
        QStringList states;
        QStringList shown;
        // Whether the working server had had both its files when the last rows left, before
        // the message.
        bool sentBeforeMessage = false;
        AppendToFtpQueue({});
        ASSERT_TRUE(LoadedFtpQueue());
        // Records each state of the rows once, in the order they change, and, when the last row
        // leaves, whether the working server already held both files.
        QObject::connect(LoadedFtpQueue(), &FtpQueueWindow::rowsChanged, [&] {
            const FtpQueueWindow *window = LoadedFtpQueue();
            if (!window)
                return;
            QStringList files;
            QStringList statuses;
            for (const FtpQueueItem &row : window->Rows()) {
                files << row.fileName;
                statuses << row.status;
            }
            if (states.isEmpty() || states.last() != stateOf(files, statuses))
                states << stateOf(files, statuses);
            if (window->Rows().isEmpty())
                sentBeforeMessage = working.Count(QStringLiteral("STOR")) == 2;
        });
        // Reads the list widget's columns 0 and 4, what the user sees, which may follow the rows a
        // tick late.
        RunQueue(rows, [&](FtpQueueWindow &window) {
            const QTreeWidget *list = window.findChild<QTreeWidget *>(QStringLiteral("QueneList"));
            QStringList files;
            QStringList statuses;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                files << list->topLevelItem(i)->text(0);
                statuses << list->topLevelItem(i)->text(4);
            }
            if (shown.isEmpty() || shown.last() != stateOf(files, statuses))
                shown << stateOf(files, statuses);
        });
        EXPECT_EQ(LoadedFtpQueue(), nullptr);
        EXPECT_EQ(states, c.states);
        // The list follows the rows a tick late at most: it shows no state the rows were not in,
        // and the one the queue waits in.
        for (const QString &state : shown)
            EXPECT_TRUE(c.states.contains(state)) << state.toStdString();
        // The state with a.htm marked Err and b.htm waiting is where the queue stays during the
        // pause, so the list must have shown it.
        EXPECT_TRUE(shown.contains(QStringLiteral("a.htm Err|b.htm -"))) << shown.join(QLatin1Char('/')).toStdString();
        // The working server's files went while the other one was tried again, in their order.
        EXPECT_TRUE(sentBeforeMessage);
        QStringList stored;
        // The working server's STOR arguments, in the order they arrived.
        for (const QString &line : working.Log()) {
            if (line.section(QLatin1Char(' '), 1, 1) == QLatin1String("STOR"))
                stored << line.section(QLatin1Char(' '), 2);
        }
        EXPECT_EQ(stored, (QStringList{QStringLiteral("/c.htm"), QStringLiteral("/d.htm")}));
        EXPECT_EQ(FileBytes(working.Home() + QStringLiteral("/d.htm")), QByteArray("d.htm"));
        const QStringList messages = orvtest::Prompts().Messages();
        // The server that let the user in at the last try: no message, one PASS per try, and both
        // files stored.
        if (c.reply.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(full.Count(QStringLiteral("PASS")), FtpQueueWindow::UnavailableTries);
            EXPECT_EQ(FileBytes(full.Home() + QStringLiteral("/a.htm")), QByteArray("a.htm"));
            EXPECT_EQ(FileBytes(full.Home() + QStringLiteral("/b.htm")), QByteArray("b.htm"));
            continue;
        }
        // The giving-up cases: one message, one connection per try, nothing stored.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], U("Serwer FTP pełny (127.0.0.1:%1) nie przyjmuje teraz połączeń: %2\n\nPo %3 próbach "
                                 "pliki dla tego serwera nie zostały wysłane (2). Wyślij je ponownie później.")
                                   .arg(full.Port())
                                   .arg(c.reply)
                                   .arg(FtpQueueWindow::UnavailableTries));
        EXPECT_EQ(full.Count(QStringLiteral("CONNECT")), FtpQueueWindow::UnavailableTries);
        EXPECT_EQ(full.Count(QStringLiteral("STOR")), 0);
        EXPECT_TRUE(QDir(full.Home()).isEmpty());
    }
}

// While every queued row waits for its server's pause, a row of another server that is sent
// goes at once, before the pause ends.
TEST_F(FtpQueueFixture, ARowOfAnotherServerSentDuringThePauseGoesAtOnce)
{
    FtpTestServer full({QStringLiteral("--busy")});
    ASSERT_NE(full.Port(), 0) << full.Failure().toStdString();
    FtpTestServer working;
    ASSERT_NE(working.Port(), 0) << working.Failure().toStdString();
    UseServers({{U("pełny"), full.Login()}, {QStringLiteral("dobry"), working.Login()}});
    QTemporaryDir local;
    const QList<FtpQueueItem> later = NamedRows(local.path(), {QStringLiteral("c.htm")}, {QStringLiteral("dobry")});
    bool appended = false;
    qsizetype triesBeforeSent = -1;
    RunQueue(
        NamedRows(local.path(), {QStringLiteral("a.htm")}, {U("pełny")}),
        [&](FtpQueueWindow &window) {
            // Appends once, at the first sight of the Err mark.
            if (!appended && !window.Rows().isEmpty() && window.Rows().first().status == QLatin1String("Err")) {
                appended = true;
                AppendToFtpQueue(later);
            }
            // Cancels as soon as c.htm has left, so the test does not sit out the 20 s pause.
            if (appended && triesBeforeSent < 0 && window.Rows().size() == 1) {
                triesBeforeSent = full.Count(QStringLiteral("CONNECT"));
                window.CancelAll();
            }
        },
        3000, 20000);
    EXPECT_TRUE(appended);
    EXPECT_EQ(triesBeforeSent, 1);
    EXPECT_EQ(FileBytes(working.Home() + QStringLiteral("/c.htm")), QByteArray("c.htm"));
}

// Whether STOR is refused by a write-protected folder or the data connection stalls, the failed
// row must stay first with "Err" and the row behind it must not be sent; the test cancels at the
// first Err.
TEST_F(FtpQueueFixture, AFailedRowStaysFirstMarkedErr)
{
    // A write-protected folder refuses the STOR; a data connection that stalls times out.
    const struct
    {
        QStringList options;
        QString folder;
        QString command;
    } cases[] = {
        {{QStringLiteral("--readonly"), QStringLiteral("ro")}, QStringLiteral("/ro/"), QStringLiteral("STOR")},
        {{QStringLiteral("--stall")}, QStringLiteral("/"), QStringLiteral("STOR")},
    };
    for (const auto &c : cases) {
        FtpTestServer server(c.options);
        ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
        UseServers({{QStringLiteral("s"), server.Login()}});
        QTemporaryDir local;
        const QList<FtpQueueItem> rows = {
            Row(WriteFtpTestFile(local.path(), QStringLiteral("a.bin"), FtpTestBytes(100000, 7)), c.folder, QStringLiteral("s")),
            Row(WriteFtpTestFile(local.path(), QStringLiteral("b.htm"), "b"), QStringLiteral("/"), QStringLiteral("s"))};
        bool failed = false;
        RunQueue(
            rows,
            [&failed](FtpQueueWindow &window) {
                if (!window.Rows().isEmpty() && window.Rows().first().status == QLatin1String("Err")) {
                    failed = true;
                    EXPECT_EQ(window.Rows().size(), 2);
                    PressCancelAll(window);
                }
            },
            700);
        EXPECT_TRUE(failed) << c.options.join(' ').toStdString();
        EXPECT_GE(server.Count(c.command), 1);
        EXPECT_FALSE(QFileInfo::exists(server.Home() + QStringLiteral("/b.htm")));
    }
}

// The server breaks off the first upload after 65536 bytes; the queue tries the row again, and the
// second STOR must store the whole 2 MB file, not continue from the break.
TEST_F(FtpQueueFixture, AFileBrokenOffIsSentWholeNextTime)
{
    FtpTestServer server({QStringLiteral("--drop-after"), QStringLiteral("65536")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    UseServers({{QStringLiteral("s"), server.Login()}});
    QTemporaryDir local;
    const QByteArray bytes = FtpTestBytes(2000000, 8);
    RunQueue({Row(WriteFtpTestFile(local.path(), QStringLiteral("big.bin"), bytes), QStringLiteral("/"), QStringLiteral("s"))});
    EXPECT_EQ(LoadedFtpQueue(), nullptr);
    EXPECT_EQ(server.Count(QStringLiteral("DROPPED")), 1);
    EXPECT_EQ(server.Count(QStringLiteral("STOR")), 2);
    // Compared inside EXPECT_TRUE with ==, so a mismatch does not print both 2 MB arrays.
    EXPECT_TRUE(FileBytes(server.Home() + QStringLiteral("/big.bin")) == bytes);
}

TEST_F(FtpQueueFixture, AServerStoppedBetweenRows)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    UseServers({{QStringLiteral("s"), server.Login()}});
    QTemporaryDir local;
    const QList<FtpQueueItem> rows = {Row(WriteFtpTestFile(local.path(), QStringLiteral("a.htm"), "a"), QStringLiteral("/"), QStringLiteral("s")),
                                      Row(WriteFtpTestFile(local.path(), QStringLiteral("b.htm"), "b"), QStringLiteral("/"), QStringLiteral("s"))};
    bool stopped = false;
    bool failed = false;
    AppendToFtpQueue({});
    ASSERT_TRUE(LoadedFtpQueue());
    // Stopped the moment the first row has left the queue, before the second one starts.
    QObject::connect(LoadedFtpQueue(), &FtpQueueWindow::rowsChanged, [&] {
        FtpQueueWindow *window = LoadedFtpQueue();
        if (!stopped && window && window->Rows().size() == 1 && window->Rows().first().status.isEmpty()) {
            server.Stop();
            stopped = true;
        }
    });
    RunQueue(rows, [&](FtpQueueWindow &window) {
        // b.htm must then fail and show "Err"; the test cancels instead of waiting for retries.
        if (stopped && window.Rows().size() == 1 && window.Rows().first().status == QLatin1String("Err")) {
            failed = true;
            PressCancelAll(window);
        }
    });
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(failed);
    EXPECT_EQ(FileBytes(server.Home() + QStringLiteral("/a.htm")), QByteArray("a"));
}

// As in the session test, proxy variables pointing at a port with no listener must not keep the
// queue from reaching the server.
TEST_F(FtpQueueFixture, ProxyVariablesDoNotKeepTheQueueFromTheServer)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    UseServers({{QStringLiteral("s"), server.Login()}});
    const QByteArray proxy = "http://127.0.0.1:" + QByteArray::number(FtpTestServer::ClosedPort());
    FtpTestEnvironment environment({{"ftp_proxy", proxy}, {"ALL_PROXY", proxy}, {"all_proxy", proxy}});
    QTemporaryDir local;
    RunQueue({Row(WriteFtpTestFile(local.path(), QStringLiteral("a.htm"), "abc"), QStringLiteral("/"), QStringLiteral("s"))});
    EXPECT_EQ(FileBytes(server.Home() + QStringLiteral("/a.htm")), QByteArray("abc"));
}

// With no login for "gone", the row must fail and show "Err" instead of being dropped; the test
// then cancels.
TEST_F(FtpQueueFixture, AServerWithoutLoginDataFailsItsRow)
{
    UseServers({});
    QTemporaryDir local;
    bool failed = false;
    RunQueue({Row(WriteFtpTestFile(local.path(), QStringLiteral("a.htm"), "a"), QStringLiteral("/"), QStringLiteral("gone"))},
             [&failed](FtpQueueWindow &window) {
                 if (!window.Rows().isEmpty() && window.Rows().first().status == QLatin1String("Err")) {
                     failed = true;
                     window.CancelAll();
                 }
             });
    EXPECT_TRUE(failed);
}

// Closing the window is cancelling everything; the wait that was running resumes without
// touching the window, and the next send starts a new queue.
TEST_F(FtpQueueFixture, ClosingTheWindowCancelsEverything)
{
    // The stalled server keeps a.bin going, so the window is open and working when it is closed.
    FtpTestServer server({QStringLiteral("--stall")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    UseServers({{QStringLiteral("s"), server.Login()}});
    QTemporaryDir local;
    const QList<FtpQueueItem> rows = {
        Row(WriteFtpTestFile(local.path(), QStringLiteral("a.bin"), FtpTestBytes(100000, 9)), QStringLiteral("/"), QStringLiteral("s")),
        Row(WriteFtpTestFile(local.path(), QStringLiteral("b.htm"), "b"), QStringLiteral("/"), QStringLiteral("s"))};
    bool closed = false;
    RunQueue(rows, [&closed, &server](FtpQueueWindow &window) {
        // Closes only once the window is shown, working and the server has seen a STOR, i.e.
        // during the first upload.
        if (!closed && window.IsWorking() && window.isVisible() && server.Count(QStringLiteral("STOR")) > 0) {
            closed = true;
            window.close();
        }
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(LoadedFtpQueue(), nullptr);
    // b.htm never went, and only the one STOR reached the server.
    EXPECT_FALSE(QFileInfo::exists(server.Home() + QStringLiteral("/b.htm")));
    EXPECT_EQ(server.Count(QStringLiteral("STOR")), 1);
    // Delivers the closed window's deferred deletion, so the append below finds no window and
    // starts a new queue holding only b.htm.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AppendToFtpQueue({Row(local.path() + QStringLiteral("/b.htm"), QStringLiteral("/"), QStringLiteral("s"))});
    ASSERT_TRUE(LoadedFtpQueue());
    EXPECT_EQ(LoadedFtpQueue()->Rows().size(), 1);
}

// The queue with its servers read from their files and the password asked for, with no secret
// service to keep it.
class FtpQueueServerFileFixture : public FtpQueueFixture
{
protected:
    // Runs before each test: a temporary program folder with an FTPs folder for the server files,
    // and no password kept from an earlier run.
    void SetUp() override
    {
        UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("FTPs"))));
        ForgetFtpPasswordsOfRun();
    }
    // Forgets the run's passwords after the base TearDown too, so a password typed in one test
    // does not answer the next.
    void TearDown() override
    {
        FtpQueueFixture::TearDown();
        ForgetFtpPasswordsOfRun();
    }

    // The server file of `name` for the test server on `port`, as a user's older file stands:
    // no password in it and none kept for the run.
    void WriteServerFile(const QString &name, int port)
    {
        // The server file has the user and the address and port but no password key, so the queue
        // must ask for the password; lines end in CR LF and the key "Addres" is written as it
        // stands.
        ASSERT_TRUE(m_program.Write(QStringLiteral("FTPs/") + name + QStringLiteral(".ftp"),
                                    "[User]\r\nID=" + FtpTestServer::User.toUtf8() + "\r\n[Server]\r\nAddres=127.0.0.1\r\nPort="
                                        + QByteArray::number(port) + "\r\n"));
    }

    // a.htm ("a") and b.htm ("b"), written into `folder`, for "/" on the server "dom".
    QList<FtpQueueItem> TwoRows(const QString &folder)
    {
        // Both rows go to the server named "dom", which WriteServerFile must have written
        // beforehand.
        return {Row(WriteFtpTestFile(folder, QStringLiteral("a.htm"), "a"), QStringLiteral("/"), QStringLiteral("dom")),
                Row(WriteFtpTestFile(folder, QStringLiteral("b.htm"), "b"), QStringLiteral("/"), QStringLiteral("dom"))};
    }

    // Counts the scripted prompt calls of kind "password" made so far in the test.
    static qsizetype PasswordQuestions()
    {
        qsizetype count = 0;
        for (const ScriptedPrompts::Call &call : orvtest::Prompts().Calls())
            count += call.kind == QLatin1String("password") ? 1 : 0;
        return count;
    }

    // Constructed before SetUp and kept for the whole test, so no secret service is there to keep
    // the password.
    NoSecretService m_noKeyring;
    TempFolder m_program;
};

// Two rows for one server: the password is asked once, used for one login, and found in no file of
// the program folder, the local folder or the server's home.
TEST_F(FtpQueueServerFileFixture, ThePasswordIsAskedOnceAndKeptOutOfTheFiles)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    WriteServerFile(QStringLiteral("dom"), server.Port());
    orvtest::Prompts().AnswerPassword(FtpTestServer::Password);
    QTemporaryDir local;
    RunQueue(TwoRows(local.path()));
    EXPECT_EQ(FileBytes(server.Home() + QStringLiteral("/a.htm")), QByteArray("a"));
    EXPECT_EQ(FileBytes(server.Home() + QStringLiteral("/b.htm")), QByteArray("b"));
    EXPECT_EQ(PasswordQuestions(), 1);
    EXPECT_EQ(server.Count(QStringLiteral("PASS")), 1);
    const QByteArray password = FtpTestServer::Password.toUtf8();
    EXPECT_FALSE(AnyFileHolds(m_program.Path(), password));
    EXPECT_FALSE(AnyFileHolds(local.path(), password));
    EXPECT_FALSE(AnyFileHolds(server.Home(), password));
}

// Cancelling the password question is the user saying no: the queue ends as with "Anuluj
// wszystkie" instead of asking again after every pause.
TEST_F(FtpQueueServerFileFixture, ACancelledPasswordQuestionEndsTheQueue)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    WriteServerFile(QStringLiteral("dom"), server.Port());
    orvtest::Prompts().AnswerPassword(std::nullopt);
    QTemporaryDir local;
    RunQueue(TwoRows(local.path()),
             [](FtpQueueWindow &window) {
                 if (PasswordQuestions() > 1)
                     window.CancelAll();
             });
    EXPECT_EQ(PasswordQuestions(), 1);
    EXPECT_EQ(LoadedFtpQueue(), nullptr);
    // Not a single connection may be made after the question was cancelled.
    EXPECT_EQ(server.Count(QStringLiteral("CONNECT")), 0);
    EXPECT_FALSE(QFileInfo::exists(server.Home() + QStringLiteral("/a.htm")));
}

// A host that would change the address (another user, a path, a query, a fragment, a blank or a
// line break) is refused: the row ends at once as a connection failure and nothing goes out.
TEST(FtpTransferTest, AHostThatWouldChangeTheAddressIsRefused)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    QTemporaryDir local;
    const QString path = WriteFtpTestFile(local.path(), QStringLiteral("a.htm"), "x");
    const QString hosts[] = {
        QStringLiteral("jan@127.0.0.1"), QStringLiteral("127.0.0.1/x"),   QStringLiteral("127.0.0.1?x"),
        QStringLiteral("127.0.0.1#x"),   QStringLiteral("127.0.0.1 "),    QStringLiteral(" 127.0.0.1"),
        QStringLiteral("127.0.0.1\r\n"), QStringLiteral("127.0.0.1\nx"), QStringLiteral("127.0.0.1\\x"),
        QString(),
    };
    // A new session per host, and the checks run straight after Put with no event loop, so the
    // refusal must happen inside Put.
    for (const QString &host : hosts) {
        FtpSession session;
        session.SetLogin({host, server.Port(), FtpTestServer::User, FtpTestServer::Password});
        QList<int> errors;
        bool finished = false;
        QObject::connect(&session, &FtpSession::errorOccurred, [&errors](int number) { errors << number; });
        QObject::connect(&session, &FtpSession::finished, [&finished] { finished = true; });
        session.Put(path, FTPWideDir(QStringLiteral("/")), QStringLiteral("/a.htm"));
        EXPECT_TRUE(finished) << host.toStdString();
        EXPECT_EQ(errors, QList<int>{FtpConnectFailed}) << host.toStdString();
        EXPECT_FALSE(session.IsBusy());
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.Steps().isEmpty()) << server.Steps().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(server.Home() + QStringLiteral("/a.htm")));
}

// Ending a session with a server that stopped answering does not wait for it long.
TEST(FtpTransferTest, DisconnectingFromAServerThatStoppedAnsweringIsQuick)
{
    // After a normal upload the server is paused, so it answers nothing; DisConnect must still
    // return within 2.5 s although the idle time-out is 30 s.
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    QTemporaryDir local;
    FtpSession session;
    session.SetIdleTimeout(30000);
    session.SetLogin(server.Login());
    const FtpPutOutcome outcome = RunFtpPut(session, WriteFtpTestFile(local.path(), QStringLiteral("a.htm"), "a"),
                                            QStringLiteral("/"), QStringLiteral("/a.htm"));
    ASSERT_TRUE(outcome.finished);
    ASSERT_TRUE(outcome.errors.isEmpty());
    ASSERT_TRUE(session.IsLoggedIn());
    server.Pause(true);
    QElapsedTimer clock;
    clock.start();
    session.DisConnect();
    const qint64 spent = clock.elapsed();
    // Resumed before the checks, so the server answers again for the rest of its life.
    server.Pause(false);
    EXPECT_LT(spent, 2500);
    EXPECT_FALSE(session.IsLoggedIn());
}

// The speed is reckoned from the moment the file itself goes out: the login and the folder
// steps are behind it by then.
TEST(FtpTransferTest, TheFileStartsGoingOutAfterTheFolderSteps)
{
    FtpTestServer server;
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    QTemporaryDir local;
    const QString path = WriteFtpTestFile(local.path(), QStringLiteral("a.bin"), FtpTestBytes(70000, 3));
    FtpSession session;
    session.SetLogin(server.Login());
    QList<QStringList> stepsAtStart;
    bool progressBefore = false;
    qint64 sentAtStart = -1;
    qint64 lastSent = -1;
    // lastSent holds the latest amount sent, so the handler can see whether bytes were reported
    // before the start.
    QObject::connect(&session, &FtpSession::progress, [&lastSent](qint64, qint64 sent) { lastSent = sent; });
    QObject::connect(&session, &FtpSession::sendingStarted, [&] {
        sentAtStart = lastSent;
        progressBefore = lastSent > 0;
        stepsAtStart << server.Steps();
    });
    EXPECT_TRUE(RunFtpPut(session, path, QStringLiteral("/www/"), QStringLiteral("/www/a.bin")).errors.isEmpty());
    EXPECT_FALSE(progressBefore) << sentAtStart;
    // Reset between the uploads, so the second check sees only reports of the second upload.
    lastSent = -1;
    EXPECT_TRUE(RunFtpPut(session, path, QStringLiteral("/www/"), QStringLiteral("/www/b.bin")).errors.isEmpty());
    ASSERT_EQ(stepsAtStart.size(), 2);
    EXPECT_EQ(stepsAtStart.at(0).last(), QStringLiteral("1 STOR /www/a.bin"));
    EXPECT_EQ(stepsAtStart.at(1).last(), QStringLiteral("1 STOR /www/b.bin"));
    EXPECT_FALSE(progressBefore) << sentAtStart;
}

// The window's own timer starts the worker. Timers go on firing while the worker waits for a
// slow server, and the speed is reckoned over the time the file itself took: the folder steps
// before it, slow as they are here, do not count.
TEST_F(FtpQueueFixture, TheSpeedCountsTheFileAloneWhileTimersGoOn)
{
    // Each make-folder step takes 0.8 s on this server; "/www/" needs two of them, 1.6 s, before
    // STOR.
    FtpTestServer server({QStringLiteral("--slow-mkd"), QStringLiteral("0.8")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    UseServers({{QStringLiteral("s"), server.Login()}});
    QTemporaryDir local;
    const qint64 size = 2000000;
    AppendToFtpQueue({Row(WriteFtpTestFile(local.path(), QStringLiteral("a.bin"), FtpTestBytes(size, 10)), QStringLiteral("/www/"), QStringLiteral("s"))});
    QPointer<FtpQueueWindow> window = LoadedFtpQueue();
    ASSERT_TRUE(window);
    QElapsedTimer working;
    int ticksWhileMakingFolders = -1;
    QString speedAtTheEnd;
    // Reads the speed panel when the last row leaves, before the window goes.
    QObject::connect(window, &FtpQueueWindow::rowsChanged, [&] {
        if (window && window->Rows().isEmpty())
            speedAtTheEnd = window->findChild<QLabel *>(QStringLiteral("Speed"))->text();
    });
    QEventLoop loop;
    // The window's own timer runs here (no StopTimer), and the loop ends when the window is
    // destroyed at the end of the queue or after 20 s.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!window || !window->IsWorking())
            return;
        // The clock starts at the first sight of the window working; about 1 s later the tick
        // count is read.
        if (!working.isValid())
            working.start();
        // The two folders take 1.6 s; a second into them, the clock has run on.
        if (working.elapsed() >= 1000 && ticksWhileMakingFolders < 0)
            ticksWhileMakingFolders = window->TickCounter();
    });
    watch.start(20);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    if (window)
        window->CancelAll();
    // With ticks of 100 ms, one second should give about 10; 8 to 16 allows a loaded machine while
    // proving the timer kept firing during the slow steps.
    EXPECT_GE(ticksWhileMakingFolders, 8);
    EXPECT_LE(ticksWhileMakingFolders, 16);
    EXPECT_EQ(FileBytes(server.Home() + QStringLiteral("/www/a.bin")).size(), size);
    // Counted from the start of the row, the speed could not exceed 2 MB in 1.6 s.
    const double speed = speedAtTheEnd.section(QLatin1Char(' '), 0, 0).toDouble();
    // 2000000 bytes over 1.6 s is about 1220.7 KB/s, the most a speed reckoned from the row's
    // start could reach; the file alone must show more.
    EXPECT_GT(speed, double(size) / 1024 / 1.6) << speedAtTheEnd.toStdString();
}

TEST_F(FtpQueueFixture, WhileALargeFileGoesThePanelsFollowWithinATick)
{
    // The server never reads the data: what went out fills the buffers and stops, and the
    // panels must then show the last progress reported.
    FtpTestServer server({QStringLiteral("--stall")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    UseServers({{QStringLiteral("s"), server.Login()}});
    QTemporaryDir local;
    const QList<FtpQueueItem> rows = {
        Row(WriteFtpTestFile(local.path(), QStringLiteral("big.bin"), FtpTestBytes(40000000, 11)), QStringLiteral("/"), QStringLiteral("s")),
        Row(WriteFtpTestFile(local.path(), QStringLiteral("next.htm"), "x"), QStringLiteral("/"), QStringLiteral("s"))};
    qint64 total = -1;
    qint64 sent = -1;
    QElapsedTimer sinceChange;
    bool watching = false;
    bool checked = false;
    RunQueue(
        rows,
        [&](FtpQueueWindow &window) {
            if (!watching) {
                watching = true;
                // The session is a child of the window; its progress is watched from the first
                // callback on, with the window as context so the connection goes with it.
                FtpSession *session = window.findChild<FtpSession *>();
                ASSERT_TRUE(session);
                QObject::connect(session, &FtpSession::progress, &window, [&](qint64 t, qint64 s) {
                    total = t;
                    sent = s;
                    sinceChange.start();
                });
            }
            // Checks once, only for this 40000000-byte file, with bytes sent, and only after 400
            // ms with no new progress, so the window has had its ticks to catch up.
            if (checked || total != 40000000 || sent <= 0 || sinceChange.elapsed() < 400)
                return;
            checked = true;
            // The tick count does not matter for the size, done and percent texts, so 0 is passed.
            const FtpProgressTexts texts = FtpProgress(total, sent, 0);
            EXPECT_LT(texts.percent, 100);
            EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("FileSize"))->text(), texts.fileSize);
            EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("FileDone"))->text(), texts.fileDone);
            // The title carries the file name and the percent sent, which must be below 100 while
            // the upload is stalled.
            EXPECT_EQ(window.windowTitle(), QStringLiteral("big.bin (%1%)").arg(texts.percent));
            const QTreeWidget *list = window.findChild<QTreeWidget *>(QStringLiteral("QueneList"));
            // Both rows are still in the list, the large file first, until the cancel below.
            ASSERT_EQ(list->topLevelItemCount(), 2);
            EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("big.bin"));
            PressCancelAll(window);
        },
        5000);
    EXPECT_TRUE(checked);
}

} // namespace

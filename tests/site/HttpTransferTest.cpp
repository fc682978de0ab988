#include "site/HttpTransfer.h"

#include "platform/Cp1250.h"

#include "LoopbackServer.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace orv;
using namespace orvtest;

namespace {

// How long the server may take to send what a test waits for, as long as a busy machine needs.
constexpr int Patience = 30000;

// Every state reported by `transfer`, in order.
struct StateLog
{
    explicit StateLog(HttpTransfer &transfer)
    {
        QObject::connect(&transfer, &HttpTransfer::stateChanged, [this](int state) { states.append(state); });
    }
    QList<int> states;
};

// The states as "1 2 3 ...", so that a failure shows the whole run.
QString StatesText(const QList<int> &states)
{
    QStringList parts;
    for (int state : states)
        parts << QString::number(state);
    return parts.join(QLatin1Char(' '));
}

QByteArray EveryByte()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes;
}

QByteArray BigBody()
{
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i)
        bytes.append(char(i % 251));
    return bytes;
}

class HttpTransferTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_misbehaving = new LoopbackServer(LoopbackServer::Misbehaving()); }
    static void TearDownTestSuite()
    {
        delete s_misbehaving;
        s_misbehaving = nullptr;
    }
    void SetUp() override { ASSERT_NE(s_misbehaving->Port(), 0) << s_misbehaving->Failure().toStdString(); }

    static QString At(const char *path) { return s_misbehaving->Address(QString::fromLatin1(path)); }

    static LoopbackServer *s_misbehaving;
};

LoopbackServer *HttpTransferTest::s_misbehaving = nullptr;

TEST_F(HttpTransferTest, PagesComeBackByteForByteAsText)
{
    struct Page
    {
        const char *name;
        QByteArray bytes;
    };
    const std::vector<Page> pages = {
        {"utf8.html", TitledPage(ContentType("utf-8"), "Zażółć gęślą jaźń")},
        {"iso.html", TitledPage(ContentType("iso-8859-2"), QByteArray("Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1"))},
        {"every-byte.bin", EveryByte()},
    };
    TempFolder site;
    for (const Page &page : pages)
        ASSERT_TRUE(site.Write(QString::fromLatin1(page.name), page.bytes));
    const LoopbackServer files = LoopbackServer::Files(site.Path());
    ASSERT_NE(files.Port(), 0) << files.Failure().toStdString();

    for (const Page &page : pages) {
        SCOPED_TRACE(page.name);
        HttpTransfer transfer;
        const QString address = files.Address(QStringLiteral("/") + QString::fromLatin1(page.name));
        const TransferResult result = transfer.download(address);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.url, address);
        EXPECT_EQ(result.body, page.bytes);
        EXPECT_EQ(result.text(), DecodeCp1250(page.bytes));
        EXPECT_EQ(EncodeCp1250(result.text()), page.bytes);
    }
}

TEST_F(HttpTransferTest, RedirectChainGivesTheCompletedAddressAndFinalStatus)
{
    HttpTransfer transfer;
    StateLog log(transfer);
    const TransferResult result = transfer.download(At("/chain/4"));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.url, At("/chain/0"));
    EXPECT_EQ(result.redirects, 4);
    EXPECT_EQ(result.body, QByteArray("chain end"));
    // Looked up and connected first, connected again for each request, then done.
    ASSERT_GE(log.states.size(), 5) << StatesText(log.states).toStdString();
    EXPECT_EQ(log.states.first(), 1) << StatesText(log.states).toStdString();
    EXPECT_EQ(log.states.mid(log.states.size() - 3), QList<int>({7, 8, 12})) << StatesText(log.states).toStdString();
    EXPECT_EQ(log.states.count(4), 5) << StatesText(log.states).toStdString();
}

// A transfer kept to its server follows redirects there, as any transfer does, and stops at one
// that leads to another port: nothing is asked of the other server. One not kept follows it.
TEST_F(HttpTransferTest, KeptToItsServerARedirectElsewhereIsNotFollowed)
{
    TempFolder other;
    ASSERT_TRUE(other.Write(QStringLiteral("x.html"), "<html><body>other</body></html>"));
    const LoopbackServer otherServer = LoopbackServer::RecordingFiles(other.Path());
    ASSERT_NE(otherServer.Port(), 0) << otherServer.Failure().toStdString();
    const QString elsewhere = otherServer.Address(QStringLiteral("/x.html"));
    TempFolder site;
    ASSERT_TRUE(site.Write(QStringLiteral("page.html"), "<html><body>page</body></html>"));
    const LoopbackServer server = LoopbackServer::RecordingFiles(
        site.Path(), {QStringLiteral("/away=") + elsewhere, QStringLiteral("/local=/page.html"), QStringLiteral("/chain=/local"),
                      QStringLiteral("/chain-away=/away")});
    ASSERT_NE(server.Port(), 0) << server.Failure().toStdString();
    const auto otherRequests = [&otherServer] {
        HttpTransfer transfer;
        return transfer.download(otherServer.Address(QStringLiteral("/requests"))).body;
    };

    HttpTransfer kept;
    kept.setSameServerRedirects(true);
    StateLog log(kept);
    TransferResult result = kept.download(server.Address(QStringLiteral("/chain")));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.url, server.Address(QStringLiteral("/page.html")));
    EXPECT_EQ(result.redirects, 2);
    EXPECT_EQ(result.redirectedAway, QString());
    EXPECT_EQ(result.body, QByteArray("<html><body>page</body></html>"));
    // The states of a chain followed by libcurl: looked up first, connected for each request,
    // the body once, then done.
    EXPECT_EQ(log.states.first(), 1) << StatesText(log.states).toStdString();
    EXPECT_EQ(log.states.count(4), 3) << StatesText(log.states).toStdString();
    EXPECT_EQ(log.states.count(7), 1) << StatesText(log.states).toStdString();
    EXPECT_EQ(log.states.mid(log.states.size() - 3), QList<int>({7, 8, 12})) << StatesText(log.states).toStdString();

    for (const char *path : {"/away", "/chain-away"}) {
        SCOPED_TRACE(path);
        log.states.clear();
        result = kept.download(server.Address(QString::fromLatin1(path)));
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.redirectedAway, elsewhere);
        EXPECT_EQ(result.body, QByteArray());
        EXPECT_FALSE(result.error.isEmpty());
        ASSERT_FALSE(log.states.isEmpty());
        EXPECT_EQ(log.states.last(), 11) << StatesText(log.states).toStdString();
    }
    EXPECT_EQ(otherRequests(), QByteArray());

    // Kept or not, a redirect loop ends after ten, and one to another scheme than http fails.
    result = kept.download(At("/loop/0"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.redirectedAway, QString());
    EXPECT_EQ(result.redirects, 10);
    result = kept.download(At("/to-ftp"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(result.redirectedAway, QString());

    HttpTransfer unkept;
    result = unkept.download(server.Address(QStringLiteral("/away")));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.url, elsewhere);
    EXPECT_EQ(result.redirects, 1);
    EXPECT_EQ(otherRequests(), QByteArray("/x.html\n"));
}

TEST_F(HttpTransferTest, FailuresAreReportedWithTheirStatusAndBody)
{
    struct Failure
    {
        const char *name;
        QString address;
        int status;      // -1: any
        QByteArray body; // kept even though the transfer failed
    };
    const std::vector<Failure> failures = {
        {"redirect loop beyond ten", At("/loop/0"), -1, {}},
        {"not found", At("/status/404"), 404, "<html><body>error page 404</body></html>"},
        {"server error", At("/status/500"), 500, "<html><body>error page 500</body></html>"},
        {"body broken off", At("/broken"), 200, "0123456789"},
        {"redirect to ftp", At("/to-ftp"), -1, {}},
        {"refused", QStringLiteral("http://127.0.0.1:%1/").arg(LoopbackServer::ClosedPort()), 0, {}},
        {"scheme other than http", QStringLiteral("ftp://127.0.0.1:%1/").arg(s_misbehaving->Port()), 0, {}},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.name);
        HttpTransfer transfer;
        StateLog log(transfer);
        const TransferResult result = transfer.download(failure.address);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.cancelled);
        EXPECT_FALSE(result.error.isEmpty());
        if (failure.status >= 0) {
            EXPECT_EQ(result.status, failure.status);
        }
        if (!failure.body.isEmpty()) {
            EXPECT_EQ(result.body, failure.body);
        }
        ASSERT_FALSE(log.states.isEmpty());
        EXPECT_EQ(log.states.last(), 11) << StatesText(log.states).toStdString();
        EXPECT_FALSE(log.states.contains(12)) << StatesText(log.states).toStdString();
    }
}

TEST_F(HttpTransferTest, StallEndsByTheIdleTimeOut)
{
    for (const char *path : {"/stall", "/stall-body"}) {
        SCOPED_TRACE(path);
        HttpTransfer transfer;
        transfer.setIdleTimeout(300);
        StateLog log(transfer);
        QElapsedTimer clock;
        clock.start();
        const TransferResult result = transfer.download(At(path));
        EXPECT_GE(clock.elapsed(), 250);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.cancelled);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(log.states.last(), 11);
    }
}

TEST_F(HttpTransferTest, ArrivingBytesKeepTheTransferAlive)
{
    // The big body takes longer than the idle time-out as a whole but never stops moving.
    HttpTransfer transfer;
    transfer.setIdleTimeout(2000);
    const TransferResult result = transfer.download(At("/big"));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.body, BigBody());
}

TEST_F(HttpTransferTest, CancelDuringAStallEndsTheWaitAtOnce)
{
    HttpTransfer transfer;
    StateLog log(transfer);
    QTimer::singleShot(100, &transfer, [&transfer] { transfer.cancel(); });
    QElapsedTimer clock;
    clock.start();
    const TransferResult result = transfer.download(At("/stall"));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(transfer.isRunning());
    EXPECT_FALSE(log.states.contains(11));
    EXPECT_FALSE(log.states.contains(12));
}

TEST_F(HttpTransferTest, DestroyedDuringTheWaitReturnsCancelled)
{
    // A dialog closed by the user may take its transfer with it while the wait runs.
    auto *transfer = new HttpTransfer;
    QTimer::singleShot(100, [transfer] { delete transfer; });
    const TransferResult result = transfer->download(At("/stall"));
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok);
}

TEST_F(HttpTransferTest, AddressWithoutSchemeIsHttp)
{
    const QString bare = QStringLiteral("127.0.0.1:%1/chain/0").arg(s_misbehaving->Port());
    EXPECT_EQ(AddressWithScheme(bare), QStringLiteral("http://") + bare);
    EXPECT_EQ(AddressWithScheme(QStringLiteral("https://host/")), QStringLiteral("https://host/"));

    HttpTransfer transfer;
    const TransferResult result = transfer.download(bare);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.url, QStringLiteral("http://") + bare);
    EXPECT_EQ(result.body, QByteArray("chain end"));
}

TEST(AddressWithoutPassword, DropsThePasswordOfTheUserPartAlone)
{
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"http://uzytkownik:TajneHaslo123@127.0.0.1:8080/x.html", "http://uzytkownik@127.0.0.1:8080/x.html"},
        {"HTTPS://a:b@host", "HTTPS://a@host"},
        {"user:secret@host/dir/", "user@host/dir/"},
        {"http://a:p@ss:w@rd@host/x", "http://a@host/x"},
        {"http://a:@host/", "http://a@host/"},
        {"http://:secret@host/", "http://@host/"},
        // No password: the address as written.
        {"http://user@host/x", "http://user@host/x"},
        {"http://host:8080/x", "http://host:8080/x"},
        {"host:8080/x", "host:8080/x"},
        {"http://host/x?mail=jan@example.pl#a@b", "http://host/x?mail=jan@example.pl#a@b"},
        {"", ""},
        // A password holding "#", "?" or "/" ends the host part before its "@": a ":" before an
        // "@" behind the host part may be a password, and nothing is kept.
        {"http://jan:Tajne#1@host/x", std::nullopt},
        {"http://jan:Taj?ne@host/x", std::nullopt},
        {"http://jan:Taj/ne@host/x", std::nullopt},
        {"jan:Tajne#1@host", std::nullopt},
        {"http://jan:123#x@host/", std::nullopt},
        {"http://jan:a@b#c@host/", std::nullopt},
        {"http://host/a:b@c", std::nullopt},
        {"http://host?u=a:b@c", std::nullopt},
        {"http://host#a:b@c", std::nullopt},
        {"http://a:b@host:8080/x?m=c@d", std::nullopt},
        {"http://host:8080/x?mail=jan@example.pl", std::nullopt},
        {"http://host:8080/x#jan@example.pl", std::nullopt},
        {"http://jan:2024?x@host/", std::nullopt},
        {"http://host:8080/a:b@c", std::nullopt},
        {"http://jan:99999/x@host/", std::nullopt},
        {"http://jan:/x@host/", std::nullopt},
        {"http://[jan:x/y@host/", std::nullopt},
        {"http://[::1]:8080/a?b@c", std::nullopt},
        // A port or an IPv6 address before a path's "@" is no password: no user part.
        {"http://host:8080/~jan/a@b.html", "http://host:8080/~jan/a@b.html"},
        {"host:8080/~jan/a@b.html", "host:8080/~jan/a@b.html"},
        {"https://127.0.0.1:65535/a@b/c@d.html?x=1", "https://127.0.0.1:65535/a@b/c@d.html?x=1"},
        {"http://[::1]/~jan/a@b.html", "http://[::1]/~jan/a@b.html"},
        {"http://[2001:db8::7]:8080/a@b.html", "http://[2001:db8::7]:8080/a@b.html"},
        {"http://[fe80::1%25eth0]/a@b.html", "http://[fe80::1%25eth0]/a@b.html"},
        {"http://a:b@[::1]:8080/x", "http://a@[::1]:8080/x"},
    };
    for (const auto &[address, expected] : cases) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_EQ(AddressWithoutPassword(address), expected);
    }
}

// A port, or a user part, before a path's "@" reads as a password typed with a "/" does
// ("http://jan:2024/x@host/"): such an address is kept only once its server answered. An IPv6
// host alone, an address with no ":" before a path's "@" and one with no "@" behind its host
// part are kept at once.
TEST(AddressWithoutPassword, APortOrAUserPartBeforeAPathsAtWaitsForTheServer)
{
    struct Case
    {
        QString address;
        std::optional<QString> kept;
        bool onceAnswered;
    };
    const std::vector<Case> cases = {
        {"http://jan:2024/x@host/", "http://jan:2024/x@host/", true},
        {"jan:2024/x@host/", "jan:2024/x@host/", true},
        {"http://host:8080/~jan/a@b.html", "http://host:8080/~jan/a@b.html", true},
        {"https://127.0.0.1:65535/a@b/c@d.html?x=1", "https://127.0.0.1:65535/a@b/c@d.html?x=1", true},
        // A user part without a password is kept whole; a password is cut out of it.
        {"http://jan@host:8080/~jan/a@b.html", "http://jan@host:8080/~jan/a@b.html", true},
        {"http://jan@example.pl:2024/x@host/", "http://jan@example.pl:2024/x@host/", true},
        {"http://jan:pw@host:8080/~jan/a@b.html", "http://jan@host:8080/~jan/a@b.html", true},
        {"jan:pw@host:8080/~jan/a@b.html", "jan@host:8080/~jan/a@b.html", true},
        {"http://a:p@ss@host:8080/x@y", "http://a@host:8080/x@y", true},
        {"http://:pw@host:8080/x@y", "http://@host:8080/x@y", true},
        {"http://jan@[::1]:8080/~jan/a@b.html", "http://jan@[::1]:8080/~jan/a@b.html", true},
        {"http://jan:pw@[::1]/~jan/a@b.html", "http://jan@[::1]/~jan/a@b.html", true},
        // An IPv6 host alone: a user name would begin with "[".
        {"http://[::1]/~jan/a@b.html", "http://[::1]/~jan/a@b.html", false},
        {"http://[2001:db8::7]:8080/a@b.html", "http://[2001:db8::7]:8080/a@b.html", false},
        {"http://[fe80::1%25eth0]/a@b.html", "http://[fe80::1%25eth0]/a@b.html", false},
        // No ":" before a path's "@", or no "@" behind the host part.
        {"http://host/~jan/a@b.html", "http://host/~jan/a@b.html", false},
        {"http://jan@host/~jan/a@b.html", "http://jan@host/~jan/a@b.html", false},
        {"http://jan:pw@host:8080/x.html", "http://jan@host:8080/x.html", false},
        {"http://host:8080/x", "http://host:8080/x", false},
        {"http://host/x?mail=jan@example.pl", "http://host/x?mail=jan@example.pl", false},
        // Still a password that cannot be cut out: no port, a port of no digits or over 65535,
        // a ":" in the path, an "@" in a query or a fragment.
        {"http://jan:pw@host/~jan/a@b.html", std::nullopt, false},
        {"http://jan:Taj/ne@host/x", std::nullopt, false},
        {"http://jan@host:x/y@z", std::nullopt, false},
        {"http://jan@host:99999/x@y", std::nullopt, false},
        {"http://jan@host:/x@y", std::nullopt, false},
        {"http://jan@host:8080/a:b@c", std::nullopt, false},
        {"http://jan:pw@host:8080/x?a@b", std::nullopt, false},
        {"http://jan@host:8080/x#a@b", std::nullopt, false},
        {"http://jan@[::1:8080/x@y", std::nullopt, false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.address.toStdString());
        EXPECT_EQ(AddressWithoutPassword(test.address), test.kept);
        EXPECT_EQ(KeptOnceItsServerAnswered(test.address), test.onceAnswered);
    }
}

TEST_F(HttpTransferTest, ProxyVariablesOfTheEnvironmentAreNeverUsed)
{
    const QString deadProxy = QStringLiteral("http://127.0.0.1:%1").arg(LoopbackServer::ClosedPort());
    const EnvGuard http("http_proxy", deadProxy);
    const EnvGuard https("https_proxy", deadProxy);
    const EnvGuard all("ALL_PROXY", deadProxy);
    const EnvGuard allLower("all_proxy", deadProxy);
    const EnvGuard none("NO_PROXY", QString());

    HttpTransfer transfer;
    const TransferResult result = transfer.download(At("/chain/1"));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.body, QByteArray("chain end"));
}

TEST_F(HttpTransferTest, ProxySetOnTheTransferIsUsed)
{
    HttpTransfer transfer;
    transfer.setProxy(QStringLiteral("127.0.0.1:%1").arg(LoopbackServer::ClosedPort()));
    const TransferResult result = transfer.download(At("/chain/0"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
}

TEST_F(HttpTransferTest, GetReturnsAtOnceAndIsReadInChunks)
{
    HttpTransfer transfer;
    StateLog log(transfer);
    int finishedCount = 0;
    QObject::connect(&transfer, &HttpTransfer::finished, [&finishedCount] { ++finishedCount; });
    transfer.startGet(At("/big"));
    EXPECT_TRUE(transfer.isRunning());

    QByteArray read;
    QElapsedTimer clock;
    clock.start();
    while (transfer.isRunning() && clock.elapsed() < Patience) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        for (QByteArray chunk = transfer.readChunk(100); !chunk.isEmpty(); chunk = transfer.readChunk(100)) {
            EXPECT_LE(chunk.size(), 100);
            read += chunk;
        }
    }
    EXPECT_FALSE(transfer.isRunning());
    for (QByteArray chunk = transfer.readChunk(4096); !chunk.isEmpty(); chunk = transfer.readChunk(4096))
        read += chunk;
    EXPECT_EQ(read, BigBody());
    EXPECT_TRUE(transfer.readChunk(100).isEmpty());
    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(transfer.result().ok);
    EXPECT_EQ(log.states.last(), 12) << StatesText(log.states).toStdString();
}

TEST_F(HttpTransferTest, GetCanBeCancelled)
{
    HttpTransfer transfer;
    int finishedCount = 0;
    QObject::connect(&transfer, &HttpTransfer::finished, [&finishedCount] { ++finishedCount; });
    transfer.startGet(At("/stall-body"));
    QElapsedTimer clock;
    clock.start();
    while (transfer.result().body.isEmpty() && clock.elapsed() < Patience)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(transfer.readChunk(100), QByteArray("first part"));
    transfer.cancel();
    EXPECT_FALSE(transfer.isRunning());
    EXPECT_TRUE(transfer.result().cancelled);
    EXPECT_EQ(finishedCount, 1);
    transfer.cancel(); // harmless when nothing runs
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(HttpTransferTest, StartingAnotherRequestCancelsTheRunningOne)
{
    HttpTransfer transfer;
    transfer.startGet(At("/stall"));
    const TransferResult result = transfer.download(At("/chain/0"));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.body, QByteArray("chain end"));
}

TEST_F(HttpTransferTest, ABodyOverTheLimitFailsAndIsDropped)
{
    struct Case
    {
        const char *name;
        const char *path;
        qint64 limit;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"a body of the limit's size", "/big", 300000, true},
        {"a body one byte over", "/big", 299999, false},
        {"a body without end", "/endless", 1 << 20, false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        HttpTransfer transfer;
        transfer.setBodyLimit(test.limit);
        StateLog log(transfer);
        const TransferResult result = transfer.download(At(test.path));
        EXPECT_EQ(result.ok, test.ok) << result.error.toStdString();
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.status, 200);
        ASSERT_FALSE(log.states.isEmpty());
        if (test.ok) {
            EXPECT_EQ(result.body, BigBody());
            EXPECT_EQ(log.states.last(), 12) << StatesText(log.states).toStdString();
        } else {
            EXPECT_FALSE(result.error.isEmpty());
            EXPECT_TRUE(result.body.isEmpty());
            EXPECT_TRUE(transfer.readChunk(100).isEmpty());
            EXPECT_EQ(log.states.last(), 11) << StatesText(log.states).toStdString();
        }
    }
}

TEST_F(HttpTransferTest, CancelDuringABodyWithoutEndAnswersAtOnce)
{
    // Bytes pour in without a pause: the cancel must not wait behind them.
    HttpTransfer transfer;
    transfer.setBodyLimit(std::numeric_limits<qint64>::max());
    QElapsedTimer sinceCancel;
    transfer.startGet(At("/endless"));
    QTimer::singleShot(300, &transfer, [&transfer, &sinceCancel] {
        sinceCancel.start();
        transfer.cancel();
    });
    QElapsedTimer clock;
    clock.start();
    while (transfer.isRunning() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 500);
    EXPECT_TRUE(transfer.result().cancelled);
    EXPECT_FALSE(transfer.result().body.isEmpty());

    QTimer::singleShot(300, &transfer, [&transfer, &sinceCancel] {
        sinceCancel.start();
        transfer.cancel();
    });
    const TransferResult result = transfer.download(At("/endless"));
    EXPECT_LT(sinceCancel.elapsed(), 500);
    EXPECT_TRUE(result.cancelled);
}

TEST_F(HttpTransferTest, StatusOnlyEndsOnceTheFinalStatusIsKnown)
{
    struct Case
    {
        const char *path;
        int status;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"/endless", 200, true},
        {"/chain/3", 200, true},
        {"/no-content", 204, true},
        {"/status/404", 404, false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.path);
        HttpTransfer transfer;
        transfer.setStatusOnly(true);
        StateLog log(transfer);
        QElapsedTimer clock;
        clock.start();
        const TransferResult result = transfer.download(At(test.path));
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(result.ok, test.ok) << result.error.toStdString();
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.status, test.status);
        EXPECT_TRUE(result.body.isEmpty());
        ASSERT_FALSE(log.states.isEmpty());
        EXPECT_EQ(log.states.last(), test.ok ? 12 : 11) << StatesText(log.states).toStdString();
    }
}

TEST(HttpTransferStates, TextsOfTheStates)
{
    const std::vector<std::pair<int, const char *>> texts = {
        {0, ""},
        {1, "Szukam adresu IP"},
        {2, "Adres IP znaleziony"},
        {3, "Łączę sie z serwerem"},
        {4, "Połączenie nawiązane"},
        {5, ""},
        {6, ""},
        {7, "Odbieram dane z serwera"},
        {8, "Odebrałem dane z serwera"},
        {9, "Odłączam się od serwera"},
        {10, "Odłączyłem się od serwera"},
        {11, "Błąd podczas komunikowania się z serwerem"},
        {12, "Odebrałem dane z serwera"},
        {13, ""},
    };
    for (const auto &[state, text] : texts)
        EXPECT_EQ(TransferStateText(state), U(text)) << "state " << state;
}

} // namespace

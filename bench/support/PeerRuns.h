// What the benchmarks that time a peer program beside ours share: the peer's environment and
// the median of the runs and the report of both.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace orv::bench {

// The environment for a peer that talks to the loopback server: straight there, as ours goes,
// whatever proxy the environment names.
inline QProcessEnvironment WithoutProxy()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy",
                             "ftp_proxy", "FTP_PROXY"})
        environment.remove(QLatin1String(name));
    return environment;
}

// Says on the error channel why the benchmark gave up, under the program's name; 1, its exit code.
inline int Fail(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    return 1;
}

// Runs the peer `program` with `arguments` in `peer` (set up by the caller) to its end, at most
// `limitMs` (no limit when negative): its time in seconds, or -1 and `error` saying why, `name`
// naming the peer.
inline double TimedPeerRun(QProcess &peer, const QString &program, const QStringList &arguments, const QString &name,
                           QString &error, int limitMs = -1)
{
    QElapsedTimer timer;
    timer.start();
    peer.start(program, arguments);
    if (!peer.waitForFinished(limitMs) || peer.exitStatus() != QProcess::NormalExit)
        error = name + QStringLiteral(" did not run: ") + peer.errorString();
    else if (peer.exitCode() != 0)
        error = name + QStringLiteral(" ended with %1").arg(peer.exitCode());
    else
        return timer.nsecsElapsed() / 1e9;
    return -1;
}

// `runs` turns of both sides, ours first in the even turns and the peer first in the odd ones, so
// that neither always runs after the other (into a cache the other warmed, or on a machine the
// other left busier). Each side is a call that keeps its own time and returns "" when its run
// counted, else why it failed; the first failure ends the turns and is returned.
template <class Ours, class Peer>
QString RunInTurn(int runs, Ours &&ours, Peer &&peer)
{
    for (int run = 0; run < runs; ++run) {
        const bool oursFirst = run % 2 == 0;
        if (const QString error = oursFirst ? ours() : peer(); !error.isEmpty())
            return error;
        if (const QString error = oursFirst ? peer() : ours(); !error.isEmpty())
            return error;
    }
    return {};
}

inline double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Prints the medians of both sides beside each other with their ratio and the target (none when
// `target` is 0), then every run: `what` heads the first column, over `count`. 0 when the target
// is met or there is none, else 2.
inline int ReportBesidePeer(const char *what, int count, const char *peerName, const std::vector<double> &ours,
                            const std::vector<double> &peer, double target)
{
    const double ourMedian = Median(ours);
    const double peerMedian = Median(peer);
    const double ratio = ourMedian / peerMedian;
    const int peerWidth = std::max(8, int(std::strlen(peerName)) + 2);
    std::printf("%-6s %8s %*s s %7s %7s\n", what, "ours s", peerWidth - 2, peerName, "ratio", "target");
    if (target > 0)
        std::printf("%-6d %8.3f %*.3f %7.2f %7.2f\n", count, ourMedian, peerWidth, peerMedian, ratio, target);
    else
        std::printf("%-6d %8.3f %*.3f %7.2f %7s\n", count, ourMedian, peerWidth, peerMedian, ratio, "none");
    std::printf("runs, ours:");
    for (const double seconds : ours)
        std::printf(" %.3f", seconds);
    std::printf("; %s:", peerName);
    for (const double seconds : peer)
        std::printf(" %.3f", seconds);
    std::printf("\n");
    if (target <= 0)
        return 0;
    std::printf("%s\n", ratio <= target ? "the target met" : "the target missed");
    return ratio <= target ? 0 : 2;
}

} // namespace orv::bench

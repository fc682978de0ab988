// A reader program for the tests: the reader's own loop and answers, with a fault of the test's
// choice played as it opens a database, and a log of what it was asked.
//   --slow-open MS            works MS milliseconds before it opens, saying it is alive: a
//                             quarter of the time on the CPU, the rest waiting for the disk,
//                             as a library does reading a file from a slow one
//   --silent-open MS          waits MS milliseconds before it opens without a word, as a reader
//                             that hangs
//   --blocked-open MS         waits MS milliseconds in a system call before it opens, saying it
//                             is alive, as a library does opening a FIFO or reading a file of a
//                             network file system that hangs
//   --crash-on-open           crashes, as a library does on a damaged file
//   --exhaust-memory-on-open  takes memory until there is none, then aborts as a library does
//   --busy-fetch MS           spends MS milliseconds of CPU time before each fetch of records, as
//                             a library does on a large file, or one that loops
//   --log PATH                appends "start" when it starts and the kind of every request
//   --pids PATH               appends its process id when it starts

#include "database/common/ReaderProtocol.h"
#include "database/reader/Backends.h"
#include "database/reader/ReaderLoop.h"
#include "database/reader/ReaderService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using namespace orv::dbreader;

QString ArgumentAfter(const QStringList &arguments, const QString &name)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

void Log(const QString &path, const QByteArray &line)
{
    if (path.isEmpty())
        return;
    QFile log(path);
    if (log.open(QIODevice::Append))
        log.write(line + '\n');
}

// What an allocation failure does in the libraries that abort on it.
[[noreturn]] void ExhaustMemory()
{
    std::vector<void *> taken;
    // Without a limit (under the address sanitizer) the process stops taking at the limit it
    // would have had.
    for (qint64 total = 0; total < 2 * ReaderMemoryLimit; total += 16 << 20) {
        void *block = malloc(16 << 20);
        if (!block)
            break;
        taken.push_back(block);
    }
    abort();
}

void SpendCpu(int msecs)
{
    const auto cpuMsecs = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    };
    const qint64 until = cpuMsecs() + msecs;
    volatile quint64 spun = 0;
    while (cpuMsecs() < until)
        spun = spun + 1;
}

// Works for `msecs` of the clock, a quarter of them on the CPU.
void WorkPartTime(int msecs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < msecs) {
        SpendCpu(10);
        QThread::msleep(30);
    }
}

} // namespace

int main(int argc, char **argv)
{
    PrepareReaderProcess();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));
    LoopSettings settings = LoopSettingsFromArguments(arguments);
    const QString log = ArgumentAfter(arguments, QStringLiteral("--log"));
    const int slow = ArgumentAfter(arguments, QStringLiteral("--slow-open")).toInt();
    const int silent = ArgumentAfter(arguments, QStringLiteral("--silent-open")).toInt();
    const int busy = ArgumentAfter(arguments, QStringLiteral("--busy-fetch")).toInt();
    const int blocked = ArgumentAfter(arguments, QStringLiteral("--blocked-open")).toInt();
    if (silent > 0)
        settings.beats = false;
    Log(log, "start");
    Log(ArgumentAfter(arguments, QStringLiteral("--pids")), QByteArray::number(qint64(getpid())));
    orv::SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    ReaderService service;
    return ServeRequests(service, settings, [&](const QByteArray &request) {
        const auto kind = request.isEmpty() ? 0 : static_cast<quint8>(request.at(0));
        Log(log, QByteArray::number(kind));
        if (kind == static_cast<quint8>(Request::Fetch) && busy > 0)
            SpendCpu(busy);
        if (kind != static_cast<quint8>(Request::Open))
            return;
        if (arguments.contains(QStringLiteral("--crash-on-open")))
            raise(SIGSEGV);
        if (arguments.contains(QStringLiteral("--exhaust-memory-on-open")))
            ExhaustMemory();
        if (slow > 0)
            WorkPartTime(slow);
        if (silent > 0 || blocked > 0)
            QThread::msleep(static_cast<unsigned long>(silent + blocked));
    });
}

#include "database/reader/ReaderLoop.h"

#include "database/common/ReaderProtocol.h"
#include "database/reader/ReaderService.h"

#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace orv::dbreader {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

// The address-space limit would leave no room for the sanitizer's shadow memory.
constexpr bool MemoryLimitInForce = !AddressSanitizer;

// A sound file takes far less CPU time than this for each megabyte of its size to be read, even
// whole at once (an Excel workbook is read whole as it is opened): 20 MB take about 3 s.
constexpr qint64 CpuMsecsPerMegabyte = 1000;

// The descriptor the answers go out on, and who is writing on it: the main thread (answers), the
// watchdog (beats, giving up) or the crash handler (the reason), never two at once.
int g_answers = -1;
std::atomic_flag g_writing = ATOMIC_FLAG_INIT;

bool ReadAll(int fd, char *data, size_t size)
{
    while (size > 0) {
        const ssize_t got = read(fd, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t put = write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// Waits while another thread writes; `wait` false gives up at once instead (false).
bool WriteFrame(const QByteArray &frame, bool wait = true)
{
    while (g_writing.test_and_set(std::memory_order_acquire)) {
        if (!wait)
            return false;
        sched_yield();
    }
    const bool written = WriteAll(g_answers, frame.constData(), static_cast<size_t>(frame.size()));
    g_writing.clear(std::memory_order_release);
    return written;
}

QByteArray GivingUpFrame(const QString &reason)
{
    QByteArray payload;
    MessageWriter out(payload);
    out << ReaderGivingUp;
    WriteError(out, OrvError(reason, DbReaderStopped));
    return Frame(payload);
}

qint64 CpuMsecs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The CPU time of the process but for the calling thread's, in milliseconds: for the watchdog,
// what the reading has spent without the beats. The thread's own clock is read first, so that
// what the thread spends between the two readings never makes the result smaller.
double WorkCpuMsecs()
{
    timespec own{};
    timespec all{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &all);
    return double(all.tv_sec - own.tv_sec) * 1000.0 + double(all.tv_nsec - own.tv_nsec) / 1e6;
}

QByteArray BeatFrame()
{
    QByteArray payload;
    MessageWriter out(payload);
    out << ReaderBeat << WorkCpuMsecs();
    return Frame(payload);
}

// Says that the reader is alive while it answers a request, and how much it has worked, and gives
// up for it when the request has taken more CPU time than its file can need: a library that loops
// on a damaged file keeps the process busy without end, and only the size of its file tells such
// a loop from a long reading.
class Watchdog
{
public:
    Watchdog(const LoopSettings &settings, const ReaderService &service)
        : m_settings(settings), m_service(service), m_thread([this] { Watch(); })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    void Begin()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = true;
        m_started = CpuMsecs();
    }
    void End()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = false;
    }

private:
    void Watch()
    {
        // Several beats within the editor's patience, so that a beat late on a busy machine is
        // not yet silence.
        const auto beat = std::chrono::milliseconds(qBound(20, m_settings.timeMsecs / 5, 1000));
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            m_changed.wait_for(lock, beat);
            if (m_stop || !m_busy)
                continue;
            const qint64 spent = CpuMsecs() - m_started;
            lock.unlock();
            const qint64 allowed = m_settings.timeMsecs + m_service.BytesInPlay() * CpuMsecsPerMegabyte / (1024 * 1024);
            if (spent > allowed) {
                WriteFrame(GivingUpFrame(QStringLiteral("Odczyt pliku trwał dłużej, niż może trwać dla pliku tej "
                                                        "wielkości, i został przerwany: plik jest zapewne uszkodzony.")));
                _exit(3);
            }
            // While an answer is being written the editor sees the reader alive all the same.
            if (m_settings.beats)
                WriteFrame(BeatFrame(), false);
            lock.lock();
        }
    }

    const LoopSettings m_settings;
    const ReaderService &m_service;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    bool m_busy = false;
    qint64 m_started = 0;
    std::thread m_thread;  // last: it starts on the members above
};

// What the crash handler writes, made before any crash; and the page size, for the handler.
QByteArray g_crashFrame;
QByteArray g_memoryFrame;
long g_pageSize = 4096;

// The address space the process takes, in bytes (its first figure, in pages); -1 when unknown.
// Only calls a signal handler may make.
qint64 AddressSpaceInUse()
{
    const int fd = open("/proc/self/statm", O_RDONLY);
    if (fd < 0)
        return -1;
    char text[64];
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0)
        return -1;
    qint64 pages = 0;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + (text[i] - '0');
    return pages * g_pageSize;
}

// A library crashed on the file, or aborted when memory ran out: the editor is told which, as
// far as the process can tell, and the process ends.
void OnCrash(int signalNumber)
{
    // Within a few allocations of the limit, the crash is the memory's.
    const bool outOfMemory = MemoryLimitInForce && AddressSpaceInUse() > ReaderMemoryLimit - (qint64(64) << 20);
    const QByteArray &frame = outOfMemory ? g_memoryFrame : g_crashFrame;
    if (g_answers >= 0 && !g_writing.test_and_set(std::memory_order_acquire))
        WriteAll(g_answers, frame.constData(), static_cast<size_t>(frame.size()));
    _exit(128 + signalNumber);
}

void CatchCrashes()
{
    g_crashFrame = GivingUpFrame(QStringLiteral("Czytnik baz danych przerwał pracę na tym pliku: plik jest zapewne "
                                                "uszkodzony."));
    g_memoryFrame = GivingUpFrame(MemoryLimitReason());
    g_pageSize = sysconf(_SC_PAGESIZE);
    // A library that recurses without end overflows the stack: the handler runs on one of its own.
    static char stack[64 * 1024];
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = sizeof stack;
    sigaltstack(&alternate, nullptr);
    struct sigaction action{};
    action.sa_handler = OnCrash;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS})
        sigaction(signalNumber, &action, nullptr);
}

} // namespace

LoopSettings LoopSettingsFromArguments(const QStringList &arguments)
{
    LoopSettings settings;
    const qsizetype at = arguments.indexOf(QStringLiteral("--time-ms"));
    if (at >= 0 && at + 1 < arguments.size()) {
        bool ok = false;
        const int msecs = arguments.at(at + 1).toInt(&ok);
        if (ok && msecs > 0)
            settings.timeMsecs = msecs;
    }
    return settings;
}

void PrepareReaderProcess()
{
    if (MemoryLimitInForce) {
        // No sound file needs more memory than this to be read; a damaged one that asks for more
        // gets an allocation failure instead of the machine's memory.
        const rlimit memory{rlim_t(ReaderMemoryLimit), rlim_t(ReaderMemoryLimit)};
        setrlimit(RLIMIT_AS, &memory);
    }
    // Every batch of records makes and frees the same large buffers (the answer, and the text
    // buffers of libmdb, a quarter of a megabyte for each value): they stay the process's and are
    // taken again, instead of going back to the system after each batch and coming anew, a page
    // fault for every page. The reader lives for one import.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // A crash is expected of damaged files: no core file of it.
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    // Gone with the editor.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        _exit(0);
    signal(SIGPIPE, SIG_IGN);
    CatchCrashes();
}

int ServeRequests(ReaderService &service, const LoopSettings &settings,
                  const std::function<void(const QByteArray &request)> &beforeAnswer)
{
    // The answers go out on a descriptor of their own; what the libraries print on the standard
    // output goes to the standard error instead and cannot garble them.
    g_answers = dup(STDOUT_FILENO);
    if (g_answers < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    // Room in the pipe for a whole batch of records: the reader goes on to the next one while the
    // editor takes this one, instead of waiting for the editor to read the pipe empty. Where the
    // system allows less, the pipe keeps its size.
    fcntl(g_answers, F_SETPIPE_SZ, int(BatchBytes));
    Watchdog watchdog(settings, service);
    for (;;) {
        char head[4];
        if (!ReadAll(STDIN_FILENO, head, sizeof head))
            return 0;
        const quint32 size = qFromBigEndian<quint32>(head);
        if (size > MaxFrameSize)
            return 1;
        QByteArray request(static_cast<qsizetype>(size), Qt::Uninitialized);
        if (!ReadAll(STDIN_FILENO, request.data(), size))
            return 0;
        watchdog.Begin();
        if (beforeAnswer)
            beforeAnswer(request);
        const QByteArray answer = service.Answer(request);
        watchdog.End();
        if (!answer.isEmpty() && !WriteFrame(Frame(answer)))
            return 0;
    }
}

} // namespace orv::dbreader

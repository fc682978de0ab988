// The reader of database files: the editor starts it for an import and asks it for table
// names, field names and values (database/ReaderProtocol.h) over its standard input and output.
// The libraries it reads with parse files we did not write and cannot mend; here their crash,
// endless loop or runaway allocation ends this process alone, and the editor reports an error.

#include "database/common/ReaderProtocol.h"
#include "database/reader/ReaderService.h"

#include <QtEndian>

#include <cerrno>
#include <csignal>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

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

// No sound file needs more memory than this to be read; a damaged one that asks for more gets
// an allocation failure instead of the machine's memory.
constexpr rlim_t MemoryLimit = rlim_t(1) << 30;

void SetLimits()
{
    // The address-space limit would leave no room for the sanitizer's shadow memory.
    if (!AddressSanitizer) {
        const rlimit memory{MemoryLimit, MemoryLimit};
        setrlimit(RLIMIT_AS, &memory);
    }
    // No limit on CPU time: one reader serves a whole import, and a long table of a sound file
    // may take minutes. A reader that loops is stopped by the editor when an answer is late,
    // and one whose editor is gone dies with it (below) or at the end of its input.
    // A crash is expected of damaged files: no core file of it.
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    // Gone with the editor.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        _exit(0);
}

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

} // namespace

int main()
{
    SetLimits();
    signal(SIGPIPE, SIG_IGN);
    // The answers go out on a descriptor of their own; what the libraries print on the standard
    // output goes to the standard error instead and cannot garble them.
    const int answers = dup(STDOUT_FILENO);
    if (answers < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;

    orv::dbreader::ReaderService service;
    for (;;) {
        char head[4];
        if (!ReadAll(STDIN_FILENO, head, sizeof head))
            return 0;
        const quint32 size = qFromBigEndian<quint32>(head);
        if (size > orv::dbreader::MaxFrameSize)
            return 1;
        QByteArray request(static_cast<qsizetype>(size), Qt::Uninitialized);
        if (!ReadAll(STDIN_FILENO, request.data(), size))
            return 0;
        const QByteArray answer = service.Answer(request);
        if (answer.isEmpty())
            continue;
        const QByteArray frame = orv::dbreader::Frame(answer);
        if (!WriteAll(answers, frame.constData(), static_cast<size_t>(frame.size())))
            return 0;
    }
}

// Start-up as a user meets it: the time from starting the program to its first window mapped on
// the screen, and the memory the process holds then (VmRSS) and a second later, with no page
// open. The yardstick is geany, started the same way on the same X server; the two programs are
// started in turn, after one start of each that is not counted (it fills their folders).
//
// Needs a running X server with a window manager (DISPLAY). Each program runs on private folders
// of the benchmark (for this program the configuration, program folder, temporary files and
// desktop entries; for geany its configuration folder), kept between runs as a user's are.
//
//   bench_StartUp [runs]            runs of each program, 15 unless given
//   bench_StartUp --cold [runs]     the same with the system's file cache emptied before each
//                                   start (needs the right to write /proc/sys/vm/drop_caches)
//   bench_StartUp --program <path>  another build of the program (an earlier one, to compare)

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

namespace {

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}

// The resident memory of a process in MB, from /proc/<pid>/status.
double ResidentMb(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Watches the X server for the top-level windows that appear and for their mapping.
class WindowWatch
{
public:
    WindowWatch()
    {
        m_x = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_x))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = Atom("_NET_WM_PID");
        m_cardinal = Atom("CARDINAL");
        xcb_flush(m_x);
    }
    ~WindowWatch() { xcb_disconnect(m_x); }

    bool Works() const { return !xcb_connection_has_error(m_x); }

    // Waits until a window of process `pid` is mapped; false when none is by `timeoutMs`.
    bool WaitForMappedWindow(pid_t pid, double timeoutMs)
    {
        const double end = NowMs() + timeoutMs;
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_x)) {
                const bool mapped = Handle(event, pid);
                std::free(event);
                if (mapped)
                    return true;
            }
            const double left = end - NowMs();
            if (left <= 0)
                return false;
            pollfd fd{xcb_get_file_descriptor(m_x), POLLIN, 0};
            ::poll(&fd, 1, std::max(1, int(left)));
        }
    }

private:
    xcb_atom_t Atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    std::optional<uint32_t> WindowPid(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_x, xcb_get_property(m_x, 0, window, m_pidAtom, m_cardinal, 0, 1), nullptr);
        std::optional<uint32_t> pid;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = *static_cast<uint32_t *>(xcb_get_property_value(reply));
        std::free(reply);
        return pid;
    }

    bool IsMapped(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t *reply =
            xcb_get_window_attributes_reply(m_x, xcb_get_window_attributes(m_x, window), nullptr);
        const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return mapped;
    }

    // True when `event` tells of a window of `pid` mapped.
    bool Handle(xcb_generic_event_t *event, pid_t pid)
    {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            // A new top-level window: its own mapping is watched from now on; it may be mapped
            // already by the time this is read.
            const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t *>(event)->window;
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_x, window, XCB_CW_EVENT_MASK, &mask);
            return IsMapped(window) && WindowPid(window) == uint32_t(pid);
        }
        case XCB_MAP_NOTIFY: {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            return WindowPid(map->window) == uint32_t(pid);
        }
        default:
            return false;
        }
    }

    xcb_connection_t *m_x = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_cardinal = XCB_ATOM_NONE;
};

struct Program
{
    const char *name;
    QStringList command;
    QStringList environment; // NAME=value added to this process's environment
    std::vector<double> mapMs, rssAtMapMb, rssLaterMb;
};

std::vector<char *> CStrings(std::vector<QByteArray> &storage)
{
    std::vector<char *> pointers;
    for (QByteArray &text : storage)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

void DropFileCache()
{
    ::sync();
    QFile drop(QStringLiteral("/proc/sys/vm/drop_caches"));
    if (!drop.open(QIODevice::WriteOnly) || drop.write("3\n") != 2) {
        std::fprintf(stderr, "cannot empty the file cache\n");
        std::exit(2);
    }
}

// One start of `program`: to its first window mapped, then a second more; then it is ended.
bool RunOnce(Program &program, WindowWatch &watch, bool cold, bool counted)
{
    std::vector<QByteArray> arguments, environment;
    for (const QString &argument : program.command)
        arguments.push_back(QFile::encodeName(argument));
    for (char **variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    for (const QString &variable : program.environment)
        environment.push_back(QFile::encodeName(variable));
    std::vector<char *> argv = CStrings(arguments), envp = CStrings(environment);

    if (cold)
        DropFileCache();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const double start = NowMs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "%s: cannot start %s\n", program.name, argv[0]);
        return false;
    }
    const bool mapped = watch.WaitForMappedWindow(pid, 30000);
    const double mapMs = NowMs() - start;
    const double atMap = ResidentMb(pid);
    usleep(1000 * 1000);
    const double later = ResidentMb(pid);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!mapped) {
        std::fprintf(stderr, "%s: no window mapped\n", program.name);
        return false;
    }
    if (counted) {
        program.mapMs.push_back(mapMs);
        program.rssAtMapMb.push_back(atMap);
        program.rssLaterMb.push_back(later);
    }
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Report(const char *what, const char *unit, const std::vector<double> &values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-28s median %8.1f %s   range %8.1f - %8.1f\n", what, Median(values), unit, *low, *high);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool cold = arguments.removeAll(QStringLiteral("--cold")) > 0;
    QString program = QStringLiteral(ORV_PROGRAM_PATH);
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--program")); at >= 0 && at + 1 < arguments.size()) {
        program = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    const int runs = arguments.isEmpty() ? 15 : arguments.first().toInt();
    if (runs <= 0) {
        std::fprintf(stderr, "usage: bench_StartUp [--cold] [--program <path>] [runs]\n");
        return 2;
    }
    WindowWatch watch;
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !watch.Works()) {
        std::fprintf(stderr, "bench_StartUp needs an X server (DISPLAY)\n");
        return 2;
    }
    const QString geany = QStandardPaths::findExecutable(QStringLiteral("geany"));
    if (geany.isEmpty()) {
        std::fprintf(stderr, "geany is not installed\n");
        return 2;
    }

    const QString root = QDir::tempPath() + QStringLiteral("/orvanta-bench-startup-") + QString::number(getuid());
    for (const char *sub : {"config", "program", "tmp", "data", "geany"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    std::vector<Program> programs = {
        {"Orvanta",
         {program},
         {QStringLiteral("ORVANTA_WINDIR=") + root + QStringLiteral("/config"),
          QStringLiteral("ORVANTA_PROGRAMDIR=") + root + QStringLiteral("/program"),
          QStringLiteral("TMPDIR=") + root + QStringLiteral("/tmp"), QStringLiteral("XDG_DATA_HOME=") + root + QStringLiteral("/data")},
         {}, {}, {}},
        {"geany", {geany, QStringLiteral("--new-instance"), QStringLiteral("--config=") + root + QStringLiteral("/geany")}, {}, {}, {}, {}},
    };

    for (Program &program : programs)
        if (!RunOnce(program, watch, false, false))
            return 1;
    for (int run = 0; run < runs; ++run)
        for (Program &program : programs)
            if (!RunOnce(program, watch, cold, true))
                return 1;

    std::printf("start to the first window mapped, %d %s runs each, in turn\n", runs, cold ? "cold" : "warm");
    for (const Program &program : programs) {
        std::printf("%s\n", program.name);
        Report("first window mapped", "ms", program.mapMs);
        Report("resident at the mapping", "MB", program.rssAtMapMb);
        Report("resident a second later", "MB", program.rssLaterMb);
    }
    const Program &ours = programs[0], &peer = programs[1];
    std::printf("ratio of medians (Orvanta / geany): time %.2f, memory at the mapping %.2f, a second later %.2f\n",
                Median(ours.mapMs) / Median(peer.mapMs), Median(ours.rssAtMapMb) / Median(peer.rssAtMapMb),
                Median(ours.rssLaterMb) / Median(peer.rssLaterMb));
    return 0;
}

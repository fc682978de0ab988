// Start-up as a user meets it: the time from starting the program to its first window mapped on
// the screen, and the memory the process holds then (VmRSS) and a second later, with no page
// open. The yardstick is geany, started the same way on the same X server; the two programs are
// started in turn, after one start of each that is not counted (it fills their folders).
//
// With a page, both are started with the page as their argument, and the time runs until the
// page is drawn. Neither program is asked to tell when that is: the same outside measure serves
// both, the first window mapped and then the process idle. A process is busy in a 2 ms sample
// when its CPU time (all its threads) grew by more than a quarter of the sample; the page counts
// as drawn at the end of the last busy sample after the mapping, once 150 ms have passed without
// one. The memory a byte of the file costs is the resident memory then, a second later, less the
// same of a start with a tiny page, over the size of the file. To check the outside measure, the
// program is also started through this benchmark (the same main window, arguments and start-up),
// which notes on its own clock when the text of the opened page has first been painted.
//
// Needs a running X server with a window manager (DISPLAY). Each program runs on private folders
// of the benchmark (for this program the configuration, program folder, temporary files and
// desktop entries; for geany its configuration folder), kept between runs as a user's are; the
// starts with a page have folders of their own, and geany restores no earlier session there.
// The pages are written to a temporary folder.
//
//   bench_StartUp [runs]            runs of each program, 15 unless given
//   bench_StartUp --cold [runs]     the same with the system's file cache emptied before each
//                                   start (needs the right to write /proc/sys/vm/drop_caches)
//   bench_StartUp --program <path>  another build of the program (an earlier one, to compare)
//   bench_StartUp --page <file>     start with a copy of <file> open, until it is drawn
//   bench_StartUp --page-10mb       the same with the 10 MB page made of the book

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/StartUp.h"

#include "support/BookPages.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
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

// The CPU time on a process's clock (all its threads) in ms; negative when it cannot be read.
double CpuMs(clockid_t clock)
{
    timespec used{};
    if (clock_gettime(clock, &used) != 0)
        return -1;
    return used.tv_sec * 1000.0 + used.tv_nsec / 1.0e6;
}

// Waits from `fromMs` until process `pid` is idle (see the top of the file) and returns the end
// of its last busy sample, `fromMs` when it had none; negative when it never came to rest.
double WaitUntilIdle(pid_t pid, double fromMs, double timeoutMs)
{
    constexpr double kSampleMs = 2, kQuietMs = 150;
    clockid_t clock{};
    if (clock_getcpuclockid(pid, &clock) != 0)
        return -1;
    double lastBusy = fromMs, then = NowMs(), used = CpuMs(clock);
    while (then - lastBusy < kQuietMs) {
        if (then - fromMs > timeoutMs)
            return -1;
        const timespec pause{0, long(kSampleMs * 1.0e6)};
        nanosleep(&pause, nullptr);
        const double now = NowMs(), nowUsed = CpuMs(clock);
        if (nowUsed < 0)
            return -1;
        if (nowUsed - used > (now - then) / 4)
            lastBusy = now;
        then = now;
        used = nowUsed;
    }
    return lastBusy;
}

struct Program
{
    Program(const char *name, QStringList command, QStringList environment = {}, QString paintFile = {})
        : name(name), command(std::move(command)), environment(std::move(environment)), paintFile(std::move(paintFile))
    {
    }

    const char *name;
    QStringList command;
    QStringList environment; // NAME=value added to this process's environment
    QString paintFile; // where a start through this benchmark notes its first paint of the page
    std::vector<double> mapMs, rssAtMapMb, rssLaterMb;
    std::vector<double> drawnMs, paintMs; // with a page: the outside measure, the program's own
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

// Where a start through this benchmark writes the time of its first paint of the page.
constexpr const char *kPaintFileVariable = "ORV_BENCH_FIRST_PAINT";

enum class Until { Mapped, Drawn };

// One start of `program` (with `page` as its argument unless empty): to its first window mapped,
// or on to the page drawn; then a second more; then it is ended.
bool RunOnce(Program &program, const QString &page, WindowWatch &watch, bool cold, bool counted, Until until)
{
    QStringList command = program.command;
    if (!page.isEmpty())
        command << page;
    std::vector<QByteArray> arguments, environment;
    for (const QString &argument : command)
        arguments.push_back(QFile::encodeName(argument));
    for (char **variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    for (const QString &variable : program.environment)
        environment.push_back(QFile::encodeName(variable));
    if (!program.paintFile.isEmpty()) {
        environment.push_back(QByteArray(kPaintFileVariable) + '=' + QFile::encodeName(program.paintFile));
        QFile::remove(program.paintFile);
    }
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
    const double drawn = mapped && until == Until::Drawn ? WaitUntilIdle(pid, start + mapMs, 60000) : 0;
    usleep(1000 * 1000);
    const double later = ResidentMb(pid);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!mapped || drawn < 0) {
        std::fprintf(stderr, "%s: %s\n", program.name, mapped ? "never came to rest" : "no window mapped");
        return false;
    }
    if (counted) {
        program.mapMs.push_back(mapMs);
        program.rssAtMapMb.push_back(atMap);
        program.rssLaterMb.push_back(later);
        if (until == Until::Drawn)
            program.drawnMs.push_back(drawn - start);
        QFile painted(program.paintFile);
        if (!program.paintFile.isEmpty() && painted.open(QIODevice::ReadOnly))
            program.paintMs.push_back(painted.readAll().toDouble() - start);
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
    if (values.empty())
        return;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-28s median %8.1f %s   range %8.1f - %8.1f\n", what, Median(values), unit, *low, *high);
}

// The widget the editing control paints its text on.
QWidget *TextSurface(orv::OrvEditor *editor)
{
    auto *view = qobject_cast<QAbstractScrollArea *>(editor->focusProxy());
    return view ? view->viewport() : editor;
}

// The program as it starts, with a note of the moment the text of the window opened at start
// has first been painted (on the monotonic clock, in ms, to the file the variable names).
class NotingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool paint = !m_noted && event->type() == QEvent::Paint;
        const bool done = QApplication::notify(receiver, event);
        if (paint && orv::CurEditor && receiver == TextSurface(orv::CurEditor->EditedText)) {
            m_noted = true;
            orv::WriteFileAtomic(qEnvironmentVariable(kPaintFileVariable), QByteArray::number(NowMs(), 'f', 3));
        }
        return done;
    }

private:
    bool m_noted = false;
};

// The program's own start (its main), which this benchmark runs as the program when started
// with --as-program <arguments>.
int RunAsProgram(int argc, char **argv)
{
    NotingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    orv::Orvan window;
    orv::MDIForm_Load(window, QApplication::arguments().mid(2));
    window.show();
    return app.exec();
}

struct Pages
{
    QTemporaryDir dir;
    QString page, tiny;
    qint64 size = 0;
};

// Writes `bytes` as the page to open, and a tiny page to start with for the memory's baseline.
bool WritePages(Pages &pages, const QString &name, const QByteArray &bytes)
{
    pages.page = pages.dir.filePath(name);
    pages.tiny = pages.dir.filePath(QStringLiteral("tiny.html"));
    pages.size = bytes.size();
    return pages.dir.isValid() && orv::WriteFileAtomic(pages.page, bytes)
           && orv::WriteFileAtomic(pages.tiny, "<!DOCTYPE HTML>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n"
                                               "<title>Strona</title>\n</head>\n<body>\n<p>Tekst.</p>\n</body>\n</html>\n");
}

void ReportStart(const std::vector<Program> &programs, int runs, bool cold)
{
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
}

// `programs` started with the page: the program, geany, the program through this benchmark;
// `tiny` the program and geany started with the tiny page.
void ReportPage(const Pages &pages, const std::vector<Program> &programs, const std::vector<Program> &tiny, int runs, bool cold)
{
    std::printf("start to the page drawn: %s, %lld bytes; %d %s runs each, in turn\n", qPrintable(pages.page),
                static_cast<long long>(pages.size), runs, cold ? "cold" : "warm");
    std::vector<double> perByte[2];
    for (int i = 0; i < 2; ++i) {
        const Program &program = programs[i];
        std::printf("%s\n", program.name);
        Report("first window mapped", "ms", program.mapMs);
        Report("page drawn", "ms", program.drawnMs);
        Report("resident when drawn, +1 s", "MB", program.rssLaterMb);
        Report("resident, tiny page", "MB", tiny[i].rssLaterMb);
        const double base = Median(tiny[i].rssLaterMb);
        for (double mb : program.rssLaterMb)
            perByte[i].push_back((mb - base) * 1024 * 1024 / double(pages.size));
        Report("memory per byte of the file", "B", perByte[i]);
    }
    const Program &check = programs[2];
    std::vector<double> gap;
    for (size_t run = 0; run < check.drawnMs.size() && run < check.paintMs.size(); ++run)
        gap.push_back(check.drawnMs[run] - check.paintMs[run]);
    std::printf("%s\n", check.name);
    Report("page drawn", "ms", check.drawnMs);
    Report("first paint, own clock", "ms", check.paintMs);
    Report("drawn less first paint", "ms", gap);
    std::printf("ratio of medians (Orvanta / geany): page drawn %.2f, memory per byte %.2f\n",
                Median(programs[0].drawnMs) / Median(programs[1].drawnMs), Median(perByte[0]) / Median(perByte[1]));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--as-program") == 0)
        return RunAsProgram(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool cold = arguments.removeAll(QStringLiteral("--cold")) > 0;
    QString program = QStringLiteral(ORV_PROGRAM_PATH);
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--program")); at >= 0 && at + 1 < arguments.size()) {
        program = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    Pages pages;
    bool withPage = false;
    if (arguments.removeAll(QStringLiteral("--page-10mb")) > 0) {
        withPage = WritePages(pages, QStringLiteral("large.html"), orv::bench::LargePageBytes());
        if (!withPage)
            return 2;
    }
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--page")); at >= 0 && at + 1 < arguments.size()) {
        const std::optional<QByteArray> bytes = orv::ReadFileBytes(arguments.at(at + 1));
        withPage = bytes && WritePages(pages, QFileInfo(arguments.at(at + 1)).fileName(), *bytes);
        if (!withPage) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(at + 1)));
            return 2;
        }
        arguments.remove(at, 2);
    }
    const int runs = arguments.isEmpty() ? 15 : arguments.first().toInt();
    if (runs <= 0) {
        std::fprintf(stderr, "usage: bench_StartUp [--cold] [--program <path>] [--page <file> | --page-10mb] [runs]\n");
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

    const QString root = QDir::tempPath() + QStringLiteral("/orvanta-bench-startup-") + QString::number(getuid())
                         + (withPage ? QStringLiteral("/page") : QString());
    for (const char *sub : {"config", "program", "tmp", "data", "geany"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    const QStringList privateFolders = {
        QStringLiteral("ORVANTA_WINDIR=") + root + QStringLiteral("/config"),
        QStringLiteral("ORVANTA_PROGRAMDIR=") + root + QStringLiteral("/program"),
        QStringLiteral("TMPDIR=") + root + QStringLiteral("/tmp"), QStringLiteral("XDG_DATA_HOME=") + root + QStringLiteral("/data")};
    QStringList geanyCommand = {geany, QStringLiteral("--new-instance"), QStringLiteral("--config=") + root + QStringLiteral("/geany")};
    if (withPage)
        geanyCommand << QStringLiteral("--no-session");
    std::vector<Program> programs = {{"Orvanta", {program}, privateFolders}, {"geany", geanyCommand}};

    if (!withPage) {
        for (Program &each : programs)
            if (!RunOnce(each, {}, watch, false, false, Until::Mapped))
                return 1;
        for (int run = 0; run < runs; ++run)
            for (Program &each : programs)
                if (!RunOnce(each, {}, watch, cold, true, Until::Mapped))
                    return 1;
        ReportStart(programs, runs, cold);
        return 0;
    }

    std::vector<Program> tiny = programs;
    programs.emplace_back("Orvanta through the benchmark (check of the measure)",
                          QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--as-program")},
                          privateFolders, pages.dir.filePath(QStringLiteral("painted")));
    for (Program &each : programs)
        if (!RunOnce(each, pages.page, watch, false, false, Until::Drawn))
            return 1;
    for (int run = 0; run < runs; ++run) {
        for (Program &each : programs)
            if (!RunOnce(each, pages.page, watch, cold, true, Until::Drawn))
                return 1;
        for (Program &each : tiny)
            if (!RunOnce(each, pages.tiny, watch, cold, true, Until::Drawn))
                return 1;
    }
    ReportPage(pages, programs, tiny, runs, cold);
    return 0;
}

// Start-up as a user meets it, beside geany started the same way on the same X server.
//
// Without a page: the time from starting the program to its first window mapped on the screen,
// and the memory the process holds then (VmRSS) and a second later.
//
// With a page, both programs are started with the page as their argument, and the time runs to
// the first frame on the screen that shows the page's text. Neither program is asked when that
// is: the benchmark reads the window's pixels back from the X server, the same way for both.
// Before the counted runs each program is started twice on the page's file, once with the file
// emptied and once with the page in it, and each time left to settle (its CPU time still for
// 150 ms, then 300 ms more); the pixels in which the two settled windows differ are where the
// page shows. From them a probe is taken: the rows of the window with the most such pixels (at
// most 16, 6 pixels apart or more, so several lines of text), and in those rows the columns of
// the text area alone (the differing columns fall into bands apart by 12 columns or more without
// a difference, such as a side panel that lists the page's headings, perhaps later than the
// text, and the scroll bar; the band with the most differing pixels is the text), with the
// settled page's colour of each pixel that differs. In a counted run, once the window is mapped,
// those rows are read back every millisecond; the page's text counts as shown by the first read
// in which nine in ten of the probe's pixels have their settled colour (a blinking caret may be
// off or on). The frame is read from the screen the program put it on, so it is what the user
// sees, whatever each program does before it (an empty window, a layout, a colouring); a read
// costs the X server the same small work for both programs.
//
// The memory a byte of the file costs is the resident memory a second after the page showed,
// less that of a start with a tiny page a second after its window mapped, over the size of the
// file. To check the measure, the program is also started through this benchmark (the same main
// window, arguments and start-up), which notes on its own clock when the text of the opened page
// has first been painted: the frame read from the screen must come after that paint, by the time
// the rest of the window takes to paint and to reach the X server.
//
// The programs run in turn, in their order (this program, geany, the check) in the even runs and
// the other way round in the odd ones, so that neither always starts after the other. Needs a running X server with a window manager
// (DISPLAY) whose screen holds the windows. Each program runs on private folders of the
// benchmark (for this program the configuration, program folder, temporary files and desktop
// entries; for geany its configuration folder), kept between runs as a user's are; the starts
// with a page have folders of their own, and geany restores no earlier session there. The pages
// are written to a temporary folder.
//
//   bench_StartUp [runs]               runs of each program, 15 unless given
//   bench_StartUp --cold [runs]        the same with the system's file cache emptied before each
//                                      start (needs the right to write /proc/sys/vm/drop_caches)
//   bench_StartUp --program <path>     another build of the program (an earlier one, to compare)
//   bench_StartUp --page <file>        start with a copy of <file> open, until its text shows
//   bench_StartUp --page-10mb <file>   the same with the 10 MB page made of copies of <file>
//
// With ORV_BENCH_FRAMES set to a folder, the settled windows and the probe of each program are
// written there as pictures.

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
#include <QImage>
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

void SleepMs(double ms)
{
    const timespec pause{time_t(ms / 1000), long((ms - 1000 * time_t(ms / 1000)) * 1.0e6)};
    nanosleep(&pause, nullptr);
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

// Pixels read from a window: `width` × `height`, 0xRRGGBB each, row after row.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
};

// The part of a window inside the screen, in the window's coordinates: only that part can be
// read back.
struct Visible
{
    int x = 0, y = 0, width = 0, height = 0;
};

// The X server: the top-level windows that appear and their mapping, and the pixels of a window.
class Screen
{
public:
    Screen()
    {
        m_x = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_x))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        m_root = screen->root;
        m_screenWidth = screen->width_in_pixels;
        m_screenHeight = screen->height_in_pixels;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = Atom("_NET_WM_PID");
        m_cardinal = Atom("CARDINAL");
        xcb_flush(m_x);
    }
    ~Screen() { xcb_disconnect(m_x); }

    bool Works() const { return !xcb_connection_has_error(m_x); }

    // Waits until a window of process `pid` is mapped: that window, or 0 when none is by
    // `timeoutMs`.
    xcb_window_t WaitForMappedWindow(pid_t pid, double timeoutMs)
    {
        const double end = NowMs() + timeoutMs;
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_x)) {
                const xcb_window_t mapped = Handle(event, pid);
                std::free(event);
                if (mapped)
                    return mapped;
            }
            const double left = end - NowMs();
            if (left <= 0)
                return 0;
            pollfd fd{xcb_get_file_descriptor(m_x), POLLIN, 0};
            ::poll(&fd, 1, std::max(1, int(left)));
        }
    }

    // The part of `window` inside the screen; empty when the window is gone.
    Visible VisiblePart(xcb_window_t window)
    {
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, window), nullptr);
        xcb_translate_coordinates_reply_t *at =
            xcb_translate_coordinates_reply(m_x, xcb_translate_coordinates(m_x, window, m_root, 0, 0), nullptr);
        Visible visible;
        if (geometry && at) {
            const int left = std::max(0, int(at->dst_x)), top = std::max(0, int(at->dst_y));
            const int right = std::min(m_screenWidth, at->dst_x + geometry->width);
            const int bottom = std::min(m_screenHeight, at->dst_y + geometry->height);
            if (right > left && bottom > top)
                visible = {left - at->dst_x, top - at->dst_y, right - left, bottom - top};
        }
        std::free(geometry);
        std::free(at);
        return visible;
    }

    // The pixels of `rows` of `window` (each from `x`, `width` wide), read with one round trip;
    // nothing when one could not be read (the window not viewable, say).
    std::optional<Pixels> Rows(xcb_window_t window, const std::vector<int> &rows, int x, int width)
    {
        std::vector<xcb_get_image_cookie_t> cookies;
        for (const int y : rows)
            cookies.push_back(xcb_get_image(m_x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y),
                                            uint16_t(width), 1, ~0u));
        Pixels pixels{width, int(rows.size()), {}};
        pixels.rgb.reserve(size_t(width) * rows.size());
        bool complete = true;
        for (const xcb_get_image_cookie_t cookie : cookies) {
            xcb_get_image_reply_t *reply = xcb_get_image_reply(m_x, cookie, nullptr);
            // 32 bits a pixel, as a 24-bit screen keeps them.
            if (!reply || xcb_get_image_data_length(reply) != width * 4) {
                complete = false;
            } else {
                const auto *data = reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply));
                for (int column = 0; column < width; ++column)
                    pixels.rgb.push_back(data[column] & 0xffffff);
            }
            std::free(reply);
        }
        if (!complete)
            return std::nullopt;
        return pixels;
    }

    // The whole visible part of `window`.
    std::optional<Pixels> Whole(xcb_window_t window, const Visible &visible)
    {
        std::vector<int> rows;
        for (int y = visible.y; y < visible.y + visible.height; ++y)
            rows.push_back(y);
        return Rows(window, rows, visible.x, visible.width);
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

    // The window of `pid` that `event` tells is mapped; 0 when it tells of none.
    xcb_window_t Handle(xcb_generic_event_t *event, pid_t pid)
    {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            // A new top-level window: its own mapping is watched from now on; it may be mapped
            // already by the time this is read.
            const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t *>(event)->window;
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_x, window, XCB_CW_EVENT_MASK, &mask);
            return IsMapped(window) && WindowPid(window) == uint32_t(pid) ? window : 0;
        }
        case XCB_MAP_NOTIFY: {
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            return WindowPid(window) == uint32_t(pid) ? window : 0;
        }
        default:
            return 0;
        }
    }

    xcb_connection_t *m_x = nullptr;
    xcb_window_t m_root = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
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

// Waits from `fromMs` until process `pid` is idle: a process is busy in a 2 ms sample when its
// CPU time (all its threads) grew by more than a quarter of the sample, and idle once 150 ms
// have passed without a busy sample. False when it never came to rest by `timeoutMs`.
bool WaitUntilIdle(pid_t pid, double fromMs, double timeoutMs)
{
    constexpr double kSampleMs = 2, kQuietMs = 150;
    clockid_t clock{};
    if (clock_getcpuclockid(pid, &clock) != 0)
        return false;
    double lastBusy = fromMs, then = NowMs(), used = CpuMs(clock);
    while (then - lastBusy < kQuietMs) {
        if (then - fromMs > timeoutMs)
            return false;
        SleepMs(kSampleMs);
        const double now = NowMs(), nowUsed = CpuMs(clock);
        if (nowUsed < 0)
            return false;
        if (nowUsed - used > (now - then) / 4)
            lastBusy = now;
        then = now;
        used = nowUsed;
    }
    return true;
}

// Where the page's text shows in a program's window, and how: rows of the window, and in them
// the pixels that differ between the settled page and the settled empty file, with their colour
// in the settled page.
struct Probe
{
    std::vector<int> rows;
    int x = 0;
    int width = 0;
    std::vector<uint32_t> shown;      // the settled page's pixels in those rows
    std::vector<uint8_t> differs;     // 1 where the empty file's pixel differed
    qsizetype differing = 0;

    bool Empty() const { return rows.empty(); }

    // True when at least nine in ten of the probe's pixels have their settled colour in `now`.
    bool Shows(const Pixels &now) const
    {
        qsizetype matching = 0;
        for (size_t at = 0; at < shown.size(); ++at)
            matching += differs[at] && now.rgb[at] == shown[at];
        return matching * 10 >= differing * 9;
    }
};

constexpr int kProbeRows = 16;
constexpr int kProbeRowGap = 6;
constexpr int kProbeBandGap = 12;

// The probe from the settled empty file `empty` and the settled page `page`, both read from
// the part `visible` of the window.
Probe MakeProbe(const Pixels &empty, const Pixels &page, const Visible &visible)
{
    std::vector<std::pair<int, int>> rowCounts; // differing pixels, row
    for (int row = 0; row < page.height; ++row) {
        int count = 0;
        for (int column = 0; column < page.width; ++column) {
            const size_t at = size_t(row) * size_t(page.width) + size_t(column);
            count += empty.rgb[at] != page.rgb[at];
        }
        if (count > 0)
            rowCounts.emplace_back(count, row);
    }
    std::sort(rowCounts.begin(), rowCounts.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<int> chosen;
    for (const auto &[count, row] : rowCounts) {
        if (int(chosen.size()) == kProbeRows)
            break;
        if (std::all_of(chosen.begin(), chosen.end(), [row = row](int other) { return std::abs(other - row) >= kProbeRowGap; }))
            chosen.push_back(row);
    }
    std::sort(chosen.begin(), chosen.end());
    // The text area alone: a side panel of the window may list what it found in the page (its
    // headings, say) in the same rows, filled later than the text. The columns that differ in
    // the chosen rows fall into bands apart by kProbeBandGap columns or more without any
    // difference (a panel's edge, a margin); the band with the most differing pixels is the text.
    std::vector<int> columnCounts(size_t(page.width), 0);
    for (const int row : chosen)
        for (int column = 0; column < page.width; ++column) {
            const size_t at = size_t(row) * size_t(page.width) + size_t(column);
            columnCounts[size_t(column)] += empty.rgb[at] != page.rgb[at];
        }
    int bandStart = 0, bandEnd = 0, bestCount = -1;
    for (int column = 0; column < page.width;) {
        if (columnCounts[size_t(column)] == 0) {
            ++column;
            continue;
        }
        int end = column, count = 0, gap = 0;
        for (int at = column; at < page.width && gap < kProbeBandGap; ++at) {
            if (columnCounts[size_t(at)] == 0) {
                ++gap;
                continue;
            }
            gap = 0;
            end = at + 1;
            count += columnCounts[size_t(at)];
        }
        if (count > bestCount) {
            bestCount = count;
            bandStart = column;
            bandEnd = end;
        }
        column = end;
    }
    Probe probe;
    probe.x = visible.x + bandStart;
    probe.width = bandEnd - bandStart;
    for (const int row : chosen) {
        probe.rows.push_back(visible.y + row);
        for (int column = bandStart; column < bandEnd; ++column) {
            const size_t at = size_t(row) * size_t(page.width) + size_t(column);
            const bool differs = empty.rgb[at] != page.rgb[at];
            probe.shown.push_back(page.rgb[at]);
            probe.differs.push_back(differs ? 1 : 0);
            probe.differing += differs;
        }
    }
    return probe;
}

QImage Picture(const Pixels &pixels)
{
    QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
    for (int row = 0; row < pixels.height; ++row)
        for (int column = 0; column < pixels.width; ++column)
            image.setPixel(column, row, 0xff000000u | pixels.rgb[size_t(row) * size_t(pixels.width) + size_t(column)]);
    return image;
}

// Writes the settled windows and the probe (its pixels red on the settled page) into the folder
// ORV_BENCH_FRAMES names, when it names one.
void WritePictures(const char *name, const Pixels &empty, const Pixels &page, const Probe &probe, const Visible &visible)
{
    const QString folder = qEnvironmentVariable("ORV_BENCH_FRAMES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString prefix = folder + u'/' + QString::fromLatin1(name).section(u' ', 0, 0) + u'-';
    Picture(empty).save(prefix + QStringLiteral("empty.png"));
    QImage marked = Picture(page);
    marked.save(prefix + QStringLiteral("page.png"));
    for (size_t row = 0; row < probe.rows.size(); ++row)
        for (int column = 0; column < probe.width; ++column)
            if (probe.differs[row * size_t(probe.width) + size_t(column)])
                marked.setPixel(probe.x - visible.x + column, probe.rows[row] - visible.y, 0xffff0000u);
    marked.save(prefix + QStringLiteral("probe.png"));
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
    Probe probe;       // where the page's text shows in its window
    std::vector<double> mapMs, rssAtMapMb, rssLaterMb;
    std::vector<double> shownMs, paintMs; // with a page: read from the screen, the program's own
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

// How far a start goes: to its first window mapped; on to the page's text shown (read from the
// screen through the program's probe); or on to the settled window (the pixels kept in
// `settled`), for the probe.
enum class Until { Mapped, Shown, Settled };

struct Start
{
    Until until = Until::Mapped;
    bool cold = false;
    bool counted = false;
    std::optional<Pixels> *settled = nullptr;
    Visible *visible = nullptr;
};

// One start of `program` (with `page` as its argument unless empty) as far as `how` says, then a
// second more; then it is ended.
bool RunOnce(Program &program, const QString &page, Screen &screen, const Start &how)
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

    if (how.cold)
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
    const xcb_window_t window = screen.WaitForMappedWindow(pid, 30000);
    const double mapMs = NowMs() - start;
    const double atMap = ResidentMb(pid);
    const char *failure = window ? nullptr : "no window mapped";
    double shownMs = 0;
    if (!failure && how.until == Until::Shown) {
        const Probe &probe = program.probe;
        failure = "its page's text never showed";
        while (NowMs() - start < 60000) {
            const std::optional<Pixels> now = screen.Rows(window, probe.rows, probe.x, probe.width);
            if (now && probe.Shows(*now)) {
                shownMs = NowMs() - start;
                failure = nullptr;
                break;
            }
            SleepMs(1);
        }
    }
    if (!failure && how.until == Until::Settled) {
        failure = "it never came to rest";
        if (WaitUntilIdle(pid, start + mapMs, 60000)) {
            SleepMs(300);
            *how.visible = screen.VisiblePart(window);
            *how.settled = screen.Whole(window, *how.visible);
            failure = *how.settled ? nullptr : "its window could not be read";
        }
    }
    SleepMs(1000);
    const double later = ResidentMb(pid);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (failure) {
        std::fprintf(stderr, "%s: %s\n", program.name, failure);
        return false;
    }
    if (how.counted) {
        program.mapMs.push_back(mapMs);
        program.rssAtMapMb.push_back(atMap);
        program.rssLaterMb.push_back(later);
        if (how.until == Until::Shown)
            program.shownMs.push_back(shownMs);
        QFile painted(program.paintFile);
        if (!program.paintFile.isEmpty() && painted.open(QIODevice::ReadOnly))
            program.paintMs.push_back(painted.readAll().toDouble() - start);
    }
    return true;
}

struct Pages
{
    QTemporaryDir dir;
    QString page, tiny;
    QByteArray bytes;
};

// Starts `program` with the page's file empty and then with the page, each until it settles,
// and takes its probe from the two windows. The file is the same both times, so that whatever
// shows its name or its folder shows the same.
bool TakeProbe(Program &program, const Pages &pages, Screen &screen)
{
    std::optional<Pixels> empty, shown;
    Visible emptyPart, shownPart;
    if (!orv::WriteFileAtomic(pages.page, QByteArray())
        || !RunOnce(program, pages.page, screen, {Until::Settled, false, false, &empty, &emptyPart})
        || !orv::WriteFileAtomic(pages.page, pages.bytes)
        || !RunOnce(program, pages.page, screen, {Until::Settled, false, false, &shown, &shownPart}))
        return false;
    if (shown->width != empty->width || shown->height != empty->height || shownPart.x != emptyPart.x
        || shownPart.y != emptyPart.y) {
        std::fprintf(stderr, "%s: its window with the page (%d × %d) is not the one with an empty file (%d × %d)\n",
                     program.name, shown->width, shown->height, empty->width, empty->height);
        return false;
    }
    program.probe = MakeProbe(*empty, *shown, shownPart);
    WritePictures(program.name, *empty, *shown, program.probe, shownPart);
    if (program.probe.differing < 200) {
        std::fprintf(stderr, "%s: its window with the page hardly differs from the one with an empty file\n", program.name);
        return false;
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

// Writes `bytes` as the page to open, and a tiny page to start with for the memory's baseline.
bool WritePages(Pages &pages, const QString &name, const QByteArray &bytes)
{
    pages.page = pages.dir.filePath(name);
    pages.tiny = pages.dir.filePath(QStringLiteral("tiny.html"));
    pages.bytes = bytes;
    return pages.dir.isValid() && orv::WriteFileAtomic(pages.page, bytes)
           && orv::WriteFileAtomic(pages.tiny, "<!DOCTYPE HTML>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n"
                                               "<title>Strona</title>\n</head>\n<body>\n<p>Tekst.</p>\n</body>\n</html>\n");
}

// Every start of `programs` in one run: in their order in the even runs, the other way round in
// the odd ones.
bool RunInTurn(std::vector<Program> &programs, int run, const QString &page, Screen &screen, const Start &how)
{
    for (size_t at = 0; at < programs.size(); ++at) {
        Program &program = programs[run % 2 == 0 ? at : programs.size() - 1 - at];
        if (!RunOnce(program, page, screen, how))
            return false;
    }
    return true;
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
    std::printf("start to the page's text on the screen: %s, %lld bytes; %d %s runs each, in turn\n",
                qPrintable(QFileInfo(pages.page).fileName()), static_cast<long long>(pages.bytes.size()), runs,
                cold ? "cold" : "warm");
    std::vector<double> perByte[2];
    for (int i = 0; i < 2; ++i) {
        const Program &program = programs[i];
        std::printf("%s (probe: %d rows, %lld pixels)\n", program.name, int(program.probe.rows.size()),
                    static_cast<long long>(program.probe.differing));
        Report("first window mapped", "ms", program.mapMs);
        Report("page's text shown", "ms", program.shownMs);
        Report("resident when shown, +1 s", "MB", program.rssLaterMb);
        Report("resident, tiny page", "MB", tiny[i].rssLaterMb);
        const double base = Median(tiny[i].rssLaterMb);
        for (double mb : program.rssLaterMb)
            perByte[i].push_back((mb - base) * 1024 * 1024 / double(pages.bytes.size()));
        Report("memory per byte of the file", "B", perByte[i]);
    }
    const Program &check = programs[2];
    std::vector<double> gap;
    for (size_t run = 0; run < check.shownMs.size() && run < check.paintMs.size(); ++run)
        gap.push_back(check.shownMs[run] - check.paintMs[run]);
    std::printf("%s\n", check.name);
    Report("page's text shown", "ms", check.shownMs);
    Report("first paint, own clock", "ms", check.paintMs);
    Report("shown less first paint", "ms", gap);
    std::printf("ratio of medians (Orvanta / geany): text shown %.2f, memory per byte %.2f\n",
                Median(programs[0].shownMs) / Median(programs[1].shownMs), Median(perByte[0]) / Median(perByte[1]));
}

// The value after `option` in `arguments`, both taken out; empty when the option is not there.
std::optional<QString> TakeOption(QStringList &arguments, const QString &option)
{
    const qsizetype at = arguments.indexOf(option);
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--as-program") == 0)
        return RunAsProgram(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool cold = arguments.removeAll(QStringLiteral("--cold")) > 0;
    const QString program = TakeOption(arguments, QStringLiteral("--program")).value_or(QStringLiteral(ORV_PROGRAM_PATH));
    Pages pages;
    bool withPage = false;
    for (const bool large : {false, true}) {
        const std::optional<QString> file = TakeOption(arguments, large ? QStringLiteral("--page-10mb") : QStringLiteral("--page"));
        if (!file)
            continue;
        const std::optional<QByteArray> bytes = orv::ReadFileBytes(*file);
        if (!bytes || bytes->isEmpty()) {
            std::fprintf(stderr, "benchmark input missing: the page %s cannot be read\n", qPrintable(*file));
            return 2;
        }
        withPage = large ? WritePages(pages, QStringLiteral("large.html"), orv::bench::LargePageBytes(*bytes))
                         : WritePages(pages, QFileInfo(*file).fileName(), *bytes);
        if (!withPage)
            return 2;
    }
    const int runs = arguments.isEmpty() ? 15 : arguments.first().toInt();
    if (runs <= 0) {
        std::fprintf(stderr, "usage: bench_StartUp [--cold] [--program <path>] [--page <file> | --page-10mb <file>] [runs]\n");
        return 2;
    }
    Screen screen;
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !screen.Works()) {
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
        // One start of each that is not counted: it fills their folders.
        if (!RunInTurn(programs, 0, {}, screen, {Until::Mapped}))
            return 1;
        for (int run = 0; run < runs; ++run)
            if (!RunInTurn(programs, run, {}, screen, {Until::Mapped, cold, true}))
                return 1;
        ReportStart(programs, runs, cold);
        return 0;
    }

    // The probes; their starts are not counted (and fill the folders).
    for (Program &each : programs)
        if (!TakeProbe(each, pages, screen))
            return 1;
    std::vector<Program> tiny = programs;
    programs.emplace_back("Orvanta through the benchmark (check of the measure)",
                          QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--as-program")},
                          privateFolders, pages.dir.filePath(QStringLiteral("painted")));
    programs.back().probe = programs.front().probe;
    for (int run = 0; run < runs; ++run) {
        if (!RunInTurn(programs, run, pages.page, screen, {Until::Shown, cold, true})
            || !RunInTurn(tiny, run, pages.tiny, screen, {Until::Mapped, cold, true}))
            return 1;
    }
    ReportPage(pages, programs, tiny, runs, cold);
    return 0;
}

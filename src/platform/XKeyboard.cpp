#include "platform/XKeyboard.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>

#include <poll.h>

extern "C" {
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xdo.h>
}

namespace orv::x11 {

namespace {

constexpr int MaxWindowDepth = 16;
// The focus comes at once on an idle machine; a busy one may take seconds to give it.
constexpr int FocusWaitMs = 10000;
constexpr int FocusPollMs = 10;
constexpr useconds_t KeyDelayUs = 12000;
// How long letters put on spare keys wait for the answer to a ping sent after the keys (the
// program has handled the keys once it answers), and how long they stay for a program that
// answers no pings.
constexpr int PingWaitMs = 10000;
constexpr int PingPollMs = 100;
constexpr int UnpingedHoldMs = 1000;

int IgnoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// X reports a window that vanished between two requests (the program closed it) as an error,
// and Xlib's default reaction to an error ends the process. While one of these exists, errors
// are ignored: a request that failed reads as "not found" where it is made.
class XErrorsIgnored
{
public:
    XErrorsIgnored() : m_previous(XSetErrorHandler(IgnoreXError)) {}
    ~XErrorsIgnored() { XSetErrorHandler(m_previous); }
    XErrorsIgnored(const XErrorsIgnored &) = delete;
    XErrorsIgnored &operator=(const XErrorsIgnored &) = delete;

private:
    XErrorHandler m_previous;
};

struct DisplayCloser
{
    void operator()(Display *display) const
    {
        XSync(display, False);
        XCloseDisplay(display);
    }
};

struct XdoFreer
{
    void operator()(xdo_t *xdo) const
    {
        XSync(xdo->xdpy, False);
        xdo_free(xdo);
    }
};

using XdoPointer = std::unique_ptr<xdo_t, XdoFreer>;

// xdo on a connection of its own to the display named by DISPLAY, closed with it; without a
// word on the terminal (xdo writes its failures there unless told to be quiet). Nothing without
// XTEST: keys are typed into the focused window through it, since many programs ignore key
// events sent to a window directly. (xdo's own flag for it is never set by this libxdo.)
XdoPointer XdoOnDisplay()
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XTEST", &opcode, &firstEvent, &firstError)) {
        XCloseDisplay(display);
        return nullptr;
    }
    XdoPointer xdo(xdo_new_with_opened_display(display, nullptr, True));
    if (!xdo) {
        XCloseDisplay(display);
        return nullptr;
    }
    xdo->quiet = 1;
    xdo->debug = 0;
    return xdo;
}

// One property of a window as 32-bit items (Xlib hands them over as longs); empty when missing.
std::vector<unsigned long> Property(Display *display, Window window, const char *name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actualType,
                           &format, &count, &after, &data)
            == Success
        && data != nullptr && actualType == type && format == 32) {
        const unsigned long *values = reinterpret_cast<const unsigned long *>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr)
        XFree(data);
    return items;
}

// A window manager that follows the freedesktop conventions names a window of its own on the
// root window and on that window itself; a name left behind by one that has ended names a window
// that is gone. Only a live one that lists _NET_ACTIVE_WINDOW activates windows on request.
bool ActivatesWindows(Display *display)
{
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> check = Property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1)
        return false;
    const std::vector<unsigned long> self = Property(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (self.size() != 1 || self[0] != check[0])
        return false;
    const Atom activeWindow = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    for (const unsigned long atom : Property(display, root, "_NET_SUPPORTED", XA_ATOM)) {
        if (atom == activeWindow)
            return true;
    }
    return false;
}

// The shown window of the process that lies highest in the window tree's stacking order: a
// viewable window whose _NET_WM_PID names the process, found depth first from the root (a window
// manager puts each program's window into a frame of its own). Windows that are not viewable
// hide all they hold. This walk stands in for xdo's window search, which reads a property of a
// window that vanished during the search as if it were there and crashes.
Window ShownWindowOf(Display *display, Window window, unsigned long processId, int depth)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return 0;
    const std::vector<unsigned long> owner = Property(display, window, "_NET_WM_PID", XA_CARDINAL);
    if (owner.size() == 1 && owner[0] == processId)
        return window;
    if (depth >= MaxWindowDepth)
        return 0;
    Window rootOfTree = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &rootOfTree, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    // Children come bottom first.
    for (unsigned int n = count; n > 0 && found == 0; --n)
        found = ShownWindowOf(display, children[n - 1], processId, depth + 1);
    if (children != nullptr)
        XFree(children);
    return found;
}

// Whether the keyboard focus is on the window or inside it.
bool HasFocus(Display *display, Window window)
{
    Window focused = 0;
    int revertTo = 0;
    XGetInputFocus(display, &focused, &revertTo);
    const Window root = DefaultRootWindow(display);
    while (focused != None && focused != PointerRoot && focused != root) {
        if (focused == window)
            return true;
        Window rootOfTree = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, focused, &rootOfTree, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        focused = parent;
    }
    return false;
}

bool WaitFor(int waitMs, int pollMs, const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(pollMs);
    }
}

// Sends a window manager request about `window` to the root window, as the freedesktop
// conventions ask.
void SendToWindowManager(Display *display, Window window, const char *message, std::initializer_list<long> data)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    int n = 0;
    for (const long item : data)
        event.xclient.data.l[n++] = item;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

// Brings the window to the front with the keyboard focus: through the window manager when one
// activates windows (as a pager asks, which it always grants), else directly.
void Activate(Display *display, Window window)
{
    if (ActivatesWindows(display)) {
        SendToWindowManager(display, window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
    } else {
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
}

void Maximise(Display *display, Window window)
{
    constexpr long Add = 1;
    constexpr long FromApplication = 1;
    SendToWindowManager(display, window, "_NET_WM_STATE",
                        {Add, static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                         static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
                         FromApplication});
}

// Whether the window still exists and is shown.
bool IsShown(Display *display, Window window)
{
    XWindowAttributes attributes;
    return window != 0 && XGetWindowAttributes(display, window, &attributes) != 0
           && attributes.map_state == IsViewable;
}

// The keysym name xdo reads for a character: Latin-1 keysyms are their code, every other
// character has the Unicode keysym "U" and its number.
KeySym CharacterKeysym(char32_t code)
{
    return (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff) ? code : 0x1000000 | code;
}

QByteArray KeysymName(const QString &character)
{
    const char32_t code = character.toUcs4().value(0);
    if (code == u'\t')
        return "Tab";
    if (code == u'\r' || code == u'\n')
        return "Return";
    const char *name = XKeysymToString(CharacterKeysym(code));
    return name != nullptr ? QByteArray(name) : QByteArray("U") + QByteArray::number(quint32(code), 16);
}

QByteArray Chord(const KeyStep &step)
{
    QByteArrayList keys;
    if (step.modifiers & KeyStep::Control)
        keys << "ctrl";
    if (step.modifiers & KeyStep::Alt)
        keys << "alt";
    if (step.modifiers & KeyStep::Shift)
        keys << "shift";
    keys << (step.enter ? QByteArray("Return") : KeysymName(step.text));
    return keys.join('+');
}

// Whether the window's program answers _NET_WM_PING: it lists it among its WM_PROTOCOLS.
bool AnswersPings(Display *display, Window window)
{
    Atom *protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0)
        return false;
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    const bool answers = std::find(protocols, protocols + count, ping) != protocols + count;
    XFree(protocols);
    return answers;
}

// Waits until the program of the window has handled the events the X server gave it so far, as
// far as that can be known. The server hands a program its events in order on its connection,
// and a program handles them in that order: its answer to a ping sent after them comes once it
// has handled them. The ping goes to the program that made the window; the answer goes to the
// root window for the window manager, sent to those who listen there for changes of the root
// window's children (some programs) or of the root window itself (others), either of which
// anyone may hear. A program that answers no pings gives no sign at all: it is given a second.
// The wait ends early when the window goes.
void WaitUntilEventsHandled(Window window)
{
    const std::unique_ptr<Display, DisplayCloser> connection(XOpenDisplay(nullptr));
    if (!connection)
        return;
    Display *display = connection.get();
    if (!AnswersPings(display, window)) {
        QThread::msleep(UnpingedHoldMs);
        return;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // Each ping carries a number of its own, above those window managers put in theirs (a count
    // from 1, or the server's time in milliseconds on a server up for less than three weeks), so
    // that neither their answers nor a late answer to an earlier ping of ours pass for this one's.
    // It stays below 2^31: Xlib widens a field of 32 bits with its sign.
    static std::atomic<long> lastStamp {0x70000000};
    const long stamp = ++lastStamp;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    const QDeadlineTimer deadline(PingWaitMs);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent answer;
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols
                && static_cast<Atom>(answer.xclient.data.l[0]) == ping && answer.xclient.data.l[1] == stamp
                && static_cast<Window>(answer.xclient.data.l[2]) == window)
                return;
        }
        if (deadline.hasExpired() || !IsShown(display, window))
            return;
        pollfd readable {ConnectionNumber(display), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(std::min<qint64>(deadline.remainingTime(), PingPollMs)));
    }
}

// Letters that no key of the keyboard map types (Polish letters on an English map, say) are put
// on unused keys while they are typed, lower case and upper case on one key, and taken off
// afterwards. The X server sends a key as its key code, and the program that gets it reads the
// code through the map as it is when the program handles the key: a program told that the map
// changed asks the server for it then, however late. So the letters are all put on before the
// first key and stay until the program has handled the keys. Bound one by one around each key
// press, as xdo would do, or taken off after a fixed time, they are gone when a program that
// handles its keys late (on a busy machine) reads the map, and it gets another letter or none.
class LettersOnSpareKeys
{
public:
    LettersOnSpareKeys(Display *display, Window window, const std::vector<KeyStep> &steps)
        : m_display(display), m_window(window)
    {
        int low = 0;
        int high = 0;
        XDisplayKeycodes(display, &low, &high);
        int perKey = 0;
        KeySym *map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perKey);
        if (map == nullptr)
            return;
        const auto onTheMap = [&](KeySym keysym) {
            for (int n = 0; n < (high - low + 1) * perKey; ++n) {
                if (map[n] == keysym)
                    return true;
            }
            return false;
        };
        std::vector<KeyCode> spare;
        for (int code = high; code >= low; --code) {
            bool unused = true;
            for (int n = 0; n < perKey && unused; ++n)
                unused = map[(code - low) * perKey + n] == NoSymbol;
            if (unused)
                spare.push_back(static_cast<KeyCode>(code));
        }
        std::vector<char32_t> wanted;
        for (const KeyStep &step : steps) {
            for (const char32_t code : step.text.toUcs4()) {
                const char32_t lower = QChar::toLower(code);
                if (code >= 0x20 && !onTheMap(CharacterKeysym(code))
                    && std::find(wanted.begin(), wanted.end(), lower) == wanted.end())
                    wanted.push_back(lower);
            }
        }
        XFree(map);
        for (const char32_t lower : wanted) {
            if (m_bound.size() == spare.size())
                break;
            KeySym pair[2] = {CharacterKeysym(lower), CharacterKeysym(QChar::toUpper(lower))};
            XChangeKeyboardMapping(display, spare[m_bound.size()], 2, pair, 1);
            m_bound.push_back(spare[m_bound.size()]);
        }
        // The program hears of the change before the keys that follow it.
        if (!m_bound.empty())
            XSync(display, False);
    }

    // Goes once the keys have been typed.
    ~LettersOnSpareKeys()
    {
        if (m_bound.empty())
            return;
        WaitUntilEventsHandled(m_window);
        KeySym none[2] = {NoSymbol, NoSymbol};
        for (const KeyCode code : m_bound)
            XChangeKeyboardMapping(m_display, code, 2, none, 1);
        XSync(m_display, False);
    }

    LettersOnSpareKeys(const LettersOnSpareKeys &) = delete;
    LettersOnSpareKeys &operator=(const LettersOnSpareKeys &) = delete;

private:
    Display *m_display;
    Window m_window;
    std::vector<KeyCode> m_bound;
};

void Type(const xdo_t *xdo, const std::vector<KeyStep> &steps)
{
    // A macro run by a shortcut starts while its Ctrl or Alt may still be held: typed with it,
    // every letter would become a command.
    charcodemap_t *held = nullptr;
    int heldCount = 0;
    if (xdo_get_active_modifiers(xdo, &held, &heldCount) == XDO_SUCCESS && heldCount > 0)
        xdo_clear_active_modifiers(xdo, CURRENTWINDOW, held, heldCount);
    std::free(held);
    for (const KeyStep &step : steps) {
        if (step.modifiers == 0 && !step.enter)
            xdo_enter_text_window(xdo, CURRENTWINDOW, step.text.toUtf8().constData(), KeyDelayUs);
        else
            xdo_send_keysequence_window(xdo, CURRENTWINDOW, Chord(step).constData(), KeyDelayUs);
    }
}

} // namespace

unsigned long WindowOfProcess(qint64 processId)
{
    XErrorsIgnored ignored;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return 0;
    return ShownWindowOf(display.get(), DefaultRootWindow(display.get()), static_cast<unsigned long>(processId), 0);
}

bool TypeIntoWindow(unsigned long window, const std::vector<KeyStep> &steps)
{
    XErrorsIgnored ignored;
    const XdoPointer xdo = XdoOnDisplay();
    if (!xdo)
        return false;
    Display *display = xdo->xdpy;
    if (!IsShown(display, window))
        return false;
    if (ActivatesWindows(display))
        xdo_activate_window(xdo.get(), window);
    else
        xdo_focus_window(xdo.get(), window);
    // Keys go wherever the focus is: never type before it is on the program's window.
    // A window that goes meanwhile ends the wait at once.
    if (!WaitFor(FocusWaitMs, FocusPollMs, [&] { return HasFocus(display, window) || !IsShown(display, window); })
        || !HasFocus(display, window))
        return false;
    const LettersOnSpareKeys letters(display, window, steps);
    // xdo reads the keyboard map once, when it starts, and Xlib keeps the map it read: the keys
    // are typed through a connection of their own that knows the letters just put on it.
    const XdoPointer typist = XdoOnDisplay();
    if (!typist)
        return false;
    Type(typist.get(), steps);
    XSync(typist->xdpy, False);
    return true;
}

unsigned long ActiveWindow()
{
    XErrorsIgnored ignored;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return 0;
    const Window root = DefaultRootWindow(display.get());
    if (ActivatesWindows(display.get())) {
        const std::vector<unsigned long> active = Property(display.get(), root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return active.size() == 1 ? active[0] : 0;
    }
    Window focused = 0;
    int revertTo = 0;
    XGetInputFocus(display.get(), &focused, &revertTo);
    return focused == PointerRoot || focused == root ? 0 : focused;
}

bool ShowWindowOfProcess(qint64 processId, int style, unsigned long previouslyActive)
{
    XErrorsIgnored ignored;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return false;
    Display *d = display.get();
    const Window window = ShownWindowOf(d, DefaultRootWindow(d), static_cast<unsigned long>(processId), 0);
    if (window == 0)
        return false;
    const int screen = DefaultScreen(d);
    const auto giveFocusBack = [&] {
        if (previouslyActive != window && IsShown(d, previouslyActive))
            Activate(d, previouslyActive);
    };
    switch (style) {
    case 0: // hidden
        XWithdrawWindow(d, window, screen);
        break;
    case 1: // normal, with the focus
        Activate(d, window);
        break;
    case 2: // minimised
        XIconifyWindow(d, window, screen);
        break;
    case 3: // maximised, with the focus
        Maximise(d, window);
        Activate(d, window);
        break;
    case 4: // normal, the focus where it was
        giveFocusBack();
        break;
    case 6: // minimised, the focus where it was
        XIconifyWindow(d, window, screen);
        giveFocusBack();
        break;
    default: // as it is
        break;
    }
    return true;
}

bool DisplayWindowManagerActivates()
{
    XErrorsIgnored ignored;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    return display && ActivatesWindows(display.get());
}

} // namespace orv::x11

#include "platform/XKeyboard.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <cstdlib>
#include <functional>
#include <memory>

extern "C" {
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xdo.h>
}

namespace orv::x11 {

namespace {

constexpr int WindowWaitMs = 2000;
constexpr int WindowPollMs = 50;
constexpr int MaxWindowDepth = 16;
constexpr int FocusWaitMs = 1000;
constexpr int FocusPollMs = 10;
constexpr useconds_t KeyDelayUs = 12000;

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

// The keysym name xdo reads for a character: Latin-1 keysyms are their code, every other
// character has the Unicode keysym "U" and its number.
QByteArray KeysymName(const QString &character)
{
    const char32_t code = character.toUcs4().value(0);
    if (code == u'\t')
        return "Tab";
    if (code == u'\r' || code == u'\n')
        return "Return";
    const KeySym keysym = (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff) ? code : 0x1000000 | code;
    const char *name = XKeysymToString(keysym);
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

bool TypeIntoWindowOf(qint64 processId, const std::vector<KeyStep> &steps)
{
    XErrorsIgnored ignored;
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    // Closes the display when freed.
    const std::unique_ptr<xdo_t, XdoFreer> xdo(xdo_new_with_opened_display(display, nullptr, True));
    if (!xdo) {
        XCloseDisplay(display);
        return false;
    }
    xdo->quiet = 1;
    xdo->debug = 0;
    // Keys typed into the focused window go through XTEST; sent to a window as events, many
    // programs ignore them. (xdo's own feature flag for it is never set by this libxdo.)
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XTEST", &opcode, &firstEvent, &firstError))
        return false;

    Window window = 0;
    if (!WaitFor(WindowWaitMs, WindowPollMs, [&] {
            window = ShownWindowOf(display, DefaultRootWindow(display), static_cast<unsigned long>(processId), 0);
            return window != 0;
        }))
        return false;
    if (ActivatesWindows(display))
        xdo_activate_window(xdo.get(), window);
    else
        xdo_focus_window(xdo.get(), window);
    // Keys go wherever the focus is: never type before it is on the program's window.
    if (!WaitFor(FocusWaitMs, FocusPollMs, [&] { return HasFocus(display, window); }))
        return false;
    Type(xdo.get(), steps);
    XSync(display, False);
    return true;
}

bool DisplayWindowManagerActivates()
{
    XErrorsIgnored ignored;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    return display && ActivatesWindows(display.get());
}

} // namespace orv::x11

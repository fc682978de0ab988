#include "platform/XKeyboard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

extern "C" {
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xdo.h>
}

namespace orv::x11 {

namespace {

constexpr int MaxWindowDepth = 16;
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

// Whether the window still exists, shown or not: the program of an iconified or withdrawn window
// still handles its events.
bool Exists(Display *display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0;
}

// The keyboard map of the display, as the core protocol gives it.
class KeyboardMap
{
public:
    explicit KeyboardMap(Display *display)
    {
        XDisplayKeycodes(display, &m_low, &m_high);
        m_symbols = XGetKeyboardMapping(display, static_cast<KeyCode>(m_low), m_high - m_low + 1, &m_perKey);
    }
    ~KeyboardMap()
    {
        if (m_symbols != nullptr)
            XFree(m_symbols);
    }
    KeyboardMap(const KeyboardMap &) = delete;
    KeyboardMap &operator=(const KeyboardMap &) = delete;

    bool Read() const { return m_symbols != nullptr; }

    KeySym Symbol(int code, int level) const
    {
        return m_symbols != nullptr && code >= m_low && code <= m_high && level < m_perKey
                   ? m_symbols[(code - m_low) * m_perKey + level]
                   : NoSymbol;
    }

    bool Types(KeySym keysym) const
    {
        for (int code = m_low; code <= m_high; ++code) {
            for (int level = 0; level < m_perKey; ++level) {
                if (Symbol(code, level) == keysym)
                    return true;
            }
        }
        return false;
    }

    // The keys that type nothing at all, the highest first.
    std::vector<KeyCode> Spare() const
    {
        std::vector<KeyCode> spare;
        for (int code = m_high; code >= m_low && m_symbols != nullptr; --code) {
            bool unused = true;
            for (int level = 0; level < m_perKey && unused; ++level)
                unused = Symbol(code, level) == NoSymbol;
            if (unused)
                spare.push_back(static_cast<KeyCode>(code));
        }
        return spare;
    }

private:
    int m_low = 0;
    int m_high = 0;
    int m_perKey = 0;
    KeySym *m_symbols = nullptr;
};

// Letters that no key of the keyboard map types (Polish letters on an English map, say) are put
// on spare keys, keys that type nothing, lower case and upper case on one key, before the first
// key is typed, and stay there until the program has handled the keys. The X server sends a key
// as its key code, and the program that gets it reads the code through the map as it is when it
// handles the key: a program told that the map changed asks the server for it then, however late
// (on a busy machine, or while it is stopped). Taken off before that, a letter is gone when the
// program reads the map, and it gets another letter or none.
//
// The server hands a program its events in order on its connection, and a program handles them
// in that order: its answer to a ping sent after the keys comes once it has handled them. The
// ping goes to the program that made the window; the answer goes to the root window for the
// window manager, sent to those who listen there for changes of the root window's children (some
// programs) or of the root window itself (others), either of which anyone may hear. Until the
// answer comes the letters wait here, without holding up the editor: they are looked after from
// the event loop, and before each typing. A program that answers no pings gives no sign that it
// has handled its keys: its letters stay while it runs. A program that answers pings but closes
// its window, or ends, without having answered has not taken its letters, and that is reported.
//
// While letters wait, a letter on a spare key serves every typing that wants it, and other
// letters take other spare keys; when no key is free for a letter, nothing is typed.
// Letters still waiting when the editor ends stay on their keys: a key that types a letter no
// key of the keyboard has harms no one, and taken off, the letter would be lost.
//
// One of these serves the editor, from the thread of its event loop, on a connection of its own
// that is open while letters are on spare keys (and closes with the editor).
class SpareKeyLetters
{
public:
    // The spare keys one typing holds, and the letters typed through them (each once, as they
    // stand in the keys).
    struct Holding
    {
        std::vector<int> keys;
        QString letters;
    };

    static SpareKeyLetters &Instance()
    {
        static SpareKeyLetters instance;
        return instance;
    }

    // Puts the letters of the steps that no key of the map types on spare keys, or finds them on
    // spare keys already, and holds those keys until Release. Nothing when the display cannot be
    // reached; nothing either when some letter finds no free key, and then nothing changes and
    // `withoutKey` gets the letters.
    std::optional<Holding> Put(const std::vector<KeyStep> &steps, QString *withoutKey)
    {
        Settle();
        Display *display = Connection();
        if (display == nullptr)
            return std::nullopt;
        const KeyboardMap map(display);
        if (!map.Read()) {
            CloseIfIdle();
            return std::nullopt;
        }
        // A key whose letters someone else has replaced (a new keyboard layout) is ours no more.
        std::erase_if(m_keys, [&](const SpareKey &key) {
            return map.Symbol(key.code, 0) != key.lower || map.Symbol(key.code, 1) != key.upper;
        });
        Holding holding;
        std::vector<char32_t> wanted;
        for (const KeyStep &step : steps) {
            for (const char32_t code : step.text.toUcs4()) {
                if (code < 0x20)
                    continue;
                const KeySym keysym = CharacterKeysym(code);
                const auto ours = std::find_if(m_keys.begin(), m_keys.end(), [&](const SpareKey &key) {
                    return key.lower == keysym || key.upper == keysym;
                });
                const char32_t lower = QChar::toLower(code);
                if (ours != m_keys.end()) {
                    if (std::find(holding.keys.begin(), holding.keys.end(), ours->id) == holding.keys.end())
                        holding.keys.push_back(ours->id);
                } else if (map.Types(keysym)) {
                    continue;
                } else if (std::find(wanted.begin(), wanted.end(), lower) == wanted.end()) {
                    wanted.push_back(lower);
                }
                const QString letter = QString::fromUcs4(&code, 1);
                if (!holding.letters.contains(letter))
                    holding.letters += letter;
            }
        }
        const std::vector<KeyCode> spare = map.Spare();
        if (wanted.size() > spare.size()) {
            *withoutKey = holding.letters;
            CloseIfIdle();
            return std::nullopt;
        }
        for (SpareKey &key : m_keys) {
            if (std::find(holding.keys.begin(), holding.keys.end(), key.id) != holding.keys.end())
                ++key.holders;
        }
        for (std::size_t n = 0; n < wanted.size(); ++n) {
            KeySym pair[2] = {CharacterKeysym(wanted[n]), CharacterKeysym(QChar::toUpper(wanted[n]))};
            XChangeKeyboardMapping(display, spare[n], 2, pair, 1);
            m_keys.push_back(SpareKey {++m_lastKeyId, spare[n], pair[0], pair[1], 1});
            holding.keys.push_back(m_lastKeyId);
        }
        // The program hears of the change before the keys that follow it.
        if (!wanted.empty())
            XSync(display, False);
        CloseIfIdle();
        return holding;
    }

    // Keeps the keys of the holding, which the keys typed into the window used, until the
    // window's program has handled those keys.
    void KeepUntilHandled(Holding holding, qint64 processId, Window window, const LettersNotDelivered &notDelivered)
    {
        if (holding.keys.empty() || m_display == nullptr)
            return;
        Waiting waiting;
        waiting.processId = processId;
        waiting.window = window;
        waiting.holding = std::move(holding);
        waiting.notDelivered = notDelivered;
        if (AnswersPings(m_display, window)) {
            // Each ping carries a number of its own, above those window managers put in theirs (a
            // count from 1, or the server's time in milliseconds on a server up for less than
            // three weeks), so that neither their answers nor a late answer to an earlier ping of
            // ours pass for this one's. It stays below 2^31: Xlib widens a field of 32 bits with
            // its sign.
            waiting.stamp = ++m_lastStamp;
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "_NET_WM_PING", False));
            event.xclient.data.l[1] = waiting.stamp;
            event.xclient.data.l[2] = static_cast<long>(window);
            XSendEvent(m_display, window, False, NoEventMask, &event);
            XFlush(m_display);
        }
        m_waiting.push_back(std::move(waiting));
        if (QCoreApplication::instance() == nullptr)
            return; // looked after before each typing only
        if (!m_looking) {
            m_looking = new QTimer(QCoreApplication::instance());
            m_looking->setInterval(LookAfterLettersMs);
            QObject::connect(m_looking, &QTimer::timeout, m_looking, [this] { Settle(); });
        }
        m_looking->start();
    }

    // Lets the keys go; those that nothing holds any more come off.
    void Release(const std::vector<int> &keys)
    {
        if (m_display == nullptr)
            return;
        XErrorsIgnored ignored;
        bool changed = false;
        for (const int id : keys) {
            const auto key = std::find_if(m_keys.begin(), m_keys.end(), [id](const SpareKey &k) { return k.id == id; });
            if (key == m_keys.end() || --key->holders > 0)
                continue;
            const KeyboardMap map(m_display);
            if (map.Symbol(key->code, 0) == key->lower && map.Symbol(key->code, 1) == key->upper) {
                KeySym none[2] = {NoSymbol, NoSymbol};
                XChangeKeyboardMapping(m_display, key->code, 2, none, 1);
                changed = true;
            }
            m_keys.erase(key);
        }
        if (changed)
            XSync(m_display, False);
        CloseIfIdle();
    }

    // Takes off the letters of the programs that have handled their keys, or ended, and reports
    // (from the event loop) the letters of those that can take them no more.
    void Settle()
    {
        if (m_waiting.empty() || m_display == nullptr) {
            if (m_looking)
                m_looking->stop();
            CloseIfIdle();
            return;
        }
        XErrorsIgnored ignored;
        // What ends a wait is looked at before the answers are read: an answer sent before the
        // window went comes before the window's end, and is read with it.
        for (Waiting &waiting : m_waiting) {
            waiting.windowGone = !Exists(m_display, waiting.window);
            if (ProcessRuns(waiting.processId))
                waiting.ended.invalidate();
            else if (!waiting.ended.isValid())
                waiting.ended.start();
        }
        const Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
        const Atom ping = XInternAtom(m_display, "_NET_WM_PING", False);
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != ClientMessage || event.xclient.message_type != protocols
                || static_cast<Atom>(event.xclient.data.l[0]) != ping)
                continue;
            for (Waiting &waiting : m_waiting) {
                if (waiting.stamp != 0 && event.xclient.data.l[1] == waiting.stamp
                    && static_cast<Window>(event.xclient.data.l[2]) == waiting.window)
                    waiting.answered = true;
            }
        }
        std::vector<int> handled;
        std::vector<std::pair<LettersNotDelivered, QString>> lost;
        std::erase_if(m_waiting, [&](const Waiting &waiting) {
            // A program that has ended leaves its windows to the server for a moment.
            const bool ended = waiting.ended.isValid() && waiting.ended.elapsed() >= EndedProgramWindowMs;
            bool done = waiting.answered;
            if (!done && waiting.stamp != 0 && (waiting.windowGone || ended)) {
                done = true;
                if (waiting.notDelivered)
                    lost.emplace_back(waiting.notDelivered, waiting.holding.letters);
            }
            if (!done && waiting.stamp == 0)
                done = waiting.ended.isValid();
            if (done)
                handled.insert(handled.end(), waiting.holding.keys.begin(), waiting.holding.keys.end());
            return done;
        });
        Release(handled);
        if (m_waiting.empty() && m_looking)
            m_looking->stop();
        // Reported from the event loop: a report may show a message, which must not come between
        // the focus and the keys of a typing, nor hold up the looking after.
        for (auto &report : lost) {
            if (QCoreApplication::instance() != nullptr)
                QTimer::singleShot(0, QCoreApplication::instance(),
                                   [report] { report.first(LettersLost::ProgramGone, report.second); });
            else
                report.first(LettersLost::ProgramGone, report.second);
        }
    }

private:
    // How often waiting letters are looked after.
    static constexpr int LookAfterLettersMs = 100;
    // How long the windows of a program that has ended may still be there: the server takes them
    // away once it has read the last of what the program sent, an answer perhaps.
    static constexpr int EndedProgramWindowMs = 1000;

    struct SpareKey
    {
        int id;
        KeyCode code;
        KeySym lower;
        KeySym upper;
        int holders;
    };

    struct Waiting
    {
        qint64 processId = 0;
        Window window = 0;
        long stamp = 0; // of the ping sent, 0 for a program that answers no pings
        Holding holding;
        LettersNotDelivered notDelivered;
        bool answered = false;
        bool windowGone = false;
        QElapsedTimer ended; // since when the program is seen to have ended
    };

    SpareKeyLetters() = default;

    Display *Connection()
    {
        if (m_display == nullptr) {
            m_display = XOpenDisplay(nullptr);
            if (m_display != nullptr)
                XSelectInput(m_display, DefaultRootWindow(m_display), StructureNotifyMask | SubstructureNotifyMask);
        }
        return m_display;
    }

    void CloseIfIdle()
    {
        if (m_display == nullptr || !m_keys.empty() || !m_waiting.empty())
            return;
        XSync(m_display, False);
        XCloseDisplay(m_display);
        m_display = nullptr;
    }

    Display *m_display = nullptr;
    std::vector<SpareKey> m_keys;
    std::vector<Waiting> m_waiting;
    int m_lastKeyId = 0;
    long m_lastStamp = 0x70000000;
    QPointer<QTimer> m_looking;
};

// The keys Type left untyped, and why.
struct Untyped
{
    std::vector<KeyStep> steps;
    bool heldBack = false; // the keyboard was not free; else the focus had gone
};

// Types the steps into the window, a character or a chord at a time, each only while
// `keyboardFree` allows it and the focus is still on the window: a window that lost it (the user
// clicked into the editor, say) gets no more keys, and nothing goes where the focus went.
Untyped Type(const xdo_t *xdo, Window window, const std::vector<KeyStep> &steps,
             const std::function<bool()> &keyboardFree)
{
    // A macro run by a shortcut starts while its Ctrl or Alt may still be held: typed with it,
    // every letter would become a command.
    charcodemap_t *held = nullptr;
    int heldCount = 0;
    if (xdo_get_active_modifiers(xdo, &held, &heldCount) == XDO_SUCCESS && heldCount > 0)
        xdo_clear_active_modifiers(xdo, CURRENTWINDOW, held, heldCount);
    std::free(held);
    // The steps from `step` on, its text from `at` (a character's index).
    const auto left = [&](std::size_t step, qsizetype at, bool heldBack) {
        Untyped untyped {std::vector<KeyStep>(steps.begin() + static_cast<std::ptrdiff_t>(step), steps.end()),
                         heldBack};
        if (at > 0) {
            const QList<uint> rest = untyped.steps.front().text.toUcs4().mid(at);
            untyped.steps.front().text
                = QString::fromUcs4(reinterpret_cast<const char32_t *>(rest.constData()), rest.size());
        }
        return untyped;
    };
    // The focus is asked for after the keys before were handled by the server: it went where the
    // focus was when they came.
    const auto mayGo = [&](std::size_t step, qsizetype at) -> std::optional<Untyped> {
        if (!keyboardFree())
            return left(step, at, true);
        if (!HasFocus(xdo->xdpy, window))
            return left(step, at, false);
        return std::nullopt;
    };
    for (std::size_t n = 0; n < steps.size(); ++n) {
        const KeyStep &step = steps[n];
        if (step.modifiers != 0 || step.enter) {
            if (std::optional<Untyped> untyped = mayGo(n, 0))
                return *untyped;
            xdo_send_keysequence_window(xdo, CURRENTWINDOW, Chord(step).constData(), KeyDelayUs);
            continue;
        }
        const QList<uint> characters = step.text.toUcs4();
        for (qsizetype at = 0; at < characters.size(); ++at) {
            if (std::optional<Untyped> untyped = mayGo(n, at))
                return *untyped;
            const QByteArray character
                = QString::fromUcs4(reinterpret_cast<const char32_t *>(&characters[at]), 1).toUtf8();
            xdo_enter_text_window(xdo, CURRENTWINDOW, character.constData(), KeyDelayUs);
        }
    }
    return {};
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

bool BringToFront(unsigned long window)
{
    XErrorsIgnored ignored;
    const XdoPointer xdo = XdoOnDisplay();
    if (!xdo || !IsShown(xdo->xdpy, window))
        return false;
    if (ActivatesWindows(xdo->xdpy))
        xdo_activate_window(xdo.get(), window);
    else
        xdo_focus_window(xdo.get(), window);
    return true;
}

Focus FocusOf(unsigned long window)
{
    XErrorsIgnored ignored;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return Focus::WindowGone;
    if (HasFocus(display.get(), window))
        return Focus::OnWindow;
    return IsShown(display.get(), window) ? Focus::Elsewhere : Focus::WindowGone;
}

std::vector<KeyStep> TypeIntoFocusedWindow(unsigned long window, qint64 processId, const std::vector<KeyStep> &steps,
                                           const std::function<bool()> &keyboardFree,
                                           const LettersNotDelivered &notDelivered)
{
    XErrorsIgnored ignored;
    SpareKeyLetters &spareKeys = SpareKeyLetters::Instance();
    QString withoutKey;
    std::optional<SpareKeyLetters::Holding> letters = spareKeys.Put(steps, &withoutKey);
    if (!letters) {
        if (!withoutKey.isEmpty() && notDelivered)
            notDelivered(LettersLost::NoFreeKey, withoutKey);
        return {};
    }
    // xdo reads the keyboard map once, when it starts, and Xlib keeps the map it read: the keys
    // are typed through a connection of their own that knows the letters just put on it.
    const XdoPointer typist = XdoOnDisplay();
    if (!typist) {
        spareKeys.Release(letters->keys);
        return {};
    }
    Untyped untyped = Type(typist.get(), window, steps, keyboardFree);
    XSync(typist->xdpy, False);
    // Letters of which no key went need no spare key: kept, they would be reported once more
    // should the program go before it answers.
    if (untyped.steps != steps)
        spareKeys.KeepUntilHandled(std::move(*letters), processId, window, notDelivered);
    else
        spareKeys.Release(letters->keys);
    if (untyped.heldBack)
        return std::move(untyped.steps);
    if (!untyped.steps.empty() && notDelivered)
        notDelivered(LettersLost::FocusLost, KeysOf(untyped.steps));
    return {};
}

int FreeSpareKeys()
{
    XErrorsIgnored ignored;
    SpareKeyLetters::Instance().Settle();
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return 0;
    return static_cast<int>(KeyboardMap(display.get()).Spare().size());
}

bool ProcessRuns(qint64 processId)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = status.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd >= 0 && line.mid(nameEnd + 2, 1) != "Z";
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

bool ShowWindowOfProcess(qint64 processId, int style, unsigned long previouslyActive, bool moveFocus)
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
    const auto activate = [&] {
        if (moveFocus)
            Activate(d, window);
    };
    const auto giveFocusBack = [&] {
        if (moveFocus && previouslyActive != window && IsShown(d, previouslyActive))
            Activate(d, previouslyActive);
    };
    switch (style) {
    case 0: // hidden
        XWithdrawWindow(d, window, screen);
        break;
    case 1: // normal, with the focus
        activate();
        break;
    case 2: // minimised
        XIconifyWindow(d, window, screen);
        break;
    case 3: // maximised, with the focus
        Maximise(d, window);
        activate();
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

unsigned long ServerTime()
{
    XErrorsIgnored ignored;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return 0;
    // X tells the time only with an event: an empty change to a property of a window of our own
    // brings one that carries it.
    Display *d = display.get();
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, window, PropertyChangeMask);
    unsigned char nothing = 0;
    XChangeProperty(d, window, XInternAtom(d, "_ORVANTA_SERVER_TIME", False), XA_STRING, 8, PropModeAppend,
                    &nothing, 0);
    XEvent event {};
    XWindowEvent(d, window, PropertyChangeMask, &event);
    XDestroyWindow(d, window);
    return event.xproperty.time;
}

bool DisplayWindowManagerActivates()
{
    XErrorsIgnored ignored;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    return display && ActivatesWindows(display.get());
}

} // namespace orv::x11

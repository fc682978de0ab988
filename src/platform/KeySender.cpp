#include "platform/KeySender.h"

#include "platform/XKeyboard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>


namespace orv {

std::vector<KeyStep> KeyStepsOf(QStringView keys)
{
    std::vector<KeyStep> steps;
    int held = 0;
    for (qsizetype at = 0; at < keys.size(); ++at) {
        const QChar ch = keys[at];
        if (ch == u'+' || ch == u'^' || ch == u'%') {
            held |= ch == u'+' ? KeyStep::Shift : ch == u'^' ? KeyStep::Control : KeyStep::Alt;
            continue;
        }
        // A letter outside the 16-bit range is one character of two code units.
        const qsizetype length = ch.isHighSurrogate() && at + 1 < keys.size() && keys[at + 1].isLowSurrogate() ? 2 : 1;
        const QString character = keys.mid(at, length).toString();
        at += length - 1;
        if (ch == u'~')
            steps.push_back(KeyStep {QString(), held, true});
        else if (held != 0)
            steps.push_back(KeyStep {character, held, false});
        else if (!steps.empty() && steps.back().modifiers == 0 && !steps.back().enter)
            steps.back().text += character;
        else
            steps.push_back(KeyStep {character, 0, false});
        held = 0;
    }
    return steps;
}

QString KeysOf(const std::vector<KeyStep> &steps)
{
    QString keys;
    for (const KeyStep &step : steps) {
        if (step.modifiers & KeyStep::Shift)
            keys += u'+';
        if (step.modifiers & KeyStep::Control)
            keys += u'^';
        if (step.modifiers & KeyStep::Alt)
            keys += u'%';
        keys += step.enter ? QStringLiteral("~") : step.text;
    }
    return keys;
}

bool X11KeyboardReachable(QStringView platformName, QStringView display)
{
    return !display.isEmpty() && !platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

bool WindowManagerActivates()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") && x11::DisplayWindowManagerActivates();
}

namespace {

// A program may show its window long after it was started (a large program starting cold, a busy
// machine): its window is looked for while it runs, up to half a minute, often at first and then
// less often.
constexpr int WindowWaitMs = 30000;
constexpr int WindowFastPollMs = 50;
constexpr int WindowFastForMs = 2000;
constexpr int WindowSlowPollMs = 250;

// How long to wait before looking again, the search having begun with `deadline`.
int WindowPollMs(const QDeadlineTimer &deadline)
{
    return WindowWaitMs - deadline.remainingTime() < WindowFastForMs ? WindowFastPollMs : WindowSlowPollMs;
}

bool OtherWindowsReachable()
{
    return X11KeyboardReachable(QGuiApplication::platformName(), qEnvironmentVariable("DISPLAY"));
}

// The focus comes at once on an idle machine; a busy one may take seconds to give it.
constexpr int FocusWaitMs = 10000;
constexpr int FocusPollMs = 10;

// The keys of one SendKeys on their way to the program: waiting for its window, then for the
// editor to let the keyboard go, then for the window to take the focus.
struct Typing
{
    qint64 processId = 0;
    std::vector<KeyStep> steps;
    LettersNotDelivered notDelivered;
    QDeadlineTimer windowDeadline;
    unsigned long window = 0;     // once its turn has come
    bool broughtToFront = false;  // once the editor let the keyboard go
    QDeadlineTimer focusDeadline; // for the editor from the turn on, then for the focus
    bool stepping = false;        // a step is under way (TypingStep)
    bool givenUp = false;         // for the editor's dialog, or the focus the window lost
};

// A window state that waits to be set (KeySender::ShowWindowOf), and whether the keys last sent
// to its program were given up for the editor's dialog or the focus the window lost: the user is
// elsewhere then, and the state is set without moving the focus.
struct PendingState
{
    qint64 processId = 0;
    bool keysGivenUp = false;
};

// Whether a modal dialog of the editor is open: the user works there, and keys would cut into
// what he types; closing it would throw his work away.
bool EditorDialogOpen()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr
           && (QApplication::activeModalWidget() != nullptr || QGuiApplication::modalWindow() != nullptr);
}

// Whether a menu, popup or modal dialog of the editor is open, which would take the keys.
bool EditorHoldsKeyboard()
{
    return EditorDialogOpen()
           || (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr
               && QApplication::activePopupWidget() != nullptr);
}

// Whether the editor lets the keyboard go to another program: no modal dialog is open (it is
// waited for, and so are the popups the user opens inside it), and no menu or popup, for an open
// one takes every key, whatever window has the focus. Those are closed here, as a click into
// another window would close them.
bool EditorLetsKeyboardGo()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return true;
    if (EditorDialogOpen())
        return false;
    QWidget *popup = QApplication::activePopupWidget();
    while (popup != nullptr) {
        // A popup that refuses to close keeps the keys waiting.
        if (!popup->close() || QApplication::activePopupWidget() == popup)
            return false;
        popup = QApplication::activePopupWidget();
    }
    return true;
}

// Waits until the display has done what the editor asked of it (the keyboard of a popup just
// closed let go, the focus given back to its window as a dialog closed): the editor's requests
// and those made here go through connections of their own, with no order between them.
void EditorRequestsDone()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::sync();
}

// The typings not done yet, oldest first. Keys go wherever the focus is, so one typing at a time
// brings its window to the front and waits for the focus (`toFront`); the others wait meanwhile,
// and so do the window states (KeySender::ShowWindowOf), which move the focus as well. Reports
// of letters lost (which may show a message, taking the focus) wait too.
struct Typings
{
    std::vector<const Typing *> waiting;
    const Typing *toFront = nullptr;
    std::deque<std::function<void()>> reports;
    std::vector<PendingState *> states;
    // The dialog of the editor (a QWidget or a QWindow) that keys were last given up for: while it
    // is open the user works there, and no program that comes meanwhile takes the focus.
    QPointer<QObject> dialogKeysGaveWayTo;
};

Typings &OnTheirWay()
{
    static Typings typings;
    return typings;
}

// The modal dialog of the editor that is open, a QWidget or a QWindow; none when none is.
QObject *OpenEditorDialog()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    if (QWidget *dialog = QApplication::activeModalWidget())
        return dialog;
    return QGuiApplication::modalWindow();
}

// Whether keys were given up for a dialog of the editor that is still open.
bool UserKeptInDialog()
{
    QObject *dialog = OnTheirWay().dialogKeysGaveWayTo.data();
    if (auto *widget = qobject_cast<QWidget *>(dialog))
        return widget->isVisible();
    if (auto *window = qobject_cast<QWindow *>(dialog))
        return window->isVisible();
    return false;
}

bool KeysFor(qint64 processId)
{
    const std::vector<const Typing *> &waiting = OnTheirWay().waiting;
    return std::any_of(waiting.begin(), waiting.end(),
                       [processId](const Typing *t) { return t->processId == processId; });
}

// Whether the typing is the oldest one for its program: the keys of one program arrive in the
// order they were sent.
bool FirstForItsProgram(const Typing *typing)
{
    for (const Typing *t : OnTheirWay().waiting) {
        if (t->processId == typing->processId)
            return t == typing;
    }
    return false;
}

// How long after a window of a report shows the keys pressed are still taken for keys the user
// typed before he could see it: a word typed on as it comes must not answer it unread.
constexpr long KeysBeforeSeenMs = 500;

// While it lives, the keys pressed at a window of the editor shown meanwhile (a report's message)
// before it showed, or before the user can have seen it (KeysBeforeSeenMs), are dropped: the
// Space or Return of a word he was typing elsewhere must not answer it. The times compared are
// the X server's, the keys' own timestamps: on xcb only, where the keys carry them.
class KeysBeforeAWindowShows final : public QObject
{
public:
    KeysBeforeAWindowShows() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeysBeforeAWindowShows() override { QCoreApplication::instance()->removeEventFilter(this); }
    KeysBeforeAWindowShows(const KeysBeforeAWindowShows &) = delete;
    KeysBeforeAWindowShows &operator=(const KeysBeforeAWindowShows &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (widget->isWindow() && !m_shownAt.contains(widget))
                m_shownAt.insert(widget, x11::ServerTime());
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            const auto shown = m_shownAt.constFind(widget->window());
            if (shown == m_shownAt.constEnd())
                return false;
            // The clock wraps round: the difference, read as signed, says which came first.
            const auto since = static_cast<qint32>(static_cast<quint32>(static_cast<QKeyEvent *>(event)->timestamp())
                                                   - static_cast<quint32>(*shown));
            return since < KeysBeforeSeenMs;
        }
        default:
            return false;
        }
    }

private:
    QHash<const QWidget *, unsigned long> m_shownAt;
};

// Gives the focus back to `window`, the one the user was in, where a report's message that took
// it has gone: with a window manager it does that itself; without one X gives the focus to no
// window, and the keys would go to whatever window the pointer is over.
void FocusBackTo(unsigned long window)
{
    if (window == 0 || x11::DisplayWindowManagerActivates())
        return;
    // The message has gone once the display has done what the editor asked of it.
    EditorRequestsDone();
    if (x11::FocusOf(window) == x11::Focus::Elsewhere && x11::ActiveWindow() == 0)
        x11::BringToFront(window);
}

// Says the reports that wait, from the event loop and while no window is being brought to the
// front.
void Report()
{
    Typings &typings = OnTheirWay();
    while (typings.toFront == nullptr && !typings.reports.empty()) {
        const std::function<void()> report = std::move(typings.reports.front());
        typings.reports.pop_front();
        const unsigned long userWindow = OtherWindowsReachable() ? x11::ActiveWindow() : 0;
        {
            std::optional<KeysBeforeAWindowShows> keysBefore;
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                keysBefore.emplace();
            report(); // may show a message, and run the event loop meanwhile
        }
        if (OtherWindowsReachable())
            FocusBackTo(userWindow);
    }
}

// `notDelivered`, told once no window is being brought to the front.
LettersNotDelivered ReportedBetweenTypings(const LettersNotDelivered &notDelivered)
{
    if (!notDelivered)
        return {};
    return [notDelivered](LettersLost why, const QString &letters) {
        OnTheirWay().reports.push_back([notDelivered, why, letters] { notDelivered(why, letters); });
        QTimer::singleShot(0, QCoreApplication::instance(), Report);
    };
}

// One step of a typing, from the event loop; true when it is done (typed or given up).
bool TypingStep(Typing &typing, QTimer &timer)
{
    Typings &typings = OnTheirWay();
    if (typing.window == 0) {
        const unsigned long window = x11::WindowOfProcess(typing.processId);
        if (window == 0) {
            if (!x11::ProcessRuns(typing.processId) || typing.windowDeadline.hasExpired())
                return true;
            timer.setInterval(WindowPollMs(typing.windowDeadline));
            return false;
        }
        // The window is there: it waits for its turn, looked for again meanwhile (it may go).
        if (typings.toFront != nullptr || !FirstForItsProgram(&typing)) {
            timer.setInterval(WindowFastPollMs);
            return false;
        }
        typing.window = window;
        typings.toFront = &typing;
        typing.focusDeadline.setRemainingTime(FocusWaitMs);
        timer.setInterval(FocusPollMs);
    }
    // The editor's dialogs are waited for and its menus closed before the window is brought to the
    // front, and again right before the keys go: the user may have opened one while the window
    // waited for the focus. A menu or dialog opened while the display catches up with the editor
    // (its event loop runs then), or while the keys go, holds the keys back until the next step
    // closes it or sees it closed.
    if (!typing.broughtToFront && EditorLetsKeyboardGo()) {
        EditorRequestsDone();
        if (!x11::BringToFront(typing.window))
            return true;
        typing.broughtToFront = true;
        typing.focusDeadline.setRemainingTime(FocusWaitMs);
    }
    // Never typed before the focus is on the program's window; a window that goes meanwhile ends
    // the wait at once.
    switch (x11::FocusOf(typing.window)) {
    case x11::Focus::OnWindow: {
        if (!typing.broughtToFront || !EditorLetsKeyboardGo())
            break;
        Port<KeyTypingHooks>::InForce().BeforeDisplayWaitForKeys();
        EditorRequestsDone();
        if (EditorHoldsKeyboard()) {
            // Once the editor lets the keyboard go again, its window is brought to the front
            // anew: a dialog closed meanwhile gives the focus back to the editor.
            typing.broughtToFront = false;
            break;
        }
        // Keys left untyped as the focus went elsewhere are said before this returns: the user
        // has gone elsewhere, and the keys are given up.
        const auto focusLost = std::make_shared<bool>(false);
        typing.steps = x11::TypeIntoFocusedWindow(
            typing.window, typing.processId, typing.steps,
            [] {
                Port<KeyTypingHooks>::InForce().BeforeKey();
                return !EditorHoldsKeyboard();
            },
            [focusLost, notDelivered = typing.notDelivered](LettersLost why, const QString &letters) {
                *focusLost = *focusLost || why == LettersLost::FocusLost;
                if (notDelivered)
                    notDelivered(why, letters);
            });
        typing.givenUp = *focusLost;
        if (typing.steps.empty())
            return true;
        if (EditorHoldsKeyboard())
            typing.broughtToFront = false;
        // The keys held back wait for the editor as long as keys wait for their window's focus.
        typing.focusDeadline.setRemainingTime(FocusWaitMs);
        break;
    }
    case x11::Focus::WindowGone:
        return true;
    case x11::Focus::Elsewhere:
        break;
    }
    if (!typing.focusDeadline.hasExpired())
        return false;
    typing.givenUp = true;
    if (QObject *dialog = OpenEditorDialog())
        typings.dialogKeysGaveWayTo = dialog;
    if (typing.notDelivered) {
        const bool editorBusy = !typing.broughtToFront || EditorDialogOpen();
        typing.notDelivered(editorBusy ? LettersLost::EditorBusy : LettersLost::FocusLost, KeysOf(typing.steps));
    }
    return true;
}

} // namespace

bool KeySender::KeysPending(qint64 processId)
{
    return KeysFor(processId);
}

void KeySender::ShowWindowOf(qint64 processId, WindowStyle style)
{
    if (style == WindowStyle::AsItIs || !OtherWindowsReachable())
        return;
    // The window to give the focus back to is the one active now, before the program's own
    // window takes it.
    const unsigned long active = x11::ActiveWindow();
    const QDeadlineTimer deadline(WindowWaitMs);
    auto state = std::make_shared<PendingState>(PendingState {processId});
    OnTheirWay().states.push_back(state.get());
    auto *timer = new QTimer();
    timer->setInterval(WindowFastPollMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        // Keys for the window are typed first: hidden or minimised, it could not take them. The
        // state waits for them however long they take, and then is set at once if the window is
        // there, late as it may be.
        const bool runs = x11::ProcessRuns(processId);
        if (runs && (KeysFor(processId) || OnTheirWay().toFront != nullptr)) {
            timer->setInterval(WindowFastPollMs);
        } else if (!runs
                   || x11::ShowWindowOfProcess(processId, static_cast<int>(style), active,
                                               !state->keysGivenUp && !UserKeptInDialog())
                   || deadline.hasExpired()) {
            std::erase(OnTheirWay().states, state.get());
            timer->stop();
            timer->deleteLater();
        } else {
            timer->setInterval(WindowPollMs(deadline));
        }
    });
    timer->start();
}

bool KeySender::SendKeys(qint64 processId, const QString &keys, const LettersNotDelivered &notDelivered)
{
    std::vector<KeyStep> steps = KeyStepsOf(keys);
    if (steps.empty() || !OtherWindowsReachable() || QCoreApplication::instance() == nullptr)
        return false;
    // Looked for as ShowWindowOf looks, from the event loop: the editor goes on meanwhile.
    auto typing = std::make_shared<Typing>();
    typing->processId = processId;
    typing->steps = std::move(steps);
    typing->notDelivered = ReportedBetweenTypings(notDelivered);
    typing->windowDeadline.setRemainingTime(WindowWaitMs);
    OnTheirWay().waiting.push_back(typing.get());
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(0); // the first look at once
    QObject::connect(timer, &QTimer::timeout, timer, [timer, typing] {
        // A step runs the event loop while the display catches up with the editor
        // (EditorRequestsDone), where this timer comes round again: a second step then would type
        // the keys twice, and delete the timer under the first.
        if (typing->stepping)
            return;
        typing->stepping = true;
        const bool done = TypingStep(*typing, *timer);
        typing->stepping = false;
        if (!done)
            return;
        timer->stop();
        timer->deleteLater();
        Typings &typings = OnTheirWay();
        std::erase(typings.waiting, typing.get());
        for (PendingState *state : typings.states) {
            if (state->processId == typing->processId)
                state->keysGivenUp = typing->givenUp;
        }
        if (typings.toFront == typing.get()) {
            typings.toFront = nullptr;
            if (!typings.reports.empty())
                QTimer::singleShot(0, QCoreApplication::instance(), Report);
        }
    });
    timer->start();
    return true;
}

} // namespace orv

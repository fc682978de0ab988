#pragma once

#include "platform/Port.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace orv {

// One step of typing keys written in the keystroke notation.
struct KeyStep
{
    enum Modifier { Shift = 1, Control = 2, Alt = 4 };

    // Without modifiers and without Enter: text typed as it stands. With modifiers: the one
    // character of `text` typed while they are held. With `enter`: the Enter key, `text` empty.
    QString text;
    int modifiers = 0;
    bool enter = false;

    bool operator==(const KeyStep &) const = default;
};

// The steps of a keystroke text: "~" is Enter, "+", "^" and "%" hold Shift, Ctrl and Alt for
// the next character or "~" (they combine: "^%x"), every other character is typed as itself,
// Polish letters included. Modifiers at the end with nothing after them are dropped.
std::vector<KeyStep> KeyStepsOf(QStringView keys);

// The keystroke text of the steps, as KeyStepsOf reads it back: the keys that were not typed, told
// as the user wrote them.
QString KeysOf(const std::vector<KeyStep> &steps);

// Whether keys can be typed into other programs' windows: on X11 only, so not when the program
// runs under Wayland (a Qt platform named "wayland...") nor without an X display.
bool X11KeyboardReachable(QStringView platformName, QStringView display);

// Whether a window manager runs on the X display that activates a window on request; without
// one a window is given the focus directly. False without an X display.
bool WindowManagerActivates();

// The window states a started program's main window can be shown in.
enum class WindowStyle {
    Hidden = 0,
    NormalWithFocus = 1,
    MinimisedWithFocus = 2,
    Maximised = 3,
    NormalWithoutFocus = 4,
    AsItIs = 5,
    MinimisedWithoutFocus = 6,
};

// Why keys did not reach a program (KeySender::SendKeys).
enum class LettersLost {
    NoFreeKey,   // every spare key holds letters that other programs have not taken yet
    ProgramGone, // the program closed its window, or ended, before it had taken them
    EditorBusy,  // a dialog of the editor stayed open for as long as the keys could wait
    FocusLost,   // the program's window did not take the focus in time, or lost it while typed into
};

// Told which letters did not reach the program: for NoFreeKey and ProgramGone the letters of the
// spare keys (each once, as they stand in the keys), for EditorBusy and FocusLost the keys not
// typed, in the keystroke notation (KeysOf).
using LettersNotDelivered = std::function<void(LettersLost why, const QString &letters)>;

// Types keys into the window of a program that was just started, and shows that window in the
// state asked for.
class KeySender
{
public:
    virtual ~KeySender() = default;

    // Shows the main window of the process in `style` as soon as it is mapped, without holding
    // up the caller: from the event loop, the window is looked for every 50 ms for 2 seconds,
    // then every 250 ms, for as long as the process runs and at most 30 seconds (a program may
    // show its window long after it was started), and its state is set through the window
    // manager's standard hints. Hidden withdraws the window; NormalWithFocus activates it;
    // Maximised maximises and activates it; MinimisedWithFocus iconifies it and leaves the focus
    // to the window manager (X gives no focus to an iconified window); MinimisedWithoutFocus
    // iconifies it and NormalWithoutFocus leaves it as it came, and both give the focus back to
    // the window that was active when this was called; AsItIs does nothing.
    // Keys sent to the process (SendKeys, before or after this call) are typed first: the state
    // waits until they are typed or given up, past the 30 seconds if need be, and so does it while
    // keys for any program are being typed (setting it may move the focus). When the keys for it are
    // given up meanwhile, for a dialog of the editor or for the focus the window lost, the user is
    // elsewhere: the state is set, but the focus stays where it is (the window is neither activated
    // nor is the focus given back), so that what he types next, the Return for the message that
    // says so too, goes where he is. So it is for every program whose window comes while keys
    // given up for a dialog of the editor wait on it: as long as that dialog is open, the user
    // works there.
    // Nothing is done, and nothing is shown, when keys cannot reach other programs
    // (X11KeyboardReachable) or the process shows no window before it ends or in time.
    virtual void ShowWindowOf(qint64 processId, WindowStyle style);

    // Types the keys (KeyStepsOf) into a shown window of the process, without holding up the
    // caller: from the event loop, the window is looked for as ShowWindowOf does (every 50 ms
    // for 2 seconds, then every 250 ms, while the process runs and at most 30 seconds). Keys
    // never go to the editor: once the window is there, a modal dialog of the editor is waited
    // for, at most 10 seconds, every 10 ms (the user works in it: the keys would cut into what he
    // types), and the editor's open menus and popups are closed (a popup takes every key,
    // whatever window has the focus; a click into another window would close it as well). Then
    // the window is brought to the front (through the window manager, or by giving it the focus
    // when none runs) and, once it has the focus (waited for at most 10 seconds, every 10 ms),
    // the keys are typed into it (the editor's menus closed again, and no dialog of it open), one
    // character or chord at a time, each only while the focus is still on the program's window and
    // no menu, popup or modal dialog of the editor is open. Keys that one of these held back (it
    // was opened as the display caught up with the editor, or between two keys) wait as before,
    // its menus closed or its dialog waited for, at most 10 seconds.
    // One program at a time is brought to the front and typed into, the others waiting for
    // their turn; keys for one program go in the order sent.
    // Letters that no key of the keyboard map types are put on spare keys, and stay there until
    // the program has handled the keys: they come off from the event loop once the program
    // answers a ping sent after them, or when it ends; a program that answers no pings keeps
    // them while it runs. A letter already on a spare key for a program that has not handled it
    // yet is typed through that key. Keys that did not reach the program are reported to
    // `notDelivered`, from the event loop and never while a window is being brought to the front:
    // when no key is free for their letters (then none of the keys is typed), when a program that
    // answers pings closes its window (or ends) before it answered, when the editor's dialog
    // stayed open too long, and when the window did not take the focus in time or lost it before
    // every key was typed (the keys left are not typed). A window of the editor that a report shows
    // (its message) takes no key pressed before it showed, nor in the half second after, which the
    // user needs to see it: the Space or Return of a word he types on must not answer it unread.
    // Once the report is done, without a window manager, the focus is given back to the window
    // that had it before (X would give it to no window, and the keys to the window under the
    // pointer).
    // Returns whether the keys are on their way (KeysPending): false, with nothing done, when
    // there are no keys or keys cannot reach other programs (X11KeyboardReachable). On their
    // way, they are given up without a word when the process shows no window before it ends or
    // in time, or the window goes before it had the focus.
    virtual bool SendKeys(qint64 processId, const QString &keys, const LettersNotDelivered &notDelivered = {});

    // Whether keys sent to the process (SendKeys) still wait for its window or its focus.
    static bool KeysPending(qint64 processId);
};

// The key sender in force: the X11 one unless a test installed another one
// (Port<KeySender>::Install).
inline KeySender &KeyTyping() { return Port<KeySender>::InForce(); }

// The moments of a typing (KeySender::SendKeys) at which the editor's own code may open a menu or
// a dialog, as the user may then; tests install one through Port<KeyTypingHooks> to do it there.
// The default does nothing.
class KeyTypingHooks
{
public:
    virtual ~KeyTypingHooks() = default;
    // The keys go next, once the display has caught up with the editor; that wait runs the event
    // loop, where what the editor posted before is handled.
    virtual void BeforeDisplayWaitForKeys() {}
    // A character or a chord is typed next.
    virtual void BeforeKey() {}
};

} // namespace orv

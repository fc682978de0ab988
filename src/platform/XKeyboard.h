#pragma once

#include "platform/KeySender.h"

#include <functional>
#include <vector>

// The X11 side of typing keys into other programs' windows, through libxdo. Its headers stay in
// XKeyboard.cpp: the macros of X11's headers (None, Bool, Status) clash with Qt's names.

namespace orv::x11 {

// The shown window of the process on the display named by DISPLAY (the highest in the stacking
// order, with the process's _NET_WM_PID); 0 while it shows none.
unsigned long WindowOfProcess(qint64 processId);

// The steps of KeySender::SendKeys on the display named by DISPLAY, each done at once; the
// caller waits between them from the event loop.

// Asks for the window to be brought to the front with the keyboard focus: through the window
// manager when one activates windows, else directly. False when the window is not shown (or
// keys cannot be typed on the display: it has no XTEST).
bool BringToFront(unsigned long window);

// Where the keyboard focus is, seen from a window that was brought to the front.
enum class Focus {
    OnWindow,   // on the window or inside it
    Elsewhere,  // not (yet) there
    WindowGone, // the window is no longer shown
};
Focus FocusOf(unsigned long window);

// Types the keys into the window of the process, which has the focus now, a character or a chord
// at a time, each only while `keyboardFree` (asked right before each) allows it and the focus is
// still on the window. Letters that no key of the keyboard map types go on spare keys first, until
// the program has handled the keys (`notDelivered` is told later, from the event loop, when it
// went before). Keys left untyped as the focus went elsewhere are told to `notDelivered`
// (FocusLost) before this returns, and so are letters that find no free key (NoFreeKey: then
// nothing is typed). Returns the keys that `keyboardFree` held back, to be typed later; empty
// when none was.
std::vector<KeyStep> TypeIntoFocusedWindow(unsigned long window, qint64 processId, const std::vector<KeyStep> &steps,
                                           const std::function<bool()> &keyboardFree,
                                           const LettersNotDelivered &notDelivered);

// How many keys of the keyboard map on the display named by DISPLAY are free to take letters
// now (they type nothing at all), once the letters that programs have taken are off their keys.
int FreeSpareKeys();

// The window that is active on the display named by DISPLAY (_NET_ACTIVE_WINDOW, or the window
// with the keyboard focus without a window manager that names one); 0 when there is none.
unsigned long ActiveWindow();

// One step of KeySender::ShowWindowOf on the display named by DISPLAY: when the process shows
// a window, puts it in the window state `style` (0 to 6) and returns true; false while it shows
// none. `previouslyActive` is the window to give the focus back to (0 for none). Without
// `moveFocus` the state is set but the focus stays where it is: the window is neither activated
// nor is the focus given back.
bool ShowWindowOfProcess(qint64 processId, int style, unsigned long previouslyActive, bool moveFocus);

// The time of the X server of the display named by DISPLAY now, in its milliseconds (the clock
// of the events' timestamps, which wraps round after 49.7 days); 0 when there is no display.
unsigned long ServerTime();

// WindowManagerActivates on the display named by DISPLAY.
bool DisplayWindowManagerActivates();

// Whether the process still runs: it has not ended, nor is it a zombie nobody has reaped yet.
// Once it has ended, its number may be given to another program, whose window is not ours.
bool ProcessRuns(qint64 processId);

} // namespace orv::x11

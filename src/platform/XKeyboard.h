#pragma once

#include "platform/KeySender.h"

#include <vector>

// The X11 side of typing keys into other programs' windows, through libxdo. Its headers stay in
// XKeyboard.cpp: the macros of X11's headers (None, Bool, Status) clash with Qt's names.

namespace orv::x11 {

// The shown window of the process on the display named by DISPLAY (the highest in the stacking
// order, with the process's _NET_WM_PID); 0 while it shows none.
unsigned long WindowOfProcess(qint64 processId);

// Brings the window of the process to the front with the focus and types the keys into it
// (KeySender::SendKeys), on the display named by DISPLAY, once the keys are known to be wanted
// there. False when the window has gone or does not take the focus, or when letters find no free
// key (then nothing is typed, and `notDelivered` is told before this returns).
bool TypeIntoWindow(unsigned long window, qint64 processId, const std::vector<KeyStep> &steps,
                    const LettersNotDelivered &notDelivered);

// How many keys of the keyboard map on the display named by DISPLAY are free to take letters
// now (they type nothing at all), once the letters that programs have taken are off their keys.
int FreeSpareKeys();

// The window that is active on the display named by DISPLAY (_NET_ACTIVE_WINDOW, or the window
// with the keyboard focus without a window manager that names one); 0 when there is none.
unsigned long ActiveWindow();

// One step of KeySender::ShowWindowOf on the display named by DISPLAY: when the process shows
// a window, puts it in the window state `style` (0 to 6) and returns true; false while it shows
// none. `previouslyActive` is the window to give the focus back to (0 for none).
bool ShowWindowOfProcess(qint64 processId, int style, unsigned long previouslyActive);

// WindowManagerActivates on the display named by DISPLAY.
bool DisplayWindowManagerActivates();

// Whether the process still runs: it has not ended, nor is it a zombie nobody has reaped yet.
// Once it has ended, its number may be given to another program, whose window is not ours.
bool ProcessRuns(qint64 processId);

} // namespace orv::x11

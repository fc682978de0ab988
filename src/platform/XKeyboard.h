#pragma once

#include "platform/KeySender.h"

#include <vector>

// The X11 side of typing keys into other programs' windows, through libxdo. Its headers stay in
// XKeyboard.cpp: the macros of X11's headers (None, Bool, Status) clash with Qt's names.

namespace orv::x11 {

// KeySender::SendKeys on the display named by DISPLAY, once the keys are known to be wanted
// there.
bool TypeIntoWindowOf(qint64 processId, const std::vector<KeyStep> &steps);

// WindowManagerActivates on the display named by DISPLAY.
bool DisplayWindowManagerActivates();

} // namespace orv::x11

#pragma once

#include <functional>

namespace orv {

// The keyboard shortcuts the user assigned: a modifier sum (1 Shift, 2 Ctrl, 4 Alt) and a key
// code name a macro, a toolbar button or an external tool.
//
// The shortcut table is run through one replaceable runner: it is given the modifiers and the
// key code and answers whether it found an action and ran it. Without a runner no shortcut is
// assigned. The automation subsystem installs the runner that reads its table; tests install
// their own.
using ShortcutRunner = std::function<bool(int shift, int keyCode)>;

// Installs the runner; an empty one leaves no shortcut assigned.
void SetShortcutRunner(ShortcutRunner runner);

// Runs the shortcut assigned to the modifiers and key; false when none is assigned.
bool ExecuteShortcut(int shift, int keyCode);

} // namespace orv

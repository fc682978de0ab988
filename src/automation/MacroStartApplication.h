#pragma once

#include <QString>

namespace orv {

// {startapplication} and {startapp}: starts the program Name with the arguments of Parameter,
// without waiting for it, types SendKeys into its window and shows that window in the state of
// Style (KeySender::SendKeys and ShowWindowOf; normal with the focus when Style is empty or above
// 6), once it is there, from the event loop. A failure that stops the run sets the interpreter's
// MacroError after its message. Keys of SendKeys that did not reach the program (not typed, or
// lost on their way) are reported by a message, later, from the event loop; the run goes on.
void DoMacroStartApplication(const QString &statement);

} // namespace orv

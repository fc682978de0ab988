#pragma once

#include <QString>

namespace orv {

// {startapplication} and {startapp}: starts the program Name with the arguments of Parameter,
// without waiting for it, types SendKeys into its window and shows that window in the state of
// Style (KeySender::ShowWindowOf; normal with the focus when Style is empty or above 6). A failure
// that stops the run sets the interpreter's MacroError after its message. Letters of SendKeys
// that did not reach the program are reported by a message, at once or, when the program went
// before it took them, later; the run goes on.
void DoMacroStartApplication(const QString &statement);

} // namespace orv

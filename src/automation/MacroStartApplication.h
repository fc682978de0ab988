#pragma once

#include <QString>

namespace orv {

// {startapplication} and {startapp}: starts the program Name with the arguments of Parameter,
// without waiting for it, and types SendKeys into its window. A failure that stops the run sets
// the interpreter's MacroError after its message.
void DoMacroStartApplication(const QString &statement);

} // namespace orv

#pragma once

#include <QString>

namespace orv {

// Runs the macro MAKRO/<name>.mac of the program folder against the active editor window.
void RunMacro(const QString &name);

} // namespace orv

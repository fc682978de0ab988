#pragma once

#include <QString>

namespace orv {

// Starts the external tool Shell/<name>.shl of the program folder with the active document's
// path worked into its parameters.
void RunExternalTool(const QString &name);

} // namespace orv

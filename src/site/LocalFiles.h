#pragma once

#include <QString>

namespace orv {

// References to local files as pages write them: "\" and "/" both separate folders, and a
// page written where letter case does not matter may name "Logo.GIF" for the file logo.gif.

// The file that `reference` names relative to `folder` ("" for an absolute reference): the
// exact path when a file has it, else a file whose path below `folder` differs only in letter
// case; "" when there is none or the path names a folder. The folder itself is taken as
// written.
QString ResolveLocalFile(const QString &folder, const QString &reference);

} // namespace orv

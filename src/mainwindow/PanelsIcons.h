#pragma once

#include <QIcon>
#include <QString>

namespace orv {

// Makes the program's own pictures (Icons.qrc, compiled into the static library) available.
// Safe to call any number of times.
void InitIconResources();

// A picture of the program's icon resources by its name without extension ("edit-copy");
// a null icon for a name it has not.
QIcon ProgramIcon(const QString &name);

} // namespace orv

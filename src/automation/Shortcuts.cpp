#include "automation/Shortcuts.h"

namespace orv {

bool AssignedShortcuts::Execute(int shift, int keyCode)
{
    Q_UNUSED(shift);
    Q_UNUSED(keyCode);
    return false;
}

} // namespace orv

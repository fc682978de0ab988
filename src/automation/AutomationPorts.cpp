/*
 * Hands out one AssignedShortcuts, made on the first call, as the ShortcutTable.
 */
#include "automation/AutomationPorts.h"

#include "automation/Shortcuts.h"

namespace orv {

ShortcutTable &AssignedShortcutTable()
{
    static AssignedShortcuts shortcuts;
    return shortcuts;
}

} // namespace orv

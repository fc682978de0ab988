#include "automation/AutomationPorts.h"

#include "automation/Shortcuts.h"

namespace orv {

void InstallAutomationPorts()
{
    static AssignedShortcuts shortcuts;
    SetShortcutTable(&shortcuts);
}

} // namespace orv

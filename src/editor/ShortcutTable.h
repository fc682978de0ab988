#pragma once

#include <QtGlobal>

namespace orv {

// The keyboard shortcuts the user assigned, as the editor windows ask them: a modifier sum
// (1 Shift, 2 Ctrl, 4 Alt) and a key code name a macro, a toolbar button or an external tool.
//
// The table belongs to the automation above the editor, so the question is a port
// (platform/Port.h): automation installs its table at start-up; without it no shortcut is
// assigned. Tests install their own.
class ShortcutTable
{
public:
    virtual ~ShortcutTable() = default;

    // Runs the action assigned to the modifiers and key and answers true; false when none is
    // assigned.
    virtual bool Execute(int shift, int keyCode)
    {
        Q_UNUSED(shift);
        Q_UNUSED(keyCode);
        return false;
    }
};

// The table in force: the empty one unless another one is installed.
ShortcutTable &ShortcutTableInForce();
// Installs a table (not owned); nullptr restores the empty one.
void SetShortcutTable(ShortcutTable *table);

// Runs the shortcut assigned to the modifiers and key; false when none is assigned.
bool ExecuteShortcut(int shift, int keyCode);

} // namespace orv

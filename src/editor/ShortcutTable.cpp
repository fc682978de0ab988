/*
 * Reaches the shortcut table through its Port: installing one replaces the table in force, and
 * every key query goes to it.
 */
#include "editor/ShortcutTable.h"

#include "platform/Port.h"

namespace orv {

ShortcutTable &ShortcutTableInForce()
{
    return Port<ShortcutTable>::InForce();
}

void SetShortcutTable(ShortcutTable *table)
{
    Port<ShortcutTable>::Install(table);
}

bool ExecuteShortcut(int shift, int keyCode)
{
    return ShortcutTableInForce().Execute(shift, keyCode);
}

} // namespace orv

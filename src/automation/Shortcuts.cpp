#include "automation/Shortcuts.h"

#include "automation/ExternalTools.h"
#include "automation/MacroInterpreter.h"
#include "automation/ShortcutTables.h"
#include "core/Commands.h"
#include "core/TextUtils.h"
#include "platform/OrvError.h"

namespace orv {

bool AssignedShortcuts::Execute(int shift, int keyCode)
{
    // A table that cannot be read leaves the key to the control, as a missing one does.
    ShortcutRecord record;
    try {
        record = ReadShortcutRecord(shift, keyCode);
    } catch (const OrvError &) {
        return false;
    }
    if (!record.IsTaken())
        return false;

    const QString name = TrimFixed(record.Name);
    // What the binding runs reports its own troubles; the key is taken whatever happens.
    try {
        switch (static_cast<ShortcutKind>(record.Kind)) {
        case ShortcutKind::Macro:
            RunMacro(name);
            break;
        case ShortcutKind::ToolbarButton:
            PressToolbarButton(name);
            break;
        case ShortcutKind::ExternalTool:
            RunExternalTool(name);
            break;
        default:
            break;
        }
    } catch (const OrvError &) {
    }
    return true;
}

void PressToolbarButton(const QString &name)
{
    const qsizetype slash = name.lastIndexOf(u'\\');
    if (slash < 0)
        return;
    const QString category = name.left(slash).toLower();
    const QString description = name.mid(slash + 1).toLower();
    CommandsInForce().PressButton(category, description);
}

} // namespace orv

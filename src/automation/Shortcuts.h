#pragma once

#include "editor/ShortcutTable.h"

#include <QString>

namespace orv {

// The shortcut table of the keys the user bound to macros, toolbar buttons and external tools
// (automation/ShortcutTables.h). Each key press that reaches it reads the key's record afresh,
// so a binding stored a moment ago is live at the next key press.
class AssignedShortcuts final : public ShortcutTable
{
public:
    // Runs what the key's record names and answers true for every taken record, also one of a
    // kind that runs nothing, so that the key is not typed; false for a free key.
    bool Execute(int shift, int keyCode) override;
};

// Presses the toolbar button a binding names: the toolbar's category, a backslash and the
// button's description (the text before the last backslash and the text after it, both without
// regard to letter case), as a click on it would. A name without a backslash, a category of no
// bindable toolbar or a button that is no longer there presses nothing.
void PressToolbarButton(const QString &name);

} // namespace orv

#pragma once

#include "editor/ShortcutTable.h"

namespace orv {

// The shortcut table of the keys the user assigned to macros, toolbar buttons and external
// tools. Nothing can be assigned yet, so no key has a shortcut and every key goes on to the
// editing control.
class AssignedShortcuts final : public ShortcutTable
{
public:
    bool Execute(int shift, int keyCode) override;
};

} // namespace orv

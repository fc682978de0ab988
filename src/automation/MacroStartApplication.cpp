#include "automation/MacroStartApplication.h"

namespace orv {

void DoMacroStartApplication(const QString &statement)
{
    (void)statement;
}

} // namespace orv

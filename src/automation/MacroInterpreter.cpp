#include "automation/MacroInterpreter.h"

namespace orv {

void RunMacro(const QString &name)
{
    (void)name;
}

} // namespace orv

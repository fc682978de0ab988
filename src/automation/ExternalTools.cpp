#include "automation/ExternalTools.h"

namespace orv {

void RunExternalTool(const QString &name)
{
    // External tools are not part of the program yet: a key bound to one is taken and does
    // nothing.
    Q_UNUSED(name);
}

} // namespace orv

/*
 * Forwards the news that a project was written to the ProjectListRefresh installed in the port.
 */
#include "site/ProjectListPort.h"

#include "platform/Port.h"

namespace orv {

void RefreshProjectList()
{
    Port<ProjectListRefresh>::InForce().ProjectAdded();
}

} // namespace orv

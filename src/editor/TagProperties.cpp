/*
 * Holds the tag under the caret for the tag editors, and routes the F4 dialog call through the
 * installed port, which does nothing until a service is installed.
 */
#include "editor/TagProperties.h"

#include "platform/Port.h"

namespace orv {

QString CurrentTag;
qsizetype CurrentTagPos = 0;

void ResetCurrentTag()
{
    CurrentTag.clear();
    CurrentTagPos = 0;
}

TagPropertiesService &TagPropertiesInForce()
{
    return Port<TagPropertiesService>::InForce();
}

void SetTagPropertiesService(TagPropertiesService *service)
{
    Port<TagPropertiesService>::Install(service);
}

void ShowTagProperties()
{
    TagPropertiesInForce().ShowTagProperties();
}

} // namespace orv

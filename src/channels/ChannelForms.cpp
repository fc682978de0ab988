#include "channels/ChannelForms.h"

namespace orv {

void ShowChannelCodeBase() {}
void ShowChannelHttpEquiv() {}
void ShowChannelLanguage() {}
void ShowChannelLogTarget() {}
void ShowChannelOs() {}
void ShowChannelOsVersion() {}
void ShowChannelProcessor() {}
void ShowChannelSchedule() {}
void ShowChannelSoftDist() {}
void ShowChannelUsage() {}

} // namespace orv

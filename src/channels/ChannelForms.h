#pragma once

namespace orv {

// The element forms: each is shown modally, fills in the attributes of one channel element and
// inserts it at the caret of the active document itself.
void ShowChannelCodeBase();
void ShowChannelHttpEquiv();
void ShowChannelLanguage();
void ShowChannelLogTarget();
void ShowChannelOs();
void ShowChannelOsVersion();
void ShowChannelProcessor();
void ShowChannelSchedule();
void ShowChannelSoftDist();
void ShowChannelUsage();

} // namespace orv

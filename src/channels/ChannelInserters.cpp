#include "channels/ChannelInserters.h"

namespace orv {

void InsertChannelLogo() {}
void InsertChannelItem() {}
void InsertChannelLastMod() {}
void InsertChannelIntervalTime() {}
void InsertChannelEarliestTime() {}
void InsertChannelLatestTime() {}
void InsertChannelPublicationDate() {}
void InsertChannelIntroUrl() {}
void InsertChannelLink() {}
void InsertChannelMinStorage() {}
void InsertChannelCopyright() {}
void InsertChannelKeywords() {}
void InsertChannelCategoryName() {}
void InsertChannelDescription() {}
void InsertChannelCategory() {}
void InsertChannelAuthor() {}
void InsertChannelPublisher() {}
void ShowChannelChannel() {}

} // namespace orv

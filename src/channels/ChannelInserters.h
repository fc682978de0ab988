#pragma once

namespace orv {

// The channel commands: each asks for one value in its dialog and inserts one element of the
// channel vocabulary at the caret of the active document. Without an editor window the dialog
// still opens, and nothing is inserted.
void InsertChannelLogo();
void InsertChannelItem();
void InsertChannelLastMod();
void InsertChannelIntervalTime();
void InsertChannelEarliestTime();
void InsertChannelLatestTime();
void InsertChannelPublicationDate();
void InsertChannelIntroUrl();
void InsertChannelLink();
void InsertChannelMinStorage();
void InsertChannelCopyright();
void InsertChannelKeywords();
void InsertChannelCategoryName();
void InsertChannelDescription();
void InsertChannelCategory();
void InsertChannelAuthor();
void InsertChannelPublisher();

// The CHANNEL dialog in its inserting mode: it inserts the CHANNEL element with the attributes
// given itself.
void ShowChannelChannel();

} // namespace orv

#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The editors of the channel elements under the caret, as the context menu's "Edytuj
// znacznik..." calls them (the shape of TagEditor): `tagText` is the start tag from its "<" up
// to, not including, its ">", and `tagPos` the 1-based position of that "<" in the active
// document. Each fills its value dialog from the start tag as it stands in the document (its
// attribute names in any case, values quoted or not, a ">" inside a quoted value belonging to
// the value), shows it, and on "&Ok" replaces the start tag - from its "<" through its first
// ">" outside quoted values - by the element rebuilt from the answer, in one undo step:
//   CHANNEL, ITEM  "<NAME " + attributes + the tag's other attributes + ">"
//   LOGO           "<LOGO " + attributes + the tag's other attributes + "/>"
//   the others     "<NAME VALUE=\"value\"" + the tag's other attributes + "/>"
// The dialogs show the values as typed ("&amp;" in the tag shows as "&"); the answer's leading
// blanks are dropped and its values go back with "&", "<" and '"' as references, so the document
// stays XML. Content and end tag stay where they are. A cancel in any form (also an empty value confirmed) leaves the document
// exactly as it was; without an editor window nothing happens at all.
void EditChannelTag(QString &tagText, qsizetype &tagPos);
void EditLogoTag(QString &tagText, qsizetype &tagPos);
void EditChannelTitleTag(QString &tagText, qsizetype &tagPos);
void EditAbstractTag(QString &tagText, qsizetype &tagPos);
void EditAuthorTag(QString &tagText, qsizetype &tagPos);
void EditPublisherTag(QString &tagText, qsizetype &tagPos);
void EditCopyrightTag(QString &tagText, qsizetype &tagPos);
void EditKeywordsTag(QString &tagText, qsizetype &tagPos);
void EditCategoryNameTag(QString &tagText, qsizetype &tagPos);
void EditDescriptionTag(QString &tagText, qsizetype &tagPos);
void EditIntroUrlTag(QString &tagText, qsizetype &tagPos);
void EditMinStorageTag(QString &tagText, qsizetype &tagPos);
void EditLastModTag(QString &tagText, qsizetype &tagPos);
void EditPublicationDateTag(QString &tagText, qsizetype &tagPos);
void EditItemTag(QString &tagText, qsizetype &tagPos);
void EditStartDateTag(QString &tagText, qsizetype &tagPos);
void EditEndDateTag(QString &tagText, qsizetype &tagPos);

// The start tag a channel editor writes from its dialog's answer (leading blanks dropped) in
// place of `oldTag` (from "<", without its ">"): `head` is everything up to the answer
// ("<CHANNEL ", "<LOGO ", "<AUTHOR VALUE=\""), `tail` what closes the rebuilt part ("" or "\"");
// then the attributes of `oldTag` not in `handled`, as written, and ">" (`closesItself`:
// "/>"). An attribute form without any attribute keeps its one blank ("<CHANNEL >").
QString ChannelRebuiltTag(const QString &head, const QString &answer, const QString &tail, const QString &oldTag,
                          const QStringList &handled, bool closesItself);

// Puts the seventeen editors into the index of tag editors under their element captions
// ("<CHANNEL>" ... "<ENDDATE>").
void RegisterChannelTagEditors();

} // namespace orv

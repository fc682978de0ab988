#pragma once

#include <QString>

namespace orv {

// The tag editors of the ColdFusion start tags CFQUERY, CFMAIL, CFFILE, CFTABLE and CFCOL, as
// the context menu's "Edytuj znacznik..." calls them (the shape of TagEditor): `tagText` is the
// start tag from its "<" up to, not including, its ">", and `tagPos` the 1-based position of
// that "<" in the active document. Each fills its dialog from the tag as it stands in the
// document (values as written, a leading "#" of a CFML expression kept), shows it, and on "&Ok"
// replaces the start tag by "<" + the element name + the dialog's attributes + the tag's other
// attributes as they were written + ">", in one undo step, with no line break added. A cancel,
// or a dialog that has nothing to write, leaves the document as it was; without an editor
// window nothing happens at all.
void EditCFQueryTag(QString &tagText, qsizetype &tagPos);
void EditCFMailTag(QString &tagText, qsizetype &tagPos);
void EditCFFileTag(QString &tagText, qsizetype &tagPos);
void EditCFTableTag(QString &tagText, qsizetype &tagPos);
void EditCFColTag(QString &tagText, qsizetype &tagPos);

} // namespace orv

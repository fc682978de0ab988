#pragma once

#include "generators/OutlineEntries.h"

#include <QString>
#include <QVector>

namespace orv {

// The table of contents of a document: its named anchors as outline entries, written as a
// numbered or bulleted list of links to them, or as a one-row menu table.

// The value of every "name=" (in any case of letters) that follows the first "body" of the
// text, in document order, each read with GetTagParam from the 100 characters that begin two
// characters before the match. The names are cut from the text as written, so an anchor keeps
// the case of its name. Each entry has the name as target and as title, at level 1. Nothing
// when the text holds no "body".
QVector<OutlineEntry> CollectAnchors(const QString &text);

// The link of one entry as a list item holds it: a blank, then <A HREF="#target">title</A>.
QString ContentsLink(const OutlineEntry &entry);

enum class ContentsForm {
    Numbered = 0,   // "Lista numerowana": OL
    Bulleted = 1,   // "Lista nienumerowana": UL
    Menu = 2,       // "Menu": one table row, a cell per entry, the levels ignored
};

// The whole text inserted at the caret for the entries in list order; every line ends with
// CR LF.
QString ContentsText(ContentsForm form, const QVector<OutlineEntry> &entries);

} // namespace orv

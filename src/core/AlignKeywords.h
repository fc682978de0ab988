#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The alignment keywords of tables and their cells, shared by the table, row and cell tag
// dialogs and by the generator that writes tables from table files. A stored alignment is an
// index into one of these lists: 0 for no attribute, k for the k-th word. The lists are
// constants, so nothing needs filling before they are read.

// ALIGN of a TABLE: JUSTIFY, BLEEDLEFT, BLEEDRIGHT, CENTER, FLOAT, LEFT, RIGHT.
const QStringList &TableAlignWords();
// VALIGN of a TABLE: BOTTOM, TOP.
const QStringList &TableVAlignWords();
// ALIGN and VALIGN of a CAPTION: TOP, BOTTOM, LEFT, RIGHT, CENTER.
const QStringList &CaptionAlignWords();
// VALIGN of a TH or TD: BOTTOM, TOP, MIDDLE, BASELINE. The third is MIDDLE, the HTML word for
// a vertically centred cell (CENTER is no VALIGN value browsers know).
const QStringList &CellVAlignWords();
// ALIGN of a TH or TD: CENTER, LEFT, RIGHT.
const QStringList &CellAlignWords();

// Word `index` (1-based) of `words`; empty for 0, a negative index or one beyond the list.
QString AlignKeyword(const QStringList &words, int index);

// The 1-based index of the word `value` (any case, nothing around it) in `words`; 0 when it is
// none of them. A list that holds MIDDLE also takes CENTER for it, since older pages and older
// versions of this program wrote VALIGN="CENTER" for the centred cell.
int AlignKeywordIndex(const QStringList &words, const QString &value);

} // namespace orv

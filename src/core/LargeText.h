#pragma once

#include <QString>

namespace orv {

// Room for at least `size` characters in `text`, kept as it is. A text of some megabytes that
// is written at once (a replace-all's new text, the text an undo keeps) asks the system for
// its memory in large pages where it can: filling fresh memory a small page at a time costs a
// fault for every 4 KB, more than the copying itself.
void ReserveLarge(QString &text, qsizetype size);

} // namespace orv

#pragma once

#include <QDateTime>
#include <QString>

namespace orv {

// Refreshes every automatic-update block of a text: "<!--ORVANTAAUTOUPDATE" attributes "-->",
// a body, "<!--/ORVANTAAUTOUPDATE-->". Date and time blocks get the current date or time in
// their picture; file-information blocks the size and modification date of their file, looked
// up as written and then beside `path` (the file the text is read from or written to).
// Returns the refreshed text; text outside blocks is untouched.
QString UpdateAutoUpdateBlocks(const QString &text, const QString &path);

// The same at a given moment (tests and callers that need one instant for many texts).
QString UpdateAutoUpdateBlocks(const QString &text, const QString &path, const QDateTime &now);

} // namespace orv

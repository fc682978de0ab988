#pragma once

#include <QDateTime>
#include <QString>

namespace orv {

// What an empty picture stands for: the short date "dd.mm.yyyy" or the time "hh:nn:ss".
enum class DefaultKind { Date, Time };

// Writes a date and time by a picture. Elements (matched without regard to case, the longest
// first): d, dd the day of the month without and with a leading zero; ddd, dddd the short and
// the long weekday name; m, mm the month number without and with a leading zero, but the
// minutes when they follow an hour element with nothing or only ":" between; mmm, mmmm the short
// and the long month name; yy, yyyy the year in two and four digits; h, hh the hour; n, nn the
// minutes; s, ss the seconds; am/pm "am" or "pm" written in the letter case of the picture's own
// element ("AM/PM" gives "AM" or "PM"), and a 12-hour clock for every hour element of a picture
// that holds it. "/" writes the date separator "." and ":" the time separator ":"; every other
// character is copied. Names are Polish and fixed, so the result never depends on the machine's
// regional settings. An empty picture writes the default of `kind`; an invalid date and time
// writes "".
QString FormatDateTime(const QDateTime &when, const QString &picture,
                       DefaultKind kind = DefaultKind::Date);

} // namespace orv

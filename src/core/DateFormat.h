#pragma once

#include <QDateTime>
#include <QString>

namespace orv {

// What an empty picture stands for: the short date "dd.mm.yyyy" or the time "hh:nn:ss".
enum class DefaultKind { Date, Time };

// Which elements a picture may hold: the common ones below, or those and the elements of the
// macros' {print} statement as well: c the date "dd.mm.yyyy" and the time "hh:nn:ss", the date
// left out when it is 30 December 1899 (a time alone), the time left out when it is midnight;
// ddddd the date "dd.mm.yyyy"; dddddd the long date "d mmmm yyyy" with the month in the
// genitive ("5 marca 2024"); ttttt the time "hh:nn:ss" on a 24-hour clock; y the day of the
// year (1 to 366); ampm "AM" or "PM" (in any case in the picture, always written in capitals)
// and a 12-hour clock, as am/pm. Elsewhere these letters are copied.
enum class DateElements { Common, Print };

// Writes a date and time by a picture. Elements (matched without regard to case, the longest
// first): d, dd the day of the month without and with a leading zero; ddd, dddd the short and
// the long weekday name; m, mm the month number without and with a leading zero, but the
// minutes when they follow an hour element with nothing or only ":" between; mmm, mmmm the short
// and the long month name; yy, yyyy the year in two and four digits; h, hh the hour; n, nn the
// minutes; s, ss the seconds; am/pm "am" or "pm" written in the letter case of the picture's own
// element ("AM/PM" gives "AM" or "PM"), and a 12-hour clock for every hour element of a picture
// that holds it; a/p the same with one letter ("A/p" gives "A" or "p"); w the day of the week,
// 1 for Sunday to 7 for Saturday; ww the week of the year, weeks running from Sunday to Saturday
// and week 1 the one that holds 1 January; q the quarter, 1 to 4. Text between double quotes and
// the character after "\" are copied as they stand (without the quotes or the "\"). "/" writes the date separator "." and ":" the time separator ":"; every other
// character is copied. Names are Polish and fixed, so the result never depends on the machine's
// regional settings. An empty picture writes the default of `kind`; an invalid date and time
// writes "".
// Reads literal text of a formatting pattern at `pos`: text between double quotes (up to the end
// of the pattern when the closing quote is missing) or the one character after "\". Appends the
// text to `out`, moves `pos` past it and returns true; returns false, changing nothing, when no
// literal starts at `pos`. The number and text formatters share it.
bool ReadPatternLiteral(const QString &pattern, qsizetype &pos, QString &out);

QString FormatDateTime(const QDateTime &when, const QString &picture,
                       DefaultKind kind = DefaultKind::Date, DateElements elements = DateElements::Common);

} // namespace orv

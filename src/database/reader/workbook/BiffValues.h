#pragma once

// What the numbers of a workbook's cells mean: the compact numbers of RK cells, and which number
// formats show dates.

#include <QString>
#include <QtGlobal>

namespace orv {

// The number an RK cell or MULRK entry holds in its 32 bits.
double BiffRkNumber(quint32 rk);

// Whether a number format shows a date or a time, by its characters: quoted text, the character
// after a backslash, underscore or asterisk, the signs and separators "$-+/(): " and bracketed
// parts (colours, conditions, elapsed hours) left out, the formats of plain numbers and text
// are no dates; else a format is a date when it names years, months, days, hours, minutes or
// seconds more often than it holds digit places.
bool BiffIsDateFormat(const QString &format);

// The number formats that Excel 5.0 and later do not store, by their number: those that show
// dates and times (the Western ones, and those of the Far East and Thailand).
bool BiffIsBuiltInDateFormat(int format);

// Whether a format that shows a date or a time (BiffIsDateFormat) shows the day: names a year, a
// month or a day, not only hours, minutes and seconds. An "m" or "mm" right after hours or
// before seconds is minutes (h:mm, mm:ss), else a month; quoted text, the character after a
// backslash, underscore or asterisk, bracketed parts other than an elapsed time ([h], [mm], [ss])
// and AM/PM and A/P name none.
bool BiffFormatShowsDay(const QString &format);

// Those of the built-in formats that show dates and times (BiffIsBuiltInDateFormat) that show
// a time alone.
bool BiffIsBuiltInTimeFormat(int format);

} // namespace orv

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

// What the date and time dialogs compute, apart from their widgets: the fields' rules, the
// value the three fields give, and the text that goes into the document.

enum class DateTimeKind { Date, Time };

// The three number fields of a dialog: day, month, year of a date; hour, minute, second of a
// time.
enum class DateTimeField { First = 0, Second = 1, Third = 2 };

// The listed formats of a dialog's format box, in their order.
QStringList DateTimeFormats(DateTimeKind kind);

// A field's text once it loses the focus: the whole number that the text begins with (leading
// blanks skipped, a fraction dropped; a text that begins with no number counts 0), held within
// the field's limits: day 1 to 31, month 1 to 12, year without limits; hour 0 to 24, minute
// and second 0 to 60.
QString NormalizeDateTimeField(DateTimeKind kind, DateTimeField field, const QString &text);

// The date or time the three fields give, read as NormalizeDateTimeField reads them; nothing
// when there is no such date or time (31 April, 29 February of a common year, hour 24, minute
// or second 60, a year outside 1 to 9999). A year of one or two digits is read in the window
// 1930 to 2029 ("98" is 1998, "5" is 2005). A time is given on `day`.
std::optional<QDateTime> DateTimeFromFields(DateTimeKind kind, const QString &first, const QString &second,
                                            const QString &third, const QDate &day = QDate::currentDate());

// The value written by `format` as the dialogs write it: the format is read in lower case, so
// "AM/PM" writes "am" or "pm". An empty format writes the kind's default.
QString FormatDialogValue(DateTimeKind kind, const QDateTime &value, const QString &format);

// The text that goes into the document: the value alone, or, when it is to update itself, the
// value in an automatic-update block whose start marker carries the format as typed:
// CR LF CR LF <!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT="format" --> CR LF CR LF value CR LF CR LF
// <!--/ORVANTAAUTOUPDATE-->.
QString DateTimeInsertionText(DateTimeKind kind, const QString &format, const QString &value, bool autoUpdate);

// True when a format can stand in the start marker of an automatic-update block: it holds no
// double quote (which would end the FORMAT value) and no "--" (which an HTML comment cannot
// hold).
bool FormatFitsAutoUpdateBlock(const QString &format);

} // namespace orv

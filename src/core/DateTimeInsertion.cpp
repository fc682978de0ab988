/*
 * Turns the three number fields of the date and time dialogs into a value and that value into
 * document text. Each field is read by FieldValue, which takes the leading whole number through
 * Val and clamps it to FieldLimits; DateTimeFromFields then widens a short year and lets QDate or
 * QTime reject combinations that do not exist. FormatDialogValue passes the value to
 * FormatDateTime with the format lower-cased, and DateTimeInsertionText wraps the written value in
 * an auto-update block when asked.
 */
#include "core/DateTimeInsertion.h"

#include "core/DateFormat.h"
#include "core/Numbers.h"
#include "core/TextUtils.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// A field's allowed range; when limited is false the value passes through unclamped and low and
// high are not read.
struct Limits
{
    bool limited;
    qint64 low;
    qint64 high;
};

// Only the year of a date is unbounded (Third leaves the switch for the unlimited case). The time
// bounds 24 and 60 survive the clamp, so hour 24 or minute 60 reaches QTime, which rejects it.
Limits FieldLimits(DateTimeKind kind, DateTimeField field)
{
    if (kind == DateTimeKind::Date) {
        switch (field) {
        case DateTimeField::First:
            return {true, 1, 31};
        case DateTimeField::Second:
            return {true, 1, 12};
        case DateTimeField::Third:
            break;
        }
        return {false, 0, 0};
    }
    return {true, 0, field == DateTimeField::First ? 24 : 60};
}

// The whole number a field's text begins with; beyond any sensible year it stops growing, so
// that it always fits an int.
qint64 LeadingWholeNumber(const QString &text)
{
    const double value = Val(text);
    if (std::isnan(value))
        return 0;
    // trunc drops the fraction toward zero: "7.9" gives 7, "-2.5" gives -2.
    return static_cast<qint64>(std::clamp(std::trunc(value), -1e9, 1e9));
}

// Both NormalizeDateTimeField and DateTimeFromFields read through here, so a field keeps the same
// value either way: day "45" gives 31, month "0" gives 1, year "12345" stays 12345.
qint64 FieldValue(DateTimeKind kind, DateTimeField field, const QString &text)
{
    const Limits limits = FieldLimits(kind, field);
    const qint64 value = LeadingWholeNumber(text);
    return limits.limited ? std::clamp(value, limits.low, limits.high) : value;
}

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

// FormatDialogValue lower-cases these pictures, so the "MM" of "HH:MM" follows an hour element and
// writes minutes, while in "DD/MM/YY" it writes the month.
QStringList DateTimeFormats(DateTimeKind kind)
{
    if (kind == DateTimeKind::Date)
        return {QStringLiteral("D/M/YY"),        QStringLiteral("DD/MM/YY"),     QStringLiteral("DD/MM/YYYY"),
                QStringLiteral("DDD/MM/YYYY"),   QStringLiteral("DDD/MMM/YYYY"), QStringLiteral("DDDD/MMMM/YYYY"),
                QStringLiteral("DD/MMMM/YYYY"),  QStringLiteral("DD/MMM/YYYY")};
    return {QStringLiteral("H:MM:SS"),        QStringLiteral("HH:MM:SS"),   QStringLiteral("HH:MM"),
            QStringLiteral("H:MM"),           QStringLiteral("HH:MM AM/PM"), QStringLiteral("H:MM AM/PM"),
            QStringLiteral("HH:MM:SS AM/PM"), QStringLiteral("H:MM:SS AM/PM")};
}

QString NormalizeDateTimeField(DateTimeKind kind, DateTimeField field, const QString &text)
{
    return QString::number(FieldValue(kind, field, text));
}

std::optional<QDateTime> DateTimeFromFields(DateTimeKind kind, const QString &first, const QString &second,
                                            const QString &third, const QDate &day)
{
    const qint64 a = FieldValue(kind, DateTimeField::First, first);
    const qint64 b = FieldValue(kind, DateTimeField::Second, second);
    qint64 c = FieldValue(kind, DateTimeField::Third, third);
    if (kind == DateTimeKind::Date) {
        // Years 0 to 99 are widened: 29 gives 2029, 30 gives 1930, 0 gives 2000. A negative year
        // is left as it is and fails the next check.
        if (c >= 0 && c < 100)
            c += c < 30 ? 2000 : 1900;
        if (c < 1 || c > 9999)
            return std::nullopt;
        const QDate date(static_cast<int>(c), static_cast<int>(b), static_cast<int>(a));
        // Day and month are clamped separately, so 31 with month 4, or 29.02.2023, still reach
        // here and make an invalid QDate.
        if (!date.isValid())
            return std::nullopt;
        return QDateTime(date, QTime(0, 0));
    }
    // A time is placed on `day`; an invalid `day` gives nothing even when the time itself exists.
    const QTime time(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
    if (!time.isValid() || !day.isValid())
        return std::nullopt;
    return QDateTime(day, time);
}

QString FormatDialogValue(DateTimeKind kind, const QDateTime &value, const QString &format)
{
    return FormatDateTime(value, LowerKeepingPositions(format),
                          kind == DateTimeKind::Date ? DefaultKind::Date : DefaultKind::Time);
}

QString DateTimeInsertionText(DateTimeKind kind, const QString &format, const QString &value, bool autoUpdate)
{
    if (!autoUpdate)
        return value;
    const QString type = kind == DateTimeKind::Date ? QStringLiteral("DATE") : QStringLiteral("TIME");
    // The format is written as typed, not lower-cased as FormatDialogValue reads it.
    return LineBreak + LineBreak + QStringLiteral("<!--ORVANTAAUTOUPDATE TYPE=") + type + QStringLiteral(" FORMAT=\"")
           + format + QStringLiteral("\" -->") + LineBreak + LineBreak + value + LineBreak + LineBreak
           + QStringLiteral("<!--/ORVANTAAUTOUPDATE-->");
}

bool FormatFitsAutoUpdateBlock(const QString &format)
{
    return !format.contains(u'"') && !format.contains(QStringLiteral("--"));
}

} // namespace orv

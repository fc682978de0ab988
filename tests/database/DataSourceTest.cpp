/*
 * Tests of the text that FieldValueText writes for each kind of FieldValue, of
 * DateTimeFromDayCount, which turns a count of days into a date and time or null, and of
 * SourceKindOf, which picks the kind of source from the connect text. Each test holds its own
 * table of cases and shares no state.
 */
#include "database/DataSource.h"

#include <gtest/gtest.h>

#include <limits>

namespace orv {
namespace {

TEST(DataSourceTest, ValuesAsTheGeneratorsWriteThem)
{
    struct Case
    {
        FieldValue value;
        const char *text;
    };
    // Null and binary both give empty text. Whole numbers have no decimal point. Very large and
    // very small numbers take an exponent with a sign and at least two digits. Yes/no is written
    // in Polish. A date with no time has no time part, and year 999 is padded to four digits.
    const Case cases[] = {
        {FieldValue::null(), ""},
        {FieldValue::binary(), ""},
        {FieldValue::fromText(QStringLiteral("  Zażółć <b>&amp;")), "  Zażółć <b>&amp;"},
        {FieldValue::fromNumber(7), "7"},
        {FieldValue::fromNumber(-2), "-2"},
        {FieldValue::fromNumber(2.5), "2.5"},
        {FieldValue::fromNumber(-0.25), "-0.25"},
        {FieldValue::fromNumber(1e15), "1E+15"},
        {FieldValue::fromNumber(1.5e-7), "1.5E-07"},
        {FieldValue::fromSingle(1.1f), "1.1"},
        {FieldValue::fromSingle(-1023.9f), "-1023.9"},
        {FieldValue::fromSingle(3.0e-6f), "3E-06"},
        {FieldValue::fromYesNo(true), "Tak"},
        {FieldValue::fromYesNo(false), "Nie"},
        {FieldValue::fromDateTime(QDate(2024, 2, 29)), "2024-02-29"},
        {FieldValue::fromDateTime(QDate(999, 1, 5), (13 * 3600 + 4 * 60 + 5) * 1000), "0999-01-05 13:04:05"},
        {FieldValue::fromDateTime(QDate(9999, 12, 31), 1000), "9999-12-31 00:00:01"},
        {FieldValue::fromTime((13 * 3600 + 45 * 60 + 30) * 1000), "13:45:30"},
        {FieldValue::fromTime(0), "00:00:00"},
        {FieldValue::fromTime(86399999), "23:59:59"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldValueText(c.value), QString::fromUtf8(c.text));
}

// Dates and times across the years 1 to 9999, with every hour, minute and second in turn, as the
// calendar itself writes them.
TEST(DataSourceTest, DatesAndTimesOfEveryYearAsTheCalendarWritesThem)
{
    const qint64 first = QDate(1, 1, 1).toJulianDay();
    const qint64 last = QDate(9999, 12, 31).toJulianDay();
    int step = 0;
    // The 367-day step gives about 9950 dates. Because 7 and 13 share no factor with 60, the hour,
    // minute and second each run through every value in turn.
    for (qint64 day = first; day <= last; day += 367, ++step) {
        const QDate date = QDate::fromJulianDay(day);
        EXPECT_EQ(FieldValueText(FieldValue::fromDateTime(date)), date.toString(Qt::ISODate));
        const QTime time(step % 24, step * 7 % 60, step * 13 % 60);
        // A time of midnight would be written with no time part, so it is left out here; the
        // date-only expectation above already covers that text.
        if (time.msecsSinceStartOfDay() == 0)
            continue;
        EXPECT_EQ(FieldValueText(FieldValue::fromDateTime(date, time.msecsSinceStartOfDay())),
                  date.toString(Qt::ISODate) + u' ' + time.toString(QStringLiteral("HH:mm:ss")));
    }
    const QDate lastDay(9999, 12, 31);
    // The last millisecond of the year 9999 is cut to the second, not rounded into year 10000.
    EXPECT_EQ(FieldValueText(FieldValue::fromDateTime(lastDay, 86399999)), QStringLiteral("9999-12-31 23:59:59"));
}

TEST(DataSourceTest, DayCountsBothSidesOfTheBase)
{
    struct Case
    {
        double days;
        const char *text;
    };
    // Day 0 is 1899-12-30. For -1.25, the whole part -1 gives 1899-12-29, and the 0.25 of a day is
    // counted forward from that midnight, giving 06:00.
    const Case cases[] = {
        {0, "1899-12-30"},
        {1.5, "1899-12-31 12:00:00"},
        {-1.25, "1899-12-29 06:00:00"},
        {2.999999999, "1900-01-02"},          // rounds to the next midnight
        {45292.75, "2024-01-01 18:00:00"},
        {2958465.999988426, "9999-12-31 23:59:59"},
        {-657434, "0100-01-01"},
        {-693593, "0001-01-01"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldValueText(DateTimeFromDayCount(c.days)), QString::fromUtf8(c.text)) << c.days;
}

TEST(DataSourceTest, DayCountsOutsideTheYears1To9999AreNull)
{
    // 9.3e18 lies just above the 64-bit limit of about 9.22e18. Infinities and NaN must also give
    // null, not a date.
    const double counts[] = {
        -693594,            // 31 December of year 0
        -693594.5,
        2958466,            // 1 January 10000
        2958465.9999999,    // rounds up to 1 January 10000
        1e300,
        -1e300,
        9.3e18,             // just past what a 64-bit count holds
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double days : counts)
        EXPECT_EQ(DateTimeFromDayCount(days).kind, FieldValue::Kind::Null) << days;
}

TEST(DataSourceTest, KindsByTheConnectText)
{
    // Only "Access" and "Excel" written with this exact case pick those kinds; any other text,
    // lowercase or Paradox alike, gives Folder.
    EXPECT_EQ(SourceKindOf(QStringLiteral("Access;")), SourceKind::Access);
    EXPECT_EQ(SourceKindOf(QStringLiteral("Excel 3.0;")), SourceKind::Excel);
    EXPECT_EQ(SourceKindOf(QStringLiteral("excel 3.0;")), SourceKind::Folder);
    EXPECT_EQ(SourceKindOf(QStringLiteral("access;")), SourceKind::Folder);
    EXPECT_EQ(SourceKindOf(QStringLiteral("Paradox 4.x;")), SourceKind::Folder);
}

} // namespace
} // namespace orv

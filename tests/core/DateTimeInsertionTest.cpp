/*
 * Tests the helpers behind the date and time insertion dialog. NormalizeDateTimeField clamps each
 * typed field into its range, and DateTimeFromFields turns three fields into a date, a time or
 * nothing. FormatDialogValue writes a value in a chosen format, and DateTimeInsertionText builds
 * the inserted text, alone or wrapped in an auto-update comment block. Each test runs a table of
 * cases through one function, with SCOPED_TRACE naming the case that fails.
 */
#include "core/DateTimeInsertion.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

TEST(DateTimeInsertionTest, FieldsAreHeldWithinTheirLimits)
{
    struct Case
    {
        DateTimeKind kind;
        DateTimeField field;
        QString text, normalized;
    };
    using K = DateTimeKind;
    using F = DateTimeField;
    // Only leading digits count and they are clamped, so date day "45" gives "31", "12x" gives
    // "12" and "7.9" gives "7". The year has no lower clamp, so "-5" stays "-5". Time hours cap at
    // 24 and minutes and seconds at 60, and "09" loses its zero.
    const std::vector<Case> cases = {
        {K::Date, F::First, "abc", "1"},   {K::Date, F::First, "0", "1"},     {K::Date, F::First, "45", "31"},
        {K::Date, F::First, " 07", "7"},   {K::Date, F::First, "12x", "12"},  {K::Date, F::First, "7.9", "7"},
        {K::Date, F::Second, "13", "12"},  {K::Date, F::Second, "", "1"},     {K::Date, F::Second, "-4", "1"},
        {K::Date, F::Third, "1998", "1998"}, {K::Date, F::Third, "-5", "-5"}, {K::Date, F::Third, "98.6", "98"},
        {K::Time, F::First, "-3", "0"},    {K::Time, F::First, "25", "24"},   {K::Time, F::First, "", "0"},
        {K::Time, F::Second, "75", "60"},  {K::Time, F::Third, "75", "60"},   {K::Time, F::Third, "09", "9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(NormalizeDateTimeField(c.kind, c.field, c.text), c.normalized);
    }
}

// Fields that are within their limits but give no date or time give nothing: the dialog
// refuses them.
TEST(DateTimeInsertionTest, ImpossibleDatesAndTimesGiveNothing)
{
    struct Case
    {
        DateTimeKind kind;
        QString a, b, c;
        QString value;   // ISO text, "" for nothing
    };
    using K = DateTimeKind;
    // Short years are widened, so "98" gives 1998, "5" gives 2005 and "0" gives 2000. Years "-5"
    // and "10000", 31 February, 24:00 and a 60th minute or second give nothing.
    const std::vector<Case> cases = {
        {K::Date, "5", "5", "1998", "1998-05-05"},
        {K::Date, "29", "2", "2024", "2024-02-29"},
        {K::Date, "31", "2", "2024", ""},
        {K::Date, "29", "2", "2023", ""},
        {K::Date, "31", "4", "2001", ""},
        {K::Date, "1", "1", "98", "1998-01-01"},
        {K::Date, "1", "1", "5", "2005-01-01"},
        {K::Date, "1", "1", "0", "2000-01-01"},
        {K::Date, "1", "1", "-5", ""},
        {K::Date, "1", "1", "10000", ""},
        {K::Time, "14", "30", "0", "14:30:00"},
        {K::Time, "0", "0", "0", "00:00:00"},
        {K::Time, "23", "59", "59", "23:59:59"},
        {K::Time, "24", "0", "0", ""},
        {K::Time, "12", "60", "0", ""},
        {K::Time, "12", "0", "60", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.a + u' ' + c.b + u' ' + c.c).toStdString());
        const auto value = DateTimeFromFields(c.kind, c.a, c.b, c.c, QDate(2026, 12, 13));
        QString text;
        // Only a present value is turned into ISO text, so an empty string in the table checks
        // that the fields were refused.
        if (value)
            text = c.kind == K::Date ? value->date().toString(Qt::ISODate) : value->time().toString(Qt::ISODate);
        EXPECT_EQ(text, c.value);
    }
}

TEST(DateTimeInsertionTest, ValuesAreWrittenByTheLowerCasedFormat)
{
    const QDateTime may(QDate(1998, 5, 5), QTime(14, 30, 7));
    struct Case
    {
        DateTimeKind kind;
        QString format, value;
    };
    using K = DateTimeKind;
    // Upper-case dialog formats are applied lower-cased, so "HH:MM AM/PM" at 14:30 gives "02:30
    // pm" with a lower-case marker. An empty format falls back to "05.05.1998" for a date or
    // "14:30:07" for a time.
    const std::vector<Case> cases = {
        {K::Date, "DD/MM/YYYY", "05.05.1998"},
        {K::Date, "D/M/YY", "5.5.98"},
        {K::Date, "DDDD/MMMM/YYYY", "wtorek.maj.1998"},
        {K::Date, "dddd", "wtorek"},
        {K::Time, "HH:MM AM/PM", "02:30 pm"},
        {K::Time, "H:MM:SS", "14:30:07"},
        {K::Time, "HH:MM", "14:30"},
        {K::Date, "", "05.05.1998"},
        {K::Time, "", "14:30:07"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        EXPECT_EQ(FormatDialogValue(c.kind, may, c.format), c.value);
    }
    // The dialog offers eight date pictures starting with "D/M/YY", and the fifth time picture is
    // "HH:MM AM/PM".
    EXPECT_EQ(DateTimeFormats(K::Date).size(), 8);
    EXPECT_EQ(DateTimeFormats(K::Date).first(), QStringLiteral("D/M/YY"));
    EXPECT_EQ(DateTimeFormats(K::Time).at(4), QStringLiteral("HH:MM AM/PM"));
}

TEST(DateTimeInsertionTest, InsertedTextAloneOrInAnAutoUpdateBlock)
{
    EXPECT_EQ(DateTimeInsertionText(DateTimeKind::Date, "DD/MM/YYYY", "05.05.1998", false), QStringLiteral("05.05.1998"));
    // When auto-update is on, the value sits between blank CRLF lines, under an opening comment
    // giving TYPE and the quoted FORMAT, and above a closing comment.
    EXPECT_EQ(DateTimeInsertionText(DateTimeKind::Date, "DD/MM/YYYY", "05.05.1998", true),
              QStringLiteral("\r\n\r\n<!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT=\"DD/MM/YYYY\" -->\r\n\r\n05.05.1998\r\n\r\n"
                             "<!--/ORVANTAAUTOUPDATE-->"));
    EXPECT_EQ(DateTimeInsertionText(DateTimeKind::Time, "HH:MM AM/PM", "02:30 pm", true),
              QStringLiteral("\r\n\r\n<!--ORVANTAAUTOUPDATE TYPE=TIME FORMAT=\"HH:MM AM/PM\" -->\r\n\r\n02:30 pm\r\n\r\n"
                             "<!--/ORVANTAAUTOUPDATE-->"));
    EXPECT_TRUE(FormatFitsAutoUpdateBlock("DD/MM/YYYY"));
    // A double quote would end the quoted FORMAT, and "--" cannot stand inside an HTML comment, so
    // neither format fits a block.
    EXPECT_FALSE(FormatFitsAutoUpdateBlock("DD\"MM"));
    EXPECT_FALSE(FormatFitsAutoUpdateBlock("DD--MM"));
}

} // namespace

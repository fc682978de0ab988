#include "core/DateFormat.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct PictureCase
{
    const char *picture;
    const char16_t *text;
};

void ExpectPictures(const QDateTime &when, std::initializer_list<PictureCase> cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(FormatDateTime(when, QString::fromLatin1(c.picture)), QString::fromUtf16(c.text));
    }
}

// Tuesday, 5 March 2024, 09:07:04.
const QDateTime kMorning(QDate(2024, 3, 5), QTime(9, 7, 4));

} // namespace

TEST(FormatDateTime, DateDialogPicturesLowerCased)
{
    ExpectPictures(kMorning, {
        {"d/m/yy", u"5.3.24"},
        {"dd/mm/yy", u"05.03.24"},
        {"dd/mm/yyyy", u"05.03.2024"},
        {"ddd/mm/yyyy", u"wt.03.2024"},
        {"ddd/mmm/yyyy", u"wt.mar.2024"},
        {"dddd/mmmm/yyyy", u"wtorek.marzec.2024"},
        {"dd/mmmm/yyyy", u"05.marzec.2024"},
        {"dd/mmm/yyyy", u"05.mar.2024"},
    });
}

TEST(FormatDateTime, TimeDialogPicturesLowerCased)
{
    ExpectPictures(kMorning, {
        {"h:mm:ss", u"9:07:04"},
        {"hh:mm:ss", u"09:07:04"},
        {"hh:mm", u"09:07"},
        {"h:mm", u"9:07"},
        {"hh:mm am/pm", u"09:07 am"},
        {"h:mm am/pm", u"9:07 am"},
        {"hh:mm:ss am/pm", u"09:07:04 am"},
        {"h:mm:ss am/pm", u"9:07:04 am"},
    });
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 30, 0));
    ExpectPictures(afternoon, {
        {"hh:mm am/pm", u"02:30 pm"},
        {"h:mm:ss am/pm", u"2:30:00 pm"},
        {"hh:mm:ss", u"14:30:00"},
    });
}

TEST(FormatDateTime, TwelveHourClock)
{
    const struct { QTime time; const char *picture; const char *text; } cases[] = {
        {QTime(0, 5), "hh:mm am/pm", "12:05 am"},
        {QTime(13, 5), "hh:mm am/pm", "01:05 pm"},
        {QTime(12, 0), "h:mm am/pm", "12:00 pm"},
        {QTime(11, 59), "h:mm am/pm", "11:59 am"},
        {QTime(13, 5), "HH:MM AM/PM", "01:05 PM"},   // the element's own letter case
        {QTime(0, 5), "am/pm hh", "am 12"},         // the clock follows the whole picture
        {QTime(13, 5), "hh:mm", "13:05"},
        {QTime(9, 7), "h:nn a/p", "9:07 a"},
        {QTime(21, 30), "h:nn a/p", "9:30 p"},
        {QTime(21, 30), "hh:nn A/P", "09:30 P"},
        {QTime(0, 5), "h:nn A/p", "12:05 A"},       // each letter in the case written
        {QTime(12, 0), "h:nn A/p", "12:00 p"},
        {QTime(21, 30), "hh:mm \"a/p\"", "21:30 a/p"}, // quoted: no element, no 12-hour clock
        {QTime(21, 30), "hh:mm \"am/pm\"", "21:30 am/pm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(FormatDateTime(QDateTime(QDate(2024, 3, 5), c.time), QString::fromLatin1(c.picture)), c.text);
    }
}

TEST(FormatDateTime, MonthOrMinutes)
{
    ExpectPictures(kMorning, {
        {"mm/dd", u"03.05"},         // no hour in front: the month
        {"h:m", u"9:7"},             // right after an hour, or with only ":" between: minutes
        {"hhmm", u"0907"},
        {"hh::mm", u"09::07"},
        {"h mm", u"9 03"},           // a blank between: the month again
        {"hh:nn", u"09:07"},
        {"hh:mm:mm", u"09:07:03"},   // the second "mm" follows minutes, not an hour
        {"h:mmm", u"9:mar"},         // three letters are always the month name
        {"n:nn s:ss", u"7:07 4:04"},
    });
}

TEST(FormatDateTime, ElementsAndOtherCharacters)
{
    ExpectPictures(kMorning, {
        {"DD/MM/YYYY", u"05.03.2024"},       // elements match without regard to case
        {"Dddd", u"wtorek"},
        {"yy-mm-dd", u"24-03-05"},           // other characters are copied
        {"yyyy.mm.dd", u"2024.03.05"},
        {"[dd] (mm)", u"[05] (03)"},
        {"yyy", u"24y"},                     // a lone y is no element
        {"ddddd", u"wtorek5"},               // the longest element first
        {"mmmmm", u"marzec3"},
        {"data: dd", u"5ata: 05"},           // letters of elements count anywhere
        {"\"dd\"", u"dd"},                   // text in double quotes is copied as it stands
    });
    EXPECT_EQ(FormatDateTime(QDateTime(QDate(2005, 11, 30), QTime(0, 0)), "yy"), "05");
    EXPECT_EQ(FormatDateTime(QDateTime(QDate(987, 1, 1), QTime(0, 0)), "yyyy yy"), "0987 87");
}

TEST(FormatDateTime, DayOfWeekWeekOfYearAndQuarter)
{
    // Weeks run from Sunday to Saturday; week 1 is the one that holds 1 January.
    const struct { QDate date; const char *text; } cases[] = {
        {QDate(2023, 1, 1), "w1 ww1 q1"},     // the year starts on a Sunday
        {QDate(2023, 1, 7), "w7 ww1 q1"},
        {QDate(2023, 1, 8), "w1 ww2 q1"},
        {QDate(2023, 12, 30), "w7 ww52 q4"},
        {QDate(2023, 12, 31), "w1 ww53 q4"},
        {QDate(2021, 12, 31), "w6 ww53 q4"},
        {QDate(2022, 1, 1), "w7 ww1 q1"},     // the year starts on a Saturday: a one-day week 1
        {QDate(2022, 1, 2), "w1 ww2 q1"},
        {QDate(2022, 1, 8), "w7 ww2 q1"},
        {QDate(2024, 3, 5), "w3 ww10 q1"},
        {QDate(2024, 3, 31), "w1 ww14 q1"},
        {QDate(2024, 4, 1), "w2 ww14 q2"},
        {QDate(2024, 9, 30), "w2 ww40 q3"},
        {QDate(2024, 10, 1), "w3 ww40 q4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FormatDateTime(QDateTime(c.date, QTime(12, 0)), "\\ww \\w\\www \\qq"), c.text);
        EXPECT_EQ(FormatDateTime(QDateTime(c.date, QTime(12, 0)), "\"w\"W \"ww\"WW \"q\"Q"), c.text);
    }
}

TEST(FormatDateTime, LiteralText)
{
    ExpectPictures(kMorning, {
        {"\"Dzien\" d", u"Dzien 5"},
        {"\\d\\d dd", u"dd 05"},
        {"dd \"/\" mm", u"05 / 03"},         // a quoted "/" stays a slash
        {"dd\\/mm", u"05/03"},
        {"hh\"h\"mm", u"09h03"},              // text between ends the hour: the month
        {"dd \"ww", u"05 ww"},                // a quote left open runs to the end
        {"dd\\", u"05"},                     // a backslash at the end writes nothing
        {"\"\"dd", u"05"},
    });
}

TEST(FormatDateTime, PolishNamesOfEveryDayAndMonth)
{
    const char16_t *const days[] = {u"niedziela niedz", u"poniedziałek pon", u"wtorek wt",
                                    u"środa śr", u"czwartek czw", u"piątek pt", u"sobota sob"};
    for (int i = 0; i < 7; ++i) {
        const QDate date = QDate(2024, 3, 3).addDays(i); // 3 March 2024 is a Sunday
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FormatDateTime(QDateTime(date, QTime(12, 0)), "dddd ddd"), QString::fromUtf16(days[i]));
    }
    const char16_t *const months[] = {u"styczeń sty", u"luty lut", u"marzec mar", u"kwiecień kwi",
                                      u"maj maj", u"czerwiec cze", u"lipiec lip", u"sierpień sie",
                                      u"wrzesień wrz", u"październik paź", u"listopad lis",
                                      u"grudzień gru"};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(FormatDateTime(QDateTime(QDate(2024, month, 15), QTime(12, 0)), "mmmm mmm"),
                  QString::fromUtf16(months[month - 1]));
    }
}

TEST(FormatDateTime, EmptyPictureAndInvalidValue)
{
    EXPECT_EQ(FormatDateTime(kMorning, QString()), "05.03.2024");
    EXPECT_EQ(FormatDateTime(kMorning, QString(), DefaultKind::Date), "05.03.2024");
    EXPECT_EQ(FormatDateTime(kMorning, QString(), DefaultKind::Time), "09:07:04");
    EXPECT_EQ(FormatDateTime(kMorning, " "), " ");
    EXPECT_EQ(FormatDateTime(QDateTime(), "dd/mm/yyyy"), "");
}

TEST(FormatDateTime, LongDateNamesTheMonthInTheGenitive)
{
    const char16_t *const dates[] = {u"1 stycznia 2024", u"1 lutego 2024", u"1 marca 2024",
                                     u"1 kwietnia 2024", u"1 maja 2024", u"1 czerwca 2024",
                                     u"1 lipca 2024", u"1 sierpnia 2024", u"1 września 2024",
                                     u"1 października 2024", u"1 listopada 2024", u"1 grudnia 2024"};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(FormatDateTime(QDateTime(QDate(2024, month, 1), QTime(12, 0)), "dddddd", DefaultKind::Date,
                                 DateElements::Print),
                  QString::fromUtf16(dates[month - 1]));
    }
}

TEST(FormatDateTime, PrintElementsAreCopiedElsewhere)
{
    const QString picture = QStringLiteral("c y ttttt ampm");
    EXPECT_EQ(FormatDateTime(kMorning, picture), "c y ttttt a3p3");
    EXPECT_EQ(FormatDateTime(kMorning, picture, DefaultKind::Date, DateElements::Print),
              "05.03.2024 09:07:04 65 09:07:04 AM");
}

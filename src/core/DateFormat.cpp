/*
 * Renders a date-time through a picture of format elements into Polish text, returning empty for
 * an invalid value and using the default date or time picture when the picture is empty.
 * FormatDateTime walks the picture from left to right. It copies literals (backslash-escaped
 * characters and quoted runs, read by ReadPatternLiteral), measures runs of element letters
 * without case through RunLength and replaces them, turns "/" into "." and passes other characters
 * through. A first scan of the whole picture looks for an am/pm element, which switches every hour
 * to a 12-hour clock. An afterHour flag makes "m" mean minutes right after an hour element.
 */
#include "core/DateFormat.h"

#include <cstdlib>

namespace orv {

namespace {

// Sunday first, as QDate::dayOfWeek() % 7 counts.
const char16_t *const kWeekdaysLong[7] = {u"niedziela", u"poniedziałek", u"wtorek", u"środa",
                                          u"czwartek", u"piątek", u"sobota"};
const char16_t *const kWeekdaysShort[7] = {u"niedz", u"pon", u"wt", u"śr",
                                           u"czw", u"pt", u"sob"};
const char16_t *const kMonthsLong[12] = {u"styczeń", u"luty", u"marzec", u"kwiecień",
                                         u"maj", u"czerwiec", u"lipiec", u"sierpień",
                                         u"wrzesień", u"październik", u"listopad", u"grudzień"};
// The month as a date names it: "5 marca".
const char16_t *const kMonthsOfDate[12] = {u"stycznia", u"lutego", u"marca", u"kwietnia",
                                           u"maja", u"czerwca", u"lipca", u"sierpnia",
                                           u"września", u"października", u"listopada", u"grudnia"};
const char16_t *const kMonthsShort[12] = {u"sty", u"lut", u"mar", u"kwi", u"maj", u"cze",
                                          u"lip", u"sie", u"wrz", u"paź", u"lis", u"gru"};

const QLatin1String kAmPm("am/pm");
const QLatin1String kAP("a/p");
const QLatin1String kAmPmOfSystem("ampm");

bool StartsWith(const QString &picture, qsizetype pos, QLatin1String element)
{
    // mid clips at the end of the picture, so an element cut short by the end simply fails to
    // match.
    return QStringView(picture).mid(pos, element.size()).compare(element, Qt::CaseInsensitive) == 0;
}

// Whether the picture asks for a 12-hour clock: an am/pm or a/p element (or ampm, where that is
// an element) outside literal text.
bool HasTwelveHourElement(const QString &picture, bool printElements)
{
    QString ignored;
    for (qsizetype i = 0; i < picture.size();) {
        // Literal text is skipped, so a quoted "am/pm" never turns on the 12-hour clock.
        if (ReadPatternLiteral(picture, i, ignored))
            continue;
        if (StartsWith(picture, i, kAmPm) || StartsWith(picture, i, kAP)
            || (printElements && StartsWith(picture, i, kAmPmOfSystem)))
            return true;
        ++i;
    }
    return false;
}

// The week of the year with weeks from Sunday to Saturday, week 1 the one holding 1 January.
int WeekOfYear(const QDate &date)
{
    // Example: if 1 January is a Tuesday, firstWeekday is 2; day 5 (Saturday) gives (4+2)/7+1 = 1,
    // and day 6 (Sunday) gives (5+2)/7+1 = 2.
    const int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7; // Sunday 0
    return (date.dayOfYear() - 1 + firstWeekday) / 7 + 1;
}

// How many times the letter repeats from `pos`, at most `limit`, without regard to case.
int RunLength(const QString &picture, qsizetype pos, char16_t letter, int limit)
{
    int run = 0;
    // The lowered picture character is compared with letter, so letter must be given in lower
    // case.
    while (run < limit && pos + run < picture.size() && picture.at(pos + run).toLower() == QChar(letter))
        ++run;
    return run;
}

QString TwoDigits(int value)
{
    // rightJustified pads but never truncates: 7 gives "07", and 123 stays "123".
    return QString::number(value).rightJustified(2, u'0');
}

QString Number(int value, bool leadingZero)
{
    return leadingZero ? TwoDigits(value) : QString::number(value);
}

QString FourDigitYear(int year)
{
    // The sign goes before the padding: year -45 gives "-0045".
    return (year < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(year)).rightJustified(4, u'0');
}

QString ShortDate(const QDate &date)
{
    return TwoDigits(date.day()) + u'.' + TwoDigits(date.month()) + u'.' + FourDigitYear(date.year());
}

QString LongDate(const QDate &date)
{
    return QString::number(date.day()) + u' ' + QString::fromUtf16(kMonthsOfDate[date.month() - 1]) + u' '
           + FourDigitYear(date.year());
}

QString LongTime(const QTime &time)
{
    return TwoDigits(time.hour()) + u':' + TwoDigits(time.minute()) + u':' + TwoDigits(time.second());
}

// The date and the time together; a time alone stands on 30 December 1899, and a date alone at
// midnight.
QString GeneralDate(const QDateTime &when)
{
    const bool timeAlone = when.date() == QDate(1899, 12, 30);
    if (timeAlone)
        return LongTime(when.time());
    if (when.time() == QTime(0, 0))
        return ShortDate(when.date());
    return ShortDate(when.date()) + u' ' + LongTime(when.time());
}

} // namespace

bool ReadPatternLiteral(const QString &pattern, qsizetype &pos, QString &out)
{
    const QChar c = pattern.at(pos);
    // A trailing backslash adds nothing but still moves pos two places on, past the end, which
    // ends the caller's loop.
    if (c == u'\\') {
        if (pos + 1 < pattern.size())
            out += pattern.at(pos + 1);
        pos += 2;
        return true;
    }
    if (c == u'"') {
        const qsizetype close = pattern.indexOf(u'"', pos + 1);
        // An unclosed quote copies the rest of the pattern, and pos then lands one past the end.
        const qsizetype end = close < 0 ? pattern.size() : close;
        out += QStringView(pattern).mid(pos + 1, end - pos - 1);
        pos = end + 1;
        return true;
    }
    return false;
}

QString FormatDateTime(const QDateTime &when, const QString &picture, DefaultKind kind, DateElements elements)
{
    if (!when.isValid())
        return QString();
    if (picture.isEmpty())
        return FormatDateTime(when, kind == DefaultKind::Date ? QStringLiteral("dd/mm/yyyy")
                                                              : QStringLiteral("hh:nn:ss"), kind);
    const bool printElements = elements == DateElements::Print;

    const QDate date = when.date();
    const QTime time = when.time();
    const bool twelveHour = HasTwelveHourElement(picture, printElements);

    QString out;
    bool afterHour = false; // an hour element, then nothing or only ":" so far
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar c = picture.at(i);
        const char16_t lower = c.toLower().unicode();
        bool hourElement = false;
        if (ReadPatternLiteral(picture, i, out)) {
            // copied as it stands
        } else if (lower == u'a' && StartsWith(picture, i, kAmPm)) {
            // Copies the matching half of the picture's own text, keeping its case: "AM/PM" at
            // hour 15 gives "PM", and "am/pm" at hour 9 gives "am".
            const qsizetype half = time.hour() < 12 ? i : i + 3;
            out += picture.mid(half, 2);
            i += kAmPm.size();
        } else if (lower == u'a' && StartsWith(picture, i, kAP)) {
            // Likewise a single letter: "A/P" gives "A" before noon and "P" from noon on.
            out += picture.at(time.hour() < 12 ? i : i + 2);
            i += kAP.size();
        } else if (printElements && lower == u'a' && StartsWith(picture, i, kAmPmOfSystem)) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += kAmPmOfSystem.size();
        } else if (printElements && lower == u'c') {
            out += GeneralDate(when);
            ++i;
        } else if (printElements && lower == u't' && RunLength(picture, i, u't', 5) == 5) {
            out += LongTime(time);
            i += 5;
        } else if (printElements && lower == u'y' && RunLength(picture, i, u'y', 2) == 1) {
            out += QString::number(date.dayOfYear());
            ++i;
        } else if (lower == u'w') {
            const int run = RunLength(picture, i, u'w', 2);
            // A single w gives the weekday numbered from Sunday 1 to Saturday 7 (QDate counts from
            // Monday 1 to Sunday 7); ww gives WeekOfYear.
            out += QString::number(run == 2 ? WeekOfYear(date) : date.dayOfWeek() % 7 + 1);
            i += run;
        } else if (lower == u'q') {
            // The quarter: month 11 gives 10/3+1 = 4.
            out += QString::number((date.month() - 1) / 3 + 1);
            ++i;
        } else if (lower == u'd') {
            // A run longer than the limit is read as the limit, and the next pass takes the rest:
            // outside print mode, "ddddd" gives the long weekday name followed by the day number.
            const int run = RunLength(picture, i, u'd', printElements ? 6 : 4);
            const int weekday = date.dayOfWeek() % 7;
            if (run == 6)
                out += LongDate(date);
            else if (run == 5)
                out += ShortDate(date);
            else if (run == 4)
                out += QString::fromUtf16(kWeekdaysLong[weekday]);
            else if (run == 3)
                out += QString::fromUtf16(kWeekdaysShort[weekday]);
            else
                out += Number(date.day(), run == 2);
            i += run;
        } else if (lower == u'm') {
            const int run = RunLength(picture, i, u'm', 4);
            // After an hour element, with any ":" between, one or two m mean minutes, so "h:mm"
            // shows minutes while "mm" alone shows the month; mmm and mmmm always name the month.
            if (run <= 2 && afterHour)
                out += Number(time.minute(), run == 2);
            else if (run == 4)
                out += QString::fromUtf16(kMonthsLong[date.month() - 1]);
            else if (run == 3)
                out += QString::fromUtf16(kMonthsShort[date.month() - 1]);
            else
                out += Number(date.month(), run == 2);
            i += run;
        } else if (lower == u'y' && RunLength(picture, i, u'y', 4) >= 2) {
            // Three y are read as two, leaving the third for the next pass; outside print mode
            // that lone y is then copied as a letter.
            const int run = RunLength(picture, i, u'y', 4) >= 4 ? 4 : 2;
            const int year = date.year();
            if (run == 4)
                out += FourDigitYear(year);
            else
                out += TwoDigits(std::abs(year) % 100);
            i += run;
        } else if (lower == u'h') {
            const int run = RunLength(picture, i, u'h', 2);
            int hour = time.hour();
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and hour 13 shows as 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += Number(hour, run == 2);
            hourElement = true;
            i += run;
        } else if (lower == u'n') {
            const int run = RunLength(picture, i, u'n', 2);
            out += Number(time.minute(), run == 2);
            i += run;
        } else if (lower == u's') {
            const int run = RunLength(picture, i, u's', 2);
            out += Number(time.second(), run == 2);
            i += run;
        } else if (c == u'/') {
            out += u'.';
            ++i;
        } else if (c == u':') {
            out += u':';
            ++i;
            continue; // an hour element still counts across ":"
        } else {
            out += c;
            ++i;
        }
        // Only an hour element sets afterHour; every other element and every literal clears it.
        afterHour = hourElement;
    }
    return out;
}

} // namespace orv

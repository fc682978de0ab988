#include "database/reader/workbook/BiffValues.h"

#include "database/reader/workbook/BiffReader.h"

#include <QDate>

#include <algorithm>
#include <bit>
#include <cmath>

namespace orv {

double BiffRkNumber(quint32 rk)
{
    double value;
    if (rk & 2) {
        value = static_cast<qint32>(rk) >> 2;
    } else {
        value = std::bit_cast<double>(quint64(rk & 0xFFFFFFFCu) << 32);
    }
    if (rk & 1)
        value /= 100;
    return value;
}

bool BiffIsDateFormat(const QString &format)
{
    QString reduced;
    enum { Plain, Quoted, Escaped } state = Plain;
    for (const QChar c : format) {
        switch (state) {
        case Plain:
            if (c == u'"')
                state = Quoted;
            else if (c == u'\\' || c == u'_' || c == u'*')
                state = Escaped;
            else if (!QStringView(u"$-+/(): ").contains(c))
                reduced += c;
            break;
        case Quoted:
            if (c == u'"')
                state = Plain;
            break;
        case Escaped:
            state = Plain;
            break;
        }
    }
    // A bracketed part ends at its first closing bracket; an opening bracket without one stays.
    QString plain;
    for (qsizetype at = 0; at < reduced.size(); ++at) {
        if (reduced[at] == u'[') {
            const qsizetype close = reduced.indexOf(u']', at + 1);
            if (close >= 0) {
                at = close;
                continue;
            }
        }
        plain += reduced[at];
    }
    for (const char *general : {"0.00E+00", "##0.0E+0", "General", "GENERAL", "general", "@"}) {
        if (plain == QLatin1String(general))
            return false;
    }
    int dateMarks = 0;
    int numberMarks = 0;
    for (const QChar c : plain) {
        if (QStringView(u"ymdhsYMDHS").contains(c))
            ++dateMarks;
        else if (c == u'0' || c == u'#' || c == u'?')
            ++numberMarks;
    }
    return dateMarks > numberMarks;
}

bool BiffIsBuiltInDateFormat(int format)
{
    return (format >= 14 && format <= 22) || (format >= 27 && format <= 36) || (format >= 45 && format <= 47)
           || (format >= 50 && format <= 58) || (format >= 71 && format <= 81);
}

bool BiffFormatShowsDay(const QString &format)
{
    // The codes of the format in their order, a run of one letter each ('y', 'm', 'd', 'h',
    // 's' and its length); an elapsed time in brackets ([h], [mm]) is a code too.
    struct Code
    {
        char letter;
        qsizetype length;
    };
    QList<Code> codes;
    const auto codeLetter = [](QChar c) -> char {
        const char16_t lower = c.toLower().unicode();
        return lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's' ? char(lower) : 0;
    };
    const auto startsWith = [&](qsizetype at, QLatin1String word) {
        return QStringView(format).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
    };
    for (qsizetype at = 0; at < format.size();) {
        const QChar c = format[at];
        if (c == u'"') {
            const qsizetype close = format.indexOf(u'"', at + 1);
            at = close < 0 ? format.size() : close + 1;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            at += 2;
        } else if (c == u'[') {
            const qsizetype close = format.indexOf(u']', at + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            const QStringView inside = QStringView(format).mid(at + 1, end - at - 1);
            const char letter = inside.isEmpty() ? 0 : codeLetter(inside.front());
            if (letter && std::all_of(inside.begin(), inside.end(), [&](QChar x) { return codeLetter(x) == letter; }))
                codes.append({letter, inside.size()});
            at = close < 0 ? format.size() : close + 1;
        } else if (startsWith(at, QLatin1String("AM/PM"))) {
            at += 5;
        } else if (startsWith(at, QLatin1String("A/P"))) {
            at += 3;
        } else if (const char letter = codeLetter(c)) {
            qsizetype end = at + 1;
            while (end < format.size() && codeLetter(format[end]) == letter)
                ++end;
            codes.append({letter, end - at});
            at = end;
        } else {
            ++at;
        }
    }
    for (qsizetype at = 0; at < codes.size(); ++at) {
        const Code &code = codes[at];
        if (code.letter == 'y' || code.letter == 'd')
            return true;
        // "m" and "mm" right after hours or before seconds are minutes; else "m" is a month.
        const bool minutes = code.length <= 2
                             && ((at > 0 && codes[at - 1].letter == 'h')
                                 || (at + 1 < codes.size() && codes[at + 1].letter == 's'));
        if (code.letter == 'm' && !minutes)
            return true;
    }
    return false;
}

bool BiffIsBuiltInTimeFormat(int format)
{
    // Hours, minutes and seconds (18 to 21, 45 to 47), and the same in the Far East's formats
    // (32, 33) and Thailand's (75, 76, 78 to 80). The Far East's 34, 35, 55 and 56 show a time in
    // Chinese and a date in Japanese and Korean: without the language they are dates.
    return (format >= 18 && format <= 21) || (format >= 45 && format <= 47) || format == 32 || format == 33
           || format == 75 || format == 76 || (format >= 78 && format <= 80);
}

// An Excel day number as a date and time. The 1900 system counts 1 January 1900 as day 1 and
// holds a 29 February 1900 that never was: day 60 and later count from 30 December 1899, the
// days before from 31 December 1899. The 1904 system counts from 1 January 1904. The whole days
// and the fraction, rounded to the second as the spreadsheet shows it (23:59:59.9 is midnight of
// the next day), count from that start, both backwards for a negative number; the start is chosen
// by the day the rounded time falls on, so that a time rounded up to day 60 is day 60. A number on
// day 0 is a time alone (a cell of hh:mm:ss), as xlrd gives it, unless that day is a date and the
// format shows it: in the 1904 system day 0 is 1 January 1904, a day a date column holds.
FieldValue ExcelDayNumberValue(double serial, bool dateMode1904, bool formatShowsDay)
{
    // Beyond these the date leaves the years 1 to 9999 whatever the start; NaN fails here too.
    if (!(serial > -800000.0 && serial < 3000000.0))
        return FieldValue::null();
    const double whole = std::trunc(serial);
    constexpr qint64 DayMsecs = 86400000;
    // Halves go to the even second.
    const qint64 msecs = qint64(whole) * DayMsecs + qint64(std::nearbyint((serial - whole) * 86400.0)) * 1000;
    const qint64 days = msecs >= 0 ? msecs / DayMsecs : -((-msecs + DayMsecs - 1) / DayMsecs);
    if (days == 0 && !(dateMode1904 && formatShowsDay))
        return FieldValue::fromTime(int(msecs));
    // The starts and the years' bounds as Julian days: a column of dates is read a day at a
    // time, and building a QDate from a year, month and day or asking it its year takes many
    // times the work of the rest of a cell.
    constexpr qint64 January1st1904 = 2416481;
    constexpr qint64 December31st1899 = 2415020;
    constexpr qint64 December30th1899 = 2415019;
    constexpr qint64 January1stOfYear1 = 1721426;
    constexpr qint64 December31stOf9999 = 5373484;
    const qint64 julianDay = days + (dateMode1904 ? January1st1904 : days < 60 ? December31st1899 : December30th1899);
    if (julianDay < January1stOfYear1 || julianDay > December31stOf9999)
        return FieldValue::null();
    return FieldValue::fromDateTime(QDate::fromJulianDay(julianDay), int(msecs - days * DayMsecs));
}

} // namespace orv

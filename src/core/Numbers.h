#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <optional>
#include <type_traits>

namespace orv {

// The number rules of the whole program: how a number is read from text and how it is written.
// Every place that turns text into a number or a number into text goes through these functions,
// so the rules exist once.

// Reads the number a text begins with, the way a user expects a number field to behave:
// - blanks, tabs and line breaks are skipped wherever they stand, also between digits, so
//   " 1 2" reads 12 and "- 5" reads -5;
// - an optional "+" or "-", digits with at most one ".", then an optional exponent: "E" or "D"
//   (either case), an optional sign and digits ("1.5e3", "2D-2"); an exponent mark without
//   digits is not part of the number;
// - "&H" (hexadecimal) and "&O" (octal) prefixes: a value that fits 16 bits is read as a
//   16-bit signed integer and one that fits 32 bits as a 32-bit signed integer, so "&HFFFF"
//   reads -1 and "&H10000" 65536; a "&" right after the digits asks for 32 bits ("&HFFFF&" reads
//   65535); larger values are read as they are;
// - reading stops at the first character that cannot continue the number; a text that does not
//   begin with a number reads 0. A decimal number too large for a double reads as infinity
//   (with its sign), one too small as 0.
double Val(QStringView text);
inline double Val(const QString &text) { return Val(QStringView(text)); }

// The number a whole text writes in plain notation ("12", "-0.5", "+3", "1e3"; blanks around
// it allowed), or nothing when the text is empty or anything else stands in it. Unlike Val,
// "12abc" is not a number here: for settings that must be numbers to count.
std::optional<double> ParseNumber(QStringView text);

// Rounds to the nearest whole number, an exact half to the even one (0.5 -> 0, 1.5 -> 2,
// 2.5 -> 2, -2.5 -> -2). Values beyond the qint64 range saturate; NaN gives 0.
qint64 RoundHalfEven(double value);

// Rounds to `decimals` places after the point, an exact half to the even digit. The value is
// taken as the shortest decimal text that reads back as the same double ("2.00005", not
// 2.0000499999999998835...), so a value typed as a decimal number rounds as that decimal
// number would: 2.00005 at 4 places gives 2.0000 and 2.00015 gives 2.0002. Negative `decimals`
// count as 0; NaN and infinities come back unchanged.
double RoundHalfEven(double value, int decimals);

// How many whole steps 1, 2, 3, ... stay within `count`, never more than `max`: 0 below 1 and
// for NaN and minus infinity, `max` for plus infinity ("3.7" rows make 3).
int WholeSteps(double count, int max);

// A number as text: "." as the decimal point, "-" in front of a negative number, no trailing
// zeros and no point for a whole number, a "0" in front of the point for values below 1
// ("0.25"). A double is written with up to 15 significant digits and a float with up to 7 (a
// float's shortest text when that is short enough: 1023.9f gives "1023.9"). Very large or very
// small values (decimal exponent of 15 or more, 7 or more for a float, or below -4) are written
// with an exponent: "1E+15", "1.5E-07". Whole-number types are written in full.
// Str puts a blank in front of a non-negative number; NumToStr does not.
QString Str(double value);
QString Str(float value);
QString NumToStr(double value);
QString NumToStr(float value);

// Numbers "in the system's format": the program writes and reads them as the Polish regional
// settings do, whatever the machine's own locale, so a configuration file reads the same
// everywhere. LocalNumToStr writes "," as the decimal separator and no digit grouping, with at
// most `decimals` places (an exact half to the even digit) and no trailing zeros: 10 gives "10",
// 8.25 "8,25", 8.123456 "8,1235". ParseLocalNumber reads such a text back whole (blanks around it
// allowed), with "," or "." as the separator; anything else in the text gives nothing.
QString LocalNumToStr(double value, int decimals = 4);
std::optional<double> ParseLocalNumber(QStringView text);

namespace detail {
QString SignedToStr(qint64 value);
QString UnsignedToStr(quint64 value);
} // namespace detail

// Whole numbers of any width. bool is left out on purpose: it is no number.
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString NumToStr(T value)
{
    if constexpr (std::is_signed_v<T>)
        return detail::SignedToStr(static_cast<qint64>(value));
    else
        return detail::UnsignedToStr(static_cast<quint64>(value));
}

template <std::integral T>
    requires(!std::same_as<T, bool>)
QString Str(T value)
{
    if constexpr (std::is_signed_v<T>) {
        if (value < 0)
            return NumToStr(value);
    }
    return QLatin1Char(' ') + NumToStr(value);
}

} // namespace orv

/*
 * Converts text to numbers and numbers to text. Val reads a leading number leniently: blanks are
 * skipped even between digits, "&H" and "&O" start hexadecimal and octal constants sized to 16 or
 * 32 bits, D serves as an exponent mark, and unreadable input gives 0. NumToStr and Str print the
 * shortest digits that read back exactly, capped at 15 or 7 significant digits, and switch to an E
 * form for large or small exponents. RoundHalfEven rounds on those decimal digits, ParseNumber is
 * strict, and the Local pair uses a comma as the decimal mark.
 */
#include "core/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace orv {

namespace {

bool IsValBlank(QChar c)
{
    // Only these four count as blanks; any other whitespace ends a number.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads the digits behind "&H" or "&O" (blanks skipped) and gives them the width a radix
// constant has: 16 bits when the value fits, else 32 bits, a trailing "&" asking for 32 bits.
double ReadRadixNumber(QStringView text, qsizetype i, int radix)
{
    const qsizetype n = text.size();
    quint64 value = 0;
    double wide = 0.0; // used once the value no longer fits 64 bits
    bool overflow = false;
    bool any = false;
    for (;; ++i) {
        while (i < n && IsValBlank(text[i]))
            ++i;
        if (i >= n)
            break;
        const char16_t c = text[i].toUpper().unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (radix == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        // A digit outside the radix ends the number: "&O78" reads 7.
        if (digit < 0 || digit >= radix)
            break;
        any = true;
        // value * radix + digit stays within 64 bits exactly when value <= (max - digit) / radix.
        // Past that point the digits go on into a double, which may round.
        if (!overflow && value > (std::numeric_limits<quint64>::max() - digit) / radix) {
            overflow = true;
            wide = static_cast<double>(value);
        }
        if (overflow)
            wide = wide * radix + digit;
        else
            value = value * radix + digit;
    }
    if (!any)
        return 0.0;
    if (overflow)
        return wide;
    const bool longSuffix = i < n && text[i] == u'&';
    // "&HFFFF" fits 16 bits and reads -1; "&HFFFF&" reads 65535 as a 32-bit value; "&HFFFFFFFF"
    // reads -1; anything above 32 bits is returned as an unsigned double.
    if (value <= 0xFFFFu && !longSuffix)
        return static_cast<qint16>(static_cast<quint16>(value));
    if (value <= 0xFFFFFFFFu)
        return static_cast<qint32>(static_cast<quint32>(value));
    return static_cast<double>(value);
}

// The decimal digits of a finite, non-zero magnitude: digits without leading or trailing zeros
// and the decimal exponent of the first one (value = d.ddd x 10^exponent).
struct DecimalDigits
{
    std::string digits;
    int exponent = 0;
};

DecimalDigits ParseScientific(const char *begin, const char *end)
{
    DecimalDigits result;
    const char *p = begin;
    if (p < end && *p == '-')
        ++p;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.')
            result.digits.push_back(*p);
    }
    // from_chars rejects a leading '+' for integers, so it is stepped over; to_chars writes the
    // exponent as "e+02" or "e-05".
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, result.exponent);
    // "1.500e+02" gives the digits "15" and the exponent 2.
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

// Shortest digits that read back as the same value; rounded to `precision` significant digits
// when the shortest form needs more.
template <typename Float>
DecimalDigits SignificantDigits(Float value, int precision)
{
    char buffer[64];
    // Without a precision, to_chars gives the shortest form that reads back as the same value.
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    DecimalDigits digits = ParseScientific(buffer, res.ptr);
    if (static_cast<int>(digits.digits.size()) > precision) {
        // precision - 1 digits after the point make precision significant digits, rounded by
        // to_chars; trailing zeros are trimmed again by ParseScientific.
        res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                            precision - 1);
        digits = ParseScientific(buffer, res.ptr);
    }
    return digits;
}

QString LayOut(bool negative, const DecimalDigits &d, int precision)
{
    QString text;
    if (negative)
        text += u'-';
    const QString digits = QString::fromLatin1(d.digits.data(), static_cast<qsizetype>(d.digits.size()));
    const int count = static_cast<int>(digits.size());
    // With precision 15: 123456 prints "123456", 1e15 prints "1E+15", 0.0001 prints "0.0001" and
    // 0.00001 prints "1E-05"; the exponent has at least two digits.
    if (d.exponent < -4 || d.exponent >= precision) {
        text += digits.at(0);
        if (count > 1)
            text += u'.' + digits.mid(1);
        text += u'E';
        text += d.exponent < 0 ? u'-' : u'+';
        text += QString::number(std::abs(d.exponent)).rightJustified(2, u'0');
    } else if (d.exponent < 0) {
        // Digits "12" with exponent -3 give "0.0012".
        text += QStringLiteral("0.") + QString(-d.exponent - 1, u'0') + digits;
    } else if (count <= d.exponent + 1) {
        // Digits "12" with exponent 3 give "1200"; digits "12345" with exponent 1 fall through to
        // "12.345".
        text += digits + QString(d.exponent + 1 - count, u'0');
    } else {
        text += digits.left(d.exponent + 1) + u'.' + digits.mid(d.exponent + 1);
    }
    return text;
}

template <typename Float>
QString FloatToStr(Float value, int precision)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    // The comparison is also true for -0, so it prints "0" and never "-0".
    if (value == 0) // also -0
        return QStringLiteral("0");
    return LayOut(value < 0, SignificantDigits(std::abs(value), precision), precision);
}

} // namespace

double Val(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsValBlank(text[i]))
            ++i;
    };

    skipBlanks();
    if (i < n && text[i] == u'&') {
        ++i;
        skipBlanks();
        if (i < n && (text[i] == u'H' || text[i] == u'h'))
            return ReadRadixNumber(text, i + 1, 16);
        if (i < n && (text[i] == u'O' || text[i] == u'o'))
            return ReadRadixNumber(text, i + 1, 8);
        // An "&" followed by any other letter reads as 0.
        return 0.0;
    }

    std::string number;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        // A '+' is dropped because from_chars rejects it.
        if (text[i] == u'-')
            number.push_back('-');
        ++i;
    }

    // Decimal magnitude of the mantissa, to tell overflow from underflow.
    int intDigits = 0;         // significant digits before the point
    int fractionZeros = 0;     // zeros after the point before the first significant digit
    bool significant = false;
    bool point = false;
    bool anyDigit = false;
    // Blanks between digits are skipped, so "1 2.5" reads 12.5; a second point ends the number, so
    // "1.2.3" reads 1.2.
    for (;;) {
        skipBlanks();
        if (i >= n)
            break;
        const QChar c = text[i];
        if (IsAsciiDigit(c)) {
            anyDigit = true;
            if (c != u'0')
                significant = true;
            // "00123.4" counts 3 integer digits and "0.0012" counts 2 fraction zeros; together
            // they give the decimal exponent of the first significant digit.
            if (significant && !point)
                ++intDigits;
            else if (!significant && point)
                ++fractionZeros;
            number.push_back(static_cast<char>(c.unicode()));
        } else if (c == u'.' && !point) {
            point = true;
            number.push_back('.');
        } else {
            break;
        }
        ++i;
    }
    // A lone sign or point reads as 0 without calling from_chars.
    if (!anyDigit)
        return 0.0;

    long long exponent = 0;
    if (i < n) {
        const char16_t mark = text[i].toUpper().unicode();
        // A mark without digits adds nothing, so "12E" and "12E+" read 12.
        if (mark == u'E' || mark == u'D') {
            qsizetype j = i + 1;
            auto skipFrom = [&] {
                while (j < n && IsValBlank(text[j]))
                    ++j;
            };
            skipFrom();
            bool negativeExponent = false;
            if (j < n && (text[j] == u'-' || text[j] == u'+')) {
                negativeExponent = text[j] == u'-';
                ++j;
            }
            std::string expDigits;
            for (;;) {
                skipFrom();
                if (j >= n || !IsAsciiDigit(text[j]))
                    break;
                expDigits.push_back(static_cast<char>(text[j].unicode()));
                // The accumulator stops growing at a million, which keeps it from overflowing and
                // is still enough to tell infinity from zero; the digit string keeps every digit.
                if (exponent < 1000000)
                    exponent = exponent * 10 + (text[j].unicode() - u'0');
                ++j;
            }
            if (!expDigits.empty()) {
                number.push_back('e');
                if (negativeExponent) {
                    number.push_back('-');
                    exponent = -exponent;
                }
                number += expDigits;
            }
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // On a range error, from_chars leaves value as it was, so the result is decided here. "5e400"
    // has magnitude 0 + 400, which gives infinity; "0.001e-400" has magnitude -3 - 400, which
    // gives 0. The sign is then applied.
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = !number.empty() && number.front() == '-';
        const long long magnitude = (intDigits > 0 ? intDigits - 1 : -(fractionZeros + 1)) + exponent;
        if (magnitude > 0)
            value = std::numeric_limits<double>::infinity();
        else
            value = 0.0;
        if (negative)
            value = -value;
    }
    return value;
}

qint64 RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 as a double; every double below it converts exactly.
    constexpr double limit = 9223372036854775808.0;
    // Values at or above 2^63 saturate; -2^63 itself is still converted.
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    // 2.5 gives 2 and 3.5 gives 4. For -2.5, below is -3 with fraction 0.5; fmod(-3, 2) is -1, so
    // the result rounds up to -2.
    const double below = std::floor(value);
    const double fraction = value - below; // exact for doubles of this range
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    // Rounding up just below 2^63 can reach the limit.
    if (rounded >= limit)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(rounded);
}

double RoundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    if (decimals < 0)
        decimals = 0;
    const bool negative = value < 0;
    char buffer[64];
    // Rounding works on the shortest decimal digits, not on the binary value: 2.675 has the digits
    // "2675", so with 2 decimals the dropped "5" meets an odd 7 and the result is 2.68.
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value),
                                   std::chars_format::scientific);
    DecimalDigits d = ParseScientific(buffer, res.ptr);

    // Digits kept: those whose place value is at least 10^-decimals.
    const long long keep = static_cast<long long>(d.exponent) + decimals + 1;
    if (keep >= static_cast<long long>(d.digits.size()))
        return value;
    // The first digit lies two or more places below the last one kept, so the value is below half
    // a unit: 0.0004 with 2 decimals gives 0.
    if (keep < 0)
        return negative ? -0.0 : 0.0;

    const std::string dropped = d.digits.substr(static_cast<size_t>(keep));
    std::string kept = d.digits.substr(0, static_cast<size_t>(keep));
    const bool restNonZero = dropped.find_first_not_of('0', 1) != std::string::npos;
    const int lastKept = kept.empty() ? 0 : kept.back() - '0';
    // When keep is 0, lastKept counts as 0 (even): 0.005 with 2 decimals rounds down to 0, while
    // 0.006 rounds up.
    const bool up = dropped[0] > '5' || (dropped[0] == '5' && (restNonZero || lastKept % 2 != 0));

    int exponent = d.exponent;
    if (up) {
        int pos = static_cast<int>(kept.size()) - 1;
        while (pos >= 0 && kept[pos] == '9')
            kept[pos--] = '0';
        if (pos >= 0) {
            ++kept[pos];
        } else {
            // Digits "99" carry all the way to "100", so the exponent grows by one.
            kept.insert(kept.begin(), '1');
            ++exponent; // 9.99 -> 10.0: one more digit in front
        }
        // In the keep-0 case the carry produces "1", placed at the last kept position: 0.006
        // becomes 0.01.
        if (keep == 0) // nothing was kept: the result is one unit of the last place
            exponent = -decimals;
    }
    if (kept.empty())
        return negative ? -0.0 : 0.0;

    // kept[0] has the place value 10^exponent.
    const std::string text = kept + "e" + std::to_string(exponent - static_cast<int>(kept.size()) + 1);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return negative ? -result : result;
}

QString NumToStr(double value)
{
    return FloatToStr(value, 15);
}

QString NumToStr(float value)
{
    return FloatToStr(value, 7);
}

QString Str(double value)
{
    // A non-negative value gets a leading blank where a negative one has '-'; -0 is not below
    // zero, so it prints " 0".
    return value < 0 ? NumToStr(value) : QLatin1Char(' ') + NumToStr(value);
}

QString Str(float value)
{
    return value < 0 ? NumToStr(value) : QLatin1Char(' ') + NumToStr(value);
}

namespace detail {

QString SignedToStr(qint64 value)
{
    return QString::number(value);
}

QString UnsignedToStr(quint64 value)
{
    return QString::number(value);
}

} // namespace detail

std::optional<double> ParseNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(trimmed.size()));
    for (QChar c : trimmed) {
        // Non-ASCII text is rejected, so every character copies to one byte.
        if (c.unicode() > 0x7F)
            return std::nullopt;
        bytes.push_back(static_cast<char>(c.unicode()));
    }
    const char *first = bytes.data();
    const char *last = first + bytes.size();
    // A single '+' is stripped because from_chars rejects it, while "+-5", "++5" and a lone "+"
    // still fail.
    if (*first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be read: "12abc" gives nothing. from_chars also accepts the spellings of
    // infinity and NaN.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

int WholeSteps(double count, int max)
{
    // The negated test also catches NaN. 3.9 gives 3, anything below 1 gives 0, and anything from
    // max upwards gives max.
    if (!(count >= 1))   // also NaN
        return 0;
    if (count >= max)
        return max;
    return static_cast<int>(std::floor(count));
}

QString LocalNumToStr(double value, int decimals)
{
    QString text = NumToStr(RoundHalfEven(value, decimals));
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // 1234.5 prints "1234,5"; an E form keeps its comma in the mantissa.
    return text.replace(u'.', u',');
}

std::optional<double> ParseLocalNumber(QStringView text)
{
    QString plain = text.toString();
    // Text with both separators, or either one twice, is rejected rather than guessed at:
    // "1.234,5" gives nothing, while "1,5" reads 1.5.
    if (plain.count(u',') + plain.count(u'.') > 1)
        return std::nullopt;
    plain.replace(u',', u'.');
    return ParseNumber(plain);
}

} // namespace orv

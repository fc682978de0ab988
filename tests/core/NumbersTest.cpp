/*
 * Checks the number helpers from core/Numbers.h with table-driven gtest cases. Val reads the
 * number a text begins with, RoundHalfEven rounds to whole numbers or to decimals, NumToStr and
 * Str write numbers as text, ParseNumber and ParseLocalNumber accept only a text that is wholly a
 * number, and WholeSteps clamps a count. Each table row runs in a loop under SCOPED_TRACE, so a
 * failure names its input. The local-number test links writing and reading: what LocalNumToStr
 * writes must parse back to the value rounded to four decimals.
 */
#include "core/Numbers.h"

#include "QtPrinters.h"

#include <cmath>
#include <limits>

#include <optional>

#include <gtest/gtest.h>

using namespace orv;

TEST(Numbers, ValReadsTheNumberATextBeginsWith)
{
    // Infinity is expected where the exponent overflows a double, as 1e400 does, while 1e-400
    // underflows to 0.
    const double inf = std::numeric_limits<double>::infinity();
    // The rows fix the rules Val follows. Leading blanks, tabs and line breaks are skipped, and
    // spaces inside the number are ignored ("1 2" is 12, "1 e -2" is 0.01). Reading stops at the
    // first character that cannot continue the number. D works as an exponent letter like E, a
    // comma ends the number, and a text with no leading number gives 0. In the radix rows a 16-bit
    // value above 7FFF reads as negative, so &HFFFF is -1 while a trailing & keeps 65535.
    const struct { const char16_t *text; double value; } cases[] = {
        {u" 12abc", 12},        {u"-3.5e2x", -350},   {u"&HFF", 255},      {u"1 2", 12},
        {u"", 0},               {u".5", 0.5},         {u"abc", 0},         {u"+7", 7},
        {u"- 5", -5},           {u"\t\r\n 4", 4},     {u"1.2.3", 1.2},     {u"-.25", -0.25},
        {u"1e", 1},             {u"1E+", 1},          {u"2d3", 2000},      {u"1 e -2", 0.01},
        {u"12,5", 12},          {u"3px", 3},          {u"0x1F", 0},        {u"--1", 0},
        {u".", 0},              {u"-", 0},            {u"1e400", inf},     {u"-1e400", -inf},
        {u"1e-400", 0},         {u"١٢", 0},           {u"007", 7},         {u"5.", 5},
        // radix prefixes: 16 bits when the value fits, else 32 bits, "&" asks for 32
        {u"&hff", 255},         {u"& H 1 0", 16},     {u"&HFFFF", -1},     {u"&H8000", -32768},
        {u"&HFFFF&", 65535},    {u"&H10000", 65536},  {u"&HFFFFFFFF", -1}, {u"&H100000000", 4294967296.0},
        {u"&O17", 15},          {u"&o177777", -1},    {u"&O8", 0},         {u"&HFFG", 255},
        {u"&", 0},              {u"&Hxyz", 0},        {u"-&H10", 0},       {u"&X1", 0},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // Exact equality is intended, since each expected value, infinities included, is the one
        // Val must produce.
        EXPECT_EQ(Val(text), c.value);
    }
}

TEST(Numbers, RoundHalfEvenToWholeNumbers)
{
    // Ties go to the even neighbour for either sign, so 2.5 gives 2 and -2.5 gives -2. Values just
    // off a tie round normally, values beyond the qint64 range clamp to its limits, and NaN gives
    // 0.
    const struct { double value; qint64 rounded; } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},    {-2.5, -2},    {-0.5, 0},  {-1.5, -2},   {3.5, 4},
        {2.4999, 2}, {2.5000001, 3}, {-2.6, -3}, {0, 0},     {7, 7},     {-7.2, -7},
        {4503599627370497.0, 4503599627370497}, // odd whole number beyond 2^52 stays
        {1e300, std::numeric_limits<qint64>::max()}, {-1e300, std::numeric_limits<qint64>::min()},
        {std::nan(""), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
    }
}

TEST(Numbers, RoundHalfEvenToDecimalsRoundsTheDecimalNumber)
{
    // The tie is judged on the decimal number as written, not on the binary double. So 2.00005 at
    // four decimals goes down to 2.0 and 2.00015 goes up to 2.0002, both toward an even last
    // digit. A negative count of decimals acts like zero here (2.5 at -1 gives 2.0), and 0.1 + 0.2
    // comes out as exactly 0.3.
    const struct { double value; int decimals; double rounded; } cases[] = {
        {2.00005, 4, 2.0},     {2.00015, 4, 2.0002},  {2.00025, 4, 2.0002},  {1.005, 2, 1.0},
        {1.015, 2, 1.02},      {0.125, 2, 0.12},      {0.135, 2, 0.14},      {9.995, 2, 10.0},
        {99.5, 0, 100.0},      {-2.5, 0, -2.0},       {-1.015, 2, -1.02},    {0.005, 2, 0.0},
        {0.0051, 2, 0.01},     {0.0049, 2, 0.0},      {0.00051, 2, 0.0},     {123.456, 5, 123.456},
        {1234.5678, 0, 1235.0}, {2.5, -1, 2.0},       {0.1 + 0.2, 2, 0.3},   {1e20, 2, 1e20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.rounded);
    }
    // Unlike the whole-number overload, the decimals overload passes NaN and infinity through
    // unchanged instead of clamping them.
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""), 2)));
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
}

TEST(Numbers, DoublesAsText)
{
    // Doubles are written with at most 15 significant digits, so 1/3 shows fifteen threes and
    // 1.0000000000000002 shows 1. From 1E+15 upward and below 0.0001 the text switches to exponent
    // form, with a sign and at least two exponent digits. Negative zero prints as 0.
    const struct { double value; const char *text; } cases[] = {
        {0, "0"},                {-0.0, "0"},             {5, "5"},                {-5, "-5"},
        {100, "100"},            {0.5, "0.5"},            {-0.25, "-0.25"},        {1234.5, "1234.5"},
        {0.1 + 0.2, "0.3"},      {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {-1.5e15, "-1.5E+15"},
        {0.0001, "0.0001"},      {0.00001, "1E-05"},      {1.5e-7, "1.5E-07"},     {1e100, "1E+100"},
        {1.0000000000000002, "1"}, {33.333333333333336, "33.3333333333333"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumToStr(c.value), QString::fromLatin1(c.text));
        // Str differs from NumToStr only by putting a leading space where a non-negative value has
        // no sign. Negative texts already carry their minus, so they are expected unchanged.
        const QString withSign = c.text[0] == '-' ? QString::fromLatin1(c.text) : ' ' + QString::fromLatin1(c.text);
        EXPECT_EQ(Str(c.value), withSign);
    }
}

TEST(Numbers, FloatsAsTextUseSevenDigits)
{
    // Floats get seven significant digits. 9999999 still fits, but 16777216 needs exponent form as
    // 1.677722E+07, and 1.0000001f shows as 1.
    const struct { float value; const char *text; } cases[] = {
        {1023.9f, "1023.9"},   {0.1f, "0.1"},          {0.3f, "0.3"},          {1.5f, "1.5"},
        {9999999.0f, "9999999"}, {16777216.0f, "1.677722E+07"}, {1.0000001f, "1"},
        {1.0f / 3, "0.3333333"}, {-2.2f, "-2.2"},       {0.0f, "0"},            {1e-5f, "1E-05"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumToStr(c.value), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(Str(1023.9f), " 1023.9");
    EXPECT_EQ(Str(-0.5f), "-0.5");
}

TEST(Numbers, WholeNumbersAsText)
{
    // Integers of every width and signedness print in full, from the qint64 minimum to the quint64
    // maximum, with no float rounding.
    EXPECT_EQ(NumToStr(42), "42");
    EXPECT_EQ(NumToStr(qint16(-7)), "-7");
    EXPECT_EQ(NumToStr(std::numeric_limits<qint64>::min()), "-9223372036854775808");
    EXPECT_EQ(NumToStr(std::numeric_limits<quint64>::max()), "18446744073709551615");
    EXPECT_EQ(NumToStr(static_cast<unsigned char>(255)), "255");
    EXPECT_EQ(NumToStr(123456789L), "123456789");
    // Str pads zero and unsigned values with a space as well, treating them as non-negative.
    EXPECT_EQ(Str(3), " 3");
    EXPECT_EQ(Str(-3), "-3");
    EXPECT_EQ(Str(0u), " 0");
}

// A setting counts as a number only when the whole text writes one.
TEST(Numbers, ParseNumberTakesOnlyAWholeNumber)
{
    // nullopt marks a text that is not wholly one number. Blanks around the number are allowed,
    // but a comma, a hex prefix, a second sign, a lone sign or a word rejects the text.
    const struct
    {
        const char16_t *text;
        std::optional<double> number;
    } cases[] = {
        {u"12", 12.0},   {u" 2.5 ", 2.5},  {u"-0.5", -0.5}, {u"+3", 3.0},     {u"1e3", 1000.0},
        {u"0", 0.0},     {u"", std::nullopt}, {u"  ", std::nullopt}, {u"12abc", std::nullopt},
        {u"1,5", std::nullopt}, {u"+-1", std::nullopt}, {u"+", std::nullopt}, {u"ł", std::nullopt},
        {u"0x10", std::nullopt}, {u"True", std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ParseNumber(text), c.number);
    }
}

TEST(Numbers, LocalNumbersUseTheDecimalCommaBothWays)
{
    // Writing uses a decimal comma and at most four decimals, dropping trailing zeros. So 8.123456
    // gives 8,1235, and both 0.00004 and 2.00005 round away their decimals entirely.
    const struct
    {
        double value;
        const char16_t *text;
    } written[] = {
        {10.0, u"10"}, {8.25, u"8,25"}, {8.123456, u"8,1235"}, {-0.5, u"-0,5"}, {0.00004, u"0"},
        {12.0, u"12"}, {2.00005, u"2"},
    };
    for (const auto &c : written) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LocalNumToStr(c.value), QString::fromUtf16(c.text));
        // What is written reads back as the value it stands for.
        EXPECT_EQ(ParseLocalNumber(LocalNumToStr(c.value)), RoundHalfEven(c.value, 4));
    }
    // Reading accepts a comma or a dot as the decimal sign, but only one separator and nothing
    // after the number except blanks.
    const struct
    {
        const char16_t *text;
        std::optional<double> number;
    } read[] = {
        {u"8,25", 8.25}, {u" 8.25 ", 8.25}, {u"12", 12.0}, {u"-1,5", -1.5}, {u"1,2,3", std::nullopt},
        {u"1,2.3", std::nullopt}, {u"8,25 pt", std::nullopt}, {u"", std::nullopt},
    };
    for (const auto &c : read) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ParseLocalNumber(text), c.number);
    }
    // The editor windows take only the leading digits of the same text.
    EXPECT_EQ(Val(LocalNumToStr(8.25)), 8.0);
}

// WholeSteps truncates toward zero and clamps the result to 0..max, so 999.5 gives 999 and 1e12
// gives 1000. Infinity takes the bound of its own sign, and NaN gives 0.
TEST(NumbersTest, WholeStepsCountsTheStepsWithinACountUpToTheMost)
{
    struct Case
    {
        double count;
        int max;
        int expected;
    };
    const Case cases[] = {
        {3.7, 1000, 3},      {1, 1000, 1},          {0.99, 1000, 0},
        {0, 1000, 0},        {-5, 1000, 0},         {999.5, 1000, 999},
        {1000, 1000, 1000},  {1e12, 1000, 1000},    {std::numeric_limits<double>::infinity(), 30, 30},
        {-std::numeric_limits<double>::infinity(), 30, 0},
        {std::numeric_limits<double>::quiet_NaN(), 30, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::WholeSteps(c.count, c.max), c.expected) << c.count << " " << c.max;
}

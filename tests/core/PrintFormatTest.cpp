#include "core/PrintFormat.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace orv;

namespace {

struct NumberCase
{
    double value;
    const char *pattern;
    const char *text;
};

struct TextCase
{
    const char *text;
    const char *pattern;
    const char *result;
};

void ExpectNumbers(std::initializer_list<NumberCase> cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatNumber(c.value, QString::fromUtf8(c.pattern)), c.text);
    }
}

} // namespace

TEST(FormatNumber, DigitPlaceholdersPointAndGrouping)
{
    ExpectNumbers({
        {3.14159, "0.00", "3,14"},
        {1234.5, "#,##0.00", "1 234,50"},
        {1234567.891, "#,##0", "1 234 568"},
        {5, "#,##0", "5"},
        {5, "0,000", "0 005"},
        {0.5, "0.00", "0,50"},
        {0.5, "#.##", ",5"},
        {0.5, ".00", ",50"},
        {12.5, ".00", "12,50"},         // the whole part always gets all its digits
        {5, "#.##", "5,"},
        {1.5, "0.0#", "1,5"},
        {1.25, "0.0#", "1,25"},
        {123456, "00", "123456"},
        {7, "000", "007"},
        {0, "#", ""},
        {0, "0", "0"},
        {-1234.5, "#,##0.00", "-1 234,50"},
        {-0.001, "0.00", "0,00"},       // rounds to zero: no sign
        {-5, "\"zł\" 0", "-zł 5"},
        {5, "0 \"zł\"", "5 zł"},
        {12345678, "00-00\\-0000", "12-34-5678"}, // text between digits stays in place
        {1e15, "0", "1000000000000000"},
    });
}

TEST(FormatNumber, RoundsHalfAwayFromZeroAsTyped)
{
    ExpectNumbers({
        {2.5, "0", "3"},
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {1.005, "0.00", "1,01"},         // as typed, not as the nearest double (1.00499...)
        {0.125, "0.00", "0,13"},
        {9.995, "0.00", "10,00"},
        {99.5, "#,##0", "100"},
        {999.5, "#,##0", "1 000"},
        {0.0049, "0.00", "0,00"},
    });
}

TEST(FormatNumber, PercentAndExponent)
{
    ExpectNumbers({
        {0.5, "0%", "50%"},
        {0.285, "0%", "29%"},             // scaled in decimal: no 28.499999
        {0.1234, "0.0%", "12,3%"},
        {0.0001, "%0.00", "%0,01"},
        {1e15, "0.00E+00", "1,00E+15"},
        {0.00001, "0.00E+00", "1,00E-05"},
        {0.00001, "0.00E-00", "1,00E-05"},
        {1e15, "0.00E-00", "1,00E15"},
        {1e15, "0.00e+00", "1,00e+15"},
        {12345, "0.00E+00", "1,23E+04"},
        {12345, "00.00E+00", "12,35E+03"},
        {9.996, "0.00E+00", "1,00E+01"},  // rounding up moves into the exponent
        {0, "0.00E+00", "0,00E+00"},
        {-1234.5, "0.0E+0", "-1,2E+3"},
        {1.5e-100, "0.0E+00", "1,5E-100"},
        {123, "#E+#", "1E+2"},
    });
}

TEST(FormatNumber, CommasAfterTheLastDigitScaleByThousands)
{
    ExpectNumbers({
        {1234567, "#,##0,", "1 235"},     // grouping and one scaling comma
        {1234567890, "0,,", "1235"},
        {1234567, "0,", "1235"},
        {1234567, "0,.00", "1234,57"},    // before the point
        {1234567, "#,##0,.0", "1 234,6"},
        {1500, "0,", "2"},                // rounded as the other places are
        {-2500000, "0.0,,", "-2500000,0,,"}, // commas after the point are copied
        {123456789, "0,, \"mln\"", "123 mln"},
        {999, "0,", "1"},
        {499, "#,", ""},
        {25000, "0,%", "2500%"},
        {5, "0,000", "0 005"},            // a comma with a digit after it only groups
    });
}

TEST(FormatNumber, Sections)
{
    ExpectNumbers({
        {5, "0.0;(0.0)", "5,0"},
        {-5, "0.0;(0.0)", "(5,0)"},      // the negative section writes its own sign
        {0, "0.0;(0.0);\"zero\"", "zero"},
        {-5, "0.0;;\"zero\"", "-5,0"},     // an empty section falls back to the first
        {0, "0.0;(0.0)", "0,0"},
        {-5, "\";\"0", "-;5"},             // a quoted ";" separates nothing
    });
}

TEST(FormatText, CharacterPlaceholders)
{
    const TextCase cases[] = {
        {"abc", "@@@@@", "  abc"},     // filled from the right
        {"abc", "!@@@@@", "abc  "},    // "!" fills from the left
        {"abc", "&&&&&", "abc"},
        {"abcdef", "@@@", "abcdef"},   // characters left over stand before the placeholders
        {"abcdef", "!@@-@", "ab-cdef"},
        {"5551234", "@@@-@@@@", "555-1234"},
        {"12", "@@-@@", "  -12"},
        {"12", "&&-&&", "-12"},
        {"Ala", ">", "ALA"},
        {"Ala", "<@@@@", " ala"},
        {"Ala", ">\"x:\"&&&", "x:ALA"},
        {"ab", "\\@@@", "@ab"},
        {"abc", "", "abc"},
        {"abc", "[]", "[]abc"},        // no placeholders: the text after the pattern's text
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatText(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.result);
    }
}

TEST(FormatForPrint, ChoosesByTextAndPattern)
{
    const TextCase cases[] = {
        {"3.14159", "0.00", "3,14"},
        {"1234.5", "#,##0.00", "1 234,50"},
        {"0.5", "0%", "50%"},
        {"1E+15", "0.00E+00", "1,00E+15"},
        {"0.00001", "0.00E+00", "1,00E-05"},
        {" -2.5 ", "0", "-3"},
        {"abc", "", "abc"},
        {"3.14159", "", "3.14159"},
        {"abc", "0.00", "abc"},           // no number, no date: unchanged
        {"12abc", "0.00", "12abc"},       // only a whole text is a number
        {"3,14", "0.00", "3,14"},         // the decimal point is "."
        {"inf", "0.00", "inf"},
        {"2024-03-05", "dd/mm/yyyy", "05.03.2024"},
        {"05.03.2024", "yyyy-mm-dd", "2024-03-05"},
        {"5.3.2024", "dddd, d mmmm", "wtorek, 5 marzec"},
        {"2024-03-05 21:07", "dd/mm/yy hh:mm", "05.03.24 21:07"},
        {"05.03.2024 21:07:04", "h:nn:ss a/p", "9:07:04 p"},
        {"2023-01-01", "w ww q", "1 1 1"},
        {"2022-01-02", "w ww q", "1 2 1"},
        {"21:07", "hh:mm AM/PM", "09:07 PM"},
        {"21:07:04", "\"godz.\" h", "godz. 21"},
        {"2024-02-30", "dd/mm/yyyy", "2024-02-30"}, // no such day
        {"25:00", "hh:mm", "25:00"},
        {"2024-03-05", ">@", "2024-03-05"},
        {"3.14159", "@@@@@@@@@", "  3.14159"},  // character placeholders take any text
        {"abc", ">", "ABC"},
        {"2024-03-05", "\"@\" yyyy", "@ 2024"},   // a quoted "@" is no placeholder
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(FormatForPrint(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.result);
    }
}

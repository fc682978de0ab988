// Upper and lower case in Windows-1250, one character for one: the rule the dictionaries are
// written and read by.

#include "platform/Cp1250.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

using orvtest::U;

namespace {

struct CaseMapCase
{
    const char16_t *character;
    const char16_t *upper;
    const char16_t *lower;
};

TEST(Cp1250CaseTest, EachCharacterMapsToOneCharacter)
{
    const std::vector<CaseMapCase> cases = {
        // Polish letters, both ways.
        {u"ą", u"Ą", u"ą"}, {u"Ą", u"Ą", u"ą"}, {u"ć", u"Ć", u"ć"}, {u"Ć", u"Ć", u"ć"},
        {u"ę", u"Ę", u"ę"}, {u"Ę", u"Ę", u"ę"}, {u"ł", u"Ł", u"ł"}, {u"Ł", u"Ł", u"ł"},
        {u"ń", u"Ń", u"ń"}, {u"Ń", u"Ń", u"ń"}, {u"ó", u"Ó", u"ó"}, {u"Ó", u"Ó", u"ó"},
        {u"ś", u"Ś", u"ś"}, {u"Ś", u"Ś", u"ś"}, {u"ź", u"Ź", u"ź"}, {u"Ź", u"Ź", u"ź"},
        {u"ż", u"Ż", u"ż"}, {u"Ż", u"Ż", u"ż"},
        // Other letters of the code page, pairs within it.
        {u"ř", u"Ř", u"ř"}, {u"ů", u"Ů", u"ů"}, {u"ľ", u"Ľ", u"ľ"}, {u"š", u"Š", u"š"}, {u"Ő", u"Ő", u"ő"},
        {u"a", u"A", u"a"}, {u"Z", u"Z", u"z"},
        // No one-character partner in the code page: the character stays.
        {u"ß", u"ß", u"ß"}, // its upper case is two letters
        {u"µ", u"µ", u"µ"}, // its upper case, Greek capital mu, is outside the code page
        // Characters the code page does not hold stay as they are, whatever their case.
        {u"ÿ", u"ÿ", u"ÿ"}, {u"α", u"α", u"α"}, {u"Ω", u"Ω", u"Ω"}, {u"İ", u"İ", u"İ"},
        // Not letters.
        {u"5", u"5", u"5"}, {u" ", u" ", u" "}, {u"€", u"€", u"€"},
    };
    for (const CaseMapCase &row : cases) {
        const QChar character = QString::fromUtf16(row.character).at(0);
        SCOPED_TRACE(QString(character).toStdString());
        EXPECT_EQ(UpperCp1250Char(character), QString::fromUtf16(row.upper).at(0));
        EXPECT_EQ(LowerCp1250(QString(character)), QString::fromUtf16(row.lower));
    }
}

TEST(Cp1250CaseTest, AWholeTextKeepsItsLength)
{
    const QString text = U(u"Żółw ŁOŚ straße µm Ÿ ÿ ǅ");
    EXPECT_EQ(UpperCp1250(text), U(u"ŻÓŁW ŁOŚ STRAßE µM Ÿ ÿ ǅ"));
    EXPECT_EQ(LowerCp1250(text), U(u"żółw łoś straße µm Ÿ ÿ ǅ"));
    EXPECT_EQ(UpperCp1250(QString()), QString());
}

} // namespace

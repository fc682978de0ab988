/*
 * Checks the opening and closing texts that the channel element builders return, calling each
 * builder directly with strings and no dialog. Each case pairs a label with a builder's result and
 * the markup expected of it, and one helper compares a whole table so that every mismatch is
 * reported under its case's name. The cases cover empty fields, blanks, values that are not
 * numbers or dates, the order of attributes, and how a quote, "&" and "<" become references while
 * ">" stays as typed.
 */
#include "channels/ChannelFormElements.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;
using orvtest::U;

namespace {

// One table row: a label for the failure trace, the texts a builder returned, and the opening and
// closing text expected of them.
struct FormElementCase
{
    const char *name;
    // Filled in when the case table is built, so every builder call runs before the first
    // comparison.
    cdf::ChannelTexts texts;
    QString first;
    // Left empty for elements without an end tag, so the check then requires Closing to be empty
    // as well.
    QString second;
};

// EXPECT_EQ, unlike ASSERT_EQ, lets the loop continue, so one run reports every failing case
// rather than only the first.
void ExpectFormElements(const std::vector<FormElementCase> &cases)
{
    for (const FormElementCase &c : cases) {
        // Adds the case's name to every failure reported in this iteration.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.texts.Opening, c.first);
        EXPECT_EQ(c.texts.Closing, c.second);
    }
}

// CODEBASE leaves out empty attributes and writes the rest in the order SIZE, STYLE, VALUE,
// becoming a bare "<CODEBASE/>" when none is left. SIZE is written only when its text starts with
// a number above zero. So "0", "-5", a word or blanks drop it, while " 12 KB" and "0.5" are kept
// exactly as typed.
TEST(ChannelFormElementsTest, CodeBaseWritesItsValuesQuotedAndSizeOnlyAboveZero)
{
    // The style the form offers by default, shared by the cases about SIZE.
    const QString setup = U("ActiveSetup");
    ExpectFormElements({
        {"the form's defaults and a URL holding a blank", ChannelCodeBaseTexts(U("moje pliki/a.cab"), setup, {}),
         U(R"(<CODEBASE STYLE="ActiveSetup" VALUE="moje pliki/a.cab"/>)"), {}},
        {"every value, in the order SIZE STYLE VALUE", ChannelCodeBaseTexts(U("a.cab"), U("MSICD"), U("120")),
         U(R"(<CODEBASE SIZE="120" STYLE="MSICD" VALUE="a.cab"/>)"), {}},
        {"nothing filled", ChannelCodeBaseTexts({}, {}, {}), U("<CODEBASE/>"), {}},
        {"size 0", ChannelCodeBaseTexts({}, setup, U("0")), U(R"(<CODEBASE STYLE="ActiveSetup"/>)"), {}},
        {"negative size", ChannelCodeBaseTexts({}, setup, U("-5")), U(R"(<CODEBASE STYLE="ActiveSetup"/>)"), {}},
        {"size that is no number", ChannelCodeBaseTexts({}, setup, U("dużo")), U(R"(<CODEBASE STYLE="ActiveSetup"/>)"), {}},
        {"size of blanks", ChannelCodeBaseTexts({}, setup, U("  ")), U(R"(<CODEBASE STYLE="ActiveSetup"/>)"), {}},
        {"size beginning with a number is written as typed", ChannelCodeBaseTexts({}, {}, U(" 12 KB")),
         U(R"(<CODEBASE SIZE=" 12 KB"/>)"), {}},
        {"a fraction above 0", ChannelCodeBaseTexts({}, {}, U("0.5")), U(R"(<CODEBASE SIZE="0.5"/>)"), {}},
        {"a typed style and a quote, the quote as a reference", ChannelCodeBaseTexts(U("\"a&b.cab"), U("Inny"), {}),
         U(R"(<CODEBASE STYLE="Inny" VALUE="&quot;a&amp;b.cab"/>)"), {}},
    });
}

// SOFTDIST writes HREF even when it is empty. AUTOINSTALL, NAME, PRECACHE, STYLE and VERSION
// follow in that order, each only when its text is not empty. A text of blanks counts as filled.
TEST(ChannelFormElementsTest, SoftDistWritesHrefAlwaysAndTheRestWhenFilled)
{
    // The case with every value shows the field order href, autoInstall, name, preCache, style,
    // version. The designated initializers here must keep that order.
    ExpectFormElements({
        {"the form's defaults with HREF empty",
         ChannelSoftDistTexts({.autoInstall = U("YES"), .preCache = U("NO"), .style = U("ActiveSetup"),
                               .version = U("1,0,0,0")}),
         U(R"(<SOFTDIST HREF="" AUTOINSTALL="YES" PRECACHE="NO" STYLE="ActiveSetup" VERSION="1,0,0,0">)"),
         U("</SOFTDIST>")},
        {"every value",
         ChannelSoftDistTexts({U("pliki/gra.cab"), U("NO"), U("Gra"), U("YES"), U("MSICD"), U("2,1,0,7")}),
         U(R"(<SOFTDIST HREF="pliki/gra.cab" AUTOINSTALL="NO" NAME="Gra" PRECACHE="YES" STYLE="MSICD" VERSION="2,1,0,7">)"),
         U("</SOFTDIST>")},
        {"nothing filled", ChannelSoftDistTexts({}), U(R"(<SOFTDIST HREF="">)"), U("</SOFTDIST>")},
        {"only the name", ChannelSoftDistTexts({.name = U("Gra")}), U(R"(<SOFTDIST HREF="" NAME="Gra">)"),
         U("</SOFTDIST>")},
        {"blanks are a value and stay", ChannelSoftDistTexts({.href = U(" a "), .version = U(" ")}),
         U(R"(<SOFTDIST HREF=" a " VERSION=" ">)"), U("</SOFTDIST>")},
    });
}

// These builders return only a start tag with both attributes always present, even when empty. The
// text is not trimmed, and a quote, "<" and "&" become references while ">" is left as it is.
TEST(ChannelFormElementsTest, StartTagsWithoutEndTag)
{
    ExpectFormElements({
        {"HTTP-EQUIV, both empty", ChannelHttpEquivTexts({}, {}), U(R"(<HTTP-EQUIV NAME="" VALUE="">)"), {}},
        {"HTTP-EQUIV, Polish letters and blanks as typed", ChannelHttpEquivTexts(U(" Odświeżanie"), U("co 5 minut ")),
         U(R"(<HTTP-EQUIV NAME=" Odświeżanie" VALUE="co 5 minut ">)"), {}},
        {"HTTP-EQUIV, a quote, \"<\" and \"&\" as references", ChannelHttpEquivTexts(U("a\"b"), U("<&>")),
         U(R"(<HTTP-EQUIV NAME="a&quot;b" VALUE="&lt;&amp;>">)"), {}},
        {"USAGE, the default", ChannelUsageTexts(U("Channel")), U(R"(<USAGE VALUE="Channel">)"), {}},
        {"USAGE, empty", ChannelUsageTexts({}), U(R"(<USAGE VALUE="">)"), {}},
    });
}

// LANGUAGES, OS, OSVERSION and PROCESSOR are self-closing and always carry VALUE. The text is
// neither trimmed nor checked against a format, so "4.0" passes where the form hints at "a,b,c,d".
TEST(ChannelFormElementsTest, ValueElementsWriteTheirValueAlways)
{
    ExpectFormElements({
        {"LANGUAGES", ChannelLanguagesTexts(U("pl")), U(R"(<LANGUAGES VALUE="pl"/>)"), {}},
        {"LANGUAGES, empty", ChannelLanguagesTexts({}), U(R"(<LANGUAGES VALUE=""/>)"), {}},
        {"OS", ChannelOsTexts(U("Win95")), U(R"(<OS VALUE="Win95"/>)"), {}},
        {"OS, typed", ChannelOsTexts(U("Linux ")), U(R"(<OS VALUE="Linux "/>)"), {}},
        {"OSVERSION", ChannelOsVersionTexts(U("0,0,0,0")), U(R"(<OSVERSION VALUE="0,0,0,0"/>)"), {}},
        {"OSVERSION, not in the form a,b,c,d", ChannelOsVersionTexts(U("4.0")), U(R"(<OSVERSION VALUE="4.0"/>)"), {}},
        {"PROCESSOR", ChannelProcessorTexts(U("x86")), U(R"(<PROCESSOR VALUE="x86"/>)"), {}},
        {"PROCESSOR, empty", ChannelProcessorTexts({}), U(R"(<PROCESSOR VALUE=""/>)"), {}},
    });
}

// LOGTARGET and SCHEDULE write every attribute even when empty and close with their own end tag.
// The dates are neither checked nor put in order.
TEST(ChannelFormElementsTest, PairsWithoutLineBreaksWriteEveryAttribute)
{
    ExpectFormElements({
        {"LOGTARGET, the form's defaults", ChannelLogTargetTexts({}, U("POST"), U("ALL")),
         U(R"(<LOGTARGET HREF="" METHOD="POST" SCOPE="ALL">)"), U("</LOGTARGET>")},
        {"LOGTARGET, every value", ChannelLogTargetTexts(U("http://a.pl/log"), U("PUT"), U("OFFLINE")),
         U(R"(<LOGTARGET HREF="http://a.pl/log" METHOD="PUT" SCOPE="OFFLINE">)"), U("</LOGTARGET>")},
        {"LOGTARGET, nothing filled", ChannelLogTargetTexts({}, {}, {}),
         U(R"(<LOGTARGET HREF="" METHOD="" SCOPE="">)"), U("</LOGTARGET>")},
        {"SCHEDULE, the start after the end as the defaults have it",
         ChannelScheduleTexts(U("2000-12-30"), U("1997-09-05")),
         U(R"(<SCHEDULE STARTDATE="2000-12-30" ENDDATE="1997-09-05">)"), U("</SCHEDULE>")},
        {"SCHEDULE, dates not checked", ChannelScheduleTexts(U("jutro"), {}),
         U(R"(<SCHEDULE STARTDATE="jutro" ENDDATE="">)"), U("</SCHEDULE>")},
    });
}

} // namespace

#include "channels/ChannelFormElements.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct FormElementCase
{
    const char *name;
    ChannelFormTexts texts;
    QString first;
    QString second;
};

void ExpectFormElements(const std::vector<FormElementCase> &cases)
{
    for (const FormElementCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.texts.first, c.first);
        EXPECT_EQ(c.texts.second, c.second);
    }
}

QString FormText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(ChannelFormElementsTest, CodeBaseWritesItsValuesUnquotedAndSizeOnlyAboveZero)
{
    const QString setup = FormText("ActiveSetup");
    ExpectFormElements({
        {"the form's defaults and a URL holding a blank", ChannelCodeBaseTexts(FormText("moje pliki/a.cab"), setup, {}),
         FormText("<CODEBASE STYLE=ActiveSetup VALUE=moje pliki/a.cab/>"), {}},
        {"every value, in the order SIZE STYLE VALUE", ChannelCodeBaseTexts(FormText("a.cab"), FormText("MSICD"), FormText("120")),
         FormText("<CODEBASE SIZE=120 STYLE=MSICD VALUE=a.cab/>"), {}},
        {"nothing filled", ChannelCodeBaseTexts({}, {}, {}), FormText("<CODEBASE/>"), {}},
        {"size 0", ChannelCodeBaseTexts({}, setup, FormText("0")), FormText("<CODEBASE STYLE=ActiveSetup/>"), {}},
        {"negative size", ChannelCodeBaseTexts({}, setup, FormText("-5")), FormText("<CODEBASE STYLE=ActiveSetup/>"), {}},
        {"size that is no number", ChannelCodeBaseTexts({}, setup, FormText("dużo")), FormText("<CODEBASE STYLE=ActiveSetup/>"), {}},
        {"size of blanks", ChannelCodeBaseTexts({}, setup, FormText("  ")), FormText("<CODEBASE STYLE=ActiveSetup/>"), {}},
        {"size beginning with a number is written as typed", ChannelCodeBaseTexts({}, {}, FormText(" 12 KB")),
         FormText("<CODEBASE SIZE= 12 KB/>"), {}},
        {"a fraction above 0", ChannelCodeBaseTexts({}, {}, FormText("0.5")), FormText("<CODEBASE SIZE=0.5/>"), {}},
        {"a typed style and a quote, both as typed", ChannelCodeBaseTexts(FormText("\"a.cab"), FormText("Inny"), {}),
         FormText("<CODEBASE STYLE=Inny VALUE=\"a.cab/>"), {}},
    });
}

TEST(ChannelFormElementsTest, SoftDistWritesHrefAlwaysAndTheRestWhenFilled)
{
    ExpectFormElements({
        {"the form's defaults with HREF empty",
         ChannelSoftDistTexts({.autoInstall = FormText("YES"), .preCache = FormText("NO"), .style = FormText("ActiveSetup"),
                               .version = FormText("1,0,0,0")}),
         FormText(R"(<SOFTDIST HREF="" AUTOINSTALL="YES" PRECACHE="NO" STYLE="ActiveSetup" VERSION="1,0,0,0">)"),
         FormText("</SOFTDIST>")},
        {"every value",
         ChannelSoftDistTexts({FormText("pliki/gra.cab"), FormText("NO"), FormText("Gra"), FormText("YES"), FormText("MSICD"), FormText("2,1,0,7")}),
         FormText(R"(<SOFTDIST HREF="pliki/gra.cab" AUTOINSTALL="NO" NAME="Gra" PRECACHE="YES" STYLE="MSICD" VERSION="2,1,0,7">)"),
         FormText("</SOFTDIST>")},
        {"nothing filled", ChannelSoftDistTexts({}), FormText(R"(<SOFTDIST HREF="">)"), FormText("</SOFTDIST>")},
        {"only the name", ChannelSoftDistTexts({.name = FormText("Gra")}), FormText(R"(<SOFTDIST HREF="" NAME="Gra">)"),
         FormText("</SOFTDIST>")},
        {"blanks are a value and stay", ChannelSoftDistTexts({.href = FormText(" a "), .version = FormText(" ")}),
         FormText(R"(<SOFTDIST HREF=" a " VERSION=" ">)"), FormText("</SOFTDIST>")},
    });
}

TEST(ChannelFormElementsTest, StartTagsWithoutEndTag)
{
    ExpectFormElements({
        {"HTTP-EQUIV, both empty", ChannelHttpEquivTexts({}, {}), FormText(R"(<HTTP-EQUIV NAME="" VALUE="">)"), {}},
        {"HTTP-EQUIV, Polish letters and blanks as typed", ChannelHttpEquivTexts(FormText(" Odświeżanie"), FormText("co 5 minut ")),
         FormText(R"(<HTTP-EQUIV NAME=" Odświeżanie" VALUE="co 5 minut ">)"), {}},
        {"HTTP-EQUIV, a quote unescaped", ChannelHttpEquivTexts(FormText("a\"b"), FormText("<&>")),
         FormText(R"(<HTTP-EQUIV NAME="a"b" VALUE="<&>">)"), {}},
        {"USAGE, the default", ChannelUsageTexts(FormText("Channel")), FormText(R"(<USAGE VALUE="Channel">)"), {}},
        {"USAGE, empty", ChannelUsageTexts({}), FormText(R"(<USAGE VALUE="">)"), {}},
    });
}

TEST(ChannelFormElementsTest, ValueElementsWriteTheirValueAlways)
{
    ExpectFormElements({
        {"LANGUAGES", ChannelLanguagesTexts(FormText("pl")), FormText(R"(<LANGUAGES VALUE="pl"/>)"), {}},
        {"LANGUAGES, empty", ChannelLanguagesTexts({}), FormText(R"(<LANGUAGES VALUE=""/>)"), {}},
        {"OS", ChannelOsTexts(FormText("Win95")), FormText(R"(<OS VALUE="Win95"/>)"), {}},
        {"OS, typed", ChannelOsTexts(FormText("Linux ")), FormText(R"(<OS VALUE="Linux "/>)"), {}},
        {"OSVERSION", ChannelOsVersionTexts(FormText("0,0,0,0")), FormText(R"(<OSVERSION VALUE="0,0,0,0"/>)"), {}},
        {"OSVERSION, not in the form a,b,c,d", ChannelOsVersionTexts(FormText("4.0")), FormText(R"(<OSVERSION VALUE="4.0"/>)"), {}},
        {"PROCESSOR", ChannelProcessorTexts(FormText("x86")), FormText(R"(<PROCESSOR VALUE="x86"/>)"), {}},
        {"PROCESSOR, empty", ChannelProcessorTexts({}), FormText(R"(<PROCESSOR VALUE=""/>)"), {}},
    });
}

TEST(ChannelFormElementsTest, PairsWithoutLineBreaksWriteEveryAttribute)
{
    ExpectFormElements({
        {"LOGTARGET, the form's defaults", ChannelLogTargetTexts({}, FormText("POST"), FormText("ALL")),
         FormText(R"(<LOGTARGET HREF="" METHOD="POST" SCOPE="ALL">)"), FormText("</LOGTARGET>")},
        {"LOGTARGET, every value", ChannelLogTargetTexts(FormText("http://a.pl/log"), FormText("PUT"), FormText("OFFLINE")),
         FormText(R"(<LOGTARGET HREF="http://a.pl/log" METHOD="PUT" SCOPE="OFFLINE">)"), FormText("</LOGTARGET>")},
        {"LOGTARGET, nothing filled", ChannelLogTargetTexts({}, {}, {}),
         FormText(R"(<LOGTARGET HREF="" METHOD="" SCOPE="">)"), FormText("</LOGTARGET>")},
        {"SCHEDULE, the start after the end as the defaults have it",
         ChannelScheduleTexts(FormText("2000-12-30"), FormText("1997-09-05")),
         FormText(R"(<SCHEDULE STARTDATE="2000-12-30" ENDDATE="1997-09-05">)"), FormText("</SCHEDULE>")},
        {"SCHEDULE, dates not checked", ChannelScheduleTexts(FormText("jutro"), {}),
         FormText(R"(<SCHEDULE STARTDATE="jutro" ENDDATE="">)"), FormText("</SCHEDULE>")},
    });
}

} // namespace

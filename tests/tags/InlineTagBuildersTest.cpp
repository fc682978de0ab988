/*
 * Tests the inline tag builders: horizontal rules, FONT and BASEFONT, anchors, mailto links,
 * comments and the colour palette. Each builder is given a fields struct and compared with an
 * exact tag. The readers that parse an edited start tag back into fields are checked by rebuilding
 * the tag from what they return. Colours pass through ChoiceForColor and ColorToWrite, which map a
 * read value to a palette option and then back to the text to write.
 */
#include "tags/InlineTagBuilders.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(InlineTagBuilders, HorizontalRuleFromTheDialogsFields)
{
    struct Case
    {
        HRFields fields;
        const char *expected;
    };
    // From the outputs, the fields run width, size, alignment label, no-shade flag and colour.
    // Each label maps to a lower-case quoted ALIGN, and width and size are written unquoted
    // exactly as given, so "50 " keeps its trailing space in the tag.
    const Case cases[] = {
        {{}, "<HR>"},
        {{"50%", "2", "Do lewej", true, "RED"}, "<HR WIDTH=50% SIZE=2 ALIGN=\"left\" NOSHADE COLOR=\"RED\">"},
        {{"100", "", "Centruj", false, ""}, "<HR WIDTH=100 ALIGN=\"center\">"},
        {{"", "5", "Do prawej", false, "#FF8000"}, "<HR SIZE=5 ALIGN=\"right\" COLOR=\"#FF8000\">"},
        {{"50 ", "", "", true, ""}, "<HR WIDTH=50  NOSHADE>"},
        {{"", "", "", false, "WHITE"}, "<HR COLOR=\"WHITE\">"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HRTag(c.fields), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(InlineTagBuilders, FontAndBaseFontFromTheDialogsFields)
{
    struct Case
    {
        const char *element;
        FontFields fields;
        const char *expected;
    };
    // The fields run sign, size, face and colour, and the element name comes from the first
    // argument. A sign with no size writes no SIZE, and FACE keeps its commas inside quotes.
    const Case cases[] = {
        {"FONT", {}, "<FONT>"},
        {"BASEFONT", {}, "<BASEFONT>"},
        {"FONT", {"+", "2", "Arial", "RED"}, "<FONT SIZE=+2 FACE=\"Arial\" COLOR=\"RED\">"},
        {"FONT", {"", "3", "", ""}, "<FONT SIZE=3>"},
        {"FONT", {"-", "", "", ""}, "<FONT>"},
        {"BASEFONT", {"-", "1", "", "GRAY"}, "<BASEFONT SIZE=-1 COLOR=\"GRAY\">"},
        {"FONT", {"", "", "Verdana, Arial", "#FF8000"}, "<FONT FACE=\"Verdana, Arial\" COLOR=\"#FF8000\">"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FontTag(QString::fromLatin1(c.element), c.fields), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(InlineTagBuilders, LinksEmailLinksAndComments)
{
    struct Case
    {
        AnchorFields fields;
        const char *expected;
    };
    // The fields are href, name and target. A double quote inside HREF is written as &quot;, and
    // an empty href or name writes no attribute.
    const Case cases[] = {
        {{"strona.htm", "", "_blank"}, "<A HREF=\"strona.htm\" TARGET=\"_blank\">"},
        {{"", "top", ""}, "<A NAME=\"top\">"},
        {{"#top", "", ""}, "<A HREF=\"#top\">"},
        {{"a b\"c", "n", "_top"}, "<A HREF=\"a b&quot;c\" NAME=\"n\" TARGET=\"_top\">"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AnchorTag(c.fields), QString::fromUtf8(c.expected)) << c.expected;

    // A target alone leaves the anchor empty, while a name does not.
    EXPECT_TRUE(AnchorIsEmpty({"", "", "_top"}));
    EXPECT_FALSE(AnchorIsEmpty({"", "x", ""}));
    EXPECT_EQ(MailtoTag(QStringLiteral("jan@example.pl")), QStringLiteral("<A HREF=\"mailto:jan@example.pl\">"));
    EXPECT_EQ(MailtoTag(QStringLiteral("a\"b@example.pl")), QStringLiteral("<A HREF=\"mailto:a&quot;b@example.pl\">"));
    // The open and close parts wrap the text with no spaces added.
    EXPECT_EQ(CommentOpen(QStringLiteral("uwaga")) + CommentClose, QStringLiteral("<!--uwaga-->"));
}

TEST(InlineTagBuilders, AColourReadFromATagSelectsItsOption)
{
    struct Case
    {
        const char *read;
        int option;
        const char *written;
    };
    // Palette names match without case and are written upper-case. A six-digit hex value, with or
    // without "#", selects option 14 and is written with "#" and upper-case digits. Other values
    // under option 14, such as lime or #abc, are written back exactly as they were read.
    const Case cases[] = {
        {"", 0, ""},
        {"Red", 4, "RED"},
        {"gray", 12, "GRAY"},
        {"WHITE", 15, "WHITE"},
        {"#ff8000", 14, "#FF8000"},
        {"ff8000", 14, "#FF8000"},
        // Names the palette lacks go back as they were written, never behind a "#".
        {"lime", 14, "lime"},
        {"Teal", 14, "Teal"},
        {"#abc", 14, "#abc"},
    };
    for (const Case &c : cases) {
        const PaletteChoice choice = ChoiceForColor(QString::fromLatin1(c.read));
        EXPECT_EQ(choice.Option, c.option) << c.read;
        EXPECT_EQ(ColorToWrite(choice.Option, choice.CustomValue), QString::fromLatin1(c.written)) << c.read;
    }
}

TEST(InlineTagBuilders, TheCustomColourWritesNothingWhileItHoldsNoColour)
{
    // The custom option writes nothing while its value is empty and upper-cases any value it
    // holds. The no-colour option writes nothing even when a value is passed.
    EXPECT_EQ(ColorToWrite(CustomColorOption, QString()), QString());
    EXPECT_EQ(ColorToWrite(CustomColorOption, QStringLiteral("#00ff7f")), QStringLiteral("#00FF7F"));
    EXPECT_EQ(ColorToWrite(NoColorOption, QStringLiteral("#00ff7f")), QString());
}

TEST(InlineTagBuilders, ThePaletteHasSixteenOptionsInTwoColumns)
{
    const QList<PaletteOption> &palette = ColorPalette();
    ASSERT_EQ(palette.size(), PaletteSize);
    EXPECT_EQ(palette[0].Caption, QStringLiteral("Niezdefiniowany"));
    EXPECT_EQ(palette[13].Caption, QStringLiteral("Żółty"));
    EXPECT_EQ(palette[14].Caption, QStringLiteral("Użytkownika"));
    EXPECT_EQ(palette[15].Value, QStringLiteral("white"));
    EXPECT_EQ(palette[4].Swatch, 0x0000FF); // red in the lowest byte
    // The layout order differs from index order: entry 15 is placed third, right after 0 and 1.
    EXPECT_EQ(PaletteLayoutOrder().mid(0, 3), (QList<int>{0, 1, 15}));
}

TEST(InlineTagBuilders, ReadingTheEditedTagHasNoLengthLimitAndKeepsTheHash)
{
    // The 600-character title comes before the wanted attributes, so reading must not stop after a
    // fixed number of characters.
    const QString padding(600, u'x');
    const QString tag = QStringLiteral("<a title=\"") + padding + QStringLiteral("\" href=\"#top\" name=x target=_top");
    EXPECT_EQ(EditedTagValue(tag, QStringLiteral("HREF")), QStringLiteral("#top"));
    EXPECT_EQ(EditedTagValue(tag, QStringLiteral("name")), QStringLiteral("x"));
    EXPECT_EQ(EditedTagValue(tag, QStringLiteral("target")), QStringLiteral("_top"));
    EXPECT_EQ(EditedTagValue(tag, QStringLiteral("class")), QString());

    // A bare attribute reads as "true", spaces are allowed around "=", and names match without
    // case.
    EXPECT_EQ(EditedTagValue(QStringLiteral("<hr noshade width = 50%"), QStringLiteral("NOSHADE")), QStringLiteral("true"));
    EXPECT_EQ(EditedTagValue(QStringLiteral("<hr noshade width = 50%"), QStringLiteral("width")), QStringLiteral("50%"));
    // SIZE at the start of SIZEX is not SIZE.
    EXPECT_EQ(EditedTagValue(QStringLiteral("<hr sizex=3"), QStringLiteral("size")), QString());
    // A '>' inside a quoted value does not end the tag, so href is still found after it.
    EXPECT_EQ(EditedTagValue(QStringLiteral("<a onclick=\"a>b\" href=y"), QStringLiteral("href")), QStringLiteral("y"));

    // The cut is made at the first unquoted '>', and when there is none the input is returned
    // whole.
    EXPECT_EQ(StartTagOnly(QStringLiteral("<a href=x>link</")), QStringLiteral("<a href=x"));
    EXPECT_EQ(StartTagOnly(QStringLiteral("<a onclick=\"a>b\" href=x")), QStringLiteral("<a onclick=\"a>b\" href=x"));
}

TEST(InlineTagBuilders, FieldsReadFromTags)
{
    // The fields rebuild in the writer's own spelling: the quotes around size are dropped, align
    // maps back to its label and the colour name is upper-cased.
    const HRFields hr = HRFieldsFromTag(QStringLiteral("<hr width=50% size=\"2\" align=right noshade color=gray"));
    EXPECT_EQ(HRTag(hr), QStringLiteral("<HR WIDTH=50% SIZE=2 ALIGN=\"right\" NOSHADE COLOR=\"GRAY\">"));
    // An alignment value with no matching label reads as an empty label, so it writes no ALIGN.
    EXPECT_EQ(HRFieldsFromTag(QStringLiteral("<hr align=justify")).AlignLabel, QString());

    struct SizeCase
    {
        const char *value, *sign, *size;
    };
    // A leading sign is split off, and after a sign "+02" yields size 2. Unsigned and non-numeric
    // text goes whole into size, and empty input gives two empty strings.
    const SizeCase sizes[] = {
        {"+2", "+", "2"}, {"-1", "-", "1"}, {"3", "", "3"}, {"+02", "+", "2"}, {"", "", ""}, {"big", "", "big"},
        {"12", "", "12"},
    };
    for (const SizeCase &c : sizes) {
        QString sign, size;
        SplitFontSize(QString::fromLatin1(c.value), sign, size);
        EXPECT_EQ(sign, QString::fromLatin1(c.sign)) << c.value;
        EXPECT_EQ(size, QString::fromLatin1(c.size)) << c.value;
    }

    EXPECT_EQ(FontTag(QStringLiteral("FONT"), FontFieldsFromTag(QStringLiteral("<FONT SIZE=\"+2\" COLOR=\"Red\""))),
              QStringLiteral("<FONT SIZE=+2 COLOR=\"RED\">"));
    // The class attribute has no field, so it is dropped from the rebuilt anchor.
    const AnchorFields a = AnchorFieldsFromTag(QStringLiteral("<a href=strona.htm target=_top class=menu"));
    EXPECT_EQ(AnchorTag(a), QStringLiteral("<A HREF=\"strona.htm\" TARGET=\"_top\">"));
}

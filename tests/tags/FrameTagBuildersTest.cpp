/*
 * Tests the window-free builders and readers behind the frame dialogs. FrameSetTag, FrameTag and
 * IFrameTag turn a fields struct into tag text, and the …FieldsFromTag readers go the other way,
 * listing in Kept the handled attribute names whose values the controls cannot show. Reader cases
 * are checked by rebuilding the open tag with the …TagOpen functions, which shows which attributes
 * a round trip writes back. Each table row pairs either a change to default fields or a source tag
 * with the exact text expected.
 */
#include "tags/FrameTagBuilders.h"
#include "tags/TagEditing.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// Lets the tables hold plain UTF-8 literals and compare them as QString.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(FrameTagBuildersTest, FrameSetTagsFromTheFields)
{
    struct Case
    {
        // Changes default-constructed fields; the empty lambda in the first row checks the
        // defaults themselves.
        std::function<void(FrameSetFields &)> set;
        const char *tag;
    };
    const Case cases[] = {
        {[](FrameSetFields &) {}, "<FRAMESET COLS=\"*\" ROWS=\"*\">"},
        {[](FrameSetFields &f) {
             f.Cols = QStringLiteral("30%,70%");
             f.Rows.clear();
             f.Border = 2;
             f.Spacing = QStringLiteral("5");
             f.LnBorder = QStringLiteral("2");
         },
         "<FRAMESET COLS=\"30%,70%\" FRAMEBORDER=\"NO\" FRAMESPACING=\"5\" BORDER=\"2\">"},
        {[](FrameSetFields &f) {
             f.Cols.clear();
             f.Rows.clear();
             f.Border = 1;
             // " 07" is written as 7: the leading space and the leading zero are both dropped.
             f.Spacing = QStringLiteral(" 07");
             // "2.5" is written whole, while "3px" in the next row becomes 3: the numeric start of
             // the text, decimals included, is what gets written.
             f.LnBorder = QStringLiteral("2.5");
         },
         "<FRAMESET FRAMEBORDER=\"YES\" FRAMESPACING=\"7\" BORDER=\"2.5\">"},
        // The numbers are written as the number their text begins with.
        {[](FrameSetFields &f) {
             // Border index 0 writes no FRAMEBORDER, 1 writes YES and 2 writes NO.
             f.Border = 0;
             f.Spacing = QStringLiteral("5px");
             f.LnBorder = QStringLiteral("3px");
         },
         "<FRAMESET COLS=\"*\" ROWS=\"*\" FRAMESPACING=\"5\" BORDER=\"3\">"},
        {[](FrameSetFields &f) {
             // A negative spacing and a width that does not start with a number both produce no
             // attribute.
             f.Spacing = QStringLiteral("-2");
             f.LnBorder = QStringLiteral("abc");
         },
         "<FRAMESET COLS=\"*\" ROWS=\"*\">"},
    };
    for (const Case &c : cases) {
        // Fresh fields for each case, so no row inherits another's changes.
        FrameSetFields fields;
        c.set(fields);
        EXPECT_EQ(FrameSetTag(fields), S(c.tag)) << c.tag;
    }
}

TEST(FrameTagBuildersTest, FrameSetFieldsFromATag)
{
    struct Case
    {
        const char *tag;
        const char *cols;
        const char *rows;
        int border;
        const char *spacing;
        const char *lnBorder;
        // Upper-case names of handled attributes whose values could not be shown; they are absent
        // from the rebuilt open tag.
        QStringList kept;
        const char *rebuilt;   // FrameSetTagOpen of what was read
    };
    const Case cases[] = {
        {"<frameset rows=\"50%,50%\" border=0 frameborder=no onload=\"f()\"", "", "50%,50%", 2, "", "0", {},
         "<FRAMESET ROWS=\"50%,50%\" FRAMEBORDER=\"NO\""},
        // A value without quotes is the value, not the next quoted one.
        {"<frameset cols=50%,50% onload=\"f()\"", "50%,50%", "", -1, "", "", {}, "<FRAMESET COLS=\"50%,50%\""},
        // A spacing read is never cut to the two characters the field takes from typing.
        {"<FRAMESET FRAMESPACING=\"120\" FRAMEBORDER=\"YES\"", "", "", 1, "120", "", {},
         "<FRAMESET FRAMEBORDER=\"YES\" FRAMESPACING=\"120\""},
        // A BORDER without a value, and a FRAMEBORDER the list cannot show, stay as written.
        {"<FRAMESET COLS=\"*\" BORDER FRAMEBORDER=1", "*", "", -1, "", "", {"BORDER", "FRAMEBORDER"},
         "<FRAMESET COLS=\"*\""},
        {"<FRAMESET FRAMEBORDER", "", "", -1, "", "", {"FRAMEBORDER"}, "<FRAMESET"},
    };
    for (const Case &c : cases) {
        const FrameSetFields fields = FrameSetFieldsFromTag(S(c.tag));
        EXPECT_EQ(fields.Cols, S(c.cols)) << c.tag;
        EXPECT_EQ(fields.Rows, S(c.rows)) << c.tag;
        EXPECT_EQ(fields.Border, c.border) << c.tag;
        EXPECT_EQ(fields.Spacing, S(c.spacing)) << c.tag;
        EXPECT_EQ(fields.LnBorder, S(c.lnBorder)) << c.tag;
        EXPECT_EQ(fields.Kept, c.kept) << c.tag;
        // The rebuilt open tag has no closing ">", matching the form of the input tag.
        EXPECT_EQ(FrameSetTagOpen(fields), S(c.rebuilt)) << c.tag;
    }
}

TEST(FrameTagBuildersTest, FrameTagsFromTheFields)
{
    struct Case
    {
        std::function<void(FrameFields &)> set;
        const char *tag;
    };
    const Case cases[] = {
        // As a dialog loads: the spacing of 0 is left out.
        {[](FrameFields &) {}, "<FRAME SRC=\"\" FRAMEBORDER=\"NO\" SCROLLING=\"NO\">"},
        {[](FrameFields &f) {
             f.Src = QStringLiteral("menu.html");
             f.Name = QStringLiteral("lewa");
             f.NoResize = true;
             f.FrameBorder = true;
             f.FrameSpacing = QStringLiteral("3");
         },
         "<FRAME SRC=\"menu.html\" NAME=\"lewa\" NORESIZE FRAMEBORDER=\"YES\" FRAMESPACING=\"3\" SCROLLING=\"NO\">"},
        // Margins are written as typed when they begin with a number above 0.
        {[](FrameFields &f) {
             f.MarginWidth = QStringLiteral("5%");
             // A margin of -1 is left out, and Scrolling 0 writes AUTO.
             f.MarginHeight = QStringLiteral("-1");
             f.Scrolling = 0;
         },
         "<FRAME SRC=\"\" MARGINWIDTH=\"5%\" FRAMEBORDER=\"NO\" SCROLLING=\"AUTO\">"},
        {[](FrameFields &f) {
             f.MarginWidth = QStringLiteral("abc");
             f.MarginHeight = QStringLiteral("10px");
             // "abc" is not a number and is dropped; "10px" begins with 10 and is kept as typed,
             // unlike frameset numbers, which are cut to their numeric start.
             f.Scrolling = 1;
         },
         "<FRAME SRC=\"\" MARGINHEIGHT=\"10px\" FRAMEBORDER=\"NO\" SCROLLING=\"YES\">"},
        // Nothing set and nothing read: neither FRAMEBORDER nor SCROLLING.
        {[](FrameFields &f) {
             // FrameBorder can be empty, meaning neither set nor read; with Scrolling at -1 as
             // well, neither attribute is written.
             f.FrameBorder.reset();
             f.Scrolling = -1;
         },
         "<FRAME SRC=\"\">"},
    };
    for (const Case &c : cases) {
        FrameFields fields;
        c.set(fields);
        EXPECT_EQ(FrameTag(fields), S(c.tag)) << c.tag;
    }
}

TEST(FrameTagBuildersTest, FrameFieldsFromATag)
{
    struct Case
    {
        const char *tag;
        bool noResize;
        // Whether the border box shows ticked, which can be true even when the raw value is kept,
        // as with frameborder=1.
        bool borderShown;
        QStringList kept;
        const char *rebuilt;
    };
    const Case cases[] = {
        {"<frame src=\"a.htm\" name=main noresize", true, false, {}, "<FRAME SRC=\"a.htm\" NAME=\"main\" NORESIZE"},
        {"<FRAME SRC=\"a.htm\" NORESIZE=\"noresize\"", true, false, {}, "<FRAME SRC=\"a.htm\" NORESIZE"},
        {"<frame frameborder=Yes scrolling=Auto framespacing=5 marginwidth=0", false, true, {},
         "<FRAME SRC=\"\" FRAMEBORDER=\"YES\" FRAMESPACING=\"5\" SCROLLING=\"AUTO\""},
        {"<frame src=x.htm frameborder=no scrolling=NO marginwidth=10px", false, false, {},
         "<FRAME SRC=\"x.htm\" MARGINWIDTH=\"10px\" FRAMEBORDER=\"NO\" SCROLLING=\"NO\""},
        // Values the box and the list cannot show stay as written; "1" shows as a border.
        {"<frame src=x.htm frameborder=1 scrolling=maybe", false, true, {"FRAMEBORDER", "SCROLLING"},
         "<FRAME SRC=\"x.htm\""},
        {"<frame frameborder=0 scrolling", false, false, {"FRAMEBORDER", "SCROLLING"}, "<FRAME SRC=\"\""},
    };
    for (const Case &c : cases) {
        const FrameFields fields = FrameFieldsFromTag(S(c.tag));
        EXPECT_EQ(fields.NoResize, c.noResize) << c.tag;
        EXPECT_EQ(fields.FrameBorderShown, c.borderShown) << c.tag;
        EXPECT_EQ(fields.Kept, c.kept) << c.tag;
        EXPECT_EQ(FrameTagOpen(fields), S(c.rebuilt)) << c.tag;
    }
}

TEST(FrameTagBuildersTest, IFrameAlignmentWordings)
{
    const QStringList values = {QString(), QStringLiteral("TOP"), QStringLiteral("MIDDLE"),
                                QStringLiteral("BOTTOM"), QStringLiteral("LEFT"), QStringLiteral("RIGHT")};
    // Item 0 is the empty alignment and maps to no value; every other item maps to its word both
    // ways.
    for (int item = 0; item < IFrameAlignItems.size(); ++item) {
        EXPECT_EQ(IFrameAlignValue(item), values[item]) << item;
        if (item > 0) {
            EXPECT_EQ(IFrameAlignItem(values[item]), item);
            // Reading is case-insensitive, so "middle" and "MIDDLE" both give item 2.
            EXPECT_EQ(IFrameAlignItem(values[item].toLower()), item);
        }
    }
    EXPECT_EQ(IFrameAlignValue(-1), QString());
    EXPECT_EQ(IFrameAlignItem(QStringLiteral("Middle")), 2);
    // The empty string also gives -1, so reading can never select the empty item 0.
    for (const char *unknown : {"center", "absmiddle", "justify", "", "true"})
        EXPECT_EQ(IFrameAlignItem(S(unknown)), -1) << unknown;
}

TEST(FrameTagBuildersTest, IFrameTagsAndReadings)
{
    IFrameFields fields;
    fields.Src = QStringLiteral("menu.html");
    fields.Width = QStringLiteral("200");
    // With only SRC and WIDTH set, FRAMEBORDER and SCROLLING still get their NO defaults.
    EXPECT_EQ(IFrameTag(fields), S("<IFRAME SRC=\"menu.html\" WIDTH=\"200\" FRAMEBORDER=\"NO\" SCROLLING=\"NO\">"));
    fields.Name = QStringLiteral("okno");
    fields.Height = QStringLiteral("*");
    fields.MarginWidth = QStringLiteral("4");
    fields.MarginHeight = QStringLiteral("0");
    fields.FrameBorder = true;
    fields.Align = 5;
    // Height "*" and MarginHeight "0" do not start with a number above 0, so neither is written.
    EXPECT_EQ(IFrameTag(fields), S("<IFRAME SRC=\"menu.html\" NAME=\"okno\" WIDTH=\"200\" MARGINWIDTH=\"4\" "
                                   "FRAMEBORDER=\"YES\" SCROLLING=\"NO\" ALIGN=\"RIGHT\">"));
    // The empty item 0 removes ALIGN from the tag.
    fields.Align = 0;
    EXPECT_FALSE(IFrameTag(fields).contains(QStringLiteral("ALIGN")));

    struct Case
    {
        const char *tag;
        int align;
        QStringList kept;
        const char *rebuilt;
    };
    const Case cases[] = {
        {"<iframe src=\"a.htm\" width=100% height=200", -1, {}, "<IFRAME SRC=\"a.htm\" HEIGHT=\"200\" WIDTH=\"100%\""},
        {"<iframe src=a.htm align=Middle scrolling=auto frameborder=YES height=0 width=50%", 2, {},
         "<IFRAME SRC=\"a.htm\" WIDTH=\"50%\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\" ALIGN=\"MIDDLE\""},
        // An unknown alignment leaves the list empty and stays as written.
        {"<iframe align=center", -1, {"ALIGN"}, "<IFRAME SRC=\"\""},
        {"<iframe align=absmiddle frameborder", -1, {"FRAMEBORDER", "ALIGN"}, "<IFRAME SRC=\"\""},
    };
    for (const Case &c : cases) {
        const IFrameFields read = IFrameFieldsFromTag(S(c.tag));
        EXPECT_EQ(read.Align, c.align) << c.tag;
        EXPECT_EQ(read.Kept, c.kept) << c.tag;
        EXPECT_EQ(IFrameTagOpen(read), S(c.rebuilt)) << c.tag;
    }
}

TEST(FrameTagBuildersTest, HandledWithoutTheKeptNames)
{
    // The kept name matches regardless of case, and the remaining names keep their order.
    EXPECT_EQ(HandledWithout(FrameSetHandledAttributes, {QStringLiteral("border")}),
              QStringList({QStringLiteral("COLS"), QStringLiteral("ROWS"), QStringLiteral("FRAMEBORDER"),
                           QStringLiteral("FRAMESPACING")}));
    // An empty kept list returns the handled list unchanged.
    EXPECT_EQ(HandledWithout(FrameHandledAttributes, {}), FrameHandledAttributes);
}

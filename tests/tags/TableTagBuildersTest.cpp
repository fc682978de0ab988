/*
 * Tests the functions that turn table, row and cell field structs into start tags and parse tags
 * back into those structs, with no window involved. Colours are packed by Rgb as red + 256·green +
 * 65536·blue and wrapped as a set TableColor by Colour. The tests check the fixed attribute order,
 * quoting, which empty, zero or non-numeric values are left out, and that a written tag parses
 * back into fields that rebuild the same tag. They also check how alignment words map to list
 * indices; the mapping differs between tables, rows and cells.
 */
#include "tags/TableTagBuilders.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

int Rgb(int red, int green, int blue)
{
    // For example, Rgb(255, 255, 204) is 255 + 65280 + 13369344 = 13434879, which the table tag
    // writes as "#FFFFCC". Red is in the low byte, but the output is in #RRGGBB order.
    return red + 256 * green + 65536 * blue;
}

TableColor Colour(int value)
{
    TableColor color;
    color.Set = true;
    color.Value = value;
    return color;
}

} // namespace

TEST(TableTagBuildersTest, TableTags)
{
    // A default TableFields writes only "<TABLE>".
    TableFields opened;

    TableFields second;
    second.Border = QStringLiteral("1");
    second.Width = QStringLiteral("100%");
    second.Align = 4;   // "Na środku"
    second.BgColor = Colour(Rgb(255, 255, 204));
    second.CellPadding = QStringLiteral("4");

    TableFields third;
    third.Height = QStringLiteral("200");
    // VAlign index 2 writes TOP here; in the typed case below, index 1 writes BOTTOM.
    third.VAlign = 2;   // "Wysokość linii"
    third.NoFlow = true;
    third.NoWrap = true;
    third.CellSpacing = QStringLiteral("0");

    TableFields typed;
    // "2px" is not a plain number but is still written, unquoted like every BORDER value.
    typed.Border = QStringLiteral("2px");
    typed.Width = QStringLiteral("50%");
    // "-10" and "abc" are left out of the tag. " 3 " is written with its spaces inside the quotes.
    typed.Height = QStringLiteral("-10");
    typed.CellSpacing = QStringLiteral("abc");
    typed.CellPadding = QStringLiteral(" 3 ");
    typed.Background = QStringLiteral("obrazki/tło 1.gif");
    // Align index 1 writes JUSTIFY, while index 4 above writes CENTER.
    typed.Align = 1;
    typed.VAlign = 1;

    TableFields zeros;
    zeros.Border = QString();
    // An empty border and a zero width are both left out, so this case writes the bare "<TABLE>".
    zeros.Width = QStringLiteral("0");

    const struct
    {
        TableFields fields;
        const char *tag;
    } cases[] = {
        {opened, "<TABLE>"},
        {second, "<TABLE BORDER=1 WIDTH=\"100%\" BGCOLOR=\"#FFFFCC\" ALIGN=\"CENTER\" CELLPADDING=\"4\">"},
        // A zero spacing is written: it is not the browser's own.
        {third, "<TABLE HEIGHT=\"200\" VALIGN=\"TOP\" NOFLOW NOWRAP CELLSPACING=\"0\">"},
        {typed, "<TABLE BORDER=2px WIDTH=\"50%\" BACKGROUND=\"obrazki/tło 1.gif\" ALIGN=\"JUSTIFY\" VALIGN=\"BOTTOM\" "
                "CELLPADDING=\" 3 \">"},
        {zeros, "<TABLE>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TableTag(c.fields), QString::fromUtf8(c.tag));
    // TableTagOpen gives the same tag without its closing ">".
    EXPECT_EQ(TableTagOpen(second) + u'>', TableTag(second));
}

TEST(TableTagBuildersTest, TableTagsReadBackIntoTheirFields)
{
    // What the dialog writes reads back into the same fields and so rebuilds the same tag.
    const char *tags[] = {
        "<TABLE>",
        "<TABLE BORDER=1 WIDTH=\"100%\" BGCOLOR=\"#FFFFCC\" ALIGN=\"CENTER\" CELLPADDING=\"4\">",
        "<TABLE HEIGHT=\"200\" VALIGN=\"TOP\" NOFLOW NOWRAP>",
        "<TABLE BORDER=2px BACKGROUND=\"moje obrazki/tło.gif\" ALIGN=\"BLEEDRIGHT\" VALIGN=\"BOTTOM\" CELLSPACING=\"3\">",
    };
    for (const char *tag : tags) {
        const QString text = QString::fromUtf8(tag);
        // A tag is parsed the same with or without its closing ">", and both rebuild the same
        // text.
        EXPECT_EQ(TableTag(TableFieldsFromTag(text.chopped(1))), text);
        EXPECT_EQ(TableTag(TableFieldsFromTag(text)), text);
    }

    const TableFields fields = TableFieldsFromTag(QStringLiteral("<table bgcolor=\"#FF0000\" align=Center width=300"));
    EXPECT_TRUE(fields.BgColor.Set);
    EXPECT_EQ(fields.BgColor.Value, Rgb(255, 0, 0));
    // Reading "Center" without regard to case selects index 4. The missing border reads as an
    // empty string, not "0".
    EXPECT_EQ(fields.Align, 4);
    EXPECT_EQ(fields.Width, QStringLiteral("300"));
    EXPECT_EQ(fields.Border, QString());
    EXPECT_EQ(TableTag(fields), QStringLiteral("<TABLE WIDTH=\"300\" BGCOLOR=\"#FF0000\" ALIGN=\"CENTER\">"));
}

TEST(TableTagBuildersTest, ABareBorderOrFlagIsKeptAsSet)
{
    const struct
    {
        const char *tag;
        const char *rebuilt;
    } cases[] = {
        // A BORDER without a value is a border of one pixel; a zero CELLSPACING is kept, as
        // leaving it out would bring back the browser's own spacing.
        {"<TABLE BORDER CELLSPACING=0 WIDTH=300", "<TABLE BORDER=1 WIDTH=\"300\" CELLSPACING=\"0\">"},
        {"<table border=0 cellpadding=0 cellspacing=0>", "<TABLE CELLSPACING=\"0\" CELLPADDING=\"0\">"},
        {"<table border>", "<TABLE BORDER=1>"},
        {"<TABLE BORDER=0>", "<TABLE>"},
        // A flag is set by its presence, whatever value it is written with.
        {"<TABLE NOWRAP=\"nowrap\" noflow=noflow>", "<TABLE NOFLOW NOWRAP>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TableTag(TableFieldsFromTag(QString::fromUtf8(c.tag))), QString::fromUtf8(c.rebuilt)) << c.tag;
    // The flag name is matched without regard to case and as a whole word, so NOWRAPPED does not
    // count. A NOWRAP inside a quoted value is not an attribute either.
    EXPECT_TRUE(HasFlagAttribute(QStringLiteral("<TD NOWRAP>"), QStringLiteral("nowrap")));
    EXPECT_FALSE(HasFlagAttribute(QStringLiteral("<TD NOWRAPPED>"), QStringLiteral("NOWRAP")));
    EXPECT_FALSE(HasFlagAttribute(QStringLiteral("<TD TITLE=\"NOWRAP\">"), QStringLiteral("NOWRAP")));
}

TEST(TableTagBuildersTest, ValuesAreReadWhole)
{
    // Far behind the start of the tag, and with a ">" inside the quotes.
    const QString style = QStringLiteral(" STYLE=\"") + QString(600, u'a') + u'"';
    const TableFields table = TableFieldsFromTag(QStringLiteral("<TABLE") + style +
                                                 QStringLiteral(" WIDTH=\"12345678901234567890%\" BACKGROUND=\"a>b.gif\">"));
    // The 20-digit width is kept as text, not converted to a number.
    EXPECT_EQ(table.Width, QStringLiteral("12345678901234567890%"));
    EXPECT_EQ(table.Background, QStringLiteral("a>b.gif"));

    const TableCellFields cell = TableCellFieldsFromTag(QStringLiteral("<TD") + style +
                                                        QStringLiteral(" COLSPAN=\"1200\" ALIGN=right>"));
    EXPECT_EQ(cell.ColSpan, QStringLiteral("1200"));
    // In the cell list "right" is index 3.
    EXPECT_EQ(cell.Align, 3);
}

TEST(TableTagBuildersTest, ColoursTheSwatchCannotShowGoBackAsWritten)
{
    const struct
    {
        const char *tag;
        bool set;
        int value;
        const char *asRead;
        const char *attribute;
    } cases[] = {
        {"<TR BGCOLOR=\"#ff0000\"", true, Rgb(255, 0, 0), "", " BGCOLOR=\"#FF0000\""},
        {"<TR BGCOLOR=ff0000", true, Rgb(255, 0, 0), "", " BGCOLOR=\"#FF0000\""},
        {"<TR bgcolor=silver", true, Rgb(192, 192, 192), "", " BGCOLOR=\"#C0C0C0\""},
        {"<TR BGCOLOR=\"lightblue\"", true, 0, "lightblue", " BGCOLOR=\"lightblue\""},
        {"<TR BGCOLOR=\"#abc\"", true, 0, "#abc", " BGCOLOR=\"#abc\""},
        {"<TR BGCOLOR=\"\"", false, 0, "", ""},
        {"<TR", false, 0, "", ""},
    };
    for (const auto &c : cases) {
        const TableColor color = TableColorFromTag(QString::fromUtf8(c.tag));
        EXPECT_EQ(color.Set, c.set) << c.tag;
        EXPECT_EQ(color.Value, c.value) << c.tag;
        EXPECT_EQ(color.AsRead, QString::fromUtf8(c.asRead)) << c.tag;
        EXPECT_EQ(TableColorAttribute(color), QString::fromUtf8(c.attribute)) << c.tag;
    }
}

TEST(TableTagBuildersTest, RowTags)
{
    TableRowFields centred;
    centred.Align = 3;
    centred.VAlign = 1;
    centred.BgColor = Colour(Rgb(192, 192, 192));
    TableRowFields right;
    right.Align = 2;
    TableRowFields bottom;
    bottom.VAlign = 3;
    TableRowFields middle;
    middle.VAlign = 2;
    TableRowFields baseline;
    baseline.Align = 1;
    baseline.VAlign = 4;
    const struct
    {
        TableRowFields fields;
        const char *tag;
    } cases[] = {
        {TableRowFields(), "<TR>"},
        {centred, "<TR ALIGN=\"CENTER\" VALIGN=\"TOP\" BGCOLOR=\"#C0C0C0\">"},
        {right, "<TR ALIGN=\"RIGHT\">"},
        {bottom, "<TR VALIGN=\"BOTTOM\">"},
        {middle, "<TR VALIGN=\"MIDDLE\">"},
        {baseline, "<TR ALIGN=\"LEFT\" VALIGN=\"BASELINE\">"},
    };
    for (const auto &c : cases) {
        const QString tag = QString::fromUtf8(c.tag);
        EXPECT_EQ(TableRowTag(c.fields), tag);
        // Each expected tag also reads back into fields that rebuild it unchanged.
        EXPECT_EQ(TableRowTag(TableRowFieldsFromTag(tag)), tag);
    }
    EXPECT_EQ(TableRowAlignWords(), QStringList({"LEFT", "RIGHT", "CENTER"}));
    EXPECT_EQ(TableRowVAlignWords(), QStringList({"TOP", "MIDDLE", "BOTTOM", "BASELINE"}));
}

TEST(TableTagBuildersTest, RowValuesSelectTheirEntries)
{
    const struct
    {
        const char *tag;
        int align;
        int valign;
    } cases[] = {
        {"<tr align=Center valign=MIDDLE bgcolor=silver", 3, 2},
        {"<tr valign=center", 0, 2},          // the centred row written the older way
        {"<tr align=justify valign=sideways", 0, 0},
        {"<tr align=left valign=baseline", 1, 4},
        {"<tr align=\"\"", 0, 0},
    };
    for (const auto &c : cases) {
        const TableRowFields fields = TableRowFieldsFromTag(QString::fromUtf8(c.tag));
        EXPECT_EQ(fields.Align, c.align) << c.tag;
        EXPECT_EQ(fields.VAlign, c.valign) << c.tag;
    }
    // Parsing and rebuilding normalises case and quoting, and turns silver into "#C0C0C0".
    EXPECT_EQ(TableRowTag(TableRowFieldsFromTag(QStringLiteral("<tr align=Center valign=MIDDLE bgcolor=silver"))),
              QStringLiteral("<TR ALIGN=\"CENTER\" VALIGN=\"MIDDLE\" BGCOLOR=\"#C0C0C0\">"));
}

TEST(TableTagBuildersTest, CellTags)
{
    TableCellFields right;
    right.RowSpan = QStringLiteral("2");
    right.Width = QStringLiteral("50%");
    // Cell Align 3 writes RIGHT and 2 writes LEFT; VAlign 3 writes MIDDLE and 2 writes TOP. These
    // are not the row indices for the same words.
    right.Align = 3;
    TableCellFields middle;
    middle.VAlign = 3;
    TableCellFields all;
    all.Align = 2;
    all.VAlign = 2;
    all.Background = QStringLiteral("tło.gif");
    all.BgColor = Colour(Rgb(255, 0, 0));
    all.NoWrap = true;
    all.Width = QStringLiteral("12px");
    all.Height = QStringLiteral("20");
    all.RowSpan = QStringLiteral("1");
    all.ColSpan = QStringLiteral("3");
    TableCellFields notNumbers;
    // A zero width, a negative height, a non-numeric rowspan and an empty colspan are each left
    // out, so this case writes "<TD>".
    notNumbers.Width = QStringLiteral("0");
    notNumbers.Height = QStringLiteral("-5");
    notNumbers.RowSpan = QStringLiteral("abc");
    notNumbers.ColSpan = QString();
    const struct
    {
        const char *element;
        TableCellFields fields;
        const char *tag;
    } cases[] = {
        {"TD", TableCellFields(), "<TD>"},
        {"TH", TableCellFields(), "<TH>"},
        {"TD", right, "<TD ALIGN=\"RIGHT\" WIDTH=\"50%\" ROWSPAN=\"2\">"},
        // "Na środku" writes the HTML word.
        {"TD", middle, "<TD VALIGN=\"MIDDLE\">"},
        {"TH", all, "<TH ALIGN=\"LEFT\" VALIGN=\"TOP\" BACKGROUND=\"tło.gif\" BGCOLOR=\"#FF0000\" NOWRAP WIDTH=\"12px\" "
                    "HEIGHT=\"20\" ROWSPAN=\"1\" COLSPAN=\"3\">"},
        {"TD", notNumbers, "<TD>"},
    };
    for (const auto &c : cases) {
        const QString element = QString::fromUtf8(c.element);
        const QString tag = QString::fromUtf8(c.tag);
        EXPECT_EQ(TableCellTag(element, c.fields), tag);
        EXPECT_EQ(TableCellTag(element, TableCellFieldsFromTag(tag)), tag);
    }
}

TEST(TableTagBuildersTest, CellValuesSelectTheirEntries)
{
    const struct
    {
        const char *tag;
        int align;
        int valign;
    } cases[] = {
        {"<td align=left valign=top bgcolor=#ff0000 nowrap class=c", 2, 2},
        {"<td align=center valign=bottom", 1, 1},
        {"<td align=RIGHT valign=Baseline", 3, 4},
        // An alignment the dialog cannot show leaves its list empty.
        {"<td align=justify", 0, 0},
        {"<td align=char valign=sideways", 0, 0},
        // The centred cell, in the HTML word and in the word older pages hold.
        {"<td valign=middle", 0, 3},
        {"<td valign=center", 0, 3},
    };
    for (const auto &c : cases) {
        const TableCellFields fields = TableCellFieldsFromTag(QString::fromUtf8(c.tag));
        EXPECT_EQ(fields.Align, c.align) << c.tag;
        EXPECT_EQ(fields.VAlign, c.valign) << c.tag;
    }
    const TableCellFields read = TableCellFieldsFromTag(QStringLiteral("<td align=left valign=top bgcolor=#ff0000 nowrap class=c"));
    EXPECT_TRUE(read.NoWrap);
    // Only handled attributes are written, so class=c is dropped here. Keeping it is left to the
    // edit path that merges in the old tag.
    EXPECT_EQ(TableCellTag(QStringLiteral("TD"), read),
              QStringLiteral("<TD ALIGN=\"LEFT\" VALIGN=\"TOP\" BGCOLOR=\"#FF0000\" NOWRAP>"));
}

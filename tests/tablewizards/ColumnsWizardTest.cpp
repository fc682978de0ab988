/*
 * Checks the columns wizard's pure functions without a dialog: how a typed count is settled and
 * cut to whole columns, the even width each column gets, which fields SetEvenWidths changes, and
 * the text ColumnsTableText builds from a ColumnsWizardState and a count, including counts and
 * alignment positions outside their ranges.
 */
#include "tablewizards/ColumnsWizard.h"

#include "core/Numbers.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// ColumnCount reads the leading number, so " 5 kolumn" gives 5 while "abc" or "" fall to 2.
// Anything below two becomes 2 and anything above nine becomes 9, "1e400" included. A fraction
// stays in the settled text ("2.5"), but WholeColumns drops it, so "8.9" gives 8 columns.
TEST(ColumnsWizard, TheCountIsItsLeadingNumberHeldBetweenTwoAndNine)
{
    const struct
    {
        const char *typed;
        const char *settled;
        int columns;
    } cases[] = {
        {"3", "3", 3},   {"1", "2", 2},     {"abc", "2", 2}, {"", "2", 2},     {"-4", "2", 2},
        {"12", "9", 9},  {"9", "9", 9},     {"2", "2", 2},   {"2.5", "2.5", 2}, {" 5 kolumn", "5", 5},
        {"8.9", "8.9", 8}, {"1e400", "9", 9}, {"0.5", "2", 2},
    };
    for (const auto &c : cases) {
        const double n = ColumnCount(QString::fromUtf8(c.typed));
        EXPECT_EQ(NumToStr(n), QString::fromUtf8(c.settled)) << c.typed;
        EXPECT_EQ(WholeColumns(n), c.columns) << c.typed;
    }
}

// The width is the whole part of 100 divided by the count, after the count is held in range: 6
// gives 16.66, so "16%"; 2.5 gives "40%"; 1 is taken as 2 ("50%") and 30 as 9 ("11%").
TEST(ColumnsWizard, EveryColumnGetsTheWholePartOfAnEvenShare)
{
    const struct
    {
        double count;
        const char *width;
    } cases[] = {
        {2, "50%"}, {3, "33%"}, {4, "25%"}, {5, "20%"}, {6, "16%"},
        {7, "14%"}, {8, "12%"}, {9, "11%"}, {2.5, "40%"}, {1, "50%"}, {30, "11%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EvenColumnWidth(c.count), QString::fromUtf8(c.width)) << c.count;
}

TEST(ColumnsWizard, EvenWidthsChangeOnlyTheWidthsOfTheCountedColumns)
{
    ColumnsWizardState state;
    for (int k = 1; k <= MostColumns; ++k)
        state.Column(k) = ColumnSetting {static_cast<quint8>(k % 4), -1, QStringLiteral("7%"), -1};
    state.ShownColumn = 4;

    // A count of 2.5 covers only columns 1 and 2. The others keep "7%", and no alignment, flag or
    // shown column moves.
    SetEvenWidths(state, 2.5);
    for (int k = 1; k <= MostColumns; ++k) {
        EXPECT_EQ(state.Column(k).Width, k <= 2 ? QStringLiteral("40%") : QStringLiteral("7%")) << k;
        EXPECT_EQ(state.Column(k).Align, k % 4) << k;
        EXPECT_EQ(state.Column(k).NoWrap, -1) << k;
        EXPECT_EQ(state.Column(k).Border, -1) << k;
    }
    EXPECT_EQ(state.ShownColumn, 4);
}

TEST(ColumnsWizard, TheTableHasOneCellPerColumnWithItsAttributesInAFixedOrder)
{
    ColumnsWizardState state;
    // The fields are alignment, no-wrap, width and border. A flag of -1 writes its attribute and 0
    // leaves it out; alignments 1, 2 and 3 give CENTER, LEFT and RIGHT.
    state.Column(1) = {2, 0, QStringLiteral("50%"), -1};
    state.Column(2) = {1, -1, QStringLiteral("25%"), 0};
    state.Column(3) = {3, -1, QString(), -1};
    // Beyond the count: never written.
    state.Column(4) = {1, -1, QStringLiteral("99%"), -1};

    // Attributes come in the order WIDTH, NOWRAP, BORDER, ALIGN whatever order they were set in.
    // An empty width writes no WIDTH, and lines end in CR LF.
    EXPECT_EQ(ColumnsTableText(state, 3),
              QStringLiteral("\r\n\r\n<TABLE WIDTH=\"100%\">\r\n"
                             " <TR>\r\n"
                             "  <TD WIDTH=\"50%\" BORDER=1 ALIGN=\"LEFT\">\r\n"
                             "<!-- tutaj kolumna numer 1 -->\r\n"
                             "\r\n\r\n\r\n"
                             "  </TD>\r\n"
                             "  <TD WIDTH=\"25%\" NOWRAP ALIGN=\"CENTER\">\r\n"
                             "<!-- tutaj kolumna numer 2 -->\r\n"
                             "\r\n\r\n\r\n"
                             "  </TD>\r\n"
                             "  <TD NOWRAP BORDER=1 ALIGN=\"RIGHT\">\r\n"
                             "<!-- tutaj kolumna numer 3 -->\r\n"
                             "\r\n\r\n\r\n"
                             "  </TD>\r\n"
                             " </TR>\r\n"
                             "</TABLE>"));
}

TEST(ColumnsWizard, CountsAndPositionsOutsideTheirRangesGiveNoStrayCellsOrWords)
{
    const auto cellCount = [](const QString &text) { return text.count(QStringLiteral("<TD")); };
    ColumnsWizardState state;
    // A count of 0 or -3 is held up to two cells and 12 is held down to nine.
    EXPECT_EQ(cellCount(ColumnsTableText(state, 2.5)), 2);
    EXPECT_EQ(cellCount(ColumnsTableText(state, 12)), 9);
    EXPECT_EQ(cellCount(ColumnsTableText(state, 0)), 2);
    EXPECT_EQ(cellCount(ColumnsTableText(state, -3)), 2);

    // Settings never set: bare cells. A position past the alignment list: no ALIGN.
    state.Column(2).Align = 4;
    state.Column(1).Align = 255;
    const QString text = ColumnsTableText(state, 2);
    EXPECT_EQ(text.count(QStringLiteral("  <TD>\r\n")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ALIGN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<!-- tutaj kolumna numer 2 -->\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("numer 3"))) << text.toStdString();
}

} // namespace

/*
 * Runs typed text with quotes, apostrophes and markup characters through the table-file, frameset
 * and columns writers, then reads the result back with orvtest::StartTagsAsBrowserReadsThem, which
 * gives each start tag's attribute names and values as a browser would parse them. Each test
 * compares the names with exactly those the writer emits and the values with what was typed, so a
 * quote that broke out of its value shows up as an extra attribute or a cut value. The last test
 * checks text without a double quote.
 */
#include "tablewizards/ColumnsWizard.h"
#include "tablewizards/FrameSet.h"
#include "tablewizards/TableFile.h"
#include "tablewizards/TableHtml.h"

#include "Oracles.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

// The table, frame-layout and columns wizards write what the user typed (a background, a size, a
// frame's address and name) into attribute values: a quote in it stays inside its value, the
// browser reads the value back as typed, and no attribute is opened that the wizard did not write.

namespace {

// One set of typed text, used by every test; `what` names the case when a failure is traced.
struct Typed
{
    const char *what;
    QString background;   // long fields: backgrounds, addresses
    QString size;         // short fields (10 bytes) that begin with a number
    QString name;         // a frame's name (20 bytes)
};

// The first three cases place double quotes, apostrophes or angle brackets where a writer could
// end a value early. The last has none, and its background carries a non-ASCII letter and a space.
const std::vector<Typed> kTyped = {
    {"quotes that would open attributes", QStringLiteral("tło\" onmouseover=\"alert(1).gif"), QStringLiteral("50\" a=\"b"),
     QStringLiteral("x\" onload=\"y")},
    {"a quoted name", QStringLiteral("\"Times New Roman\".gif"), QStringLiteral("5\"%"), QStringLiteral("\"ramka\"")},
    {"apostrophes and markup characters", QStringLiteral("Kreator JavaScript'u <b>.gif"), QStringLiteral("100'>"),
     QStringLiteral("a'b>c")},
    {"nothing special", QStringLiteral("img/tło 1.gif"), QStringLiteral("50%"), QStringLiteral("ramka")},
};

} // namespace

// Writes a one-cell table file with the text in the header's and the cell's background, width and
// height. It then converts the file to HTML and expects exactly one table and one cell.
TEST(EscapedTableValues, BackgroundsAndSizesStayInsideTheirValues)
{
    orvtest::TempFolder folder;
    for (const Typed &t : kTyped) {
        SCOPED_TRACE(t.what);
        TableFileContent content;
        content.Header = NewTableHeader(1, 2);
        content.Header.BackGround = t.background;
        content.Header.Width = t.size;
        content.Header.Height = t.size;
        TableCellRecord cell = TableCellWithText(QStringLiteral("a"));
        cell.BackGround = t.background;
        cell.Width = t.size;
        cell.Height = t.size;
        content.Cells[{1, 1}] = cell;
        const QString path = folder.File(QStringLiteral("t.tbl"));
        ASSERT_TRUE(WriteTableFile(path, content));
        const QString html = TableFileToHtml(path);

        const QList<orvtest::ReadTag> tables = orvtest::StartTagsAsBrowserReadsThem(html, QStringLiteral("table"));
        ASSERT_EQ(tables.size(), 1) << html.toStdString();
        // The table's attributes come out as height, width, background and the cell's as
        // background, width, height. Any other name means a typed quote opened an attribute.
        EXPECT_EQ(tables.first().AttributeNames(), QStringLiteral("height,width,background")) << html.toStdString();
        EXPECT_EQ(tables.first().Value(QStringLiteral("background")), t.background);
        EXPECT_EQ(tables.first().Value(QStringLiteral("width")), t.size);
        const QList<orvtest::ReadTag> cells = orvtest::StartTagsAsBrowserReadsThem(html, QStringLiteral("td"));
        ASSERT_EQ(cells.size(), 1) << html.toStdString();
        EXPECT_EQ(cells.first().AttributeNames(), QStringLiteral("background,width,height")) << html.toStdString();
        EXPECT_EQ(cells.first().Value(QStringLiteral("background")), t.background);
        EXPECT_EQ(cells.first().Value(QStringLiteral("height")), t.size);
        // The cell's text still closes its cell, so nothing in a value swallowed the markup that
        // follows it.
        EXPECT_TRUE(html.contains(QStringLiteral(">a</TD>")));
    }
}

// Fills three frames of a two-strip set with the text as address, name and both sizes, for each
// layout.
TEST(EscapedTableValues, FrameAddressesNamesAndSizesStayInsideTheirValues)
{
    for (const Typed &t : kTyped) {
        for (const quint8 layout : {RowsLayout, ColumnsLayout}) {
            SCOPED_TRACE(testing::Message() << t.what << ", layout " << int(layout));
            FrameSetRecord set;
            set.StripCount = 2;
            set.StripFrames = {1, 2};
            for (const auto &[a, b] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
                FrameRecord &frame = set.Frame(a, b);
                frame.Src = t.background;
                frame.Name = t.name;
                frame.FrameSize = t.size;
                frame.StripSize = t.size;
            }
            const std::optional<QString> html = FramesetMarkup(layout, set, QStringLiteral("Brak ramek"));
            ASSERT_TRUE(html.has_value());

            const QList<orvtest::ReadTag> sets = orvtest::StartTagsAsBrowserReadsThem(*html, QStringLiteral("frameset"));
            // This set gives three framesets, each with a single size attribute. The first and the
            // third list two typed sizes joined by a comma, and each must come back whole.
            ASSERT_EQ(sets.size(), 3) << html->toStdString();
            for (const orvtest::ReadTag &frameset : sets)
                EXPECT_EQ(frameset.attributes.size(), 1) << html->toStdString();
            EXPECT_EQ(sets.at(0).attributes.first().second, t.size + u',' + t.size);
            EXPECT_EQ(sets.at(2).attributes.first().second, t.size + u',' + t.size);

            const QList<orvtest::ReadTag> frames = orvtest::StartTagsAsBrowserReadsThem(*html, QStringLiteral("frame"));
            ASSERT_EQ(frames.size(), 3);
            for (const orvtest::ReadTag &frame : frames) {
                // Each frame holds the writer's four attributes and nothing else, with the address
                // and name as typed.
                EXPECT_EQ(frame.AttributeNames(), QStringLiteral("src,name,frameborder,scrolling")) << html->toStdString();
                EXPECT_EQ(frame.Value(QStringLiteral("src")), t.background);
                EXPECT_EQ(frame.Value(QStringLiteral("name")), t.name);
            }
        }
    }
}

TEST(EscapedTableValues, ColumnWidthsStayInsideTheirValues)
{
    for (const Typed &t : kTyped) {
        SCOPED_TRACE(t.what);
        ColumnsWizardState state;
        // A short and a long typed value go into the widths of two columns; every other setting
        // stays at its default.
        state.Column(1).Width = t.size;
        state.Column(2).Width = t.background;
        const QList<orvtest::ReadTag> cells = orvtest::StartTagsAsBrowserReadsThem(ColumnsTableText(state, 2), QStringLiteral("td"));
        ASSERT_EQ(cells.size(), 2);
        // Each cell has its width and, at most, the wizard's own NOWRAP, BORDER and ALIGN.
        static const QRegularExpression written(QStringLiteral("^width(,nowrap)?(,border)?(,align)?$"));
        for (const orvtest::ReadTag &cell : cells)
            EXPECT_TRUE(written.match(cell.AttributeNames()).hasMatch()) << cell.AttributeNames().toStdString();
        EXPECT_EQ(cells.at(0).Value(QStringLiteral("width")), t.size);
        EXPECT_EQ(cells.at(1).Value(QStringLiteral("width")), t.background);
    }
}

// Text without a double quote is written unchanged: angle brackets and an ampersand are not turned
// into entities, and an entity that was typed is not escaped again.
TEST(EscapedTableValues, ValuesWithoutAQuoteAreWrittenAsBefore)
{
    ColumnsWizardState state;
    state.Column(1).Width = QStringLiteral("50%<&amp;>");
    EXPECT_TRUE(ColumnsTableText(state, 1).contains(QStringLiteral("<TD WIDTH=\"50%<&amp;>\"")));
}

/*
 * Exercises the conversion of table files to HTML and their insertion into the editor. Each case
 * writes a TableFileContent with WriteTableFile into a temporary folder and then checks the exact
 * text, or counts of tags, that TableFileToHtml gives for that file, so the file on disk is the
 * only input. Nested tables are named inside cell texts by an "@//{path}" marker; the nested tests
 * cover cycles, missing or foreign files, relative paths, refused reads and reading each file once
 * per generation, watched through a FileFaults hook installed on the Port. The InsertTableFile
 * tests run on an active editor window and check its text, caret, undo, status panel, mouse
 * pointer and prompts.
 */
#include "tablewizards/TableHtml.h"

#include "tablewizards/TableFile.h"

#include "core/FileFaults.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/OrvError.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

using orvtest::JoinedLines;

namespace {

// A cell with only its text and what `set` changes.
TableCellRecord Cell(const QString &text, const std::function<void(TableCellRecord &)> &set = {})
{
    // Starting from TableCellWithText means every field the caller does not touch keeps that
    // function's defaults, so each case states only what differs.
    TableCellRecord cell = TableCellWithText(text);
    // An empty std::function throws std::bad_function_call when called, so the default argument
    // must be checked before use.
    if (set)
        set(cell);
    return cell;
}

// ---- one table: headers and cells set up from the format's edge cases ----

TEST(TableFileToHtml, HeaderAndCellSetUpsGiveTheirExactMarkup)
{
    // The base table: 2 columns, 1 row, border 1, a header row "A" "B", no colour.
    const auto base = [] {
        // A fresh content per case: the lambda is called once for each case, so no case sees
        // another's changes.
        TableFileContent content;
        // The row count includes the row that holds ColumnHeaders: Rows 1 gives the single header
        // row in the expected markup, and Rows 3 below gives three TR blocks.
        content.Header = NewTableHeader(2, 1);
        content.Header.Border = 1;
        // Column keys start at 1; key 1 and key 2 become the first and second cell of the first
        // row.
        content.ColumnHeaders[1] = Cell(QStringLiteral("A"));
        content.ColumnHeaders[2] = Cell(QStringLiteral("B"));
        return content;
    };
    // Expected markup for the untouched header row: one space before TR, two before each cell;
    // with the default HeaderFirst the first row's cells are TH.
    const QString headRow = JoinedLines({QStringLiteral(" <TR>"), QStringLiteral("  <TH>A</TH>"), QStringLiteral("  <TH>B</TH>"),
                                   QStringLiteral(" </TR>")});
    // Each case names itself for the failure message, changes the base content and gives the whole
    // expected text, which begins with NL before the TABLE line.
    const struct
    {
        const char *what;
        std::function<void(TableFileContent &)> set;
        QString expected;
    } cases[] = {
        {"the base table", [](TableFileContent &) {},
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), headRow, QStringLiteral("</TABLE>")})},
        {"no header row, three rows",
         [](TableFileContent &c) {
             // HeaderFirst 0 turns the first row's cells into TD; the two rows after it have no
             // Cells entries and come out as empty TD pairs.
             c.Header.HeaderFirst = 0;
             c.Header.Rows = 3;
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"), QStringLiteral("  <TD>A</TD>"),
                     QStringLiteral("  <TD>B</TD>"), QStringLiteral(" </TR>"), QStringLiteral(" <TR>"),
                     QStringLiteral("  <TD></TD>"), QStringLiteral("  <TD></TD>"), QStringLiteral(" </TR>"),
                     QStringLiteral(" <TR>"), QStringLiteral("  <TD></TD>"), QStringLiteral("  <TD></TD>"),
                     QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")})},
        {"no columns", [](TableFileContent &c) { c.Header.Columns = 0; },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"), QStringLiteral(" </TR>"),
                     QStringLiteral("</TABLE>")})},
        {"negative counts",
         [](TableFileContent &c) {
             // Counts below zero act like zero columns: the header row is still written, with no
             // cells in it, and no further rows follow.
             c.Header.Columns = -3;
             c.Header.Rows = -5;
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"), QStringLiteral(" </TR>"),
                     QStringLiteral("</TABLE>")})},
        {"every table attribute, in order",
         [](TableFileContent &c) {
             // Strings are trimmed before use ("  300 " becomes "300"), and "50%" is kept, so a
             // percent is an accepted size.
             c.Header.Height = QStringLiteral("50%");
             c.Header.Width = QStringLiteral("  300 ");
             c.Header.BackGround = QStringLiteral(" tło.gif ");
             // Worked colour: BgColor 255 (0x0000FF) comes out as "#FF0000", so the low byte gives
             // the first hex pair.
             c.Header.BgColor = 255;
             // Align 6 yields ALIGN="LEFT" and VAlign 2 yields VALIGN="TOP" in the table's own
             // lists; NoFlow and NoWrap at -1 give bare flags.
             c.Header.Align = 6;
             c.Header.VAlign = 2;
             c.Header.NoFlow = -1;
             c.Header.NoWrap = -1;
             c.Header.CellSpacing = 3;
             c.Header.CellPadding = 4;
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1 HEIGHT=\"50%\" WIDTH=\"300\" BACKGROUND=\"tło.gif\" "
                                    "BGCOLOR=\"#FF0000\" ALIGN=\"LEFT\" VALIGN=\"TOP\" NOFLOW NOWRAP "
                                    "CELLSPACING=\"3\" CELLPADDING=\"4\">"),
                     headRow, QStringLiteral("</TABLE>")})},
        {"black is a table colour; no border, sizes that are no numbers",
         [](TableFileContent &c) {
             // Border 0 drops BORDER, while BgColor 0 is still written as "#000000" for the table;
             // "abc", "0" and a spacing of -1 all give no attribute.
             c.Header.Border = 0;
             c.Header.BgColor = 0;
             c.Header.Height = QStringLiteral("abc");
             c.Header.Width = QStringLiteral("0");
             c.Header.CellSpacing = -1;
         },
         NL + JoinedLines({QStringLiteral("<TABLE BGCOLOR=\"#000000\">"), headRow, QStringLiteral("</TABLE>")})},
        {"a caption with both alignments",
         [](TableFileContent &c) {
             // The caption text is trimmed and its line comes before the header row; CAlign 1
             // gives TOP and CVAlign 2 gives BOTTOM.
             c.Header.Caption = QStringLiteral("  Ceny ");
             c.Header.CAlign = 1;
             c.Header.CVAlign = 2;
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <CAPTION ALIGN=\"TOP\" VALIGN=\"BOTTOM\">Ceny</CAPTION>"),
                     headRow, QStringLiteral("</TABLE>")})},
        {"a plain caption", [](TableFileContent &c) { c.Header.Caption = QStringLiteral("Ceny"); },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <CAPTION>Ceny</CAPTION>"), headRow,
                     QStringLiteral("</TABLE>")})},
        {"a caption of blanks", [](TableFileContent &c) { c.Header.Caption = QStringLiteral("   "); },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), headRow, QStringLiteral("</TABLE>")})},
        {"every cell attribute, in order",
         [](TableFileContent &c) {
             // Cell attributes come in a fixed order of their own: ALIGN, VALIGN, BACKGROUND,
             // BGCOLOR, NOWRAP, WIDTH, HEIGHT, ROWSPAN, COLSPAN.
             c.ColumnHeaders[1] = Cell(QStringLiteral("A"), [](TableCellRecord &cell) {
                 // Cell lists differ from the table's: cell Align 2 is LEFT where the table needs
                 // 6, and cell VAlign 4 is BASELINE.
                 cell.Align = 2;
                 cell.VAlign = 4;
                 cell.BackGround = QStringLiteral("k.gif");
                 // 0x00FF00 keeps its middle byte in the middle, so it reads the same as "#00FF00"
                 // after the byte swap.
                 cell.BgColor = 0x00FF00;
                 cell.NoWrap = -1;
                 cell.Width = QStringLiteral(" 20% ");
                 cell.Height = QStringLiteral("15");
                 cell.RowSpan = 2;
                 cell.ColSpan = 3;
             });
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"),
                     QStringLiteral("  <TH ALIGN=\"LEFT\" VALIGN=\"BASELINE\" BACKGROUND=\"k.gif\" BGCOLOR=\"#00FF00\" "
                                    "NOWRAP WIDTH=\"20%\" HEIGHT=\"15\" ROWSPAN=\"2\" COLSPAN=\"3\">A</TH>"),
                     QStringLiteral("  <TH>B</TH>"), QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")})},
        {"the centred cell is MIDDLE; no sizes, no spans below 1",
         [](TableFileContent &c) {
             // Cell VAlign 3 is MIDDLE and Align 1 is CENTER; a non-numeric width, a negative
             // height and spans of -1 and 0 are all left out.
             c.ColumnHeaders[2] = Cell(QStringLiteral("B"), [](TableCellRecord &cell) {
                 cell.VAlign = 3;
                 cell.Align = 1;
                 cell.Width = QStringLiteral("x");
                 cell.Height = QStringLiteral("-4");
                 cell.RowSpan = -1;
                 cell.ColSpan = 0;
             });
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"), QStringLiteral("  <TH>A</TH>"),
                     QStringLiteral("  <TH ALIGN=\"CENTER\" VALIGN=\"MIDDLE\">B</TH>"), QStringLiteral(" </TR>"),
                     QStringLiteral("</TABLE>")})},
        {"column colours: every cell without its own, header included; own colour wins; 0 is none",
         [](TableFileContent &c) {
             // A second row is needed so that a body cell exists to take the column colour from
             // ColumnInfo.
             c.Header.Rows = 2;
             // ColumnInfo holds the fill flag and then the colour; -1 marks the column filled, and
             // 255 shows as "#FF0000" on the body cell x.
             c.ColumnInfo[1] = TableColumnInfo{-1, 255};
             c.ColumnInfo[2] = TableColumnInfo{0, 0x00FF00};   // not filled: no colour
             // A cell BgColor of 0 counts as none for cells, so x falls back to its column's
             // colour.
             c.Cells[{1, 1}] = Cell(QStringLiteral("x"), [](TableCellRecord &cell) { cell.BgColor = 0; });
             // The header's own 0xFF0000 comes out as "#0000FF" and wins over the column colour.
             c.ColumnHeaders[1] = Cell(QStringLiteral("A"), [](TableCellRecord &cell) { cell.BgColor = 0xFF0000; });
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"),
                     QStringLiteral("  <TH BGCOLOR=\"#0000FF\">A</TH>"), QStringLiteral("  <TH>B</TH>"),
                     QStringLiteral(" </TR>"), QStringLiteral(" <TR>"), QStringLiteral("  <TD BGCOLOR=\"#FF0000\">x</TD>"),
                     QStringLiteral("  <TD></TD>"), QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")})},
        {"a span never skips the cells behind or below it",
         [](TableFileContent &c) {
             // Three columns and two rows give room for cells that a 2x2 span would cover; the
             // expected text still lists all of them, so spans are only copied into attributes.
             c.Header.Columns = 3;
             c.Header.Rows = 2;
             c.ColumnHeaders[1] = Cell(QStringLiteral("A"), [](TableCellRecord &cell) {
                 cell.ColSpan = 2;
                 cell.RowSpan = 2;
             });
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"),
                     QStringLiteral("  <TH ROWSPAN=\"2\" COLSPAN=\"2\">A</TH>"), QStringLiteral("  <TH>B</TH>"),
                     QStringLiteral("  <TH></TH>"), QStringLiteral(" </TR>"), QStringLiteral(" <TR>"),
                     QStringLiteral("  <TD></TD>"), QStringLiteral("  <TD></TD>"), QStringLiteral("  <TD></TD>"),
                     QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")})},
        {"texts pass unescaped, line breaks kept; markers not at the start are text",
         [](TableFileContent &c) {
             // The CR LF pair in the cell comes out as the line break between joined lines; "<",
             // "&" and tags pass as they are.
             c.ColumnHeaders[1] = Cell(QStringLiteral("<B>a & b</B>\r\nc"));
             // A marker that is not at the start of the text does not name a table, so the whole
             // text is written.
             c.ColumnHeaders[2] = Cell(QStringLiteral("x@//{y.tbl}"));
             c.Header.Caption = QStringLiteral("<I>1 < 2</I>");
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <CAPTION><I>1 < 2</I></CAPTION>"),
                     QStringLiteral(" <TR>"), QStringLiteral("  <TH><B>a & b</B>"), QStringLiteral("c</TH>"),
                     QStringLiteral("  <TH>x@//{y.tbl}</TH>"), QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")})},
        {"\"@//\" alone is text", [](TableFileContent &c) { c.ColumnHeaders[2] = Cell(QStringLiteral("@//")); },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"), QStringLiteral("  <TH>A</TH>"),
                     QStringLiteral("  <TH>@//</TH>"), QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")})},
        {"an empty marker opens nothing",
         [](TableFileContent &c) {
             // An unclosed marker and one with an empty name both give an empty cell, so no file
             // is looked up.
             c.ColumnHeaders[1] = Cell(QStringLiteral("@//{"));
             c.ColumnHeaders[2] = Cell(QStringLiteral("@//{}"));
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"), QStringLiteral("  <TH></TH>"),
                     QStringLiteral("  <TH></TH>"), QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")})},
        {"alignments past the end of their lists give no attribute",
         [](TableFileContent &c) {
             // Every value here lies past the values that produced attributes above (table VAlign
             // 2 worked, 3 does not; cell Align 2 worked, 4 does not), and each yields no
             // attribute at all.
             c.Header.Align = 8;
             c.Header.VAlign = 3;
             c.Header.Caption = QStringLiteral("C");
             c.Header.CAlign = 6;
             c.Header.CVAlign = 255;
             c.ColumnHeaders[1] = Cell(QStringLiteral("A"), [](TableCellRecord &cell) {
                 cell.Align = 4;
                 cell.VAlign = 5;
             });
         },
         NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <CAPTION>C</CAPTION>"), headRow,
                     QStringLiteral("</TABLE>")})},
    };
    // The same file name is written for every case, so each case relies on WriteTableFile
    // replacing the previous case's file.
    orvtest::TempFolder folder;
    for (const auto &c : cases) {
        TableFileContent content = base();
        c.set(content);
        const QString path = folder.File(QStringLiteral("t.tbl"));
        ASSERT_TRUE(WriteTableFile(path, content)) << c.what;
        EXPECT_EQ(TableFileToHtml(path), c.expected) << c.what;
    }
    // None of the cases above may raise a prompt during conversion.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// A header whose counts exceed the limits is read as at most 20 columns and 100 rows after the
// header row.
TEST(TableFileToHtml, ADamagedHeaderIsClippedToTwentyColumnsAndAHundredAndOneRows)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("duza.tbl"));
    TableFileContent content;
    // 25 columns and 150 rows are written as they are; only conversion clips them.
    content.Header = NewTableHeader(25, 150);
    content.ColumnHeaders[20] = Cell(QStringLiteral("ostatnia"));
    content.Cells[{20, 100}] = Cell(QStringLiteral("dół"));
    ASSERT_TRUE(WriteTableFile(path, content));

    const QString text = TableFileToHtml(path);
    // 101 TR blocks: the header row plus 100 body rows.
    EXPECT_EQ(text.count(QStringLiteral(" <TR>")), 101);
    EXPECT_EQ(text.count(QStringLiteral("<TH")), 20);
    // 2000 TD cells are 20 columns times 100 body rows, so column 21 and row 101 onward are never
    // reached.
    EXPECT_EQ(text.count(QStringLiteral("<TD")), 2000);
    // The header cell of column 20 ends its row, which shows the clip falls right after the last
    // kept column.
    EXPECT_TRUE(text.contains(QStringLiteral("  <TH>ostatnia</TH>") + NL + QStringLiteral(" </TR>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("  <TD>dół</TD>") + NL + QStringLiteral(" </TR>") + NL +
                              QStringLiteral("</TABLE>")));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// ---- nested tables ----

class NestedTablesTest : public ::testing::Test
{
protected:
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return from the function and so only
    // work in functions returning void.
    QString Write(const QString &name, const TableFileContent &content)
    {
        const QString path = folder.File(name);
        EXPECT_TRUE(WriteTableFile(path, content));
        return path;
    }

    // A 1x1 table whose only cell is a column header, so with the default HeaderFirst it comes out
    // as TH; the border picks out which table appears where.
    static TableFileContent OneCell(const QString &text, qint16 border = 0)
    {
        TableFileContent content;
        content.Header = NewTableHeader(1, 1);
        content.Header.Border = border;
        content.ColumnHeaders[1] = Cell(text);
        return content;
    }

    orvtest::TempFolder folder;
};

TEST_F(NestedTablesTest, TwoLevelsDeepEachStartOnANewLineWithoutIndentAndOwnColumnColours)
{
    // Distinct borders (3 for the leaf, 2 for the middle) make each nesting level recognisable in
    // the expected text.
    const QString leaf = Write(QStringLiteral("leaf.tbl"), OneCell(QStringLiteral("liść"), 3));
    TableFileContent middle = OneCell(QStringLiteral("@//{") + leaf + u'}', 2);
    // HeaderFirst 0 makes the middle table's one cell a TD, unlike the leaf's TH.
    middle.Header.HeaderFirst = 0;
    const QString mid = Write(QStringLiteral("mid.tbl"), middle);

    TableFileContent top;
    top.Header = NewTableHeader(2, 2);
    top.Header.Border = 1;
    // Column 1 of the top table is filled with 255, shown as "#FF0000" on its header and on the
    // cell holding the middle table; the nested tables carry no BGCOLOR, so column colours stay
    // with their own table.
    top.ColumnInfo[1] = TableColumnInfo{-1, 255};
    top.ColumnHeaders[1] = Cell(QStringLiteral("A"));
    top.ColumnHeaders[2] = Cell(QStringLiteral("B"));
    // Blanks around the marker still open the table, so the cell text is trimmed before the marker
    // is looked for.
    top.Cells[{1, 1}] = Cell(QStringLiteral("  @//{") + mid + QStringLiteral("}  "));
    top.Cells[{2, 1}] = Cell(QStringLiteral("@//{") + leaf + u'}');
    const QString path = Write(QStringLiteral("top.tbl"), top);

    // Nested text starts with NL and carries no indent, placed right after the opening cell tag,
    // so each nested table begins on a new line.
    const QString leafText = NL + JoinedLines({QStringLiteral("<TABLE BORDER=3>"), QStringLiteral(" <TR>"),
                                         QStringLiteral("  <TH>liść</TH>"), QStringLiteral(" </TR>"),
                                         QStringLiteral("</TABLE>")});
    // The middle table embeds the whole leaf text inside its TD, giving two levels for the top
    // table's first cell.
    const QString midText = NL + JoinedLines({QStringLiteral("<TABLE BORDER=2>"), QStringLiteral(" <TR>"),
                                        QStringLiteral("  <TD>") + leafText + QStringLiteral("</TD>"),
                                        QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")});
    // The middle table converted alone gives the same text it has when nested, which lets the
    // top's expectation reuse it.
    EXPECT_EQ(TableFileToHtml(mid), midText);
    EXPECT_EQ(TableFileToHtml(path),
              NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"),
                          QStringLiteral("  <TH BGCOLOR=\"#FF0000\">A</TH>"), QStringLiteral("  <TH>B</TH>"),
                          QStringLiteral(" </TR>"), QStringLiteral(" <TR>"),
                          QStringLiteral("  <TD BGCOLOR=\"#FF0000\">") + midText + QStringLiteral("</TD>"),
                          QStringLiteral("  <TD>") + leafText + QStringLiteral("</TD>"), QStringLiteral(" </TR>"),
                          QStringLiteral("</TABLE>")}));
    // The nested tables' last lines close their parents' cells.
    EXPECT_TRUE(TableFileToHtml(path).contains(QStringLiteral("</TABLE></TD>") + NL + QStringLiteral(" </TR>") + NL +
                                                QStringLiteral("</TABLE></TD>")));
}

TEST_F(NestedTablesTest, ATableReachedAgainOnItsOwnPathIsAnEmptyCell)
{
    // Itself, directly.
    const QString self = folder.File(QStringLiteral("sam.tbl"));
    // The table names itself; the inner reference is met again on the path being expanded and
    // becomes an empty cell, and border 0 leaves a bare TABLE tag.
    Write(QStringLiteral("sam.tbl"), OneCell(QStringLiteral("@//{") + self + u'}'));
    EXPECT_EQ(TableFileToHtml(self), NL + JoinedLines({QStringLiteral("<TABLE>"), QStringLiteral(" <TR>"),
                                                 QStringLiteral("  <TH></TH>"), QStringLiteral(" </TR>"),
                                                 QStringLiteral("</TABLE>")}));

    // Through another table, and under another spelling of the same path.
    const QString a = folder.File(QStringLiteral("a.tbl"));
    const QString b = folder.File(QStringLiteral("b.tbl"));
    // A second spelling of a.tbl's path through a subfolder; the folder x is made so that this
    // spelling leads to the real file.
    const QString aAgain = folder.Path() + QStringLiteral("./x/../a.tbl");
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("x")));
    // a names b and b names a under the other spelling, so the cycle is only caught if paths are
    // compared as the same file.
    Write(QStringLiteral("a.tbl"), OneCell(QStringLiteral("@//{") + b + u'}', 1));
    Write(QStringLiteral("b.tbl"), OneCell(QStringLiteral("@//{") + aAgain + u'}', 2));
    const QString bInA = NL + JoinedLines({QStringLiteral("<TABLE BORDER=2>"), QStringLiteral(" <TR>"),
                                     QStringLiteral("  <TH></TH>"), QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")});
    // The expansion stops inside b: b's cell naming a is empty, and a appears once at the top.
    EXPECT_EQ(TableFileToHtml(a), NL + JoinedLines({QStringLiteral("<TABLE BORDER=1>"), QStringLiteral(" <TR>"),
                                              QStringLiteral("  <TH>") + bInA + QStringLiteral("</TH>"),
                                              QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")}));

    // The same table twice side by side is no cycle: both cells hold it.
    const QString leaf = Write(QStringLiteral("leaf.tbl"), OneCell(QStringLiteral("L")));
    TableFileContent twice;
    twice.Header = NewTableHeader(2, 1);
    twice.ColumnHeaders[1] = Cell(QStringLiteral("@//{") + leaf + u'}');
    twice.ColumnHeaders[2] = Cell(QStringLiteral("@//{") + leaf + u'}');
    // Two sibling cells naming the same leaf both expand, so a file only counts as repeated when
    // it is on the current path.
    EXPECT_EQ(TableFileToHtml(Write(QStringLiteral("twice.tbl"), twice)).count(QStringLiteral("<TH>L</TH>")), 2);
}

TEST_F(NestedTablesTest, AMissingOrForeignNestedFileIsAnEmptyCellAndIsNeverCreated)
{
    const QString missing = folder.File(QStringLiteral("brak.tbl"));
    // A file that merely has the table extension but holds HTML is foreign.
    ASSERT_TRUE(folder.Write(QStringLiteral("obcy.tbl"), "<HTML></HTML>"));
    TableFileContent top;
    top.Header = NewTableHeader(3, 1);
    top.ColumnHeaders[1] = Cell(QStringLiteral("@//{") + missing + u'}');
    top.ColumnHeaders[2] = Cell(QStringLiteral("@//{") + folder.File(QStringLiteral("obcy.tbl")) + u'}');
    // A relative name is taken from the folder of top.tbl, so this reaches the same foreign file
    // and is empty too.
    top.ColumnHeaders[3] = Cell(QStringLiteral("@//{obcy.tbl}"));
    const QString path = Write(QStringLiteral("top.tbl"), top);
    EXPECT_EQ(TableFileToHtml(path), NL + JoinedLines({QStringLiteral("<TABLE>"), QStringLiteral(" <TR>"),
                                                 QStringLiteral("  <TH></TH>"), QStringLiteral("  <TH></TH>"),
                                                 QStringLiteral("  <TH></TH>"), QStringLiteral(" </TR>"),
                                                 QStringLiteral("</TABLE>")}));
    // Naming a missing file must not create it, whether nested or converted directly.
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Converting a missing file directly gives an empty string rather than an error.
    EXPECT_EQ(TableFileToHtml(missing), QString());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(NestedTablesTest, ARelativeNestedPathIsTakenFromTheFolderOfTheTableThatNamesIt)
{
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("zapis/TABELE")));
    Write(QStringLiteral("zapis/TABELE/w.tbl"), OneCell(QStringLiteral("wewnątrz")));
    // g.tbl lies in zapis and names TABELE/w.tbl, which is found under zapis, not under the test
    // folder or the working folder.
    const QString path = Write(QStringLiteral("zapis/g.tbl"), OneCell(QStringLiteral("@//{TABELE/w.tbl}")));
    EXPECT_TRUE(TableFileToHtml(path).contains(QStringLiteral("<TH>wewnątrz</TH>")));
}

TEST_F(NestedTablesTest, ANestedFileTheSystemRefusesEndsTheWholeGeneration)
{
    const QString leaf = Write(QStringLiteral("leaf.tbl"), OneCell(QStringLiteral("L")));
    const QString path = Write(QStringLiteral("top.tbl"), OneCell(QStringLiteral("@//{") + leaf + u'}'));
    // The refusal is installed only after both files are written, so only the read during
    // conversion is refused.
    orvtest::RefusedFiles refused;
    refused.RefuseReading(leaf);
    // A refused nested read raises OrvError and stops the whole conversion instead of leaving an
    // empty cell, unlike a missing file.
    EXPECT_THROW(TableFileToHtml(path), OrvError);
}

// How often each file is opened to be read, by its name.
class ReadCount final : public FileFaults
{
public:
    // Installs itself as the FileFaults hook for its lifetime; the destructor installs nullptr so
    // later tests are unaffected.
    ReadCount() { Port<FileFaults>::Install(this); }
    ~ReadCount() override { Port<FileFaults>::Install(nullptr); }
    // Called for each file use; only reads are counted, and returning no refusal lets every use go
    // ahead.
    std::optional<QString> Refusal(FileUse use, const QString &path) override
    {
        if (use == FileUse::Read)
            ++reads[QFileInfo(path).fileName()];
        return std::nullopt;
    }
    // Keyed by the bare file name, so the counts rely on top.tbl, mid.tbl and leaf.tbl being
    // distinct names.
    QMap<QString, int> reads;
};

// Three files, each cell of the top naming the middle table and each of the middle's naming the
// leaf: 400 leaves in one generation. Each file was read from disk again for every cell that
// named it, record by record, which took about a minute for such tables.
TEST_F(NestedTablesTest, EachTableFileIsReadOnceInAGenerationHoweverManyCellsNameIt)
{
    // kCells 20: the middle table has 20 leaf cells and the top 10 columns, giving 20 middle cells
    // times 20 leaves.
    constexpr int kCells = 20;
    const QString leaf = Write(QStringLiteral("leaf.tbl"), OneCell(QStringLiteral("L")));
    TableFileContent middle;
    middle.Header = NewTableHeader(kCells, 1);
    for (int column = 1; column <= kCells; ++column)
        middle.ColumnHeaders[column] = Cell(QStringLiteral("@//{leaf.tbl}"));
    const QString mid = Write(QStringLiteral("mid.tbl"), middle);
    TableFileContent top;
    top.Header = NewTableHeader(kCells / 2, 3);
    // HeaderFirst 0 makes the top's header row TD, so all three rows share the same cell markup.
    top.Header.HeaderFirst = 0;
    for (int column = 1; column <= kCells / 2; ++column) {
        // The header row names the middle table by full path and the next row by a relative name,
        // so both spellings must share one read.
        top.ColumnHeaders[column] = Cell(QStringLiteral("@//{") + mid + u'}');
        top.Cells[{column, 1}] = Cell(QStringLiteral("@//{mid.tbl}"));
        top.Cells[{column, 2}] = Cell(QStringLiteral("tekst"));
    }
    const QString path = Write(QStringLiteral("top.tbl"), top);

    // Builds the text of a table: NL, the TABLE line, the joined rows, then the closing tag,
    // matching TableFileToHtml's layout with border 0.
    const auto table = [](const QStringList &rows) {
        return NL + QStringLiteral("<TABLE>") + NL + rows.join(QString()) + QStringLiteral("</TABLE>");
    };
    // A row holds count copies of one cell text, each ending with NL.
    const auto row = [](const QString &cell, int count) {
        return QStringLiteral(" <TR>") + NL + cell.repeated(count) + QStringLiteral(" </TR>") + NL;
    };
    const QString leafText = table({row(QStringLiteral("  <TH>L</TH>") + NL, 1)});
    const QString midText = table({row(QStringLiteral("  <TH>") + leafText + QStringLiteral("</TH>") + NL, kCells)});
    const QString midCell = QStringLiteral("  <TD>") + midText + QStringLiteral("</TD>") + NL;
    const QString expected = table({row(midCell, kCells / 2), row(midCell, kCells / 2),
                                    row(QStringLiteral("  <TD>tekst</TD>") + NL, kCells / 2)});

    // Counting starts only now, after all files are written, so only the reads of this conversion
    // are counted.
    ReadCount count;
    EXPECT_EQ(TableFileToHtml(path), expected);
    // Three files read once each, though mid.tbl is named 20 times and leaf.tbl 400 times.
    EXPECT_EQ(count.reads, (QMap<QString, int>{{QStringLiteral("top.tbl"), 1}, {QStringLiteral("mid.tbl"), 1},
                                               {QStringLiteral("leaf.tbl"), 1}}));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    // The next generation reads them anew: a table changed in between shows its change.
    TableFileContent changed = OneCell(QStringLiteral("M"));
    // Rewriting the leaf after a conversion must show in the next one, so whatever one conversion
    // keeps does not outlive it.
    Write(QStringLiteral("leaf.tbl"), changed);
    EXPECT_TRUE(TableFileToHtml(path).contains(QStringLiteral("<TH>M</TH>")));
}

// ---- inserting into the document ----

// Notes the status text and the pointer whenever the table file is opened for reading.
class StatusWatch final : public FileFaults
{
public:
    StatusWatch() { Port<FileFaults>::Install(this); }
    ~StatusWatch() override { Port<FileFaults>::Install(nullptr); }
    std::optional<QString> Refusal(FileUse, const QString &) override
    {
        // Records status panel 1 and the mouse pointer at each file use, to see what the user is
        // shown while the table is being read.
        seen << StatusPanelText(1) + QStringLiteral(" / ") + QString::number(MousePointer());
        return std::nullopt;
    }
    QStringList seen;
};

class InsertTableFileTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first to create the editor window used below.
        ActiveEditorWindowTest::SetUp();
        Text().SetText(QStringLiteral("<P>ab</P>"));
        // Caret at 5 sits after "<P>ab" (3 characters of "<P>" plus 2), inside the paragraph.
        orvtest::EditorWindowTest::Caret(editor, 5);
    }

    QString WriteTable(const QString &name, const TableFileContent &content)
    {
        const QString path = folder.File(name);
        EXPECT_TRUE(WriteTableFile(path, content));
        return path;
    }

    static TableFileContent Simple(const QString &text)
    {
        TableFileContent content;
        content.Header = NewTableHeader(1, 1);
        content.ColumnHeaders[1] = Cell(text);
        return content;
    }

    orvtest::TempFolder folder;
};

TEST_F(InsertTableFileTest, TheTableGoesInAtTheCaretAsOneUndoStepWithTheStatusAndRepeatCaption)
{
    const QString leaf = WriteTable(QStringLiteral("leaf.tbl"), Simple(QStringLiteral("L")));
    const QString path = WriteTable(QStringLiteral("top.tbl"), Simple(QStringLiteral("@//{") + leaf + u'}'));
    // The expected table text is made before the watcher is installed, so the watcher only sees
    // the insertion's reads.
    const QString table = TableFileToHtml(path);
    ASSERT_TRUE(table.contains(QStringLiteral("<TH>L</TH>")));

    StatusWatch watch;
    InsertTableFile(path);
    // The table goes in at caret 5, between "ab" and "</P>".
    EXPECT_EQ(Text().Text(), QStringLiteral("<P>ab") + table + QStringLiteral("</P>"));
    // The caret ends after the inserted table: 5 plus its length.
    EXPECT_EQ(Text().SelStart(), 5 + table.size());
    // After the insertion the status is back to "Gotowy" and the pointer to 0.
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_EQ(MousePointer(), 0);
    ASSERT_FALSE(watch.seen.isEmpty());
    // The first read already shows the insertion status together with pointer value 11, so both
    // are set before the file is opened.
    EXPECT_EQ(watch.seen.first(), QStringLiteral("Wstawianie tabeli... / 11"));
    EXPECT_EQ(editor->RepeatLastInsertionCaption, QStringLiteral("Powtórz wstawienie <>"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    // One undo removes the whole insertion, so it is recorded as a single step.
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), QStringLiteral("<P>ab</P>"));

    // Over a selection the table goes in front of it and the selection stays.
    orvtest::EditorWindowTest::Caret(editor, 3, 2);
    InsertTableFile(path);
    // The table is placed before the selected "ab", which stays in the text rather than being
    // replaced.
    EXPECT_EQ(Text().Text(), QStringLiteral("<P>") + table + QStringLiteral("ab</P>"));
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), QStringLiteral("<P>ab</P>"));
}

TEST_F(InsertTableFileTest, AMissingOrForeignFileIsRefusedWithItsMessageAndNothingInserted)
{
    ASSERT_TRUE(folder.Write(QStringLiteral("obcy.tbl"), "ORVANTA"));
    // CreateTableFile makes the file but writes no header, which conversion treats as not a table.
    ASSERT_TRUE(CreateTableFile(folder.File(QStringLiteral("bez.tbl"))));   // never given a header
    const QString cases[] = {folder.File(QStringLiteral("brak.tbl")), folder.File(QStringLiteral("obcy.tbl")),
                             folder.File(QStringLiteral("bez.tbl")), folder.Path(), QString()};
    for (const QString &path : cases) {
        // Prompts are reset so each path is checked for exactly one message.
        orvtest::Prompts().Reset();
        InsertTableFile(path);
        EXPECT_EQ(Text().Text(), QStringLiteral("<P>ab</P>")) << path.toStdString();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("To nie jest plik tabeli!")})
            << path.toStdString();
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        // The refusal is a plain OK box, titled "Orvanta".
        EXPECT_EQ(orvtest::Prompts().Calls().first().style, MsgBox::OkOnly);
        EXPECT_EQ(orvtest::Prompts().Calls().first().title, QStringLiteral("Orvanta"));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        EXPECT_EQ(MousePointer(), 0);
    }
    // The missing file is still absent afterwards.
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("brak.tbl"))));
}

TEST_F(InsertTableFileTest, AFileSystemErrorAtAnyLevelIsShownWithItsReasonAndNothingIsInserted)
{
    const QString leaf = WriteTable(QStringLiteral("leaf.tbl"), Simple(QStringLiteral("L")));
    const QString top = WriteTable(QStringLiteral("top.tbl"), Simple(QStringLiteral("@//{") + leaf + u'}'));
    // Refusing the top file or only the nested leaf both reach the user the same way, so a failure
    // deep in the nesting is reported rather than hidden.
    for (const QString &refusedPath : {top, leaf}) {
        orvtest::Prompts().Reset();
        orvtest::RefusedFiles refused;
        refused.RefuseReading(refusedPath);
        InsertTableFile(top);
        EXPECT_EQ(Text().Text(), QStringLiteral("<P>ab</P>"));
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        const auto &call = orvtest::Prompts().Calls().first();
        // A file system error is shown as Critical, unlike the plain box for a file that is not a
        // table.
        EXPECT_EQ(call.style, MsgBox::OkOnly | MsgBox::Critical);
        // The message joins the fixed text, the refused path and the reason the hook gives; the
        // reason is fetched again from the same hook to compare.
        EXPECT_EQ(call.text, QStringLiteral("Nie można otworzyć pliku tabeli ") + refusedPath + QStringLiteral(": ") +
                                 *refused.Refusal(FileUse::Read, refusedPath));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        EXPECT_EQ(MousePointer(), 0);
    }
}

TEST_F(InsertTableFileTest, WithoutAnEditorWindowNothingIsInsertedAndTheStatusIsReady)
{
    const QString path = WriteTable(QStringLiteral("t.tbl"), Simple(QStringLiteral("x")));
    // The window is discarded and both current pointers cleared, so the valid file is refused only
    // for want of an editor.
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    InsertTableFile(path);
    // Even with no editor the status returns to "Gotowy" and no prompt appears.
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

} // namespace

/*
 * Tests how the table wizard turns the texts, checkboxes and list positions its dialog shows into
 * the fixed-width header and cell records of a table file, and turns them back. Number boxes are
 * parsed with rounding and clamped to qint16, and counts are accepted only inside the file's
 * limits. Grid positions are mapped to the column-header record or a body record. Numbering cells
 * and positions past the file are refused without touching the file. Nested-table texts and the
 * default table extension are checked as plain string functions.
 */
#include "tablewizards/TableWizard.h"

#include "tablewizards/TableFile.h"
#include "core/TextUtils.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

using namespace orv;

using orvtest::FileBytes;

namespace {

// "2.5" stores 2 and "3.5" stores 4, so halves go to the even neighbour. Leading spaces are
// skipped and reading stops at the first character that is not part of a number. Text with no
// number gives 0. Values past the qint16 range, including "1e30", are held at its bounds instead
// of wrapping.
TEST(TableWizardTest, NumberBoxesStoreTheRoundedNumberTheirTextBeginsWith)
{
    struct Case
    {
        QString text;
        qint16 stored;
    };
    const Case cases[] = {
        {QStringLiteral("3 kolumny"), 3},
        {QStringLiteral("2.5"), 2},
        {QStringLiteral("3.5"), 4},
        {QStringLiteral(""), 0},
        {QStringLiteral("  -7"), -7},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("32767"), 32767},
        {QStringLiteral("40000"), std::numeric_limits<qint16>::max()},
        {QStringLiteral("-99999"), std::numeric_limits<qint16>::min()},
        {QStringLiteral("1e30"), std::numeric_limits<qint16>::max()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberBoxValue(c.text), c.stored) << c.text.toStdString();
    // The reverse direction writes the plain decimal, with a minus sign for negatives.
    EXPECT_EQ(NumberBoxText(0), QStringLiteral("0"));
    EXPECT_EQ(NumberBoxText(-1), QStringLiteral("-1"));
    EXPECT_EQ(NumberBoxText(12), QStringLiteral("12"));
}

// A count is the same rounded number, accepted only from 1 up to most inclusive. Zero, negatives,
// non-numbers and "0.4", which rounds to 0, all give nullopt. The limits 20 and 101 are the ones
// the grid test below also refuses to go beyond.
TEST(TableWizardTest, CountsAreAcceptedOnlyWithinTheFile)
{
    struct Case
    {
        QString text;
        int most;
        std::optional<int> accepted;
    };
    const Case cases[] = {
        {QStringLiteral("1"), 20, 1},
        {QStringLiteral("20"), 20, 20},
        {QStringLiteral("21"), 20, std::nullopt},
        {QStringLiteral("101"), 101, 101},
        {QStringLiteral("102"), 101, std::nullopt},
        {QStringLiteral("0"), 20, std::nullopt},
        {QStringLiteral("-3"), 20, std::nullopt},
        {QStringLiteral(""), 20, std::nullopt},
        {QStringLiteral("x5"), 20, std::nullopt},
        {QStringLiteral("4 wiersze"), 20, 4},
        {QStringLiteral("2.5"), 20, 2},
        {QStringLiteral("0.4"), 20, std::nullopt},
        {QStringLiteral("70000"), 101, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AcceptedCount(c.text, c.most), c.accepted) << c.text.toStdString();
}

// One set of globals is sent through HeaderFromGlobals and back through GlobalsFromHeader,
// checking each field's conversion both ways.
TEST(TableWizardTest, GlobalsGoToTheHeaderAndBack)
{
    TableWizardGlobals globals;
    globals.kolumn = QStringLiteral("3 kolumny");
    globals.wierszy = QStringLiteral("3.5");
    globals.Width_ = QStringLiteral("100%");
    globals.Height_ = QString();
    globals.Border = QString();
    globals.BackGround = QStringLiteral("tlo.gif");
    globals.cellspacing = QStringLiteral("2");
    globals.cellpadding = QStringLiteral("4");
    globals.Align = 4;
    globals.valign = 2;
    globals.noflow = true;
    globals.Podpis = QString(300, QLatin1Char('p'));
    globals.CAlign = 1;
    globals.CVAlign = -1;
    globals.headerfirst = true;
    globals.isbackcolor = true;
    globals.fillwithcolor = 0;

    // Rows "3.5" rounds to 4. Width is padded to 10 characters and an empty Height becomes 10
    // spaces. BackGround is padded to 255, and the 300-character caption is cut to 255. An empty
    // Border stores 0.
    const TableHeader header = HeaderFromGlobals(globals);
    EXPECT_EQ(header.Columns, 3);
    EXPECT_EQ(header.Rows, 4);
    EXPECT_EQ(header.Width, QStringLiteral("100%      "));
    EXPECT_EQ(header.Height, QString(10, QLatin1Char(' ')));
    EXPECT_EQ(header.Border, 0);
    EXPECT_EQ(header.BackGround, QStringLiteral("tlo.gif").leftJustified(255, QLatin1Char(' ')));
    EXPECT_EQ(header.Caption, QString(255, QLatin1Char('p')));
    EXPECT_EQ(header.Align, 4);
    EXPECT_EQ(header.VAlign, 2);
    // A checked box is stored as -1 and an unchecked one as 0.
    EXPECT_EQ(header.NoFlow, -1);
    EXPECT_EQ(header.CAlign, 1);
    // CVAlign -1 is stored as 0, the same value ListPositionValue gives for -1 further down.
    EXPECT_EQ(header.CVAlign, 0);
    // isbackcolor is checked with fillwithcolor 0, so BgColor stores 0, a colour and not the -1
    // that means none.
    EXPECT_EQ(header.HeaderFirst, -1);
    EXPECT_EQ(header.BgColor, 0);
    EXPECT_EQ(header.NoWrap, 0);

    TableWizardGlobals shown;
    // Numbers come back as their decimal text, so "3 kolumny" shows as "3". Width and Height lose
    // their padding, but Border 0 shows as "0" and not as an empty box.
    const TableWizardGlobals loaded = GlobalsFromHeader(header, shown);
    EXPECT_EQ(loaded.kolumn, QStringLiteral("3"));
    EXPECT_EQ(loaded.wierszy, QStringLiteral("4"));
    EXPECT_EQ(loaded.Width_, QStringLiteral("100%"));
    EXPECT_EQ(loaded.Height_, QString());
    EXPECT_EQ(loaded.Border, QStringLiteral("0"));
    // The picture and the caption come back with their padding.
    EXPECT_EQ(loaded.BackGround, header.BackGround);
    EXPECT_EQ(loaded.Podpis, header.Caption);
    EXPECT_EQ(loaded.Align, 4);
    EXPECT_TRUE(loaded.noflow);
    EXPECT_TRUE(loaded.headerfirst);
    // Black is a colour: the box is checked.
    EXPECT_TRUE(loaded.isbackcolor);
    EXPECT_EQ(loaded.fillwithcolor, 0);

    // With the box unchecked, BgColor is -1 whatever fillwithcolor holds. Reading -1 back unchecks
    // the box and resets the colour to 0.
    globals.isbackcolor = false;
    globals.fillwithcolor = 0x00FF00;
    EXPECT_EQ(HeaderFromGlobals(globals).BgColor, -1);
    TableHeader none;
    none.BgColor = -1;
    // A Height made of NUL characters reads back empty, so NULs are trimmed along with spaces.
    none.Height = QString(10, QChar(0));
    const TableWizardGlobals noColour = GlobalsFromHeader(none, shown);
    EXPECT_FALSE(noColour.isbackcolor);
    EXPECT_EQ(noColour.fillwithcolor, 0);
    EXPECT_EQ(noColour.Height_, QString());
}

// Each stored position is checked against its own list. Align 8, VAlign 3 and CVAlign 3 keep the
// shown selections 2, 1 and 2, while CAlign 5 is taken. For cells, Align 4 is refused and VAlign 4
// is taken, so one number can fit one list and not another.
TEST(TableWizardTest, ListPositionsPastTheirListsLeaveTheSelectionAsItWas)
{
    TableHeader header;
    header.Align = 8;
    header.VAlign = 3;
    header.CAlign = 5;
    header.CVAlign = 3;
    TableWizardGlobals shown;
    shown.Align = 2;
    shown.valign = 1;
    shown.CAlign = 3;
    shown.CVAlign = 2;
    const TableWizardGlobals globals = GlobalsFromHeader(header, shown);
    EXPECT_EQ(globals.Align, 2);
    EXPECT_EQ(globals.valign, 1);
    EXPECT_EQ(globals.CAlign, 5);
    EXPECT_EQ(globals.CVAlign, 2);

    TableCellRecord record = TableCellWithText(QStringLiteral("x"));
    record.Align = 4;
    record.VAlign = 4;
    TableWizardCell cellShown;
    cellShown.polozenie2 = 1;
    cellShown.polozenie = 3;
    const TableWizardCell cell = CellFromRecord(record, cellShown);
    EXPECT_EQ(cell.polozenie2, 1);
    EXPECT_EQ(cell.polozenie, 4);
    // Out-of-range positions such as -1 and 300 both store 0.
    EXPECT_EQ(ListPositionValue(-1), 0);
    EXPECT_EQ(ListPositionValue(300), 0);
}

// The cell record stores State 0 for a saved cell. Text is padded to 1000 characters with its
// leading spaces kept, and BackGround is padded to 255. polozenie2 goes to Align and polozenie to
// VAlign. An empty rowspawn stores 0 and Width is padded to 10.
TEST(TableWizardTest, CellsGoToTheirRecordsAndBack)
{
    TableWizardCell cell;
    cell.Tekst = QStringLiteral("  Zażółć  ");
    cell.tlo = QStringLiteral("a.gif");
    cell.SSCheck1 = true;
    cell.fillwithcolor2 = 0x0000FF;
    cell.colspawn = QStringLiteral("2");
    cell.rowspawn = QString();
    cell.szer = QStringLiteral("50%");
    cell.wys = QStringLiteral("20");
    cell.polozenie2 = 3;
    cell.polozenie = 2;

    const TableCellRecord record = RecordFromCell(cell);
    EXPECT_EQ(record.State, 0);
    EXPECT_EQ(record.Text, cell.Tekst.leftJustified(1000, QLatin1Char(' ')));
    EXPECT_EQ(record.BackGround.size(), 255);
    EXPECT_EQ(record.BgColor, 0x0000FF);
    EXPECT_EQ(record.ColSpan, 2);
    EXPECT_EQ(record.RowSpan, 0);
    EXPECT_EQ(record.Width, QStringLiteral("50%       "));
    EXPECT_EQ(record.Align, 3);
    EXPECT_EQ(record.VAlign, 2);
    EXPECT_EQ(record.NoWrap, 0);

    // Reading back trims the text on both sides, and a stored RowSpan of 0 shows as "0" and not
    // empty.
    const TableWizardCell loaded = CellFromRecord(record, TableWizardCell());
    EXPECT_EQ(loaded.Tekst, QStringLiteral("Zażółć"));
    EXPECT_EQ(loaded.tlo, QStringLiteral("a.gif"));
    EXPECT_TRUE(loaded.SSCheck1);
    EXPECT_EQ(loaded.fillwithcolor2, 0x0000FF);
    EXPECT_EQ(loaded.colspawn, QStringLiteral("2"));
    EXPECT_EQ(loaded.rowspawn, QStringLiteral("0"));
    EXPECT_EQ(loaded.szer, QStringLiteral("50%"));
    EXPECT_EQ(loaded.wys, QStringLiteral("20"));

    // Unchecking SSCheck1 stores BgColor -1 whatever colour is set.
    cell.SSCheck1 = false;
    EXPECT_EQ(RecordFromCell(cell).BgColor, -1);

    // A cell never saved shows as an empty cell, whatever was shown before.
    const TableWizardCell empty = CellFromRecord(TableCellRecord::Missing(), loaded);
    EXPECT_EQ(empty.Tekst, QString());
    EXPECT_EQ(empty.tlo, QString());
    EXPECT_EQ(empty.colspawn, QString());
    EXPECT_EQ(empty.rowspawn, QString());
    EXPECT_EQ(empty.szer, QString());
    EXPECT_FALSE(empty.SSCheck1);
    EXPECT_EQ(empty.fillwithcolor2, 0);
    EXPECT_EQ(empty.polozenie2, 0);
    EXPECT_EQ(empty.polozenie, 0);
}

// Grid column 0 and row 0 are the numbering cells. Grid row 1 is the column-header record, and
// grid row r above 1 is body row r - 1, so grid (2, 3) lands in body cell (2, 2).
TEST(TableWizardTest, GridCellsMapToHeaderAndBodyRecords)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("t.tbl"));
    ASSERT_TRUE(CreateTableFile(path));

    TableWizardCell header;
    header.Tekst = QStringLiteral("nagłówek");
    TableWizardCell body;
    body.Tekst = QStringLiteral("treść");
    EXPECT_TRUE(SaveGridCell(path, 2, 1, header));
    EXPECT_TRUE(SaveGridCell(path, 2, 3, body));
    EXPECT_EQ(TrimFixed(GetColHeader(path, 2).Text), QStringLiteral("nagłówek"));
    EXPECT_EQ(TrimFixed(GetCellInfo(path, 2, 2).Text), QStringLiteral("treść"));
    // Body row 1 of column 2 was never written, so it reads with State -1.
    EXPECT_EQ(GetCellInfo(path, 2, 1).State, -1);

    ASSERT_TRUE(LoadGridCell(path, 2, 1).has_value());
    EXPECT_EQ(TrimFixed(LoadGridCell(path, 2, 1)->Text), QStringLiteral("nagłówek"));
    EXPECT_EQ(TrimFixed(LoadGridCell(path, 2, 3)->Text), QStringLiteral("treść"));
    // Loading an unsaved body cell still gives a value: a record with State -1, not nullopt.
    EXPECT_EQ(LoadGridCell(path, 1, 2)->State, -1);

    // The numbering cells and cells beyond the file have no record: nothing is written.
    const QByteArray before = FileBytes(path);
    // Column 21 and row 102 lie past the file. Each position must make both SaveGridCell and
    // LoadGridCell fail.
    for (const auto &[col, row] : {std::pair{0, 1}, {1, 0}, {21, 1}, {1, 102}}) {
        EXPECT_FALSE(SaveGridCell(path, col, row, body)) << col << "/" << row;
        EXPECT_FALSE(LoadGridCell(path, col, row).has_value()) << col << "/" << row;
    }
    // Comparing the bytes proves that none of the refused saves wrote anything.
    EXPECT_EQ(FileBytes(path), before);
}

// A nested-table text must start with "@//{", and the path is what lies between that prefix and
// the closing brace. Without the brace or the prefix the path is empty, and NestedTableText builds
// the same form back.
TEST(TableWizardTest, NestedTableTextsAndTableExtensions)
{
    EXPECT_TRUE(NamesNestedTable(QStringLiteral("@//{/a/b.tbl}")));
    EXPECT_FALSE(NamesNestedTable(QStringLiteral("x@//{/a/b.tbl}")));
    EXPECT_EQ(NestedTablePath(QStringLiteral("@//{/a/b.tbl}")), QStringLiteral("/a/b.tbl"));
    EXPECT_EQ(NestedTablePath(QStringLiteral("@//{")), QString());
    EXPECT_EQ(NestedTablePath(QStringLiteral("tekst")), QString());
    EXPECT_EQ(NestedTableText(QStringLiteral("/a/b.tbl")), QStringLiteral("@//{/a/b.tbl}"));

    // ".tbl" is added only when the file name has no suffix. A dot in a folder name does not
    // count, any existing suffix of any case or kind stays, and an empty path stays empty.
    EXPECT_EQ(WithTableExtension(QStringLiteral("/x/tab")), QStringLiteral("/x/tab.tbl"));
    EXPECT_EQ(WithTableExtension(QStringLiteral("/x/my.dir/tab")), QStringLiteral("/x/my.dir/tab.tbl"));
    EXPECT_EQ(WithTableExtension(QStringLiteral("/x/tab.TBL")), QStringLiteral("/x/tab.TBL"));
    EXPECT_EQ(WithTableExtension(QStringLiteral("/x/tab.dat")), QStringLiteral("/x/tab.dat"));
    EXPECT_EQ(WithTableExtension(QString()), QString());
}

} // namespace

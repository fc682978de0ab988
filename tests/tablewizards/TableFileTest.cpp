/*
 * Tests for the fixed-layout table file: a 625-byte header, then an index of 11-byte entries (20
 * column-info, 20 column-header, then 100 rows of one row entry plus 20 cell entries), then
 * records appended behind the index. The helpers rebuild byte offsets and entries by hand so each
 * test can check the writer's exact bytes or damage an entry on purpose. Records are addressed
 * through their index entry: a first save appends a record and stores its 1-based position, and a
 * later save rewrites it in place. Failures surface either as a false return with a prompt message
 * or as a thrown OrvError, and every refusal must leave the file's bytes unchanged.
 */
#include "tablewizards/TableFile.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <utility>
#include <vector>

using namespace orv;

using orvtest::FileBytes;

namespace {

// Size of a freshly created file: 625 header bytes plus 220 + 220 index bytes for columns plus 100
// rows × 231 bytes, 625 + 440 + 23100 = 24165.
constexpr qint64 kNewSize = 24165;
// Size of one cell or column-header record, laid out field by field in
// ACellRecordLiesFieldByField.
constexpr qint64 kCell = 1301;

// An ASSERT here ends only this helper, not the calling test, so a failed open or seek leaves the
// test running on unchanged bytes.
void Overwrite(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Reads a little-endian value at a byte offset; the offset plus the value's width must lie inside
// bytes.
qint16 Int16(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<qint16>(bytes.constData() + at);
}

qint32 Int32(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// Builds one index entry: column at 0, row at 2, record position at 4, kind byte at 8, flag at 9.
// Kinds used here are 0 cell, 3 row, 4 column info and 5 column header.
QByteArray EntryBytes(qint16 col, qint16 row, qint32 pos, quint8 kind, qint16 flag = 0)
{
    QByteArray bytes(11, '\0');
    qToLittleEndian(col, bytes.data());
    qToLittleEndian(row, bytes.data() + 2);
    qToLittleEndian(pos, bytes.data() + 4);
    bytes[8] = char(kind);
    qToLittleEndian(flag, bytes.data() + 9);
    return bytes;
}

// Each row block is 231 bytes, its row entry first and then 20 cell entries, so column 0 would be
// the row entry itself. Example: cell (2,3) sits at 1065 + 2 × 231 + 22 = 1549.
qint64 CellEntry(int column, int row)
{
    return 1065 + qint64(row - 1) * 231 + column * 11;
}

// Column-info entries start right after the header; column 2 is at 636.
qint64 ColumnInfoEntry(int column)
{
    return 625 + qint64(column - 1) * 11;
}

// Column-header entries follow the 220 bytes of column-info entries; column 3 is at 867.
qint64 ColumnHeaderEntry(int column)
{
    return 845 + qint64(column - 1) * 11;
}

class TableFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = folder.File(QStringLiteral("t.tbl"));
        ASSERT_TRUE(CreateTableFile(path));
        // The 3 × 4 header does not bound addresses: later tests save column 4's info and use row
        // 7, and the only bounds refused are the index's 20 columns and 100 rows.
        TableHeader header = NewTableHeader(3, 4);
        WriteTableHeader(path, header);
    }

    orvtest::TempFolder folder;
    QString path;
};

// ---- the layout of a new file and of the header ----

TEST(TableFileLayout, ANewFileIsTheZeroHeaderAndTheWholeIndexWithoutRecords)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("nowy.tbl"));
    // Pre-filling a longer file shows that creating truncates to exactly kNewSize instead of
    // writing over the start.
    ASSERT_TRUE(folder.Write(QStringLiteral("nowy.tbl"), QByteArray(30000, 'x')));   // replaced whole
    ASSERT_TRUE(CreateTableFile(path));

    const QByteArray bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), kNewSize);
    // A new file has an all-zero header, so it is not recognised as a table until a header is
    // written.
    EXPECT_EQ(bytes.left(625), QByteArray(625, '\0'));
    EXPECT_FALSE(IsTableFile(path));

    // Every entry: its column and row, no record, its kind, flag 0.
    for (int column = 1; column <= 20; ++column) {
        // Column entries carry row -1; a new file gives every entry position 128 and flag 0.
        EXPECT_EQ(bytes.mid(ColumnInfoEntry(column), 11), EntryBytes(qint16(column), -1, 128, 4)) << column;
        EXPECT_EQ(bytes.mid(ColumnHeaderEntry(column), 11), EntryBytes(qint16(column), -1, 128, 5)) << column;
    }
    for (int row = 1; row <= 100; ++row) {
        // The row entry is the first slot of each row block and carries column -1.
        EXPECT_EQ(bytes.mid(1065 + qint64(row - 1) * 231, 11), EntryBytes(-1, qint16(row), 128, 3)) << row;
        for (int column = 1; column <= 20; ++column)
            EXPECT_EQ(bytes.mid(CellEntry(column, row), 11), EntryBytes(qint16(column), qint16(row), 128, 0))
                << column << "," << row;
    }
}

TEST(TableFileLayout, TheHeaderLiesFieldByFieldWithItsSignatureAndVersionSetAndNothingElseChanges)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("h.tbl"));
    ASSERT_TRUE(CreateTableFile(path));
    const QByteArray before = FileBytes(path);

    TableHeader header;
    header.Columns = 3;
    header.Rows = -2;
    header.BackGround = QStringLiteral("tło.gif");
    header.BgColor = 0x123456;
    header.Align = 4;
    header.VAlign = 2;
    header.NoFlow = -1;
    header.CellSpacing = 5;
    header.CellPadding = 6;
    header.Border = 7;
    header.NoWrap = -1;
    header.Height = QStringLiteral("50%");
    header.Width = QStringLiteral("123456789012");   // longer than its field: cut
    header.Caption = QStringLiteral("Ceny");
    header.CAlign = 1;
    header.CVAlign = 2;
    header.HeaderFirst = -1;
    // WriteTableHeader fills Version and Signature into the caller's header as well as into the
    // file.
    WriteTableHeader(path, header);
    EXPECT_EQ(header.Version, 1);
    // The signature field is 30 bytes: 18 characters padded with 12 blanks.
    EXPECT_EQ(header.Signature, QStringLiteral("ORVANTA TABLE FILE").leftJustified(30, QLatin1Char(' ')));

    const QByteArray bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), kNewSize);
    // Writing the header touches only its first 625 bytes; the index is left as created.
    EXPECT_EQ(bytes.mid(625), before.mid(625));
    EXPECT_EQ(bytes.left(30), QByteArray("ORVANTA TABLE FILE            "));
    EXPECT_EQ(bytes.at(30), 1);
    EXPECT_EQ(Int16(bytes, 31), 3);
    EXPECT_EQ(Int16(bytes, 33), -2);
    // Text fields are stored in a single-byte code page and padded with blanks to their full
    // width.
    EXPECT_EQ(bytes.mid(35, 255), QByteArray("t\xB3o.gif").leftJustified(255, ' '));
    EXPECT_EQ(Int32(bytes, 290), 0x123456);
    EXPECT_EQ(bytes.at(294), 4);
    EXPECT_EQ(bytes.at(295), 2);
    EXPECT_EQ(Int16(bytes, 296), -1);
    EXPECT_EQ(Int16(bytes, 298), 5);
    EXPECT_EQ(Int16(bytes, 300), 6);
    EXPECT_EQ(Int16(bytes, 302), 7);
    // Gaps between fields are written as NULs, not blanks.
    EXPECT_EQ(bytes.mid(304, 12), QByteArray(12, '\0'));
    EXPECT_EQ(Int16(bytes, 316), -1);
    EXPECT_EQ(bytes.mid(318, 4), QByteArray(4, '\0'));
    EXPECT_EQ(bytes.mid(322, 10), QByteArray("50%       "));
    EXPECT_EQ(bytes.mid(332, 4), QByteArray(4, '\0'));
    // A text longer than its field is cut to the field's width, here 12 characters to 10.
    EXPECT_EQ(bytes.mid(336, 10), QByteArray("1234567890"));
    EXPECT_EQ(bytes.mid(346, 255), QByteArray("Ceny").leftJustified(255, ' '));
    EXPECT_EQ(bytes.at(601), 1);
    EXPECT_EQ(bytes.at(602), 2);
    EXPECT_EQ(Int16(bytes, 603), -1);
    EXPECT_EQ(bytes.mid(605, 20), QByteArray(20, '\0'));
    EXPECT_TRUE(IsTableFile(path));

    const TableHeader read = ReadTableHeader(path);
    EXPECT_EQ(read.Signature, header.Signature);
    EXPECT_EQ(read.Version, 1);
    EXPECT_EQ(read.Columns, 3);
    EXPECT_EQ(read.Rows, -2);
    EXPECT_EQ(TrimFixed(read.BackGround), QStringLiteral("tło.gif"));
    EXPECT_EQ(read.BgColor, 0x123456);
    EXPECT_EQ(read.Align, 4);
    EXPECT_EQ(read.VAlign, 2);
    EXPECT_EQ(read.NoFlow, -1);
    EXPECT_EQ(read.CellSpacing, 5);
    EXPECT_EQ(read.CellPadding, 6);
    EXPECT_EQ(read.Border, 7);
    EXPECT_EQ(read.NoWrap, -1);
    // Read-back keeps the padding blanks; only TrimFixed removes them.
    EXPECT_EQ(read.Height, QStringLiteral("50%       "));
    EXPECT_EQ(read.Width, QStringLiteral("1234567890"));
    EXPECT_EQ(TrimFixed(read.Caption), QStringLiteral("Ceny"));
    EXPECT_EQ(read.CAlign, 1);
    EXPECT_EQ(read.CVAlign, 2);
    EXPECT_EQ(read.HeaderFirst, -1);
}

TEST(TableFileLayout, TextsTheCodePageLacksAreReferencesNeverCutInside)
{
    TableCellRecord cell = TableCellWithText(QStringLiteral("Zażółć 日"));
    // A character the code page lacks becomes an 8-byte numeric reference, which is dropped whole
    // when it would overrun the field, as here with 5 + 8 > 10.
    cell.Width = QStringLiteral("12345日");        // 5 + 8 bytes: the reference does not fit
    cell.Height = QStringLiteral("1日");           // 1 + 8 bytes: fits
    const QByteArray bytes = cell.ToBytes();
    ASSERT_EQ(bytes.size(), kCell);
    // Six letters, a blank and the 8-byte reference make 15 bytes; the rest of the 1000-byte text
    // is blanks.
    EXPECT_EQ(bytes.left(15), QByteArray("Za\xBF\xF3\xB3\xE6 &#26085;"));
    EXPECT_EQ(bytes.at(15), ' ');
    EXPECT_EQ(bytes.mid(1278, 10), QByteArray("12345     "));
    EXPECT_EQ(bytes.mid(1288, 10), QByteArray("1&#26085; "));
}

TEST(TableFileLayout, ACellRecordLiesFieldByField)
{
    TableCellRecord cell;
    cell.Text = QStringLiteral("A");
    cell.State = 0;
    cell.BackGround = QStringLiteral("b.gif");
    cell.BgColor = -1;
    cell.ColSpan = 2;
    cell.RowSpan = 3;
    cell.VAlign = 4;
    cell.Width = QStringLiteral("10");
    cell.Height = QStringLiteral("20");
    cell.NoWrap = -1;
    cell.Align = 2;
    const QByteArray bytes = cell.ToBytes();
    ASSERT_EQ(bytes.size(), kCell);
    // Text takes the first 1000 bytes, then State, background, colour, a 12-byte NUL gap, spans,
    // vertical alignment, width, height, no-wrap and alignment, ending at byte 1300.
    EXPECT_EQ(bytes.left(1000), QByteArray("A").leftJustified(1000, ' '));
    EXPECT_EQ(Int16(bytes, 1000), 0);
    EXPECT_EQ(bytes.mid(1002, 255), QByteArray("b.gif").leftJustified(255, ' '));
    EXPECT_EQ(Int32(bytes, 1257), -1);
    EXPECT_EQ(bytes.mid(1261, 12), QByteArray(12, '\0'));
    EXPECT_EQ(Int16(bytes, 1273), 2);
    EXPECT_EQ(Int16(bytes, 1275), 3);
    EXPECT_EQ(bytes.at(1277), 4);
    EXPECT_EQ(bytes.mid(1278, 10), QByteArray("10        "));
    EXPECT_EQ(bytes.mid(1288, 10), QByteArray("20        "));
    EXPECT_EQ(Int16(bytes, 1298), -1);
    EXPECT_EQ(bytes.at(1300), 2);

    // A column-info record is only 6 bytes: a 16-bit Fill and a 32-bit colour, both little-endian.
    const QByteArray info = TableColumnInfo{-1, 0x0000FF}.ToBytes();
    EXPECT_EQ(info, QByteArray::fromHex("ffffff000000"));
}

// ---- records: appended once, rewritten in place ----

TEST_F(TableFileTest, TheFirstRecordLandsBehindTheIndexAndASecondSaveRewritesItInPlace)
{
    TableCellRecord cell = TableCellWithText(QStringLiteral("pierwszy"));
    // Saving writes the stored State back into the caller's record, so the -1 becomes 0.
    cell.State = -1;   // a record read as missing is stored as present
    ASSERT_TRUE(SaveCellInfo(path, 2, 3, cell));
    EXPECT_EQ(cell.State, 0);

    QByteArray bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), kNewSize + kCell);
    // Positions are 1-based: the first record begins at byte kNewSize, just behind the index, and
    // its entry stores kNewSize + 1 = 24166.
    EXPECT_EQ(bytes.mid(CellEntry(2, 3), 11), EntryBytes(2, 3, 24166, 0));
    EXPECT_EQ(bytes.mid(kNewSize, 8), QByteArray("pierwszy"));
    EXPECT_EQ(Int16(bytes, kNewSize + 1000), 0);

    TableCellRecord again = TableCellWithText(QStringLiteral("drugi"));
    // The entry already holds a position, so this save rewrites those bytes and the file does not
    // grow.
    ASSERT_TRUE(SaveCellInfo(path, 2, 3, again));
    bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), kNewSize + kCell);
    EXPECT_EQ(bytes.mid(CellEntry(2, 3), 11), EntryBytes(2, 3, 24166, 0));
    // The shorter text overwrites the longer one completely because the field is blank-padded.
    EXPECT_EQ(bytes.mid(kNewSize, 9), QByteArray("drugi    "));

    const TableCellRecord read = GetCellInfo(path, 2, 3);
    EXPECT_EQ(read.State, 0);
    EXPECT_EQ(TrimFixed(read.Text), QStringLiteral("drugi"));
    EXPECT_EQ(read.BgColor, -1);
}

TEST_F(TableFileTest, TheFileGrowsOnlyByRecordsSavedForTheFirstTime)
{
    // Records are appended in save order whatever their kind: the header first, then the cell,
    // then the 6-byte column info.
    TableCellRecord header3 = TableCellWithText(QStringLiteral("H3"));
    TableCellRecord cell = TableCellWithText(QStringLiteral("C11"));
    ASSERT_TRUE(SaveColHeader(path, 3, header3));
    ASSERT_TRUE(SaveCellInfo(path, 1, 1, cell));
    header3.Text = QStringLiteral("H3 nowy");
    ASSERT_TRUE(SaveColHeader(path, 3, header3));
    QByteArray bytes = FileBytes(path);
    EXPECT_EQ(bytes.size(), kNewSize + 2 * kCell);
    EXPECT_EQ(bytes.mid(ColumnHeaderEntry(3), 11), EntryBytes(3, -1, 24166, 5));
    // Rewriting header 3 after the cell was appended does not move either record.
    EXPECT_EQ(bytes.mid(CellEntry(1, 1), 11), EntryBytes(1, 1, 24166 + kCell, 0));

    // A column record is 6 bytes; saved true the first time, it reads back true.
    ASSERT_TRUE(SaveColInfo(path, 2, TableColumnInfo{-1, 255}));
    ASSERT_TRUE(SaveColInfo(path, 2, TableColumnInfo{-1, 0x00FF00}));
    bytes = FileBytes(path);
    EXPECT_EQ(bytes.size(), kNewSize + 2 * kCell + 6);
    EXPECT_EQ(bytes.mid(ColumnInfoEntry(2), 11), EntryBytes(2, -1, qint32(24166 + 2 * kCell), 4));
    const TableColumnInfo info = GetColInfo(path, 2);
    EXPECT_EQ(info.Fill, -1);
    EXPECT_EQ(info.FillColor, 0x00FF00);

    EXPECT_EQ(TrimFixed(GetColHeader(path, 3).Text), QStringLiteral("H3 nowy"));
    EXPECT_EQ(TrimFixed(GetCellInfo(path, 1, 1).Text), QStringLiteral("C11"));
    // The header keeps its place: saving records never touches it.
    EXPECT_EQ(ReadTableHeader(path).Columns, 3);
}

TEST_F(TableFileTest, RecordsNeverSavedReadAsMissing)
{
    // A missing record comes back with State -1 and every other field zeroed, the text being 1000
    // NULs rather than blanks.
    const TableCellRecord cell = GetCellInfo(path, 4, 7);
    EXPECT_EQ(cell.State, -1);
    EXPECT_EQ(cell.Text, QString(1000, QChar(0)));
    EXPECT_EQ(TrimFixed(cell.Text), QString());
    EXPECT_EQ(cell.BgColor, 0);
    EXPECT_EQ(cell.ColSpan, 0);
    EXPECT_EQ(cell.Align, 0);

    EXPECT_EQ(GetColHeader(path, 20).State, -1);
    const TableColumnInfo info = GetColInfo(path, 1);
    EXPECT_EQ(info.Fill, 0);
    EXPECT_EQ(info.FillColor, 0);

    // Row -1 is the all-zero record, present.
    const TableCellRecord none = GetCellInfo(path, 1, -1);
    EXPECT_EQ(none.State, 0);
    EXPECT_EQ(TrimFixed(none.Text), QString());

    // An entry whose flag is set leads to no record.
    TableCellRecord saved = TableCellWithText(QStringLiteral("x"));
    ASSERT_TRUE(SaveCellInfo(path, 1, 2, saved));
    EXPECT_EQ(GetCellInfo(path, 1, 2).State, 0);
    // Byte 9 of the entry is its flag; setting it makes the reader ignore the stored position.
    Overwrite(path, CellEntry(1, 2) + 9, QByteArray("\x01\x00", 2));
    EXPECT_EQ(GetCellInfo(path, 1, 2).State, -1);
    // Missing records are a silent case: no prompt is shown.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// ---- what the format cannot hold ----

TEST_F(TableFileTest, ColumnsAndRowsOutsideTheIndexAreRefusedWithoutTouchingTheFile)
{
    TableCellRecord cell = TableCellWithText(QStringLiteral("x"));
    const QByteArray before = FileBytes(path);
    // Columns must lie in 1..20 and rows in 1..100; 0, negatives and values just past either end
    // are refused.
    const struct
    {
        qint16 column;
        qint16 row;
    } cases[] = {{0, 1}, {21, 1}, {-1, 1}, {1, 0}, {1, 101}, {20, 101}, {300, 300}};
    for (const auto &c : cases) {
        EXPECT_FALSE(SaveCellInfo(path, c.column, c.row, cell)) << c.column << "," << c.row;
        EXPECT_EQ(GetCellInfo(path, c.column, c.row).State, -1) << c.column << "," << c.row;
    }
    for (const qint16 column : {qint16(0), qint16(21), qint16(-1)}) {
        EXPECT_FALSE(SaveColHeader(path, column, cell)) << column;
        EXPECT_FALSE(SaveColInfo(path, column, TableColumnInfo{-1, 1})) << column;
        EXPECT_EQ(GetColHeader(path, column).State, -1) << column;
        EXPECT_EQ(GetColInfo(path, column).Fill, 0) << column;
    }
    // Neither a refused save nor a refused read changes any byte.
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(TableFileTest, AnEntryOfAnotherColumnOrRowIsReportedAndNeverUsed)
{
    // Two records in place, then their entries damaged to name another column or row.
    TableCellRecord cell = TableCellWithText(QStringLiteral("komórka"));
    TableCellRecord header = TableCellWithText(QStringLiteral("nagłówek"));
    ASSERT_TRUE(SaveCellInfo(path, 2, 3, cell));
    ASSERT_TRUE(SaveColHeader(path, 3, header));
    ASSERT_TRUE(SaveColInfo(path, 4, TableColumnInfo{-1, 255}));
    // Each damaged entry still points at its own record, so only the column or row stored in the
    // entry is wrong.
    Overwrite(path, CellEntry(2, 3), EntryBytes(5, 0, 24166, 0));
    Overwrite(path, ColumnHeaderEntry(3), EntryBytes(3, 2, qint32(24166 + kCell), 5));
    Overwrite(path, ColumnInfoEntry(4), EntryBytes(-2, -1, qint32(24166 + 2 * kCell), 4));
    const QByteArray before = FileBytes(path);

    // Savers return false and prompt with the column and row found in the entry, each padded to
    // two characters.
    EXPECT_FALSE(SaveCellInfo(path, 2, 3, cell));
    EXPECT_FALSE(SaveColHeader(path, 3, header));
    EXPECT_EQ(GetCellInfo(path, 2, 3).State, -1);
    EXPECT_EQ(GetColHeader(path, 3).State, -1);
    EXPECT_EQ(GetColInfo(path, 4).Fill, 0);
    EXPECT_EQ(FileBytes(path), before);
    // Reader messages carry their function name before the same column and row text; the two saves
    // come first because they run first.
    EXPECT_EQ(orvtest::Prompts().Messages(),
              (QStringList{QStringLiteral(" 5/ 0"), QStringLiteral(" 3/ 2"), QStringLiteral("GetCellInfo: 5/ 0"),
                           QStringLiteral("GetColHeader: 3/ 2"), QStringLiteral("GetColInfo:-2/-1")}));
    for (const auto &call : orvtest::Prompts().Calls()) {
        EXPECT_EQ(call.title, QStringLiteral("Orvanta"));
        EXPECT_EQ(call.style, MsgBox::OkOnly);
    }

    // The column-info setter does not check its entry.
    EXPECT_TRUE(SaveColInfo(path, 4, TableColumnInfo{-1, 0x00FF00}));
}

TEST_F(TableFileTest, ADamagedRecordPositionIsRefusedAndNothingIsWritten)
{
    TableCellRecord first = TableCellWithText(QStringLiteral("a"));
    TableCellRecord second = TableCellWithText(QStringLiteral("b"));
    ASSERT_TRUE(SaveCellInfo(path, 1, 1, first));
    ASSERT_TRUE(SaveCellInfo(path, 2, 1, second));

    // Each position is written into cell (2,1)'s entry in turn; cell (1,1)'s record at 24166 must
    // survive all of them.
    const struct
    {
        const char *what;
        qint32 pos;
    } cases[] = {
        {"below 1", -5},
        {"in the header", 200},
        {"in the index", 24000},
        {"past the end", qint32(24166 + 2 * kCell)},
        {"running past the end", qint32(24166 + kCell + 10)},
        {"on the other cell's record", 24166},
        {"into the other cell's record", qint32(24166 + 100)},
    };
    for (const auto &c : cases) {
        Overwrite(path, CellEntry(2, 1), EntryBytes(2, 1, c.pos, 0));
        const QByteArray before = FileBytes(path);
        TableCellRecord record = TableCellWithText(QStringLiteral("nowy"));
        // A bad position is an exception rather than a false return, and the save writes nothing
        // first.
        EXPECT_THROW(SaveCellInfo(path, 2, 1, record), OrvError) << c.what;
        EXPECT_EQ(FileBytes(path), before) << c.what;
        if (c.pos != 24166 && c.pos != 24166 + 100) {   // those two read the other record's bytes
            EXPECT_THROW(GetCellInfo(path, 2, 1), OrvError) << c.what;
        }
    }
    // None of the refused saves reached the first cell's record.
    EXPECT_EQ(TrimFixed(GetCellInfo(path, 1, 1).Text), QStringLiteral("a"));
}

// A file cut short inside its index takes no new record: it would land in the index.
TEST_F(TableFileTest, AFileCutShortInsideItsIndexTakesNoNewRecord)
{
    QFile file(path);
    // 1100 bytes ends inside the first row block, so appending at the end of the file would
    // overwrite index entries.
    ASSERT_TRUE(file.resize(1100));
    const QByteArray before = FileBytes(path);
    TableCellRecord header = TableCellWithText(QStringLiteral("A"));
    EXPECT_THROW(SaveColHeader(path, 1, header), OrvError);
    TableCellRecord cell = TableCellWithText(QStringLiteral("b"));
    EXPECT_THROW(SaveCellInfo(path, 1, 1, cell), OrvError);
    EXPECT_EQ(FileBytes(path), before);
}

TEST(TableFileErrors, ReadingNeverCreatesAFileAndRefusalsCarryTheSystemsReason)
{
    orvtest::TempFolder folder;
    const QString missing = folder.File(QStringLiteral("brak.tbl"));
    EXPECT_FALSE(IsTableFile(missing));
    // Readers and writers alike throw on a missing file, and none of them creates it.
    EXPECT_THROW(ReadTableHeader(missing), OrvError);
    EXPECT_THROW(GetCellInfo(missing, 1, 1), OrvError);
    EXPECT_THROW(GetColHeader(missing, 1), OrvError);
    EXPECT_THROW(GetColInfo(missing, 1), OrvError);
    TableCellRecord cell = TableCellWithText(QStringLiteral("x"));
    EXPECT_THROW(SaveCellInfo(missing, 1, 1, cell), OrvError);
    TableHeader header = NewTableHeader(1, 1);
    EXPECT_THROW(WriteTableHeader(missing, header), OrvError);
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString path = folder.File(QStringLiteral("t.tbl"));
    ASSERT_TRUE(CreateTableFile(path));
    WriteTableHeader(path, header);
    // The seam makes opening this path fail for reading and for writing, with a reason text that
    // the error must end with.
    orvtest::RefusedFiles refused;
    refused.RefuseReading(path);
    refused.RefuseWriting(path);
    try {
        ReadTableHeader(path);
        ADD_FAILURE() << "a refused read went through";
    } catch (const OrvError &error) {
        // The message is the open-failure prefix, the path, a colon and then the system's reason.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Nie można otworzyć pliku tabeli ") + path + u':'))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().endsWith(*refused.Refusal(FileUse::Read, path))) << error.message().toStdString();
    }
    // IsTableFile answers false for a missing file but throws when an existing file cannot be
    // opened.
    EXPECT_THROW(IsTableFile(path), OrvError);
    EXPECT_THROW(SaveCellInfo(path, 1, 1, cell), OrvError);
    // Creating ignores its errors: nothing is made, the old file stays.
    const QByteArray before = FileBytes(path);
    // CreateTableFile reports failure only through its return value.
    EXPECT_FALSE(CreateTableFile(path));
    EXPECT_EQ(FileBytes(path), before);
}

// The superuser may open any file for writing; the mode of a read-only table keeps it all the
// same, for every record writer and for a new file made under its name.
TEST_F(TableFileTest, AReadOnlyFileIsNeverWrittenWhoeverSaves)
{
    TableCellRecord stored = TableCellWithText(QStringLiteral("stary"));
    ASSERT_TRUE(SaveCellInfo(path, 1, 1, stored));
    // Every permission bit for writing is cleared, so the check rests on the file's mode, not on
    // whether an open for writing succeeds.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = FileBytes(path);

    TableCellRecord cell = TableCellWithText(QStringLiteral("nowy"));
    TableHeader header = NewTableHeader(5, 5);
    // The list covers both save paths for cells, in place and appended, plus the column header,
    // column info and table header writers.
    const std::vector<std::pair<const char *, std::function<void()>>> saves = {
        {"a cell rewritten in place", [&] { SaveCellInfo(path, 1, 1, cell); }},
        {"a cell saved for the first time", [&] { SaveCellInfo(path, 2, 2, cell); }},
        {"a column header", [&] { SaveColHeader(path, 1, cell); }},
        {"a column's colour", [&] { SaveColInfo(path, 1, TableColumnInfo{-1, 255}); }},
        {"the header", [&] { WriteTableHeader(path, header); }},
    };
    for (const auto &[what, save] : saves) {
        SCOPED_TRACE(what);
        try {
            save();
            ADD_FAILURE() << "a read-only file was written";
        } catch (const OrvError &error) {
            // Each writer gives the same open-failure message, ending in the read-only text,
            // before any byte is written.
            EXPECT_EQ(error.message(), QStringLiteral("Nie można otworzyć pliku tabeli ") + path + QStringLiteral(": ") +
                                           ReadOnlyFileText());
        }
        EXPECT_EQ(FileBytes(path), before);
    }
    EXPECT_FALSE(CreateTableFile(path));
    EXPECT_EQ(FileBytes(path), before);
}

// A full disk cannot be had on demand; the file-fault seam fails the write as it would.
TEST_F(TableFileTest, AFullDiskIsReportedInWordsAndTheFileKeepsItsBytes)
{
    const QByteArray before = FileBytes(path);
    orvtest::RefusedFiles faults;
    // The seam fails writes to this path with ENOSPC while opening still succeeds.
    faults.FailWriting(path, ENOSPC);
    TableCellRecord cell = TableCellWithText(QStringLiteral("nowy"));
    try {
        SaveCellInfo(path, 1, 1, cell);
        ADD_FAILURE() << "a write on a full disk went through";
    } catch (const OrvError &error) {
        // The write-failure prefix differs from the open-failure one, and ENOSPC is reported as
        // words, not as a number.
        EXPECT_EQ(error.message(),
                  QStringLiteral("Nie można zapisać pliku tabeli ") + path + QStringLiteral(": Brak miejsca na dysku"));
    }
    TableHeader header = NewTableHeader(2, 2);
    EXPECT_THROW(WriteTableHeader(path, header), OrvError);
    // The header writer and a new file under the same name fail on the full disk too, leaving the
    // bytes as they were.
    EXPECT_FALSE(CreateTableFile(path));
    EXPECT_EQ(FileBytes(path), before);
}

// ---- recognising a table file ----

TEST(TableFileRecognition, OnlyTheSignatureTrimmedOfBlanksInTheFirstThirtyBytesCounts)
{
    // The 18-byte signature, which must fill the 30-byte field together with blanks.
    const QByteArray signature("ORVANTA TABLE FILE");
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool table;
    } cases[] = {
        {"empty file", QByteArray(), false},
        {"thirty NULs", QByteArray(30, '\0'), false},
        {"a new table file", QByteArray(kNewSize, '\0'), false},
        {"signature and blanks", signature + QByteArray(12, ' '), true},
        {"signature, blanks, then anything", signature + QByteArray(12, ' ') + "xyz\x01\x02", true},
        {"signature alone, the file ending inside the field", signature, false},
        {"blanks in front", "   " + signature + QByteArray(9, ' '), true},
        {"lower case", QByteArray("orvanta table file") + QByteArray(12, ' '), false},
        {"something else in the field", signature + " X" + QByteArray(10, ' '), false},
        {"a NUL behind it", signature + QByteArray(12, '\0'), false},
        {"an HTML file", QByteArray("<HTML><BODY>ORVANTA TABLE FILE</BODY></HTML>"), false},
    };
    orvtest::TempFolder folder;
    for (const auto &c : cases) {
        ASSERT_TRUE(folder.Write(QStringLiteral("f.tbl"), c.bytes));
        EXPECT_EQ(IsTableFile(folder.File(QStringLiteral("f.tbl"))), c.table) << c.what;
    }
    // An empty path and a folder are both refused instead of throwing.
    EXPECT_FALSE(IsTableFile(QString()));
    QDir(folder.Path()).mkdir(QStringLiteral("folder.tbl"));
    EXPECT_FALSE(IsTableFile(folder.File(QStringLiteral("folder.tbl"))));
}

// ---- names of new table files ----

TEST(TableFileNames, NewNamesFillTheFirstGapInTheTableFolderOfTheProgramFolder)
{
    orvtest::TempFolder folder;
    // TableFolder is built from the global ProgramDir, which ends with a separator here.
    ProgramDir = folder.Path();
    const QString tables = folder.Path() + QStringLiteral("TABELE/");
    EXPECT_EQ(TableFolder(), tables);
    ASSERT_FALSE(QFileInfo::exists(tables));

    // Asking for a name creates the table folder but not the file.
    EXPECT_EQ(GetNewTableFileName(), tables + QStringLiteral("00000000.tbl"));
    EXPECT_TRUE(QFileInfo(tables).isDir());
    EXPECT_FALSE(QFileInfo::exists(tables + QStringLiteral("00000000.tbl")));   // named, not made

    ASSERT_TRUE(folder.Write(QStringLiteral("TABELE/00000000.tbl"), "x"));
    ASSERT_TRUE(folder.Write(QStringLiteral("TABELE/00000002.tbl"), "x"));
    // Names count up from 00000000 and the first one not on disk is returned, here 00000001
    // between 0 and 2.
    EXPECT_EQ(GetNewTableFileName(), tables + QStringLiteral("00000001.tbl"));

    ASSERT_TRUE(folder.Write(QStringLiteral("TABELE/00000001.tbl"), "x"));
    // A folder with the next name counts as taken, so 00000003 is skipped.
    QDir(tables).mkdir(QStringLiteral("00000003.tbl"));
    EXPECT_EQ(GetNewTableFileName(), tables + QStringLiteral("00000004.tbl"));
}

// ---- a whole table in one call ----

TEST(TableFileContent, AWholeTableIsWrittenThroughTheOperationsAndReadsBack)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("w.tbl"));
    TableFileContent content;
    content.Header = NewTableHeader(2, 2);
    content.ColumnInfo[2] = TableColumnInfo{-1, 255};
    content.ColumnHeaders[1] = TableCellWithText(QStringLiteral("A"));
    content.Cells[{2, 1}] = TableCellWithText(QStringLiteral("B"));
    ASSERT_TRUE(WriteTableFile(path, content));

    EXPECT_TRUE(IsTableFile(path));
    // One column-info record and two cell-sized records are appended, one header and one cell;
    // nothing is written for entries left out of the content.
    EXPECT_EQ(FileBytes(path).size(), kNewSize + 6 + 2 * kCell);
    const TableHeader header = ReadTableHeader(path);
    EXPECT_EQ(header.Columns, 2);
    EXPECT_EQ(header.Rows, 2);
    // NewTableHeader sets BgColor and HeaderFirst to -1 along with the sizes.
    EXPECT_EQ(header.BgColor, -1);
    EXPECT_EQ(header.HeaderFirst, -1);
    EXPECT_EQ(GetColInfo(path, 2).FillColor, 255);
    EXPECT_EQ(TrimFixed(GetColHeader(path, 1).Text), QStringLiteral("A"));
    EXPECT_EQ(TrimFixed(GetCellInfo(path, 2, 1).Text), QStringLiteral("B"));
    // A cell absent from the content reads back as missing.
    EXPECT_EQ(GetCellInfo(path, 1, 1).State, -1);
}

} // namespace

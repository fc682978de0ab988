/*
 * Tests reading Paradox tables through OpenDatabase and OpenRecordset. Each test first writes a
 * real table with pxlib's writer through WriteParadoxTable and sometimes damages or replaces files
 * on disk. It then reads the table back, either as text lines through ReadParadoxRecords or field
 * by field through the recordset, and compares the values or the DbXxx error numbers raised. The
 * tests cover every field kind, code-page decoding, memos inside the record and in the .mb blob
 * file, a FIFO in place of the blob file, table naming, truncated files and a self-linked block
 * chain. ReaderSettingsInForce objects hold reader settings only for their own scope.
 */
#include "database/DataSource.h"

#include "SourceReading.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

extern "C" {
#include <paradox.h>
}

#include <cstring>
#include <functional>
#include <vector>

#include <sys/stat.h>

namespace orv {
namespace {

using orvtest::TempFolder;

// One value to write: its field's kind decides which member counts; `isNull` leaves the field's
// bytes at zero, which is how Paradox stores an empty field.
struct ParadoxCell
{
    // When true, the other members are ignored and the field's bytes stay as the zeroed record
    // left them.
    bool isNull = false;
    QByteArray bytes;  // alpha and memo
    // Read for number, currency and timestamp columns.
    double number = 0;
    // Read for short, logical, long, autoinc, date and time columns; each is narrowed to the width
    // of its column when written.
    long whole = 0;
};

ParadoxCell PxCellText(const QByteArray &bytes) { return {false, bytes, 0, 0}; }
ParadoxCell PxCellNumber(double number) { return {false, {}, number, 0}; }
ParadoxCell PxCellWhole(long whole) { return {false, {}, 0, whole}; }
ParadoxCell PxCellNull() { return {true, {}, 0, 0}; }

// type is a pxlib field type code, and length is the field's width in bytes inside the record.
struct ParadoxColumn
{
    const char *name;
    char type;
    int length;
};

// Writes a table with pxlib's writer; a memo column makes a .mb file beside it.
void WriteParadoxTable(const QString &path, const std::vector<ParadoxColumn> &columns,
                       const std::vector<std::vector<ParadoxCell>> &rows, int codePage)
{
    // The library is booted before any other pxlib call.
    PX_boot();
    pxdoc_t *doc = PX_new();
    ASSERT_NE(doc, nullptr);
    // The field array comes from the document's own allocator and is filled in column order, which
    // is the order in which records are laid out.
    auto *fields = static_cast<pxfield_t *>(doc->malloc(doc, columns.size() * sizeof(pxfield_t), "test fields"));
    bool memo = false;
    for (size_t i = 0; i < columns.size(); ++i) {
        fields[i].px_fname = PX_strdup(doc, columns[i].name);
        fields[i].px_ftype = columns[i].type;
        fields[i].px_flen = columns[i].length;
        fields[i].px_fdc = 0;
        // Any memo column means a blob file must be created after the table.
        memo = memo || columns[i].type == pxfMemoBLOb;
    }
    // Creates a table file of the non-indexed kind.
    ASSERT_GE(PX_create_file(doc, fields, static_cast<int>(columns.size()), QFile::encodeName(path).constData(),
                             pxfFileTypNonIndexDB),
              0);
    // PX_set_value takes a float, so the code page is cast to one.
    PX_set_value(doc, "codepage", static_cast<float>(codePage));
    pxblob_t *blob = nullptr;
    if (memo) {
        blob = PX_new_blob(doc);
        const QFileInfo info(path);
        // The blob file goes in the same folder under the table's base name, so "m.db" gets
        // "m.mb".
        const QString blobPath = info.dir().filePath(info.completeBaseName() + QStringLiteral(".mb"));
        ASSERT_GE(PX_create_blob_file(blob, QFile::encodeName(blobPath).constData()), 0);
        // Attaching the blob file lets PX_put_data_blob store memos there.
        doc->px_blob = blob;
    }
    const int size = PX_get_recordsize(doc);
    for (const auto &row : rows) {
        QByteArray data(size, '\0');
        int offset = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            char *at = data.data() + offset;
            const ParadoxCell &cell = row[i];
            const int length = columns[i].length;
            // The offset advances before the null check, so a skipped field still takes up its
            // width and later fields keep their places.
            offset += length;
            if (cell.isNull)
                continue;
            switch (columns[i].type) {
            case pxfAlpha: {
                // A copy is made because the put functions take a non-const char pointer.
                QByteArray text = cell.bytes;
                PX_put_data_alpha(doc, at, length, text.data());
                break;
            }
            case pxfMemoBLOb: {
                QByteArray text = cell.bytes;
                PX_put_data_blob(doc, at, length, text.data(), static_cast<int>(text.size()));
                break;
            }
            case pxfNumber:
            case pxfCurrency:
            case pxfTimestamp:
                PX_put_data_double(doc, at, length, cell.number);
                break;
            case pxfShort:
                PX_put_data_short(doc, at, length, static_cast<short>(cell.whole));
                break;
            case pxfLogical:
                PX_put_data_byte(doc, at, length, static_cast<char>(cell.whole));
                break;
            default:  // long, autoinc, date, time
                PX_put_data_long(doc, at, length, static_cast<int>(cell.whole));
                break;
            }
        }
        // The whole record buffer is handed over, with null fields still zero.
        ASSERT_GE(PX_put_record(doc, data.data()), 0);
    }
    // Closing the table closes its blob file as well.
    PX_close(doc);
    PX_delete(doc);
}

QStringList ReadParadoxRecords(const QString &folder, const QString &table, const QStringList &fields)
{
    // "Paradox 4.x;" selects the reader. Each record becomes one line with its fields joined by
    // "|", and a null field shows as "<null>".
    return orvtest::RecordLines(*OpenDatabase(folder, QStringLiteral("Paradox 4.x;"))->OpenRecordset(table), fields,
                                QStringLiteral("<null>"));
}

// Days from 1 January 0001 as Paradox counts them (that day is day 1).
long ParadoxDays(int year, int month, int day)
{
    return static_cast<long>(QDate(year, month, day).toJulianDay() - 1721425);
}

// Each width is the storage size of its kind: 8 bytes for the doubles, 4 for long, date and time,
// 2 for short and 1 for logical.
const std::vector<ParadoxColumn> kParadoxKinds = {
    {"Name", pxfAlpha, 20}, {"Amount", pxfNumber, 8}, {"Small", pxfShort, 2}, {"Big", pxfLong, 4},
    {"Day", pxfDate, 4},    {"Done", pxfLogical, 1},  {"At", pxfTime, 4},     {"Stamp", pxfTimestamp, 8},
    {"Cash", pxfCurrency, 8},
};

TEST(ParadoxSourceTest, ValuesOfEveryKind)
{
    TempFolder folder;
    // The two leading spaces must come back unchanged, as the expected first line shows.
    const QByteArray cp852("\x20\x20\x5a\x61\xbe\xa2\x88\x86\x20\xa4\x97");  // "  Zażółć ĄŚ"
    // Days times 86400 plus 13:04:05 (47045 seconds), all in milliseconds. The same 47045000 ms is
    // written to the time column of this row.
    const double stampMsecs = (static_cast<double>(ParadoxDays(2024, 2, 29)) * 86400.0 + 13 * 3600 + 4 * 60 + 5) * 1000.0;
    WriteParadoxTable(folder.File(QStringLiteral("kinds.db")), kParadoxKinds,
                      {
                          {PxCellText(cp852), PxCellNumber(-0.25), PxCellWhole(-7), PxCellWhole(2000000000), PxCellWhole(ParadoxDays(2024, 2, 29)),
                           PxCellWhole(1), PxCellWhole((13 * 3600 + 4 * 60 + 5) * 1000), PxCellNumber(stampMsecs), PxCellNumber(12.5)},
                          {PxCellNull(), PxCellNull(), PxCellNull(), PxCellNull(), PxCellNull(), PxCellNull(), PxCellNull(), PxCellNull(), PxCellNull()},
                          {PxCellText("<b>&amp;"), PxCellNumber(1e15), PxCellWhole(0), PxCellWhole(-1), PxCellWhole(ParadoxDays(1, 1, 1)),
                           PxCellWhole(0), PxCellNull(), PxCellNull(), PxCellNumber(-1234567.89)},
                          {PxCellText("x"), PxCellNumber(1.5e-7), PxCellWhole(32767), PxCellWhole(0), PxCellWhole(ParadoxDays(9999, 12, 31)),
                           PxCellNull(), PxCellNull(), PxCellNull(), PxCellNumber(0)},
                      },
                      852);
    // The field names are given in a case different from the columns, so lookup does not depend on
    // case.
    EXPECT_EQ(ReadParadoxRecords(folder.Path(), QStringLiteral("kinds.db"),
                                 {QStringLiteral("NAME"), QStringLiteral("amount"), QStringLiteral("Small"),
                                  QStringLiteral("big"), QStringLiteral("day"), QStringLiteral("done"),
                                  QStringLiteral("at"), QStringLiteral("stamp"), QStringLiteral("cash")}),
              QStringList({
                  QStringLiteral("  Zażółć ĄŚ|-0.25|-7|2000000000|2024-02-29|Tak|1899-12-30 13:04:05|2024-02-29 13:04:05|12.5"),
                  QStringLiteral("<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"),
                  QStringLiteral("<b>&amp;|1E+15|0|-1|0001-01-01|Nie|<null>|<null>|-1234567.89"),
                  QStringLiteral("x|1.5E-07|32767|0|9999-12-31|<null>|<null>|<null>|0"),
              }));
}

TEST(ParadoxSourceTest, TextByTheTableCodePage)
{
    const QByteArray cp1250("\x5a\x61\xbf\xf3\xb3\xe6\x20\xa5\x8c");
    const QByteArray cp852("\x5a\x61\xbe\xa2\x88\x86\x20\xa4\x97");
    struct Case
    {
        int codePage;
        QByteArray bytes;
    };
    // The same text is stored in two code pages; the table's code page setting alone decides how
    // it is decoded, so both cases must read the same string.
    const Case cases[] = {{852, cp852}, {1250, cp1250}};
    for (const Case &c : cases) {
        TempFolder folder;
        WriteParadoxTable(folder.File(QStringLiteral("pl.db")), {{"Name", pxfAlpha, 20}}, {{PxCellText(c.bytes)}}, c.codePage);
        EXPECT_EQ(ReadParadoxRecords(folder.Path(), QStringLiteral("pl.db"), {QStringLiteral("name")}),
                  QStringList{QStringLiteral("Zażółć ĄŚ")})
            << c.codePage;
    }
}

TEST(ParadoxSourceTest, MemosInTheRecordAndInTheBlobFile)
{
    TempFolder folder;
    const QByteArray longMemo = QByteArray("Zdanie ").repeated(100) + "\x88\x86";  // ends in "łć" (CP852)
    // The first memo is short, while the 702-byte and 7000-byte ones are far longer than the
    // 20-byte field.
    WriteParadoxTable(folder.File(QStringLiteral("m.db")), {{"Name", pxfAlpha, 10}, {"Note", pxfMemoBLOb, 20}},
                      {{PxCellText("short"), PxCellText("kr\xa2tka")},
                       {PxCellText("long"), PxCellText(longMemo)},
                       {PxCellText("none"), PxCellNull()},
                       {PxCellText("huge"), PxCellText(QByteArray("0123456789").repeated(700))}},
                      852);
    const QStringList fields = {QStringLiteral("Name"), QStringLiteral("Note")};
    EXPECT_EQ(ReadParadoxRecords(folder.Path(), QStringLiteral("m.db"), fields),
              QStringList({QStringLiteral("short|krótka"),
                           QStringLiteral("long|") + QStringLiteral("Zdanie ").repeated(100) + QStringLiteral("łć"),
                           QStringLiteral("none|<null>"),
                           QStringLiteral("huge|") + QStringLiteral("0123456789").repeated(700)}));

    // Without its blob file the long memo cannot be read; the other fields still can.
    ASSERT_TRUE(QFile::remove(folder.File(QStringLiteral("m.mb"))));
    // The table is reopened with "Paradox 3.x;" after the blob file is gone; MoveNext goes to the
    // "long" record.
    auto recordset = OpenDatabase(folder.Path(), QStringLiteral("Paradox 3.x;"))->OpenRecordset(QStringLiteral("m.db"));
    recordset->MoveNext();
    EXPECT_EQ(orvtest::ErrorNumberOf([&] { recordset->Value(QStringLiteral("Note")); }), DbReadFailed);
    EXPECT_EQ(FieldValueText(recordset->Value(QStringLiteral("Name"))), QStringLiteral("long"));
}

// A FIFO standing where a table's blob file is looked for would hold the reader in its opening
// until something writes to it: a table with a memo field, whose longer memos are read from that
// file, is refused with the reason, at once; one without such fields never opens it and is read.
TEST(ParadoxSourceTest, AFifoInPlaceOfTheBlobFile)
{
    struct Case
    {
        std::vector<ParadoxColumn> columns;
        std::vector<std::vector<ParadoxCell>> rows;
        QStringList read;  // nothing: refused
    };
    const Case cases[] = {
        {{{"Name", pxfAlpha, 10}, {"Note", pxfMemoBLOb, 20}},
         {{PxCellText("huge"), PxCellText(QByteArray("0123456789").repeated(700))}},
         {}},
        {{{"Name", pxfAlpha, 10}, {"Small", pxfShort, 2}},
         {{PxCellText("one"), PxCellWhole(1)}},
         {QStringLiteral("one|1")}},
    };
    // These settings stay in force for both cases of the loop.
    const orvtest::ReaderSettingsInForce patient(20000);
    for (const Case &c : cases) {
        TempFolder folder;
        WriteParadoxTable(folder.File(QStringLiteral("m.db")), c.columns, c.rows, 852);
        const QString blob = folder.File(QStringLiteral("m.mb"));
        // The result is not checked, since a table without memos may have no blob file to remove.
        QFile::remove(blob);
        // A POSIX named pipe with owner-only access takes the blob file's place.
        ASSERT_EQ(mkfifo(QFile::encodeName(blob).constData(), 0600), 0);
        QElapsedTimer clock;
        clock.start();
        // The folder as the import names it, without a separator at its end.
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf(
            [&] { return ReadParadoxRecords(QDir::cleanPath(folder.Path()), QStringLiteral("m.db"), {}); });
        // Five seconds is the bound for "at once": a reader blocked in opening the FIFO would not
        // return at all.
        EXPECT_LT(clock.elapsed(), 5000);
        if (c.read.isEmpty()) {
            EXPECT_EQ(read.number, DbCannotOpenFile);
            // The message names the full path of the FIFO.
            EXPECT_EQ(read.message, QStringLiteral("Plik %1 nie jest zwykłym plikiem").arg(blob));
        } else {
            EXPECT_EQ(read.number, 0) << read.message.toStdString();
            EXPECT_EQ(read.lines, c.read);
        }
    }
}

TEST(ParadoxSourceTest, NamesOrderAndFailures)
{
    TempFolder folder;
    // Quotes, a semicolon and spaces in the file name must pass through to the reader unchanged.
    const QString odd = QStringLiteral("it's \"a\"; b c.db");
    WriteParadoxTable(folder.File(odd), {{"Zeta", pxfAlpha, 5}, {"Alpha", pxfShort, 2}},
                      {{PxCellText("z"), PxCellWhole(3)}}, 852);
    ASSERT_TRUE(folder.Write(QStringLiteral("text.db"), QByteArray("This is no table at all, only some text.\n").repeated(20)));
    ASSERT_TRUE(folder.Write(QStringLiteral("empty.db"), QByteArray()));
    auto database = OpenDatabase(folder.Path(), QStringLiteral("Paradox 4.x;"));
    // An empty list is expected even though the folder holds three .db files.
    EXPECT_TRUE(database->TableNames().isEmpty());
    auto recordset = database->OpenRecordset(odd);
    // The names keep their stored case and table order, not alphabetical order.
    EXPECT_EQ(recordset->FieldNames(), QStringList({QStringLiteral("Zeta"), QStringLiteral("Alpha")}));
    // Upper-case "ALPHA" finds "Alpha", and the short 3 reads as "3".
    EXPECT_EQ(FieldValueText(recordset->Value(QStringLiteral("ALPHA"))), QStringLiteral("3"));
    EXPECT_EQ(orvtest::ErrorNumberOf([&] { recordset->Value(QStringLiteral("Beta")); }), DbNoSuchField);
    // The table has one record, so one MoveNext reaches the end. After that, both Value and
    // MoveNext raise DbNoCurrentRecord.
    recordset->MoveNext();
    EXPECT_TRUE(recordset->AtEnd());
    EXPECT_EQ(orvtest::ErrorNumberOf([&] { recordset->Value(QStringLiteral("Zeta")); }), DbNoCurrentRecord);
    EXPECT_EQ(orvtest::ErrorNumberOf([&] { recordset->MoveNext(); }), DbNoCurrentRecord);

    struct Case
    {
        const char *name;
        int number;
    };
    // A missing file cannot be opened, and content that is not a Paradox table is the wrong kind.
    // A name that is empty, is "..", climbs out of the folder or contains a backslash is rejected
    // as no such table.
    const Case cases[] = {
        {"missing.db", DbCannotOpenFile}, {"text.db", DbNotThisKindOfFile}, {"empty.db", DbNotThisKindOfFile}, {"..", DbNoSuchTable},
        {"../x.db", DbNoSuchTable},       {"a\\b.db", DbNoSuchTable},       {"", DbNoSuchTable},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orvtest::ErrorNumberOf([&] { database->OpenRecordset(QString::fromUtf8(c.name)); }), c.number) << c.name;
}

TEST(ParadoxSourceTest, DamagedTablesFailWithoutHarm)
{
    // A table cut short, and one whose blocks are overwritten: each either opens and fails on
    // a read, or does not open; none may take the program down.
    std::vector<std::vector<ParadoxCell>> rows;
    // 300 records of 12 bytes each give a file long enough for every cut below.
    for (int i = 0; i < 300; ++i)
        rows.push_back({PxCellText("row " + QByteArray::number(i)), PxCellWhole(i)});
    // Each case gets a fresh folder and table, which is then cut to this length.
    for (qint64 cut : {100, 2048, 2048 + 1000, 4096 + 100}) {
        TempFolder folder;
        WriteParadoxTable(folder.File(QStringLiteral("t.db")), {{"Name", pxfAlpha, 10}, {"Number", pxfShort, 2}}, rows, 852);
        QFile file(folder.File(QStringLiteral("t.db")));
        // This guards that resize really shortens the file.
        ASSERT_GT(file.size(), cut);
        ASSERT_TRUE(file.resize(cut));
        QStringList read;
        const int number = orvtest::ErrorNumberOf([&] {
            read = ReadParadoxRecords(folder.Path(), QStringLiteral("t.db"), {QStringLiteral("Name"), QStringLiteral("Number")});
        });
        // Every cut must end in one of the two errors; the count of records read so far is printed
        // when it does not.
        EXPECT_TRUE(number == DbNotThisKindOfFile || number == DbReadFailed) << cut << ": " << number << ", "
                                                                             << read.size() << " records read";
    }
}

TEST(ParadoxSourceTest, BlockListPointingAtItselfIsAnErrorInSeconds)
{
    // The library follows the chain of data blocks past the count in the header; a block whose
    // "next block" is itself keeps it there for ever. The reader gives up once the reading has
    // taken more CPU time than the table's size can need, and the import fails with the
    // reader's error, while this process goes on.
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("petla.db"));
    WriteParadoxTable(path, {{"Name", pxfAlpha, 10}}, {{PxCellText("a")}, {PxCellText("b")}}, 852);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray head = file.read(4);
    // Bytes 2 and 3, read as little-endian, give the header's size, and the first data block
    // starts at that offset.
    const qint64 firstBlock = qFromLittleEndian<quint16>(head.constData() + 2);  // the header's size
    ASSERT_TRUE(file.seek(firstBlock));
    // The first data block is block 1, so writing 1 as a 16-bit little-endian number at its start
    // makes its next-block link point at itself.
    const char itself[2] = {1, 0};
    ASSERT_EQ(file.write(itself, 2), 2);
    file.close();

    {
        // This setting applies only inside the braces, so it ends before the sound table is read.
        const orvtest::ReaderSettingsInForce shortTime(1500);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(orvtest::ErrorNumberOf([&] { ReadParadoxRecords(folder.Path(), QStringLiteral("petla.db"), {}); }),
                  DbReaderStopped);
        // Sixty seconds bounds "in seconds" while leaving room for a slow machine.
        EXPECT_LT(clock.elapsed(), 60000);
    }
    // A sound table beside it is read as before.
    WriteParadoxTable(folder.File(QStringLiteral("dobra.db")), {{"Name", pxfAlpha, 10}}, {{PxCellText("a")}}, 852);
    EXPECT_EQ(ReadParadoxRecords(folder.Path(), QStringLiteral("dobra.db"), {}), QStringList{QStringLiteral("a")});
}

} // namespace
} // namespace orv

#include "database/DataSource.h"

#include "DBase7Table.h"
#include "DbfTables.h"
#include "Oracles.h"
#include "SourceReading.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstring>
#include <vector>

#include <sys/stat.h>

namespace orv {
namespace {

using orvtest::TempFolder;

struct DbfColumn
{
    const char *name;
    char type;
    int width;
    int decimals;
};

// Writes a table with shapelib's writer: every value is the raw text of its field (padded with
// blanks by the writer), so the tests control the bytes exactly. Afterwards the version byte and
// the language byte are put in place.
void WriteDbfTable(const QString &path, const std::vector<DbfColumn> &columns,
                   const std::vector<std::vector<QByteArray>> &rows, const std::vector<int> &deleted,
                   unsigned char languageByte, unsigned char version = 0x03)
{
    // shapelib names the file it writes itself (base name + ".dbf"): it is written under a
    // plain name and then given its own.
    const QString written = QFileInfo(path).dir().filePath(QStringLiteral("writing.dbf"));
    DBFHandle handle = DBFCreate(QFile::encodeName(written).constData());
    ASSERT_NE(handle, nullptr) << path.toStdString();
    for (const DbfColumn &column : columns)
        ASSERT_GE(DBFAddNativeFieldType(handle, column.name, column.type, column.width, column.decimals), 0);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int field = 0; field < static_cast<int>(columns.size()); ++field) {
            QByteArray value = rows[row][field];
            value.append(QByteArray(columns[field].width - value.size(), ' '));
            DBFWriteAttributeDirectly(handle, row, field, value.data());
        }
    }
    for (int row : deleted)
        DBFMarkRecordDeleted(handle, row, 1);
    DBFClose(handle);
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(written, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes[0] = static_cast<char>(version);
    bytes[29] = static_cast<char>(languageByte);
    file.seek(0);
    file.write(bytes);
}

// Every record of the table as the generators write it: the values of `fields` joined by "|",
// a Null shown as "<null>".
QStringList ReadDbfRecords(const QString &folder, const QString &table, const QStringList &fields,
                           const QString &connect = QStringLiteral("DBase IV;"))
{
    return orvtest::RecordLines(*OpenDatabase(folder, connect)->OpenRecordset(table), fields, QStringLiteral("<null>"));
}

const std::vector<DbfColumn> kDbfKinds = {
    {"NAME", 'C', 20, 0}, {"AMOUNT", 'N', 20, 6}, {"RATE", 'F', 20, 10}, {"DAY", 'D', 8, 0}, {"DONE", 'L', 1, 0},
};

TEST(DbfSourceTest, ValuesOfEveryKind)
{
    TempFolder folder;
    WriteDbfTable(folder.File(QStringLiteral("kinds.dbf")), kDbfKinds,
                  {
                      {"  lead and trail  ", "7", "-0.25", "20240229", "T"},
                      {"", "", "", "", "?"},
                      {"<b>&amp;", "-123456789012345", "1.5E-07", "        ", "n"},
                      {"deleted", "1", "1", "20000101", "T"},
                      {"last", "0.000001", "1E+15", "00010101", "Y"},
                      {"x", "-2", "2.5", "19991231", "f"},
                      {"stars", "*****", "", "00000000", "x"},
                  },
                  {3}, 0xC8);
    const QStringList fields = {QStringLiteral("NAME"), QStringLiteral("AMOUNT"), QStringLiteral("RATE"),
                                QStringLiteral("DAY"), QStringLiteral("DONE")};
    EXPECT_EQ(ReadDbfRecords(folder.Path(), QStringLiteral("kinds.dbf"), fields),
              QStringList({
                  QStringLiteral("  lead and trail|7|-0.25|2024-02-29|Tak"),
                  QStringLiteral("<null>|<null>|<null>|<null>|<null>"),
                  QStringLiteral("<b>&amp;|-123456789012345|1.5E-07|<null>|Nie"),
                  QStringLiteral("last|1E-06|1E+15|0001-01-01|Tak"),
                  QStringLiteral("x|-2|2.5|1999-12-31|Nie"),
                  QStringLiteral("stars|<null>|<null>|<null>|<null>"),
              }));
}

// A number or a date that its field cannot hold is damage, as python3-dbf takes it: the table is
// refused at that record, naming the field, instead of giving the value empty.
TEST(DbfSourceTest, AValueItsFieldCannotHoldRefusesTheTable)
{
    struct Case
    {
        QByteArray amount;
        QByteArray day;
        QString fault;
    };
    const Case cases[] = {
        {"garbage", "", QStringLiteral("pole AMOUNT rekordu 2 nie zawiera liczby")},
        {"1,5", "", QStringLiteral("pole AMOUNT rekordu 2 nie zawiera liczby")},
        {"", "2024023x", QStringLiteral("pole DAY rekordu 2 nie zawiera daty")},
        {"", "20230229", QStringLiteral("pole DAY rekordu 2 nie zawiera daty")},
        {"", "20241301", QStringLiteral("pole DAY rekordu 2 nie zawiera daty")},
        {"", "00000101", QStringLiteral("pole DAY rekordu 2 nie zawiera daty")},
        {"", "+2024011", QStringLiteral("pole DAY rekordu 2 nie zawiera daty")},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        WriteDbfTable(folder.File(QStringLiteral("kinds.dbf")), kDbfKinds,
                      {{"good", "1", "", "20240229", "T"}, {"bad", c.amount, "", c.day, " "}}, {}, 0xC8);
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf(
            [&] { return ReadDbfRecords(QDir::cleanPath(folder.Path()), QStringLiteral("kinds.dbf"), {}); });
        EXPECT_EQ(read.number, DbReadFailed) << c.fault.toStdString();
        EXPECT_EQ(read.message, QStringLiteral("Tabela %1 jest uszkodzona: ").arg(folder.File(QStringLiteral("kinds.dbf")))
                                    + c.fault);
    }
}

TEST(DbfSourceTest, TextByTheLanguageByte)
{
    const QByteArray cp1250("\x5a\x61\xbf\xf3\xb3\xe6\x20\xa5\x8c");
    const QByteArray cp852("\x5a\x61\xbe\xa2\x88\x86\x20\xa4\x97");
    struct Case
    {
        unsigned char languageByte;
        QByteArray bytes;
    };
    const Case cases[] = {
        {0x64, cp852}, {0x1F, cp852}, {0x23, cp852}, {0xC8, cp1250}, {0x57, cp1250}, {0x00, cp1250},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        WriteDbfTable(folder.File(QStringLiteral("pl.dbf")), {{"NAME", 'C', 20, 0}}, {{c.bytes}}, {}, c.languageByte);
        EXPECT_EQ(ReadDbfRecords(folder.Path(), QStringLiteral("pl.dbf"), {QStringLiteral("name")}),
                  QStringList{QStringLiteral("Zażółć ĄŚ")})
            << int(c.languageByte);
    }
}

// Some tables marked 1252 hold 1250's letters ("Ź" 0x8F, which 1252 leaves undefined). Such a
// table is read, each undefined byte as U+FFFD, never refused.
TEST(DbfSourceTest, BytesTheCodePageLeavesUndefinedAreReadNotRefused)
{
    struct Case
    {
        unsigned char languageByte;
        std::vector<QByteArray> names;
        QStringList read;
    };
    const Case cases[] = {
        // "Źródło", "Ćma" in Windows-1250, the table marked 1252.
        {0x03, {QByteArray("\x8fr\xf3" "d\xb3o"), QByteArray("\xc6ma")}, {u"\uFFFDród³o"_qs, u"Æma"_qs}},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        std::vector<std::vector<QByteArray>> rows;
        for (const QByteArray &name : c.names)
            rows.push_back({name, "1"});
        WriteDbfTable(folder.File(QStringLiteral("dos.dbf")), {{"NAZWA", 'C', 20, 0}, {"ILOSC", 'N', 5, 0}}, rows, {},
                      c.languageByte);
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf([&] {
            return ReadDbfRecords(folder.Path(), QStringLiteral("dos.dbf"), {QStringLiteral("NAZWA")},
                                  QStringLiteral("DBase III;"));
        });
        EXPECT_EQ(read.message, QString()) << int(c.languageByte);
        EXPECT_EQ(read.lines, c.read) << int(c.languageByte);
    }
}

TEST(DbfSourceTest, FieldNamesInTableOrderAndFoundInAnyCase)
{
    TempFolder folder;
    WriteDbfTable(folder.File(QStringLiteral("t.dbf")), kDbfKinds, {{"a", "1", "2", "20200101", "T"}}, {}, 0x03);
    auto recordset = OpenDatabase(folder.Path(), QStringLiteral("DBase III;"))->OpenRecordset(QStringLiteral("t.dbf"));
    EXPECT_EQ(recordset->FieldNames(), QStringList({QStringLiteral("NAME"), QStringLiteral("AMOUNT"),
                                                    QStringLiteral("RATE"), QStringLiteral("DAY"),
                                                    QStringLiteral("DONE")}));
    EXPECT_EQ(FieldValueText(recordset->Value(QStringLiteral("name"))), QStringLiteral("a"));
    EXPECT_EQ(FieldValueText(recordset->Value(QStringLiteral("Amount"))), QStringLiteral("1"));
    EXPECT_EQ(orvtest::ErrorNumberOf([&] { recordset->Value(QStringLiteral("NAMES")); }), DbNoSuchField);
    recordset->MoveNext();
    EXPECT_TRUE(recordset->AtEnd());
    EXPECT_EQ(orvtest::ErrorNumberOf([&] { recordset->Value(QStringLiteral("NAME")); }), DbNoCurrentRecord);
    EXPECT_EQ(orvtest::ErrorNumberOf([&] { recordset->MoveNext(); }), DbNoCurrentRecord);
}

TEST(DbfSourceTest, AllDeletedOrEmptyTableStandsAtItsEnd)
{
    TempFolder folder;
    WriteDbfTable(folder.File(QStringLiteral("gone.dbf")), {{"NAME", 'C', 5, 0}}, {{"a"}, {"b"}}, {0, 1}, 0x03);
    WriteDbfTable(folder.File(QStringLiteral("none.dbf")), {{"NAME", 'C', 5, 0}}, {}, {}, 0x03);
    EXPECT_TRUE(ReadDbfRecords(folder.Path(), QStringLiteral("gone.dbf"), {QStringLiteral("NAME")}).isEmpty());
    EXPECT_TRUE(ReadDbfRecords(folder.Path(), QStringLiteral("none.dbf"), {QStringLiteral("NAME")}).isEmpty());
}

TEST(DbfSourceTest, TableFileNamesAreData)
{
    const char *names[] = {"it's \"quoted\".dbf", "a;b c.dbf", "DROP TABLE x; --.dbf", "ż ó.DBF", "x.y.dbf"};
    for (const char *name : names) {
        TempFolder folder;
        const QString table = QString::fromUtf8(name);
        WriteDbfTable(folder.File(table), {{"NAME", 'C', 10, 0}}, {{"ok"}}, {}, 0x03);
        ASSERT_TRUE(QFile::exists(folder.File(table))) << name;
        EXPECT_EQ(ReadDbfRecords(folder.Path(), table, {QStringLiteral("NAME")}), QStringList{QStringLiteral("ok")})
            << name;
    }
}

TEST(DbfSourceTest, TheFileNamedIsTheFileRead)
{
    // A table file with another extension beside a .dbf of the same base name: the named one
    // is read, not its neighbour.
    TempFolder folder;
    WriteDbfTable(folder.File(QStringLiteral("t.dbf")), {{"NAME", 'C', 10, 0}}, {{"dbf"}}, {}, 0x03);
    WriteDbfTable(folder.File(QStringLiteral("other.dbf")), {{"NAME", 'C', 10, 0}}, {{"dat"}}, {}, 0x03);
    ASSERT_TRUE(QFile::rename(folder.File(QStringLiteral("other.dbf")), folder.File(QStringLiteral("t.dat"))));
    EXPECT_EQ(ReadDbfRecords(folder.Path(), QStringLiteral("t.dat"), {QStringLiteral("NAME")}),
              QStringList{QStringLiteral("dat")});
    EXPECT_EQ(orvtest::ErrorNumberOf([&] {
                  ReadDbfRecords(folder.Path(), QStringLiteral("t"), {QStringLiteral("NAME")});
              }),
              DbCannotOpenFile);
}

TEST(DbfSourceTest, FailuresByNumber)
{
    TempFolder folder;
    WriteDbfTable(folder.File(QStringLiteral("t.dbf")), {{"NAME", 'C', 10, 0}}, {{"a"}}, {}, 0x03);
    ASSERT_TRUE(folder.Write(QStringLiteral("text.dbf"), QByteArray("This is no table at all, only some text.\n")));
    ASSERT_TRUE(folder.Write(QStringLiteral("short.dbf"), QByteArray("\x03\x01")));
    ASSERT_TRUE(folder.Write(QStringLiteral("empty.dbf"), QByteArray()));
    auto database = OpenDatabase(folder.Path(), QStringLiteral("FoxPro 2.6;"));
    EXPECT_TRUE(database->TableNames().isEmpty());
    struct Case
    {
        const char *name;
        int number;
    };
    const Case cases[] = {
        {"missing.dbf", DbCannotOpenFile},
        {"text.dbf", DbNotThisKindOfFile},
        {"short.dbf", DbNotThisKindOfFile},
        {"empty.dbf", DbNotThisKindOfFile},
        {"..", DbNoSuchTable},
        {".", DbNoSuchTable},
        {"", DbNoSuchTable},
        {"../t.dbf", DbNoSuchTable},
        {"sub/t.dbf", DbNoSuchTable},
        {"..\\t.dbf", DbNoSuchTable},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orvtest::ErrorNumberOf([&] { database->OpenRecordset(QString::fromUtf8(c.name)); }), c.number) << c.name;
    EXPECT_EQ(orvtest::ErrorNumberOf([] { OpenDatabase(QStringLiteral("/nonexistent/folder"), QStringLiteral("DBase IV;")); }),
              DbCannotOpenFile);
}

// A dBase 7 table is refused as a file that is no dBase table, as tables of other unknown levels
// are, instead of being read by the older layout as one field named after its language driver.
// The level byte alone does not refuse a table of the older layout that carries it.
TEST(DbfSourceTest, DBase7TablesAreRefused)
{
    TempFolder folder;
    const std::vector<orvtest::DBase7Column> columns = {
        {"NAZWISKO_KLIENTA_Z_DLUGA_NAZWA", 'C', 20, 0}, {"ILOSC", 'N', 5, 0}, {"DZIEN", 'D', 8, 0}};
    ASSERT_TRUE(folder.Write(QStringLiteral("poziom7.dbf"),
                             orvtest::DBase7Table(columns, {{"Kowalski", "   12", "20261215"}, {"Nowak", "    3", "20240229"}})));
    WriteDbfTable(folder.File(QStringLiteral("stary.dbf")), {{"NAME", 'C', 10, 0}, {"QTY", 'N', 5, 0}},
                  {{"a", "1"}, {"b", "2"}}, {}, 0x03, 0x04);
    for (const char *connect : {"DBase III;", "DBase IV;", "FoxPro 2.6;"}) {
        const auto database = OpenDatabase(folder.Path(), QString::fromLatin1(connect));
        try {
            database->OpenRecordset(QStringLiteral("poziom7.dbf"));
            ADD_FAILURE() << connect << ": the dBase 7 table was opened";
        } catch (const OrvError &error) {
            EXPECT_EQ(error.number(), DbNotThisKindOfFile) << connect;
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Plik ")) &&
                        error.message().endsWith(QStringLiteral("/poziom7.dbf nie jest tabelą dBase")))
                << error.message().toStdString();
        }
        EXPECT_EQ(ReadDbfRecords(folder.Path(), QStringLiteral("stary.dbf"), {}, QString::fromLatin1(connect)),
                  QStringList({QStringLiteral("a|1"), QStringLiteral("b|2")}))
            << connect;
    }
}

// The CPU time a request may take grows with the size of the table and its memo file: a reader
// that works as long on a small table is looping and gives up with the reason, while on a large
// one it is still reading. (The test's reader spends the time before it fetches records.)
TEST(DbfSourceTest, TheTimeForAReadingGrowsWithTheTablesSize)
{
    TempFolder folder;
    const std::vector<std::vector<QByteArray>> rows = {{"a"}, {"b"}, {"c"}};
    WriteDbfTable(folder.File(QStringLiteral("maly.dbf")), {{"NAME", 'C', 10, 0}}, rows, {}, 0x03);
    WriteDbfTable(folder.File(QStringLiteral("duzy.dbf")), {{"NAME", 'C', 10, 0}}, rows, {}, 0x03);
    // The memo file counts with its table, whether its fields name it or not.
    ASSERT_TRUE(folder.Write(QStringLiteral("duzy.dbt"), QByteArray(6 << 20, '\0')));
    orv::DatabaseReaderSettings settings;
    settings.program = QStringLiteral(ORV_TEST_READER);
    settings.silenceMsecs = 2000;
    settings.arguments = QStringList{QStringLiteral("--busy-fetch"), QStringLiteral("3000")};
    const orvtest::ReaderSettingsInForce busy(settings);
    try {
        ReadDbfRecords(folder.Path(), QStringLiteral("maly.dbf"), {});
        ADD_FAILURE() << "the small table was read";
    } catch (const OrvError &error) {
        EXPECT_EQ(error.number(), DbReaderStopped);
        EXPECT_EQ(error.message(), QStringLiteral("Odczyt pliku trwał dłużej, niż może trwać dla pliku tej wielkości, "
                                                  "i został przerwany: plik jest zapewne uszkodzony."));
    }
    EXPECT_EQ(ReadDbfRecords(folder.Path(), QStringLiteral("duzy.dbf"), {}),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

// A reader held in a system call (reading a FIFO, or a file of a network file system that hangs)
// still says it is alive, but its reading uses no CPU time: it is stopped with the reason once it
// has done nothing for the editor's patience. One that works as long without a word, on the CPU,
// is waited for up to the CPU time its table allows. (The test's reader waits before it opens the
// folder, or works before it fetches records.)
TEST(DbfSourceTest, AReaderHeldInTheSystemIsStoppedOneAtWorkIsNot)
{
    TempFolder folder;
    WriteDbfTable(folder.File(QStringLiteral("duzy.dbf")), {{"NAME", 'C', 10, 0}}, {{"a"}, {"b"}, {"c"}}, {}, 0x03);
    // Room for seconds of CPU time: the memo file counts with its table.
    ASSERT_TRUE(folder.Write(QStringLiteral("duzy.dbt"), QByteArray(6 << 20, '\0')));
    struct Case
    {
        const char *fault;
        int msecs;
        int number;  // 0: read
        QString message;
    };
    const Case cases[] = {
        {"--blocked-open", 20000, DbReaderStopped,
         QStringLiteral("Czytnik baz danych czekał na plik przez 1 s bez postępu i został zatrzymany.")},
        {"--busy-fetch", 2500, 0, QString()},
    };
    for (const Case &c : cases) {
        orv::DatabaseReaderSettings settings;
        settings.program = QStringLiteral(ORV_TEST_READER);
        settings.silenceMsecs = 1000;
        settings.arguments = QStringList{QString::fromLatin1(c.fault), QString::number(c.msecs)};
        const orvtest::ReaderSettingsInForce reader(settings);
        QElapsedTimer clock;
        clock.start();
        const orvtest::ReadingOutcome read =
            orvtest::OutcomeOf([&] { return ReadDbfRecords(folder.Path(), QStringLiteral("duzy.dbf"), {}); });
        EXPECT_EQ(read.number, c.number) << c.fault;
        EXPECT_EQ(read.message, c.message) << c.fault;
        if (c.number == 0)
            EXPECT_EQ(read.lines, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        else
            EXPECT_LT(clock.elapsed(), 10000) << c.fault;
    }
}

// A memo file of dBase III: 512-byte blocks, each memo ending with two 0x1A bytes.
QByteArray DBase3Memo(const QList<QByteArray> &memos)
{
    QByteArray file(512, '\0');
    for (const QByteArray &memo : memos) {
        QByteArray block = memo + "\x1A\x1A";
        block.append(QByteArray((512 - block.size() % 512) % 512, '\0'));
        file.append(block);
    }
    return file;
}

// A memo file of dBase IV with 64-byte blocks, each memo behind its eight-byte header.
QByteArray DBase4Memo(const QList<QByteArray> &memos)
{
    QByteArray file(64, '\0');
    file[20] = 64;
    for (const QByteArray &memo : memos) {
        QByteArray block("\xFF\xFF\x08\x00", 4);
        const quint32 length = memo.size() + 8;
        for (int i = 0; i < 4; ++i)
            block.append(static_cast<char>(length >> (8 * i) & 0xFF));
        block.append(memo);
        block.append(QByteArray((64 - block.size() % 64) % 64, '\0'));
        file.append(block);
    }
    return file;
}

// A table without a code-page mark (byte 0, as every DOS table of dBase III has it) is read in the
// set its texts tell, memos and deleted records too: UTF-8 where every text is UTF-8 and one goes
// beyond ASCII (an office program's table, its letters in the memos alone); CP852, the set of the
// Polish DOS, where a text holds a byte Windows-1250 leaves undefined; else Windows-1250. A byte
// that marks no code page at all is damage: the table is read as 1250 where its texts allow it,
// and refused naming the byte where they hold bytes 1250 leaves undefined.
TEST(DbfSourceTest, TheCodePageOfATableWithoutAMarkIsToldByItsTexts)
{
    const QByteArray cp852("Za\xbe\xa2\x88\x86 g\xa9\x98l\xa5 ja\xab\xe4");
    const QByteArray utf8("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84");
    const QByteArray cp1250("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1");
    const QString polish = QStringLiteral("Zażółć gęślą jaźń");
    struct Case
    {
        const char *what;
        unsigned char languageByte;
        std::vector<QByteArray> names;
        std::vector<QByteArray> memos;  // one a record, in a memo field of a dBase III table; none: no memo field
        std::vector<int> deleted;
        QStringList read;
        QString fault;
    };
    const QString undefinedBytes =
        QStringLiteral("jej znacznik strony kodowej (bajt %1) nie oznacza żadnej strony kodowej, a pole %2 rekordu %3 ma "
                       "bajty, które w stronie Windows-1250 nie oznaczają znaków");
    const Case cases[] = {
        {"CP852", 0x00, {cp852, QByteArray("Micha\x88 Wi\x98niewski"), QByteArray("\x9d\xa2" "d\xab")}, {}, {},
         {polish, QStringLiteral("Michał Wiśniewski"), QStringLiteral("Łódź")}, {}},
        // Every byte 1250 leaves undefined.
        {"CP852, all", 0x00, {QByteArray("a\x81\x83\x88\x90\x98z")}, {}, {}, {QStringLiteral("aüâłÉśz")}, {}},
        // The letters that tell the set in a deleted record alone.
        {"CP852, deleted", 0x00, {QByteArray("\x9d\xa2" "d\xab"), QByteArray("Micha\x88")}, {}, {1},
         {QStringLiteral("Łódź")}, {}},
        {"UTF-8", 0x00, {utf8, QByteArray("plain")}, {}, {}, {polish, QStringLiteral("plain")}, {}},
        {"1250", 0x00, {cp1250}, {}, {}, {polish}, {}},
        {"ASCII", 0x00, {QByteArray("plain")}, {}, {}, {QStringLiteral("plain")}, {}},
        // An office program's table: its texts plain, its memos in UTF-8.
        {"UTF-8 memos", 0x00, {QByteArray("Test"), QByteArray("Fran")},
         {QByteArray("Rechtschreibpr\xc3\xbc" "fung"), utf8}, {},
         {QStringLiteral("Test|Rechtschreibprüfung"), QStringLiteral("Fran|") + polish}, {}},
        {"CP852 memos", 0x00, {QByteArray("a"), QByteArray("b")}, {QByteArray("plain"), cp852}, {},
         {QStringLiteral("a|plain"), QStringLiteral("b|") + polish}, {}},
        // A text of UTF-8 beside one that is none: the bytes 1250 leaves undefined tell CP852.
        {"mixed", 0x00, {QByteArray("\xc5\x81" "a"), QByteArray("Micha\x88")}, {}, {},
         {QStringLiteral("┼üa"), QStringLiteral("Michał")}, {}},
        // The byte damaged to one that marks no code page.
        {"CP852, byte 32", 0x20, {QByteArray("plain"), cp852}, {}, {}, {}, undefinedBytes.arg(32).arg(u"NAZWA"_qs).arg(2)},
        {"CP852, byte 255", 0xFF, {cp852}, {}, {}, {}, undefinedBytes.arg(255).arg(u"NAZWA"_qs).arg(1)},
        {"CP866, byte 255", 0xFF, {QByteArray("\x83\xae\xe0\xae\xa4 \x88\xa2\xa0\xad\xae\xa2\xae")}, {}, {}, {},
         undefinedBytes.arg(255).arg(u"NAZWA"_qs).arg(1)},
        {"CP852 memo, byte 32", 0x20, {QByteArray("a"), QByteArray("b")}, {QByteArray("plain"), cp852}, {}, {},
         undefinedBytes.arg(32).arg(u"OPIS"_qs).arg(2)},
        {"1250, byte 255", 0xFF, {cp1250}, {}, {}, {polish}, {}},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        const QString table = folder.File(QStringLiteral("dos.dbf"));
        std::vector<std::vector<QByteArray>> rows;
        for (size_t i = 0; i < c.names.size(); ++i)
            rows.push_back({c.names[i], c.memos.empty() ? QByteArray("1") : QByteArray::number(qulonglong(i + 1))});
        std::vector<DbfColumn> columns = {{"NAZWA", 'C', 30, 0}, {"ILOSC", 'N', 5, 0}};
        QStringList fields = {QStringLiteral("NAZWA")};
        if (!c.memos.empty()) {
            columns[1] = {"OPIS", 'M', 10, 0};
            fields.append(QStringLiteral("OPIS"));
            ASSERT_TRUE(folder.Write(QStringLiteral("dos.dbt"), DBase3Memo(QList<QByteArray>(c.memos.begin(), c.memos.end()))));
        }
        WriteDbfTable(table, columns, rows, c.deleted, c.languageByte, c.memos.empty() ? 0x03 : 0x83);
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf(
            [&] { return ReadDbfRecords(QDir::cleanPath(folder.Path()), QStringLiteral("dos.dbf"), fields, QStringLiteral("DBase III;")); });
        if (c.fault.isEmpty()) {
            EXPECT_EQ(read.message, QString()) << c.what;
            EXPECT_EQ(read.lines, c.read) << c.what;
        } else {
            EXPECT_EQ(read.number, DbNotThisKindOfFile) << c.what;
            EXPECT_EQ(read.message, QStringLiteral("Tabela %1 jest uszkodzona: ").arg(table) + c.fault) << c.what;
        }
    }
}

// A Visual FoxPro table of one record, its bytes written here: NAME C(10), BIN Q(10), CODE C(10)
// marked binary, NOTE V(150) and the null flags, whose bits 0 and 1 say that BIN and NOTE are
// shorter than their fields (their last byte giving their length).
QByteArray DbfVarLengthTable(unsigned char languageByte, const QByteArray &name, const QByteArray &bin,
                             const QByteArray &code, const QByteArray &note, bool noteShorter)
{
    struct Field
    {
        const char *name;
        char kind;
        int width;
        unsigned char flags;
    };
    const Field fields[] = {{"NAME", 'C', 10, 0}, {"BIN", 'Q', 10, 0}, {"CODE", 'C', 10, 0x04},
                            {"NOTE", 'V', 150, 0}, {"_NullFlags", '0', 1, 0x05}};
    const int headerLength = 32 + 32 * 5 + 1 + 263;
    const int recordLength = 1 + 10 + 10 + 10 + 150 + 1;
    QByteArray bytes(headerLength, '\0');
    bytes[0] = '\x30';
    qToLittleEndian<quint32>(1, bytes.data() + 4);
    qToLittleEndian<quint16>(headerLength, bytes.data() + 8);
    qToLittleEndian<quint16>(recordLength, bytes.data() + 10);
    bytes[29] = static_cast<char>(languageByte);
    int offset = 1;
    for (int i = 0; i < 5; ++i) {
        char *descriptor = bytes.data() + 32 + 32 * i;
        std::memcpy(descriptor, fields[i].name, std::strlen(fields[i].name));
        descriptor[11] = fields[i].kind;
        qToLittleEndian<quint32>(offset, descriptor + 12);
        descriptor[16] = static_cast<char>(fields[i].width);
        descriptor[18] = static_cast<char>(fields[i].flags);
        offset += fields[i].width;
    }
    bytes[32 + 32 * 5] = '\x0D';
    const auto shorter = [](const QByteArray &value, int width) {
        return value + QByteArray(width - 1 - value.size(), '\0') + static_cast<char>(value.size());
    };
    QByteArray record(" ");
    record += name.leftJustified(10, ' ');
    record += shorter(bin, 10);
    record += code.leftJustified(10, ' ');
    record += noteShorter ? shorter(note, 150) : note.leftJustified(150, ' ');
    record += static_cast<char>(noteShorter ? 0x03 : 0x01);
    return bytes + record + '\x1A';
}

// A table's code page is told by its texts alone: not by the bytes of Visual FoxPro's binary
// values of varying length (Q), of a field marked binary, nor by the length a value of varying
// length (V) keeps in its field's last byte, which is no part of its text. Such a table without a
// mark whose texts are Windows-1250 is read as 1250, and one whose mark is damaged is read as well.
TEST(DbfSourceTest, BinaryBytesAndLengthsDoNotTellTheCodePage)
{
    const QByteArray lodz("\xb3\xf3" "d\x9f");  // "łódź" in Windows-1250
    const QByteArray longNote = QByteArray("notatka ").repeated(17).chopped(1) + '.';  // 136 bytes: its length is 0x88
    struct Case
    {
        const char *what;
        unsigned char languageByte;
        QByteArray bin;
        QByteArray code;
        QByteArray note;
        bool noteShorter;
        QString read;
    };
    const QString expected = QStringLiteral("łódź|%1");
    const Case cases[] = {
        {"Q, byte 32", 0x20, QByteArray("\x81\x01\x02"), QByteArray("kod"), QByteArray("krotka"), true, expected.arg(u"krotka"_qs)},
        {"Q, no mark", 0x00, QByteArray("\x81\x01\x02"), QByteArray("kod"), QByteArray("krotka"), true, expected.arg(u"krotka"_qs)},
        {"binary C, no mark", 0x00, QByteArray("ab"), QByteArray("\x81\x90\x98"), QByteArray("krotka"), true,
         expected.arg(u"krotka"_qs)},
        {"binary C, byte 32", 0x20, QByteArray("ab"), QByteArray("\x88x"), QByteArray("krotka"), true, expected.arg(u"krotka"_qs)},
        {"V of length 0x88, no mark", 0x00, QByteArray("ab"), QByteArray("kod"), longNote, true,
         expected.arg(QString::fromLatin1(longNote))},
        {"V of length 0x88, byte 32", 0x20, QByteArray("ab"), QByteArray("kod"), longNote, true,
         expected.arg(QString::fromLatin1(longNote))},
        // A value that fills its field keeps no length: all its bytes are its text.
        {"V filling its field", 0x00, QByteArray("ab"), QByteArray("kod"), QByteArray("pelna"), false, expected.arg(u"pelna"_qs)},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        ASSERT_TRUE(folder.Write(QStringLiteral("vfp.dbf"), DbfVarLengthTable(c.languageByte, lodz, c.bin, c.code, c.note, c.noteShorter)));
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf([&] {
            return ReadDbfRecords(folder.Path(), QStringLiteral("vfp.dbf"), {QStringLiteral("NAME"), QStringLiteral("NOTE")},
                                  QStringLiteral("FoxPro 3.0;"));
        });
        EXPECT_EQ(read.message, QString()) << c.what;
        EXPECT_EQ(read.lines, QStringList({c.read})) << c.what;
    }
}

// The code page told by a table's texts is remembered for the table as it is: a table changed
// since (its texts, or its memo file alone, even at the same size) is told again.
TEST(DbfSourceTest, TheCodePageToldIsToldAgainForAChangedTable)
{
    TempFolder folder;
    const QString table = folder.File(QStringLiteral("dos.dbf"));
    const QByteArray cp852("Micha\x88");
    const QByteArray cp1250("Micha\xb3");
    const std::vector<DbfColumn> columns = {{"NAZWA", 'C', 30, 0}, {"OPIS", 'M', 10, 0}};
    const QStringList fields = {QStringLiteral("NAZWA"), QStringLiteral("OPIS")};
    const auto read = [&] { return ReadDbfRecords(folder.Path(), QStringLiteral("dos.dbf"), fields, QStringLiteral("DBase III;")); };
    const auto age = [&](const QString &path, int seconds) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
    };
    ASSERT_TRUE(folder.Write(QStringLiteral("dos.dbt"), DBase3Memo({QByteArray("plain")})));
    age(folder.File(QStringLiteral("dos.dbt")), 100);
    WriteDbfTable(table, columns, {{cp852, "1"}}, {}, 0x00, 0x83);
    age(table, 100);
    EXPECT_EQ(read(), QStringList({QStringLiteral("Michał|plain")}));
    EXPECT_EQ(read(), QStringList({QStringLiteral("Michał|plain")}));
    // The same size, written later.
    WriteDbfTable(table, columns, {{cp1250, "1"}}, {}, 0x00, 0x83);
    age(table, 50);
    EXPECT_EQ(read(), QStringList({QStringLiteral("Michał|plain")}));
    // The memo file alone changed, at the same size: its memo tells CP852 ("ł"), in which the
    // table's name reads as it was not meant.
    ASSERT_TRUE(folder.Write(QStringLiteral("dos.dbt"), DBase3Memo({QByteArray("\x88" "ato")})));
    EXPECT_EQ(read(), QStringList({QStringLiteral("Micha│|łato")}));
}

TEST(DbfSourceTest, DBaseMemos)
{
    const QByteArray longMemo = QByteArray("Zdanie ").repeated(150) + "koniec";  // over two blocks of 512
    const QByteArray polish("\x5a\x61\xbf\xf3\xb3\xe6");                        // "Zażółć" in Windows-1250
    struct Case
    {
        unsigned char version;
        const char *memoName;
        QByteArray memoFile;
        QByteArray secondBlock;  // the block of the second memo
    };
    const Case cases[] = {
        {0x83, "m.dbt", DBase3Memo({longMemo, polish}), "         4"},
        {0x83, "m.DBT", DBase3Memo({longMemo, polish}), "         4"},
        {0x8B, "m.dbt", DBase4Memo({longMemo, polish}), "        18"},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        WriteDbfTable(folder.File(QStringLiteral("m.dbf")), {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}},
                      {{"one", "         1"}, {"two", c.secondBlock}, {"three", ""}, {"four", "0"}}, {}, 0xC8, c.version);
        ASSERT_TRUE(folder.Write(QString::fromUtf8(c.memoName), c.memoFile));
        EXPECT_EQ(ReadDbfRecords(folder.Path(), QStringLiteral("m.dbf"), {QStringLiteral("name"), QStringLiteral("note")}),
                  QStringList({QStringLiteral("one|") + QString::fromLatin1(longMemo), QStringLiteral("two|Zażółć"),
                               QStringLiteral("three|<null>"), QStringLiteral("four|<null>")}))
            << c.memoName << " " << int(c.version);
    }
}

// dBase's memo editor leaves soft line breaks (0x8D) in a memo's text, a byte Windows-1252 leaves
// undefined: the table is read, not refused as damaged.
TEST(DbfSourceTest, ASoftLineBreakInADBaseMemoIsRead)
{
    TempFolder folder;
    WriteDbfTable(folder.File(QStringLiteral("m.dbf")), {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}},
                  {{"one", "         1"}}, {}, 0x03, 0x83);
    ASSERT_TRUE(folder.Write(QStringLiteral("m.dbt"), DBase3Memo({QByteArray("first\x8D\nsecond")})));
    const QStringList lines = ReadDbfRecords(folder.Path(), QStringLiteral("m.dbf"), {QStringLiteral("NOTE")});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("first")) && lines[0].endsWith(QStringLiteral("\nsecond")))
        << lines[0].toStdString();
}

// A memo pointer of blanks, or of the NULs some writers leave in a record's memo fields, is an
// empty memo, as block 0 is.
TEST(DbfSourceTest, AMemoPointerOfNulsIsAnEmptyMemo)
{
    const QByteArray polish("\x5a\x61\xbf\xf3\xb3\xe6");  // "Zażółć" in Windows-1250
    struct Case
    {
        unsigned char version;
        QByteArray memoFile;
        QByteArray pointer;  // of the second record
    };
    const Case cases[] = {
        {0x83, DBase3Memo({polish}), QByteArray(10, '\0')},
        {0x83, DBase3Memo({polish}), QByteArray("     \0\0\0\0\0", 10)},
        {0x83, DBase3Memo({polish}), QByteArray("\0 \0 \0 \0 \0 ", 10)},
        {0x8B, DBase4Memo({polish}), QByteArray(10, '\0')},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        const QString table = folder.File(QStringLiteral("m.dbf"));
        // The writer pads a value with blanks: the pointer is put in place afterwards.
        WriteDbfTable(table, {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}},
                      {{"one", "         1"}, {"two", "##########"}, {"three", "0"}}, {}, 0xC8, c.version);
        QByteArray bytes = orvtest::FileBytes(table);
        const qsizetype at = bytes.indexOf("##########");
        ASSERT_GT(at, 0);
        bytes.replace(at, 10, c.pointer);
        ASSERT_TRUE(folder.Write(QStringLiteral("m.dbf"), bytes));
        ASSERT_TRUE(folder.Write(QStringLiteral("m.dbt"), c.memoFile));
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf([&] {
            return ReadDbfRecords(QDir::cleanPath(folder.Path()), QStringLiteral("m.dbf"),
                                  {QStringLiteral("name"), QStringLiteral("note")});
        });
        EXPECT_EQ(read.message, QString()) << int(c.version) << " " << c.pointer.toHex().toStdString();
        EXPECT_EQ(read.lines, QStringList({QStringLiteral("one|Zażółć"), QStringLiteral("two|<null>"),
                                           QStringLiteral("three|<null>")}))
            << int(c.version) << " " << c.pointer.toHex().toStdString();
    }
}

// A FoxPro memo file with 64-byte blocks: a text block and a picture block.
QByteArray FoxProMemo(const QByteArray &text, const QByteArray &picture)
{
    QByteArray file(512, '\0');
    file[7] = 64;
    for (const auto &[type, bytes] : {std::pair<char, QByteArray>{1, text}, std::pair<char, QByteArray>{0, picture}}) {
        QByteArray block(4, '\0');
        block[3] = type;
        for (int i = 3; i >= 0; --i)
            block.append(static_cast<char>(bytes.size() >> (8 * i) & 0xFF));
        block.append(bytes);
        block.append(QByteArray((64 - block.size() % 64) % 64, '\0'));
        file.append(block);
    }
    return file;
}

TEST(DbfSourceTest, FoxProTextAndPictureMemos)
{
    TempFolder folder;
    const QByteArray cp852("\x5a\x61\xbe\xa2\x88\x86");  // "Zażółć"
    WriteDbfTable(folder.File(QStringLiteral("f.dbf")),
                  {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}, {"PICTURE", 'M', 10, 0}, {"OBJECT", 'G', 10, 0}},
                  {{"one", "8", "9", "9"}, {"two", "", "0", ""}}, {}, 0x64, 0xF5);
    ASSERT_TRUE(folder.Write(QStringLiteral("f.FPT"), FoxProMemo(cp852, QByteArray("\x89PNG\r\n", 6))));
    auto recordset = OpenDatabase(folder.Path(), QStringLiteral("FoxPro 2.5;"))->OpenRecordset(QStringLiteral("f.dbf"));
    EXPECT_EQ(FieldValueText(recordset->Value(QStringLiteral("NOTE"))), QStringLiteral("Zażółć"));
    EXPECT_EQ(recordset->Value(QStringLiteral("PICTURE")).kind, FieldValue::Kind::Binary);
    EXPECT_EQ(recordset->Value(QStringLiteral("OBJECT")).kind, FieldValue::Kind::Binary);
    recordset->MoveNext();
    for (const char *name : {"NOTE", "PICTURE", "OBJECT"})
        EXPECT_EQ(recordset->Value(QString::fromLatin1(name)).kind, FieldValue::Kind::Null) << name;
}

// A FIFO standing where a table's memo file is looked for would hold the reader in its opening
// until something writes to it: a table whose fields are read from that file is refused with the
// reason, at once; one without such fields never opens it and is read.
TEST(DbfSourceTest, AFifoInPlaceOfTheMemoFile)
{
    struct Case
    {
        unsigned char version;
        const char *connect;
        const char *memoName;
        std::vector<DbfColumn> columns;
        QStringList read;  // nothing: refused
    };
    const std::vector<DbfColumn> withMemo = {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}};
    const Case cases[] = {
        {0x83, "DBase III;", "m.dbt", withMemo, {}},
        {0x8B, "DBase IV;", "m.DBT", withMemo, {}},
        {0xF5, "FoxPro 2.6;", "m.fpt", withMemo, {}},
        {0xF5, "FoxPro 2.6;", "m.fpt", {{"NAME", 'C', 10, 0}, {"PICTURE", 'G', 10, 0}}, {}},
        {0x03, "DBase III;", "m.dbt", {{"NAME", 'C', 10, 0}, {"NUMBER", 'N', 10, 0}}, {QStringLiteral("one|1")}},
    };
    const orvtest::ReaderSettingsInForce patient(20000);
    for (const Case &c : cases) {
        TempFolder folder;
        WriteDbfTable(folder.File(QStringLiteral("m.dbf")), c.columns, {{"one", "1"}}, {}, 0x03, c.version);
        const QString memo = folder.File(QString::fromLatin1(c.memoName));
        ASSERT_EQ(mkfifo(QFile::encodeName(memo).constData(), 0600), 0);
        QElapsedTimer clock;
        clock.start();
        // The folder as the import names it, without a separator at its end.
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf([&] {
            const QString connect = QString::fromLatin1(c.connect);
            return ReadDbfRecords(QDir::cleanPath(folder.Path()), QStringLiteral("m.dbf"), {}, connect);
        });
        EXPECT_LT(clock.elapsed(), 5000) << c.memoName;
        if (c.read.isEmpty()) {
            EXPECT_EQ(read.number, DbCannotOpenFile) << c.memoName;
            EXPECT_EQ(read.message, QStringLiteral("Plik %1 nie jest zwykłym plikiem").arg(memo)) << c.memoName;
        } else {
            EXPECT_EQ(read.number, 0) << read.message.toStdString();
            EXPECT_EQ(read.lines, c.read);
        }
    }
}

// FoxPro tables as FoxPro's own format is written by an outside library, python3-dbf.
TEST(DbfSourceTest, FoxProTablesWithMemosAndBinaryKinds)
{
    TempFolder folder;
    orvtest::RunTool(orvtest::Python3(),
                     {QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures/dbf_foxpro.py"), folder.Path()});
    const QString longMemo = QStringLiteral("Gęślą jaźń. ").repeated(60);
    EXPECT_EQ(ReadDbfRecords(folder.Path(), QStringLiteral("vfp.dbf"),
                             {QStringLiteral("name"), QStringLiteral("note"), QStringLiteral("count"),
                              QStringLiteral("cash"), QStringLiteral("stamp"), QStringLiteral("ratio")},
                             QStringLiteral("FoxPro 3.0;")),
              QStringList({QStringLiteral("Zażółć ĄŚ|") + longMemo + QStringLiteral("|-7|12.3456|2024-02-29 13:04:05|-0.25"),
                           QStringLiteral("x|<null>|-2147483647|-12345678.9012|<null>|1.5E-07")}));
    auto vfp = OpenDatabase(folder.Path(), QStringLiteral("FoxPro 3.0;"))->OpenRecordset(QStringLiteral("vfp.dbf"));
    EXPECT_EQ(vfp->FieldNames(), QStringList({QStringLiteral("NAME"), QStringLiteral("NOTE"), QStringLiteral("COUNT"),
                                              QStringLiteral("CASH"), QStringLiteral("STAMP"), QStringLiteral("RATIO")}));

    const QStringList foxRecords = ReadDbfRecords(
        folder.Path(), QStringLiteral("fox26.dbf"),
        {QStringLiteral("NAME"), QStringLiteral("AMOUNT"), QStringLiteral("DAY"), QStringLiteral("DONE"), QStringLiteral("NOTE")},
        QStringLiteral("FoxPro 2.6;"));
    ASSERT_EQ(foxRecords.size(), 3);
    EXPECT_EQ(foxRecords[0], QStringLiteral("Zażółć ĄŚ|-0.0625|1999-12-31|Tak|Zażółć ĄŚ <b>&"));
    // python3-dbf gives an empty memo a block of its own: empty text or Null, no text either way.
    EXPECT_TRUE(foxRecords[1].startsWith(QStringLiteral("<null>|<null>|<null>|<null>|"))) << foxRecords[1].toStdString();
    EXPECT_TRUE(foxRecords[2].startsWith(QStringLiteral("last|1234567890123.5|0001-01-01|Nie|"))) << foxRecords[2].toStdString();
}

TEST(DbfSourceTest, FoxProNullFlags)
{
    TempFolder folder;
    orvtest::RunTool(orvtest::Python3(),
                     {QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures/dbf_foxpro.py"), folder.Path()});
    auto recordset = OpenDatabase(folder.Path(), QStringLiteral("FoxPro 3.0;"))->OpenRecordset(QStringLiteral("nulls.dbf"));
    const QStringList fields = {QStringLiteral("NAME"), QStringLiteral("COUNT"), QStringLiteral("PLAIN"),
                                QStringLiteral("CASH"), QStringLiteral("RATIO"), QStringLiteral("STAMP")};
    EXPECT_EQ(recordset->FieldNames(), fields);
    EXPECT_EQ(ReadDbfRecords(folder.Path(), QStringLiteral("nulls.dbf"), fields, QStringLiteral("FoxPro 3.0;")),
              QStringList({QStringLiteral("a|5|6|1|2.5|2020-01-01 00:00:01"),
                           QStringLiteral("<null>|<null>|7|<null>|<null>|<null>"),
                           QStringLiteral("b|<null>|0|0|0|<null>")}));
}

// The tables python3-dbf writes are read with its values: with and without memo files, in both
// code pages, and with the padding writers leave between the field list and the records (zeros
// after the end mark; Visual FoxPro's backlink holding the path of its database container).
TEST(DbfSourceTest, Python3DbfTablesAreReadWithItsValues)
{
    TempFolder folder;
    orvtest::WritePython3DbfTables(folder.Path());
    QStringList tables = orvtest::Python3DbfTables();
    // A NUL after the end mark of the field list, counted in the header's length.
    {
        QByteArray bytes = orvtest::FileBytes(folder.File(QStringLiteral("plain_db3.dbf")));
        const quint16 headerLength = qFromLittleEndian<quint16>(bytes.constData() + 8);
        bytes.insert(headerLength, '\0');
        qToLittleEndian<quint16>(headerLength + 1, bytes.data() + 8);
        ASSERT_TRUE(folder.Write(QStringLiteral("padded_db3.dbf"), bytes));
        tables.append(QStringLiteral("padded_db3.dbf"));
    }
    // A table of a database container: its path in the backlink.
    {
        QByteArray bytes = orvtest::FileBytes(folder.File(QStringLiteral("vfp_1250.dbf")));
        const QByteArray backlink("..\\dane\\sklep.dbc");
        bytes.replace(qFromLittleEndian<quint16>(bytes.constData() + 8) - 263, backlink.size(), backlink);
        ASSERT_TRUE(folder.Write(QStringLiteral("dbc_vfp.dbf"), bytes));
        ASSERT_TRUE(QFile::copy(folder.File(QStringLiteral("vfp_1250.fpt")), folder.File(QStringLiteral("dbc_vfp.fpt"))));
        tables.append(QStringLiteral("dbc_vfp.dbf"));
    }
    QStringList paths;
    for (const QString &table : tables)
        paths.append(folder.File(table));
    const auto python3Dbf = orvtest::Python3DbfReadings(paths, folder.File(QStringLiteral("lista.txt")));
    for (const QString &table : tables) {
        const std::optional<orvtest::DbfRows> expected = python3Dbf.value(folder.File(table));
        ASSERT_TRUE(expected && expected->size() == 3) << table.toStdString();
        EXPECT_EQ(expected->at(0).at(0), QStringLiteral("Zażółć gęślą")) << table.toStdString();
        const orvtest::ReadingOutcome ours = orvtest::OutcomeOf([&] {
            QStringList lines;
            auto records = OpenDatabase(folder.Path(), QStringLiteral("FoxPro 3.0;"))->OpenRecordset(table);
            for (const QStringList &row : orvtest::DbfRowsOf(*records))
                lines.append(row.join(QLatin1Char('|')));
            return lines;
        });
        QStringList lines;
        for (const QStringList &row : *expected)
            lines.append(row.join(QLatin1Char('|')));
        EXPECT_EQ(ours.message, QString()) << table.toStdString();
        EXPECT_EQ(ours.lines, lines) << table.toStdString();
    }
}

// A table whose header does not agree with itself is refused, naming the table and what is wrong,
// instead of reading descriptors, padding or other fields' bytes as its values. The header's
// length one byte apart from python3-dbf's (one field short of its list, or records past their
// start), the record count raised past the file's end, a field's length changed, a deletion mark
// overwritten, the table cut short.
TEST(DbfSourceTest, AHeaderThatDisagreesWithItselfIsRefusedNamingTheTable)
{
    TempFolder folder;
    orvtest::WritePython3DbfTables(folder.Path());
    struct Case
    {
        const char *table;
        std::vector<orvtest::BytePatch> patches;
        qint64 cutTo;  // the table cut to this many bytes; 0: whole
        int number;
        QString fault;
    };
    const Case cases[] = {
        {"db3_1250.dbf", {{8, 0xA1}}, 0, DbNotThisKindOfFile,
         QStringLiteral("jej lista pól nie kończy się przed początkiem rekordów, który wskazuje nagłówek")},
        {"db3_852.dbf", {{8, 0xF1}}, 0, DbNotThisKindOfFile, QStringLiteral("jej rekordy nie zaczynają się zaraz po liście pól")},
        // Into Visual FoxPro's backlink of zeros: the first record would start with them.
        {"vfp_852.dbf", {{8, 0xC8}}, 0, DbReadFailed,
         QStringLiteral("jej rekord 1 nie zaczyna się znakiem usunięcia (spacją lub „*”)")},
        {"fp_852.dbf", {{4, 5}}, 0, DbNotThisKindOfFile,
         QStringLiteral("jej rekordy nie mieszczą się w pliku: nagłówek podaje ich liczbę 5 i długość 50 bajtów, "
                        "plik ma 656 bajtów")},
        {"plain_db3.dbf", {}, 161 + 40 + 20, DbNotThisKindOfFile,
         QStringLiteral("jej rekordy nie mieszczą się w pliku: nagłówek podaje ich liczbę 4 i długość 40 bajtów, "
                        "plik ma 221 bajtów")},
        {"db3_1250.dbf", {{32 + 16, 21}}, 0, DbNotThisKindOfFile,
         QStringLiteral("długości jej pól (razem 50) nie zgadzają się z długością rekordu (49)")},
        {"plain_vfp.dbf", {{456 + 2 * 51, 'X'}}, 0, DbReadFailed,
         QStringLiteral("jej rekord 3 nie zaczyna się znakiem usunięcia (spacją lub „*”)")},
        // A field's kind: one no format has, one too narrow for its kind, one of another format.
        {"db3_1250.dbf", {{32 + 2 * 32 + 11, 'X'}}, 0, DbNotThisKindOfFile,
         QStringLiteral("jej pole DZIEN jest nieznanego rodzaju (bajt 88)")},
        {"db3_852.dbf", {{32 + 11, 'D'}}, 0, DbNotThisKindOfFile,
         QStringLiteral("jej pole NAZWA rodzaju „D” ma długość 20, której pole tego rodzaju mieć nie może")},
        {"fp_1250.dbf", {{32 + 2 * 32 + 11, 'T'}}, 0, DbNotThisKindOfFile,
         QStringLiteral("jej pole DZIEN jest rodzaju „T”, którego ten format tabeli nie ma")},
        // The memo field made a text, in a table whose flags say it has memo fields: the memo
        // file beside it tells the damage.
        {"fp_852.dbf", {{28, 0x02}, {32 + 4 * 32 + 11, 'C'}}, 0, DbNotThisKindOfFile,
         QStringLiteral("jej nagłówek zapowiada pola memo, a obok jest jej plik memo %1, ale nie ma ona pól memo")},
        {"vfp_1250.dbf", {{28, 0x02}, {32 + 5 * 32 + 11, 'C'}}, 0, DbNotThisKindOfFile,
         QStringLiteral("jej nagłówek zapowiada pola memo, a obok jest jej plik memo %1, ale nie ma ona pól memo")},
    };
    for (const Case &c : cases) {
        const QString name = QStringLiteral("zepsuta_") + QLatin1String(c.table);
        const QString path = folder.File(name);
        ASSERT_TRUE(orvtest::WritePatchedCopy(folder.File(QLatin1String(c.table)), path, c.patches)) << c.table;
        if (c.cutTo > 0) {
            ASSERT_TRUE(QFile::resize(path, c.cutTo));
        }
        for (const char *memo : {".dbt", ".fpt"})
            QFile::copy(folder.File(QLatin1String(c.table).chopped(4) + QLatin1String(memo)),
                        folder.File(name.chopped(4) + QLatin1String(memo)));
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf([&] {
            return ReadDbfRecords(QDir::cleanPath(folder.Path()), name, {}, QStringLiteral("DBase III;"));
        });
        EXPECT_EQ(read.number, c.number) << c.table;
        const QString memo = folder.File(name.chopped(4) + QStringLiteral(".fpt"));
        EXPECT_EQ(read.message, QStringLiteral("Tabela %1 jest uszkodzona: ").arg(path)
                                    + QString(c.fault).replace(QStringLiteral("%1"), memo))
            << c.table;
    }
}

// A table whose file holds more records than its header counts (the count lowered by one, or to
// none, or short of a deleted record) is refused naming the table, rather than read with records
// dropped without a word. What writers leave after the last record is no record, and the table is
// read as written: the end mark (0x1A) of dBase and python3-dbf's dBase tables or none (its FoxPro
// tables), several end marks, less than a record, a record of zeros, bytes past the end mark.
TEST(DbfSourceTest, RecordsPastTheHeadersCountRefuseTheTable)
{
    TempFolder folder;
    orvtest::WritePython3DbfTables(folder.Path());
    using Tail = QByteArray (*)(const QByteArray &written, int recordLength, const QByteArray &lastRecord);
    struct Case
    {
        const char *what;
        int count;  // the header's record count; -1: as written (4)
        Tail tail;  // what follows the records
        int holds;  // the whole records the file holds where it is refused; 0: read
    };
    const Tail asWritten = [](const QByteArray &written, int, const QByteArray &) { return written; };
    const Tail none = [](const QByteArray &, int, const QByteArray &) { return QByteArray(); };
    const Case cases[] = {
        {"count 3", 3, asWritten, 4},
        {"count 0", 0, asWritten, 4},
        // The second record, deleted, follows the first.
        {"count 1", 1, asWritten, 4},
        {"count 3, no end mark", 3, none, 4},
        {"count 3, end marks", 3, [](const QByteArray &, int, const QByteArray &) { return QByteArray("\x1A\x1A\x1A"); }, 4},
        {"as written", -1, asWritten, 0},
        {"no end mark", -1, none, 0},
        {"end marks", -1, [](const QByteArray &, int, const QByteArray &) { return QByteArray("\x1A\x1A\x1A"); }, 0},
        {"less than a record",
         -1,
         [](const QByteArray &, int length, const QByteArray &) { return ' ' + QByteArray(length - 2, 'x'); },
         0},
        {"a record of zeros", -1, [](const QByteArray &, int length, const QByteArray &) { return QByteArray(length, '\0'); }, 0},
        {"a record past the end mark",
         -1,
         [](const QByteArray &, int, const QByteArray &last) { return QByteArray("\x1A") + last; },
         0},
        // Padding and text a program appended after the records, no end mark before them: a tail
        // starting with a space whose bytes read as no record of the table.
        {"space padding", -1, [](const QByteArray &, int length, const QByteArray &) { return QByteArray(2 * length + 5, ' '); }, 0},
        {"spaces after the end mark",
         -1,
         [](const QByteArray &written, int length, const QByteArray &) { return written + QByteArray(length, ' '); },
         0},
        {"text appended",
         -1,
         [](const QByteArray &, int length, const QByteArray &) {
             return QByteArray(" Uwagi dopisane na koncu pliku przez edytor tekstu, bez tabel.\r\n").repeated(length / 40 + 2);
         },
         0},
        {"count 3, space padding after",
         3,
         [](const QByteArray &written, int length, const QByteArray &) { return written + QByteArray(length, ' '); },
         5},
    };
    for (const QString &name : orvtest::Python3DbfTables()) {
        const QByteArray bytes = orvtest::FileBytes(folder.File(name));
        const quint16 headerLength = qFromLittleEndian<quint16>(bytes.constData() + 8);
        const quint16 recordLength = qFromLittleEndian<quint16>(bytes.constData() + 10);
        ASSERT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), 4u) << name.toStdString();
        const qsizetype end = headerLength + 4 * recordLength;
        ASSERT_LE(end, bytes.size()) << name.toStdString();
        const QStringList sound = ReadDbfRecords(folder.Path(), name, {}, QStringLiteral("FoxPro 3.0;"));
        ASSERT_EQ(sound.size(), 3) << name.toStdString();
        for (const Case &c : cases) {
            const QString copy = QStringLiteral("kopia_") + name;
            QByteArray damaged = bytes.left(end) + c.tail(bytes.mid(end), recordLength, bytes.mid(end - recordLength, recordLength));
            if (c.count >= 0)
                qToLittleEndian<quint32>(c.count, damaged.data() + 4);
            ASSERT_TRUE(folder.Write(copy, damaged));
            for (const char *memo : {".dbt", ".fpt"}) {
                QFile::remove(folder.File(copy.chopped(4) + QLatin1String(memo)));
                QFile::copy(folder.File(name.chopped(4) + QLatin1String(memo)), folder.File(copy.chopped(4) + QLatin1String(memo)));
            }
            const orvtest::ReadingOutcome read = orvtest::OutcomeOf(
                [&] { return ReadDbfRecords(QDir::cleanPath(folder.Path()), copy, {}, QStringLiteral("FoxPro 3.0;")); });
            if (c.holds == 0) {
                EXPECT_EQ(read.message, QString()) << name.toStdString() << ": " << c.what;
                EXPECT_EQ(read.lines, sound) << name.toStdString() << ": " << c.what;
                continue;
            }
            EXPECT_EQ(read.number, DbNotThisKindOfFile) << name.toStdString() << ": " << c.what;
            EXPECT_EQ(read.message, QStringLiteral("Tabela %1 jest uszkodzona: nagłówek podaje liczbę jej rekordów %2, a za "
                                                   "nimi są w pliku dalsze rekordy (plik mieści ich %3)")
                                        .arg(folder.File(copy))
                                        .arg(c.count)
                                        .arg(c.holds))
                << name.toStdString() << ": " << c.what;
        }
    }
}

// A memo file beside a FoxPro table without memo fields (left from an earlier table of that name)
// is not read: the table is read as it is without it, unless its flags say it has memo fields.
TEST(DbfSourceTest, AMemoFileBesideAFoxProTableWithoutMemoFieldsIsLeftAlone)
{
    TempFolder folder;
    orvtest::WritePython3DbfTables(folder.Path());
    WriteDbfTable(folder.File(QStringLiteral("fox.dbf")), {{"NAZWA", 'C', 10, 0}, {"ILOSC", 'N', 5, 0}},
                  {{"jeden", "1"}, {"dwa", "2"}}, {}, 0x64, 0xF5);
    const QByteArray leftMemo = orvtest::FileBytes(folder.File(QStringLiteral("fp_852.fpt")));
    for (const char *table : {"plain_vfp.dbf", "fox.dbf"}) {
        const QString name = QLatin1String(table);
        const QStringList alone = ReadDbfRecords(folder.Path(), name, {}, QStringLiteral("FoxPro 2.6;"));
        ASSERT_EQ(alone.size(), name == QLatin1String("fox.dbf") ? 2 : 3) << table;
        for (const QString &memo : {QStringLiteral(".fpt"), QStringLiteral(".FPT")}) {
            ASSERT_TRUE(folder.Write(name.chopped(4) + memo, leftMemo));
            const orvtest::ReadingOutcome read = orvtest::OutcomeOf([&] {
                return ReadDbfRecords(QDir::cleanPath(folder.Path()), name, {}, QStringLiteral("FoxPro 2.6;"));
            });
            EXPECT_EQ(read.message, QString()) << table << " " << memo.toStdString();
            EXPECT_EQ(read.lines, alone) << table << " " << memo.toStdString();
            ASSERT_TRUE(QFile::remove(folder.File(name.chopped(4) + memo)));
        }
    }
}

// A table whose memo fields have no memo file is refused, naming the file looked for; a memo that
// runs past its file's end (a memo file cut short) refuses the table at its record, naming it.
// An empty memo (block 0, a blank pointer) stays empty.
TEST(DbfSourceTest, AMissingOrCutMemoFileIsRefused)
{
    TempFolder folder;
    orvtest::WritePython3DbfTables(folder.Path());
    struct Case
    {
        const char *table;
        const char *memo;
        qint64 cutTo;  // -1: the memo file removed
        int number;
        QString fault;  // %1: the memo file's path
    };
    const Case cases[] = {
        {"db3_1250.dbf", "db3_1250.dbt", -1, DbNotThisKindOfFile, QStringLiteral("brak jej pliku memo %1")},
        {"fp_852.dbf", "fp_852.fpt", -1, DbNotThisKindOfFile, QStringLiteral("brak jej pliku memo %1")},
        {"vfp_1250.dbf", "vfp_1250.fpt", -1, DbNotThisKindOfFile, QStringLiteral("brak jej pliku memo %1")},
        // The long memo of the first record over two blocks, its end mark cut off.
        {"db3_852.dbf", "db3_852.dbt", 900, DbReadFailed,
         QStringLiteral("pole memo OPIS rekordu 1 wskazuje poza koniec pliku %1")},
        // The last memo of the table, three bytes short.
        {"vfp_852.dbf", "vfp_852.fpt", -3, DbReadFailed,
         QStringLiteral("pole memo OPIS rekordu 4 wskazuje poza koniec pliku %1")},
        {"fp_1250.dbf", "fp_1250.fpt", 520, DbReadFailed,
         QStringLiteral("pole memo OPIS rekordu 1 wskazuje poza koniec pliku %1")},
        {"fp_1250.dbf", "fp_1250.fpt", 4, DbNotThisKindOfFile,
         QStringLiteral("nie można odczytać jej pliku memo %1")},
    };
    for (const Case &c : cases) {
        TempFolder copy;
        const QString table = copy.File(QLatin1String(c.table));
        const QString memo = copy.File(QLatin1String(c.memo));
        ASSERT_TRUE(QFile::copy(folder.File(QLatin1String(c.table)), table));
        if (c.cutTo != -1) {
            ASSERT_TRUE(QFile::copy(folder.File(QLatin1String(c.memo)), memo));
            ASSERT_TRUE(QFile::resize(memo, c.cutTo >= 0 ? c.cutTo : QFileInfo(memo).size() + c.cutTo));
        }
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf([&] {
            return ReadDbfRecords(QDir::cleanPath(copy.Path()), QLatin1String(c.table), {}, QStringLiteral("FoxPro 2.6;"));
        });
        EXPECT_EQ(read.number, c.number) << c.table << " " << c.cutTo;
        EXPECT_EQ(read.message, QStringLiteral("Tabela %1 jest uszkodzona: ").arg(table) + c.fault.arg(memo))
            << c.table << " " << c.cutTo;
    }
}

} // namespace
} // namespace orv

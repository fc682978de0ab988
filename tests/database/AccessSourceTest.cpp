#include "database/DataSource.h"

#include "SourceReading.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

// A small Access 2007 database of dates (the test data of the library we read Access files
// with), read where it lies: nothing on Debian writes Access files.
QString AccessDateFixture()
{
    return QStringLiteral(ORV_FIXTURES_DIR "/DateTestDatabase.mdb");
}

#define SKIP_WITHOUT_ACCESS_FIXTURE()                                                                           \
    if (!QFileInfo::exists(AccessDateFixture()))                                                                \
    GTEST_SKIP() << "The Access fixture " << AccessDateFixture().toStdString()                                  \
                 << " is not there (shared/fixtures/DateTestDatabase.mdb beside the project)"

// Every record of a table as "kind:text" cells joined by "|", one record a line.
QStringList AccessRecordTexts(Database &database, const QString &table)
{
    return orvtest::RecordLines(*database.OpenRecordset(table));
}

TEST(AccessSourceTest, TablesIncludeTheSystemTables)
{
    SKIP_WITHOUT_ACCESS_FIXTURE();
    const std::unique_ptr<Database> database = OpenDatabase(AccessDateFixture(), QStringLiteral("Access;"));
    QStringList names = database->TableNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{
                         QStringLiteral("DateTest"),
                         QStringLiteral("MSysACEs"),
                         QStringLiteral("MSysAccessStorage"),
                         QStringLiteral("MSysNavPaneGroupCategories"),
                         QStringLiteral("MSysNavPaneGroupToObjects"),
                         QStringLiteral("MSysNavPaneGroups"),
                         QStringLiteral("MSysNavPaneObjectIDs"),
                         QStringLiteral("MSysObjects"),
                         QStringLiteral("MSysQueries"),
                         QStringLiteral("MSysRelationships"),
                         QStringLiteral("f_75A72A8786B149369D90EB962DAB8A2C_Data"),
                     }));
}

TEST(AccessSourceTest, DatesOfEveryYearFromTheDayCount)
{
    SKIP_WITHOUT_ACCESS_FIXTURE();
    // The field listing opens the file without a connect text, the table listing with one.
    for (const QString &connect : {QString(), QStringLiteral("Access;")}) {
        const std::unique_ptr<Database> database = OpenDatabase(AccessDateFixture(), connect);
        std::unique_ptr<Recordset> records = database->OpenRecordset(QStringLiteral("DateTest"));
        EXPECT_EQ(records->FieldNames(), (QStringList{QStringLiteral("IDCol"), QStringLiteral("DateTimeCol"),
                                                      QStringLiteral("DateCol"), QStringLiteral("TimeCol"),
                                                      QStringLiteral("LongTextCol"), QStringLiteral("ShortTextCol")}));
        EXPECT_EQ(records->Value(QStringLiteral("idcol")).kind, FieldValue::Kind::Number);
        EXPECT_EQ(records->Value(QStringLiteral("DATECOL")).kind, FieldValue::Kind::DateTime);
        EXPECT_EQ(records->Value(QStringLiteral("LongTextCol")).kind, FieldValue::Kind::Text);
        EXPECT_EQ(AccessRecordTexts(*database, QStringLiteral("datetest")),
                  (QStringList{
                      QStringLiteral("1|2021-12-02|2021-12-02|2021-12-02|Hello|Hello"),
                      QStringLiteral("2|9999-01-01|9999-01-01|9999-01-01|Year 9999|Year 1999"),
                      QStringLiteral("3|1898-01-01|1899-01-01|1900-01-01|Pre-1900 years|Pre-1900 years"),
                      QStringLiteral("4|0632-01-01|0633-01-01|0634-01-01|Pre-1000 years|Pre-1000 years"),
                      QStringLiteral("5|2021-12-02|2021-12-02|2021-12-02|Escaped new line \\r\\n in field|Escaped new line \\r\\n in field"),
                      QStringLiteral("6|2021-12-02|2021-12-02|2021-12-02|New line\r\nin field|No new line"),
                  }));
    }
}

TEST(AccessSourceTest, KindsOfTheSystemTables)
{
    SKIP_WITHOUT_ACCESS_FIXTURE();
    const std::unique_ptr<Database> database = OpenDatabase(AccessDateFixture(), QStringLiteral("Access;"));

    // MSysObjects: long integers, text, a 16-bit integer, dates with a time of day, binary
    // owner bytes and empty memos.
    std::unique_ptr<Recordset> objects = database->OpenRecordset(QStringLiteral("MSysObjects"));
    ASSERT_FALSE(objects->AtEnd());
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("Id"))), QStringLiteral("251658241"));
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("Name"))), QStringLiteral("Tables"));
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("Type"))), QStringLiteral("3"));
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("Flags"))), QStringLiteral("-2147483648"));
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("DateCreate"))), QStringLiteral("2021-12-02 15:34:25"));
    EXPECT_EQ(objects->Value(QStringLiteral("Owner")).kind, FieldValue::Kind::Binary);
    EXPECT_EQ(objects->Value(QStringLiteral("Database")).kind, FieldValue::Kind::Null);

    // MSysACEs: a yes/no column, held in the row's null bits; both values occur.
    std::unique_ptr<Recordset> aces = database->OpenRecordset(QStringLiteral("MSysACEs"));
    QSet<QString> seen;
    for (; !aces->AtEnd(); aces->MoveNext()) {
        const FieldValue value = aces->Value(QStringLiteral("FInheritable"));
        EXPECT_EQ(value.kind, FieldValue::Kind::YesNo);
        seen.insert(FieldValueText(value));
    }
    EXPECT_EQ(seen, (QSet<QString>{QStringLiteral("Tak"), QStringLiteral("Nie")}));
    EXPECT_EQ(FieldValueText(database->OpenRecordset(QStringLiteral("MSysACEs"))->Value(QStringLiteral("FInheritable"))),
              QStringLiteral("Tak"));

    // An attachment table: an OLE column holds raw bytes, which give no text.
    std::unique_ptr<Recordset> attachments = database->OpenRecordset(QStringLiteral("f_75A72A8786B149369D90EB962DAB8A2C_Data"));
    ASSERT_FALSE(attachments->AtEnd());
    EXPECT_EQ(attachments->Value(QStringLiteral("FileData")).kind, FieldValue::Kind::Binary);
    EXPECT_EQ(FieldValueText(attachments->Value(QStringLiteral("FileName"))), QStringLiteral("Office Theme.thmx"));

    // A table without records stands at its end at once.
    std::unique_ptr<Recordset> queries = database->OpenRecordset(QStringLiteral("MSysQueries"));
    EXPECT_TRUE(queries->AtEnd());
    EXPECT_EQ(queries->FieldNames().size(), 8);
}

TEST(AccessSourceTest, ErrorsOfTheFixture)
{
    SKIP_WITHOUT_ACCESS_FIXTURE();
    const QString path = AccessDateFixture();
    struct Case
    {
        const char *what;
        std::function<void()> step;
        int number;
    };
    const Case cases[] = {
        {"no such table", [&] { OpenDatabase(path, {})->OpenRecordset(QStringLiteral("Nie ma")); }, DbNoSuchTable},
        {"empty table name", [&] { OpenDatabase(path, {})->OpenRecordset(QString()); }, DbNoSuchTable},
        {"no such field",
         [&] { OpenDatabase(path, {})->OpenRecordset(QStringLiteral("DateTest"))->Value(QStringLiteral("Nie ma")); },
         DbNoSuchField},
        {"value past the end",
         [&] {
             auto records = OpenDatabase(path, {})->OpenRecordset(QStringLiteral("DateTest"));
             while (!records->AtEnd())
                 records->MoveNext();
             records->Value(QStringLiteral("IDCol"));
         },
         DbNoCurrentRecord},
        {"move past the end",
         [&] { OpenDatabase(path, {})->OpenRecordset(QStringLiteral("MSysQueries"))->MoveNext(); }, DbNoCurrentRecord},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orvtest::ErrorNumberOf(c.step), c.number) << c.what;
}

TEST(AccessSourceTest, FilesThatAreNoAccessDatabase)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray header(4096, '\0');
    header.replace(0, 20, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20));
    header[0x14] = '\x01';
    struct Case
    {
        const char *what;
        QString path;
        int number;
    };
    const Case cases[] = {
        {"missing file", dir.filePath(QStringLiteral("brak.mdb")), DbCannotOpenFile},
        {"a folder", dir.path(), DbCannotOpenFile},
        {"text file", write(QStringLiteral("tekst.mdb"), "To nie jest baza danych.\r\n"), DbNotThisKindOfFile},
        {"empty file", write(QStringLiteral("pusty.mdb"), {}), DbNotThisKindOfFile},
        {"header without a catalog", write(QStringLiteral("naglowek.mdb"), header), DbNotThisKindOfFile},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orvtest::ErrorNumberOf([&] { OpenDatabase(c.path, QStringLiteral("Access;"))->TableNames(); }), c.number)
            << c.what;
}

TEST(AccessSourceTest, RecordsOutliveTheirDatabase)
{
    SKIP_WITHOUT_ACCESS_FIXTURE();
    std::unique_ptr<Recordset> records = OpenDatabase(AccessDateFixture(), {})->OpenRecordset(QStringLiteral("DateTest"));
    records->MoveNext();
    EXPECT_EQ(FieldValueText(records->Value(QStringLiteral("DateTimeCol"))), QStringLiteral("9999-01-01"));
}

// A file cut short anywhere gives errors, never a crash: the fixture's bytes up to a number of
// page boundaries, written to a scratch file.
TEST(AccessSourceTest, FilesCutShortFailWithoutHarm)
{
    SKIP_WITHOUT_ACCESS_FIXTURE();
    QFile fixture(AccessDateFixture());
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("cut.mdb"));
    for (qsizetype size = 4096; size < bytes.size(); size += 4096 * 3) {
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(bytes.left(size));
        cut.close();
        try {
            const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Access;"));
            for (const QString &table : database->TableNames()) {
                try {
                    orvtest::RecordLines(*database->OpenRecordset(table));
                } catch (const OrvError &) {
                }
            }
        } catch (const OrvError &) {
        }
    }
}

// Damage that makes the library crash, once in the catalog and once in a table: the reader
// process ends, the reading fails with the reader's error within seconds, and this process
// goes on to read the sound file.
TEST(AccessSourceTest, DamageThatCrashesTheLibraryIsAnError)
{
    SKIP_WITHOUT_ACCESS_FIXTURE();
    struct Case
    {
        const char *what;
        const std::vector<orvtest::BytePatch> &patches;
    };
    const Case cases[] = {{"catalog", orvtest::AccessCatalogCrash}, {"table", orvtest::AccessTableCrash}};
    QTemporaryDir scratch;
    for (const Case &c : cases) {
        const QString path = scratch.filePath(QStringLiteral("zepsuty.mdb"));
        ASSERT_TRUE(orvtest::WritePatchedCopy(AccessDateFixture(), path, c.patches));
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(orvtest::ErrorNumberOf([&] {
                      const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Access;"));
                      for (const QString &table : database->TableNames())
                          orvtest::RecordLines(*database->OpenRecordset(table));
                  }),
                  DbReaderStopped)
            << c.what;
        EXPECT_LT(clock.elapsed(), 10000) << c.what;
    }
    EXPECT_EQ(AccessRecordTexts(*OpenDatabase(AccessDateFixture(), {}), QStringLiteral("DateTest")).size(), 6);
}

} // namespace
} // namespace orv

#include "database/DataSource.h"
#include "database/DatabaseGenerators.h"

#include "core/SharedState.h"

#include "AccessSampleFile.h"
#include "SourceReading.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

namespace orv {
namespace {

using orvtest::AccessColumn;
using orvtest::AccessFileLayout;
using orvtest::AccessSampleFile;
using orvtest::AccessTable;
using orvtest::AccessType;
using orvtest::JetVersion;

// How the tests write a Null among the values of a record, to tell it from an empty text.
const QString kNull = QStringLiteral("<Null>");

// Every record of a table as its values' texts joined by "|", one record a line.
QStringList AccessRecordTexts(Database &database, const QString &table)
{
    return orvtest::RecordLines(*database.OpenRecordset(table), {}, kNull);
}

// The text the generators write for a value the tests wrote: the oracle for the records whose
// values the tests compute.
QString WrittenText(AccessType type, const QVariant &value)
{
    if (type == AccessType::YesNo)
        return value.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
    if (!value.isValid())
        return kNull;
    switch (type) {
    case AccessType::Byte:
    case AccessType::Integer:
    case AccessType::Long:
        return QString::number(value.toLongLong());
    case AccessType::Currency:
    case AccessType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case AccessType::Single:
        return QString::number(value.toFloat(), 'g', 7);
    case AccessType::DateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? moment.toString(QStringLiteral("yyyy-MM-dd"))
                                            : moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case AccessType::Binary:
    case AccessType::OleObject:
        return QString();
    default:
        return value.toString();
    }
}

QString WrittenLine(const QList<AccessColumn> &columns, const QVariantList &values)
{
    QStringList texts;
    for (qsizetype index = 0; index < columns.size(); ++index)
        texts.append(WrittenText(columns[index].type, values[index]));
    return texts.join(QLatin1Char('|'));
}

// The data pages of a table in the file: pages of kind 1 that name the table's definition page
// as their owner.
int DataPagesOf(const QString &path, const AccessFileLayout &layout, const QString &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    const quint32 owner = layout.definitionPages.value(table);
    int count = 0;
    for (qsizetype page = 0; (page + 1) * layout.pageSize <= bytes.size(); ++page) {
        const char *start = bytes.constData() + page * layout.pageSize;
        if (start[0] == 0x01 && qFromLittleEndian<quint32>(start + 4) == owner)
            ++count;
    }
    return count;
}

// The tests that read the sample database run on both versions of the file.
class AccessSampleTest : public ::testing::TestWithParam<JetVersion>
{
protected:
    AccessSampleFile sample{GetParam()};
    const QString &Path() const { return sample.Path(); }
};

INSTANTIATE_TEST_SUITE_P(Access, AccessSampleTest, ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const ::testing::TestParamInfo<JetVersion> &info) {
                             return std::string(info.param == JetVersion::Jet3 ? "Access97" : "Access2000");
                         });

// The catalog's tables in its order, the catalog itself among them; its containers ("Tables",
// "Databases") are no tables.
TEST_P(AccessSampleTest, TablesIncludeTheSystemTable)
{
    const std::unique_ptr<Database> database = OpenDatabase(Path(), QStringLiteral("Access;"));
    EXPECT_EQ(database->TableNames(), (QStringList{QStringLiteral("MSysObjects"), QStringLiteral("DateTest"),
                                                   QStringLiteral("Rodzaje pól"), QStringLiteral("Pusta")}));
}

TEST_P(AccessSampleTest, DatesOfEveryYearFromTheDayCount)
{
    // The field listing opens the file without a connect text, the table listing with one.
    for (const QString &connect : {QString(), QStringLiteral("Access;")}) {
        const std::unique_ptr<Database> database = OpenDatabase(Path(), connect);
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

// Each kind as the generators write it: Polish letters in the code page of an Access 97 file or
// in Unicode (compressed) of an Access 2000 one, the ends of the ranges, dates before 1900 with
// a time of day, a yes/no in the record's bits, OLE bytes that give no text, a memo in the
// record, on a page of long values and over a chain of such pages, and a Null in every column.
TEST_P(AccessSampleTest, EveryKindAsTheGeneratorsWriteIt)
{
    const std::unique_ptr<Database> database = OpenDatabase(Path(), {});
    std::unique_ptr<Recordset> records = database->OpenRecordset(QStringLiteral("Rodzaje pól"));
    EXPECT_EQ(records->FieldNames(),
              (QStringList{QStringLiteral("Nr"), QStringLiteral("Nazwa"), QStringLiteral("Opis"), QStringLiteral("Bajt"),
                           QStringLiteral("Liczba"), QStringLiteral("Długa"), QStringLiteral("Kwota"),
                           QStringLiteral("Pojedyncza"), QStringLiteral("Podwójna"), QStringLiteral("Data"),
                           QStringLiteral("Zgoda"), QStringLiteral("Obraz")}));
    const struct
    {
        const char *field;
        FieldValue::Kind kind;
    } kinds[] = {
        {"Nr", FieldValue::Kind::Number},     {"Nazwa", FieldValue::Kind::Text},     {"Opis", FieldValue::Kind::Text},
        {"Bajt", FieldValue::Kind::Number},   {"Liczba", FieldValue::Kind::Number},  {"Kwota", FieldValue::Kind::Number},
        {"Pojedyncza", FieldValue::Kind::Number}, {"Podwójna", FieldValue::Kind::Number},
        {"Data", FieldValue::Kind::DateTime}, {"Zgoda", FieldValue::Kind::YesNo},    {"Obraz", FieldValue::Kind::Binary},
    };
    for (const auto &kind : kinds)
        EXPECT_EQ(records->Value(QString::fromUtf8(kind.field)).kind, kind.kind) << kind.field;
    EXPECT_EQ(records->Value(QStringLiteral("DŁUGA")).kind, FieldValue::Kind::Number);

    const QStringList lines = orvtest::RecordLines(*records, {}, kNull);
    ASSERT_EQ(lines.size(), orvtest::kSampleKindsRecords);
    EXPECT_EQ(lines[0], QStringLiteral("1|Zażółć gęślą jaźń|Krótki opis: ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż|255|-32768|-2147483648|"
                                       "1234567.8901|1.1|3.14159265358979|1850-06-15 08:30:00|Tak|"));
    EXPECT_EQ(lines[1], QStringLiteral("2|<Null>|<Null>|<Null>|<Null>|<Null>|<Null>|<Null>|<Null>|<Null>|Nie|<Null>"));
    EXPECT_EQ(lines[2], QStringLiteral("3|Ostatni dzień – 100 €|") + QStringLiteral("Długi opis. ").repeated(125) +
                            QStringLiteral("|0|32767|2147483647|-0.0001|-2.5|1.5E+300|2099-12-31 23:59:59|Nie|"));
    EXPECT_EQ(lines[3], QStringLiteral("4|Źdźbło|") + orvtest::SampleLongMemo() +
                            QStringLiteral("|1|-1|0|0.5|0.1|-0.001|0100-01-01|Tak|<Null>"));
}

// The records over many data pages come in their order, each whole: the pages' boundaries lose
// or repeat none.
TEST_P(AccessSampleTest, RecordsOverManyDataPages)
{
    const QString table = orvtest::SampleKindsTable();
    EXPECT_GE(DataPagesOf(Path(), sample.Layout(), table), 5);
    const AccessTable written = orvtest::AccessSampleTables()[1];
    const QStringList lines = AccessRecordTexts(*OpenDatabase(Path(), QStringLiteral("Access;")), table);
    ASSERT_EQ(lines.size(), orvtest::kSampleKindsRecords);
    for (int number = 5; number <= orvtest::kSampleKindsRecords; ++number)
        EXPECT_EQ(lines[number - 1], WrittenLine(written.columns, orvtest::SampleKindsRecord(number))) << number;
}

// The catalog is a table too: long integers, text, a 16-bit integer, dates with a time of day,
// binary owner bytes and empty memos.
TEST_P(AccessSampleTest, KindsOfTheCatalog)
{
    const std::unique_ptr<Database> database = OpenDatabase(Path(), QStringLiteral("Access;"));
    std::unique_ptr<Recordset> objects = database->OpenRecordset(QStringLiteral("MSysObjects"));
    ASSERT_FALSE(objects->AtEnd());
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("Id"))), QStringLiteral("251658241"));
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("Name"))), QStringLiteral("Tables"));
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("Type"))), QStringLiteral("3"));
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("Flags"))), QStringLiteral("-2147483648"));
    EXPECT_EQ(FieldValueText(objects->Value(QStringLiteral("DateCreate"))), QStringLiteral("2024-01-15 10:30:00"));
    EXPECT_EQ(objects->Value(QStringLiteral("Owner")).kind, FieldValue::Kind::Binary);
    EXPECT_EQ(objects->Value(QStringLiteral("Database")).kind, FieldValue::Kind::Null);
    EXPECT_EQ(orvtest::RecordLines(*objects, {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Flags")}),
              (QStringList{QStringLiteral("Tables|3|-2147483648"), QStringLiteral("Databases|3|-2147483648"),
                           QStringLiteral("MSysObjects|1|-2147483646"), QStringLiteral("DateTest|1|0"),
                           QStringLiteral("Rodzaje pól|1|0"), QStringLiteral("Pusta|1|0")}));

    // A table without records stands at its end at once.
    std::unique_ptr<Recordset> empty = database->OpenRecordset(QStringLiteral("Pusta"));
    EXPECT_TRUE(empty->AtEnd());
    EXPECT_EQ(empty->FieldNames(), (QStringList{QStringLiteral("Kod"), QStringLiteral("Ilość")}));
}

TEST_P(AccessSampleTest, Errors)
{
    const QString path = Path();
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
        {"move past the end", [&] { OpenDatabase(path, {})->OpenRecordset(QStringLiteral("Pusta"))->MoveNext(); },
         DbNoCurrentRecord},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orvtest::ErrorNumberOf(c.step), c.number) << c.what;
}

TEST_P(AccessSampleTest, RecordsOutliveTheirDatabase)
{
    std::unique_ptr<Recordset> records = OpenDatabase(Path(), {})->OpenRecordset(QStringLiteral("DateTest"));
    records->MoveNext();
    EXPECT_EQ(FieldValueText(records->Value(QStringLiteral("DateTimeCol"))), QStringLiteral("9999-01-01"));
}

// A file cut short anywhere gives errors, never a crash: the sample's bytes up to a number of
// page boundaries, written to a scratch file.
TEST_P(AccessSampleTest, FilesCutShortFailWithoutHarm)
{
    QFile whole(Path());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const qsizetype pageSize = sample.Layout().pageSize;
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("cut.mdb"));
    for (qsizetype size = pageSize; size < bytes.size(); size += pageSize * 3) {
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

// A file cut short before its catalog's pages reads as damaged, not as a database without
// tables (a sound file always lists at least its system table); one whose listed table's
// definition is lost says it cannot read the table, not that there is no such table.
TEST_P(AccessSampleTest, AFileCutShortSaysItIsDamaged)
{
    QFile whole(Path());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const orvtest::AccessFileLayout &layout = sample.Layout();
    const qint64 tablePage = layout.definitionPages.value(QStringLiteral("Rodzaje pól"));
    ASSERT_GT(tablePage, layout.definitionPages.value(QStringLiteral("MSysObjects")));
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("polowa.mdb"));
    const auto writeCut = [&](qint64 size) {
        QFile cut(path);
        return cut.open(QIODevice::WriteOnly | QIODevice::Truncate) && cut.write(bytes.left(size)) == size;
    };

    // Cut at the catalog's definition the file is no Access file the library knows; cut in half
    // it has lost the catalog's records, and the library gives an empty catalog.
    const struct
    {
        qint64 size;
        QString message;
    } cuts[] = {
        {qint64(layout.definitionPages.value(QStringLiteral("MSysObjects"))) * layout.pageSize,
         QStringLiteral("To nie jest baza danych Access: %1").arg(path)},
        {bytes.size() / 2, QStringLiteral("Plik %1 jest uszkodzony: brak w nim spisu tabel").arg(path)},
    };
    for (const auto &cut : cuts) {
        ASSERT_TRUE(writeCut(cut.size));
        try {
            OpenDatabase(path, QStringLiteral("Access;"))->TableNames();
            ADD_FAILURE() << "no table and no error, cut at " << cut.size;
        } catch (const OrvError &error) {
            EXPECT_EQ(error.number(), DbNotThisKindOfFile);
            EXPECT_EQ(error.message(), cut.message);
        }
    }

    // The table's definition page wiped, the catalog whole.
    {
        QByteArray wiped = bytes;
        wiped.replace(tablePage * layout.pageSize, layout.pageSize, QByteArray(layout.pageSize, '\0'));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(wiped), wiped.size());
    }
    std::unique_ptr<Database> database;
    try {
        database = OpenDatabase(path, QStringLiteral("Access;"));
    } catch (const OrvError &error) {
        FAIL() << error.message().toStdString();
    }
    ASSERT_TRUE(database->TableNames().contains(QStringLiteral("Rodzaje pól")));
    try {
        database->OpenRecordset(QStringLiteral("Rodzaje pól"));
        ADD_FAILURE() << "a table that cannot be read opened";
    } catch (const OrvError &error) {
        EXPECT_EQ(error.number(), DbNotThisKindOfFile);
        EXPECT_EQ(error.message(), orvtest::U("Nie można odczytać tabeli Rodzaje pól: plik jest zapewne uszkodzony"));
    }
    EXPECT_EQ(orvtest::ErrorNumberOf([&] { database->OpenRecordset(QStringLiteral("Brak")); }), DbNoSuchTable);
}

// Damage that makes the library crash, once in the catalog and once in a table: the reader
// process ends, the reading fails with the reader's error within seconds, and this process
// goes on to read the sound file.
TEST_P(AccessSampleTest, DamageThatCrashesTheLibraryIsAnError)
{
    struct Case
    {
        const char *what;
        std::vector<orvtest::BytePatch> patches;
    };
    const Case cases[] = {{"catalog", orvtest::AccessCatalogCrash(sample.Layout())},
                          {"table", orvtest::AccessTableCrash(sample.Layout())}};
    QTemporaryDir scratch;
    for (const Case &c : cases) {
        const QString path = scratch.filePath(QStringLiteral("zepsuty.mdb"));
        ASSERT_TRUE(orvtest::WritePatchedCopy(Path(), path, c.patches));
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(orvtest::ErrorNumberOf([&] {
                      const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Access;"));
                      for (const QString &table : database->TableNames())
                          orvtest::RecordLines(*database->OpenRecordset(table));
                  }),
                  DbReaderStopped)
            << c.what;
        EXPECT_LT(clock.elapsed(), 30000) << c.what;
    }
    // The damage to the table spares the catalog: the file opens and lists its tables, and the
    // crash comes with the table.
    const QString path = scratch.filePath(QStringLiteral("tabela.mdb"));
    ASSERT_TRUE(orvtest::WritePatchedCopy(Path(), path, orvtest::AccessTableCrash(sample.Layout())));
    const std::unique_ptr<Database> damaged = OpenDatabase(path, QStringLiteral("Access;"));
    EXPECT_EQ(damaged->TableNames().size(), 4);
    EXPECT_EQ(orvtest::ErrorNumberOf([&] { damaged->OpenRecordset(orvtest::SampleKindsTable()); }), DbReaderStopped);

    EXPECT_EQ(AccessRecordTexts(*OpenDatabase(Path(), {}), QStringLiteral("DateTest")).size(), 6);
}

// Records wider than 256 bytes: an Access 97 record reaches its values past the first 256 bytes
// through its jump table, an entry for each 256 bytes naming the first value beyond; an entry
// the record's end does not need is FF. Values on and around the boundaries, Nulls between them.
TEST_P(AccessSampleTest, WideRecords)
{
    using T = AccessType;
    const QVariant null;
    const QString a = QString(255, QLatin1Char('a'));
    const QString b = QString(255, QChar(u'ż'));
    AccessTable wide{QStringLiteral("Szerokie"),
                     {{QStringLiteral("Nr"), T::Long},
                      {QStringLiteral("A"), T::Text, 255},
                      {QStringLiteral("B"), T::Text, 255},
                      {QStringLiteral("C"), T::Text, 255},
                      {QStringLiteral("D"), T::Memo},
                      {QStringLiteral("E"), T::Text, 255}},
                     {
                         {1, a, b, a, QString(150, QLatin1Char('m')), b},
                         {2, null, b, null, null, a},
                         {3, QStringLiteral("krótki"), null, QString(250, QLatin1Char('c')), QStringLiteral("x"), null},
                         {4, null, null, null, null, null},
                         // B starts on byte 256 of the record, just past the first jump.
                         {5, QString(251, QLatin1Char('e')), QStringLiteral("bbb"), QStringLiteral("c"), null, QStringLiteral("e")},
                         // The variable part ends before byte 256 and the record after it: a
                         // jump entry the end does not need.
                         {6, QString(245, QLatin1Char('f')), null, null, null, null},
                         {7, QStringLiteral("ostatni"), QStringLiteral("ąę"), null, QStringLiteral("Łódź"), QStringLiteral("koniec")},
                     }};
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("szerokie.mdb"));
    const AccessFileLayout layout = orvtest::WriteAccessDatabase(path, GetParam(), {wide});
    ASSERT_TRUE(layout.ok()) << layout.error.toStdString();
    const QStringList lines = AccessRecordTexts(*OpenDatabase(path, QStringLiteral("Access;")), wide.name);
    ASSERT_EQ(lines.size(), wide.rows.size());
    for (qsizetype index = 0; index < lines.size(); ++index)
        EXPECT_EQ(lines[index], WrittenLine(wide.columns, wide.rows[index])) << "record " << index + 1;
}

// A memo of more than a megabyte in UTF-8 (810,000 characters), Polish letters in every line.
QString MegabyteMemo()
{
    QString memo;
    for (int line = 1; line <= 30000; ++line)
        memo += QStringLiteral("%1 Zażółć gęślą jaźń.\r\n").arg(line, 6, 10, QLatin1Char('0'));
    return memo;
}

// A table whose first record holds `memo`, with a field after it, and a second record.
AccessTable LongMemoTable(const QString &memo)
{
    using T = AccessType;
    return {QStringLiteral("Długie"),
            {{QStringLiteral("Nr"), T::Long},
             {QStringLiteral("Opis"), T::Memo},
             {QStringLiteral("Dalej"), T::Text, 20}},
            {{1, memo, QStringLiteral("za opisem")}, {2, QStringLiteral("krótki"), QStringLiteral("ostatni")}}};
}

// The megabyte memo over hundreds of long-value pages reads whole, every character, and so do
// the field after it and the next record.
TEST_P(AccessSampleTest, AMemoOfAMegabyteReadsWhole)
{
    const QString memo = MegabyteMemo();
    ASSERT_GT(memo.toUtf8().size(), 1 << 20);
    const AccessTable table = LongMemoTable(memo);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("dlugie.mdb"));
    const AccessFileLayout layout = orvtest::WriteAccessDatabase(path, GetParam(), {table});
    ASSERT_TRUE(layout.ok()) << layout.error.toStdString();

    std::unique_ptr<Recordset> records = OpenDatabase(path, QStringLiteral("Access;"))->OpenRecordset(table.name);
    ASSERT_FALSE(records->AtEnd());
    const QString read = records->Value(QStringLiteral("Opis")).text;
    EXPECT_EQ(read.toUtf8().size(), memo.toUtf8().size());
    const auto differs = std::mismatch(read.begin(), read.end(), memo.begin(), memo.end()).first;
    EXPECT_TRUE(read == memo) << "read otherwise from character " << differs - read.begin();
    EXPECT_EQ(records->Value(QStringLiteral("Dalej")).text, QStringLiteral("za opisem"));
    records->MoveNext();
    EXPECT_EQ(orvtest::RecordLines(*records), QStringList{QStringLiteral("2|krótki|ostatni")});
}

// A memo longer than the 16 MB that the three bytes of its length count (the fourth byte, of
// flags, holds the rest) cannot be read whole: its field is an error that says so, not a text
// cut short or left empty. The writer writes no such memo: the flags of the megabyte memo are
// changed in the written file.
TEST_P(AccessSampleTest, AMemoThatCannotBeReadWholeIsAnError)
{
    const QString memo = MegabyteMemo();
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("dlugie.mdb"));
    ASSERT_TRUE(orvtest::WriteAccessDatabase(path, GetParam(), {LongMemoTable(memo)}).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The memo's field: its length in bytes (a byte a character in Windows-1250, two in UCS-2)
    // and the flags of a chain of pages, 0.
    const quint32 length = quint32(memo.size()) * (GetParam() == JetVersion::Jet3 ? 1 : 2);
    QByteArray field(4, '\0');
    qToLittleEndian(length, field.data());
    ASSERT_EQ(bytes.count(field), 1);
    bytes[bytes.indexOf(field) + 3] = 0x01;
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    std::unique_ptr<Recordset> records =
        OpenDatabase(path, QStringLiteral("Access;"))->OpenRecordset(QStringLiteral("Długie"));
    ASSERT_FALSE(records->AtEnd());
    try {
        const FieldValue value = records->Value(QStringLiteral("Opis"));
        ADD_FAILURE() << "read " << value.text.size() << " characters";
    } catch (const OrvError &error) {
        EXPECT_EQ(error.number(), DbValueNotWhole);
        EXPECT_EQ(error.message(), QStringLiteral("Nie można odczytać w całości pola memo Opis"));
    }
    records->MoveNext();
    EXPECT_EQ(orvtest::RecordLines(*records), QStringList{QStringLiteral("2|krótki|ostatni")});
    records.reset();

    // Inserted, the memo's place stays empty and the insertion goes on, but the loss is said at
    // the end with its reason, although values were read after it.
    orvtest::Prompts().Reset();
    TempFile = scratch.filePath(QStringLiteral("Orvanta.tmp"));
    const QString inserted =
        UserDefinedFast({QStringLiteral("Access;"), path, QStringLiteral("Długie")}, QStringLiteral("{Nr}:{Opis}|{Dalej}"))
            .value();
    EXPECT_EQ(inserted, QStringLiteral("1:|za opisem\r\n\r\n2:krótki|ostatni\r\n\r\n"));
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{QStringLiteral("Błąd podczas analizowania bazy danych\nNie można odczytać w całości pola memo Opis")});
}

// Tables of fixed-size columns only: their records have no variable part, no offsets and no end,
// just the count of columns, the values and the bits; a record of yes/no columns alone is the
// count and the bits. Small records fill a page up to the 255 rows a page can number.
TEST_P(AccessSampleTest, TablesWithoutColumnsOfVariableLength)
{
    using T = AccessType;
    AccessTable fixed{QStringLiteral("Stałe"),
                      {{QStringLiteral("Nr"), T::Long}, {QStringLiteral("Tak"), T::YesNo}, {QStringLiteral("B"), T::Byte}},
                      {}};
    for (int number = 0; number < 600; ++number)
        fixed.rows.append({number, number % 3 == 0, number % 7 == 0 ? QVariant() : QVariant(number % 256)});
    const AccessTable bits{QStringLiteral("Bity"), {{QStringLiteral("T"), T::YesNo}}, {{true}, {false}, {QVariant()}, {true}}};
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("stale.mdb"));
    const AccessFileLayout layout = orvtest::WriteAccessDatabase(path, GetParam(), {fixed, bits});
    ASSERT_TRUE(layout.ok()) << layout.error.toStdString();
    EXPECT_EQ(DataPagesOf(path, layout, fixed.name), 3);
    const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Access;"));
    const QStringList lines = AccessRecordTexts(*database, fixed.name);
    ASSERT_EQ(lines.size(), fixed.rows.size());
    for (qsizetype index = 0; index < lines.size(); ++index)
        EXPECT_EQ(lines[index], WrittenLine(fixed.columns, fixed.rows[index])) << "record " << index + 1;
    EXPECT_EQ(AccessRecordTexts(*database, bits.name),
              (QStringList{QStringLiteral("Tak"), QStringLiteral("Nie"), QStringLiteral("Nie"), QStringLiteral("Tak")}));
}

// A table over more pages than one map in a row reaches (512 pages of Access 2000, 1024 of
// Access 97): its map is a list of map pages, each one's bits covering a stretch of the file.
TEST_P(AccessSampleTest, ATableBeyondTheReachOfAMapInARow)
{
    using T = AccessType;
    const int records = GetParam() == JetVersion::Jet3 ? 1040 : 530;
    AccessTable big{QStringLiteral("Duża"),
                    {{QStringLiteral("Nr"), T::Long},
                     {QStringLiteral("A"), T::Text, 255},
                     {QStringLiteral("B"), T::Text, 255},
                     {QStringLiteral("C"), T::Text, 255},
                     {QStringLiteral("D"), T::Text, 255}},
                    {}};
    const auto text = [](int number, QChar letter) { return QStringLiteral("%1 ").arg(number).leftJustified(255, letter); };
    for (int number = 1; number <= records; ++number)
        big.rows.append({number, text(number, u'ł'), text(number, u'ż'), text(number, u'ś'), text(number, u'ę')});
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("duza.mdb"));
    const AccessFileLayout layout = orvtest::WriteAccessDatabase(path, GetParam(), {big});
    ASSERT_TRUE(layout.ok()) << layout.error.toStdString();
    ASSERT_GT(DataPagesOf(path, layout, big.name), layout.pageSize == 2048 ? 1024 : 512);

    std::unique_ptr<Recordset> read = OpenDatabase(path, QStringLiteral("Access;"))->OpenRecordset(big.name);
    int number = 0;
    for (; !read->AtEnd(); read->MoveNext()) {
        ++number;
        ASSERT_EQ(FieldValueText(read->Value(QStringLiteral("Nr"))), QString::number(number));
        ASSERT_EQ(read->Value(QStringLiteral("C")).text, text(number, u'ś')) << number;
    }
    EXPECT_EQ(number, records);
}

// Text of an Access 2000 file is Unicode: compressed to a byte a character where that is shorter,
// switching to two bytes for the characters above U+00FF, and plain where a character's low
// byte is zero (the compressed form takes a zero byte for its switch).
TEST(AccessSourceTest, UnicodeTextOfAccess2000)
{
    const QStringList texts{
        QStringLiteral("Plain ASCII"),
        QStringLiteral("Zażółć gęślą jaźń"),
        QStringLiteral("Ā, Ѐ i ℀"),
        QStringLiteral("Ελληνικά и русский"),
        QStringLiteral("日本語のテキスト"),
    };
    AccessTable table{QStringLiteral("Znaki"),
                      {{QStringLiteral("Tekst"), AccessType::Text, 40}, {QStringLiteral("Opis"), AccessType::Memo}},
                      {}};
    for (const QString &text : texts)
        table.rows.append({text, text + text});
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("znaki.mdb"));
    ASSERT_TRUE(orvtest::WriteAccessDatabase(path, JetVersion::Jet4, {table}).ok());
    QStringList expected;
    for (const QString &text : texts)
        expected.append(text + QLatin1Char('|') + text + text);
    EXPECT_EQ(AccessRecordTexts(*OpenDatabase(path, {}), table.name), expected);
    // An Access 97 file holds Windows-1250 only: the writer refuses what it cannot write.
    EXPECT_FALSE(orvtest::WriteAccessDatabase(path, JetVersion::Jet3, {table}).ok());
}

// What UCS-2 cannot hold reads the same in a text and in a memo (the reader takes a record's
// texts itself and leaves the memos to the library): each half of a surrogate pair as "?", and a
// text ends at a character 0.
TEST(AccessSourceTest, TextsAndMemosOfAccess2000AlikeBeyondUcs2)
{
    const QStringList texts{
        QStringLiteral("a\U0001F600b"),
        QStringLiteral("Ā\U0001F600ż"),
        QString::fromUtf16(u"x\u0000y", 3),
        QString::fromUtf16(u"\xD800z", 2),
    };
    AccessTable table{QStringLiteral("Znaki"),
                      {{QStringLiteral("Tekst"), AccessType::Text, 40}, {QStringLiteral("Opis"), AccessType::Memo}},
                      {}};
    for (const QString &text : texts)
        table.rows.append({text, text});
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("znaki.mdb"));
    ASSERT_TRUE(orvtest::WriteAccessDatabase(path, JetVersion::Jet4, {table}).ok());
    EXPECT_EQ(AccessRecordTexts(*OpenDatabase(path, {}), table.name),
              (QStringList{QStringLiteral("a??b|a??b"), QStringLiteral("Ā??ż|Ā??ż"), QStringLiteral("x|x"),
                           QStringLiteral("?z|?z")}));
}

// A text that starts with U+FEFF once its compressed form is read: the library's reading passes
// through UTF-8, which takes one such mark away, so a memo reads without it and a text must too.
// The writer never writes that form: it takes the place of plain characters in the written file.
TEST(AccessSourceTest, TextsAndMemosOfAccess2000AlikeAfterAByteOrderMark)
{
    AccessTable table{QStringLiteral("Znaki"),
                      {{QStringLiteral("Tekst"), AccessType::Text, 40}, {QStringLiteral("Opis"), AccessType::Memo}},
                      {{QStringLiteral("@@@@@@@"), QStringLiteral("@@@@@@@")}}};
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("znaki.mdb"));
    ASSERT_TRUE(orvtest::WriteAccessDatabase(path, JetVersion::Jet4, {table}).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The text is written compressed, the memo as plain UCS-2. After the mark a zero switches to
    // two bytes a character: U+FEFF, "A", "B" (and "C", "D" and an odd byte, dropped, in the memo).
    const QByteArray text("\xff\xfe@@@@@@@", 9);
    const QByteArray memo = QByteArray("@\0", 2).repeated(7);
    ASSERT_EQ(bytes.count(text), 1);
    ASSERT_EQ(bytes.count(memo), 1);
    bytes.replace(text, QByteArray("\xff\xfe\x00\xff\xfe" "A\0B\0", 9));
    bytes.replace(memo, QByteArray("\xff\xfe\x00\xff\xfe" "A\0B\0C\0D\0E", 14));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    EXPECT_EQ(AccessRecordTexts(*OpenDatabase(path, {}), table.name), QStringList{QStringLiteral("AB|ABCD")});
}

// The same for an Access 97 file in Windows-1250: the five bytes the code page leaves undefined
// read as "?", and a text ends at a byte 0. The writer writes no such bytes: they take the place
// of marks in the written file.
TEST(AccessSourceTest, TextsAndMemosOfAccess97AlikeBeyondWindows1250)
{
    QString ascii;
    for (char16_t code = 1; code < 0x80; ++code)
        ascii += QChar(code);
    const QStringList texts{
        QStringLiteral("a#b#c#d#e#"),
        QStringLiteral("x#y"),
        ascii,
        QStringLiteral("Zażółć gęślą jaźń €‚„…†‡‰Š‹ŚŤŽŹ‘’“”•–—™š›śťžź ˇ˘ŁĄŞŻ˛łą»Ľ˝ľżŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢßŕ"),
    };
    AccessTable table{QStringLiteral("Znaki"),
                      {{QStringLiteral("Tekst"), AccessType::Text, 255}, {QStringLiteral("Opis"), AccessType::Memo}},
                      {}};
    for (const QString &text : texts)
        table.rows.append({text, text});
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("znaki.mdb"));
    ASSERT_TRUE(orvtest::WriteAccessDatabase(path, JetVersion::Jet3, {table}).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.count("a#b#c#d#e#"), 2);
    ASSERT_EQ(bytes.count("x#y"), 2);
    bytes.replace("a#b#c#d#e#", QByteArray("a\x81" "b\x83" "c\x88" "d\x90" "e\x98", 10));
    bytes.replace("x#y", QByteArray("x\0y", 3));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    const QStringList read = AccessRecordTexts(*OpenDatabase(path, {}), table.name);
    EXPECT_EQ(read, (QStringList{QStringLiteral("a?b?c?d?e?|a?b?c?d?e?"), QStringLiteral("x|x"), ascii + u'|' + ascii,
                                 texts.at(3) + u'|' + texts.at(3)}));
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

} // namespace
} // namespace orv

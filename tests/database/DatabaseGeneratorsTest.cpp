/*
 * Tests the three generators that turn the records of a database source into HTML text: the table,
 * the block and the user's pattern. The database behind them is a FakeEngine whose tables live in
 * memory. Each test fills the table "T" of a fake Access file and calls a generator. It then
 * compares the returned text with lines built by Lines, and the messages collected by
 * orvtest::Prompts with what it expects. The fixture points TempFile at a buffer in a fresh
 * temporary folder and attaches a status bar with one panel. A refused run is expected to return
 * std::nullopt and to report kAnalysisError, with the reason on a line of its own.
 */
#include "database/DatabaseGenerators.h"

#include "core/FileFaults.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/Port.h"

#include "FakeDatabase.h"
#include "TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <optional>

using namespace orv;
using orvtest::FakeEngine;
using orvtest::Lines;
using orvtest::U;

namespace {

// Both Source() and Table() use this path, so the generators read exactly the table that Table()
// fills.
const QString kMdb = QStringLiteral("/dane/baza.mdb");
// The first line of every message a refused run reports; when a reason is given, it follows after
// a '\n'.
const QString kAnalysisError = QStringLiteral("Błąd podczas analizowania bazy danych");

// Builds a text value from UTF-8, so the Polish and other non-ASCII literals of the cases reach
// the value intact.
FieldValue T(const char *text)
{
    return FieldValue::fromText(QString::fromUtf8(text));
}

FieldValue N(double number)
{
    return FieldValue::fromNumber(number);
}

// Fails the writes of one file from the `from`-th to the `until`-th (1-based), as a full disk
// does.
class BufferWriteFaults final : public FileFaults
{
public:
    // Only writes to this file are counted; writes to any other file return 0, meaning no fault.
    QString path;
    // The window from..until is 1-based and inclusive; by default every write from the first on
    // fails.
    int from = 1;
    int until = std::numeric_limits<int>::max();
    // Counts writes across generator runs, so a test must reset it to 0 before it reuses the
    // object.
    int writes = 0;
    int WriteFailure(const QString &file) override
    {
        if (file != path)
            return 0;
        ++writes;
        // With from=2 and until=2, write 1 gives 0, write 2 gives ENOSPC and write 3 gives 0
        // again.
        return writes >= from && writes <= until ? ENOSPC : 0;
    }
};

class DatabaseGeneratorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The generators buffer their text in TempFile; placing it in m_temp gives each test its
        // own empty folder.
        TempFile = m_temp.File(QStringLiteral("Orvanta.tmp"));
        AttachStatusBar(&m_bar);
        // Panel 1 is the one whose text StatusPanelText(1) reads back in the status test.
        AddStatusPanel(QStringLiteral("status"), 1);
    }

    void TearDown() override
    {
        // Detaches m_bar, which is destroyed together with the fixture.
        AttachStatusBar(nullptr);
        // Fault objects are locals of a test, so the port is cleared before they go out of scope.
        Port<FileFaults>::Install(nullptr);
    }

    // The table "T" of the Access file, with its fields and records.
    orvtest::FakeTable &Table(const QStringList &fields, const QList<QList<FieldValue>> &records = {})
    {
        // Fields and records are replaced on every call, which lets a test refill "T" between
        // cases in a loop.
        orvtest::FakeTable &table = engine.Table(kMdb, QStringLiteral("T"));
        table.fields = fields;
        table.records = records;
        return table;
    }

    // Connect string, file and table name of the fake Access source.
    static DatabaseSource Source() { return {QStringLiteral("Access;"), kMdb, QStringLiteral("T")}; }
    // Messages shown so far; tests that loop over cases call Prompts().Reset() so each case sees
    // only its own messages.
    static QStringList Errors() { return orvtest::Prompts().Messages(); }

    FakeEngine engine;
    orvtest::TempFolder m_temp;
    QStatusBar m_bar;
};

const QStringList kAB = {QStringLiteral("A"), QStringLiteral("B")};

TEST_F(DatabaseGeneratorsTest, TableWithAndWithoutHeader)
{
    // The Null in field A of the second record is expected as an empty cell, and 2.5 is expected
    // as "2.5".
    Table(kAB, {{T("x"), N(5)}, {FieldValue::null(), N(2.5)}});
    // Each row is followed by an empty line, and "</TABLE>" comes after the last row's empty line.
    const QStringList rows = {QStringLiteral(" <TR>"), QStringLiteral("  <TD>x</TD>"), QStringLiteral("  <TD>5</TD>"),
                              QStringLiteral(" </TR>"), QString(), QStringLiteral(" <TR>"),
                              QStringLiteral("  <TD></TD>"), QStringLiteral("  <TD>2.5</TD>"),
                              QStringLiteral(" </TR>"), QString(), QStringLiteral("</TABLE>")};
    const QStringList header = {QStringLiteral("<TABLE>"), QStringLiteral(" <TR>"), QStringLiteral("  <TH>A</TH>"),
                                QStringLiteral("  <TH>B</TH>"), QStringLiteral(" </TR>")};
    // With a header, a row of TH cells naming the fields comes right after "<TABLE>"; without one,
    // the records follow directly.
    EXPECT_EQ(GenerateTableFast(Source(), kAB, true), Lines(header + rows));
    EXPECT_EQ(GenerateTableFast(Source(), kAB, false), Lines(QStringList{QStringLiteral("<TABLE>")} + rows));
    EXPECT_TRUE(Errors().isEmpty());
    // The buffer keeps the last text.
    EXPECT_EQ(QString::fromUtf8(orvtest::FileBytes(TempFile)), Lines(QStringList{QStringLiteral("<TABLE>")} + rows));
}

TEST_F(DatabaseGeneratorsTest, EmptyTableIsCompleteWithoutMessage)
{
    // No records at all: each generator must still return a complete text, not std::nullopt.
    Table(kAB);
    EXPECT_EQ(GenerateTableFast(Source(), kAB, true),
              Lines({QStringLiteral("<TABLE>"), QStringLiteral(" <TR>"), QStringLiteral("  <TH>A</TH>"),
                     QStringLiteral("  <TH>B</TH>"), QStringLiteral(" </TR>"), QStringLiteral("</TABLE>")}));
    EXPECT_EQ(GenerateTableFast(Source(), kAB, false), Lines({QStringLiteral("<TABLE>"), QStringLiteral("</TABLE>")}));
    // For blocks and user patterns, an empty table gives an empty string, even with a pattern of
    // fixed text only.
    EXPECT_EQ(GenerateBlockFast(Source(), kAB, 1), QString());
    EXPECT_EQ(UserDefinedFast(Source(), QStringLiteral("<B>{A}</B>")), QString());
    EXPECT_EQ(UserDefinedFast(Source(), QStringLiteral("stały tekst")), QString());
    // Also when a buffer file of an earlier run was there, and when none was.
    EXPECT_FALSE(QFile::exists(TempFile) && !QFile::remove(TempFile));
    // Runs again after the buffer file was removed.
    EXPECT_EQ(GenerateBlockFast(Source(), kAB, 2), QString());
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'\n').toStdString();
}

TEST_F(DatabaseGeneratorsTest, ValuesOfEveryKind)
{
    const QStringList fields = {QStringLiteral("V")};
    struct Case
    {
        FieldValue value;
        const char *text;
    };
    // The expectations show how values become text. Numbers are printed without grouping or
    // locale, and the characters & < > " ' are escaped, so an entity already present is escaped
    // again. Yes/No become Tak/Nie, a date with no time shows the date alone, and the binary and
    // Null values give empty cells.
    const Case cases[] = {
        {N(7), "7"},
        {N(-2), "-2"},
        {N(3.5), "3.5"},
        {T("a < b && c > d"), "a &lt; b &amp;&amp; c &gt; d"},
        {T("&amp; &#322;"), "&amp;amp; &amp;#322;"},
        {T("\"cytat\" i 'apostrof'"), "&quot;cytat&quot; i &#39;apostrof&#39;"},
        {T("Zażółć gęślą jaźń € 日本"), "Zażółć gęślą jaźń € 日本"},
        {FieldValue::fromYesNo(true), "Tak"},
        {FieldValue::fromYesNo(false), "Nie"},
        {FieldValue::fromDateTime(QDate(2024, 2, 29)), "2024-02-29"},
        {FieldValue::fromDateTime(QDate(2024, 2, 29), (8 * 3600 + 5 * 60 + 9) * 1000), "2024-02-29 08:05:09"},
        {FieldValue::fromTime((13 * 3600 + 45 * 60 + 30) * 1000), "13:45:30"},
        {FieldValue::binary(), ""},
        {FieldValue::null(), ""},
    };
    // Regional settings with a decimal comma change nothing.
    const QLocale before;
    // A Polish locale uses a decimal comma, yet 3.5 must still come out as "3.5".
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    for (const Case &c : cases) {
        Table(fields, {{c.value}});
        EXPECT_EQ(GenerateTableFast(Source(), fields, false),
                  Lines({QStringLiteral("<TABLE>"), QStringLiteral(" <TR>"),
                         QStringLiteral("  <TD>") + U(c.text) + QStringLiteral("</TD>"), QStringLiteral(" </TR>"),
                         QString(), QStringLiteral("</TABLE>")}))
            << c.text;
    }
    // Restores the default locale, so later tests do not run with the Polish one.
    QLocale::setDefault(before);
    EXPECT_TRUE(Errors().isEmpty());
}

// Values and field names come from the file: "&", "<", ">" and quotes in them are text in every
// style, while the user's pattern keeps its own markup as written.
TEST_F(DatabaseGeneratorsTest, ValuesAndFieldNamesAreTextInEveryStyle)
{
    // The third field name holds markup and quotes; in the TH cell it is escaped, apostrophes as
    // &#39;.
    const QStringList fields = {QStringLiteral("Miasto"), QStringLiteral("Sklep"), QStringLiteral("Opis <b class='x'>")};
    Table(fields, {{T("Kraków <centrum>"), T("Źdźbło & syn"), T("<b>węgierki</b>")}});
    const char *city = "Kraków &lt;centrum&gt;";
    const char *shop = "Źdźbło &amp; syn";
    const char *plums = "&lt;b&gt;węgierki&lt;/b&gt;";
    const auto cell = [](const char *value) { return QStringLiteral("  <TD>") + U(value) + QStringLiteral("</TD>"); };
    const QStringList row = {QStringLiteral(" <TR>"), cell(city), cell(shop), cell(plums), QStringLiteral(" </TR>"),
                             QString(), QStringLiteral("</TABLE>")};
    // Each block opens with this rule, and closes with endHr (the same rule with a leading blank)
    // followed by an empty line.
    const QString hr = QStringLiteral("<HR SIZE=3>");
    const QString endHr = QStringLiteral(" <HR SIZE=3>");
    struct Case
    {
        const char *style;
        std::function<QString()> generate;
        QString expected;
    };
    // In the user pattern, the pattern's own "&" and tags stay as written and only the substituted
    // values are escaped.
    const Case cases[] = {
        {"table with header", [&] { return GenerateTableFast(Source(), fields, true).value(); },
         Lines(QStringList{QStringLiteral("<TABLE>"), QStringLiteral(" <TR>"), QStringLiteral("  <TH>Miasto</TH>"),
                           QStringLiteral("  <TH>Sklep</TH>"), QStringLiteral("  <TH>Opis &lt;b class=&#39;x&#39;&gt;</TH>"),
                           QStringLiteral(" </TR>")}
               + row)},
        {"table without header", [&] { return GenerateTableFast(Source(), fields, false).value(); },
         Lines(QStringList{QStringLiteral("<TABLE>")} + row)},
        {"block 1", [&] { return GenerateBlockFast(Source(), fields, 1).value(); },
         Lines({hr, U("<CENTER>") + U(city) + U(" </CENTER>"),
                U("<CENTER>") + U(shop) + U(" ") + U(plums) + U(" </CENTER>"), QStringLiteral("<CENTER></CENTER>"),
                endHr, QString()})},
        {"block 2", [&] { return GenerateBlockFast(Source(), fields, 2).value(); },
         Lines({hr, U("<CENTER>") + U(city) + U(" ") + U(shop) + U(" </CENTER>"),
                U("<CENTER>") + U(plums) + U(" </CENTER>"), endHr, QString()})},
        {"block 3", [&] { return GenerateBlockFast(Source(), fields, 3).value(); },
         Lines({hr, U("<CENTER>") + U(city) + U(" ") + U(shop) + U(" ") + U(plums) + U(" </CENTER>"),
                QStringLiteral("<CENTER></CENTER>"), endHr, QString()})},
        {"user pattern",
         [&] { return UserDefinedFast(Source(), QStringLiteral("<P TITLE=\"a&b\">{Miasto} & <I>{Opis <b class='x'>}</I></P>")).value(); },
         U("<P TITLE=\"a&b\">") + U(city) + U(" & <I>") + U(plums) + U("</I></P>\r\n\r\n")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.generate(), c.expected) << c.style;
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(DatabaseGeneratorsTest, FieldsInTheOrderGivenAnyCaseTwiceOrMissing)
{
    Table({QStringLiteral("Imię"), QStringLiteral("Wiek")}, {{T("Ala"), N(30)}});
    // Names are matched in any case, including the non-ASCII "IMIĘ". A name given twice repeats
    // its cell, and the unknown "Brak" gives an empty cell.
    const QStringList fields = {QStringLiteral("wiek"), QStringLiteral("IMIĘ"), QStringLiteral("Wiek"),
                                QStringLiteral("Brak")};
    EXPECT_EQ(GenerateTableFast(Source(), fields, false),
              Lines({QStringLiteral("<TABLE>"), QStringLiteral(" <TR>"), QStringLiteral("  <TD>30</TD>"),
                     QStringLiteral("  <TD>Ala</TD>"), QStringLiteral("  <TD>30</TD>"), QStringLiteral("  <TD></TD>"),
                     QStringLiteral(" </TR>"), QString(), QStringLiteral("</TABLE>")}));
    // A field that cannot be read is no failure to report.
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(DatabaseGeneratorsTest, StatusTextForEveryRecordThenReadingTheBuffer)
{
    QList<QList<FieldValue>> records;
    // 1000 records, so both the first and the last status text can be checked.
    for (int i = 1; i <= 1000; ++i)
        records.append({N(i)});
    orvtest::FakeTable &table = Table({QStringLiteral("N")}, records);
    QStringList seen(1000);
    // Captures the panel text as each record is read. The record index is 0-based, while the
    // status text counts from 1.
    table.onRead = [&seen](int record) { seen[record] = StatusPanelText(1); };
    const QString result = GenerateTableFast(Source(), {QStringLiteral("N")}, false).value();
    EXPECT_EQ(seen.at(0), U("Wstawiam bazę danych...rekord 1"));
    EXPECT_EQ(seen.at(999), U("Wstawiam bazę danych...rekord 1000"));
    // After all records, the panel shows the reading of the buffer, so that phase comes after the
    // last record.
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Odczyt bufora..."));
    EXPECT_TRUE(result.endsWith(QStringLiteral("  <TD>1000</TD>\r\n </TR>\r\n\r\n</TABLE>\r\n")));
    // Exactly 1000 rows, because no header row is asked for.
    EXPECT_EQ(result.count(QStringLiteral(" <TR>")), 1000);
    EXPECT_TRUE(Errors().isEmpty());
}

// A source that cannot be opened refuses the run: nothing to insert, and the message names the
// reason the reading gives, on a line of its own.
TEST_F(DatabaseGeneratorsTest, SourceThatCannotBeOpened)
{
    struct Case
    {
        const char *name;
        DatabaseSource source;
        QString reason;
    };
    // This file exists but fails to open. "/dane/brak.mdb" is never registered, so it is missing,
    // and "Nie ma" is no table of kMdb.
    engine.File(QStringLiteral("/dane/zajety.mdb")).openError = DbCannotOpenFile;
    Table(kAB, {{T("x"), N(1)}});
    const Case cases[] = {
        {"missing file", {QStringLiteral("Access;"), QStringLiteral("/dane/brak.mdb"), QStringLiteral("T")},
         QStringLiteral("Nie można otworzyć pliku /dane/brak.mdb")},
        {"file in use", {QStringLiteral("Access;"), QStringLiteral("/dane/zajety.mdb"), QStringLiteral("T")},
         QStringLiteral("Nie można otworzyć pliku /dane/zajety.mdb")},
        {"missing table", {QStringLiteral("Access;"), kMdb, QStringLiteral("Nie ma")}, QStringLiteral("Brak tabeli Nie ma")},
    };
    for (const Case &c : cases) {
        // Resets the prompts, so the three messages of each case are counted alone.
        orvtest::Prompts().Reset();
        EXPECT_EQ(GenerateTableFast(c.source, kAB, true), std::nullopt) << c.name;
        EXPECT_EQ(GenerateBlockFast(c.source, kAB, 1), std::nullopt) << c.name;
        EXPECT_EQ(UserDefinedFast(c.source, QStringLiteral("{A}")), std::nullopt) << c.name;
        // Each of the three refused calls reports once, giving three identical messages.
        EXPECT_EQ(Errors(), QStringList(3, kAnalysisError + u'\n' + c.reason)) << c.name;
    }
}

TEST_F(DatabaseGeneratorsTest, EachKindOpensItsSource)
{
    engine.Table(QStringLiteral("/dane/arkusz.xls"), QStringLiteral("Arkusz1")).fields = kAB;
    // For dBase the folder is the database and the file name is the table.
    engine.Table(QStringLiteral("/dane/dbf"), QStringLiteral("osoby.dbf")).fields = kAB;
    Table(kAB);
    GenerateTableFast(Source(), kAB, false);
    GenerateTableFast({QStringLiteral("Excel 5.0;"), QStringLiteral("/dane/arkusz.xls"), QStringLiteral("Arkusz1")},
                      kAB, false);
    GenerateTableFast({QStringLiteral("DBase IV;"), QStringLiteral("/dane/dbf/osoby.dbf"), QStringLiteral("ignored")},
                      kAB, false);
    // The expected calls come in pairs: the database open as "path|connect", then the table name.
    // For Access the connect part is empty. For dBase the folder and file name are taken from the
    // path, and the source's third field ("ignored") is not used.
    EXPECT_EQ(engine.calls,
              QStringList({kMdb + QStringLiteral("|"), QStringLiteral("T"),
                           QStringLiteral("/dane/arkusz.xls|Excel 5.0;"), QStringLiteral("Arkusz1"),
                           QStringLiteral("/dane/dbf|DBase IV;"), QStringLiteral("osoby.dbf")}));
    EXPECT_TRUE(Errors().isEmpty());

    // A table of the root folder, and a bare name in the current folder.
    engine.calls.clear();
    engine.Table(QStringLiteral("/"), QStringLiteral("root.dbf")).fields = kAB;
    engine.Table(QStringLiteral("/praca/"), QStringLiteral("tu.dbf")).fields = kAB;
    SetCurrentFolder(QStringLiteral("/praca/"));
    // A file in the root opens the folder "/".
    GenerateTableFast({QStringLiteral("DBase IV;"), QStringLiteral("/root.dbf"), QString()}, kAB, false);
    // A bare name is resolved against the current folder set just above.
    GenerateTableFast({QStringLiteral("DBase IV;"), QStringLiteral("tu.dbf"), QString()}, kAB, false);
    EXPECT_EQ(engine.calls, QStringList({QStringLiteral("/|DBase IV;"), QStringLiteral("root.dbf"),
                                         QStringLiteral("/praca/|DBase IV;"), QStringLiteral("tu.dbf")}));
    EXPECT_TRUE(Errors().isEmpty());
}

// A record that cannot be read after others were refuses the whole run, in every style: the rows
// read before it are not given, so that an import is inserted whole or not at all. The reason is
// said even when values were read after the failure was met.
TEST_F(DatabaseGeneratorsTest, AFailedMoveRefusesTheRowsReadBeforeIt)
{
    orvtest::FakeTable &table = Table(kAB, {{T("a"), N(1)}, {T("b"), N(2)}, {T("c"), N(3)}});
    for (const int at : {0, 1, 2}) {
        // The move after the record at this index fails. Even at=2, after the last record was
        // read, must refuse the whole run.
        table.failMoveNextAt = at;
        orvtest::Prompts().Reset();
        EXPECT_EQ(GenerateTableFast(Source(), {QStringLiteral("A")}, false), std::nullopt) << at;
        EXPECT_EQ(GenerateBlockFast(Source(), kAB, 1), std::nullopt) << at;
        EXPECT_EQ(UserDefinedFast(Source(), QStringLiteral("{A}")), std::nullopt) << at;
        EXPECT_EQ(Errors(), QStringList(3, kAnalysisError + QStringLiteral("\nNie można odczytać rekordu"))) << at;
    }
}

// A buffer that takes some records and not others holds no whole table: the run is refused.
TEST_F(DatabaseGeneratorsTest, AFailingBufferWriteRefusesTheRun)
{
    Table(kAB, {{T("a"), N(1)}, {T("b"), N(2)}, {T("c"), N(3)}});
    // Three records; with from=2, the first write succeeds and every later one fails.
    BufferWriteFaults faults;
    faults.path = TempFile;
    faults.from = 2;
    Port<FileFaults>::Install(&faults);
    EXPECT_EQ(GenerateBlockFast(Source(), kAB, 1), std::nullopt);
    EXPECT_EQ(Errors(), QStringList{kAnalysisError});

    // The closing write of the table alone fails.
    orvtest::Prompts().Reset();
    // The counter carries over from the run above, so it is reset.
    faults.writes = 0;
    // Per the comment above, with one field and three records the fourth write is the closing one,
    // so only it fails.
    faults.from = 4;
    EXPECT_EQ(GenerateTableFast(Source(), {QStringLiteral("A")}, false), std::nullopt);
    EXPECT_EQ(Errors(), QStringList{kAnalysisError});

    // One write alone fails, the later ones go through: the text would lack a record.
    orvtest::Prompts().Reset();
    faults.writes = 0;
    faults.from = 2;
    // Only the second write fails; writes 3 and 4 succeed, but the text would lack a record.
    faults.until = 2;
    EXPECT_EQ(GenerateTableFast(Source(), {QStringLiteral("A")}, false), std::nullopt);
    EXPECT_EQ(Errors(), QStringList{kAnalysisError});
}

TEST_F(DatabaseGeneratorsTest, BufferThatCannotBeMade)
{
    Table(kAB, {{T("a"), N(1)}});
    // A stale buffer of an earlier run must not come back as this run's text.
    ASSERT_TRUE(m_temp.Write(QStringLiteral("Orvanta.tmp"), "stary tekst"));
    // The buffer now lies in a subfolder "brak" that does not exist, so it cannot be created; the
    // stale file written just above must not be returned instead.
    TempFile = m_temp.File(QStringLiteral("brak/Orvanta.tmp"));
    EXPECT_EQ(GenerateTableFast(Source(), kAB, false), std::nullopt);
    EXPECT_EQ(Errors(), QStringList{kAnalysisError});
}

// n is the number of fields on a block's first line.
struct BlockCase
{
    const char *name;
    QStringList fields;
    int n;
    QStringList lines;
};

TEST_F(DatabaseGeneratorsTest, Blocks)
{
    const QStringList five = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                              QStringLiteral("E")};
    Table(five, {{T("a"), T("b"), T("c"), T("d"), T("e")}});
    const QString hr = QStringLiteral("<HR SIZE=3>");
    const QString endHr = QStringLiteral(" <HR SIZE=3>");
    // The cases show the layout of a block. The first n fields share the first line, and each
    // value is followed by a blank, including the blank of an absent field ("a   " for one field
    // with n=3). The remaining fields go two to a line, and a last line holds the leftover field
    // or stays empty. For five fields with n=2 this gives "a b", "c d", "e"; for four it gives "a
    // b", "c d" and an empty line.
    const BlockCase cases[] = {
        {"five fields, two leading",
         five,
         2,
         {hr, QStringLiteral("<CENTER>a b </CENTER>"), QStringLiteral("<CENTER>c d </CENTER>"),
          QStringLiteral("<CENTER>e </CENTER>"), endHr, QString()}},
        {"four fields, two leading",
         five.mid(0, 4),
         2,
         {hr, QStringLiteral("<CENTER>a b </CENTER>"), QStringLiteral("<CENTER>c d </CENTER>"),
          QStringLiteral("<CENTER></CENTER>"), endHr, QString()}},
        {"two fields, two leading",
         five.mid(0, 2),
         2,
         {hr, QStringLiteral("<CENTER>a b </CENTER>"), QStringLiteral("<CENTER></CENTER>"), endHr, QString()}},
        {"one field, three leading",
         five.mid(0, 1),
         3,
         {hr, QStringLiteral("<CENTER>a   </CENTER>"), QStringLiteral("<CENTER></CENTER>"), endHr, QString()}},
        {"one leading, order of the list",
         {QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("C")},
         1,
         {hr, QStringLiteral("<CENTER>e </CENTER>"), QStringLiteral("<CENTER>a c </CENTER>"),
          QStringLiteral("<CENTER></CENTER>"), endHr, QString()}},
    };
    for (const BlockCase &c : cases)
        EXPECT_EQ(GenerateBlockFast(Source(), c.fields, c.n), Lines(c.lines)) << c.name;

    // A Null keeps its blank; the second block follows the first one's empty line.
    Table(kAB, {{FieldValue::null(), N(1)}, {T("x"), FieldValue::null()}});
    // One block per record; a Null keeps only its trailing blank.
    EXPECT_EQ(GenerateBlockFast(Source(), kAB, 1),
              Lines({hr, QStringLiteral("<CENTER> </CENTER>"), QStringLiteral("<CENTER>1 </CENTER>"), endHr, QString(),
                     QStringLiteral("<CENTER>x </CENTER>"), QStringLiteral("<CENTER> </CENTER>"), endHr, QString()}));
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(DatabaseGeneratorsTest, UserDefinedPatterns)
{
    // Nazwa holds characters to escape, and Pusta is Null in both records.
    Table({QStringLiteral("Nazwa"), QStringLiteral("Cena"), QStringLiteral("Pusta"), QStringLiteral("Inne")},
          {{T("<Kot> & pies"), N(12.5), FieldValue::null(), T("i")}, {T("Ryba"), N(3), FieldValue::null(), T("j")}});
    struct Case
    {
        const char *pattern;
        const char *first;
        const char *second;
    };
    // The cases cover placeholders in any case, such as {cena}. An unknown, empty or space-padded
    // name gives nothing, and unmatched braces stay as text. A pattern without placeholders is
    // repeated for each record, and an empty pattern gives only the separators.
    const Case cases[] = {
        {"stały", "stały", "stały"},
        {"", "", ""},
        {"<B>{Nazwa}</B><BR>", "<B>&lt;Kot&gt; &amp; pies</B><BR>", "<B>Ryba</B><BR>"},
        {"{Nazwa}{Cena}|{cena}", "&lt;Kot&gt; &amp; pies12.5|12.5", "Ryba3|3"},
        {"[{Pusta}]", "[]", "[]"},
        {"{Inne}", "i", "j"},
        {"[{Brak}][{}][{ Nazwa }]", "[][][]", "[][][]"},
        {"5 {Cena}", "5 12.5", "5 3"},
        {"a}b{Nazwa", "a}b{Nazwa", "a}b{Nazwa"},
        {"{Cena}\r\n{", "12.5\r\n{", "3\r\n{"},
    };
    for (const Case &c : cases) {
        // The text of each record is followed by "\r\n\r\n".
        EXPECT_EQ(UserDefinedFast(Source(), U(c.pattern)),
                  U(c.first) + QStringLiteral("\r\n\r\n") + U(c.second) + QStringLiteral("\r\n\r\n"))
            << c.pattern;
    }
    // Complete results: no message, placeholders or not.
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'\n').toStdString();
}

} // namespace

#include "database/DataSource.h"
#include "database/DatabaseGenerators.h"
#include "database/common/Database.h"

#include "core/SharedState.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "SameNameSheets.h"
#include "TestSupport.h"

#include <QHash>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

// Sheets that share a name: each is listed under a name of its own and gives its own records
// (listed under the one name, the later ones' records could not be reached).
namespace orv {
namespace {

using orvtest::TempFolder;
using orvtest::U;

const QString kExcel = QStringLiteral("Excel 5.0;");

TEST(DistinctSheetNames, ALaterSheetOfAnExactNameIsNumbered)
{
    struct Case
    {
        QStringList names;
        QStringList distinct;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{U("Dane"), U("Łąka")}, {U("Dane"), U("Łąka")}},
        {{U("Dane"), U("Dane")}, {U("Dane"), U("Dane (2)")}},
        {{U("Dane"), U("Dane"), U("Dane")}, {U("Dane"), U("Dane (2)"), U("Dane (3)")}},
        // Sheets are opened by their exact names: names that differ in case are names of their own.
        {{U("Dane"), U("DANE"), U("dane")}, {U("Dane"), U("DANE"), U("dane")}},
        {{U("Dane"), U("Dane"), U("DANE")}, {U("Dane"), U("Dane (2)"), U("DANE")}},
        {{U("Dane"), U("DANE"), U("Dane")}, {U("Dane"), U("DANE"), U("Dane (2)")}},
        {{U("Łąka"), U("ŁĄKA"), U("Łąka")}, {U("Łąka"), U("ŁĄKA"), U("Łąka (2)")}},
        // Names of one word in other cases share the numbers: one taken by one is passed over by
        // the others.
        {{U("Dane"), U("DANE"), U("Dane"), U("DANE"), U("dane"), U("dane")},
         {U("Dane"), U("DANE"), U("Dane (2)"), U("DANE (3)"), U("dane"), U("dane (4)")}},
        // A numbered name that a sheet has, in any case, is passed over.
        {{U("Dane"), U("Dane (2)"), U("Dane")}, {U("Dane"), U("Dane (2)"), U("Dane (3)")}},
        {{U("Dane"), U("Dane"), U("DANE (2)")}, {U("Dane"), U("Dane (3)"), U("DANE (2)")}},
        {{U("Dane"), U("Dane (2)"), U("Dane"), U("dane (3)"), U("Dane")},
         {U("Dane"), U("Dane (2)"), U("Dane (4)"), U("dane (3)"), U("Dane (5)")}},
        // Names holding what the number looks like, and names of nothing.
        {{U("Dane (2)"), U("Dane (2)")}, {U("Dane (2)"), U("Dane (2) (2)")}},
        {{QString(), QString()}, {QString(), U(" (2)")}},
        {{U(" "), U(" ")}, {U(" "), U("  (2)")}},
    };
    for (const Case &c : cases) {
        const QStringList distinct = DistinctSheetNames(c.names);
        EXPECT_EQ(distinct, c.distinct) << c.names.join(u'|').toStdString();
        for (qsizetype i = 0; i < distinct.size(); ++i) {
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_NE(distinct[i], distinct[j]) << c.names.join(u'|').toStdString();
        }
    }
}

// The rule as it reads, plainly: each later sheet of a name tries the numbers from its occurrence
// on until the numbered name is no sheet's and none given before, in any case.
QStringList NumberedAsTheRuleReads(const QStringList &names)
{
    QSet<QString> taken;
    for (const QString &name : names)
        taken.insert(name.toCaseFolded());
    QHash<QString, int> seen;
    QStringList distinct;
    for (const QString &name : names) {
        int number = ++seen[name];
        QString listed = name;
        if (number > 1) {
            do
                listed = name + QStringLiteral(" (%1)").arg(number++);
            while (taken.contains(listed.toCaseFolded()));
            taken.insert(listed.toCaseFolded());
        }
        distinct.append(listed);
    }
    return distinct;
}

// Many sheets of one name in several cases, among names that are numbered forms of it (in other
// cases, of the numbers the rule comes to and past them, numbered twice), as the rule reads.
TEST(DistinctSheetNames, ManyNamesInSeveralCasesAreNumberedAsTheRuleReads)
{
    const QStringList forms = {U("Dane"),     U("DANE"),     U("dane"),         U("DAne"),
                               U("daNE"),     U("Dane (3)"), U("DANE (40)"),    U("dane (2) (2)"),
                               U("Dane (2)"), U("Łąka"),     U("ŁĄKA"),         U("łąka (2)"),
                               U("Dane (0)"), U("Dane (03)"), U("Dane ( 5)"),   U("Dane (5")};
    quint32 state = 12345;
    for (const int count : {10, 60, 400}) {
        QStringList names;
        for (int n = 0; n < count; ++n) {
            state = state * 1103515245u + 12345u;
            // Mostly the five case forms, so that their numbers climb past the numbered names.
            const qsizetype pick = (state >> 16) % 40;
            names.append(forms[pick < 30 ? pick % 5 : 5 + (pick - 30) % (forms.size() - 5)]);
        }
        EXPECT_EQ(DistinctSheetNames(names), NumberedAsTheRuleReads(names)) << count;
    }
}

// A name whose parentheses hold anything but a number as the rule writes it takes no number of
// the name before them: a sign, a blank, a leading zero, a digit outside ASCII, a number past the
// largest int (4294967298 would pass for 2 read into 32 bits), a parenthesis without the blank
// before it, a character after it. The largest int and a name that is a number alone do.
TEST(DistinctSheetNames, OnlyNumbersAsTheRuleWritesThemAreTaken)
{
    const QStringList oddForms = {U("Dane (4294967298)"), U("Dane (2147483650)"), U("Dane (12345678901)"),
                                  U("Dane (+2)"),         U("Dane (-2)"),         U("Dane (02)"),
                                  U("Dane(2)"),           U("Dane ( 2)"),         U("Dane (2 )"),
                                  U("Dane (2)x"),         U("Dane (２)"),         U("Dane ()"),
                                  U("Dane )"),            U("DANE (2)"),          U("Dane (1)"),
                                  U("Dane (2147483647)"), U(" (2)"),              U("(2)")};
    for (const QString &odd : oddForms) {
        for (const QString &repeated : {U("Dane"), U("")}) {
            const QStringList names = {repeated, odd, repeated, repeated, U("DANE"), odd, repeated};
            EXPECT_EQ(DistinctSheetNames(names), NumberedAsTheRuleReads(names)) << odd.toStdString();
        }
    }
}

// Every sheet is listed under its name and opens to its own records, as the writer was given
// them, and to every cell as xlrd reads that sheet.
void ExpectEverySheetOwnRecords(const QString &path, const QStringList &given, const QStringList &listed)
{
    SCOPED_TRACE(path.toStdString());
    {
        const std::unique_ptr<Database> database = OpenDatabase(path, kExcel);
        ASSERT_EQ(database->TableNames(), listed);
        for (int place = 0; place < listed.size(); ++place) {
            SCOPED_TRACE(listed[place].toStdString());
            const std::unique_ptr<Recordset> records = database->OpenRecordset(listed[place]);
            EXPECT_EQ(RecordsOf(*records), SameNameSheetRecords(place, given[place]));
        }
    }
    ExpectSameAsXlrd(path, kExcel, listed);
}

TEST(RepeatedSheetNames, TheGemsSheetsOfOneNameAreEachListedAndRead)
{
    for (const SameNameSheets &workbook : GemSameNameWorkbooks())
        ExpectEverySheetOwnRecords(SameNamesWorkbook(workbook.file), workbook.given, workbook.listed);
}

// The byte of a name damaged into another sheet's name: xlwt's sheets "Dane 1" and "Dane 2",
// the last letter of the second name made "1" in its BOUNDSHEET record.
QString DamagedIntoOneName(const TempFolder &folder)
{
    const QString written = folder.File(QStringLiteral("xlwt.xls"));
    orvtest::RunTool(orvtest::Python3(),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, xlwt\n"
                                     "book = xlwt.Workbook()\n"
                                     "for place, name in enumerate(sys.argv[2:], 1):\n"
                                     "    sheet = book.add_sheet(name)\n"
                                     "    for column, heading in enumerate(['Nr', 'Arkusz', 'Wiersz']):\n"
                                     "        sheet.write(0, column, heading)\n"
                                     "    for record in range(1, place + 1):\n"
                                     "        for column, value in enumerate([place, name, record]):\n"
                                     "            sheet.write(record, column, value)\n"
                                     "book.save(sys.argv[1])"),
                      written, QStringLiteral("Dane 1"), QStringLiteral("Dane 2")});
    QByteArray stream = WorkbookStreamOf(written);
    // The second BOUNDSHEET: the sheet's place, its state and kind, then the name's length, its
    // options (0: a byte a letter) and its letters.
    const QList<qsizetype> entries = orvtest::RecordStarts(stream, 0x0085);
    EXPECT_EQ(entries.size(), 2);
    if (entries.size() == 2) {
        const qsizetype at = entries[1];
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        EXPECT_EQ(stream.mid(at + 4 + 8, length - 8), QByteArrayLiteral("Dane 2"));
        stream[at + 4 + length - 1] = '1';
    }
    const QString damaged = folder.File(QStringLiteral("jedna-nazwa.xls"));
    WriteCompoundWorkbook(damaged, stream);
    return damaged;
}

TEST(RepeatedSheetNames, ANameDamagedIntoAnotherSheetsNameKeepsBothSheets)
{
    const TempFolder folder;
    const QString path = DamagedIntoOneName(folder);
    const QJsonArray xlrd = XlrdSheets(path);
    ASSERT_EQ(xlrd.size(), 2);
    EXPECT_EQ(xlrd[1].toObject()[QLatin1String("name")].toString(), QStringLiteral("Dane 1"));
    ExpectEverySheetOwnRecords(path, {QStringLiteral("Dane 1"), QStringLiteral("Dane 2")},
                               {QStringLiteral("Dane 1"), QStringLiteral("Dane 1 (2)")});
}

class RepeatedSheetNamesTest : public ::testing::Test
{
protected:
    void SetUp() override { TempFile = m_buffer.File(QStringLiteral("Orvanta.tmp")); }

    TempFolder m_buffer;
};

// The generators open the sheet by the name the list gives it, and write its records whole.
TEST_F(RepeatedSheetNamesTest, TheGeneratorsWriteTheSheetOfTheNameListed)
{
    for (const SameNameSheets &workbook : GemSameNameWorkbooks()) {
        for (int place = 0; place < workbook.listed.size(); ++place) {
            SCOPED_TRACE(workbook.file + (u' ' + workbook.listed[place]).toStdString());
            const DatabaseSource source{kExcel, SameNamesWorkbook(workbook.file), workbook.listed[place]};
            EXPECT_EQ(GenerateTableFast(source, SameNameSheetFields(), false),
                      SameNameSheetTable(place, workbook.given[place]));
        }
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

} // namespace
} // namespace orv

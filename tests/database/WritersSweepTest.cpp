// The writers' sweep, tests/database/data/sweep/ (remade by tests/database/fixtures/writers/
// make-sweep): a workbook for each feature that reaches the records the reader checks or reads
// (comments of every length, authors, links of every kind, defined names, styles and number
// formats, pictures, form controls, charts), by every writer in use and in the copies JExcelAPI,
// LibreOffice and Gnumeric make of them. A writer's workbook must be read, whatever xlrd does:
// those xlrd reads as xlrd reads them, those it refuses (sweep/xlrd-refuses/) with the table the
// script wrote into every sheet (fixtures/writers/sweep_table.tsv); only the few a writer damaged
// itself are refused, each for its damage. ruby-spreadsheet's copies after every edit it offers
// (sweep/ruby-spreadsheet-copies/) are read by RubySpreadsheetCopiesTest.

#include "database/DataSource.h"
#include "database/common/Database.h"

#include "ExcelOracle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace orv {
namespace {

const QString SweepFolder = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/sweep");

QFileInfoList SweepWorkbooks(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
}

TEST(WritersSweepTest, WorkbooksXlrdReadsReadAsXlrdReadsThem)
{
    const QFileInfoList files = SweepWorkbooks(SweepFolder);
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo &file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        ExpectWorkbookSameAsXlrd(file);
    }
}

// The files a writer damaged itself, which no reader can read whole: each is refused, for the
// reason given, never read with other values.
struct WritersDamage
{
    const char *file;
    const char *reason;
};

const WritersDamage WritersOwnDamage[] = {
    // WriteExcel given texts of Polish letters in a link or a name: Perl writes them as UTF-8 where
    // the records and the compound file count one byte a character, so the file's sectors and its
    // directory are skewed (no spreadsheet program opens it as a workbook).
    {"writeexcel-links-polish.xls", "urywa się przed końcem swoich danych"},
    {"writeexcel-name-polish.xls", "tablica przydziału sektorów jest niespójna"},
    // ruby-spreadsheet's copy of JExcelAPI's workbook rebuilds the shared texts without the ones
    // only the sheet it did not change names, and copies that sheet as it was: its cells name
    // the old table's places, two of them past the new table and the rest other texts (its
    // "źdźbło" names "Łąka" now). Read, the sheet would show texts that were never in it.
    {"ruby-spreadsheet-copy-jxl-links.xls", "odwołuje się do nieistniejącego tekstu wspólnego"},
    // ruby-spreadsheet's copy of an Excel 5.0 workbook it changed: the changed sheet is written by
    // its Excel 97 writer, with its texts as shared ones, but the table of shared texts only goes
    // into Excel 97 workbooks, so the sheet's texts are not in the file (nor its sheet list in
    // Excel 5.0's form).
    {"ruby-spreadsheet-copy-sheetjs-links-biff5.xls", "długość nazwy arkusza nie zgadza się z jej rekordem"},
};

bool IsWritersOwnDamage(const QString &file)
{
    return std::any_of(std::begin(WritersOwnDamage), std::end(WritersOwnDamage),
                       [&file](const WritersDamage &damage) { return file == QLatin1String(damage.file); });
}

TEST(WritersSweepTest, WorkbooksTheirWritersDamagedAreRefusedForTheirDamage)
{
    for (const WritersDamage &damage : WritersOwnDamage) {
        SCOPED_TRACE(damage.file);
        const QString path = SweepFolder + QStringLiteral("/xlrd-refuses/") + QLatin1String(damage.file);
        ASSERT_TRUE(QFileInfo::exists(path));
        try {
            OpenDatabase(path, QStringLiteral("Excel 5.0;"))->TableNames();
            ADD_FAILURE() << "read";
        } catch (const OrvError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(damage.reason))) << error.message().toStdString();
        }
    }
}

// Every worksheet of one of these holds the table in its first two columns; a writer may have put
// cells of its own beside them (a third column), which are not held to anything.
TEST(WritersSweepTest, WorkbooksXlrdRefusesReadWithTheirTable)
{
    const SweepTable table = ReadSweepTable();
    ASSERT_EQ(table.fields.size(), 2);
    const QFileInfoList files = SweepWorkbooks(SweepFolder + QStringLiteral("/xlrd-refuses"));
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo &file : files) {
        if (IsWritersOwnDamage(file.fileName()))
            continue;
        SCOPED_TRACE(file.fileName().toStdString());
        try {
            const std::unique_ptr<Database> database = OpenDatabase(file.filePath(), QStringLiteral("Excel 5.0;"));
            const QStringList names = database->TableNames();
            EXPECT_TRUE(names.contains(QStringLiteral("Dane"))) << names.join(QLatin1Char(',')).toStdString();
            for (const QString &name : names) {
                SCOPED_TRACE(name.toStdString());
                std::unique_ptr<Recordset> records = database->OpenRecordset(name);
                // LibreOffice writes a chart sheet as a worksheet holding the chart alone, and a
                // copy listing it as a worksheet has it read so: no cells.
                if (name == QLatin1String("Wykres") && file.fileName().contains(QLatin1String("libreoffice"))) {
                    EXPECT_TRUE(records->FieldNames().isEmpty());
                    EXPECT_TRUE(records->AtEnd());
                    continue;
                }
                ASSERT_EQ(records->FieldNames().mid(0, 2), table.fields);
                ExpectSweepTableRows(*records, table);
            }
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString();
        }
    }
}

} // namespace
} // namespace orv

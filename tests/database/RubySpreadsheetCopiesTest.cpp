// ruby-spreadsheet's copies of every writer's workbooks after every edit the gem offers
// (tests/database/data/sweep/ruby-spreadsheet-copies/, remade by make-sweep through
// fixtures/writers/ruby_copies.py): of xlwt's, WriteExcel's, JExcelAPI's, POI's, SheetJS's,
// LibreOffice's and Gnumeric's workbooks of 1, 2, 3, 40 and 100 sheets, of 16, 17 and 20 sheets of
// one size, of sheets named by the table of texts and holding them, unchanged, a cell changed,
// cells cleared, a row's height, a sheet added (empty, with rows, with every text), sheets renamed
// (ASCII, a tab, Polish, CJK, every text) and the gem's copy of its own copy. Each is read with
// the sheets, names and cells the generator gave the gem (copies.tsv.z), but for the names whose
// bytes fit two readings, which docs/workbook-reader.md lists: those read as it says. And its
// copies after a sheet deleted and a cell changed (sweep/ruby-spreadsheet-deletions/, remade by
// fixtures/writers/ruby_deletions.py).

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "RubySpreadsheetCopies.h"
#include "WorkbookReadings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace orv {
namespace {

struct GemCopyOutcome
{
    QString refusal;
    WorkbookReading ours;
};

// Each copy of `list` (in `folder`) read in this process, on every processor.
std::vector<GemCopyOutcome> ReadEveryCopy(const GivenCopies &list, const QString &folder)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    QTemporaryDir dir;
    std::vector<GemCopyOutcome> outcomes(size_t(list.copies.size()));
    OnEveryProcessor(ProcessorsOfThisProcess(), outcomes.size(), [&](int worker, size_t index) {
        GemCopyOutcome &outcome = outcomes[index];
        const QByteArray bytes = RubySpreadsheetCopyBytes(list.copies[qsizetype(index)].file, folder);
        const QString path = dir.filePath(QStringLiteral("%1.xls").arg(worker));
        QFile file(path);
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            outcome.refusal = QStringLiteral("no file");
            return;
        }
        file.close();
        try {
            outcome.ours = ReadingOf(*OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;")));
        } catch (const OrvError &error) {
            outcome.refusal = error.message();
        }
    });
    return outcomes;
}

// Our reading of `copy` is what the generator gave the gem.
void ExpectReadAsGiven(const GivenCopies &list, const GivenCopy &copy, const GemCopyOutcome &outcome)
{
    EXPECT_EQ(outcome.refusal, QString());
    const WorkbookReading given = list.Reading(copy);
    if (outcome.refusal.isEmpty() && outcome.ours != given) {
        const qsizetype differ = FirstDifference(outcome.ours, given);
        ADD_FAILURE() << "line " << differ << ": ours \"" << outcome.ours.value(differ).toStdString() << "\", given \""
                      << given.value(differ).toStdString() << '"';
    }
}

// Each copy is read, in this process on every processor, with every sheet the gem was given, in
// the list's order, under its name (or the reading the docs give of a name of two readings), and
// holding the cells the generator gave it.
TEST(RubySpreadsheetCopiesTest, EveryCopyIsReadWithTheSheetsNamesAndCellsTheGemWasGiven)
{
    const GivenCopies list = ReadGivenCopies();
    ASSERT_FALSE(list.copies.isEmpty());
    const std::vector<GemCopyOutcome> outcomes = ReadEveryCopy(list, RubySpreadsheetCopiesFolder);
    int twoReadings = 0;
    for (qsizetype index = 0; index < list.copies.size(); ++index) {
        const GivenCopy &copy = list.copies[index];
        SCOPED_TRACE(copy.file.toStdString());
        ExpectReadAsGiven(list, copy, outcomes[size_t(index)]);
        for (const GivenSheet &sheet : copy.sheets)
            twoReadings += sheet.read.isNull() ? 0 : 1;
    }
    std::printf("%lld copies, %d names of two readings read as the docs say\n", qlonglong(list.copies.size()),
                twoReadings);
}

// The gem's copies after a sheet deleted (the first, a middle or the last of 2, 3, 40, 100 and
// 200) and a cell changed, of seven writers' workbooks: the deleted sheet's part stays in the
// stream, named by no entry. Where the gem's writing explains each part one way only, every sheet
// it lists is read with its name and cells as given and the deleted one is passed over; where it
// does not (the entry after a sheet the gem wrote again stands on the next part's start, the
// deleted sheet's or not), the copy is refused, never read with another sheet's rows.
TEST(RubySpreadsheetCopiesTest, CopiesAfterASheetDeletedAreReadWhereTheGemsWritingExplainsThem)
{
    const GivenCopies list = ReadGivenCopies(RubySpreadsheetDeletionsFolder);
    ASSERT_FALSE(list.copies.isEmpty());
    const std::vector<GemCopyOutcome> outcomes = ReadEveryCopy(list, RubySpreadsheetDeletionsFolder);
    int refused = 0;
    for (qsizetype index = 0; index < list.copies.size(); ++index) {
        const GivenCopy &copy = list.copies[index];
        SCOPED_TRACE(copy.file.toStdString());
        const GemCopyOutcome &outcome = outcomes[size_t(index)];
        if (!copy.refused) {
            ExpectReadAsGiven(list, copy, outcome);
            continue;
        }
        ++refused;
        EXPECT_TRUE(outcome.refusal.contains(QStringLiteral("usunięto arkusz, ale nie da się ustalić który")))
            << outcome.refusal.toStdString();
    }
    // Both sides are held: copies read and copies refused.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, list.copies.size());
}

} // namespace
} // namespace orv

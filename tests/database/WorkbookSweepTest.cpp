// Every byte of a workbook inverted in turn, each copy read by our own reader and beside it by
// Debian's xlrd.

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "ExcelOracle.h"
#include "Oracles.h"
#include "WorkbookReadings.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orv {
namespace {

class WorkbookSweepTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// A workbook of about 300 cells written by xlwt (texts, shared and long, numbers, dates, times,
// date-times and yes/no values in three sheets), and every copy of it with one byte inverted:
// each copy is read by our source in this process, on every processor, and those it reads with
// other values than the sound file's by xlrd in one run (every copy with
// ORV_BYTE_SWEEP_ALL_XLRD=1, for the count of those ours alone refuses). No copy may be read
// with values other than the sound file's unless xlrd reads the same values; a copy ours
// refuses is right. Before, when another library read most of the workbook, 6 087 copies were
// read otherwise.
TEST_F(WorkbookSweepTest, EveryByteOfAWorkbookInvertedIsReadAsXlrdReadsItOrRefused)
{
    const bool askXlrdOfAll = qEnvironmentVariableIntValue("ORV_BYTE_SWEEP_ALL_XLRD") != 0;
    const QString soundPath = Path(QStringLiteral("zdrowy.xls"));
    orvtest::RunTool(orvtest::Python3(), {ExcelFixtureScript("xls_write_biff8.py"), soundPath, QStringLiteral("--many")});
    QFile soundFile(soundPath);
    ASSERT_TRUE(soundFile.open(QIODevice::ReadOnly));
    const QByteArray sound = soundFile.readAll();
    ASSERT_GT(sound.size(), 8000);

    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    const WorkbookReading soundReading = ReadingOf(*OpenDatabaseInProcess(soundPath, QStringLiteral("Excel 5.0;")));
    ASSERT_GT(soundReading.size(), 60);
    // Most copies read as the sound file does: told from its values, without writing each copy's
    // reading out as text.
    const WorkbookValues soundValues = ValuesOf(*OpenDatabaseInProcess(soundPath, QStringLiteral("Excel 5.0;")));
    // Ours: refused (no value), the sound file's values (empty), or other values; each thread
    // writes its copies to a file of its own.
    std::vector<CopyReading> ours(size_t(sound.size()));
    const int threads = ProcessorsOfThisProcess();
    std::atomic<bool> unwritten{false};
    OnEveryProcessor(threads, size_t(sound.size()), [&](int worker, size_t offset) {
        QByteArray copy = sound;
        copy[qsizetype(offset)] = char(~copy[qsizetype(offset)]);
        const QString copyPath = Path(QStringLiteral("kopia%1.xls").arg(worker));
        QFile file(copyPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(copy) != copy.size()) {
            unwritten = true;
            return;
        }
        file.close();
        ours[offset] = ReadCopy(copyPath, soundReading, &soundValues);
    });
    ASSERT_FALSE(unwritten);

    // xlrd of the copies ours reads with other values.
    const QString asked = Path(QStringLiteral("pytania.txt"));
    std::vector<qsizetype> askedOffsets;
    {
        QFile list(asked);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        for (qsizetype offset = 0; offset < sound.size(); ++offset) {
            const std::optional<WorkbookReading> &reading = ours[size_t(offset)].reading;
            if (askXlrdOfAll || (reading && !reading->isEmpty())) {
                list.write(QByteArray::number(offset) + '\n');
                askedOffsets.push_back(offset);
            }
        }
    }
    const QString verdicts = Path(QStringLiteral("xlrd.txt"));
    QProcess xlrd;
    xlrd.setStandardOutputFile(verdicts);
    xlrd.start(orvtest::Python3(), {ExcelFixtureScript("xls_sweep_xlrd.py"), soundPath, QStringLiteral("--offsets"), asked});
    ASSERT_TRUE(xlrd.waitForFinished(-1));
    ASSERT_EQ(xlrd.exitCode(), 0);
    QFile verdictFile(verdicts);
    ASSERT_TRUE(verdictFile.open(QIODevice::ReadOnly));
    const QList<XlrdSheet> xlrdSound = XlrdSheetsOf(QJsonDocument::fromJson(verdictFile.readLine()).array());
    EXPECT_EQ(ReadingOf(xlrdSound), soundReading);
    std::vector<std::optional<XlrdVerdict>> verdictOf(size_t(sound.size()));
    for (const qsizetype offset : askedOffsets) {
        const QByteArray line = verdictFile.readLine().trimmed();
        const qsizetype blank = line.indexOf(' ');
        ASSERT_EQ(line.left(blank).toLongLong(), offset);
        verdictOf[size_t(offset)] = XlrdVerdictOf(line.mid(blank + 1));
    }
    // The copies xlrd was asked about are judged on every processor.
    std::vector<CopyOutcome> outcomes(size_t(sound.size()));
    std::vector<WorkbookReading> expectedOf(size_t(sound.size()));
    OnEveryProcessor(threads, askedOffsets.size(), [&](int, size_t at) {
        const size_t offset = size_t(askedOffsets[at]);
        outcomes[offset] = JudgeCopy(ours[offset].reading, *verdictOf[offset], xlrdSound, soundReading, &expectedOf[offset]);
    });
    SweepTally tally;
    for (qsizetype offset = 0; offset < sound.size(); ++offset) {
        const CopyReading &reading = ours[size_t(offset)];
        if (!reading.reading) {
            EXPECT_EQ(reading.error, DbNotThisKindOfFile) << offset << ": " << reading.reason.toStdString();
        }
        if (!verdictOf[size_t(offset)]) {
            tally.Count(reading.reading ? CopyOutcome::SoundValues : CopyOutcome::RefusedByOurs, reading.reason);
            continue;
        }
        const XlrdVerdict &verdict = *verdictOf[size_t(offset)];
        const WorkbookReading &expected = expectedOf[size_t(offset)];
        const CopyOutcome outcome = outcomes[size_t(offset)];
        tally.Count(outcome, reading.reason);
        if (outcome == CopyOutcome::Otherwise && tally.Of(outcome) <= 10) {
            const qsizetype at = FirstDifference(*reading.reading, expected);
            ADD_FAILURE() << "byte " << offset << " inverted: read where xlrd " << verdict.word.toStdString()
                          << "; line " << at << " ours \"" << reading.reading->value(at).toStdString() << "\", xlrd's \""
                          << expected.value(at).toStdString() << "\"";
        }
    }
    EXPECT_EQ(tally.Of(CopyOutcome::Otherwise), 0);
    tally.Print(QString());
    tally.PrintReasons();
}

} // namespace
} // namespace orv

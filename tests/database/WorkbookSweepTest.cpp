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
// each copy is read by our source in this process and by xlrd in one run over all of them. No
// copy may be read with values other than the sound file's unless xlrd reads the same values;
// a copy both refuse, or one xlrd reads with other values and ours refuses, is right. Before,
// when another library read most of the workbook, 6 087 copies were read otherwise.
TEST_F(WorkbookSweepTest, EveryByteOfAWorkbookInvertedIsReadAsXlrdReadsItOrRefused)
{
    const QString soundPath = Path(QStringLiteral("zdrowy.xls"));
    orvtest::RunTool(orvtest::Python3(), {ExcelFixtureScript("xls_write_biff8.py"), soundPath, QStringLiteral("--many")});
    QFile soundFile(soundPath);
    ASSERT_TRUE(soundFile.open(QIODevice::ReadOnly));
    const QByteArray sound = soundFile.readAll();
    ASSERT_GT(sound.size(), 8000);

    // xlrd reads the copies on every processor while ours are read here.
    QProcess xlrd;
    const QString verdicts = Path(QStringLiteral("xlrd.txt"));
    xlrd.setStandardOutputFile(verdicts);
    xlrd.start(orvtest::Python3(), {ExcelFixtureScript("xls_sweep_xlrd.py"), soundPath, QStringLiteral("0"),
                                    QString::number(sound.size())});

    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    const WorkbookReading soundReading = ReadingOf(*OpenDatabaseInProcess(soundPath, QStringLiteral("Excel 5.0;")));
    ASSERT_GT(soundReading.size(), 60);
    // Ours: refused (no value), the sound file's values (empty), or other values.
    std::vector<std::optional<WorkbookReading>> ours(size_t(sound.size()));
    std::vector<QString> reasons(size_t(sound.size()));
    const QString copyPath = Path(QStringLiteral("kopia.xls"));
    for (qsizetype offset = 0; offset < sound.size(); ++offset) {
        QByteArray copy = sound;
        copy[offset] = char(~copy[offset]);
        QFile file(copyPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(copy);
        file.close();
        CopyReading reading = ReadCopy(copyPath, soundReading);
        if (!reading.reading) {
            EXPECT_EQ(reading.error, DbNotThisKindOfFile) << offset << ": " << reading.reason.toStdString();
        }
        ours[size_t(offset)] = std::move(reading.reading);
        reasons[size_t(offset)] = reading.reason;
    }

    ASSERT_TRUE(xlrd.waitForFinished(600000));
    ASSERT_EQ(xlrd.exitCode(), 0);
    QFile verdictFile(verdicts);
    ASSERT_TRUE(verdictFile.open(QIODevice::ReadOnly));
    const QList<XlrdSheet> xlrdSound = XlrdSheetsOf(QJsonDocument::fromJson(verdictFile.readLine()).array());
    EXPECT_EQ(ReadingOf(xlrdSound), soundReading);
    SweepTally tally;
    for (qsizetype offset = 0; offset < sound.size(); ++offset) {
        const QByteArray line = verdictFile.readLine().trimmed();
        const qsizetype blank = line.indexOf(' ');
        ASSERT_EQ(line.left(blank).toLongLong(), offset);
        const XlrdVerdict verdict = XlrdVerdictOf(line.mid(blank + 1));
        const std::optional<WorkbookReading> &reading = ours[size_t(offset)];
        WorkbookReading expected;
        const CopyOutcome outcome = JudgeCopy(reading, verdict, xlrdSound, soundReading, &expected);
        tally.Count(outcome, reasons[size_t(offset)]);
        if (outcome == CopyOutcome::Otherwise && tally.Of(outcome) <= 10) {
            const qsizetype at = FirstDifference(*reading, expected);
            ADD_FAILURE() << "byte " << offset << " inverted: read where xlrd " << verdict.word.toStdString()
                          << "; line " << at << " ours \"" << reading->value(at).toStdString() << "\", xlrd's \""
                          << expected.value(at).toStdString() << "\"";
        }
    }
    EXPECT_EQ(tally.Of(CopyOutcome::Otherwise), 0);
    tally.Print(QString());
    tally.PrintReasons();
}

} // namespace
} // namespace orv

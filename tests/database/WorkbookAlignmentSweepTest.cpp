// Every sound workbook of the tests with its first text made longer, so that every record after
// it stands elsewhere, read by our own reader and by Debian's xlrd.

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "ExcelOracle.h"
#include "Oracles.h"
#include "WorkbookReadings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <vector>

namespace orv {
namespace {

struct GrownWorkbook
{
    QString name;
    // Which text is grown, as the script says.
    QString what;
    // Whether ours must read the sound workbook as xlrd does: those of the writers, of the
    // features and of the forms do; another that xlrd reads otherwise is left out.
    bool mustRead = true;
    bool leftOut = false;
    CopyReading sound;
};

struct GrownCopy
{
    size_t workbook = 0;
    int count = 0;
    CopyReading ours;
};

bool WriteGrownBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadGrownBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The record stream of every sound workbook of the tests (the writers', those with features and
// in writers' forms, xlrd taught the forms as in the length sweep, and those of
// tests/database/data/ that xlrd reads) with its first text 1 to 48 characters longer:
// the first shared text of a workbook of Excel 97 (its table written again where it no longer
// fits its records), else the first text cell. Every record after it moves by as much, and so
// does every place a record gives of another (the sheets' starts, the row blocks, mended as a
// writer writes them, while the places of the shared texts for quick lookup are left as they
// were: xlrd does not go by them, and nor may ours). A reader that frames records by their
// lengths reads each copy with the values xlrd reads, the grown text among them; one that
// guesses from the bytes inside records meets them at every alignment. Ours reads every copy,
// each as xlrd reads it.
TEST(WorkbookAlignmentSweepTest, EveryWorkbookWithItsFirstTextLongerReadsAsXlrdReadsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("strumienie"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString lengthScript = ExcelFixtureScript("xls_length_sweep_xlrd.py");
    const QString script = ExcelFixtureScript("xls_alignment_sweep_xlrd.py");

    std::vector<GrownWorkbook> workbooks;
    QStringList arguments = {lengthScript, QStringLiteral("--streams"), folder};
    for (const QFileInfo &file : WriterWorkbooks() + FeatureWorkbooks() + FormWorkbooks()) {
        arguments.append(file.filePath());
        workbooks.push_back({file.completeBaseName(), {}, true, false, {}});
    }
    const QFileInfoList others =
        QDir(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data")).entryInfoList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : others) {
        if (!XlrdReads(file.filePath())) {
            std::printf("  left out: %s, which xlrd refuses\n", qPrintable(file.fileName()));
            continue;
        }
        arguments.append(file.filePath());
        workbooks.push_back({file.completeBaseName(), {}, false, false, {}});
    }
    QStringList names;
    for (const GrownWorkbook &workbook : workbooks)
        names.append(workbook.name);
    ASSERT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "two workbooks of one name";
    orvtest::RunTool(orvtest::Python3(), arguments);
    const QList<QByteArray> grownLines =
        orvtest::RunTool(orvtest::Python3(), QStringList{script, QStringLiteral("--grow"), folder} + names).trimmed().split('\n');
    ASSERT_EQ(grownLines.size(), qsizetype(workbooks.size()));
    std::vector<GrownCopy> copies;
    for (size_t index = 0; index < workbooks.size(); ++index) {
        GrownWorkbook &workbook = workbooks[index];
        const QByteArray &line = grownLines[qsizetype(index)];
        ASSERT_TRUE(line.startsWith(workbook.name.toUtf8() + ' ')) << line.toStdString();
        workbook.what = QString::fromUtf8(line.mid(workbook.name.toUtf8().size() + 1));
        EXPECT_NE(workbook.what, QStringLiteral("none")) << workbook.name.toStdString() << " has no text to grow";
        if (workbook.what == QStringLiteral("none"))
            continue;
        for (int count = 1; count <= 48; ++count)
            copies.push_back({index, count, {}});
    }

    // A worksheet standing alone is named after its file by ours and "Sheet 1" by xlrd: every
    // stream is read from a file of that name, in a folder of each thread's own.
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    const int threads = ProcessorsOfThisProcess();
    std::vector<QString> paths;
    for (int worker = 0; worker < threads; ++worker) {
        const QString place = dir.filePath(QString::number(worker));
        ASSERT_TRUE(QDir().mkpath(place));
        paths.push_back(place + QStringLiteral("/Sheet 1.xls"));
    }
    std::atomic<bool> unwritten{false};
    const auto read = [&](int worker, const QString &streamPath) {
        if (!WriteGrownBytes(paths[size_t(worker)], ReadGrownBytes(streamPath))) {
            unwritten = true;
            return CopyReading();
        }
        return ReadCopy(paths[size_t(worker)], {});
    };
    OnEveryProcessor(threads, workbooks.size(), [&](int worker, size_t index) {
        workbooks[index].sound = read(worker, QDir(folder).filePath(workbooks[index].name + QStringLiteral(".xls")));
    });
    OnEveryProcessor(threads, copies.size(), [&](int worker, size_t index) {
        GrownCopy &copy = copies[index];
        copy.ours = read(worker, QDir(folder).filePath(QStringLiteral("%1~%2.xls").arg(workbooks[copy.workbook].name).arg(copy.count)));
    });
    ASSERT_FALSE(unwritten) << "a copy could not be written";

    // xlrd of every stream and every copy.
    QProcess xlrd;
    const QString verdicts = dir.filePath(QStringLiteral("xlrd.txt"));
    xlrd.setStandardOutputFile(verdicts);
    xlrd.start(orvtest::Python3(), QStringList{script, QStringLiteral("--read"), folder} + names);
    ASSERT_TRUE(xlrd.waitForFinished(-1));
    ASSERT_EQ(xlrd.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(xlrd.exitCode(), 0);
    QFile verdictFile(verdicts);
    ASSERT_TRUE(verdictFile.open(QIODevice::ReadOnly));
    std::vector<QList<XlrdSheet>> xlrdSounds;
    for (GrownWorkbook &workbook : workbooks) {
        const QByteArray line = verdictFile.readLine().trimmed();
        const QByteArray head = workbook.name.toUtf8() + " sound ";
        ASSERT_TRUE(line.startsWith(head)) << line.left(80).toStdString();
        const QByteArray json = line.mid(head.size());
        ASSERT_NE(json, "refused") << workbook.name.toStdString();
        xlrdSounds.push_back(XlrdSheetsOf(QJsonDocument::fromJson(json).array()));
        const WorkbookReading expected = ReadingOf(xlrdSounds.back());
        if (workbook.sound.reading && *workbook.sound.reading == expected)
            continue;
        const QString how = workbook.sound.reading ? QStringLiteral("reads otherwise than xlrd")
                                                   : QStringLiteral("refuses: ") + workbook.sound.reason;
        if (workbook.mustRead) {
            // Its copies are judged all the same.
            ADD_FAILURE() << workbook.name.toStdString() << ", which ours " << how.toStdString();
        } else {
            workbook.leftOut = true;
            std::printf("  left out: %s, which ours %s\n", qPrintable(workbook.name), qPrintable(how));
        }
    }

    // Each copy as xlrd reads it, and ours beside it.
    std::map<size_t, std::map<QString, int>> outcomes;
    int wrong = 0;
    for (GrownCopy &copy : copies) {
        const GrownWorkbook &workbook = workbooks[copy.workbook];
        const QByteArray line = verdictFile.readLine().trimmed();
        const QByteArray head = workbook.name.toUtf8() + ' ' + QByteArray::number(copy.count) + ' ';
        ASSERT_TRUE(line.startsWith(head)) << "expected " << head.toStdString() << ", xlrd's " << line.left(80).toStdString();
        if (workbook.leftOut)
            continue;
        const XlrdVerdict verdict = XlrdVerdictOf(line.mid(head.size()));
        // Growing a text leaves a sound workbook: one xlrd refuses was made wrong.
        ASSERT_NE(verdict.word, "refused") << workbook.name.toStdString() << " with its text " << copy.count << " longer";
        const WorkbookReading expected = ReadingOf(XlrdSheetsOfVerdict(verdict, xlrdSounds[copy.workbook]));
        QString outcome = QStringLiteral("read as xlrd reads it");
        QString detail;
        if (!copy.ours.reading) {
            outcome = QStringLiteral("refused");
            const QString damage = copy.ours.reason.section(QStringLiteral(" jest uszkodzony: "), 1);
            detail = damage.isEmpty() ? copy.ours.reason : damage;
        } else if (*copy.ours.reading != expected) {
            outcome = QStringLiteral("read otherwise");
            const qsizetype at = FirstDifference(*copy.ours.reading, expected);
            detail = QStringLiteral("line %1 ours \"%2\", xlrd's \"%3\"")
                         .arg(at)
                         .arg(copy.ours.reading->value(at).left(100), expected.value(at).left(100));
        }
        const int seen = outcomes[copy.workbook][outcome]++;
        if (detail.isEmpty())
            continue;
        ++wrong;
        // The first few of a workbook: the others are counted below.
        if (seen < 4)
            std::printf("  %s, its text %d longer: %s: %s\n", qPrintable(workbook.name), copy.count, qPrintable(outcome),
                        qPrintable(detail));
    }
    for (const auto &[index, counts] : outcomes) {
        QStringList parts;
        for (const auto &[what, count] : counts)
            parts.append(QStringLiteral("%1 %2").arg(count).arg(what));
        std::printf("%s (%s grown): %s\n", qPrintable(workbooks[index].name), qPrintable(workbooks[index].what),
                    qPrintable(parts.join(QStringLiteral(", "))));
    }
    EXPECT_EQ(wrong, 0) << "the copies ours refuses or reads otherwise than xlrd are listed above";
}

} // namespace
} // namespace orv

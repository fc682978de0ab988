// The record stream of every writer's workbook, and a worksheet standing alone as web
// applications export one, with one record's length changed or the stream cut short, each copy
// read by our own reader and beside it by Debian's xlrd.

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "Oracles.h"
#include "WorkbookReadings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace orv {
namespace {

// One copy of a record stream as fixtures/xls_length_sweep_xlrd.py lists it, which says what
// each variant is: the record at `offset` given the length `value` ("+1" to "+64", "to1" to
// "to3", "-1", "-2"), or the stream cut to `value` bytes ("start", "head", "data").
struct LengthCopy
{
    QByteArray variant;
    qsizetype offset = 0;
    qsizetype value = 0;
};

// The copy made again from the sound stream.
QByteArray LengthSweepCopyBytes(const QByteArray &stream, const LengthCopy &copy)
{
    if (copy.variant == "start" || copy.variant == "head" || copy.variant == "data")
        return stream.left(copy.value);
    QByteArray bytes = stream;
    qToLittleEndian<quint16>(quint16(copy.value), bytes.data() + copy.offset + 2);
    return bytes;
}

struct SweptStream
{
    QString name;
    QByteArray bytes;
    std::vector<LengthCopy> copies;
    // Ours of the sound stream (none when ours refuses it), then of each copy.
    std::optional<WorkbookReading> soundReading;
    std::vector<CopyReading> ours;
};

bool WriteSweptBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The record stream of each writer's workbook in tests/database/data/writers/ (a compound file's
// workbook stream as a bare stream, which both readers read as they read the compound file, a
// plain stream of Excel 2.1 to 4.0 as it is) and a worksheet standing alone as web applications
// export one. Each copy of a stream has one record's length grown by 1 to 8, 16 or 64 bytes, or
// to end where one of the next three records ends, or cut by 1 or 2 bytes, the bytes after it as
// they were; or the stream ends at the start of a record, in its head or in its data. A writer's
// stream lost or damaged in transfer looks so, and a reader that follows a wrong length reads
// the bytes of other records as cells. Each copy is read by our source in this process and by
// xlrd in one run over all of them: ours refuses a copy, reads it with the sound stream's values
// or reads it as xlrd does, never with other values (the byte sweep's rule).
TEST(WorkbookLengthSweepTest, EveryRecordLengthChangedOrStreamCutIsReadAsXlrdReadsItOrRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("strumienie"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString script = ExcelFixtureScript("xls_length_sweep_xlrd.py");
    QStringList arguments = {script, QStringLiteral("--streams"), folder};
    QStringList names;
    for (const QFileInfo &file : WriterWorkbooks()) {
        arguments.append(file.filePath());
        names.append(file.completeBaseName());
    }
    ASSERT_FALSE(names.isEmpty());
    orvtest::RunTool(orvtest::Python3(), arguments);
    names.append(QStringLiteral("eksport"));
    ASSERT_TRUE(WriteSweptBytes(QDir(folder).filePath(QStringLiteral("eksport.xls")), orvtest::BiffWebWorksheetStream(true)));

    // xlrd reads the copies on every processor while ours are read here.
    QProcess xlrd;
    const QString verdicts = dir.filePath(QStringLiteral("xlrd.txt"));
    xlrd.setStandardOutputFile(verdicts);
    xlrd.start(orvtest::Python3(), QStringList{script, folder} + names);
    std::map<QString, std::vector<LengthCopy>> copies;
    const QByteArray listing =
        orvtest::RunTool(orvtest::Python3(), QStringList{script, QStringLiteral("--copies"), folder} + names);
    for (const QByteArray &line : listing.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 4)
            copies[QString::fromUtf8(fields[0])].push_back({fields[1], fields[2].toLongLong(), fields[3].toLongLong()});
    }

    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    // A worksheet standing alone is named after its file by ours and "Sheet 1" by xlrd; every
    // copy is read from a file of that name so that both name it alike.
    const QString copyPath = dir.filePath(QStringLiteral("Sheet 1.xls"));
    std::vector<SweptStream> streams;
    for (const QString &name : names) {
        SweptStream stream{name, {}, {}, {}, {}};
        QFile file(QDir(folder).filePath(name + QStringLiteral(".xls")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        stream.bytes = file.readAll();
        stream.copies = copies[name];
        ASSERT_FALSE(stream.copies.empty()) << name.toStdString();
        ASSERT_TRUE(WriteSweptBytes(copyPath, stream.bytes));
        CopyReading sound = ReadCopy(copyPath, {});
        EXPECT_TRUE(sound.reading) << name.toStdString() << ": " << sound.reason.toStdString();
        stream.soundReading = sound.reading;
        if (stream.soundReading) {
            for (const LengthCopy &copy : stream.copies) {
                ASSERT_TRUE(WriteSweptBytes(copyPath, LengthSweepCopyBytes(stream.bytes, copy)));
                CopyReading reading = ReadCopy(copyPath, *stream.soundReading);
                if (!reading.reading) {
                    EXPECT_EQ(reading.error, DbNotThisKindOfFile)
                        << name.toStdString() << " " << copy.variant.toStdString() << " at " << copy.offset << ": "
                        << reading.reason.toStdString();
                }
                stream.ours.push_back(std::move(reading));
            }
        }
        streams.push_back(std::move(stream));
    }

    ASSERT_TRUE(xlrd.waitForFinished(600000));
    ASSERT_EQ(xlrd.exitCode(), 0);
    QFile verdictFile(verdicts);
    ASSERT_TRUE(verdictFile.open(QIODevice::ReadOnly));
    std::vector<QList<XlrdSheet>> xlrdSounds;
    for (const SweptStream &stream : streams) {
        const QByteArray line = verdictFile.readLine().trimmed();
        const QByteArray head = stream.name.toUtf8() + " sound ";
        ASSERT_TRUE(line.startsWith(head)) << line.left(80).toStdString();
        const QByteArray json = line.mid(head.size());
        xlrdSounds.push_back(XlrdSheetsOf(QJsonDocument::fromJson(json).array()));
        EXPECT_NE(json, "refused") << stream.name.toStdString();
        if (stream.soundReading) {
            EXPECT_EQ(ReadingOf(xlrdSounds.back()), *stream.soundReading) << stream.name.toStdString();
        }
    }
    // The copies ours reads otherwise, by stream and record id: the variants and the records'
    // offsets, what the reader is to be looked at for.
    std::map<std::pair<QString, int>, std::pair<QList<QByteArray>, QList<qsizetype>>> otherwise;
    SweepTally all;
    for (size_t index = 0; index < streams.size(); ++index) {
        const SweptStream &stream = streams[index];
        SweepTally tally;
        for (size_t number = 0; number < stream.copies.size(); ++number) {
            const LengthCopy &copy = stream.copies[number];
            const QByteArray line = verdictFile.readLine().trimmed();
            const QByteArray description = stream.name.toUtf8() + ' ' + copy.variant + ' '
                                           + QByteArray::number(copy.offset) + ' ' + QByteArray::number(copy.value)
                                           + ' ';
            ASSERT_TRUE(line.startsWith(description))
                << "expected " << description.toStdString() << ", xlrd's " << line.left(80).toStdString();
            if (!stream.soundReading)
                continue;
            const XlrdVerdict verdict = XlrdVerdictOf(line.mid(description.size()));
            const CopyReading &ours = stream.ours[number];
            WorkbookReading expected;
            const CopyOutcome outcome = JudgeCopy(ours.reading, verdict, xlrdSounds[index], *stream.soundReading, &expected);
            tally.Count(outcome, ours.reason);
            all.Count(outcome, ours.reason);
            if (outcome != CopyOutcome::Otherwise)
                continue;
            const int id = qFromLittleEndian<quint16>(stream.bytes.constData() + copy.offset);
            auto &[variants, offsets] = otherwise[{stream.name, id}];
            if (!variants.contains(copy.variant))
                variants.append(copy.variant);
            if (!offsets.contains(copy.offset))
                offsets.append(copy.offset);
            if (all.Of(CopyOutcome::Otherwise) > 20)
                continue;
            // Where xlrd refuses the copy, what ours lost or took of the sound stream's values.
            const WorkbookReading &against = verdict.word == "refused" ? *stream.soundReading : expected;
            const qsizetype at = FirstDifference(*ours.reading, against);
            ADD_FAILURE() << stream.name.toStdString() << ": record 0x"
                          << QByteArray::number(id, 16).rightJustified(4, '0').toUpper().toStdString() << " at "
                          << copy.offset << ", " << copy.variant.toStdString() << " (" << copy.value
                          << "): read where xlrd " << verdict.word.toStdString() << "; line " << at << " ours \""
                          << ours.reading->value(at).toStdString() << "\", "
                          << (verdict.word == "refused" ? "the sound stream's" : "xlrd's") << " \""
                          << against.value(at).toStdString() << "\"";
        }
        tally.Print(stream.name + QStringLiteral(": "));
    }
    EXPECT_EQ(all.Of(CopyOutcome::Otherwise), 0);
    all.Print(QStringLiteral("all streams: "));
    all.PrintReasons();
    for (const auto &[where, found] : otherwise) {
        const auto &[variants, offsets] = found;
        QStringList at;
        for (const qsizetype offset : offsets.first(qMin(offsets.size(), qsizetype(6))))
            at.append(QString::number(offset));
        if (offsets.size() > 6)
            at.append(QStringLiteral("and %1 more").arg(offsets.size() - 6));
        std::printf("  read otherwise: %s record %04x at %s: %s\n", qPrintable(where.first), where.second,
                    qPrintable(at.join(QLatin1Char(' '))), variants.join(' ').constData());
    }
}

} // namespace
} // namespace orv

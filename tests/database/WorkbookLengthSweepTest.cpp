// The record stream of every writer's workbook, of the workbooks with what writers put beside
// their cells, of those in the forms writers give records that xlrd refuses, and of a worksheet
// standing alone as web applications export one, with one record's length changed or the stream
// cut short, each copy read by our own reader and, where ours reads other values than the sound
// stream's, by Debian's xlrd (taught those forms).

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "HabitWorkbook.h"
#include "Oracles.h"
#include "WorkbookReadings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace orv {
namespace {

// One copy of a record stream as fixtures/xls_length_sweep_xlrd.py lists it, which says what
// each variant is: the record at `offset` given the length `value` ("+1" to "+64", "to1" to
// "to3", "-1", "-2", "half", "low", "high"), or the stream cut to `value` bytes ("start", "head",
// "data").
struct LengthCopy
{
    QByteArray variant;
    qsizetype offset = 0;
    qsizetype value = 0;
};

QByteArray CopyDescription(const QString &stream, const LengthCopy &copy)
{
    return stream.toUtf8() + ' ' + copy.variant + ' ' + QByteArray::number(copy.offset) + ' '
           + QByteArray::number(copy.value);
}

struct SweptStream
{
    QString name;
    QByteArray bytes;
    // Ours of the sound stream (none when ours refuses it); of a stream derived from another by
    // inserting records, ours of the stream it is derived from, whose values it has.
    std::optional<WorkbookReading> soundReading;
    WorkbookValues soundValues;
    // The stream a derived stream is derived from (-1 for none), and whether it is left out of
    // the sweep: xlrd does not read it as the stream it is derived from.
    qsizetype base = -1;
    bool excluded = false;
    // Each record of the stream walked by the lengths from its start, as its id and length
    // (RecordKey), for telling a refusal that names a record of the file from one that names
    // bytes inside a record read as a head.
    QSet<quint32> records;
};

quint32 RecordKey(quint16 id, quint16 length)
{
    return quint32(id) << 16 | length;
}

QSet<quint32> RecordsOf(const QByteArray &bytes)
{
    QSet<quint32> records;
    for (qsizetype at = 0; at + 4 <= bytes.size();) {
        const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + at + 2);
        records.insert(RecordKey(qFromLittleEndian<quint16>(bytes.constData() + at), length));
        at += 4 + length;
    }
    return records;
}

// Whether a refusal of `copy` names a record, with its length, that is no record of the copy:
// one the walk read from the bytes inside another.
bool NamesARecordNotInTheFile(const QString &reason, const SweptStream &stream, const LengthCopy &copy)
{
    static const QRegularExpression named(QStringLiteral("rekord 0x([0-9A-F]{4}) .* ma złą długość \\(([0-9]+)\\)$"));
    const QRegularExpressionMatch match = named.match(reason);
    if (!match.hasMatch())
        return false;
    const quint16 id = quint16(match.captured(1).toUInt(nullptr, 16));
    const quint16 length = quint16(match.captured(2).toUInt());
    if (copy.offset + 4 <= stream.bytes.size() && qFromLittleEndian<quint16>(stream.bytes.constData() + copy.offset) == id
        && copy.value == length)
        return false;
    return !stream.records.contains(RecordKey(id, length));
}

// What was inserted into a derived stream and where ("note@first-cell"), from its name.
QString InsertionOf(const QString &derivedName)
{
    return derivedName.section(QLatin1Char('+'), -1);
}

// A copy of a stream in the sweep, and ours of it.
struct SweptCopy
{
    size_t stream = 0;
    LengthCopy copy;
    CopyReading ours;
};

bool WriteSweptBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The file that one thread writes its copies to in turn, kept open: the copies are many, and
// opening and closing a file for each costs more than reading a small one. A copy differs from
// its sound stream in the two bytes of one length, or in its end: the file holds the sound
// stream, and a copy is made by changing those bytes, and undone after its reading.
class CopyFile
{
public:
    explicit CopyFile(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600))
    {
    }
    ~CopyFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CopyFile(const CopyFile &) = delete;
    CopyFile &operator=(const CopyFile &) = delete;

    // Makes the file the copy `copy` of the stream `stream` (numbered `number`).
    bool Make(const QByteArray &stream, size_t number, const LengthCopy &copy)
    {
        if (m_fd < 0)
            return false;
        if (m_stream != number) {
            if (::pwrite(m_fd, stream.constData(), size_t(stream.size()), 0) != stream.size()
                || ::ftruncate(m_fd, stream.size()) != 0)
                return false;
            m_stream = number;
        }
        if (IsCut(copy))
            return ::ftruncate(m_fd, copy.value) == 0;
        char length[2];
        qToLittleEndian<quint16>(quint16(copy.value), length);
        return ::pwrite(m_fd, length, 2, copy.offset + 2) == 2;
    }

    // Makes the file the sound stream again.
    bool Undo(const QByteArray &stream, const LengthCopy &copy)
    {
        const qsizetype from = IsCut(copy) ? copy.value : copy.offset + 2;
        const qsizetype count = IsCut(copy) ? stream.size() - copy.value : 2;
        return ::pwrite(m_fd, stream.constData() + from, size_t(count), from) == count;
    }

private:
    static bool IsCut(const LengthCopy &copy)
    {
        return copy.variant == "start" || copy.variant == "head" || copy.variant == "data";
    }

    int m_fd = -1;
    size_t m_stream = size_t(-1);
};

// A value of a reading line cut to a length that a failure's line can show.
std::string Shown(const QString &line)
{
    return (line.size() > 100 ? line.left(100) + QStringLiteral("…") : line).toStdString();
}

// The record stream of each writer's workbook in tests/database/data/writers/ and of each
// workbook in tests/database/data/features/ and forms/ (a compound file's workbook stream as a
// bare stream, which both readers read as they read the compound file, a plain stream of Excel
// 2.1 to 4.0 as it is) and a worksheet standing alone as web applications export one. Each copy
// of a stream has one record's length grown by 1 to 8, 16 or 64 bytes, or to end where one of the
// next three records ends, or cut by 1 or 2 bytes, the bytes after it as they were; or the stream
// ends at the start of a record, in its head or in its data. In the workbooks with features and
// forms a record's length is also cut by half and has its low byte set to each of its values and
// its high byte to each that keeps the record in the stream. A writer's stream lost or damaged in
// transfer looks so, and a reader that follows a wrong length reads the bytes of other records as
// cells: a length grown lands the walk inside the records after it, drawings, objects, comments,
// charts, rows. Every record there has every value of its length's low byte; the high byte's
// values only a record of each kind before each kind has, as the script says
// (ORV_LENGTH_SWEEP_EVERY=1 gives every record of every stream them all). Each copy is read by our
// source in this process, on every processor; xlrd reads, in one run on every processor, those
// ours reads with other values than the sound stream's (with ORV_LENGTH_SWEEP_ALL_XLRD=1 every
// copy, for the count of those ours alone refuses). The workbooks of forms/ hold forms writers
// give records that xlrd refuses: the script's xlrd is taught them as ours reads them
// (xlrd_writer_forms.py), so that damage elsewhere in them is judged as in the others. Ours
// refuses a copy, reads it with the sound stream's values or reads it as xlrd does, never with
// other values (the byte sweep's rule; an Excel 5.0 copy that lost its code-page record xlrd
// reads in the code page ours takes then, Windows-1250, as xls_sweep_xlrd.py says).
// Beside them, the streams derived from each workbook stream of Excel 5.0 and 97 by inserting
// sound records of a kind the reader takes no values from (a sheet's window, column widths,
// page setup, drawings, objects, comments and their texts, links and their tool tips,
// conditional formats, merged cells, label ranges, a row block's cell offsets, the zoom, a
// record of no kind and one of the later versions) before cells, rows, formulas and number rows
// of a sheet and before the records of the workbook's own part, the stream positions mended
// (the script says where): each is read by ours and by xlrd with the values of the stream it is
// derived from, and its inserted records' lengths are grown over the records after them or cut
// short, copies judged as the others are.
TEST(WorkbookLengthSweepTest, EveryRecordLengthChangedOrStreamCutIsReadAsXlrdReadsItOrRefused)
{
    const bool askXlrdOfAll = qEnvironmentVariableIntValue("ORV_LENGTH_SWEEP_ALL_XLRD") != 0;
    const bool everyRecord = qEnvironmentVariableIntValue("ORV_LENGTH_SWEEP_EVERY") != 0;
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
    // The workbooks with features have their records' length bytes swept too.
    QStringList featureNames;
    for (const QFileInfo &file : FeatureWorkbooks()) {
        arguments.append(file.filePath());
        featureNames.append(file.completeBaseName());
    }
    ASSERT_FALSE(featureNames.isEmpty());
    // So have the workbooks in the forms writers give records that xlrd refuses, which the
    // script's xlrd is taught (xlrd_writer_forms.py) as ours reads them.
    QStringList formNames;
    for (const QFileInfo &file : FormWorkbooks()) {
        arguments.append(file.filePath());
        formNames.append(file.completeBaseName());
    }
    ASSERT_FALSE(formNames.isEmpty());
    names += featureNames + formNames;
    featureNames += formNames;
    ASSERT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "two workbooks of one name";
    orvtest::RunTool(orvtest::Python3(), arguments);
    names.append(QStringLiteral("eksport"));
    ASSERT_TRUE(WriteSweptBytes(QDir(folder).filePath(QStringLiteral("eksport.xls")), orvtest::BiffWebWorksheetStream(true)));
    // A comment whose note has no author and two zero bytes after it, as a writer of real
    // workbooks writes one (WriterFormsTest), swept as the workbooks of forms/.
    names.append(QStringLiteral("notatka"));
    featureNames.append(names.last());
    ASSERT_TRUE(WriteSweptBytes(QDir(folder).filePath(QStringLiteral("notatka.xls")),
                                SoundWorkbookWithComment(NoteOfNoAuthorTwoBytesAfter).Stream()));
    const QStringList baseNames = names;
    // The derived streams, each "DERIVED BASE OFFSETS".
    std::map<QString, QString> baseOf;
    for (const QByteArray &line : orvtest::RunTool(orvtest::Python3(), QStringList{script, QStringLiteral("--derive"), folder} + baseNames)
                                      .split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 3)
            continue;
        const QString name = QString::fromUtf8(fields[0]);
        baseOf[name] = QString::fromUtf8(fields[1]);
        names.append(name);
    }
    ASSERT_FALSE(baseOf.empty());

    std::vector<SweptStream> streams;
    std::map<QString, size_t> streamOf;
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name + QStringLiteral(".xls")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        streamOf[name] = streams.size();
        const QByteArray bytes = file.readAll();
        streams.push_back({name, bytes, {}, {}, -1, false, RecordsOf(bytes)});
        const auto base = baseOf.find(name);
        if (base != baseOf.end()) {
            ASSERT_TRUE(streamOf.count(base->second)) << name.toStdString();
            streams.back().base = qsizetype(streamOf[base->second]);
        }
    }
    std::vector<SweptCopy> copies;
    {
        // The streams after "--bytes" have their length bytes swept: those of the workbooks with
        // features, or every stream when every record is swept; a derived stream has only its
        // inserted records' lengths changed.
        QStringList listing = {script, QStringLiteral("--copies")};
        if (everyRecord)
            listing.append(QStringLiteral("--every"));
        listing.append(folder);
        for (const QString &name : names) {
            if (everyRecord ? !baseNames.contains(name) : !featureNames.contains(name))
                listing.append(name);
        }
        listing.append(QStringLiteral("--bytes"));
        listing += everyRecord ? baseNames : featureNames;
        const QByteArray lines = orvtest::RunTool(orvtest::Python3(), listing);
        // Hundreds of thousands of lines: read in place, not split into lists.
        const QByteArrayView text(lines);
        for (qsizetype start = 0, end = 0; start < text.size(); start = end + 1) {
            end = text.indexOf('\n', start);
            if (end < 0)
                end = text.size();
            const QByteArrayView line = text.sliced(start, end - start);
            const qsizetype first = line.indexOf(' ');
            const qsizetype second = line.indexOf(' ', first + 1);
            const qsizetype third = line.indexOf(' ', second + 1);
            if (first < 0 || second < 0 || third < 0)
                continue;
            const QString name = QString::fromUtf8(line.first(first));
            const auto stream = streamOf.find(name);
            ASSERT_NE(stream, streamOf.end()) << line.toByteArray().toStdString();
            copies.push_back({stream->second,
                              {line.sliced(first + 1, second - first - 1).toByteArray(),
                               line.sliced(second + 1, third - second - 1).toLongLong(), line.sliced(third + 1).toLongLong()},
                              {}});
        }
    }
    for (size_t index = 0; index < streams.size(); ++index) {
        EXPECT_TRUE(std::any_of(copies.begin(), copies.end(), [index](const SweptCopy &copy) {
            return copy.stream == index;
        })) << streams[index].name.toStdString();
    }

    // A worksheet standing alone is named after its file by ours and "Sheet 1" by xlrd; every
    // copy is read from a file of that name so that both name it alike.
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    const QString soundPath = dir.filePath(QStringLiteral("Sheet 1.xls"));
    for (SweptStream &stream : streams) {
        if (stream.base >= 0)
            continue;
        ASSERT_TRUE(WriteSweptBytes(soundPath, stream.bytes));
        CopyReading sound = ReadCopy(soundPath, {});
        EXPECT_TRUE(sound.reading) << stream.name.toStdString() << ": " << sound.reason.toStdString();
        stream.soundReading = sound.reading;
        if (stream.soundReading)
            stream.soundValues = ValuesOf(*OpenDatabaseInProcess(soundPath, QStringLiteral("Excel 5.0;")));
    }

    QElapsedTimer timer;
    timer.start();
    const int threads = ProcessorsOfThisProcess();
    std::vector<std::unique_ptr<CopyFile>> files;
    std::vector<QString> copyPaths;
    std::vector<QString> derivedPaths;
    for (int worker = 0; worker < threads; ++worker) {
        const QString place = dir.filePath(QString::number(worker));
        ASSERT_TRUE(QDir().mkpath(place + QStringLiteral("/pochodne")));
        copyPaths.push_back(place + QStringLiteral("/Sheet 1.xls"));
        derivedPaths.push_back(place + QStringLiteral("/pochodne/Sheet 1.xls"));
        files.push_back(std::make_unique<CopyFile>(copyPaths.back()));
    }
    // Ours of each derived stream, on every processor: it must read as the stream it is derived
    // from. Its copies are judged by that stream's values, whatever ours makes of it.
    std::atomic<bool> unwritten{false};
    std::vector<CopyReading> derivedSounds(streams.size());
    OnEveryProcessor(threads, streams.size(), [&](int worker, size_t index) {
        SweptStream &stream = streams[index];
        if (stream.base < 0)
            return;
        const SweptStream &base = streams[size_t(stream.base)];
        stream.soundReading = base.soundReading;
        stream.soundValues = base.soundValues;
        if (!base.soundReading)
            return;
        if (!WriteSweptBytes(derivedPaths[worker], stream.bytes)) {
            unwritten = true;
            return;
        }
        derivedSounds[index] = ReadCopy(derivedPaths[worker], *base.soundReading, &base.soundValues);
    });
    ASSERT_FALSE(unwritten) << "a derived stream could not be written";

    // Ours of every copy, on every processor, each thread writing the copies to a file of its own.
    OnEveryProcessor(threads, copies.size(), [&](int worker, size_t index) {
        SweptCopy &copy = copies[index];
        const SweptStream &stream = streams[copy.stream];
        if (!stream.soundReading)
            return;
        if (!files[worker]->Make(stream.bytes, copy.stream, copy.copy)) {
            unwritten = true;
            return;
        }
        copy.ours = ReadCopy(copyPaths[worker], *stream.soundReading, &stream.soundValues);
        if (!files[worker]->Undo(stream.bytes, copy.copy))
            unwritten = true;
    });
    ASSERT_FALSE(unwritten) << "a copy could not be written";
    const qint64 oursTime = timer.restart();

    // xlrd of the copies ours reads with other values (of every copy when asked to), on every
    // processor.
    const QString asked = dir.filePath(QStringLiteral("pytania.txt"));
    std::vector<size_t> askedCopies;
    {
        QFile list(asked);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        for (size_t index = 0; index < copies.size(); ++index) {
            const SweptCopy &copy = copies[index];
            if (streams[copy.stream].soundReading
                && (askXlrdOfAll || (copy.ours.reading && !copy.ours.reading->isEmpty()))) {
                list.write(CopyDescription(streams[copy.stream].name, copy.copy) + '\n');
                askedCopies.push_back(index);
            }
        }
    }
    QProcess xlrd;
    const QString verdicts = dir.filePath(QStringLiteral("xlrd.txt"));
    xlrd.setStandardOutputFile(verdicts);
    xlrd.start(orvtest::Python3(), QStringList{script, QStringLiteral("--read"), folder, asked} + names);
    ASSERT_TRUE(xlrd.waitForFinished(-1));
    ASSERT_EQ(xlrd.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(xlrd.exitCode(), 0);
    std::printf("ours read %zu copies in %.1f s on %d threads; xlrd read %zu of them in %.1f s\n", copies.size(),
                double(oursTime) / 1000, threads, askedCopies.size(), double(timer.elapsed()) / 1000);

    QFile verdictFile(verdicts);
    ASSERT_TRUE(verdictFile.open(QIODevice::ReadOnly));
    std::vector<QList<XlrdSheet>> xlrdSounds;
    int excludedStreams = 0;
    for (SweptStream &stream : streams) {
        const QByteArray line = verdictFile.readLine().trimmed();
        const QByteArray head = stream.name.toUtf8() + " sound ";
        ASSERT_TRUE(line.startsWith(head)) << line.left(80).toStdString();
        const QByteArray json = line.mid(head.size());
        if (stream.base >= 0) {
            // xlrd reads a derived stream as the stream it is derived from ("same"), or the
            // insertion is one xlrd does not take: the stream is left out, saying why.
            if (json == "same") {
                xlrdSounds.push_back(xlrdSounds[size_t(stream.base)]);
                continue;
            }
            stream.excluded = true;
            ++excludedStreams;
            xlrdSounds.push_back({});
            std::printf("  left out: %s, which xlrd %s\n", qPrintable(stream.name),
                        json.startsWith("refused") ? ("refuses:" + json.mid(7)).constData()
                                                   : "reads with other values than the stream it is derived from");
            continue;
        }
        xlrdSounds.push_back(XlrdSheetsOf(QJsonDocument::fromJson(json).array()));
        EXPECT_NE(json, "refused") << stream.name.toStdString();
        if (stream.soundReading) {
            EXPECT_EQ(ReadingOf(xlrdSounds.back()), *stream.soundReading) << stream.name.toStdString();
        }
    }
    // Every kind of insertion stays in the sweep somewhere: a maker of derived streams gone wrong
    // would leave them all out.
    {
        std::map<QString, int> kept;
        for (const SweptStream &stream : streams) {
            if (stream.base >= 0)
                kept[InsertionOf(stream.name).section(QLatin1Char('@'), 0, 0)] += stream.excluded ? 0 : 1;
        }
        for (const auto &[kind, count] : kept)
            EXPECT_GT(count, 0) << "every stream with " << kind.toStdString() << " inserted is left out";
    }

    // Ours of the derived streams: each is read with the values of the stream it is derived from.
    // One ours refuses or reads otherwise is a fault of ours; its copies are judged all the same.
    int derivedStreams = 0;
    std::map<QString, QStringList> derivedFaults;
    for (size_t index = 0; index < streams.size(); ++index) {
        const SweptStream &stream = streams[index];
        if (stream.base < 0 || stream.excluded || !stream.soundReading)
            continue;
        ++derivedStreams;
        const CopyReading &ours = derivedSounds[index];
        if (ours.reading && ours.reading->isEmpty())
            continue;
        QString fault;
        if (!ours.reading) {
            // The reason without the file's name, which is each time the same.
            const QString damage = ours.reason.section(QStringLiteral(" jest uszkodzony: "), 1);
            fault = QStringLiteral("refused: ") + (damage.isEmpty() ? ours.reason : damage);
        } else {
            const qsizetype at = FirstDifference(*ours.reading, *stream.soundReading);
            fault = QStringLiteral("read otherwise, line %1 ours \"%2\", the sound stream's \"%3\"")
                        .arg(at)
                        .arg(QString::fromStdString(Shown(ours.reading->value(at))),
                             QString::fromStdString(Shown(stream.soundReading->value(at))));
        }
        derivedFaults[InsertionOf(stream.name)].append(streams[size_t(stream.base)].name + QStringLiteral(": ") + fault);
    }
    int derivedNotRead = 0;
    for (const auto &[insertion, faults] : derivedFaults) {
        derivedNotRead += int(faults.size());
        std::printf("  derived with %s, not read with the sound values (%lld):\n", qPrintable(insertion),
                    (long long)faults.size());
        for (const QString &fault : faults)
            std::printf("    %s\n", qPrintable(fault));
    }
    std::printf("derived streams: %d read by xlrd as the streams they are derived from, %d left out; ours reads %d "
                "of them otherwise or refuses them\n",
                derivedStreams, excludedStreams, derivedNotRead);
    EXPECT_EQ(derivedNotRead, 0) << "the derived streams ours does not read with the sound values are listed above";
    // xlrd's verdict on each copy asked about; the copies are judged on every processor, since
    // judging a copy of a sheet of many rows writes out both readings whole.
    std::vector<XlrdVerdict> verdictOf(copies.size());
    for (const size_t index : askedCopies) {
        const SweptCopy &copy = copies[index];
        const QByteArray description = CopyDescription(streams[copy.stream].name, copy.copy) + ' ';
        const QByteArray line = verdictFile.readLine().trimmed();
        ASSERT_TRUE(line.startsWith(description))
            << "expected " << description.toStdString() << ", xlrd's " << line.left(80).toStdString();
        verdictOf[index] = XlrdVerdictOf(line.mid(description.size()));
    }
    std::vector<CopyOutcome> outcomes(copies.size());
    std::vector<WorkbookReading> expectedOf(copies.size());
    for (size_t index = 0; index < copies.size(); ++index) {
        const CopyReading &ours = copies[index].ours;
        outcomes[index] = !ours.reading ? CopyOutcome::RefusedByOurs : CopyOutcome::SoundValues;
    }
    OnEveryProcessor(threads, askedCopies.size(), [&](int, size_t at) {
        const size_t index = askedCopies[at];
        const SweptCopy &copy = copies[index];
        if (streams[copy.stream].excluded)
            return;
        outcomes[index] = JudgeCopy(copy.ours.reading, verdictOf[index], xlrdSounds[copy.stream],
                                    *streams[copy.stream].soundReading, &expectedOf[index]);
    });

    // The copies ours reads otherwise, by stream and record id: the variants and the records'
    // offsets, what the reader is to be looked at for.
    std::map<std::pair<QString, int>, std::pair<QList<QByteArray>, QList<qsizetype>>> otherwise;
    std::map<size_t, SweepTally> tallies;
    // The derived streams' copies by what was inserted.
    std::map<QString, SweepTally> derivedTallies;
    SweepTally all;
    for (size_t index = 0; index < copies.size(); ++index) {
        const SweptCopy &copy = copies[index];
        const SweptStream &stream = streams[copy.stream];
        if (!stream.soundReading || stream.excluded)
            continue;
        const CopyReading &ours = copy.ours;
        if (!ours.reading) {
            EXPECT_EQ(ours.error, DbNotThisKindOfFile) << CopyDescription(stream.name, copy.copy).toStdString() << ": "
                                                       << ours.reason.toStdString();
        }
        const CopyOutcome outcome = outcomes[index];
        if (stream.base >= 0)
            derivedTallies[InsertionOf(stream.name).section(QLatin1Char('@'), 0, 0)].Count(outcome, ours.reason);
        else
            tallies[copy.stream].Count(outcome, ours.reason);
        all.Count(outcome, ours.reason);
        if (outcome != CopyOutcome::Otherwise)
            continue;
        const int id = qFromLittleEndian<quint16>(stream.bytes.constData() + copy.copy.offset);
        auto &[variants, offsets] = otherwise[{stream.name, id}];
        if (!variants.contains(copy.copy.variant))
            variants.append(copy.copy.variant);
        if (!offsets.contains(copy.copy.offset))
            offsets.append(copy.copy.offset);
        // Where xlrd refuses the copy, what ours lost or took of the sound stream's values.
        const XlrdVerdict &verdict = verdictOf[index];
        const WorkbookReading &against = verdict.word == "refused" ? *stream.soundReading : expectedOf[index];
        const qsizetype at = FirstDifference(*ours.reading, against);
        std::printf("  %s: record 0x%04X at %lld, %s (%lld): read where xlrd %s; line %lld ours \"%s\", %s \"%s\"\n",
                    qPrintable(stream.name), id, (long long)copy.copy.offset, copy.copy.variant.constData(),
                    (long long)copy.copy.value, verdict.word.constData(), (long long)at,
                    Shown(ours.reading->value(at)).c_str(),
                    verdict.word == "refused" ? "the sound stream's" : "xlrd's", Shown(against.value(at)).c_str());
    }
    for (const auto &[index, tally] : tallies)
        tally.Print(streams[index].name + QStringLiteral(": "));
    for (const auto &[kind, tally] : derivedTallies)
        tally.Print(QStringLiteral("derived, %1 inserted: ").arg(kind));
    all.Print(QStringLiteral("all streams: "));
    // How often a refusal of a length grown names the record grown: a walk led astray may meet a
    // head that looks like a record's before it fails, and the refusal then names that one.
    int grownRefused = 0;
    int grownNamed = 0;
    int otherNamed = 0;
    for (const SweptCopy &copy : copies) {
        if (copy.ours.reading || streams[copy.stream].excluded
            || !(copy.copy.variant.startsWith('+') || copy.copy.variant.startsWith("to")))
            continue;
        ++grownRefused;
        const int id = qFromLittleEndian<quint16>(streams[copy.stream].bytes.constData() + copy.copy.offset);
        const QString reason = copy.ours.reason.section(QStringLiteral(" jest uszkodzony: "), 1);
        if (reason.startsWith(QStringLiteral("rekord 0x") + QString::number(id, 16).rightJustified(4, u'0').toUpper() + u' '))
            ++grownNamed;
        else if (reason.startsWith(QStringLiteral("rekord 0x")))
            ++otherNamed;
    }
    // Refusals of any copy that name a record by a length no record of the copy has.
    int lengthNamed = 0;
    int notInTheFile = 0;
    for (const SweptCopy &copy : copies) {
        const SweptStream &stream = streams[copy.stream];
        if (copy.ours.reading || stream.excluded || !stream.soundReading || !copy.ours.reason.contains(QStringLiteral("złą długość")))
            continue;
        ++lengthNamed;
        if (NamesARecordNotInTheFile(copy.ours.reason, stream, copy.copy)) {
            ++notInTheFile;
            if (qEnvironmentVariableIntValue("ORV_LENGTH_SWEEP_NAMING") != 0)
                std::printf("  names a record not in the file: %s: %s\n", CopyDescription(stream.name, copy.copy).constData(),
                            qPrintable(copy.ours.reason.section(QStringLiteral(" jest uszkodzony: "), 1)));
        }
    }
    std::printf("refusals of a length grown: %d, naming the grown record %d, another record %d, the damage in other "
                "words %d; refusals naming a length: %d, of a record not in the file %d\n",
                grownRefused, grownNamed, otherNamed, grownRefused - grownNamed - otherNamed, lengthNamed, notInTheFile);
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
    EXPECT_EQ(all.Of(CopyOutcome::Otherwise), 0) << "the copies read otherwise are listed above";
}

// Writers' records whose lengths, grown or cut, land the walk on heads inside other records or
// bytes that look like them: each copy is refused naming the record whose length was changed,
// with that length, not a record the walk made up. A record of kinds of Excel 97 in an Excel 5.0 stream
// (Gnumeric's, SheetJS's), a later version's record right after the changed one, a length grown
// over whole records (landing on the record after them), the stream's last end record grown into
// the zeros after it, a number format whose count tells where it ends, a record grown after one
// whose length is sure, the empty record of id 0 read where a record's bytes end.
TEST(WorkbookLengthSweepTest, AChangedLengthIsNamedByItsOwnRecord)
{
    const struct
    {
        const char *what;
        const char *file;
        quint16 id;
        // The record: the `occurrence`-th of kind `id` and length `length` (-1: the last).
        int length;
        int occurrence;
        int changed;
    } cases[] = {
        {"Gnumeric's Excel 95: the code page (after a user's name of 31 bytes) grown over the record after it",
         "writers/gnumeric-biff7.xls", 0x0042, 2, 1, 8},
        {"Gnumeric's Excel 95: the code page grown by 28 bytes", "writers/gnumeric-biff7.xls", 0x0042, 2, 1, 30},
        {"SheetJS's Excel 5.0: the code page grown into the sheets' identifiers (Excel 97's record)",
         "writers/sheetjs-biff5.xls", 0x0042, 2, 1, 3},
        {"SheetJS's Excel 5.0: the user's name grown by a byte", "writers/sheetjs-biff5.xls", 0x005C, 54, 1, 55},
        {"Excel 2007's styles in Excel 5.0: a style grown into its extension (a later version's record)",
         "writers/excel2007-biff5-styles.xls", 0x0293, 16, 1, 17},
        {"Gnumeric's Excel 95: a sheet's selection grown into its protection (a later version's record)",
         "writers/gnumeric-biff7.xls", 0x001D, 15, 1, 16},
        {"Gnumeric: the end of the workbook's own records grown over the first sheet's start record",
         "writers/gnumeric-biff8.xls", 0x000A, 0, 1, 20},
        {"SheetJS's Excel 5.0: the stream's last end record grown into the zeros after it",
         "writers/sheetjs-biff5-codenames.xls", 0x000A, 0, -1, 1},
        {"Gnumeric's Excel 95: a number format cut by half", "writers/gnumeric-biff7.xls", 0x041E, 20, 1, 10},
        {"Gnumeric: a defined name grown by two bytes", "writers/gnumeric-biff8-trend-line.xls", 0x0018, 23, 1, 25},
        {"SheetJS: a cell format grown by a byte, after another, in a workbook of 60 sheets",
         "sweep/sheetjs-sheets-60.xls", 0x00E0, 20, 14, 21},
        // The extension of the style before it (a later version's record repeating its id, its
        // name in UTF-16 and its properties' heads looking like records) holds no record after it,
        // where the style's own kind says where it ends and records run on from there.
        {"Excel 2007's styles: a built-in style grown into its extension, after another style's extension",
         "writers/excel2007-biff5-styles.xls", 0x0293, 4, 6, 8},
        // Where the walk went on from that extension on track, through styles read whole by their
        // fields and their extensions, to the style grown: the extension's chance runs stand
        // behind it.
        {"Excel 2007's styles: a style of a name grown to 27 bytes, three styles after an extension hiding runs",
         "writers/excel2007-biff5-styles-pl.xls", 0x0293, 7, 1, 27},
        {"Excel 2007's styles: a style of a name grown to 20 bytes, two styles after an extension hiding runs",
         "writers/excel2007-biff5-styles-pl.xls", 0x0293, 8, 3, 20},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray stream = WorkbookStreamOf(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/") + QLatin1String(c.file));
        qsizetype found = -1;
        int seen = 0;
        for (qsizetype at = 0; at + 4 <= stream.size();) {
            const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
            if (qFromLittleEndian<quint16>(stream.constData() + at) == c.id && length == c.length
                && (++seen == c.occurrence || c.occurrence < 0))
                found = at;
            if (seen == c.occurrence)
                break;
            at += 4 + length;
        }
        ASSERT_GE(found, 0);
        qToLittleEndian<quint16>(quint16(c.changed), stream.data() + found + 2);
        const QString path = dir.filePath(QStringLiteral("kopia.xls"));
        ASSERT_TRUE(WriteSweptBytes(path, stream));
        const CopyReading copy = ReadCopy(path, {});
        EXPECT_FALSE(copy.reading);
        const QString reason = copy.reason.section(QStringLiteral(" jest uszkodzony: "), 1);
        EXPECT_TRUE(reason.startsWith(QStringLiteral("rekord 0x") + QString::number(c.id, 16).rightJustified(4, u'0').toUpper() + u' ')
                    && reason.endsWith(QStringLiteral(" ma złą długość (%1)").arg(c.changed)))
            << copy.reason.toStdString();
    }
}

} // namespace
} // namespace orv

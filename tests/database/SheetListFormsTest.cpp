// Where each sheet of a workbook starts: the sheet list read as its writers write it
// (ruby-spreadsheet's list whose places miss, its copies after a sheet deleted, its copied names)
// and the damage that would make another writer's list look so: an entry lost beside a part
// merged, a list in another order than the stream's, an entry moved, a start record of another
// kind. No damaged copy reads a sheet with another sheet's rows.

#include "database/DataSource.h"
#include "database/reader/workbook/CompoundFile.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "HabitWorkbook.h"
#include "RubySpreadsheetCopies.h"
#include "SourceReading.h"
#include "StreamRecords.h"
#include "WorkbookReadings.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace orv {
namespace {

using orvtest::BiffDouble;
using orvtest::BiffLe16;

class SheetListFormsTest : public HabitWorkbookTest
{
};

// ---- ruby-spreadsheet's sheet list ----

// One part of a workbook stream: where it starts and ends (after the end record that closes it),
// and the kind of stream its start record gives. A chart's second start record right after its
// first (Gnumeric's) opens nothing; zero bytes between parts are passed over.
struct StreamPart
{
    qsizetype start = 0;
    qsizetype end = 0;
    quint16 kind = 0;
};

QList<StreamPart> StreamParts(const QByteArray &stream)
{
    QList<StreamPart> parts;
    int depth = 0;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        if (depth == 0 && stream.at(at) == 0) {
            ++at;
            continue;
        }
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        const int length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (id == 0x0809) {
            const quint16 kind = qFromLittleEndian<quint16>(stream.constData() + at + 6);
            if (depth == 0)
                parts.append({at, 0, kind});
            else if (!(depth == 1 && at == parts.last().start + 20 && kind == 0x20 && parts.last().kind == 0x20))
                ++depth;
            if (depth == 0)
                depth = 1;
        } else if (id == 0x000A && depth > 0 && --depth == 0) {
            parts.last().end = at + 4 + length;
        }
        at += 4 + length;
    }
    return parts;
}

// The sheet-list entries (BOUNDSHEET) of a workbook stream: where each record starts.
QList<qsizetype> SheetListEntries(const QByteArray &stream)
{
    QList<qsizetype> entries;
    for (const StreamRecord &record : StreamRecords(stream)) {
        if (record.id == 0x0085)
            entries.append(record.at);
        if (record.id == 0x000A)
            break;
    }
    return entries;
}

// The stream with its sheet list written right: each entry where the part of its place in the
// stream's order starts, a chart's part listed as a chart, the worksheets named `names` in their
// order in UTF-16 (the places the names' lengths move mended).
QByteArray WithListRight(const QByteArray &stream, const QStringList &names)
{
    QByteArray right = stream;
    qsizetype worksheet = 0;
    for (qsizetype index = 0; index < SheetListEntries(stream).size(); ++index) {
        const qsizetype entry = SheetListEntries(right).at(index);
        const StreamPart part = StreamParts(right).at(index + 1);
        const int length = qFromLittleEndian<quint16>(right.constData() + entry + 2);
        QByteArray data = right.mid(entry + 4, length);
        qToLittleEndian<quint32>(quint32(part.start), data.data());
        data[5] = char(part.kind == 0x20 ? 2 : 0);
        if (part.kind != 0x20) {
            const QString name = names.value(worksheet++);
            QByteArray units(2 * name.size(), '\0');
            qToLittleEndian<quint16>(name.utf16(), name.size(), units.data());
            data = data.left(6) + char(name.size()) + '\x01' + units;
        }
        // Its own place moves with the records after it (WithRecordData mends the others').
        qToLittleEndian<quint32>(quint32(part.start + data.size() - length), data.data());
        right = WithRecordData(right, entry, data);
    }
    return right;
}

// ruby-spreadsheet's copies whose lists miss their parts' starts: of WriteExcel's workbook with a
// chart sheet and of the other writers' copies of it (the chart listed as a worksheet, the entries
// after a sheet copied unchanged past their starts), of xlwt's of three sheets; with a sheet added
// after the zero bytes that pad the stream the gem copied (an entry before its part's start), of
// 40 sheets (entries past the end of the stream), of 20 sheets of one size (entries on later
// sheets' starts), and POI's, whose stream has no padding. The compressed copies of
// sweep/ruby-spreadsheet-copies/ are named by their file there.
const char *const RubySpreadsheetListCopies[] = {
    "sweep/xlrd-refuses/ruby-spreadsheet-copy-writeexcel-chart-sheet.xls",
    "sweep/xlrd-refuses/ruby-spreadsheet-copy-jxl-copy-writeexcel-chart-sheet.xls",
    "sweep/xlrd-refuses/ruby-spreadsheet-copy-gnumeric-biff8-writeexcel-chart-sheet.xls",
    "sweep/xlrd-refuses/ruby-spreadsheet-copy-libreoffice-writeexcel-chart-sheet.xls",
    "forms/ruby-spreadsheet-copy-xlwt-three-sheets.xls",
    "xlwt-sheets-3-add-rows.xls",
    "jxl-sheets-2-add-empty.xls",
    "writeexcel-sheets-40-cell-middle.xls",
    "xlwt-one-size-20-cell-first.xls",
    "poi-sheets-3-clear-first.xls",
};

class RubySpreadsheetListTest : public SheetListFormsTest
{
protected:
    // The workbook at `file` (RubySpreadsheetListCopies), as a file.
    QString PathOf(const char *file) const
    {
        const QString name = QLatin1String(file);
        if (name.contains(QLatin1Char('/')))
            return QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/") + name;
        return WriteFile(QStringLiteral("kopia-gemu.xls"), RubySpreadsheetCopyBytes(name));
    }
};

// Each is read as xlrd reads the same stream with its list written right (each sheet at its
// part's start, a chart as a chart, the names as ours reads them): the cells where the stream
// lays the sheets out. The last entry moved elsewhere (before its part's start, past it, onto
// another sheet's start, past the stream) is refused or read as xlrd taught the rule reads it;
// a part's start record saying the other kind of stream (a worksheet's a chart's, a chart's a
// worksheet's), as a damaged byte says it, is refused: no sheet is lost or made up unsaid.
TEST_F(RubySpreadsheetListTest, CopiesAreReadWithEachSheetWhereTheStreamLaysItOut)
{
    for (const char *file : RubySpreadsheetListCopies) {
        SCOPED_TRACE(file);
        const QString path = PathOf(file);
        EXPECT_FALSE(XlrdReads(path));
        const QByteArray stream = WorkbookStreamOf(path);
        const QList<qsizetype> entries = SheetListEntries(stream);
        const QList<StreamPart> parts = StreamParts(stream);
        ASSERT_EQ(parts.size(), entries.size() + 1);
        bool stale = false;
        for (qsizetype index = 0; index < entries.size(); ++index)
            stale = stale || qFromLittleEndian<quint32>(stream.constData() + entries[index] + 4) != quint32(parts[index + 1].start);
        EXPECT_TRUE(stale) << "every sheet listed at its start";

        QStringList names;
        try {
            names = OpenDatabase(path, QStringLiteral("Excel 5.0;"))->TableNames();
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString();
            continue;
        }
        const QString rightPath = WriteWorkbook(QStringLiteral("spis.xls"), WithListRight(stream, names));
        ASSERT_TRUE(XlrdReads(rightPath));
        const QJsonArray sheets = XlrdSheets(rightPath);
        ASSERT_EQ(XlrdSheetNames(sheets), names);
        try {
            ExpectSameAsXlrdSheets(path, QStringLiteral("Excel 5.0;"), names, sheets);
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString();
        }

        // The last entry's place moved.
        const qsizetype last = entries.last() + 4;
        const qint64 listed = qFromLittleEndian<quint32>(stream.constData() + last);
        const qint64 start = parts.last().start;
        QList<qint64> places = {start - 2, start - 1, start + 1, start + 2, listed - 1, listed + 1, listed + 4,
                                qint64(parts.last().end) - 4, qint64(stream.size()), 0xFFFFFF00};
        for (qsizetype index = 1; index + 1 < parts.size(); ++index)
            places.append(parts[index].start);
        for (const qint64 place : std::as_const(places)) {
            SCOPED_TRACE(QStringLiteral("the last sheet listed at %1 (starting at %2)").arg(place).arg(start).toStdString());
            QByteArray copy = stream;
            qToLittleEndian<quint32>(quint32(place), copy.data() + last);
            const QString copyPath = WriteFile(QStringLiteral("kopia.xls"), copy);
            if (!ReadAll(copyPath))
                continue;
            ExpectSameAsXlrd(copyPath, QStringLiteral("Excel 5.0;"), XlrdSheetNames(XlrdSheets(copyPath, true)), {}, true);
        }

        for (qsizetype index = 1; index < parts.size(); ++index) {
            SCOPED_TRACE(QStringLiteral("the part at %1 of the other kind").arg(parts[index].start).toStdString());
            QByteArray copy = stream;
            qToLittleEndian<quint16>(parts[index].kind == 0x20 ? 0x10 : 0x20, copy.data() + parts[index].start + 6);
            EXPECT_FALSE(ReadAll(WriteFile(QStringLiteral("kopia.xls"), copy)));
        }
    }
}

// ---- Damage that cancels in the count of the list's entries and the stream's parts ----

// Each sheet of a reading by its name: the lines of its fields and records.
std::map<QString, QStringList> SheetsByName(const WorkbookReading &reading)
{
    std::map<QString, QStringList> sheets;
    QStringList *sheet = nullptr;
    for (const QString &line : reading) {
        if (line.startsWith(QLatin1String("arkusz ")))
            sheet = &sheets[line.mid(7)];
        else if (sheet)
            sheet->append(line);
    }
    return sheets;
}

// Ours of the workbook stream `stream`, written bare at `path` and read in this process; none
// where ours refuses it (its reason in `reason`).
std::optional<WorkbookReading> ReadStreamInProcess(const QString &path, const QByteArray &stream, QString *reason = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(stream) != stream.size())
        return std::nullopt;
    file.close();
    try {
        return ReadingOf(*OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;")));
    } catch (const OrvError &error) {
        if (reason)
            *reason = error.message();
        return std::nullopt;
    }
}

// The records of the part `part` of `stream`, framed by their lengths.
QList<StreamRecord> PartRecords(const QByteArray &stream, const StreamPart &part)
{
    QList<StreamRecord> records;
    for (qsizetype at = part.start; at + 4 <= part.end;) {
        const StreamRecord record = {at, qFromLittleEndian<quint16>(stream.constData() + at),
                                     qFromLittleEndian<quint16>(stream.constData() + at + 2)};
        records.append(record);
        at += 4 + record.length;
    }
    return records;
}

// The ways part `j` of `stream` (1 for the first sheet) is merged into the part before it (the
// workbook's own records for the first): the record before that part's end record grown over the
// end record and part j's start record, or over all of part j but its end record; that end record
// lost (its id changed).
QList<std::pair<QString, QByteArray>> PartMerged(const QByteArray &stream, const QList<StreamPart> &parts, qsizetype j)
{
    QList<std::pair<QString, QByteArray>> merged;
    const QList<StreamRecord> before = PartRecords(stream, parts[j - 1]);
    if (before.size() < 2 || before.last().id != 0x000A)
        return merged;
    const StreamRecord &end = before.last();
    const StreamRecord &grown = before[before.size() - 2];
    const QList<StreamRecord> part = PartRecords(stream, parts[j]);
    // A part its end record does not close (a damaged real workbook) has none to merge.
    if (part.isEmpty())
        return merged;
    const qsizetype overStart = part.first().at + 4 + part.first().length - end.at;
    const qsizetype overPart = part.last().at - end.at;
    for (const auto &[what, over] : {std::pair{"over the end and the start records", overStart},
                                     std::pair{"over the part but its end record", overPart}}) {
        if (grown.length + over > 0xFFFF)
            continue;
        QByteArray copy = stream;
        qToLittleEndian<quint16>(quint16(grown.length + over), copy.data() + grown.at + 2);
        merged.append({QStringLiteral("a length grown %1").arg(QLatin1String(what)), copy});
    }
    QByteArray lost = stream;
    qToLittleEndian<quint16>(IdNoReaderKnows, lost.data() + end.at);
    merged.append({QStringLiteral("the end record lost"), lost});
    return merged;
}

// Workbooks of several sheets by xlwt, WriteExcel, JExcelAPI, POI, SheetJS, LibreOffice and
// Gnumeric (the gem's unchanged copies are the workbooks it read), and the gem's copies whose
// lists miss: of three sheets, with a sheet added, of 20 sheets of one size.
const char *const CancellingDamageBases[] = {
    "xlwt-sheets-3-unchanged.xls",       "writeexcel-sheets-3-unchanged.xls", "jxl-sheets-3-unchanged.xls",
    "poi-sheets-3-unchanged.xls",        "sheetjs-sheets-3-unchanged.xls",    "libreoffice-sheets-3-unchanged.xls",
    "gnumeric-sheets-3-unchanged.xls",   "libreoffice-texts-unchanged.xls",   "xlwt-sheets-3-cell-all.xls",
    "writeexcel-sheets-3-add-rows.xls",  "jxl-sheets-2-add-empty.xls",        "poi-sheets-3-clear-first.xls",
    "sheetjs-sheets-3-cell-middle.xls",  "gnumeric-sheets-3-cell-first.xls",  "xlwt-one-size-20-cell-first.xls",
    "libreoffice-one-size-16-cell-last.xls",
};

// Two damages whose counts cancel: an entry of the list lost (its id changed) and a part merged
// into the part before it (by a grown length, or a lost end record), for every entry and part,
// on the bases above and on the workbooks encrypted under the built-in password. The list then
// has as many entries as the stream has parts, and reading them as the parts in order would give
// every sheet after the lost entry the next sheet's rows. A copy whose other entries stand on
// their parts is refused, or read as xlrd reads it, where each entry says: every sheet listed
// with its own rows, the sheet of the lost entry unlisted. Any other copy (the gem's, whose lists
// miss) is refused.
TEST_F(SheetListFormsTest, AnEntryLostAndAPartMergedAreRefused)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    const QString path = m_dir.filePath(QStringLiteral("strumien.xls"));
    int copies = 0;
    QList<std::pair<QString, QByteArray>> bases;
    for (const char *file : CancellingDamageBases)
        bases.append({QLatin1String(file), WorkbookStreamOf(WriteFile(QStringLiteral("zrodlo.xls"), RubySpreadsheetCopyBytes(QLatin1String(file))))});
    // Workbooks of two sheets encrypted under the built-in password, read decrypted: a start
    // record a grown length took in is decrypted with the data it lies in, out of sight.
    for (const QFileInfo &info : QDir(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/default-password")).entryInfoList(QDir::Files, QDir::Name))
        bases.append({info.fileName(), WorkbookStreamOf(info.filePath())});
    for (const auto &[file, stream] : std::as_const(bases)) {
        SCOPED_TRACE(file.toStdString());
        const std::optional<WorkbookReading> sound = ReadStreamInProcess(path, stream);
        ASSERT_TRUE(sound);
        const std::map<QString, QStringList> soundSheets = SheetsByName(*sound);
        const QList<qsizetype> entries = SheetListEntries(stream);
        const QList<StreamPart> parts = StreamParts(stream);
        ASSERT_EQ(parts.size(), entries.size() + 1);
        // Which entries stand on the start of their parts.
        QList<bool> lands;
        for (qsizetype index = 0; index < entries.size(); ++index)
            lands.append(qFromLittleEndian<quint32>(stream.constData() + entries[index] + 4) == quint32(parts[index + 1].start));
        for (qsizetype j = 1; j < parts.size(); ++j) {
            for (const auto &[what, merged] : PartMerged(stream, parts, j)) {
                for (qsizetype k = 0; k < entries.size(); ++k) {
                    SCOPED_TRACE(QStringLiteral("part %1 merged, %2; entry %3 lost").arg(j).arg(what).arg(k).toStdString());
                    QByteArray copy = merged;
                    qToLittleEndian<quint16>(IdNoReaderKnows, copy.data() + entries[k]);
                    ++copies;
                    const std::optional<WorkbookReading> ours = ReadStreamInProcess(path, copy);
                    if (!ours)
                        continue;
                    const bool othersLand = std::all_of(lands.cbegin(), lands.cend(), [&](const bool &one) {
                        return one || &one == &lands[k];
                    });
                    EXPECT_TRUE(othersLand) << "read as the parts in order";
                    // Where the list stands on its parts, as xlrd reads it: the lost entry's sheet
                    // is not listed, every other sheet is, with its own rows.
                    const std::map<QString, QStringList> sheets = SheetsByName(*ours);
                    EXPECT_EQ(sheets.size() + 1, soundSheets.size());
                    for (const auto &[name, lines] : sheets) {
                        const auto found = soundSheets.find(name);
                        if (found == soundSheets.end())
                            ADD_FAILURE() << "a sheet of no sound name: " << name.toStdString();
                        else
                            EXPECT_EQ(lines, found->second) << name.toStdString();
                    }
                }
            }
        }
    }
    std::printf("%d copies\n", copies);
}

// ---- The same damage on every base the tests hold (ORV_CANCELLING_ALL=1) ----

// Whether the sweeps of damage that cancels run on every base: the gem's copies of every writer
// after every edit, the writers' workbooks, the sweeps' workbooks, and the real workbooks of the
// folder ORV_CANCELLING_FOLDER names. A long run, asked for by ORV_CANCELLING_ALL=1.
bool CancellingEveryBase()
{
    return qEnvironmentVariableIntValue("ORV_CANCELLING_ALL") == 1;
}

struct CancellingBase
{
    QString name;
    QByteArray stream;
};

QList<CancellingBase> EveryCancellingBase()
{
    QList<CancellingBase> bases;
    const auto add = [&bases](const QString &name, const QByteArray &file) {
        const CompoundStream stream = ReadCompoundFileStream(file, {QStringLiteral("Workbook"), QStringLiteral("Book")});
        if (stream.outcome == CompoundStream::Outcome::Read)
            bases.append({name, stream.bytes});
    };
    for (const QString &folder : {RubySpreadsheetCopiesFolder, RubySpreadsheetDeletionsFolder, RubySpreadsheetFormatCopiesFolder}) {
        for (const QString &file : QDir(folder).entryList({QStringLiteral("*.xls.z")}, QDir::Files, QDir::Name))
            add(QDir(folder).dirName() + QLatin1Char('/') + file.chopped(2), RubySpreadsheetCopyBytes(file.chopped(2), folder));
    }
    QStringList folders = {QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers"),
                           QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/sweep"),
                           QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/same-names")};
    if (!qEnvironmentVariableIsEmpty("ORV_CANCELLING_FOLDER"))
        folders.append(qEnvironmentVariable("ORV_CANCELLING_FOLDER"));
    for (const QString &folder : std::as_const(folders)) {
        for (const QFileInfo &info : QDir(folder).entryInfoList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name)) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                add(QDir(folder).dirName() + QLatin1Char('/') + info.fileName(), file.readAll());
        }
    }
    return bases;
}

// The places to try of `count`: every one up to 20, else the first two, the middle one and the
// last two, so that the sweep of a workbook of 200 sheets stays linear in its sheets.
QList<qsizetype> CancellingSample(qsizetype first, qsizetype count, bool every)
{
    QList<qsizetype> places;
    if (every || count <= 20) {
        for (qsizetype index = 0; index < count; ++index)
            places.append(first + index);
        return places;
    }
    for (const qsizetype index : {qsizetype(0), qsizetype(1), count / 2, count - 2, count - 1}) {
        if (!places.contains(first + index))
            places.append(first + index);
    }
    return places;
}

// A damaged copy ours reads, kept to be judged beside xlrd's reading of it.
struct CancellingRead
{
    qsizetype base = 0;
    QString what;
    QByteArray stream;
    WorkbookReading ours;
};

// xlrd's reading of each stream written at `paths` (as xlrd taught the writers' forms reads it),
// as the reading ours must give of it; none where xlrd refuses it. One process for them all.
QList<std::optional<WorkbookReading>> XlrdReadingsOf(const QStringList &paths)
{
    // A process for every hundred, each well within the two minutes a tool is given.
    if (paths.size() > 100) {
        QList<std::optional<WorkbookReading>> readings;
        for (qsizetype first = 0; first < paths.size(); first += 100)
            readings += XlrdReadingsOf(paths.mid(first, 100));
        return readings;
    }
    const QByteArray out = orvtest::RunTool(
        orvtest::Python3(),
        {QStringLiteral("-c"),
         QStringLiteral("import json, os, sys\n"
                        "sys.path.insert(0, sys.argv[1])\n"
                        "import xlrd, xlrd_writer_forms\n"
                        "from xls_read_xlrd import sheets_of\n"
                        "log = open(os.devnull, 'w')\n"
                        "for path in sys.stdin.read().split('\\n'):\n"
                        "    if not path:\n"
                        "        continue\n"
                        "    try:\n"
                        "        print(json.dumps(sheets_of(xlrd.open_workbook(path, logfile=log))))\n"
                        "    except Exception:\n"
                        "        print('null')\n"),
         QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures")},
        paths.join(QLatin1Char('\n')).toUtf8());
    QList<std::optional<WorkbookReading>> readings;
    for (const QByteArray &line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        if (line == "null") {
            readings.append(std::nullopt);
            continue;
        }
        // Headings that repeat another of their sheet are numbered, as ours names the fields.
        readings.append(ReadingOf(XlrdSheetsOfRows(QJsonDocument::fromJson(line).array()), XlrdHeadings::Numbered));
    }
    return readings;
}

// Runs `sweep` on every base on three threads (each its own file to read from), then judges each
// copy ours reads: with the base's values, as ours reads the base (counted by `sweep` in
// `soundRead`, never wrong, whatever xlrd makes of the copy); else as xlrd reads it where xlrd
// reads it; where xlrd refuses it, every sheet ours lists is a sheet of the base (`sounds`, by the
// base's index) with its own rows. xlrd is asked of the copies ours reads otherwise alone. Prints
// the counts after `what`, and what was sampled of each base of more than 20 sheets.
void JudgeCancellingSweep(const char *what, const QList<CancellingBase> &bases, const QString &folder,
                          const std::function<void(const QString &path, qsizetype base, std::map<QString, QStringList> *sound,
                                                   QList<CancellingRead> *read, int *copies, int *soundRead,
                                                   QString *sampled)> &sweep)
{
    std::vector<std::map<QString, QStringList>> sounds(bases.size());
    std::vector<QList<CancellingRead>> reads(bases.size());
    std::vector<int> copies(bases.size(), 0);
    std::vector<int> soundReads(bases.size(), 0);
    std::vector<QString> sampled(bases.size());
    OnEveryProcessor(qMin(3, ProcessorsOfThisProcess()), size_t(bases.size()), [&](int thread, size_t base) {
        sweep(QDir(folder).filePath(QStringLiteral("strumien-%1.xls").arg(thread)), qsizetype(base), &sounds[base],
              &reads[base], &copies[base], &soundReads[base], &sampled[base]);
    });
    int all = 0, swept = 0, soundRead = 0;
    QList<CancellingRead> read;
    for (size_t base = 0; base < reads.size(); ++base) {
        all += copies[base];
        soundRead += soundReads[base];
        swept += copies[base] > 0 ? 1 : 0;
        read += reads[base];
        if (!sampled[base].isEmpty())
            std::printf("  %s: %s\n", qPrintable(bases[qsizetype(base)].name), qPrintable(sampled[base]));
    }
    QStringList paths;
    for (qsizetype index = 0; index < read.size(); ++index) {
        const QString path = QDir(folder).filePath(QStringLiteral("odczyt-%1.xls").arg(index));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(read[index].stream);
        paths.append(path);
    }
    const QList<std::optional<WorkbookReading>> xlrd = read.isEmpty() ? QList<std::optional<WorkbookReading>>() : XlrdReadingsOf(paths);
    ASSERT_EQ(xlrd.size(), read.size());
    int asXlrd = 0, asSound = 0, wrong = 0;
    for (qsizetype index = 0; index < read.size(); ++index) {
        const CancellingRead &copy = read[index];
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(bases[copy.base].name, copy.what).toStdString());
        if (xlrd[index] && *xlrd[index] == copy.ours) {
            ++asXlrd;
            continue;
        }
        bool own = !xlrd[index];
        const std::map<QString, QStringList> &sound = sounds[size_t(copy.base)];
        for (const auto &[name, lines] : SheetsByName(copy.ours)) {
            const auto found = sound.find(name);
            own = own && found != sound.end() && found->second == lines;
        }
        if (own) {
            ++asSound;
            continue;
        }
        ++wrong;
        if (xlrd[index]) {
            const qsizetype at = FirstDifference(copy.ours, *xlrd[index]);
            ADD_FAILURE() << "read otherwise than xlrd: ours \"" << copy.ours.value(at).toStdString() << "\", xlrd's \""
                          << xlrd[index]->value(at).toStdString() << "\" (line " << at << ")";
        } else {
            QString differs;
            for (const auto &[name, lines] : SheetsByName(copy.ours)) {
                const auto found = sound.find(name);
                if (found == sound.end()) {
                    differs = QStringLiteral("a sheet of no sound name, %1").arg(name);
                    break;
                }
                if (found->second != lines) {
                    const qsizetype at = FirstDifference(lines, found->second);
                    differs = QStringLiteral("%1: \"%2\" for \"%3\" (line %4)").arg(name, lines.value(at), found->second.value(at)).arg(at);
                    break;
                }
            }
            ADD_FAILURE() << "read with other sheets or rows than the sound file, which xlrd refuses: "
                          << differs.toStdString();
        }
    }
    std::printf("%s: %lld bases of %lld swept, %d copies: %d refused, %lld read (%d with the sound file's values, %d as "
                "xlrd reads them, %d where xlrd refuses them with every sheet as the sound file's, %d otherwise)\n",
                what, qlonglong(swept), qlonglong(bases.size()), all, all - int(read.size()) - soundRead,
                qlonglong(read.size()) + soundRead, soundRead, asXlrd, asSound, wrong);
}

// AnEntryLostAndAPartMergedAreRefused on every base (CancellingEveryBase): every entry lost and
// every part merged, but on a workbook of more than 20 sheets, where every entry is lost with
// each part of a sample merged, and each entry of a sample lost with every part merged.
TEST_F(SheetListFormsTest, AnEntryLostAndAPartMergedOnEveryBase)
{
    if (!CancellingEveryBase())
        GTEST_SKIP() << "ORV_CANCELLING_ALL=1 runs it";
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    const QList<CancellingBase> bases = EveryCancellingBase();
    JudgeCancellingSweep("an entry lost and a part merged", bases, m_dir.path(),
                         [&](const QString &path, qsizetype base, std::map<QString, QStringList> *soundSheets,
                             QList<CancellingRead> *read, int *copies, int *soundRead, QString *sampled) {
        const QByteArray &stream = bases[base].stream;
        const std::optional<WorkbookReading> sound = ReadStreamInProcess(path, stream);
        const QList<qsizetype> entries = SheetListEntries(stream);
        const QList<StreamPart> parts = StreamParts(stream);
        if (!sound || entries.isEmpty() || parts.size() < 2)
            return;
        *soundSheets = SheetsByName(*sound);
        std::set<std::pair<qsizetype, qsizetype>> tried;
        const auto sweepPairs = [&](const QList<qsizetype> &js, const QList<qsizetype> &ks) {
            for (const qsizetype j : js) {
                const QList<std::pair<QString, QByteArray>> merged = PartMerged(stream, parts, j);
                for (const qsizetype k : ks) {
                    if (!tried.insert({j, k}).second)
                        continue;
                    for (const auto &[what, copy] : merged) {
                        QByteArray damaged = copy;
                        qToLittleEndian<quint16>(IdNoReaderKnows, damaged.data() + entries[k]);
                        ++*copies;
                        const std::optional<WorkbookReading> ours = ReadStreamInProcess(path, damaged);
                        if (ours && *ours == *sound)
                            ++*soundRead;
                        else if (ours)
                            read->append({base, QStringLiteral("part %1 merged, %2; entry %3 lost").arg(j).arg(what).arg(k),
                                          damaged, *ours});
                    }
                }
            }
        };
        const qsizetype sheets = parts.size() - 1;
        sweepPairs(CancellingSample(1, sheets, false), CancellingSample(0, entries.size(), true));
        sweepPairs(CancellingSample(1, sheets, true), CancellingSample(0, entries.size(), false));
        if (sheets > 20 || entries.size() > 20) {
            QStringList js, ks;
            for (const qsizetype j : CancellingSample(1, sheets, false))
                js.append(QString::number(j));
            for (const qsizetype k : CancellingSample(0, entries.size(), false))
                ks.append(QString::number(k));
            *sampled = QStringLiteral("parts %1 of %2 with every entry lost, entries %3 of %4 with every part merged")
                           .arg(js.join(QLatin1Char(',')))
                           .arg(sheets)
                           .arg(ks.join(QLatin1Char(',')))
                           .arg(entries.size());
        }
    });
}

// The stream `stream` with the places of its first two entries exchanged.
QByteArray WithFirstTwoPlacesSwapped(const QByteArray &stream)
{
    QByteArray list = stream;
    const QList<qsizetype> entries = SheetListEntries(list);
    const quint32 first = qFromLittleEndian<quint32>(list.constData() + entries[0] + 4);
    const quint32 second = qFromLittleEndian<quint32>(list.constData() + entries[1] + 4);
    qToLittleEndian<quint32>(second, list.data() + entries[0] + 4);
    qToLittleEndian<quint32>(first, list.data() + entries[1] + 4);
    return list;
}

// What ours must read of a base's list with its first two places exchanged, from ours of the
// base written at `path`: every name stays with its entry, so the sheet of the first entry holds
// the rows read under the second's name and the other way round. None where ours refuses the
// base or lists fewer than two sheets.
std::optional<WorkbookReading> SwappedReadingOf(const QString &path, const QByteArray &stream)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(stream) != stream.size())
        return std::nullopt;
    file.close();
    try {
        std::unique_ptr<Database> database = OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;"));
        const QStringList names = database->TableNames();
        if (names.size() < 2)
            return std::nullopt;
        QList<QStringList> sheets;
        for (const QString &name : names)
            sheets.append(SheetReadingOf(*database, name));
        sheets.swapItemsAt(0, 1);
        WorkbookReading reading;
        for (qsizetype index = 0; index < names.size(); ++index)
            reading << QStringLiteral("arkusz ") + names[index] << sheets[index];
        return reading;
    } catch (const OrvError &) {
        return std::nullopt;
    }
}

// AListInAnotherOrderThanTheStreamIsNeverReadAsThePartsInOrder on every base of two sheets or more
// (CancellingEveryBase): the places of the first two entries swapped, then each entry (of a
// sample on a workbook of more than 20 sheets) moved by 1 to 16 bytes either way, judged beside
// the swapped list as ours reads it; and the same moves in the list as the base has it. Ours of
// the swapped list is itself judged first, for every copy judged beside it would pass with it
// wrong: it is the base's reading with the first two sheets' rows exchanged
// (SwappedReadingOf), else xlrd's reading of the swapped list; a base where it is neither fails
// and is not swept.
TEST_F(SheetListFormsTest, AListInAnotherOrderOnEveryBase)
{
    if (!CancellingEveryBase())
        GTEST_SKIP() << "ORV_CANCELLING_ALL=1 runs it";
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    const QList<CancellingBase> bases = EveryCancellingBase();
    // Ours of each base's swapped list, and whether it is judged right.
    std::vector<std::optional<WorkbookReading>> swapped(size_t(bases.size()));
    // Not vector<bool>: the threads write neighbouring flags, which it packs into one word.
    std::vector<char> exchanged(size_t(bases.size()), 0);
    OnEveryProcessor(qMin(3, ProcessorsOfThisProcess()), size_t(bases.size()), [&](int thread, size_t base) {
        const QByteArray &stream = bases[qsizetype(base)].stream;
        if (SheetListEntries(stream).size() < 2)
            return;
        const QString path = m_dir.filePath(QStringLiteral("strumien-%1.xls").arg(thread));
        const std::optional<WorkbookReading> expected = SwappedReadingOf(path, stream);
        swapped[base] = ReadStreamInProcess(path, WithFirstTwoPlacesSwapped(stream));
        exchanged[base] = expected && swapped[base] && *swapped[base] == *expected;
    });
    // xlrd is asked of the swapped lists ours reads otherwise.
    QList<size_t> asked;
    QStringList paths;
    for (size_t base = 0; base < swapped.size(); ++base) {
        if (!swapped[base] || exchanged[base])
            continue;
        const QString path = m_dir.filePath(QStringLiteral("odwrocona-%1.xls").arg(base));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(WithFirstTwoPlacesSwapped(bases[qsizetype(base)].stream));
        asked.append(base);
        paths.append(path);
    }
    const QList<std::optional<WorkbookReading>> xlrd = paths.isEmpty() ? QList<std::optional<WorkbookReading>>() : XlrdReadingsOf(paths);
    ASSERT_EQ(xlrd.size(), asked.size());
    std::vector<char> judgedRight = exchanged;
    int asXlrd = 0, wrong = 0;
    for (qsizetype index = 0; index < asked.size(); ++index) {
        const size_t base = asked[index];
        SCOPED_TRACE(bases[qsizetype(base)].name.toStdString());
        if (xlrd[index] && *xlrd[index] == *swapped[base]) {
            judgedRight[base] = true;
            ++asXlrd;
            continue;
        }
        ++wrong;
        ADD_FAILURE() << "the swapped list read neither with the first two sheets' rows exchanged nor as xlrd reads it";
    }
    int listed = 0, refused = 0, asExchanged = 0;
    for (size_t base = 0; base < swapped.size(); ++base) {
        if (SheetListEntries(bases[qsizetype(base)].stream).size() < 2)
            continue;
        ++listed;
        refused += swapped[base] ? 0 : 1;
        asExchanged += exchanged[base] ? 1 : 0;
    }
    std::printf("the swapped lists of %d bases of two entries or more (of %lld): %d refused, %d read with the first two "
                "sheets' rows exchanged, %d as xlrd reads them, %d otherwise\n",
                listed, qlonglong(bases.size()), refused, asExchanged, asXlrd, wrong);
    for (const bool swap : {true, false}) {
        JudgeCancellingSweep(swap ? "a list in another order, an entry moved" : "a list in the stream's order, an entry moved",
                             bases, m_dir.path(),
                             [&](const QString &path, qsizetype base, std::map<QString, QStringList> *soundSheets,
                                 QList<CancellingRead> *read, int *copies, int *soundRead, QString *sampled) {
            QByteArray list = bases[base].stream;
            const QList<qsizetype> entries = SheetListEntries(list);
            if (entries.size() < 2)
                return;
            std::optional<WorkbookReading> sound;
            if (swap) {
                // Only a swapped list whose reading is judged right stands as the reading to judge by.
                if (!judgedRight[size_t(base)])
                    return;
                list = WithFirstTwoPlacesSwapped(list);
                sound = swapped[size_t(base)];
            } else {
                sound = ReadStreamInProcess(path, list);
            }
            if (!sound)
                return;
            *soundSheets = SheetsByName(*sound);
            const QList<qsizetype> sample = CancellingSample(0, entries.size(), false);
            if (entries.size() > 20) {
                QStringList ks;
                for (const qsizetype k : sample)
                    ks.append(QString::number(k));
                *sampled = QStringLiteral("entries %1 of %2 moved").arg(ks.join(QLatin1Char(','))).arg(entries.size());
            }
            for (const qsizetype index : sample) {
                const quint32 place = qFromLittleEndian<quint32>(list.constData() + entries[index] + 4);
                for (int moved = -16; moved <= 16; ++moved) {
                    if (moved == 0)
                        continue;
                    QByteArray copy = list;
                    qToLittleEndian<quint32>(quint32(place + moved), copy.data() + entries[index] + 4);
                    ++*copies;
                    const std::optional<WorkbookReading> ours = ReadStreamInProcess(path, copy);
                    // The sound file's values are never wrong, whatever xlrd makes of the copy.
                    if (ours && *ours == *sound)
                        ++*soundRead;
                    else if (ours)
                        read->append({base, QStringLiteral("entry %1 moved by %2").arg(index).arg(moved), copy, *ours});
                }
            }
        });
    }
}

// A picture's data holds any bytes, a start record's head among them by chance: in the gem's copy
// whose list misses (read as the parts in order), a drawing record in its last sheet holding the
// head of a start record of the workbook's own kind, or of a worksheet of no version of Excel
// 5.0 or 97, shows no part taken in; the copy reads as without it. The head of a worksheet's
// start record of Excel 97 there is refused.
TEST_F(SheetListFormsTest, AStartRecordsHeadInAPicturesDataIsNoPartTakenIn)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    const QString path = m_dir.filePath(QStringLiteral("strumien.xls"));
    const QByteArray stream = WorkbookStreamOf(WriteFile(QStringLiteral("zrodlo.xls"), RubySpreadsheetCopyBytes(QLatin1String("xlwt-sheets-3-cell-first.xls"))));
    const std::optional<WorkbookReading> sound = ReadStreamInProcess(path, stream);
    ASSERT_TRUE(sound);
    const QList<StreamPart> parts = StreamParts(stream);
    ASSERT_EQ(parts.size(), 4);
    // The list misses: its last entry stands on no part's start.
    const QList<qsizetype> entries = SheetListEntries(stream);
    ASSERT_EQ(entries.size(), 3);
    ASSERT_NE(qFromLittleEndian<quint32>(stream.constData() + entries.last() + 4), quint32(parts.last().start));
    // Before the last part's end record.
    const qsizetype at = parts.last().end - 4;
    ASSERT_EQ(qFromLittleEndian<quint16>(stream.constData() + at), 0x000A);
    const struct
    {
        quint16 kind;
        quint16 version;
        bool read;
    } heads[] = {{0x0005, 0x0600, true}, {0x0010, 0x0007, true}, {0x0010, 0x3412, true}, {0x0020, 0x0200, true},
                 {0x0010, 0x0600, false}, {0x0020, 0x0500, false}};
    for (const auto &head : heads) {
        SCOPED_TRACE(QStringLiteral("kind %1, version %2").arg(head.kind, 0, 16).arg(head.version, 0, 16).toStdString());
        QByteArray data("\xF0\x0F\x00\x00picture", 11);
        QByteArray bof(12, '\0');
        qToLittleEndian<quint16>(0x0809, bof.data());
        qToLittleEndian<quint16>(8, bof.data() + 2);
        qToLittleEndian<quint16>(head.version, bof.data() + 4);
        qToLittleEndian<quint16>(head.kind, bof.data() + 6);
        data += bof + QByteArray("more of the picture");
        QByteArray record(4, '\0');
        qToLittleEndian<quint16>(0x00EC, record.data());
        qToLittleEndian<quint16>(quint16(data.size()), record.data() + 2);
        QByteArray copy = stream;
        copy.insert(at, record + data);
        const std::optional<WorkbookReading> ours = ReadStreamInProcess(path, copy);
        EXPECT_EQ(ours.has_value(), head.read);
        if (ours && head.read) {
            EXPECT_EQ(*ours, *sound);
        }
    }
}

// A list whose order differs from the stream's: the places of the first two entries of a workbook
// of sheets holding each a text of its own swapped (xlrd reads each sheet where its entry says,
// and so does ours), then each entry's place moved by 1 to 16 bytes either way. No copy reads a
// sheet with another sheet's rows: each is refused, or read with every sheet as the swapped list
// reads it.
TEST_F(SheetListFormsTest, AListInAnotherOrderThanTheStreamIsNeverReadAsThePartsInOrder)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    const QString path = m_dir.filePath(QStringLiteral("strumien.xls"));
    for (const char *file : {"xlwt-names-unchanged.xls", "writeexcel-names-unchanged.xls", "libreoffice-names-unchanged.xls"}) {
        SCOPED_TRACE(file);
        QByteArray swapped = WorkbookStreamOf(WriteFile(QStringLiteral("zrodlo.xls"), RubySpreadsheetCopyBytes(QLatin1String(file))));
        const QList<qsizetype> entries = SheetListEntries(swapped);
        ASSERT_GE(entries.size(), 3);
        const quint32 first = qFromLittleEndian<quint32>(swapped.constData() + entries[0] + 4);
        const quint32 second = qFromLittleEndian<quint32>(swapped.constData() + entries[1] + 4);
        qToLittleEndian<quint32>(second, swapped.data() + entries[0] + 4);
        qToLittleEndian<quint32>(first, swapped.data() + entries[1] + 4);
        const std::optional<WorkbookReading> sound = ReadStreamInProcess(path, swapped);
        ASSERT_TRUE(sound);
        const std::map<QString, QStringList> soundSheets = SheetsByName(*sound);
        ASSERT_NE(soundSheets.begin()->second, std::next(soundSheets.begin())->second);
        for (qsizetype index = 0; index < entries.size(); ++index) {
            const quint32 place = qFromLittleEndian<quint32>(swapped.constData() + entries[index] + 4);
            for (int moved = -16; moved <= 16; ++moved) {
                if (moved == 0)
                    continue;
                SCOPED_TRACE(QStringLiteral("entry %1 moved by %2").arg(index).arg(moved).toStdString());
                QByteArray copy = swapped;
                qToLittleEndian<quint32>(quint32(place + moved), copy.data() + entries[index] + 4);
                const std::optional<WorkbookReading> ours = ReadStreamInProcess(path, copy);
                if (ours) {
                    EXPECT_EQ(SheetsByName(*ours), soundSheets);
                }
            }
        }
    }
}

// The same start record of the other kind in a sound workbook of three sheets, listed right, as
// damage gives it: refused (before ruby-spreadsheet's list was read, it was; a sheet must not
// vanish as a chart), naming the start record, whatever kind of part it gives, and not a record
// before it, which no length led astray (an extension of Excel 2007's styles in the workbook's
// own part, a sheet's external sheets).
TEST_F(SheetListFormsTest, ASheetsStartRecordOfTheOtherKindIsRefused)
{
    const struct
    {
        const char *file;
        QStringList sheets;
    } workbooks[] = {
        {"sweep/xlwt-three-sheets.xls", {QStringLiteral("Dane"), QStringLiteral("Arkusz 2"), QStringLiteral("Arkusz 3")}},
        {"writers/excel2007-biff5-styles.xls", {QStringLiteral("Dane"), QStringLiteral("Łąka")}},
        {"texts/gnumeric-texts-biff7.xls", {}},
    };
    for (const auto &workbook : workbooks) {
        SCOPED_TRACE(workbook.file);
        const QByteArray stream = WorkbookStreamOf(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/") + QLatin1String(workbook.file));
        const QList<StreamPart> parts = StreamParts(stream);
        if (!workbook.sheets.isEmpty()) {
            ASSERT_EQ(parts.size(), workbook.sheets.size() + 1);
        }
        for (qsizetype index = 1; index < parts.size(); ++index) {
            for (const quint16 kind : {0x0020, 0x0005, 0x0100}) {
                SCOPED_TRACE(QStringLiteral("part %1 of kind 0x%2").arg(index).arg(kind, 4, 16, QLatin1Char('0')).toStdString());
                QByteArray copy = stream;
                qToLittleEndian<quint16>(kind, copy.data() + parts[index].start + 6);
                const QString path = WriteFile(QStringLiteral("kopia.xls"), copy);
                EXPECT_FALSE(ReadAll(path));
                const orvtest::ReadingOutcome outcome = Read(path);
                EXPECT_TRUE(outcome.message.contains(QStringLiteral(" jest uszkodzony: rekord 0x0809 na początku arkusza ")))
                    << outcome.message.toStdString();
                EXPECT_TRUE(outcome.message.endsWith(QStringLiteral(" podaje inny rodzaj części skoroszytu (0x%1)")
                                                         .arg(QString::number(kind, 16).rightJustified(4, u'0').toUpper())))
                    << outcome.message.toStdString();
                if (index <= workbook.sheets.size()) {
                    EXPECT_TRUE(outcome.message.contains(QStringLiteral("arkusza %1 podaje").arg(workbook.sheets[index - 1])))
                        << outcome.message.toStdString();
                }
            }
        }
    }
}

// The name of a sheet of ruby-spreadsheet's copy of a workbook of Windows-1252 (WriteExcel's of
// three sheets, every sheet changed, its list right) as its last entry stores it, one byte a
// character or two: read as the gem was given it, as docs/workbook-reader.md says, on both sides
// of each rule; or refused, as a name the gem writes in neither way. (No name read is that of
// another sheet of the workbook, which would be listed numbered.) The same name in WriteExcel's
// own workbook, which the gem did not copy, is what xlrd reads, but for a name with a zero byte at
// every second place, the gem's in any workbook.
TEST_F(SheetListFormsTest, RubySpreadsheetNamesAreReadAsTheGemWasGivenThem)
{
    const QByteArray copyStream = WorkbookStreamOf(WriteFile(QStringLiteral("kopia.xls"),
                                                             RubySpreadsheetCopyBytes(QStringLiteral("writeexcel-sheets-3-cell-all.xls"))));
    const QByteArray ownStream = WorkbookStreamOf(WriteFile(QStringLiteral("wlasny.xls"),
                                                            RubySpreadsheetCopyBytes(QStringLiteral("writeexcel-sheets-3-unchanged.xls"))));
    const auto latin = [](const char *bytes, int size) { return QString::fromLatin1(bytes, size); };
    // The name as the gem stores a name it read in Windows-1252: the bytes of its UTF-16 taken for
    // characters (the names here have none of the bytes 0x80-0x9F, where 1252 differs from Latin-1).
    const auto copied = [](const QString &name) {
        QByteArray units(2 * name.size(), '\0');
        qToLittleEndian<quint16>(name.utf16(), name.size(), units.data());
        EXPECT_TRUE(std::none_of(units.cbegin(), units.cend(), [](char c) { return quint8(c) >= 0x80 && quint8(c) < 0xA0; }));
        return QString::fromLatin1(units);
    };
    const struct
    {
        const char *what;
        QString stored;
        QString read;  // null: refused
        // Read so in any workbook, the gem's copy or not: a zero byte at every second place.
        bool anywhere = false;
    } cases[] = {
        // Bytes in the code page holding a zero byte: the UTF-16 of the name the gem read; at every
        // second place, in any workbook.
        {"a name of Latin letters", latin("W\0y\0n\0i\0k\0", 10), QStringLiteral("Wynik"), true},
        {"the gem's name of a sheet it copied from JExcelAPI's copy, its outline sizes before its size",
         latin("S\0h\0e\0e\0t\0" "1\0", 12), QStringLiteral("Sheet1"), true},
        {"a tab, as a writer gave it", latin("A\0b\0\t\0c\0", 8), QStringLiteral("Ab\tc"), true},
        {"a control character", latin("x\0\x01\0y\0z\0", 8), QStringLiteral("x\x01yz"), true},
        {"Polish letters beside Latin ones", latin("A\x01\x05\x01k\0a\0", 8), QStringLiteral("Łąka")},
        {"a byte-order mark", latin("\xFF\xFE" "A\0b\0", 6), QString(QChar(0xFEFF)) + QStringLiteral("Ab")},
        {"an emoji, its pair of halves", latin("=\xD8\0\xDE", 4), QString::fromUcs4(U"\U0001F600")},
        {"Latin letters copied twice, a copy of the gem's copy", latin("W\0\0\0y\0\0\0n\0\0\0i\0\0\0k\0\0\0", 20),
         QStringLiteral("Wynik"), true},
        {"Polish letters alone copied twice", latin("[\0\x01\0\x07\0\x01\0", 8), QStringLiteral("ść"), true},
        {"a character of two bytes in the code page, ‡ for the byte 0x87", latin("A\0", 2) + QChar(0x2021) + QStringLiteral("e"),
         QStringLiteral("A") + QChar(0x6587)},
        // Without a zero byte: as given where the bytes read as printable text, else UTF-16 where
        // each unit is a letter of the alphabets from U+0100 to U+1FFF or punctuation.
        {"Polish letters alone", latin("[\x01\x07\x01", 4), QStringLiteral("ść")},
        {"Cyrillic letters", latin("\x14\x04\x10\x04", 4), QStringLiteral("ДА")},
        {"Greek letters", QChar(0x2022) + latin("\x03", 1) + QChar(0x00BB) + latin("\x03", 1), QStringLiteral("Ελ")},
        {"Cyrillic letters joined by a dash", copied(QStringLiteral("ДА–НЕТ")), QStringLiteral("ДА–НЕТ")},
        {"a dash alone", copied(QStringLiteral("–")), QStringLiteral("–")},
        {"Polish letters in quotation marks", copied(QStringLiteral("„ść”")), QStringLiteral("„ść”")},
        {"Cyrillic joined by hyphens that do not break", copied(QStringLiteral("Ростов‑на‑Дону")), QStringLiteral("Ростов‑на‑Дону")},
        {"the numero sign beside Cyrillic", copied(QStringLiteral("Лист№")), QStringLiteral("Лист№")},
        {"a name given with a control character at every second place, read as UTF-16 too", latin("a\x01" "b\x02", 4),
         QStringLiteral("šɢ")},
        {"a name given of control characters, read as UTF-16 too", latin("\x01\x02\x03\x04", 4), QStringLiteral("ȁЃ")},
        {"a name given with a tab", QStringLiteral("Ab\tc"), QStringLiteral("Ab\tc")},
        {"an ellipsis alone copied, its UTF-16's bytes printable: as it stands", copied(QStringLiteral("…")), QStringLiteral("& ")},
        {"a name given of Latin-1 letters", QStringLiteral("Müller"), QStringLiteral("Müller")},
        {"a name given of an odd length", QStringLiteral("a\x01" "b"), QStringLiteral("a\x01" "b")},
        {"CJK copied, its UTF-16's bytes printable: as it stands", QStringLiteral("\"oW["), QStringLiteral("\"oW[")},
        {"CJK copied, one of its bytes 0x87: as it stands", QStringLiteral("-N") + QChar(0x2021) + QStringLiteral("e"),
         QStringLiteral("-N") + QChar(0x2021) + QStringLiteral("e")},
        {"a name given of letters the code page lacks", QStringLiteral("ść ДА 漢字"), QStringLiteral("ść ДА 漢字")},
        // Neither.
        {"bytes holding a zero byte, of an odd number", latin("A\0b", 3), QString()},
        {"bytes holding a zero byte, a half of a pair alone", latin("A\0\0\xD8" "B\0C\0", 8), QString()},
        {"a zero character among letters the code page lacks", QStringLiteral("ść") + QChar(0) + QStringLiteral("ДА"), QString()},
    };
    for (const auto &one : cases) {
        SCOPED_TRACE(one.what);
        const bool narrow = std::all_of(one.stored.cbegin(), one.stored.cend(), [](QChar c) { return c.unicode() < 0x100; });
        QByteArray name;
        if (narrow) {
            name = one.stored.toLatin1();
        } else {
            name.resize(2 * one.stored.size());
            qToLittleEndian<quint16>(one.stored.utf16(), one.stored.size(), name.data());
        }
        for (const QByteArray *stream : {&copyStream, &ownStream}) {
            const bool copy = stream == &copyStream;
            SCOPED_TRACE(copy ? "in the gem's copy" : "in WriteExcel's workbook");
            const qsizetype entry = SheetListEntries(*stream).last();
            const int length = qFromLittleEndian<quint16>(stream->constData() + entry + 2);
            QByteArray data = stream->mid(entry + 4, 6) + char(one.stored.size()) + char(narrow ? 0 : 1) + name;
            // Its own place moves with the records after it (WithRecordData mends the others').
            const quint32 place = qFromLittleEndian<quint32>(data.constData());
            qToLittleEndian<quint32>(quint32(place + data.size() - length), data.data());
            // (A stream shorter than 4,096 bytes belongs in the compound file's small streams: padded.)
            QByteArray named = WithRecordData(*stream, entry, data);
            named.append(QByteArray(qMax<qsizetype>(0, 4096 - named.size()), '\0'));
            const QString path = WriteWorkbook(QStringLiteral("nazwa.xls"), named);
            ASSERT_GT(length, 0);
            const std::optional<QStringList> ours = [&]() -> std::optional<QStringList> {
                try {
                    return OpenDatabase(path, QStringLiteral("Excel 5.0;"))->TableNames();
                } catch (const OrvError &) {
                    return std::nullopt;
                }
            }();
            if (!copy && one.anywhere) {
                ASSERT_TRUE(ours) << "refused";
                EXPECT_EQ(ours->value(2), one.read);
                continue;
            }
            if (!copy) {
                ASSERT_TRUE(XlrdReads(path));
                ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), XlrdSheetNames(XlrdSheets(path)));
                continue;
            }
            if (one.read.isNull()) {
                EXPECT_FALSE(ours) << "read";
                continue;
            }
            ASSERT_TRUE(ours) << "refused";
            EXPECT_EQ(ours->value(2), one.read);
        }
    }
}

// WriteExcel's workbook of Windows-1252 whose last two sheets are named "a\x01b\x02" and
// "\x01\x02\x03\x04" (control characters at every second place, as the gem's UTF-16 of Polish
// letters looks), each entry then moved by 1 to 16 bytes either way: its list misses alone, which
// is no mark of the gem's copy. Each copy is refused, or read with the names as written.
TEST_F(SheetListFormsTest, AListThatMissesAloneIsNoMarkOfTheGemsCopy)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    QByteArray named = WorkbookStreamOf(WriteFile(QStringLiteral("zrodlo.xls"),
                                                  RubySpreadsheetCopyBytes(QStringLiteral("writeexcel-sheets-3-unchanged.xls"))));
    const QStringList names = {QStringLiteral("a\x01" "b\x02"), QStringLiteral("\x01\x02\x03\x04")};
    for (qsizetype index = 0; index < names.size(); ++index) {
        const qsizetype entry = SheetListEntries(named).at(index + 1);
        const int length = qFromLittleEndian<quint16>(named.constData() + entry + 2);
        QByteArray data = named.mid(entry + 4, 6) + char(names[index].size()) + '\0' + names[index].toLatin1();
        // Its own place moves with the records after it (WithRecordData mends the others').
        qToLittleEndian<quint32>(quint32(qFromLittleEndian<quint32>(data.constData()) + data.size() - length), data.data());
        named = WithRecordData(named, entry, data);
    }
    const QString path = m_dir.filePath(QStringLiteral("strumien.xls"));
    const std::optional<WorkbookReading> sound = ReadStreamInProcess(path, named);
    ASSERT_TRUE(sound);
    const std::map<QString, QStringList> soundSheets = SheetsByName(*sound);
    ASSERT_TRUE(soundSheets.count(names[0]) && soundSheets.count(names[1]));
    const QList<qsizetype> entries = SheetListEntries(named);
    int read = 0;
    for (const qsizetype entry : entries) {
        const quint32 place = qFromLittleEndian<quint32>(named.constData() + entry + 4);
        for (int moved = -16; moved <= 16; ++moved) {
            if (moved == 0)
                continue;
            SCOPED_TRACE(QStringLiteral("the entry at %1 moved by %2").arg(entry).arg(moved).toStdString());
            QByteArray copy = named;
            qToLittleEndian<quint32>(quint32(place + moved), copy.data() + entry + 4);
            const std::optional<WorkbookReading> ours = ReadStreamInProcess(path, copy);
            if (!ours)
                continue;
            ++read;
            EXPECT_EQ(SheetsByName(*ours), soundSheets);
        }
    }
    // (Some are read as the parts in order, which the names must not follow.)
    EXPECT_GT(read, 0);
}

// The sweep's workbook named `file`, in sweep/ or in sweep/xlrd-refuses/.
QString SweepWorkbook(const QString &file)
{
    const QString folder = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/sweep/");
    return QFileInfo::exists(folder + file) ? folder + file : folder + QStringLiteral("xlrd-refuses/") + file;
}

// Each sheet of the workbook at `path` is named as `names` says and holds the sweep's table, the
// sheet `changed` (-1 for none) the heading "Zmiana" beside it, as ruby_sweep.rb copy changes it.
void ExpectSweptSheets(const QString &path, const QStringList &names, qsizetype changed)
{
    const SweepTable table = ReadSweepTable();
    try {
        const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
        ASSERT_EQ(database->TableNames(), names);
        for (qsizetype index = 0; index < names.size(); ++index) {
            SCOPED_TRACE(names[index].toStdString());
            std::unique_ptr<Recordset> records = database->OpenRecordset(names[index]);
            QStringList fields = table.fields;
            if (index == changed)
                fields.append(QStringLiteral("Zmiana"));
            ASSERT_EQ(records->FieldNames(), fields);
            ExpectSweepTableRows(*records, table);
        }
    } catch (const OrvError &error) {
        ADD_FAILURE() << "not read: " << error.message().toStdString();
    }
}

// Names of an even length holding a tab, a line break or another control character, which
// ruby-spreadsheet's names in UTF-16's bytes look like, outside the gem's copies of workbooks of
// another code page than UTF-16: xlwt's and WriteExcel's sound workbooks, read as xlrd reads them;
// the gem's copy of xlwt's, whose code page is UTF-16 and whose names it writes as it read them,
// with the names and tables the generator wrote; and sound workbooks of Windows-1252 (WriteExcel's)
// and of UTF-16 (xlwt's) whose sheet "Dane" a damaged byte renames "D\x01ne", of one sheet and of
// three, as xlrd reads them.
TEST_F(SheetListFormsTest, NamesOfControlCharactersElsewhereAreReadAsXlrdReadsThem)
{
    const QStringList xlwtNames = {QStringLiteral("Dane"), QStringLiteral("Ab\tc"), QStringLiteral("a\x01" "bc"),
                                   QStringLiteral("x\x01" "yz")};
    const struct
    {
        const char *file;
        QStringList names;
    } sound[] = {
        {"xlwt-control-names.xls", xlwtNames},
        {"writeexcel-control-names.xls", {QStringLiteral("Dane"), QStringLiteral("Ab\tc"), QStringLiteral("Q\n12")}},
    };
    for (const auto &one : sound) {
        SCOPED_TRACE(one.file);
        const QString path = SweepWorkbook(QLatin1String(one.file));
        ASSERT_TRUE(XlrdReads(path));
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), one.names);
    }
    {
        SCOPED_TRACE("ruby-spreadsheet's copy of xlwt's");
        ExpectSweptSheets(SweepWorkbook(QStringLiteral("ruby-spreadsheet-copy-xlwt-control-names.xls")), xlwtNames, 0);
    }
    // (JExcelAPI and SheetJS write names in UTF-16.)
    for (const char *file : {"writeexcel-sheets-1-unchanged.xls", "writeexcel-sheets-3-unchanged.xls", "xlwt-sheets-1-unchanged.xls",
                             "xlwt-sheets-3-unchanged.xls"}) {
        SCOPED_TRACE(file);
        QByteArray stream = WorkbookStreamOf(WriteFile(QStringLiteral("zrodlo.xls"), RubySpreadsheetCopyBytes(QLatin1String(file))));
        // "Dane" of one byte a character, or in UTF-16 (as WriteExcel writes a name Perl gives it
        // as text).
        const qsizetype narrow = stream.indexOf(QByteArray("\x04\x00" "Dane", 6));
        const qsizetype wide = stream.indexOf(QByteArray("\x04\x01" "D\0a\0n\0e\0", 10));
        ASSERT_TRUE(narrow > 0 || wide > 0);
        if (narrow > 0)
            stream[narrow + 3] = '\x01';
        else
            stream[wide + 4] = '\x01';
        const QString path = WriteWorkbook(QStringLiteral("nazwa.xls"), stream);
        ASSERT_TRUE(XlrdReads(path));
        QStringList names;
        for (const QJsonValue &sheet : XlrdSheets(path))
            names.append(sheet.toObject()[QLatin1String("name")].toString());
        ASSERT_EQ(names.value(0), QStringLiteral("D\x01" "ne"));
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names);
    }
}

} // namespace
} // namespace orv

// A hand-run comparison of our reading of real workbooks with Debian's xlrd's (python3-xlrd):
//
//   database_workbook_compare [--timeout SECONDS] [--writer-forms] PATH...
//
// PATH is a workbook, or a folder whose .xls files (in its subfolders too) are compared in the
// order of their paths. For each file it prints one line of four columns parted by tabs:
//
//   <file>  <xlrd: reads | refuses (its error)>  <ours: read | refused: reason>  <the cells>
//
// where the cells are "cells equal N/M" when ours reads every sheet as xlrd does (M the values
// of the records compared, a field of a record each, N of them equal), else "differ at
// SHEET/ROW/COLUMN: ours X vs xlrd Y (cells equal N/M)" at the first difference (ROW and COLUMN
// from 0 as xlrd counts them, the heading row 0; a value as "t:" text, "n:" number, "d:" date,
// "y:" yes/no, nothing when empty), or "differ at SHEET/fields: ..." or "SHEET/records: ..." when
// the field names or the number of records differ; "-" when one side does not read the file.
//
// The rules are those of the tests (XlrdCells.h, ExpectSameAsXlrd): the first row of a sheet
// names the fields, every other row is a record; a stand-alone worksheet of Excel 2.1 to 4.0 is
// named after its file by ours and "Sheet 1" by xlrd. Ours reads each file with the workbook
// backend in a process of its own (this program run again with --one), as the reader program
// reads in a process of its own: a damaged file that ours crashes on, loops on or takes more
// memory than the reader program is allowed for shows as such, and the next file is read.
// xlrd reads the file with tests/database/fixtures/xls_read_xlrd.py; with --writer-forms, taught
// the forms writers in use give records that it refuses (xlrd_writer_forms.py), as the tests'
// oracle is for the workbooks in those forms.
// The exit status is 0 when every file was compared, whatever the outcome.

#include "database/common/Database.h"
#include "database/common/ForwardRecordset.h"
#include "database/reader/Backends.h"
#include "database/reader/ReaderService.h"

#include "XlrdCells.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

#include <sys/resource.h>

#include <cstdio>
#include <exception>
#include <new>
#include <utility>

namespace {

using namespace orv;

// Debian's Python, which has xlrd (a python3 found first on the PATH may be another one).
const QString Python3 = QStringLiteral("/usr/bin/python3");
const QString XlrdScript = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures/xls_read_xlrd.py");
// Ours is given the connect string of the tests: the workbook backend reads every version under it.
const QString ExcelConnect = QStringLiteral("Excel 5.0;");

void PrintLine(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A text for one column of the line: no tabs or line breaks, and not too long.
QString OneLine(QString text, int most = 120)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    // A name read from a damaged record may hold zero characters, which would end the line.
    text.replace(QChar(0), QLatin1String("\\0"));
    if (text.size() > most)
        text = text.left(most) + QStringLiteral("…");
    return text;
}

// Two values that differ, each from a little before the first character where they part, so
// that two long texts show where they differ.
std::pair<QString, QString> WhereTheyPart(const QString &ours, const QString &theirs)
{
    qsizetype same = 0;
    while (same < ours.size() && same < theirs.size() && ours.at(same) == theirs.at(same))
        ++same;
    // The kind ("t:") stays in front.
    const qsizetype from = same - 40;
    if (from <= 2)
        return {OneLine(ours), OneLine(theirs)};
    const QString skipped = QStringLiteral("…(%1 the same)…").arg(from - 2);
    return {OneLine(ours.left(2) + skipped + ours.mid(from)), OneLine(theirs.left(2) + skipped + theirs.mid(from))};
}

bool IsCompoundFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

// The value of the field at `index` of a record: by its place where the recordset can (the
// backends' can), so that a wide sheet of many rows is not read finding every field by its name.
FieldValue ValueOf(const Recordset &records, const QStringList &fields, int index)
{
    if (const auto *forward = dynamic_cast<const ForwardRecordset *>(&records))
        return forward->ValueOfField(index);
    return records.Value(fields.at(index));
}

// The comparison of ours with xlrd's reading: the cells either side has below the heading rows,
// those equal, and the first difference found (none when ours reads as xlrd does).
struct Comparison
{
    int cells = 0;
    int equal = 0;
    QString difference;

    void Differ(const QString &what)
    {
        if (difference.isEmpty())
            difference = what;
    }
};

Comparison Compare(Database &database, const QJsonArray &sheets, bool compoundFile)
{
    Comparison comparison;
    const QStringList names = database.TableNames();
    QStringList theirNames;
    for (const QJsonValue &sheet : sheets)
        theirNames.append(sheet.toObject()[QLatin1String("name")].toString());
    // Sheets that share a name are each listed under a name of its own.
    theirNames = DistinctSheetNames(theirNames);
    if (names.size() != theirNames.size()) {
        comparison.Differ(QStringLiteral("sheets: ours %1 vs xlrd %2")
                              .arg(OneLine(names.join(QLatin1Char('|'))), OneLine(theirNames.join(QLatin1Char('|')))));
        return comparison;
    }
    for (int index = 0; index < names.size(); ++index) {
        const QString &name = names.at(index);
        // A stand-alone worksheet has no name of its own.
        if (name != theirNames.at(index) && (compoundFile || names.size() > 1))
            comparison.Differ(QStringLiteral("sheet %1/name: ours %2 vs xlrd %3")
                                  .arg(index + 1)
                                  .arg(OneLine(name), OneLine(theirNames.at(index))));
        const QJsonArray rows = sheets[index].toObject()[QLatin1String("rows")].toArray();
        std::unique_ptr<Recordset> records = database.OpenRecordset(name);
        const XlrdFieldColumns expected = XlrdFieldsOfRows(rows);
        const QStringList expectedFields = DistinctFieldNames(expected.names);
        const QStringList fields = records->FieldNames();
        if (fields != expectedFields) {
            comparison.Differ(QStringLiteral("%1/fields: ours %2 vs xlrd %3")
                                  .arg(OneLine(name), OneLine(fields.join(QLatin1Char('|')), 300),
                                       OneLine(expectedFields.join(QLatin1Char('|')), 300)));
            continue;
        }
        const int expectedRecords = qMax(0, int(rows.size()) - 1);
        int row = 1;
        for (; row < rows.size() && !records->AtEnd(); ++row, records->MoveNext()) {
            const QJsonArray cells = rows[row].toArray();
            for (int field = 0; field < fields.size(); ++field) {
                const int column = expected.columns.at(field);
                const FieldValue ours = ValueOf(*records, fields, field);
                const QJsonValue theirs = cells[column];
                ++comparison.cells;
                if (SameAsXlrdCell(ours, theirs)) {
                    ++comparison.equal;
                    continue;
                }
                const auto [shownOurs, shownTheirs] = WhereTheyPart(KindedText(ours), XlrdKindedText(theirs));
                comparison.Differ(QStringLiteral("%1/%2/%3: ours %4 vs xlrd %5")
                                      .arg(OneLine(name))
                                      .arg(row)
                                      .arg(column)
                                      .arg(shownOurs, shownTheirs));
            }
        }
        int ourRecords = row - 1;
        for (; !records->AtEnd(); records->MoveNext())
            ++ourRecords;
        if (ourRecords != expectedRecords)
            comparison.Differ(QStringLiteral("%1/records: ours %2 vs xlrd %3")
                                  .arg(OneLine(name))
                                  .arg(ourRecords)
                                  .arg(expectedRecords));
    }
    return comparison;
}

// Ours of one file, in this process: "read" or "refused: <reason>" and the comparison with the
// reading of xlrd in `xlrdJson` (a file xls_read_xlrd.py wrote; none when xlrd refuses the file).
int ReadOne(const QString &path, const QString &xlrdJson)
{
    // As much memory as the reader program has: a file that needs more is not read by it either.
    const rlimit memory{rlim_t(dbreader::ReaderMemoryLimit), rlim_t(dbreader::ReaderMemoryLimit)};
    setrlimit(RLIMIT_AS, &memory);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    QJsonArray sheets;
    if (!xlrdJson.isEmpty()) {
        QFile json(xlrdJson);
        if (json.open(QIODevice::ReadOnly))
            sheets = QJsonDocument::fromJson(json.readAll()).array();
    }
    QString ours;
    QString cells = QStringLiteral("-");
    try {
        const std::unique_ptr<Database> database = OpenDatabaseInProcess(path, ExcelConnect);
        if (!xlrdJson.isEmpty()) {
            const Comparison comparison = Compare(*database, sheets, IsCompoundFile(path));
            const QString counts = QStringLiteral("cells equal %1/%2").arg(comparison.equal).arg(comparison.cells);
            cells = comparison.difference.isEmpty()
                        ? counts
                        : QStringLiteral("differ at %1 (%2)").arg(comparison.difference, counts);
        } else {
            // Read every value all the same: a fault in the reading of one shows as a refusal.
            for (const QString &name : database->TableNames()) {
                std::unique_ptr<Recordset> records = database->OpenRecordset(name);
                const QStringList fields = records->FieldNames();
                for (; !records->AtEnd(); records->MoveNext()) {
                    for (int field = 0; field < fields.size(); ++field)
                        ValueOf(*records, fields, field);
                }
            }
        }
        ours = QStringLiteral("read");
    } catch (const OrvError &error) {
        ours = QStringLiteral("refused: ") + OneLine(error.message(), 300);
        cells = QStringLiteral("-");
    } catch (const std::bad_alloc &) {
        ours = QStringLiteral("out of memory (%1 MiB)").arg(dbreader::ReaderMemoryLimit >> 20);
        cells = QStringLiteral("-");
    } catch (const std::exception &error) {
        ours = QStringLiteral("failed: ") + OneLine(QString::fromLocal8Bit(error.what()));
        cells = QStringLiteral("-");
    }
    PrintLine(ours + QLatin1Char('\t') + cells);
    return 0;
}

// The workbooks the paths name: each file named, and the .xls files of each folder named.
QStringList WorkbooksOf(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        if (!QFileInfo(path).isDir()) {
            files.append(path);
            continue;
        }
        QStringList found;
        QDirIterator walk(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString file = walk.next();
            if (file.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
                found.append(file);
        }
        found.sort();
        files += found;
    }
    return files;
}

// Runs `process` to its end within `seconds`; false when it had to be stopped.
bool RunWithin(QProcess &process, int seconds)
{
    if (process.waitForFinished(seconds * 1000))
        return true;
    process.kill();
    process.waitForFinished(-1);
    return false;
}

void CompareFile(const QString &path, int timeout, bool writerForms)
{
    QTemporaryFile json;
    json.open();
    QProcess xlrd;
    xlrd.setStandardOutputFile(json.fileName());
    xlrd.start(Python3, writerForms ? QStringList{XlrdScript, QStringLiteral("--writer-forms"), path}
                                    : QStringList{XlrdScript, path});
    QString theirs;
    bool xlrdReads = false;
    if (!xlrd.waitForStarted()) {
        theirs = QStringLiteral("refuses (%1 did not start)").arg(Python3);
    } else if (!RunWithin(xlrd, timeout)) {
        theirs = QStringLiteral("refuses (not done in %1 s)").arg(timeout);
    } else if (xlrd.exitStatus() != QProcess::NormalExit || xlrd.exitCode() != 0) {
        // The exception's line, the last of its error output.
        const QStringList lines =
            QString::fromUtf8(xlrd.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        theirs = QStringLiteral("refuses (%1)")
                     .arg(OneLine(lines.isEmpty() ? QStringLiteral("no message") : lines.last()));
    } else {
        theirs = QStringLiteral("reads");
        xlrdReads = true;
    }

    QProcess ours;
    QStringList arguments{QStringLiteral("--one"), path};
    if (xlrdReads)
        arguments.append(json.fileName());
    ours.setProcessChannelMode(QProcess::SeparateChannels);
    ours.start(QCoreApplication::applicationFilePath(), arguments);
    QString result;
    if (!ours.waitForStarted()) {
        result = QStringLiteral("failed: could not start\t-");
    } else if (!RunWithin(ours, timeout)) {
        result = QStringLiteral("not done in %1 s\t-").arg(timeout);
    } else if (ours.exitStatus() != QProcess::NormalExit) {
        result = QStringLiteral("crashed\t-");
    } else {
        result = QString::fromUtf8(ours.readAllStandardOutput()).trimmed();
        // What the libraries print has no tab in it: the last line is ours.
        result = result.section(QLatin1Char('\n'), -1);
        if (!result.contains(QLatin1Char('\t')))
            result = QStringLiteral("failed: exit %1\t-").arg(ours.exitCode());
    }
    PrintLine(OneLine(path, 1000) + QLatin1Char('\t') + theirs + QLatin1Char('\t') + result);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--one") && arguments.size() >= 2)
        return ReadOne(arguments.at(1), arguments.value(2));
    int timeout = 120;
    if (arguments.value(0) == QLatin1String("--timeout") && arguments.size() >= 2) {
        timeout = qMax(1, arguments.at(1).toInt());
        arguments = arguments.mid(2);
    }
    const bool writerForms = arguments.value(0) == QLatin1String("--writer-forms");
    if (writerForms)
        arguments.removeFirst();
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: database_workbook_compare [--timeout SECONDS] [--writer-forms] WORKBOOK-OR-FOLDER...\n");
        return 2;
    }
    for (const QString &path : WorkbooksOf(arguments))
        CompareFile(path, timeout, writerForms);
    return 0;
}

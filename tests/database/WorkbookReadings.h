#pragma once

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "ExcelOracle.h"
#include "XlrdCells.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <sched.h>

// What the sweeps of damaged workbooks share: a reading of a workbook as lines of text, ours and
// Debian's xlrd's alike, and the judgement of one damaged copy by what each reader makes of it.
// The copies are many, so ours are read in this process and xlrd's verdicts come from
// fixtures/xls_sweep_xlrd.py, which gives the cells only where a copy reads otherwise.
namespace orv {

// A reading of a workbook, sheet by sheet: the sheet's name, its field names, then each record,
// every value with its kind ("t:" a text, "n:" a number, "d:" a date, "y:" yes/no, nothing for
// an empty value).
using WorkbookReading = QStringList;

// One sheet of a reading: its field names, then each record (the lines after the sheet's name).
inline QStringList SheetReadingOf(Database &database, const QString &sheet)
{
    QStringList lines;
    std::unique_ptr<Recordset> records = database.OpenRecordset(sheet);
    const QStringList fields = records->FieldNames();
    lines << fields.join(QLatin1Char('|'));
    for (; !records->AtEnd(); records->MoveNext()) {
        QStringList values;
        for (int field = 0; field < fields.size(); ++field)
            values.append(KindedText(records->Value(fields[field])));
        lines.append(values.join(QLatin1Char('|')));
    }
    return lines;
}

inline WorkbookReading ReadingOf(Database &database)
{
    WorkbookReading reading;
    for (const QString &sheet : database.TableNames())
        reading << QStringLiteral("arkusz ") + sheet << SheetReadingOf(database, sheet);
    return reading;
}

// Our reading of one copy of a workbook: none when ours refuses it (then the error's number and
// text), an empty one when it is the sound file's reading `sound`, so that the thousands of
// copies that read as the sound file cost no memory.
struct CopyReading
{
    std::optional<WorkbookReading> reading;
    int error = 0;
    QString reason;
};

// A workbook's values as our source gives them, sheet by sheet, so that many copies can be
// compared with the sound file's without writing each reading out as text.
struct WorkbookValues
{
    struct Sheet
    {
        QString name;
        QStringList fields;
        QList<QList<FieldValue>> records;
    };
    QList<Sheet> sheets;
};

inline WorkbookValues ValuesOf(Database &database)
{
    WorkbookValues values;
    for (const QString &name : database.TableNames()) {
        std::unique_ptr<Recordset> records = database.OpenRecordset(name);
        WorkbookValues::Sheet sheet{name, records->FieldNames(), {}};
        for (; !records->AtEnd(); records->MoveNext()) {
            QList<FieldValue> record;
            for (const QString &field : sheet.fields)
                record.append(records->Value(field));
            sheet.records.append(record);
        }
        values.sheets.append(sheet);
    }
    return values;
}

// Whether two values are the same to the bit (a number that is none is never the same: the
// reading's text tells then).
inline bool SameValue(const FieldValue &one, const FieldValue &other)
{
    return one.kind == other.kind && one.text == other.text && one.number == other.number && one.date == other.date
           && one.msecsOfDay == other.msecsOfDay && one.yes == other.yes;
}

// Whether our source gives `database` with the values `sound`, sheet for sheet.
inline bool HasValues(Database &database, const WorkbookValues &sound)
{
    const QStringList names = database.TableNames();
    if (names.size() != sound.sheets.size())
        return false;
    for (qsizetype index = 0; index < names.size(); ++index) {
        const WorkbookValues::Sheet &sheet = sound.sheets.at(index);
        if (names.at(index) != sheet.name)
            return false;
        std::unique_ptr<Recordset> records = database.OpenRecordset(sheet.name);
        if (records->FieldNames() != sheet.fields)
            return false;
        for (const QList<FieldValue> &record : sheet.records) {
            if (records->AtEnd())
                return false;
            for (qsizetype field = 0; field < sheet.fields.size(); ++field) {
                if (!SameValue(records->Value(sheet.fields.at(field)), record.at(field)))
                    return false;
            }
            records->MoveNext();
        }
        if (!records->AtEnd())
            return false;
    }
    return true;
}

// Ours of the copy at `path`. Given the sound file's values as well, a copy read with them is
// told so without writing its reading out, which saves most of the time of a sheet of many rows.
inline CopyReading ReadCopy(const QString &path, const WorkbookReading &sound,
                            const WorkbookValues *soundValues = nullptr)
{
    CopyReading copy;
    try {
        std::unique_ptr<Database> database = OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;"));
        if (soundValues && HasValues(*database, *soundValues)) {
            copy.reading = WorkbookReading();
        } else {
            WorkbookReading reading = ReadingOf(*database);
            copy.reading = reading == sound ? WorkbookReading() : std::move(reading);
        }
    } catch (const OrvError &error) {
        copy.error = error.number();
        copy.reason = error.message();
    }
    return copy;
}

// A sheet as xlrd reads it: its name, its number of rows, and its cells that are not empty by
// row and column (as xls_read_xlrd.py writes a cell).
struct XlrdSheet
{
    QString name;
    int rows = 0;
    std::map<std::pair<int, int>, QJsonValue> cells;
};

inline QList<XlrdSheet> XlrdSheetsOf(const QJsonArray &json)
{
    QList<XlrdSheet> sheets;
    for (const QJsonValue &value : json) {
        const QJsonObject object = value.toObject();
        XlrdSheet sheet{object[QLatin1String("name")].toString(), object[QLatin1String("rows")].toInt(), {}};
        for (const QJsonValue &cell : object[QLatin1String("cells")].toArray()) {
            const QJsonArray place = cell.toArray();
            sheet.cells[{place[0].toInt(), place[1].toInt()}] = place[2];
        }
        sheets.append(sheet);
    }
    return sheets;
}

// The sheets of xls_read_xlrd.py's reading (sheets_of), where each sheet is its rows of cells in
// full, a null for an empty cell.
inline QList<XlrdSheet> XlrdSheetsOfRows(const QJsonArray &json)
{
    QList<XlrdSheet> sheets;
    for (const QJsonValue &value : json) {
        const QJsonObject object = value.toObject();
        const QJsonArray rows = object[QLatin1String("rows")].toArray();
        XlrdSheet sheet{object[QLatin1String("name")].toString(), int(rows.size()), {}};
        for (int row = 0; row < rows.size(); ++row) {
            const QJsonArray cells = rows[row].toArray();
            for (int column = 0; column < cells.size(); ++column) {
                if (!cells[column].isNull())
                    sheet.cells[{row, column}] = cells[column];
            }
        }
        sheets.append(sheet);
    }
    return sheets;
}

// Whether ReadingOf gives a sheet's field names as xlrd's headings are, or with a heading that
// repeats another of its sheet numbered, as our source names the fields (DistinctFieldNames).
enum class XlrdHeadings { AsXlrdGivesThem, Numbered };

// The reading our source must give of what xlrd reads: the first row names the fields as
// ExpectSameAsXlrd says.
inline WorkbookReading ReadingOf(const QList<XlrdSheet> &sheets,
                                 XlrdHeadings asHeaded = XlrdHeadings::AsXlrdGivesThem)
{
    WorkbookReading reading;
    QStringList names;
    for (const XlrdSheet &sheet : sheets)
        names.append(sheet.name);
    names = SheetNamesListed(names);
    for (qsizetype place = 0; place < sheets.size(); ++place) {
        const XlrdSheet &sheet = sheets.at(place);
        int columns = 0;
        for (const auto &[place, cell] : sheet.cells)
            columns = qMax(columns, place.second + 1);
        // The heading of each column, and whether it has a cell below its heading.
        QStringList headings(columns);
        QList<bool> hasCells(columns, false);
        for (const auto &[place, cell] : sheet.cells) {
            if (place.first == 0)
                headings[place.second] = XlrdHeading(cell);
            else
                hasCells[place.second] = true;
        }
        const XlrdFieldColumns fields = XlrdFields(headings, hasCells);
        const QList<int> &fieldColumns = fields.columns;
        const QStringList fieldNames = asHeaded == XlrdHeadings::Numbered ? DistinctFieldNames(fields.names) : fields.names;
        reading << QStringLiteral("arkusz ") + names.at(place) << fieldNames.join(QLatin1Char('|'));
        // The rows in order, each filled from the cells (sorted by row, then column) that stand in
        // it: a damaged copy may have a sheet of tens of thousands of empty rows, all one line.
        const QString emptyRow(qMax(qsizetype(0), fieldColumns.size() - 1), QLatin1Char('|'));
        auto cell = sheet.cells.lower_bound({1, 0});
        for (int row = 1; row < sheet.rows; ++row) {
            if (cell == sheet.cells.end() || cell->first.first != row) {
                reading.append(emptyRow);
                continue;
            }
            QStringList values(fieldColumns.size());
            for (; cell != sheet.cells.end() && cell->first.first == row; ++cell) {
                const qsizetype field = fieldColumns.indexOf(cell->first.second);
                if (field >= 0)
                    values[field] = XlrdKindedText(cell->second);
            }
            reading.append(values.join(QLatin1Char('|')));
        }
    }
    return reading;
}

// xlrd's verdict on one copy as the sweep scripts print it: its word ("refused", "same", "cells"
// or "other") and the JSON after it.
struct XlrdVerdict
{
    QByteArray word;
    QByteArray json;
};

inline XlrdVerdict XlrdVerdictOf(const QByteArray &text)
{
    const qsizetype blank = text.indexOf(' ');
    return blank < 0 ? XlrdVerdict{text, {}} : XlrdVerdict{text.left(blank), text.mid(blank + 1)};
}

// The sheets xlrd reads a copy as, by its verdict beside its reading of the sound file: the sound
// file's ("same"), those with the cells it reads otherwise changed ("cells"), or the sheets the
// verdict gives ("other"); none for a copy it refuses.
inline QList<XlrdSheet> XlrdSheetsOfVerdict(const XlrdVerdict &verdict, const QList<XlrdSheet> &xlrdSound)
{
    if (verdict.word == "same")
        return xlrdSound;
    if (verdict.word == "other")
        return XlrdSheetsOf(QJsonDocument::fromJson(verdict.json).array());
    if (verdict.word != "cells")
        return {};
    QList<XlrdSheet> sheets = xlrdSound;
    for (const QJsonValue &change : QJsonDocument::fromJson(verdict.json).array()) {
        const QJsonArray at = change.toArray();
        auto &cells = sheets[at[0].toInt()].cells;
        if (at[3].isNull())
            cells.erase({at[1].toInt(), at[2].toInt()});
        else
            cells[{at[1].toInt(), at[2].toInt()}] = at[3];
    }
    return sheets;
}

// What becomes of one copy: refused by both readers, by ours alone (xlrd reads it), by ours where
// xlrd was not asked (a sweep too large to ask xlrd about every copy asks only about those ours
// reads with other values than the sound file's), read by ours with the sound file's values,
// with other values as xlrd reads them, or otherwise, which is wrong: ours never reads other
// values than the sound file's where xlrd does not read them too.
enum class CopyOutcome { RefusedByBoth, RefusedByOursAlone, RefusedByOurs, SoundValues, AsXlrd, Otherwise };

// Judges ours of one copy (CopyReading::reading) by xlrd's verdict on it, beside the sound
// file's reading by xlrd and by ours. For a copy read otherwise, `expected` is given the reading
// ours should have had: xlrd's, or a line saying that xlrd refuses it.
inline CopyOutcome JudgeCopy(const std::optional<WorkbookReading> &ours, const XlrdVerdict &verdict,
                             const QList<XlrdSheet> &xlrdSound, const WorkbookReading &soundReading,
                             WorkbookReading *expected)
{
    const bool xlrdRefuses = verdict.word == "refused";
    if (!ours)
        return xlrdRefuses ? CopyOutcome::RefusedByBoth : CopyOutcome::RefusedByOursAlone;
    if (ours->isEmpty())
        return CopyOutcome::SoundValues;
    // Other values than the sound file's: xlrd must read the same.
    const QList<XlrdSheet> theirs = verdict.word == "same" ? QList<XlrdSheet>() : XlrdSheetsOfVerdict(verdict, xlrdSound);
    if ((verdict.word == "cells" || verdict.word == "other") && ReadingOf(theirs) == *ours)
        return CopyOutcome::AsXlrd;
    if (expected) {
        *expected = xlrdRefuses                 ? WorkbookReading{QStringLiteral("(odmowa)")}
                    : verdict.word == "same"    ? soundReading
                                                : ReadingOf(theirs);
    }
    return CopyOutcome::Otherwise;
}

// The first line at which two readings differ (the length of the shorter when one begins the
// other).
inline qsizetype FirstDifference(const WorkbookReading &ours, const WorkbookReading &expected)
{
    qsizetype at = 0;
    while (at < ours.size() && at < expected.size() && ours.at(at) == expected.at(at))
        ++at;
    return at;
}

// The count of a sweep's copies by their outcome, with the reasons ours gave for the copies only
// ours refuses.
struct SweepTally
{
    int copies = 0;
    std::map<CopyOutcome, int> outcomes;
    std::map<QString, int> reasonsOfOursAlone;

    void Count(CopyOutcome outcome, const QString &reason)
    {
        ++copies;
        ++outcomes[outcome];
        if (outcome != CopyOutcome::RefusedByOursAlone)
            return;
        // The reason without the file's name and numbers, for the summary.
        QString shortReason = reason.section(QStringLiteral(" jest uszkodzony: "), 1);
        shortReason.remove(QRegularExpression(QStringLiteral("[0-9]")));
        ++reasonsOfOursAlone[shortReason.isEmpty() ? reason : shortReason];
    }

    int Of(CopyOutcome outcome) const
    {
        const auto found = outcomes.find(outcome);
        return found == outcomes.end() ? 0 : found->second;
    }

    // One line of the counts, after `what`.
    void Print(const QString &what) const
    {
        // A sweep that asks xlrd only about the copies ours reads with other values cannot tell
        // the copies ours refuses apart.
        const QString refused =
            Of(CopyOutcome::RefusedByOurs) > 0
                ? QStringLiteral("%1 refused by ours (xlrd not asked)").arg(Of(CopyOutcome::RefusedByOurs))
                : QStringLiteral("%1 refused by both, %2 refused by ours alone (xlrd reads them)")
                      .arg(Of(CopyOutcome::RefusedByBoth))
                      .arg(Of(CopyOutcome::RefusedByOursAlone));
        std::printf("%s%d copies: %s, %d read with the sound values, %d read with other values as xlrd reads them, "
                    "%d read otherwise\n",
                    qPrintable(what), copies, qPrintable(refused), Of(CopyOutcome::SoundValues),
                    Of(CopyOutcome::AsXlrd), Of(CopyOutcome::Otherwise));
    }

    // A line for each reason ours gave for copies xlrd reads.
    void PrintReasons() const
    {
        for (const auto &[reason, count] : reasonsOfOursAlone)
            std::printf("  refused by ours alone, %d: %s\n", count, qPrintable(reason));
    }
};

// The processors this process may run on (CI gives it two), not all the machine has.
inline int ProcessorsOfThisProcess()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return qMax(1, CPU_COUNT(&set));
}

// Runs `work` for every index below `count` on `threads` threads, each index once; `work` is
// told which thread runs it (from 0).
inline void OnEveryProcessor(int threads, size_t count, const std::function<void(int thread, size_t index)> &work)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread) {
        workers.emplace_back([&, thread] {
            for (size_t index = next++; index < count; index = next++)
                work(thread, index);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
}

} // namespace orv

// Every byte of a workbook inverted in turn, each copy read by our own reader and beside it by
// Debian's xlrd.

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "ExcelOracle.h"
#include "Oracles.h"
#include "SourceReading.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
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

// A reading of a workbook, sheet by sheet: the sheet's name, its field names, then each record,
// every value with its kind ("t:" a text, "n:" a number, "d:" a date, "y:" yes/no, nothing for
// an empty value).
using WorkbookReading = QStringList;

QString KindedText(const FieldValue &value)
{
    switch (value.kind) {
    case FieldValue::Kind::Text:
        return QStringLiteral("t:") + value.text;
    case FieldValue::Kind::Number:
        return QStringLiteral("n:") + FieldValueText(value);
    case FieldValue::Kind::DateTime:
        return QStringLiteral("d:") + FieldValueText(value);
    case FieldValue::Kind::YesNo:
        return QStringLiteral("y:") + FieldValueText(value);
    default:
        return {};
    }
}

WorkbookReading ReadingOf(Database &database)
{
    WorkbookReading reading;
    for (const QString &sheet : database.TableNames()) {
        std::unique_ptr<Recordset> records = database.OpenRecordset(sheet);
        const QStringList fields = records->FieldNames();
        reading << QStringLiteral("arkusz ") + sheet << fields.join(QLatin1Char('|'));
        for (; !records->AtEnd(); records->MoveNext()) {
            QStringList values;
            for (int field = 0; field < fields.size(); ++field)
                values.append(KindedText(records->Value(fields[field])));
            reading.append(values.join(QLatin1Char('|')));
        }
    }
    return reading;
}

// A sheet as xlrd reads it: its name, its number of rows, and its cells that are not empty by
// row and column (as xls_read_xlrd.py writes a cell).
struct XlrdSheet
{
    QString name;
    int rows = 0;
    std::map<std::pair<int, int>, QJsonValue> cells;
};

QList<XlrdSheet> XlrdSheetsOf(const QJsonArray &json)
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

QString XlrdKindedText(const QJsonValue &cell)
{
    const QJsonObject value = cell.toObject();
    if (value.contains(QLatin1String("t")))
        return QStringLiteral("t:") + value[QLatin1String("t")].toString();
    if (value.contains(QLatin1String("n")))
        return QStringLiteral("n:") + FieldValueText(FieldValue::fromNumber(value[QLatin1String("n")].toDouble()));
    if (value.contains(QLatin1String("d")))
        return QStringLiteral("d:") + value[QLatin1String("d")].toString();
    if (value.contains(QLatin1String("f")))
        return QStringLiteral("f:") + value[QLatin1String("f")].toString();
    return {};
}

// The reading our source must give of what xlrd reads: the first row names the fields as
// ExpectSameAsXlrd says.
WorkbookReading ReadingOf(const QList<XlrdSheet> &sheets)
{
    WorkbookReading reading;
    for (const XlrdSheet &sheet : sheets) {
        int columns = 0;
        for (const auto &[place, cell] : sheet.cells)
            columns = qMax(columns, place.second + 1);
        QStringList fields;
        QList<int> fieldColumns;
        for (int column = 0; column < columns; ++column) {
            const auto heading = sheet.cells.find({0, column});
            const QString name = heading == sheet.cells.end() ? QString() : XlrdHeading(heading->second);
            const bool hasCell = std::any_of(sheet.cells.begin(), sheet.cells.end(), [column](const auto &entry) {
                return entry.first.first >= 1 && entry.first.second == column;
            });
            if (name.isEmpty() && !hasCell)
                continue;
            fields.append(name.isEmpty() ? QStringLiteral("F%1").arg(column + 1) : name);
            fieldColumns.append(column);
        }
        reading << QStringLiteral("arkusz ") + sheet.name << fields.join(QLatin1Char('|'));
        for (int row = 1; row < sheet.rows; ++row) {
            QStringList values;
            for (const int column : fieldColumns) {
                const auto cell = sheet.cells.find({row, column});
                values.append(cell == sheet.cells.end() ? QString() : XlrdKindedText(cell->second));
            }
            reading.append(values.join(QLatin1Char('|')));
        }
    }
    return reading;
}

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
    const QString excel = QStringLiteral("Excel 5.0;");
    const WorkbookReading soundReading = ReadingOf(*OpenDatabaseInProcess(soundPath, excel));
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
        try {
            const WorkbookReading reading = ReadingOf(*OpenDatabaseInProcess(copyPath, excel));
            ours[size_t(offset)] = reading == soundReading ? WorkbookReading() : reading;
        } catch (const OrvError &error) {
            EXPECT_EQ(error.number(), DbNotThisKindOfFile) << offset << ": " << error.message().toStdString();
            reasons[size_t(offset)] = error.message();
        }
    }

    ASSERT_TRUE(xlrd.waitForFinished(600000));
    ASSERT_EQ(xlrd.exitCode(), 0);
    QFile verdictFile(verdicts);
    ASSERT_TRUE(verdictFile.open(QIODevice::ReadOnly));
    const QList<XlrdSheet> xlrdSound = XlrdSheetsOf(QJsonDocument::fromJson(verdictFile.readLine()).array());
    EXPECT_EQ(ReadingOf(xlrdSound), soundReading);
    int bothRefuse = 0;
    int onlyOursRefuses = 0;
    std::map<QString, int> onlyOursReasons;
    int sameValues = 0;
    int otherValuesAsXlrd = 0;
    int wrong = 0;
    for (qsizetype offset = 0; offset < sound.size(); ++offset) {
        const QByteArray line = verdictFile.readLine().trimmed();
        const qsizetype blank = line.indexOf(' ');
        ASSERT_EQ(line.left(blank).toLongLong(), offset);
        const qsizetype second = line.indexOf(' ', blank + 1);
        const QByteArray verdict = line.mid(blank + 1, second < 0 ? -1 : second - blank - 1);
        const std::optional<WorkbookReading> &reading = ours[size_t(offset)];
        if (!reading) {
            if (verdict == "refused") {
                ++bothRefuse;
            } else {
                ++onlyOursRefuses;
                // The reason without the file's name and numbers, for the summary.
                QString reason = reasons[size_t(offset)].section(QStringLiteral(" jest uszkodzony: "), 1);
                reason.remove(QRegularExpression(QStringLiteral("[0-9]")));
                ++onlyOursReasons[reason.isEmpty() ? reasons[size_t(offset)] : reason];
            }
            continue;
        }
        if (reading->isEmpty()) {
            ++sameValues;
            continue;
        }
        // Other values than the sound file's: xlrd must read the same.
        QList<XlrdSheet> theirs;
        if (verdict == "cells") {
            theirs = xlrdSound;
            for (const QJsonValue &change : QJsonDocument::fromJson(line.mid(second + 1)).array()) {
                const QJsonArray at = change.toArray();
                auto &cells = theirs[at[0].toInt()].cells;
                if (at[3].isNull())
                    cells.erase({at[1].toInt(), at[2].toInt()});
                else
                    cells[{at[1].toInt(), at[2].toInt()}] = at[3];
            }
        } else if (verdict == "other") {
            theirs = XlrdSheetsOf(QJsonDocument::fromJson(line.mid(second + 1)).array());
        }
        if ((verdict == "cells" || verdict == "other") && ReadingOf(theirs) == *reading) {
            ++otherValuesAsXlrd;
            continue;
        }
        if (++wrong <= 10) {
            const WorkbookReading expected = verdict == "refused" ? WorkbookReading{QStringLiteral("(odmowa)")}
                                             : verdict == "same"  ? soundReading
                                                                  : ReadingOf(theirs);
            qsizetype at = 0;
            while (at < reading->size() && at < expected.size() && reading->at(at) == expected.at(at))
                ++at;
            ADD_FAILURE() << "byte " << offset << " inverted: read where xlrd " << verdict.toStdString()
                          << "; line " << at << " ours \"" << reading->value(at).toStdString() << "\", xlrd's \""
                          << expected.value(at).toStdString() << "\"";
        }
    }
    EXPECT_EQ(wrong, 0);
    std::printf("%lld copies: %d refused by both, %d refused by ours alone (xlrd reads them), %d read with the "
                "sound values, %d read with other values as xlrd reads them, %d read otherwise\n",
                qlonglong(sound.size()), bothRefuse, onlyOursRefuses, sameValues, otherValuesAsXlrd, wrong);
    for (const auto &[reason, count] : onlyOursReasons)
        std::printf("  refused by ours alone, %d: %s\n", count, qPrintable(reason));
}

} // namespace
} // namespace orv

#pragma once

#include "database/DataSource.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "SourceReading.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// A small workbook of one sheet, as the workbook tests build it record by record: its sound form,
// which they change as writers' habits or damage change a file, and what it reads as.
namespace orv {

struct HabitRecord
{
    int id;
    QByteArray data;
};

inline QByteArray HabitStreamBytes(const QList<HabitRecord> &records)
{
    QByteArray bytes;
    for (const HabitRecord &record : records)
        bytes += orvtest::BiffRecordBytes(record.id, record.data);
    return bytes;
}

// A workbook of one sheet as its records, of Excel 5.0 (version 5) or Excel 97 (version 8):
// the general part, then the sheet. Cell format 1 shows dates and times of the workbook's own
// format, cell format 2 the built-in date format 14.
struct HabitWorkbook
{
    int version = 8;
    QList<HabitRecord> globals;
    QList<HabitRecord> sheet;
    // A change of the stream's bytes after it is written, as damage changes a file.
    std::function<void(QByteArray &)> damage;

    // The workbook stream, the sheet list giving the sheet's place.
    QByteArray Stream() const
    {
        QList<HabitRecord> general = globals;
        const QByteArray name = QByteArray("Dane");
        const QByteArray entryTail = orvtest::BiffLe16(0) + QByteArray(1, char(name.size()))
                                     + (version == 8 ? QByteArray(1, '\0') : QByteArray()) + name;
        const qsizetype start = HabitStreamBytes(general).size() + 4 + 4 + entryTail.size() + 4;
        general.append({0x0085, orvtest::BiffLe32(quint32(start)) + entryTail});
        general.append(HabitRecord{0x000A, {}});
        QByteArray stream = HabitStreamBytes(general) + HabitStreamBytes(sheet);
        if (damage)
            damage(stream);
        return stream;
    }

    // The index in `sheet` of the first record of kind `id` (after `from`).
    qsizetype Find(int id, qsizetype from = 0) const
    {
        for (qsizetype index = from; index < sheet.size(); ++index) {
            if (sheet[index].id == id)
                return index;
        }
        ADD_FAILURE() << "no record " << id;
        return 0;
    }
};

inline QByteArray HabitText(const QByteArray &latin, int version)
{
    return orvtest::BiffLe16(int(latin.size())) + (version == 8 ? QByteArray(1, '\0') : QByteArray()) + latin;
}

inline QByteArray HabitBof(int version, int kind)
{
    QByteArray bof = orvtest::BiffLe16(version == 8 ? 0x0600 : 0x0500) + orvtest::BiffLe16(kind) + orvtest::BiffLe16(0x0DBB) + orvtest::BiffLe16(0x07CC);
    if (version == 8)
        bof += QByteArray(8, '\0');
    return bof;
}

inline QByteArray HabitCell(int row, int column, int xf)
{
    return orvtest::BiffLe16(row) + orvtest::BiffLe16(column) + orvtest::BiffLe16(xf);
}

// A formula's record data with its result (8 bytes) and a formula of one token.
inline QByteArray HabitFormula(int row, int column, int xf, const QByteArray &result)
{
    return HabitCell(row, column, xf) + result + orvtest::BiffLe16(0) + orvtest::BiffLe32(0) + orvtest::BiffLe16(3) + QByteArray("\x1E\x07\x00", 3);
}

inline const QByteArray TextResult = QByteArray(6, '\0') + QByteArray("\xFF\xFF", 2);

// The styles of the sound workbook, after its cell formats: the built-in Normal of the first
// and the user's "Data" of the last.
inline QList<HabitRecord> HabitStyles(int version)
{
    const QByteArray user = version == 8 ? orvtest::BiffLe16(4) + QByteArray(1, '\0') + "Data" : QByteArray(1, 4) + "Data";
    return {{0x0293, orvtest::BiffLe16(0x8000) + QByteArray("\x00\xFF", 2)}, {0x0293, orvtest::BiffLe16(2) + user}};
}

inline HabitWorkbook SoundWorkbook(int version)
{
    HabitWorkbook book;
    book.version = version;
    book.globals = {
        {0x0809, HabitBof(version, 0x0005)},
        {0x0042, orvtest::BiffLe16(version == 8 ? 1200 : 1250)},
        {0x0022, orvtest::BiffLe16(0)},
        {0x041E, orvtest::BiffLe16(164) + (version == 8 ? HabitText("yyyy-mm-dd hh:mm:ss", 8) : QByteArray(1, 19) + "yyyy-mm-dd hh:mm:ss")},
    };
    for (const int format : {0, 164, 14})
        book.globals.append({0x00E0, orvtest::BiffLe16(0) + orvtest::BiffLe16(format) + QByteArray(version == 8 ? 16 : 12, '\0')});
    book.sheet = {
        {0x0809, HabitBof(version, 0x0010)},
        {0x0200, version == 8 ? orvtest::BiffLe32(0) + orvtest::BiffLe32(4) + orvtest::BiffLe16(0) + orvtest::BiffLe16(4) + orvtest::BiffLe16(0)
                              : orvtest::BiffLe16(0) + orvtest::BiffLe16(4) + orvtest::BiffLe16(0) + orvtest::BiffLe16(4) + orvtest::BiffLe16(0)},
        {0x00A1, QByteArray(34, '\0')},
        {0x0083, orvtest::BiffLe16(0)},
    };
    const QList<QByteArray> headings = {"Tekst", "Liczba", "Kiedy", "Wzor"};
    for (int column = 0; column < headings.size(); ++column)
        book.sheet.append({0x0204, HabitCell(0, column, 0) + HabitText(headings[column], version)});
    book.sheet += QList<HabitRecord>{
        {0x0204, HabitCell(1, 0, 0) + HabitText("zolw", version)},
        {0x0203, HabitCell(1, 1, 0) + orvtest::BiffDouble(42.5)},
        {0x0203, HabitCell(1, 2, 1) + orvtest::BiffDouble(36526.999999)},
        {0x0006, HabitFormula(1, 3, 0, orvtest::BiffDouble(7))},
        {0x0205, HabitCell(2, 0, 0) + QByteArray("\x01\x00", 2)},
        {0x027E, HabitCell(2, 1, 0) + orvtest::BiffLe32((3u << 2) | 2)},
        {0x0203, HabitCell(2, 2, 2) + orvtest::BiffDouble(45351)},
        {0x0006, HabitFormula(2, 3, 0, TextResult)},
        {0x0207, HabitText("abc", version)},
        {0x0203, HabitCell(3, 1, 0) + orvtest::BiffDouble(-0.25)},
        {0x000A, {}},
    };
    return book;
}

// The sound workbook of Excel 97 with a comment on the cell at row 1, column 0 before the sheet's
// end: its object, its text "Uwaga" and the text's runs, and the note `note`.
inline HabitWorkbook SoundWorkbookWithComment(const QByteArray &note)
{
    HabitWorkbook book = SoundWorkbook(8);
    const QByteArray object = orvtest::BiffLe16(0x15) + orvtest::BiffLe16(18) + orvtest::BiffLe16(0x19) + orvtest::BiffLe16(1)
                              + orvtest::BiffLe16(0x4011) + QByteArray(12, '\0') + orvtest::BiffLe16(0x0D) + orvtest::BiffLe16(22)
                              + QByteArray(22, '\0') + QByteArray(4, '\0');
    const QByteArray text = orvtest::BiffLe16(0x0212) + orvtest::BiffLe16(0) + QByteArray(6, '\0') + orvtest::BiffLe16(5)
                            + orvtest::BiffLe16(16) + QByteArray(4, '\0');
    const QByteArray runs = orvtest::BiffLe16(0) + orvtest::BiffLe16(0) + orvtest::BiffLe32(0) + orvtest::BiffLe16(5)
                            + orvtest::BiffLe16(0) + orvtest::BiffLe32(0);
    const QList<HabitRecord> comment = {
        {0x005D, object}, {0x01B6, text}, {0x003C, QByteArray(1, '\0') + "Uwaga"}, {0x003C, runs}, {0x001C, note}};
    book.sheet = book.sheet.first(book.Find(0x000A)) + comment + book.sheet.last(1);
    return book;
}

// The note of that comment as a writer of real workbooks (which one, they do not say) writes a
// note of no author: the author's count 0 and option byte, then two zero bytes.
inline const QByteArray NoteOfNoAuthorTwoBytesAfter = orvtest::BiffLe16(1) + orvtest::BiffLe16(0) + orvtest::BiffLe16(0)
                                                      + orvtest::BiffLe16(1) + orvtest::BiffLe16(0) + QByteArray(3, '\0');

// What the sound workbook reads as: the time just before midnight is the next day's midnight.
inline const QStringList SoundLines = {QStringLiteral("zolw|42.5|2000-01-02|7"), QStringLiteral("1|3|2024-02-29|abc"),
                                       QStringLiteral("|-0.25||")};

inline const QString SoundHeadings = QStringLiteral("Tekst|Liczba|Kiedy|Wzor");

// Gives the first record of kind `id` and length `length` the length `grown`, the bytes after
// it as they were: its length now lands inside a later record.
inline void GrowLength(QByteArray &stream, int id, int length, int grown)
{
    const qsizetype at = stream.indexOf(orvtest::BiffLe16(id) + orvtest::BiffLe16(length));
    ASSERT_GE(at, 0);
    stream.replace(at + 2, 2, orvtest::BiffLe16(grown));
}

// The tests that write such workbooks: each in a folder of its own, read as the editor's import
// reads a workbook's sheet.
class HabitWorkbookTest : public ::testing::Test
{
protected:
    // The stream in a compound file written by xlwt's container code, as the other tests do.
    QString WriteWorkbook(const QString &name, const QByteArray &stream) const
    {
        const QString path = m_dir.filePath(name);
        WriteCompoundWorkbook(path, stream);
        return path;
    }

    QString WriteFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static orvtest::ReadingOutcome Read(const QString &path, const QString &sheet = QStringLiteral("Dane"))
    {
        return orvtest::OutcomeOf([&] {
            const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
            std::unique_ptr<Recordset> records = database->OpenRecordset(sheet);
            return QStringList{records->FieldNames().join(QLatin1Char('|'))} + orvtest::RecordLines(*records);
        });
    }

    // The workbook at `path` read with `number` in the `column` of its sheet Dane's first record,
    // as xlrd reads it; or, where `number` is null, refused for a number format whose length does
    // not agree with its record.
    static void ExpectNumberFormatRead(const QString &path, const char *number, int column)
    {
        const orvtest::ReadingOutcome outcome = Read(path);
        if (number) {
            EXPECT_EQ(outcome.message, QString());
            EXPECT_EQ(outcome.lines.value(1).section(QLatin1Char('|'), column, column), QLatin1String(number));
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dane")});
        } else {
            EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
            EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("długość formatu liczby nie zgadza się z jego rekordem")))
                << outcome.message.toStdString();
        }
    }

    // Every value of every sheet of the workbook at `path` as our source reads it (each sheet's
    // name, its fields and its records), or none when it refuses the workbook.
    static std::optional<QStringList> ReadAll(const QString &path)
    {
        try {
            const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
            QStringList lines;
            for (const QString &name : database->TableNames()) {
                std::unique_ptr<Recordset> records = database->OpenRecordset(name);
                lines += QStringList{name, records->FieldNames().join(QLatin1Char('|'))} + orvtest::RecordLines(*records);
            }
            return lines;
        } catch (const OrvError &) {
            return std::nullopt;
        }
    }

    QTemporaryDir m_dir;
};

} // namespace orv

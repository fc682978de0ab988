// Habits of the writers in use, each a small change of one sound workbook that must read as the
// sound one: what xlrd and spreadsheet programs read is read with its values. Beside them, the
// damage the same records can suffer, which is still refused.

#include "database/DataSource.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "HabitWorkbook.h"
#include "Oracles.h"
#include "SourceReading.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace orv {
namespace {

using orvtest::BiffDouble;
using orvtest::BiffLe16;
using orvtest::BiffLe32;
using orvtest::BiffRecordBytes;

// A compound file of 512-byte sectors whose workbook stream is small enough to live in 64-byte
// sectors of the root's stream, as writers keep a small workbook; the root's length in the
// directory is `rootExtra` bytes more than the sectors written for it.
QByteArray SmallStreamCompoundFile(const QByteArray &stream, quint32 rootExtra)
{
    constexpr quint32 End = 0xFFFFFFFE;
    constexpr quint32 Free = 0xFFFFFFFF;
    const int miniSectors = int((stream.size() + 63) / 64);
    QByteArray store = stream + QByteArray(miniSectors * 64 - stream.size(), '\0');
    const int storeSectors = int((store.size() + 511) / 512);
    store += QByteArray(storeSectors * 512 - store.size(), '\0');
    QByteArray header = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(16, '\0') + BiffLe16(0x3E)
                        + BiffLe16(3) + BiffLe16(0xFFFE) + BiffLe16(9) + BiffLe16(6) + QByteArray(6, '\0')
                        + BiffLe32(0) + BiffLe32(1) + BiffLe32(1) + BiffLe32(0) + BiffLe32(4096) + BiffLe32(2)
                        + BiffLe32(1) + BiffLe32(End) + BiffLe32(0) + BiffLe32(0);
    while (header.size() < 512)
        header += BiffLe32(Free);
    // Sector 0 the allocation table, 1 the directory, 2 the small sectors' table, then the store.
    QByteArray table = BiffLe32(0xFFFFFFFD) + BiffLe32(End) + BiffLe32(End);
    for (int sector = 0; sector < storeSectors; ++sector)
        table += BiffLe32(sector + 1 < storeSectors ? quint32(3 + sector + 1) : End);
    while (table.size() < 512)
        table += BiffLe32(Free);
    const auto entry = [](const QString &name, int type, quint32 child, quint32 start, quint32 size) {
        QByteArray bytes;
        for (const QChar c : name)
            bytes += BiffLe16(c.unicode());
        bytes += QByteArray(64 - bytes.size(), '\0');
        bytes += BiffLe16(name.isEmpty() ? 0 : int(name.size() + 1) * 2) + QByteArray(1, char(type)) + QByteArray(1, 1)
                 + BiffLe32(Free) + BiffLe32(Free) + BiffLe32(child) + QByteArray(36, '\0') + BiffLe32(start)
                 + BiffLe32(size) + BiffLe32(0);
        return bytes;
    };
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, 3, quint32(miniSectors * 64) + rootExtra)
                           + entry(QStringLiteral("Workbook"), 2, Free, 0, quint32(stream.size()))
                           + entry(QString(), 0, Free, End, 0) + entry(QString(), 0, Free, End, 0);
    QByteArray miniTable;
    for (int sector = 0; sector < miniSectors; ++sector)
        miniTable += BiffLe32(sector + 1 < miniSectors ? quint32(sector + 1) : End);
    while (miniTable.size() < 512)
        miniTable += BiffLe32(Free);
    return header + table + directory + miniTable + store;
}

class WorkbookHabitsTest : public HabitWorkbookTest
{
};

TEST_F(WorkbookHabitsTest, EachHabitReadsAsTheSoundWorkbook)
{
    struct Habit
    {
        const char *what;
        int version;
        std::function<void(HabitWorkbook &)> change;
    };
    const Habit habits[] = {
        {"the sound Excel 97 workbook", 8, [](HabitWorkbook &) {}},
        {"the sound Excel 5.0 workbook", 5, [](HabitWorkbook &) {}},
        // The built-in style and one of the user's, each naming a cell format of the table.
        {"styles", 8, [](HabitWorkbook &book) { book.globals += HabitStyles(8); }},
        {"styles of Excel 5.0", 5, [](HabitWorkbook &book) { book.globals += HabitStyles(5); }},
        // Excel's built-in styles Comma to Percent, naming the cell formats 16 to 20 that Excel's
        // own table holds, written over a table of three (as JExcelAPI copies a workbook).
        {"built-in styles naming cell formats past the table", 8,
         [](HabitWorkbook &book) {
             for (int style = 3; style <= 7; ++style)
                 book.globals.append({0x0293, BiffLe16(0x8000 | (13 + style)) + QByteArray(1, char(style)) + QByteArray(1, '\xFF')});
         }},
        // Excel 95 saves a workbook of version 0x0500 whose sheets say 0x0600.
        {"an Excel 95 workbook whose sheet says Excel 97", 5,
         [](HabitWorkbook &book) { book.sheet[0].data.replace(0, 2, BiffLe16(0x0600)); }},
        // PhpSpreadsheet and PHPExcel: first row 1, first column 1, last column + 2.
        {"a size counted from 1", 8,
         [](HabitWorkbook &book) {
             book.sheet[book.Find(0x0200)].data = BiffLe32(1) + BiffLe32(5) + BiffLe16(1) + BiffLe16(6) + BiffLe16(0);
         }},
        // Older Gnumeric: the last index rather than one past it.
        {"a size giving the last row and column", 8,
         [](HabitWorkbook &book) {
             book.sheet[book.Find(0x0200)].data = BiffLe32(0) + BiffLe32(3) + BiffLe16(0) + BiffLe16(3) + BiffLe16(0);
         }},
        {"a size smaller than the cells", 5,
         [](HabitWorkbook &book) {
             book.sheet[book.Find(0x0200)].data = BiffLe16(0) + BiffLe16(1) + BiffLe16(0) + BiffLe16(1) + BiffLe16(0);
         }},
        // OpenOffice Calc 2.0 wrote yes/no cells of 9 bytes; writers pad number cells.
        {"a yes/no cell of 9 bytes", 8, [](HabitWorkbook &book) { book.sheet[book.Find(0x0205)].data += '\0'; }},
        {"number cells padded with zero bytes", 8,
         [](HabitWorkbook &book) {
             book.sheet[book.Find(0x0203)].data += QByteArray(2, '\0');
             book.sheet[book.Find(0x027E)].data += QByteArray(4, '\0');
         }},
        // Padding left over from an earlier record in the writer's buffer looks like a record's
        // head; the next record still follows where the number's length ends.
        {"a number cell padded with the head of a record", 8,
         [](HabitWorkbook &book) { book.sheet[book.Find(0x0203)].data += QByteArray("\x03\x02\x0E\x00", 4); }},
        // The same before a record of the sheet's window, of a kind the reader reads nothing of.
        {"a number cell padded with the head of a record, the sheet's window after it", 8,
         [](HabitWorkbook &book) {
             const qsizetype at = book.Find(0x0203);
             book.sheet[at].data += QByteArray("\x03\x02\x0E\x00", 4);
             book.sheet.insert(at + 1, {0x023E, BiffLe16(0x06B6) + QByteArray(16, '\0')});
         }},
        {"a size record with padding", 8, [](HabitWorkbook &book) { book.sheet[book.Find(0x0200)].data += QByteArray(2, '\0'); }},
        // A default row height in 2 bytes, as Excel 2.1 wrote it.
        {"a default row height of 2 bytes", 8,
         [](HabitWorkbook &book) { book.sheet.insert(1, {0x0225, BiffLe16(255)}); }},
        // A chart embedded in the sheet is a stream of its own, skipped to its end record; some
        // writers put a stream no list names after a sheet.
        {"a chart embedded in the sheet", 8,
         [](HabitWorkbook &book) {
             book.sheet.insert(book.Find(0x0203) + 1, {0x0809, HabitBof(8, 0x0020)});
             book.sheet.insert(book.Find(0x0809, 1) + 1, {0x1001, BiffLe16(0)});
             book.sheet.insert(book.Find(0x1001) + 1, {0x000A, {}});
         }},
        {"a stream no list names after the sheet", 8,
         [](HabitWorkbook &book) {
             book.sheet.append(HabitRecord{0x0809, HabitBof(8, 0x1000)});
             book.sheet.append(HabitRecord{0x000A, {}});
         }},
        {"a cell format past the table for a text and a yes/no value", 8,
         [](HabitWorkbook &book) {
             book.sheet[book.Find(0x0204, 8)].data.replace(4, 2, BiffLe16(77));
             book.sheet[book.Find(0x0205)].data.replace(4, 2, BiffLe16(300));
         }},
        // JExcelAPI writes the formulas it copies under 0x0406; 0x0206 is Excel 3.0's id.
        {"formulas under 0x0406", 8,
         [](HabitWorkbook &book) {
             book.sheet[book.Find(0x0006)].id = 0x0406;
             book.sheet[book.Find(0x0006)].id = 0x0406;
         }},
        {"formulas under 0x0206", 5,
         [](HabitWorkbook &book) {
             book.sheet[book.Find(0x0006)].id = 0x0206;
             book.sheet[book.Find(0x0006)].id = 0x0206;
         }},
        // Planmaker: an array record under the old id before the text of a formula's result.
        {"an array under 0x0021 before a formula's text", 8,
         [](HabitWorkbook &book) {
             book.sheet.insert(book.Find(0x0207), {0x0021, BiffLe16(2) + BiffLe16(2) + QByteArray("\x03\x03\x00", 3)
                                                             + BiffLe32(0) + BiffLe16(3) + QByteArray("\x1E\x07\x00", 3)});
         }},
        {"a formula's text under 0x0007", 8, [](HabitWorkbook &book) { book.sheet[book.Find(0x0207)].id = 0x0007; }},
        // ruby-spreadsheet: a formula record with its value and no formula.
        {"formulas with their values alone", 8,
         [](HabitWorkbook &book) {
             for (qsizetype at = book.Find(0x0006); at < book.sheet.size(); ++at) {
                 if (book.sheet[at].id == 0x0006)
                     book.sheet[at].data.truncate(20);
             }
         }},
    };
    for (const Habit &habit : habits) {
        SCOPED_TRACE(habit.what);
        HabitWorkbook book = SoundWorkbook(habit.version);
        habit.change(book);
        const orvtest::ReadingOutcome outcome = Read(WriteWorkbook(QStringLiteral("nawyk.xls"), book.Stream()));
        EXPECT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines, QStringList{SoundHeadings} + SoundLines);
    }
}

// The same records damaged: shorter than their kind, or with a length that takes in the records
// after them. Read on, they would give other values; they are refused with the reason.
TEST_F(WorkbookHabitsTest, DamageOfTheSameRecordsIsRefused)
{
    struct Damage
    {
        const char *what;
        std::function<void(HabitWorkbook &)> change;
        QString reason;
        int version = 8;
    };
    const Damage damages[] = {
        {"a number cell cut short", [](HabitWorkbook &book) { book.sheet[book.Find(0x0203)].data.chop(2); },
         QStringLiteral("rekord 0x0203 w arkuszu Dane ma złą długość (12)")},
        // The length of a page-setup record grown from 2 to 253: it would hide the cells, and the
        // walk through them misses the sheet's end record.
        {"a page-setup record taking in the cells",
         [](HabitWorkbook &book) { book.damage = [](QByteArray &stream) { GrowLength(stream, 0x0083, 2, 253); }; },
         QStringLiteral("rekord 0x0083 w arkuszu Dane ma złą długość (253)")},
        // Its length byte inverted, as one damaged byte makes it.
        {"a number cell taking in the cells after it",
         [](HabitWorkbook &book) { book.damage = [](QByteArray &stream) { GrowLength(stream, 0x0203, 14, 0xF1); }; },
         QStringLiteral("rekord 0x0203 w arkuszu Dane ma złą długość (241)")},
        // Lengths grown by a few bytes, which writers' padding never looks like: the walk goes
        // on inside the next record, and would lose the rest of the row or the text of a
        // formula's result without a word.
        {"a packed number one byte longer",
         [](HabitWorkbook &book) { book.damage = [](QByteArray &stream) { GrowLength(stream, 0x027E, 10, 11); }; },
         QStringLiteral("rekord 0x027E w arkuszu Dane ma złą długość (11)")},
        {"a yes/no cell two bytes longer",
         [](HabitWorkbook &book) { book.damage = [](QByteArray &stream) { GrowLength(stream, 0x0205, 8, 10); }; },
         QStringLiteral("rekord 0x0205 w arkuszu Dane ma złą długość (10)")},
        {"a sheet setting two bytes longer",
         [](HabitWorkbook &book) { book.damage = [](QByteArray &stream) { GrowLength(stream, 0x0083, 2, 4); }; },
         QStringLiteral("rekord 0x0083 w arkuszu Dane ma złą długość (4)")},
        // A record of the general part grown over the sheet list.
        {"a cell format taking in the sheet list",
         [](HabitWorkbook &book) {
             book.damage = [](QByteArray &stream) {
                 const qsizetype list = stream.indexOf(BiffLe16(0x0085));
                 const qsizetype format = stream.lastIndexOf(BiffLe16(0x00E0) + BiffLe16(20), list);
                 ASSERT_GT(format, 0);
                 stream.replace(format + 2, 2, BiffLe16(int(list + 4 + qFromLittleEndian<quint16>(stream.constData() + list + 2) - format - 4)));
             };
         },
         QStringLiteral("rekord 0x00E0 w części ogólnej skoroszytu ma złą długość (36)")},
        {"a workbook without a sheet list",
         [](HabitWorkbook &book) {
             book.damage = [](QByteArray &stream) {
                 const qsizetype list = stream.indexOf(BiffLe16(0x0085));
                 stream.remove(list, 4 + qFromLittleEndian<quint16>(stream.constData() + list + 2));
             };
         },
         QStringLiteral("nie ma w nim spisu arkuszy")},
        // Rows past those of Excel 5.0 and 95 (16,384), as damage to a row number makes them.
        {"a cell past the rows of Excel 5.0",
         [](HabitWorkbook &book) { book.sheet[book.Find(0x0203)].data.replace(0, 2, BiffLe16(16384)); },
         QStringLiteral("komórka w arkuszu Dane leży poza wierszami arkusza"), 5},
        // A number whose length takes in the start record of a chart after it: the chart's end
        // record would end the sheet, and the sheet's records after it would not be read.
        {"a number cell taking in the start of an embedded chart",
         [](HabitWorkbook &book) {
             book.sheet.insert(book.Find(0x0203) + 1, {0x0809, HabitBof(8, 0x0020)});
             book.sheet.insert(book.Find(0x0809, 1) + 1, {0x1001, BiffLe16(0)});
             book.sheet.insert(book.Find(0x1001) + 1, {0x000A, {}});
             book.damage = [](QByteArray &stream) { GrowLength(stream, 0x0203, 14, 14 + 4 + 16); };
         },
         QStringLiteral("rekord 0x0203 w arkuszu Dane ma złą długość (34)")},
        // A formula under the id JExcelAPI gives it goes on in no CONTINUE record, as no formula
        // does: one after it is damage.
        {"a formula under 0x0406 with a CONTINUE record after it",
         [](HabitWorkbook &book) {
             const qsizetype at = book.Find(0x0006);
             book.sheet[at].id = 0x0406;
             book.sheet.insert(at + 1, {0x003C, QByteArray(4, '\0')});
         },
         QStringLiteral("rekord 0x0406 w arkuszu Dane ma złą długość (25)")},
        // A sheet's size after its cells, after which xlrd forgets the rows read before it.
        {"a sheet's size after its cells",
         [](HabitWorkbook &book) {
             book.sheet.insert(book.Find(0x000A), {0x0200, BiffLe32(0) + BiffLe32(5) + BiffLe16(0) + BiffLe16(4) + BiffLe16(0)});
         },
         QStringLiteral("rozmiar arkusza stoi po jego komórkach w arkuszu Dane")},
        // A run of bytes read as Excel 2.1's size record, which xlrd reads in every version, as
        // the walk through a damaged length meets it: in Excel 97 only its empty form is written.
        {"Excel 2.1's size record in an Excel 97 sheet",
         [](HabitWorkbook &book) { book.sheet.insert(book.Find(0x000A), {0x0000, QByteArray(12, '\0')}); },
         QStringLiteral("rekord 0x0000 w arkuszu Dane ma złą długość (12)")},
        // Records of cell formats taken in by a damaged length leave a number in one of them
        // without a table to find it in.
        {"a number in a cell format of a workbook without them",
         [](HabitWorkbook &book) {
             book.globals.removeIf([](const HabitRecord &record) { return record.id == 0x00E0; });
         },
         QStringLiteral("liczba w arkuszu Dane odwołuje się do nieistniejącego formatu komórki 1")},
        // One bit of a row record's id makes the start record of Excel 3.0.
        {"a start record of Excel 3.0 in the sheet",
         [](HabitWorkbook &book) {
             book.sheet.insert(book.Find(0x0203), {0x0209, BiffLe16(0) + BiffLe16(0x0010) + BiffLe16(0)});
         },
         QStringLiteral("rekord początku arkusza Excela 2.1–4.0 w arkuszu Dane")},
        // One record may stand between a formula and the text of its result, not two.
        {"two records between a formula and its text",
         [](HabitWorkbook &book) {
             const HabitRecord array = {0x0221, BiffLe16(2) + BiffLe16(2) + QByteArray("\x03\x03\x00", 3) + BiffLe32(0)
                                                    + BiffLe16(3) + QByteArray("\x1E\x07\x00", 3)};
             const qsizetype at = book.Find(0x0207);
             book.sheet.insert(at, array);
             book.sheet.insert(at, array);
         },
         QStringLiteral("brak tekstu wyniku formuły w arkuszu Dane")},
        // A sheet's window cut by a byte before a row: the walk reads a head from its last byte
        // and the row's, a hyperlink's tool tip of 4,098 bytes that is no record of the file.
        // The window is named, not that head.
        {"a sheet's window cut by a byte before a row",
         [](HabitWorkbook &book) {
             const qsizetype first = book.Find(0x0204);
             book.sheet.insert(first, {0x0208, BiffLe16(0) + BiffLe16(0) + BiffLe16(4) + BiffLe16(255) + BiffLe16(0)
                                                   + BiffLe16(0) + BiffLe32(0x100)});
             book.sheet.insert(first, {0x023E, BiffLe16(0x06B6) + QByteArray(16, '\0')});
             for (int row = 10; row < 310; ++row)
                 book.sheet.insert(book.Find(0x000A), {0x0203, HabitCell(row, 1, 0) + BiffDouble(row)});
             book.damage = [](QByteArray &stream) { GrowLength(stream, 0x023E, 18, 17); };
         },
         QStringLiteral("rekord 0x023E w arkuszu Dane ma złą długość (17)")},
        // The first cell format taken in by a damaged length: the cells name others, and a
        // number names one past the table (the styles after them, which name formats past it
        // too, tell nothing: writers write Excel's built-in ones whatever the table holds).
        {"the first cell format lost, a style naming a cell format past the table",
         [](HabitWorkbook &book) {
             book.globals += HabitStyles(book.version);
             book.globals.erase(std::find_if(book.globals.begin(), book.globals.end(),
                                             [](const HabitRecord &record) { return record.id == 0x00E0; }));
         },
         QStringLiteral("liczba w arkuszu Dane odwołuje się do nieistniejącego formatu komórki 2")},
        // Whether such a number is a date cannot be known.
        {"a number in a cell format past the table",
         [](HabitWorkbook &book) { book.sheet[book.Find(0x0203)].data.replace(4, 2, BiffLe16(77)); },
         QStringLiteral("liczba w arkuszu Dane odwołuje się do nieistniejącego formatu komórki 77")},
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.what);
        HabitWorkbook book = SoundWorkbook(damage.version);
        damage.change(book);
        const orvtest::ReadingOutcome outcome = Read(WriteWorkbook(QStringLiteral("uszkodzony.xls"), book.Stream()));
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.endsWith(damage.reason)) << outcome.message.toStdString();
    }
}

// Number and cell formats a workbook names but does not hold, as writers write them (POI any
// number format a program gives a style, JExcelAPI Excel's built-in styles over a copied table of
// fewer cell formats) and as a length grown over their records leaves them: xlrd reads a number
// whose number format no record defines as a plain number, and takes nothing from the styles.
// Both are read as xlrd reads them, whatever they once were.
TEST_F(WorkbookHabitsTest, FormatsNamedButNotHeldReadAsXlrdReadsThem)
{
    const struct
    {
        const char *what;
        int version;
        std::function<void(HabitWorkbook &)> change;
    } forms[] = {
        {"a number in a cell format whose own number format no record defines", 8,
         [](HabitWorkbook &book) {
             book.globals.removeIf([](const HabitRecord &record) { return record.id == 0x041E; });
         }},
        {"a number in a cell format whose own number format no record defines, Excel 5.0", 5,
         [](HabitWorkbook &book) {
             book.globals.removeIf([](const HabitRecord &record) { return record.id == 0x041E; });
         }},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.what);
        HabitWorkbook book = SoundWorkbook(form.version);
        form.change(book);
        const QString path = WriteWorkbook(QStringLiteral("formaty.xls"), book.Stream());
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.message, QString());
        EXPECT_NE(outcome.lines, QStringList{SoundHeadings} + SoundLines);
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dane")});
    }
}

// A number format whose count states more characters than its record holds, the next record
// right after the record (a real workbook's format 42 states 51 and holds its 50): xlrd reads
// what the record holds, and the number in it is read as xlrd reads it, told a date or a number
// by that text (cut short, "[Red]0.00" shows a date to xlrd). A byte of a character of
// two bytes alone is no text (xlrd refuses it), nor are bytes after a text that fills its count.
TEST_F(WorkbookHabitsTest, ANumberFormatIsWhatItsRecordHoldsOfItsText)
{
    const QByteArray accounting = R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))";
    ASSERT_EQ(accounting.size(), 50);
    const QByteArray red = "[Red]0.00";
    const auto utf16 = [](const QByteArray &latin) {
        QByteArray units;
        for (const char c : latin)
            units += BiffLe16(quint8(c));
        return units;
    };
    // A format's record of `number`: its count, then `held` (with the option byte of Excel 97).
    const auto format = [](int version, int number, int count, const QByteArray &held, char options = '\0') {
        return version == 8 ? BiffLe16(number) + BiffLe16(count) + QByteArray(1, options) + held
                            : BiffLe16(number) + QByteArray(1, char(count)) + held;
    };
    const struct
    {
        const char *what;
        int version;
        QByteArray record;
        // The number 42.5 in it, as read; null for a workbook refused.
        const char *number;
        // Whether xlrd reads it (all it reads but for bytes after a text that fills its count).
        bool xlrdReads = true;
    } cases[] = {
        {"Excel 97, one character more stated than held", 8, format(8, 42, 51, accounting), "42.5"},
        {"Excel 5.0, one character more stated than held", 5, format(5, 42, 51, accounting), "42.5"},
        {"Excel 97 in UTF-16, one character more stated than held", 8, format(8, 42, 51, utf16(accounting), '\1'), "42.5"},
        {"Excel 97, a text cut into a date's", 8, format(8, 42, int(red.size()), red.left(4)), "1900-02-11 12:00:00"},
        {"Excel 5.0, a text cut into a date's", 5, format(5, 42, int(red.size()), red.left(4)), "1900-02-11 12:00:00"},
        {"Excel 97, no character held", 8, format(8, 42, 51, {}), "42.5"},
        {"Excel 97 in UTF-16, cut inside its count of runs", 8, format(8, 42, 3, QByteArray(1, '\0'), '\x09'), "42.5"},
        {"Excel 97, cut inside its count of runs", 8, format(8, 42, 3, QByteArray(1, '\0'), '\x08'), "42.5"},
        {"Excel 97 in UTF-16, a byte of a character alone", 8, format(8, 42, 51, utf16(accounting) + 'x', '\1'), nullptr, false},
        {"Excel 97, a byte after the text", 8, format(8, 42, 50, accounting + 'x'), nullptr},
        {"Excel 5.0, a byte after the text", 5, format(5, 42, 50, accounting + 'x'), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HabitWorkbook book = SoundWorkbook(c.version);
        book.globals.insert(4, {0x041E, c.record});
        book.globals.insert(book.globals.size(), {0x00E0, BiffLe16(0) + BiffLe16(42) + QByteArray(c.version == 8 ? 16 : 12, '\0')});
        book.sheet[book.Find(0x0203)].data.replace(4, 2, BiffLe16(3));
        const QString path = WriteWorkbook(QStringLiteral("format.xls"), book.Stream());
        ExpectNumberFormatRead(path, c.number, 1);
        EXPECT_EQ(XlrdReads(path), c.xlrdReads);
    }
}

// A workbook of two sheets whose general part ends with the workbook's setting of its own
// functions (USESELFS, 2 bytes, as Excel writes it just before the sheet list). Grown over the
// first sheet's entry, its length leaves a sheet that no entry names: read on, the workbook would
// lose that sheet without a word (xlrd reads it so). It is refused, naming the grown record.
TEST_F(WorkbookHabitsTest, ASheetNoEntryOfTheListNamesIsRefused)
{
    for (const int version : {5, 8}) {
        SCOPED_TRACE(version);
        const HabitWorkbook book = SoundWorkbook(version);
        const auto entryTail = [version](const QByteArray &name) {
            return BiffLe16(0) + QByteArray(1, char(name.size())) + (version == 8 ? QByteArray(1, '\0') : QByteArray()) + name;
        };
        QList<HabitRecord> general = book.globals;
        general.append({0x0160, BiffLe16(1)});
        const qsizetype firstSheet = HabitStreamBytes(general).size() + 8 + entryTail("Dane").size() + 8
                                     + entryTail("Drugi").size() + 4;
        const qsizetype sheetSize = HabitStreamBytes(book.sheet).size();
        general.append({0x0085, BiffLe32(quint32(firstSheet)) + entryTail("Dane")});
        general.append({0x0085, BiffLe32(quint32(firstSheet + sheetSize)) + entryTail("Drugi")});
        general.append(HabitRecord{0x000A, {}});
        const QByteArray sound = HabitStreamBytes(general) + HabitStreamBytes(book.sheet) + HabitStreamBytes(book.sheet);
        for (const QString &sheet : {QStringLiteral("Dane"), QStringLiteral("Drugi")}) {
            const orvtest::ReadingOutcome outcome = Read(WriteWorkbook(QStringLiteral("dwa.xls"), sound), sheet);
            EXPECT_EQ(outcome.message, QString());
            EXPECT_EQ(outcome.lines, QStringList{SoundHeadings} + SoundLines);
        }

        QByteArray damaged = sound;
        const qsizetype setting = damaged.indexOf(BiffLe16(0x0160) + BiffLe16(2));
        ASSERT_GT(setting, 0);
        const int grown = 2 + 8 + int(entryTail("Dane").size());
        damaged.replace(setting + 2, 2, BiffLe16(grown));
        const orvtest::ReadingOutcome outcome = Read(WriteWorkbook(QStringLiteral("bez-wpisu.xls"), damaged), QStringLiteral("Drugi"));
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("rekord 0x0160 w części ogólnej skoroszytu ma złą długość (%1)").arg(grown)))
            << outcome.message.toStdString();
    }
}

// Gnumeric writes a chart sheet as a start record of its own, the chart's start record, the
// chart's records and one end record. A length grown over the entry of the worksheet after it
// (here of the workbook's setting of its own functions, put before that entry) leaves that
// worksheet's start record where the list names none, right after the chart's end record: walked
// as a chart embedded in the chart sheet, the worksheet would be lost without a word (xlrd reads
// the workbook so). It is refused, naming the grown record.
TEST_F(WorkbookHabitsTest, AWorksheetAfterAChartSheetWithoutItsEntryIsRefused)
{
    for (const char *file : {"gnumeric-biff8-chart-sheet.xls", "gnumeric-biff7-chart-sheet.xls"}) {
        SCOPED_TRACE(file);
        const QByteArray original = WorkbookStreamOf(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/") + QLatin1String(file));
        // The sheet list's entries, each giving where its sheet starts: the last is the
        // worksheet's after the chart sheet.
        QList<qsizetype> entries;
        for (qsizetype at = 0; at + 4 <= original.size() && qFromLittleEndian<quint16>(original.constData() + at) != 0x000A;
             at += 4 + qFromLittleEndian<quint16>(original.constData() + at + 2)) {
            if (qFromLittleEndian<quint16>(original.constData() + at) == 0x0085)
                entries.append(at);
        }
        ASSERT_EQ(entries.size(), 3);
        const QByteArray setting = BiffRecordBytes(0x0160, BiffLe16(0));
        QByteArray sound = original;
        for (const qsizetype entry : entries)
            sound.replace(entry + 4, 4, BiffLe32(qFromLittleEndian<quint32>(original.constData() + entry + 4) + quint32(setting.size())));
        sound.insert(entries.last(), setting);
        const orvtest::ReadingOutcome read = Read(WriteFile(QStringLiteral("wykres.xls"), sound), QStringLiteral("Łąka"));
        EXPECT_EQ(read.message, QString());
        EXPECT_EQ(read.lines.size(), 4);

        QByteArray damaged = sound;
        const int grown = 2 + 4 + qFromLittleEndian<quint16>(original.constData() + entries.last() + 2);
        damaged.replace(entries.last() + 2, 2, BiffLe16(grown));
        const orvtest::ReadingOutcome outcome = Read(WriteFile(QStringLiteral("bez-wpisu.xls"), damaged), QStringLiteral("Dane"));
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("rekord 0x0160 w części ogólnej skoroszytu ma złą długość (%1)").arg(grown)))
            << outcome.message.toStdString();
    }
}

// A time is rounded to the second before its day is taken, so that a time rounded up to the
// next day is that day: in the 1900 system, whose days from 60 on count from a day earlier,
// 59.999999 is day 60, as 60.0 is, not the day after it.
TEST_F(WorkbookHabitsTest, TheDayIsTakenAfterTheTimeIsRounded)
{
    const struct
    {
        double serial;
        const char *shown;
    } cases[] = {
        {59.999999, "1900-02-28"},   {60.0, "1900-02-28"},       {59.5, "1900-02-28 12:00:00"},
        {58.999999, "1900-02-28"},   {60.999999, "1900-03-01"},  {0.999999, "1900-01-01"},
        {36526.999999, "2000-01-02"}, {1.0000001, "1900-01-01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serial);
        HabitWorkbook book = SoundWorkbook(8);
        book.sheet[book.Find(0x0203, book.Find(0x0203) + 1)].data.replace(6, 8, BiffDouble(c.serial));
        const QString path = WriteWorkbook(QStringLiteral("czas.xls"), book.Stream());
        const orvtest::ReadingOutcome outcome = Read(path);
        ASSERT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines.value(1).section(QLatin1Char('|'), 2, 2), QLatin1String(c.shown));
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dane")});
    }
}

// Planmaker gives the store of the small streams a length past the sectors it wrote.
TEST_F(WorkbookHabitsTest, TheStoreOfSmallStreamsLongerThanItsSectors)
{
    const QByteArray stream = SoundWorkbook(8).Stream();
    ASSERT_LT(stream.size(), 4096);
    for (const quint32 extra : {0u, 4096u}) {
        SCOPED_TRACE(extra);
        const orvtest::ReadingOutcome outcome =
            Read(WriteFile(QStringLiteral("maly.xls"), SmallStreamCompoundFile(stream, extra)));
        EXPECT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines, QStringList{SoundHeadings} + SoundLines);
    }
}

// Writers end the file with the store of the small streams without the padding of its last
// sector, as xlrd and spreadsheet programs read it; a stream that needs bytes past the end of
// the file is still cut short.
TEST_F(WorkbookHabitsTest, TheStoreOfSmallStreamsEndingTheFile)
{
    const QByteArray stream = SoundWorkbook(8).Stream();
    const QByteArray file = SmallStreamCompoundFile(stream, 0);
    // The header, the allocation table, the directory and the small sectors' table come first.
    const qsizetype storeStart = 4 * 512;
    ASSERT_EQ(file.mid(storeStart, stream.size()), stream);
    const orvtest::ReadingOutcome whole = Read(WriteFile(QStringLiteral("bez-dopelnienia.xls"), file.left(storeStart + stream.size())));
    EXPECT_EQ(whole.message, QString());
    EXPECT_EQ(whole.lines, QStringList{SoundHeadings} + SoundLines);
    const QString cut = WriteFile(QStringLiteral("uciety.xls"), file.left(storeStart + stream.size() - 1));
    const orvtest::ReadingOutcome cutShort = Read(cut);
    EXPECT_TRUE(cutShort.message.endsWith(QStringLiteral("urywa się przed końcem swoich danych"))) << cutShort.message.toStdString();
    EXPECT_FALSE(XlrdReads(cut));

    // The writers' own workbooks with the zero bytes at their end left out.
    for (const char *name : {"poi-hssf.xls", "sheetjs-biff5.xls"}) {
        SCOPED_TRACE(name);
        QFile fixture(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/") + QLatin1String(name));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QByteArray bytes = fixture.readAll();
        while (bytes.endsWith('\0'))
            bytes.chop(1);
        const QString path = WriteFile(QLatin1String(name), bytes);
        QStringList names;
        for (const QJsonValue &sheet : XlrdSheets(path))
            names.append(sheet.toObject()[QLatin1String("name")].toString());
        ASSERT_FALSE(names.isEmpty());
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names);
    }
}

// Records that writers in use write outside the format's documentation: kinds it does not list
// for the version, or lengths it does not give. The reader takes nothing from them, frames each
// by its length as xlrd does, and reads the workbook as xlrd reads it. (LibreOffice's tab
// identifiers of a byte a sheet and its table of multiple operations of 20 bytes, Gnumeric's
// trend line and JExcelAPI's macro project are in the writers' own workbooks.)
TEST_F(WorkbookHabitsTest, RecordsOutsideTheDocumentationAreFramedByTheirLength)
{
    struct Form
    {
        const char *what;
        int version;
        std::function<void(HabitWorkbook &)> change;
    };
    const auto globalsAfterBof = [](HabitWorkbook &book, const HabitRecord &record) { book.globals.insert(1, record); };
    const Form forms[] = {
        // Excel: an index of row blocks listing one more block than the rows with cells make,
        // for formatted rows below them.
        {"an index of more row blocks than rows", 8,
         [](HabitWorkbook &book) {
             book.sheet.insert(1, {0x020B, BiffLe32(0) + BiffLe32(0) + BiffLe32(4) + BiffLe32(0) + BiffLe32(0) + BiffLe32(0)});
         }},
        // An Excel 5.0/95 workbook saved by a later Excel: a header/footer picture.
        {"a header picture in an Excel 95 workbook", 5,
         [&](HabitWorkbook &book) { globalsAfterBof(book, {0x0866, BiffLe16(0x0866) + QByteArray(10, '\000') + QByteArray("\017\000\002ð", 4)}); }},
        // Visual FoxPro's Excel 5.0 export.
        {"records 0x027D of 11 bytes", 5,
         [](HabitWorkbook &book) {
             book.sheet.insert(book.Find(0x0204), {0x027D, BiffLe16(0) + BiffLe16(0) + BiffLe16(0x0F) + BiffLe16(0) + BiffLe16(0) + QByteArray(1, '\000')});
         }},
        // Spreadsheet::WriteExcel and OpenOffice.org: column widths without their last byte, one
        // after another (the bytes of one of them may read as the head of a long record).
        {"column widths of 11 bytes", 8,
         [](HabitWorkbook &book) {
             for (int column = 0; column < 3; ++column)
                 book.sheet.insert(1 + column, {0x007D, BiffLe16(0xEF + column) + BiffLe16(0xEF + column) + BiffLe16(0x06DB)
                                                            + BiffLe16(0x0F) + BiffLe16(0) + QByteArray(1, '\0')});
         }},
        // A reporting tool's Excel 97 export: a selection with a zero byte of padding.
        {"a selection of 16 bytes", 8,
         [](HabitWorkbook &book) {
             book.sheet.insert(book.Find(0x000A), {0x001D, QByteArray(1, '\003') + BiffLe16(0) + BiffLe16(0) + BiffLe16(0) + BiffLe16(1)
                                                              + BiffLe16(0) + BiffLe16(0) + QByteArray(2, '\000') + QByteArray(1, '\000')});
         }},
        // A workbook decrypted by msoffcrypto-tool keeps its password record's 54 bytes under the
        // id 0.
        {"a decrypted workbook's password record under the id 0", 8,
         [&](HabitWorkbook &book) { globalsAfterBof(book, {0x0000, BiffLe16(1) + BiffLe16(1) + BiffLe16(2) + QByteArray(48, 'Z')}); }},
        // Forms no writer here was seen to make, each read by xlrd.
        {"start records of 20 bytes", 8,
         [](HabitWorkbook &book) {
             book.globals[0].data += QByteArray(4, '\000');
             book.sheet[0].data += QByteArray(4, '\000');
         }},
        {"a sheet's start record of 4 bytes", 8, [](HabitWorkbook &book) { book.sheet[0].data.truncate(4); }},
        {"the user's name of its own length", 8,
         [&](HabitWorkbook &book) { globalsAfterBof(book, {0x005C, BiffLe16(3) + QByteArray(1, '\000') + "Jan"}); }},
        {"an empty start of the user interface records", 8, [&](HabitWorkbook &book) { globalsAfterBof(book, {0x00E1, {}}); }},
        {"external sheets continued at 8,224 bytes", 8,
         [&](HabitWorkbook &book) {
             QByteArray sheets = BiffLe16(1400);
             for (int index = 0; index < 1400; ++index)
                 sheets += BiffLe16(0) + BiffLe16(0xFFFE) + BiffLe16(0xFFFE);
             book.globals.insert(1, {0x0017, sheets.left(8224)});
             book.globals.insert(2, {0x003C, sheets.mid(8224)});
         }},
        {"records 0x0869 and 0x08A0", 8,
         [](HabitWorkbook &book) {
             const qsizetype at = book.Find(0x000A);
             book.sheet.insert(at, {0x0869, BiffLe16(0x0869) + QByteArray(10, '\000')});
             book.sheet.insert(at + 1, {0x08A0, BiffLe16(0x08A0) + QByteArray(14, '\000') + BiffLe32(7)});
         }},
        // A record of no kind whose bytes hold what reads as a row, a number and a shared text's
        // cell, each a whole record: the bytes are the record's own, and its length says where
        // the next record starts.
        {"a record of no kind holding bytes like cells", 8,
         [](HabitWorkbook &book) {
             const QByteArray cells = HabitStreamBytes({{0x0208, BiffLe16(5) + BiffLe16(0) + BiffLe16(2) + BiffLe16(0x00FF)
                                                                     + QByteArray(4, '\0') + BiffLe32(0x000F0100)},
                                                         {0x0203, HabitCell(5, 0, 0) + BiffDouble(99.5)},
                                                         {0x00FD, HabitCell(5, 1, 0) + BiffLe32(0)},
                                                         {0x0203, HabitCell(6, 0, 0) + BiffDouble(-1)}});
             book.sheet.insert(book.Find(0x0203), {0x0123, BiffLe16(1) + cells});
         }},
        {"a record of no kind holding bytes like cells in an Excel 5.0 workbook", 5,
         [](HabitWorkbook &book) {
             const QByteArray cells = HabitStreamBytes({{0x0208, BiffLe16(5) + BiffLe16(0) + BiffLe16(2) + BiffLe16(0x00FF)
                                                                     + QByteArray(4, '\0') + BiffLe32(0x000F0100)},
                                                         {0x0203, HabitCell(5, 0, 0) + BiffDouble(99.5)},
                                                         {0x0204, HabitCell(5, 1, 0) + HabitText("abc", 5)}});
             book.sheet.insert(book.Find(0x0205), {0x08FE, cells});
             book.globals.insert(book.globals.size() - 3, {0x08FE, HabitStreamBytes({{0x00E0, BiffLe16(0) + BiffLe16(14) + QByteArray(12, '\0')}})});
         }},
    };
    for (const Form &form : forms) {
        SCOPED_TRACE(form.what);
        HabitWorkbook book = SoundWorkbook(form.version);
        form.change(book);
        const QString path = WriteWorkbook(QStringLiteral("forma.xls"), book.Stream());
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines, QStringList{SoundHeadings} + SoundLines);
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dane")});
    }
    // An Excel 3.0 worksheet with its outline gutters in 4 bytes.
    const QString path = WriteFile(QStringLiteral("rynny.xls"),
                                   HabitStreamBytes({{0x0209, BiffLe16(0) + BiffLe16(0x0010) + BiffLe16(0)},
                                                     {0x0080, BiffLe16(0) + BiffLe16(0)},
                                                     {0x0204, HabitCell(0, 0, 0) + BiffLe16(5) + "Tekst"},
                                                     {0x0204, HabitCell(1, 0, 0) + BiffLe16(4) + "zolw"},
                                                     {0x000A, {}}}));
    const orvtest::ReadingOutcome outcome = Read(path, QStringLiteral("rynny"));
    EXPECT_EQ(outcome.message, QString());
    EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("Tekst"), QStringLiteral("zolw")}));
    ExpectSameAsXlrd(path, QStringLiteral("Excel 3.0;"), {QStringLiteral("rynny")});
}

// Lengths of the writers' workbooks damaged, as one damaged byte makes them: the walk through
// the records after them would give a sheet without some of its cells. xlrd refuses each of
// them; ours names the damaged record.
TEST_F(WorkbookHabitsTest, LengthsOfWritersWorkbooksDamaged)
{
    const struct
    {
        const char *file;
        int id;
        int length;
        int grown;
        const char *reason;
    } cases[] = {
        // A page-setup record of Excel 95 grown from 2 to 253 ends inside a row record.
        {"gnumeric-biff7.xls", 0x0083, 2, 253, "rekord 0x0083 w arkuszu Dane ma złą długość (253)"},
        // A text of the shared list is exactly 10 bytes long.
        {"libreoffice-excel97.xls", 0x00FD, 10, 12, "rekord 0x00FD w arkuszu Dane ma złą długość (12)"},
        {"libreoffice-excel97.xls", 0x00FD, 10, 24, "rekord 0x00FD w arkuszu Dane ma złą długość (24)"},
        // A sheet's window cut by a byte at the sheet's end, after the drawings of its comments:
        // the window, not a drawing whose data look like records, is named.
        {"../features/writeexcel-comments2.xls", 0x023E, 18, 17, "rekord 0x023E w arkuszu Sheet1 ma złą długość (17)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.id << " " << c.grown);
        QByteArray stream = WorkbookStreamOf(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/") + QLatin1String(c.file));
        GrowLength(stream, c.id, c.length, c.grown);
        const QString path = WriteFile(QStringLiteral("dlugosc.xls"), stream);
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.endsWith(QString::fromUtf8(c.reason))) << outcome.message.toStdString();
        EXPECT_FALSE(XlrdReads(path));
    }
}

// Excel 2007's "Excel 5.0/95": the user's name grown over the code page, the names, the fonts and
// the number formats, to land inside the first cell formats. Read in Windows-1250, cell formats
// would name number formats no record defines, as POI writes them, and styles name cell formats
// past the table, as JExcelAPI writes them; but no code page is left stated, by a code-page record
// or the fonts, and the workbook's Polish texts are no ASCII: refused, as xlrd refuses them.
TEST_F(WorkbookHabitsTest, LengthsOfWritersWorkbooksDamagedOverTheirCodePageAreRefused)
{
    const struct
    {
        const char *file;
        int grown;
    } cases[] = {{"excel2007-biff5-styles.xls", 108}, {"excel2007-biff5-styles-pl.xls", 799}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.grown);
        QByteArray stream = WorkbookStreamOf(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/") + QLatin1String(c.file));
        GrowLength(stream, 0x005C, 31, c.grown);
        const QString path = WriteFile(QStringLiteral("dlugosc.xls"), stream);
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("jest uszkodzony"))) << outcome.message.toStdString();
        EXPECT_FALSE(XlrdReads(path));
        EXPECT_TRUE(XlrdSheets(path, false, QStringLiteral("cp1250")).size() > 0);
    }
}

// Lengths of the writers' workbooks grown or cut as the length sweep changes them, where the walk
// then met heads read from the bytes of the records after the damaged one, or a record that lost
// what it relies on to it: the refusal names the record whose length is wrong, with that length,
// not a record that is not in the file, nor the sound one after it.
TEST_F(WorkbookHabitsTest, RefusalsNameTheRecordWhoseLengthIsWrong)
{
    const struct
    {
        const char *file;
        qsizetype offset;
        int id;
        int length;
        const char *where;
    } cases[] = {
        // A row block's cell offsets grown over a drawing and its object: the object's text then
        // follows another drawing ("0x01B6 stoi nie na swoim miejscu").
        {"../features/gnumeric-biff8-poi-features.xls", 4641, 0x00D7, 282, "w arkuszu Dane"},
        // A number padded to 17 bytes, as writers pad them, over the head of the row block's
        // cell offsets ("0xE000 (48895)").
        {"gnumeric-biff7.xls", 3602, 0x0203, 17, "w arkuszu Łąka"},
        // The row blocks' index cut from 56 bytes to 23 ("0x0002 (1)").
        {"../features/poi-rows.xls", 14863, 0x020B, 23, "w arkuszu Wiersze"},
        // Printing the grid grown from 2 bytes to 253, into a row ("0x0F01 (2048)").
        {"../features/poi-features.xls", 2978, 0x002B, 253, "w arkuszu Dane"},
        // A sheet's start record of Excel 97 cut to 15 bytes ("0x2A00 (512)"), the workbook's
        // grown to 18 ("0x0002 (1200)"), a sheet's of Excel 5.0 grown to 15 ("0x0000 (1792)").
        {"../features/writeexcel-chart-pie.xls", 1884, 0x0809, 15, "w arkuszu Sheet1"},
        {"libreoffice-excel97.xls", 0, 0x0809, 18, "w części ogólnej skoroszytu"},
        {"gnumeric-biff7.xls", 1593, 0x0809, 15, "w arkuszu Dane"},
        // A drawing cut by a byte before its object ("0x5D00 (13312)").
        {"../features/gnumeric-biff8-poi-features.xls", 4673, 0x00EC, 193, "w arkuszu Dane"},
        // Printing the grid grown from 2 bytes to 253 and the row blocks' index from 20 to 235,
        // each into the zero bytes of the printer's settings, where the walk read empty records
        // until the damaged one was no longer among the last records it met ("0x0001 (0)",
        // "0x0200 (0)"). Spreadsheet::ParseExcel's example workbook, written by Excel 97.
        {"../parseexcel-test97.xls", 3231, 0x002B, 253, "w arkuszu Sheet1-ASC"},
        {"../parseexcel-test97.xls", 4563, 0x020B, 235, "w arkuszu Sheet2"},
        // A comment's drawing grown from 8 bytes over its text into the next drawing, where a
        // head of a kind of one length was read ("0x0080 (0)").
        {"../features/libreoffice-writeexcel-features.xls", 9122, 0x00EC, 179, "w arkuszu Uwagi"},
        // A drawing cut into its own data, where a head of no kind and then one of a sheet's
        // size were read ("0x0200 (4)").
        {"../features/libreoffice-poi-features.xls", 3983, 0x00EC, 11, "w arkuszu Dane"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.offset << " " << c.length);
        QByteArray stream = WorkbookStreamOf(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/") + QLatin1String(c.file));
        ASSERT_GE(stream.size(), c.offset + 4);
        ASSERT_EQ(qFromLittleEndian<quint16>(stream.constData() + c.offset), c.id);
        stream.replace(c.offset + 2, 2, BiffLe16(c.length));
        const orvtest::ReadingOutcome outcome = Read(WriteFile(QStringLiteral("dlugosc.xls"), stream));
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        const QString reason = QStringLiteral("rekord 0x%1 %2 ma złą długość (%3)")
                                   .arg(QString::number(c.id, 16).rightJustified(4, u'0').toUpper(), QString::fromUtf8(c.where))
                                   .arg(c.length);
        EXPECT_TRUE(outcome.message.endsWith(reason)) << outcome.message.toStdString();
    }
}

// A workbook saved with a password to open has its records' data enciphered: whatever they
// would read as, it is refused saying why, as xlrd refuses it. Beside LibreOffice's (RC4, Excel
// 97), the record of Excel 95's obfuscation and one in a worksheet of Excel 4.0.
TEST_F(WorkbookHabitsTest, AWorkbookWithAPasswordToOpenIsRefusedSayingSo)
{
    HabitWorkbook excel95 = SoundWorkbook(5);
    excel95.globals.insert(1, {0x002F, QByteArray("\x59\xB3\x0A\x9A", 4)});
    const QByteArray excel4 = HabitStreamBytes({{0x0409, BiffLe16(0) + BiffLe16(0x0010) + BiffLe16(0)},
                                                {0x002F, QByteArray("\x59\xB3\x0A\x9A", 4)},
                                                {0x0204, HabitCell(0, 0, 0) + BiffLe16(3) + "Kod"},
                                                {0x000A, {}}});
    const QString paths[] = {
        QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/libreoffice-password.xls"),
        WriteWorkbook(QStringLiteral("haslo95.xls"), excel95.Stream()),
        WriteFile(QStringLiteral("haslo4.xls"), excel4),
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const orvtest::ReadingOutcome outcome = orvtest::OutcomeOf([&] {
            return OpenDatabase(path, QStringLiteral("Excel 5.0;"))->TableNames();
        });
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_EQ(outcome.message, QStringLiteral("Skoroszyt %1 jest chroniony hasłem").arg(path));
        EXPECT_FALSE(XlrdReads(path));
    }
}

// The worksheet stream web applications send as a .xls file: no compound file, a start record
// of version 0, LABEL and NUMBER cells in cell format 0, a code page or none. Without one the
// texts are read in Windows-1250, as every workbook without a code page is read here (xlrd
// takes a single-byte Western set there and reads "¿ó³w").
TEST_F(WorkbookHabitsTest, AWorksheetStreamOnItsOwn)
{
    for (const bool codePage : {false, true}) {
        SCOPED_TRACE(codePage);
        const QString path = WriteFile(QStringLiteral("eksport.xls"), orvtest::BiffWebWorksheetStream(codePage));
        const orvtest::ReadingOutcome outcome = Read(path, QStringLiteral("eksport"));
        EXPECT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("Nazwa|Cena"), QStringLiteral("żółw|12.5"), QStringLiteral("kot|-3")}));
    }
    // What a web application sends after the end record (a line break, the rest of a page) is
    // no part of the sheet; its texts may be longer than a record of Excel 5.0 could hold.
    const QString tail = WriteFile(QStringLiteral("ogon.xls"), orvtest::BiffWebWorksheetStream(true) + "\r\n<br>\r\n");
    EXPECT_EQ(Read(tail, QStringLiteral("ogon")).lines,
              (QStringList{QStringLiteral("Nazwa|Cena"), QStringLiteral("żółw|12.5"), QStringLiteral("kot|-3")}));
    ExpectSameAsXlrd(tail, QStringLiteral("Excel 5.0;"), {QStringLiteral("ogon")});
    const QByteArray longText(3000, 'x');
    const QString wide = WriteFile(
        QStringLiteral("dlugi.xls"),
        HabitStreamBytes({{0x0809, BiffLe16(0) + BiffLe16(0x0010) + BiffLe32(0)},
                          {0x0204, HabitCell(0, 0, 0) + BiffLe16(4) + "Opis"},
                          {0x0204, HabitCell(1, 0, 0) + BiffLe16(int(longText.size())) + longText},
                          {0x000A, {}}}));
    EXPECT_EQ(Read(wide, QStringLiteral("dlugi")).lines, (QStringList{QStringLiteral("Opis"), QString::fromLatin1(longText)}));
    ExpectSameAsXlrd(wide, QStringLiteral("Excel 5.0;"), {QStringLiteral("dlugi")});
}

// Streams of Excel 2.1 to 4.0 hold formulas and the texts of their results under the ids of
// other versions too; each is laid out as the stream's version lays it out, as xlrd reads it. A
// worksheet standing alone whose start record gives the version of Excel 5.0 or later, or none
// known, is no worksheet spreadsheet programs read.
TEST_F(WorkbookHabitsTest, FormulasOfOldStreamsUnderTheIdsOfOtherVersions)
{
    const QByteArray token("\x1E\x07\x00", 3);
    const QByteArray textResult = QByteArray(6, '\0') + QByteArray("\xFF\xFF", 2);
    // Excel 2.1: three attribute bytes, a flag byte and a formula length of one byte.
    const auto formula2 = [&](int id, int column, const QByteArray &result) {
        return HabitRecord{id, BiffLe16(1) + BiffLe16(column) + QByteArray(3, '\0') + result + QByteArray(1, '\0')
                                   + QByteArray(1, char(token.size())) + token};
    };
    const auto formula3 = [&](int id, int column, const QByteArray &result) {
        return HabitRecord{id, HabitCell(1, column, 0) + result + BiffLe16(0) + BiffLe16(int(token.size())) + token};
    };
    const QList<HabitRecord> headings3 = {{0x0204, HabitCell(0, 0, 0) + BiffLe16(5) + "Wynik"},
                                          {0x0204, HabitCell(0, 1, 0) + BiffLe16(5) + "Tekst"}};
    const QList<HabitRecord> headings2 = {{0x0004, BiffLe16(0) + BiffLe16(0) + QByteArray(3, '\0') + "\x05Wynik"},
                                          {0x0004, BiffLe16(0) + BiffLe16(1) + QByteArray(3, '\0') + "\x05Tekst"}};
    struct Stream
    {
        const char *name;
        QList<HabitRecord> records;
    };
    const Stream streams[] = {
        {"excel3", QList<HabitRecord>{{0x0209, BiffLe16(0) + BiffLe16(0x0010) + BiffLe16(0)}} + headings3
                       + QList<HabitRecord>{formula3(0x0006, 0, BiffDouble(2.5)), formula3(0x0006, 1, textResult),
                                            {0x0007, BiffLe16(3) + "abc"}, {0x000A, {}}}},
        {"excel2", QList<HabitRecord>{{0x0009, BiffLe16(2) + BiffLe16(0x0010)}} + headings2
                       + QList<HabitRecord>{formula2(0x0206, 0, BiffDouble(2.5)), formula2(0x0406, 1, textResult),
                                            {0x0207, "\x03" "abc"}, {0x000A, {}}}},
        {"samotny3", QList<HabitRecord>{{0x0809, BiffLe16(0x0300) + BiffLe16(0x0010) + BiffLe32(0)}} + headings3
                         + QList<HabitRecord>{formula3(0x0006, 0, BiffDouble(2.5)), formula3(0x0406, 1, textResult),
                                              {0x0207, BiffLe16(3) + "abc"}, {0x000A, {}}}},
    };
    for (const Stream &stream : streams) {
        SCOPED_TRACE(stream.name);
        const QString path = WriteFile(QLatin1String(stream.name) + QStringLiteral(".xls"), HabitStreamBytes(stream.records));
        const orvtest::ReadingOutcome outcome = Read(path, QLatin1String(stream.name));
        EXPECT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("Wynik|Tekst"), QStringLiteral("2.5|abc")}));
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QLatin1String(stream.name)});
    }
    for (const int version : {0x0100, 0x0500, 0x0600}) {
        SCOPED_TRACE(version);
        const QString path = WriteFile(QStringLiteral("wersja.xls"),
                                       HabitStreamBytes(QList<HabitRecord>{{0x0809, BiffLe16(version) + BiffLe16(0x0010) + BiffLe32(0)}}
                                                        + headings3 + QList<HabitRecord>{{0x000A, {}}}));
        const orvtest::ReadingOutcome outcome = Read(path, QStringLiteral("wersja"));
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("To nie jest skoroszyt programu Excel"))) << outcome.message.toStdString();
        EXPECT_FALSE(XlrdReads(path));
    }
}

} // namespace
} // namespace orv

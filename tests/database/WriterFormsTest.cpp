// Forms of records that writers in use write and the reader once refused as damage: each is read
// as Debian's xlrd reads it. A form is a writer's workbook of tests/database/data/writers/ where a
// writer in Debian makes it, else the exact records of the writer's file, built here.

#include "database/DataSource.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "HabitWorkbook.h"
#include "SourceReading.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace orv {
namespace {

using orvtest::BiffDouble;
using orvtest::BiffLe16;

// One form: what it is, its workbook (a file of data/writers/, else the stream `stream` makes),
// and the reason it was refused for.
struct WriterForm
{
    const char *name;
    const char *file;
    std::function<QByteArray()> stream;
    const char *oldMessage;
};

// A text of Excel 97 as a reporting tool writes it: its count, option byte and characters, and
// two zero bytes after them; an empty one has no option byte before them.
QByteArray ZeroPaddedText(const QByteArray &latin)
{
    return (latin.isEmpty() ? BiffLe16(0) : HabitText(latin, 8)) + QByteArray(2, '\0');
}

// The sound workbook as the reporting tool writes it: every text so, and an empty text at the
// start of the last row.
HabitWorkbook ReportingToolLabels()
{
    HabitWorkbook book = SoundWorkbook(8);
    for (HabitRecord &record : book.sheet) {
        if (record.id == 0x0204)
            record.data = record.data.left(6) + ZeroPaddedText(record.data.mid(9));
    }
    book.sheet.insert(book.Find(0x000A), {0x0204, HabitCell(3, 0, 0) + ZeroPaddedText({})});
    return book;
}

// A number format of Excel 97 for the built-in accounting format 44 that states no characters
// and holds 58 bytes after its count (the format's text in UTF-16, without an option byte), and
// a number in a cell format naming it.
HabitWorkbook EmptyBuiltInFormatWithBytes()
{
    HabitWorkbook book = SoundWorkbook(8);
    QByteArray text;
    for (const char c : QByteArray("_-* #,##0.00\\ _z_\xB3_-;-* #,##0"))
        text += BiffLe16(quint8(c));
    EXPECT_EQ(text.size(), 58);
    book.globals.insert(4, {0x041E, BiffLe16(44) + BiffLe16(0) + text});
    book.globals.append({0x00E0, BiffLe16(0) + BiffLe16(44) + QByteArray(16, '\0')});
    book.sheet[book.Find(0x0203)].data.replace(4, 2, BiffLe16(3));
    return book;
}

const WriterForm Forms[] = {
    // JExcelAPI 2.6.12's copy of a workbook (as of a template it fills in) keeps the source's 19
    // cell formats and writes Excel's six built-in styles, which name the cell formats 16 to 20.
    {"JExcelAPI's copy of an xlwt workbook of 19 cell formats", "jxl-copy-xlwt-few-formats.xls", {},
     "styl w części ogólnej skoroszytu odwołuje się do nieistniejącego formatu komórki 20"},
    // A style xlrd takes nothing from is framed by its length, padding and all.
    {"a built-in style padded with two bytes", nullptr,
     [] {
         HabitWorkbook book = SoundWorkbook(8);
         book.globals.append({0x0293, BiffLe16(0x8000) + QByteArray("\x00\xFF\x00\x00", 4)});
         return book.Stream();
     },
     "rekord 0x0293 w części ogólnej skoroszytu ma złą długość (6)"},
    // POI writes the index a program gives a cell style (65535 for -1, 164, 200) and no number
    // format record for it: xlrd reads the numbers as plain numbers.
    {"POI's numbers in cell formats naming undefined number formats", "poi-undefined-formats.xls", {},
     "liczba w arkuszu Dane odwołuje się do formatu liczby 65535, którego skoroszyt nie określa"},
    // xlrd takes the text's characters and passes over the bytes after them, and reads an empty
    // text without looking for an option byte.
    {"a reporting tool's texts ending with two zero bytes", nullptr, [] { return ReportingToolLabels().Stream(); },
     "długość tekstu nie zgadza się z jego rekordem w arkuszu Dane"},
    {"a format of no characters holding 58 bytes", nullptr, [] { return EmptyBuiltInFormatWithBytes().Stream(); },
     "długość formatu liczby nie zgadza się z jego rekordem"},
};

class WriterFormsTest : public HabitWorkbookTest
{
protected:
    QString PathOf(const WriterForm &form) const
    {
        if (form.file)
            return QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/") + QLatin1String(form.file);
        return WriteWorkbook(QStringLiteral("forma.xls"), form.stream());
    }
};

TEST_F(WriterFormsTest, EachFormReadsAsXlrdReadsIt)
{
    for (const WriterForm &form : Forms) {
        SCOPED_TRACE(form.name);
        const QString path = PathOf(form);
        QStringList names;
        for (const QJsonValue &sheet : XlrdSheets(path))
            names.append(sheet.toObject()[QLatin1String("name")].toString());
        ASSERT_FALSE(names.isEmpty());
        const orvtest::ReadingOutcome outcome = Read(path, names.first());
        EXPECT_FALSE(outcome.message.endsWith(QString::fromUtf8(form.oldMessage))) << "refused as before";
        EXPECT_EQ(outcome.message, QString());
        try {
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names);
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString();
        }
    }
}

// The forms built here damaged as a byte damages a length: each record of the form grown by 1 to
// 8, 16 or 64 bytes or to end where one of the next three records ends, or cut by 1 or 2. Each
// copy is refused, or read with the sound form's values or as xlrd reads it, never otherwise: a
// text grown over the records after it stays refused, for what follows its characters is no
// padding of zero bytes. (The writers' files are swept by WorkbookLengthSweepTest.)
TEST_F(WriterFormsTest, DamagedLengthsOfTheFormsBuiltHereAreRefusedOrReadAsXlrdReadsThem)
{
    const struct
    {
        const char *name;
        std::function<HabitWorkbook()> book;
        int id;
    } swept[] = {
        {"texts ending with two zero bytes", ReportingToolLabels, 0x0204},
        {"a format of no characters holding 58 bytes", EmptyBuiltInFormatWithBytes, 0x041E},
    };
    for (const auto &form : swept) {
        SCOPED_TRACE(form.name);
        const QByteArray sound = form.book().Stream();
        const orvtest::ReadingOutcome soundReading = Read(WriteWorkbook(QStringLiteral("forma.xls"), sound));
        ASSERT_EQ(soundReading.message, QString());
        // The records of the stream: where each starts.
        QList<qsizetype> starts;
        for (qsizetype at = 0; at + 4 <= sound.size(); at += 4 + qFromLittleEndian<quint16>(sound.constData() + at + 2))
            starts.append(at);
        int copies = 0;
        for (qsizetype index = 0; index < starts.size(); ++index) {
            const qsizetype at = starts[index];
            if (qFromLittleEndian<quint16>(sound.constData() + at) != form.id)
                continue;
            const int length = qFromLittleEndian<quint16>(sound.constData() + at + 2);
            QList<int> lengths = {length - 1, length - 2, length + 16, length + 64};
            for (int more = 1; more <= 8; ++more)
                lengths.append(length + more);
            for (qsizetype next = index + 2; next <= index + 4 && next < starts.size(); ++next)
                lengths.append(int(starts[next] - at - 4));
            for (const int changed : lengths) {
                if (changed < 0)
                    continue;
                SCOPED_TRACE(QStringLiteral("record at %1 of length %2").arg(at).arg(changed).toStdString());
                QByteArray copy = sound;
                copy.replace(at + 2, 2, BiffLe16(changed));
                const QString path = WriteWorkbook(QStringLiteral("kopia.xls"), copy);
                const orvtest::ReadingOutcome outcome = Read(path);
                ++copies;
                if (!outcome.message.isEmpty() || outcome.lines == soundReading.lines)
                    continue;
                ASSERT_TRUE(XlrdReads(path)) << "read, and xlrd refuses it";
                ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dane")});
            }
        }
        EXPECT_GT(copies, 0);
    }
}

} // namespace
} // namespace orv

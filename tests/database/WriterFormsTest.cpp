// The forms writers in use give records that xlrd refuses, whole though they are: each is read as
// its writer means it, with the cells xlrd reads of the same workbook without the form. One row a
// form: the form with its writer, its workbook (a file of tests/database/data/forms/, remade by
// tests/database/fixtures/writers/make-features, or a stream of its exact bytes made here), and
// what the reader said of it before it read the form. Their damaged copies (grown over the next
// records, cut) stay refused: WorkbookLengthSweepTest sweeps the files of forms/.

#include "database/DataSource.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "HabitWorkbook.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace orv {
namespace {

using orvtest::BiffLe16;
using orvtest::BiffLe32;

struct WriterForm
{
    const char *form;
    // A workbook of data/forms/ in the form, and the writer's table of data/writers/ whose cells
    // it holds, which xlrd reads; or, when `made` is given, the stream of a workbook in the
    // form's exact bytes, whose cells are those of the sound workbook (HabitWorkbook.h).
    const char *fixture;
    const char *sound;
    std::function<QByteArray()> made;
    const char *oldMessage;
};

// The sound workbook with a comment on the cell at row 1, column 0 (the object, its text "Uwaga"
// and the runs) whose note is `note`.
QByteArray WithComment(const QByteArray &note)
{
    HabitWorkbook book = SoundWorkbook(8);
    const QByteArray object = BiffLe16(0x15) + BiffLe16(18) + BiffLe16(0x19) + BiffLe16(1) + BiffLe16(0x4011) + QByteArray(12, '\0')
                              + BiffLe16(0x0D) + BiffLe16(22) + QByteArray(22, '\0') + QByteArray(4, '\0');
    const QByteArray text = BiffLe16(0x0212) + BiffLe16(0) + QByteArray(6, '\0') + BiffLe16(5) + BiffLe16(16) + QByteArray(4, '\0');
    const QByteArray runs = BiffLe16(0) + BiffLe16(0) + BiffLe32(0) + BiffLe16(5) + BiffLe16(0) + BiffLe32(0);
    const QList<HabitRecord> comment = {{0x005D, object}, {0x01B6, text}, {0x003C, QByteArray(1, '\0') + "Uwaga"}, {0x003C, runs}, {0x001C, note}};
    book.sheet = book.sheet.first(book.Find(0x000A)) + comment + book.sheet.last(1);
    return book.Stream();
}

const WriterForm Forms[] = {
    {"WriteExcel: a comment of no text (its text's CONTINUE record of the option byte 0 alone)",
     "writeexcel-comment-empty.xls", "writeexcel.xls", {}, "rekord 0x003C w arkuszu Dane ma złą długość (1)"},
    {"JExcelAPI: a comment of no text (its text's CONTINUE record of the option byte 1 alone)", "jxl-comment-empty.xls",
     "jxl-new.xls", {}, "rekord 0x003C w arkuszu Dane ma złą długość (1)"},
    {"JExcelAPI: comments of 4,112 and 10,000 characters, their UTF-16 cut into CONTINUE records of 8,224 bytes",
     "jxl-comments-long.xls", "jxl-new.xls", {}, "rekord 0x003C w arkuszu Dane ma złą długość (8224)"},
    {"JExcelAPI's copy of WriteExcel's comment of 8,223 characters: the text's first two CONTINUE records alone",
     "jxl-copy-writeexcel-comment-long.xls", "writeexcel.xls", {}, "brak dalszego ciągu rekordu 0x01B6 w arkuszu Dane"},
    {"Gnumeric: a link into the workbook without its place (a HLINK of 32 bytes, its text mark announced)",
     "gnumeric-link-without-target.xls", "gnumeric-biff8.xls", {}, "rekord 0x01B8 w arkuszu Dane ma złą długość (32)"},
    {"a writer of real workbooks: a note of no author with two bytes after it", nullptr, nullptr,
     [] { return WithComment(BiffLe16(1) + BiffLe16(0) + BiffLe16(0) + BiffLe16(1) + BiffLe16(0) + QByteArray(1, '\0') + QByteArray(2, '\0')); },
     "rekord 0x001C w arkuszu Dane ma złą długość (13)"},
};

class WriterFormsTest : public HabitWorkbookTest
{
};

TEST_F(WriterFormsTest, EachWritersFormIsReadWithItsCells)
{
    for (const WriterForm &form : Forms) {
        SCOPED_TRACE(form.form);
        const QString path = form.made ? WriteWorkbook(QStringLiteral("forma.xls"), form.made())
                                       : QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/forms/") + QLatin1String(form.fixture);
        // A form xlrd reads belongs among the writers' workbooks.
        EXPECT_FALSE(XlrdReads(path));
        if (form.made) {
            const orvtest::ReadingOutcome outcome = Read(path);
            EXPECT_EQ(outcome.lines, QStringList{SoundHeadings} + SoundLines)
                << outcome.message.toStdString() << " (before the form was read: " << form.oldMessage << ')';
            continue;
        }
        const QString sound = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/") + QLatin1String(form.sound);
        QStringList names;
        for (const QJsonValue &sheet : XlrdSheets(sound))
            names.append(sheet.toObject()[QLatin1String("name")].toString());
        try {
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names, sound);
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString() << " (before the form was read: " << form.oldMessage
                          << ')';
        }
    }
}

} // namespace
} // namespace orv

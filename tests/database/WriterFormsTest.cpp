// The forms writers in use give records that xlrd refuses, whole though they are: each is read as
// its writer means it, with the cells xlrd reads of the same workbook without the form. One row a
// form: the form with its writer, its workbook (a file of tests/database/data/forms/, remade by
// tests/database/fixtures/writers/make-features, or a stream of its exact bytes made here), and
// what the reader said of it before it read the form. Their damaged copies (grown over the next
// records, cut) stay refused; WorkbookLengthSweepTest sweeps the files of forms/ too.

#include "database/DataSource.h"

#include "ExcelOracle.h"
#include "HabitWorkbook.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace orv {
namespace {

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
    {"a writer of real workbooks: a note of no author with two zero bytes after it", nullptr, nullptr,
     [] { return SoundWorkbookWithComment(NoteOfNoAuthorTwoBytesAfter).Stream(); },
     "rekord 0x001C w arkuszu Dane ma złą długość (13)"},
};

// The records a form lies in: comments' text objects with their CONTINUE records, hyperlinks,
// notes; as (offset, length) in the workbook stream.
QList<std::pair<qsizetype, int>> FormRecords(const QByteArray &stream)
{
    QList<std::pair<qsizetype, int>> found;
    int owner = 0;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const int id = qFromLittleEndian<quint16>(stream.constData() + at);
        const int length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (id != 0x003C)
            owner = id;
        if (owner == 0x01B6 || id == 0x01B8 || id == 0x001C)
            found.append({at, length});
        at += 4 + length;
    }
    return found;
}

// Every value of every sheet of the workbook at `path` as our source reads it, or none when it
// refuses the workbook.
std::optional<QStringList> ReadAll(const QString &path)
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

const QString FormsFolder = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/forms/");

class WriterFormsTest : public HabitWorkbookTest
{
};

// Each form is read with the cells of its workbook; its records grown over the records after them
// (by a byte or two, to the end of the next one or two) or cut (by a byte or two, by half) are
// refused, or read as xlrd reads them where the copy is of a form xlrd (taught the writers' forms)
// reads: the form is read as its writer writes it, not as any length near it.
TEST_F(WriterFormsTest, EachWritersFormIsReadWithItsCellsAndNoLengthNearIt)
{
    for (const WriterForm &form : Forms) {
        SCOPED_TRACE(form.form);
        const QString path = form.made ? WriteWorkbook(QStringLiteral("forma.xls"), form.made())
                                       : FormsFolder + QLatin1String(form.fixture);
        // A form xlrd reads belongs among the writers' workbooks.
        EXPECT_FALSE(XlrdReads(path));
        if (form.made) {
            const orvtest::ReadingOutcome outcome = Read(path);
            EXPECT_EQ(outcome.lines, QStringList{SoundHeadings} + SoundLines)
                << outcome.message.toStdString() << " (before the form was read: " << form.oldMessage << ')';
        } else {
            const QString sound = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/") + QLatin1String(form.sound);
            QStringList names;
            for (const QJsonValue &sheet : XlrdSheets(sound))
                names.append(sheet.toObject()[QLatin1String("name")].toString());
            try {
                ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names, sound);
            } catch (const OrvError &error) {
                ADD_FAILURE() << "not read: " << error.message().toStdString()
                              << " (before the form was read: " << form.oldMessage << ')';
            }
        }

        const QByteArray stream = form.made ? form.made() : WorkbookStreamOf(path);
        const QList<std::pair<qsizetype, int>> records = FormRecords(stream);
        ASSERT_FALSE(records.isEmpty());
        for (const auto &[offset, length] : records) {
            QList<std::pair<QByteArray, int>> lengths = {
                {"+1", length + 1}, {"+2", length + 2}, {"-1", length - 1}, {"-2", length - 2}, {"half", length / 2}};
            // To the end of the next record and of the one after it.
            qsizetype end = offset + 4 + length;
            for (const char *variant : {"to1", "to2"}) {
                if (end + 4 > stream.size())
                    break;
                end += 4 + qFromLittleEndian<quint16>(stream.constData() + end + 2);
                lengths.append({variant, int(end - offset - 4)});
            }
            for (const auto &[variant, changed] : lengths) {
                if (changed < 0 || changed > 0xFFFF || changed == length)
                    continue;
                QByteArray copy = stream;
                qToLittleEndian<quint16>(quint16(changed), copy.data() + offset + 2);
                const QString copyPath = WriteFile(QStringLiteral("kopia.xls"), copy);
                if (!ReadAll(copyPath))
                    continue;
                // Read: xlrd, taught the writer's form, reads it so too (a text object grown over
                // its text of no characters, runs grown over the note after them).
                SCOPED_TRACE(QStringLiteral("record 0x%1 at %2, %3 (%4)")
                                 .arg(QString::number(qFromLittleEndian<quint16>(stream.constData() + offset), 16))
                                 .arg(offset)
                                 .arg(QString::fromLatin1(variant))
                                 .arg(changed)
                                 .toStdString());
                QStringList names;
                for (const QJsonValue &sheet : XlrdSheets(copyPath, true))
                    names.append(sheet.toObject()[QLatin1String("name")].toString());
                ExpectSameAsXlrd(copyPath, QStringLiteral("Excel 5.0;"), names, {}, true);
            }
        }
    }
}

} // namespace
} // namespace orv

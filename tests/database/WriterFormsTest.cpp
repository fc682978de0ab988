// The forms writers in use give records that the reader once refused as damage, whole though they
// are. Two tables, one row a form: the form with its writer, its workbook, and what the reader
// said of it before it read the form.
// - Forms xlrd reads (a writer's workbook of tests/database/data/writers/ where a writer in Debian
//   makes it, else the exact records of the writer's file, built here): each is read as Debian's
//   xlrd reads it.
// - Forms xlrd refuses (a file of tests/database/data/forms/, remade by
//   tests/database/fixtures/writers/make-features, or a stream of its exact bytes made here): each
//   is read as its writer means it, with the cells xlrd reads of the same workbook without the
//   form. Their damaged copies (grown over the next records, cut) stay refused;
//   WorkbookLengthSweepTest sweeps the files of forms/ too.

#include "database/DataSource.h"
#include "database/reader/workbook/CompoundFile.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "HabitWorkbook.h"
#include "RubySpreadsheetCopies.h"
#include "SourceReading.h"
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

// One form: what it is, its workbook (a file of data/writers/, else the stream `stream` makes),
// and the reason it was refused for.
struct XlrdReadForm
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

const XlrdReadForm FormsXlrdReads[] = {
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
    // A number format too long for a record goes on in a CONTINUE record: LibreOffice's with an
    // option byte first, as Excel goes on with a text (UTF-16, and one byte a letter); xlwt's and
    // WriteExcel's cut where the record is full (8,224 and 8,220 bytes). xlrd reads what the
    // FORMAT record holds.
    {"LibreOffice: number formats going on in CONTINUE records after an option byte", "libreoffice-long-formats.xls", {},
     "długość formatu liczby nie zgadza się z jego rekordem"},
    {"xlwt: a number format going on in a CONTINUE record, cut where the record is full", "xlwt-long-formats.xls", {},
     "długość formatu liczby nie zgadza się z jego rekordem"},
    {"WriteExcel: a number format going on in a CONTINUE record, cut where the record is full",
     "writeexcel-long-formats.xls", {}, "długość formatu liczby nie zgadza się z jego rekordem"},
    {"Gnumeric's copy of xlwt's: a number format going on in a CONTINUE record, cut where the record is full",
     "gnumeric-long-formats.xls", {}, "długość formatu liczby nie zgadza się z jego rekordem"},
};

// The sound workbook with its date format (164, "yyyy-mm-dd hh:mm:ss") replaced by `format` and
// the CONTINUE records `continues` after it.
HabitWorkbook WithFormatRecords(int version, const QByteArray &format, const QList<QByteArray> &continues)
{
    HabitWorkbook book = SoundWorkbook(version);
    book.globals[3] = {0x041E, format};
    for (qsizetype index = 0; index < continues.size(); ++index)
        book.globals.insert(4 + index, {0x003C, continues[index]});
    return book;
}

// A number format of Excel 97 of `count` characters, its record holding `held` after the option
// byte `options`.
QByteArray Format8Record(int count, const QByteArray &held, char options = '\0')
{
    return BiffLe16(164) + BiffLe16(count) + QByteArray(1, options) + held;
}

QByteArray Utf16Of(const QByteArray &latin)
{
    QByteArray units;
    for (const char c : latin)
        units += BiffLe16(quint8(c));
    return units;
}

// Excel's way with a number format too long for its record, as LibreOffice writes it: the text
// goes on in a CONTINUE record after an option byte of its own.
HabitWorkbook FormatGoingOnAfterAnOptionByte()
{
    return WithFormatRecords(8, Format8Record(19, "yyyy-mm-dd"), {QByteArray(1, '\0') + " hh:mm:ss"});
}

class WriterFormsTest : public HabitWorkbookTest
{
protected:
    QString PathOf(const XlrdReadForm &form) const
    {
        if (form.file)
            return QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/") + QLatin1String(form.file);
        return WriteWorkbook(QStringLiteral("forma.xls"), form.stream());
    }
};

TEST_F(WriterFormsTest, EachFormReadsAsXlrdReadsIt)
{
    for (const XlrdReadForm &form : FormsXlrdReads) {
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
        {"a format going on in a CONTINUE record after an option byte", FormatGoingOnAfterAnOptionByte, 0x041E},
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

// A number format whose text goes on in the CONTINUE records after it is what its FORMAT record
// holds, as xlrd reads it, which never reads those records: whether the number in it shows a date
// is told by that text (a date whose codes only the CONTINUE record holds is a number). The cases
// of the writers (LibreOffice, xlwt, WriteExcel above) built small, and what no writer writes: a
// text that fills its record before a CONTINUE record, an Excel 5.0 format. A character of two
// bytes cut between the records (xlwt, WriteExcel, Gnumeric and JExcelAPI cut a format of more
// than 4,109 such characters so) is no text, and bytes after a text that fills its count are
// damage, CONTINUE records or none.
TEST_F(WriterFormsTest, ANumberFormatGoingOnInContinueRecordsIsWhatItsRecordHolds)
{
    const QByteArray dateTime = "yyyy-mm-dd hh:mm:ss";
    const struct
    {
        const char *what;
        HabitWorkbook book;
        // The number 36526.999999 in it, as read; null for a workbook refused, as xlrd refuses it
        // (but for the bytes after a text, which xlrd passes over).
        const char *number;
        bool xlrdReads = true;
    } cases[] = {
        {"after an option byte, one byte a character (LibreOffice)", FormatGoingOnAfterAnOptionByte(), "2000-01-02"},
        {"after an option byte, in UTF-16 (LibreOffice)",
         WithFormatRecords(8, Format8Record(19, Utf16Of("yyyy-mm-dd"), '\1'), {QByteArray(1, '\1') + Utf16Of(" hh:mm:ss")}),
         "2000-01-02"},
        {"the date's codes in the CONTINUE record alone",
         WithFormatRecords(8, Format8Record(17, "\"Dnia \""), {QByteArray(1, '\0') + "yyyy-mm-dd"}), "36526.999999"},
        {"cut where the record is full (xlwt, WriteExcel)",
         WithFormatRecords(8, Format8Record(19, "yyyy-mm-dd"), {" hh:mm:ss"}), "2000-01-02"},
        {"cut where the record is full, a quoted text in the CONTINUE record",
         WithFormatRecords(8, Format8Record(20, "\"Dnia\" "), {"yyyy-mm-dd hh"}), "36526.999999"},
        {"in two CONTINUE records", WithFormatRecords(8, Format8Record(19, "yyyy"), {QByteArray(1, '\0') + "-mm-dd", QByteArray(1, '\0') + " hh:mm:ss"}),
         "2000-01-02"},
        {"a text filling its record, a CONTINUE record after it",
         WithFormatRecords(8, Format8Record(int(dateTime.size()), dateTime), {QByteArray(1, '\0') + "0.00"}), "2000-01-02"},
        {"Excel 5.0, cut where the record is full",
         WithFormatRecords(5, BiffLe16(164) + QByteArray(1, 19) + "yyyy-mm-dd", {" hh:mm:ss"}), "2000-01-02"},
        {"Excel 5.0, the date's codes in the CONTINUE record alone",
         WithFormatRecords(5, BiffLe16(164) + QByteArray(1, 16) + "\"Dnia\"", {"yyyy-mm-dd"}), "36526.999999"},
        {"UTF-16 cut between the bytes of a character",
         WithFormatRecords(8, Format8Record(19, Utf16Of(dateTime).left(19), '\1'), {Utf16Of(dateTime).mid(19)}),
         nullptr, false},
        {"bytes after a text that fills its count, a CONTINUE record after them",
         WithFormatRecords(8, Format8Record(int(dateTime.size()), dateTime + 'x'), {QByteArray(1, '\0') + "0.00"}), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteWorkbook(QStringLiteral("format.xls"), c.book.Stream());
        ExpectNumberFormatRead(path, c.number, 2);
        EXPECT_EQ(XlrdReads(path), c.xlrdReads);
    }
}

// ---- Forms xlrd refuses ----

struct XlrdRefusedForm
{
    const char *form;
    // A workbook of data/forms/ in the form, and the workbook under data/ whose cells it holds,
    // which xlrd reads (a writer's table of writers/, or of the sweep's table the workbook was
    // copied from); or, when `made` is given, the stream of a workbook in the form's exact bytes,
    // whose cells are those of the sound workbook (HabitWorkbook.h).
    const char *fixture;
    const char *sound;
    std::function<QByteArray()> made;
    const char *oldMessage;
};

const XlrdRefusedForm FormsXlrdRefuses[] = {
    {"WriteExcel: a comment of no text (its text's CONTINUE record of the option byte 0 alone)",
     "writeexcel-comment-empty.xls", "writers/writeexcel.xls", {}, "rekord 0x003C w arkuszu Dane ma złą długość (1)"},
    {"JExcelAPI: a comment of no text (its text's CONTINUE record of the option byte 1 alone)", "jxl-comment-empty.xls",
     "writers/jxl-new.xls", {}, "rekord 0x003C w arkuszu Dane ma złą długość (1)"},
    {"JExcelAPI: comments of 4,112 and 10,000 characters, their UTF-16 cut into CONTINUE records of 8,224 bytes",
     "jxl-comments-long.xls", "writers/jxl-new.xls", {}, "rekord 0x003C w arkuszu Dane ma złą długość (8224)"},
    {"JExcelAPI's copy of WriteExcel's comment of 8,223 characters: the text's first two CONTINUE records alone",
     "jxl-copy-writeexcel-comment-long.xls", "writers/writeexcel.xls", {}, "brak dalszego ciągu rekordu 0x01B6 w arkuszu Dane"},
    // A number format of Polish letters too long for a record: xlwt, WriteExcel and Gnumeric cut its
    // UTF-16 where the record is full, inside a character (xlrd refuses it); its whole characters
    // are the format, as the same format of one byte a letter is read (writers/).
    {"xlwt: a number format in UTF-16 going on in a CONTINUE record, cut inside a character", "xlwt-long-formats-utf16.xls",
     "writers/xlwt-long-formats.xls", {}, "długość formatu liczby nie zgadza się z jego rekordem"},
    {"WriteExcel: a number format in UTF-16 going on in a CONTINUE record, cut inside a character",
     "writeexcel-long-formats-utf16.xls", "writers/writeexcel-long-formats.xls", {},
     "długość formatu liczby nie zgadza się z jego rekordem"},
    {"Gnumeric's copy of xlwt's: a number format in UTF-16 going on in a CONTINUE record, cut inside a character",
     "gnumeric-long-formats-utf16.xls", "writers/gnumeric-long-formats.xls", {},
     "długość formatu liczby nie zgadza się z jego rekordem"},
    {"Gnumeric's Excel 5.0/95 copy of its Excel 97 workbook: number formats in UTF-16 cut at 255 bytes, before a pair, "
     "in its first half and between its halves",
     "gnumeric-biff7-format-cut-in-pair.xls", "writers/gnumeric-biff8.xls", {},
     "tekst rekordu 0x041E w części ogólnej skoroszytu nie jest poprawnym tekstem UTF-16"},
    {"Gnumeric: a link into the workbook without its place (a HLINK of 32 bytes, its text mark announced)",
     "gnumeric-link-without-target.xls", "writers/gnumeric-biff8.xls", {}, "rekord 0x01B8 w arkuszu Dane ma złą długość (32)"},
    {"Gnumeric: links into the workbook without their places on rows 0, 1, 4, 6 and 300, on ranges and columns of "
     "both sheets (the upper half of each one's flags its last row)",
     "gnumeric-links-without-target.xls", "writers/gnumeric-biff8.xls", {}, "rekord 0x01B8 w arkuszu Dane ma złą długość (32)"},
    {"Gnumeric's Excel 5.0/95 copy of its Excel 97 workbook: names of Polish letters in UTF-16 under the code page "
     "of UTF-16, their lengths counting characters",
     "gnumeric-biff7-names-utf16.xls", "writers/gnumeric-biff7.xls", {},
     "rekord 0x0018 w części ogólnej skoroszytu ma złą zawartość"},
    {"POI: links to URLs holding characters past U+FFFF, counted in UTF-16 units (HSSFHyperlink)",
     "poi-links-past-bmp.xls", "writers/poi-hssf.xls", {}, "rekord 0x01B8 w arkuszu Dane ma złą długość (132)"},
    {"WriteExcel: links to URLs holding characters past U+FFFF, counted in UTF-16 units (write_url)",
     "writeexcel-links-past-bmp.xls", "writers/writeexcel.xls", {}, "rekord 0x01B8 w arkuszu Dane ma złą długość (96)"},
    {"SheetJS: links to places in files given by relative paths (the file's moniker with the place left in its path, "
     "the text mark announced and missing)",
     "sheetjs-link-file-place.xls", "writers/sheetjs-biff8.xls", {}, "rekord 0x01B8 w arkuszu Dane ma złą długość (127)"},
    {"JExcelAPI's copy of POI's formula of the add-in function EDATE: the add-in's SUPBOOK dropped, its EXTERNNAME "
     "after COUNTRY, before any SUPBOOK",
     "jxl-copy-poi-add-in.xls", "sweep/poi-add-in.xls", {},
     "rekord 0x0023 w części ogólnej skoroszytu stoi nie na swoim miejscu"},
    {"a writer of real workbooks: a note of no author with two zero bytes after it", nullptr, nullptr,
     [] { return SoundWorkbookWithComment(NoteOfNoAuthorTwoBytesAfter).Stream(); },
     "rekord 0x001C w arkuszu Dane ma złą długość (13)"},
};

// The records a form lies in: comments' text objects with their CONTINUE records, hyperlinks,
// notes, defined names, names of external books; as (offset, length) in the workbook stream.
QList<std::pair<qsizetype, int>> FormRecords(const QByteArray &stream)
{
    QList<std::pair<qsizetype, int>> found;
    int owner = 0;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const int id = qFromLittleEndian<quint16>(stream.constData() + at);
        const int length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (id != 0x003C)
            owner = id;
        // A number format only where it goes on in CONTINUE records.
        const bool continued = at + 4 + length + 2 <= stream.size()
                               && qFromLittleEndian<quint16>(stream.constData() + at + 4 + length) == 0x003C;
        if (owner == 0x01B6 || id == 0x01B8 || id == 0x001C || id == 0x0018 || id == 0x0023
            || (owner == 0x041E && (id == 0x003C || continued)))
            found.append({at, length});
        at += 4 + length;
    }
    return found;
}

const QString FormsFolder = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/forms/");

// Each form is read with the cells of its workbook; its records grown over the records after them
// (by a byte or two, to the end of the next one or two) or cut (by a byte or two, by half) are
// refused, or read as xlrd reads them where the copy is of a form xlrd (taught the writers' forms)
// reads: the form is read as its writer writes it, not as any length near it.
TEST_F(WriterFormsTest, EachWritersFormIsReadWithItsCellsAndNoLengthNearIt)
{
    for (const XlrdRefusedForm &form : FormsXlrdRefuses) {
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
            const QString sound = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/") + QLatin1String(form.sound);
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

// ---- Gnumeric's links without a target ----

// Gnumeric keeps a link into the workbook whose place it cannot name without a target, and writes
// it as a HLINK record of 32 bytes whose flags announce a text mark that does not follow. It
// writes those flags, 0x0008, as 16 bits into their field of 32, whose upper half keeps what its
// buffer held there: the last row of the link's range, written into the record's bytes 2 and 3
// just before (ms-excel-write.c). Its workbooks with such links: of the writers' table with one
// link and with links on many rows, columns and ranges of both sheets (forms/), with links on a
// sheet's last row too (the writers' sweep), and its copy of WriteExcel's links.
const char *const GnumericLinkWorkbooks[] = {
    "forms/gnumeric-link-without-target.xls",
    "forms/gnumeric-links-without-target.xls",
    "sweep/xlrd-refuses/gnumeric-biff8-own-links-without-target.xls",
    "sweep/xlrd-refuses/gnumeric-biff8-direct-writeexcel-links.xls",
};

constexpr quint16 HyperlinkId = 0x01B8;
// An id no record of any version has: every reader passes such a record over.
constexpr quint16 IdNoReaderKnows = 0x7EB8;

struct StreamRecord
{
    qsizetype at = 0;
    quint16 id = 0;
    int length = 0;
};

QList<StreamRecord> StreamRecords(const QByteArray &stream)
{
    QList<StreamRecord> records;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const StreamRecord record = {at, qFromLittleEndian<quint16>(stream.constData() + at),
                                     qFromLittleEndian<quint16>(stream.constData() + at + 2)};
        records.append(record);
        at += 4 + record.length;
    }
    return records;
}

// Gnumeric's links without a target of a stream: the HLINK records of 32 bytes.
QList<StreamRecord> GnumericLinksWithoutTarget(const QByteArray &stream)
{
    QList<StreamRecord> links;
    for (const StreamRecord &record : StreamRecords(stream)) {
        if (record.id == HyperlinkId && record.length == 32)
            links.append(record);
    }
    return links;
}

// The stream with every link but the one at `kept` given an id no reader knows.
QByteArray LinksHidden(const QByteArray &stream, qsizetype kept = -1)
{
    QByteArray hidden = stream;
    for (const StreamRecord &record : StreamRecords(stream)) {
        if (record.id == HyperlinkId && record.at != kept)
            qToLittleEndian<quint16>(IdNoReaderKnows, hidden.data() + record.at);
    }
    return hidden;
}

// The stream with the data of the record at `at` replaced by `data`, and the places the change
// of its length moves mended: where the sheets start (BOUNDSHEET) and where the row blocks of the
// sheets after it are (INDEX).
QByteArray WithRecordData(const QByteArray &stream, qsizetype at, const QByteArray &data)
{
    const int length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
    const qsizetype moved = data.size() - length;
    QByteArray out = stream;
    const auto mend = [&](qsizetype field) {
        const quint32 place = qFromLittleEndian<quint32>(stream.constData() + field);
        if (place > quint32(at))
            qToLittleEndian<quint32>(quint32(place + moved), out.data() + field);
    };
    for (const StreamRecord &record : StreamRecords(stream)) {
        const qsizetype fields = record.at + 4;
        if (record.id == 0x0085 && record.length >= 8) {
            mend(fields);
        } else if (record.id == 0x020B && record.length >= 16) {
            mend(fields + 12);
            for (qsizetype field = fields + 16; field + 4 <= fields + record.length; field += 4)
                mend(field);
        }
    }
    qToLittleEndian<quint16>(quint16(data.size()), out.data() + at + 2);
    return out.replace(at + 4, length, data);
}

// ---- Links to URLs holding characters past U+FFFF ----

// POI's, WriteExcel's and LibreOffice's copies of their workbooks: the URL of each link holds
// characters past U+FFFF, and its byte count counts UTF-16 units, a pair two (xlrd counts
// characters and refuses them).
const char *const LinksPastBmpWorkbooks[] = {
    "poi-links-past-bmp.xls",
    "writeexcel-links-past-bmp.xls",
    "libreoffice-poi-links-past-bmp.xls",
    "libreoffice-writeexcel-links-past-bmp.xls",
};

// Where a link's URL moniker gives the byte count of its URL, and the URL's bytes after it; -1
// where the link has no URL moniker.
qsizetype UrlCountAt(const QByteArray &stream, const StreamRecord &link)
{
    static const QByteArray urlMoniker = QByteArray::fromHex("E0C9EA79F9BACE118C8200AA004BA90B");
    const qsizetype data = link.at + 4;
    const quint32 options = qFromLittleEndian<quint32>(stream.constData() + data + 28);
    qsizetype at = data + 32;
    for (const quint32 field : {0x14u, 0x80u}) {
        if (options & field)
            at += 4 + 2 * qsizetype(qFromLittleEndian<quint32>(stream.constData() + at));
    }
    if (!(options & 0x01) || (options & 0x100) || stream.mid(at, 16) != urlMoniker)
        return -1;
    return at + 16;
}

// The pairs of units in the URL at `count` (UrlCountAt) before its zero.
int PairsInUrl(const QByteArray &stream, qsizetype count)
{
    const quint32 bytes = qFromLittleEndian<quint32>(stream.constData() + count);
    int pairs = 0;
    for (qsizetype unit = count + 4; unit + 2 <= count + 4 + bytes; unit += 2) {
        const quint16 value = qFromLittleEndian<quint16>(stream.constData() + unit);
        if (value == 0)
            break;
        pairs += (value & 0xFC00) == 0xD800 ? 1 : 0;
    }
    return pairs;
}

// Each is read with the cells xlrd reads with its links given an id no reader knows. Each link's
// URL counted as xlrd counts it (two bytes less for each pair) is refused: the bytes after its
// zero are then no writer's.
TEST_F(WriterFormsTest, LinksToUrlsPastBmpAreReadAsTheirWritersCountThem)
{
    for (const char *file : LinksPastBmpWorkbooks) {
        SCOPED_TRACE(file);
        const QString path = FormsFolder + QLatin1String(file);
        EXPECT_FALSE(XlrdReads(path));
        const QByteArray stream = WorkbookStreamOf(path);
        const QString hidden = WriteWorkbook(QStringLiteral("bez-linkow.xls"), LinksHidden(stream));
        ASSERT_TRUE(XlrdReads(hidden));
        QStringList names;
        for (const QJsonValue &sheet : XlrdSheets(hidden))
            names.append(sheet.toObject()[QLatin1String("name")].toString());
        try {
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names, hidden);
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString();
        }

        int withPairs = 0;
        for (const StreamRecord &link : StreamRecords(stream)) {
            if (link.id != HyperlinkId)
                continue;
            const qsizetype count = UrlCountAt(stream, link);
            const int pairs = count < 0 ? 0 : PairsInUrl(stream, count);
            if (pairs == 0)
                continue;
            ++withPairs;
            SCOPED_TRACE(QStringLiteral("the link at %1, %2 pairs").arg(link.at).arg(pairs).toStdString());
            QByteArray counted = stream;
            qToLittleEndian<quint32>(qFromLittleEndian<quint32>(stream.constData() + count) - 2 * pairs, counted.data() + count);
            EXPECT_FALSE(ReadAll(WriteWorkbook(QStringLiteral("kopia.xls"), counted)));
        }
        EXPECT_EQ(withPairs, 5);
    }
}

// Each workbook is read as xlrd reads it with its links given an id no reader knows; between them
// they have links whose last rows are 0, 1, 4, 300 and 65535, ranges of several rows and links
// beside the first column. Before the upper half of the flags was tied to the last row, only a
// link on row 1 was read.
TEST_F(WriterFormsTest, GnumericLinksWithoutTargetAreReadOnEveryRow)
{
    QSet<quint16> lastRows;
    bool rangeOfRows = false;
    bool besideFirstColumn = false;
    for (const char *file : GnumericLinkWorkbooks) {
        SCOPED_TRACE(file);
        const QString path = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/") + QLatin1String(file);
        EXPECT_FALSE(XlrdReads(path));
        const QByteArray stream = WorkbookStreamOf(path);
        const QList<StreamRecord> links = GnumericLinksWithoutTarget(stream);
        ASSERT_FALSE(links.isEmpty());
        for (const StreamRecord &link : links) {
            const char *data = stream.constData() + link.at + 4;
            const quint16 lastRow = qFromLittleEndian<quint16>(data + 2);
            EXPECT_EQ(qFromLittleEndian<quint16>(data + 28), 0x0008);
            EXPECT_EQ(qFromLittleEndian<quint16>(data + 30), lastRow);
            lastRows.insert(lastRow);
            rangeOfRows = rangeOfRows || qFromLittleEndian<quint16>(data) != lastRow;
            besideFirstColumn = besideFirstColumn || qFromLittleEndian<quint16>(data + 4) != 0;
        }
        const QString hidden = WriteWorkbook(QStringLiteral("bez-linkow.xls"), LinksHidden(stream));
        ASSERT_TRUE(XlrdReads(hidden));
        try {
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), XlrdSheetNames(XlrdSheets(hidden)), hidden);
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString();
        }
    }
    for (const quint16 row : {0, 1, 4, 300, 65535})
        EXPECT_TRUE(lastRows.contains(row)) << "no link whose last row is " << row;
    EXPECT_TRUE(rangeOfRows);
    EXPECT_TRUE(besideFirstColumn);
}

// Each link of those workbooks damaged: the upper half of its flags other than its last row (the
// row of the first such workbook's link, 1, among them), its last row other than that half, other
// flags, its bytes cut or grown in place (the stream's places mended) or its length alone changed.
// The other links given an id no reader knows, xlrd refuses each copy where the damage breaks the
// form (asked once of each damage), which ours refuses too; a copy in a form xlrd reads (an empty text mark after the record,
// no flags) ours reads with xlrd's values; one whose length alone changed ours refuses or reads
// as xlrd reads it.
TEST_F(WriterFormsTest, GnumericLinksWithoutTargetDamagedAreRefusedOrReadAsXlrdReadsThem)
{
    enum class Verdict { Refused, Read, RefusedOrAsXlrd };
    const auto with16 = [](QByteArray data, int at, quint16 value) {
        qToLittleEndian<quint16>(value, data.data() + at);
        return data;
    };
    const auto lastRowOf = [](const QByteArray &data) { return qFromLittleEndian<quint16>(data.constData() + 2); };
    const struct
    {
        const char *what;
        // The link's data damaged, or none where the damage is none for this link.
        std::function<std::optional<QByteArray>(const QByteArray &)> damaged;
        Verdict verdict;
    } damages[] = {
        {"the flags' upper half one past the last row",
         [&](const QByteArray &data) { return with16(data, 30, quint16(lastRowOf(data) + 1)); }, Verdict::Refused},
        {"the flags' upper half one before the last row",
         [&](const QByteArray &data) { return with16(data, 30, quint16(lastRowOf(data) - 1)); }, Verdict::Refused},
        {"the flags' upper half 1",
         [&](const QByteArray &data) -> std::optional<QByteArray> {
             if (lastRowOf(data) == 1)
                 return std::nullopt;
             return with16(data, 30, 1);
         },
         Verdict::Refused},
        {"the flags' upper half the first row",
         [&](const QByteArray &data) -> std::optional<QByteArray> {
             const quint16 firstRow = qFromLittleEndian<quint16>(data.constData());
             if (firstRow == lastRowOf(data))
                 return std::nullopt;
             return with16(data, 30, firstRow);
         },
         Verdict::Refused},
        {"the last row one further, the flags kept",
         [&](const QByteArray &data) { return with16(data, 2, quint16(lastRowOf(data) + 1)); }, Verdict::Refused},
        {"the flags' lower half 0x0009 (a moniker announced)", [&](const QByteArray &data) { return with16(data, 28, 0x0009); },
         Verdict::Refused},
        {"the flags' lower half 0x0018 (a description announced)",
         [&](const QByteArray &data) { return with16(data, 28, 0x0018); }, Verdict::Refused},
        {"cut by a byte", [](const QByteArray &data) { return data.left(31); }, Verdict::Refused},
        {"cut by four bytes", [](const QByteArray &data) { return data.left(28); }, Verdict::Refused},
        {"a zero byte after it", [](const QByteArray &data) { return data + QByteArray(1, '\0'); }, Verdict::Refused},
        {"two zero bytes after it", [](const QByteArray &data) { return data + QByteArray(2, '\0'); }, Verdict::Refused},
        {"an empty text mark after it", [](const QByteArray &data) { return data + QByteArray(4, '\0'); }, Verdict::Read},
        {"no flags", [&](const QByteArray &data) { return with16(data, 28, 0); }, Verdict::Read},
    };
    int copies = 0;
    // The damages xlrd was asked of: each once, where it first applies.
    QSet<QString> asked;
    for (const char *file : GnumericLinkWorkbooks) {
        SCOPED_TRACE(file);
        const QString path = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/") + QLatin1String(file);
        const QByteArray stream = WorkbookStreamOf(path);
        const QJsonArray sound = XlrdSheets(WriteFile(QStringLiteral("bez-linkow.xls"), LinksHidden(stream)));
        const QStringList names = XlrdSheetNames(sound);
        ASSERT_FALSE(names.isEmpty());
        const QList<StreamRecord> records = StreamRecords(stream);
        for (qsizetype index = 0; index < records.size(); ++index) {
            const StreamRecord &link = records[index];
            if (link.id != HyperlinkId || link.length != 32)
                continue;
            SCOPED_TRACE(QStringLiteral("the link at %1").arg(link.at).toStdString());
            const QByteArray data = stream.mid(link.at + 4, link.length);
            for (const auto &damage : damages) {
                const std::optional<QByteArray> damaged = damage.damaged(data);
                if (!damaged)
                    continue;
                SCOPED_TRACE(damage.what);
                const QByteArray copy = WithRecordData(stream, link.at, *damaged);
                const QString copyPath = WriteFile(QStringLiteral("kopia.xls"), copy);
                ++copies;
                const std::optional<QStringList> ours = ReadAll(copyPath);
                // xlrd says of the damaged link what ours says.
                if (!asked.contains(QLatin1String(damage.what))) {
                    asked.insert(QLatin1String(damage.what));
                    EXPECT_EQ(XlrdReads(WriteFile(QStringLiteral("xlrd.xls"), LinksHidden(copy, link.at))),
                              damage.verdict == Verdict::Read);
                }
                if (damage.verdict == Verdict::Refused) {
                    EXPECT_FALSE(ours) << "read";
                    continue;
                }
                ASSERT_TRUE(ours) << "refused";
                ExpectSameAsXlrdSheets(copyPath, QStringLiteral("Excel 5.0;"), names, sound);
            }
            // The length alone changed: the record grown over the next one's head or to its end,
            // or cut.
            QList<int> lengths = {30, 31, 33, 34, 36};
            if (index + 1 < records.size())
                lengths.append(int(records[index + 1].at + records[index + 1].length - link.at));
            for (const int length : std::as_const(lengths)) {
                if (length == link.length || link.at + 4 + length > stream.size())
                    continue;
                SCOPED_TRACE(QStringLiteral("its length %1").arg(length).toStdString());
                QByteArray copy = stream;
                qToLittleEndian<quint16>(quint16(length), copy.data() + link.at + 2);
                const QString copyPath = WriteFile(QStringLiteral("kopia.xls"), copy);
                ++copies;
                if (!ReadAll(copyPath))
                    continue;
                const QString xlrdPath = WriteFile(QStringLiteral("xlrd.xls"), LinksHidden(copy, link.at));
                ASSERT_TRUE(XlrdReads(xlrdPath)) << "read, and xlrd refuses it";
                const QJsonArray sheets = XlrdSheets(xlrdPath);
                ExpectSameAsXlrdSheets(copyPath, QStringLiteral("Excel 5.0;"), XlrdSheetNames(sheets), sheets);
            }
        }
    }
    EXPECT_GT(copies, 0);
    EXPECT_EQ(asked.size(), qsizetype(std::size(damages)));
}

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

class RubySpreadsheetListTest : public WriterFormsTest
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
TEST_F(WriterFormsTest, AnEntryLostAndAPartMergedAreRefused)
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
TEST_F(WriterFormsTest, AnEntryLostAndAPartMergedOnEveryBase)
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
TEST_F(WriterFormsTest, AListInAnotherOrderOnEveryBase)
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
TEST_F(WriterFormsTest, AStartRecordsHeadInAPicturesDataIsNoPartTakenIn)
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
TEST_F(WriterFormsTest, AListInAnotherOrderThanTheStreamIsNeverReadAsThePartsInOrder)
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
TEST_F(WriterFormsTest, ASheetsStartRecordOfTheOtherKindIsRefused)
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
TEST_F(WriterFormsTest, RubySpreadsheetNamesAreReadAsTheGemWasGivenThem)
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
TEST_F(WriterFormsTest, AListThatMissesAloneIsNoMarkOfTheGemsCopy)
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
TEST_F(WriterFormsTest, NamesOfControlCharactersElsewhereAreReadAsXlrdReadsThem)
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

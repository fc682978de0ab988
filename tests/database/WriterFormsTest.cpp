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

} // namespace
} // namespace orv

// The records the reader takes no values from but that xlrd parses when it opens a workbook
// (notes, drawing objects and their texts, hyperlinks and their tool tips, the sheet's window,
// panes, zoom and widths, label ranges, array and shared formulas, defined and external names,
// external sheets and books, the user's name, the country): each is checked at least as strictly
// as xlrd checks it, never more strictly than the forms writers in use give it need. Each
// writer's form, put into a small sound workbook, reads as that workbook; each damaged (grown
// over the next cell, cut short, out of its order, without the records that go on with it) is
// refused naming the record, as xlrd refuses it.

#include "database/DataSource.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "HabitWorkbook.h"
#include "Oracles.h"
#include "SourceReading.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace orv {
namespace {

using orvtest::BiffDouble;
using orvtest::BiffLe16;
using orvtest::BiffLe32;

// ---- The records, in the forms writers give them ----

// UTF-16 of `text`, with a zero character after it when `zero`.
QByteArray ChecksUtf16(const QString &text, bool zero = false)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += BiffLe16(c.unicode());
    if (zero)
        bytes += BiffLe16(0);
    return bytes;
}

// A count of characters of four bytes, then the characters and a zero one, as a hyperlink holds
// its texts.
QByteArray ChecksCountedText(const QString &text)
{
    return BiffLe32(quint32(text.size() + 1)) + ChecksUtf16(text, true);
}

// A text of Excel 97 of one byte a character: its count of `countBytes` bytes, the option byte,
// the characters.
QByteArray ChecksText8(const QByteArray &latin, int countBytes = 2)
{
    return (countBytes == 2 ? BiffLe16(int(latin.size())) : QByteArray(1, char(latin.size()))) + QByteArray(1, '\0') + latin;
}

// A drawing object: its common sub-record (kind, number, flags), then `rest`.
QByteArray ChecksObject(int kind, int number, int flags, const QByteArray &rest)
{
    return BiffLe16(0x15) + BiffLe16(18) + BiffLe16(kind) + BiffLe16(number) + BiffLe16(flags) + QByteArray(12, '\0') + rest;
}

const QByteArray ObjectEnd = QByteArray(4, '\0');

// A comment's object (Excel, POI, WriteExcel): the note's sub-record of 22 bytes.
QByteArray ChecksCommentObject(int number)
{
    return ChecksObject(0x19, number, 0x4011, BiffLe16(0x0D) + BiffLe16(22) + QByteArray(22, '\0') + ObjectEnd);
}

// The text of an object of `characters` characters and two rich-text runs (16 bytes).
QByteArray ChecksObjectText(int characters, int runBytes = 16)
{
    return BiffLe16(0x0212) + BiffLe16(0) + QByteArray(6, '\0') + BiffLe16(characters) + BiffLe16(runBytes) + QByteArray(4, '\0');
}

const QByteArray TwoRuns = BiffLe16(0) + BiffLe16(0) + BiffLe32(0) + BiffLe16(5) + BiffLe16(0) + BiffLe32(0);

// A note of Excel 97 on the cell at row 1, column 0, by "Jan", with `padding` bytes after it.
QByteArray ChecksNote8(int number, int padding = 1)
{
    return BiffLe16(1) + BiffLe16(0) + BiffLe16(0) + BiffLe16(number) + ChecksText8("Jan") + QByteArray(padding, '\0');
}

// The records of a comment on a cell of an Excel 97 sheet: its object, its text "Uwaga" and the
// text's runs, the note.
QList<HabitRecord> ChecksComment(int number = 1)
{
    return {{0x005D, ChecksCommentObject(number)},
            {0x01B6, ChecksObjectText(5)},
            {0x003C, QByteArray(1, '\0') + "Uwaga"},
            {0x003C, TwoRuns},
            {0x001C, ChecksNote8(number)}};
}

const QByteArray HyperlinkMark = QByteArray::fromHex("D0C9EA79F9BACE118C8200AA004BA90B") + BiffLe32(2);
const QByteArray UrlMoniker = QByteArray::fromHex("E0C9EA79F9BACE118C8200AA004BA90B");
const QByteArray CellRange = BiffLe16(1) + BiffLe16(1) + BiffLe16(0) + BiffLe16(0);

// A hyperlink of the cell at row 1, column 0 to a URL, as WriteExcel writes it: its moniker and
// the URL with its zero, and `after` bytes after the zero (POI writes 24 there).
QByteArray ChecksUrlLink(const QString &url, const QByteArray &after = {}, const QString &description = {})
{
    const QByteArray address = ChecksUtf16(url, true) + after;
    QByteArray link = CellRange + HyperlinkMark + BiffLe32(description.isEmpty() ? 0x03 : 0x17);
    if (!description.isEmpty())
        link += ChecksCountedText(description);
    return link + UrlMoniker + BiffLe32(quint32(address.size())) + address;
}

// A hyperlink to a place in the workbook: a description and the place.
QByteArray ChecksPlaceLink(const QString &place)
{
    return CellRange + HyperlinkMark + BiffLe32(0x1C) + ChecksCountedText(QStringLiteral("Dane")) + ChecksCountedText(place);
}

// The tool tip of the hyperlink of `range`.
QByteArray ChecksTip(const QString &text, const QByteArray &range = CellRange)
{
    return BiffLe16(0x0800) + range + ChecksUtf16(text, true);
}

// The user's name as Excel writes it: padded with spaces to 112 bytes (Excel 97) or 31.
QByteArray ChecksUserName(int version)
{
    const QByteArray name = version == 8 ? ChecksText8("Jan") : QByteArray(1, 3) + "Jan";
    return name + QByteArray((version == 8 ? 112 : 31) - name.size(), ' ');
}

// A defined name of Excel 97: built-in (its code as its name) or of its text, and its formula.
QByteArray ChecksName8(int options, const QByteArray &name, const QByteArray &formula, int sheet = 0)
{
    return BiffLe16(options) + QByteArray(1, '\0') + QByteArray(1, char(name.size())) + BiffLe16(int(formula.size()))
           + BiffLe16(0) + BiffLe16(sheet) + QByteArray(4, '\0') + QByteArray(1, '\0') + name + formula;
}

// The area A1:D4 of the sheet the first external sheet names, as Excel 97's formula token.
const QByteArray Area3d8 = QByteArray(1, 0x3B) + BiffLe16(0) + BiffLe16(0) + BiffLe16(3) + BiffLe16(0) + BiffLe16(3);

// An external book: this workbook's own, an add-in's, or another file's with its sheets.
const QByteArray OwnBook = BiffLe16(1) + QByteArray("\x01\x04", 2);
const QByteArray AddInBook = QByteArray("\x01\x00\x01\x3A", 4);
QByteArray ChecksOtherBook(const QList<QString> &sheets)
{
    QByteArray book = BiffLe16(int(sheets.size())) + ChecksText8("\x01" "Cennik.xls");
    for (const QString &sheet : sheets)
        book += BiffLe16(int(sheet.size())) + QByteArray(1, '\x01') + ChecksUtf16(sheet);
    return book;
}

// An add-in's function as an external name, with its formula (#REF!).
const QByteArray AddInName = BiffLe16(0) + BiffLe32(0) + ChecksText8("EUROCONVERT", 1) + BiffLe16(2) + QByteArray("\x1C\x17", 2);

// JExcelAPI's copy of an add-in's function: flags 0, the name in UTF-16, the formula #REF!.
const QByteArray JExcelApiAddInName =
    BiffLe16(0) + BiffLe32(0) + QByteArray("\x05\x01", 2) + ChecksUtf16(QStringLiteral("EDATE")) + BiffLe16(2) + QByteArray("\x1C\x17", 2);

// SheetJS's link to a file given by a relative path one level up, with the place left in
// `path` (SheetJS's description is "SheetJS"): the flags of a text mark, which does not follow.
QByteArray SheetJsFilePlaceLink(const QByteArray &path, const QString &description = QStringLiteral("SheetJS"))
{
    return CellRange + HyperlinkMark + BiffLe32(0x1D) + ChecksCountedText(description)
           + QByteArray::fromHex("0303000000000000C000000000000046") + BiffLe16(1) + BiffLe32(quint32(path.size() + 1)) + path
           + QByteArray(1, '\0') + QByteArray::fromHex("FFFFADDE") + QByteArray(24, '\0');
}

// The sheet's window of Excel 97 (18 bytes) and of Excel 5.0 (10).
QByteArray ChecksWindow(int version)
{
    return BiffLe16(0x06B6) + BiffLe16(0) + BiffLe16(0) + (version == 8 ? BiffLe16(64) + QByteArray(10, '\0') : QByteArray(4, '\0'));
}

const QByteArray Country48 = BiffLe16(48) + BiffLe16(48);

// A note of Excel 5.0 and earlier on the cell at row 1, column 0, whose text of `total` bytes
// starts with `first`.
QByteArray ChecksOldNote(int total, const QByteArray &first)
{
    return BiffLe16(1) + BiffLe16(0) + BiffLe16(total) + first;
}
QByteArray ChecksOldNoteMore(const QByteArray &more)
{
    return BiffLe16(0xFFFF) + BiffLe16(0) + BiffLe16(int(more.size())) + more;
}

// ---- Where they go ----

void BeforeEnd(HabitWorkbook &book, const QList<HabitRecord> &records)
{
    const qsizetype at = book.Find(0x000A);
    for (qsizetype index = records.size(); index > 0; --index)
        book.sheet.insert(at, records.at(index - 1));
}

// Before the number 42.5, the first cell after the texts: a length grown by 18 takes it in.
void BeforeNumber(HabitWorkbook &book, const QList<HabitRecord> &records)
{
    const qsizetype at = book.Find(0x0203);
    for (qsizetype index = records.size(); index > 0; --index)
        book.sheet.insert(at, records.at(index - 1));
}

// After the workbook's start record and code page.
void InGlobals(HabitWorkbook &book, const QList<HabitRecord> &records)
{
    for (qsizetype index = records.size(); index > 0; --index)
        book.globals.insert(2, records.at(index - 1));
}

// The stream's record of kind `id` and length `length` given the length `length + change`.
std::function<void(QByteArray &)> Resized(int id, int length, int change)
{
    return [=](QByteArray &stream) { GrowLength(stream, id, length, length + change); };
}

// The number cell after a record: its 4 bytes of head and 14 of data.
constexpr int NextNumber = 18;

class WorkbookChecksTest : public HabitWorkbookTest
{
};

// Each writer's form of the records checked, put into the sound workbook, reads as the sound
// workbook does, and as xlrd reads it.
TEST_F(WorkbookChecksTest, WritersFormsReadAsTheSoundWorkbook)
{
    struct Form
    {
        const char *what;
        int version;
        std::function<void(HabitWorkbook &)> change;
        // xlrd refuses the form, although a writer in use writes it.
        bool xlrdRefuses = false;
    };
    const Form forms[] = {
        // Comments: the object of a note, its text in CONTINUE records, the note (with a byte
        // after the author's name as Excel and POI write it, none as Google Sheets does).
        {"a comment", 8, [](HabitWorkbook &book) { BeforeEnd(book, ChecksComment()); }},
        {"a comment before the cells", 8, [](HabitWorkbook &book) { BeforeNumber(book, ChecksComment()); }},
        {"a note without the byte after its author", 8,
         [](HabitWorkbook &book) {
             QList<HabitRecord> comment = ChecksComment();
             comment.last().data = ChecksNote8(1, 0);
             BeforeEnd(book, comment);
         }},
        // POI: an empty comment's text, with no CONTINUE record.
        {"an empty text of an object", 8,
         [](HabitWorkbook &book) {
             BeforeEnd(book, {{0x005D, ChecksCommentObject(1)}, {0x01B6, ChecksObjectText(0, 0)}, {0x001C, ChecksNote8(1)}});
         }},
        {"an object's text in two CONTINUE records", 8,
         [](HabitWorkbook &book) {
             BeforeEnd(book, {{0x005D, ChecksCommentObject(1)},
                              {0x01B6, ChecksObjectText(5)},
                              {0x003C, QByteArray(1, '\0') + "Uw"},
                              {0x003C, QByteArray(1, '\x01') + ChecksUtf16(QStringLiteral("aga"))},
                              {0x003C, TwoRuns},
                              {0x001C, ChecksNote8(1)}});
         }},
        // Objects: a picture's (WriteExcel), one of the common sub-record alone (Gnumeric), one
        // with zero bytes after its end (Excel), a filter's drop-down whose list has the length
        // writers give it (WriteExcel, 8,174 bytes past the record's end) or its own (LibreOffice).
        {"a picture's object", 8,
         [](HabitWorkbook &book) {
             BeforeEnd(book, {{0x005D, ChecksObject(8, 1, 0x6011, BiffLe16(7) + BiffLe16(2) + BiffLe16(0xFFFF) + BiffLe16(8)
                                                                      + BiffLe16(2) + BiffLe16(1) + ObjectEnd)}});
         }},
        {"an object of its common sub-record alone", 8,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x005D, ChecksObject(5, 1, 0x6011, ObjectEnd)}}); }},
        {"an object with zero bytes after its end", 8,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x005D, ChecksObject(5, 1, 0x6011, ObjectEnd + QByteArray(6, '\0'))}}); }},
        {"a filter's drop-down of WriteExcel", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x005D, ChecksObject(20, 1, 0x2101,
                                                       BiffLe16(0x0C) + BiffLe16(20) + QByteArray::fromHex("0000000000000000640001000a00000010000100")
                                                           + BiffLe16(0x13) + BiffLe16(0x1FEE)
                                                           + QByteArray::fromHex("0000000001000103000002000800570000000000"))}});
         }},
        {"a filter's drop-down of LibreOffice", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x005D, ChecksObject(20, 1, 0x2101,
                                                       BiffLe16(0x0C) + BiffLe16(20) + QByteArray(20, '\0') + BiffLe16(0x13)
                                                           + BiffLe16(16) + QByteArray::fromHex("00000000000001030000020014008200")
                                                           + ObjectEnd)}});
         }},
        // Hyperlinks: a URL (WriteExcel), one with a description and 24 bytes after the URL
        // (POI), a place in the workbook (LibreOffice), one with a tool tip, one with the two
        // bytes after it that writers leave.
        {"a hyperlink to a URL", 8,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x01B8, ChecksUrlLink(QStringLiteral("http://example.com/"))}}); }},
        {"a hyperlink with a description and bytes after its URL", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x01B8, ChecksUrlLink(QStringLiteral("http://example.com/"), QByteArray(24, '\x5A'),
                                                        QStringLiteral("Strona"))}});
         }},
        {"a hyperlink to a place in the workbook", 8,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x01B8, ChecksPlaceLink(QStringLiteral("Dane!A1"))}}); }},
        {"a hyperlink and its tool tip", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x01B8, ChecksUrlLink(QStringLiteral("http://example.com/"))},
                                 {0x0800, ChecksTip(QStringLiteral("Podpowiedź"))}});
         }},
        {"a tool tip of the hyperlink before the last", 8,
         [](HabitWorkbook &book) {
             const QByteArray other = BiffLe16(2) + BiffLe16(2) + BiffLe16(0) + BiffLe16(0);
             QByteArray second = ChecksPlaceLink(QStringLiteral("Dane!B2"));
             second.replace(0, 8, other);
             BeforeEnd(book, {{0x01B8, ChecksUrlLink(QStringLiteral("http://example.com/"))},
                              {0x01B8, second},
                              {0x0800, ChecksTip(QStringLiteral("Druga"), other)}});
         }},
        // A moniker of another kind, which xlrd passes over with what follows it.
        {"a hyperlink of an item moniker", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x01B8, CellRange + HyperlinkMark + BiffLe32(0x03) + QByteArray::fromHex("0403000000000000C000000000000046")
                                              + BiffLe32(8) + QByteArray("!Arkusz1", 8) + BiffLe32(0)}});
         }},
        {"a hyperlink with two bytes after it", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x01B8, ChecksUrlLink(QStringLiteral("http://example.com/")) + QByteArray("V\0", 2)}});
         }},
        // The sheet's settings.
        {"a window, panes, zoom, widths and label ranges", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x0055, BiffLe16(8)}, {0x0099, BiffLe16(2340)}});
             BeforeEnd(book, {{0x023E, ChecksWindow(8)},
                              {0x0041, BiffLe16(0) + BiffLe16(1) + BiffLe16(1) + BiffLe16(0) + QByteArray("\x02\x00", 2)},
                              {0x00A0, BiffLe16(3) + BiffLe16(4)},
                              {0x015F, BiffLe16(1) + BiffLe16(0) + BiffLe16(3) + BiffLe16(0) + BiffLe16(0) + BiffLe16(0)}});
         }},
        {"a window and panes of Excel 5.0", 5,
         [](HabitWorkbook &book) {
             BeforeEnd(book, {{0x023E, ChecksWindow(5)}, {0x0041, BiffLe16(0) + BiffLe16(1) + BiffLe16(1) + BiffLe16(0) + QByteArray(1, 2)}});
         }},
        // A shared formula after the formula that starts it.
        {"a shared formula", 8,
         [](HabitWorkbook &book) {
             book.sheet.insert(book.Find(0x0006) + 1, {0x04BC, BiffLe16(1) + BiffLe16(1) + QByteArray("\x03\x03", 2)
                                                                   + QByteArray("\x00\x01", 2) + BiffLe16(3) + QByteArray("\x1E\x07\x00", 3)});
         }},
        // The country, in the workbook's part and in the sheet (Excel 5.0 writes it in each).
        {"the country", 8,
         [](HabitWorkbook &book) {
             InGlobals(book, {{0x008C, Country48}});
             BeforeEnd(book, {{0x008C, Country48}});
         }},
        {"the country of Excel 5.0", 5,
         [](HabitWorkbook &book) {
             InGlobals(book, {{0x008C, Country48}});
             BeforeEnd(book, {{0x008C, Country48}});
         }},
        // Notes of Excel 5.0: one record, or a text that goes on in NOTE records of row 0xFFFF.
        {"a note of Excel 5.0", 5,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x001C, ChecksOldNote(5, "Uwaga")}}); }},
        {"a note of Excel 5.0 going on in two more", 5,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x001C, ChecksOldNote(10, "Uwa")},
                                 {0x001C, ChecksOldNoteMore("ga, ")},
                                 {0x001C, ChecksOldNoteMore("kot")}});
         }},
        // The workbook's part: the user's name (Excel's, padded with spaces; xlwt's, bytes
        // alone, whose first two read as a count), external books, sheets and names, and
        // defined names (a built-in one, an array of values).
        {"the user's name", 8, [](HabitWorkbook &book) { InGlobals(book, {{0x005C, ChecksUserName(8)}}); }},
        {"the user's name of xlwt", 8,
         [](HabitWorkbook &book) { InGlobals(book, {{0x005C, QByteArray("None") + QByteArray(108, ' ')}}); }},
        {"the user's name of Excel 5.0", 5, [](HabitWorkbook &book) { InGlobals(book, {{0x005C, ChecksUserName(5)}}); }},
        {"external books, sheets and names", 8,
         [](HabitWorkbook &book) {
             InGlobals(book, {{0x01AE, OwnBook},
                              {0x01AE, AddInBook},
                              {0x0023, AddInName},
                              {0x01AE, ChecksOtherBook({QStringLiteral("Arkusz1"), QStringLiteral("Ceny")})},
                              {0x0017, BiffLe16(2) + BiffLe16(0) + BiffLe16(0) + BiffLe16(0) + BiffLe16(2) + BiffLe16(1)
                                           + BiffLe16(1)},
                              {0x0018, ChecksName8(0x0020, QByteArray(1, 6), Area3d8, 1)},
                              {0x0018, ChecksName8(0, "Tabela", QByteArray(1, 0x3A) + BiffLe16(0) + BiffLe16(0) + BiffLe16(1))},
                              // ={1,2}: an array token, its values after the formula.
                              {0x0018, ChecksName8(0, "Para", QByteArray(1, 0x60) + QByteArray(7, '\0'))
                                           + QByteArray(1, 1) + BiffLe16(0) + QByteArray(1, 1) + BiffDouble(1)
                                           + QByteArray(1, 1) + BiffDouble(2)}});
         }},
        {"external sheets and a built-in name of Excel 5.0", 5,
         [](HabitWorkbook &book) {
             InGlobals(book, {{0x0017, QByteArray("\x04\x03" "Dane", 6)},
                              {0x0017, QByteArray("\x01\x04", 2)},
                              {0x0018, QByteArray("\x20\x00\x00\x01", 4) + BiffLe16(21) + BiffLe16(1) + BiffLe16(1)
                                           + QByteArray(4, '\0') + QByteArray(1, 6) + QByteArray(1, 0x3B) + BiffLe16(0xFFFF)
                                           + QByteArray(8, '\0') + BiffLe16(0) + BiffLe16(0) + BiffLe16(0) + BiffLe16(3)
                                           + QByteArray("\x00\x03", 2)}});
         }},
        // Gnumeric: a name whose formula refers relative to the cell it is used in, which xlrd
        // refuses.
        {"a name of a relative reference", 8,
         [](HabitWorkbook &book) {
             InGlobals(book, {{0x0018, ChecksName8(0, "Obok", QByteArray(1, 0x2C) + BiffLe16(0) + BiffLe16(0xC001))}});
         },
         true},
        // JExcelAPI's copy of a workbook calling an add-in's function: the function's name after
        // the country, before any external book (the add-in's dropped).
        {"JExcelAPI's add-in name before the external books", 8,
         [](HabitWorkbook &book) {
             InGlobals(book, {{0x008C, Country48},
                              {0x0023, JExcelApiAddInName},
                              {0x01AE, OwnBook},
                              {0x0017, BiffLe16(1) + BiffLe16(1) + BiffLe16(0xFFFE) + BiffLe16(0xFFFE)}});
         },
         true},
        // SheetJS: a link to a place in a file given by a relative path, the place in the path.
        {"SheetJS's link to a place in a file", 8,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x01B8, SheetJsFilePlaceLink("dane/plik.xls#Arkusz1!A1")}}); },
         true},
    };
    for (const Form &form : forms) {
        SCOPED_TRACE(form.what);
        HabitWorkbook book = SoundWorkbook(form.version);
        form.change(book);
        const QString path = WriteWorkbook(QStringLiteral("forma.xls"), book.Stream());
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines, QStringList{SoundHeadings} + SoundLines);
        if (form.xlrdRefuses)
            EXPECT_FALSE(XlrdReads(path));
        else
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dane")});
    }
}

// The same records damaged: grown over the cell after them, cut short, out of the order they
// rely on, without the records that go on with them. Each is refused naming the record, as xlrd
// refuses it.
TEST_F(WorkbookChecksTest, DamagedRecordsAreRefusedNamingThem)
{
    struct Damage
    {
        const char *what;
        int version;
        std::function<void(HabitWorkbook &)> change;
        QString reason;
        // xlrd reads the copy (without the cell the record took in): ours is stricter.
        bool xlrdReads = false;
    };
    const QByteArray object = ChecksCommentObject(1);
    const QByteArray note = ChecksNote8(1);
    const QByteArray link = ChecksUrlLink(QStringLiteral("http://example.com/"));
    const QByteArray tip = ChecksTip(QStringLiteral("Podpowiedź"));
    const QByteArray otherBook = ChecksOtherBook({QStringLiteral("Arkusz1")});
    const QByteArray name = ChecksName8(0x0020, QByteArray(1, 6), Area3d8);
    const QByteArray fileLink = SheetJsFilePlaceLink("plik.xls");
    const QByteArray describedLink = SheetJsFilePlaceLink("plik.xls#A1", QStringLiteral("Łącze 1"));
    const auto wrongLength = [](int id, qsizetype length) {
        return QStringLiteral("rekord 0x%1 w arkuszu Dane ma złą długość (%2)")
            .arg(QString::number(id, 16).rightJustified(4, QLatin1Char('0')).toUpper(), QString::number(length));
    };
    const Damage damages[] = {
        // A text of an object needs an object before it in the sheet, and CONTINUE records right
        // after it for its characters and runs.
        {"an object's text without an object", 8,
         [](HabitWorkbook &book) {
             QList<HabitRecord> comment = ChecksComment();
             comment.removeFirst();
             BeforeEnd(book, comment);
         },
         "rekord 0x01B6 w arkuszu Dane stoi nie na swoim miejscu"},
        {"an object's text without its characters", 8,
         [](HabitWorkbook &book) {
             QList<HabitRecord> comment = ChecksComment();
             comment.removeAt(2);
             comment.removeAt(2);
             BeforeEnd(book, comment);
         },
         "brak dalszego ciągu rekordu 0x01B6 w arkuszu Dane"},
        {"an object's text without its runs", 8,
         [](HabitWorkbook &book) {
             QList<HabitRecord> comment = ChecksComment();
             comment.removeAt(3);
             BeforeEnd(book, comment);
         },
         "brak dalszego ciągu rekordu 0x01B6 w arkuszu Dane"},
        {"an object's runs cut short", 8,
         [](HabitWorkbook &book) {
             QList<HabitRecord> comment = ChecksComment();
             comment[3].data.chop(1);
             BeforeEnd(book, comment);
         },
         "rekord 0x003C w arkuszu Dane ma złą długość (15)"},
        {"an object's text of two bytes a character cut", 8,
         [](HabitWorkbook &book) {
             QList<HabitRecord> comment = ChecksComment();
             comment[2].data = QByteArray(1, '\x01') + ChecksUtf16(QStringLiteral("Uwaga")).chopped(1);
             BeforeEnd(book, comment);
         },
         "rekord 0x003C w arkuszu Dane ma złą długość (10)"},
        // Objects and notes grown over the number after them, or cut.
        {"an object grown over the next cell", 8,
         [&](HabitWorkbook &book) {
             BeforeNumber(book, {{0x005D, object}});
             book.damage = Resized(0x005D, int(object.size()), NextNumber);
         },
         wrongLength(0x005D, object.size() + NextNumber)},
        {"an object cut by a byte", 8,
         [&](HabitWorkbook &book) {
             BeforeNumber(book, {{0x005D, object}});
             book.damage = Resized(0x005D, int(object.size()), -1);
         },
         wrongLength(0x005D, object.size() - 1)},
        {"an empty object", 8, [](HabitWorkbook &book) { BeforeNumber(book, {{0x005D, {}}}); }, wrongLength(0x005D, 0)},
        {"a note grown over the next cell", 8,
         [&](HabitWorkbook &book) {
             BeforeNumber(book, ChecksComment());
             book.damage = Resized(0x001C, int(note.size()), NextNumber);
         },
         wrongLength(0x001C, note.size() + NextNumber)},
        {"a note with its author cut", 8,
         [&](HabitWorkbook &book) {
             BeforeNumber(book, ChecksComment());
             book.damage = Resized(0x001C, int(note.size()), -2);
         },
         wrongLength(0x001C, note.size() - 2)},
        // Hyperlinks and their tool tips.
        {"a hyperlink cut by a byte", 8,
         [&](HabitWorkbook &book) {
             BeforeNumber(book, {{0x01B8, link}});
             book.damage = Resized(0x01B8, int(link.size()), -1);
         },
         wrongLength(0x01B8, link.size() - 1)},
        // xlrd passes over the bytes after a hyperlink with a warning, and loses the cell.
        {"a hyperlink grown over the next cell", 8,
         [&](HabitWorkbook &book) {
             BeforeNumber(book, {{0x01B8, link}});
             book.damage = Resized(0x01B8, int(link.size()), NextNumber);
         },
         wrongLength(0x01B8, link.size() + NextNumber), true},
        {"a hyperlink's place with half of a pair of UTF-16", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x01B8, ChecksPlaceLink(QStringLiteral("Dane!A1") + QChar(0xD83D))}});
         },
         "rekord 0x01B8 w arkuszu Dane ma złą zawartość"},
        // SheetJS's link to a file whose text mark is missing is read with its place in the path
        // and its own description alone.
        {"SheetJS's form of a link to a file without a place", 8,
         [&](HabitWorkbook &book) { BeforeNumber(book, {{0x01B8, fileLink}}); }, wrongLength(0x01B8, fileLink.size())},
        {"SheetJS's form of a link to a place in a file of another description", 8,
         [&](HabitWorkbook &book) { BeforeNumber(book, {{0x01B8, describedLink}}); },
         wrongLength(0x01B8, describedLink.size())},
        {"a tool tip without a hyperlink", 8,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x0800, ChecksTip(QStringLiteral("Podpowiedź"))}}); },
         "rekord 0x0800 w arkuszu Dane stoi nie na swoim miejscu"},
        {"a tool tip of another range than its hyperlink's", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x01B8, ChecksUrlLink(QStringLiteral("http://example.com/"))},
                                 {0x0800, ChecksTip(QStringLiteral("Podpowiedź"), BiffLe16(2) + BiffLe16(2) + BiffLe16(0) + BiffLe16(0))}});
         },
         "rekord 0x0800 w arkuszu Dane stoi nie na swoim miejscu"},
        {"a tool tip grown over the next cell", 8,
         [&](HabitWorkbook &book) {
             BeforeNumber(book, {{0x01B8, link}, {0x0800, tip}});
             book.damage = Resized(0x0800, int(tip.size()), NextNumber);
         },
         wrongLength(0x0800, tip.size() + NextNumber)},
        // The next hyperlink's tool tip then follows a hyperlink of another range: the grown
        // tip is named, not the sound one after it.
        {"a tool tip grown over the next hyperlink", 8,
         [&](HabitWorkbook &book) {
             const QByteArray other = BiffLe16(2) + BiffLe16(2) + BiffLe16(0) + BiffLe16(0);
             QByteArray second = ChecksPlaceLink(QStringLiteral("Dane!B2"));
             second.replace(0, 8, other);
             BeforeNumber(book, {{0x01B8, link}, {0x0800, tip}, {0x01B8, second}, {0x0800, ChecksTip(QStringLiteral("Druga"), other)}});
             book.damage = Resized(0x0800, int(tip.size()), 4 + int(second.size()));
         },
         wrongLength(0x0800, tip.size() + 4 + ChecksPlaceLink(QStringLiteral("Dane!B2")).size())},
        // The sheet's settings grown or cut.
        {"label ranges grown over the next cell", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x015F, BiffLe16(0) + BiffLe16(0)}});
             book.damage = Resized(0x015F, 4, NextNumber);
         },
         "rekord 0x015F w arkuszu Dane ma złą długość (22)"},
        {"a zoom grown over the next cell", 8,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x00A0, BiffLe16(3) + BiffLe16(4)}});
             book.damage = Resized(0x00A0, 4, NextNumber);
         },
         "rekord 0x00A0 w arkuszu Dane ma złą długość (22)"},
        {"panes cut", 8,
         [](HabitWorkbook &book) { BeforeEnd(book, {{0x0041, BiffLe16(0) + BiffLe16(1) + BiffLe16(1) + BiffLe16(0)}}); },
         "rekord 0x0041 w arkuszu Dane ma złą długość (8)"},
        {"a default column width cut", 8,
         [](HabitWorkbook &book) { BeforeEnd(book, {{0x0055, QByteArray(1, 8)}}); },
         "rekord 0x0055 w arkuszu Dane ma złą długość (1)"},
        {"a standard column width cut", 5,
         [](HabitWorkbook &book) { BeforeEnd(book, {{0x0099, {}}}); },
         "rekord 0x0099 w arkuszu Dane ma złą długość (0)"},
        {"a window cut", 8,
         [](HabitWorkbook &book) { BeforeEnd(book, {{0x023E, ChecksWindow(8).left(8)}}); },
         "rekord 0x023E w arkuszu Dane ma złą długość (8)"},
        {"a window of Excel 5.0 cut", 5,
         [](HabitWorkbook &book) { BeforeEnd(book, {{0x023E, ChecksWindow(5).left(8)}}); },
         "rekord 0x023E w arkuszu Dane ma złą długość (8)"},
        {"an array formula cut", 8,
         [](HabitWorkbook &book) { BeforeEnd(book, {{0x0221, QByteArray(13, '\0')}}); },
         "rekord 0x0221 w arkuszu Dane ma złą długość (13)"},
        {"a shared formula cut", 8,
         [](HabitWorkbook &book) { BeforeEnd(book, {{0x04BC, QByteArray(9, '\0')}}); },
         "rekord 0x04BC w arkuszu Dane ma złą długość (9)"},
        // The country of the sheet other than the workbook's.
        {"a country other than the workbook's", 8,
         [](HabitWorkbook &book) {
             InGlobals(book, {{0x008C, Country48}});
             BeforeEnd(book, {{0x008C, BiffLe16(1) + BiffLe16(48)}});
         },
         "rekord 0x008C w arkuszu Dane ma złą zawartość"},
        {"a country cut", 5, [](HabitWorkbook &book) { BeforeEnd(book, {{0x008C, BiffLe16(48)}}); },
         "rekord 0x008C w arkuszu Dane ma złą długość (2)"},
        // Notes of Excel 5.0 whose text does not go on as it says.
        {"a note of Excel 5.0 without the rest of its text", 5,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x001C, ChecksOldNote(9, "Uwa")}}); },
         "brak dalszego ciągu rekordu 0x001C w arkuszu Dane"},
        {"a note of Excel 5.0 whose rest is another note", 5,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x001C, ChecksOldNote(9, "Uwa")}, {0x001C, ChecksOldNote(3, "kot")}}); },
         "brak dalszego ciągu rekordu 0x001C w arkuszu Dane"},
        {"a note of Excel 5.0 whose rest is longer", 5,
         [](HabitWorkbook &book) { BeforeNumber(book, {{0x001C, ChecksOldNote(5, "Uwa")}, {0x001C, ChecksOldNoteMore("ga, kot")}}); },
         "rekord 0x001C w arkuszu Dane ma złą długość (13)"},
        {"a note of Excel 5.0 grown over the next cell", 5,
         [](HabitWorkbook &book) {
             BeforeNumber(book, {{0x001C, ChecksOldNote(5, "Uwaga")}});
             book.damage = Resized(0x001C, 11, NextNumber);
         },
         "rekord 0x001C w arkuszu Dane ma złą długość (29)"},
        // The workbook's part.
        {"an external name without an external book", 8,
         [](HabitWorkbook &book) { InGlobals(book, {{0x0023, AddInName}}); },
         "rekord 0x0023 w części ogólnej skoroszytu stoi nie na swoim miejscu"},
        // JExcelAPI's form of an add-in's name stands after the country alone, and holds the
        // name in UTF-16.
        {"JExcelAPI's add-in name before the country", 8,
         [](HabitWorkbook &book) { InGlobals(book, {{0x0023, JExcelApiAddInName}, {0x008C, Country48}}); },
         "rekord 0x0023 w części ogólnej skoroszytu stoi nie na swoim miejscu"},
        {"an add-in name of a byte a character before any external book", 8,
         [](HabitWorkbook &book) { InGlobals(book, {{0x008C, Country48}, {0x0023, AddInName}}); },
         "rekord 0x0023 w części ogólnej skoroszytu stoi nie na swoim miejscu"},
        {"external sheets cut", 8,
         [](HabitWorkbook &book) {
             InGlobals(book, {{0x01AE, OwnBook}, {0x0017, BiffLe16(1) + BiffLe16(0) + BiffLe16(0) + BiffLe16(0)}});
             book.damage = Resized(0x0017, 8, -1);
         },
         "rekord 0x0017 w części ogólnej skoroszytu ma złą długość (7)"},
        {"an external book whose sheet's name is cut", 8,
         [&](HabitWorkbook &book) { InGlobals(book, {{0x01AE, otherBook.chopped(1)}}); },
         QStringLiteral("rekord 0x01AE w części ogólnej skoroszytu ma złą długość (%1)").arg(otherBook.size() - 1)},
        {"a defined name whose formula is cut", 8,
         [&](HabitWorkbook &book) { InGlobals(book, {{0x0018, name.chopped(1)}}); },
         QStringLiteral("rekord 0x0018 w części ogólnej skoroszytu ma złą długość (%1)").arg(name.size() - 1)},
        {"a defined name of a token no formula has", 8,
         [](HabitWorkbook &book) { InGlobals(book, {{0x0018, ChecksName8(0, "Zle", QByteArray(1, 0x3E))}}); },
         "rekord 0x0018 w części ogólnej skoroszytu ma złą zawartość"},
        {"the user's name cut inside a character", 8,
         [](HabitWorkbook &book) { InGlobals(book, {{0x005C, BiffLe16(3) + QByteArray(1, 1) + ChecksUtf16(QStringLiteral("Jan")).chopped(1)}}); },
         "rekord 0x005C w części ogólnej skoroszytu ma złą długość (8)"},
        {"the user's name of Excel 5.0 empty", 5, [](HabitWorkbook &book) { InGlobals(book, {{0x005C, {}}}); },
         "rekord 0x005C w części ogólnej skoroszytu ma złą długość (0)"},
        {"external sheets of Excel 5.0 cut", 5, [](HabitWorkbook &book) { InGlobals(book, {{0x0017, QByteArray(1, 4)}}); },
         "rekord 0x0017 w części ogólnej skoroszytu ma złą długość (1)"},
        // A sheet's own name of Excel 5.0 gives its sheet as an external sheet of this workbook.
        {"a sheet's name of Excel 5.0 whose external sheet is another's", 5,
         [](HabitWorkbook &book) {
             InGlobals(book, {{0x0017, QByteArray("\x01\x04", 2)},
                              {0x0018, QByteArray("\x20\x00\x00\x01", 4) + BiffLe16(0) + BiffLe16(1) + BiffLe16(1)
                                           + QByteArray(4, '\0') + QByteArray(1, 6)}});
         },
         QStringLiteral("rekord 0x0018 w części ogólnej skoroszytu stoi nie na swoim miejscu")},
        // The header of an Excel 4.0 workbook's sheet, after which xlrd would read a sheet.
        {"a sheet header of Excel 4.0", 8,
         [](HabitWorkbook &book) { InGlobals(book, {{0x008F, BiffLe32(0) + QByteArray(1, 4) + "Dane"}}); },
         "rekord 0x008F w części ogólnej skoroszytu stoi nie na swoim miejscu"},
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.what);
        HabitWorkbook book = SoundWorkbook(damage.version);
        damage.change(book);
        const QString path = WriteWorkbook(QStringLiteral("uszkodzony.xls"), book.Stream());
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.endsWith(damage.reason)) << outcome.message.toStdString() << "\n" << damage.reason.toStdString();
        EXPECT_EQ(XlrdReads(path), damage.xlrdReads);
    }
}

// Streams of Excel 2.1 to 4.0: the records of their sheets xlrd parses, in the forms of those
// versions, and damaged.
TEST_F(WorkbookChecksTest, RecordsOfOldStreams)
{
    const auto bof = [](int id) {
        return HabitRecord{id, BiffLe16(0) + BiffLe16(0x0010) + (id == 0x0009 ? QByteArray() : BiffLe16(0))};
    };
    const auto label = [](int id, int row, const QByteArray &text) {
        return id == 0x0004 ? HabitRecord{id, BiffLe16(row) + BiffLe16(0) + QByteArray(3, '\0') + QByteArray(1, char(text.size())) + text}
                            : HabitRecord{id, BiffLe16(row) + BiffLe16(0) + BiffLe16(0) + BiffLe16(int(text.size())) + text};
    };
    // A sheet of a heading and a text, with `records` after the start record.
    const auto sheet = [&](int bofId, const QList<HabitRecord> &records) {
        const int labelId = bofId == 0x0009 ? 0x0004 : 0x0204;
        return HabitStreamBytes(QList<HabitRecord>{bof(bofId)} + records
                                + QList<HabitRecord>{label(labelId, 0, "Tekst"), label(labelId, 1, "zolw"), {0x000A, {}}});
    };
    const QByteArray window3 = BiffLe16(0x00B6) + BiffLe16(0) + BiffLe16(0) + QByteArray(4, '\0');
    const QByteArray window2 = QByteArray("\x00\x01\x01\x00\x01", 5) + BiffLe16(0) + BiffLe16(0) + QByteArray(1, 1) + QByteArray(4, '\0');
    struct Stream
    {
        const char *what;
        QByteArray bytes;
        // Empty for a sound stream.
        const char *reason;
    };
    const Stream streams[] = {
        {"a window, the country, the user's name and a note of Excel 4.0",
         sheet(0x0409, {{0x005C, QByteArray(1, 3) + "Jan" + QByteArray(28, ' ')},
                        {0x0056, BiffLe16(22)},
                        {0x008C, Country48},
                        {0x023E, window3},
                        {0x001C, ChecksOldNote(5, "Uwaga")}}),
         ""},
        {"a note of Excel 3.0 going on in another", sheet(0x0209, {{0x001C, ChecksOldNote(5, "Uw")}, {0x001C, ChecksOldNoteMore("aga")}}), ""},
        {"the window of Excel 2.1 and a cell format of the next cell",
         sheet(0x0009, {{0x003E, window2}, {0x0044, BiffLe16(0)}}), ""},
        // xlrd reads the window of Excel 3.0 and later in no stream of Excel 2.1.
        {"a window of Excel 3.0 in a sheet of Excel 2.1", sheet(0x0009, {{0x023E, window3}}),
         "rekord 0x023E w arkuszu stary stoi nie na swoim miejscu"},
        {"a window of Excel 2.1 cut", sheet(0x0009, {{0x003E, window2.left(12)}}), "rekord 0x003E w arkuszu stary ma złą długość (12)"},
        {"a cell format of the next cell grown", sheet(0x0009, {{0x0044, BiffLe16(0) + BiffLe16(0)}}),
         "rekord 0x0044 w arkuszu stary ma złą długość (4)"},
        {"a note of Excel 3.0 without the rest of its text", sheet(0x0209, {{0x001C, ChecksOldNote(5, "Uw")}}),
         "brak dalszego ciągu rekordu 0x001C w arkuszu stary"},
        // A cell of the shared texts, which a stream of Excel 4.0 has none of.
        {"a shared text cell in Excel 4.0", sheet(0x0409, {{0x00FD, BiffLe16(1) + BiffLe16(1) + BiffLe16(0) + BiffLe32(0)}}),
         "rekord 0x00FD w arkuszu stary stoi nie na swoim miejscu"},
        // The date system, which the reader takes (as xlrd does, it knows two).
        {"a date system of Excel 4.0 of neither kind", sheet(0x0409, {{0x0022, BiffLe16(2)}}), "nieznany system dat w arkuszu stary"},
        {"the user's name of Excel 4.0 empty", sheet(0x0409, {{0x005C, {}}}), "rekord 0x005C w arkuszu stary ma złą długość (0)"},
    };
    for (const Stream &stream : streams) {
        SCOPED_TRACE(stream.what);
        const QString path = WriteFile(QStringLiteral("stary.xls"), stream.bytes);
        const orvtest::ReadingOutcome outcome = Read(path, QStringLiteral("stary"));
        if (*stream.reason == '\0') {
            EXPECT_EQ(outcome.message, QString());
            EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("Tekst"), QStringLiteral("zolw")}));
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("stary")});
        } else {
            EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
            EXPECT_TRUE(outcome.message.endsWith(QString::fromUtf8(stream.reason))) << outcome.message.toStdString();
            EXPECT_FALSE(XlrdReads(path));
        }
    }
}

} // namespace
} // namespace orv

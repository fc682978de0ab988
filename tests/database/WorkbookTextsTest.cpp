// The texts of workbooks as their writers wrote them: the 8-bit texts of Excel 5.0/95 in the code
// page the workbook names (Mac sets among them), or in the character set its fonts name when it
// has no code-page record, and the forms of texts real writers use (an empty text without its
// option byte, a text longer than a record).

#include "database/DataSource.h"

#include "BiffBytes.h"
#include "GnumericExcel95Texts.h"
#include "RubySpreadsheetOpenNames.h"
#include "ExcelOracle.h"
#include "Oracles.h"
#include "SourceReading.h"

#include <algorithm>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace orv {
namespace {

using orvtest::BiffLe16;
using orvtest::BiffLe32;
using orvtest::BiffRecordBytes;

// The bytes of `text` in Python's codec `codec`.
QByteArray Encoded(const QString &text, const char *codec)
{
    return orvtest::RunTool(orvtest::Python3(),
                            {QStringLiteral("-c"),
                             QStringLiteral("import sys\nsys.stdout.buffer.write(sys.stdin.buffer.read().decode('utf-8')"
                                            ".encode(sys.argv[1]))"),
                             QLatin1String(codec)},
                            text.toUtf8());
}

// A code-page record that gives 0, as some writers write it.
constexpr int CodePageRecordOfZero = -1;

// The start of the workbook's own part of Gnumeric's Excel 5.0/95 stream, up to its code-page
// record naming UTF-16: the marks its writer leaves in every such stream, its start record's build
// 0x096C and year 0x07C9, and its user's name padded to 31 bytes (ms-excel-write.c).
QByteArray GnumericExcel95Start()
{
    return BiffRecordBytes(0x0809, BiffLe16(0x0500) + BiffLe16(0x0005) + BiffLe16(0x096C) + BiffLe16(0x07C9))
         + BiffRecordBytes(0x005C, QByteArray(1, '\0') + QByteArray(30, ' ')) + BiffRecordBytes(0x0042, BiffLe16(1200));
}

// An Excel 5.0 workbook of one sheet, its name and its texts given as their bytes: the code-page
// record when `codePage` is not 0 (one of 0 for CodePageRecordOfZero), a font of each character
// set of `fontCharSets`, `more` (records of the workbook's own part), a heading (`heading`,
// "Nazwa" unless given) and the texts below it. Under UTF-16 (1200) the stream is Gnumeric's, as
// its writer alone writes that code page into Excel 5.0/95.
QByteArray Excel5Stream(int codePage, const QList<int> &fontCharSets, const QByteArray &sheetName, const QList<QByteArray> &texts,
                        const QByteArray &more = {}, const QByteArray &heading = "Nazwa")
{
    const QByteArray bof5 = BiffLe16(0x0500) + BiffLe16(0x0005) + BiffLe16(0x0DBB) + BiffLe16(0x07CC);
    QByteArray globals = BiffRecordBytes(0x0809, bof5);
    if (codePage == 1200)
        globals = GnumericExcel95Start();
    else if (codePage != 0)
        globals += BiffRecordBytes(0x0042, BiffLe16(qMax(codePage, 0)));
    for (const int charSet : fontCharSets) {
        // Height, options, colour, weight, escapement, underline, family, character set, a
        // reserved byte, then the name.
        globals += BiffRecordBytes(0x0031, BiffLe16(200) + BiffLe16(0) + BiffLe16(0x7FFF) + BiffLe16(400) + BiffLe16(0)
                                               + QByteArray(1, '\0') + QByteArray(1, '\0') + QByteArray(1, char(charSet))
                                               + QByteArray(1, '\0') + QByteArray(1, 5) + "Arial");
    }
    globals += more + BiffRecordBytes(0x00E0, BiffLe16(0) + BiffLe16(0) + QByteArray(12, '\0'));
    const QByteArray entryTail = BiffLe16(0) + QByteArray(1, char(sheetName.size())) + sheetName;
    const qsizetype sheetStart = globals.size() + 4 + 4 + entryTail.size() + 4;
    globals += BiffRecordBytes(0x0085, BiffLe32(quint32(sheetStart)) + entryTail) + BiffRecordBytes(0x000A, {});
    QByteArray sheet = BiffRecordBytes(0x0809, BiffLe16(0x0500) + BiffLe16(0x0010) + BiffLe16(0x0DBB) + BiffLe16(0x07CC));
    QList<QByteArray> cells = {heading};
    cells += texts;
    for (int row = 0; row < cells.size(); ++row)
        sheet += BiffRecordBytes(0x0204, BiffLe16(row) + BiffLe16(0) + BiffLe16(0) + BiffLe16(int(cells[row].size())) + cells[row]);
    return globals + sheet + BiffRecordBytes(0x000A, {});
}

class WorkbookTextsTest : public ::testing::Test
{
protected:
    QString WriteWorkbook(const QString &name, const QByteArray &stream) const
    {
        const QString path = m_dir.filePath(name);
        WriteCompoundWorkbook(path, stream);
        return path;
    }

    // The sheet names and each sheet's records, or the refusal.
    static orvtest::ReadingOutcome Read(const QString &path)
    {
        return orvtest::OutcomeOf([&] {
            const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
            QStringList lines;
            for (const QString &sheet : database->TableNames()) {
                std::unique_ptr<Recordset> records = database->OpenRecordset(sheet);
                lines << QStringLiteral("arkusz ") + sheet << orvtest::RecordLines(*records);
            }
            return lines;
        });
    }

    QTemporaryDir m_dir;
};

// Workbooks saved on a Mac, and in the other sets of Excel's code-page record, each read by its
// own table, beside xlrd (which reads each by Python's codec of that set).
TEST_F(WorkbookTextsTest, EachCodePageIsReadInItsOwnSet)
{
    const struct
    {
        int codePage;
        const char *codec;
        QString sheet;
        QString text;
    } cases[] = {
        {10029, "mac_latin2", QStringLiteral("Ładunki"), QStringLiteral("Ładowność żółwia")},
        {10000, "mac_roman", QStringLiteral("Ärkusz1"), QStringLiteral("Café ñandú ©")},
        // Excel's older mark of the Mac's Western set.
        {0x8000, "mac_roman", QStringLiteral("Ärkusz1"), QStringLiteral("Über • Straße")},
        {10006, "mac_greek", QStringLiteral("Φύλλο"), QStringLiteral("Καλημέρα")},
        {10007, "mac_cyrillic", QStringLiteral("Лист"), QStringLiteral("Универсальный")},
        {10079, "mac_iceland", QStringLiteral("Þýðing"), QStringLiteral("Ýmislegt Ðæ")},
        {10081, "mac_turkish", QStringLiteral("Sayfa"), QStringLiteral("Şğıİ çalışma")},
        {1258, "cp1258", QStringLiteral("Trang"), QStringLiteral("Đơn Ưu đơ")},
        {1250, "cp1250", QStringLiteral("Łąka"), QStringLiteral("Zażółć gęślą jaźń")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codePage);
        const QString path = WriteWorkbook(QStringLiteral("strona%1.xls").arg(c.codePage),
                                           Excel5Stream(c.codePage, {0}, Encoded(c.sheet, c.codec), {Encoded(c.text, c.codec)}));
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz ") + c.sheet, c.text}));
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {c.sheet});
    }
}

// A code page the program cannot decode is said, never read as another.
TEST_F(WorkbookTextsTest, UnknownCodePagesAreSaid)
{
    const QString japanese = WriteWorkbook(QStringLiteral("10001.xls"), Excel5Stream(10001, {0}, "Dane", {"abc"}));
    const orvtest::ReadingOutcome outcome = Read(japanese);
    EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("stronie kodowej 10001"))) << outcome.message.toStdString();
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("uszkodzony"))) << outcome.message.toStdString();
}

// A text whose bytes are no text of the workbook's code page is damage, refused as xlrd refuses
// it (Python's codecs, strict), naming the record that holds it: a byte the code page leaves
// undefined (never read as U+FFFD), bytes of another code page under a code-page record damaged
// to name a set of two-byte characters (a lead byte without its trail), bytes that are no UTF-8,
// a number format whose count runs past its record cut after a lead byte. Where no code-page
// record names the code page (none, or one of 0), the fonts' code page or the program's own is
// taken, and a text that reads with a NUL character in it is no text of that code page either:
// Gnumeric's copy of an Excel 97 workbook, whose code-page record (UTF-16) was lost, holds its
// texts of other letters than ASCII's in UTF-16.
TEST_F(WorkbookTextsTest, TextsThatAreNoTextOfTheirCodePageAreRefused)
{
    const QByteArray lodz = Encoded(QStringLiteral("Łódź 1 ąę"), "cp1250");
    const auto format = [](int number, int count, const QByteArray &bytes) {
        return BiffRecordBytes(0x041E, BiffLe16(number) + QByteArray(1, char(count)) + bytes);
    };
    const struct
    {
        const char *what;
        int codePage;
        QList<int> fonts;
        QByteArray sheetName;
        QByteArray text;
        QByteArray more;
        QString reason;
        // xlrd reads a workbook without a code-page record in ASCII, NUL characters and all: the
        // refusal is a rule beyond it.
        bool xlrdReads = false;
    } cases[] = {
        {"a byte Windows-1253 leaves undefined", 1253, {0}, "Dane", "\xE1\xAA\xE2", {},
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane nie jest tekstem strony kodowej 1253")},
        {"Windows-1250 under a code-page record damaged to 932", 932, {0}, "Dane", lodz, {},
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane nie jest tekstem strony kodowej 932")},
        {"Windows-1250 under a code-page record damaged to UTF-8", 65001, {0}, "Dane", lodz, {},
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane nie jest tekstem strony kodowej 65001")},
        {"a byte Windows-1258 leaves undefined", 1258, {0}, "Dane", "a\x8F" "b", {},
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane nie jest tekstem strony kodowej 1258")},
        {"a sheet's name of a byte Windows-1253 leaves undefined", 1253, {0}, "Dane\xAA", "abc", {},
         QStringLiteral("tekst rekordu 0x0085 w części ogólnej skoroszytu nie jest tekstem strony kodowej 1253")},
        {"a number format cut after a lead byte", 932, {0}, "Dane", "abc", format(164, 4, "\x82\xA0\x82"),
         QStringLiteral("tekst rekordu 0x041E w części ogólnej skoroszytu nie jest tekstem strony kodowej 932")},
        {"UTF-16 without a code-page record", 0, {0}, "Dane", Encoded(QStringLiteral("Łąka"), "utf_16_le"), {},
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane ma znak NUL, a skoroszyt nie podaje strony kodowej"), true},
        {"UTF-16 under a code-page record of 0 and Cyrillic fonts", CodePageRecordOfZero, {204}, "Dane",
         Encoded(QStringLiteral("Дом 1"), "utf_16_le"), {},
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane czytany w stronie kodowej 1251, której skoroszyt nie podaje, "
                        "ma znak NUL")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteWorkbook(QStringLiteral("strona.xls"), Excel5Stream(c.codePage, c.fonts, c.sheetName, {c.text}, c.more));
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.contains(c.reason)) << outcome.message.toStdString();
        EXPECT_EQ(XlrdReads(path), c.xlrdReads);
    }
}

// What those code pages define is read, each character of the table as Python's codec reads it:
// two-byte characters of 932 (a number format of them too), the bytes of 932 that Windows' table
// reads as private-use characters, UTF-8.
TEST_F(WorkbookTextsTest, EverySequenceTheCodePageDefinesIsRead)
{
    const QByteArray japanese = Encoded(QStringLiteral("日本語 ｶﾀｶﾅ \uF8F0"), "cp932");
    const QByteArray format = BiffRecordBytes(0x041E, BiffLe16(164) + QByteArray(1, 4) + "\x82\xA0" "0;");
    const QString read = WriteWorkbook(QStringLiteral("932.xls"), Excel5Stream(932, {0}, Encoded(QStringLiteral("表"), "cp932"),
                                                                               {japanese}, format));
    const orvtest::ReadingOutcome outcome = Read(read);
    EXPECT_EQ(outcome.message, QString());
    EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz 表"), QStringLiteral("日本語 ｶﾀｶﾅ \uF8F0")}));
    ExpectSameAsXlrd(read, QStringLiteral("Excel 5.0;"), {QStringLiteral("表")});

    const QString utf8 = WriteWorkbook(QStringLiteral("65001.xls"), Excel5Stream(65001, {0}, "Dane", {QStringLiteral("Łódź \uFFFD 😀").toUtf8()}));
    EXPECT_EQ(Read(utf8).lines, (QStringList{QStringLiteral("arkusz Dane"), QStringLiteral("Łódź \uFFFD 😀")}));
}

// An Excel 5.0 workbook without a code-page record is in the set its fonts name, as spreadsheet
// programs read it; where they name several, in that of the workbook's first font. A code-page
// record of 0 names no code page: the fonts name the set all the same. Where they name none, see
// WithoutACodePageOrFontsOnlyAsciiIsRead.
TEST_F(WorkbookTextsTest, WithoutACodePageTheFontsNameTheSet)
{
    const struct
    {
        const char *what;
        QList<int> charSets;
        const char *codec;
        QString text;
        int codePage = 0;
    } cases[] = {
        {"Cyrillic fonts", {0, 204, 204}, "cp1251", QStringLiteral("Универсальный")},
        {"Greek fonts", {161}, "cp1253", QStringLiteral("Καλημέρα")},
        {"several sets, the first font's", {204, 161}, "cp1251", QStringLiteral("Лист")},
        {"Cyrillic fonts and a code page of 0", {0, 204, 204}, "cp1251", QStringLiteral("Универсальный"), CodePageRecordOfZero},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteWorkbook(QStringLiteral("czcionki.xls"),
                                           Excel5Stream(c.codePage, c.charSets, "Dane", {Encoded(c.text, c.codec)}));
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz Dane"), c.text}));
    }
}

// An Excel 5.0/95 workbook whose records name no code page (no code-page record, or one of 0, and
// fonts naming no character set) holds ASCII alone, as xlrd reads it: a text with a byte of 0x80
// or more (Cyrillic, Greek, Big5, Polish) is refused naming its record, never read as letters of
// some code page taken at a guess. ASCII reads. No writer in use writes such a workbook; the one
// real one known, the Excel 5.0 example of Debian's libdbd-excel-perl (`newxl.xls`), holds
// Japanese texts, and xlrd refuses it too. Excel 2.1 to 4.0 keep the program's own code page.
TEST_F(WorkbookTextsTest, WithoutACodePageOrFontsOnlyAsciiIsRead)
{
    const struct
    {
        const char *what;
        int codePage;
        QList<int> charSets;
        QByteArray sheetName;
        QByteArray text;
        QString reason;   // empty: read as ASCII
    } cases[] = {
        {"Cyrillic, no code-page record", 0, {0, 1}, "Dane", Encoded(QStringLiteral("Данные"), "cp1251"),
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane ma bajty spoza ASCII")},
        {"Greek, a code-page record of 0", CodePageRecordOfZero, {0}, "Dane", Encoded(QStringLiteral("Καλημέρα"), "cp1253"),
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane ma bajty spoza ASCII")},
        {"Big5, no fonts", 0, {}, "Dane", Encoded(QStringLiteral("中文資料"), "big5"),
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane ma bajty spoza ASCII")},
        {"Polish, no fonts and a code-page record of 0", CodePageRecordOfZero, {}, "Dane", Encoded(QStringLiteral("Łódź"), "cp1250"),
         QStringLiteral("tekst rekordu 0x0204 w arkuszu Dane ma bajty spoza ASCII")},
        {"a sheet's name of Cyrillic", 0, {0}, Encoded(QStringLiteral("Лист"), "cp1251"), "abc",
         QStringLiteral("tekst rekordu 0x0085 w części ogólnej skoroszytu ma bajty spoza ASCII")},
        {"ASCII", 0, {0, 1}, "Dane", "Kwota 1\tx", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteWorkbook(QStringLiteral("bez-strony.xls"), Excel5Stream(c.codePage, c.charSets, c.sheetName, {c.text}));
        const orvtest::ReadingOutcome outcome = Read(path);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(outcome.message, QString());
            EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz Dane"), QString::fromLatin1(c.text)}));
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dane")});
            continue;
        }
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.contains(c.reason + QStringLiteral(", a skoroszyt nie podaje strony kodowej")))
            << outcome.message.toStdString();
        EXPECT_FALSE(XlrdReads(path));
    }

    // An Excel 3.0 worksheet standing alone without a code-page record: the program's own.
    const auto label = [](int row, const QByteArray &text) {
        return BiffRecordBytes(0x0204, BiffLe16(row) + BiffLe16(0) + BiffLe16(0) + BiffLe16(int(text.size())) + text);
    };
    const QString excel3 = m_dir.filePath(QStringLiteral("arkusz3.xls"));
    QFile file(excel3);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BiffRecordBytes(0x0209, BiffLe16(0) + BiffLe16(0x0010) + BiffLe16(0)) + label(0, "Nazwa")
               + label(1, Encoded(QStringLiteral("Łódź"), "cp1250")) + BiffRecordBytes(0x000A, {}));
    file.close();
    const orvtest::ReadingOutcome old = Read(excel3);
    EXPECT_EQ(old.message, QString());
    EXPECT_EQ(old.lines, (QStringList{QStringLiteral("arkusz arkusz3"), QStringLiteral("Łódź")}));

    const orvtest::ReadingOutcome example = Read(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/libdbd-excel-newxl.xls"));
    EXPECT_EQ(example.number, DbNotThisKindOfFile);
    EXPECT_TRUE(example.message.contains(QStringLiteral("ma bajty spoza ASCII, a skoroszyt nie podaje strony kodowej")))
        << example.message.toStdString();
    EXPECT_TRUE(example.message.contains(QStringLiteral("tekst rekordu 0x"))) << example.message.toStdString();
}

// Texts as writers in use write them. An empty text cell of Excel 97 in 8 bytes, its length 0
// and no option byte (a text of no characters needs none), as a real-world workbook of another
// reader's tests holds it: xlrd and LibreOffice read it. And a text of Excel 95 longer than a
// record holds, which Gnumeric writes as a text cell followed by a CONTINUE record: read whole,
// as Gnumeric reads it (xlrd and LibreOffice cut it at the record's end).
TEST_F(WorkbookTextsTest, TextsAsRealWritersWriteThem)
{
    const QByteArray bof8 = BiffLe16(0x0600) + BiffLe16(0x0005) + BiffLe16(0x0DBB) + BiffLe16(0x07CC) + QByteArray(8, '\0');
    QByteArray globals = BiffRecordBytes(0x0809, bof8) + BiffRecordBytes(0x00E0, BiffLe16(0) + BiffLe16(0) + QByteArray(16, '\0'));
    const QByteArray entryTail = BiffLe16(0) + QByteArray(1, 4) + QByteArray(1, '\0') + "Dane";
    const qsizetype sheetStart = globals.size() + 4 + 4 + entryTail.size() + 4;
    globals += BiffRecordBytes(0x0085, BiffLe32(quint32(sheetStart)) + entryTail) + BiffRecordBytes(0x000A, {});
    const auto label = [](int row, const QByteArray &text) {
        const QByteArray head = BiffLe16(row) + BiffLe16(0) + BiffLe16(0) + BiffLe16(int(text.size()));
        return BiffRecordBytes(0x0204, text.isEmpty() ? head : head + QByteArray(1, '\0') + text);
    };
    QByteArray sheet = BiffRecordBytes(0x0809, BiffLe16(0x0600) + BiffLe16(0x0010) + BiffLe16(0x0DBB) + BiffLe16(0x07CC) + QByteArray(8, '\0'));
    sheet += label(0, "Nazwa") + label(1, "pierwszy") + label(2, {}) + label(3, "ostatni") + BiffRecordBytes(0x000A, {});
    const QString empty = WriteWorkbook(QStringLiteral("pusty-tekst.xls"), globals + sheet);
    EXPECT_EQ(Read(empty).lines, (QStringList{QStringLiteral("arkusz Dane"), QStringLiteral("pierwszy"), QString(), QStringLiteral("ostatni")}));
    ExpectSameAsXlrd(empty, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dane")});

    // The text gnumeric.py --long-text writes.
    QString longText;
    for (int number = 0; longText.size() < 3000; ++number)
        longText += QStringLiteral("%1 Zażółć gęślą jaźń. ").arg(number, 4, 10, QLatin1Char('0'));
    longText.truncate(3000);
    const orvtest::ReadingOutcome outcome = Read(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/gnumeric-biff7-long-text.xls"));
    EXPECT_EQ(outcome.message, QString());
    EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz Dane"), longText + QStringLiteral("|1"), QStringLiteral("koniec|2")}));
}

// An Excel 97 text is UTF-16: half of a pair without its other half is no character, and reads
// as U+FFFD (WriteExcel's example of every character writes 2,048 such texts), never passed on
// as invalid UTF-16. A whole pair reads as its one character.
TEST_F(WorkbookTextsTest, LoneHalvesOfUtf16PairsReadAsReplacementCharacters)
{
    const QByteArray bof8 = BiffLe16(0x0600) + BiffLe16(0x0005) + BiffLe16(0x0DBB) + BiffLe16(0x07CC) + QByteArray(8, '\0');
    QByteArray globals = BiffRecordBytes(0x0809, bof8) + BiffRecordBytes(0x00E0, BiffLe16(0) + BiffLe16(0) + QByteArray(16, '\0'));
    const QByteArray entryTail = BiffLe16(0) + QByteArray(1, 4) + QByteArray(1, '\0') + "Dane";
    const qsizetype sheetStart = globals.size() + 4 + 4 + entryTail.size() + 4;
    globals += BiffRecordBytes(0x0085, BiffLe32(quint32(sheetStart)) + entryTail) + BiffRecordBytes(0x000A, {});
    const auto label = [](int row, const QList<int> &units) {
        QByteArray text;
        for (const int unit : units)
            text += BiffLe16(unit);
        return BiffRecordBytes(0x0204, BiffLe16(row) + BiffLe16(0) + BiffLe16(0) + BiffLe16(int(units.size())) + QByteArray(1, '\1') + text);
    };
    QByteArray sheet = BiffRecordBytes(0x0809, BiffLe16(0x0600) + BiffLe16(0x0010) + BiffLe16(0x0DBB) + BiffLe16(0x07CC) + QByteArray(8, '\0'));
    sheet += label(0, {'T', 'e', 'k', 's', 't'}) + label(1, {'a', 0xD83D, 'b'}) + label(2, {'a', 0xDE00, 'b'})
             + label(3, {0xDE00, 0xD83D}) + label(4, {'a', 0xD83D, 0xDE00, 'b'}) + label(5, {'z', 0xD83D})
             // Longer texts, a half at each place among four units, and a pair across them.
             + label(6, {0xD800, 'b', 'c', 'd', 'e'}) + label(7, {'a', 0xDBFF, 'c', 'd'})
             + label(8, {'a', 'b', 0xDC00, 'd', 'e', 'f'}) + label(9, {'a', 'b', 'c', 0xDFFF, 'e', 'f', 'g', 'h'})
             + label(10, {'a', 'b', 'c', 0xD83D, 0xDE00, 'f', 'g', 'h', 'i'}) + label(11, {'a', 'b', 0xD7FF, 0xE000, 'e'})
             + label(12, {'a', 'b', 'c', 'd', 0xDC00})
             + BiffRecordBytes(0x000A, {});
    const orvtest::ReadingOutcome outcome = Read(WriteWorkbook(QStringLiteral("polowki.xls"), globals + sheet));
    EXPECT_EQ(outcome.message, QString());
    EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz Dane"), QStringLiteral("a\uFFFDb"), QStringLiteral("a\uFFFDb"),
                                          QStringLiteral("\uFFFD\uFFFD"), QStringLiteral("a\U0001F600b"), QStringLiteral("z\uFFFD"),
                                          QStringLiteral("\uFFFDbcde"), QStringLiteral("a\uFFFDcd"), QStringLiteral("ab\uFFFDdef"),
                                          QStringLiteral("abc\uFFFDefgh"), QStringLiteral("abc\U0001F600fghi"), QStringLiteral("ab\uD7FF\uE000e"),
                                          QStringLiteral("abcd\uFFFD")}));
}

// A sheet's name of Excel 97 holding half of a UTF-16 pair alone (a damaged "Łąka", its first
// unit's high byte changed) is refused, as xlrd refuses it, rather than listed with U+FFFD: no
// writer writes one, and a sheet is opened by its name. A whole pair is its one character.
TEST_F(WorkbookTextsTest, SheetNamesWithHalfOfAUtf16PairAloneAreRefused)
{
    const auto workbook = [](const QList<int> &name) {
        const QByteArray bof8 = BiffLe16(0x0600) + BiffLe16(0x0005) + BiffLe16(0x0DBB) + BiffLe16(0x07CC) + QByteArray(8, '\0');
        QByteArray globals = BiffRecordBytes(0x0809, bof8) + BiffRecordBytes(0x00E0, BiffLe16(0) + BiffLe16(0) + QByteArray(16, '\0'));
        QByteArray entryTail = BiffLe16(0) + QByteArray(1, char(name.size())) + QByteArray(1, '\1');
        for (const int unit : name)
            entryTail += BiffLe16(unit);
        const qsizetype sheetStart = globals.size() + 4 + 4 + entryTail.size() + 4;
        globals += BiffRecordBytes(0x0085, BiffLe32(quint32(sheetStart)) + entryTail) + BiffRecordBytes(0x000A, {});
        const QByteArray sheet = BiffRecordBytes(0x0809, BiffLe16(0x0600) + BiffLe16(0x0010) + BiffLe16(0x0DBB) + BiffLe16(0x07CC)
                                                              + QByteArray(8, '\0'))
                                 + BiffRecordBytes(0x0204, BiffLe16(0) + BiffLe16(0) + BiffLe16(0) + BiffLe16(5) + QByteArray(1, '\0') + "Tekst")
                                 + BiffRecordBytes(0x000A, {});
        return globals + sheet;
    };
    const struct
    {
        const char *what;
        QList<int> name;
        QString read;   // null: refused
    } cases[] = {
        {"a damaged first letter", {0xD841, 0x0105, 'k', 'a'}, {}},
        {"a second half at the end", {'L', 'a', 0xDC00}, {}},
        {"a first half before a letter", {'L', 0xD83D, 'a'}, {}},
        {"a pair", {'L', 0xD83D, 0xDE00}, QStringLiteral("L\U0001F600")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteWorkbook(QStringLiteral("nazwa.xls"), workbook(c.name));
        const orvtest::ReadingOutcome outcome = Read(path);
        if (!c.read.isNull()) {
            EXPECT_EQ(outcome.message, QString());
            EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz ") + c.read}));
            EXPECT_TRUE(XlrdReads(path));
            continue;
        }
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("ma połowę pary UTF-16 bez drugiej połowy"))) << outcome.message.toStdString();
        EXPECT_FALSE(XlrdReads(path));
    }
}

// Gnumeric's Excel 95 copy of an Excel 97 workbook keeps the code page of UTF-16, and writes each
// text in ASCII when it has no other letters, else in UTF-16: read so, it holds the values of the
// workbook it copies (xlrd refuses it; Gnumeric and LibreOffice read its Polish texts as other
// letters). A synthetic one beside it: a sheet's name and texts of both kinds.
TEST_F(WorkbookTextsTest, GnumericsExcel95TextsUnderTheCodePageOfUtf16)
{
    ExpectSameAsXlrd(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/gnumeric-biff7-unicode.xls"), QStringLiteral("Excel 5.0;"),
                     {QStringLiteral("Dane"), QStringLiteral("Łąka")},
                     QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/poi-hssf.xls"));
    const QString path = WriteWorkbook(QStringLiteral("1200.xls"),
                                       Excel5Stream(1200, {0}, Encoded(QStringLiteral("Łąka"), "utf_16_le"),
                                                    {"Kwota", Encoded(QStringLiteral("Imię"), "utf_16_le"), "Data 2"}));
    EXPECT_EQ(Read(path).lines, (QStringList{QStringLiteral("arkusz Łąka"), QStringLiteral("Kwota"), QStringLiteral("Imię"),
                                             QStringLiteral("Data 2")}));
}

// Gnumeric's own Excel 5.0/95 copy (fixtures/writers/gnumeric.py --punctuation-utf16) of texts
// whose UTF-16 lies below 0x80 byte by byte, in cells and as sheets' names: dashes, quotes, "№",
// "∂", CJK are read as written; "上" and "性别", whose bytes read as printable text, as the ASCII
// the docs list them open to.
TEST_F(WorkbookTextsTest, GnumericsOwnExcel95PunctuationInUtf16)
{
    const struct
    {
        QString written;
        QString read;
    } texts[] = {
        {QStringLiteral("–"), QStringLiteral("–")},
        {QStringLiteral("„”"), QStringLiteral("„”")},
        {QStringLiteral("„ść”"), QStringLiteral("„ść”")},
        {QStringLiteral("ДА–НЕТ"), QStringLiteral("ДА–НЕТ")},
        {QStringLiteral("№"), QStringLiteral("№")},
        {QStringLiteral("∂"), QStringLiteral("∂")},
        {QStringLiteral("平成"), QStringLiteral("平成")},
        {QStringLiteral("Ростов‑на‑Дону"), QStringLiteral("Ростов‑на‑Дону")},
        {QStringLiteral("上年同期"), QStringLiteral("上年同期")},
        {QStringLiteral("上"), QStringLiteral("\nN")},
        {QStringLiteral("性别"), QStringLiteral("'`+R")},
        {QStringLiteral("ab"), QStringLiteral("ab")},
        {QStringLiteral("a\tb\t"), QStringLiteral("a\tb\t")},
        {QStringLiteral("Łąka – „łąka”"), QStringLiteral("Łąka – „łąka”")},
    };
    QStringList expected = {QStringLiteral("arkusz Teksty")};
    QStringList sheets;
    int number = 0;
    for (const auto &text : texts) {
        expected << QString::number(++number) + u'|' + text.read;
        sheets << QStringLiteral("arkusz ") + text.read << QString::number(number);
    }
    const orvtest::ReadingOutcome outcome = Read(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/forms/gnumeric-biff7-punctuation-utf16.xls"));
    EXPECT_EQ(outcome.message, QString());
    EXPECT_EQ(outcome.lines, expected + sheets);
}

// Gnumeric writes a text of the code page of UTF-16 whose characters all lie below 0x80 one byte
// a character, control characters too, and any other in UTF-16. Of an odd number of bytes it can
// only be ASCII; of an even number, all 0x01-0x7F, it is read as ASCII where its bytes read as
// printable text (with tab, line feed and carriage return) and as UTF-16 otherwise: dashes,
// quotes, "№", "∂", Polish, Cyrillic and CJK letters, whose UTF-16 holds a control byte; but as
// ASCII again where that UTF-16 holds a character Unicode leaves unassigned, which Gnumeric's
// document never holds ("x\x03yz", U+0378). Texts and sheet names alike. The rows with a reading
// of their own show what the rule cannot tell:
// Gnumeric given "性别" or "上" writes bytes that read as printable text ("'`+R", "\nN"), and given
// an even number of ASCII characters with another control character ("x\x01yz", an escape
// sequence) bytes read as UTF-16.
TEST_F(WorkbookTextsTest, GnumericsExcel95AsciiWithControlCharacters)
{
    const auto utf16 = [](const QString &text) { return Encoded(text, "utf_16_le"); };
    const auto asUtf16 = [](const QByteArray &bytes) {
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    };
    struct Case
    {
        QString given;     // what Gnumeric was given
        QByteArray bytes;  // what it writes
        QString read = {};  // null: as given
    };
    QList<Case> cases = {
        {QStringLiteral("a\tb\nc\rd"), "a\tb\nc\rd"},
        {QStringLiteral("a\tb\t"), "a\tb\t"},
        {QStringLiteral("Kwota 1"), "Kwota 1"},
        {QStringLiteral("ść"), utf16(QStringLiteral("ść"))},
        {QStringLiteral("ŻĄ"), utf16(QStringLiteral("ŻĄ"))},
        {QStringLiteral("ДА"), utf16(QStringLiteral("ДА"))},
        {QStringLiteral("Łąka 1"), utf16(QStringLiteral("Łąka 1"))},
        {QStringLiteral("Ελληνικά"), utf16(QStringLiteral("Ελληνικά"))},
        {QStringLiteral("中文"), utf16(QStringLiteral("中文"))},
        {QStringLiteral("–"), utf16(QStringLiteral("–"))},
        {QStringLiteral("„”"), utf16(QStringLiteral("„”"))},
        {QStringLiteral("„ść”"), utf16(QStringLiteral("„ść”"))},
        {QStringLiteral("ДА–НЕТ"), utf16(QStringLiteral("ДА–НЕТ"))},
        {QStringLiteral("№"), utf16(QStringLiteral("№"))},
        {QStringLiteral("∂"), utf16(QStringLiteral("∂"))},
        {QStringLiteral("平成"), utf16(QStringLiteral("平成"))},
        {QStringLiteral("性别"), utf16(QStringLiteral("性别")), QStringLiteral("'`+R")},
        {QStringLiteral("上"), utf16(QStringLiteral("上")), QStringLiteral("\nN")},
        {QStringLiteral("\x1b[0m"), "\x1b[0m", asUtf16("\x1b[0m")},
    };
    for (const int control : {0x01, 0x02, 0x03, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x10, 0x15, 0x17, 0x19, 0x1A, 0x1B, 0x1F, 0x7F}) {
        const QChar character(control);
        const QByteArray even = QByteArray("x") + char(control) + "yz";
        // Read as given: printable text, or bytes whose UTF-16 holds a character Unicode leaves
        // unassigned (U+0378, U+0B78, U+0E78, U+1778, U+1978).
        const bool asGiven = QList<int>{0x09, 0x0A, 0x0D, 0x03, 0x0B, 0x0E, 0x17, 0x19}.contains(control);
        cases.append({QStringLiteral("a") + character + u'b', QByteArray("a") + char(control) + 'b'});
        cases.append({QStringLiteral("x") + character + QStringLiteral("yz"), even, asGiven ? QString() : asUtf16(even)});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        const QString read = c.read.isNull() ? c.given : c.read;
        const QString path = WriteWorkbook(QStringLiteral("gnumeric.xls"), Excel5Stream(1200, {0}, c.bytes, {c.bytes, "Kwota"}));
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.message, QString());
        EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz ") + read, read, QStringLiteral("Kwota")}));
    }
}

// Every text of the real workbooks the tests hold, as xlrd reads them: each workbook's sheets,
// each its name and its cells' texts (xls_texts_xlrd.py). ORV_MORE_WORKBOOKS names more folders of
// workbooks to read so by hand (parted by ":").
QJsonObject RealWorkbooksTexts()
{
    QStringList folders = {QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data")};
    folders += qEnvironmentVariable("ORV_MORE_WORKBOOKS").split(u':', Qt::SkipEmptyParts);
    return QJsonDocument::fromJson(
               orvtest::RunTool(orvtest::Python3(),
                                QStringList{QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures/xls_texts_xlrd.py")}
                                    + folders))
        .object();
}

// Every text of the real workbooks the tests hold, as xlrd reads them (cells and sheets' names),
// written as Gnumeric's Excel 5.0/95 copy writes it under the code page of UTF-16 (each workbook
// once, its sheets under their names, each sheet's texts in a column), reads back as itself but
// for those listed in GnumericExcel95OpenReadings, which read as listed; each listed text stands
// in some workbook. ORV_MORE_WORKBOOKS names more folders of workbooks to try so by hand (parted
// by ":"). A text holding NUL is left out, and a workbook with a name holding one: Gnumeric
// ends a text there.
TEST_F(WorkbookTextsTest, GnumericsExcel95CopiesOfRealWorkbooksTextsReadAsWritten)
{
    const QJsonObject books = RealWorkbooksTexts();
    ASSERT_GT(books.size(), 150);
    const QByteArray sheetBof5 = BiffLe16(0x0500) + BiffLe16(0x0010) + BiffLe16(0x0DBB) + BiffLe16(0x07CC);
    const auto label = [](int row, const QByteArray &bytes) {
        return BiffRecordBytes(0x0204, BiffLe16(row) + BiffLe16(0) + BiffLe16(0) + BiffLe16(int(bytes.size())) + bytes);
    };
    const QHash<QString, QString> &readings = orvtest::GnumericExcel95OpenReadings();
    QSet<QString> listedMet;
    const auto expected = [&](const QString &text) {
        const auto listed = readings.constFind(text);
        if (listed == readings.cend())
            return text;
        listedMet.insert(text);
        return *listed;
    };
    for (auto book = books.begin(); book != books.end(); ++book) {
        SCOPED_TRACE(book.key().toStdString());
        QStringList names;
        QList<QStringList> sheetTexts;
        for (const QJsonValue &sheet : book.value().toArray()) {
            names << sheet.toArray().at(0).toString();
            QStringList kept;
            for (const QJsonValue &text : sheet.toArray().at(1).toArray()) {
                if (!text.toString().contains(QChar(0)))
                    kept << text.toString();
            }
            sheetTexts << kept;
        }
        // A name holding NUL is xlrd's reading of a name no writer wrote so (the gem's copied
        // names in UTF-16): Gnumeric would end it there, so such a workbook is no text it writes.
        if (std::any_of(names.cbegin(), names.cend(), [](const QString &name) { return name.contains(QChar(0)); }))
            continue;
        QByteArray globals = GnumericExcel95Start() + BiffRecordBytes(0x00E0, BiffLe16(0) + BiffLe16(0) + QByteArray(12, '\0'));
        QList<QByteArray> entries;
        QList<QByteArray> parts;
        for (qsizetype index = 0; index < names.size(); ++index) {
            const QByteArray name = orvtest::GnumericExcel95Bytes(names[index]);
            entries << BiffLe16(0) + QByteArray(1, char(name.size())) + name;
            QByteArray part = BiffRecordBytes(0x0809, sheetBof5) + label(0, "Tekst");
            for (qsizetype row = 0; row < sheetTexts[index].size(); ++row)
                part += label(int(row) + 1, orvtest::GnumericExcel95Bytes(sheetTexts[index][row]));
            parts << part + BiffRecordBytes(0x000A, {});
        }
        qsizetype start = globals.size() + 4;
        for (const QByteArray &entry : entries)
            start += 4 + 4 + entry.size();
        for (qsizetype index = 0; index < entries.size(); ++index) {
            globals += BiffRecordBytes(0x0085, BiffLe32(quint32(start)) + entries[index]);
            start += parts[index].size();
        }
        QByteArray stream = globals + BiffRecordBytes(0x000A, {});
        for (const QByteArray &part : parts)
            stream += part;
        try {
            const std::unique_ptr<Database> database =
                OpenDatabase(WriteWorkbook(QStringLiteral("gnumeric95.xls"), stream), QStringLiteral("Excel 5.0;"));
            const QStringList namesRead = database->TableNames();
            QStringList namesWritten;
            for (const QString &name : names)
                namesWritten << expected(name);
            // Sheets sharing a name are listed under names of their own (RepeatedSheetNamesTest).
            if (QSet<QString>(namesWritten.begin(), namesWritten.end()).size() == namesWritten.size())
                EXPECT_EQ(namesRead, namesWritten);
            else
                EXPECT_EQ(namesRead.size(), namesWritten.size());
            for (qsizetype index = 0; index < names.size() && index < namesRead.size(); ++index) {
                QStringList read;
                std::unique_ptr<Recordset> records = database->OpenRecordset(namesRead[index]);
                for (; !records->AtEnd(); records->MoveNext())
                    read << records->Value(QStringLiteral("Tekst")).text;
                QStringList written;
                for (const QString &text : sheetTexts[index])
                    written << expected(text);
                EXPECT_EQ(read, written) << names[index].toStdString();
            }
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString();
        }
    }
    for (auto listed = readings.cbegin(); listed != readings.cend(); ++listed)
        EXPECT_TRUE(listedMet.contains(listed.key())) << "listed, in no workbook: " << listed.key().toStdString();
}

// Every text of the real workbooks the tests hold, as xlrd reads them (cells and sheets' names),
// given to ruby-spreadsheet as a sheet's name it read and copies into a workbook of Windows-1250
// and of Windows-1252: the gem writes the bytes of the name's UTF-16 taken for characters of the
// code page (fixtures/ruby_copied_names.py), in an Excel 97 list, one byte a character where each
// character fits one. Each workbook carries the gem's own mark (every sheet holds its outline
// sizes after its size, as the gem writes a sheet it changed), of at most 200 sheets, no two of
// its names differing in case alone (such sheets are listed numbered). Each name reads back as itself but for those listed in
// RubySpreadsheetOpenNameReadings, which read as listed; each listed name stands among the texts.
// ORV_MORE_WORKBOOKS names more folders of workbooks to try so by hand (parted by ":"); their CJK
// names that are no UTF-16 by the rule read as they stand, unlisted.
// A text is fit to a sheet's name as the gem's caller must give it: the characters a name cannot
// hold (: \ / ? * [ ]) and apostrophes at its ends taken out, then cut to 31 UTF-16 units, not
// inside a pair. Left out: a text holding NUL (xlrd's reading of a name the gem wrote in UTF-16,
// no text of its own) or half of a pair alone (no name: refused in any list), and a name whose
// UTF-16 holds a byte the code page has no character for (0x81, 0x8D, 0x8F, 0x90, 0x9D in
// Windows-1252; 0x81, 0x83, 0x88, 0x90, 0x98 in Windows-1250), where the gem raises and writes no
// copy.
TEST_F(WorkbookTextsTest, RubySpreadsheetsCopiedNamesOfRealWorkbooksTextsReadAsGiven)
{
    const QJsonObject books = RealWorkbooksTexts();
    ASSERT_GT(books.size(), 150);
    const auto fit = [](const QString &text) {
        QString name;
        for (const QChar c : text) {
            if (!QStringView(u":\\/?*[]").contains(c))
                name += c;
        }
        while (name.startsWith(u'\''))
            name.remove(0, 1);
        while (name.endsWith(u'\''))
            name.chop(1);
        if (name.size() > 31)
            name.truncate(name.at(30).isHighSurrogate() ? 30 : 31);
        return name;
    };
    const auto halfAlone = [](const QString &name) {
        for (qsizetype index = 0; index < name.size(); ++index) {
            if (name.at(index).isHighSurrogate() && index + 1 < name.size() && name.at(index + 1).isLowSurrogate())
                ++index;
            else if (name.at(index).isSurrogate())
                return true;
        }
        return false;
    };
    QStringList names;
    QSet<QString> seen;
    const auto take = [&](const QString &text) {
        const QString name = fit(text);
        if (name.isEmpty() || name.contains(QChar(0)) || halfAlone(name) || seen.contains(name))
            return;
        seen.insert(name);
        names << name;
    };
    for (const QJsonValue &book : books) {
        for (const QJsonValue &sheet : book.toArray()) {
            take(sheet.toArray().at(0).toString());
            for (const QJsonValue &text : sheet.toArray().at(1).toArray())
                take(text.toString());
        }
    }
    ASSERT_GT(names.size(), 500);
    const QJsonObject stored = QJsonDocument::fromJson(
                                   orvtest::RunTool(orvtest::Python3(),
                                                    {QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures/ruby_copied_names.py"),
                                                     QStringLiteral("1250"), QStringLiteral("1252")},
                                                    QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact)))
                                   .object();
    const QByteArray bof8 = BiffLe16(0x0600) + BiffLe16(0x0005) + BiffLe16(0x0DBB) + BiffLe16(0x07CC) + QByteArray(8, '\0');
    const QByteArray sheetBof8 = BiffLe16(0x0600) + BiffLe16(0x0010) + BiffLe16(0x0DBB) + BiffLe16(0x07CC) + QByteArray(8, '\0');
    // A changed sheet as the gem writes it: its size, then its outline sizes.
    const QByteArray part = BiffRecordBytes(0x0809, sheetBof8) + BiffRecordBytes(0x0200, QByteArray(14, '\0'))
                            + BiffRecordBytes(0x0080, QByteArray(8, '\0')) + BiffRecordBytes(0x000A, {});
    // The gem's workbook of code page `codePage` whose sheets it wrote under the names `written`.
    const auto workbook = [&](int codePage, const QStringList &written) {
        QList<QByteArray> entries;
        for (const QString &name : written) {
            const bool narrow = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x100; });
            QByteArray bytes;
            if (narrow) {
                bytes = name.toLatin1();
            } else {
                for (const QChar c : name)
                    bytes += BiffLe16(c.unicode());
            }
            entries << QByteArray(1, '\0') + QByteArray(1, '\0') + char(name.size()) + char(narrow ? 0 : 1) + bytes;
        }
        QByteArray globals = BiffRecordBytes(0x0809, bof8) + BiffRecordBytes(0x0042, BiffLe16(codePage));
        qsizetype start = globals.size() + 4;
        for (const QByteArray &entry : entries)
            start += 4 + 4 + entry.size();
        for (const QByteArray &entry : entries) {
            globals += BiffRecordBytes(0x0085, BiffLe32(quint32(start)) + entry);
            start += part.size();
        }
        QByteArray stream = globals + BiffRecordBytes(0x000A, {});
        for (qsizetype index = 0; index < written.size(); ++index)
            stream += part;
        return stream + QByteArray(qMax<qsizetype>(0, 4096 - stream.size()), '\0');
    };
    for (const int codePage : {1250, 1252}) {
        SCOPED_TRACE(codePage);
        const QJsonArray copied = stored.value(QString::number(codePage)).toArray();
        ASSERT_EQ(copied.size(), names.size());
        const QHash<QString, QString> &readings = orvtest::RubySpreadsheetOpenNameReadings(codePage);
        QSet<QString> listedMet;
        // The names as given and as the gem stores them, parted into workbooks of at most 200
        // sheets, no two names of one workbook alike but for case (the list numbers those).
        struct Book
        {
            QStringList given, written;
            QSet<QString> folded;
        };
        QList<Book> parted;
        for (qsizetype index = 0; index < names.size(); ++index) {
            if (copied[index].isNull())
                continue;
            const auto listed = readings.constFind(names[index]);
            const QString read = listed == readings.cend() ? names[index] : *listed;
            const QString folded = read.toCaseFolded();
            auto book = std::find_if(parted.begin(), parted.end(),
                                     [&](const Book &one) { return one.given.size() < 200 && !one.folded.contains(folded); });
            if (book == parted.end())
                book = parted.insert(parted.end(), Book{});
            book->given << names[index];
            book->written << copied[index].toString();
            book->folded.insert(folded);
        }
        for (const Book &book : std::as_const(parted)) {
            QStringList expected;
            for (const QString &name : book.given) {
                const auto listed = readings.constFind(name);
                if (listed != readings.cend())
                    listedMet.insert(name);
                expected << (listed == readings.cend() ? name : *listed);
            }
            try {
                const std::unique_ptr<Database> database =
                    OpenDatabase(WriteWorkbook(QStringLiteral("kopia.xls"), workbook(codePage, book.written)), QStringLiteral("Excel 5.0;"));
                const QStringList read = database->TableNames();
                EXPECT_EQ(read.size(), expected.size());
                for (qsizetype index = 0; index < expected.size() && index < read.size(); ++index)
                    EXPECT_EQ(read[index], expected[index]) << "given " << book.given[index].toStdString() << ", stored "
                                                            << book.written[index].toUtf8().toHex(' ').toStdString() << " (UTF-8)";
            } catch (const OrvError &error) {
                ADD_FAILURE() << "not read: " << error.message().toStdString();
            }
        }
        for (auto listed = readings.cbegin(); listed != readings.cend(); ++listed)
            EXPECT_TRUE(listedMet.contains(listed.key())) << "listed, in no workbook: " << listed.key().toStdString();
    }
}

// Under the code page of UTF-16 a text of other letters than ASCII's is UTF-16, as xlrd decodes
// it: one of an odd number of bytes (cut or grown by one), or with half of a pair alone, is no
// text, and is refused rather than read with U+FFFD (xlrd refuses each); so is a workbook of
// Windows-1250 whose code-page record was damaged to say UTF-16, its Polish text of an odd
// length. A pair of halves is its one character. Plain xlrd is the oracle: the heading and the
// sheet's name are in UTF-16 here, which it reads as ours does.
TEST_F(WorkbookTextsTest, TextsThatAreNoUtf16UnderTheCodePageOfUtf16AreRefused)
{
    const auto utf16 = [](const QString &text) { return Encoded(text, "utf_16_le"); };
    const QByteArray lodz = utf16(QStringLiteral("Łódź 1"));
    const struct
    {
        const char *what;
        QByteArray sheetName;
        QByteArray text;
        QString read;
        QByteArray heading = {};
    } cases[] = {
        {"Gnumeric's UTF-16", utf16(QStringLiteral("Dane")), lodz, QStringLiteral("Łódź 1")},
        {"a pair of halves", utf16(QStringLiteral("Dane")), utf16(QStringLiteral("Łódź \U0001F600")), QStringLiteral("Łódź \U0001F600")},
        {"a text cut by a byte", utf16(QStringLiteral("Dane")), lodz.chopped(1), {}},
        {"a text grown by a byte", utf16(QStringLiteral("Dane")), lodz + '1', {}},
        {"half of a pair alone at the end", utf16(QStringLiteral("Dane")), utf16(QStringLiteral("Łódź ")) + BiffLe16(0xD83D), {}},
        {"half of a pair before another letter", utf16(QStringLiteral("Dane")), utf16(QStringLiteral("Łódź ")) + BiffLe16(0xD83D) + BiffLe16('1'), {}},
        {"the second half of a pair alone", utf16(QStringLiteral("Dane")), BiffLe16(0xDE00) + utf16(QStringLiteral("Łódź")), {}},
        {"a sheet's name cut by a byte", utf16(QStringLiteral("Łąka")).chopped(1), lodz, {}},
        {"Windows-1250 under a code-page record damaged to UTF-16", "Dane", Encoded(QStringLiteral("Łódź 1 ąę"), "cp1250"), {},
         "Nazwisko"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteWorkbook(QStringLiteral("utf16.xls"), Excel5Stream(1200, {0}, c.sheetName, {c.text}, {},
                                                                                      c.heading.isNull() ? utf16(QStringLiteral("Nazwa")) : c.heading));
        const orvtest::ReadingOutcome outcome = Read(path);
        if (!c.read.isNull()) {
            EXPECT_EQ(outcome.message, QString());
            EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz Dane"), c.read}));
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dane")});
        } else {
            EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
            EXPECT_TRUE(outcome.message.contains(QStringLiteral("nie jest poprawnym tekstem UTF-16"))) << outcome.message.toStdString();
            EXPECT_FALSE(XlrdReads(path));
        }
    }
}

// A workbook of another code page whose code-page record a changed byte made say UTF-16 (1250 is
// E2 04, 1200 B0 04; 1251 and 1252 lie as near): Gnumeric's rule for Excel 95 would read its texts
// as CJK and private-use characters ("Łódź" as U+F3A3 U+9F64). A text under that code page is
// printable ASCII, or UTF-16 of characters Unicode assigns outside the areas of private use, or
// ASCII Gnumeric wrote with control characters (an odd number of bytes, or UTF-16 of no such
// characters); any other is refused naming its record, as xlrd refuses these copies. Each
// workbook is read as it is under its own code page.
TEST_F(WorkbookTextsTest, TextsOfAnotherCodePageUnderARecordChangedToUtf16AreRefused)
{
    const struct
    {
        int codePage;
        const char *codec;
        QString text;
    } cases[] = {
        {1250, "cp1250", QStringLiteral("Łódź")},  // A3 F3 64 9F: U+F3A3 of private use
        {1250, "cp1250", QStringLiteral("Zażółć")},
        {1250, "cp1250", QStringLiteral("Łąk")},  // of an odd number of bytes
        {1251, "cp1251", QStringLiteral("Дома")},
        {1252, "cp1252", QStringLiteral("Café")},
        {950, "big5", QStringLiteral("中文")},  // A4 A4 A4 E5: Yi, then private use
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codec + (' ' + c.text).toStdString());
        const QByteArray bytes = Encoded(c.text, c.codec);
        const QString sound = WriteWorkbook(QStringLiteral("strona.xls"), Excel5Stream(c.codePage, {0}, "Dane", {bytes}));
        EXPECT_EQ(Read(sound).lines, (QStringList{QStringLiteral("arkusz Dane"), c.text}));
        const QString changed = WriteWorkbook(QStringLiteral("1200.xls"), Excel5Stream(1200, {0}, "Dane", {bytes}));
        const orvtest::ReadingOutcome outcome = Read(changed);
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("tekst rekordu 0x0204"))) << outcome.message.toStdString();
        EXPECT_FALSE(XlrdReads(changed));
    }
    // Gnumeric's own texts beside them: UTF-16 of assigned characters, a pair among them; ASCII
    // with a control character whose UTF-16 (U+0378) Unicode leaves unassigned.
    const QByteArray lodz = Encoded(QStringLiteral("Łódź \U0001F600"), "utf_16_le");
    const QString path = WriteWorkbook(QStringLiteral("gnumeric.xls"), Excel5Stream(1200, {0}, "Dane", {lodz, "x\x03yz"}));
    const orvtest::ReadingOutcome outcome = Read(path);
    EXPECT_EQ(outcome.message, QString());
    EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz Dane"), QStringLiteral("Łódź \U0001F600"), QStringLiteral("x\x03yz")}));
}

// SheetJS's Excel 5.0 workbook of Windows-1252 whose code-page record a changed byte made say
// UTF-16 (1252 is E4 04, 1200 B0 04), its last text "Festività calendario": 20 bytes of 1252 that
// read as UTF-16 of assigned characters (CJK, then the combining mark U+20E0), so no text tells
// it from Gnumeric's. Its stream lacks Gnumeric's marks, with its own start record and with the
// build and year LibreOffice writes there, which are Gnumeric's too: refused naming its code-page
// record, as xlrd refuses it. The fixture itself reads so.
TEST_F(WorkbookTextsTest, Excel95StreamsOfOtherWritersUnderTheCodePageOfUtf16AreRefused)
{
    QByteArray stream = WorkbookStreamOf(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers/sheetjs-biff5.xls"));
    ASSERT_EQ(stream.mid(4, 2), BiffLe16(0x0500));
    qsizetype codePageAt = -1;
    qsizetype lastLabelAt = -1;
    for (qsizetype at = 0; at + 4 <= stream.size(); at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2)) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        if (id == 0x0042 && codePageAt < 0)
            codePageAt = at + 4;
        if (id == 0x0204)
            lastLabelAt = at;
    }
    ASSERT_GT(codePageAt, 0);
    ASSERT_EQ(stream.mid(codePageAt, 2), BiffLe16(1252));
    // The last text stands in the last sheet: nothing after it says where a part starts.
    const qsizetype labelEnd = lastLabelAt + 4 + qFromLittleEndian<quint16>(stream.constData() + lastLabelAt + 2);
    const QByteArray festivita = Encoded(QStringLiteral("Festività calendario"), "cp1252");
    stream = stream.first(lastLabelAt)
           + BiffRecordBytes(0x0204, stream.mid(lastLabelAt + 4, 6) + BiffLe16(int(festivita.size())) + festivita)
           + stream.mid(labelEnd);
    const orvtest::ReadingOutcome sound = Read(WriteWorkbook(QStringLiteral("1252.xls"), stream));
    ASSERT_EQ(sound.message, QString());
    ASSERT_TRUE(sound.lines.join(u'\n').contains(QStringLiteral("Festività calendario")));
    const struct
    {
        const char *start;
        QByteArray buildAndYear;
    } cases[] = {
        {"SheetJS's", stream.mid(8, 4)},
        {"LibreOffice's", BiffLe16(0x096C) + BiffLe16(0x07C9)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        QByteArray changed = stream;
        changed.replace(8, 4, c.buildAndYear);
        changed.replace(codePageAt, 2, BiffLe16(1200));
        const QString path = WriteWorkbook(QStringLiteral("1200.xls"), changed);
        const orvtest::ReadingOutcome outcome = Read(path);
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("rekord 0x0042")) && outcome.message.contains(QStringLiteral("1200")))
            << outcome.message.toStdString();
        EXPECT_FALSE(XlrdReads(path));
    }
}

// Every Excel 5.0/95 workbook the tests hold whose code-page record names another code page, with
// that record changed to name UTF-16 (fixtures/xls_code_page_utf16_copies.py): refused naming the
// code-page record where the stream lacks Gnumeric's marks, or a record whose text is none
// Gnumeric writes under it, or read as the workbook itself, every value of its own kind, its texts
// ASCII (SheetJS's table of texts, whose "x\x01yz" Gnumeric's file of those bytes reads as UTF-16,
// is refused by the marks). ORV_MORE_WORKBOOKS names more folders to try so by hand (parted by
// ":").
TEST_F(WorkbookTextsTest, Excel95WorkbooksWithTheirCodePageRecordChangedToUtf16AreRefusedOrReadAsTheyAre)
{
    QStringList folders = {QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data")};
    folders += qEnvironmentVariable("ORV_MORE_WORKBOOKS").split(u':', Qt::SkipEmptyParts);
    const QJsonArray copies =
        QJsonDocument::fromJson(orvtest::RunTool(orvtest::Python3(),
                                                 QStringList{ExcelFixtureScript("xls_code_page_utf16_copies.py"), m_dir.path()} + folders))
            .array();
    ASSERT_GT(copies.size(), 40);
    // The sheets' names, fields and values of the workbook at `path`, or the refusal.
    const auto read = [](const QString &path) {
        return orvtest::OutcomeOf([&] {
            const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
            QStringList lines;
            for (const QString &sheet : database->TableNames()) {
                std::unique_ptr<Recordset> records = database->OpenRecordset(sheet);
                const QStringList fields = records->FieldNames();
                QStringList line;
                for (const QString &field : fields)
                    line << field;
                lines << QStringLiteral("arkusz ") + sheet << line.join(u'|');
                for (; !records->AtEnd(); records->MoveNext()) {
                    line.clear();
                    for (const QString &field : fields) {
                        const FieldValue value = records->Value(field);
                        line << (value.kind == FieldValue::Kind::Text ? QStringLiteral("t:") + value.text : KindedText(value));
                    }
                    lines << line.join(u'|');
                }
            }
            return lines;
        });
    };
    int refused = 0;
    for (const QJsonValue &copy : copies) {
        const QString path = copy.toArray().at(0).toString();
        SCOPED_TRACE(path.toStdString() + " of code page " + std::to_string(copy.toArray().at(2).toInt()));
        const orvtest::ReadingOutcome sound = read(path);
        const orvtest::ReadingOutcome changed = read(copy.toArray().at(1).toString());
        if (!sound.message.isEmpty()) {
            EXPECT_FALSE(changed.message.isEmpty());
            continue;
        }
        if (changed.message.isEmpty()) {
            EXPECT_EQ(changed.lines, sound.lines);
            continue;
        }
        ++refused;
        EXPECT_EQ(changed.number, DbNotThisKindOfFile);
        EXPECT_TRUE((changed.message.contains(QStringLiteral("tekst rekordu 0x")) || changed.message.contains(QStringLiteral("rekord 0x0042")))
                    && changed.message.contains(QStringLiteral("1200")))
            << changed.message.toStdString();
    }
    EXPECT_GT(refused, 0);
}

// Gnumeric's defined name of Polish letters in that copy: in UTF-16, two bytes for each character
// its length counts, the record ending with its formula. Read so under the code page of UTF-16
// alone, and only in that exact form (gnumeric-biff7-names-utf16.xls in WriterFormsTest is
// Gnumeric's own).
TEST_F(WorkbookTextsTest, GnumericsExcel95NamesInUtf16UnderTheCodePageOfUtf16Alone)
{
    // A name of the workbook whose formula is the number 0.23, `after` bytes after it.
    const auto name = [](int characters, const QByteArray &bytes, const QByteArray &after = {}) {
        const QByteArray formula = QByteArray(1, 0x1F) + orvtest::BiffDouble(0.23);
        return BiffRecordBytes(0x0018, BiffLe16(0) + QByteArray(1, '\0') + QByteArray(1, char(characters))
                                           + BiffLe16(int(formula.size())) + QByteArray(8, '\0') + bytes + formula + after);
    };
    const QByteArray laki = Encoded(QStringLiteral("Łąki"), "utf_16_le");
    const struct
    {
        const char *form;
        int codePage;
        QByteArray record;
        bool read;
    } cases[] = {
        {"Gnumeric's", 1200, name(4, laki), true},
        {"of ASCII", 1200, name(5, "Kwoty"), true},
        {"under another code page", 1250, name(4, laki), false},
        {"with a byte after its formula", 1200, name(4, laki, QByteArray(1, '\0')), false},
        {"with half of a pair alone", 1200, name(2, BiffLe16(0xD800) + BiffLe16('a')), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const QString path = WriteWorkbook(QStringLiteral("nazwa.xls"), Excel5Stream(c.codePage, {0}, "Dane", {"Kwota"}, c.record));
        const orvtest::ReadingOutcome outcome = Read(path);
        if (c.read)
            EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("arkusz Dane"), QStringLiteral("Kwota")})) << outcome.message.toStdString();
        else
            EXPECT_TRUE(outcome.message.contains(QStringLiteral("rekord 0x0018"))) << outcome.message.toStdString();
    }
}

} // namespace
} // namespace orv

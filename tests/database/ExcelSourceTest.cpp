#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "Oracles.h"
#include "SourceReading.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMultiMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace orv {
namespace {

// The values of every record of a sheet as text, one record a line, fields joined by "|".
QStringList RecordTexts(Database &database, const QString &sheet)
{
    return orvtest::RecordLines(*database.OpenRecordset(sheet));
}

// Runs the workbook-writing script `script` of fixtures/ for a workbook at `path` in the 1900 or
// the 1904 date system: what it prints.
QByteArray WriteWorkbookByScript(const char *script, const QString &path, bool dateMode1904)
{
    QStringList arguments = {ExcelFixtureScript(script), path};
    if (dateMode1904)
        arguments.append(QStringLiteral("--1904"));
    return orvtest::RunTool(orvtest::Python3(), arguments);
}

void ExpectExcel97Workbook(const QString &path);

class ExcelSourceTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QString WriteFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

TEST_F(ExcelSourceTest, Excel97WorkbookSheetsAndValues)
{
    for (const bool dateMode1904 : {false, true}) {
        SCOPED_TRACE(dateMode1904 ? "1904" : "1900");
        const QString path = Path(QStringLiteral("zeszyt97-%1.xls").arg(dateMode1904 ? 1904 : 1900));
        WriteWorkbookByScript("xls_write_biff8.py", path, dateMode1904);
        ExpectExcel97Workbook(path);
    }
}

void ExpectExcel97Workbook(const QString &path)
{
    const QStringList names = {QStringLiteral("Dane \"cytat\"; z blankiem"), QStringLiteral("Łączka"),
                               QStringLiteral("Pusty")};
    const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
    ASSERT_EQ(database->TableNames(), names);

    std::unique_ptr<Recordset> records = database->OpenRecordset(names[0]);
    EXPECT_EQ(records->FieldNames(), (QStringList{QStringLiteral("Imię"), QStringLiteral("Liczba"),
                                                  QStringLiteral("Kiedy"), QStringLiteral("Prawda"),
                                                  QStringLiteral("Uwagi")}));
    EXPECT_EQ(records->Value(QStringLiteral("imię")).kind, FieldValue::Kind::Text);
    EXPECT_EQ(records->Value(QStringLiteral("LICZBA")).kind, FieldValue::Kind::Number);
    EXPECT_EQ(records->Value(QStringLiteral("Kiedy")).kind, FieldValue::Kind::DateTime);
    records->MoveNext();
    EXPECT_EQ(records->Value(QStringLiteral("Imię")).kind, FieldValue::Kind::Null);

    // Yes/no cells come as 1 and 0, as the library gives them; a time alone (day 0 of either date
    // system) has no date.
    EXPECT_EQ(RecordTexts(*database, names[0]),
              (QStringList{QStringLiteral("Zażółć gęślą jaźń|42|2024-02-29|1|ŻÓŁW"),
                           QStringLiteral("|-0.25|1999-12-31 13:04:05|0|"),
                           QStringLiteral("<b>&amp;</b>|1E+15|06:30:00||"),
                           QStringLiteral("|1.5E-07|||ostatni"), QStringLiteral("|123456789012|||")}));
    EXPECT_EQ(RecordTexts(*database, names[1]), QStringList{QStringLiteral("7")});
    EXPECT_TRUE(RecordTexts(*database, names[2]).isEmpty());

    ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names);
}

// tests/database/data/excel95.xls: an Excel 95 (BIFF5) workbook written by another program
// (Gnumeric's ssconvert, from a UTF-8 CSV file, with WINDOWS_LANGUAGE=pl so that it chose the
// Polish code page 1250).
TEST_F(ExcelSourceTest, Excel95WorkbookWrittenByAnotherProgram)
{
    const QString path = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/excel95.xls");
    const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
    ASSERT_EQ(database->TableNames(), QStringList{QStringLiteral("Łąki")});
    std::unique_ptr<Recordset> records = database->OpenRecordset(QStringLiteral("Łąki"));
    EXPECT_EQ(records->FieldNames(), (QStringList{QStringLiteral("Nazwa"), QStringLiteral("Ilość"),
                                                  QStringLiteral("Data"), QStringLiteral("Godzina")}));
    // The last column holds dates with their times of day under a format that shows the date
    // alone: a date is read whole, as xlrd reads it, whatever its format shows.
    EXPECT_EQ(RecordTexts(*database, QStringLiteral("Łąki")),
              (QStringList{QStringLiteral("Zażółć gęślą jaźń|42|2024-02-29|1999-12-31 13:04:05"),
                           QStringLiteral("Łódź|-0.25|1999-12-31|2024-01-01 18:00:00"),
                           QStringLiteral("Świętokrzyskie|1234567||"), QStringLiteral("|2.5|1901-01-01|")}));
    ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Łąki")});
}

// ---- Plain Excel 2.1, 3.0 and 4.0 streams, written here record by record ----

using orvtest::BiffDouble;
using orvtest::BiffLe16;
using orvtest::BiffLe32;
using orvtest::BiffRecordBytes;

// One cell of a written sheet.
struct BiffTestCell
{
    enum Kind
    {
        Blank,
        Label,
        Number,    // a NUMBER record, in the cell format `format`
        RkNumber,  // an RK record (`number` must be exact in that form), in `format`
        Boolean,
        Error,
        FormulaText,
        FormulaNumber,
        Integer,   // Excel 2.1's INTEGER record
    };
    Kind kind = Blank;
    QString text;
    double number = 0;
    int format = 0;  // index into BiffTestFormats()
};

BiffTestCell BiffLabel(const QString &text)
{
    return {BiffTestCell::Label, text};
}
BiffTestCell BiffNumber(double number, int format = 0)
{
    return {BiffTestCell::Number, {}, number, format};
}

// The number formats every written sheet defines, in their order.
QStringList BiffTestFormats()
{
    return {QStringLiteral("General"),         QStringLiteral("0.00"),     QStringLiteral("yyyy-mm-dd"),
            QStringLiteral("yyyy-mm-dd hh:mm:ss"), QStringLiteral("hh:mm"), QStringLiteral("0\" dni\""),
            QStringLiteral("[Red]0.00")};
}
enum
{
    BiffFormatDate = 2,
    BiffFormatDateTime = 3,
    BiffFormatTime = 4,
    BiffFormatDays = 5,
    BiffFormatRed = 6,
};

quint32 BiffRkOf(double number)
{
    const double hundredths = number * 100;
    if (number == std::trunc(number) && std::fabs(number) < (1 << 29))
        return (static_cast<quint32>(static_cast<qint32>(number)) << 2) | 2;
    if (hundredths == std::trunc(hundredths) && std::fabs(hundredths) < (1 << 29))
        return (static_cast<quint32>(static_cast<qint32>(hundredths)) << 2) | 3;
    quint64 bits;
    std::memcpy(&bits, &number, sizeof bits);
    return static_cast<quint32>(bits >> 32) & 0xFFFFFFFCu;
}

class BiffTestWriter
{
public:
    BiffTestWriter(int version, int codePage) : m_version(version), m_codePage(codePage) {}

    QByteArray Encode(const QString &text) const
    {
        return orvtest::RunTool(QStringLiteral("iconv"),
                                {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                 QStringLiteral("CP%1").arg(m_codePage)},
                                text.toUtf8());
    }

    QByteArray ShortString(const QString &text) const
    {
        const QByteArray bytes = Encode(text);
        return QByteArray(1, static_cast<char>(bytes.size())) + bytes;
    }

    int BofId() const { return m_version == 2 ? 0x0009 : m_version == 3 ? 0x0209 : 0x0409; }

    // A worksheet from its start record to its end record.
    QByteArray Sheet(const QList<QList<BiffTestCell>> &rows, bool dateMode1904, bool withCodePage) const
    {
        // The start record holds the version and the kind of stream, and from Excel 3.0 on two
        // bytes more.
        QByteArray out = BiffRecordBytes(BofId(), BiffLe16(m_version * 0x100) + BiffLe16(0x0010)
                                                      + (m_version == 2 ? QByteArray() : BiffLe16(0)));
        if (withCodePage)
            out += BiffRecordBytes(0x0042, BiffLe16(m_codePage));
        out += BiffRecordBytes(0x0022, BiffLe16(dateMode1904 ? 1 : 0));
        const QStringList formats = BiffTestFormats();
        for (const QString &format : formats) {
            if (m_version == 4)
                out += BiffRecordBytes(0x041E, BiffLe16(0) + ShortString(format));
            else
                out += BiffRecordBytes(0x001E, ShortString(format));
        }
        if (m_version >= 3) {
            // Cell format n shows number format n.
            for (int format = 0; format < formats.size(); ++format) {
                QByteArray xf(12, '\0');
                xf[1] = static_cast<char>(format);
                out += BiffRecordBytes(m_version == 3 ? 0x0243 : 0x0443, xf);
            }
        }
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                out += Cell(row, column, rows[row][column]);
        out += BiffRecordBytes(0x000A, {});
        return out;
    }

    // An Excel 4.0 workbook: its sheets bundled in the workbook stream, each behind a header
    // with its name.
    QByteArray Workbook(const QList<std::pair<QString, QList<QList<BiffTestCell>>>> &sheets) const
    {
        QByteArray out = BiffRecordBytes(0x0409, BiffLe16(0x0400) + BiffLe16(0x0100) + BiffLe16(0));
        out += BiffRecordBytes(0x0042, BiffLe16(m_codePage));
        // The offset of the first sheet header goes before the sheet list.
        QByteArray list;
        for (const auto &sheet : sheets)
            list += BiffRecordBytes(0x0085, ShortString(sheet.first));
        out += BiffRecordBytes(0x008E, BiffLe32(static_cast<quint32>(out.size() + 8 + list.size())));
        out += list;
        for (const auto &sheet : sheets) {
            const QByteArray body = Sheet(sheet.second, false, false);
            out += BiffRecordBytes(0x008F, BiffLe32(static_cast<quint32>(body.size())) + ShortString(sheet.first));
            out += body;
        }
        out += BiffRecordBytes(0x000A, {});
        return out;
    }

private:
    QByteArray Cell(int row, int column, const BiffTestCell &cell) const
    {
        if (m_version == 2)
            return Biff2Cell(row, column, cell);
        const QByteArray head = BiffLe16(row) + BiffLe16(column) + BiffLe16(cell.format);
        const QByteArray formulaTail = BiffLe16(0) + BiffLe16(3) + QByteArray("\x1E\x01\x00", 3);
        const int formulaId = m_version == 3 ? 0x0206 : 0x0406;
        switch (cell.kind) {
        case BiffTestCell::Blank:
            return BiffRecordBytes(0x0201, head);
        case BiffTestCell::Label: {
            const QByteArray bytes = Encode(cell.text);
            return BiffRecordBytes(0x0204, head + BiffLe16(static_cast<int>(bytes.size())) + bytes);
        }
        case BiffTestCell::Number:
        case BiffTestCell::Integer:
            return BiffRecordBytes(0x0203, head + BiffDouble(cell.number));
        case BiffTestCell::RkNumber:
            return BiffRecordBytes(0x027E, head + BiffLe32(BiffRkOf(cell.number)));
        case BiffTestCell::Boolean:
            return BiffRecordBytes(0x0205, head + QByteArray(1, cell.number != 0 ? 1 : 0) + QByteArray(1, 0));
        case BiffTestCell::Error:
            return BiffRecordBytes(0x0205, head + QByteArray(1, 0x07) + QByteArray(1, 1));
        case BiffTestCell::FormulaNumber:
            return BiffRecordBytes(formulaId, head + BiffDouble(cell.number) + formulaTail);
        case BiffTestCell::FormulaText: {
            const QByteArray result("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8);
            const QByteArray bytes = Encode(cell.text);
            return BiffRecordBytes(formulaId, head + result + formulaTail)
                   + BiffRecordBytes(0x0207, BiffLe16(static_cast<int>(bytes.size())) + bytes);
        }
        }
        return {};
    }

    // Excel 2.1 cells carry their number format in their second attribute byte.
    QByteArray Biff2Cell(int row, int column, const BiffTestCell &cell) const
    {
        QByteArray head = BiffLe16(row) + BiffLe16(column);
        head += QByteArray(1, '\0') + QByteArray(1, static_cast<char>(cell.format)) + QByteArray(1, '\0');
        switch (cell.kind) {
        case BiffTestCell::Label:
            return BiffRecordBytes(0x0004, head + ShortString(cell.text));
        case BiffTestCell::Integer:
            return BiffRecordBytes(0x0002, head + BiffLe16(static_cast<int>(cell.number)));
        case BiffTestCell::Number:
        case BiffTestCell::RkNumber:
            return BiffRecordBytes(0x0003, head + BiffDouble(cell.number));
        case BiffTestCell::Boolean:
            return BiffRecordBytes(0x0005, head + QByteArray(1, cell.number != 0 ? 1 : 0) + QByteArray(1, 0));
        case BiffTestCell::Error:
            return BiffRecordBytes(0x0005, head + QByteArray(1, 0x07) + QByteArray(1, 1));
        default:
            return BiffRecordBytes(0x0001, head);  // blank
        }
    }

    int m_version;
    int m_codePage;
};

// A sheet with every kind of cell these streams hold; its header row names the fields.
QList<QList<BiffTestCell>> BiffTestRows(int version)
{
    const BiffTestCell blank;
    const bool old = version == 2;
    QList<QList<BiffTestCell>> rows = {
        {BiffLabel(QStringLiteral("Nazwa")), BiffLabel(QStringLiteral("Ilość")), BiffLabel(QStringLiteral("Data")),
         BiffLabel(QStringLiteral("Wynik")), BiffLabel(QStringLiteral("Uwagi"))},
        {BiffLabel(QStringLiteral("Zażółć gęślą jaźń")), BiffNumber(42),
         BiffNumber(45351, BiffFormatDate),  // 2024-02-29
         {BiffTestCell::Boolean, {}, 1}, BiffLabel(QStringLiteral("ŻÓŁW <&>"))},
        {blank, {BiffTestCell::RkNumber, {}, -0.25}, BiffNumber(36525.544502314815, BiffFormatDateTime),
         {BiffTestCell::Error, {}, 0}, blank},
        {BiffLabel(QStringLiteral("Łódź")), {BiffTestCell::RkNumber, {}, 123456}, BiffNumber(0.25, BiffFormatTime),
         {BiffTestCell::Boolean, {}, 0}, BiffNumber(5, BiffFormatDays)},
        {blank, BiffNumber(1e15), BiffNumber(1.5e-7), blank, BiffNumber(-2.5, BiffFormatRed)},
        {blank, {BiffTestCell::RkNumber, {}, 12.34}, BiffNumber(367, BiffFormatDate), blank, blank},
        {blank, {BiffTestCell::RkNumber, {}, 0.1}, BiffNumber(59, BiffFormatDate), blank, blank},
    };
    if (old) {
        rows.append({BiffLabel(QStringLiteral("całkowita")), {BiffTestCell::Integer, {}, 65535}});
    } else {
        rows.append({{BiffTestCell::FormulaText, QStringLiteral("Świętość")}, {BiffTestCell::FormulaNumber, {}, 7.5},
                     {BiffTestCell::FormulaNumber, {}, 45292.75, BiffFormatDateTime}});
    }
    return rows;
}

struct BiffStreamCase
{
    int version;
    int codePage;
    bool dateMode1904;
    const char *connect;
};

TEST_F(ExcelSourceTest, StandAloneWorksheetsOfExcel2To4AsXlrdReadsThem)
{
    const BiffStreamCase cases[] = {
        {2, 1250, false, "Excel 3.0;"},
        {3, 1250, false, "Excel 3.0;"},
        {3, 852, true, "Excel 3.0;"},
        {4, 852, false, "Excel 4.0;"},
        {4, 1250, true, "Excel 4.0;"},
    };
    for (const BiffStreamCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "BIFF" << c.version << " CP" << c.codePage << " 1904=" << c.dateMode1904);
        const BiffTestWriter writer(c.version, c.codePage);
        const QString name = QStringLiteral("Arkusz %1 w.%2").arg(c.codePage).arg(c.version);
        const QString path = WriteFile(name + QStringLiteral(".xls"), writer.Sheet(BiffTestRows(c.version), c.dateMode1904, true));
        ExpectSameAsXlrd(path, QLatin1String(c.connect), {name});

        const std::unique_ptr<Database> database = OpenDatabase(path, QLatin1String(c.connect));
        QStringList expected = {
            QStringLiteral("Zażółć gęślą jaźń|42|2024-02-29|1|ŻÓŁW <&>"),
            QStringLiteral("|-0.25|1999-12-31 13:04:05||"),
            QStringLiteral("Łódź|123456|06:00:00|0|5"),
            QStringLiteral("|1E+15|1.5E-07||-2.5"),
            QStringLiteral("|12.34|1901-01-01||"),
            QStringLiteral("|0.1|1900-02-28||"),
            c.version == 2 ? QStringLiteral("całkowita|65535|||") : QStringLiteral("Świętość|7.5|2024-01-01 18:00:00||"),
        };
        if (c.dateMode1904) {
            // The same day numbers counted from 1 January 1904.
            expected[0].replace(QStringLiteral("2024-02-29"), QStringLiteral("2028-03-01"));
            expected[1].replace(QStringLiteral("1999-12-31"), QStringLiteral("2004-01-01"));
            expected[4].replace(QStringLiteral("1901-01-01"), QStringLiteral("1905-01-02"));
            expected[5].replace(QStringLiteral("1900-02-28"), QStringLiteral("1904-02-29"));
            expected[6].replace(QStringLiteral("2024-01-01"), QStringLiteral("2028-01-02"));
        }
        EXPECT_EQ(RecordTexts(*database, name), expected);
    }
}

TEST_F(ExcelSourceTest, Excel4WorkbookWithSeveralSheets)
{
    for (const int codePage : {1250, 852}) {
        SCOPED_TRACE(codePage);
        const BiffTestWriter writer(4, codePage);
        const QList<std::pair<QString, QList<QList<BiffTestCell>>>> sheets = {
            {QStringLiteral("Ceny \"hurt\"; ąę"), BiffTestRows(4)},
            {QStringLiteral("Żółw"), {{BiffLabel(QStringLiteral("Kod"))}, {BiffNumber(7)}, {BiffNumber(45351, BiffFormatDate)}}},
        };
        const QString path = WriteFile(QStringLiteral("zeszyt%1.xlw").arg(codePage), writer.Workbook(sheets));
        ExpectSameAsXlrd(path, QStringLiteral("Excel 4.0;"), {sheets[0].first, sheets[1].first});
        const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 4.0;"));
        EXPECT_EQ(RecordTexts(*database, QStringLiteral("Żółw")), (QStringList{QStringLiteral("7"), QStringLiteral("2024-02-29")}));
    }
}

TEST_F(ExcelSourceTest, ColumnsWithoutHeadingAndShortRows)
{
    // A column without a heading is a field when it has a cell below the heading row, also one
    // without a value (an error); column B has neither and column F only an error as heading.
    const BiffTestWriter writer(4, 1250);
    const BiffTestCell error{BiffTestCell::Error, {}, 0};
    const QString path = WriteFile(QStringLiteral("luki.xls"),
                                   writer.Sheet({{BiffLabel(QStringLiteral("A")), {}, BiffLabel(QStringLiteral("C")), {}, {},
                                                  error},
                                                 {BiffNumber(1)},
                                                 {},
                                                 {{}, {}, {}, BiffLabel(QStringLiteral("daleko")), error}},
                                                false, true));
    const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 4.0;"));
    std::unique_ptr<Recordset> records = database->OpenRecordset(QStringLiteral("luki"));
    EXPECT_EQ(records->FieldNames(),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("F4"), QStringLiteral("F5")}));
    EXPECT_EQ(RecordTexts(*database, QStringLiteral("luki")),
              (QStringList{QStringLiteral("1|||"), QStringLiteral("|||"), QStringLiteral("||daleko|")}));
    ExpectSameAsXlrd(path, QStringLiteral("Excel 4.0;"), {QStringLiteral("luki")});

    // The same in a compound workbook, with a column whose cells are formatted but empty.
    const QString compound = Path(QStringLiteral("luki97.xls"));
    orvtest::RunTool(orvtest::Python3(),
                     {QStringLiteral("-c"), QStringLiteral("import sys, xlwt\n"
                                                          "book = xlwt.Workbook(); sheet = book.add_sheet('luki')\n"
                                                          "sheet.write(0, 0, 'A'); sheet.write(0, 2, 'C')\n"
                                                          "sheet.write(1, 0, 1); sheet.write(3, 3, 'daleko')\n"
                                                          "sheet.write(2, 4, None, xlwt.easyxf('font: bold on'))\n"
                                                          "book.save(sys.argv[1])"),
                      compound});
    records = OpenDatabase(compound, QStringLiteral("Excel 5.0;"))->OpenRecordset(QStringLiteral("luki"));
    EXPECT_EQ(records->FieldNames(), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("F4")}));
    EXPECT_EQ(orvtest::RecordLines(*records),
              (QStringList{QStringLiteral("1||"), QStringLiteral("||"), QStringLiteral("||daleko")}));
}

// One cell far out in an Excel 2.1 sheet (a file of 58 bytes) is one field, not a column of empty
// fields before it; its date far past the year 9999 is an empty value.
TEST_F(ExcelSourceTest, OneCellFarOutIsOneField)
{
    const QByteArray bytes = BiffRecordBytes(0x0009, BiffLe16(0x0200) + BiffLe16(0x0010))
                             + BiffRecordBytes(0x001E, QByteArray("\x07General", 8))
                             + BiffRecordBytes(0x001E, QByteArray("\x0Ayyyy-mm-dd", 11))
                             + BiffRecordBytes(0x0003, BiffLe16(16383) + BiffLe16(247) + QByteArray("\x00\x01\x00", 3)
                                                           + BiffDouble(1e300))
                             + BiffRecordBytes(0x000A, {});
    const QString path = WriteFile(QStringLiteral("daleko.xls"), bytes);
    std::unique_ptr<Recordset> records =
        OpenDatabase(path, QStringLiteral("Excel 3.0;"))->OpenRecordset(QStringLiteral("daleko"));
    EXPECT_EQ(records->FieldNames(), QStringList{QStringLiteral("F248")});
    int count = 0;
    for (; !records->AtEnd(); records->MoveNext()) {
        ++count;
        EXPECT_EQ(records->Value(QStringLiteral("F248")).kind, FieldValue::Kind::Null) << count;
    }
    EXPECT_EQ(count, 16383);
}

// An Excel 2.1 worksheet with cell formats of its own (Excel 2.1's, of 4 bytes) and a number
// cell of Excel 3.0's kind in one of them, as some writers mix them: read in that format, as
// xlrd reads it, not refused as a number in a format the sheet does not define.
TEST_F(ExcelSourceTest, CellFormatsOfExcel2)
{
    const QByteArray bytes = BiffRecordBytes(0x0009, BiffLe16(0x0200) + BiffLe16(0x0010))
                             + BiffRecordBytes(0x001E, QByteArray("\x07General", 8))
                             + BiffRecordBytes(0x001E, QByteArray("\x0Ayyyy-mm-dd", 11))
                             + BiffRecordBytes(0x0043, QByteArray("\x00\x00\x00\x00", 4))
                             + BiffRecordBytes(0x0043, QByteArray("\x00\x00\x01\x00", 4))
                             + BiffRecordBytes(0x0004, BiffLe16(0) + BiffLe16(0) + QByteArray(3, '\0') + QByteArray("\x04" "Data", 5))
                             + BiffRecordBytes(0x0203, BiffLe16(1) + BiffLe16(0) + BiffLe16(1) + BiffDouble(45351))
                             + BiffRecordBytes(0x000A, {});
    const QString path = WriteFile(QStringLiteral("formaty2.xls"), bytes);
    EXPECT_EQ(RecordTexts(*OpenDatabase(path, QStringLiteral("Excel 3.0;")), QStringLiteral("formaty2")),
              QStringList{QStringLiteral("2024-02-29")});
    ExpectSameAsXlrd(path, QStringLiteral("Excel 3.0;"), {QStringLiteral("formaty2")});
}

// ---- Formula results of Excel 5.0 and Excel 97 workbooks, written here record by record ----

// A formula cell of a written workbook: its last result and the cell format it shows it in.
struct FormulaTestCell
{
    enum Kind
    {
        None,
        Number,
        Text,
        Boolean,
        Error,
        Plain,  // no formula: a number cell
    };
    Kind kind = None;
    double number = 0;
    QString text;
    int xf = 0;
};

// The workbook stream of an Excel 5.0 (version 5) or Excel 97 (version 8) workbook with one
// sheet: a row of headings, then rows of formula cells. Unless told otherwise, cell format 1
// shows a date format of the workbook's own, cell format 2 the built-in date format 14.
class FormulaWorkbookWriter
{
public:
    // The workbook's own number formats by their numbers, and the number format of each cell
    // format in its order.
    using Formats = QList<std::pair<int, QString>>;
    explicit FormulaWorkbookWriter(int version, bool dateMode1904 = false,
                                   Formats formats = {{164, QStringLiteral("yyyy-mm-dd")}}, QList<int> cellFormats = {0, 164, 14})
        : m_version(version), m_dateMode1904(dateMode1904), m_formats(std::move(formats)),
          m_cellFormats(std::move(cellFormats))
    {
    }

    // The sheet's headings and formula rows, in a compound file at `path`; `damage` may change
    // the workbook stream before it goes into the file.
    void Write(const QString &path, const QString &sheetName, const QStringList &headings,
               const QList<QList<FormulaTestCell>> &rows,
               const std::function<void(QByteArray &stream)> &damage = {}) const
    {
        const bool biff8 = m_version == 8;
        QByteArray bof = BiffLe16(biff8 ? 0x0600 : 0x0500) + BiffLe16(0x0005) + BiffLe16(0x0DBB) + BiffLe16(0x07CC);
        if (biff8)
            bof += QByteArray(8, '\0');
        QByteArray globals = BiffRecordBytes(0x0809, bof);
        globals += BiffRecordBytes(0x0042, BiffLe16(biff8 ? 1200 : 1250));
        globals += BiffRecordBytes(0x0022, BiffLe16(m_dateMode1904 ? 1 : 0));
        for (const auto &[number, format] : m_formats)
            globals += BiffRecordBytes(0x041E, BiffLe16(number) + String(format, biff8 ? 2 : 1));
        for (const int format : m_cellFormats)
            globals += BiffRecordBytes(0x00E0, BiffLe16(0) + BiffLe16(format) + QByteArray(biff8 ? 16 : 12, '\0'));
        const QByteArray sheetEntry = QByteArray(2, '\0') + String(sheetName, 1);
        const int sheetStart = static_cast<int>(globals.size() + 4 + 4 + sheetEntry.size() + 4);
        globals += BiffRecordBytes(0x0085, BiffLe32(static_cast<quint32>(sheetStart)) + sheetEntry);
        globals += BiffRecordBytes(0x000A, {});

        bof.replace(2, 2, BiffLe16(0x0010));
        QByteArray sheet = BiffRecordBytes(0x0809, bof);
        const int rowCount = static_cast<int>(rows.size()) + 1;
        const int columnCount = static_cast<int>(headings.size());
        sheet += biff8 ? BiffRecordBytes(0x0200, BiffLe32(0) + BiffLe32(static_cast<quint32>(rowCount)) + BiffLe16(0)
                                                     + BiffLe16(columnCount) + BiffLe16(0))
                       : BiffRecordBytes(0x0200, BiffLe16(0) + BiffLe16(rowCount) + BiffLe16(0) + BiffLe16(columnCount)
                                                     + BiffLe16(0));
        for (int column = 0; column < columnCount; ++column)
            sheet += BiffRecordBytes(0x0204, BiffLe16(0) + BiffLe16(column) + BiffLe16(0) + String(headings[column], 2));
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                sheet += Formula(row + 1, column, rows[row][column]);
        sheet += BiffRecordBytes(0x000A, {});

        QByteArray stream = globals + sheet;
        if (damage)
            damage(stream);
        WriteCompoundWorkbook(path, stream);
    }

private:
    // A string with a length of `lengthBytes` bytes: Excel 5.0 writes code-page bytes, Excel 97
    // an option byte and one byte a character, or two when a character needs them.
    QByteArray String(const QString &text, int lengthBytes) const
    {
        QByteArray bytes;
        if (m_version == 5) {
            const QByteArray encoded = BiffTestWriter(4, 1250).Encode(text);
            return (lengthBytes == 1 ? QByteArray(1, static_cast<char>(encoded.size())) : BiffLe16(int(encoded.size())))
                   + encoded;
        }
        bytes = lengthBytes == 1 ? QByteArray(1, static_cast<char>(text.size())) : BiffLe16(int(text.size()));
        return bytes + Characters(text);
    }

    // Excel 97 characters behind their option byte.
    static QByteArray Characters(const QString &text)
    {
        const bool wide = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        QByteArray bytes(1, wide ? '\x01' : '\0');
        for (const QChar c : text)
            bytes += wide ? BiffLe16(c.unicode()) : QByteArray(1, static_cast<char>(c.unicode()));
        return bytes;
    }

    QByteArray Formula(int row, int column, const FormulaTestCell &cell) const
    {
        QByteArray result;
        switch (cell.kind) {
        case FormulaTestCell::None:
            return {};
        case FormulaTestCell::Plain:
            return BiffRecordBytes(0x0203, BiffLe16(row) + BiffLe16(column) + BiffLe16(cell.xf) + BiffDouble(cell.number));
        case FormulaTestCell::Number:
            result = BiffDouble(cell.number);
            break;
        case FormulaTestCell::Text:
            // Excel 97 marks an empty text of its own; Excel 5.0 writes an empty string record.
            result = QByteArray(1, m_version == 8 && cell.text.isEmpty() ? 3 : 0) + QByteArray(5, '\0') + BiffLe16(0xFFFF);
            break;
        case FormulaTestCell::Boolean:
            result = QByteArray(1, 1) + QByteArray(1, 0) + QByteArray(1, cell.number != 0 ? 1 : 0) + QByteArray(3, '\0')
                     + BiffLe16(0xFFFF);
            break;
        case FormulaTestCell::Error:
            result = QByteArray(1, 2) + QByteArray(1, 0) + QByteArray(1, 0x07) + QByteArray(3, '\0') + BiffLe16(0xFFFF);
            break;
        }
        QByteArray out = BiffRecordBytes(0x0006, BiffLe16(row) + BiffLe16(column) + BiffLe16(cell.xf) + result + BiffLe16(0)
                                                     + BiffLe32(0) + BiffLe16(3) + QByteArray("\x1E\x01\x00", 3));
        if (cell.kind != FormulaTestCell::Text || (m_version == 8 && cell.text.isEmpty()))
            return out;
        if (m_version == 5)
            return out + BiffRecordBytes(0x0207, String(cell.text, 2));
        // A long text goes on in a CONTINUE record with an option byte of its own, here with the
        // first half in one byte a character and the rest in two.
        const qsizetype half = cell.text.size() / 2;
        if (cell.text.size() < 200)
            return out + BiffRecordBytes(0x0207, BiffLe16(int(cell.text.size())) + Characters(cell.text));
        QByteArray first = BiffLe16(int(cell.text.size())) + QByteArray(1, '\0');
        for (const QChar c : cell.text.left(half))
            first += QByteArray(1, static_cast<char>(c.unicode()));
        QByteArray rest(1, '\x01');
        for (const QChar c : cell.text.mid(half))
            rest += BiffLe16(c.unicode());
        return out + BiffRecordBytes(0x0207, first) + BiffRecordBytes(0x003C, rest);
    }

    int m_version;
    bool m_dateMode1904;
    Formats m_formats;
    QList<int> m_cellFormats;
};

// Numbers under the formats that show dates, times and both, the workbook's own and the built-in
// ones (a workbook does not define those), in both date systems, are dates and times as the
// number holds them, whatever the format shows, as xlrd reads them: 2000-01-01 18:00 under a
// format of hours and minutes is that day at 18:00 (it was read as 1899-12-31 18:00:00), a
// time alone (day 0) is a time with no date, and the built-in formats 30 and 57 of the Far East show dates
// too (they were read as numbers). A format of digits, built-in or not, shows a number.
TEST_F(ExcelSourceTest, DatesUnderEveryKindOfFormatAsXlrdReadsThem)
{
    const FormulaWorkbookWriter::Formats formats = {
        {164, QStringLiteral("yyyy-mm-dd")},       {165, QStringLiteral("hh:mm")},
        {166, QStringLiteral("yyyy-mm-dd hh:mm:ss")}, {167, QStringLiteral("[$-415]d mmmm yyyy;@")},
        {168, QStringLiteral("0.00\" dni\"")},       {169, QStringLiteral("[h]:mm:ss")}};
    // Cell format n shows the number format at place n.
    const QList<int> cellFormats = {0, 164, 165, 166, 167, 168, 169, 14, 18, 20, 22, 30, 45, 46, 47, 57, 2};
    QStringList headings;
    for (const int format : cellFormats)
        headings.append(QStringLiteral("f%1").arg(format));
    // The last second of 9999 and the first day past it, and the first day of the year 1 and the
    // day before it, in the 1900 and the 1904 system.
    const QList<double> numbers = {36526.75, 0.5, 0, 1, 59, 60, 61, 45351.999999, 2.0000001, -0.5, 1e7,
                                   2958465.999988426, 2958466, 2957003.999988426, 2957004,
                                   -693594, -693595, -695055, -695056};
    QList<QList<FormulaTestCell>> rows;
    for (const double number : numbers) {
        QList<FormulaTestCell> row;
        for (int xf = 0; xf < cellFormats.size(); ++xf)
            row.append({FormulaTestCell::Plain, number, {}, xf});
        rows.append(row);
    }
    for (const int version : {5, 8}) {
        for (const bool dateMode1904 : {false, true}) {
            SCOPED_TRACE(testing::Message() << "version " << version << " 1904=" << dateMode1904);
            const QString path = Path(QStringLiteral("daty%1-%2.xls").arg(version).arg(dateMode1904));
            FormulaWorkbookWriter(version, dateMode1904, formats, cellFormats).Write(path, QStringLiteral("Daty"), headings, rows);
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Daty")});
            // A few written out, so that the comparison cannot pass on two wrong readings.
            const QStringList lines = RecordTexts(*OpenDatabase(path, QStringLiteral("Excel 5.0;")), QStringLiteral("Daty"));
            ASSERT_EQ(lines.size(), numbers.size());
            // The bounds of the years 1 to 9999 under yyyy-mm-dd: a day past them is no date.
            const auto underDateFormat = [&lines](int row) { return lines[row].split(u'|').value(1); };
            const int bounds = dateMode1904 ? 13 : 11;
            EXPECT_EQ(underDateFormat(bounds), QStringLiteral("9999-12-31 23:59:59"));
            EXPECT_EQ(underDateFormat(bounds + 1), QString());
            EXPECT_EQ(underDateFormat(bounds + 4), QStringLiteral("0001-01-01"));
            EXPECT_EQ(underDateFormat(bounds + 5), QString());
            if (dateMode1904)
                continue;
            const QStringList first = lines[0].split(u'|');
            const QStringList half = lines[1].split(u'|');
            ASSERT_EQ(first.size(), cellFormats.size());
            EXPECT_EQ(first[0], QStringLiteral("36526.75"));
            for (const int place : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
                EXPECT_EQ(first[place], QStringLiteral("2000-01-01 18:00:00")) << cellFormats[place];
            EXPECT_EQ(first[5], QStringLiteral("36526.75"));
            EXPECT_EQ(first[16], QStringLiteral("36526.75"));
            EXPECT_EQ(half[1], QStringLiteral("12:00:00"));
            EXPECT_EQ(half[9], QStringLiteral("12:00:00"));
        }
    }
}

// The numbers 0, 0.25, 1 and 1.5 under a date, a time and a date-and-time format, written by
// xlwt in both date systems, read as the dates and times xlwt was given for them
// (fixtures/xls_write_day_zero.py prints them): in the 1904 system day 0 is 1 January 1904, and
// a date column holds it (it was read as the time 00:00:00); in the 1900 system, and under the
// time format, day 0 is a time alone.
TEST_F(ExcelSourceTest, DayZeroOfEachDateSystemAsXlwtWasGivenIt)
{
    for (const bool dateMode1904 : {false, true}) {
        SCOPED_TRACE(dateMode1904 ? "1904" : "1900");
        const QString path = Path(QStringLiteral("dzien0-%1.xls").arg(dateMode1904 ? 1904 : 1900));
        QStringList expected = QString::fromUtf8(WriteWorkbookByScript("xls_write_day_zero.py", path, dateMode1904))
                                   .split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(expected.size(), 5);
        const QString heading = expected.takeFirst();

        const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
        ASSERT_EQ(database->TableNames(), QStringList{QStringLiteral("Dzień 0")});
        std::unique_ptr<Recordset> records = database->OpenRecordset(QStringLiteral("Dzień 0"));
        EXPECT_EQ(records->FieldNames().join(u'|'), heading);
        EXPECT_EQ(orvtest::RecordLines(*records), expected);
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Dzień 0")});
    }
}

// Day 0 under formats that show a date and under formats of hours, minutes and seconds alone,
// the workbook's own and the built-in ones: in the 1904 system 0.25 is 1 January 1904 at 06:00
// under the first and the time 06:00:00 under the second ("m" beside hours or seconds is the
// minutes); in the 1900 system it is the time under both. A later day is its date under both.
TEST_F(ExcelSourceTest, DayZeroUnderFormatsOfDatesAndOfTimesAlone)
{
    struct Case
    {
        int number;
        const char *format;  // nullptr: a built-in format
        bool showsDate;
    };
    const Case cases[] = {
        {164, "yyyy-mm-dd", true},
        {165, "d mmm", true},
        {166, "mmm yy", true},
        {167, "m/d", true},
        {168, "[$-415]d mmmm yyyy;@", true},
        {169, "dddd", true},
        {170, "mm", true},
        {171, "yyyy-mm-dd hh:mm", true},
        {172, "hh:mm", false},
        {173, "h:mm AM/PM", false},
        {174, "[h]:mm", false},
        {175, "mm:ss", false},
        {176, "[mm]:ss", false},
        {177, "hh:mm:ss;@", false},
        {178, "h:mm:ss A/P", false},
        {14, nullptr, true},
        {15, nullptr, true},
        {17, nullptr, true},
        {22, nullptr, true},
        {30, nullptr, true},
        {57, nullptr, true},
        {18, nullptr, false},
        {20, nullptr, false},
        {21, nullptr, false},
        {32, nullptr, false},
        {45, nullptr, false},
        {46, nullptr, false},
        {47, nullptr, false},
    };
    FormulaWorkbookWriter::Formats formats;
    QList<int> cellFormats;
    QStringList headings;
    for (const Case &c : cases) {
        if (c.format)
            formats.append({c.number, QLatin1String(c.format)});
        cellFormats.append(c.number);
        headings.append(QStringLiteral("f%1").arg(c.number));
    }
    const QList<double> numbers = {0.25, 0, 1.25};
    QList<QList<FormulaTestCell>> rows;
    for (const double number : numbers) {
        QList<FormulaTestCell> row;
        for (int xf = 0; xf < cellFormats.size(); ++xf)
            row.append({FormulaTestCell::Plain, number, {}, xf});
        rows.append(row);
    }
    for (const bool dateMode1904 : {false, true}) {
        const QString path = Path(QStringLiteral("formaty-dnia-0-%1.xls").arg(dateMode1904));
        FormulaWorkbookWriter(8, dateMode1904, formats, cellFormats).Write(path, QStringLiteral("Daty"), headings, rows);
        const QStringList lines = RecordTexts(*OpenDatabase(path, QStringLiteral("Excel 5.0;")), QStringLiteral("Daty"));
        ASSERT_EQ(lines.size(), numbers.size());
        const QString day = dateMode1904 ? QStringLiteral("1904-01-01") : QString();
        const QString nextDay = dateMode1904 ? QStringLiteral("1904-01-02") : QStringLiteral("1900-01-01");
        for (int column = 0; column < std::ssize(cases); ++column) {
            const Case &c = cases[column];
            SCOPED_TRACE(testing::Message() << (dateMode1904 ? "1904 " : "1900 ") << c.number << ' '
                                            << (c.format ? c.format : "built in"));
            const bool date = dateMode1904 && c.showsDate;
            EXPECT_EQ(lines[0].split(u'|').value(column), date ? day + QStringLiteral(" 06:00:00") : QStringLiteral("06:00:00"));
            EXPECT_EQ(lines[1].split(u'|').value(column), date ? day : QStringLiteral("00:00:00"));
            EXPECT_EQ(lines[2].split(u'|').value(column), nextDay + QStringLiteral(" 06:00:00"));
        }
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("Daty")});
    }
}

TEST_F(ExcelSourceTest, FormulaResultsOfExcel5And97Workbooks)
{
    const QString longText = QString(150, QLatin1Char('x')) + QString(100, QChar(0x0119));  // "ę"
    const QStringList headings = {QStringLiteral("Liczba"), QStringLiteral("Tekst"), QStringLiteral("Logika"),
                                  QStringLiteral("Błąd"), QStringLiteral("Data"), QStringLiteral("Dzień")};
    const QList<QList<FormulaTestCell>> rows = {
        {{FormulaTestCell::Number, 2.5, {}, 0},
         {FormulaTestCell::Text, 0, QString::fromUtf8("Żółw <&>"), 0},
         {FormulaTestCell::Boolean, 1, {}, 0},
         {FormulaTestCell::Error, 0, {}, 0},
         {FormulaTestCell::Number, 45351, {}, 1},
         {FormulaTestCell::Number, 45351.5, {}, 2}},
        {{FormulaTestCell::Number, -1, {}, 0}, {FormulaTestCell::Text, 0, {}, 0}, {FormulaTestCell::Boolean, 0, {}, 0}},
        {FormulaTestCell(), {FormulaTestCell::Text, 0, longText, 0}},
    };
    for (const int version : {5, 8}) {
        SCOPED_TRACE(version);
        const QString path = Path(QStringLiteral("formuly%1.xls").arg(version));
        const QString sheet = QString::fromUtf8("Wyniki ąę");
        FormulaWorkbookWriter(version).Write(path, sheet, headings, rows);
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {sheet});
        const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
        EXPECT_EQ(RecordTexts(*database, sheet),
                  (QStringList{QString::fromUtf8("2.5|Żółw <&>|1||2024-02-29|2024-02-29 12:00:00"),
                               QStringLiteral("-1||0|||"), QStringLiteral("|") + longText + QStringLiteral("||||")}));
    }
}

// What some writers do to a sheet's dimensions: a record without its two unused bytes, and four
// zero bytes (an empty record of Excel 2.1's size record) after a record, as Crystal Reports
// writes them. Neither is damage; the cells are read as xlrd reads them.
TEST_F(ExcelSourceTest, DimensionsAsSomeWritersWriteThem)
{
    const QList<QList<FormulaTestCell>> rows = {{{FormulaTestCell::Plain, 45351, {}, 1}, {FormulaTestCell::Plain, 7, {}, 0}}};
    // The sheet list gives the sheet's start, before the record: it stays where it was.
    const auto withoutUnusedBytes = [](QByteArray &stream) {
        const qsizetype at = stream.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
        ASSERT_GT(at, 0);
        stream.remove(at + 4 + 12, 2);
        stream[at + 2] = char(12);
    };
    const auto withZerosAfter = [](QByteArray &stream) {
        const qsizetype at = stream.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
        ASSERT_GT(at, 0);
        stream.insert(at + 4 + 14, QByteArray(4, '\0'));
    };
    const struct
    {
        const char *name;
        std::function<void(QByteArray &)> change;
    } cases[] = {{"wymiary12", withoutUnusedBytes}, {"zera", withZerosAfter}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QLatin1String(c.name) + QStringLiteral(".xls"));
        FormulaWorkbookWriter(8).Write(path, QStringLiteral("A"), {QStringLiteral("D"), QStringLiteral("N")}, rows, c.change);
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("A")});
        EXPECT_EQ(RecordTexts(*OpenDatabase(path, QStringLiteral("Excel 5.0;")), QStringLiteral("A")),
                  QStringList{QStringLiteral("2024-02-29|7")});
    }
}

// Records of a sheet's look as writers in use write them: a column-width record of 11 bytes
// instead of 12, as Spreadsheet::WriteExcel writes it. Spreadsheet programs and xlrd pass over
// it, and so does the reader: nothing read depends on it.
TEST_F(ExcelSourceTest, LookRecordsOfOtherLengthsArePassedOver)
{
    const QList<QList<FormulaTestCell>> rows = {{{FormulaTestCell::Plain, 45351, {}, 1}, {FormulaTestCell::Plain, 7, {}, 0}}};
    const auto withRecordAfterDimensions = [](QByteArray &stream, const QByteArray &record) {
        const qsizetype at = stream.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
        ASSERT_GT(at, 0);
        // After the dimensions record, within the sheet: the sheet list's place of it stays.
        stream.insert(at + 4 + 14, record);
    };
    const struct
    {
        const char *name;
        QByteArray record;
    } cases[] = {
        {"column widths of 11 bytes", QByteArray("\x7D\x00\x0B\x00" "\x00\x00\x01\x00\x00\x09\x0F\x00\x00\x00\x00", 15)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("wyglad.xls"));
        FormulaWorkbookWriter(8).Write(path, QStringLiteral("A"), {QStringLiteral("D"), QStringLiteral("N")}, rows,
                                       [&](QByteArray &stream) { withRecordAfterDimensions(stream, c.record); });
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), {QStringLiteral("A")});
        EXPECT_EQ(RecordTexts(*OpenDatabase(path, QStringLiteral("Excel 5.0;")), QStringLiteral("A")),
                  QStringList{QStringLiteral("2024-02-29|7")});
    }
}

// A damaged workbook stream, refused as xlrd refuses it: a text result that claims more
// characters than its records hold (it was read with the characters that are there), and a
// record that continues it claiming more bytes than the stream holds, which leaves the sheet
// without its end.
TEST_F(ExcelSourceTest, DamagedFormulaResults)
{
    const QString longText = QString(150, QLatin1Char('x')) + QString(100, QChar(0x0119));
    const QList<QList<FormulaTestCell>> rows = {
        {{FormulaTestCell::Number, 7, {}, 0}, {FormulaTestCell::Text, 0, QStringLiteral("krótki"), 0}},
        {{FormulaTestCell::Number, 8, {}, 0}, {FormulaTestCell::Text, 0, longText, 0}},
    };
    // 250 characters, then the option byte and the first "x"; the continuing record, 251 bytes.
    const auto claimMoreCharacters = [](QByteArray &stream) {
        const qsizetype at = stream.indexOf(QByteArray("\xFA\x00\x00x", 4));
        ASSERT_GT(at, 0);
        stream[at] = '\x60';
        stream[at + 1] = '\xEA';  // 60000
    };
    const auto continueTooFar = [](QByteArray &stream) {
        const qsizetype next = stream.indexOf(QByteArray("\x3C\x00\xFB\x00\x01", 5));
        ASSERT_GT(next, 0);
        stream[next + 2] = '\xFF';
        stream[next + 3] = '\xFF';  // 65535
    };
    const QString path = Path(QStringLiteral("uszkodzony.xls"));
    const struct
    {
        std::function<void(QByteArray &stream)> damage;
        QString reason;
    } cases[] = {
        {claimMoreCharacters, QStringLiteral("długość tekstu wyniku formuły nie zgadza się z jego rekordem w arkuszu A")},
        {[&](QByteArray &stream) {
             claimMoreCharacters(stream);
             continueTooFar(stream);
         },
         QStringLiteral("rekord 0x003C w arkuszu A ma złą długość (65535)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        FormulaWorkbookWriter(8).Write(path, QStringLiteral("A"), {QStringLiteral("N"), QStringLiteral("T")}, rows, c.damage);
        EXPECT_FALSE(XlrdReads(path));
        try {
            OpenDatabase(path, QStringLiteral("Excel 5.0;"))->TableNames();
            ADD_FAILURE() << "a damaged text result read without a word";
        } catch (const OrvError &error) {
            EXPECT_EQ(error.number(), DbNotThisKindOfFile);
            EXPECT_EQ(error.message(), QStringLiteral("Plik %1 jest uszkodzony: %2").arg(path, c.reason));
        }
    }
}

// Debian's python3-xlrd ships namesdemo.xls, an Excel 97 workbook whose cells are mostly
// formulas: numbers, texts (an empty one among them), yes/no values and a date.
QString XlrdExampleWorkbook()
{
    const QStringList files = QString::fromUtf8(orvtest::RunTool(QStringLiteral("dpkg"),
                                                                 {QStringLiteral("-L"), QStringLiteral("python3-xlrd")}))
                                  .split(QLatin1Char('\n'));
    for (const QString &file : files) {
        if (file.endsWith(QLatin1String("/namesdemo.xls")))
            return file;
    }
    return {};
}

TEST_F(ExcelSourceTest, FormulaResultsOfAnExcel97WorkbookAsXlrdReadsThem)
{
    const QString path = XlrdExampleWorkbook();
    ASSERT_TRUE(QFile::exists(path)) << "namesdemo.xls of python3-xlrd: " << path.toStdString();
    const QStringList names = {QStringLiteral("Sheet1"), QStringLiteral("Sheet2"), QStringLiteral("Sheet3"),
                               QStringLiteral("Seamus O'Reilly")};
    ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names);
    // A few of the values written out, so that the comparison cannot pass on two empty readings.
    const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
    EXPECT_EQ(RecordTexts(*database, names[0]).last(), QStringLiteral("42"));
    const QStringList third = RecordTexts(*database, names[2]);
    ASSERT_EQ(third.size(), 26);
    EXPECT_EQ(third[11], QStringLiteral("16383|16383||||||||||||"));
    EXPECT_EQ(third[15], QStringLiteral("1|||||||||||||"));
    EXPECT_EQ(third[21], QStringLiteral("ascii||123456||0|||||||||"));
    EXPECT_EQ(third[23], QString::fromUtf8("αβγδε||12.3456.789||1|||||||||"));
    EXPECT_EQ(third[24], QStringLiteral("2006-12-07||12.3456.789|||||||||||"));
}

TEST_F(ExcelSourceTest, DamagedRecordStreams)
{
    const BiffTestWriter writer(4, 1250);
    const QByteArray sheet = writer.Sheet(BiffTestRows(4), false, true);
    // A cell far past the 256 columns or the 16,384 rows of these versions, and a stream cut off
    // inside a record or before its end record, come from damaged files: read on, they would give
    // a table without some of its cells.
    const auto refusal = [&](const QString &name, const QByteArray &bytes) {
        const QString path = WriteFile(name + QStringLiteral(".xls"), bytes);
        const orvtest::ReadingOutcome outcome = orvtest::OutcomeOf(
            [&] { return orvtest::RecordLines(*OpenDatabase(path, QStringLiteral("Excel 4.0;"))->OpenRecordset(name)); });
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile) << name.toStdString();
        EXPECT_FALSE(XlrdReads(path)) << name.toStdString();
        return outcome.message.section(QStringLiteral(" jest uszkodzony: "), 1);
    };
    QByteArray withFarCell = sheet;
    withFarCell.insert(sheet.size() - 4, BiffRecordBytes(0x0203, BiffLe16(1) + BiffLe16(60000) + BiffLe16(0) + BiffDouble(1)));
    EXPECT_EQ(refusal(QStringLiteral("daleko"), withFarCell), QStringLiteral("komórka w arkuszu daleko leży poza kolumnami arkusza"));
    QByteArray withFarRow = sheet;
    withFarRow.insert(sheet.size() - 4, BiffRecordBytes(0x0203, BiffLe16(16384) + BiffLe16(0) + BiffLe16(0) + BiffDouble(1)));
    EXPECT_EQ(refusal(QStringLiteral("nisko"), withFarRow), QStringLiteral("komórka w arkuszu nisko leży poza wierszami arkusza"));

    const int firstRow = static_cast<int>(sheet.indexOf(QByteArray("\x04\x02", 2)));
    ASSERT_GT(firstRow, 0);
    // The labels "Nazwa" and "Ilość" take 17 bytes each; the cut falls inside the third.
    EXPECT_EQ(refusal(QStringLiteral("uciety"), sheet.left(firstRow + 17 + 17 + 10)),
              QStringLiteral("arkusz uciety urywa się przed swoim końcem"));
    EXPECT_EQ(refusal(QStringLiteral("bez-konca"), sheet.left(sheet.size() - 4)),
              QStringLiteral("arkusz bez-konca urywa się przed swoim końcem"));
}

// What the workbook path refuses is refused in the plain streams too: a yes/no value other than 0
// or 1 (read as "yes" before), a number cell whose id a changed bit made Excel 3.0's cell format
// (the cell vanished), a cell format after the cells it would apply to, and a start record that
// names no kind of stream these versions have (read as no table without a word; xlrd refuses it).
TEST_F(ExcelSourceTest, PlainStreamsRefuseWhatWorkbooksRefuse)
{
    const auto refusal = [&](const QString &name, const QByteArray &bytes) {
        const QString path = WriteFile(name + QStringLiteral(".xls"), bytes);
        const orvtest::ReadingOutcome outcome = orvtest::OutcomeOf(
            [&] { return orvtest::RecordLines(*OpenDatabase(path, QStringLiteral("Excel 4.0;"))->OpenRecordset(name)); });
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile) << name.toStdString() << ": " << outcome.lines.join('/').toStdString();
        return outcome.message.section(QStringLiteral(" jest uszkodzony: "), 1);
    };
    // The yes/no cell of "Zażółć gęślą jaźń", of Excel 2.1 (its value at 7) and of Excel 3.0 (at 6).
    const QByteArray biff2 = BiffTestWriter(2, 1250).Sheet(BiffTestRows(2), false, true);
    QByteArray yesNo2 = biff2;
    const qsizetype boolErr2 = biff2.indexOf(QByteArray("\x05\x00\x09\x00\x01\x00\x03\x00", 8));
    ASSERT_GT(boolErr2, 0);
    yesNo2[boolErr2 + 4 + 7] = 2;
    EXPECT_EQ(refusal(QStringLiteral("tak2"), yesNo2), QStringLiteral("nieznana wartość komórki w arkuszu tak2"));
    const QByteArray biff3 = BiffTestWriter(3, 1250).Sheet(BiffTestRows(3), false, true);
    QByteArray yesNo3 = biff3;
    const qsizetype boolErr3 = biff3.indexOf(QByteArray("\x05\x02\x08\x00\x01\x00\x03\x00", 8));
    ASSERT_GT(boolErr3, 0);
    yesNo3[boolErr3 + 4 + 6] = 3;
    EXPECT_EQ(refusal(QStringLiteral("tak3"), yesNo3), QStringLiteral("nieznana wartość komórki w arkuszu tak3"));

    // The web export's number 12.5: one bit of its id makes 0x0243.
    QByteArray export_ = orvtest::BiffWebWorksheetStream(true);
    const qsizetype number = export_.indexOf(QByteArray("\x03\x02\x0E\x00", 4));
    ASSERT_GT(number, 0);
    export_[number + 1] = char(0x02);
    export_[number] = char(0x43);
    EXPECT_EQ(refusal(QStringLiteral("bit"), export_), QStringLiteral("rekord 0x0243 w arkuszu bit ma złą długość (14)"));
    QByteArray lateFormat = biff3;
    lateFormat.insert(biff3.size() - 4, BiffRecordBytes(0x0243, QByteArray(12, '\0')));
    EXPECT_EQ(refusal(QStringLiteral("pozno"), lateFormat), QStringLiteral("format stoi po komórkach w arkuszu pozno"));

    // A text longer than a record holds goes on in CONTINUE records: read whole, or refused when
    // they do not hold it.
    QByteArray continued = BiffTestWriter(3, 1250).Sheet({{BiffLabel(QStringLiteral("Nazwa"))}}, false, false);
    const qsizetype heading = continued.indexOf(QByteArray("\x04\x02\x0D\x00", 4));
    ASSERT_GT(heading, 0);
    continued.replace(heading, 4 + 13, BiffRecordBytes(0x0204, BiffLe16(0) + BiffLe16(0) + BiffLe16(0) + BiffLe16(10) + "ABCDE")
                                           + BiffRecordBytes(0x003C, "FGHIJ"));
    const QString continuedPath = WriteFile(QStringLiteral("ciag.xls"), continued);
    EXPECT_EQ(RecordTexts(*OpenDatabase(continuedPath, QStringLiteral("Excel 3.0;")), QStringLiteral("ciag")), QStringList{});
    EXPECT_EQ(OpenDatabase(continuedPath, QStringLiteral("Excel 3.0;"))->OpenRecordset(QStringLiteral("ciag"))->FieldNames(),
              QStringList{QStringLiteral("ABCDEFGHIJ")});
    QByteArray shortContinued = continued;
    shortContinued.replace(shortContinued.indexOf(QByteArray("\x3C\x00\x05\x00", 4)), 4 + 5, BiffRecordBytes(0x003C, "FGHI"));
    EXPECT_EQ(refusal(QStringLiteral("krotki"), shortContinued), QStringLiteral("długość tekstu nie zgadza się z jego rekordem w arkuszu krotki"));

    // A formula's result of no kind, a yes/no result other than 0 or 1, a number that is none.
    const auto withFormulaResult = [&](const QByteArray &result) {
        QByteArray bytes = biff3;
        const qsizetype formula = bytes.indexOf(QByteArray("\x06\x02", 2));
        EXPECT_GT(formula, 0);
        bytes.replace(formula + 4 + 6, 8, result);
        return bytes;
    };
    EXPECT_EQ(refusal(QStringLiteral("wynik"), withFormulaResult(QByteArray("\x09\x00\x00\x00\x00\x00\xFF\xFF", 8))),
              QStringLiteral("nieznany wynik formuły w arkuszu wynik"));
    EXPECT_EQ(refusal(QStringLiteral("taknie"), withFormulaResult(QByteArray("\x01\x00\x05\x00\x00\x00\xFF\xFF", 8))),
              QStringLiteral("nieznany wynik formuły w arkuszu taknie"));
    EXPECT_EQ(refusal(QStringLiteral("nan"), withFormulaResult(BiffDouble(std::nan("")))),
              QStringLiteral("wartość komórki w arkuszu nan nie jest liczbą"));

    QByteArray unknownKind = biff3;
    unknownKind.replace(6, 2, BiffLe16(0x1234));
    const QString path = WriteFile(QStringLiteral("rodzaj.xls"), unknownKind);
    EXPECT_FALSE(XlrdReads(path));
    const orvtest::ReadingOutcome outcome =
        orvtest::OutcomeOf([&] { return OpenDatabase(path, QStringLiteral("Excel 3.0;"))->TableNames(); });
    EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
    EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("rekord początku arkusza nieznanego rodzaju (0x1234)"))) << outcome.message.toStdString();
}

// An Excel 4.0 workbook holds its sheets inside its own records, each after a header that gives
// its name (the next of the workbook's list) and its length; the workbook's end record comes
// after the last sheet. Cut short, or with a sheet that does not end where its header says, it
// would lose a sheet or some of its cells. A number of a sheet of Excel 3.0 or 4.0 in a cell
// format the sheet does not define is no value xlrd reads either.
TEST_F(ExcelSourceTest, DamagedExcel4Workbooks)
{
    const BiffTestWriter writer(4, 1250);
    const QString first = QStringLiteral("Ceny");
    const QString second = QStringLiteral("Żółw");
    const QByteArray workbook = writer.Workbook(
        {{first, BiffTestRows(4)}, {second, {{BiffLabel(QStringLiteral("Kod"))}, {BiffNumber(7)}, {BiffNumber(45351, BiffFormatDate)}}}});
    const qsizetype firstHeader = workbook.indexOf(QByteArray("\x8F\x00", 2));
    const qsizetype secondHeader = workbook.indexOf(QByteArray("\x8F\x00", 2), firstHeader + 4);
    ASSERT_GT(secondHeader, firstHeader);
    ASSERT_GT(firstHeader, 0);
    QByteArray longerSheet = workbook;
    longerSheet.replace(firstHeader + 4, 4, BiffLe32(qFromLittleEndian<quint32>(workbook.constData() + firstHeader + 4) + 6));
    QByteArray otherName = workbook;
    otherName[secondHeader + 4 + 4 + 1 + 3] = 'x';
    QByteArray headerOverStart = workbook;
    const quint16 headerLength = qFromLittleEndian<quint16>(workbook.constData() + secondHeader + 2);
    headerOverStart.replace(secondHeader + 2, 2, BiffLe16(headerLength + 4 + 6));
    headerOverStart.replace(secondHeader + 4, 4, BiffLe32(qFromLittleEndian<quint32>(workbook.constData() + secondHeader + 4) - 10));
    // The second sheet left out, its name in the list.
    QByteArray withoutSecond = workbook.left(secondHeader) + BiffRecordBytes(0x000A, {});
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"bez-drugiego", workbook.left(secondHeader), QStringLiteral("urywa się przed swoim końcem")},
        {"bez-konca", workbook.left(workbook.size() - 4), QStringLiteral("urywa się przed swoim końcem")},
        {"dluzszy", longerSheet, QStringLiteral("arkusz Ceny nie kończy się tam, gdzie podaje jego nagłówek")},
        {"inna-nazwa", otherName, QStringLiteral("arkusz Żółx nie stoi na liście arkuszy skoroszytu")},
        // A header whose length takes in its sheet's start record: the sheet's records would
        // stand between the sheets, and the sheet would be lost without a word.
        {"bez-poczatku", headerOverStart, QStringLiteral("między arkuszami skoroszytu stoi rekord 0x0022 spoza nich")},
        {"brak-arkusza", withoutSecond, QStringLiteral("brak arkusza Żółw z listy arkuszy skoroszytu")},
        {"bez-formatu", writer.Sheet({{BiffLabel(QStringLiteral("Liczba"))}, {BiffNumber(1, 99)}}, false, true),
         QStringLiteral("liczba w arkuszu bez-formatu odwołuje się do nieistniejącego formatu komórki 99")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(QLatin1String(c.name) + QStringLiteral(".xls"), c.bytes);
        const orvtest::ReadingOutcome outcome =
            orvtest::OutcomeOf([&] { return OpenDatabase(path, QStringLiteral("Excel 4.0;"))->TableNames(); });
        EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
        EXPECT_EQ(outcome.message.section(QStringLiteral(" jest uszkodzony: "), 1), c.reason) << outcome.message.toStdString();
        // (xlrd reads a workbook whose list names a sheet it does not hold, without that sheet.)
        if (QLatin1String(c.name) != QLatin1String("brak-arkusza")) {
            EXPECT_FALSE(XlrdReads(path));
        }
    }
}

TEST_F(ExcelSourceTest, ErrorNumbers)
{
    const QString excel = QStringLiteral("Excel 5.0;");
    const QString workbook = Path(QStringLiteral("dobry.xls"));
    orvtest::RunTool(orvtest::Python3(), {ExcelFixtureScript("xls_write_biff8.py"), workbook});
    const QString plain = WriteFile(QStringLiteral("stary.xls"), BiffTestWriter(4, 1250).Sheet(BiffTestRows(4), false, true));
    const QString text = WriteFile(QStringLiteral("tekst.xls"), "Nazwa;Ilo\xb6\xe6\r\nx;1\r\n");
    const QString empty = WriteFile(QStringLiteral("pusty.xls"), {});
    QByteArray brokenCompound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    brokenCompound += QByteArray(600, '\x01');
    const QString broken = WriteFile(QStringLiteral("zepsuty.xls"), brokenCompound);

    struct Case
    {
        const char *what;
        std::function<void()> step;
        int number;
    };
    const Case cases[] = {
        {"missing file", [&] { OpenDatabase(Path(QStringLiteral("brak.xls")), excel); }, DbCannotOpenFile},
        {"a folder", [&] { OpenDatabase(m_dir.path(), excel); }, DbCannotOpenFile},
        {"text file", [&] { OpenDatabase(text, excel); }, DbNotThisKindOfFile},
        {"empty file", [&] { OpenDatabase(empty, excel); }, DbNotThisKindOfFile},
        {"broken compound file", [&] { OpenDatabase(broken, excel)->TableNames(); }, DbNotThisKindOfFile},
        {"no such sheet", [&] { OpenDatabase(workbook, excel)->OpenRecordset(QStringLiteral("Nie ma")); }, DbNoSuchTable},
        {"no such sheet (old file)", [&] { OpenDatabase(plain, excel)->OpenRecordset(QStringLiteral("Nie ma")); },
         DbNoSuchTable},
        {"no such field",
         [&] { OpenDatabase(workbook, excel)->OpenRecordset(QStringLiteral("Łączka"))->Value(QStringLiteral("Nie ma")); },
         DbNoSuchField},
        {"value past the end",
         [&] {
             auto records = OpenDatabase(workbook, excel)->OpenRecordset(QStringLiteral("Łączka"));
             records->MoveNext();
             records->Value(QStringLiteral("Kod"));
         },
         DbNoCurrentRecord},
        {"move past the end",
         [&] {
             auto records = OpenDatabase(plain, excel)->OpenRecordset(QStringLiteral("stary"));
             while (!records->AtEnd())
                 records->MoveNext();
             records->MoveNext();
         },
         DbNoCurrentRecord},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orvtest::ErrorNumberOf(c.step), c.number) << c.what;
}

// Where the parts of a compound file written by xlwt lie: its allocation table, its directory,
// the workbook stream (its sectors follow one another from the file's first), and the records of
// that stream by their number, each as the offset of its header in the stream.
struct WorkbookLayout
{
    qsizetype table = 0;
    qsizetype directory = 0;
    qsizetype stream = 0;
    QMultiMap<int, qsizetype> records;

    QList<qsizetype> Records(int id) const
    {
        QList<qsizetype> found = records.values(id);
        std::sort(found.begin(), found.end());
        return found;
    }
};

WorkbookLayout LayoutOf(const QByteArray &file)
{
    WorkbookLayout layout;
    const auto u16 = [&file](qsizetype at) { return qFromLittleEndian<quint16>(file.constData() + at); };
    const auto u32 = [&file](qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    layout.table = (qsizetype(u32(76)) + 1) * 512;
    layout.directory = (qsizetype(u32(48)) + 1) * 512;
    // The directory's second entry is the workbook stream.
    const qsizetype entry = layout.directory + 128;
    layout.stream = (qsizetype(u32(entry + 116)) + 1) * 512;
    const qsizetype end = layout.stream + u32(entry + 120);
    for (qsizetype at = layout.stream; at + 4 <= end;) {
        const quint16 id = u16(at);
        const quint16 length = u16(at + 2);
        if (id == 0 && length == 0)
            break;
        layout.records.insert(id, at - layout.stream);
        at += 4 + length;
    }
    return layout;
}

// Copies of a sound workbook with its structure damaged, bit by bit where a writer's bit
// flip would hit: the compound file's header, allocation table and directory, the workbook
// stream's records and its list of sheets. What xlrd refuses is refused as damaged, with what
// is wrong; the first copies here were read before as a workbook without sheets, as a sheet
// with records and no fields, or as one whose sheets had lost their cells. What xlrd reads is
// read as it reads it.
TEST_F(ExcelSourceTest, DamagedWorkbooksAreRefusedAsXlrdRefusesThem)
{
    const QString soundPath = Path(QStringLiteral("zdrowy.xls"));
    orvtest::RunTool(orvtest::Python3(), {ExcelFixtureScript("xls_write_biff8.py"), soundPath});
    QFile soundFile(soundPath);
    ASSERT_TRUE(soundFile.open(QIODevice::ReadOnly));
    const QByteArray sound = soundFile.readAll();
    const WorkbookLayout layout = LayoutOf(sound);
    ASSERT_EQ(sound.mid(layout.stream, 2), QByteArray("\x09\x08", 2));
    const QList<qsizetype> sheetLists = layout.Records(0x0085);
    const QList<qsizetype> ends = layout.Records(0x000A);
    const QList<qsizetype> sizes = layout.Records(0x0200);
    const QList<qsizetype> starts = layout.Records(0x0809);
    ASSERT_EQ(sheetLists.size(), 3);
    ASSERT_EQ(starts.size(), 4);
    ASSERT_EQ(ends.size(), 4);  // the workbook's own records and each sheet
    ASSERT_EQ(sizes.size(), 3);
    const QString first = QStringLiteral("Dane \"cytat\"; z blankiem");
    const QStringList names = {first, QStringLiteral("Łączka"), QStringLiteral("Pusty")};
    const qsizetype stream = layout.stream;

    struct Case
    {
        const char *what;
        std::function<void(QByteArray &)> damage;
        QString reason;  // empty: the copy is read
        bool xlrdReads = false;
    };
    const auto flip = [](qsizetype at) { return [at](QByteArray &file) { file[at] = char(file[at] ^ 0xFF); }; };
    const auto put16 = [](qsizetype at, quint16 value) {
        return [at, value](QByteArray &file) { qToLittleEndian<quint16>(value, file.data() + at); };
    };
    const auto put32 = [](qsizetype at, quint32 value) {
        return [at, value](QByteArray &file) { qToLittleEndian<quint32>(value, file.data() + at); };
    };
    const Case cases[] = {
        {"cut in half", [](QByteArray &file) { file.truncate(file.size() / 2); },
         QStringLiteral("urywa się przed końcem swoich danych")},
        {"byte order mark", flip(28), QStringLiteral("jego nagłówek jest błędny")},
        {"the table sends the stream's fourth sector nowhere", flip(layout.table + 4 * 3 + 3),
         QStringLiteral("jego tablica przydziału sektorów jest niespójna")},
        {"the table sends the stream's fourth sector back to its second", put32(layout.table + 4 * 3, 1),
         QStringLiteral("jego tablica przydziału sektorów jest niespójna")},
        {"the stream's size past the file", flip(layout.directory + 128 + 121),
         QStringLiteral("urywa się przed końcem swoich danych")},
        {"the root's child out of the directory", put32(layout.directory + 76, 200),
         QStringLiteral("spis jego strumieni jest niespójny")},
        {"the workbook entry is a folder", put16(layout.directory + 128 + 66, 1),
         QStringLiteral("spis jego strumieni jest niespójny")},
        {"no start record", flip(stream), QStringLiteral("brak w nim początku skoroszytu")},
        // Not the end of the workbook's records, which would leave a workbook without sheets.
        {"a record of the workbook longer than the stream", put16(stream + 20 + 2, 0xFFFF),
         QStringLiteral("rekord 0x00E1 w części ogólnej skoroszytu ma złą długość (65535)")},
        // A sheet the list places off its start: the sheets are the parts of the stream in its
        // order, one an entry, as in the sound workbook (xlrd refuses them), where the entries
        // follow the parts' order; the first placed past the stream does not.
        {"a sheet listed past the stream", put32(stream + sheetLists[0] + 4, 0x00FF0000),
         QStringLiteral("arkusz Dane \"cytat\"; z blankiem leży poza danymi skoroszytu")},
        {"the last sheet listed past the stream", put32(stream + sheetLists[2] + 4, 0x00FF0000), QString()},
        {"a sheet listed in the middle of another", put32(stream + sheetLists[1] + 4, quint32(sizes[0])), QString()},
        // Where the parts are not the list's entries, refused for the place.
        {"a sheet listed past the stream, another's start record lost",
         [&](QByteArray &file) {
             put32(stream + sheetLists[0] + 4, 0x00FF0000)(file);
             put16(stream + starts[2], 0x0208)(file);
         },
         QStringLiteral("arkusz %1 leży poza danymi skoroszytu").arg(first)},
        {"a sheet listed in the middle of another, the last sheet without its end",
         [&](QByteArray &file) {
             put32(stream + sheetLists[1] + 4, quint32(sizes[0]))(file);
             put16(stream + ends[3], 0x0208)(file);
         },
         QStringLiteral("brak początku arkusza Łączka")},
        // Once read as a sheet of 6 553 600 records without fields.
        {"a record of a sheet longer than the stream", put16(stream + starts[1] + 20 + 2, 0xFFFF),
         QStringLiteral("rekord 0x000D w arkuszu %1 ma złą długość (65535)").arg(first)},
        // A row record of no bytes is framed by its length as any record the reader takes
        // nothing from: the sheet then has no end.
        {"the last sheet without its end", put16(stream + ends[3], 0x0208),
         QStringLiteral("arkusz Pusty urywa się przed swoim końcem")},
        // Refused though xlrd reads it: an end record that takes in the next sheet's start
        // (once read as a first sheet without fields and the others empty).
        {"a sheet's end record with a wrong length", put16(stream + ends[1] + 2, 0x00FF),
         QStringLiteral("rekord 0x000A w arkuszu %1 ma złą długość (255)").arg(first), true},
        // Read as xlrd reads them: a sheet's size is a hint that writers get wrong either way.
        // Once read with 244 empty records more; once refused, the "7" of the second sheet
        // lying past the one row it said it had.
        {"a sheet that says it has fewer rows", put32(stream + sizes[1] + 8, 1), QString(), true},
        {"a sheet that says it has more rows", put32(stream + sizes[0] + 8, 250), QString(), true},
        {"an allocation table sector listed past the file", put32(80, 0x100), QString(), true},
    };
    const QString path = Path(QStringLiteral("uszkodzony.xls"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray copy = sound;
        c.damage(copy);
        ASSERT_NE(copy, sound);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(copy);
        file.close();
        EXPECT_EQ(XlrdReads(path), c.xlrdReads);
        if (c.reason.isEmpty()) {
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names, c.xlrdReads ? QString() : soundPath);
            continue;
        }
        try {
            const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
            ADD_FAILURE() << "read without a word: " << database->TableNames().join(QLatin1Char(',')).toStdString();
        } catch (const OrvError &error) {
            EXPECT_EQ(error.number(), DbNotThisKindOfFile);
            EXPECT_EQ(error.message(), QStringLiteral("Plik %1 jest uszkodzony: %2").arg(path, c.reason));
        }
    }
}

// ---- A workbook of more than a million different texts ----

// An Excel 97 workbook of `sheets` sheets of 65 536 rows: a heading, then in each row a text of
// its own ("t" and the row's number counted over the whole workbook) and that number.
QByteArray ManyTextsWorkbookStream(int sheets)
{
    constexpr int Rows = 65536;
    const int texts = sheets * (Rows - 1);
    const QByteArray bof = BiffLe16(0x0600) + BiffLe16(0x0005) + BiffLe16(0x0DBB) + BiffLe16(0x07CC) + QByteArray(8, '\0');
    QByteArray worksheetBof = bof;
    worksheetBof.replace(2, 2, BiffLe16(0x0010));
    const auto text = [](int number) { return QByteArray("t") + QByteArray::number(number); };
    const auto string = [](const QByteArray &characters, int lengthBytes) {
        return (lengthBytes == 1 ? QByteArray(1, char(characters.size())) : BiffLe16(int(characters.size())))
               + QByteArray(1, '\0') + characters;
    };

    // The shared texts, in records of 8 224 bytes at most, none cut between two.
    QByteArray shared;
    QByteArray part = BiffLe32(quint32(texts)) + BiffLe32(quint32(texts));
    for (int number = 1; number <= texts; ++number) {
        const QByteArray entry = string(text(number), 2);
        if (part.size() + entry.size() > 8224) {
            shared += BiffRecordBytes(shared.isEmpty() ? 0x00FC : 0x003C, part);
            part.clear();
        }
        part += entry;
    }
    shared += BiffRecordBytes(shared.isEmpty() ? 0x00FC : 0x003C, part);

    QList<QByteArray> sheetStreams;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        QByteArray out = BiffRecordBytes(0x0809, worksheetBof);
        out += BiffRecordBytes(0x0200, BiffLe32(0) + BiffLe32(Rows) + BiffLe16(0) + BiffLe16(2) + BiffLe16(0));
        out += BiffRecordBytes(0x0204, BiffLe16(0) + BiffLe16(0) + BiffLe16(0) + string("Tekst", 2));
        out += BiffRecordBytes(0x0204, BiffLe16(0) + BiffLe16(1) + BiffLe16(0) + string("Numer", 2));
        for (int row = 1; row < Rows; ++row) {
            const int number = sheet * (Rows - 1) + row;
            out += BiffRecordBytes(0x00FD, BiffLe16(row) + BiffLe16(0) + BiffLe16(0) + BiffLe32(quint32(number - 1)));
            out += BiffRecordBytes(0x027E, BiffLe16(row) + BiffLe16(1) + BiffLe16(0) + BiffLe32(BiffRkOf(number)));
        }
        out += BiffRecordBytes(0x000A, {});
        sheetStreams.append(out);
    }

    QByteArray globals = BiffRecordBytes(0x0809, bof) + BiffRecordBytes(0x0042, BiffLe16(1200));
    QList<QByteArray> lists;
    for (int sheet = 0; sheet < sheets; ++sheet)
        lists.append(QByteArray(2, '\0') + string("Arkusz " + QByteArray::number(sheet + 1), 1));
    qsizetype start = globals.size() + shared.size() + 4;
    for (const QByteArray &list : lists)
        start += 4 + 4 + list.size();
    for (int sheet = 0; sheet < sheets; ++sheet) {
        globals += BiffRecordBytes(0x0085, BiffLe32(quint32(start)) + lists[sheet]);
        start += sheetStreams[sheet].size();
    }
    globals += shared + BiffRecordBytes(0x000A, {});
    for (const QByteArray &sheet : sheetStreams)
        globals += sheet;
    return globals;
}

// A workbook of more than 1 048 576 different texts (a library once used gave up on those) is
// read whole, every sheet and every value.
TEST_F(ExcelSourceTest, AWorkbookOfMoreThanAMillionDifferentTexts)
{
    constexpr int Sheets = 17;
    const QByteArray stream = ManyTextsWorkbookStream(Sheets);
    ASSERT_GT(Sheets * 65535, 1024 * 1024);
    const QString path = Path(QStringLiteral("duzy.xls"));
    WriteCompoundWorkbook(path, stream);
    const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
    QStringList names;
    for (int sheet = 1; sheet <= Sheets; ++sheet)
        names.append(QStringLiteral("Arkusz %1").arg(sheet));
    ASSERT_EQ(database->TableNames(), names);
    for (const int sheet : {1, Sheets}) {
        std::unique_ptr<Recordset> records = database->OpenRecordset(names[sheet - 1]);
        ASSERT_EQ(records->FieldNames(), (QStringList{QStringLiteral("Tekst"), QStringLiteral("Numer")}));
        int number = (sheet - 1) * 65535;
        for (; !records->AtEnd(); records->MoveNext()) {
            ++number;
            const QString expected = QStringLiteral("t%1|%1").arg(number);
            const QString values = FieldValueText(records->Value(QStringLiteral("Tekst"))) + QLatin1Char('|')
                                   + FieldValueText(records->Value(QStringLiteral("Numer")));
            if (values != expected) {
                ADD_FAILURE() << values.toStdString() << " where " << expected.toStdString() << " was written";
                break;
            }
        }
        EXPECT_EQ(number, sheet * 65535);
    }
}

TEST_F(ExcelSourceTest, RecordsOutliveTheirDatabase)
{
    const QString path = Path(QStringLiteral("zeszyt.xls"));
    orvtest::RunTool(orvtest::Python3(), {ExcelFixtureScript("xls_write_biff8.py"), path});
    std::unique_ptr<Recordset> records = OpenDatabase(path, QStringLiteral("Excel 5.0;"))->OpenRecordset(QStringLiteral("Łączka"));
    EXPECT_EQ(FieldValueText(records->Value(QStringLiteral("kod"))), QStringLiteral("7"));
}

} // namespace
} // namespace orv

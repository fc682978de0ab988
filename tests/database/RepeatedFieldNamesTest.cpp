#include "database/DatabaseGenerators.h"
#include "database/DataSource.h"
#include "database/InsertDataBaseDialog.h"
#include "database/InsertMethodDialog.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"

#include "EditorWindowFixture.h"
#include "ModalDialogs.h"
#include "Oracles.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>


#include <algorithm>
#include <functional>
#include <vector>

namespace orv {
namespace {

using orvtest::TempFolder;
using orvtest::U;

TEST(DistinctFieldNames, ARepeatedNameIsNumberedTheFirstKeepsIt)
{
    struct Case
    {
        QStringList names;
        QStringList distinct;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{U("Kwota"), U("Data")}, {U("Kwota"), U("Data")}},
        {{U("Kwota"), U("Kwota")}, {U("Kwota"), U("Kwota (2)")}},
        {{U("nazwa"), U("NAZWA"), U("Nazwa")}, {U("nazwa"), U("NAZWA (2)"), U("Nazwa (3)")}},
        {{U("Łódź"), U("ŁÓDŹ"), U("łódź")}, {U("Łódź"), U("ŁÓDŹ (2)"), U("łódź (3)")}},
        // A heading that is a name given by the place of an empty one.
        {{U("F3"), U("x"), U("F3")}, {U("F3"), U("x"), U("F3 (2)")}},
        // The numbered name another field has already: the next number.
        {{U("Kwota"), U("Kwota"), U("kwota (2)")}, {U("Kwota"), U("Kwota (3)"), U("kwota (2)")}},
        {{U("a"), U("A"), U("a (2)"), U("A")}, {U("a"), U("A (3)"), U("a (2)"), U("A (4)")}},
        {{U(" á "), U(" Á ")}, {U(" á "), U(" Á  (2)")}},
        {{QString(), QString()}, {QString(), U(" (2)")}},
    };
    for (const Case &c : cases) {
        const QStringList distinct = DistinctFieldNames(c.names);
        EXPECT_EQ(distinct, c.distinct) << c.names.join(u'|').toStdString();
        for (qsizetype i = 0; i < distinct.size(); ++i) {
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_NE(distinct[i].compare(distinct[j], Qt::CaseInsensitive), 0) << distinct[i].toStdString();
        }
    }
}

// A table whose fields repeat one another's names: the names the file gives them, the names the
// import gives them, and each field's values (a value names its record and its column, "w1k2").
struct RepeatingTable
{
    const char *name;
    QStringList fileNames;
    QStringList fieldNames;
    int records = 2;
};

const std::vector<RepeatingTable> kSheets = {
    {"Kwoty", {U("Kwota"), U("Kwota")}, {U("Kwota"), U("Kwota (2)")}},
    {"Nazwy", {U("nazwa"), U("Inne"), U("NAZWA")}, {U("nazwa"), U("Inne"), U("NAZWA (2)")}},
    {"Miasta", {U("Łódź"), U("ŁÓDŹ"), U("łódź")}, {U("Łódź"), U("ŁÓDŹ (2)"), U("łódź (3)")}},
    // The third column has no heading, so it is named by its place, as the first one is named.
    {"Miejsca", {U("F3"), U("x"), QString()}, {U("F3"), U("x"), U("F3 (2)")}},
    {"Litery", {U(" á "), U(" Á ")}, {U(" á "), U(" Á  (2)")}},
};

QString CellValue(int record, int column)
{
    return QStringLiteral("w%1k%2").arg(record + 1).arg(column + 1);
}

// The values of the records, record by record, each field in the order of `fields` (indexes
// into the table's fields).
QStringList ExpectedValues(const RepeatingTable &table, const QList<int> &fields)
{
    QStringList values;
    for (int record = 0; record < table.records; ++record) {
        for (int field : fields)
            values << CellValue(record, field);
    }
    return values;
}

QList<int> AllFields(const RepeatingTable &table)
{
    QList<int> fields;
    for (int i = 0; i < table.fieldNames.size(); ++i)
        fields << i;
    return fields;
}

// The values of a generated text, in their order.
QStringList ValuesIn(const QString &html)
{
    QStringList values;
    static const QRegularExpression value(QStringLiteral("w\\d+k\\d+"));
    for (auto it = value.globalMatch(html); it.hasNext();)
        values << it.next().captured();
    return values;
}

// A workbook of the sheets, written by xlwt: the first row the file's names, every cell below
// it its value.
QString WorkbookOf(const TempFolder &folder)
{
    QStringList arguments = {QStringLiteral("-c"),
                             QStringLiteral("import sys, xlwt\n"
                                            "book = xlwt.Workbook()\n"
                                            "at = 2\n"
                                            "while at < len(sys.argv):\n"
                                            "    sheet = book.add_sheet(sys.argv[at])\n"
                                            "    columns = int(sys.argv[at + 1]); records = int(sys.argv[at + 2])\n"
                                            "    for column in range(columns):\n"
                                            "        if sys.argv[at + 3 + column]:\n"
                                            "            sheet.write(0, column, sys.argv[at + 3 + column])\n"
                                            "        for record in range(records):\n"
                                            "            sheet.write(record + 1, column, 'w%dk%d' % (record + 1, column + 1))\n"
                                            "    at += 3 + columns\n"
                                            "book.save(sys.argv[1])"),
                             folder.File(QStringLiteral("powtorzone.xls"))};
    for (const RepeatingTable &sheet : kSheets) {
        arguments << QString::fromUtf8(sheet.name) << QString::number(sheet.fileNames.size())
                  << QString::number(sheet.records) << sheet.fileNames;
    }
    orvtest::RunTool(orvtest::Python3(), arguments);
    return arguments[2];
}

// A dBase III table whose fields repeat a name, in one case and in two: the bytes written here,
// since the writers of the format refuse such names.
const RepeatingTable kDbaseTable = {"powt.dbf", {U("KWOTA"), U("KWOTA"), U("Kwota"), U("NAZWA")},
                                    {U("KWOTA"), U("KWOTA (2)"), U("Kwota (3)"), U("NAZWA")}};

DatabaseSource DbaseSourceIn(const TempFolder &folder)
{
    QStringList arguments = {QStringLiteral("-c"),
                             QStringLiteral("import struct, sys\n"
                                            "names = sys.argv[3:]; records = int(sys.argv[2]); width = 10\n"
                                            "head = struct.pack('<BBBBIHH20x', 3, 126, 1, 1, records,\n"
                                            "                   32 + 32 * len(names) + 1, 1 + width * len(names))\n"
                                            "for name in names:\n"
                                            "    head += struct.pack('<11sc4xBB14x', name.encode(), b'C', width, 0)\n"
                                            "body = b''\n"
                                            "for record in range(records):\n"
                                            "    body += b' ' + b''.join(('w%dk%d' % (record + 1, column + 1)).ljust(width).encode()\n"
                                            "                             for column in range(len(names)))\n"
                                            "open(sys.argv[1], 'wb').write(head + b'\\r' + body + b'\\x1a')"),
                             folder.File(QString::fromUtf8(kDbaseTable.name)), QString::number(kDbaseTable.records)};
    arguments << kDbaseTable.fileNames;
    orvtest::RunTool(orvtest::Python3(), arguments);
    return {QStringLiteral("DBase III;"), arguments[2], QString()};
}

struct Style
{
    const char *name;
    // The text of the style for the fields named, and the order of the values it writes.
    std::function<QString(const DatabaseSource &, const QStringList &)> generate;
};

// A pattern that names every field once.
QString PatternOf(const QStringList &fields)
{
    QString pattern;
    for (const QString &field : fields)
        pattern += u'{' + field + QStringLiteral("}|");
    return pattern;
}

const std::vector<Style> kStyles = {
    {"Tabela z nagłówkiem", [](const DatabaseSource &s, const QStringList &f) { return GenerateTableFast(s, f, true).value(); }},
    {"Tabela bez nagłówka", [](const DatabaseSource &s, const QStringList &f) { return GenerateTableFast(s, f, false).value(); }},
    {"Blokowy 1 | Reszta", [](const DatabaseSource &s, const QStringList &f) { return GenerateBlockFast(s, f, 1).value(); }},
    {"Blokowy 2 | Reszta", [](const DatabaseSource &s, const QStringList &f) { return GenerateBlockFast(s, f, 2).value(); }},
    {"Blokowy 3 | Reszta", [](const DatabaseSource &s, const QStringList &f) { return GenerateBlockFast(s, f, 3).value(); }},
    {"Blokowy użytkownika", [](const DatabaseSource &s, const QStringList &f) { return UserDefinedFast(s, PatternOf(f)).value(); }},
};

class RepeatedFieldNamesTest : public ::testing::Test
{
protected:
    void SetUp() override { TempFile = m_buffer.File(QStringLiteral("Orvanta.tmp")); }

    // Every field of the table gives its own values in every style, in the table's order and
    // in reverse.
    static void ExpectEachFieldItsOwnValues(const DatabaseSource &source, const RepeatingTable &table)
    {
        SCOPED_TRACE(table.name);
        EXPECT_EQ(OpenSourceRecordset(source).records->FieldNames(), table.fieldNames);
        QList<int> reversed = AllFields(table);
        std::reverse(reversed.begin(), reversed.end());
        for (const QList<int> &order : {AllFields(table), reversed}) {
            QStringList fields;
            for (int field : order)
                fields << table.fieldNames[field];
            for (const Style &style : kStyles) {
                SCOPED_TRACE(style.name);
                const QString page = style.generate(source, fields);
                EXPECT_EQ(ValuesIn(page), ExpectedValues(table, order)) << page.toStdString();
            }
        }
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    }

    TempFolder m_buffer;
};

TEST_F(RepeatedFieldNamesTest, EachColumnOfAWorkbookGivesItsOwnValuesInEveryStyle)
{
    const TempFolder folder;
    const QString path = WorkbookOf(folder);
    for (const RepeatingTable &sheet : kSheets)
        ExpectEachFieldItsOwnValues({QStringLiteral("Excel 5.0;"), path, QString::fromUtf8(sheet.name)}, sheet);
}

TEST_F(RepeatedFieldNamesTest, EachFieldOfADbaseTableGivesItsOwnValues)
{
    const TempFolder folder;
    ExpectEachFieldItsOwnValues(DbaseSourceIn(folder), kDbaseTable);
}

// A pattern names each field by the name the field list gives it, in any case.
TEST_F(RepeatedFieldNamesTest, APatternNamesEachFieldInAnyCase)
{
    const TempFolder folder;
    const DatabaseSource source{QStringLiteral("Excel 5.0;"), WorkbookOf(folder), QStringLiteral("Miasta")};
    EXPECT_EQ(UserDefinedFast(source, U("<B>{łódź (3)}</B> {ŁÓDŹ} {łÓdŹ (2)}")),
              U("<B>w1k3</B> w1k1 w1k2\r\n\r\n<B>w2k3</B> w2k1 w2k2\r\n\r\n"));
}

// The import dialog as the user works it: the field list shows every column of the sheet under
// a name of its own, and a table with its header and a pattern made from that list give each
// column's values.
class RepeatedFieldNamesDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        TempFile = m_buffer.File(QStringLiteral("Orvanta.tmp"));
        m_workbook = WorkbookOf(m_folder);
    }

    // Opens the workbook, chooses `sheet`, and runs `drive` in the dialog before "&Wstaw".
    void InsertFrom(const RepeatingTable &sheet, const std::function<void(InsertDataBaseDialog &)> &drive)
    {
        Text().SetText(QString());
        ASSERT_TRUE(orvtest::DriveModal<InsertDataBaseDialog>([] { ShowInsertDataBase(QStringLiteral("Excel 5.0;")); },
                                                              [&](InsertDataBaseDialog &dialog) {
            orvtest::Prompts().AnswerFile(m_workbook);
            qobject_cast<QToolButton *>(dialog.Toolbar1->widgetForAction(dialog.Toolbar1->actions().first()))->click();
            orvtest::PickComboEntry(dialog.Tabele, QString::fromUtf8(sheet.name));
            EXPECT_EQ(orvtest::ListItems(dialog.Wstaw), sheet.fieldNames);
            drive(dialog);
            dialog.Command5->click();
        }));
    }

    TempFolder m_buffer;
    TempFolder m_folder;
    QString m_workbook;
};

TEST_F(RepeatedFieldNamesDialogTest, TheFieldListATableAndAPatternGiveEachColumn)
{
    for (const RepeatingTable &sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        InsertFrom(sheet, [](InsertDataBaseDialog &dialog) {
            orvtest::PickComboEntry(dialog.Sposob, U("Tabela z nagłówkiem"));
        });
        const QString table = Text().Text();
        for (const QString &name : sheet.fieldNames)
            EXPECT_EQ(table.count(QStringLiteral("<TH>") + name + QStringLiteral("</TH>")), 1) << table.toStdString();
        EXPECT_EQ(ValuesIn(table), ExpectedValues(sheet, AllFields(sheet))) << table.toStdString();

        // The pattern made of every entry of the pattern editor's field list, in reverse.
        InsertFrom(sheet, [&sheet](InsertDataBaseDialog &dialog) {
            EXPECT_TRUE(orvtest::DriveModal<InsertMethod>([&dialog] { dialog.Command7->click(); }, [&sheet](InsertMethod &editor) {
                EXPECT_EQ(orvtest::ComboItems(editor.Pola), sheet.fieldNames);
                for (int i = int(sheet.fieldNames.size()) - 1; i >= 0; --i)
                    orvtest::PickComboEntryAt(editor.Pola, i);
                editor.Command2->click();
            }));
            EXPECT_EQ(dialog.Sposob->currentText(), U("Blokowy użytkownika"));
        });
        QList<int> reversed = AllFields(sheet);
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(ValuesIn(Text().Text()), ExpectedValues(sheet, reversed)) << Text().Text().toStdString();
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

} // namespace
} // namespace orv

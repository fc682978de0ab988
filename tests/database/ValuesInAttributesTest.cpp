#include "database/DatabaseGenerators.h"

#include "core/SharedState.h"

#include "AccessWriter.h"
#include "Oracles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orv {
namespace {

using orvtest::TempFolder;

// Values that would end a quoted attribute of the user's pattern and open one of their own.
const QString kDoubleQuoted = QStringLiteral("x\" onerror=\"alert(1)");
const QString kSingleQuoted = QStringLiteral("y' onclick='z");

// The two records of every table: the fields Adres and Nazwa, the values swapped in the second.
const QList<QStringList> kRecords = {{kDoubleQuoted, kSingleQuoted}, {kSingleQuoted, kDoubleQuoted}};
const QStringList kFields = {QStringLiteral("Adres"), QStringLiteral("Nazwa")};

DatabaseSource AccessTableIn(const TempFolder &folder, orvtest::JetVersion version)
{
    orvtest::AccessTable table{QStringLiteral("Adresy"),
                               {{kFields[0], orvtest::AccessType::Text, 60}, {kFields[1], orvtest::AccessType::Memo, 0}},
                               {}};
    for (const QStringList &record : kRecords)
        table.rows.append({record[0], record[1]});
    const QString path = folder.File(QStringLiteral("adresy.mdb"));
    const orvtest::AccessFileLayout layout = orvtest::WriteAccessDatabase(path, version, {table});
    EXPECT_TRUE(layout.ok()) << layout.error.toStdString();
    return {QStringLiteral("Access;"), path, table.name};
}

// Runs a Python `script` that writes `path` from the records, which it gets as its arguments
// after the path, each record's values in a row.
QString WrittenByPython(const QString &path, const char *script)
{
    QStringList arguments = {QStringLiteral("-c"), QString::fromLatin1(script), path};
    for (const QStringList &record : kRecords)
        arguments << record;
    orvtest::RunTool(orvtest::Python3(), arguments);
    return path;
}

// Written by outside libraries, python3-dbf and python3-xlwt.
DatabaseSource DbaseTableIn(const TempFolder &folder)
{
    return {QStringLiteral("DBase III;"),
            WrittenByPython(folder.File(QStringLiteral("adresy.dbf")),
                            "import sys, dbf\n"
                            "table = dbf.Table(sys.argv[1], 'ADRES C(40); NAZWA C(40)', dbf_type='db3')\n"
                            "table.open(dbf.READ_WRITE)\n"
                            "for at in (2, 4):\n"
                            "    table.append((sys.argv[at], sys.argv[at + 1]))\n"
                            "table.close()"),
            QString()};
}

DatabaseSource ExcelSheetIn(const TempFolder &folder)
{
    return {QStringLiteral("Excel 5.0;"),
            WrittenByPython(folder.File(QStringLiteral("adresy.xls")),
                            "import sys, xlwt\n"
                            "book = xlwt.Workbook(); sheet = book.add_sheet('Adresy')\n"
                            "sheet.write(0, 0, 'Adres'); sheet.write(0, 1, 'Nazwa')\n"
                            "for row in (1, 2):\n"
                            "    sheet.write(row, 0, sys.argv[2 * row]); sheet.write(row, 1, sys.argv[2 * row + 1])\n"
                            "book.save(sys.argv[1])"),
            QStringLiteral("Adresy")};
}

struct SourceFile
{
    const char *name;
    std::function<DatabaseSource(const TempFolder &)> write;
};

const std::vector<SourceFile> kSourceFiles = {
    {"Access 97", [](const TempFolder &f) { return AccessTableIn(f, orvtest::JetVersion::Jet3); }},
    {"Access 2000", [](const TempFolder &f) { return AccessTableIn(f, orvtest::JetVersion::Jet4); }},
    {"dBase", &DbaseTableIn},
    {"Excel", &ExcelSheetIn},
};

int QuotesIn(const QString &text)
{
    return static_cast<int>(text.count(u'"') + text.count(u'\''));
}

class ValuesInAttributesTest : public ::testing::Test
{
protected:
    void SetUp() override { TempFile = m_buffer.File(QStringLiteral("Orvanta.tmp")); }

    TempFolder m_buffer;
};

// The styles of the program write no quote of their own: the values bring none into the page,
// and no tag gets an attribute from them.
TEST_F(ValuesInAttributesTest, TableAndBlockStylesWriteNoQuoteOfTheValues)
{
    struct Style
    {
        const char *name;
        std::function<QString(const DatabaseSource &)> generate;
    };
    const std::vector<Style> styles = {
        {"Tabela z nagłówkiem", [](const DatabaseSource &s) { return GenerateTableFast(s, kFields, true).value(); }},
        {"Tabela bez nagłówka", [](const DatabaseSource &s) { return GenerateTableFast(s, kFields, false).value(); }},
        {"Blokowy 1 | Reszta", [](const DatabaseSource &s) { return GenerateBlockFast(s, kFields, 1).value(); }},
        {"Blokowy 2 | Reszta", [](const DatabaseSource &s) { return GenerateBlockFast(s, kFields, 2).value(); }},
        {"Blokowy 3 | Reszta", [](const DatabaseSource &s) { return GenerateBlockFast(s, kFields, 3).value(); }},
    };
    for (const SourceFile &kind : kSourceFiles) {
        const TempFolder folder;
        const DatabaseSource source = kind.write(folder);
        for (const Style &style : styles) {
            SCOPED_TRACE(std::string(kind.name) + ", " + style.name);
            const QString page = style.generate(source);
            ASSERT_EQ(page.count(QStringLiteral("alert(1)")), 2) << page.toStdString();
            EXPECT_EQ(QuotesIn(page), 0) << page.toStdString();
            for (const orvtest::ReadTag &tag : orvtest::StartTagsAsBrowserReadsThem(page)) {
                // The rule of the blocks is the one attribute the styles write.
                EXPECT_EQ(tag.AttributeNames(), tag.name == u"hr" ? QStringLiteral("size") : QString())
                    << page.toStdString();
            }
        }
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// In the user's pattern a value stays inside the attribute the pattern puts it in, quoted with
// either quote: each record's quotes are the pattern's own, and a browser reads the value back
// whole from its attribute.
TEST_F(ValuesInAttributesTest, UserPatternKeepsEachValueInItsAttribute)
{
    struct Pattern
    {
        const char *pattern;
        const char *tag;
        const char *attributes;
        // The field (0 Adres, 1 Nazwa) whose value each attribute holds, in their order.
        std::vector<int> values;
    };
    const std::vector<Pattern> patterns = {
        {"<A HREF=\"{Adres}\">{Nazwa}</A>", "a", "href", {0}},
        {"<IMG SRC='{Adres}' ALT='{Nazwa}'>", "img", "src,alt", {0, 1}},
        {"<A HREF=\"{Nazwa}\" TITLE='{Adres}'>{Adres} {Nazwa}</A>", "a", "href,title", {1, 0}},
        // Without quotes: a blank, "=" or a quote of the value starts no attribute.
        {"<IMG SRC={Adres} ALT={Nazwa}>", "img", "src,alt", {0, 1}},
        {"<A HREF = {Nazwa} TITLE={Adres}>{Adres}</A>", "a", "href,title", {1, 0}},
    };
    for (const SourceFile &kind : kSourceFiles) {
        const TempFolder folder;
        const DatabaseSource source = kind.write(folder);
        for (const Pattern &p : patterns) {
            SCOPED_TRACE(std::string(kind.name) + ", " + p.pattern);
            const QString pattern = QString::fromUtf8(p.pattern);
            QString ownMarkup = pattern;
            ownMarkup.remove(QStringLiteral("{Adres}")).remove(QStringLiteral("{Nazwa}"));
            // Each record's text is followed by an empty line.
            const QStringList records = UserDefinedFast(source, pattern).value().split(QStringLiteral("\r\n\r\n"));
            ASSERT_EQ(records.size(), kRecords.size() + 1);
            for (int r = 0; r < kRecords.size(); ++r) {
                EXPECT_EQ(QuotesIn(records[r]), QuotesIn(ownMarkup)) << records[r].toStdString();
                const orvtest::ReadTag tag =
                    orvtest::OnlyStartTag(records[r], QString::fromLatin1(p.tag), QString::fromLatin1(p.attributes));
                const QStringList names = QString::fromLatin1(p.attributes).split(u',');
                for (int a = 0; a < names.size() && a < tag.attributes.size(); ++a)
                    EXPECT_EQ(tag.Value(names[a]), kRecords[r][p.values[a]]) << records[r].toStdString();
            }
        }
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

} // namespace
} // namespace orv

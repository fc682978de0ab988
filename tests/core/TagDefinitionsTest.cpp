#include "core/TagDefinitions.h"

#include "core/SharedState.h"
#include "core/TagDefinitionFile.h"

#include "QtPrinters.h"
#include "TagDefinitionsFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;
using orvtest::TempFolder;

namespace {

class TagDefinitionsTest : public orvtest::TagDefinitionsFixture
{
};

TEST_F(TagDefinitionsTest, TemplateNamesEveryParameterThatTakesPartInChainOrder)
{
    AddTag(QStringLiteral("IMG"), {{QStringLiteral("SRC")}, {QStringLiteral("ALT")}, {QStringLiteral("ISMAP"), Flag}});
    AddTag(QStringLiteral("DIV"), {{QStringLiteral("CLASS"), Style}});
    AddTag(QStringLiteral("FONT"), {{QString(), Color}, {QStringLiteral("Face"), Font}, {QStringLiteral("COLOR"), Color},
                                    {QStringLiteral("SIZE"), List, {QStringLiteral("1"), QStringLiteral("2")}},
                                    {QStringLiteral("ONCLICK"), Event}, {QStringLiteral("WEIRD"), 9}});
    AddTag(QStringLiteral("P"), {{QString(), Text}});
    AddTag(QStringLiteral("BR"), {});
    struct Case
    {
        QString tag;
        QString expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("img"), QStringLiteral("<IMG SRC=\"\" ALT=\"\" ISMAP>")},
        {QStringLiteral("Img"), QStringLiteral("<IMG SRC=\"\" ALT=\"\" ISMAP>")},
        // The style mark is not an attribute.
        {QStringLiteral("div"), QString()},
        // A colour without a name adds nothing, a font once, names stay as stored, unknown kinds add nothing.
        {QStringLiteral("font"), QStringLiteral("<FONT Face=\"\" COLOR=\"\" SIZE=\"\" ONCLICK=\"\">")},
        // A text parameter without a name still adds its blank and empty value.
        {QStringLiteral("p"), QStringLiteral("<P =\"\">")},
        {QStringLiteral("br"), QString()},
        {QStringLiteral("unknown"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        EXPECT_EQ(PropertiesIO::GetTagTemplate(c.tag), c.expected);
    }
}

TEST_F(TagDefinitionsTest, AttributeListEntriesFollowTheChain)
{
    AddTag(QStringLiteral("IMG"), {{QStringLiteral("SRC"), Text}, {QStringLiteral("ALIGN"), List}, {QStringLiteral("ISMAP"), Flag},
                                   {QStringLiteral("BORDERCOLOR"), Color}, {QStringLiteral("CLASS"), Style},
                                   {QStringLiteral("onClick"), Event}, {QStringLiteral("FACE"), Font},
                                   {QStringLiteral("TARGET"), ListFile}, {QStringLiteral("ODD"), 8}});
    AddTag(QStringLiteral("HR"), {{QStringLiteral("COLOR"), Color}, {QStringLiteral("CLASS"), Style}});

    // In chain order from the file; names keep their case.
    EXPECT_EQ(PropertiesIO::AttributeListEntries(file, QStringLiteral("img")),
              (QStringList {"SRC=\"\"", "ALIGN=\"\"", "ISMAP", "onClick=\"\"", "FACE=\"\"", "TARGET=\"\""}));
}

// The definitions in force for the editor read the program's file when first asked and again
// after it changes; a damaged file defines nothing and says so once.
TEST_F(TagDefinitionsTest, ProgramDefinitionsFollowTheFileAndReportDamageOnce)
{
    SetTagDefinitionSource(nullptr);
    AddTag(QStringLiteral("IMG"), {{QStringLiteral("SRC")}});
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("True"));
    EXPECT_EQ(GetTagTemplate(QStringLiteral("img")), QStringLiteral("<IMG SRC=\"\">"));

    // A parameter added through the file's operations shows at once.
    ParamRecord alt;
    alt.Name = QStringLiteral("ALT");
    alt.Kind = Text;
    file.AppendParamRecord(alt, 1);
    EXPECT_EQ(GetTagTemplate(QStringLiteral("img")), QStringLiteral("<IMG SRC=\"\" ALT=\"\">"));
    EXPECT_EQ(TagDefinitionsInForce().AttributeRows(QStringLiteral("img")), (QStringList {"ALT=\"\"", "SRC=\"\""}));

    // Another program folder has other definitions (here none).
    TempFolder other;
    ProgramDir = other.Path();
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("False"));
    ProgramDir.clear();
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("False"));
    ProgramDir = folder.Path();
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("True"));

    // Damaged: the first tag's link leads past the end.
    const QByteArray sound = folder.Read(QStringLiteral("Orvanta.tpf"));
    QByteArray damaged = sound;
    damaged.replace(40, 4, QByteArray("\x00\x00\x10\x00", 4));
    ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.tpf"), damaged));
    EXPECT_EQ(IsDefinedTag(QStringLiteral("b")), QStringLiteral("False"));
    EXPECT_EQ(GetTagTemplate(QStringLiteral("b")), QString());
    EXPECT_TRUE(TagDefinitionsInForce().AttributeRows(QStringLiteral("p")).isEmpty());
    const QStringList messages = orvtest::Prompts().Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Plik definicji znaczników ") + folder.File("Orvanta.tpf")
                                       + QStringLiteral(" jest uszkodzony")))
        << messages[0].toStdString();

    // Mended, the file is read again. (A file rewritten from outside with the same size is
    // told apart by its time, which may not move within a few milliseconds; the program's own
    // writes, like this append, always count.)
    ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.tpf"), sound));
    TagRecord added;
    added.Name = QStringLiteral("B");
    file.AppendTagRecord(added);
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("True"));
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
}

} // namespace

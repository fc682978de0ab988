#include "tags/PropertyRows.h"

#include "core/SharedState.h"
#include "tags/TagDefinitions.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;
using orvtest::TempFolder;

namespace {

enum Kind : quint8 { Color = 0, Text = 1, List = 2, ListFile = 3, Flag = 4, Font = 5, Event = 6, Style = 7 };

struct ParamDef
{
    QString name {};
    quint8 kind = Text;
    QStringList values {};  // stored ValueRecords
    QString listName {};
    QString info {};
    quint8 dialogType = 0;
    qint16 dialogVisible = 0;
};

// A tag-definition file in a program folder of the test's own, written through the file's
// own append operations.
class PropertyRowsTest : public ::testing::Test
{
protected:
    TempFolder folder;
    TagDefinitionFile file {folder.File(QStringLiteral("Orvanta.tpf"))};

    void SetUp() override { ProgramDir = folder.Path(); }

    void AddTag(const QString &name, const std::vector<ParamDef> &params)
    {
        TagRecord tag;
        tag.Name = name;
        const qint32 t = file.AppendTagRecord(tag);
        for (const ParamDef &def : params) {
            ParamRecord param;
            param.Name = def.name;
            param.Kind = def.kind;
            param.ListName = def.listName;
            param.Info = def.info;
            param.DialogType = def.dialogType;
            param.DialogVisible = def.dialogVisible;
            const qint32 p = file.AppendParamRecord(param, t);
            for (const QString &text : def.values) {
                ValueRecord value;
                value.Text = text;
                file.AppendValueRecord(value, p);
            }
        }
    }
};

TEST_F(PropertyRowsTest, TemplateNamesEveryParameterThatTakesPartInChainOrder)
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

TEST_F(PropertyRowsTest, AttributeListOffersValueAndFlagParametersSorted)
{
    AddTag(QStringLiteral("IMG"), {{QStringLiteral("SRC"), Text}, {QStringLiteral("ALIGN"), List}, {QStringLiteral("ISMAP"), Flag},
                                   {QStringLiteral("BORDERCOLOR"), Color}, {QStringLiteral("CLASS"), Style},
                                   {QStringLiteral("onClick"), Event}, {QStringLiteral("FACE"), Font},
                                   {QStringLiteral("TARGET"), ListFile}, {QStringLiteral("ODD"), 8}});
    AddTag(QStringLiteral("HR"), {{QStringLiteral("COLOR"), Color}, {QStringLiteral("CLASS"), Style}});

    // In chain order from the file; names keep their case.
    EXPECT_EQ(PropertiesIO::AttributeListEntries(file, QStringLiteral("img")),
              (QStringList {"SRC=\"\"", "ALIGN=\"\"", "ISMAP", "onClick=\"\"", "FACE=\"\"", "TARGET=\"\""}));

    // The list of the editor shows them alphabetically, the first one selected.
    SetTagDefinitionSource(nullptr);
    QWidget window;
    auto *list = new QListWidget(&window);
    FillAttributeList(list, QStringLiteral("img"));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    EXPECT_EQ(shown, (QStringList {"ALIGN=\"\"", "FACE=\"\"", "ISMAP", "onClick=\"\"", "SRC=\"\"", "TARGET=\"\""}));
    EXPECT_EQ(list->currentRow(), 0);

    // Parameters that all give no entry: an empty list, though the tag is defined.
    FillAttributeList(list, QStringLiteral("hr"));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(IsDefinedTag(QStringLiteral("hr")), QStringLiteral("True"));
    EXPECT_EQ(GetTagTemplate(QStringLiteral("hr")), QStringLiteral("<HR COLOR=\"\">"));
}

TEST_F(PropertyRowsTest, RowsTakeNameHelpAndValuesByKind)
{
    ASSERT_TRUE(folder.Write(QStringLiteral("Listy/Targets.lst"), "_top\r\n_blank\r\n_Self\r\n\r\nafter-empty\r\n"));
    AddTag(QStringLiteral("A"),
           {{QStringLiteral("BGCOLOR"), Color, {QString()}, {}, QStringLiteral("KOLOR tła"), 0, -1},
            {QStringLiteral("HREF"), Text, {QStringLiteral("  index.html  ")}, {}, QStringLiteral("  adres  "), 2, -1},
            {QStringLiteral("ALIGN"), List, {QStringLiteral("right"), QStringLiteral("Left"), QStringLiteral("center")}},
            {QStringLiteral("TARGET"), ListFile, {}, QStringLiteral("Targets")},
            {QStringLiteral("REL"), ListFile, {}, QStringLiteral("Missing")},
            {QStringLiteral("LEAK"), ListFile, {}, QStringLiteral("../Orvanta")},
            {QStringLiteral("NOWRAP"), Flag},
            {QStringLiteral("TITLE"), Text, {QStringLiteral("   ")}},
            {QStringLiteral("EMPTY"), List},
            {QStringLiteral("CLASS"), Style},
            {QStringLiteral("ONCLICK"), Event, {}, {}, QStringLiteral("po kliknięciu")}});

    const PropertyRows rows = PropertiesIO::BuildPropertyRows(QStringLiteral("a"));
    struct Expected
    {
        QString caption, help;
        quint8 kind, dialogType;
        bool dialogVisible;
        QStringList values;
        QString text;
    };
    const std::vector<Expected> attributes = {
        {"Bgcolor", "Kolor tła", Color, 0, true, ColorNames(), {}},
        {"Href", "Adres", Text, 2, true, {}, "index.html"},
        {"Align", "", List, 0, false, {"right", "Left", "center"}, "center"},
        {"Target", "", ListFile, 0, false, {"_top", "_blank", "_Self"}, "_top"},
        {"Rel", "", ListFile, 0, false, {}, {}},
        {"Leak", "", ListFile, 0, false, {}, {}},
        {"Nowrap", "", Flag, 0, false, {"TRUE", "FALSE"}, "FALSE"},
        {"Title", "", Text, 0, false, {}, {}},
        {"Empty", "", List, 0, false, {}, {}},
    };
    ASSERT_EQ(rows.Attributes.size(), attributes.size());
    for (size_t i = 0; i < attributes.size(); ++i) {
        SCOPED_TRACE(attributes[i].caption.toStdString());
        const PropertyRow &row = rows.Attributes[i];
        EXPECT_EQ(row.Caption, attributes[i].caption);
        EXPECT_EQ(row.Help, attributes[i].help);
        EXPECT_EQ(row.Kind, attributes[i].kind);
        EXPECT_EQ(row.DialogType, attributes[i].dialogType);
        EXPECT_EQ(row.DialogVisible, attributes[i].dialogVisible);
        EXPECT_EQ(row.Values, attributes[i].values);
        EXPECT_EQ(row.Text, attributes[i].text);
    }
    ASSERT_EQ(rows.Events.size(), 1u);
    EXPECT_EQ(rows.Events[0].Caption, QStringLiteral("Onclick"));
    EXPECT_EQ(rows.Events[0].Help, QStringLiteral("Po kliknięciu"));
    EXPECT_TRUE(rows.HasStyle);
    EXPECT_EQ(ColorNames().size(), 19);
}

TEST_F(PropertyRowsTest, RowsStopWhenEitherKindIsFull)
{
    auto attributes = [](int count, const QString &prefix) {
        std::vector<ParamDef> params;
        for (int i = 1; i <= count; ++i)
            params.push_back({prefix + QString::number(i), Text});
        return params;
    };
    auto events = [](int count) {
        std::vector<ParamDef> params;
        for (int i = 1; i <= count; ++i)
            params.push_back({QStringLiteral("ON") + QString::number(i), Event});
        return params;
    };
    auto join = [](std::vector<ParamDef> a, const std::vector<ParamDef> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    AddTag(QStringLiteral("TWELVE"), attributes(12, QStringLiteral("A")));
    AddTag(QStringLiteral("ELEVENFIRST"), join(attributes(11, QStringLiteral("A")), events(2)));
    AddTag(QStringLiteral("SMALL"), join(join(attributes(3, QStringLiteral("A")), events(2)),
                                         {{QStringLiteral("CLASS"), Style}}));
    AddTag(QStringLiteral("EVENTSFULL"), join(join(attributes(1, QStringLiteral("A")), events(12)),
                                              attributes(2, QStringLiteral("B"))));
    AddTag(QStringLiteral("FONTFACE"), {{QStringLiteral("FACE"), Font, {QStringLiteral("Arial")}}});
    struct Case
    {
        QString tag;
        size_t attributes, events;
        bool style;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("twelve"), 11, 0, false},
        {QStringLiteral("elevenfirst"), 11, 0, false},
        {QStringLiteral("small"), 3, 2, true},
        {QStringLiteral("eventsfull"), 1, 11, false},
        {QStringLiteral("unknown"), 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        const PropertyRows rows = PropertiesIO::BuildPropertyRows(c.tag);
        EXPECT_EQ(rows.Attributes.size(), c.attributes);
        EXPECT_EQ(rows.Events.size(), c.events);
        EXPECT_EQ(rows.HasStyle, c.style);
    }
    EXPECT_EQ(PropertiesIO::BuildPropertyRows(QStringLiteral("eventsfull")).Events.back().Caption,
              QStringLiteral("On11"));

    // A font row starts with the stored default.
    const PropertyRows font = PropertiesIO::BuildPropertyRows(QStringLiteral("fontface"));
    ASSERT_EQ(font.Attributes.size(), 1u);
    EXPECT_EQ(font.Attributes[0].Text, QStringLiteral("Arial"));
}

// The definitions in force for the editor read the program's file when first asked and again
// after it changes; a damaged file defines nothing and says so once.
TEST_F(PropertyRowsTest, ProgramDefinitionsFollowTheFileAndReportDamageOnce)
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

/*
 * Tests how PropertiesIO::BuildPropertyRows turns a tag's parameter definitions into rows for the
 * tag-properties dialog. Each test defines tags through the fixture's AddTag and writes list files
 * into its temporary folder, then builds rows from a lower-case tag name. The first test checks
 * the row fields for each kind of parameter. The second checks how many rows each tag gives and
 * whether it has a style tab.
 */
#include "tags/PropertyRows.h"

#include "core/SharedState.h"

#include "QtPrinters.h"
#include "TagDefinitionsFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

class PropertyRowsTest : public orvtest::TagDefinitionsFixture
{
};

TEST_F(PropertyRowsTest, RowsTakeNameHelpAndValuesByKind)
{
    // Only the lines before the empty line become values. The expected TARGET row lists three
    // names and never "after-empty".
    ASSERT_TRUE(folder.Write(QStringLiteral("Listy/Targets.lst"), "_top\r\n_blank\r\n_Self\r\n\r\nafter-empty\r\n"));
    // The expected rows show the name and help in title case, with the rest lower-cased ("KOLOR
    // tła" becomes "Kolor tła") and outer spaces trimmed. A stored -1 reads back as DialogVisible
    // true. The Style and Event entries do not become attribute rows.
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
    // The rows keep definition order. LEAK's list name climbs out of the list folder, and like the
    // missing "Missing" list it gives no values. ALIGN's text is "center", not its first value.
    // TARGET's text is "_top", the first line of its file. A text default of only spaces becomes
    // empty.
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
    // CLASS gives no row at all, only HasStyle. ONCLICK gives the single event row, with help
    // title-cased like the attributes.
    ASSERT_EQ(rows.Events.size(), 1u);
    EXPECT_EQ(rows.Events[0].Caption, QStringLiteral("Onclick"));
    EXPECT_EQ(rows.Events[0].Help, QStringLiteral("Po kliknięciu"));
    EXPECT_TRUE(rows.HasStyle);
    EXPECT_EQ(ColorNames().size(), 19);
}

// Both attribute and event rows stop at eleven. Once either kind is full, nothing more is added,
// even rows of the other kind.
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
    // Traced: TWELVE keeps 11 of 12. ELEVENFIRST fills its attributes, so its 2 events are
    // dropped. EVENTSFULL keeps A1 and ON1 to ON11, then stops, so ON12, B1 and B2 are all lost.
    // An undefined tag gives no rows and no style.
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
    // The last event kept is the eleventh, title-cased from "ON11".
    EXPECT_EQ(PropertiesIO::BuildPropertyRows(QStringLiteral("eventsfull")).Events.back().Caption,
              QStringLiteral("On11"));

    // A font row starts with the stored default.
    const PropertyRows font = PropertiesIO::BuildPropertyRows(QStringLiteral("fontface"));
    ASSERT_EQ(font.Attributes.size(), 1u);
    EXPECT_EQ(font.Attributes[0].Text, QStringLiteral("Arial"));
}

} // namespace

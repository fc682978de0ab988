#include "editor/TagHint.h"

#include "core/SharedState.h"
#include "core/TagDefinitions.h"

#include "QtPrinters.h"
#include "TagDefinitionsFixture.h"
#include "TestSupport.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The attribute list filled from the program's tag-definition file.
class AttributeListTest : public orvtest::TagDefinitionsFixture
{
};

TEST_F(AttributeListTest, OffersValueAndFlagParametersSorted)
{
    AddTag(QStringLiteral("IMG"), {{QStringLiteral("SRC"), Text}, {QStringLiteral("ALIGN"), List}, {QStringLiteral("ISMAP"), Flag},
                                   {QStringLiteral("BORDERCOLOR"), Color}, {QStringLiteral("CLASS"), Style},
                                   {QStringLiteral("onClick"), Event}, {QStringLiteral("FACE"), Font},
                                   {QStringLiteral("TARGET"), ListFile}, {QStringLiteral("ODD"), 8}});
    AddTag(QStringLiteral("HR"), {{QStringLiteral("COLOR"), Color}, {QStringLiteral("CLASS"), Style}});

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

} // namespace

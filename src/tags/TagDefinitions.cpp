#include "tags/TagDefinitions.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TagHint.h"

#include <QListWidget>

namespace orv {

QString CurrentTag;
qsizetype CurrentTagPos = 0;

namespace {

TagDefinitionSource g_emptyDefinitions;
TagDefinitionSource *g_source = nullptr;

} // namespace

void ResetCurrentTag()
{
    CurrentTag.clear();
    CurrentTagPos = 0;
}

TagDefinitionSource &TagDefinitionsInForce()
{
    return g_source ? *g_source : g_emptyDefinitions;
}

void SetTagDefinitionSource(TagDefinitionSource *source)
{
    g_source = source;
}

QString IsDefinedTag(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || TagDefinitionsInForce().AttributeRows(trimmed).isEmpty())
        return QStringLiteral("False");
    return QStringLiteral("True");
}

void FillAttributeList(QListWidget *list, const QString &tag)
{
    if (!list)
        return;
    list->clear();
    list->addItems(TagDefinitionsInForce().AttributeRows(tag.trimmed()));
    if (list->count() > 0)
        list->setCurrentRow(0);
    PlaceHintList(list, CurText.data());
}

QString GetTagTemplate(const QString &tag)
{
    return TagDefinitionsInForce().TagTemplate(tag.trimmed());
}

void ShowTagProperties()
{
    TagDefinitionsInForce().ShowProperties();
}

} // namespace orv

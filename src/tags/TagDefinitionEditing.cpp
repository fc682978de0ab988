/*
 * Reads and appends records of a tag-definition file for the editors, without any window. Tag
 * names are found by walking the chain of tag records from offset 1, and parameter names through
 * the file's own chain reader. Additions go through the file's append calls, after a check for a
 * duplicate name or a missing tag.
 */
#include "tags/TagDefinitionEditing.h"

#include "core/TextUtils.h"

#include <QFileInfo>

namespace orv {

QStringList DefinedTagNames(const TagDefinitionFile &file)
{
    QStringList names;
    // A missing or empty file holds no tag.
    if (QFileInfo(file.Path()).size() < TagRecord::Size)
        return names;
    qint32 offset = 1;
    QList<qint32> seen;
    // Offset 0 ends the chain, and the seen list stops a chain whose Next points back to a visited
    // record, so a looped file yields each name once instead of hanging.
    while (offset != 0 && !seen.contains(offset)) {
        seen << offset;
        const TagRecord record = file.GetTagRecord(offset);
        names << TrimFixed(record.Name);
        offset = record.Next;
    }
    return names;
}

QStringList DefinedParamNames(const TagDefinitionFile &file, const QString &tagName)
{
    QStringList names;
    for (const ParamRecord &param : file.GetParamChain(tagName))
        names << TrimFixed(param.Name);
    return names;
}

bool AddDefinedTag(const TagDefinitionFile &file, const QString &tagName)
{
    // The duplicate check walks the whole tag chain, so each addition reads every tag record
    // first.
    for (const QString &name : DefinedTagNames(file)) {
        if (name.compare(tagName, Qt::CaseInsensitive) == 0)
            return false;
    }
    TagRecord record;
    record.Name = tagName;
    file.AppendTagRecord(record);
    return true;
}

bool AddParameterDefinition(const TagDefinitionFile &file, const QString &tagName, ParamRecord param,
                            const QStringList &values)
{
    const qint32 tag = file.FindTagRecord(tagName);
    if (tag == 0)
        return false;
    const qint32 at = file.AppendParamRecord(param, tag);
    // Colour and text parameters store exactly one value: the first entry of `values`, or an empty
    // string when the list is empty, because QStringList::value returns an empty string for a
    // missing index.
    switch (static_cast<ParamKind>(param.Kind)) {
    case ParamKind::Color:
    case ParamKind::Text: {
        ValueRecord value;
        value.Text = values.value(0);
        file.AppendValueRecord(value, at);
        break;
    }
    case ParamKind::List:
        for (const QString &entry : values) {
            ValueRecord value;
            value.Text = CapitalizeFirst(entry);
            file.AppendValueRecord(value, at);
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace orv

/*
 * Answers the editor windows' questions about tag definitions (attribute rows, whether a tag has
 * parameters, its template, the properties dialog) through one replaceable source, and holds the
 * tag under the caret that the tag editors share. The free functions all go through
 * TagDefinitionsInForce, so installing a source redirects every one of them at once. The default
 * source reads ProgramDir + "Orvanta.tpf" lazily, one tag at a time, and keeps each tag's answer
 * in a cache. That cache is dropped whenever the file's path, existence, size or modification
 * time, or the count of writes made through the file's operations, changes.
 */
#include "tags/TagDefinitions.h"

#include "core/Collation.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TagHint.h"
#include "platform/OrvError.h"
#include "tags/PropertyRows.h"
#include "tags/TagDefinitionFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QListWidget>

namespace orv {

QString CurrentTag;
qsizetype CurrentTagPos = 0;

namespace {

// Installed source, not owned; nullptr means the program's file source is in force.
TagDefinitionSource *g_source = nullptr;

// A function-local static, so the file source is built only on first use.
TagDefinitionFileSource &ProgramDefinitions()
{
    static TagDefinitionFileSource source;
    return source;
}

} // namespace

struct TagDefinitionFileSource::Answer
{
    bool hasParameters = false;
    QStringList rows;
    QString tagTemplate;
};

// What identifies one state of the file: when any of it differs, what was read is dropped.
struct TagDefinitionFileSource::Cache
{
    QString path;
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    quint64 writes = 0;
    bool damageReported = false;
    QHash<QString, Answer> answers;
};

TagDefinitionFileSource::TagDefinitionFileSource()
    : m_cache(new Cache)
{
}

TagDefinitionFileSource::~TagDefinitionFileSource()
{
    delete m_cache;
}

const TagDefinitionFileSource::Answer &TagDefinitionFileSource::Lookup(const QString &tagName) const
{
    // With no program folder the path stays empty, `exists` is false and every answer comes out
    // empty.
    const QString path = ProgramDir.isEmpty() ? QString() : ProgramDir + QStringLiteral("Orvanta.tpf");
    const QFileInfo info(path);
    const bool exists = !path.isEmpty() && info.isFile();
    const qint64 size = exists ? info.size() : -1;
    const QDateTime modified = exists ? info.lastModified() : QDateTime();
    Cache &cache = *m_cache;
    // Any difference empties the answers and clears damageReported, so a file that is damaged
    // again after a change shows its error once more.
    if (cache.path != path || cache.exists != exists || cache.size != size || cache.modified != modified
        || cache.writes != TagDefinitionWriteCount()) {
        cache.path = path;
        cache.exists = exists;
        cache.size = size;
        cache.modified = modified;
        cache.writes = TagDefinitionWriteCount();
        cache.damageReported = false;
        cache.answers.clear();
    }

    // Answers are kept under the lowercase name: "IMG" and "img" share the entry read for
    // whichever spelling was asked first.
    const QString key = tagName.toLower();
    const auto found = cache.answers.constFind(key);
    if (found != cache.answers.cend())
        return *found;

    Answer answer;
    if (exists) {
        try {
            const TagDefinitionFile file(path);
            // Rows and template are read only for a tag that has a first parameter; otherwise the
            // answer stays empty.
            answer.hasParameters = file.GetTagFirstParam(tagName) != 0;
            if (answer.hasParameters) {
                answer.rows = PropertiesIO::AttributeListEntries(file, tagName);
                // Sorted once here, before caching, so every list filled from the cache shows the
                // same order.
                SortPolish(answer.rows);
                answer.tagTemplate = PropertiesIO::GetTagTemplate(file, tagName);
            }
        } catch (const OrvError &error) {
            // An OrvError discards anything read so far. The empty answer is still cached, so the
            // damaged file is not reread for this tag until it changes.
            answer = Answer();
            if (!cache.damageReported) {
                cache.damageReported = true;
                ShowError(error.message());
            }
        }
    }
    // The returned reference points into the hash; the public callers copy the field at once,
    // because a later insert or clear may invalidate it.
    return *cache.answers.insert(key, answer);
}

QStringList TagDefinitionFileSource::AttributeRows(const QString &tagName) const
{
    return Lookup(tagName).rows;
}

bool TagDefinitionFileSource::HasParameters(const QString &tagName) const
{
    return Lookup(tagName).hasParameters;
}

QString TagDefinitionFileSource::TagTemplate(const QString &tagName) const
{
    return Lookup(tagName).tagTemplate;
}

void ResetCurrentTag()
{
    CurrentTag.clear();
    CurrentTagPos = 0;
}

TagDefinitionSource &TagDefinitionsInForce()
{
    return g_source ? *g_source : ProgramDefinitions();
}

void SetTagDefinitionSource(TagDefinitionSource *source)
{
    g_source = source;
}

QString IsDefinedTag(const QString &name)
{
    const QString trimmed = name.trimmed();
    // An empty trimmed name is "False" without asking the source.
    if (trimmed.isEmpty() || !TagDefinitionsInForce().HasParameters(trimmed))
        return QStringLiteral("False");
    return QStringLiteral("True");
}

void FillAttributeList(QListWidget *list, const QString &tag)
{
    if (!list)
        return;
    if (const auto *hint = qobject_cast<HintList *>(list); hint && hint->Tag == tag && list->count() > 0)
        return;
    list->clear();
    // The tag is trimmed only for the lookup; the HintList check above compares it untrimmed.
    list->addItems(TagDefinitionsInForce().AttributeRows(tag.trimmed()));
    if (list->count() > 0)
        list->setCurrentRow(0);
    PlaceAttributeList(list);
}

void PlaceAttributeList(QListWidget *list)
{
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

/*
 * Answers the editing aids' questions about tags from a cached reading of the program's
 * tag-definition file, and builds attribute rows and one-line templates from parameter records.
 * Each question goes through Current, which rereads the whole file when the cached state no longer
 * matches, and then through Lookup, which computes one Answer per lower-cased tag name and keeps
 * it until the next reread. The free functions ask whichever source the port has installed,
 * trimming the name first.
 */
#include "core/TagDefinitions.h"

#include "core/Collation.h"
#include "platform/Port.h"
#include "core/SharedState.h"
#include "core/TagDefinitionFile.h"
#include "core/TextUtils.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace orv {

namespace {

using TagDefinitionPort = Port<TagDefinitionSource, TagDefinitionFileSource>;

// Appended to a parameter name to give the attribute an empty value, as in SRC="".
const QString kEmptyValue = QStringLiteral("=\"\"");

// The stored byte is cast as is; a value outside the enumeration reaches the default branch of the
// switches below and contributes nothing.
ParamKind KindOf(const ParamRecord &param)
{
    return static_cast<ParamKind>(param.Kind);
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
    // False until the first Current, so the first question always reads the file, even if every
    // other field happens to match.
    bool read = false;
    TagDefinitionTable table;
    // Cleared whenever the table is reread, so no answer outlives the file state it came from.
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

TagDefinitionFileSource::Cache &TagDefinitionFileSource::Current() const
{
    // Without a program folder the path is empty, counts as missing and yields an empty table with
    // no damage.
    const QString path = ProgramDir.isEmpty() ? QString() : ProgramDir + QStringLiteral("Orvanta.tpf");
    const QFileInfo info(path);
    const bool exists = !path.isEmpty() && info.exists();
    const qint64 size = exists ? info.size() : -1;
    const QDateTime modified = exists ? info.lastModified() : QDateTime();
    Cache &cache = *m_cache;
    // The write count catches writes made through the file's operations that leave both size and
    // modification time unchanged.
    if (!cache.read || cache.path != path || cache.exists != exists || cache.size != size || cache.modified != modified
        || cache.writes != TagDefinitionWriteCount()) {
        cache.path = path;
        cache.exists = exists;
        cache.size = size;
        cache.modified = modified;
        cache.writes = TagDefinitionWriteCount();
        cache.read = true;
        cache.answers.clear();
        cache.table = exists ? TagDefinitionFile(path).ReadAllTags() : TagDefinitionTable();
    }
    return cache;
}

const TagDefinitionFileSource::Answer &TagDefinitionFileSource::Lookup(const QString &tagName) const
{
    Cache &cache = Current();
    // Keyed lower-cased but not trimmed: "img" and "IMG" share one answer, while " img" gets its
    // own; the public entry points trim before asking.
    const QString key = tagName.toLower();
    const auto found = cache.answers.constFind(key);
    if (found != cache.answers.cend())
        return *found;

    Answer answer;
    // hasParameters follows the parameter chain, not the rows: a tag whose only parameters are
    // colours or a style mark has parameters but no rows.
    if (const std::vector<ParamRecord> params = cache.table.Params(tagName); !params.empty()) {
        answer.hasParameters = true;
        answer.rows = PropertiesIO::AttributeListEntriesOf(params);
        // The rows are sorted by Polish collation for the list, so they leave chain order; the
        // template keeps chain order.
        SortPolish(answer.rows);
        answer.tagTemplate = PropertiesIO::TagTemplateOf(tagName, params);
    }
    // Unknown tags are stored too, as an empty Answer, so a repeated miss costs one hash lookup.
    // The reference points into the hash, and each caller copies its field out at once.
    return *cache.answers.insert(key, answer);
}

QString TagDefinitionFileSource::Damage() const
{
    return Current().table.damage;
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

TagDefinitionSource &TagDefinitionsInForce()
{
    return TagDefinitionPort::InForce();
}

void SetTagDefinitionSource(TagDefinitionSource *source)
{
    TagDefinitionPort::Install(source);
}

QString IsDefinedTag(const QString &name)
{
    const QString trimmed = name.trimmed();
    // A blank name is answered False without asking the source.
    if (trimmed.isEmpty() || !TagDefinitionsInForce().HasParameters(trimmed))
        return QStringLiteral("False");
    return QStringLiteral("True");
}

QString GetTagTemplate(const QString &tag)
{
    return TagDefinitionsInForce().TagTemplate(tag.trimmed());
}

QString TagDefinitionDamageMessage()
{
    const QString damage = TagDefinitionsInForce().Damage();
    if (damage.isEmpty())
        return {};
    return damage + QStringLiteral(" Znaczniki, których nie można z niego odczytać, "
                                   "nie mają podpowiedzi atrybutów ani okna właściwości (F4).");
}

namespace PropertiesIO {

QString GetTagTemplate(const TagDefinitionFile &file, const QString &tagName)
{
    return TagTemplateOf(tagName, file.GetParamChain(tagName));
}

QString TagTemplateOf(const QString &tagName, const std::vector<ParamRecord> &params)
{
    QString attributes;
    for (const ParamRecord &param : params) {
        const QString name = TrimFixed(param.Name);
        switch (KindOf(param)) {
        case ParamKind::Color:
            // A colour is written only when it has a name, while the kinds below are written even
            // with an empty name, as a blank followed by ="".
            if (!name.isEmpty())
                attributes += QLatin1Char(' ') + name + kEmptyValue;
            break;
        case ParamKind::Text:
        case ParamKind::List:
        case ParamKind::ListFile:
        case ParamKind::Font:
        case ParamKind::Event:
            attributes += QLatin1Char(' ') + name + kEmptyValue;
            break;
        case ParamKind::Flag:
            attributes += QLatin1Char(' ') + name;
            break;
        default:
            break;
        }
    }
    if (attributes.isEmpty())
        return {};
    // Example: tag "img" with SRC (text), ISMAP (flag) and a style mark gives <IMG SRC="" ISMAP>;
    // the tag name is upper-cased, the parameter names keep their stored case.
    return QLatin1Char('<') + tagName.toUpper() + attributes + QLatin1Char('>');
}

QString GetTagTemplate(const QString &tagName)
{
    return GetTagTemplate(Program(), tagName);
}

QStringList AttributeListEntries(const TagDefinitionFile &file, const QString &tagName)
{
    return AttributeListEntriesOf(file.GetParamChain(tagName));
}

// Unlike the template, colours give no entry here even when they have a name.
QStringList AttributeListEntriesOf(const std::vector<ParamRecord> &params)
{
    QStringList entries;
    for (const ParamRecord &param : params) {
        const QString name = TrimFixed(param.Name);
        switch (KindOf(param)) {
        case ParamKind::Text:
        case ParamKind::List:
        case ParamKind::ListFile:
        case ParamKind::Font:
        case ParamKind::Event:
            entries.append(name + kEmptyValue);
            break;
        case ParamKind::Flag:
            entries.append(name);
            break;
        default:
            break;
        }
    }
    return entries;
}

} // namespace PropertiesIO

} // namespace orv

#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orv {

class TagDefinitionFile;
struct ParamRecord;

// The tag definitions as the editing aids ask them: which tags have parameters, the rows of a
// tag's attribute list and its one-line template.
//
// The questions go through one replaceable source, a port (platform/Port.h) whose default is the
// program's tag-definition file ProgramDir + "Orvanta.tpf" (TagDefinitionFileSource). The base
// class is a definition file without entries: no tag has parameters or a template. Tests
// install tables of their own.
class TagDefinitionSource
{
public:
    virtual ~TagDefinitionSource() = default;

    // The rows of a tag's attribute list in the order the list shows them: NAME="" for a
    // parameter that takes a value, the bare name for a flag. Empty for an unknown tag.
    // `tagName` is trimmed.
    virtual QStringList AttributeRows(const QString &tagName) const
    {
        Q_UNUSED(tagName);
        return {};
    }
    // True when the tag has at least one parameter (also one that gives no attribute row).
    virtual bool HasParameters(const QString &tagName) const { return !AttributeRows(tagName).isEmpty(); }
    // The one-line template of a tag: "<", the name and its parameters, ">". Empty for an
    // unknown tag.
    virtual QString TagTemplate(const QString &tagName) const
    {
        Q_UNUSED(tagName);
        return {};
    }
    // Why the definitions could not be read whole (a message that names their file), or empty.
    // Asking never shows anything: the questions above come while the user types.
    virtual QString Damage() const { return {}; }
};

// The program's tag-definition file ProgramDir + "Orvanta.tpf". The file is read whole when
// first asked (TagDefinitionFile::ReadAllTags) and kept until the file, its folder or its
// contents change (another size or time, or a write through the file's operations). A missing
// file, or no program folder, defines nothing. Of a damaged file the tags it defines whole are
// answered and the others are left out; Damage says why. No question ever shows a message: a
// box opened while the user types takes the keys typed after it (a blank presses its button).
class TagDefinitionFileSource : public TagDefinitionSource
{
public:
    TagDefinitionFileSource();
    ~TagDefinitionFileSource() override;
    TagDefinitionFileSource(const TagDefinitionFileSource &) = delete;
    TagDefinitionFileSource &operator=(const TagDefinitionFileSource &) = delete;

    QStringList AttributeRows(const QString &tagName) const override;
    bool HasParameters(const QString &tagName) const override;
    QString TagTemplate(const QString &tagName) const override;
    QString Damage() const override;

private:
    struct Cache;
    struct Answer;
    Cache &Current() const;
    const Answer &Lookup(const QString &tagName) const;

    Cache *m_cache;
};

// The source in force: the program's tag-definition file unless another one is installed.
TagDefinitionSource &TagDefinitionsInForce();
// Installs a source (not owned); nullptr restores the program's tag-definition file.
void SetTagDefinitionSource(TagDefinitionSource *source);

// "True" when the trimmed name is not empty and the definitions give that tag at least one
// parameter, else "False".
QString IsDefinedTag(const QString &name);

// The tag's one-line template for the hint panel; "" for a tag without definition.
QString GetTagTemplate(const QString &tag);

// What the user is told when the tag definitions in force could not be read whole: why
// (TagDefinitionSource::Damage, which names the file), and that the tags it could not define
// go without attribute hints and properties. Empty when they were read whole.
QString TagDefinitionDamageMessage();

namespace PropertiesIO {

// The one-line template of a tag: "<", the tag name in upper case, then for each parameter in
// chain order a blank and its name as stored, followed by ="" for kinds 1, 2, 3, 5, 6 and for
// a colour with a name, bare for a flag; then ">". Empty when no parameter contributes.
QString GetTagTemplate(const TagDefinitionFile &file, const QString &tagName);
QString GetTagTemplate(const QString &tagName);
// The same of parameters already read, in chain order.
QString TagTemplateOf(const QString &tagName, const std::vector<ParamRecord> &params);

// The entries of the attribute list at the caret, in chain order: NAME="" for kinds 1, 2, 3,
// 5 and 6, the bare name for a flag; colours, the style mark and unknown kinds give none.
// Names as stored, case unchanged.
QStringList AttributeListEntries(const TagDefinitionFile &file, const QString &tagName);
QStringList AttributeListEntriesOf(const std::vector<ParamRecord> &params);

} // namespace PropertiesIO

} // namespace orv

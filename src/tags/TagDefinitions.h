#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

namespace orv {

// The tag under the caret that the tag editors work on: its text from "<" up to, not including,
// its ">", and the 1-based position of that "<" in the document text (0 when none was found).
// Written by the editor window (F4, the context menu), read by the tag editors and the
// tag-properties dialog.
extern QString CurrentTag;
extern qsizetype CurrentTagPos;
// Empty tag, position 0.
void ResetCurrentTag();

// The tag definitions and the tag-properties dialog as the editor windows reach them.
//
// The calls go through one replaceable source. The base class is a definition file without
// entries: no tag has parameters or a template, and there is no tag for the properties dialog
// to show. Unless another source is installed, the program's tag-definition file
// ProgramDir + "Orvanta.tpf" is in force (TagDefinitionFileSource); tests install tables of
// their own.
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
    // Shows the tag-properties dialog for CurrentTag at CurrentTagPos, modally.
    virtual void ShowProperties() {}
};

// The program's tag-definition file ProgramDir + "Orvanta.tpf". What it answers is read when
// first asked and kept until the file, its folder or its contents change (another size or
// time, or a write through the file's operations). A missing file, or no program folder,
// defines nothing. A damaged file defines nothing either; the first question after it became
// damaged shows why in an error box, later ones stay quiet until it changes again.
class TagDefinitionFileSource : public TagDefinitionSource
{
public:
    TagDefinitionFileSource();
    ~TagDefinitionFileSource() override;

    QStringList AttributeRows(const QString &tagName) const override;
    bool HasParameters(const QString &tagName) const override;
    QString TagTemplate(const QString &tagName) const override;

private:
    struct Cache;
    struct Answer;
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

// Fills the list with the attribute rows of the tag (the list is emptied first), selects the
// first row and places the list at the caret of the active editing control (CurText). An
// attribute list of an editor window (HintList) that was filled for this very tag and has
// rows stays as it is, rows and place.
void FillAttributeList(QListWidget *list, const QString &tag);

// Places the list at the caret of the active editing control: below the caret's line, or
// above it when the list would reach below the control.
void PlaceAttributeList(QListWidget *list);

// The tag's one-line template for the hint panel; "" for a tag without definition.
QString GetTagTemplate(const QString &tag);

// The tag-properties dialog for CurrentTag at CurrentTagPos, shown modally.
void ShowTagProperties();

} // namespace orv

/*
 * Converts between the frame dialogs' field structs and the text of FRAMESET, FRAME and IFRAME
 * start tags. The readers parse the existing tag, turn known values into list items, booleans or
 * field texts, and add to Kept the names of attributes whose values the dialog cannot show. The
 * writers build "<NAME" and the attributes without the closing '>', so a tag editor can add the
 * attributes it carries over; the *Tag wrappers add the '>'. Number fields are written only when
 * the number they begin with is above 0.
 */
#include "tags/FrameTagBuilders.h"

#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "tags/InlineTagBuilders.h"

namespace orv {

namespace {

QString Attribute(const QString &name, const QString &value)
{
    // The leading space lets the pieces be appended straight onto "<FRAME" and the like.
    return u' ' + name + u'=' + QuotedAttributeValue(value);
}

// A number field counts when the number its text begins with is above 0.
bool CountsAsSet(const QString &text)
{
    // "5px" counts (5); "0" and an empty text do not.
    return Val(text) > 0;
}

// The value and whether the attribute stands in the tag at all, with or without a value.
struct Read
{
    bool present = false;
    bool bare = false;   // written without "=" and a value
    QString value;       // "true" for a bare attribute
};

Read ReadAttribute(const QString &tag, const QString &name)
{
    // The first attribute whose name matches, ignoring case, wins; it is bare when its text holds
    // no '='.
    for (const TagAttribute &attribute : ParseTagAttributes(tag)) {
        if (attribute.Name.compare(name, Qt::CaseInsensitive) == 0)
            return {true, !attribute.Text.contains(u'='), EditedTagValue(tag, name)};
    }
    // Absent: present and bare are false and the value is empty.
    return {};
}

bool HasAttribute(const QString &tag, const QString &name)
{
    return ReadAttribute(tag, name).present;
}

// FRAMEBORDER of FRAME and IFRAME: "yes" and "no" are what the box writes; any other value stays
// as written, the box showing a border for "1".
void ReadFrameBorder(const QString &tag, bool &shown, std::optional<bool> &written, QStringList &kept)
{
    const Read read = ReadAttribute(tag, QStringLiteral("FRAMEBORDER"));
    const QString lowered = read.value.toLower();
    // "YES" and "1" show a border once lowered; "no", "0", an empty or a bare value show none.
    shown = lowered == u"yes" || lowered == u"1";
    written.reset();
    // An absent FRAMEBORDER leaves `written` empty and keeps nothing.
    if (!read.present)
        return;
    // Example: "No" gives written=false and is rewritten as NO; "1" gives shown=true, nothing
    // written, and the name kept so the old text survives.
    if (lowered == u"yes" || lowered == u"no")
        written = shown;
    else
        kept << QStringLiteral("FRAMEBORDER");
}

int ReadScrolling(const QString &tag, QStringList &kept)
{
    const Read read = ReadAttribute(tag, QStringLiteral("SCROLLING"));
    if (!read.present)
        return -1;
    // Upper-cased first, so "auto" finds the same item as "AUTO".
    const int item = static_cast<int>(ScrollingKeywords.indexOf(read.value.toUpper()));
    if (item < 0)
        kept << QStringLiteral("SCROLLING");
    // An unknown value gives -1 like an absent one, so the list shows no choice and, the name
    // being kept, no SCROLLING is written over it.
    return item;
}

QString FrameBorderAndScrolling(const std::optional<bool> &frameBorder, int scrolling)
{
    QString text;
    if (frameBorder)
        text += Attribute(QStringLiteral("FRAMEBORDER"), *frameBorder ? QStringLiteral("YES") : QStringLiteral("NO"));
    // -1 or an index beyond the keywords writes nothing.
    if (scrolling >= 0 && scrolling < ScrollingKeywords.size())
        text += Attribute(QStringLiteral("SCROLLING"), ScrollingKeywords[scrolling]);
    return text;
}

QString IfSet(const QString &name, const QString &text)
{
    return CountsAsSet(text) ? Attribute(name, text) : QString();
}

} // namespace

// ---- FRAMESET ----

QString FrameSetTagOpen(const FrameSetFields &fields)
{
    // Left open; FrameSetTag adds the '>', and the tag editor adds kept attributes first.
    QString tag = QStringLiteral("<FRAMESET");
    if (!fields.Cols.isEmpty())
        tag += Attribute(QStringLiteral("COLS"), fields.Cols);
    if (!fields.Rows.isEmpty())
        tag += Attribute(QStringLiteral("ROWS"), fields.Rows);
    // 0 and -1 write no FRAMEBORDER.
    if (fields.Border == 1)
        tag += Attribute(QStringLiteral("FRAMEBORDER"), QStringLiteral("YES"));
    else if (fields.Border == 2)
        tag += Attribute(QStringLiteral("FRAMEBORDER"), QStringLiteral("NO"));
    // These two are written as the number the field begins with: 5px gives 5, " 07" gives 7.
    const double spacing = Val(fields.Spacing);
    if (spacing > 0)
        tag += Attribute(QStringLiteral("FRAMESPACING"), NumToStr(spacing));
    const double border = Val(fields.LnBorder);
    if (border > 0)
        tag += Attribute(QStringLiteral("BORDER"), NumToStr(border));
    return tag;
}

QString FrameSetTag(const FrameSetFields &fields)
{
    return FrameSetTagOpen(fields) + u'>';
}

FrameSetFields FrameSetFieldsFromTag(const QString &tag)
{
    FrameSetFields fields;
    fields.Cols = EditedTagValue(tag, QStringLiteral("COLS"));
    fields.Rows = EditedTagValue(tag, QStringLiteral("ROWS"));
    fields.Spacing = EditedTagValue(tag, QStringLiteral("FRAMESPACING"));

    const Read border = ReadAttribute(tag, QStringLiteral("BORDER"));
    // Example: BORDER="3" fills the width field with 3; a bare BORDER leaves it empty and keeps
    // the name.
    if (border.bare) {
        // A BORDER without a value: the width field cannot show it, so it stays as it is.
        fields.Kept << QStringLiteral("BORDER");
    } else {
        fields.LnBorder = border.value;
    }

    const Read frameBorder = ReadAttribute(tag, QStringLiteral("FRAMEBORDER"));
    const QString lowered = frameBorder.value.toLower();
    // A FRAMEBORDER that is neither yes nor no, such as "0", is kept and the list stays as it was
    // made.
    if (lowered == u"yes")
        fields.Border = 1;
    else if (lowered == u"no")
        fields.Border = 2;
    else if (frameBorder.present)
        fields.Kept << QStringLiteral("FRAMEBORDER");
    return fields;
}

// ---- FRAME ----

QString FrameTagOpen(const FrameFields &fields)
{
    // SRC is written even when the source is empty.
    QString tag = QStringLiteral("<FRAME") + Attribute(QStringLiteral("SRC"), fields.Src);
    if (!fields.Name.isEmpty())
        tag += Attribute(QStringLiteral("NAME"), fields.Name);
    // Written as typed once it counts: "5px" goes in as "5px", unlike FRAMESET, which writes the
    // bare number.
    tag += IfSet(QStringLiteral("MARGINWIDTH"), fields.MarginWidth);
    tag += IfSet(QStringLiteral("MARGINHEIGHT"), fields.MarginHeight);
    // A bare attribute, without a value.
    if (fields.NoResize)
        tag += QStringLiteral(" NORESIZE");
    if (fields.FrameBorder)
        tag += Attribute(QStringLiteral("FRAMEBORDER"), *fields.FrameBorder ? QStringLiteral("YES") : QStringLiteral("NO"));
    tag += IfSet(QStringLiteral("FRAMESPACING"), fields.FrameSpacing);
    if (fields.Scrolling >= 0 && fields.Scrolling < ScrollingKeywords.size())
        tag += Attribute(QStringLiteral("SCROLLING"), ScrollingKeywords[fields.Scrolling]);
    return tag;
}

QString FrameTag(const FrameFields &fields)
{
    return FrameTagOpen(fields) + u'>';
}

FrameFields FrameFieldsFromTag(const QString &tag)
{
    FrameFields fields;
    fields.Src = EditedTagValue(tag, QStringLiteral("SRC"));
    fields.Name = EditedTagValue(tag, QStringLiteral("NAME"));
    fields.FrameSpacing = EditedTagValue(tag, QStringLiteral("FRAMESPACING"));
    fields.MarginWidth = EditedTagValue(tag, QStringLiteral("MARGINWIDTH"));
    fields.MarginHeight = EditedTagValue(tag, QStringLiteral("MARGINHEIGHT"));
    // NORESIZE and NORESIZE="noresize" both ask for a fixed frame.
    fields.NoResize = HasAttribute(tag, QStringLiteral("NORESIZE"));
    ReadFrameBorder(tag, fields.FrameBorderShown, fields.FrameBorder, fields.Kept);
    fields.Scrolling = ReadScrolling(tag, fields.Kept);
    return fields;
}

// ---- IFRAME ----

QString IFrameAlignValue(int item)
{
    // Item 0, -1 and anything past the list give no ALIGN.
    if (item <= 0 || item >= IFrameAlignItems.size())
        return {};
    return VAlignLabelToHtml(IFrameAlignItems[item]).toUpper();
}

int IFrameAlignItem(const QString &value)
{
    if (value.isEmpty())
        return -1;
    const QString upper = value.toUpper();
    // The reverse of IFrameAlignValue, comparing in upper case; it starts at 1 because item 0
    // never gives a value.
    for (int item = 1; item < IFrameAlignItems.size(); ++item) {
        if (IFrameAlignValue(item) == upper)
            return item;
    }
    return -1;
}

QString IFrameTagOpen(const IFrameFields &fields)
{
    QString tag = QStringLiteral("<IFRAME") + Attribute(QStringLiteral("SRC"), fields.Src);
    if (!fields.Name.isEmpty())
        tag += Attribute(QStringLiteral("NAME"), fields.Name);
    tag += IfSet(QStringLiteral("HEIGHT"), fields.Height);
    tag += IfSet(QStringLiteral("WIDTH"), fields.Width);
    tag += IfSet(QStringLiteral("MARGINWIDTH"), fields.MarginWidth);
    tag += IfSet(QStringLiteral("MARGINHEIGHT"), fields.MarginHeight);
    tag += FrameBorderAndScrolling(fields.FrameBorder, fields.Scrolling);
    const QString align = IFrameAlignValue(fields.Align);
    if (!align.isEmpty())
        tag += Attribute(QStringLiteral("ALIGN"), align);
    return tag;
}

QString IFrameTag(const IFrameFields &fields)
{
    return IFrameTagOpen(fields) + u'>';
}

IFrameFields IFrameFieldsFromTag(const QString &tag)
{
    IFrameFields fields;
    fields.Src = EditedTagValue(tag, QStringLiteral("SRC"));
    fields.Name = EditedTagValue(tag, QStringLiteral("NAME"));
    fields.Height = EditedTagValue(tag, QStringLiteral("HEIGHT"));
    fields.Width = EditedTagValue(tag, QStringLiteral("WIDTH"));
    fields.MarginWidth = EditedTagValue(tag, QStringLiteral("MARGINWIDTH"));
    fields.MarginHeight = EditedTagValue(tag, QStringLiteral("MARGINHEIGHT"));
    ReadFrameBorder(tag, fields.FrameBorderShown, fields.FrameBorder, fields.Kept);
    const Read align = ReadAttribute(tag, QStringLiteral("ALIGN"));
    fields.Align = IFrameAlignItem(align.value);
    // A present ALIGN that no item gives, such as a bare one, is kept as written.
    if (align.present && fields.Align < 0)
        fields.Kept << QStringLiteral("ALIGN");
    fields.Scrolling = ReadScrolling(tag, fields.Kept);
    return fields;
}

} // namespace orv

/*
 * Builds and reads the HR, FONT/BASEFONT and A tags, the e-mail link, the opening of a comment and
 * the sixteen-option colour palette. Each builder starts from the element name and appends an
 * attribute only when its field is not empty, in a fixed order. Each reader takes values through
 * EditedTagValue and then normalises them: colours through ChoiceForColor and then ColorToWrite,
 * font sizes through SplitFontSize, and HR alignments through HtmlAlignToLabel. As a result, a tag
 * that is read and then rebuilt writes its values in the dialog's own form.
 */
#include "tags/InlineTagBuilders.h"

#include "core/TagReaders.h"
#include "core/TextUtils.h"

namespace orv {

namespace {

// The string must be exactly six characters, each a digit or a-f in either case. "FF8000" passes
// and "#FF8000" does not, so callers strip the "#" first.
bool IsHexColor(const QString &text)
{
    if (text.size() != 6)
        return false;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f')))
            return false;
    }
    return true;
}

} // namespace

const QList<PaletteOption> &ColorPalette()
{
    // The position in this list is the option index, so the entry for no colour must stay at 0 and
    // the user's own colour at 14.
    static const QList<PaletteOption> palette = {
        {QStringLiteral("Niezdefiniowany"), QString(), -1},
        {QStringLiteral("Amarant"), QStringLiteral("fuchsia"), 0xFF00FF},
        {QStringLiteral("Ciemnozielony"), QStringLiteral("green"), 0x008000},
        {QStringLiteral("Czarny"), QStringLiteral("black"), 0x000000},
        {QStringLiteral("Czerwony"), QStringLiteral("red"), 0x0000FF},
        {QStringLiteral("Granatowy"), QStringLiteral("navy"), 0x800000},
        {QStringLiteral("Kasztanowy"), QStringLiteral("maroon"), 0x000080},
        {QStringLiteral("Mlecznoniebieski"), QStringLiteral("aqua"), 0xFFFF00},
        {QStringLiteral("Niebieski"), QStringLiteral("blue"), 0xFF0000},
        {QStringLiteral("Oliwkowy"), QStringLiteral("olive"), 0x008080},
        {QStringLiteral("Purpurowy"), QStringLiteral("purple"), 0x800080},
        {QStringLiteral("Srebrny"), QStringLiteral("silver"), 0xC0C0C0},
        {QStringLiteral("Szary"), QStringLiteral("gray"), 0x808080},
        {QStringLiteral("Żółty"), QStringLiteral("yellow"), 0x00FFFF},
        {QStringLiteral("Użytkownika"), QString(), 0x000000},
        {QStringLiteral("Biały"), QStringLiteral("white"), 0xFFFFFF},
    };
    return palette;
}

const QList<int> &PaletteLayoutOrder()
{
    // Entry 15 stands third in the layout, after the no-colour option and the first named colour.
    static const QList<int> order = {0, 1, 15, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    return order;
}

// Named options are matched on the lower-cased text. Examples: "Red" gives option 4; "ff8000" and
// "#ff8000" give the custom option with "#ff8000"; "lime" gives the custom option with "lime".
PaletteChoice ChoiceForColor(const QString &color)
{
    if (color.isEmpty())
        return {NoColorOption, QString()};
    const QString lower = color.toLower();
    const QList<PaletteOption> &palette = ColorPalette();
    for (int i = 1; i < PaletteSize; ++i) {
        if (i != CustomColorOption && palette[i].Value == lower)
            return {i, QString()};
    }
    const QString digits = color.startsWith(u'#') ? color.mid(1) : color;
    if (IsHexColor(digits))
        return {CustomColorOption, u'#' + digits};
    return {CustomColorOption, color};
}

QString ColorToWrite(int option, const QString &customValue)
{
    // Any index outside 1 to 15 writes nothing.
    if (option <= NoColorOption || option >= PaletteSize)
        return QString();
    if (option != CustomColorOption)
        return ColorPalette()[option].Value.toUpper();
    // Examples: option 4 writes "RED"; the custom value "#ff8000" writes "#FF8000"; "lime" and an
    // empty custom value are returned as they are.
    if (customValue.startsWith(u'#') && IsHexColor(customValue.mid(1)))
        return customValue.toUpper();
    return customValue;
}

QString EditedTagValue(const QString &tag, const QString &name)
{
    if (name.isEmpty())
        return QString();
    // When an attribute is written twice, the first occurrence wins.
    for (const TagAttribute &attribute : ParseTagAttributes(tag)) {
        if (attribute.Name.compare(name, Qt::CaseInsensitive) == 0)
            return AttributeValueAsTyped(TagAttributeValue(attribute));
    }
    return QString();
}

// The text is returned whole when there is no "<" or TagEndOutsideQuotes gives a negative
// position. Any text before the "<" is kept, because the cut starts at 0.
QString StartTagOnly(const QString &tag)
{
    const qsizetype lt = tag.indexOf(u'<');
    if (lt < 0)
        return tag;
    const qsizetype gt = TagEndOutsideQuotes(tag, lt);
    return gt < 0 ? tag : tag.left(gt);
}

QString HRTagOpen(const HRFields &fields)
{
    QString tag = QStringLiteral("<HR");
    if (!fields.Width.isEmpty())
        tag += QStringLiteral(" WIDTH=") + BareAttributeValue(fields.Width);
    if (!fields.Size.isEmpty())
        tag += QStringLiteral(" SIZE=") + BareAttributeValue(fields.Size);
    // Unlike WIDTH and SIZE, ALIGN is quoted and is converted from the dialog's label to its HTML
    // word.
    if (!fields.AlignLabel.isEmpty())
        tag += QStringLiteral(" ALIGN=") + QuotedAttributeValue(AlignLabelToHtml(fields.AlignLabel));
    if (fields.NoShade)
        tag += QStringLiteral(" NOSHADE");
    if (!fields.Color.isEmpty())
        tag += QStringLiteral(" COLOR=") + QuotedAttributeValue(fields.Color);
    return tag;
}

QString HRTag(const HRFields &fields)
{
    return HRTagOpen(fields) + u'>';
}

HRFields HRFieldsFromTag(const QString &tag)
{
    HRFields fields;
    fields.Width = EditedTagValue(tag, QStringLiteral("WIDTH"));
    fields.Size = EditedTagValue(tag, QStringLiteral("SIZE"));
    fields.NoShade = StrToBool(EditedTagValue(tag, QStringLiteral("NOSHADE")));
    const QString label = HtmlAlignToLabel(EditedTagValue(tag, QStringLiteral("ALIGN")));
    // The matching list entry is stored so that the combo box finds its exact spelling. A value
    // that matches no label leaves AlignLabel empty, so the rebuilt tag has no ALIGN.
    for (const QString &entry : HRAlignLabels) {
        if (!label.isEmpty() && entry.compare(label, Qt::CaseInsensitive) == 0)
            fields.AlignLabel = entry;
    }
    // The colour passes through the same two steps the dialog uses, so the field already holds
    // what the rebuilt tag will write.
    const PaletteChoice color = ChoiceForColor(EditedTagValue(tag, QStringLiteral("COLOR")));
    fields.Color = ColorToWrite(color.Option, color.CustomValue);
    return fields;
}

QString FontTagOpen(const QString &element, const FontFields &fields)
{
    QString tag = u'<' + element;
    // The sign is written only together with a size; a sign on its own writes no SIZE.
    if (!fields.Size.isEmpty())
        tag += QStringLiteral(" SIZE=") + BareAttributeValue(fields.Sign + fields.Size);
    if (!fields.Face.isEmpty())
        tag += QStringLiteral(" FACE=") + QuotedAttributeValue(fields.Face);
    if (!fields.Color.isEmpty())
        tag += QStringLiteral(" COLOR=") + QuotedAttributeValue(fields.Color);
    return tag;
}

QString FontTag(const QString &element, const FontFields &fields)
{
    return FontTagOpen(element, fields) + u'>';
}

// Traces: "-01" gives sign "-", rest "01", two digits covering the whole rest, so leading zeros
// are dropped and the size is "1"; "0" stays "0"; "+x" gives "+" and "x"; an empty value gives two
// empty strings.
void SplitFontSize(const QString &value, QString &sign, QString &size)
{
    sign.clear();
    size.clear();
    if (value.isEmpty())
        return;
    QString rest = value;
    if (rest.front() == u'+' || rest.front() == u'-') {
        sign = rest.front();
        rest.remove(0, 1);
    }
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits].isDigit())
        ++digits;
    if (digits == 0 || digits < rest.size()) {
        // Not a plain number: written back as it stood.
        size = rest;
        return;
    }
    size = rest;
    while (size.size() > 1 && size.front() == u'0')
        size.remove(0, 1);
}

FontFields FontFieldsFromTag(const QString &tag)
{
    FontFields fields;
    SplitFontSize(EditedTagValue(tag, QStringLiteral("SIZE")), fields.Sign, fields.Size);
    fields.Face = EditedTagValue(tag, QStringLiteral("FACE"));
    const PaletteChoice color = ChoiceForColor(EditedTagValue(tag, QStringLiteral("COLOR")));
    fields.Color = ColorToWrite(color.Option, color.CustomValue);
    return fields;
}

QString AnchorTagOpen(const AnchorFields &fields)
{
    QString tag = QStringLiteral("<A");
    if (!fields.Href.isEmpty())
        tag += QStringLiteral(" HREF=") + QuotedAttributeValue(fields.Href);
    if (!fields.Name.isEmpty())
        tag += QStringLiteral(" NAME=") + QuotedAttributeValue(fields.Name);
    if (!fields.Target.isEmpty())
        tag += QStringLiteral(" TARGET=") + QuotedAttributeValue(fields.Target);
    return tag;
}

QString AnchorTag(const AnchorFields &fields)
{
    return AnchorTagOpen(fields) + u'>';
}

bool AnchorIsEmpty(const AnchorFields &fields)
{
    return fields.Href.isEmpty() && fields.Name.isEmpty();
}

AnchorFields AnchorFieldsFromTag(const QString &tag)
{
    // The values are given in field order: Href, Name, Target.
    return {EditedTagValue(tag, QStringLiteral("HREF")), EditedTagValue(tag, QStringLiteral("NAME")),
            EditedTagValue(tag, QStringLiteral("TARGET"))};
}

QString MailtoTag(const QString &address)
{
    return QStringLiteral("<A HREF=") + QuotedAttributeValue(QStringLiteral("mailto:") + address) + u'>';
}

QString CommentOpen(const QString &text)
{
    return QStringLiteral("<!--") + CommentBody(text);
}

} // namespace orv

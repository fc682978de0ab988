/*
 * Maps the simple style creator's field values to the StyleOld record and back, and to the
 * preview's look. Each list choice is an index, and the visible items and the values written share
 * positions: weight item 1 ("Pogrubiona") writes "bold". StyleOldFromFields goes from fields to
 * record, for saving and inserting. ApplyStyleOld goes from record to fields when a file is
 * opened; it matches values without regard to case and leaves a choice alone when nothing matches.
 * The Preview functions turn the same indices into font flags and alignment, and PreviewSize
 * checks the typed size before the panel uses it.
 */
#include "styles/SimpleStyleCreator.h"

#include "core/Numbers.h"

#include <cmath>

namespace orv {

namespace {

// The values the save writes for the items of the lists that have one.
const QStringList WeightValues = {QStringLiteral("normal"), QStringLiteral("bold")};
// The empty first item means that choosing the first italic item writes an engaged but empty
// FontStyle, not an unset one.
const QStringList ItalicValues = {QString(), QStringLiteral("Italic")};
const QStringList DecorationValues = {QStringLiteral("none"), QStringLiteral("italic"), QStringLiteral("line-through"),
                                      QStringLiteral("underline")};
// Alignment item 0 maps to empty text, the same result ValueOf gives for -1.
const QStringList AlignmentValues = {QString(), QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};

// Any index out of range, including -1 for "nothing chosen", gives empty text:
// ValueOf(WeightValues, 2) is "".
QString ValueOf(const QStringList &values, int item)
{
    return item >= 0 && item < values.size() ? values[item] : QString();
}

// The item whose value equals the file's value in lower case; -1 for any other value.
int ItemOfValue(const QStringList &values, const QString &value, int from = 0)
{
    // Both sides are lowered, so "BOLD" finds item 1. With from = 1, an empty value can never
    // match a leading empty item.
    const QString lower = value.toLower();
    for (int item = from; item < values.size(); ++item)
        if (values[item].toLower() == lower)
            return item;
    return -1;
}

// A -1 from ItemOfValue leaves the field untouched; this is how an unknown value in a file keeps
// the dialog's current choice.
void StoreChoice(int *choice, int item)
{
    if (item >= 0)
        *choice = item;
}

// Only the low 24 bits survive: a number of 0x1000000 + 255 gives 255.
int ColorNumber(const QString &value)
{
    return static_cast<int>(StyleOldColorNumber(value) & 0xFFFFFF);
}

} // namespace

// Parallel to SimpleStyleUnitCodes, position for position: item 2 "Centymetry" stands for "cm".
const QStringList &SimpleStyleUnitItems()
{
    static const QStringList items = {QStringLiteral("Punkty"), QStringLiteral("Cale"), QStringLiteral("Centymetry"),
                                      QStringLiteral("Pixele")};
    return items;
}

const QStringList &SimpleStyleUnitCodes()
{
    static const QStringList codes = {QStringLiteral("pt"), QStringLiteral("in"), QStringLiteral("cm"),
                                      QStringLiteral("px")};
    return codes;
}

QString SimpleStyleUnitCode(int item)
{
    return ValueOf(SimpleStyleUnitCodes(), item);
}

int SimpleStyleUnitItem(const QString &unit)
{
    const int item = ItemOfValue(SimpleStyleUnitCodes(), unit);
    // Unknown or empty units fall back to item 0, so "CM" gives 2 while "mm" or "" gives 0, that
    // is "pt".
    return item >= 0 ? item : 0;
}

const QStringList &SimpleStyleWeightItems()
{
    static const QStringList items = {QStringLiteral("Normalna"), QStringLiteral("Pogrubiona")};
    return items;
}

const QStringList &SimpleStyleItalicItems()
{
    static const QStringList items = {QString(), QStringLiteral("Kursywa")};
    return items;
}

const QStringList &SimpleStyleDecorationItems()
{
    static const QStringList items = {QStringLiteral("Brak"), QStringLiteral("Kursywa"), QStringLiteral("Przekreślenie"),
                                      QStringLiteral("Podkreślenie")};
    return items;
}

const QStringList &SimpleStyleAlignmentItems()
{
    static const QStringList items = {QString(), QStringLiteral("Do lewej"), QStringLiteral("Centruj"),
                                      QStringLiteral("Do prawej")};
    return items;
}

QString SimpleStylePreviewCaption()
{
    return QStringLiteral("AaBb..Śś");
}

StyleOld StyleOldFromFields(const SimpleStyleFields &fields)
{
    StyleOld style;
    style.styleName = fields.name;
    style.fontFamily = fields.fontFamily;
    // A weight of -1 leaves the optional fontWeight unset instead of setting it to empty text.
    if (fields.weight >= 0)
        style.fontWeight = ValueOf(WeightValues, fields.weight);
    if (fields.italic >= 0)
        style.fontStyle = ValueOf(ItalicValues, fields.italic);
    style.fontSize = fields.size;
    // units[0] to units[4] are, in order, the font size, line height, indent, left margin and
    // right margin boxes; an index of -1 gives an empty unit code.
    style.fontSizeType = SimpleStyleUnitCode(fields.units[0]);
    style.leading = fields.leading;
    style.leadingType = SimpleStyleUnitCode(fields.units[1]);
    if (fields.decoration >= 0)
        style.decoration = ValueOf(DecorationValues, fields.decoration);
    // Unlike weight, italic and decoration, alignment has no -1 check, because ValueOf already
    // maps both -1 and 0 to empty text.
    style.textAlign = ValueOf(AlignmentValues, fields.alignment);
    style.textIndent = fields.indent;
    style.textIndentType = SimpleStyleUnitCode(fields.units[2]);
    style.leftMargin = fields.leftMargin;
    style.leftMarginType = SimpleStyleUnitCode(fields.units[3]);
    style.rightMargin = fields.rightMargin;
    style.rightMarginType = SimpleStyleUnitCode(fields.units[4]);
    style.color = StyleOldColorValue(fields.color);
    style.backGround = StyleOldColorValue(fields.backColor);
    style.backGroundPicture = fields.picture;
    return style;
}

void ApplyStyleOld(const StyleOld &style, SimpleStyleFields *fields)
{
    fields->fontFamily = style.fontFamily;
    // An absent FontWeight keeps the current weight choice, while an absent FontStyle below is
    // matched as empty text and so selects item 0.
    if (style.fontWeight)
        StoreChoice(&fields->weight, ItemOfValue(WeightValues, *style.fontWeight));
    // A missing FontStyle is the empty item as much as an empty one is.
    StoreChoice(&fields->italic, ItemOfValue(ItalicValues, style.fontStyle.value_or(QString())));
    fields->size = style.fontSize;
    // The unit boxes are always overwritten and never kept: an unknown code selects item 0.
    fields->units[0] = SimpleStyleUnitItem(style.fontSizeType);
    fields->leading = style.leading;
    fields->units[1] = SimpleStyleUnitItem(style.leadingType);
    if (style.decoration)
        StoreChoice(&fields->decoration, ItemOfValue(DecorationValues, *style.decoration));
    // Only the three named alignments choose an item; the empty item is never chosen by a file.
    StoreChoice(&fields->alignment, ItemOfValue(AlignmentValues, style.textAlign, 1));
    fields->indent = style.textIndent;
    fields->units[2] = SimpleStyleUnitItem(style.textIndentType);
    fields->leftMargin = style.leftMargin;
    fields->units[3] = SimpleStyleUnitItem(style.leftMarginType);
    fields->rightMargin = style.rightMargin;
    fields->units[4] = SimpleStyleUnitItem(style.rightMarginType);
    // Both colours are always replaced, taking only the low 24 bits of the file's number.
    fields->color = ColorNumber(style.color);
    fields->picture = style.backGroundPicture;
    fields->backColor = ColorNumber(style.backGround);
}

// Any non-empty Version counts, whatever it says: "1.5" or "x" both block opening.
bool IsExtendedStyleVersion(const QString &versionValue)
{
    return !versionValue.isEmpty();
}

void PreviewWeight(SimpleStylePreview &preview, int weight)
{
    // Only item 1 is bold; item 0 and -1 both clear bold.
    preview.bold = weight == 1;
}

// The italic list and the decoration list both write preview.italic, so whichever of them changed
// last decides it.
void PreviewItalic(SimpleStylePreview &preview, int italic)
{
    preview.italic = italic == 1;
}

void PreviewDecoration(SimpleStylePreview &preview, int decoration)
{
    // Each known item sets all three flags, so switching items clears the previous effect; item 0
    // even clears an italic set by the italic list. An unknown index such as -1 leaves all flags
    // as they were.
    switch (decoration) {
    case 0:
        preview.italic = preview.underline = preview.strikeOut = false;
        break;
    case 1:
        preview.italic = true;
        preview.underline = preview.strikeOut = false;
        break;
    case 2:
        preview.strikeOut = true;
        preview.italic = preview.underline = false;
        break;
    case 3:
        preview.underline = true;
        preview.italic = preview.strikeOut = false;
        break;
    default:
        break;
    }
}

void PreviewAlignment(SimpleStylePreview &preview, int alignment)
{
    // Items -1, 0 and 1 all give left alignment; the text is always centred vertically.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == 2)
        horizontal = Qt::AlignHCenter;
    else if (alignment == 3)
        horizontal = Qt::AlignRight;
    preview.alignment = horizontal | Qt::AlignVCenter;
}

bool PreviewSize(SimpleStylePreview &preview, const QString &sizeText)
{
    // Val reads the leading number, so "12pt" gives 12 and is accepted, while "1500" (above 1000)
    // or "0" is refused. isfinite also refuses NaN and infinity. On a refusal the function returns
    // false, and the caller skips the repaint.
    const double size = Val(sizeText);
    if (!std::isfinite(size) || size <= 0 || size > SimpleStyleLargestPreviewSize)
        return false;
    preview.size = size;
    return true;
}

} // namespace orv

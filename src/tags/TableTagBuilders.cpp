/*
 * Turns the field structs of the TABLE, TR and TD/TH dialogs into start-tag text, and reads those
 * structs back from an existing tag. Small helpers each write one attribute, or nothing, by a
 * fixed rule: numbers above zero, non-empty text, a keyword for a list entry, or a colour. The
 * readers use EditedTagValue and HasFlagAttribute and map keywords back to entry numbers with
 * AlignKeywordIndex, so a value that no entry names reads as 0. TableKeptKeywords links reading
 * and writing for edits by naming the alignment attributes that a rebuild must carry over
 * unchanged.
 */
#include "tags/TableTagBuilders.h"

#include "core/AlignKeywords.h"
#include "core/Numbers.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "tags/InlineTagBuilders.h"

namespace orv {

namespace {

// " NAME=\"text\"" when the number the text begins with is above 0.
QString NumberAttribute(const QString &name, const QString &text)
{
    // Only the leading number decides, but the text is written whole: "50%" gives 50 and writes
    // WIDTH="50%", while "", "0" or "abc" write nothing.
    if (Val(text) > 0)
        return u' ' + name + u'=' + QuotedAttributeValue(text);
    return QString();
}

// Spacing and padding of cells, where a zero written or typed on purpose changes the page
// against leaving the attribute out (the browser's own spacing comes back); an empty field, or
// one without a number, writes nothing.
QString SpacingAttribute(const QString &name, const QString &text)
{
    // A trimmed text that starts with a digit is written as typed, so "0" writes CELLSPACING="0";
    // anything else goes through NumberAttribute, where "" writes nothing.
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && trimmed.front().isDigit())
        return u' ' + name + u'=' + QuotedAttributeValue(text);
    return NumberAttribute(name, text);
}

QString TextAttribute(const QString &name, const QString &text)
{
    // Only empty text is skipped; text made only of spaces still writes the attribute.
    if (text.isEmpty())
        return QString();
    return u' ' + name + u'=' + QuotedAttributeValue(text);
}

QString KeywordAttribute(const QString &name, const QStringList &words, int index)
{
    // AlignKeyword maps the entry number onto `words`; an empty word, as for entry 0, writes
    // nothing.
    const QString word = AlignKeyword(words, index);
    if (word.isEmpty())
        return QString();
    return u' ' + name + u'=' + QuotedAttributeValue(word);
}

bool IsHexDigits(QStringView text)
{
    // The text must be exactly six characters, each 0-9 or a-f in either case; the caller strips a
    // leading '#'.
    if (text.size() != 6)
        return false;
    for (QChar c : text) {
        const QChar lower = c.toLower();
        if (!((c >= u'0' && c <= u'9') || (lower >= u'a' && lower <= u'f')))
            return false;
    }
    return true;
}

// What HtmlColorToLong reads exactly: "#RRGGBB", RRGGBB or a colour name of HTML 4.01.
bool IsReadableColor(const QString &text)
{
    static const QStringList names = {
        QStringLiteral("black"), QStringLiteral("silver"), QStringLiteral("gray"), QStringLiteral("white"),
        QStringLiteral("maroon"), QStringLiteral("red"), QStringLiteral("purple"), QStringLiteral("fuchsia"),
        QStringLiteral("green"), QStringLiteral("lime"), QStringLiteral("olive"), QStringLiteral("yellow"),
        QStringLiteral("navy"), QStringLiteral("blue"), QStringLiteral("teal"), QStringLiteral("aqua")};
    // With a '#' only six hex digits count, so "#red" is unreadable while "red" is readable.
    if (text.startsWith(u'#'))
        return IsHexDigits(QStringView(text).mid(1));
    return IsHexDigits(text) || names.contains(text, Qt::CaseInsensitive);
}

// The entry whose keyword (of `words`) the attribute's value names; 0 when none does.
int EntryOf(const QString &tag, const QString &name, const QStringList &words)
{
    return AlignKeywordIndex(words, EditedTagValue(tag, name));
}

QStringList UpperCased(const QStringList &values)
{
    QStringList upper;
    for (const QString &value : values)
        upper << value.toUpper();
    return upper;
}

} // namespace

TableColor TableColorFromTag(const QString &tag)
{
    TableColor color;
    // An unreadable value such as "rgb(1,2,3)" is still Set, with Value 0 and the text in AsRead,
    // so writing the tag back gives the same text.
    const QString value = EditedTagValue(tag, QStringLiteral("BGCOLOR"));
    if (value.isEmpty())
        return color;
    color.Set = true;
    if (IsReadableColor(value))
        color.Value = HtmlColorToLong(value);
    else
        color.AsRead = value;
    return color;
}

QString TableColorAttribute(const TableColor &color)
{
    if (!color.Set)
        return QString();
    // AsRead wins whenever it is non-empty; otherwise Value is written as '#' followed by
    // ColorToHex of it.
    const QString value = color.AsRead.isEmpty() ? u'#' + ColorToHex(color.Value) : color.AsRead;
    return QStringLiteral(" BGCOLOR=") + QuotedAttributeValue(value);
}

bool HasFlagAttribute(const QString &tag, const QString &name)
{
    // Only the names are compared, without case; the value is ignored, so NOWRAP="false" still
    // counts as set.
    for (const TagAttribute &attribute : ParseTagAttributes(tag)) {
        if (attribute.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// ---- TABLE ----

const QStringList &TableAlignLabels()
{
    // The dialog stores only the index, so the order here must match TableAlignWords entry for
    // entry.
    static const QStringList labels = {
        QStringLiteral("Formtauj jak tekst"), QStringLiteral("Na lewej krawędzi okna"),
        QStringLiteral("Na prawej krawędzi okna"), QStringLiteral("Na środku"),
        QStringLiteral("W miejscu najbardziej dogodnym"), QStringLiteral("Z lewej"), QStringLiteral("Z prawej")};
    return labels;
}

const QStringList &TableVAlignLabels()
{
    static const QStringList labels = {QStringLiteral("Podstawa linii"), QStringLiteral("Wysokość linii")};
    return labels;
}

QString TableTagOpen(const TableFields &fields)
{
    QString tag = QStringLiteral("<TABLE");
    // BORDER is written bare and only above zero, so the default "0" of TableFields writes no
    // BORDER.
    if (Val(fields.Border) > 0)
        tag += QStringLiteral(" BORDER=") + BareAttributeValue(fields.Border);
    tag += NumberAttribute(QStringLiteral("HEIGHT"), fields.Height);
    tag += NumberAttribute(QStringLiteral("WIDTH"), fields.Width);
    tag += TextAttribute(QStringLiteral("BACKGROUND"), fields.Background);
    tag += TableColorAttribute(fields.BgColor);
    tag += KeywordAttribute(QStringLiteral("ALIGN"), TableAlignWords(), fields.Align);
    tag += KeywordAttribute(QStringLiteral("VALIGN"), TableVAlignWords(), fields.VAlign);
    // NOFLOW and NOWRAP are flags written without a value.
    if (fields.NoFlow)
        tag += QStringLiteral(" NOFLOW");
    if (fields.NoWrap)
        tag += QStringLiteral(" NOWRAP");
    // Spacing and padding come last and use SpacingAttribute, so an explicit 0 survives here where
    // other numbers would be dropped.
    tag += SpacingAttribute(QStringLiteral("CELLSPACING"), fields.CellSpacing);
    tag += SpacingAttribute(QStringLiteral("CELLPADDING"), fields.CellPadding);
    return tag;
}

QString TableTag(const TableFields &fields)
{
    return TableTagOpen(fields) + u'>';
}

TableFields TableFieldsFromTag(const QString &tag)
{
    TableFields fields;
    fields.CellPadding = EditedTagValue(tag, QStringLiteral("CELLPADDING"));
    fields.CellSpacing = EditedTagValue(tag, QStringLiteral("CELLSPACING"));
    fields.Background = EditedTagValue(tag, QStringLiteral("BACKGROUND"));
    fields.Height = EditedTagValue(tag, QStringLiteral("HEIGHT"));
    fields.Width = EditedTagValue(tag, QStringLiteral("WIDTH"));
    fields.NoFlow = HasFlagAttribute(tag, QStringLiteral("NOFLOW"));
    fields.NoWrap = HasFlagAttribute(tag, QStringLiteral("NOWRAP"));
    // A bare BORDER draws a border of one pixel.
    fields.Border = EditedTagValue(tag, QStringLiteral("BORDER"));
    // Only the exact text "true" is mapped; any other value, "0" included, is kept as read.
    if (fields.Border == u"true")
        fields.Border = QStringLiteral("1");
    fields.BgColor = TableColorFromTag(tag);
    // A keyword that no entry names reads as 0, so the list shows empty; TableKeptKeywords later
    // decides whether the old value survives a rewrite.
    fields.Align = EntryOf(tag, QStringLiteral("ALIGN"), TableAlignWords());
    fields.VAlign = EntryOf(tag, QStringLiteral("VALIGN"), TableVAlignWords());
    return fields;
}

// ---- TR ----

const QStringList &TableRowAlignLabels()
{
    static const QStringList labels = {QStringLiteral("Do lewej"), QStringLiteral("Do prawej"),
                                       QStringLiteral("Wycentrowane")};
    return labels;
}

const QStringList &TableRowVAlignLabels()
{
    static const QStringList labels = {QStringLiteral("U góry"), QStringLiteral("Na środku"), QStringLiteral("Na dole"),
                                       QStringLiteral("U podstawy linii")};
    return labels;
}

const QStringList &TableRowAlignWords()
{
    // The words are built once from the labels through AlignLabelToHtml and upper-cased, so they
    // always follow the label order; a label added to TableRowAlignLabels gains its word here.
    static const QStringList words = [] {
        QStringList values;
        for (const QString &label : TableRowAlignLabels())
            values << AlignLabelToHtml(label);
        return UpperCased(values);
    }();
    return words;
}

const QStringList &TableRowVAlignWords()
{
    static const QStringList words = [] {
        QStringList values;
        for (const QString &label : TableRowVAlignLabels())
            values << VAlignLabelToHtml(label);
        return UpperCased(values);
    }();
    return words;
}

QString TableRowTagOpen(const TableRowFields &fields)
{
    QString tag = QStringLiteral("<TR");
    // The attributes are written in the order ALIGN, VALIGN, BGCOLOR; any that has nothing to
    // write is skipped.
    tag += KeywordAttribute(QStringLiteral("ALIGN"), TableRowAlignWords(), fields.Align);
    tag += KeywordAttribute(QStringLiteral("VALIGN"), TableRowVAlignWords(), fields.VAlign);
    tag += TableColorAttribute(fields.BgColor);
    return tag;
}

QString TableRowTag(const TableRowFields &fields)
{
    return TableRowTagOpen(fields) + u'>';
}

TableRowFields TableRowFieldsFromTag(const QString &tag)
{
    TableRowFields fields;
    fields.BgColor = TableColorFromTag(tag);
    fields.Align = EntryOf(tag, QStringLiteral("ALIGN"), TableRowAlignWords());
    fields.VAlign = EntryOf(tag, QStringLiteral("VALIGN"), TableRowVAlignWords());
    return fields;
}

// ---- TD and TH ----

const QStringList &TableCellAlignLabels()
{
    static const QStringList labels = {QStringLiteral("Centrowany"), QStringLiteral("Do lewego marg."),
                                       QStringLiteral("Prawego marg.")};
    return labels;
}

const QStringList &TableCellVAlignLabels()
{
    static const QStringList labels = {QStringLiteral("Na dole"), QStringLiteral("Na górze"),
                                       QStringLiteral("Na środku"), QStringLiteral("Podstawa tekstu")};
    return labels;
}

QString TableCellTagOpen(const QString &element, const TableCellFields &fields)
{
    QString tag = u'<' + element;
    // The cell keywords come from CellAlignWords and CellVAlignWords rather than from these
    // labels, so the label order above must match those lists by hand.
    tag += KeywordAttribute(QStringLiteral("ALIGN"), CellAlignWords(), fields.Align);
    tag += KeywordAttribute(QStringLiteral("VALIGN"), CellVAlignWords(), fields.VAlign);
    tag += TextAttribute(QStringLiteral("BACKGROUND"), fields.Background);
    tag += TableColorAttribute(fields.BgColor);
    if (fields.NoWrap)
        tag += QStringLiteral(" NOWRAP");
    tag += NumberAttribute(QStringLiteral("WIDTH"), fields.Width);
    tag += NumberAttribute(QStringLiteral("HEIGHT"), fields.Height);
    // Spans follow the same above-zero rule, so ROWSPAN="1" is written but "0" or an empty field
    // is not.
    tag += NumberAttribute(QStringLiteral("ROWSPAN"), fields.RowSpan);
    tag += NumberAttribute(QStringLiteral("COLSPAN"), fields.ColSpan);
    return tag;
}

QString TableCellTag(const QString &element, const TableCellFields &fields)
{
    return TableCellTagOpen(element, fields) + u'>';
}

TableCellFields TableCellFieldsFromTag(const QString &tag)
{
    TableCellFields fields;
    fields.Background = EditedTagValue(tag, QStringLiteral("BACKGROUND"));
    fields.Width = EditedTagValue(tag, QStringLiteral("WIDTH"));
    fields.Height = EditedTagValue(tag, QStringLiteral("HEIGHT"));
    fields.RowSpan = EditedTagValue(tag, QStringLiteral("ROWSPAN"));
    fields.ColSpan = EditedTagValue(tag, QStringLiteral("COLSPAN"));
    fields.NoWrap = HasFlagAttribute(tag, QStringLiteral("NOWRAP"));
    fields.BgColor = TableColorFromTag(tag);
    fields.Align = EntryOf(tag, QStringLiteral("ALIGN"), CellAlignWords());
    fields.VAlign = EntryOf(tag, QStringLiteral("VALIGN"), CellVAlignWords());
    return fields;
}

QStringList TableKeptKeywords(const QString &oldTag, int align, const QStringList &alignWords, int valign,
                              const QStringList &valignWords)
{
    QStringList kept;
    const auto keep = [&](const QString &name, int chosen, const QStringList &words) {
        // A value is kept only when the user left the list at 0, the old tag has a non-empty
        // value, and no word names it. For a row, ALIGN="JUSTIFY" with Align 0 is kept,
        // ALIGN="LEFT" with Align 0 is dropped, and any chosen entry replaces the old value.
        if (chosen == 0 && !EditedTagValue(oldTag, name).isEmpty() && EntryOf(oldTag, name, words) == 0)
            kept << name;
    };
    keep(QStringLiteral("ALIGN"), align, alignWords);
    keep(QStringLiteral("VALIGN"), valign, valignWords);
    return kept;
}

} // namespace orv

/*
 * Describes the extended style creator apart from its window: the table of property rows, the six
 * tab captions, the shared unit list and the test that decides whether a value takes a unit. The
 * row helpers build on one another. Row sets the tab, key and items and uses the key as caption.
 * SizedRow and PaddingRow add a unit box and differ only in whether the unit follows the value.
 * PickerRow adds a picker. Each table is a function-local static built on its first call and then
 * handed out as the same const reference, and the dialog walks the rows in order to lay out its
 * grids.
 */
#include "styles/ExtendedStyleCreator.h"

#include "platform/Cp1250.h"

#include <utility>

namespace orv {

namespace {

// The enumerators are used as indexes into ExtendedStyleTabs(), so their order must match that
// list; changing one without the other puts rows on the wrong page.
enum Tab { FontTab, ColorTab, TextTab, MarginTab, BorderTab, ClassificationTab };

// Every literal passed here is plain ASCII, so reading it as Latin-1 gives the same text.
QStringList Items(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromLatin1(item));
    return list;
}

// The caption starts as the key itself; the struct's defaults leave the row without a tool tip,
// unit box or picker until a caller sets them.
ExtendedStyleRow Row(int tab, const char *key, QStringList items)
{
    ExtendedStyleRow row;
    row.tab = tab;
    row.key = QString::fromLatin1(key);
    row.caption = row.key;
    row.items = std::move(items);
    return row;
}

// A sized property: its unit box is cleared and disabled while the value is a keyword.
ExtendedStyleRow SizedRow(int tab, const char *key, QStringList items, QStringList unitItems, bool startsDisabled)
{
    ExtendedStyleRow row = Row(tab, key, std::move(items));
    row.hasUnit = true;
    row.unitItems = std::move(unitItems);
    // The dialog connects JChange only for rows with this flag; unitStartsDisabled decides nothing
    // beyond the box's state when the dialog opens.
    row.unitFollowsValue = true;
    row.unitStartsDisabled = startsDisabled;
    return row;
}

// A padding: its unit box stays as the user leaves it, whatever the value.
ExtendedStyleRow PaddingRow(const char *key, QStringList unitItems)
{
    // A padding has no value items, and unitFollowsValue stays false, so typing a keyword into it
    // leaves its unit box enabled.
    ExtendedStyleRow row = Row(MarginTab, key, {});
    row.hasUnit = true;
    row.unitItems = std::move(unitItems);
    return row;
}

ExtendedStyleRow PickerRow(int tab, const char *key, QStringList items, StylePicker picker)
{
    ExtendedStyleRow row = Row(tab, key, std::move(items));
    row.picker = picker;
    return row;
}

// Rows are appended tab by tab, and within a tab the order here is the top-to-bottom order on
// screen, because the dialog places each row below the last one on its tab.
QList<ExtendedStyleRow> MakeRows()
{
    // "%" is a box's own unit item, so after the dialog appends the shared units the box reads
    // "%", "px", "pt", "in", "cm".
    const QStringList percent = {QStringLiteral("%")};
    const QStringList widths = Items({"thin", "medium", "thick"});

    QList<ExtendedStyleRow> rows;
    rows << Row(FontTab, "font-style", Items({"normal", "italic"}))
         << Row(FontTab, "font-variant", Items({"normal", "small-caps"}))
         << Row(FontTab, "font-weight", Items({"normal", "bold"}))
         << SizedRow(FontTab, "font-size",
                     Items({"6", "8", "10", "12", "14", "16", "18", "20", "24", "28", "32", "xx-large", "x-large", "large",
                            "medium", "small", "x-small", "xx-small", "larger", "smaller"}),
                     percent, true);

    // "color" has no items of its own; the dialog adds the colour names to this box and to the
    // background-color and border-color boxes. The picker kind decides which toolbar button stands
    // beside the box.
    rows << PickerRow(ColorTab, "color", {}, StylePicker::Color)
         << PickerRow(ColorTab, "background-color", Items({"transparent"}), StylePicker::Color)
         << PickerRow(ColorTab, "background-image", Items({"none"}), StylePicker::Picture)
         << Row(ColorTab, "background-repeat", Items({"repeat", "repeat-x", "repeat-y", "no-repeat"}));
    // Only the caption and the tool tip change; the key still names the box and the value in the
    // style file.
    ExtendedStyleRow attachment = Row(ColorTab, "background-attachment", Items({"scroll", "fixed"}));
    // The label has room for a shortened caption only; the tool tip is spelt as it always was.
    attachment.caption = QStringLiteral("background-attach");
    attachment.toolTip = QStringLiteral("backgrount-attachment");
    ExtendedStyleRow position =
        Row(ColorTab, "background-position",
            Items({"top left", "top center", "top right", "center left", "center center", "center right", "bottom left",
                   "bottom center", "bottom right"}));
    position.caption = QStringLiteral("background-posito");
    position.toolTip = QStringLiteral("background-position");
    rows << attachment << position;

    // An empty unit list here means the unit box offers only the four shared units.
    rows << SizedRow(TextTab, "letter-spacing", Items({"2", "4", "8", "16", "32", "64", "normal"}), {}, true)
         << Row(TextTab, "text-decoration", Items({"none", "underline", "overline", "line-through"}))
         << Row(TextTab, "vertical-align", Items({"sub", "super"}))
         << Row(TextTab, "text-transform", Items({"capitalize", "uppercase", "lowercase", "none"}))
         << Row(TextTab, "text-align", Items({"left", "right", "center", "justify"}))
         << SizedRow(TextTab, "text-indent", Items({"5", "10", "15", "20", "25"}), percent, true)
         << SizedRow(TextTab, "line-height", Items({"5", "10", "15", "20", "25", "normal"}), percent, true);

    // Margins start with their unit box enabled, but because they follow the value, typing "auto"
    // still empties and disables it.
    rows << SizedRow(MarginTab, "margin-top", Items({"auto"}), percent, false)
         << SizedRow(MarginTab, "margin-right", Items({"auto"}), percent, false)
         << SizedRow(MarginTab, "margin-bottom", Items({"auto"}), percent, false)
         << SizedRow(MarginTab, "margin-left", Items({"auto"}), percent, false)
         << PaddingRow("padding-top", {})
         << PaddingRow("padding-right", {})
         << PaddingRow("padding-bottom", percent)
         << PaddingRow("padding-left", percent);

    // The border widths offer only keywords as items; a typed number enables the unit box with the
    // four shared units.
    rows << SizedRow(BorderTab, "border-top-width", widths, {}, false)
         << SizedRow(BorderTab, "border-right-width", widths, {}, false)
         << SizedRow(BorderTab, "border-bottom-width", widths, {}, false)
         << SizedRow(BorderTab, "border-left-width", widths, {}, false)
         << PickerRow(BorderTab, "border-color", {}, StylePicker::Color)
         << Row(BorderTab, "border-style", Items({"none", "solid", "double", "groove", "ridge", "inset", "outset"}));

    rows << Row(ClassificationTab, "display", Items({"none", "block", "inline", "list-item"}))
         << Row(ClassificationTab, "list-style-type",
                Items({"disk", "circle", "square", "decimal", "lower-roman", "upper-roman", "lower-alpha",
                       "upper-alpha"}));
    return rows;
}

} // namespace

// Worked cases: "12" starts with '1' (code 49), so it takes a unit; "-5" starts with '-' (45), so
// it takes one too; "auto" starts with 'a' (97), so it does not. Clearing a value therefore
// re-enables its unit box.
bool ValueTakesUnit(const QString &value)
{
    if (value.isEmpty())
        return true;
    // A character beyond the code page is a letter of some script, never a digit or a sign.
    const int code = Cp1250Code(value.front());
    // A negative code marks a character the code page cannot hold, and it counts as a keyword;
    // codes below 64 cover the blank, '#', '+', '-', '.' and the digits.
    return code >= 0 && code < 64;
}

const QStringList &StyleUnitItems()
{
    // The order matters because every unit box shows these entries after its own items.
    static const QStringList units = Items({"px", "pt", "in", "cm"});
    return units;
}

const QStringList &ExtendedStyleTabs()
{
    // This order must match the Tab enumeration, whose values the rows use as indexes into this
    // list.
    static const QStringList tabs = {QStringLiteral("Czcionka"), QStringLiteral("Kolor i tło"), QStringLiteral("Tekst"),
                                     QStringLiteral("Marginesy"), QStringLiteral("Obramowanie"),
                                     QStringLiteral("Klasyfikacja")};
    return tabs;
}

const QList<ExtendedStyleRow> &ExtendedStyleRows()
{
    // MakeRows runs once, on the first call; C++ guarantees that initialising a function-local
    // static happens only once even if several threads call it.
    static const QList<ExtendedStyleRow> rows = MakeRows();
    return rows;
}

// "color" is the one special case; every other key only has its dashes replaced, so "font-size-j"
// becomes "font_size_j".
QString ExtendedStyleControlName(const QString &key)
{
    if (key == QLatin1String("color"))
        return QStringLiteral("color_");
    // The key is a const reference, so the replacement is done on a copy.
    QString name = key;
    return name.replace(u'-', u'_');
}

// The section name must match one entry exactly, case included. For example, "Margin" with reading
// set gives "Odczytuję parametry...marginesu", and any unmatched section gives an empty string.
QString StyleSectionStatus(const QString &section, bool reading)
{
    static const QList<std::pair<QString, QString>> parts = {
        {QStringLiteral("Font"), QStringLiteral("czcionki")},
        {QStringLiteral("Text"), QStringLiteral("tekstu")},
        {QStringLiteral("Color&Background"), QStringLiteral("koloru i tła")},
        {QStringLiteral("Margin"), QStringLiteral("marginesu")},
        {QStringLiteral("Border"), QStringLiteral("obramowania")},
        {QStringLiteral("Calssification"), QStringLiteral("klasyfikacji")},
    };
    for (const auto &[name, part] : parts)
        if (name == section)
            return (reading ? QStringLiteral("Odczytuję parametry...") : QStringLiteral("Zapisuję parametry...")) + part;
    return QString();
}

} // namespace orv

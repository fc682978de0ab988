/*
 * Turns one tag's parameter chain from the tag-definition file into the rows the tag-properties
 * dialog shows. BuildPropertyRows walks the chain, sorts each parameter by its kind into an
 * attribute row, an event row or only the HasStyle flag, and stops once either row list holds
 * MaxRows. RowOf fills one row: a caption and help text from the trimmed fixed-width fields, and a
 * value list and starting text by kind. The value lists come from the fixed colour names, the
 * installed font families, the parameter's value chain or a list file under Listy.
 */
#include "tags/PropertyRows.h"

#include "core/Collation.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"

#include <QFontDatabase>

namespace orv {
namespace {

ParamKind KindOf(const ParamRecord &param)
{
    // The kind is a raw byte cast without a range check. A value that matches no listed case falls
    // to the default branches: BuildPropertyRows skips it, and RowOf leaves it with no values and
    // empty text.
    return static_cast<ParamKind>(param.Kind);
}

// The entry a sorted list shows first, or last.
QString SortedEnd(QStringList entries, bool last)
{
    // An empty list returns before constFirst or constLast, which must not be called on an empty
    // list.
    if (entries.isEmpty())
        return {};
    // The list is taken by value, so only this copy is sorted and row.Values keeps its added
    // order. For values "right", "Center", "left", the sorted copy is "Center", "left", "right",
    // and the first entry is "Center".
    SortPolish(entries);
    return last ? entries.constLast() : entries.constFirst();
}

// The lines of the list file a kind-3 row names, up to the first empty line. A name that
// would leave the folder Listy names no file.
QStringList ListFileEntries(const QString &listName)
{
    // An empty name gives no entries. So does any name holding a slash, a backslash or "..", which
    // keeps the built path inside Listy.
    if (listName.isEmpty() || listName.contains(QLatin1Char('/')) || listName.contains(QLatin1Char('\\'))
        || listName.contains(QStringLiteral(".."))) {
        return {};
    }
    const QString relative = QStringLiteral("Listy/") + listName + QStringLiteral(".lst");
    // ReadListEntries is reached only for a file that exists; a missing file leaves the row with
    // no entries and empty text.
    if (!FileExists(ComboListFile(relative)))
        return {};
    return ReadListEntries(relative);
}

PropertyRow RowOf(const TagDefinitionFile &file, const ParamRecord &param)
{
    PropertyRow row;
    row.Caption = CapitalizeFirst(TrimFixed(param.Name));
    row.Help = CapitalizeFirst(TrimFixed(param.Info));
    row.Kind = param.Kind;
    row.DialogType = param.DialogType;
    row.DialogVisible = param.DialogVisible != 0;
    switch (KindOf(param)) {
    case ParamKind::Color:
        row.Values = ColorNames();
        break;
    case ParamKind::Font: {
        ShowBusyStatus(QStringLiteral("Wczytuję listę czcionek"));
        row.Values = QFontDatabase::families();
        ShowReadyStatus(QString());
        // A zero FirstValue means the parameter has no value chain, and the text stays empty.
        // Otherwise only the first record's text becomes the default.
        if (param.FirstValue != 0)
            row.Text = TrimFixed(file.GetValueChain(param.FirstValue).front().Text);
        break;
    }
    case ParamKind::Text:
        if (param.FirstValue != 0)
            row.Text = TrimFixed(file.GetValueChain(param.FirstValue).front().Text);
        break;
    case ParamKind::Flag:
        row.Values = {QStringLiteral("TRUE"), QStringLiteral("FALSE")};
        // The sorted copy is "FALSE", "TRUE", so a flag row starts at "FALSE".
        row.Text = SortedEnd(row.Values, false);
        break;
    case ParamKind::List:
        for (const ValueRecord &value : file.GetValueChain(param.FirstValue))
            row.Values.append(TrimFixed(value.Text));
        row.Text = SortedEnd(row.Values, false);
        break;
    case ParamKind::ListFile:
        row.Values = ListFileEntries(TrimFixed(param.ListName));
        // A list-file row starts at the last entry of the sorted copy, unlike a kind-2 row, which
        // starts at the first.
        row.Text = SortedEnd(row.Values, true);
        break;
    default:
        break;
    }
    return row;
}

} // namespace

const QStringList &ColorNames()
{
    // The static list is built on the first call only; every caller gets a reference to that one
    // list.
    static const QStringList names = {
        QStringLiteral("Black"),   QStringLiteral("White"),  QStringLiteral("Gray"),    QStringLiteral("Red"),
        QStringLiteral("Green"),   QStringLiteral("Olive"),  QStringLiteral("Teal"),    QStringLiteral("Lime"),
        QStringLiteral("Fuchsia"), QStringLiteral("Navy"),   QStringLiteral("Maroon"),  QStringLiteral("Blue"),
        QStringLiteral("Purple"),  QStringLiteral("Brown"),  QStringLiteral("Cyan"),    QStringLiteral("Magneta"),
        QStringLiteral("Yellow"),  QStringLiteral("Aqua"),   QStringLiteral("Silver"),
    };
    return names;
}

namespace PropertiesIO {

PropertyRows BuildPropertyRows(const TagDefinitionFile &file, const QString &tagName)
{
    PropertyRows rows;
    for (const ParamRecord &param : file.GetParamChain(tagName)) {
        switch (KindOf(param)) {
        case ParamKind::Color:
        case ParamKind::Text:
        case ParamKind::List:
        case ParamKind::ListFile:
        case ParamKind::Flag:
        case ParamKind::Font:
            rows.Attributes.push_back(RowOf(file, param));
            break;
        case ParamKind::Event:
            rows.Events.push_back(RowOf(file, param));
            break;
        case ParamKind::Style:
            // A style parameter adds no row, so it never counts toward MaxRows.
            rows.HasStyle = true;
            break;
        default:
            break;
        }
        // The check runs after each parameter. With 11 attribute parameters ahead of every event
        // parameter, the walk ends at the 11th attribute and Events stays empty.
        if (rows.Attributes.size() == PropertyRows::MaxRows || rows.Events.size() == PropertyRows::MaxRows)
            break;
    }
    return rows;
}

PropertyRows BuildPropertyRows(const QString &tagName)
{
    // Program() supplies the definition file that the first overload reads.
    return BuildPropertyRows(Program(), tagName);
}

} // namespace PropertiesIO

} // namespace orv

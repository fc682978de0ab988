#pragma once

#include "core/TagDefinitionFile.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orv {

// One row of the tag-properties dialog, built from one parameter of the tag-definition file.
struct PropertyRow
{
    QString Caption;            // trimmed Name through CapitalizeFirst ("Src")
    QString Help;               // trimmed Info through CapitalizeFirst
    quint8 Kind = 0;            // the parameter's ParamKind
    quint8 DialogType = 0;      // the parameter's ParamDialogType
    bool DialogVisible = false; // the row has a picker button
    // The entries of the row's value list in the order they are added; the dialog's list is
    // sorted (Polish, without case), so it shows them in alphabetical order.
    QStringList Values;
    // The text the row starts with: the stored default (kinds 1 and 5), the selected entry of
    // the sorted list (kind 2: the alphabetically first value; kind 3: the alphabetically last
    // line; kind 4: "FALSE"), else empty.
    QString Text;
};

// What the tag-properties dialog shows for one tag: at most MaxRows attribute rows (kinds 0
// to 5) and at most MaxRows event rows (kind 6), in the order of the tag's parameter chain,
// and whether the tag takes a CSS class or style (a parameter of kind 7).
struct PropertyRows
{
    static constexpr int MaxRows = 11;

    std::vector<PropertyRow> Attributes;
    std::vector<PropertyRow> Events;
    bool HasStyle = false;
};

// The 19 colour names a colour row or a style colour box offers, in the order they are added
// ("Magneta" spelt so, as style files have always held it).
const QStringList &ColorNames();

namespace PropertiesIO {

// The rows of the tag's parameters. The walk ends at the end of the chain or as soon as
// either kind of row is full, even when parameters of the other kind follow. An unknown tag,
// or one without parameters, gives no rows. A font row lists the screen fonts, under the busy
// status "Wczytuję listę czcionek". A list-file row reads ProgramDir/Listy/<ListName>.lst up
// to its first empty line; a missing file (or a name that leaves the folder) gives no entries.
PropertyRows BuildPropertyRows(const TagDefinitionFile &file, const QString &tagName);
PropertyRows BuildPropertyRows(const QString &tagName);

} // namespace PropertiesIO

} // namespace orv

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// What the extended style creator ("Rozszerzony Kreator Styli") knows apart from its window:
// which boxes it shows on which tab, what they offer, and when a value takes a unit.

// Whether a value takes a unit, judged by its first character alone: a digit, a blank, a sign,
// a point or any other character whose Windows-1250 code is below 64 keeps the unit box; a
// letter, "@", "_", any character from code 64 up (Polish letters included) and any character
// the code page cannot hold make the value a keyword ("auto", "thin", "xx-large") without a
// unit. An empty value keeps the unit box too.
bool ValueTakesUnit(const QString &value);

// The units every unit box offers after its own items ("%" for some boxes), in this order.
const QStringList &StyleUnitItems();

// The six tabs in the order they stand.
const QStringList &ExtendedStyleTabs();

// What is beside a value box to pick its value with.
enum class StylePicker { None, Color, Picture };

// One property row: a label (the CSS property, or a shortened caption with the full name as a
// tool tip) with its value box and, for a sized property, its unit box.
struct ExtendedStyleRow
{
    int tab = 0;                    // index into ExtendedStyleTabs()
    QString caption;
    QString toolTip;                // empty: none
    QString key;                    // the value's key in a version 1.5 style file
    QStringList items;              // the value box's own items (colour boxes get the names too)
    StylePicker picker = StylePicker::None;
    bool hasUnit = false;           // the unit box's key is key + "-j"
    QStringList unitItems;          // the unit box's own items (then StyleUnitItems())
    bool unitFollowsValue = false;  // the unit rule runs whenever the value changes
    bool unitStartsDisabled = false;
};

// Every row of every tab, tabs in order, rows in the order they stand on their tab.
const QList<ExtendedStyleRow> &ExtendedStyleRows();

// The control name of a key's box: the key with "_" for "-", and "color_" for "color".
QString ExtendedStyleControlName(const QString &key);

// The status text while a section of the style is read or written ("Odczytuję
// parametry...czcionki", "Zapisuję parametry...tekstu", ...); empty for the sections without one.
QString StyleSectionStatus(const QString &section, bool reading);

} // namespace orv

#pragma once

#include "styles/StyleFile.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace orv {

// The simple style creator without its window: the fields of an old-set style as the dialog
// holds them (texts, the item chosen in each list, the two colours), the record a save writes
// from them, what opening a saved style changes in them, and what the preview panel shows.

// The five unit boxes (font size, line height, indent, left margin, right margin) each offer
// the same four items; each item stands for a unit code.
inline constexpr int SimpleStyleUnitBoxes = 5;
const QStringList &SimpleStyleUnitItems();   // "Punkty", "Cale", "Centymetry", "Pixele"
const QStringList &SimpleStyleUnitCodes();   // "pt", "in", "cm", "px"
// The unit code of the item chosen in a unit box; "" when none is chosen.
QString SimpleStyleUnitCode(int item);
// The item a unit code chooses: its code in any letter case, else the first item.
int SimpleStyleUnitItem(const QString &unit);

// The items of the other lists, in their order.
const QStringList &SimpleStyleWeightItems();       // "Normalna", "Pogrubiona"
const QStringList &SimpleStyleItalicItems();       // "", "Kursywa"
const QStringList &SimpleStyleDecorationItems();   // "Brak", "Kursywa", "Przekreślenie", "Podkreślenie"
const QStringList &SimpleStyleAlignmentItems();    // "", "Do lewej", "Centruj", "Do prawej"

// The text the preview panel shows.
QString SimpleStylePreviewCaption();

// The fields of the dialog. A list's choice is the index of its item, -1 when none is chosen.
// The defaults are what a fresh dialog and "&Wyczyść" show (the indent and the name aside,
// which clearing keeps).
struct SimpleStyleFields
{
    QString name;
    QString fontFamily;
    int weight = 0;
    int italic = 0;
    QString size = QStringLiteral("8");
    QString leading = QStringLiteral("8");
    int decoration = 0;
    int alignment = 0;
    QString indent;
    QString leftMargin;
    QString rightMargin;
    // Chosen items of the unit boxes of the size, the line height, the indent and the margins.
    std::array<int, SimpleStyleUnitBoxes> units = {0, 0, 0, 0, 0};
    // Colours as the style files keep them: red + 256 x green + 65536 x blue.
    int color = 0;             // black
    int backColor = 0xFFFFFF;  // white
    QString picture;
};

// The old-set record the save (and the insertion's scratch file) writes from the fields.
StyleOld StyleOldFromFields(const SimpleStyleFields &fields);

// Opening a saved style: the fields it sets from the record. A list keeps its choice when the
// record holds a value the list has no item for (the font family included: the caller keeps its
// font when the record names one the screen lacks); a missing FontStyle chooses the empty item;
// a missing or unknown unit chooses "Punkty"; a colour number keeps its low 24 bits. Every text
// field takes its value (a missing key gives the empty text); the name is not read.
void ApplyStyleOld(const StyleOld &style, SimpleStyleFields *fields);

// Whether a style file's Version value keeps it from being opened here: the simple creator opens
// only files without one (the version 1.5 set belongs to the extended creator).
bool IsExtendedStyleVersion(const QString &versionValue);

// What the preview panel shows. A size of 0 is the panel's own size.
struct SimpleStylePreview
{
    QString family;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QColor> textColor;   // the panel's own until a colour is chosen
    std::optional<QColor> backColor;
};

// The largest size the panel takes, in points.
inline constexpr double SimpleStyleLargestPreviewSize = 1000;

// The preview's reaction to each choice.
void PreviewWeight(SimpleStylePreview &preview, int weight);
void PreviewItalic(SimpleStylePreview &preview, int italic);
void PreviewDecoration(SimpleStylePreview &preview, int decoration);
void PreviewAlignment(SimpleStylePreview &preview, int alignment);
// The size text as typed: the number it starts with, when the panel takes it (above 0, at most
// SimpleStyleLargestPreviewSize); otherwise the preview keeps its size. True when it changed.
bool PreviewSize(SimpleStylePreview &preview, const QString &sizeText);

} // namespace orv

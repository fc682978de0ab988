#pragma once

#include <QString>

#include <array>
#include <optional>

namespace orv {

// The texts of the colour palette and of the coloured frame, apart from their windows: plain
// functions that nothing but values go into.

// An opening and a closing text for InsertTag: the selection ends up between them.
struct WrapTexts
{
    QString Opening;
    QString Closing;
};

// ---- the coloured frame "Obramowanie" ----

// The width field as it reads once it has lost the focus: the number its text begins with, at
// least 1, written without blanks ("0", "-4" and "abc" give "1", "3px" gives "3", "2.5" stays).
QString ClampFrameBorder(const QString &text);

// A one-cell table around the selection, the selection alone on its lines inside the cell.
// `border` goes into BORDER as it is; BGCOLOR is written only for a chosen colour (red + 256
// green + 65536 blue), as "#RRGGBB".
WrapTexts ColouredFrameTexts(const QString &border, std::optional<int> colour);

// ---- the sixteen-colour palette ----

struct PaletteColour
{
    const char *Name;   // the colour's HTML name, what a click inserts
    int Face;           // red + 256 green + 65536 blue
};

inline constexpr int PaletteColourCount = 16;
// The buttons from left to right.
const std::array<PaletteColour, PaletteColourCount> &PaletteColours();

// What a click on a colour inserts in a palette mode: 1 the bare name, 2 a FONT element of that
// colour around the selection; any other mode inserts nothing.
std::optional<WrapTexts> PaletteInsertion(int mode, const QString &name);

} // namespace orv

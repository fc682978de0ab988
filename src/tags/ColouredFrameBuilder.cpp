/*
 * Builds the texts that the coloured frame and the colour palette insert, from plain values only.
 * The frame dialog clamps its width and gets the table's opening and closing to put around the
 * selection. The palette looks up its sixteen names and faces and turns a click into the texts for
 * its mode.
 */
#include "tags/ColouredFrameBuilder.h"

#include "core/Numbers.h"
#include "core/TextUtils.h"

#include <cmath>

namespace orv {

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

// Reads the leading number with Val and writes it back with NumToStr, so a field reading "0" falls
// below 1 and comes back as "1".
QString ClampFrameBorder(const QString &text)
{
    double width = Val(text);
    // A number too large to write is no width either; NaN cannot come from Val, but costs nothing.
    if (!std::isfinite(width) || width < 1)
        width = 1;
    return NumToStr(width);
}

// For border "2" and no colour, the opening is CrLf + <TABLE BORDER="2"><TR><TD> + CrLf and the
// closing starts with CrLf, so the selection stands on lines of its own inside the cell.
WrapTexts ColouredFrameTexts(const QString &border, std::optional<int> colour)
{
    QString opening = CrLf + QStringLiteral("<TABLE BORDER=\"") + border + u'"';
    if (colour)
        opening += QStringLiteral(" BGCOLOR=\"#") + ColorToHex(*colour) + u'"';
    opening += QStringLiteral("><TR><TD>") + CrLf;
    return WrapTexts{opening, CrLf + QStringLiteral("</TD></TR></TABLE>") + CrLf};
}

const std::array<PaletteColour, PaletteColourCount> &PaletteColours()
{
    // Faces as red + 256 green + 65536 blue.
    static const std::array<PaletteColour, PaletteColourCount> colours = {{
        {"Black", 0x000000},
        {"Silver", 0xC0C0C0},
        {"Gray", 0x808080},
        {"White", 0xFFFFFF},
        {"Maroon", 0x000080},
        {"Red", 0x0000FF},
        {"Purple", 0x800080},
        {"Fuchsia", 0xFF00FF},
        {"Green", 0x008000},
        {"Lime", 0x00FF00},
        {"Olive", 0x008080},
        {"Yellow", 0x00FFFF},
        {"Navy", 0x800000},
        {"Blue", 0xFF0000},
        {"Teal", 0x808000},
        {"Aqua", 0xFFFF00},
    }};
    return colours;
}

// Mode 2 with "Red" gives <FONT COLOR="Red"> and </FONT>; mode 1 has an empty closing, so only the
// name goes in.
std::optional<WrapTexts> PaletteInsertion(int mode, const QString &name)
{
    switch (mode) {
    case 1:
        return WrapTexts{name, QString()};
    case 2:
        return WrapTexts{QStringLiteral("<FONT COLOR=\"") + name + QStringLiteral("\">"), QStringLiteral("</FONT>")};
    default:
        return std::nullopt;
    }
}

} // namespace orv

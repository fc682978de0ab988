/*
 * Turns the shapes drawn in the map maker into the text of a client-side image map. A circle's
 * radius is measured from its press and release points and rounded before it is stored. The areas
 * become MAP text under a name the user is asked for, which is also kept in the shared MapName so
 * that a later IMG tag's USEMAP can point at it. MapPlace finds where that text goes in a
 * document.
 */
#include "generators/ImageMap.h"

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/SharedState.h"
#include "platform/Prompts.h"

#include <cmath>

namespace orv {

double CircleRadius(float x1, float y1, float x2, float y2)
{
    // Example: press (10, 10), release (13, 14) gives dy = -4 and dx = -3, so the radius is 5.
    const double dy = static_cast<double>(y1) - y2;
    const double dx = static_cast<double>(x1) - x2;
    return std::sqrt(dy * dy + dx * dx);
}

qint32 StoredRadius(double radius)
{
    // Halves go to the even whole number: 2.5 is stored as 2 and 3.5 as 4.
    return static_cast<qint32>(RoundHalfEven(radius));
}

QString MapText(const QString &name, const QList<MapArea> &areas)
{
    // The leading NL gives the empty line before the MAP start tag.
    QString text = NL + QStringLiteral("<MAP NAME=") + QuotedAttributeValue(name) + u'>' + NL;
    for (const MapArea &area : areas) {
        text += QStringLiteral(" <AREA SHAPE=") + Quote;
        // Both shapes start their COORDS with the first point; only what follows it differs.
        const QString coordsStart = NumToStr(area.X1) + u',' + NumToStr(area.Y1) + u',';
        if (area.Kind == ShapeKind::Circle)
            text += QStringLiteral("CIRC") + Quote + QStringLiteral(" HREF=") + QuotedAttributeValue(area.Href) +
                    QStringLiteral(" COORDS=") + Quote + coordsStart + NumToStr(area.Radius) + Quote;
        else
            text += QStringLiteral("RECT") + Quote + QStringLiteral(" HREF=") + QuotedAttributeValue(area.Href) +
                    QStringLiteral(" COORDS=") + Quote + coordsStart + NumToStr(area.X2) + u',' + NumToStr(area.Y2) +
                    Quote;
        if (!area.TargetFrame.isEmpty())
            text += QStringLiteral(" TARGET=") + QuotedAttributeValue(area.TargetFrame);
        text += u'>' + NL;
    }
    return text + QStringLiteral("</MAP>");
}

QString GenerateMap(const QList<MapArea> &areas)
{
    const std::optional<QString> name =
        Prompts().InputBox(QStringLiteral("Podaj nazwę dla mapy"), QStringLiteral("Kreator map"), QString());
    // Cancel (no value) and an empty name both give "", and MapName then keeps its earlier value.
    if (!name || name->isEmpty())
        return QString();
    MapName = *name;
    return MapText(*name, areas);
}

QString MapImageTag(const QString &relativePath, int width, int height, const QString &fileSize,
                    const QString &mapName)
{
    return QStringLiteral("<IMG SRC=") + QuotedNameValue(relativePath) + QStringLiteral(" WIDTH=") + Quote +
           NumToStr(width) + Quote + QStringLiteral(" HEIGHT=") + Quote + NumToStr(height) + Quote +
           QStringLiteral(" ALT=") + QuotedNameValue(relativePath + u' ' + fileSize) +
           QStringLiteral(" USEMAP=") + QuotedAttributeValue(u'#' + mapName) + u'>';
}

qsizetype MapPlace(const QString &text)
{
    // Example: for "<p><BODY bgcolor=white>x", "<BODY" is found at 3 and its ">" at 22, so the map
    // goes at 23, before "x".
    const qsizetype body = text.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (body < 0)
        return 0;
    const qsizetype end = text.indexOf(u'>', body);
    // A "<body" with no ">" after it also gives the start of the text.
    return end < 0 ? 0 : end + 1;
}

} // namespace orv

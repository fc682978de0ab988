#pragma once

#include <QList>
#include <QString>

namespace orv {

// Client-side image maps: the shapes drawn on a picture and the MAP text made of them.

enum class ShapeKind : int { Rectangle = 1, Circle = 2 };

// One shape, in pixels of the picture from its top left corner. The two points stay in the order
// pressed, released; a circle has its centre at the press (X1, Y1).
struct MapArea
{
    float X1 = 0;
    float X2 = 0;
    float Y1 = 0;
    float Y2 = 0;
    ShapeKind Kind = ShapeKind::Rectangle;
    qint32 Radius = 0;     // a circle's radius rounded to a whole number; 0 for a rectangle
    QString Href;
    QString TargetFrame;   // "" for none
};

// The radius of a circle pressed at (x1, y1) and released at (x2, y2), as drawn.
double CircleRadius(float x1, float y1, float x2, float y2);
// The radius a circle's area keeps: rounded to the nearest whole number, halves to the even one.
qint32 StoredRadius(double radius);

// The map text: an empty line, the MAP start tag with the name, one AREA line per shape in
// drawing order (each after one blank; COORDS "X1,Y1,X2,Y2" for a rectangle, "X1,Y1,Radius" for a
// circle; TARGET only when there is one), and "</MAP>" without a line break. Lines end in CR LF;
// nothing is escaped.
QString MapText(const QString &name, const QList<MapArea> &areas);

// Asks for the map's name ("Podaj nazwę dla mapy", title "Kreator map"); an empty answer or
// Cancel gives "". Otherwise the name becomes MapName and the map text of the areas is returned.
QString GenerateMap(const QList<MapArea> &areas);

// The IMG tag for the picture the map belongs to: the picture file's path, its size in pixels,
// the path and the file size as ALT, and USEMAP naming the map. The path is a file's name, no
// markup: its "&" and '"' are written as references (QuotedNameValue).
QString MapImageTag(const QString &relativePath, int width, int height, const QString &fileSize,
                    const QString &mapName);

// Where the map goes in a document: right after the ">" that ends the first "<body" (found
// without regard to case), or the start of the text when there is none.
qsizetype MapPlace(const QString &text);

} // namespace orv

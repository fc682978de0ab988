#pragma once

#include <QString>
#include <QStringList>

#include <array>

class QPagedPaintDevice;
class QPainter;

namespace orv {

// The lines a printout of a document holds: the header lines that are not empty (indexes 1 to
// 3 of `header`, index 0 is not used), then the document's text line by line; the text ends
// with a line break of its own, so an empty document gives one empty line and a text that ends
// in a line break gives an empty last line. CR LF, LF and a lone CR each end a line.
QStringList PrintedLines(const std::array<QString, 4> &header, const QString &text);

// Paints `lines` from the top of the first page of `device`, which `painter` is already
// painting on, in the painter's font: each line starts a new printed line, a line wider than
// the page goes on in the next printed lines (broken after a word where it can, else anywhere,
// so that no text falls off the page), and a new page starts when the next printed line would
// not fit on the page. A page that cannot be started ends the painting.
struct PaintedPages
{
    int pages = 0;          // the pages painted on, at least 1 when nothing failed
    bool complete = false;  // false when the device refused a new page
};
PaintedPages PaintPrintedLines(QPainter &painter, QPagedPaintDevice &device, const QStringList &lines);

} // namespace orv

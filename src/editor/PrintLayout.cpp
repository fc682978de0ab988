#include "editor/PrintLayout.h"

#include <QFontMetricsF>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace orv {

QStringList PrintedLines(const std::array<QString, 4> &header, const QString &text)
{
    QStringList lines;
    for (int i = 1; i <= 3; ++i) {
        if (!header[static_cast<std::size_t>(i)].isEmpty())
            lines << header[static_cast<std::size_t>(i)];
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    lines << text.split(lineBreak, Qt::KeepEmptyParts);
    return lines;
}

PaintedPages PaintPrintedLines(QPainter &painter, QPagedPaintDevice &device, const QStringList &lines)
{
    PaintedPages result;
    result.pages = 1;
    // Measured on the device itself: a printer's resolution is not the screen's.
    const QFont font(painter.font(), &device);
    const QFontMetricsF metrics(font, &device);
    const qreal pageWidth = device.width();
    const qreal pageHeight = device.height();
    const qreal lineSpacing = metrics.lineSpacing();

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Source text is written with tab stops every eight blanks.
    option.setTabStopDistance(8 * metrics.horizontalAdvance(QLatin1Char(' ')));

    qreal y = 0;
    // Moves to the line's place, starting a new page when it would not fit on this one; a page
    // always takes at least one line, however tall.
    auto place = [&](qreal height) {
        if (y > 0 && y + height > pageHeight) {
            if (!device.newPage())
                return false;
            ++result.pages;
            y = 0;
        }
        return true;
    };

    for (const QString &line : lines) {
        if (line.isEmpty()) {
            if (!place(lineSpacing))
                return result;
            y += lineSpacing;
            continue;
        }
        QTextLayout layout(line, font, &device);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine())
            part.setLineWidth(pageWidth);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine part = layout.lineAt(i);
            const qreal height = std::max(part.height(), lineSpacing);
            if (!place(height))
                return result;
            part.draw(&painter, QPointF(0, y - part.y()));
            y += height;
        }
    }
    result.complete = true;
    return result;
}

} // namespace orv

// Counts the paints of a widget: what a test of "shown at once" or "not repainted" watches.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace orvtest {

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *watched) : QObject(watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace orvtest

#pragma once

// Choosing a row of a tag hint list with the mouse, as a user does.

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

namespace orvtest {

inline void doubleClickRow(QListWidget *list, int row)
{
    list->setCurrentRow(row);
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QWidget *viewport = list->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

} // namespace orvtest

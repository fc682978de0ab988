#pragma once

// Reading the rows of a tag hint list and choosing one with the mouse, as a user does.

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>

namespace orvtest {

inline QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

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

/*
 * Reaches the editor windows' area through the frame port in force and keeps Qt's MDI area from
 * taking the window-switching keys.
 */
#include "editor/EditorFrame.h"

#include "platform/Port.h"

#include <QKeyEvent>

namespace orv {

QMdiArea *EditorFrameArea()
{
    return Port<EditorFrame>::InForce().Area();
}

bool EditorArea::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Returning false skips QMdiArea's own filter, so Ctrl+Tab and Ctrl+Backtab reach the
        // editor window.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier))
            return false;
    }
    return QMdiArea::eventFilter(object, event);
}

} // namespace orv

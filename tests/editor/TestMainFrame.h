#pragma once

// What the editor windows need of a main window, without the main window: an MDI area they
// are framed in, and a status bar with the panels they write to. Its toolbars, menus, panels,
// window tabs and lifecycle are not here; the calls the editor windows make to those go through
// MainWindowServices, which the tests replace with a recorder.

#include "core/StatusBar.h"
#include "editor/Documents.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

namespace orvtest {

// As in the main window: Ctrl+Tab and Ctrl+Shift+Tab, which Qt's MDI area would take for
// itself, reach the editor window, which switches windows in the program's own order.
class TabPassingMdiArea : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier))
                return false;
        }
        return QMdiArea::eventFilter(object, event);
    }
};

class TestMainFrame : public QMainWindow
{
public:
    TestMainFrame()
    {
        m_mdiArea = new TabPassingMdiArea(this);
        setCentralWidget(m_mdiArea);
        orv::SetEditorFrame(m_mdiArea);
        orv::AttachStatusBar(statusBar());
        orv::AddStatusPanel(QStringLiteral("status"), 1);
        orv::AddStatusPanel(QStringLiteral("docsize"));
        orv::AddStatusPanel(QStringLiteral("docline"));
        // About the editing area the main window leaves between its panels.
        resize(1000, 700);
    }

    ~TestMainFrame() override { orv::AttachStatusBar(nullptr); }

    QMdiArea *MdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea = nullptr;
};

} // namespace orvtest

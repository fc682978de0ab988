#pragma once

// What the editor windows need of a main window, without the main window: an MDI area they
// are framed in, and a status bar with the panels they write to. Its toolbars, menus, panels,
// window tabs and lifecycle are not here; the calls the editor windows make to those go through
// MainWindowServices, which the tests replace with a recorder.

#include "core/StatusBar.h"
#include "editor/EditorFrame.h"
#include "platform/Port.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

namespace orvtest {

// The main window's area for the editor windows, as the editor reaches it.
class TestFrameArea final : public orv::EditorFrame
{
public:
    QMdiArea *area = nullptr;
    QMdiArea *Area() override { return area; }
};

class TestMainFrame : public QMainWindow
{
public:
    TestMainFrame()
    {
        m_mdiArea = new orv::EditorArea(this);
        setCentralWidget(m_mdiArea);
        m_frame.area = m_mdiArea;
        orv::Port<orv::EditorFrame>::Install(&m_frame);
        orv::AttachStatusBar(statusBar());
        orv::AddStatusPanel(QStringLiteral("status"), 1);
        orv::AddStatusPanel(QStringLiteral("docsize"));
        orv::AddStatusPanel(QStringLiteral("docline"));
        // About the editing area the main window leaves between its panels.
        resize(1000, 700);
    }

    ~TestMainFrame() override
    {
        orv::Port<orv::EditorFrame>::Install(nullptr);
        orv::AttachStatusBar(nullptr);
    }

    QMdiArea *MdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea = nullptr;
    TestFrameArea m_frame;
};

} // namespace orvtest

#pragma once

#include <QMainWindow>

#include <memory>

class QMdiArea;

namespace orv {

class MenuBarController;
class OrvanServices;
class SpecialCharsPanel;
class ToolbarsController;
class WindowTabsController;

// The main window: the frame of all editor windows, with the status bar that the program's
// status helpers write into. It owns the MDI area and, through it, the editor windows, the
// toolbars and the window tabs; while it lives, it is the service the editor windows call.
class Orvan : public QMainWindow
{
    Q_OBJECT

public:
    explicit Orvan(QWidget *parent = nullptr);
    ~Orvan() override;

    QMdiArea *MdiArea() const { return m_mdiArea; }
    ToolbarsController *Toolbars() const { return m_toolbars; }
    MenuBarController *MenuBar() const { return m_menuBar; }
    WindowTabsController *WindowTabs() const { return m_windowTabs; }

    // The panel under the MDI area that holds the window tabs.
    QWidget *WindowsPanel = nullptr;
    // The special-characters panel with the user symbols.
    SpecialCharsPanel *UnderChars = nullptr;
    // Which panel a pop-up menu was last asked for from.
    int PopupPanel = 0;

private:
    QMdiArea *m_mdiArea = nullptr;
    ToolbarsController *m_toolbars = nullptr;
    MenuBarController *m_menuBar = nullptr;
    WindowTabsController *m_windowTabs = nullptr;
    std::unique_ptr<OrvanServices> m_services;
};

} // namespace orv

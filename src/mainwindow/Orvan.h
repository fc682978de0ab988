#pragma once

#include <QMainWindow>

#include <memory>

class QMdiArea;
class QMenu;

namespace orv {

class CommandLinePanel;
class CommandRegistry;
class FileManagerPanel;
class LeftPanel;
class MenuBarController;
class OrvanFrame;
class OrvanServices;
class PanelsController;
class SpecialCharsPanel;
class ToolbarsController;
class WindowTabsController;

// The main window: the frame of all editor windows, with the status bar that the program's
// status helpers write into. It owns the MDI area and, through it, the editor windows, the
// toolbars, the panels around the MDI area and the window tabs; while it lives, it is the
// service the editor windows call.
//
// Panels: the toolbar panel commandline under the standard toolbar, the left panel
// Menadzerplikow with the file manager and its neighbouring pages, the window tabs and the
// special characters under the MDI area, and the status bar. Which are shown is up to
// Panels(). The panels know nothing of the frame: they are handed the parts they use (the
// command registry, the menu bar) and report up by signals, which the frame connects here.
class Orvan : public QMainWindow
{
    Q_OBJECT

public:
    explicit Orvan(QWidget *parent = nullptr);
    ~Orvan() override;

    QMdiArea *MdiArea() const { return m_mdiArea; }
    ToolbarsController *Toolbars() const { return m_toolbars; }
    MenuBarController *MenuBar() const { return m_menuBar; }
    // The main window's implementations of the frame's ports (see Install.h).
    OrvanServices *Services() const { return m_services.get(); }
    OrvanFrame *EditorWindowsFrame() const { return m_editorFrame.get(); }
    // Every command of the program: where the subsystems install theirs and the toolbars,
    // menus and pop-ups find them.
    CommandRegistry *Commands() const { return m_commands.get(); }
    WindowTabsController *WindowTabs() const { return m_windowTabs; }
    PanelsController *Panels() const { return m_panels; }
    // Shows the panels' pop-up menu "xmnm_panels" at a point of the screen.
    void ShowPanelsMenu(const QPoint &globalPos) const;
    // The file manager's pop-up menus: the folder menu "xmnm_dir", and the file menu
    // "xmnm_filemanagermenu" with "&Podgląd" enabled when the file can be viewed.
    void ShowFolderMenu(const QPoint &globalPos) const;
    void ShowFileMenu(const QPoint &globalPos, bool canView) const;
    // The page "&Pliki" of the left panel.
    FileManagerPanel *FileManager() const;
    // The folder the file manager shows ("" before it shows one): what the next start returns to.
    QString FileManagerFolder() const;

    // The toolbar panel with the tab containers of the document toolbars.
    CommandLinePanel *commandline = nullptr;
    // The left panel with the tab control SSTab1.
    LeftPanel *Menadzerplikow = nullptr;
    // The panel under the MDI area that holds the window tabs.
    QWidget *WindowsPanel = nullptr;
    // The special-characters panel with the user symbols.
    SpecialCharsPanel *UnderChars = nullptr;
    // Which panel a pop-up menu was last asked for from.
    int PopupPanel = 0;

    // None: the panels are shown and hidden through the menus, whose marks follow them; the
    // frame's own menu of toolbars and docks would bypass them.
    QMenu *createPopupMenu() override;

private:
    void PopupMenu(const QString &name, const QPoint &globalPos) const;

    // First, so that it is built before the parts that show its places and destroyed after
    // the parts that are members; the widgets that show its places are children of the frame.
    std::unique_ptr<CommandRegistry> m_commands;
    QMdiArea *m_mdiArea = nullptr;
    ToolbarsController *m_toolbars = nullptr;
    MenuBarController *m_menuBar = nullptr;
    WindowTabsController *m_windowTabs = nullptr;
    PanelsController *m_panels = nullptr;
    std::unique_ptr<OrvanServices> m_services;
    std::unique_ptr<OrvanFrame> m_editorFrame;
};

} // namespace orv

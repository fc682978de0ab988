#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QAction;
class QWidget;

namespace orv {

class MenuBarController;
class TEditor;

// The five panels around the editor windows.
enum class Panel { ToolbarPanel, StatusBar, FileManager, WindowsManager, Symbols };

// Shows and hides the main window's panels and keeps the menu marks that tell which are
// shown: the five marks of "&Widok" and the full-screen mark.
//
// A panel is shown while its widget is not hidden. The panel marks always show the panels as
// they are. The full-screen mark belongs to each editor window: it tells whether full screen
// was switched on in that window, and the menu shows the active window's mark (or the main
// window's own while no editor window is open). The commands change the run only; the start
// state comes from [LayOut].
//
// The controller is a child of the main window and only references the panel widgets, the menus
// that carry the marks and the editor windows.
class PanelsController : public QObject
{
    Q_OBJECT

public:
    // The marks are items of `menus`, referenced: once it is gone the marks are left alone.
    explicit PanelsController(MenuBarController &menus, QObject *parent = nullptr);

    // The widget that is shown or hidden for a panel.
    void SetPanelWidget(Panel panel, QWidget *widget);
    QWidget *PanelWidget(Panel panel) const;
    bool PanelVisible(Panel panel) const;
    // Shows or hides a panel; the marks are left to RefreshVisibility. A panel hidden while it
    // holds the keyboard focus gives it back to the active editor (ReturnToEditor).
    void SetPanelVisible(Panel panel, bool visible);

    // The "&Widok" item and the [LayOut] key of a panel.
    static QString MenuItem(Panel panel);
    static QString LayoutKey(Panel panel);

    // The show/hide commands of "&Widok": toggle the panel, then the marks follow.
    void mn_tools_visible_Click();
    void mn_status_visible_Click();
    void mn_filemanager_visible_Click();
    void mn_windowsmanager_visible_Click();
    void mn_symbols_visible_Click();
    void TogglePanel(Panel panel);

    // "&Pełny ekran": flips the active window's full-screen mark. On: every shown panel is
    // hidden. Off: every hidden panel is shown, also one hidden before full screen began.
    void mn_fullscreen_Click();
    // The full-screen mark of the active editor window, or of the main window without one.
    bool FullScreenChecked() const;

    // The five panel marks follow the panels; the full-screen mark shows the active window's.
    void RefreshVisibility();
    // The marks as an editor window that becomes active shows them.
    void ShowWindowMarks(const TEditor *editor);

    // "Ukryj &panel" of the panel pop-up menu: hides the panel the pop-up was opened from
    // (popupPanel, the main window's PopupPanel: 1 file manager, 2 or 5 toolbar panel, 3 list
    // of open files, 4 special characters; any other value does nothing).
    void pmn_hidepanel_Click(int popupPanel);
    // "Ukryj &panel" of the folder and file pop-up menus: hides the file manager.
    void mn_hidefiles_Click();

    // Start-up: each panel from its [LayOut] value; a value that is no Boolean leaves it shown.
    void ApplyStartLayout();

private:
    QAction *MenuAction(const QString &name) const;
    void SetFullScreenChecked(bool checked);

    QPointer<MenuBarController> m_menus;
    std::array<QPointer<QWidget>, 5> m_panels;
    QHash<const QObject *, bool> m_fullScreen;   // per editor window, removed when it goes
    bool m_frameFullScreen = false;
};

} // namespace orv

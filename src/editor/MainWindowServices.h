#pragma once

#include <QString>

namespace orv {

class TEditor;

// What the editor windows ask of the main window: its toolbars, window tabs, file manager,
// internal preview, panels and menus.
//
// The calls go through one replaceable service object. The base class is the bare frame: it
// has no document toolbars, window tabs, file manager, preview or menus, so there is nothing
// for it to change. The parts of the main window that provide these
// install a service that overrides the calls they implement; tests install recorders.
class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    // The fifteen document toolbars become usable or unusable (the standard toolbar stays).
    virtual void EnableToolbars() {}
    virtual void DisableToolbars() {}
    // The HTML toolbars and menus, or the channel toolbars and menus, are shown.
    virtual void SetHtmlMode() {}
    virtual void SetCdfMode() {}
    // Rebuilds the window tabs from the open editor windows (changed documents marked).
    virtual void RefreshWindowsManager() {}
    // Selects the window tab keyed by an editor window's caption.
    virtual void SelectWindowTab(const QString &caption) { Q_UNUSED(caption); }
    // Adds and selects the tab of a new editor window.
    virtual void AddWindowTab(const QString &caption) { Q_UNUSED(caption); }
    // Gives the window tab keyed by an editor window's caption the changed mark.
    virtual void MarkWindowTabChanged(const QString &caption) { Q_UNUSED(caption); }
    // Activates the editor window after or before CurEditor in window order (after the last
    // comes the first) and selects its tab.
    virtual void NextWindow() {}
    virtual void PreviousWindow() {}
    // Leaves the internal preview.
    virtual void UnloadBrowser() {}
    // The preview ribbon buttons: viewer pressed or not, editor pressed or not.
    virtual void SetPreviewButtons(bool viewerDown, bool editorDown)
    {
        Q_UNUSED(viewerDown);
        Q_UNUSED(editorDown);
    }
    // Refreshes the panel check marks of every editor window.
    virtual void RefreshVisibility() {}
    // Moves the file manager's folder and file lists to a folder.
    virtual void SetFileManagerFolder(const QString &folder) { Q_UNUSED(folder); }
    // Shows an editor window's own check marks (word wrap, character set, symbols, mode) and
    // recent-file captions in the menus; called when the window becomes active.
    virtual void ApplyWindowMenuState(TEditor &editor) { Q_UNUSED(editor); }
    // Minimises the main window and leaves it so (an external tool started from it takes the
    // screen).
    virtual void MinimizeMainWindow() {}
};

// The service in force: the bare frame unless another one is installed.
MainWindowServices &MainWindowServicesInForce();
// Whether a service other than the bare frame is installed.
bool MainWindowServicesInstalled();
// Installs a service (not owned); nullptr restores the bare frame.
void SetMainWindowServices(MainWindowServices *services);

// The calls as the program's procedures make them.
void EnableToolbars();
void DisableToolbars();
// Also move the mode check mark of the active editor window (CurEditor).
void SetHtmlMode();
void SetCdfMode();
void RefreshWindowsManager();
void SelectWindowTab(const QString &caption);
void AddWindowTab(const QString &caption);
void MarkWindowTabChanged(const QString &caption);
void NextWindow();
void PreviousWindow();
void UnloadBrowser();
void SetPreviewButtons(bool viewerDown, bool editorDown);
void RefreshVisibility();
void SetFileManagerFolder(const QString &folder);
void ApplyWindowMenuState(TEditor &editor);

} // namespace orv

#pragma once

#include "editor/EditorFrame.h"
#include "editor/MainWindowServices.h"

#include <QPointer>
#include <QWidget>

namespace orv {

class FileManagerPanel;
class MenuBarController;
class PanelsController;
class PreviewController;
class ToolbarsController;
class WindowTabsController;

// What the main window offers the editor windows, forwarded to the parts that provide it.
// The parts are referenced, not owned (the main window owns them); a call that arrives after a
// part is gone (a queued tab refresh while the program closes) does nothing.
class OrvanServices final : public MainWindowServices
{
public:
    OrvanServices(QWidget *mainWindow, ToolbarsController *toolbars, WindowTabsController *windowTabs,
                  MenuBarController *menus, PanelsController *panels, FileManagerPanel *fileManager);

    void EnableToolbars() override;
    void DisableToolbars() override;
    void SetHtmlMode() override;
    void SetCdfMode() override;
    void RefreshWindowsManager() override;
    void SelectWindowTab(const QString &caption) override;
    void AddWindowTab(const QString &caption) override;
    void MarkWindowTabChanged(const QString &caption) override;
    void NextWindow() override;
    void PreviousWindow() override;
    void ApplyWindowMenuState(TEditor &editor) override;
    void MinimizeMainWindow() override;
    void RefreshVisibility() override;
    // A folder that cannot be entered leaves the file manager where it is.
    void SetFileManagerFolder(const QString &folder) override;
    // The internal preview: hidden, and its window-panel buttons.
    void UnloadBrowser() override;
    void SetPreviewButtons(bool viewerDown, bool editorDown) override;

    // The main window's internal preview (made with the preview commands).
    void SetPreview(PreviewController *preview);
    PreviewController *Preview() const;

private:
    QPointer<ToolbarsController> m_toolbars;
    QPointer<QWidget> m_mainWindow;
    QPointer<WindowTabsController> m_windowTabs;
    QPointer<MenuBarController> m_menus;
    QPointer<PanelsController> m_panels;
    QPointer<FileManagerPanel> m_fileManager;
    QPointer<PreviewController> m_preview;
};

// The area of the main window that holds the editor windows, as the editor reaches it.
class OrvanFrame final : public EditorFrame
{
public:
    explicit OrvanFrame(QMdiArea *area)
        : m_area(area)
    {
    }

    QMdiArea *Area() override { return m_area.data(); }

private:
    QPointer<QMdiArea> m_area;
};

} // namespace orv

/*
 * Forwards each call that an editor window makes on the main window to the part that provides it:
 * the toolbars, window tabs, menus, panels, file manager or preview. Every part is held through a
 * QPointer, so each method checks its part first and does nothing if the part was never given or
 * is already destroyed. The preview is not a constructor argument. It is attached later through
 * SetPreview, and until then the preview calls do nothing.
 */
#include "mainwindow/OrvanServices.h"

#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Panels.h"
#include "mainwindow/preview/Preview.h"
#include "mainwindow/Toolbars.h"
#include "mainwindow/WindowTabs.h"

namespace orv {

// Any argument may be null. A null part makes its forwarding calls do nothing, just as a destroyed
// part does.
OrvanServices::OrvanServices(QWidget *mainWindow, ToolbarsController *toolbars, WindowTabsController *windowTabs,
                             MenuBarController *menus, PanelsController *panels, FileManagerPanel *fileManager)
    : m_toolbars(toolbars), m_mainWindow(mainWindow), m_windowTabs(windowTabs), m_menus(menus), m_panels(panels),
      m_fileManager(fileManager)
{
}

void OrvanServices::MinimizeMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->showMinimized();
}

void OrvanServices::EnableToolbars()
{
    if (m_toolbars)
        m_toolbars->EnableToolbars();
}

void OrvanServices::DisableToolbars()
{
    if (m_toolbars)
        m_toolbars->DisableToolbars();
}

void OrvanServices::SetHtmlMode()
{
    if (m_toolbars)
        m_toolbars->SetHtmlMode();
}

void OrvanServices::SetCdfMode()
{
    if (m_toolbars)
        m_toolbars->SetCdfMode();
}

void OrvanServices::RefreshWindowsManager()
{
    if (m_windowTabs)
        m_windowTabs->RefreshWindowsManager();
}

void OrvanServices::SelectWindowTab(const QString &caption)
{
    if (m_windowTabs)
        m_windowTabs->SelectWindowTab(caption);
}

void OrvanServices::AddWindowTab(const QString &caption)
{
    if (m_windowTabs)
        m_windowTabs->AddWindowTab(caption);
}

void OrvanServices::MarkWindowTabChanged(const QString &caption)
{
    if (m_windowTabs)
        m_windowTabs->MarkWindowTabChanged(caption);
}

void OrvanServices::NextWindow()
{
    if (m_windowTabs)
        m_windowTabs->NextWindow();
}

void OrvanServices::PreviousWindow()
{
    if (m_windowTabs)
        m_windowTabs->PreviousWindow();
}

// A window that becomes active updates two sets of marks: first the window menu state, then the
// panel and full-screen marks for this editor. Each half is skipped on its own if its part is
// gone.
void OrvanServices::ApplyWindowMenuState(TEditor &editor)
{
    if (m_menus)
        m_menus->ApplyWindowMenuState(editor);
    if (m_panels)
        m_panels->ShowWindowMarks(&editor);
}

void OrvanServices::RefreshVisibility()
{
    if (m_panels)
        m_panels->RefreshVisibility();
}

void OrvanServices::SetFileManagerFolder(const QString &folder)
{
    if (m_fileManager)
        m_fileManager->SetFolder(folder);
}

void OrvanServices::UnloadBrowser()
{
    if (m_preview)
        m_preview->UnloadBrowser();
}

void OrvanServices::SetPreviewButtons(bool viewerDown, bool editorDown)
{
    if (m_preview)
        m_preview->SetPreviewButtons(viewerDown, editorDown);
}

// Returns null both before SetPreview is called and after the preview object is destroyed, because
// the QPointer clears itself.
PreviewController *OrvanServices::Preview() const
{
    return m_preview.data();
}

// Replaces any earlier preview. Passing null detaches it, after which UnloadBrowser and
// SetPreviewButtons do nothing.
void OrvanServices::SetPreview(PreviewController *preview)
{
    m_preview = preview;
}

} // namespace orv

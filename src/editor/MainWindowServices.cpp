/*
 * Forwards each main-window call from the editor procedures to the service that
 * Port<MainWindowServices> holds in force, so installing another service redirects all of them at
 * once. Only SetHtmlMode and SetCdfMode do work of their own first: they move the mode check marks
 * of the active editor window before the service switches the toolbars and menus.
 */
#include "editor/MainWindowServices.h"

#include "platform/Port.h"
#include "core/SharedState.h"
#include "editor/TEditor.h"

namespace orv {

MainWindowServices &MainWindowServicesInForce()
{
    return Port<MainWindowServices>::InForce();
}

bool MainWindowServicesInstalled()
{
    return Port<MainWindowServices>::Installed();
}

void SetMainWindowServices(MainWindowServices *services)
{
    Port<MainWindowServices>::Install(services);
}

void EnableToolbars()
{
    MainWindowServicesInForce().EnableToolbars();
}

void DisableToolbars()
{
    MainWindowServicesInForce().DisableToolbars();
}

void SetHtmlMode()
{
    // With no active editor window the marks are skipped, but the service is still told to switch
    // modes.
    if (TEditor *editor = CurEditor.data()) {
        // The two marks stay exclusive: setting one clears the other, so the menus never show both
        // modes checked.
        editor->ModeHtmlChecked = true;
        editor->ModeCdfChecked = false;
    }
    MainWindowServicesInForce().SetHtmlMode();
}

void SetCdfMode()
{
    if (TEditor *editor = CurEditor.data()) {
        editor->ModeHtmlChecked = false;
        editor->ModeCdfChecked = true;
    }
    MainWindowServicesInForce().SetCdfMode();
}

void RefreshWindowsManager()
{
    MainWindowServicesInForce().RefreshWindowsManager();
}

void SelectWindowTab(const QString &caption)
{
    MainWindowServicesInForce().SelectWindowTab(caption);
}

void AddWindowTab(const QString &caption)
{
    MainWindowServicesInForce().AddWindowTab(caption);
}

void MarkWindowTabChanged(const QString &caption)
{
    MainWindowServicesInForce().MarkWindowTabChanged(caption);
}

void NextWindow()
{
    MainWindowServicesInForce().NextWindow();
}

void PreviousWindow()
{
    MainWindowServicesInForce().PreviousWindow();
}

void UnloadBrowser()
{
    MainWindowServicesInForce().UnloadBrowser();
}

void SetPreviewButtons(bool viewerDown, bool editorDown)
{
    MainWindowServicesInForce().SetPreviewButtons(viewerDown, editorDown);
}

void RefreshVisibility()
{
    MainWindowServicesInForce().RefreshVisibility();
}

void SetFileManagerFolder(const QString &folder)
{
    MainWindowServicesInForce().SetFileManagerFolder(folder);
}

void ApplyWindowMenuState(TEditor &editor)
{
    MainWindowServicesInForce().ApplyWindowMenuState(editor);
}

} // namespace orv

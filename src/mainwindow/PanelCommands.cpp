/*
 * Binds the panel menu items, by name, to handlers in the command registry. Each handler captures
 * a guarded pointer to the main window and looks up the panels controller or file manager only
 * when it fires. A handler that runs before those parts exist, or after the window is gone,
 * therefore does nothing.
 */
#include "mainwindow/PanelCommands.h"

#include "core/Commands.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Panels.h"

#include <QAction>
#include <QPointer>

namespace orv {

void InstallPanelCommands(CommandRegistry &commands, Orvan *mainWindow)
{
    // The commands find the panels when they run: the menus may be built before them.
    const QPointer<Orvan> frame(mainWindow);
    // Turns a PanelsController member into a handler. The action argument is ignored, and the
    // member is called on whatever controller the frame has at that moment.
    auto panels = [frame](void (PanelsController::*command)()) {
        return [frame, command](QAction *) {
            if (frame && frame->Panels())
                (frame->Panels()->*command)();
        };
    };
    // Does the same for the file manager page. If FileManager() returns null, the item does
    // nothing.
    auto files = [frame](void (FileManagerPanel::*command)()) {
        return [frame, command](QAction *) {
            if (frame && frame->FileManager())
                (frame->FileManager()->*command)();
        };
    };

    commands.SetMenuHandler(QStringLiteral("xmn_tools_visible"), panels(&PanelsController::mn_tools_visible_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_status_visible"), panels(&PanelsController::mn_status_visible_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_filemanager_visible"), panels(&PanelsController::mn_filemanager_visible_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_windowsmanager_visible"),
                     panels(&PanelsController::mn_windowsmanager_visible_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_symbols_visible"), panels(&PanelsController::mn_symbols_visible_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_fullscreen"), panels(&PanelsController::mn_fullscreen_Click));

    // Reads PopupPanel when the item fires, not when the handler is installed, so it hides the
    // panel whose pop-up was opened last. For example, a value of 3 hides the list of open files.
    commands.SetMenuHandler(QStringLiteral("xpmn_hidepanel"), [frame](QAction *) {
        if (frame && frame->Panels())
            frame->Panels()->pmn_hidepanel_Click(frame->PopupPanel);
    });
    commands.SetMenuHandler(QStringLiteral("xmn_hidefiles"), panels(&PanelsController::mn_hidefiles_Click));
    // The file pop-up's "Ukryj &panel" hides the file manager as the folder pop-up's does.
    commands.SetMenuHandler(QStringLiteral("xhmn_hidepanel"), panels(&PanelsController::mn_hidefiles_Click));

    commands.SetMenuHandler(QStringLiteral("xmn_refreshdir"), files(&FileManagerPanel::mn_refreshdir_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_createdir"), files(&FileManagerPanel::mn_createdir_Click));
}

} // namespace orv

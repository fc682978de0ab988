/*
 * Binds the file manager's menu items, by name, to handlers that each call one of the panel's own
 * commands. The panel is held through a QPointer, so a menu item chosen after the panel is
 * destroyed does nothing.
 */
#include "mainwindow/filemanager/FileManagerCommands.h"

#include "core/Commands.h"
#include "mainwindow/filemanager/FileManagerPanel.h"

#include <QAction>
#include <QPointer>

namespace orv {

void InstallFileManagerCommands(CommandRegistry &commands, FileManagerPanel *fileManager)
{
    const QPointer<FileManagerPanel> panel(fileManager);
    // Turns a pointer to a panel member function into a menu handler; the triggering QAction is
    // ignored.
    auto files = [panel](void (FileManagerPanel::*command)()) {
        return [panel, command](QAction *) {
            // Checked on every call, not only when the handler is installed.
            if (panel)
                (panel->*command)();
        };
    };
    commands.SetMenuHandler(QStringLiteral("xhmn_open"), files(&FileManagerPanel::hmn_open_Click));
    commands.SetMenuHandler(QStringLiteral("xhmn_insert"), files(&FileManagerPanel::hmn_insert_Click));
    commands.SetMenuHandler(QStringLiteral("xhmn_copy"), files(&FileManagerPanel::hmn_copy_Click));
    commands.SetMenuHandler(QStringLiteral("xhmn_rename"), files(&FileManagerPanel::hmn_rename_Click));
    commands.SetMenuHandler(QStringLiteral("xhmn_delete"), files(&FileManagerPanel::hmn_delete_Click));
    commands.SetMenuHandler(QStringLiteral("xhmn_refresh"), files(&FileManagerPanel::hmn_refresh_Click));
    commands.SetMenuHandler(QStringLiteral("mn_fileview"), files(&FileManagerPanel::mn_fileviewer));
    commands.SetMenuHandler(QStringLiteral("xmn_convert2"), files(&FileManagerPanel::mn_convert2_Click));
}

} // namespace orv

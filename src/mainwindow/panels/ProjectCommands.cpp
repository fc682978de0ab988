/*
 * Binds each item of the project menu, by its object name, to one handler of the project panel in
 * the command registry. First the panel is handed the main window's "xmnm_projects" menu, but only
 * when both the panel and the menu controller exist. Each handler comes from a small factory that
 * captures the panel weakly, so the handlers can be installed without regard to how long the panel
 * lives.
 */
#include "mainwindow/panels/ProjectCommands.h"

#include "core/Commands.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/panels/ProjectPanel.h"

#include <QAction>
#include <QPointer>

namespace orv {

void InstallProjectCommands(CommandRegistry &commands, ProjectPanel *projects, const MenuBarController *menus)
{
    // QPointer clears itself when the panel is destroyed; every handler checks it before calling,
    // so the handlers stay callable after this function returns.
    const QPointer<ProjectPanel> panel(projects);
    if (panel && menus)
        panel->SetMenu(menus->Menu(QStringLiteral("xmnm_projects")));
    // Turns a pointer to a no-argument ProjectPanel member into a menu handler; the QAction the
    // registry passes in is ignored.
    auto project = [panel](void (ProjectPanel::*command)()) {
        return [panel, command](QAction *) {
            if (panel)
                (panel->*command)();
        };
    };
    commands.SetMenuHandler(QStringLiteral("xcommand2"), project(&ProjectPanel::Command2_Click));
    commands.SetMenuHandler(QStringLiteral("xcommand1"), project(&ProjectPanel::Command1_Click));
    commands.SetMenuHandler(QStringLiteral("xcommand4"), project(&ProjectPanel::Command4_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_openall"), project(&ProjectPanel::mn_openall_Click));
    commands.SetMenuHandler(QStringLiteral("mn_rename"), project(&ProjectPanel::RenamePro_Click));
    commands.SetMenuHandler(QStringLiteral("xcommand3"), project(&ProjectPanel::Command3_Click));
    commands.SetMenuHandler(QStringLiteral("mn_generateproject"), project(&ProjectPanel::mn_generateproject_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_convert"), project(&ProjectPanel::mn_convert_Click));
    commands.SetMenuHandler(QStringLiteral("xcommand5"), project(&ProjectPanel::Command5_Click));
    commands.SetMenuHandler(QStringLiteral("xcommand12"), project(&ProjectPanel::Command12_Click));
    commands.SetMenuHandler(QStringLiteral("mn_checkprolinks"), project(&ProjectPanel::mn_checkprolinks_Click));
}

} // namespace orv

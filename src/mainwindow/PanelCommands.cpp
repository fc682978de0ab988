#include "mainwindow/PanelCommands.h"

#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"

namespace orv {

void WirePanelCommands(MenuBarController &menus, Orvan *mainWindow)
{
    Q_UNUSED(menus);
    Q_UNUSED(mainWindow);
}

} // namespace orv

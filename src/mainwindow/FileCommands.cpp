#include "mainwindow/FileCommands.h"

#include "mainwindow/MenuBar.h"

namespace orv {

void WireFileCommands(MenuBarController &menus)
{
    Q_UNUSED(menus);
}

} // namespace orv

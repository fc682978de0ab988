#pragma once

#include "core/Commands.h"

#include <QPointer>
#include <QStringList>

namespace orv {

class MenuBarController;
class Orvan;
class ToolbarsController;

// The main window's side of the command registration: menu items found by name in its menu
// tree, buttons by key on its standard toolbar. A name or key that does not exist is recorded
// (UnknownNames) and reported on the error output; nothing else happens with it.
//
// Holds the menu bar and toolbars by guarded pointer: they belong to the main window, and a
// command that runs while the window is being destroyed finds them gone and does nothing.
class MainWindowCommands final : public CommandRegistry
{
public:
    MainWindowCommands(MenuBarController *menus, ToolbarsController *toolbars);

    void SetMenuHandler(const QString &name, MenuHandler handler, int index = -1) override;
    void SetButtonCommand(const QString &key, std::function<void()> command) override;
    void PressButton(const QString &key) override;
    MenuHandler ButtonPress(const QString &key) override;
    void JoinDocumentToolbar(int number, QToolBar *toolbar) override;

    // Every item name, button key or toolbar number given that names nothing, in order.
    const QStringList &UnknownNames() const { return m_unknown; }

private:
    void Unknown(const QString &what);

    QPointer<MenuBarController> m_menus;
    QPointer<ToolbarsController> m_toolbars;
    QStringList m_unknown;
};

// Gives every subsystem's commands their handlers: the one place that calls each folder's
// Install…Commands. Called once by the main window after its menus and toolbars are built.
void InstallAllCommands(Orvan &frame, CommandRegistry &commands);

// Installs the main window's implementation of every port that lower folders declare (the
// frame's services, the area of the editor windows, the tag-properties dialog, the shortcut
// table). An implementation installed before the main window (a test's recorder) stays in
// force.
void InstallPorts(Orvan &frame);
// Takes back what InstallPorts installed (only what is still this main window's).
void UninstallPorts(Orvan &frame);

} // namespace orv

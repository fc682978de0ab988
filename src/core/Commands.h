#pragma once

#include <QString>

#include <functional>

class QAction;
class QToolBar;

namespace orv {

// Where the subsystems give the main window's commands their handlers.
//
// The menu tree and the standard toolbar are built by the main window; each subsystem folder
// has one Install…Commands(CommandRegistry &) function that gives the items it implements
// their handlers, and the main window calls them all at start-up. A subsystem never reaches the
// main window's menus or toolbars in any other way.
//
// Naming an item or a button that does not exist is a programming error: the registry reports
// it (see the main window's implementation) and a test checks that every name used exists.
class CommandRegistry
{
public:
    using MenuHandler = std::function<void(QAction *item)>;

    virtual ~CommandRegistry() = default;

    // Gives every menu item called `name` (or only its occurrence `index` in a control array)
    // its handler and enables it; an empty handler disables it again.
    virtual void SetMenuHandler(const QString &name, MenuHandler handler, int index = -1) = 0;
    // Gives the standard toolbar's button `key` its command and enables it.
    virtual void SetButtonCommand(const QString &key, std::function<void()> command) = 0;
    // Runs the command of the standard toolbar's button `key` as a click on it would.
    virtual void PressButton(const QString &key) = 0;
    // A menu handler that presses the standard toolbar's button `key` when the item is chosen;
    // the key is checked now, when the handler is made. The handler does not refer to the
    // registry.
    virtual MenuHandler ButtonPress(const QString &key) = 0;
    // Joins a document toolbar (1 to 20) of a subsystem to the main window: it is enabled and
    // disabled with the others, and its arrangement is kept.
    virtual void JoinDocumentToolbar(int number, QToolBar *toolbar) = 0;
};

} // namespace orv

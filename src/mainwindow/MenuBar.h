#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMdiArea;
class QMenu;
class QMenuBar;

namespace orv {

class CommandRegistry;
class TEditor;
class ToolbarsController;

// The program's menu bar and its five pop-up menus, built once on the main window and shared
// by every editor window. Each editor window keeps its own check marks (word wrap, character
// set, symbols, mode) and recent-file captions; they are shown here when the window becomes
// active (ApplyWindowMenuState).
//
// Every item is a QAction whose objectName is the item's name (a menu with sub-items is a QMenu
// of that name, its menuAction() carrying the same name). The item's help topic number is its
// property "helpContext"; the items of a control array (mn_lastopen, xmn_arrange, xmn_close,
// xmn_closeall) share their name and carry their index in the property "index".
//
// An item runs its command when the command exists in the program; an item whose command comes
// with a later part of the program is shown disabled until that part gives it its handler
// (SetHandler, called through the main window's command registration).
//
// The controller is a child of the main window, which it only references, as it references the
// area of the editor windows (for the window list of "&Okna"). The bar and its menus belong to
// the main window; the pop-up menus are created on the main window too and deleted with the
// controller. The editor windows are never held: the commands work on CurEditor and CurText.
class MenuBarController : public QObject
{
    Q_OBJECT

public:
    // Builds the bar on the main window and joins the mode-dependent items to the toolbars
    // (when there are any).
    MenuBarController(QMainWindow *mainWindow, QMdiArea *area, ToolbarsController *toolbars = nullptr);
    ~MenuBarController() override;

    // The main window's controller; nullptr when it has none.
    static MenuBarController *For(const QMainWindow *mainWindow);

    QMenuBar *Bar() const;
    // The item of a name (for a control array: of the name and index); nullptr when none.
    QAction *Action(const QString &name, int index = -1) const;
    // A menu, sub-menu or pop-up menu by name; nullptr when none.
    QMenu *Menu(const QString &name) const;
    // The five pop-up menus, in the order they are listed: they are not in the bar.
    QList<QMenu *> Popups() const;

    // Gives an item its command and enables it (an empty command disables it again). The
    // command receives the item, for the items of a control array to tell their index. False
    // when no item has that name (and index).
    bool SetHandler(const QString &name, std::function<void(QAction *)> handler, int index = -1);
    // Declares the items in the command registry and takes over every handler it gives them,
    // now and later. The registry must outlive the controller's use of it (the main window owns
    // both).
    void BindCommands(CommandRegistry &commands);

    // Shows an editor window's own check marks and recent-file captions, and its repeat
    // caption.
    void ApplyWindowMenuState(TEditor &editor);
    // The repeat item's caption: the active window's last insertion, or the item's own caption
    // before the first one.
    void UpdateRepeatCaption();

    // The whole tree as text, one line per item: for checking the menus at a glance.
    QString Dump() const;

private:
    void Build();
    void RunItem(QAction *action);
    void ApplyCurrentWindow();
    void ShowRepeatCaption(const TEditor *editor);
    void RefreshWindowList();

    QPointer<QMainWindow> m_mainWindow;
    QPointer<QMdiArea> m_area;
    QPointer<QMenuBar> m_bar;
    QList<QPointer<QMenu>> m_popups;
    QHash<QString, QPointer<QMenu>> m_menus;
    QList<QPointer<QAction>> m_items;   // every item in the order of the tree
    QHash<QAction *, std::function<void(QAction *)>> m_handlers;
    QList<QPointer<QAction>> m_windowListItems;
};

} // namespace orv

#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class QAction;
class QToolBar;

namespace orv {

// One button of a toolbar, as data. The folder that owns a toolbar declares its buttons in
// their design order; the main window builds the toolbar from them and the shortcuts find a
// button by its description.
struct ToolbarButton
{
    // What the toolbar's click dispatches on: a lower-case text fixed at design time, compared
    // exactly. Empty for a separator.
    QString Key;
    // The button's descriptive text: the name under which shortcuts and the customise dialog
    // know it, misspellings included.
    QString Description;
    // The tool tip when it differs from the description.
    QString Hint;
    // The text the button shows; empty: the main window's label for the key.
    QString Label;
    // A picture of the program's icon resources; empty: none.
    QString Icon;
    // A click does nothing while no editor window is open and active.
    bool NeedsEditor = false;

    bool IsSeparator() const { return Key.isEmpty(); }
    QString ToolTip() const { return Hint.isEmpty() ? Description : Hint; }
};

// A toolbar as data: its number, the category shortcuts name it by, the caption of the tab it
// stands on and its buttons in design order.
struct ToolbarData
{
    // 0 is the standard toolbar; 1 to 20 are the document toolbars.
    int Number = 0;
    // The prefix under which the customise dialog lists the buttons ("Tabele"); compared without
    // case. Empty for a toolbar whose buttons cannot be bound to keys.
    QString Category;
    // The caption of the tab that holds the toolbar; empty for one that is not on a tab.
    QString Caption;
    QList<ToolbarButton> Buttons;
};

// A button found on a toolbar: its toolbar's number and its key.
struct ToolbarButtonRef
{
    int Number = 0;
    QString Key;
    bool operator==(const ToolbarButtonRef &) const = default;
};

// What the edit pop-up's link items do with the file or label they were prepared with.
enum class TagLinkAction { OpenDocument, JumpToLabel, ViewPicture, PlayMidi, ImageMap };

// Every command a user can start, in one place: the menu items by name, every toolbar's
// buttons by toolbar number and key, the quick formatting menu's items by name and the edit
// pop-up's tag links by action.
//
// The places come from the parts that show them: the folder that owns a toolbar declares it as
// data (DeclareToolbar), the main window declares its menu items and the quick menu's items and
// joins each toolbar widget it builds. Each subsystem folder has one Install…Commands function
// that gives its places their commands; the main window calls them all (mainwindow/Install.cpp).
// A subsystem never reaches a menu or a toolbar in any other way.
//
// Pressing a button here is what a click on it does: nothing while the button is disabled, off
// its toolbar or without a command, or while it needs an editor window and none is open.
//
// Naming a place that does not exist is a programming error: once the places of a kind are
// declared, such a name is recorded (UnknownNames) and reported on the error output, and a test
// checks that every name used exists. Before then (a test that installs one folder's commands
// without a main window) every name is taken, and a button's command is kept for its key.
//
// The main window owns its registry and installs it as the port in force (CommandsInForce), which
// lower folders (the shortcuts) reach. The registry holds the widgets it is joined to by guarded
// pointer; it owns the commands.
class CommandRegistry : public QObject
{
    Q_OBJECT

public:
    using MenuHandler = std::function<void(QAction *item)>;
    using Command = std::function<void()>;
    using LinkHandler = std::function<void(const QString &target)>;

    CommandRegistry();
    ~CommandRegistry() override;

    // --- What the subsystems install -----------------------------------------------------------

    // Gives every menu item called `name` (or only its occurrence `index` in a control array)
    // its handler and enables it; an empty handler disables it again.
    void SetMenuHandler(const QString &name, MenuHandler handler, int index = -1);
    // Gives button `key` of toolbar `number` its command and enables it; an empty command
    // disables it again.
    void SetButtonCommand(int number, const QString &key, Command command);
    // The same for the standard toolbar.
    void SetButtonCommand(const QString &key, Command command) { SetButtonCommand(0, key, std::move(command)); }
    // Gives a quick-menu item whose command lives in another part of the program its command.
    void SetQuickMenuCommand(const QString &name, Command command);
    // Gives a tag link of the edit pop-up its handler; an empty one takes it out.
    void SetTagLinkHandler(TagLinkAction action, LinkHandler handler);
    // A menu handler that presses button `key` of the standard toolbar when the item is chosen,
    // also while the user has taken the button off the toolbar; the key is checked now, when
    // the handler is made. The handler refers to the registry by guarded pointer.
    MenuHandler ButtonPress(const QString &key);

    // --- Toolbars as data -------------------------------------------------------------------

    // Declares a toolbar (the folder that owns it does); a later declaration of the same number
    // replaces the earlier one.
    void DeclareToolbar(ToolbarData toolbar);
    void DeclareToolbars(const QList<ToolbarData> &toolbars);
    // The declared toolbar of a number; nullptr for none.
    const ToolbarData *Toolbar(int number) const;
    // The numbers of the declared toolbars in the order they were declared.
    QList<int> ToolbarNumbers() const;
    // A button of a declared toolbar by its key; nullptr for none.
    const ToolbarButton *Button(int number, const QString &key) const;

    // --- Pressing, as a click does -------------------------------------------------------------

    // Presses button `key` of toolbar `number`. False when nothing ran. A toolbar or key that
    // was never declared is reported.
    bool PressButton(int number, const QString &key);
    // Presses button `key` of the standard toolbar.
    bool PressButton(const QString &key) { return PressButton(0, key); }
    // The button a keyboard shortcut names: the toolbar whose category equals `category` and,
    // on it, the button whose description equals `description`, both compared without case and
    // without the blanks around the description; the last of several matching buttons. Separators and toolbars without a category are
    // never found.
    std::optional<ToolbarButtonRef> FindButton(const QString &category, const QString &description) const;
    // Presses the button FindButton finds; false when none is found or nothing ran.
    bool PressButton(const QString &category, const QString &description);
    // Whether a press of the button would run its command now.
    bool IsPressable(int number, const QString &key) const;

    // --- What the menus and pop-ups run -------------------------------------------------------

    // The handler of a menu item (of a control array's occurrence `index`); empty for none.
    MenuHandler MenuHandlerOf(const QString &name, int index = -1) const;
    Command QuickMenuCommand(const QString &name) const;
    LinkHandler TagLinkHandler(TagLinkAction action) const;
    bool HasTagLink(TagLinkAction action) const { return static_cast<bool>(TagLinkHandler(action)); }

    // --- The places, from the parts that show them ------------------------------------------------

    // The items of the menu bar (name and control-array index, -1 for a plain item).
    void DeclareMenuItem(const QString &name, int index = -1);
    // The quick menu's items whose commands come from elsewhere.
    void DeclareQuickMenuItems(const QStringList &names);
    // The widget of a declared toolbar: its buttons carry their keys in data(). The registry
    // enables each button that has a command and disables the others, and keeps doing so; a
    // click on a button presses it here. A number that was never declared is reported.
    void JoinToolbar(int number, QToolBar *toolbar);
    QToolBar *ToolbarWidget(int number) const;
    // The button of a joined toolbar by key; nullptr for none.
    QAction *ButtonAction(int number, const QString &key) const;

    // Every place named that does not exist, in the order named.
    const QStringList &UnknownNames() const { return m_unknown; }

signals:
    // A place's command was set or taken out; the parts that show the place take it over.
    void MenuHandlerChanged(const QString &name, int index);
    void QuickMenuCommandChanged(const QString &name);
    void TagLinkChanged(TagLinkAction action);
    // A toolbar button is about to be pressed (by a click or a shortcut): the main window
    // records which toolbar and panel the press stands for.
    void ButtonPressed(int number, const QString &key);

private:
    struct ButtonPlace
    {
        Command command;
        QPointer<QAction> action;
    };
    struct ToolbarPlace
    {
        ToolbarData data;
        QPointer<QToolBar> widget;
        bool joined = false;    // a toolbar that went leaves its buttons unpressable
        QMetaObject::Connection clicks;
        QHash<QString, ButtonPlace> buttons;
    };

    // Where the button must stand for a press: on its toolbar, as for a click, or anywhere the
    // user's arrangement put it or left it out, for a menu item that presses it.
    enum class Where { OnItsToolbar, AnyArrangement };
    bool CanPress(int number, const QString &key, Where where) const;
    bool Press(int number, const QString &key, Where where);

    void Unknown(const QString &what);
    void ShowEnabled(const ToolbarPlace &toolbar, const QString &key) const;

    std::map<int, ToolbarPlace> m_toolbars;
    QList<int> m_toolbarOrder;
    bool m_toolbarsDeclared = false;
    bool m_menusDeclared = false;
    QSet<QString> m_menuItems;   // "name" and "name(index)"
    QHash<QString, MenuHandler> m_menuHandlers;   // the same keys
    bool m_quickMenuDeclared = false;
    QSet<QString> m_quickMenuItems;
    QHash<QString, Command> m_quickMenuCommands;
    QHash<int, LinkHandler> m_linkHandlers;
    QStringList m_unknown;
};

// The registry in force (Port<CommandRegistry>): the main window's while it lives, else an
// empty one.
CommandRegistry &CommandsInForce();

} // namespace orv

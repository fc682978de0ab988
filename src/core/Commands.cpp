/*
 * Keeps the tables behind every user command: menu handlers keyed by "name" or "name(index)",
 * quick-menu and tag-link commands, and one place per toolbar that pairs each declared button's
 * command with the QAction of the joined widget. Each kind accepts any name until its first
 * declaration, and reports unknown names through Unknown after that. A toolbar place can exist
 * before its declaration and hold commands set by key; DeclareToolbar keeps those whose keys it
 * still lists. Clicks on a joined widget and presses from menus both go through Press, which
 * checks CanPress, emits ButtonPressed and then runs a copy of the command.
 */
#include "core/Commands.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "platform/Port.h"

#include <QAction>
#include <QDebug>
#include <QToolBar>

namespace orv {

namespace {

// Builds the key of one occurrence: MenuPlace("Open", 2) gives "Open(2)", and any negative index
// gives the plain name, which is the key shared by every occurrence.
QString MenuPlace(const QString &name, int index)
{
    return index < 0 ? name : name + u'(' + QString::number(index) + u')';
}

QString ButtonPlaceName(int number, const QString &key)
{
    // The standard toolbar's buttons are named by their key alone, as the menus name them.
    return number == 0 ? QStringLiteral("button ") + key
                       : QStringLiteral("button ") + QString::number(number) + u'/' + key;
}

// What a command that needs an editor window works on: an open window that is the active one.
bool HasActiveEditor()
{
    return IsEditorOpen() && !CurEditor.isNull() && !CurText.isNull();
}

} // namespace

CommandRegistry::CommandRegistry() = default;

CommandRegistry::~CommandRegistry()
{
    // Uninstalls only when this registry is the one in force, so destroying any other registry
    // leaves the installed port alone.
    if (Port<CommandRegistry>::Installed() && &Port<CommandRegistry>::InForce() == this)
        Port<CommandRegistry>::Install(nullptr);
}

void CommandRegistry::Unknown(const QString &what)
{
    // Each unknown name is kept for UnknownNames, duplicates included, and is also logged.
    m_unknown << what;
    qCritical().noquote() << "Orvanta: no such command place:" << what;
}

// --- menus ----------------------------------------------------------------------------------

void CommandRegistry::DeclareMenuItem(const QString &name, int index)
{
    // A control-array item registers both its own key and its bare name, so a handler for every
    // occurrence is accepted as well.
    m_menusDeclared = true;
    m_menuItems.insert(name);
    if (index >= 0)
        m_menuItems.insert(MenuPlace(name, index));
}

void CommandRegistry::SetMenuHandler(const QString &name, MenuHandler handler, int index)
{
    const QString place = MenuPlace(name, index);
    if (m_menusDeclared && !m_menuItems.contains(place)) {
        Unknown(place);
        return;
    }
    if (index < 0) {
        // One handler for every occurrence: what was given to single occurrences goes.
        for (auto it = m_menuHandlers.begin(); it != m_menuHandlers.end();) {
            // Example: setting "Open" with index -1 erases "Open(0)" and "Open(3)", so
            // MenuHandlerOf no longer prefers their old handlers over the new shared one.
            if (it.key().startsWith(name + u'('))
                it = m_menuHandlers.erase(it);
            else
                ++it;
        }
    }
    // insert replaces any previous handler at this place; an empty handler is stored too, so
    // MenuHandlerOf then returns an empty function.
    m_menuHandlers.insert(place, std::move(handler));
    emit MenuHandlerChanged(name, index);
}

CommandRegistry::MenuHandler CommandRegistry::MenuHandlerOf(const QString &name, int index) const
{
    // An occurrence's own handler wins. Without one, the handler for the whole name answers, and a
    // name that was never set yields an empty function.
    if (index >= 0) {
        const auto own = m_menuHandlers.constFind(MenuPlace(name, index));
        if (own != m_menuHandlers.constEnd())
            return *own;
    }
    return m_menuHandlers.value(name);
}

// --- the quick menu and the pop-up's links -----------------------------------------------------

void CommandRegistry::DeclareQuickMenuItems(const QStringList &names)
{
    m_quickMenuDeclared = true;
    for (const QString &name : names)
        m_quickMenuItems.insert(name);
}

void CommandRegistry::SetQuickMenuCommand(const QString &name, Command command)
{
    if (m_quickMenuDeclared && !m_quickMenuItems.contains(name)) {
        Unknown(QStringLiteral("quick menu ") + name);
        return;
    }
    m_quickMenuCommands.insert(name, std::move(command));
    emit QuickMenuCommandChanged(name);
}

CommandRegistry::Command CommandRegistry::QuickMenuCommand(const QString &name) const
{
    return m_quickMenuCommands.value(name);
}

void CommandRegistry::SetTagLinkHandler(TagLinkAction action, LinkHandler handler)
{
    // Link handlers are keyed by the enum's integer value and are never checked against any
    // declaration.
    m_linkHandlers.insert(static_cast<int>(action), std::move(handler));
    emit TagLinkChanged(action);
}

CommandRegistry::LinkHandler CommandRegistry::TagLinkHandler(TagLinkAction action) const
{
    return m_linkHandlers.value(static_cast<int>(action));
}

// --- toolbars -------------------------------------------------------------------------------

void CommandRegistry::DeclareToolbar(ToolbarData toolbar)
{
    m_toolbarsDeclared = true;
    const int number = toolbar.Number;
    // A command given before the declaration already made a place for the toolbar; the order
    // counts declarations only.
    if (!m_toolbarOrder.contains(number))
        m_toolbarOrder << number;
    // operator[] creates the place unless an earlier SetButtonCommand already did. The new button
    // table takes the command and action of each key the declaration still lists; those of dropped
    // keys are discarded.
    ToolbarPlace &place = m_toolbars[number];
    QHash<QString, ButtonPlace> kept;
    for (const ToolbarButton &button : toolbar.Buttons) {
        if (!button.IsSeparator())
            kept.insert(button.Key, place.buttons.value(button.Key));
    }
    place.buttons = kept;
    place.data = std::move(toolbar);
}

void CommandRegistry::DeclareToolbars(const QList<ToolbarData> &toolbars)
{
    for (const ToolbarData &toolbar : toolbars)
        DeclareToolbar(toolbar);
}

const ToolbarData *CommandRegistry::Toolbar(int number) const
{
    const auto found = m_toolbars.find(number);
    return found != m_toolbars.end() ? &found->second.data : nullptr;
}

QList<int> CommandRegistry::ToolbarNumbers() const
{
    return m_toolbarOrder;
}

const ToolbarButton *CommandRegistry::Button(int number, const QString &key) const
{
    const ToolbarData *toolbar = Toolbar(number);
    if (!toolbar || key.isEmpty())
        return nullptr;
    for (const ToolbarButton &button : toolbar->Buttons) {
        if (button.Key == key)
            return &button;
    }
    return nullptr;
}

void CommandRegistry::SetButtonCommand(int number, const QString &key, Command command)
{
    // Before any declaration nothing can be checked, so the command waits under a place made on
    // demand; a later declaration keeps it only if that declaration lists the key.
    if (!m_toolbarsDeclared) {
        // No toolbar is known yet: the command is kept for its key.
        m_toolbars[number].buttons[key].command = std::move(command);
        return;
    }
    const auto toolbar = m_toolbars.find(number);
    if (toolbar == m_toolbars.end() || !toolbar->second.buttons.contains(key)) {
        Unknown(ButtonPlaceName(number, key));
        return;
    }
    toolbar->second.buttons[key].command = std::move(command);
    // Enables or disables the joined button at once; before JoinToolbar there is no action, so
    // nothing changes.
    ShowEnabled(toolbar->second, key);
}

CommandRegistry::MenuHandler CommandRegistry::ButtonPress(const QString &key)
{
    if (m_toolbarsDeclared && !Button(0, key))
        Unknown(ButtonPlaceName(0, key));
    // The handler holds a QPointer, so a menu that outlives the registry calls nothing.
    const QPointer<CommandRegistry> registry(this);
    return [registry, key](QAction *) {
        // The menu runs the button's command whether or not the user keeps the button on the
        // toolbar.
        if (registry)
            registry->Press(0, key, Where::AnyArrangement);
    };
}

void CommandRegistry::JoinToolbar(int number, QToolBar *toolbar)
{
    const auto found = m_toolbars.find(number);
    if (found == m_toolbars.end() || !toolbar) {
        Unknown(QStringLiteral("toolbar ") + QString::number(number));
        return;
    }
    ToolbarPlace &place = found->second;
    // Drops the click connection of any earlier join, so joining again never runs a press twice.
    QObject::disconnect(place.clicks);
    place.widget = toolbar;
    place.joined = true;
    // Each triggered action presses by the key in its data(); a key that names no button reaches
    // Press and is reported there.
    place.clicks = connect(toolbar, &QToolBar::actionTriggered, this,
                           [this, number](QAction *action) { PressButton(number, action->data().toString()); });
    for (QAction *action : toolbar->actions()) {
        const QString key = action->data().toString();
        if (action->isSeparator() || !place.buttons.contains(key))
            continue;
        place.buttons[key].action = action;
        ShowEnabled(place, key);
    }
}

QToolBar *CommandRegistry::ToolbarWidget(int number) const
{
    const auto found = m_toolbars.find(number);
    return found != m_toolbars.end() ? found->second.widget.data() : nullptr;
}

QAction *CommandRegistry::ButtonAction(int number, const QString &key) const
{
    const auto found = m_toolbars.find(number);
    if (found == m_toolbars.end())
        return nullptr;
    return found->second.buttons.value(key).action.data();
}

void CommandRegistry::ShowEnabled(const ToolbarPlace &toolbar, const QString &key) const
{
    // value() copies the place, and an unknown key yields a default one with no action, so nothing
    // is changed.
    const ButtonPlace button = toolbar.buttons.value(key);
    if (button.action)
        button.action->setEnabled(static_cast<bool>(button.command));
}

bool CommandRegistry::IsPressable(int number, const QString &key) const
{
    return CanPress(number, key, Where::OnItsToolbar);
}

bool CommandRegistry::CanPress(int number, const QString &key, Where where) const
{
    const auto toolbar = m_toolbars.find(number);
    if (toolbar == m_toolbars.end())
        return false;
    const ToolbarPlace &place = toolbar->second;
    const auto button = place.buttons.constFind(key);
    if (button == place.buttons.constEnd() || !button->command)
        return false;
    if (const ToolbarButton *data = Button(number, key); data && data->NeedsEditor && !HasActiveEditor())
        return false;
    // When a joined widget is destroyed, its QPointer becomes null while joined stays true, so
    // every button of that toolbar refuses from then on.
    if (place.joined && !place.widget)
        return false;
    if (place.widget) {
        // As a click: only a button with its toolbar enabled, standing on it unless the press
        // comes from elsewhere (a menu item).
        const QAction *action = button->action;
        if (!action || !place.widget->isEnabled() || !action->isEnabled())
            return false;
        // Only a press from the toolbar requires the action to still stand on the widget; a menu
        // press (AnyArrangement) needs only the enabled checks above.
        if (where == Where::OnItsToolbar && !place.widget->actions().contains(action))
            return false;
    }
    return true;
}

bool CommandRegistry::PressButton(int number, const QString &key)
{
    return Press(number, key, Where::OnItsToolbar);
}

bool CommandRegistry::Press(int number, const QString &key, Where where)
{
    const auto toolbar = m_toolbars.find(number);
    if (toolbar == m_toolbars.end() || !toolbar->second.buttons.contains(key)) {
        Unknown(ButtonPlaceName(number, key));
        return false;
    }
    // Unknown places are reported, but a place that exists and merely cannot be pressed fails
    // silently.
    if (!CanPress(number, key, where))
        return false;
    // Emitted before the command runs, and only for presses that pass CanPress, so the main window
    // records the toolbar first.
    emit ButtonPressed(number, key);
    // The command may replace the table it stands in.
    const Command command = toolbar->second.buttons.value(key).command;
    if (!command)
        return false;
    command();
    return true;
}

std::optional<ToolbarButtonRef> CommandRegistry::FindButton(const QString &category, const QString &description) const
{
    std::optional<ToolbarButtonRef> found;
    // Toolbars are searched in declaration order. The first whose category matches ends the search
    // even when it holds no match, and within it the loop runs on, so the last matching button
    // wins.
    for (const int number : m_toolbarOrder) {
        const ToolbarData &toolbar = m_toolbars.at(number).data;
        // An empty category never matches, not even an empty argument.
        if (toolbar.Category.isEmpty() || toolbar.Category.compare(category, Qt::CaseInsensitive) != 0)
            continue;
        for (const ToolbarButton &button : toolbar.Buttons) {
            // The customise dialog lists the descriptions without the blanks around them, so the
            // names it stores must find the buttons whose descriptions end in a blank.
            if (!button.IsSeparator()
                && button.Description.trimmed().compare(description.trimmed(), Qt::CaseInsensitive) == 0)
                found = ToolbarButtonRef{number, button.Key};
        }
        return found;
    }
    return found;
}

bool CommandRegistry::PressButton(const QString &category, const QString &description)
{
    const std::optional<ToolbarButtonRef> button = FindButton(category, description);
    return button && PressButton(button->Number, button->Key);
}

CommandRegistry &CommandsInForce()
{
    return Port<CommandRegistry>::InForce();
}

} // namespace orv

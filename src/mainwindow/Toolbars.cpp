#include "mainwindow/Toolbars.h"

#include "core/DialogHelpers.h"
#include "core/Registry.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "core/Commands.h"
#include "mainwindow/PanelsIcons.h"
#include "mainwindow/ToolbarCustomizeDialog.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QEvent>
#include <QToolBar>
#include <QToolButton>

namespace orv {

namespace {

const QString ValueName = QStringLiteral("True");
const QString EditorMenus[] = {QStringLiteral("xmn_charsets"), QStringLiteral("xmnm_tools"),
                               QStringLiteral("xmnm_insert")};

ToolbarButton StandardButton(const char *key, const char *tooltip, const char *description, const char *icon,
                             bool needsEditor)
{
    ToolbarButton button;
    button.Key = QString::fromUtf8(key);
    // The customise dialog lists the button by its description, the tool tip shows the hint.
    button.Description = QString::fromUtf8(description ? description : tooltip);
    button.Hint = QString::fromUtf8(tooltip);
    button.Icon = QString::fromUtf8(icon);
    button.NeedsEditor = needsEditor;
    return button;
}

// The toolbars whose arrangement is kept, in the order they are restored and stored. The
// standard toolbar comes first and stands on its own (see RestoreToolbarLayout).
const int DocumentKeptOrder[] = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 16};
// The document toolbars that are enabled and disabled, in that order.
const int DocumentEnabledOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};

QString KeyOf(const QAction *action)
{
    return action ? action->data().toString() : QString();
}

// The stored form of an arrangement: the keys separated by commas. A toolbar without any
// button is stored as a lone comma, so that it reads back as empty and not as "nothing stored".
QString EncodeLayout(const QStringList &keys)
{
    return keys.isEmpty() ? QStringLiteral(",") : keys.join(u',');
}

} // namespace

// --- the standard toolbar -------------------------------------------------------------------

const ToolbarData &StandardToolbar()
{
    // In its design order. It has no category: its buttons cannot be bound to keys.
    static const ToolbarData toolbar = {
        0, QString(), QString(),
        {
            StandardButton("new", "Nowy dokument", nullptr, "document-new", false),
            StandardButton("open", "Otwórz dokument", nullptr, "document-open", false),
            StandardButton("save", "Zapisz dokument", nullptr, "document-save", true),
            StandardButton("Close", "Zamknij dokument", "Zamknij okno", "window-close", false),
            StandardButton("print", "Wydrukuj dokument", nullptr, "document-print", true),
            StandardButton("cut", "Wytnij zaznaczony fragment", nullptr, "edit-cut", true),
            StandardButton("copy", "Kopiuj tekst do schowka", nullptr, "edit-copy", true),
            StandardButton("paste", "Wstaw tekst ze schowka", nullptr, "edit-paste", true),
            StandardButton("search", "Szukaj tekstu", nullptr, "edit-find", true),
            StandardButton("replace", "Szukaj i zastąp", nullptr, "edit-find-replace", true),
            StandardButton("undo", "Cofnij ostatnią operację", nullptr, "edit-undo", false),
            StandardButton("view", "Podejrzyj dokument w przeglądarce", nullptr, "web-browser", true),
            StandardButton("spelling", "Sprawdź pisownię", nullptr, "tools-check-spelling", true),
            StandardButton("tools", "Narzędzia", nullptr, "applications-system", false),
        }};
    return toolbar;
}

ToolbarsController::ToolbarsController(QMainWindow *mainWindow, CommandRegistry &commands)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_commands(&commands)
{
    BuildToolbar0();
}

ToolbarsController::~ToolbarsController() = default;

QString ToolbarsController::LayoutSubkey(int number)
{
    // Toolbar2 keeps its arrangement under the bare subkey: its own change event writes it
    // there, and the start-up reads it from there.
    if (number == 2)
        return QStringLiteral("LayOut");
    return QStringLiteral("LayOut") + QString::number(number);
}

void ToolbarsController::BuildToolbar0()
{
    m_toolbar0 = new QToolBar(QStringLiteral("Standardowy"), m_mainWindow);
    m_toolbar0->setObjectName(QStringLiteral("Toolbar0"));
    m_toolbar0->setMovable(false);
    // The standard toolbar has no pop-up menu of its own.
    m_toolbar0->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolbar0->installEventFilter(this);

    Kept &kept = m_toolbars[0];
    kept.toolbar = m_toolbar0;
    InitIconResources();
    for (const ToolbarButton &button : StandardToolbar().Buttons) {
        auto *action = new QAction(ProgramIcon(button.Icon), button.ToolTip(), m_toolbar0);
        action->setData(button.Key);
        action->setToolTip(button.ToolTip());
        action->setStatusTip(button.Description);
        action->setEnabled(false);
        m_toolbar0->addAction(action);
        kept.buttons << action;
    }
    // A click presses the button's command in the registry.
    m_commands->JoinToolbar(0, m_toolbar0);

    m_mainWindow->addToolBar(Qt::TopToolBarArea, m_toolbar0);
    SetToolbarFlat(m_toolbar0, true);
}

QAction *ToolbarsController::Button(const QString &key) const
{
    for (const QPointer<QAction> &action : m_toolbars.at(0).buttons) {
        if (KeyOf(action) == key)
            return action;
    }
    return nullptr;
}

// --- joining parts ----------------------------------------------------------------------

void ToolbarsController::JoinToolbar(int number, QToolBar *toolbar)
{
    if (number < 1 || number > 20 || !toolbar)
        return;
    Kept kept;
    kept.toolbar = toolbar;
    QString previousKey;
    for (QAction *action : toolbar->actions()) {
        if (action->isSeparator()) {
            kept.separators.append({action, previousKey});
        } else if (const QString key = KeyOf(action); !key.isEmpty()) {
            kept.buttons << action;
            previousKey = key;
        }
    }
    m_toolbars[number] = kept;
    if (IsEnabledHere(number))
        toolbar->setEnabled(m_documentToolbarsEnabled);
    SetToolbarFlat(toolbar, true);
}

QToolBar *ToolbarsController::DocumentToolbar(int number) const
{
    const Kept *kept = number >= 1 ? Find(number) : nullptr;
    return kept ? kept->toolbar.data() : nullptr;
}

void ToolbarsController::JoinContainers(QWidget *objectsmenu, QWidget *cdfObject)
{
    m_objectsmenu = objectsmenu;
    m_cdfObject = cdfObject;
    ApplyMode();
}

void ToolbarsController::JoinModeItem(const QString &name, QAction *item)
{
    if (!item)
        return;
    m_modeItems.insert(name, item);
    ApplyMode();
}

// --- modes ------------------------------------------------------------------------------

void ToolbarsController::SetHtmlMode()
{
    m_htmlMode = true;
    ApplyMode();
}

void ToolbarsController::SetCdfMode()
{
    m_htmlMode = false;
    ApplyMode();
}

// In the order of the mode table: the two containers, the three editor menus, the two marks.
void ToolbarsController::ApplyMode()
{
    // The container of the mode left goes first: a container shown while the other still stands
    // lays the panel out at once for both, and the dock keeps that height after the other hides.
    QWidget *const left = m_htmlMode ? m_cdfObject.data() : m_objectsmenu.data();
    QWidget *const entered = m_htmlMode ? m_objectsmenu.data() : m_cdfObject.data();
    if (left)
        left->setVisible(false);
    if (entered)
        entered->setVisible(true);
    for (const QString &menu : EditorMenus) {
        if (QAction *item = m_modeItems.value(menu))
            item->setEnabled(m_htmlMode);
    }
    if (TEditor *editor = CurEditor.data()) {
        editor->ModeHtmlChecked = m_htmlMode;
        editor->ModeCdfChecked = !m_htmlMode;
    }
    if (QAction *item = m_modeItems.value(QStringLiteral("xmn_ModeHtml")))
        item->setChecked(m_htmlMode);
    if (QAction *item = m_modeItems.value(QStringLiteral("xmn_ModeCdf")))
        item->setChecked(!m_htmlMode);
}

// --- enabling ---------------------------------------------------------------------------

bool ToolbarsController::IsEnabledHere(int number)
{
    for (const int n : DocumentEnabledOrder) {
        if (n == number)
            return true;
    }
    return false;
}

void ToolbarsController::EnableToolbars()
{
    m_documentToolbarsEnabled = true;
    ApplyDocumentToolbarsEnabled();
}

void ToolbarsController::DisableToolbars()
{
    m_documentToolbarsEnabled = false;
    ApplyDocumentToolbarsEnabled();
}

void ToolbarsController::ApplyDocumentToolbarsEnabled()
{
    for (const int number : DocumentEnabledOrder) {
        if (QToolBar *toolbar = DocumentToolbar(number))
            toolbar->setEnabled(m_documentToolbarsEnabled);
    }
}

// --- flat look --------------------------------------------------------------------------

void ToolbarsController::SetToolbarFlat(QToolBar *toolbar, bool flat)
{
    if (!toolbar)
        return;
    toolbar->setProperty("orvFlat", flat);
    for (QToolButton *button : toolbar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        button->setAutoRaise(flat);
    toolbar->update();
}

void ToolbarsController::SetToolBars()
{
    SetToolbarFlat(m_toolbar0, true);
    for (int number = 1; number <= 20; ++number)
        SetToolbarFlat(DocumentToolbar(number), true);
}

// --- arrangements -----------------------------------------------------------------------

bool ToolbarsController::IsKept(int number)
{
    if (number == 0)
        return true;
    for (const int n : DocumentKeptOrder) {
        if (n == number)
            return true;
    }
    return false;
}

const ToolbarsController::Kept *ToolbarsController::Find(int number) const
{
    const auto found = m_toolbars.find(number);
    if (found == m_toolbars.end() || !found->second.toolbar)
        return nullptr;
    return &found->second;
}

QStringList ToolbarsController::Layout(int number) const
{
    QStringList keys;
    if (const Kept *kept = Find(number)) {
        for (QAction *action : kept->toolbar->actions()) {
            const QString key = KeyOf(action);
            if (!key.isEmpty())
                keys << key;
        }
    }
    return keys;
}

void ToolbarsController::ApplyLayout(int number, const QStringList &keys)
{
    const Kept *kept = Find(number);
    if (!kept)
        return;
    QToolBar *toolbar = kept->toolbar;
    for (QAction *action : toolbar->actions()) {
        if (KeyOf(action).isEmpty() && !action->isSeparator())
            continue;
        QWidget *oldButton = toolbar->widgetForAction(action);
        toolbar->removeAction(action);
        // The toolbar deletes a button it drops only later, and until then the button still
        // answers its action: a click on the new button would run the command twice.
        if (oldButton)
            oldButton->removeAction(action);
    }
    // The buttons in the new order, each followed by the separators that followed it in the
    // design; a separator never stands first, last or beside another one.
    QList<QAction *> sequence;
    QStringList placed;
    for (const QString &key : keys) {
        if (placed.contains(key))
            continue;
        for (const QPointer<QAction> &action : kept->buttons) {
            if (action && KeyOf(action) == key) {
                sequence << action;
                placed << key;
                for (const auto &separator : kept->separators) {
                    if (separator.first && separator.second == key)
                        sequence << separator.first;
                }
                break;
            }
        }
    }
    QAction *previous = nullptr;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        QAction *action = sequence.at(i);
        if (action->isSeparator()
            && (!previous || previous->isSeparator() || i + 1 == sequence.size() || sequence.at(i + 1)->isSeparator()))
            continue;
        toolbar->addAction(action);
        previous = action;
    }
    SetToolbarFlat(toolbar, toolbar->property("orvFlat").toBool());
}

bool ToolbarsController::SaveLayout(int number) const
{
    if (!Find(number))
        return false;
    return SetRegString(QString::number(ToolbarLayoutKey), LayoutSubkey(number), ValueName,
                        EncodeLayout(Layout(number)));
}

// Nothing stored, or a stored value naming none of the toolbar's buttons, counts as failure;
// the toolbar keeps its arrangement then.
QString ToolbarsController::StoredLayout(int number)
{
    return GetRegString(QString::number(ToolbarLayoutKey), LayoutSubkey(number), ValueName);
}

bool ToolbarsController::RestoreLayout(int number)
{
    const Kept *kept = Find(number);
    if (!kept)
        return false;
    const QString stored = StoredLayout(number);
    if (stored.isEmpty())
        return false;
    QStringList keys;
    bool unknown = false;
    for (const QString &part : stored.split(u',', Qt::SkipEmptyParts)) {
        const QString key = part.trimmed();
        bool known = false;
        for (const QPointer<QAction> &action : kept->buttons)
            known = known || (action && KeyOf(action) == key);
        if (known)
            keys << key;
        else
            unknown = true;
    }
    if (keys.isEmpty() && unknown)
        return false;
    ApplyLayout(number, keys);
    return true;
}

void ToolbarsController::RestoreToolbarLayout()
{
    // The standard toolbar keeps its own arrangement independently of the document toolbars.
    if (!RestoreLayout(0))
        SaveLayout(0);

    bool first = true;
    for (const int number : DocumentKeptOrder) {
        if (!Find(number))
            continue;   // built later; it is restored when the start-up runs with it
        if (!RestoreLayout(number)) {
            if (first) {
                SaveToolbarLayout();
                return;
            }
            // A toolbar the program has gained since the arrangements were stored has none
            // yet: it stores its design, and the user's arrangements of the others still
            // apply. An unreadable arrangement ends the restoring.
            if (!StoredLayout(number).isEmpty())
                return;
            SaveLayout(number);
        }
        first = false;
    }
}

void ToolbarsController::SaveToolbarLayout()
{
    for (const int number : DocumentKeptOrder) {
        if (!Find(number))
            continue;
        if (!SaveLayout(number))
            return;
    }
}

// --- customising ------------------------------------------------------------------------

bool ToolbarsController::CustomizeToolbar(int number)
{
    const Kept *kept = IsKept(number) ? Find(number) : nullptr;
    if (!kept)
        return false;
    QList<ToolbarButtonInfo> buttons;
    for (const QPointer<QAction> &action : kept->buttons) {
        if (!action)
            continue;
        const QString description = action->statusTip().isEmpty() ? action->toolTip() : action->statusTip();
        buttons << ToolbarButtonInfo{KeyOf(action), action->icon(), description};
    }
    ToolbarCustomizeDialog dialog(buttons, Layout(number), m_mainWindow);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ApplyLayout(number, dialog.CurrentKeys());
    SaveLayout(number);
    return true;
}

void ToolbarsController::mn_customize_Click()
{
    if (PopupToolbar != 0 && IsKept(PopupToolbar))
        CustomizeToolbar(PopupToolbar);
}

// A double click on the free part of the standard toolbar opens its customise dialog.
bool ToolbarsController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_toolbar0 && event->type() == QEvent::MouseButtonDblClick) {
        CustomizeToolbar(0);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv

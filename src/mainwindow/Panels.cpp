/*
 * Keeps the visibility of the five panels and their "&Widok" marks in step. Each panel is a
 * guarded widget slot indexed by the Panel enum, and showing or hiding goes through
 * SetPanelVisible. Every toggle then calls RefreshVisibility, which rewrites all five panel marks
 * from the widgets and the full-screen mark from a table kept per editor window. An editor's entry
 * is dropped when that window is destroyed, and a separate flag holds the state while no editor is
 * active. ApplyStartLayout reads the [LayOut] section at start-up.
 */
#include "mainwindow/Panels.h"

#include "core/IniFile.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/StartUp.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace orv {

namespace {

// The panels in enum order. ShowWindowMarks walks this list to set each mark.
const Panel AllPanels[] = {Panel::ToolbarPanel, Panel::StatusBar, Panel::FileManager, Panel::WindowsManager,
                           Panel::Symbols};

// Relies on the enumerators running from 0 to 4 in declaration order, which matches the
// five-element slot array.
size_t Slot(Panel panel)
{
    return static_cast<size_t>(panel);
}

// Whether the keyboard focus is in the widget or in one of its children (also across a
// floating panel's own window).
bool HoldsFocus(const QWidget *widget)
{
    // Walks up from the focused widget through its parents. With no focus widget the loop does not
    // run and the result is false.
    for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == widget)
            return true;
    }
    return false;
}

} // namespace

PanelsController::PanelsController(MenuBarController &menus, QObject *parent)
    : QObject(parent)
    , m_menus(&menus)
{
    setObjectName(QStringLiteral("PanelsController"));
}

void PanelsController::SetPanelWidget(Panel panel, QWidget *widget)
{
    m_panels[Slot(panel)] = widget;
}

QWidget *PanelsController::PanelWidget(Panel panel) const
{
    return m_panels[Slot(panel)].data();
}

bool PanelsController::PanelVisible(Panel panel) const
{
    const QWidget *widget = PanelWidget(panel);
    // Asked of the widget itself, so that the answer holds before the main window is shown.
    return widget && !widget->isHidden();
}

void PanelsController::SetPanelVisible(Panel panel, bool visible)
{
    QWidget *widget = PanelWidget(panel);
    if (!widget)
        return;
    // A panel that goes while it holds the keyboard would pass it on to the next widget in the
    // focus chain, which may be another document's editor than the one the user works in; the
    // keyboard goes back to the active editor first.
    const bool holdsFocus = !visible && HoldsFocus(widget);
    // The focus moves to the editor before the widget is hidden. CurText is checked because no
    // editor may be open, and in that case only the hide and ReturnToEditor run.
    if (holdsFocus && CurText)
        CurText->SetFocus();
    widget->setVisible(visible);
    if (holdsFocus)
        ReturnToEditor();
}

QString PanelsController::MenuItem(Panel panel)
{
    switch (panel) {
    case Panel::ToolbarPanel:
        return QStringLiteral("xmn_tools_visible");
    case Panel::StatusBar:
        return QStringLiteral("xmn_status_visible");
    case Panel::FileManager:
        return QStringLiteral("xmn_filemanager_visible");
    case Panel::WindowsManager:
        return QStringLiteral("xmn_windowsmanager_visible");
    case Panel::Symbols:
        return QStringLiteral("xmn_symbols_visible");
    }
    // Reached only for a value outside the five enumerators.
    return QString();
}

QString PanelsController::LayoutKey(Panel panel)
{
    switch (panel) {
    case Panel::ToolbarPanel:
        return QStringLiteral("CommandLine");
    case Panel::StatusBar:
        return QStringLiteral("StatusBar");
    case Panel::FileManager:
        return QStringLiteral("FileManager");
    case Panel::WindowsManager:
        return QStringLiteral("WindowsManager");
    case Panel::Symbols:
        return QStringLiteral("Symbols");
    }
    return QString();
}

void PanelsController::mn_tools_visible_Click()
{
    TogglePanel(Panel::ToolbarPanel);
}

void PanelsController::mn_status_visible_Click()
{
    TogglePanel(Panel::StatusBar);
}

void PanelsController::mn_filemanager_visible_Click()
{
    TogglePanel(Panel::FileManager);
}

void PanelsController::mn_windowsmanager_visible_Click()
{
    // Like the other panels: every mark follows at once, so that no window's menu shows the
    // list of open files as hidden while it is shown, or the other way round.
    TogglePanel(Panel::WindowsManager);
}

void PanelsController::mn_symbols_visible_Click()
{
    TogglePanel(Panel::Symbols);
}

void PanelsController::TogglePanel(Panel panel)
{
    // The current state is read from the widget itself, so the toggle flips whatever the panel
    // shows now, even if other code showed or hid it.
    SetPanelVisible(panel, !PanelVisible(panel));
    RefreshVisibility();
}

bool PanelsController::FullScreenChecked() const
{
    // With an active editor that has no entry yet, the mark reads as off because of the false
    // default.
    if (const TEditor *editor = CurEditor.data())
        return m_fullScreen.value(editor, false);
    return m_frameFullScreen;
}

void PanelsController::SetFullScreenChecked(bool checked)
{
    TEditor *editor = CurEditor.data();
    if (!editor) {
        m_frameFullScreen = checked;
        return;
    }
    // The destroyed connection is made only when an editor first gets an entry, so repeated clicks
    // do not stack connections. Once the window goes, its entry goes with it.
    if (!m_fullScreen.contains(editor))
        connect(editor, &QObject::destroyed, this, [this, editor] { m_fullScreen.remove(editor); });
    m_fullScreen.insert(editor, checked);
}

void PanelsController::mn_fullscreen_Click()
{
    // Example: with the mark off, on becomes true and each shown panel is toggled off, while an
    // already hidden panel is skipped. Switching off then shows all five panels, whatever their
    // state was before.
    const bool on = !FullScreenChecked();
    SetFullScreenChecked(on);
    if (on) {
        for (Panel panel : {Panel::Symbols, Panel::FileManager, Panel::ToolbarPanel, Panel::WindowsManager,
                            Panel::StatusBar}) {
            if (PanelVisible(panel))
                TogglePanel(panel);
        }
    } else {
        for (Panel panel : {Panel::Symbols, Panel::FileManager, Panel::WindowsManager, Panel::ToolbarPanel,
                            Panel::StatusBar}) {
            if (!PanelVisible(panel))
                TogglePanel(panel);
        }
    }
    // TogglePanel has already refreshed the marks after each panel. This call still refreshes the
    // full-screen mark when no panel needed toggling.
    RefreshVisibility();
}

QAction *PanelsController::MenuAction(const QString &name) const
{
    return m_menus ? m_menus->Action(name) : nullptr;
}

void PanelsController::RefreshVisibility()
{
    ShowWindowMarks(CurEditor.data());
}

void PanelsController::ShowWindowMarks(const TEditor *editor)
{
    for (Panel panel : AllPanels) {
        if (QAction *item = MenuAction(MenuItem(panel)))
            item->setChecked(PanelVisible(panel));
    }
    // Uses the editor passed in rather than CurEditor. With null, it shows the main window's own
    // flag.
    if (QAction *item = MenuAction(QStringLiteral("xmn_fullscreen")))
        item->setChecked(editor ? m_fullScreen.value(editor, false) : m_frameFullScreen);
}

void PanelsController::pmn_hidepanel_Click(int popupPanel)
{
    switch (popupPanel) {
    // 2 and 5 both stand for the toolbar panel: the panel's focus sets 2 and a tab change sets 5.
    case 1:
        mn_filemanager_visible_Click();
        break;
    case 2:
    case 5:
        mn_tools_visible_Click();
        break;
    case 3:
        mn_windowsmanager_visible_Click();
        break;
    case 4:
        mn_symbols_visible_Click();
        break;
    default:
        break;
    }
}

void PanelsController::mn_hidefiles_Click()
{
    mn_filemanager_visible_Click();
}

void PanelsController::ApplyStartLayout()
{
    for (Panel panel : {Panel::Symbols, Panel::FileManager, Panel::StatusBar, Panel::WindowsManager,
                        Panel::ToolbarPanel}) {
        // A missing or non-Boolean value gives no optional value, so the panel keeps its current
        // state.
        const QString value = MainIni.GetSubItemValue(QStringLiteral("LayOut"), LayoutKey(panel));
        if (const std::optional<bool> visible = LayoutVisibility(value))
            SetPanelVisible(panel, *visible);
    }
    RefreshVisibility();
}

} // namespace orv

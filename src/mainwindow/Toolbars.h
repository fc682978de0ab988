#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

namespace orv {

class CommandRegistry;
struct ToolbarData;

// The standard toolbar as data: its keyed buttons in design order, with their hints, pictures
// and whether they need an editor window.
const ToolbarData &StandardToolbar();

// The main window's toolbars: the standard toolbar Toolbar0 with its keyed buttons (their
// commands are in the command registry), the document toolbars Toolbar1 to Toolbar20 as they
// join, the HTML and channel modes, and the button arrangements the user keeps across runs.
//
// A toolbar's arrangement is the ordered list of its buttons' keys (each button is a QAction
// whose data() holds its key). It is kept in the registry under the key ToolbarLayoutKey (as
// decimal text), the subkey "LayOut" followed by the toolbar's number (Toolbar2 alone uses
// "LayOut" without a number) and the value name "True".
//
// Toolbars, tab containers and editor-menu items that are built later join through the Join*
// calls; each one takes the state the controller holds at that moment (enabled, visible,
// mode), so the order in which the parts of the main window are built does not matter.
class ToolbarsController : public QObject
{
    Q_OBJECT

public:
    // Creates the standard toolbar from its data in `commands` (declared there before) and puts
    // it at the top of the main window; its buttons run the commands `commands` holds for them.
    ToolbarsController(QMainWindow *mainWindow, CommandRegistry &commands);
    ~ToolbarsController() override;

    // The registry subkey of a toolbar's arrangement.
    static QString LayoutSubkey(int number);

    QToolBar *Toolbar0() const { return m_toolbar0; }
    // The standard toolbar's button of a key (on the toolbar or taken off it); nullptr for a
    // key it has not.
    QAction *Button(const QString &key) const;

    // A document toolbar (1 to 20) of the main window; its buttons carry their keys. It takes
    // the enabled state the document toolbars have now. The controller does not own it.
    void JoinToolbar(int number, QToolBar *toolbar);
    QToolBar *DocumentToolbar(int number) const;
    // The tab containers of the HTML toolbars (objectsmenu) and of the channel toolbars
    // (CDFObject); they take the visibility of the present mode.
    void JoinContainers(QWidget *objectsmenu, QWidget *cdfObject);
    // An editor-menu item that follows the mode: "xmn_charsets", "xmnm_tools", "xmnm_insert"
    // (enabled in HTML mode), "xmn_ModeHtml", "xmn_ModeCdf" (checked in their mode).
    void JoinModeItem(const QString &name, QAction *item);

    // The modes: the containers, the three editor menus and the mode check marks (on CurEditor
    // and on the joined items).
    void SetHtmlMode();
    void SetCdfMode();
    bool HtmlMode() const { return m_htmlMode; }

    // The fifteen document toolbars (1 to 14 and 16) become usable or unusable; the standard
    // toolbar and the channel toolbars are left alone.
    void EnableToolbars();
    void DisableToolbars();

    // Gives a toolbar the flat look (its buttons raise only under the mouse) or the raised one.
    static void SetToolbarFlat(QToolBar *toolbar, bool flat);
    // All toolbars flat, the standard toolbar first.
    void SetToolBars();

    // Applies the stored arrangements; a toolbar with none stored yet stores its present one.
    // Never shows anything.
    void RestoreToolbarLayout();
    // Stores the arrangements of the kept toolbars; stops at the first store that fails.
    void SaveToolbarLayout();
    // The present arrangement of a toolbar (the keys of its buttons in order).
    QStringList Layout(int number) const;
    // Arranges a toolbar by keys; keys it has no button for are skipped.
    void ApplyLayout(int number, const QStringList &keys);
    // Stores one toolbar's arrangement; false when it could not be written.
    bool SaveLayout(int number) const;
    // Applies one toolbar's stored arrangement; false when nothing readable is stored.
    bool RestoreLayout(int number);

    // Opens the customise dialog for a kept toolbar and, after OK, stores its arrangement.
    // False when the toolbar is not kept or has not joined, or the dialog was cancelled.
    bool CustomizeToolbar(int number);
    // The customise command of the panel pop-up menu: the toolbar whose pop-up was opened last.
    void mn_customize_Click();
    // Number of the toolbar whose right-button pop-up menu was opened last (0: none yet).
    quint8 PopupToolbar = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Kept
    {
        QPointer<QToolBar> toolbar;
        QList<QPointer<QAction>> buttons;   // every button in design order
        // Each separator with the key of the button that stands before it in the design, so
        // that it follows that button wherever an arrangement puts it.
        QList<QPair<QPointer<QAction>, QString>> separators;
    };

    static bool IsKept(int number);
    // The arrangement stored for a toolbar as it stands in the registry; "" when none is.
    static QString StoredLayout(int number);
    static bool IsEnabledHere(int number);
    void BuildToolbar0();
    void ApplyMode();
    void ApplyDocumentToolbarsEnabled();
    const Kept *Find(int number) const;

    QMainWindow *m_mainWindow = nullptr;
    QPointer<CommandRegistry> m_commands;
    QToolBar *m_toolbar0 = nullptr;
    std::map<int, Kept> m_toolbars;   // Toolbar0 and the joined document toolbars
    QPointer<QWidget> m_objectsmenu;
    QPointer<QWidget> m_cdfObject;
    QHash<QString, QPointer<QAction>> m_modeItems;
    bool m_htmlMode = true;
    bool m_documentToolbarsEnabled = true;
};

} // namespace orv

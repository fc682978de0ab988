/*
 * Builds the menu bar and five pop-up menus from one flat table, then keeps their items tied to
 * commands and to the active editor window. The constructor runs Build, which walks Tree with a
 * stack of open menus. Build records every item in m_items and every menu in m_menus, and leaves
 * each item disabled. BindCommands then declares the items to the command registry, and each
 * handler the registry reports arrives through SetHandler into m_handlers. A triggered item runs
 * through RunItem, which looks its handler up at that moment. ApplyWindowMenuState copies an
 * editor's own marks, recent files and repeat caption onto the shared items when that editor
 * becomes active.
 */
#include "mainwindow/MenuBar.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Lifecycle.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/Toolbars.h"
#include "platform/OrvError.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace orv {

namespace {

// How Build reads a tree row: Menu opens a menu in the bar, Popup opens a menu outside it, Sub
// opens a sub-menu inside the menu open last, End closes the menu open last, and Item and
// Separator go into the menu open last.
enum class Kind { Menu, Popup, Sub, End, Item, Separator };

// Bits that can be combined with |; Build tests each one separately with &.
enum Flag : unsigned {
    None = 0,
    Hidden = 1,     // created hidden
    Off = 2,        // created disabled, whatever command it gets
    Check = 4,      // carries a check mark
};

// One row of Tree. An empty key means no shortcut, help becomes the "helpContext" property, and an
// index of -1 means the item is not part of a control array.
struct Entry
{
    Kind kind;
    const char *name;
    const char *caption;
    const char *key;
    int help;
    unsigned flags;
    int index;
};

// The short makers below fill in the fields a kind does not use, so each Tree row states only what
// matters for it.
constexpr Entry M(const char *name, const char *caption, int help)
{
    return {Kind::Menu, name, caption, "", help, None, -1};
}
constexpr Entry P(const char *name)
{
    return {Kind::Popup, name, "", "", 0, None, -1};
}
constexpr Entry S(const char *name, const char *caption, int help)
{
    return {Kind::Sub, name, caption, "", help, None, -1};
}
constexpr Entry E()
{
    return {Kind::End, "", "", "", 0, None, -1};
}
// The defaults give no shortcut, help topic 0, no flags and no index, so most rows need only a
// name and a caption.
constexpr Entry I(const char *name, const char *caption, const char *key = "", int help = 0, unsigned flags = None,
                  int index = -1)
{
    return {Kind::Item, name, caption, key, help, flags, index};
}
// The name is optional, which lets a separator such as xmn_editmenuline be found by name through
// Action.
constexpr Entry X(const char *name = "")
{
    return {Kind::Separator, name, "-", "", 0, None, -1};
}

// The caption of a recent-file slot with no path, both when the tree is built and whenever an
// editor has nothing in that slot.
const char *const EmptyRecentFile = "-Pusty-";
// The repeat item's caption whenever no active editor has a last-insertion caption to show.
const char *const RepeatCaption = "Powtó&rz wstawienie";

// The menu bar, then the five pop-up menus, in their design order.
const Entry Tree[] = {
    M("xmnm_files", "&Pliki", 1),
    I("xmn_files_new", "&Nowy...", "Ctrl+N", 2),
    I("xmn_open", "&Otwórz...", "Ctrl+O", 3),
    I("mn_openremote", "Otwórz zdalnie..."),
    I("xmn_save", "&Zachowaj", "Ctrl+S", 4),
    I("xmn_saveas", "Zachowaj &jako...", "", 5),
    X(),
    I("mn_import", "&Importuj..."),
    X(),
    I("xmn_ftpclient", "&Wyślij plik na serwer...", "", 0),
    X(),
    I("xmn_close", "Z&amknij", "", 6, None, 1),
    I("xmn_closeall", "Zamknij wsz&ystkie", "", 7, None, 1),
    X(),
    I("xmn_print", "&Drukuj...", "", 8),
    I("xmn_printersetup", "&Ustawienia drukarki...", "", 9, Hidden),
    X(),
    I("xmn_docinfo", "O doku&mencie", "", 10),
    X(),
    I("mn_lastopen", EmptyRecentFile, "", 0, None, 0),
    I("mn_lastopen", EmptyRecentFile, "", 0, None, 1),
    I("mn_lastopen", EmptyRecentFile, "", 0, None, 2),
    I("mn_lastopen", EmptyRecentFile, "", 0, None, 3),
    X(),
    I("xmn_quit", "&Koniec pracy"),
    E(),

    M("xmnm_edit", "&Edycja", 1),
    I("xmn_undo", "&Cofnij", "Ctrl+Z", 12),
    X(),
    I("xmn_repeatlastinsertion", RepeatCaption, "F8", 11),
    X(),
    I("xmn_copy", "&Kopiuj", "Ctrl+C", 12),
    I("xmn_paste", "&Wstaw", "", 12),
    I("xmn_cut", "W&ytnij", "Ctrl+X", 12),
    X(),
    I("xmn_selectall", "Zaznacz w&szystko", "", 12),
    X(),
    I("xmn_fibd", "&Znajdź", "Ctrl+F", 13),
    I("xmn_findnext", "Znajdź &następny", "F7", 13),
    I("xmn_findreplace", "Zn&ajdź i zastąp", "", 13),
    X(),
    I("xmn_lower", "Zamień na &małe litery", "", 12),
    I("xmn_upper", "Zamień na w&ielkie litery", "", 12),
    E(),

    M("xmnm_insert", "W&staw", 1),
    I("xmn_anchor", "&Odnośnik", "", 20),
    I("xmn_image", "&Rysunek", "", 21),
    I("xmn_email", "Adres &E-Mail", "", 22),
    I("xmn_coments", "&Komentarz", "", 23),
    I("xmn_line", "&Linię", "", 24),
    I("xmn_insertobject", "O&biekt", "", 7004),
    X(),
    S("xmn_insertdatabase", "&Wstaw bazę danych", 25),
    I("xmn_access", "&Access", "", 25),
    S("xmn_dbase", "&DBase...", 25),
    I("xmn_dbaseiii", "...&III", "", 25),
    I("xmn_dbasevi", "...I&V", "", 25),
    E(),
    S("xmn_paradox", "&Paradox...", 25),
    I("xmn_paradox3", "...&3.x", "", 25),
    I("xmn_paradox4", "...&4.x", "", 25),
    E(),
    S("xmn_foxpro", "&FoxPro...", 25),
    I("xmn_foxpro20", "...2.0", "", 25),
    I("xmn_paradox25", "...2.5", "", 25),
    I("xmn_paradox26", "...2.6", "", 25),
    I("xmn_paradox30", "...3.0", "", 25),
    E(),
    S("xmn_excell", "&Excel...", 25),
    I("xmn_excell30", "...3.0", "", 25),
    I("xmn_excel40", "...4.0", "", 25),
    I("xmn_excell50", "...5.0", "", 25),
    E(),
    E(),
    X(),
    I("xmn_insertdate", "&Datę", "", 7007),
    I("xmn_inserttime", "&Godzinę", "", 7006),
    I("mn_insertfileinfo", "&Informacje o pliku", "", 7007),
    X(),
    I("xmn_inserttextfile", "Plik &tekstowy", "", 7008),
    E(),

    M("xmnm_commands", "Poleceni&a", 0),
    I("xmn_preparetoupload", "&Przygotuj do przesłania na serwer", "", 7009),
    X(),
    I("mn_verifylinks", "&Aktualność odnośników", "", 7010),
    I("mn_CopySite", "&Kopiuj witrynę", "", 7011),
    X(),
    I("xmn_ustawzmienne", "&Ustaw zmienne", "", 7012),
    I("xmn_finishaddress", "&Dokończ adres", "Ctrl+Q", 7013),
    X(),
    I("xmn_frame", "&Obramowanie", "", 7014),
    X(),
    I("mn_valtostring", "&Zapisz słownie", "", 7015),
    X(),
    I("xmn_jumptolabel", "Skocz do &etykiety", "", 7016),
    X(),
    I("mn_tools", "&Narzędzia...", "", 7017),
    X(),
    I("xmn_checkspeeling", "&Sprawdź pisownię", "", 7018),
    E(),

    M("mnm_viewer", "P&rzeglądarka", 7020),
    I("xmn_htmlview", "Zewnętrzny &podgląd dokumentu", "Ctrl+Shift+F12", 7020),
    I("mn_internal_view", "&Wewnętrzny podgląd dokumentu", "F5", 7020),
    X(),
    I("mn_view_always", "&Otwieraj zawsze..."),
    E(),

    M("mnm_style", "S&tyle", 0),
    I("mn_stylecreator", "&Kreator styli"),
    I("mn_stylesheet", "Kreator &arkusza styli"),
    I("mn_ExtendedStyleCreator", "Rozszerzony kreator styli"),
    X(),
    I("mn_useexternal", "&Użyj zewnętrznego arkusza"),
    X(),
    I("mn_ShadowedText", "&Napis z cieniem"),
    E(),

    M("xmnm_tools", "&Narzędzia", 1),
    I("mn_channelwizard", "Kreator kanałów informacyjnych", "Shift+F2"),
    I("xmn_mapmaking", "Kreator map", "Shift+F3"),
    I("xmn_javascriptwizard", "Kreator JavaScript'u", "Shift+F4"),
    I("xmn_splistwizard", "Kreator &wykazu", "Shift+F5"),
    I("xmn_listwizard", "Kreator &list", "Shift+F6"),
    I("xmn_tablecreator", "Kreator &tabel", "Shift+F7"),
    I("xmn_colswizard", "Kreator &kolumn", "Shift+F8"),
    I("xmn_frameswizard", "Kreator &ramek", "Shift+F9"),
    I("xmn_contentscreator", "Kreator &spisu treści", "Shift+F11"),
    I("xmn_linkscontext", "Kreator spisu &odnośników", "Shift+F12"),
    X(),
    I("xmn_quicktable", "Szybka tabela"),
    I("xmn_quicklist", "Szybka lista"),
    X(),
    I("xmn_quickstart", "S&zybki start"),
    E(),

    M("xmnm_view", "&Widok", 1),
    I("xmn_tools_visible", "Listwa &narzędziowa", "", 18, Check),
    I("xmn_status_visible", "Listwa &statusu", "", 18, Check),
    I("xmn_filemanager_visible", "&Menadżer plików", "", 18, Check),
    I("xmn_windowsmanager_visible", "&Otwarte pliki", "", 18, Check),
    I("xmn_symbols_visible", "S&ymbole", "", 0, Check),
    I("xmn_fullscreen", "&Pełny ekran", "", 18, Check),
    X(),
    I("xmn_ModeHtml", "Tryb &HTML", "", 0, Check),
    I("xmn_ModeCdf", "Tryb &CDF", "", 0, Check),
    X(),
    I("xmn_warp", "&Zawijaj wiersze", "", 0, Check),
    E(),

    M("xmnm_options", "&Opcje", 1),
    I("xmn_config", "&Konfiguracja...", "", 14),
    I("xmn_customizesetup", "&Dostosuj klawisze...", "", 7003),
    I("mn_tageditor", "&Edytor właściwości...", "", 7030),
    X(),
    S("xmn_charsets", "&Znaki narodowe", 16),
    I("xmn_iso88592", "&ISO-8859-2", "", 16, Check),
    I("xmn_win1250", "&Windows-1250", "", 16, Check),
    I("xmn_ascii", "&ASCII", "", 16, Check),
    I("mn_unicode", "&Unicode", "", 0, Check),
    I("xmn_plcharinne", "I&nne...", "", 16, Check),
    X(),
    I("xmn_symbols", "Zapisz &symbolicznie", "", 16, Check),
    E(),
    I("xmn_language", "&Język dokumentu"),
    E(),

    M("xmnm_windows", "O&kna", 1),
    I("xmn_arrange", "&Kaskada", "", 17, None, 0),
    I("xmn_arrange", "&Sąsiadująco w poziomie", "", 17, None, 1),
    I("xmn_arrange", "Sąsiadująco w &pionie", "", 17, None, 2),
    I("xmn_arrange", "&Uporządkuj ikony", "", 17, None, 3),
    X(),
    I("mn_nextwindow", "&Następne"),
    I("mn_prevwindow", "P&oprzednie"),
    E(),

    M("xmnm_help", "Pomo&c", 0),
    I("xmn_help", "&Pomoc", "F1"),
    I("xmn_help_context", "Pomoc kon&tekstowa", "Shift+F1"),
    I("xmn_htmlhemlp", "Pomoc &HTML"),
    I("xmn_macrohelp", "Pomoc &makrodefinicje"),
    I("xmn_helpchannels", "Pomoc &kanały informacyjne"),
    I("mn_help_styles", "Pomoc &style"),
    X(),
    I("xmn_shortcutslist", "Klawisze skrótu"),
    X(),
    I("xmn_about", "&O programie"),
    I("xmn_aboutinternet", "Orvanta w &Internecie"),
    E(),

    P("xmnm_filemanagermenu"),
    I("mn_fileview", "Pod&gląd"),
    I("xhmn_new", "&Nowy"),
    I("xhmn_insert", "&Wstaw"),
    I("xhmn_open", "&Otwórz"),
    X(),
    I("xhmn_delete", "&Usuń"),
    I("xhmn_rename", "&Zmień nazwę"),
    I("xhmn_copy", "&Kopiuj"),
    I("xmn_convert2", "Konwer&tuj"),
    X(),
    I("xhmn_refresh", "O&dśwież"),
    I("xhmn_hidepanel", "Ukryj &panel"),
    E(),

    P("xmnm_editpopup"),
    I("xmn_tagname", ""),
    X("xmn_editmenuline"),
    I("mn_properties", "&Właściwości...", "F4", 0, Hidden),
    I("xmn_item", ""),
    I("xmn_item2", ""),
    I("xmn_item3", "", "", 0, Hidden),
    X(),
    S("xmn_files2", "&Pliki", 0),
    I("xmn_new2", "&Nowy"),
    I("xmn_open2", "&Otwórz"),
    I("xmn_save2", "&Zapisz"),
    I("xmn_saveas2", "Zapisz &jako"),
    E(),
    X(),
    I("xmn_close1", "&Zamknij"),
    I("xmn_closeall1", "Zamknij wsz&ystkie"),
    X(),
    I("mn_undo1", "&Cofnij"),
    I("xmn_paste1", "Ws&taw"),
    I("xmn_selectall2", "Zaznacz w&szystko"),
    X(),
    I("xmn_docinfo1", "O &dokumencie"),
    E(),

    P("xmnm_dir"),
    I("xmn_createdir", "&Utwórz katalog"),
    I("xmn_refreshdir", "&Odśwież katalog"),
    X(),
    I("xmn_hidefiles", "Ukryj &panel"),
    E(),

    P("xmnm_panels"),
    I("xpmn_hidepanel", "Ukryj &panel"),
    I("xmn_customize", "&Dostosuj", "", 0, Hidden),
    X(),
    I("xpmn_cancel", "&Anuluj"),
    E(),

    P("xmnm_projects"),
    I("xcommand2", "&Wstaw plik"),
    I("xcommand1", "&Nowy projekt"),
    I("xcommand4", "&Otwórz"),
    I("xmn_openall", "Otwór&z wszystkie pliki"),
    I("mn_rename", "Zmień n&azwę"),
    I("xcommand3", "&Usuń"),
    X(),
    I("xcommand5", "O projekcie"),
    I("mn_checkprolinks", "Aktualność odsyłaczy"),
    I("xcommand12", "Przygotuj do przesłania"),
    I("mn_generateproject", "Generuj projekt"),
    X(),
    I("xmn_convert", "&Konwertuj..."),
    E(),
};

// The menus whose enabled state follows the HTML and channel modes, and the two mode marks.
const char *const ModeItems[] = {"xmn_charsets", "xmnm_tools", "xmnm_insert", "xmn_ModeHtml", "xmn_ModeCdf"};

// Tree's literals are UTF-8, so Polish captions need this conversion before Qt shows them.
QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A file path as a menu caption: its "&" are letters, not access marks.
QString PathCaption(const QString &path)
{
    QString caption = path;
    // For example, the path "A&B.html" becomes "A&&B.html", which the menu shows as A&B.html with
    // no underlined letter.
    caption.replace(u'&', QStringLiteral("&&"));
    return caption;
}

// Returns -1 for items with no "index" property, so an ordinary item compares like Entry's
// no-index value.
int IndexOf(const QAction *action)
{
    const QVariant index = action->property("index");
    return index.isValid() ? index.toInt() : -1;
}

} // namespace

// Names of menus are never stored in m_items, so Action would already fall back to a menu's own
// action. The extra Menu check makes the menu win if an item ever shares its name. For example,
// xmn_charsets is a sub-menu, so the toolbars get its menuAction.
MenuBarController::MenuBarController(QMainWindow *mainWindow, QMdiArea *area, ToolbarsController *toolbars)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_area(area)
{
    setObjectName(QStringLiteral("MenuBarController"));
    Build();
    // Without toolbars, nothing is joined and the mode items simply follow the menu commands
    // alone.
    if (toolbars) {
        for (const char *name : ModeItems) {
            const QString itemName = Text(name);
            QAction *item = Action(itemName);
            if (QMenu *menu = Menu(itemName))
                item = menu->menuAction();
            toolbars->JoinModeItem(itemName, item);
        }
    }
}

// The pop-up menus are children of the main window and not of the controller, so they must be
// deleted here. A QPointer whose menu is already gone yields nullptr, and deleting nullptr does
// nothing.
MenuBarController::~MenuBarController()
{
    // The pop-up menus are not in the bar: they go with the controller.
    for (const QPointer<QMenu> &popup : m_popups)
        delete popup.data();
}

// Relies on the object name the constructor sets, and only looks at direct children of the main
// window.
MenuBarController *MenuBarController::For(const QMainWindow *mainWindow)
{
    if (!mainWindow)
        return nullptr;
    return mainWindow->findChild<MenuBarController *>(QStringLiteral("MenuBarController"),
                                                      Qt::FindDirectChildrenOnly);
}

void MenuBarController::Build()
{
    m_bar = new QMenuBar(m_mainWindow);
    m_bar->setObjectName(QStringLiteral("MenuBar"));
    m_mainWindow->setMenuBar(m_bar);

    // Acts as a stack. Each Sub, Item and Separator needs a menu already open, and each End must
    // match one Menu, Popup or Sub. The tree keeps these pairs balanced.
    QList<QMenu *> open;   // the menu being filled and the menus it is in
    for (const Entry &entry : Tree) {
        const QString name = Text(entry.name);
        switch (entry.kind) {
        case Kind::Menu:
        case Kind::Popup:
        case Kind::Sub: {
            QMenu *menu = nullptr;
            if (entry.kind == Kind::Menu) {
                // Menus of the bar appear in the order they are listed in Tree.
                menu = m_bar->addMenu(Text(entry.caption));
            } else if (entry.kind == Kind::Sub) {
                menu = open.last()->addMenu(Text(entry.caption));
            } else {
                // A pop-up menu is parented to the main window and never added to the bar.
                // m_popups keeps it for Popups, Dump and the destructor.
                menu = new QMenu(m_mainWindow);
                m_popups << menu;
            }
            menu->setObjectName(name);
            // Naming the menu's action as well lets Action and Dump identify it by the same name
            // as the menu.
            menu->menuAction()->setObjectName(name);
            menu->menuAction()->setProperty("helpContext", entry.help);
            // A later menu with the same name would replace the earlier one in this lookup.
            m_menus.insert(name, menu);
            open << menu;
            break;
        }
        case Kind::End:
            open.removeLast();
            break;
        case Kind::Separator: {
            QAction *separator = open.last()->addSeparator();
            separator->setObjectName(name);
            // Separators are kept in m_items only so that a named separator can be found.
            // BindCommands and SetHandler both skip them.
            m_items << separator;
            break;
        }
        case Kind::Item: {
            QAction *item = open.last()->addAction(Text(entry.caption));
            item->setObjectName(name);
            item->setProperty("helpContext", entry.help);
            if (entry.index >= 0)
                item->setProperty("index", entry.index);
            // An empty key string means no shortcut. PortableText parses keys such as
            // "Ctrl+Shift+F12" the same way on every platform.
            if (*entry.key)
                item->setShortcut(QKeySequence(Text(entry.key), QKeySequence::PortableText));
            item->setCheckable((entry.flags & Check) != 0);
            item->setVisible((entry.flags & Hidden) == 0);
            // SetHandler reads this property, so an item flagged Off stays disabled even after it
            // receives a command.
            item->setProperty("alwaysOff", (entry.flags & Off) != 0);
            item->setEnabled(false);   // until it is given its command
            // The lambda passes only the action. RunItem looks up its handler when the item is
            // triggered, so a handler given later is still used.
            connect(item, &QAction::triggered, this, [this, item] { RunItem(item); });
            m_items << item;
            break;
        }
        }
    }

    // Both captions are refreshed each time their menu opens, so they never show a stale window's
    // state.
    connect(Menu(QStringLiteral("xmnm_edit")), &QMenu::aboutToShow, this, &MenuBarController::UpdateRepeatCaption);
    connect(Menu(QStringLiteral("xmnm_windows")), &QMenu::aboutToShow, this, &MenuBarController::RefreshWindowList);
}

QMenuBar *MenuBarController::Bar() const
{
    return m_bar;
}

// A linear search over m_items in tree order, where the first match wins and gone items are
// skipped. An index of -1 matches any index, so Action("mn_lastopen") returns the slot with index
// 0.
QAction *MenuBarController::Action(const QString &name, int index) const
{
    for (const QPointer<QAction> &item : m_items) {
        if (item && item->objectName() == name && (index < 0 || IndexOf(item) == index))
            return item;
    }
    if (QMenu *menu = Menu(name))
        return menu->menuAction();
    return nullptr;
}

QMenu *MenuBarController::Menu(const QString &name) const
{
    return m_menus.value(name);
}

// An entry can be nullptr if its menu was deleted outside the controller.
QList<QMenu *> MenuBarController::Popups() const
{
    QList<QMenu *> popups;
    for (const QPointer<QMenu> &popup : m_popups)
        popups << popup.data();
    return popups;
}

void MenuBarController::BindCommands(CommandRegistry &commands)
{
    // Each slot of a control array is declared under the shared name with its own index. Ordinary
    // items are declared with index -1.
    for (const QPointer<QAction> &item : std::as_const(m_items)) {
        if (item && !item->isSeparator())
            commands.DeclareMenuItem(item->objectName(), IndexOf(item));
    }
    // From then on, every handler change reported by the registry is passed to SetHandler. The
    // connection's context is the controller, so it ends when the controller is destroyed.
    connect(&commands, &CommandRegistry::MenuHandlerChanged, this, [this, &commands](const QString &name, int index) {
        SetHandler(name, commands.MenuHandlerOf(name, index), index);
    });
}

// An index of -1 applies the handler to every item of that name; for example, all four mn_lastopen
// slots at once. SetHandler("xmn_arrange", h, 2) reaches only the third arrange item. An empty
// handler removes the entry and disables the item.
bool MenuBarController::SetHandler(const QString &name, std::function<void(QAction *)> handler, int index)
{
    bool found = false;
    for (const QPointer<QAction> &item : m_items) {
        if (!item || item->isSeparator() || item->objectName() != name || (index >= 0 && IndexOf(item) != index))
            continue;
        found = true;
        if (handler)
            m_handlers.insert(item, handler);
        else
            m_handlers.remove(item);
        item->setEnabled(handler && !item->property("alwaysOff").toBool());
    }
    return found;
}

// Items without a handler do nothing. Those items are normally disabled, since SetHandler enables
// only items that have one.
void MenuBarController::RunItem(QAction *action)
{
    const auto found = m_handlers.constFind(action);
    if (found == m_handlers.constEnd())
        return;
    // The copy is needed because the handler may call SetHandler, which changes m_handlers and can
    // invalidate what found refers to.
    const std::function<void(QAction *)> handler = *found;   // the command may replace it
    // The command may delete its own action, so the check afterwards goes through a QPointer
    // instead of the raw pointer.
    const QPointer<QAction> alive(action);
    // A command's run-time error ends the command, not the program: the user is told why.
    try {
        handler(action);
    } catch (const OrvError &error) {
        // Only OrvError is caught here; any other exception leaves RunItem.
        ShowError(error.message());
    }
    // A check mark shows the active window's state, whatever the click did to the item.
    if (alive && alive->isCheckable())
        ApplyCurrentWindow();
}

void MenuBarController::ApplyCurrentWindow()
{
    // Does nothing while no editor window is active.
    if (TEditor *editor = CurEditor.data())
        ApplyWindowMenuState(*editor);
}

void MenuBarController::ApplyWindowMenuState(TEditor &editor)
{
    // The context menu is shared: the active window pops it up and fills its tag items.
    editor.xmnm_editpopup = Menu(QStringLiteral("xmnm_editpopup"));
    // Names missing from the tree are passed over without error.
    auto check = [this](const char *name, bool on) {
        if (QAction *item = Action(Text(name)))
            item->setChecked(on);
    };
    check("xmn_warp", editor.WordWrapChecked);
    check("xmn_symbols", editor.SymbolsChecked);
    check("xmn_ModeHtml", editor.ModeHtmlChecked);
    check("xmn_ModeCdf", editor.ModeCdfChecked);
    check("xmn_win1250", editor.CharSetMarks.Win1250);
    check("xmn_iso88592", editor.CharSetMarks.Iso88592);
    check("xmn_ascii", editor.CharSetMarks.Ascii);
    check("mn_unicode", editor.CharSetMarks.Unicode);
    check("xmn_plcharinne", editor.CharSetMarks.Other);

    // The four slots, with indices 0 to 3, match Tree's mn_lastopen rows. RecentFileCaptions must
    // have at least four entries.
    for (int i = 0; i < 4; ++i) {
        QAction *item = Action(QStringLiteral("mn_lastopen"), i);
        if (!item)
            continue;
        const QString path = editor.RecentFileCaptions[static_cast<size_t>(i)];
        // The full path is stored for the item's command to read, because the caption may have "&"
        // doubled or be the empty-slot text.
        item->setProperty("path", path);
        item->setText(path.isEmpty() ? Text(EmptyRecentFile) : PathCaption(path));
    }
    ShowRepeatCaption(&editor);
}

void MenuBarController::UpdateRepeatCaption()
{
    ShowRepeatCaption(CurEditor.data());
}

// Falls back to RepeatCaption when there is no editor, or when the editor's own caption is empty.
void MenuBarController::ShowRepeatCaption(const TEditor *editor)
{
    QAction *item = Action(QStringLiteral("xmn_repeatlastinsertion"));
    if (!item)
        return;
    const QString caption = editor ? editor->RepeatLastInsertionCaption : QString();
    item->setText(caption.isEmpty() ? Text(RepeatCaption) : caption);
}

// The window list at the end of "&Okna": one item per child window of the main window, the
// active one checked; choosing one activates it.
void MenuBarController::RefreshWindowList()
{
    // The list is rebuilt each time the menu opens. The separator and items added last time are
    // first removed and deleted, so entries never pile up.
    QMenu *menu = Menu(QStringLiteral("xmnm_windows"));
    for (const QPointer<QAction> &item : m_windowListItems) {
        if (item)
            menu->removeAction(item);
        delete item.data();
    }
    m_windowListItems.clear();
    // Without an area there are no windows to list, so the menu keeps only its tree items.
    if (!m_area)
        return;
    QMdiArea *area = m_area;
    // Windows are numbered 1, 2, 3, and so on in creation order. For example, the third window
    // created appears as "&3 title", reachable with the key 3.
    const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    m_windowListItems << menu->addSeparator();
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        ++number;
        // Prefers the title of the editor inside the sub-window, and uses the frame's own title
        // only when the sub-window has no widget.
        const QString title = window->widget() ? window->widget()->windowTitle() : window->windowTitle();
        QAction *item = menu->addAction(u'&' + QString::number(number) + u' ' + PathCaption(title));
        item->setCheckable(true);
        item->setChecked(window == area->activeSubWindow());
        // If a window closes while its item still exists, the QPointer becomes null and choosing
        // the item does nothing.
        const QPointer<QMdiSubWindow> target(window);
        connect(item, &QAction::triggered, this, [area, target] {
            if (target)
                area->setActiveSubWindow(target);
        });
        m_windowListItems << item;
    }
}

// Each line is indented two spaces per level, then shows name(index) "caption" shortcut #help and,
// where true, off, hidden and [x] or [ ]. For example, a disabled save item at depth 1 reads:
// xmn_save "&Zachowaj" Ctrl+S #4 off.
QString MenuBarController::Dump() const
{
    QString out;
    auto line = [&out](int depth, const QAction *item) {
        out += QString(depth * 2, u' ');
        if (item->isSeparator()) {
            out += u'-';
            if (!item->objectName().isEmpty())
                out += u' ' + item->objectName();
            out += u'\n';
            return;
        }
        out += item->objectName();
        const int index = IndexOf(item);
        if (index >= 0)
            out += u'(' + QString::number(index) + u')';
        out += QStringLiteral(" \"") + item->text() + u'"';
        if (!item->shortcut().isEmpty())
            out += u' ' + item->shortcut().toString(QKeySequence::PortableText);
        out += QStringLiteral(" #") + QString::number(item->property("helpContext").toInt());
        if (!item->isEnabled())
            out += QStringLiteral(" off");
        if (!item->isVisible())
            out += QStringLiteral(" hidden");
        if (item->isCheckable())
            out += item->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        out += u'\n';
    };
    std::function<void(const QMenu *, int)> walk = [&](const QMenu *menu, int depth) {
        for (const QAction *item : menu->actions()) {
            // Window-list items are left out, so the dump depends only on the tree and the items'
            // state, not on which windows are open.
            if (m_windowListItems.contains(const_cast<QAction *>(item)))
                continue;
            line(depth, item);
            if (item->menu())
                walk(item->menu(), depth + 1);
        }
    };
    // The bar's actions are the menu titles; each is written at depth 0 and its menu is walked
    // from depth 1.
    for (const QAction *title : m_bar->actions()) {
        line(0, title);
        walk(title->menu(), 1);
    }
    // The pop-up menus follow the bar, each under a "popup name" line, in the order of m_popups.
    for (const QPointer<QMenu> &popup : m_popups) {
        out += QStringLiteral("popup ") + popup->objectName() + u'\n';
        walk(popup, 1);
    }
    return out;
}

} // namespace orv

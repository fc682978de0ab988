/*
 * Builds the left panel's tab control with its five pages, gives the fast-insert and bookmark
 * pages their lists, and turns the tab control's presses, moves and focus into the panel's
 * signals. The bookmark imports fill their lists through a sink that sorts each title in and
 * stores its record number; a double click reads that number back to insert the bookmark. The tab
 * bar's filter also hands Alt shortcuts whose letter a menu shares to the menu bar given by
 * SetMenuBar; until then, those letters choose pages.
 */
#include "mainwindow/panels/PanelsLeftPanel.h"

#include "core/ListFiles.h"
#include "core/StatusBar.h"
#include "mainwindow/panels/FastInsertPage.h"
#include "mainwindow/panels/ProjectPanel.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/panels/WindowManagerPanel.h"
#include "site/BookmarkImport.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

QListWidget *NewList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

// Adds each imported entry to `list` in its sorted place, with its record number.
BookmarkSink SortedInto(QListWidget *list)
{
    // The list is cleared when the sink is made, before the import runs, so each import starts
    // from an empty list; the sink keeps the raw list pointer and must not outlive the list.
    list->clear();
    return [list](const QString &title, int record) {
        // AddSorted gives the row the title went into, and that row's item carries the record
        // under Qt::UserRole.
        list->item(AddSorted(list, title))->setData(Qt::UserRole, record);
    };
}

// The record number of the list's chosen entry; 0 (no record) when none is chosen.
int ChosenRecord(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // For example, an entry stored with record 12 gives 12; with no current item the result is 0.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Opens the first menu of the menu bar whose mnemonic is key, when one is on show and enabled;
// false when there is none.
bool OpenMenuWithMnemonic(QMenuBar *bar, const QKeySequence &key)
{
    // Returning false lets the shortcut go on to the tab bar, which then chooses the page.
    if (!bar || !bar->isVisible())
        return false;
    for (QAction *action : bar->actions()) {
        // Hidden, disabled and menu-less entries are skipped; QKeySequence::mnemonic turns
        // "&Pliki" into Alt+P, which is compared with the shortcut's key.
        if (action->isVisible() && action->isEnabled() && action->menu()
            && QKeySequence::mnemonic(action->text()) == key) {
            // Making the entry the active action opens its menu as Alt and the letter would.
            bar->setActiveAction(action);
            return true;
        }
    }
    return false;
}

} // namespace

LeftPanel::LeftPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Menadzerplikow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1);

    Files = new FileManagerPanel(SSTab1);
    SSTab1->addTab(Files, QStringLiteral("&Pliki"));

    Opened = new WindowManagerPanel(SSTab1);
    SSTab1->addTab(Opened, QStringLiteral("&Otwarte"));

    auto *projects = new QWidget(SSTab1);
    auto *projectsLayout = new QVBoxLayout(projects);
    projectsLayout->setContentsMargins(2, 2, 2, 2);
    Projects = new ProjectPanel(projects);
    // Lista2 is the project panel's own list, laid out on this page; the field only references it.
    Lista2 = Projects->Lista2;
    projectsLayout->addWidget(Lista2);
    SSTab1->addTab(projects, QStringLiteral("P&rojekty"));

    auto *fast = new QWidget(SSTab1);
    auto *fastLayout = new QVBoxLayout(fast);
    fastLayout->setContentsMargins(2, 2, 2, 2);
    FastInsertList = NewList(QStringLiteral("FastInsertList"), fast);
    fastLayout->addWidget(FastInsertList);
    FastInsert = new FastInsertPage(FastInsertList);
    SSTab1->addTab(fast, QStringLiteral("&Szybkie"));

    auto *bookmarks = new QWidget(SSTab1);
    auto *bookmarksLayout = new QVBoxLayout(bookmarks);
    bookmarksLayout->setContentsMargins(2, 2, 2, 2);
    bookmarksLayout->addWidget(new QLabel(QStringLiteral("MS Internet Explorer"), bookmarks));
    ExplorerBookMarksList = NewList(QStringLiteral("ExplorerBookMarksList"), bookmarks);
    // Both lists get stretch 1, so they share the page's height equally while the labels keep
    // their size.
    bookmarksLayout->addWidget(ExplorerBookMarksList, 1);
    bookmarksLayout->addWidget(new QLabel(QStringLiteral("Netscape Navigator"), bookmarks));
    NetscapeBookMarksList = NewList(QStringLiteral("NetscapeBookMarksList"), bookmarks);
    bookmarksLayout->addWidget(NetscapeBookMarksList, 1);
    SSTab1->addTab(bookmarks, QStringLiteral("&Zakładki"));

    connect(ExplorerBookMarksList, &QListWidget::itemDoubleClicked, this, [this] { ExplorerBookMarksList_DblClick(); });
    connect(NetscapeBookMarksList, &QListWidget::itemDoubleClicked, this, [this] { NetscapeBookMarksList_DblClick(); });
    // currentChanged also fires for Ctrl+Tab, so a page chosen by keyboard rebuilds the
    // open-documents list too.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    // The file manager's pop-up panel is forwarded; the other pages report none.
    connect(Files, &FileManagerPanel::PopupPanelSet, this, &LeftPanel::PopupPanelSet);
    // The tab widget and its tab bar are watched, not the pages' contents, so clicks inside a page
    // emit nothing here. Mouse tracking on the tab bar lets moves without a pressed button reset
    // the status bar.
    SSTab1->installEventFilter(this);
    SSTab1->tabBar()->installEventFilter(this);
    SSTab1->tabBar()->setMouseTracking(true);
}

void LeftPanel::SetMenuBar(QMenuBar *bar)
{
    m_menuBar = bar;
}

void LeftPanel::FillProjectList()
{
    Projects->SelectProjects();
}

void LeftPanel::ImportExplorerFavorites()
{
    orv::ImportExplorerFavorites(SortedInto(ExplorerBookMarksList));
}

void LeftPanel::ImportNetscapeBookmarks()
{
    orv::ImportNetscapeBookmarks(SortedInto(NetscapeBookMarksList));
}

void LeftPanel::ExplorerBookMarksList_DblClick()
{
    InsertExplorerBookmark(ChosenRecord(ExplorerBookMarksList));
}

void LeftPanel::NetscapeBookMarksList_DblClick()
{
    InsertNetscapeBookmark(ChosenRecord(NetscapeBookMarksList));
}

void LeftPanel::SSTab1_Click()
{
    // The list is rebuilt on every page change, not only when "&Otwarte" is chosen, so it is
    // current whenever that page comes into view.
    Opened->RebuildList();
    emit PopupPanelSet(1);
}

void LeftPanel::SSTab1_GotFocus()
{
    emit PopupPanelSet(1);
}

void LeftPanel::SSTab1_MouseDown(int Button, const QPoint &globalPos)
{
    // Every press sets panel 1, whatever the button; only a right press also asks for the menu.
    emit PopupPanelSet(1);
    if (Button == 2)
        emit PanelsMenuRequested(globalPos);
}

void LeftPanel::SSTab1_MouseMove()
{
    ShowReadyStatus();
}

bool LeftPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only an ambiguous shortcut, one a menu and a page both claim, is taken over; a letter only a
    // page has still chooses that page.
    if (watched == SSTab1->tabBar() && event->type() == QEvent::Shortcut) {
        // The pages share their letters with the menus ("&Pliki", "&Okna"/"&Otwarte",
        // "&Style"/"&Szybkie"). Alt and a letter always opens the menu: the page is chosen
        // with the mouse or Ctrl+Tab in the panel.
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        // The shortcut is swallowed only when a menu opened; when none matched it goes on and the
        // tab bar chooses the page.
        if (shortcut->isAmbiguous() && OpenMenuWithMnemonic(m_menuBar, shortcut->key()))
            return true;
    }
    if (watched == SSTab1 || watched == SSTab1->tabBar()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Right gives 2, left gives 1, and any other button, such as the middle one, gives 4.
            const int button = mouse->button() == Qt::RightButton ? 2 : mouse->button() == Qt::LeftButton ? 1 : 4;
            SSTab1_MouseDown(button, mouse->globalPosition().toPoint());
            break;
        }
        case QEvent::MouseMove:
            SSTab1_MouseMove();
            break;
        case QEvent::FocusIn:
            SSTab1_GotFocus();
            break;
        default:
            break;
        }
    }
    // Except for the ambiguous shortcut handled above, the base filter is returned, so presses,
    // moves and focus still reach the tab control.
    return QWidget::eventFilter(watched, event);
}

} // namespace orv

#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QListWidget;
class QMenuBar;
class QTabWidget;

namespace orv {

class FastInsertPage;
class FileManagerPanel;
class ProjectPanel;
class WindowManagerPanel;

// The main window's left panel Menadzerplikow: the tab control SSTab1 with the pages "&Pliki"
// (the file manager), "&Otwarte" (the open documents), "P&rojekty" (the project list),
// "&Szybkie" (the fast-insert list) and "&Zakładki" (the bookmark lists). The panel owns its
// pages; the lists of the last three are filled by the parts of the program that keep them.
//
// It only references the main window's menu bar (SetMenuBar), whose menus Alt and a letter open
// in preference to the pages. What its clicks mean for the main window (the panel a pop-up
// belongs to, the panel menu) it reports by signals.
class LeftPanel : public QWidget
{
    Q_OBJECT

public:
    explicit LeftPanel(QWidget *parent = nullptr);

    QTabWidget *SSTab1 = nullptr;
    FileManagerPanel *Files = nullptr;
    WindowManagerPanel *Opened = nullptr;
    // The project panel and its list Lista2.
    ProjectPanel *Projects = nullptr;
    QListWidget *Lista2 = nullptr;
    QListWidget *FastInsertList = nullptr;
    // Counts inserted files into FastInsertList and inserts the one double-clicked there.
    FastInsertPage *FastInsert = nullptr;
    QListWidget *ExplorerBookMarksList = nullptr;
    QListWidget *NetscapeBookMarksList = nullptr;

    // The menu bar whose menus share their letters with the pages; none: the pages' letters
    // choose the pages.
    void SetMenuBar(QMenuBar *bar);

    // Lists the projects: the names, without extension, of the files in ProgramDir + "PROJEKTY/"
    // (folders skipped) in Polish alphabetical order, and puts the project panel in the mode
    // that lists them.
    void FillProjectList();

    // The bookmark lists, filled once at start as [Import] asks: each entry shows its title and
    // carries its record number in its import's cache (Qt::UserRole), in Polish order. Each
    // import starts its list afresh; one that fails raises OrvError and keeps what it listed.
    void ImportExplorerFavorites();
    void ImportNetscapeBookmarks();
    // A double click inserts a link to the chosen entry into the active document, around the
    // selection when there is one.
    void ExplorerBookMarksList_DblClick();
    void NetscapeBookMarksList_DblClick();

    // Another page was chosen: the list of open documents is rebuilt, whichever page it is.
    void SSTab1_Click();
    void SSTab1_GotFocus();
    // Button 2 also asks for the panel pop-up menu "xmnm_panels" at globalPos.
    void SSTab1_MouseDown(int Button, const QPoint &globalPos);
    // The mouse over the tabs: the status bar shows "Gotowy".
    void SSTab1_MouseMove();

signals:
    // The main window's PopupPanel: which panel the panel pop-up belongs to.
    void PopupPanelSet(int panel);
    // The panel pop-up menu is asked for at a point of the screen.
    void PanelsMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QMenuBar> m_menuBar;
};

} // namespace orv

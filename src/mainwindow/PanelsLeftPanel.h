#pragma once

#include <QPoint>
#include <QWidget>

class QListWidget;
class QTabWidget;

namespace orv {

class FileManagerPanel;
class WindowManagerPanel;

// The main window's left panel Menadzerplikow: the tab control SSTab1 with the pages "&Pliki"
// (the file manager), "&Otwarte" (the open documents), "P&rojekty" (the project list),
// "&Szybkie" (the fast-insert list) and "&Zakładki" (the bookmark lists). The panel owns its
// pages; the lists of the last three are filled by the parts of the program that keep them.
class LeftPanel : public QWidget
{
    Q_OBJECT

public:
    explicit LeftPanel(QWidget *parent = nullptr);

    QTabWidget *SSTab1 = nullptr;
    FileManagerPanel *Files = nullptr;
    WindowManagerPanel *Opened = nullptr;
    QListWidget *Lista2 = nullptr;
    QListWidget *FastInsertList = nullptr;
    QListWidget *ExplorerBookMarksList = nullptr;
    QListWidget *NetscapeBookMarksList = nullptr;

    // Lists the projects: the names, without extension, of the files in ProgramDir + "PROJEKTY/"
    // (folders skipped) in Polish alphabetical order, and marks the list as the project list.
    void FillProjectList();

    // Another page was chosen: the list of open documents is rebuilt, whichever page it is.
    void SSTab1_Click();
    void SSTab1_GotFocus();
    // Button 2 also shows the panel pop-up menu "xmnm_panels" at globalPos.
    void SSTab1_MouseDown(int Button, const QPoint &globalPos);
    // The mouse over the tabs: the status bar shows "Gotowy".
    void SSTab1_MouseMove();

signals:
    // The main window's PopupPanel: which panel the panel pop-up belongs to.
    void PopupPanelSet(int panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace orv

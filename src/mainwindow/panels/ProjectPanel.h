#pragma once

#include "platform/FolderListWidgets.h"
#include "site/ProjectListPort.h"
#include "site/ProjectOperations.h"

#include <QListWidget>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QMimeData;

namespace orv {

// The list of the page "P&rojekty": one row selected at a time, kept in the program's sorted
// order by whoever adds to it. A row dragged out of it (with any button but the right one)
// carries what DragData makes of the row; DragData giving nothing drags nothing. The list takes
// no drops. The right button and the context-menu key ask for the project menu.
class ProjectListBox : public DragOutList
{
    Q_OBJECT

public:
    explicit ProjectListBox(QWidget *parent = nullptr);

    // The selected row's text; "" when no row is selected.
    QString Text() const;
    // The rows, replaced as a whole.
    void SetRows(const QStringList &rows);
    // Adds a row at its sorted place.
    void AddRow(const QString &text);
    // Removes the selected row.
    void RemoveSelectedRow();

    // What a row dragged out of the list carries (the caller's QDrag takes it over); nullptr:
    // the row is not dragged.
    std::function<QMimeData *(const QString &row)> DragData;

protected:
    QMimeData *DraggedData() override;
};

// The project panel: the list Lista2 in one of two modes. Listing the projects (ProjectsListed)
// it shows every project's name; listing the files of the open project (CurProjectName) it
// shows ".." and the project's entries. Double-clicking a project opens it, double-clicking
// ".." goes back to the projects, double-clicking a file opens the file.
//
// The commands of the project menu work on the selected row and the mode: they call the
// project operations of the site folder and show their result in the list. The menu is the
// main window's (SetMenu); its items show the captions and visibility of the current mode
// from the first choice of a mode on, whichever editor window is open, or none.
class ProjectPanel : public QObject, public ProjectListRefresh
{
    Q_OBJECT

public:
    explicit ProjectPanel(QWidget *parent = nullptr);

    ProjectListBox *Lista2 = nullptr;

    // The project menu "xmnm_projects"; it takes the captions of the mode in force, when one
    // was chosen.
    void SetMenu(QMenu *menu);

    // Lists the projects, sorted (nothing else changes).
    void FillProjectList();
    // The projects mode: the menu's items for projects, and the projects listed afresh.
    void SelectProjects();
    // The files mode: the menu's items for the files of a project (the list is left alone).
    void SelectFiles();

    // What the panel shows, for the commands that hand the project to a dialog.
    ProjectPanelState State() const;

    // "&Otwórz": opens the selected project (its files are listed), or, listing a project's
    // files, the selected file in an editor window.
    void Command4_Click();
    // A double click: ".." goes back to the projects, any other row is opened.
    void Lista2_DblClick();
    // "&Nowy projekt" listing the projects, "Wstaw &otwarte" listing a project's files.
    void Command1_Click();
    // "&Wstaw plik": a chosen file joins the open project (listing its files only).
    void Command2_Click();
    // "Otwór&z wszystkie pliki": every file of the selected project in an editor window.
    void mn_openall_Click();
    // "&Zmień nazwę": the selected project, or the selected file and its entry.
    void RenamePro_Click();
    // "&Usuń projekt" deletes the selected project, "&Usuń plik" takes the selected entry out
    // of the open project (its file stays).
    void Command3_Click();
    // "&Konwertuj...": the converter for the selected project, or for the selected file.
    void mn_convert_Click();
    // "O projekcie": the statistics of the selected project, or of the open one.
    void Command5_Click();
    // "Przygotuj do przesłania": upload preparation for the selected project, or for the
    // project whose files are shown.
    void Command12_Click();
    // "Aktualność odsyłaczy": the outside links of the selected project, or of the project
    // whose files are shown.
    void mn_checkprolinks_Click();
    // "Generuj projekt": the generator; a project written is listed with the others.
    void mn_generateproject_Click();
    // A site tool wrote a project: it joins the list when projects are listed.
    void ProjectAdded() override;

    // The right button or the context-menu key: the project menu at globalPos.
    void Lista2_MouseDown(int Button, const QPoint &globalPos);

    // What a row dragged out of the list carries: the file of a row of the open project as a
    // local-file URL spelled as on disk; nothing for a project, "..", or an empty row.
    QMimeData *RowDragData(const QString &row) const;

private:
    void ShowModeInMenu();

    QPointer<QMenu> m_menu;
    bool m_modeChosen = false;
};

} // namespace orv

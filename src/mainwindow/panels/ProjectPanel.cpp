/*
 * Implements the project list and the controller that switches it between two modes: listing every
 * project, or listing ".." and the entries of the open project. The mode lives in ProjectsListed
 * and CurProjectName, and m_modeChosen records whether a mode has been picked at all. From the
 * first choice of mode on, the project menu takes its captions and visibility from one of two look
 * tables. Each menu handler reads the selected row, calls a project operation and then updates the
 * list by adding, removing or replacing rows. The dialog commands hand their project or file to
 * the dialog through the shared DialogValue before showing it.
 */
#include "mainwindow/panels/ProjectPanel.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/FormatConverter.h"
#include "editor/MainWindowServices.h"
#include "editor/OpenDocument.h"
#include "mainwindow/filemanager/FileManagerFiles.h"
#include "platform/FormRegistry.h"
#include "site/DocumentStatisticsDialog.h"
#include "site/GenerateProjectDialog.h"
#include "site/PrepareToUploadDialog.h"
#include "site/ProjectFile.h"
#include "site/ProjectOperations.h"
#include "site/VerifyLinksDialog.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace orv {

namespace {

// The row that leads from a project's files back to the projects (see Lista2_DblClick).
const QString kParentRow = QStringLiteral("..");

// The full paths (or untitled names) of the open documents, in the order their windows were
// opened.
QStringList OpenDocumentCaptions()
{
    QStringList captions;
    // Only windows tagged "edytor" count, so other registered forms never join a project through
    // "Wstaw otwarte".
    for (QWidget *form : FormRegistry::Forms()) {
        if (FormRegistry::Tag(form) == QLatin1String("edytor"))
            captions << FormRegistry::Caption(form);
    }
    return captions;
}

// How an item of the project menu looks in one mode.
struct ProjectMenuLook
{
    const char *name;
    const char *caption;   // nullptr: as the menu was built
    bool visible;
};

// The items that change with the mode; the others keep their caption and stay shown.
constexpr ProjectMenuLook kProjectsLook[] = {
    {"xmn_openall", nullptr, true},
    {"xcommand1", "&Nowy projekt", true},
    {"xcommand2", nullptr, false},
    {"xcommand3", "&Usuń projekt", true},
    {"xcommand4", "&Otwórz", true},
    {"xcommand5", nullptr, true},
};

// In the files mode, open-all and xcommand5 are hidden and the other four items get captions meant
// for files.
constexpr ProjectMenuLook kFilesLook[] = {
    {"xmn_openall", nullptr, false},
    {"xcommand1", "Wstaw o&twarte", true},
    {"xcommand2", "&Wstaw plik", true},
    {"xcommand3", "&Usuń plik", true},
    {"xcommand4", "&Otwórz plik", true},
    {"xcommand5", nullptr, false},
};

// N is deduced from the table passed in; every action whose object name matches an entry takes
// that entry's caption (when one is given) and visibility, and actions named in no entry are left
// as they are.
template <std::size_t N>
void ApplyLook(QMenu &menu, const ProjectMenuLook (&look)[N])
{
    for (QAction *item : menu.actions()) {
        for (const ProjectMenuLook &entry : look) {
            if (item->objectName() != QLatin1String(entry.name))
                continue;
            if (entry.caption)
                item->setText(QString::fromUtf8(entry.caption));
            item->setVisible(entry.visible);
        }
    }
}

} // namespace

// --- the list -----------------------------------------------------------------------------

ProjectListBox::ProjectListBox(QWidget *parent)
    : DragOutList(parent)
{
    setObjectName(QStringLiteral("Lista2"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Files of a project are dragged out of the list, never dropped on it.
    setDragDropMode(QAbstractItemView::DragOnly);
    setAcceptDrops(false);
}

QString ProjectListBox::Text() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    // The list allows a single selection, so the first selected item is the only one.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void ProjectListBox::SetRows(const QStringList &rows)
{
    // The rows are added in the order given, with no sorting here.
    clear();
    addItems(rows);
}

void ProjectListBox::AddRow(const QString &text)
{
    AddSorted(this, text);
}

void ProjectListBox::RemoveSelectedRow()
{
    const QList<QListWidgetItem *> selected = selectedItems();
    // takeItem detaches the item from the list and delete frees it; nothing happens when no row is
    // selected.
    if (!selected.isEmpty())
        delete takeItem(row(selected.first()));
}

QMimeData *ProjectListBox::DraggedData()
{
    // With no DragData set, nothing is dragged.
    return DragData ? DragData(Text()) : nullptr;
}

// --- the panel ----------------------------------------------------------------------------

ProjectPanel::ProjectPanel(QWidget *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ProjectPanel"));
    // The list is parented to the panel's parent widget, because a QObject cannot be the parent of
    // a widget.
    Lista2 = new ProjectListBox(parent);
    Lista2->DragData = [this](const QString &row) { return RowDragData(row); };
    connect(Lista2, &QListWidget::itemDoubleClicked, this, [this] { Lista2_DblClick(); });
    connect(Lista2, &ProjectListBox::PopupRequested, this,
            [this](const QPoint &globalPos) { Lista2_MouseDown(2, globalPos); });
}

void ProjectPanel::SetMenu(QMenu *menu)
{
    m_menu = menu;
    // A menu handed over before any mode is chosen keeps the captions it was built with until
    // SelectProjects or SelectFiles runs.
    if (m_modeChosen)
        ShowModeInMenu();
}

void ProjectPanel::ShowModeInMenu()
{
    // m_menu is a QPointer, so a destroyed menu reads as null and is simply skipped.
    if (!m_menu)
        return;
    if (ProjectsListed)
        ApplyLook(*m_menu, kProjectsLook);
    else
        ApplyLook(*m_menu, kFilesLook);
}

void ProjectPanel::FillProjectList()
{
    Lista2->SetRows(ProjectNames());
}

void ProjectPanel::SelectProjects()
{
    ProjectsListed = true;
    m_modeChosen = true;
    ShowModeInMenu();
    FillProjectList();
}

void ProjectPanel::SelectFiles()
{
    ProjectsListed = false;
    m_modeChosen = true;
    // The rows are left untouched; callers such as Command4_Click fill them afterwards.
    ShowModeInMenu();
}

ProjectPanelState ProjectPanel::State() const
{
    return {ProjectsListed, Lista2->Text(), CurProjectName};
}

void ProjectPanel::Command4_Click()
{
    const QString selected = Lista2->Text();
    if (selected.isEmpty())
        return;
    if (ProjectsListed) {
        // Opening a project: its name becomes CurProjectName, ProjectIni reads that project's
        // file, the menu switches to the files mode, and the list is replaced with the project's
        // rows.
        CurProjectName = selected;
        ProjectIni.Init(ProjectFilePath(selected));
        SelectFiles();
        // Reading the project never creates it: a project whose file has gone lists ".." alone.
        Lista2->SetRows(ProjectFileRows(selected));
        return;
    }
    // An empty path with the project file still present, for example for "..", returns silently.
    const QString path = ProjectRowPath(CurProjectName, selected);
    if (path.isEmpty()) {
        // The open project's file has gone since its files were listed.
        if (!FileExists(ProjectFilePath(CurProjectName)))
            ShowError(QStringLiteral("Plik ") + ProjectFilePath(CurProjectName) + QStringLiteral(" nie istnieje !"));
        return;
    }
    // After the document opens, SelectFiles applies the files captions to the menu again; the mode
    // itself does not change.
    EnableToolbars();
    OpenDocument(path);
    SelectFiles();
}

void ProjectPanel::Lista2_DblClick()
{
    // ".." means "back" only in the files mode. Any other case goes through Command4_Click, which
    // does nothing when no row is selected.
    if (!ProjectsListed && Lista2->Text() == kParentRow)
        SelectProjects();
    else
        Command4_Click();
}

void ProjectPanel::Command1_Click()
{
    if (ProjectsListed) {
        // The list changes only when CreateNewProject yields a name.
        if (const std::optional<QString> name = CreateNewProject())
            Lista2->AddRow(*name);
        return;
    }
    // The open editor windows' captions are offered to the project, and each entry the operation
    // returns is added at its sorted place.
    for (const QString &entry : AddOpenDocuments(CurProjectName, OpenDocumentCaptions()))
        Lista2->AddRow(entry);
}

void ProjectPanel::Command2_Click()
{
    // Inserting a file has no meaning while projects are listed; the item is also hidden in that
    // mode.
    if (ProjectsListed)
        return;
    if (const std::optional<QString> entry = AddChosenFile(CurProjectName))
        Lista2->AddRow(*entry);
}

void ProjectPanel::mn_openall_Click()
{
    // A row of a project's file list is no project.
    if (!ProjectsListed)
        return;
    for (const QString &file : FilesToOpenAll(Lista2->Text()))
        OpenDocument(file);
}

void ProjectPanel::RenamePro_Click()
{
    const QString selected = Lista2->Text();
    if (ProjectsListed) {
        // The whole list is replaced with the names returned, so the renamed project appears in
        // place of the old name.
        if (const std::optional<QStringList> names = RenameProject(selected))
            Lista2->SetRows(*names);
        return;
    }
    if (const std::optional<QString> entry = RenameProjectEntry(CurProjectName, selected)) {
        // The old row is removed before the new entry is added, so the renamed entry lands at its
        // sorted place.
        Lista2->RemoveSelectedRow();
        Lista2->AddRow(*entry);
    }
}

void ProjectPanel::Command3_Click()
{
    const QString selected = Lista2->Text();
    // One command serves both modes, and the row goes only when the operation reports success.
    const bool removed = ProjectsListed ? DeleteProject(selected) : RemoveProjectEntry(CurProjectName, selected);
    if (removed)
        Lista2->RemoveSelectedRow();
}

void ProjectPanel::mn_convert_Click()
{
    const QString selected = Lista2->Text();
    // Nothing selected, or "..": the converter is handed nothing and converts nothing.
    DialogValue = ProjectsListed ? QStringLiteral("@") + selected : ProjectRowPath(CurProjectName, selected);
    ShowConverter();
}

void ProjectPanel::Command5_Click()
{
    // StatisticsDialogValue picks the project from the panel's state; with no project the dialog
    // is not shown and DialogValue keeps its old value.
    const std::optional<QString> project = StatisticsDialogValue(State());
    if (!project)
        return;
    DialogValue = *project;
    ShowDocumentStatistics();
}

void ProjectPanel::Command12_Click()
{
    const std::optional<QString> project = UploadDialogValue(State());
    if (!project)
        return;
    DialogValue = *project;
    ShowPrepareToUpload();
}

void ProjectPanel::mn_checkprolinks_Click()
{
    const std::optional<QString> project = LinkCheckDialogValue(State());
    if (!project)
        return;
    DialogValue = *project;
    ShowVerifyLinks();
}

void ProjectPanel::mn_generateproject_Click()
{
    // The new project joins the list of projects when that list is shown; a project's files
    // stay shown.
    if (orv::mn_generateproject_Click())
        ProjectAdded();
}

void ProjectPanel::ProjectAdded()
{
    // The projects list is rebuilt in full; while a project's files are shown, nothing changes.
    if (ProjectsListed)
        FillProjectList();
}

void ProjectPanel::Lista2_MouseDown(int Button, const QPoint &globalPos)
{
    // The list takes focus on any button, but only button 2 with a menu set opens the menu.
    Lista2->setFocus(Qt::MouseFocusReason);
    if (Button == 2 && m_menu)
        m_menu->popup(globalPos);
}

QMimeData *ProjectPanel::RowDragData(const QString &row) const
{
    // Projects are never dragged. A file row drags its path, and an empty path gives nullptr, so
    // nothing is dragged.
    if (ProjectsListed)
        return nullptr;
    const QString path = ProjectRowPath(CurProjectName, row);
    return path.isEmpty() ? nullptr : FileDragMimeData(path);
}

} // namespace orv

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

// The commands of the project panel as plain code: each takes what the panel shows (the
// selected row, the open project) and gives back what the panel is to show, asking the user
// through the prompt service. Failed file operations are reported with ShowError; none ends
// the program.

// What the panel shows when a command starts.
struct ProjectPanelState
{
    bool projectsListed = true;   // the list shows the projects, not one project's files
    QString selected;             // the selected row's text, "" when no row is selected
    QString openProject;          // the project opened last (CurProjectName)
};

// Asks for a name and creates an empty project; gives its name, to be listed, when it was
// made. A name that could not be a file name is refused and asked for again.
std::optional<QString> CreateNewProject();

// Adds the documents (their full paths, in the order their windows were opened) that the
// project does not list yet, after its last entry; a document never saved (a name without a
// folder) is skipped. Gives the entries added, in order.
QStringList AddOpenDocuments(const QString &project, const QStringList &documents);

// Asks for a file and puts it into the project's first free slot, or after its last entry;
// gives the entry added. A file the project lists already is reported and not added.
std::optional<QString> AddChosenFile(const QString &project);

// The files to open for "open all files" of the selected project, in the order of its
// entries. A project without its file gives none, and nothing is created.
QStringList FilesToOpenAll(const QString &project);

// Renames the selected project; gives the project names to list again when a new name was
// given (the list is then read anew, whether or not the rename could be made). An existing
// project is never replaced: a rename onto its name changes nothing and tells nothing.
std::optional<QStringList> RenameProject(const QString &selected);

// Renames the file of the selected entry on disk and then the entry; gives the new row. A file
// is never replaced: a rename onto an existing file, or one that fails, is reported and
// changes nothing. The file keeps its folder: the text typed keeps the folder the entry shows
// and changes the name after it; another folder ("../a.html", or the folder left out), or a
// name the file manager refuses, is refused with "Nazwa zawiera niedozwolone znaki." and asked
// for again with the text typed.
std::optional<QString> RenameProjectEntry(const QString &project, const QString &selected);

// Asks, then deletes the selected project's file; true when the row is to go, which is only
// when the file was deleted.
bool DeleteProject(const QString &selected);

// Asks, then makes the selected entry of the project a free slot (its file stays on disk);
// true when the row is to go.
bool RemoveProjectEntry(const QString &project, const QString &selected);

// The DialogValue with which link verification, upload preparation and the statistics are
// shown for the panel's state; nothing when there is nothing to hand over (no row selected in
// the projects list; statistics also in a project's file list).
std::optional<QString> LinkCheckDialogValue(const ProjectPanelState &panel);
std::optional<QString> UploadDialogValue(const ProjectPanelState &panel);
std::optional<QString> StatisticsDialogValue(const ProjectPanelState &panel);

} // namespace orv

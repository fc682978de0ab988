#include "site/ProjectOperations.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/FileFaults.h"
#include "core/PathUtils.h"
#include "core/ProjectEntries.h"
#include "platform/Prompts.h"
#include "site/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

const QString kProgramTitle = QStringLiteral("Orvanta");
const QString kRenameTitle = QStringLiteral("Zmień nazwę");
const QString kRenameFailedText = QStringLiteral("Błąd podczas zmiany nazwy");

// The name the user gives in an input box, asked again (with what was typed) while it could
// not be a file name of its own folder; nothing when the box is cancelled, left empty or
// answered with the proposed name unchanged.
std::optional<QString> AskProjectName(const QString &prompt, const QString &title, const QString &proposed)
{
    QString text = proposed;
    for (;;) {
        const std::optional<QString> answer = Prompts().InputBox(prompt, title, text);
        if (!answer || answer->isEmpty() || (!proposed.isEmpty() && *answer == proposed))
            return std::nullopt;
        if (CheckNameAllowed(*answer))
            return answer;
        text = *answer;
    }
}

// The project file of an open project, reported when it has gone or cannot be read: adding
// to it then writes nothing rather than making a new file under its name.
bool ProjectFileAvailable(const QString &projectFile)
{
    if (!FileExists(projectFile)) {
        ShowError(QStringLiteral("Plik ") + projectFile + QStringLiteral(" nie istnieje !"));
        return false;
    }
    if (!ReadFileBytes(projectFile)) {
        ShowError(QStringLiteral("Nie można odczytać pliku ") + projectFile + QStringLiteral(" !"));
        return false;
    }
    return true;
}

// Gives a file a new name; an existing file under the new name is never replaced.
bool RenameWithoutReplacing(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to) || FileRefusal(FileUse::Write, from) || FileRefusal(FileUse::Write, to))
        return false;
    return QFile::rename(from, to);
}

// The folder part of an entry as written, "\" read as "/", up to and with its last "/"; "" for
// a name alone.
QString EntryFolder(const QString &entry)
{
    const QString text = ProjectEntrySlashes(entry);
    return text.left(text.lastIndexOf(u'/') + 1);
}

std::optional<QString> HandedProject(const ProjectPanelState &panel)
{
    const QString project = panel.projectsListed ? panel.selected : panel.openProject;
    if (project.isEmpty())
        return std::nullopt;
    return project;
}

} // namespace

std::optional<QString> CreateNewProject()
{
    const std::optional<QString> name =
        AskProjectName(QStringLiteral("Podaj nazwę dla nowego projektu"), QStringLiteral("Menedżer projektów"), QString());
    if (!name)
        return std::nullopt;
    const QString projectFile = ProjectFilePath(*name);
    if (QFileInfo::exists(projectFile)) {
        ShowError(QStringLiteral("Projekt o podanej nazwie już istnieje. Proszę zmienić nazwę."));
        return std::nullopt;
    }
    ProjectFileWriter writer(projectFile);
    if (!writer.Create()) {
        ShowError(writer.Error());
        return std::nullopt;
    }
    return name;
}

QStringList AddOpenDocuments(const QString &project, const QStringList &documents)
{
    const QString projectFile = ProjectFilePath(project);
    if (!ProjectFileAvailable(projectFile))
        return {};
    ProjectFileWriter writer(projectFile);
    QStringList added;
    for (const QString &document : documents) {
        // A document never saved has a bare name and no folder the project could hold.
        if (!QDir::isAbsolutePath(document))
            continue;
        QString entry;
        if (!writer.EntryToAdd(document, &entry)) {
            ShowError(writer.Error());
            break;
        }
        if (writer.Entries().FindExact(entry))
            continue;
        if (!writer.Append(entry)) {
            ShowError(writer.Error());
            break;
        }
        added << entry;
    }
    return added;
}

std::optional<QString> AddChosenFile(const QString &project)
{
    const QString projectFile = ProjectFilePath(project);
    if (!ProjectFileAvailable(projectFile))
        return std::nullopt;
    FileRequest request;
    request.title = QStringLiteral("Wstaw dokument do projektu");
    request.filter = QStringLiteral("Pliki HTML (*.HTML,*.HTM,*SHTM)|*.html;*.htm;*.shtm|Wszystkie pliki (*.*)|*.*|");
    const QString chosen = Prompts().OpenFileName(request);
    if (chosen.isEmpty())
        return std::nullopt;
    ProjectFileWriter writer(projectFile);
    QString entry;
    if (!writer.EntryToAdd(chosen, &entry)) {
        ShowError(writer.Error());
        return std::nullopt;
    }
    if (writer.Entries().FindExact(entry)) {
        Prompts().MessageBox(QStringLiteral("Plik znajduje się już w liście"), MsgBox::OkOnly, kProgramTitle);
        return std::nullopt;
    }
    if (!writer.PutInFreeSlot(entry)) {
        ShowError(writer.Error());
        return std::nullopt;
    }
    return entry;
}

QStringList FilesToOpenAll(const QString &project)
{
    if (project.isEmpty())
        return {};
    return ReadProjectEntries(ProjectFilePath(project)).Paths();
}

std::optional<QStringList> RenameProject(const QString &selected)
{
    if (selected.isEmpty())
        return std::nullopt;
    const std::optional<QString> name =
        AskProjectName(QStringLiteral("Podaj nową nazwę dla projektu"), kRenameTitle, selected);
    if (!name)
        return std::nullopt;
    const QString from = ProjectFilePath(selected);
    const QString to = ProjectFilePath(*name);
    // Onto an existing project nothing happens and nothing is said; any other failure (the
    // project's file gone, a folder that cannot be written) is told.
    if (!QFileInfo::exists(to) && !RenameWithoutReplacing(from, to))
        ShowError(kRenameFailedText);
    return ProjectNames();
}

std::optional<QString> RenameProjectEntry(const QString &project, const QString &selected)
{
    if (selected.isEmpty())
        return std::nullopt;
    // A rename gives the file a new name in its own folder, never another folder: the text
    // typed keeps the folder the entry shows (its letter case aside, as the row is matched),
    // and the name after it must be one the file manager would take. Anything else
    // ("../uciekła.html", or the folder left out) is refused as the file manager refuses a
    // name with a folder in it, and asked for again.
    const QString shownFolder = EntryFolder(selected);
    QString proposed = selected;
    QString name;
    for (;;) {
        const std::optional<QString> answer =
            Prompts().InputBox(QStringLiteral("Podaj nową nazwę dla pliku"), kRenameTitle, proposed);
        if (!answer || answer->isEmpty() || *answer == selected)
            return std::nullopt;
        const QString typedFolder = EntryFolder(*answer);
        const bool ownFolder = typedFolder.compare(shownFolder, Qt::CaseInsensitive) == 0;
        name = ProjectEntrySlashes(*answer).mid(typedFolder.size());
        if (!ownFolder)
            ShowError(QStringLiteral("Nazwa zawiera niedozwolone znaki."));
        else if (CheckNameAllowed(name))
            break;
        proposed = *answer;
    }
    ProjectFileWriter writer(ProjectFilePath(project));
    const ProjectEntry *entry = writer.Entries().Find(selected);
    if (!entry)
        return std::nullopt;
    const qsizetype number = entry->number;
    const QString newEntry = EntryFolder(entry->text) + name;
    const QString from = ProjectEntryPath(writer.Entries().baseDir, entry->text);
    const QString to = ProjectEntryPath(writer.Entries().baseDir, newEntry);
    // The file first: the entry changes only when the file has its new name.
    if (!RenameWithoutReplacing(from, to)) {
        ShowError(kRenameFailedText);
        return std::nullopt;
    }
    if (!writer.SetEntry(number, newEntry)) {
        QFile::rename(to, from);   // the entry still names the file by its old name
        ShowError(writer.Error());
        return std::nullopt;
    }
    return newEntry;
}

bool DeleteProject(const QString &selected)
{
    if (selected.isEmpty())
        return false;
    if (Prompts().MessageBox(QStringLiteral("Usunąć projekt ") + selected + QStringLiteral(" ?"),
                             MsgBox::YesNo | MsgBox::Critical, QStringLiteral("Usuń projekt")) != MsgBox::Yes)
        return false;
    const QString projectFile = ProjectFilePath(selected);
    if (FileRefusal(FileUse::Write, projectFile) || !QFile::remove(projectFile)) {
        Prompts().MessageBox(QStringLiteral("Błąd podczas usówania projektu !"), MsgBox::OkOnly, kProgramTitle);
        return false;
    }
    return true;
}

bool RemoveProjectEntry(const QString &project, const QString &selected)
{
    if (selected.isEmpty())
        return false;
    if (Prompts().MessageBox(QStringLiteral("Usunąć plik ") + selected + QStringLiteral(" z projektu ") + project + QStringLiteral("?"),
                             MsgBox::YesNo | MsgBox::Critical, QStringLiteral("Usuń plik")) != MsgBox::Yes)
        return false;
    ProjectFileWriter writer(ProjectFilePath(project));
    const ProjectEntry *entry = writer.Entries().Find(selected);
    if (!entry)
        return false;
    if (!writer.SetEntry(entry->number, QString())) {
        ShowError(writer.Error());
        return false;
    }
    return true;
}

std::optional<QString> LinkCheckDialogValue(const ProjectPanelState &panel)
{
    const std::optional<QString> project = HandedProject(panel);
    if (!project)
        return std::nullopt;
    return QStringLiteral("@") + ProjectFilePath(*project);
}

std::optional<QString> UploadDialogValue(const ProjectPanelState &panel)
{
    const std::optional<QString> project = HandedProject(panel);
    if (!project)
        return std::nullopt;
    return ProjectFilePath(*project);
}

std::optional<QString> StatisticsDialogValue(const ProjectPanelState &panel)
{
    if (!panel.projectsListed || panel.selected.isEmpty())
        return std::nullopt;
    return ProjectFilePath(panel.selected);
}

} // namespace orv

/*
 * Builds the "&Pliki" page and keeps its widgets in step. A drive choice moves the folder list. A
 * folder change updates the label, the program's current folder, the remembered folder of each
 * drive, the drive list and the file list. The file list's folder then feeds the active editor's
 * LastDir. SelectDrive only sets the combo's index, so the program never re-runs the drive handler
 * when it moves the drive list. The pop-up commands work on the file with the focus through
 * FullPath, and the menus themselves are asked for by signal. An event filter turns a press on the
 * folder list, its focus and a click on the path label into handler calls.
 */
#include "mainwindow/filemanager/FileManagerPanel.h"

#include "core/Collation.h"
#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/FileInsertion.h"
#include "editor/FormatConverter.h"
#include "editor/MainWindowServices.h"
#include "editor/OpenDocument.h"
#include "editor/TEditor.h"
#include "editor/UserPrompts.h"
#include "mainwindow/filemanager/FileManagerFiles.h"
#include "mainwindow/PanelsIcons.h"
#include "platform/KeyCodes.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace orv {

namespace {

bool CanEnter(const QString &folder)
{
    return CanEnterFolder(folder);
}

} // namespace

QString CleanFolderPath(const QString &folder)
{
    // The program never changes the process's folder: a relative folder is taken from its own.
    return orv::CleanFolderPath(folder, CurrentFolder());
}

void UseProgramLook(FolderList *list)
{
    list->SetIcons(ProgramIcon(QStringLiteral("drive-harddisk")), ProgramIcon(QStringLiteral("folder-open")),
                   ProgramIcon(QStringLiteral("folder")));
    // A lambda, so each relative path is resolved against the current folder at the moment of use,
    // not the one current when the look was applied.
    list->RelativeBase = [] { return CurrentFolder(); };
}

// --- the page -----------------------------------------------------------------------------

FileManagerPanel::FileManagerPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FileManagerPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    DriveList = new QComboBox(this);
    DriveList->setObjectName(QStringLiteral("DriveList"));
    DirList = new FolderList(this);
    UseProgramLook(DirList);
    path = new QLabel(this);
    path->setObjectName(QStringLiteral("path"));
    path->setTextFormat(Qt::PlainText);
    path->setWordWrap(true);
    filetypes = new QComboBox(this);
    filetypes->setObjectName(QStringLiteral("filetypes"));
    FileList = new FileListBox(this);
    // The file list builds each drag's data with FileDragMimeData, and the QDrag takes the result
    // over.
    FileList->DragData = FileDragMimeData;

    layout->addWidget(DriveList);
    layout->addWidget(DirList, 1);
    layout->addWidget(path);
    layout->addWidget(filetypes);
    layout->addWidget(FileList, 1);

    // QComboBox::activated fires only on a user's choice, never on the setCurrentIndex calls in
    // SelectDrive, so moving the drive list from code never re-probes a drive.
    connect(DriveList, &QComboBox::activated, this, [this] { DriveList_Change(); });
    connect(DirList, &FolderList::Change, this, [this] { DirList_Change(); });
    connect(DirList, &QTreeWidget::itemClicked, this, [this] { Dirlist_Click(); });
    connect(FileList, &FileListBox::PathChange, this, [this] { FileList_PathChange(); });
    connect(filetypes, &QComboBox::activated, this, [this] { filetypes_Click(); });
    connect(FileList, &QListWidget::itemClicked, this, [this] { FileList_Click(); });
    // Moving through the list with the keys picks files as clicks do; a list filled anew does not.
    connect(FileList, &QListWidget::currentItemChanged, this, [this] {
        if (FileList->hasFocus())
            FileList_Click();
    });
    connect(FileList, &QListWidget::itemDoubleClicked, this, [this] { Filelist_DblClick(); });
    // The context-menu request is handled as button 2, the same as a right-button press.
    connect(FileList, &FileListBox::PopupRequested, this,
            [this](const QPoint &globalPos) { FileList_MouseDown(2, globalPos); });
    // Mouse presses on an item view go to its viewport, but the focus goes to the tree widget
    // itself, so both need the filter.
    DirList->installEventFilter(this);
    DirList->viewport()->installEventFilter(this);
    path->installEventFilter(this);

    // The drives are listed before SetFolder, so its SelectDrive usually finds the drive in the
    // list instead of appending it.
    FillDrives();
    filetypes->addItems(FileTypeEntries());
    filetypes->setCurrentIndex(0);
    // Entry 0 (HTML) is applied before the first folder is set, so the file list already has a
    // pattern when it is given a folder.
    filetypes_Click();
    // The lists start in the program's current folder.
    SetFolder(CurrentFolder());
}

QStringList FileManagerPanel::FileTypeEntries()
{
    // The order must match the indices of FileTypePattern, because the filter is looked up by the
    // combo's current index.
    return {QStringLiteral("Pliki HTML (*.html)"),
            QStringLiteral("Pliki tekstowe (*.txt)"),
            QStringLiteral("Pliki graficzne (*.gif,*.jpg,*.png)"),
            QStringLiteral("Pliki multimedialne (*.mid)"),
            QStringLiteral("Pliki programu (*.tbl,*.lis)"),
            QStringLiteral("Wszystkie pliki (*.*)")};
}

QStringList FileManagerPanel::FileTypePattern(int index)
{
    // An index of -1 (no entry current) falls to the default case, whose empty list
    // filetypes_Click ignores.
    switch (index) {
    case 0:
        // The entry promises HTML files: ".html" names are as much HTML files as ".htm" ones.
        return {QStringLiteral("*.htm"), QStringLiteral("*.html")};
    case 1:
        return {QStringLiteral("*.txt")};
    case 2:
        return {QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.png")};
    case 3:
        return {QStringLiteral("*.mid")};
    case 4:
        return {QStringLiteral("*.tbl"), QStringLiteral("*.lis")};
    case 5:
        // Every file, also those without an extension.
        return {QStringLiteral("*")};
    default:
        return {};
    }
}

QString FileManagerPanel::Drive() const
{
    return DriveList->currentData().toString();
}

void FileManagerPanel::FillDrives()
{
    DriveList->clear();
    const QIcon icon = ProgramIcon(QStringLiteral("drive-harddisk"));
    // Each root is both the item's text and its data, so findData in SelectDrive matches on the
    // same root string.
    for (const QString &root : MountedVolumes())
        DriveList->addItem(icon, root, root);
}

// Shows a drive in the drive list without running its change handler; a volume mounted since
// the list was filled joins it.
void FileManagerPanel::SelectDrive(const QString &drive)
{
    // A drive mounted after FillDrives is appended. For example, "/media/usb" is not found (-1),
    // so it is added and takes index count()-1.
    int index = DriveList->findData(drive);
    if (index < 0) {
        DriveList->addItem(ProgramIcon(QStringLiteral("drive-harddisk")), drive, drive);
        index = DriveList->count() - 1;
    }
    DriveList->setCurrentIndex(index);
}

bool FileManagerPanel::SetFolder(const QString &folder)
{
    // An empty clean path or a folder that cannot be entered returns false before either list
    // moves.
    const QString clean = CleanFolderPath(folder);
    if (clean.isEmpty() || !CanEnter(clean))
        return false;
    SelectDrive(DriveOf(clean));
    return DirList->SetPath(clean);
}

// A drive not shown before has no remembered folder: m_driveFolders.value(drive, drive) then gives
// the drive's root itself.
void FileManagerPanel::DriveList_Change()
{
    const QString drive = Drive();
    // A drive is refused when it has no data, cannot be entered or is not ready for QStorageInfo.
    if (drive.isEmpty() || !CanEnter(drive) || !QStorageInfo(drive).isReady()) {
        QApplication::beep();
        Prompts().MessageBox(QStringLiteral("Stacja nie jest gotowa"), MsgBox::OkOnly | MsgBox::Exclamation,
                             QStringLiteral("Menadżer plików"));
        // This puts the combo back on the drive of the folder still shown, so the combo and the
        // folder list agree again.
        SelectDrive(DriveOf(DirList->Path()));
        return;
    }
    // The folder last shown on the drive may have gone since; the drive's root is always there.
    if (!DirList->SetPath(m_driveFolders.value(drive, drive)))
        DirList->SetPath(drive);
}

void FileManagerPanel::DirList_Change()
{
    const QString folder = DirList->Path();
    // The label and the current folder get the final separator, while the per-drive memory and the
    // file list get the bare path.
    const QString caption = WithSlash(folder);
    path->setText(caption);
    SetCurrentFolder(caption);
    const QString drive = DriveOf(folder);
    // This is the folder DriveList_Change returns to when the drive is chosen again.
    m_driveFolders.insert(drive, folder);
    // This keeps the combo in step when the folder list crosses onto another volume, for example
    // by entering a mount point.
    SelectDrive(drive);
    FileList->SetPath(folder);
}

void FileManagerPanel::FileList_PathChange()
{
    // With no active editor window, the null check skips the update.
    if (TEditor *editor = CurEditor.data())
        editor->LastDir = WithSlash(FileList->Path());
}

void FileManagerPanel::filetypes_Click()
{
    const QStringList pattern = FileTypePattern(filetypes->currentIndex());
    // Only an index outside 0 to 5 gives an empty pattern, and then the file list keeps its
    // previous pattern.
    if (!pattern.isEmpty())
        FileList->SetPattern(pattern);
}

void FileManagerPanel::Dirlist_Click()
{
    // The focus causes a FocusIn event on DirList, which eventFilter turns into Dirlist_GotFocus,
    // which sends the focus back to the editor.
    DirList->setFocus();
}

void FileManagerPanel::Dirlist_GotFocus()
{
    // After the focus change has been delivered: the editor takes the focus back.
    QTimer::singleShot(0, this, [] { ReturnToEditor(); });
}

void FileManagerPanel::DirLIst_MouseDown(int Button, const QPoint &globalPos)
{
    if (Button == 2)
        emit FolderMenuRequested(globalPos);
}

void FileManagerPanel::Path_Click()
{
    emit PopupPanelSet(2);
}

void FileManagerPanel::mn_refreshdir_Click()
{
    DirList->Refresh();
}

void FileManagerPanel::mn_createdir_Click()
{
    const QString base = DirList->Path();
    // An empty path means no folder is shown, so there is nowhere to create the new one.
    if (base.isEmpty())
        return;
    const std::optional<QString> name =
        Prompts().InputBox(QStringLiteral("Podaj nazwę katalogu do utworzenia"), QStringLiteral("Orvanta"), QString());
    if (!name || name->isEmpty())
        return;
    // The new folder must be a folder of the one shown, not somewhere else by way of "..".
    if (!CheckNameAllowed(*name))
        return;
    const QString folder = WithSlash(base) + *name;
    // QDir::mkdir also fails when the folder already exists, so an existing name gets the error
    // message too. The list is refreshed either way.
    if (!QDir().mkdir(folder))
        Prompts().MessageBox(QStringLiteral("Nie mogę utworzyć katalogu ") + folder, MsgBox::OkOnly,
                             QStringLiteral("Orvanta"));
    DirList->Refresh();
}

QString FileManagerPanel::Folder() const
{
    return WithSlash(FileList->Path());
}

QString FileManagerPanel::FullPath() const
{
    return FileList->FullPath();
}

void FileManagerPanel::FileList_Click()
{
    // An empty name means no file has the focus, for example in an empty list, so the status bar
    // is left alone.
    if (FileList->FileName().isEmpty())
        return;
    if (!FileList->hasFocus())
        FileList->setFocus();
    // A file that has gone since the list was filled leaves "Gotowy": there is nothing to tell.
    ShowReadyStatus(FileInfoStatusText(FullPath()));
}

void FileManagerPanel::Filelist_DblClick()
{
    hmn_open_Click();
}

void FileManagerPanel::FileList_MouseDown(int Button, const QPoint &globalPos)
{
    if (Button == 2)
        emit FileMenuRequested(globalPos, !FileList->FileName().isEmpty() && IsImageFileExt(FullPath()));
}

void FileManagerPanel::hmn_open_Click()
{
    if (FileList->FileName().isEmpty())
        return;
    const QString file = FullPath();
    // The kind comes from the extension alone. For example, "song.MID" lowercases to "mid" and is
    // played.
    switch (FileOpenKindOf(file)) {
    case FileOpenKind::PlayMidi:
        PlayMidiFile(file);
        break;
    case FileOpenKind::OpenDocument:
        OpenDocument(file);
        EnableToolbars();
        break;
    case FileOpenKind::Nothing:
        break;
    }
}

void FileManagerPanel::hmn_insert_Click()
{
    if (FileList->FileName().isEmpty())
        return;
    InsertFileByKind(FullPath(), FileInsertOrigin::FileManager);
}

void FileManagerPanel::hmn_copy_Click()
{
    const QString name = FileList->FileName();
    if (name.isEmpty())
        return;
    // With confirmOverwrite, the dialog asks before naming an existing target, which CopyFileTo
    // then replaces.
    FileRequest request;
    request.title = QStringLiteral("Gdzie kopiować ?");
    request.folder = Folder();
    request.fileName = name;
    request.confirmOverwrite = true;
    const QString target = Prompts().SaveFileName(request);
    if (target.isEmpty())
        return;
    // The busy text stays up during the copy, and the ready status returns whatever the outcome.
    ShowBusyStatus(QStringLiteral("Kopiowanie pliku..."));
    if (!CopyFileTo(FullPath(), target))
        Prompts().MessageBox(QStringLiteral("Wystąpił błąd podczas kopiowania !"), MsgBox::OkOnly,
                             QStringLiteral("Orvanta"));
    ShowReadyStatus();
}

void FileManagerPanel::hmn_rename_Click()
{
    const QString oldName = FileList->FileName();
    if (oldName.isEmpty())
        return;
    const std::optional<QString> newName =
        Prompts().InputBox(QStringLiteral("Podaj nową nazwę"), QStringLiteral("Zmiana nazwy"), oldName);
    // Cancel, an empty name and the unchanged name all return without touching the disk.
    if (!newName || newName->isEmpty() || *newName == oldName)
        return;
    // The file stays in its folder: a name with a path in it would move it elsewhere.
    if (!CheckNameAllowed(*newName))
        return;
    ShowBusyStatus(QStringLiteral("Zmiana nazwy..."));
    // FileList->Path() has no final separator, and RenameFileInFolder adds it.
    if (!RenameFileInFolder(FileList->Path(), oldName, *newName))
        Prompts().MessageBox(QStringLiteral("Wystąpił błąd podczas zmiany nazwy"), MsgBox::OkOnly,
                             QStringLiteral("Orvanta"));
    ShowReadyStatus();
    // The list is refreshed even after a failed rename.
    FileList->Refresh();
}

void FileManagerPanel::hmn_delete_Click()
{
    // Even with several rows selected, nothing happens unless some file has the focus.
    if (FileList->FileName().isEmpty())
        return;
    QStringList selected;
    for (int row = 0; row < FileList->count(); ++row)
        if (FileList->item(row)->isSelected())
            selected << FileList->item(row)->text();
    // With one row selected, the file with the focus is deleted. With several, each name is joined
    // to Folder(): "a.txt" and "b.txt" in "/home/u" give "/home/u/a.txt" and "/home/u/b.txt", each
    // with its own question. With none selected, the loop deletes nothing.
    if (selected.size() == 1) {
        ConfirmDeleteFile(FullPath());
    } else {
        for (const QString &name : selected)
            ConfirmDeleteFile(Folder() + name);
    }
    FileList->Refresh();
}

void FileManagerPanel::hmn_refresh_Click()
{
    FileList->Refresh();
}

void FileManagerPanel::mn_fileviewer()
{
    if (FileList->FileName().isEmpty())
        return;
    ViewImageFile(FullPath());
}

void FileManagerPanel::mn_convert2_Click()
{
    if (FileList->FileName().isEmpty())
        return;
    const QString file = FullPath();
    // Only page and text files reach the converter; any other type gets the error and stops here.
    if (!IsEditableFileExt(file)) {
        ShowError(QStringLiteral("Plik tego typu nie może zostać poddany konwersji..."));
        return;
    }
    // The converter gets the file through the shared DialogValue, which is set before it is shown.
    DialogValue = file;
    ShowConverter();
}

bool FileManagerPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The base eventFilter is always returned, so the panel only observes these events and each
    // still reaches its widget.
    if (watched == DirList->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        DirLIst_MouseDown(MouseButtonNumber(mouse->button()), mouse->globalPosition().toPoint());
    } else if (watched == DirList && event->type() == QEvent::FocusIn) {
        Dirlist_GotFocus();
    } else if (watched == path && event->type() == QEvent::MouseButtonRelease) {
        Path_Click();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv

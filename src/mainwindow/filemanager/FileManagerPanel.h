#pragma once

#include "platform/FolderListWidgets.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace orv {

// A folder as the folder list holds it (platform/FolderListWidgets.h), a relative folder
// counting from the program's current folder.
QString CleanFolderPath(const QString &folder);

// Gives a folder list the program's pictures and makes relative folders count from the
// program's current folder.
void UseProgramLook(FolderList *list);

// The page "&Pliki" of the main window's left panel: the drive list (the mounted volumes), the
// folder list, the label with the folder shown, the type filter and the file list.
//
// The folder shown is the program's current folder: every change of the folder list makes it
// current. The active editor window's LastDir follows the file list's folder. Each drive
// remembers the folder last shown on it, and choosing a drive returns there.
//
// The page owns its lists and references nothing of the main window: its pop-up menus are the
// main window's, which the page asks for by signals, as it reports the panel a pop-up belongs to.
class FileManagerPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FileManagerPanel(QWidget *parent = nullptr);

    QComboBox *DriveList = nullptr;
    FolderList *DirList = nullptr;
    FileListBox *FileList = nullptr;
    QComboBox *filetypes = nullptr;
    QLabel *path = nullptr;

    // The six entries of the type filter, in their order.
    static QStringList FileTypeEntries();
    // The name patterns of a filter entry; empty for an index outside 0 to 5. The patterns
    // match without regard to case; the HTML entry also takes ".html" files.
    static QStringList FileTypePattern(int index);
    // The volume that holds a folder (its mount point); "/" when none is known.
    static QString DriveOf(const QString &folder) { return orv::DriveOf(folder); }

    // The drive of DriveList ("" when none is chosen).
    QString Drive() const;
    // Moves the drive list and the folder list to a folder ("/" or "\" separators, with or
    // without a final separator). A folder that cannot be entered leaves both where they were
    // and gives false.
    bool SetFolder(const QString &folder);

    // The user chose a drive: it is probed, and the folder list goes to the folder last shown
    // on it (its root at first). A drive that cannot be read: "Stacja nie jest gotowa", and the
    // drive list goes back to the drive of the folder list.
    void DriveList_Change();
    // The folder list moved: the label, the current folder and the file list follow.
    void DirList_Change();
    // The file list's folder changed: the active editor window's LastDir follows.
    void FileList_PathChange();
    // The type filter was chosen: its pattern applies to the file list.
    void filetypes_Click();
    // A click on the folder list gives it the focus, which it hands straight to the editor.
    void Dirlist_Click();
    void Dirlist_GotFocus();
    // Button 2 asks for the folder pop-up menu "xmnm_dir" at globalPos.
    void DirLIst_MouseDown(int Button, const QPoint &globalPos);
    // A click on the folder label makes the panel pop-up the toolbar panel's.
    void Path_Click();
    // "&Odśwież katalog": lists the folder shown again.
    void mn_refreshdir_Click();
    // "&Utwórz katalog": asks for a name and creates that folder in the folder shown.
    void mn_createdir_Click();

    // The folder of the file list with a final "/", and the full path of the file with the
    // focus (the folder alone when no file has it).
    QString Folder() const;
    QString FullPath() const;

    // A file was picked in the list: the status bar tells its kind and size.
    void FileList_Click();
    // A double click opens the file as "&Otwórz" does.
    void Filelist_DblClick();
    // Button 2 (the right button, or the context-menu key) asks for the file pop-up menu
    // "xmnm_filemanagermenu" at globalPos; "&Podgląd" is offered for GIF and JPEG files only.
    void FileList_MouseDown(int Button, const QPoint &globalPos);

    // The commands of the file pop-up menu. Each works on the file with the focus, except
    // delete, which works on every selected file.
    // "&Otwórz": a MIDI file is played, a page or text file opened, any other file left alone.
    void hmn_open_Click();
    // "&Wstaw": the file goes into the active document in the form that suits its kind.
    void hmn_insert_Click();
    // "&Kopiuj": asks where to ("Gdzie kopiować ?") and copies the file there.
    void hmn_copy_Click();
    // "&Zmień nazwę": asks for the new name, which must be a plain name in the same folder.
    void hmn_rename_Click();
    // "&Usuń": each selected file is deleted after its own question.
    void hmn_delete_Click();
    // "O&dśwież": lists the folder again.
    void hmn_refresh_Click();
    // "&Podgląd": the picture viewer shows the file.
    void mn_fileviewer();
    // "Kon&wertuj": the format converter for the file, when it is a page or a text file.
    void mn_convert2_Click();

signals:
    // The main window's PopupPanel: which panel the panel pop-up belongs to.
    void PopupPanelSet(int panel);
    // The folder pop-up menu "xmnm_dir" is asked for at a point of the screen.
    void FolderMenuRequested(const QPoint &globalPos);
    // The file pop-up menu "xmnm_filemanagermenu" is asked for at a point of the screen;
    // canView: the file with the focus is a picture the viewer shows ("&Podgląd" enabled).
    void FileMenuRequested(const QPoint &globalPos, bool canView);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillDrives();
    void SelectDrive(const QString &drive);

    QHash<QString, QString> m_driveFolders;
};

} // namespace orv

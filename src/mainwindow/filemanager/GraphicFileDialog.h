#pragma once

#include "editor/UserPrompts.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace orv {

// "Wstaw grafikę": the picture chooser. Drive, folder and file lists limited to GIF and JPEG
// pictures, a preview with the picture's size in the caption, and a pop-up menu on the file list
// to delete, copy and rename the file and to refresh the lists. DialogValue holds a picture to
// preview at once (or nothing) when it opens, and the chosen picture's full path afterwards, or
// "" when the user cancelled (the close box included).
class GraphicFileDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GraphicFileDialog(QWidget *parent = nullptr);

    QComboBox *DriveList = nullptr;
    QListWidget *DirList = nullptr;     // ".." and the subfolders of the folder shown
    QLabel *DirPath = nullptr;          // the folder shown
    QListWidget *FileList = nullptr;
    QPushButton *Command1 = nullptr;    // "&Otwórz": only while a picture is selected
    QPushButton *Command2 = nullptr;    // "&Anuluj"
    QLabel *View = nullptr;
    QMenu *mnm_popup = nullptr;

    // The folder the lists show, without a final "/" (except the root).
    QString Folder() const { return m_folder; }
    // Shows `folder` in the folder and file lists and makes it the program's current folder.
    void SetFolder(const QString &folder);
    // The selected file name; "" when none.
    QString SelectedFile() const;

    void Form_Load();
    void DriveList_Change();
    void DirList_Change(const QString &entry);
    void FileList_Click();
    void Command1_Click();
    void Command2_Click();
    void mn_delete_Click();
    void mn_copy_Click();
    void mn_rename_Click();
    void mn_refresh_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void FillDirList();
    void FillFileList();
    QString SelectedPath() const;
    void ShowPicture(const QString &path);

    QString m_folder;
    bool m_done = false;
};

// The chooser as the picture prompts use it: shown modally, a new form each time.
class GraphicFileChooserForm : public GraphicFileChooser
{
public:
    void ChooseGraphicFile() override;
};

// The one chooser the main window installs.
GraphicFileChooserForm &PictureChooserForm();

} // namespace orv

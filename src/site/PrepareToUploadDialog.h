#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolBar;

namespace orv {

// "Przygotuj do przesłania na serwer": the files of a page or a project and the local files
// they refer to, found when the dialog is made, copied on "&Kontynuuj" into a working folder
// (the program's UPLOAD by default) under the same relative paths, the pages among them with
// the backslashes in their tags made slashes, ready to be sent to a web server as they are.
class PrepareToUploadDialog : public QDialog
{
    Q_OBJECT

public:
    // `projectFile` "": the page of the active editor window; else a project file's full path.
    explicit PrepareToUploadDialog(const QString &projectFile, QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;     // "Pliki do przesłania"
    QListWidget *Lista = nullptr;      // the files, relative to SourceDir
    QLabel *files = nullptr;           // how many the scan found
    QPushButton *Command2 = nullptr;   // "&Usuń"
    QLineEdit *Dest = nullptr;         // the destination folder
    QToolBar *Toolbar1 = nullptr;      // chooses the destination
    QPushButton *Command4 = nullptr;   // "&Kontynuuj"
    QPushButton *Command3 = nullptr;   // "&Anuluj"
    QPushButton *Command1 = nullptr;   // help

    QString SourceDir;

    void Command2_Click();
    void Command4_Click();
    void Toolbar1_ButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows the dialog modally for DialogValue as the caller set it ("" for the active page, else a
// project file's full path), then gives the focus back to the editor.
void ShowPrepareToUpload();

} // namespace orv

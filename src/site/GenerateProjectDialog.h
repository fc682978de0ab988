#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace orv {

// "Generuj plik projektu": asks for a site's start page and the name of a new project, then
// writes the project of the pages the start page leads to (BuildProjectFileList). Its fields
// start empty; a refused check leaves it open with the fields as they were.
class GenerateProjectDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GenerateProjectDialog(QWidget *parent = nullptr);

    QLabel *SSPanel1 = nullptr;        // what the dialog does
    QFrame *SSFrame1 = nullptr;        // the fields
    QLabel *SSPanel2 = nullptr;        // "Plik bazowy"
    QLineEdit *BaseFile = nullptr;     // the start page's full path
    QToolBar *Toolbar1 = nullptr;      // "open": chooses the start page
    QLabel *SSPanel3 = nullptr;        // "Nazwa projektu"
    QLineEdit *ProjectName = nullptr;  // the new project's name
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    // The open dialog "Otwórz plik HTML", whichever button; a chosen file replaces BaseFile.
    void Toolbar1_ButtonClick(const QString &key);
    // The checks, then the build; the dialog closes once the project is written.
    void Command2_Click();

    // Whether "&Ok" wrote a project.
    bool ProjectWritten() const { return m_written; }

private:
    bool m_written = false;
};

// "Generuj projekt": shows the dialog modally, then gives the focus back to the editor.
// True when a project was written, so that a list of the projects can be filled again.
bool mn_generateproject_Click();

} // namespace orv

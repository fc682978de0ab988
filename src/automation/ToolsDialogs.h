#pragma once

#include <QDialog>
#include <QString>

class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolBar;

namespace orv {

// "Narzędzia": lists the external tools and starts, adds, edits and deletes them.
class Tools : public QDialog
{
    Q_OBJECT

public:
    explicit Tools(QWidget *parent = nullptr);

    static constexpr int HelpContext = 7017;

    QListWidget *Lista = nullptr;
    QGroupBox *Frame1 = nullptr;
    QPushButton *Command2 = nullptr;   // "U&ruchom"
    QPushButton *Command5 = nullptr;   // "&Dodaj..."
    QPushButton *Command4 = nullptr;   // "&Edytuj..."
    QPushButton *Command3 = nullptr;   // "&Usuń"
    QPushButton *Command1 = nullptr;   // "&Anuluj"
    QPushButton *Command6 = nullptr;   // help

    // Fills the list with the tools and selects the first.
    void FillList();
    void Command2_Click();
    void Command5_Click();
    void Command4_Click();
    void Command3_Click();

private:
    // The selected tool's name; empty when no line is selected.
    QString SelectedName() const;
};

// "Narzędzia - dodaj": defines a new tool, or edits the command and parameters of the tool
// named by EditedToolName (its name then stays as it is).
class Tools_Add : public QDialog
{
    Q_OBJECT

public:
    explicit Tools_Add(const QString &editedToolName, QWidget *parent = nullptr);

    QString EditedToolName;

    QLabel *Label1 = nullptr;
    QLineEdit *ToolName = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *ToolCommand = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *ToolsParam = nullptr;
    QToolBar *Toolbar1 = nullptr;      // browse for the program
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"
    QPushButton *Command3 = nullptr;   // help

    void Form_Load();
    // Checks the name and saves the tool; the dialog closes only when the tool was saved.
    void Command2_Click();
    void Toolbar1_ButtonClick();
};

// The file dialog "Polecenie" that chooses a tool's program, starting in `folder`: its first
// filter "Pliki wykonywalne" shows the folders and the files that may be run, its second all
// files. Not the system's own dialog, which could not take the filter.
QFileDialog *NewToolCommandDialog(QWidget *parent, const QString &folder);

// The menu command: shows "Narzędzia" modally; a tool started from it keeps the screen.
void mn_tools_Click();

} // namespace orv

#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace orv {

class CommandRegistry;
class OutlinePanel;

// "Kreator spisu odnośników": lists the links of the active document, each under the title of
// the local page it leads to (or its target), lets the user arrange them in levels and edit
// their texts, and writes them as a nested list at the caret or, with "Utwórz ramki", as a list
// page and a main page of two frames next to the document. Every window is a new instance,
// filled from the active document when it is made; it keeps nothing between uses.
class LinksListWizardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LinksListWizardDialog(QWidget *parent = nullptr);

    // Places the window and collects the links of the active document. False, after the
    // message "Nie znaleziono żadnych odnośników w dokumencie", when there is none: the window
    // is then not to be shown.
    bool Form_Load();

    // "&Ok": the list at the caret, or the two pages; closes the window unless a name or an
    // answer stops it.
    void Command2_Click();


    QGroupBox *SSFrame1 = nullptr;       // "Nagłówki"
    OutlinePanel *Outline = nullptr;     // Lista, Edit and Toolbar1
    QListWidget *Lista = nullptr;
    QLineEdit *Edit = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QGroupBox *SSFrame2 = nullptr;       // "Parametry"
    QLabel *Label1 = nullptr;            // "Generuj jako"
    QRadioButton *GenType0 = nullptr;    // "Lista numerowana"
    QRadioButton *GenType1 = nullptr;    // "Lista nienumerowana"
    QCheckBox *IsFrame = nullptr;        // "Utwórz ramki"
    QLabel *Label2 = nullptr;            // "Plik spisu"
    QLineEdit *SubFile = nullptr;
    QLabel *Label3 = nullptr;            // "Plik główny"
    QLineEdit *MainFile = nullptr;
    QPushButton *Command2 = nullptr;     // "&Ok"
    QPushButton *Command1 = nullptr;     // "&Anuluj"

private:
    // The document's folder, where the pages go and linked pages are read from; empty for a
    // document without a file.
    QString m_documentFolder;
};

// The command "Kreator spisu &odnośników": shows the wizard modally for the active document
// (not at all when the document has no link) and gives the focus back to the editor.
void mn_linkscontext_Click();

// The editor menu's "Kreator spisu &odnośników".
void InstallLinksListCommands(CommandRegistry &commands);

} // namespace orv

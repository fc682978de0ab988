#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class CommandRegistry;

// "Szybki start": the document type (from the remembered list, the last line chosen), the title
// and whether the BODY dialog follows; "&Ok" writes the skeleton into the active document.
class QuickStartDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QuickStartDialog(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;          // "Typ dokumentu"
    QComboBox *doctype = nullptr;
    QLabel *Label2 = nullptr;          // "Tytuł"
    QLineEdit *tytul = nullptr;
    QCheckBox *startbody = nullptr;    // "Wstaw znacznik <BODY>"
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    // Set by "&Ok": the BODY dialog is to follow once this one has closed.
    bool BodyWanted() const { return m_bodyWanted; }

    void Command2_Click();

private:
    void Form_Load();

    bool m_bodyWanted = false;
};

// "&Szybki start" and the quick-start toolbar's button: the dialog for the active document, then
// the BODY dialog when it was asked for. Does nothing without an editor window.
void mn_quickstart_Click();

// "&Szybki start" of the editor menu.
void InstallQuickStartCommands(CommandRegistry &commands);

} // namespace orv

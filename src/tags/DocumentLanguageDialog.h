#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace orv {

class CommandRegistry;

// "Wybór języka dokumentu": the configured languages in alphabetical order, the document's own
// language (its META Language) preselected; "&Ok" writes the choice as that META tag, "&Nowy"
// adds a language to the configuration. Esc cancels; Enter presses no button.
class DocumentLanguageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DocumentLanguageDialog(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;          // "W jakim języku tworzony jest dokument ?"
    QComboBox *Language = nullptr;
    QPushButton *Command3 = nullptr;   // "&Ok"
    QPushButton *Command2 = nullptr;   // "&Anuluj"
    QPushButton *Command1 = nullptr;   // "&Nowy"

    void Command3_Click();
    void Command1_Click();

private:
    void Form_Load();
};

// "&Język dokumentu" (and the spelling check when a document states no language): the dialog
// for the active document. Does nothing without an editor window.
void mn_language_Click();

void InstallDocumentLanguageCommands(CommandRegistry &commands);

} // namespace orv

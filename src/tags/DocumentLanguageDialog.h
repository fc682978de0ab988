#pragma once

#include <QDialog>

#include <functional>
#include <optional>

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

// "&Nowy" of the language lists: asks for a language name ("Jaki język dodać ?"), refuses one that
// the list already holds (`listed`) with its message, and writes it to the configuration. The name
// added, or nothing when none was.
std::optional<QString> AskForNewLanguage(const std::function<bool(const QString &)> &listed);

void InstallDocumentLanguageCommands(CommandRegistry &commands);

} // namespace orv

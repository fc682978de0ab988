#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace orv {

// "Brak słowa w słowniku": one word a spelling check did not find. It shows the word, proposes
// spellings that the bitmap dictionary of the language knows (LegacyDicFile), and lets the user
// stop the check, ignore the word, add it to the user dictionary or replace it.
//
// The caller puts the word into DialogValue and shows the dialog (ShowWordNotFound); afterwards
// DialogResult is 2 (stop: "&Przerwij", Esc or the close box), 3 (go on: "&Ignoruj", "&Dodaj")
// or 5 (replace the word by DialogValue: "&Zmień"), and DialogValue holds the word in lower case,
// or the replacement after "&Zmień". The buttons hide the dialog; it stays loaded, and the next
// showing fills it for the new word.
class WordNotFoundDialog : public QDialog
{
    Q_OBJECT

public:
    WordNotFoundDialog();

    QFrame *SSFrame1 = nullptr;
    QLabel *Label1 = nullptr;        // "Brak słowa"
    QLabel *Word = nullptr;          // the word, on white
    QLabel *Label2 = nullptr;        // "Zmień na"
    QComboBox *Change = nullptr;     // the proposals; its text is the replacement
    QPushButton *Command4 = nullptr; // "&Zmień"
    QPushButton *Command3 = nullptr; // "&Dodaj"
    QPushButton *Command2 = nullptr; // "&Ignoruj"
    QPushButton *Command1 = nullptr; // "&Przerwij"

    // Before each showing: centres the dialog, shows DialogValue in Word and Change, and makes
    // the proposals.
    void Form_Activate();

    // Lower-cases DialogValue, fills Change with its proposals (MakeProposals) and sets its text
    // to DialogValue.
    void MakeProposal();

    // Esc and the close box stop the check, as "&Przerwij" does.
    void reject() override;

public slots:
    void Word_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Finish(int result);
};

// Shows the dialog modally for the word in DialogValue and returns DialogResult.
int ShowWordNotFound();

// The dialog while it is loaded (shown or hidden); null before its first showing and after
// UnloadWordNotFound.
WordNotFoundDialog *LoadedWordNotFound();
void UnloadWordNotFound();

} // namespace orv

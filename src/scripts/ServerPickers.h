#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace orv {

// The two small pickers of the server-side toolbars. Each showing starts as the dialog was
// designed; "&Ok" remembers the text in its history list and answers it in DialogValue, while
// "&Anuluj", Esc and the close box answer nothing (an empty DialogValue).

// "Zmienne serwera": a server variable, typed or picked from Listy/ServerVar.lst, which opens
// showing the one remembered last.
class ServerVariablesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ServerVariablesDialog(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;
    QComboBox *servervar = nullptr;
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    void Command2_Click();
    // "&Anuluj", Esc and the close box: nothing chosen.
    void reject() override;
};

// "Dołącz plik": a file to include, typed, picked from Listy/Include.lst or chosen with the
// browse button as an HTML file relative to the document; it opens with an empty field.
class IncludeFileDialog : public QDialog
{
    Q_OBJECT

public:
    explicit IncludeFileDialog(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;
    QComboBox *HREF = nullptr;
    QToolButton *Toolbar1 = nullptr;   // browse
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    // The open dialog "Otwórz plik HTML"; a cancelled choice leaves the field as it was.
    void Toolbar1_ButtonClick();
    void Command2_Click();
    void reject() override;
};

// Each clears DialogValue, shows its picker modally, returns to the editor and answers what
// the picker left in DialogValue ("" when nothing was chosen).
QString AskServerVariable();
QString AskIncludeFile();

} // namespace orv

#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orv {

class CommandRegistry;
class SpinButton;

// "Szybka tabela": inserts an empty table of a number of rows of a number of cells at the caret
// of the active document, in one undo step, optionally with an empty caption and an empty header
// row. Each showing starts from two rows of two cells; the form keeps nothing.
//
// A count box is settled (its number written back, at most QuickTableMaxCount) when it loses the
// focus, and the box holding the focus is settled before "&Ok", "&Anuluj", Esc or the close box
// act, since those need not take the focus from it. Enter presses no button.
class QuickTableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QuickTableDialog(QWidget *parent = nullptr);

    SpinButton *SpinButton1 = nullptr;   // steps Rows
    SpinButton *SpinButton2 = nullptr;   // steps Cols
    QLineEdit *Rows = nullptr;           // "Wierszy", the text of SpinButton1
    QLineEdit *Cols = nullptr;           // "Kolumn", the text of SpinButton2
    QCheckBox *Caption_ = nullptr;       // "Dołącz podpis"
    QCheckBox *Header = nullptr;         // "Dołącz nagłówek"
    QPushButton *Command2 = nullptr;     // "&Ok"
    QPushButton *Command1 = nullptr;     // "&Anuluj"

    void SpinButton1_SpinUp() { StepUp(Rows); }
    void SpinButton1_SpinDown() { StepDown(Rows); }
    void SpinButton2_SpinUp() { StepUp(Cols); }
    void SpinButton2_SpinDown() { StepDown(Cols); }
    // Builds the table, inserts it and closes the form.
    void Command2_Click();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Settle(QLineEdit *box);
    void SettleFocusedBox();
    void StepUp(QLineEdit *box);
    void StepDown(QLineEdit *box);
};

// The command "Szybka tabela": shows the quick table modally for the active document and
// returns to the editor when it has closed.
void mn_quicktable_Click();

// The editor menu's "Szybka tabela".
void InstallQuickTableCommands(CommandRegistry &commands);

} // namespace orv

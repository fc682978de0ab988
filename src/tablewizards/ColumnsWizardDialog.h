#pragma once

#include "tablewizards/ColumnsWizard.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orv {

class CommandRegistry;

// "Kreator kolumn/szpalt": the columns wizard. Its controls start from their design values at
// every showing, while the column settings and the number of the column shown last are the
// run's (ColumnsWizardMemory), so a second showing goes on from the first.
class ColumnsWizardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ColumnsWizardDialog(QWidget *parent = nullptr);

    QLineEdit *Cols = nullptr;       // "Z ilu kolumn ma być zbudowana strona"
    QListWidget *ColsList = nullptr; // the column numbers; empty until the count is set up
    QLineEdit *Width_ = nullptr;     // "Szerokość kolumny"
    QComboBox *Align = nullptr;      // "Położenie tekstu w kolumnie"
    QCheckBox *Border = nullptr;     // "Obramuj"
    QCheckBox *NoWarp = nullptr;     // "Tekst nie może być łamany wewnątrz kolumny"
    QPushButton *Command2 = nullptr; // "&Ok"
    QPushButton *Command1 = nullptr; // "&Anuluj"

    // Stores the controls into column k; shows column k after storing the column shown so far.
    void SaveCol(int k);
    void LoadCol(int k);

    // The count box was left: the count is held between 2 and 9, the list numbers the columns,
    // every column gets an even width and column 1 is shown.
    void Cols_LostFocus();
    // A column number was chosen in the list.
    void ColsList_Click();
    // "&Ok": the table goes in at the caret and the wizard closes.
    void Command2_Click();

    // "&Anuluj", Esc and the close box: nothing is inserted; the settings stay for next time.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A button, Enter or Esc need not take the focus from the count box, yet what leaving it
    // stores must be stored before they act.
    void SettleFocusedField();

    ColumnsWizardState &m_state;
    bool m_colsEntered = false; // the count box has the focus and has not been left yet
};

// The column settings of the run, shared by every showing of the wizard.
ColumnsWizardState &ColumnsWizardMemory();

// Shows the wizard modally for the active document and returns when it has closed; the form is
// unloaded then.
void ShowColumnsWizard();
// The main window's "Kreator &kolumn".
void mn_colswizard_Click();

void InstallColumnsWizardCommands(CommandRegistry &commands);

} // namespace orv

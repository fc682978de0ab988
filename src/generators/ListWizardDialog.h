#pragma once

#include "generators/ListFile.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;

namespace orv {

class CommandRegistry;

// The most rows the list wizard holds: its rows are numbered with 16 bits, and a list of more
// rows than that is no list a page needs.
inline constexpr int ListWizardMaxRows = 32767;
// What the status bar says when a count was brought down to ListWizardMaxRows, or when Enter or
// Insert would add a row to a full list.
QString ListWizardCapMessage();

// The number of rows "Wierszy" asks for once it is left: the whole part of the absolute value of
// the number its text begins with, no more than ListWizardMaxRows; `capped` tells whether it was
// brought down to that.
int ListWizardRowCount(const QString &text, bool *capped = nullptr);

// The list the wizard's "&Ok" inserts, lines ended by CR LF. A numbered list (kind 0) opens with
// the TYPE `letter` and, whenever `startText` is not empty, START with that text as it stands;
// it ends with "</OL>" alone. The other kinds end with their closing tag and CR LF.
QString ListWizardMarkup(int kind, const QString &letter, const QString &startText, const QStringList &rows);

// "Kreator list": the rows of an HTML list typed one by one, its kind and, for a numbered list,
// its numbering and first number; saved to and opened from list files, and inserted at the caret
// of the active document in one undo step. Each showing starts with one empty row.
//
// "Wierszy" shows the number of rows: every row command writes it, and leaving the field after
// typing a count makes the list that long. The field being typed in (the count or the first
// number) is settled before a button acts, since a button need not take the focus from it.
class ListWizardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ListWizardDialog(QWidget *parent = nullptr);

    QListWidget *ListaS = nullptr;        // the rows
    QLineEdit *Edit = nullptr;            // the text of the selected row
    QToolBar *Toolbar1 = nullptr;         // "delete", "insert"
    QTabWidget *SSTab1 = nullptr;         // "Ogólne", "Lista numerowana"
    QLineEdit *Rows = nullptr;            // "Wierszy"
    QRadioButton *Typ[4] = {};            // "Numerowana", "Nienumerowana", "Menu", "Katalog"
    QRadioButton *num[5] = {};            // "Małymi literami" ... "Liczby arabskie"
    QLineEdit *startwith = nullptr;       // "Rozpocznij numerowanie od "
    QPushButton *Command1 = nullptr;      // "&Anuluj"
    QPushButton *Command2 = nullptr;      // "&Ok"
    QPushButton *Command3 = nullptr;      // "&Zapisz"
    QPushButton *Command4 = nullptr;      // "&Otwórz"

    // The list file last saved or opened here; "" until then.
    QString ListFilePath;

    // The list as the controls hold it: the rows, the kind and numbering set, and the first
    // number rounded to a whole number (within 32 bits).
    ListFileContent Content() const;
    // Writes the list to the file; "Wierszy" then shows the number of rows written.
    bool SaveList(const QString &FileName);
    // Reads the list file into the dialog: rows, kind, numbering and first number. A kind or
    // numbering the dialog has no option for leaves that option as it was. False (the message
    // shown, nothing changed) for a file that is no list file.
    bool LoadList(const QString &FileName);

    // The selected row, -1 for none.
    int SelectedRow() const;

    void Toolbar1_ButtonClick(const QString &key);
    void Rows_LostFocus();
    void startwith_LostFocus();
    // Inserts the list and closes.
    void Command2_Click();
    // Saves to a list file chosen in the save dialog.
    void Command3_Click();
    // Opens a list file chosen in the open dialog.
    void Command4_Click();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ListaS_Click();
    void Edit_Change(const QString &text);
    // Enter in the edit box: the next row, or a new row at the end.
    void EnterInEdit();
    void InsertRow();
    void DeleteRow();
    void ShowRowCount();
    void SelectRow(int row);
    bool RoomForARow() const;
    void SettleFocusedField();
    void ShowFile(const QString &path);

    QButtonGroup *m_typ = nullptr;
    QButtonGroup *m_num = nullptr;
    // The name the file dialogs hold, offered again by the open dialog.
    QString m_dialogFileName;
};

// The command "Kreator list" (menu and the lists toolbar): shows the wizard for the active
// document and returns to the editor afterwards.
void mn_listwizard_Click();

} // namespace orv

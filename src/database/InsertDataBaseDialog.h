#pragma once

#include "database/DatabaseGenerators.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolBar;

namespace orv {

class DatabaseReaders;

// "Wstaw bazę danych": inserts the records of one table of a database file at the caret, as a
// table, as blocks of centred lines or by a record pattern of the user's. The connect text of
// the source type (Tag) decides the kind of source: an Access file and an Excel workbook offer
// their tables or sheets; a dBase, FoxPro or Paradox file is a table of its folder.
class InsertDataBaseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InsertDataBaseDialog(const QString &connectText, QWidget *parent = nullptr);
    ~InsertDataBaseDialog() override;

    QString Tag;                         // the connect text of the source type

    QLineEdit *Nazwa = nullptr;          // the chosen file
    QToolBar *Toolbar1 = nullptr;        // the open button
    QLabel *TL = nullptr;                // "Tabele"
    QComboBox *Tabele = nullptr;         // tables or sheets, sorted as shown (ShownTableName),
                                         // each entry's data its name
    QGroupBox *FrameBaza = nullptr;      // "Baza danych"
    QListWidget *Pola = nullptr;         // the fields left out, sorted
    QListWidget *Wstaw = nullptr;        // the fields to insert, in their order
    QPushButton *Command1 = nullptr;     // ">"
    QPushButton *Command2 = nullptr;     // ">>"
    QPushButton *Command3 = nullptr;     // "<<"
    QPushButton *Command4 = nullptr;     // "<"
    QToolBar *Toolbar2 = nullptr;        // "up" and "down"
    QGroupBox *FrameSposob = nullptr;    // "Sposób wstawienia"
    QComboBox *Sposob = nullptr;         // the insertion style
    QPushButton *Command7 = nullptr;     // "&Użytkownika"
    QPushButton *Command5 = nullptr;     // "&Wstaw"
    QPushButton *Command6 = nullptr;     // "&Anuluj"
    QPushButton *Command8 = nullptr;     // help

    // What the dialog does each time it becomes the active window: when shown, and again when
    // the pattern editor over it has closed.
    void Form_Activate();

    // The open button: the file of the source type, its tables, and the fields of the first.
    void Toolbar1_ButtonClick();
    // The fields of the chosen table, all of them to be inserted, in the table's order.
    void ReOpenFile();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Toolbar2_ButtonClick(QAction *button);
    // "&Wstaw": the records in the chosen style at the caret, one undo step.
    void Command5_Click();
    // "&Użytkownika": the pattern editor over the chosen fields.
    void Command7_Click();

    // The text of the records, or nothing when the reading was refused (with its message shown).
    std::optional<QString> GenerateTableFast(bool header) const;
    std::optional<QString> GenerateBlockFast(int n) const;
    std::optional<QString> UserDefinedFast() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList WstawEntries() const;
    // The source the controls name: the connect text, the file and the chosen table.
    DatabaseSource Source() const;
    void SetUserStyleAvailable(bool available);
    // Whether a handler that reads the file may start: not while another one waits for the
    // reader (the windows go on working meanwhile).
    bool MayRead() const { return !m_reading; }

    // The file's reader, kept from one step of an import to the next.
    std::unique_ptr<DatabaseReaders> m_readers;
    bool m_reading = false;
    bool m_activated = false;
    // Whether the pattern editor returned a pattern in this opening of the dialog.
    bool m_patternHere = false;
};

// The twelve commands of the submenu "&Wstaw bazę danych": the dialog for one source type,
// shown modally; the focus then goes back to the editor.
void ShowInsertDataBase(const QString &connect);
void mn_access_Click();
void mn_dbaseiii_Click();
void mn_dbasevi_Click();
void mn_paradox3_Click();
void mn_paradox4_Click();
void mn_foxpro20_Click();
void mn_paradox25_Click();
void mn_paradox26_Click();
void mn_paradox30_Click();
void mn_excell30_Click();
void mn_excel40_Click();
void mn_excell50_Click();

} // namespace orv

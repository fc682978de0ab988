#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace orv {

class CommandRegistry;
class Grid;

// "Kreator arkusza styli": builds a style sheet as a table of rules, each a selector (a tag,
// optionally with a class) and a saved style, and writes it as a ".css" file or inserts it as a
// STYLE block directly after the active document's "<head>" (at the start of a text without
// one). The tag, class and style boxes write into the current row of the table; after loading
// and after clearing the first rule row is current, so that a choice made before any row was
// clicked lands in a rule.
class StyleSheetWizardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StyleSheetWizardDialog(QWidget *parent = nullptr);

    QComboBox *UseForTag = nullptr;    // "Znacznik": the tag names, or typed
    QLineEdit *Class = nullptr;        // "Klasa"
    QComboBox *StyleList = nullptr;    // "Użyj stylu": the saved styles
    Grid *Base = nullptr;              // the rules under the header "Znacznik", "Styl"
    QPushButton *Command4 = nullptr;   // "&Dodaj pozycję"
    QPushButton *Command2 = nullptr;   // "&Usuń pozycję"
    QPushButton *Command1 = nullptr;   // "W&yczyść arkusz"
    QPushButton *Command3 = nullptr;   // "&Zapisz akusz"
    QPushButton *Command6 = nullptr;   // "&Wstaw"
    QPushButton *Command5 = nullptr;   // "Z&amknij"
    QToolBar *Toolbar1 = nullptr;      // "new": "Nowy styl"

    // Reads the saved styles into StyleList again; nothing stays chosen.
    void LoadStyles();
    // The rows below the header as (selector, style) pairs, in table order.
    QList<QStringList> Rows() const;

    void Command1_Click();   // clear
    void Command2_Click();   // remove the current row
    void Command3_Click();   // write a ".css" file
    void Command4_Click();   // add a row
    void Command6_Click();   // insert into the document
    void Toolbar1_ButtonClick();
    void UseForTag_Change();
    void UseForTag_Click(int item);
    void Class_Change();
    void StyleList_Click();

private:
    // The table as loading sets it: the header and two empty rows, the first of them current.
    void SetUpTable();
    void SetColumnWidths();
    void WriteCell(int col, const QString &text);
};

// Shows the wizard modally and returns to the editor when it has closed.
void ShowStyleSheetWizard();

// "&Kreator styli" (the simple style creator) and "Kreator &arkusza styli" of the menu "&Style".
void InstallSimpleStyleCommands(CommandRegistry &commands);

} // namespace orv

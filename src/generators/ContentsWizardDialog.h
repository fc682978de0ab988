#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace orv {

class CommandRegistry;
class OutlinePanel;

// "Kreator spisu treści": the named anchors of the active document as an outline the user
// arranges and renames, inserted at the caret as a numbered or bulleted list of links to them or
// as a one-row menu table, in one undo step. Each showing collects the anchors afresh.
class ContentsWizardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ContentsWizardDialog(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;        // "Nagłówki"
    OutlinePanel *Panel = nullptr;        // Lista, Edit and Toolbar1
    QGroupBox *SSFrame2 = nullptr;        // "Parametry"
    QLabel *Label1 = nullptr;             // "Generuj jako"
    QRadioButton *GenType[3] = {};        // "Lista numerowana", "Lista nienumerowana", "Menu"
    QPushButton *Command2 = nullptr;      // "&Ok"
    QPushButton *Command1 = nullptr;      // "&Anuluj"

    QListWidget *Lista() const;
    QLineEdit *Edit() const;
    QToolBar *Toolbar1() const;

    // Places the window and collects the anchors. With none found the user is told so and the
    // result is false: the window is then not to be shown.
    bool Form_Load();
    // Fills the entry list from the active document's text.
    void ProcessCurrentDoc();
    // The three forms, each inserted at the caret.
    void CreateNumList();
    void CreateOrdList();
    void CreateMenu();
    // Inserts the chosen form and closes the window.
    void Command2_Click();

private:
    QButtonGroup *m_genType = nullptr;
};

// The command "Kreator spisu treści": shows the wizard for the active document, then gives the
// focus back to its text.
void mn_contentscreator_Click();

// The editor menu's "Kreator spisu treści".
void InstallContentsWizardCommands(CommandRegistry &commands);

} // namespace orv

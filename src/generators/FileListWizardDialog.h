#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orv {

class OutlinePanel;

// "Kreator wykazu plików": the references of the active document to files of chosen extensions,
// arranged by the user in levels and order with typed lines such as headings, and inserted at
// the caret as one nested numbered or bulleted list of the entries' texts, in one undo step.
//
// It opens on "Układ wykazu" with an empty entry list; each turn from "Parametry wykazu" to
// "Układ wykazu" collects the references afresh with the extensions then listed. The entries'
// texts are the entries themselves: they are not edited, and their levels are read from them.
// A file's entry shows its name as the page spells it and goes into the page as text there
// (FileListText), so that no name opens a tag of the page or leaves an "&" bare in it.
class FileListWizardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FileListWizardDialog(QWidget *parent = nullptr);

    QTabWidget *Wizard = nullptr;          // "Parametry wykazu", "Układ wykazu"
    QGroupBox *SSFrame1 = nullptr;         // "Uwzględnij pliki typu"
    QListWidget *Lista = nullptr;          // the extensions, sorted
    QRadioButton *FileType[4] = {};        // "Pliki graficzne", "Pliki HTML", "Pliki binarne", "Tylko użytkownika"
    QPushButton *Command3 = nullptr;       // "+"
    QPushButton *Command4 = nullptr;       // "-"
    QPushButton *Command1 = nullptr;       // "&Anuluj" of "Parametry wykazu"
    OutlinePanel *Panel = nullptr;         // Lista2 and Toolbar1
    QGroupBox *SSFrame3 = nullptr;         // "Generuj jako"
    QRadioButton *GenType[2] = {};         // "Lista numerowana", "Lista nienumerowana"
    QPushButton *Command5 = nullptr;       // "&Anuluj" of "Układ wykazu"
    QPushButton *Command2 = nullptr;       // "&Wstaw"

    QListWidget *Lista2() const;

    // Lista gets the extensions of kind `index`; those added before are lost.
    void filetype_Click(int index);
    // "+": asks for an extension and adds it as typed.
    void Command3_Click();
    // "-": removes the selected extension; nothing without one.
    void Command4_Click();
    // The entry list afresh from the active document.
    void ProcessCurrentDoc();
    // The toolbar operations, the outline's and "new" and "text".
    void Toolbar1_ButtonClick(const QString &key);
    // Inserts the list and closes.
    void Command2_Click();

private:
    void Wizard_Click(int previousTab);
    void ShowExtensions();
    void AddEntry(const QString &text);

    QStringList m_extensions;   // as Lista shows them, in the order they are searched
    QButtonGroup *m_fileType = nullptr;
    QButtonGroup *m_genType = nullptr;
    int m_currentTab = 1;
};

// The command "Kreator wykazu": shows the wizard for the active document.
void mn_splistwizard_Click();

} // namespace orv

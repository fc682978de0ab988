#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orv {

// The tag-definition editor "Edycja Właściwości": the tags of the program's tag-definition file
// and the parameters of the selected one. Every change goes to the file at once, and both lists
// are read back from the file afterwards, so a deletion the file refused stays listed. Made for
// one use; "&Zamknij", Esc and the close box close it.
class TagDefinitionEditorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TagDefinitionEditorDialog(QWidget *parent = nullptr);

    QListWidget *Znaczniki = nullptr;
    QListWidget *Parametry = nullptr;
    QPushButton *Command1 = nullptr;   // "&Dodaj": a tag
    QPushButton *Command2 = nullptr;   // "&Usuń": the selected tag
    QPushButton *Command4 = nullptr;   // "D&odaj": a parameter
    QPushButton *Command6 = nullptr;   // "U&suń": the selected parameter
    QPushButton *Command3 = nullptr;   // "&Edytuj", never shown
    QPushButton *Command5 = nullptr;   // "&Zamknij"
    QPushButton *Command7 = nullptr;   // help

    QString SelectedTag() const;

    void LoadTags();
    void LoadParams();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();

    // The parameter dialog that "D&odaj" shows; tests replace it to drive the dialog it makes.
    std::function<void(QDialog &)> ShowModal = [](QDialog &dialog) { dialog.exec(); };

private:
    void SelectTag(const QString &name);
};

// The parameter-definition dialog "Parametry znacznika <TAG>": one parameter of `tagName`
// appended to the program's tag-definition file with its stored values by "&Dodaj", after which
// the fields are cleared for the next one (the kind and the dialog type stay).
class ParameterDefinitionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ParameterDefinitionDialog(const QString &tagName, QWidget *parent = nullptr);

    QLineEdit *Parametr = nullptr;
    QComboBox *Style = nullptr;        // the kind, by index
    QComboBox *DialogType = nullptr;   // the picker, by index
    QCheckBox *DialogVisible = nullptr;
    QGroupBox *SSFrame4 = nullptr;     // "Użyj pliku"
    QComboBox *UseFile = nullptr;
    QComboBox *DefaultValue = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *DelButton = nullptr;
    QLineEdit *Info = nullptr;
    QPushButton *Command4 = nullptr;   // "&Dodaj": save the parameter
    QPushButton *Command3 = nullptr;   // "&Zamknij"
    QPushButton *Command1 = nullptr;   // help

    void LoadFiles();
    void Style_Click();
    void AddButton_Click();
    void DelButton_Click();
    void Command4_Click();
    // Appends the parameter as the fields describe it; false when nothing was written.
    bool SaveParam();

private:
    QString m_tagName;
};

// "&Edytor właściwości...": the tag-definition editor, shown modally.
void ShowTagDefinitionEditor();

} // namespace orv

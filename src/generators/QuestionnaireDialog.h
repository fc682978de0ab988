#pragma once

#include "generators/Questionnaire.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolBar;

namespace orv {

// "Formularz (Kreator)", the questionnaire creator: reads a definition, lets the user arrange and
// edit its elements for this one run, asks in up to three steps how the form is delivered, and
// puts the page into a new untitled editor window. Nothing is ever written back to the
// definition. Every window is a new instance, filled from its definition when it is made.
//
// The elements live in 100 slots (1 to 100); the list shows them in page order, each entry's
// item data naming its slot, so moving entries reorders the page and never moves an element.
class QuestionnaireDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QuestionnaireDialog(const QString &definitionPath, QWidget *parent = nullptr);

    static constexpr int HelpContext = 7021;
    static constexpr int SlotRole = Qt::UserRole;

    int CurrentStep() const { return m_currentStep; }
    // The slot whose element the fields show; 0 when they show none.
    int CurrentElement() const { return m_currentElement; }
    // A slot of the table, 0 to 100.
    const QuestionnaireElement &Slot(int slot) const { return m_slots.at(slot); }
    // The elements in list order: what the page is made of.
    QList<QuestionnaireElement> ListedElements() const;
    QuestionnaireDelivery Delivery() const;

    // The element operations by button key: "new", "ren", "del", "up", "down".
    void Toolbar1_ButtonClick(const QString &key);
    void Command2_Click();   // "&Następny >>" / "&Utwórz"
    void Command3_Click();   // "<< &Poprzedni"

    std::array<QGroupBox *, 3> SStep{};   // "Krok 1" to "Krok 3"
    QLabel *Info = nullptr;               // step 1's explanation
    QCheckBox *MakeSetup = nullptr;       // "&Skonfiguruj"
    QLabel *lbElements = nullptr;         // "Elementy formularza:"
    QListWidget *liElements = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QLabel *lbLabel = nullptr;
    QLineEdit *elLabel = nullptr;
    QLabel *lbType = nullptr;
    QComboBox *elType = nullptr;
    QLabel *lbValue = nullptr;
    QLineEdit *elValue = nullptr;
    QLabel *lbSize = nullptr;
    QLineEdit *elSize = nullptr;
    QLabel *lbMaxLength = nullptr;
    QLineEdit *elMaxLength = nullptr;
    QLabel *lbRows = nullptr;
    QLineEdit *elRows = nullptr;
    QLabel *lbCols = nullptr;
    QLineEdit *elCols = nullptr;
    QCheckBox *elChecked = nullptr;
    QLabel *lbRecipient = nullptr;
    QLineEdit *Recipient = nullptr;
    QLabel *lbRedirect = nullptr;
    QLineEdit *Redirect = nullptr;
    QLabel *lbSubiect = nullptr;
    QLineEdit *Subiect = nullptr;
    QPushButton *Command4 = nullptr;      // help
    QPushButton *Command3 = nullptr;      // "<< &Poprzedni"
    QPushButton *Command2 = nullptr;      // "&Następny >>"
    QPushButton *Command1 = nullptr;      // "&Anuluj"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void LoadDatas();
    void LoadToList();
    void LoadElement(int slot);
    void SaveChange();
    int FindEmptyElement();
    void DoGenerate();
    void ShowStep(int step);
    void liElements_Click();
    void elType_Change();
    // Empties the fields when no element is left to show; nothing is saved from them then.
    void ClearFields();
    int SelectedRow() const;
    void SwapEntries(int row, int other);

    void NewElement();
    void RenameElement();
    void DeleteElement();

    QString m_definitionPath;   // the definition this run was made from
    std::array<QuestionnaireElement, MaxQuestionnaireElements + 1> m_slots{};
    int m_currentStep = 1;
    int m_currentElement = 0;
    // Set while LoadElement fills the fields: what it puts there is the element's own.
    bool m_filling = false;
};

// Shows the creator modally for the definition at `path`; returns when it has closed.
void ShowQuestionnaireCreator(const QString &path);

} // namespace orv

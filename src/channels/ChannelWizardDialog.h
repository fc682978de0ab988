#pragma once

#include "channels/ChannelWizard.h"
#include "channels/ChannelWizardDocument.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace orv {

// "Kreator kanałów informacyjnych": three steps collect a channel's data, its items and its
// update schedule; "&Zapisz" on the last step writes the channel document. "&Anuluj", Esc and
// the close box end it without a document. Every opening starts from the design values.
class ChannelWizardDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ChannelWizardDialog(QWidget *parent = nullptr);
    ~ChannelWizardDialog() override;

    // Step 1.
    QGroupBox *Step1 = nullptr;
    QLineEdit *Title = nullptr;
    QPlainTextEdit *Abstract = nullptr;
    QLineEdit *IntroductionPage = nullptr;
    QToolButton *Toolbar1 = nullptr;
    QLineEdit *LogoImage = nullptr;
    QToolButton *Toolbar2 = nullptr;
    QLineEdit *IconImage = nullptr;
    QToolButton *Toolbar3 = nullptr;
    QLineEdit *Base = nullptr;

    // Step 2.
    QGroupBox *Step2 = nullptr;
    QListWidget *Elementy = nullptr;
    QPushButton *Command4 = nullptr;   // "&Dodaj"
    QPushButton *Command5 = nullptr;   // "&Usuń"
    QPlainTextEdit *ItemAbstract = nullptr;
    QComboBox *PageCache = nullptr;
    QRadioButton *Usage = nullptr;     // "Użyj"
    QRadioButton *Hidden = nullptr;    // "Ukryj"
    QCheckBox *UsageChannel = nullptr;
    QCheckBox *UsageEmailNotify = nullptr;
    QCheckBox *UsageScreenSaver = nullptr;
    QCheckBox *UsageDeskTop = nullptr;
    QLineEdit *UsageWidth = nullptr;
    QLineEdit *UsageHeight = nullptr;

    // Step 3.
    QGroupBox *Step3 = nullptr;
    QLineEdit *StartFrom = nullptr;
    QLineEdit *UntilEndOf = nullptr;
    QLineEdit *CheckEvery = nullptr;
    QComboBox *CheckEverySet = nullptr;
    QLineEdit *DelayMin = nullptr;
    QLineEdit *DelayMax = nullptr;
    QComboBox *DelaySet = nullptr;

    // Under the steps.
    QPushButton *Command3 = nullptr;   // "<< &Poprzedni"
    QPushButton *Command2 = nullptr;   // "&Następny >>", on step 3 "&Zapisz"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    // The items and their slots.
    const cdf::ChannelWizardItems &Items() const { return m_items; }
    // The slot the step-2 controls show.
    int CurrentSlot() const { return m_currentSlot; }

    // The boxes as the document takes them (line breaks of the descriptions as CR LF).
    cdf::ChannelWizardValues Values() const;
    // The document "&Zapisz" wrote; empty until then.
    QString Document() const { return m_document; }

    int FindEmpty() const { return m_items.FindEmpty(); }
    void InitDefs();
    void LoadSelected();
    void SaveSelected();
    // Stores the shown item, builds the document and closes the wizard as accepted.
    void SaveCDF();
    void RemoveItem(int slot);

    // Event handlers.
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Elementy_Select();
    void UsageRule(bool hidden);
    void Toolbar1_ButtonClick();
    void Toolbar2_ButtonClick();
    void Toolbar3_ButtonClick();
    void StartFrom_Change();
    void UntilEndOf_Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void ShowStep(int step);
    void KeepItemAbstractShort();

    cdf::ChannelWizardItems m_items;
    int m_currentSlot = 0;
    QString m_document;
};

// The menu command: shows the wizard modally and, after "&Zapisz", opens its document in a new
// untitled channel window.
void mn_channelwizard_Click();

} // namespace orv

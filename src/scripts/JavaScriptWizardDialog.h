#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace orv {

class Grid;
class SpinButton;
struct ScriptList;

// "Parametry pozycji": the name and address of one entry of the wizard's list. Its answer is
// DialogResult: 100 for "&OK", 0 for "&Anuluj", Esc and the close box.
class JSItemDialog : public QDialog
{
    Q_OBJECT

public:
    explicit JSItemDialog(QWidget *parent = nullptr);

    // Shows the dialog modally and sets DialogResult; true for "&OK".
    bool Ask();

    QLineEdit *Nazwa = nullptr;
    QLineEdit *URL = nullptr;
    QPushButton *Command2 = nullptr;   // "&OK"
    QPushButton *Command1 = nullptr;   // "&Anuluj"
};

// "Kreator JavaScript'u": ten ready-made scripts on ten tabs; "Wstaw" puts the script of the tab
// in front into the active document or onto the clipboard and closes the wizard. Every opening
// starts from the design values.
class JavaScriptWizardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit JavaScriptWizardDialog(QWidget *parent = nullptr);
    ~JavaScriptWizardDialog() override;

    QTabWidget *Main = nullptr;

    // Tab 0 "Wybór z listy".
    QLineEdit *Opis = nullptr;
    QLineEdit *Tekst = nullptr;
    Grid *Datas = nullptr;
    QPushButton *Command1 = nullptr;   // "&Dodaj"
    QPushButton *Command3 = nullptr;   // "Edytuj"
    QPushButton *Command2 = nullptr;   // "Usuń"
    QPushButton *Command4 = nullptr;   // "&Zapisz"
    QPushButton *Command5 = nullptr;   // "&Otwórz"
    QPushButton *Command6 = nullptr;   // "Wyczyść"
    // Tab 1 "Przenikanie kolorów".
    QPushButton *FadeFrom = nullptr;
    QPushButton *FadeTo = nullptr;
    SpinButton *Speed = nullptr;
    // Tabs 2 to 4.
    QLineEdit *LastModText = nullptr;
    QLineEdit *ViewerText = nullptr;
    QLineEdit *URLText = nullptr;
    // Tab 5 "Zegarek".
    QRadioButton *TextField = nullptr;
    QRadioButton *StatusLine = nullptr;
    // Tab 6 "Przewodnik".
    QLineEdit *GuidePrevButton = nullptr;
    QLineEdit *GuidePrevAddres = nullptr;
    QLineEdit *GuideMainButton = nullptr;
    QLineEdit *GuideMainAddres = nullptr;
    QLineEdit *GuideNextButton = nullptr;
    QLineEdit *GuideNextAddres = nullptr;
    QToolButton *Toolbar1 = nullptr;
    QToolButton *Toolbar2 = nullptr;
    QToolButton *Toolbar3 = nullptr;
    // Tab 7 "Historia skoków".
    QLineEdit *HistoryPrevButton = nullptr;
    QLineEdit *HistoryMainButton = nullptr;
    QLineEdit *HistoryMainAddres = nullptr;
    QLineEdit *HistoryNextButton = nullptr;
    QToolButton *Toolbar4 = nullptr;
    // Tab 8 "Porada dnia".
    QLineEdit *TipOfTheDayEdit = nullptr;
    QListWidget *TipOfTheDay = nullptr;
    QPushButton *Command10 = nullptr;  // "&Wstaw tekst"
    QPushButton *Command11 = nullptr;  // "Popraw"
    QPushButton *Command9 = nullptr;   // "&Usuń"
    QPushButton *Command12 = nullptr;  // "W&yczyść"
    // Tab 9 "Czasomierz :)".
    QListWidget *TimerTip = nullptr;
    QLabel *TimerTipHour = nullptr;
    QLineEdit *TimerTipEdit = nullptr;
    // Below the tabs.
    QRadioButton *WhereToInsert0 = nullptr;   // "Wstaw skrypt do dokumentu"
    QRadioButton *WhereToInsert1 = nullptr;   // "Wstaw skrypt do schowka"
    QPushButton *Command7 = nullptr;   // "Wstaw"
    QPushButton *Command8 = nullptr;   // "&Anuluj"

    // The list tab as a script list.
    ScriptList ListOfTab() const;

    // The list tab's navigation script, made through the scratch file.
    QString InsertJavaList();
    // Asks for a file name and writes the list tab there.
    void Save_ChooseList();
    // Asks for a script list file and puts its description, caption and entries into the tab.
    void Load_ChooseList();

    // Event handlers.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command6_Click();
    void Command7_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void FadeFrom_Click();
    void FadeTo_Click();
    void Speed_LostFocus();
    void SpinButton1_SpinUp();
    void SpinButton1_SpinDown();
    void TipOfTheDay_Click();
    void TimerTip_Click();
    void TimerTipEdit_Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void Form_Load();
    QWidget *NewTab(const QString &caption, const QString &description, QGroupBox *&parameters);
    void SetFadeColor(QPushButton *button, int &color, int value);
    void PickFadeColor(QPushButton *button, int &color);
    void PickAddress(QLineEdit *field);
    // The row of the list that "Edytuj" and "Usuń" act on: the current row when it holds an
    // entry, else -1.
    int CurrentEntryRow() const;

    // The fade colours (red + 256 green + 65536 blue).
    int m_fadeFrom = 0;
    int m_fadeTo = 0;
    QString m_listFileName;   // the name last chosen in the list file dialog
    QButtonGroup *m_where = nullptr;
};

// Shows the wizard modally and returns when it has closed (menu "Kreator JavaScript'u", the
// script toolbar's wizard button).
void mn_javascriptwizard_Click();

} // namespace orv

#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace orv {

// "Konfiguracja": the main configuration in seven tabs. Loading fills every control from
// MainIni (a value that cannot be shown leaves the control as it starts); "&Ok" writes every
// key back, one by one, and sets HintShow and HintShowList; "&Anuluj" and Esc write nothing.
// Only "&Nowy" (a language) and "Utwórz &nowy" (a character set) write files while the dialog
// is open. The colour buttons set ColorsChanged, which the applying of the settings reads.
class ConfigurationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ConfigurationDialog(QWidget *parent = nullptr);

    static constexpr int HelpContext = 7000;

    QTabWidget *SSTab1 = nullptr;
    // "&Widok": WindowsManager, StatusBar, CommandLine, FileManager, Symbols.
    std::array<QCheckBox *, 5> SSCheck1 {};
    // "Edytor"
    QCheckBox *ExplorerUse = nullptr;
    QCheckBox *NetscapeUse = nullptr;
    QLineEdit *WhereIsNetscape = nullptr;
    QToolButton *Toolbar1 = nullptr;
    QCheckBox *AutoSaveActivated = nullptr;
    QLineEdit *AutoSaveTime = nullptr;
    QPushButton *Command3 = nullptr;          // "Czcionka": its own font is the editor font
    QCheckBox *UseColorize = nullptr;
    QPushButton *GlobalColor = nullptr;
    QPushButton *TagsColor = nullptr;
    QPushButton *LinksColor = nullptr;
    QPushButton *CommentsColor = nullptr;
    // "Dokument"
    QCheckBox *CreateBackup = nullptr;
    QComboBox *saveformat = nullptr;
    QPushButton *Command8 = nullptr;          // "Utwórz &nowy"
    // "Pisownia"
    std::array<QCheckBox *, 2> Ignore {};
    QListWidget *Language = nullptr;
    QPushButton *Command4 = nullptr;          // "&Nowy"
    // "Przeglądarka"
    QListWidget *Browsers = nullptr;
    QPushButton *Command5 = nullptr;          // "&Dodaj"
    QPushButton *Command6 = nullptr;          // "&Usuń"
    QPushButton *Command7 = nullptr;          // "&Użyj"
    // "Internet"
    QLineEdit *Proxy = nullptr;
    // "Ułatwienia"
    QCheckBox *ExtendLI = nullptr;
    QCheckBox *SetupCarret = nullptr;
    QCheckBox *ShowHint = nullptr;
    QRadioButton *ShowList = nullptr;
    QRadioButton *ShowBlock = nullptr;

    QPushButton *Command2 = nullptr;          // "&Ok"
    QPushButton *Command1 = nullptr;          // "&Anuluj"
    QPushButton *Command9 = nullptr;          // help

    // The colour a colour button shows (the program's RGB value: red in the lowest byte).
    int ButtonColor(const QPushButton *button) const;

    void Command2_Click();   // OK
    void Command1_Click();   // Cancel
    void Command3_Click();   // font
    void Command4_Click();   // new language
    void Command5_Click();   // add a browser
    void Command6_Click();   // remove a browser
    void Command7_Click();   // use a browser
    void Command8_Click();   // new character set
    void ColorButton_Click(QPushButton *button);
    void AutoSaveTime_LostFocus();
    void Toolbar1_ButtonClick();

    void LoadBrowsers();
    void SaveBrowsers();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    void FillSaveFormat();
    void SetButtonColor(QPushButton *button, int color);
    QStringList BrowserLines() const;
    void SetBrowserLines(const QStringList &lines, int select);
};

// "&Konfiguracja...": shows the dialog modally, then applies what the file holds, however the
// dialog was closed.
class CommandRegistry;
class PanelsController;

void mn_config_Click(PanelsController *panels);

// Reads the settings that take effect at once and applies them: the five panels that `panels`
// shows and hides, and their marks, the autosave interval, the font and editing aids of every
// editor window, the colours. Without `panels` the panels are left alone.
void ApplySettings(PanelsController *panels);

// Gives "xmn_config" its handler, which applies the panels through `panels` (referenced: a
// command that comes after it is gone leaves the panels alone).
void InstallSettingsCommands(CommandRegistry &commands, PanelsController *panels);

} // namespace orv

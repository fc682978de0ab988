#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace orv {

class CommandRegistry;

// "Informacje o pliku": a file (typed, or picked with the toolbar's "open"), whether its size
// and its modification date go in, and the date's format; the preview shows the text that "&Ok"
// inserts at the caret, plain text as it stands. The starting file name is DialogValue.
class FileInfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FileInfoDialog(QWidget *parent = nullptr);

    QLineEdit *FileName = nullptr;     // "Plik"
    QToolBar *Toolbar1 = nullptr;      // "open": "Wskaz plik"
    QGroupBox *Frame2 = nullptr;       // "Dołącz informacje"
    QCheckBox *FileSize_ = nullptr;    // "Rozmiar pliku"
    QCheckBox *ModDate_ = nullptr;     // "Data modyfikacji"
    QComboBox *DateFormat = nullptr;   // "Format daty"
    QLabel *TestIt = nullptr;          // the preview
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"
    QPushButton *Command3 = nullptr;   // help

    // Works out the preview again from the controls.
    void RedrawTest();
    // "Wskaz plik": an open dialog; the chosen file goes into FileName relative to the document.
    void Toolbar1_ButtonClick(const QString &key);
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
};

// "&Informacje o pliku": the dialog for the active document, starting with an empty file name.
// Does nothing without an editor window.
void mn_insertfileinfo_Click();

void InstallFileInfoCommands(CommandRegistry &commands);

} // namespace orv

#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace orv {

// The key a macro's key file gives it: MAKRO/<name>.ini, section [Global], keys KeyCode (the
// character code of the key) and Shift (1 Shift, 2 Ctrl, 4 Alt held with it), both read as
// numbers, a missing one as 0.
struct MacroKey
{
    int KeyCode = 0;
    int Shift = 0;
};

// The key file of the macro `name`; all 0 when it is missing, and for a name that would lead
// out of the macro folder. Reading never creates the file.
MacroKey ReadMacroKeyFile(const QString &name);

// The entries of the key list: the letters A to Z, then the digits 0 to 9; each entry's first
// character is the character whose code the key file gives.
const QStringList &MacroKeyEntries();

// "Parametry makra": the key of the macro whose name is the form's Tag (FormRegistry), read from
// its key file each time the form is shown, with the modifier keys held with it. "&Anuluj", Esc
// and the close box close it; "&Ok" and a click in the list change nothing. Nothing in the
// program writes the key files.
class MacroParam : public QDialog
{
    Q_OBJECT

public:
    explicit MacroParam(QWidget *parent = nullptr);

    QListWidget *Znak = nullptr;
    QCheckBox *Shift = nullptr;
    QCheckBox *Ctrl = nullptr;
    QCheckBox *Alt = nullptr;
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    // Reads the key file of the macro named by the Tag into the boxes and the list.
    void Form_Activate();
    void Command2_Click();
    void znak_Click();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace orv

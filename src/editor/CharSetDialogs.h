#pragma once

#include "core/CharSetEntry.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

// The forms around the character sets of CharSets.Def. Each is made for one showing (modal)
// and deleted afterwards; the controls keep the names the program's procedures use.

// "Utwórz nowy format zapisu": defines a set or changes one. Choosing or typing a defined name
// fills the 20 slots; "Zapisz" writes the record and the form stays open.
class CreateCharSet : public QDialog
{
    Q_OBJECT

public:
    explicit CreateCharSet(QWidget *parent = nullptr);

    static constexpr int HelpContext = 15;

    QComboBox *CharSetName = nullptr;   // the name; its list holds every record's name
    QLineEdit *CharSetInfo = nullptr;   // the description, at most 100 characters
    std::array<QLabel *, CharSetSlotCount> SlotLetter {}; // slot i+1: the letter its code is for
    std::array<QPushButton *, CharSetSlotCount> n {};   // slot i+1: its character
    std::array<QLineEdit *, CharSetSlotCount> c {};     // slot i+1: its code, in decimal
    QPushButton *Command2 = nullptr;    // "Zapi&sz"
    QPushButton *Command1 = nullptr;    // "&Zamknij"
    QPushButton *Command3 = nullptr;    // help

    void CharSetName_Change();
    void n_Click(int index);
    void c_GotFocus(int index);
    void c_LostFocus(int index);
    void Command2_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    int CodeBoxIndex(const QObject *object) const;
};

// "Ustalanie sposobu kodowania znaków narodowych": declares one of the defined sets as the
// set of the active document ("I&nne..." of "Znaki narodowe").
class SelectCharSet : public QDialog
{
    Q_OBJECT

public:
    explicit SelectCharSet(QWidget *parent = nullptr);

    QComboBox *saveformat = nullptr;
    QPushButton *Command3 = nullptr;    // "&Ok"
    QPushButton *Command2 = nullptr;    // "&Anuluj"
    QPushButton *Command1 = nullptr;    // "&Utwórz nowy"

    void Command1_Click();
    void Command3_Click();

private:
    void Form_Load();
};

// "Wstaw plik tekstowy": in which set a text file to insert is written. The list offers the sets
// of CharSets.Def and UTF-8; UTF-8 is chosen at the start for a file whose bytes are UTF-8
// (`utf8File`), the first set otherwise. The answer comes back in DialogValue: the chosen name,
// or "*" when the user cancels (also with the close box or Esc).
class TextFileFormatDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TextFileFormatDialog(const QString &fileName, bool utf8File = false, QWidget *parent = nullptr);

    QLabel *fn = nullptr;               // the file's name
    QComboBox *saveformat = nullptr;
    QPushButton *Command1 = nullptr;    // "&Ok"
    QPushButton *Command2 = nullptr;    // "&Anuluj"
    QPushButton *Command3 = nullptr;    // "Utwórz &nowy"

    void Command1_Click();
    void Command3_Click();

    void reject() override;
};

} // namespace orv

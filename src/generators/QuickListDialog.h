#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

class SpinButton;

// The quick list: the skeleton of an empty list, its items to be filled in the document.

enum class QuickListKind { Numbered, Unnumbered, Menu, Directory, Definitions };

// The most items (or term and definition pairs) a quick list takes; a larger count would build
// a text of millions of lines. The count box follows the quick table's rules and limit.
inline constexpr int QuickListMaxCount = 1000;

// The list text, lines ended by CR LF and none after the closing tag: `count` empty " <LI>"
// items between the kind's tags, or for definitions `count` pairs of " <DT>" and "   <DD>"
// between "<DL>" and "</DL>". The count repeats as often as whole steps 1, 2, 3, ... stay within
// it (2.5 gives two, 0 or less none), never more than QuickListMaxCount times.
QString QuickListText(QuickListKind kind, double count);

// "Szybka lista": inserts an empty list of a number of items at the caret of the active
// document, in one undo step. Each showing starts from a numbered list of two items.
//
// The count box is settled (its number written back, at most QuickListMaxCount) when it loses
// the focus, and before "&Ok", "&Anuluj", Esc or the close box act, since those need not take
// the focus from it.
class QuickListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QuickListDialog(QWidget *parent = nullptr);

    SpinButton *SpinButton1 = nullptr;    // steps Rows
    QLineEdit *Rows = nullptr;            // "Wierszy", the text of SpinButton1
    QGroupBox *SSFrame1 = nullptr;
    QRadioButton *OL = nullptr;           // "Lista numerowana"
    QRadioButton *UL = nullptr;           // "Lista nienumerowana"
    QRadioButton *Menu = nullptr;         // "Menu"
    QRadioButton *Cat = nullptr;          // "Katalog"
    QRadioButton *DL = nullptr;           // "Lista definicyjna"
    QPushButton *Command2 = nullptr;      // "&Ok"
    QPushButton *Command1 = nullptr;      // "&Anuluj"

    void SpinButton1_SpinUp();
    void SpinButton1_SpinDown();
    void Rows_LostFocus();
    // Builds the list, inserts it and closes.
    void Command2_Click();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QuickListKind Kind() const;
    void SettleFocusedBox();
};

// The command "Szybka lista" (menu and the lists toolbar): shows the quick list for the active
// document and returns to the editor when it has closed.
void mn_quicklist_Click();

} // namespace orv

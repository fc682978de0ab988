#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

// "Ustaw zmienne": one META tag of the active document, named by NAME or by HTTP-EQUIV. Choosing
// or typing a name shows the CONTENT the document gives it now; "&Ustaw" writes the tag through
// SetMetaTag and remembers both names in their history lists; a name left empty is refused with
// a message and the dialog stays open. It opens with the keyboard in the name box. Made for one
// use; the close box is "&Anuluj".
class MetaVariablesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MetaVariablesDialog(QWidget *parent = nullptr);

    QRadioButton *typ[2] = {};       // "Nazwa", "HTTP-EQUIV"
    QComboBox *nazwa = nullptr;      // the NAME name; history Listy/NVariables.lst
    QComboBox *http = nullptr;       // the HTTP-EQUIV name; history Listy/HVariables.lst
    QLineEdit *wartosc = nullptr;    // the value, written as CONTENT
    QPushButton *Command2 = nullptr; // "&Ustaw"
    QPushButton *Command1 = nullptr; // "&Anuluj"
    QPushButton *Command3 = nullptr; // help

    static QString NamesList() { return QStringLiteral("Listy/NVariables.lst"); }
    static QString HttpList() { return QStringLiteral("Listy/HVariables.lst"); }
    static QString EmptyNameMessage() { return QStringLiteral("Podaj nazwę zmiennej."); }

    void typ_Click(int index);
    void nazwa_Change();
    void http_Change();
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
};

// The command "&Ustaw zmienne": the dialog, modal; nothing without an editor window.
void mn_ustawzmienne_Click();

} // namespace orv

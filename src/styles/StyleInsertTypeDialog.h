#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orv {

// "Znacznik stylu": which form a style goes into the document in. The four options stand one
// under the other; the first is chosen when the dialog opens. The choice is left in DialogResult:
// the option's index, or 255 when the dialog was cancelled by "&Anuluj", Esc or its close box.
class StyleInsertTypeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StyleInsertTypeDialog(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;            // "Wybierz znacznik"
    QRadioButton *typ[4] = {};           // "<STYLE>..</STYLE>", "<SPAN STYLE>..</SPAN>", "STYLE=", "{..}"
    QPushButton *Command2 = nullptr;     // "&Ok"
    QPushButton *Command1 = nullptr;     // "&Anuluj"

    void typ_Click(int index);
    void Command2_Click();
    void Command1_Click();
    void reject() override;

private:
    QButtonGroup *m_group = nullptr;
};

// Shows the dialog modally, fresh each time, and returns to the editor; the answer is in
// DialogResult (and returned).
int ShowStyleInsertType();

} // namespace orv
